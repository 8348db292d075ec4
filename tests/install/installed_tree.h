// What an installed copy of the program must hold under its prefix, and running the commands
// that install it.
#pragma once

#include <string>

#include "tests/support/command_output.h"

// Checks the tree under `prefix` (as it is on disk): the launcher, the program, the pristine book
// (and no book where the child's is kept), the desktop entry naming `launcherPath` (the launcher's
// path once installed), the icons, the AppStream metadata, the manual page and the documents; the
// entry's and the metadata's words and a manual page in each language of po/.
void ExpectInstalledTree(const std::string& prefix, const std::string& launcherPath);
