// Another application's window over the program's, for the tests of what comes to the front.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/e2e/program_run.h"
#include "tests/wine/builds.h"

// Runs for as long as the object lives: an X client's window for the Linux build, a Windows
// program's (Wine's Notepad) for the Windows build.
class OtherApplication {
 public:
  OtherApplication(const std::string& display, Build build);
  ~OtherApplication();
  OtherApplication(const OtherApplication&) = delete;
  OtherApplication& operator=(const OtherApplication&) = delete;

 private:
  pid_t pid_ = -1;
};

// True once the screen no longer equals `before` at its top left, asking for at most `seconds`.
bool ScreenChangesFrom(ProgramRun& program, const Image& before, double seconds);
