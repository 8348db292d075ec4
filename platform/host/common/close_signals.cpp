#include "platform/host/close_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/host/display.h"

namespace host {
namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnCloseSignal(int) {
  int saved = errno;
  char byte = 1;
  ssize_t ignored = write(signalPipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void Watch(Display* display) {
  char byte;
  for (;;) {
    ssize_t got = read(signalPipe[0], &byte, 1);
    if (got == 1) {
      InputEvent event;
      event.kind = InputEvent::Kind::SessionEnds;
      display->PostEvent(event);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace

void ForwardCloseSignals(Display& display) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (pipe2(signalPipe, O_CLOEXEC) != 0) return;
  fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
  std::thread(Watch, &display).detach();
  struct sigaction action = {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace host
