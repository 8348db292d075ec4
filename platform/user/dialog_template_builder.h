// Building an in-memory dialog template (DLGTEMPLATE and its DLGITEMTEMPLATEs), the form that
// ParseDialogTemplate reads, for the dialogs the platform shows itself.
#pragma once

#include <string>
#include <vector>

#include "platform/user/user.h"
#include "platform/windef.h"

namespace user {

class DialogTemplateBuilder {
 public:
  // A dialog of the dialog class at (0, 0), with no menu and no font of its own; sizes in
  // dialog units, texts in UTF-8.
  DialogTemplateBuilder(DWORD style, short cx, short cy, const std::string& title);

  // A visible child control of a system class (0x0080 "button", 0x0082 "static").
  void AddControl(WORD classOrdinal, DWORD style, const RECT& units, WORD id,
                  const std::string& text);
  // A visible child control of a registered class, with no title.
  void AddControl(const std::string& className, DWORD style, const RECT& units, WORD id);

  LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(aligned_.data()); }

 private:
  void Item(DWORD style, const RECT& units, WORD id);
  void Dword(DWORD value);
  void Text(const std::string& text);  // as UTF-16, with its 0
  void Seal();                         // copies the words into 4-byte aligned storage

  std::vector<WORD> words_;
  std::vector<DWORD> aligned_;
};

}  // namespace user
