#include "platform/host/web/timer_service.h"

namespace host::web {
namespace {

int (*timerService)() = nullptr;

}  // namespace

void SetTimerService(int (*serve)()) { timerService = serve; }

int ServeTimers() { return timerService != nullptr ? timerService() : -1; }

}  // namespace host::web
