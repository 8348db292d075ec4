#include "platform/host/launch_options.h"

namespace host {

LaunchOptions& Options() {
  static LaunchOptions options;
  return options;
}

}  // namespace host
