#include "platform/comdlg/pdf_file_prompt.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "platform/comdlg/comdlg.h"
#include "platform/comdlg/printing_owner.h"
#include "platform/host/user_folders.h"
#include "platform/platform_texts.h"
#include "platform/user/user.h"

namespace comdlg {
namespace {

// The document name without the characters that file names on other systems refuse, its
// blanks run together.
std::string FileNameOf(const std::string& documentName) {
  std::string name;
  for (char c : documentName) {
    const bool refused = static_cast<unsigned char>(c) < 0x20 || std::strchr("/\\:*?\"<>|", c);
    if (refused || c == ' ') {
      if (!name.empty() && name.back() != ' ') name.push_back(' ');
    } else {
      name.push_back(c);
    }
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name.empty() ? platform_texts::Text(platform_texts::kPicture) : name;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

bool Exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

// "name date.pdf", or "name date (2).pdf" and on when that is taken.
std::string FreeName(const std::string& folder, const std::string& stem) {
  std::string name = stem + ".pdf";
  for (int number = 2; Exists(folder + "/" + name); ++number) {
    name = stem + " (" + std::to_string(number) + ").pdf";
  }
  return name;
}

}  // namespace

bool PromptForPdfFile(const std::string& documentName, std::string& path) {
  const std::string folder = host::PicturesFolder();
  const std::string name = FreeName(folder, FileNameOf(documentName) + " " + Today());
  std::vector<char> file(4096, '\0');
  std::strncpy(file.data(), name.c_str(), file.size() - 1);
  const PrintingOwner owner;
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner.Get();
  ofn.lpstrFilter = "PDF Document (*.pdf)\0*.pdf\0";
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.c_str();
  const std::string title = platform_texts::Text(platform_texts::kSavePrintOutputAs);
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  ofn.lpstrDefExt = "pdf";
  if (!GetSaveFileNameA(&ofn)) return false;
  path = file.data();
  return true;
}

}  // namespace comdlg
