// An in-memory dialog template (DLGTEMPLATE and its DLGITEMTEMPLATEs) for the common dialogs.
#pragma once

#include <vector>

#include "platform/user/user.h"
#include "platform/windef.h"

namespace comdlg {

class DialogTemplate {
 public:
  // A dialog of the dialog class, with no menu and no font of its own; sizes in dialog units.
  DialogTemplate(DWORD style, short cx, short cy, const char* title);

  // A visible child control of a system class (0x0080 "button", 0x0082 "static").
  void AddControl(WORD classOrdinal, DWORD style, const RECT& units, WORD id, const char* text);
  // A visible child control of a registered class.
  void AddControl(const char* className, DWORD style, const RECT& units, WORD id);

  LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(aligned_.data()); }

 private:
  void Item(DWORD style, const RECT& units, WORD id);
  void Dword(DWORD value);
  void Text(const char* text);  // ASCII, with its 0
  void Seal();                  // copies the words into 4-byte aligned storage

  std::vector<WORD> words_;
  std::vector<DWORD> aligned_;
};

}  // namespace comdlg
