// Another run of the test's own executable, with pipes to its standard input and output, for
// tests of what one process sees of another.
#pragma once

#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts the executable of this process with `arguments`.
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return started_; }
  // The next line the child wrote, without its line end; empty when its output ended.
  std::string ReadLine();
  // Closes the child's standard input and waits for it to end; returns its exit code.
  int Finish();

 private:
  bool started_ = false;
  bool finished_ = false;
  int exitCode_ = -1;
#ifdef _WIN32
  void* process_ = nullptr;
  void* input_ = nullptr;
  void* output_ = nullptr;
#else
  int pid_ = -1;
  int input_ = -1;
  int output_ = -1;
#endif
};

// A working directory (where named mutexes keep their lock files) and a runtime folder
// (XDG_RUNTIME_DIR, where their holders listen) of this test run's own, under the working
// directory, for as long as the object lives: no test reaches the user's real ones. The processes
// started meanwhile inherit both. Nothing on Windows.
class OwnLockFolders {
 public:
  OwnLockFolders();
  ~OwnLockFolders();
  OwnLockFolders(const OwnLockFolders&) = delete;
  OwnLockFolders& operator=(const OwnLockFolders&) = delete;

 private:
  std::string start_;
  std::string path_;
};
