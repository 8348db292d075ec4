#include "platform/host/null/null_factories.h"

namespace host {
namespace {

class NullPrinters : public Printers {
 public:
  // No print server to reach.
  DestinationList Destinations(const WhileWaiting&) override { return {{}, false}; }
  PrintProblem DefaultMedia(const std::string&, Media&, const WhileWaiting&) override {
    return PrintProblem::Unreachable;
  }
  PrintProblem Submit(const PrintJob&, const WhileWaiting&) override {
    return PrintProblem::Unreachable;
  }
};

}  // namespace

std::unique_ptr<Printers> CreateNullPrinters() { return std::make_unique<NullPrinters>(); }

}  // namespace host
