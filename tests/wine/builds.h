// The two builds of the program as commands that start them, for ProgramRun.
#pragma once

#include <ostream>
#include <string>
#include <vector>

enum class Build { kLinux, kWindows };

const char* BuildName(Build build);
void PrintTo(Build build, std::ostream* os);
// The Windows build runs under Wine in the prefix that the test run prepared
// (QUILLO_WINDOWS_PROGRAM and QUILLO_WINE_DIR name the executable and the prefix's folder).
std::vector<std::string> BuildCommand(Build build);
// A Windows program (its path, or the name of one of Wine's own) run the same way.
std::vector<std::string> WineCommand(const std::string& program);
// Whether the environment names the Windows build and its prefix.
bool WindowsBuildGiven();
// Ends the programs that Wine keeps running in the prefix after the Windows build has ended
// (its server and desktop), so that the next run starts as the first did.
void EndWinePrograms();
