#include "tests/support/x_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

XDisplay::XDisplay(int width, int height, Server server) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string screen = size + "x24";
  int ready[2];
  if (pipe(ready) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(ready[0]);
    std::string fd = std::to_string(ready[1]);
    if (server == Server::Xvnc) {
      // No VNC port and no password: only the test's own clients reach it.
      execlp("Xvnc", "Xvnc", "-displayfd", fd.c_str(), "-geometry", size.c_str(), "-depth", "24",
             "-rfbport", "-1", "-SecurityTypes", "None", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
    } else if (server == Server::XvfbWithoutSharedMemory) {
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", "-noreset", "-extension", "MIT-SHM", static_cast<char*>(nullptr));
    } else {
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(ready[1]);
  // The server writes the display number once it accepts connections, then a newline in a write of
  // its own; a pipe closed before the newline makes the server quit ("Cannot write display
  // number").
  std::string number;
  pollfd wait = {ready[0], POLLIN, 0};
  char byte = 0;
  while (poll(&wait, 1, 20000) == 1 && read(ready[0], &byte, 1) == 1 && byte != '\n') {
    number += byte;
  }
  if (byte == '\n' && !number.empty()) name_ = ":" + std::to_string(std::stoi(number));
  close(ready[0]);
}

void XDisplay::End(int signal) {
  if (server_ <= 0) return;
  kill(server_, signal);
  waitpid(server_, nullptr, 0);
  server_ = -1;
}

XDisplay::~XDisplay() { End(SIGTERM); }
