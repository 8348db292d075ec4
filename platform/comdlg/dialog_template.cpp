#include "platform/comdlg/dialog_template.h"

namespace comdlg {

namespace {
constexpr size_t kCountWord = 4;  // style and extended style come first, two words each
}

DialogTemplate::DialogTemplate(DWORD style, short cx, short cy, const char* title) {
  Dword(style);
  Dword(0);
  words_.push_back(0);  // the item count, raised by each control
  for (short value : {short{0}, short{0}, cx, cy}) words_.push_back(static_cast<WORD>(value));
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the dialog class
  Text(title);
  Seal();
}

void DialogTemplate::AddControl(WORD classOrdinal, DWORD style, const RECT& units, WORD id,
                                const char* text) {
  Item(style, units, id);
  words_.push_back(0xFFFF);
  words_.push_back(classOrdinal);
  Text(text);
  words_.push_back(0);  // no creation data
  Seal();
}

void DialogTemplate::AddControl(const char* className, DWORD style, const RECT& units, WORD id) {
  Item(style, units, id);
  Text(className);
  words_.push_back(0);  // no title
  words_.push_back(0);  // no creation data
  Seal();
}

// Each item starts on a 4-byte boundary.
void DialogTemplate::Item(DWORD style, const RECT& units, WORD id) {
  if (words_.size() % 2 != 0) words_.push_back(0);
  ++words_[kCountWord];
  Dword(style | WS_CHILD | WS_VISIBLE);
  Dword(0);
  const long values[] = {units.left, units.top, units.right - units.left, units.bottom - units.top};
  for (long value : values) words_.push_back(static_cast<WORD>(static_cast<short>(value)));
  words_.push_back(id);
}

void DialogTemplate::Dword(DWORD value) {
  words_.push_back(static_cast<WORD>(value & 0xFFFF));
  words_.push_back(static_cast<WORD>(value >> 16));
}

void DialogTemplate::Text(const char* text) {
  for (const char* at = text; *at != '\0'; ++at) words_.push_back(static_cast<unsigned char>(*at));
  words_.push_back(0);
}

void DialogTemplate::Seal() {
  aligned_.assign((words_.size() + 1) / 2, 0);
  for (size_t index = 0; index < words_.size(); ++index) {
    aligned_[index / 2] |= static_cast<DWORD>(words_[index]) << (16 * (index % 2));
  }
}

}  // namespace comdlg
