#include "platform/host/factories.h"

namespace host {
namespace {

class NullPrinters : public Printers {
 public:
  // No print server to reach.
  DestinationList Destinations() override { return {{}, false}; }
  bool DefaultMedia(const std::string&, Media&) override { return false; }
  bool Submit(const PrintJob&) override { return false; }
};

}  // namespace

std::unique_ptr<Printers> CreateNullPrinters() { return std::make_unique<NullPrinters>(); }

}  // namespace host
