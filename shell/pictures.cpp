#include "shell/pictures.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "page/load_pages.h"
#include "shell/base/diagnostics.h"
#include "shell/base/shared.h"
#include "shell/page_table.h"

// The title of page `pageNumber` (1..50), in the language of the resources.
static std::string PageTitle(int pageNumber) {
  char title[256];
  if (LoadStringA(programInstance, IDS_PAGE_TITLE_BASE + pageNumber, title, sizeof title) <= 0)
    return "";
  return title;
}

// "NN Title.png", the title without the characters file names refuse on either system, its
// blanks run together.
static std::string PictureName(int pageNumber, const std::string& title) {
  char number[8];
  snprintf(number, sizeof number, "%02d", pageNumber);
  std::string name = number;
  for (const char c : title) {
    const int refused = (unsigned char)c < 0x20 || strchr("/\\:*?\"<>|", c) != NULL;
    if (refused || c == ' ') {
      if (name.back() != ' ') name += ' ';
    } else {
      if (name.size() == 2) name += ' ';
      name += c;
    }
  }
  while (name.back() == ' ' || name.back() == '.') name.erase(name.size() - 1);
  return name + ".png";
}

// The system's text for the last error, without its line end.
static std::string LastErrorText() {
  char text[512] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, GetLastError(),
                 0, text, sizeof text, NULL);
  std::string reason = text;
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
    reason.erase(reason.size() - 1);
  return reason;
}

// String `id`, a format with two %s, filled in.
static std::string Message(UINT id, const std::string& first, const std::string& second) {
  char format[256], text[1024];
  LoadStringA(programInstance, id, format, sizeof format);
  snprintf(text, sizeof text, format, first.c_str(), second.c_str());
  return text;
}

std::string FolderFromHere(const char* folder) {
  const int rooted =
      folder[0] == '/' || folder[0] == '\\' || (folder[0] != '\0' && folder[1] == ':');
  char current[MAX_PATH * 4];
  const DWORD length = GetCurrentDirectoryA(sizeof current, current);
  if (rooted || length == 0 || length >= sizeof current) return folder;
  const char separator = strchr(current, '\\') != NULL ? '\\' : '/';
  return std::string(current) + separator + folder;
}

int ExportPictures(const char* folder) {
  LoadPages& page = GetLoadPages();
  page.InitPalette();
  // The names are joined as the folder's own are; both systems take a slash.
  std::string path = folder;
  const char separator = strchr(folder, '\\') != NULL ? '\\' : '/';
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += separator;
  if (GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) CreateDirectoryA(folder, NULL);
  int written = 0;
  for (int row = 0; row < PAGE_COUNT; ++row) {
    const int pageNumber = pageTable[row].pageNumber;
    if (!page.LoadCOL(pageTable[row].fileName)) {
      fprintf(stderr, "quillo: %s\n",
              Message(IDS_PICTURE_PAGE_UNREAD, pageTable[row].fileName + 2, "").c_str());
      continue;
    }
    const std::string title = PageTitle(pageNumber);
    const std::string file = path + PictureName(pageNumber, title);
    if (!page.SavePicture(file.c_str(), title.c_str())) {
      // A folder that refuses one picture refuses the others.
      fprintf(stderr, "quillo: %s\n",
              Message(IDS_PICTURE_NOT_WRITTEN, file, LastErrorText()).c_str());
      return 0;
    }
    ++written;
  }
  LogMessage("ExportPictures : %i pictures written to %s", written, folder);
  return written == PAGE_COUNT;
}

int SaveShownPicture(HWND window) {
  const int pageNumber = PageCounter().GetTitleIndex();
  const std::string title = PageTitle(pageNumber);
  char file[MAX_PATH * 4] = "";
  snprintf(file, sizeof file, "%s", PictureName(pageNumber, title).c_str());
  // The filter: its name, its pattern, each ended by a null, and a null after the last.
  std::string filter = LoadText(IDS_PICTURE_FILTER, 0);
  filter += std::string("\0*.png\0", 7);
  const std::string dialogTitle = LoadText(IDS_PICTURE_SAVE_TITLE, 1);
  OPENFILENAMEA ofn;
  memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = window;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = dialogTitle.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  ofn.lpstrDefExt = "png";
  if (!GetSaveFileNameA(&ofn)) return 0;
  if (GetLoadPages().SavePicture(file, title.c_str())) return 1;
  const std::string text = Message(IDS_PICTURE_NOT_WRITTEN, file, LastErrorText());
  MessageBoxA(window, text.c_str(), LoadText(IDS_PROGRAM_NAME, 1), MB_ICONEXCLAMATION | MB_OK);
  return 0;
}
