#include "platform/host/backend.h"

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

Backend FromEnvironment() {
  const char* name = std::getenv("QUILLO_HOST");
  if (name != nullptr && std::strcmp(name, "null") == 0) return Backend::Null;
  if (name != nullptr && std::strcmp(name, "record") == 0) return Backend::Recording;
  return Backend::Real;
}

Backend& Chosen() {
  static Backend backend = FromEnvironment();
  return backend;
}

}  // namespace

Backend CurrentBackend() { return Chosen(); }

void Select(Backend backend) { Chosen() = backend; }

}  // namespace host
