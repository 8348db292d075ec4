// GetSaveFileNameA: a save dialog of our own, drawn like the print dialog: the folder, the file
// name typed into a text field, Save and Cancel, and one line that says what stops the saving.
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/comdlg/comdlg.h"
#include "platform/comdlg/dialog_controls.h"
#include "platform/comdlg/dialog_error.h"
#include "platform/comdlg/save_dialog_layout.h"
#include "platform/gdi/display.h"
#include "platform/host/user_folders.h"
#include "platform/kernel/kernel.h"
#include "platform/platform_texts.h"
#include "platform/user/dialog_template_builder.h"

namespace {

using namespace comdlg;
using namespace comdlg::save_layout;

constexpr WORD kNameId = 1152;

struct SaveData {
  std::string title;
  std::string folder;
  TextField name;
  std::string defaultExtension;
  bool confirmReplacing = false;
  bool mustHaveFolder = false;
  std::string notice;
  std::string replacing;  // the path that one more Save replaces
  std::string chosen;
};

void PaintDialog(HWND dialog, const SaveData& data) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  DrawDialogFrame(dc, dialog, data.title.c_str());
  const int right = kWidth - kMargin;
  DrawTextLine(dc, kMargin, kFolderTop, kControlsLeft,
               platform_texts::Text(platform_texts::kFolder).c_str());
  DrawTextLine(dc, kControlsLeft, kFolderTop, right, data.folder.c_str());
  DrawTextLine(dc, kMargin, kNameTop + (kNameHeight - kLineHeight) / 2, kControlsLeft,
               platform_texts::Text(platform_texts::kFileName).c_str());
  if (!data.notice.empty()) DrawTextLine(dc, kControlsLeft, kNoticeTop, right, data.notice.c_str());
  EndPaint(dialog, &paint);
}

bool IsFolder(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         strncasecmp(text.c_str() + text.size() - end.size(), end.c_str(), end.size()) == 0;
}

// The path that the typed name gives: an absolute one as it is, else in the folder, with the
// default extension unless the name ends in it (in any case): "Kitty 3.1.2027" is saved as
// "Kitty 3.1.2027.pdf".
std::string PathOf(const SaveData& data) {
  std::string path = data.name.text;
  if (path.empty()) return path;
  if (path[0] != '/') path = data.folder + (data.folder.back() == '/' ? "" : "/") + path;
  const std::string extension = "." + data.defaultExtension;
  if (!data.defaultExtension.empty() && path.back() != '/' && !EndsWithNoCase(path, extension)) {
    path += extension;
  }
  return path;
}

void Tell(HWND dialog, SaveData& data, const std::string& notice) {
  data.notice = notice;
  InvalidateRect(dialog, nullptr, TRUE);
}

// Save ends the dialog with a path it can write; otherwise the line says why not. A file that is
// there already is replaced when Save is pressed again for it (OFN_OVERWRITEPROMPT).
void Save(HWND dialog, SaveData& data) {
  const std::string path = PathOf(data);
  if (path.empty() || path.back() == '/')
    return Tell(dialog, data, platform_texts::Text(platform_texts::kTypeAName));
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  if (data.mustHaveFolder && !IsFolder(folder)) {
    return Tell(dialog, data, platform_texts::Text(platform_texts::kNoSuchFolder, folder));
  }
  if (IsFolder(path))
    return Tell(dialog, data, platform_texts::Text(platform_texts::kThatIsAFolder));
  if (data.confirmReplacing && Exists(path) && data.replacing != path) {
    data.replacing = path;
    return Tell(dialog, data, platform_texts::Text(platform_texts::kFileIsThere));
  }
  data.chosen = path;
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK SaveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = reinterpret_cast<SaveData*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      data = reinterpret_cast<SaveData*>(lParam);
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      SetWindowLongPtrA(GetDlgItem(dialog, kNameId), GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(&data->name));
      return TRUE;  // the focus goes to the first control, the name
    case WM_PAINT:
      if (data != nullptr) PaintDialog(dialog, *data);
      return TRUE;
    case WM_COMMAND:
      if (data == nullptr) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        Save(dialog, *data);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

user::DialogTemplateBuilder SaveDialogTemplate(const std::string& title) {
  user::DialogTemplateBuilder made(WS_POPUP | DS_CENTER, kWidth / 2, kHeight / 2, title);
  made.AddControl(
      kTextFieldClass, WS_TABSTOP,
      DialogUnits(kControlsLeft, kNameTop, kWidth - kMargin - kControlsLeft, kNameHeight), kNameId);
  AddDefaultAndCancelButtons(made, kWidth, kButtonsTop,
                             platform_texts::Text(platform_texts::kSave).c_str());
  return made;
}

// Whether `folder` holds a file that the first pattern list of the filter ("*.png;*.PNG") takes.
bool HoldsFilesOfFilter(const std::string& folder, const char* filter) {
  if (filter == nullptr || *filter == '\0') return false;
  const char* patterns = filter + std::strlen(filter) + 1;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return false;
  bool found = false;
  for (const dirent* entry; !found && (entry = readdir(listing)) != nullptr;) {
    for (const char* at = patterns; !found && *at != '\0';) {
      const char* end = std::strchr(at, ';');
      const std::string pattern = end != nullptr ? std::string(at, end) : std::string(at);
      found = fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD) == 0;
      at = end != nullptr ? end + 1 : at + pattern.size();
    }
  }
  closedir(listing);
  return found;
}

