// A program the test starts and ends: a server, a window manager, another application.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts `command` with `environment` ("NAME=value") added to the test's. With `talk`, the
  // child's standard input and output are pipes to WriteLine and ReadLine.
  ChildProcess(const std::vector<std::string>& command,
               const std::vector<std::string>& environment = {}, bool talk = false);
  ~ChildProcess();  // ends it: SIGTERM, then SIGKILL after two seconds
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  bool WriteLine(const std::string& line);
  // The next line the child writes, without its newline; false at its end or after `seconds`.
  bool ReadLine(std::string* line, double seconds);

 private:
  pid_t pid_ = -1;
  int input_ = -1, output_ = -1;
  bool ended_ = false;
  std::string pending_;
};

// What a command writes on its standard output, its trailing newlines removed.
std::string CommandOutput(const std::string& command);
