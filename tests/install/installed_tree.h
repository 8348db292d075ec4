// What an installed copy of the program must hold under its prefix, and running the commands
// that install it.
#pragma once

#include <string>

// Runs a shell command; its standard output, and its exit status in `status`.
std::string CommandOutput(const std::string& command, int* status = nullptr);

// Checks the tree under `prefix` (as it is on disk): the launcher, the program, the pristine book
// (and no book where the child's is kept), the desktop entry naming `launcherPath` (the launcher's
// path once installed), the icons, the AppStream metadata, the manual page and the documents.
void ExpectInstalledTree(const std::string& prefix, const std::string& launcherPath);
