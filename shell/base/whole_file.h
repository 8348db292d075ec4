// Files written whole or not at all: the bytes go to "<file>.tmp", made afresh, which takes the
// file's place only once all of it was written. A kill or a full disk leaves the old file whole.
#pragma once

#include "platform/winapi.h"

struct FileBlock {
  const void* data;
  DWORD size;
};

// Writes the blocks, in order, as the whole of the file at `path`. The temporary file is made
// anew after deleting whatever held its name, so a link planted there is never followed. 1 when
// the file was replaced; 0 leaves it as it was, with the reason logged under `caller`.
int WriteWholeFile(const char* caller, LPCSTR path, const FileBlock* blocks, int count);

// Deletes the temporary file of `path` that a write cut short left behind, if there is one.
void RemoveTemporaryFile(LPCSTR path);

// Moves the file at `path`, refused as broken, to "<path>.broken" in place of an earlier one, so
// that nothing it held is lost and the next start can put a pristine file in its place. Logged
// under `caller`.
void SetAsideBrokenFile(const char* caller, LPCSTR path);
