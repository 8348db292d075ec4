// The one interface between main() and the program's launcher (launcher/), which the Linux build
// links in: the launcher reads the command line and says what main() is to do; main() knows no
// option, text or name of the program. The Windows build has neither: Windows calls WinMain.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace entry {

struct LaunchPlan {
  // The language the resources are looked up in, as a locale name; none (or a name that is no
  // language) for the locale's.
  std::optional<std::string> language;
  // The name of the folder, in the user's runtime folder, for the sockets of the running copies.
  std::string lockFolder;
  // Set for a run that needs no display (the usage, the version, a refused option): main()
  // calls it once the language is chosen and ends with what it returns.
  std::function<int()> runWithoutDisplay;
  // Otherwise main() opens the display, unless the program needs none, and calls WinMain with
  // this command line.
  std::string commandLine;
  bool needsDisplay = true;
};

// The launcher's plan for the process's arguments.
LaunchPlan PlanLaunch(int argc, char** argv);

}  // namespace entry
