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

// A runtime folder (XDG_RUNTIME_DIR, where named mutexes live) of this test run's own, in the
// working directory, for as long as the object lives: no test reaches the user's real one. The
// processes started meanwhile inherit it. Nothing on Windows.
class OwnRuntimeFolder {
 public:
  OwnRuntimeFolder();
  ~OwnRuntimeFolder();
  OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
  OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

 private:
  std::string path_;
};
