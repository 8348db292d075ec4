#include "shell/base/whole_file.h"

#include <cstdio>

#include "shell/base/diagnostics.h"

namespace {

// "<path><ending>"; 0 when it does not fit.
int NameWithEnding(LPCSTR path, const char* ending, char (&name)[MAX_PATH]) {
  return std::snprintf(name, sizeof name, "%s%s", path, ending) < static_cast<int>(sizeof name);
}

int TemporaryName(LPCSTR path, char (&name)[MAX_PATH]) {
  return NameWithEnding(path, ".tmp", name);
}

// Logs why `path` could not be replaced: its read-only mark, or the system's error.
void LogReplaceFailure(const char* caller, LPCSTR path) {
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    LogMessage("%s : %s is read-only and cannot be replaced, it is unchanged", caller, path);
  } else {
    LogMessage("%s : replacing %s failed, it is unchanged", caller, path);
  }
  SetLastError(error);
  LogLastError();
}

int WriteBlocks(HANDLE file, const FileBlock* blocks, int count) {
  for (int i = 0; i < count; ++i) {
    DWORD written = 0;
    if (!WriteFile(file, blocks[i].data, blocks[i].size, &written, NULL) ||
        written != blocks[i].size) {
      return 0;
    }
  }
  return 1;
}

}  // namespace

int WriteWholeFile(const char* caller, LPCSTR path, const FileBlock* blocks, int count) {
  char tempName[MAX_PATH];
  if (!TemporaryName(path, tempName)) {
    LogMessage("%s : path too long, %s not written", caller, path);
    return 0;
  }
  // Whatever holds the name (a file left by a kill, a link) goes first; the file is then made
  // new, so that nothing but this file is ever written.
  DeleteFileA(tempName);
  ResetLastError();
  HANDLE file =
      CreateFileA(tempName, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    LogMessage("%s : cannot create %s, %s is unchanged", caller, tempName, path);
    LogLastError();
    return 0;
  }
  const int written = WriteBlocks(file, blocks, count);
  const int closed = CloseHandle(file);
  if (!written || !closed) {
    LogMessage("%s : writing %s failed, %s is unchanged", caller, tempName, path);
    LogLastError();
    DeleteFileA(tempName);
    return 0;
  }
  if (!MoveFileExA(tempName, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    LogReplaceFailure(caller, path);
    DeleteFileA(tempName);
    return 0;
  }
  return 1;
}

void RemoveTemporaryFile(LPCSTR path) {
  char tempName[MAX_PATH];
  if (TemporaryName(path, tempName) && DeleteFileA(tempName)) {
    LogMessage("RemoveTemporaryFile : %s was left by a write cut short, deleted", tempName);
  }
}

void SetAsideBrokenFile(const char* caller, LPCSTR path) {
  char brokenName[MAX_PATH];
  if (!NameWithEnding(path, ".broken", brokenName)) return;
  ResetLastError();
  if (MoveFileExA(path, brokenName, MOVEFILE_REPLACE_EXISTING)) {
    LogMessage("%s : %s set aside as %s", caller, path, brokenName);
  } else {
    LogMessage("%s : %s could not be set aside", caller, path);
    LogLastError();
  }
}
