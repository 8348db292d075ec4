#include "tests/support/x_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

XDisplay::XDisplay() {
  int ready[2];
  if (pipe(ready) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(ready[0]);
    std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  // Xvfb writes the display number once it accepts connections.
  pollfd wait = {ready[0], POLLIN, 0};
  char number[16] = {};
  if (poll(&wait, 1, 20000) == 1 && read(ready[0], number, sizeof(number) - 1) > 0) {
    name_ = std::string(":") + std::to_string(std::stoi(number));
  }
  close(ready[0]);
}

XDisplay::~XDisplay() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}
