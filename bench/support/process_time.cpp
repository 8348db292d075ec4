#include "bench/support/process_time.h"

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// utime + stime of a /proc/PID or /proc/PID/task/TID folder.
double FolderSeconds(const fs::path& folder) {
  std::ifstream stat(folder / "stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  if (text.empty()) return 0;
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int index = 3; index < 14; ++index) fields >> field;  // state .. cmajflt
  long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / sysconf(_SC_CLK_TCK);
}

}  // namespace

double ProcessorSeconds(pid_t pid) { return FolderSeconds("/proc/" + std::to_string(pid)); }

double TaskSeconds(pid_t pid, pid_t task) {
  return FolderSeconds("/proc/" + std::to_string(pid) + "/task/" + std::to_string(task));
}

double ThreadSeconds(pid_t pid, const std::string& name) {
  double seconds = 0;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string threadName;
    std::getline(comm, threadName);
    if (threadName.rfind(name, 0) == 0) seconds += FolderSeconds(task.path());
  }
  return seconds;
}

double ProcessClockSeconds(pid_t pid) {
  clockid_t clock;
  timespec now;
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0) return -1;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

pid_t ChildXServerPid() {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const std::string command = text.substr(open + 1, close - open - 1);
    std::istringstream fields(text.substr(close + 2));
    std::string state;
    long parent = 0;
    fields >> state >> parent;
    if (parent == getpid() && (command == "Xvfb" || command == "Xvnc" || command == "Xorg"))
      return static_cast<pid_t>(std::stol(name));
  }
  return -1;
}
