// Reading an in-memory dialog template (DLGTEMPLATE and its DLGITEMTEMPLATEs).
#pragma once

#include <string>
#include <vector>

#include "platform/user/user.h"

namespace user {

// A class, title or menu field: absent, an ordinal, or a name (kept in UTF-8).
struct TemplateName {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;
};

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  TemplateName windowClass;
  TemplateName title;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  TemplateName menu;
  TemplateName windowClass;
  TemplateName title;
  WORD pointSize = 0;  // with DS_SETFONT
  std::string typeFace;
  std::vector<DialogItem> items;
  size_t byteSize = 0;  // from the header to the end of the last item
};

// As Windows reads it: packed 18-byte headers, each item on a 4-byte boundary, names as 0x0000,
// 0xFFFF and an ordinal, or a UTF-16 string with its 0; the font only with DS_SETFONT. The
// extended form (DLGTEMPLATEEX) is refused.
bool ParseDialogTemplate(const void* data, DialogTemplate& out);

// The class of an item ordinal: 0x0080 "button", 0x0081 "edit", 0x0082 "static",
// 0x0083 "listbox", 0x0084 "scrollbar", 0x0085 "combobox".
std::string ControlClassName(const TemplateName& windowClass);

}  // namespace user
