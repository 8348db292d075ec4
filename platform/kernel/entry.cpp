// The process entry: runs WinMain as Windows would start a GUI program, once its display is open.
#include <string>

#include "platform/host/display.h"
#include "platform/winapi.h"

namespace {

// The command line after the program name, each argument quoted if it holds a blank.
std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!line.empty()) line += ' ';
    const bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
    line += quote ? "\"" + argument + "\"" : argument;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  // A Windows program always has a desktop; here it may have no display to reach.
  if (!host::OpenDisplay()) return 1;
  std::string commandLine = CommandLineOf(argc, argv);
  return WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
