// The real program, started in a data directory of the test's own on an X display, and driven
// as a person would: keys and clicks through xdotool.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/images.h"

// True once `done` is, asking every 10 ms for at most `seconds`.
bool WaitUntil(double seconds, const std::function<bool()>& done);

// A fresh data directory under the build tree, holding the pristine pages and tune.
std::string FreshDataDirectory(const std::string& testName);

// The command that starts the program from now on: its path, then its arguments. The Linux build
// unless changed (the Wine tests start the Windows build through a command of their own).
void SetProgramCommand(const std::vector<std::string>& command);

class ProgramRun {
 public:
  // Extra environment entries ("NAME=value") are added to the program's environment. Its
  // XDG_RUNTIME_DIR is the runtime folder beside the data directory (fresh_data.h).
  ProgramRun(const std::string& display, const std::string& dataDirectory,
             const std::vector<std::string>& environment = {});
  ~ProgramRun();  // kills the program if it still runs
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  pid_t Pid() const { return pid_; }
  void Key(const std::string& keys);  // xdotool key names, e.g. "Return", "Next", "q"
  void MoveMouse(int x, int y);
  void Click(int x, int y);
  Image Screen() const { return Screenshot(display_); }

  // True once the screen region at (x, y) equals `expected`, polling for at most `seconds`.
  // On failure the last screenshot is kept as <name>.png in the working directory.
  bool WaitForRegion(int x, int y, const Image& expected, double seconds, const std::string& name,
                     std::string* detail = nullptr);

  // Waits for the program to end; its exit code, or -1 if it did not end in time or crashed.
  int WaitForExit(double seconds);
  bool Running();

 private:
  void XdoTool(const std::string& arguments);

  std::string display_;
  pid_t pid_ = -1;
  int status_ = -1;
};
