#include "tests/wine/other_application.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

OtherApplication::OtherApplication(const std::string& display, Build build) {
  std::vector<std::string> command = build == Build::kLinux
                                         ? std::vector<std::string>{"/usr/bin/xmessage",
                                                                    "-geometry",
                                                                    "400x200+312+284",
                                                                    "-bg",
                                                                    "red",
                                                                    "covering"}
                                         : WineCommand("notepad");
  std::vector<char*> arguments;
  for (std::string& argument : command) arguments.push_back(&argument[0]);
  arguments.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    execv(arguments[0], arguments.data());
    _exit(127);
  }
}

OtherApplication::~OtherApplication() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool ScreenChangesFrom(ProgramRun& program, const Image& before, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    Image screen = program.Screen();
    if (!screen.Empty() && CountDifferences(screen, 0, 0, before) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}
