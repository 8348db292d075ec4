#include "bench/support/process_time.h"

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