// The dialog's start: lpstrFile names the file, with a folder, or in lpstrInitialDir; without
// either, as Windows 7 and later: the current folder if it holds files of the filter, else the
// user's documents (test: SaveDialogStartsWhereWindowsWould).
SaveData Preset(const OPENFILENAMEA& ofn) {
  SaveData data;
  data.title =
      ofn.lpstrTitle != nullptr ? ofn.lpstrTitle : platform_texts::Text(platform_texts::kSaveAs);
  data.defaultExtension = ofn.lpstrDefExt != nullptr ? ofn.lpstrDefExt : "";
  data.confirmReplacing = (ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
  data.mustHaveFolder = (ofn.Flags & OFN_PATHMUSTEXIST) != 0;
  std::string file = ofn.lpstrFile != nullptr
                         ? std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile))
                         : "";
  const size_t slash = file.rfind('/');
  if (slash != std::string::npos) {
    data.folder = file.substr(0, slash + 1);
    file = file.substr(slash + 1);
  } else if (ofn.lpstrInitialDir != nullptr && *ofn.lpstrInitialDir != '\0') {
    data.folder = ofn.lpstrInitialDir;
  } else {
    char current[4096];
    const bool known = GetCurrentDirectoryA(sizeof current, current) > 0;
    data.folder =
        known && HoldsFilesOfFilter(current, ofn.lpstrFilter) ? current : host::DocumentsFolder();
  }
  // The name given is selected, so that typing replaces it.
  data.name.text = file;
  data.name.caret = file.size();
  data.name.anchor = 0;
  return data;
}

}  // namespace

// The path chosen, in lpstrFile with nFileOffset and nFileExtension; Cancel gives FALSE with
// CommDlgExtendedError 0, a path longer than nMaxFile FALSE with FNERR_BUFFERTOOSMALL
// (test: SaveDialogGivesThePathTypedOrCancels).
BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA pOfn) {
  if (pOfn == nullptr) return Fail(CDERR_INITIALIZATION);
  if (pOfn->lStructSize != sizeof(OPENFILENAMEA)) return Fail(CDERR_STRUCTSIZE);
  if (pOfn->lpstrFile == nullptr || pOfn->nMaxFile == 0) return Fail(FNERR_INVALIDFILENAME);
  RegisterDialogControls();
  SaveData data = Preset(*pOfn);
  const user::DialogTemplateBuilder dialogTemplate = SaveDialogTemplate(data.title);
  const INT_PTR result = DialogBoxIndirectParamA(nullptr, dialogTemplate.Get(), pOfn->hwndOwner,
                                                 SaveDialogProc, reinterpret_cast<LPARAM>(&data));
  if (result == IDCANCEL) return Fail(0);
  if (result != IDOK) return Fail(CDERR_DIALOGFAILURE);
  if (data.chosen.size() + 1 > pOfn->nMaxFile) return Fail(FNERR_BUFFERTOOSMALL);
  std::memcpy(pOfn->lpstrFile, data.chosen.c_str(), data.chosen.size() + 1);
  const size_t name = data.chosen.rfind('/') + 1;
  const size_t dot = data.chosen.rfind('.');
  pOfn->nFileOffset = static_cast<WORD>(name);
  pOfn->nFileExtension =
      static_cast<WORD>(dot != std::string::npos && dot > name ? dot + 1 : data.chosen.size());
  Succeed();
  return TRUE;
}
