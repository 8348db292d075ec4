#include "child_process.h"

#include <filesystem>

#include "platform/winapi.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

std::string OwnExecutable() {
  char path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, length);
}

}  // namespace

#ifdef _WIN32

OwnLockFolders::OwnLockFolders() {}

OwnLockFolders::~OwnLockFolders() {}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  std::string commandLine = "\"" + OwnExecutable() + "\"";
  for (const std::string& argument : arguments) commandLine += " \"" + argument + "\"";
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childInput = nullptr;
  HANDLE childOutput = nullptr;
  if (!CreatePipe(&childInput, &input_, &inheritable, 0)) return;
  if (!CreatePipe(&output_, &childOutput, &inheritable, 0)) return;
  SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  started_ = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                            &startup, &info) != 0;
  CloseHandle(childInput);
  CloseHandle(childOutput);
  if (!started_) return;
  CloseHandle(info.hThread);
  process_ = info.hProcess;
}

ChildProcess::~ChildProcess() {
  Finish();
  if (output_ != nullptr) CloseHandle(output_);
}

std::string ChildProcess::ReadLine() {
  std::string line;
  char c;
  DWORD read = 0;
  while (ReadFile(output_, &c, 1, &read, nullptr) && read == 1 && c != '\n') {
    if (c != '\r') line += c;
  }
  return line;
}

int ChildProcess::Finish() {
  if (!started_ || finished_) return exitCode_;
  CloseHandle(input_);
  WaitForSingleObject(process_, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  CloseHandle(process_);
  finished_ = true;
  exitCode_ = static_cast<int>(code);
  return exitCode_;
}

#else

OwnLockFolders::OwnLockFolders()
    : start_(std::filesystem::current_path().string()),
      path_((std::filesystem::current_path() / ("lock-folders-" + std::to_string(getpid())))
                .string()) {
  const std::string runtime = path_ + "/runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  std::filesystem::current_path(path_);
}

OwnLockFolders::~OwnLockFolders() {
  std::error_code ignored;
  std::filesystem::current_path(start_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  const std::string executable = OwnExecutable();
  std::vector<char*> argv = {const_cast<char*>(executable.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int toChild[2];
  int fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  started_ = posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
}

ChildProcess::~ChildProcess() {
  Finish();
  if (output_ >= 0) close(output_);
}

std::string ChildProcess::ReadLine() {
  std::string line;
  char c;
  while (read(output_, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

int ChildProcess::Finish() {
  if (!started_ || finished_) return exitCode_;
  close(input_);
  int status = 0;
  waitpid(pid_, &status, 0);
  finished_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exitCode_;
}

#endif
