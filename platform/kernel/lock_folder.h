// For the platform's own code: the folder of the files that stand for system-wide mutex names (a
// lock file per name, and the socket of the process that holds it). It is
// $XDG_RUNTIME_DIR/quillo, else the folder ".quillo-lock" in the current directory; either is
// made 0700 and used only while it belongs to this user and nobody else may enter it, so no
// other user can take a name or stand in for its holder.
#pragma once

#include <string>

namespace kernel {

// The folder, opened; -1 with errno set when neither place can be used.
int OpenLockFolder();

// The file name in the lock folder that stands for the mutex `name`, with `ending` added.
std::string NameFile(const std::string& name, const char* ending);

// A path that reaches `file` in the opened `folder` whatever its own path and length, short
// enough for a socket address.
std::string PathInFolder(int folder, const std::string& file);

}  // namespace kernel
