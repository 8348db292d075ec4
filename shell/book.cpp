#include "shell/book.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/winapi.h"
#include "shell/base/diagnostics.h"
#include "shell/base/settings.h"
#include "shell/base/whole_file.h"
#include "shell/page_table.h"
#include "shell/program_state.h"

#define BOOKS_FOLDER "books"
#define TUNE_FILE "quill2.mid"

int IsBookName(const char* name) {
  int length = 0;
  for (const char* c = name; *c != '\0'; ++c, ++length) {
    const unsigned char character = (unsigned char)*c;
    if (!isalnum(character) && character != '-' && character != '_') return 0;
    if (character >= 0x80) return 0;
  }
  return length >= 1 && length <= BOOK_NAME_LIMIT;
}

// The folder holding the pristine SaveQL02 and tune, with its separator; "" when unknown. On
// Linux the launcher names it; on Windows it is the program's own folder.
static std::string PristineFolder() {
#ifdef _WIN32
  return ExecutableFolder();
#else
  const char* folder = getenv("QUILLO_PRISTINE_BOOK");
  return folder != NULL && *folder != '\0' ? std::string(folder) + "/" : "";
#endif
}

static int Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Copies `from` to `to` when `to` does not exist, written whole or not at all.
static void PutBackIfMissing(const std::string& from, const std::string& to) {
  if (Exists(to)) return;
  HANDLE source = CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
  if (source == INVALID_HANDLE_VALUE) return;
  std::vector<char> bytes(GetFileSize(source, NULL));
  DWORD read = 0;
  const BOOL whole =
      bytes.empty() ||
      (ReadFile(source, &bytes[0], (DWORD)bytes.size(), &read, NULL) && read == bytes.size());
  CloseHandle(source);
  if (!whole || bytes.empty()) return;
  const FileBlock block = {&bytes[0], (DWORD)bytes.size()};
  WriteWholeFile("OpenNamedBook", to.c_str(), &block, 1);
}

static int RefuseBook(UINT reasonId) {
  char format[256], reason[256], name[41], text[512];
  LoadStringA(programInstance, IDS_BOOK_REFUSED, format, sizeof format);
  LoadStringA(programInstance, reasonId, reason, sizeof reason);
  snprintf(name, sizeof name, "%s", settings.book);
  // The format is the program's own resource, with two %s.
  snprintf(text, sizeof text, format, name, reason);
  fprintf(stderr, "quillo: %s\n", text);
  // Writing the pictures shows nothing.
  if (!settings.exportPictures)
    MessageBoxA(NULL, text, MAIN_WINDOW_TITLE, MB_ICONEXCLAMATION | MB_OK);
  return 0;
}

int OpenNamedBook() {
  if (settings.book[0] == '\0') return 1;
  if (!IsBookName(settings.book)) return RefuseBook(IDS_BOOK_NAME_REFUSED);
  const std::string folder = std::string(BOOKS_FOLDER "\\") + settings.book;
  CreateDirectoryA(BOOKS_FOLDER, NULL);
  CreateDirectoryA(folder.c_str(), NULL);
  CreateDirectoryA((folder + "\\SaveQL02").c_str(), NULL);
  if (!SetCurrentDirectoryA(folder.c_str())) return RefuseBook(IDS_BOOK_FOLDER_REFUSED);
  const std::string pristine = PristineFolder();
  if (pristine.empty()) return 1;
  for (int row = 0; row < PAGE_COUNT; ++row) {
    // The table's names start with ".\".
    const std::string page = pageTable[row].fileName + 2;
    PutBackIfMissing(pristine + page, page);
  }
  PutBackIfMissing(pristine + TUNE_FILE, TUNE_FILE);
  return 1;
}
