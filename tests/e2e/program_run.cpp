#include "tests/e2e/program_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/fresh_data.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& ProgramCommand() {
  static std::vector<std::string> command = {QUILLO_PROGRAM};
  return command;
}

}  // namespace

void SetProgramCommand(const std::vector<std::string>& command) { ProgramCommand() = command; }

bool WaitUntil(double seconds, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string FreshDataDirectory(const std::string& testName) {
  const fs::path data = fs::path(QUILLO_E2E_WORK_DIR) / testName;
  MakeFreshDataDirectory(data, QUILLO_PRISTINE_DATA);
  return data.string();
}

ProgramRun::ProgramRun(const std::string& display, const std::string& dataDirectory,
                       const std::vector<std::string>& environment)
    : display_(display) {
  std::vector<char*> arguments;
  for (const std::string& argument : ProgramCommand())
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  const std::string runtime = RuntimeFolderBeside(dataDirectory).string();
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(dataDirectory.c_str()) != 0) _exit(126);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    execv(arguments[0], arguments.data());
    _exit(127);
  }
}

ProgramRun::~ProgramRun() {
  if (Running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ProgramRun::Running() {
  if (pid_ <= 0 || status_ != -1) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = status;
    return false;
  }
  return true;
}

int ProgramRun::WaitForExit(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (status_ == -1 || !WIFEXITED(status_)) return -1;
  return WEXITSTATUS(status_);
}

void ProgramRun::XdoTool(const std::string& arguments) {
  std::string command = "DISPLAY=" + display_ + " xdotool " + arguments + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    std::fprintf(stderr, "xdotool %s failed\n", arguments.c_str());
}

void ProgramRun::Key(const std::string& keys) { XdoTool("key --delay 60 " + keys); }

void ProgramRun::MoveMouse(int x, int y) {
  XdoTool("mousemove " + std::to_string(x) + " " + std::to_string(y));
}

void ProgramRun::Click(int x, int y) {
  MoveMouse(x, y);
  XdoTool("click 1");
}

bool ProgramRun::WaitForRegion(int x, int y, const Image& expected, double seconds,
                               const std::string& name, std::string* detail) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  Image screen;
  std::string where;
  int differences = -1;
  do {
    screen = Screen();
    if (!screen.Empty()) {
      differences = CountDifferences(screen, x, y, expected, &where);
      if (differences == 0) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  if (!screen.Empty()) SavePng(screen, name + ".png");
  if (detail != nullptr)
    *detail = std::to_string(differences) + " pixels differ, first at " + where;
  return false;
}
