// The web build's part in a mutex name: a page is the only process its code can reach (no lock
// files, no sockets between tabs), so it always holds the names it opens.
#include "platform/kernel/name_link.h"

namespace kernel {

std::unique_ptr<NameLink> NameLink::Open(const std::string& name, bool& existed) {
  existed = false;
  return std::make_unique<NameLink>(name, -1, -1, true);
}

NameLink::NameLink(const std::string& name, int folder, int lock, bool holding)
    : name_(name), folder_(folder), lock_(lock), holding_(holding), stopEvent_(-1) {}

NameLink::~NameLink() = default;

}  // namespace kernel
