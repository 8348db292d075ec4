// For the platform's own code: where a system-wide mutex name lives. Each program keeps its data
// in its current directory, so a name is held per data folder: a lock file in that folder
// (flock'ed, 0600), whatever the environment says. The socket of the process that holds it
// lives in the user's runtime folder when that is safe ($XDG_RUNTIME_DIR owned by the user and
// closed to others), else beside the lock file; the holder writes where into the lock file, so
// that another process finds it from the lock alone.
#pragma once

#include <string>

namespace kernel {

// Names the folder, in the user's runtime folder, that holds the sockets of the program's running
// copies (the program's launcher names it); with none named the sockets lie beside the lock files.
void NameLockFolder(const std::string& folder);

// The lock file of `name` in the current directory, opened (for reading and writing when that
// is allowed), and the folder, in `folder`. A file of this user's or of the folder's owner,
// never a link; made for the folder's owner when this process runs as root. -1 with errno set.
int OpenLockFile(const std::string& name, int& folder);

// Where the holder of the lock file `lock` (in `folder`) binds its socket: a folder, opened, and
// the socket's file name in it, with the text that tells another process where it is. False
// with errno set when no folder can be used.
struct LinkPlace {
  int folder = -1;
  std::string file;
  std::string location;  // an absolute path, or a file name beside the lock
};
bool ChooseLinkPlace(const std::string& name, int lock, int folder, LinkPlace& place);

// Records `place` in the lock file, for later processes (the holder only).
void RecordLinkPlace(int lock, const LinkPlace& place);

// The place that the lock file's holder recorded, with its folder opened; false when none is
// recorded or its folder cannot be opened.
bool FindLinkPlace(int lock, int folder, LinkPlace& place);

// A path that reaches `file` in the opened `folder` whatever its own path and length, short
// enough for a socket address.
std::string PathInFolder(int folder, const std::string& file);

}  // namespace kernel
