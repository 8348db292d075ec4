#include "platform/user/dialog_template_builder.h"

namespace user {

namespace {
constexpr size_t kCountWord = 4;  // style and extended style come first, two words each
}

DialogTemplateBuilder::DialogTemplateBuilder(DWORD style, short cx, short cy,
                                             const std::string& title) {
  Dword(style);
  Dword(0);
  words_.push_back(0);  // the item count, raised by each control
  for (short value : {short{0}, short{0}, cx, cy}) words_.push_back(static_cast<WORD>(value));
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the dialog class
  Text(title);
  Seal();
}

void DialogTemplateBuilder::AddControl(WORD classOrdinal, DWORD style, const RECT& units, WORD id,
                                       const std::string& text) {
  Item(style, units, id);
  words_.push_back(0xFFFF);
  words_.push_back(classOrdinal);
  Text(text);
  words_.push_back(0);  // no creation data
  Seal();
}

void DialogTemplateBuilder::AddControl(const std::string& className, DWORD style, const RECT& units,
                                       WORD id) {
  Item(style, units, id);
  Text(className);
  words_.push_back(0);  // no title
  words_.push_back(0);  // no creation data
  Seal();
}

// Each item starts on a 4-byte boundary.
void DialogTemplateBuilder::Item(DWORD style, const RECT& units, WORD id) {
  if (words_.size() % 2 != 0) words_.push_back(0);
  ++words_[kCountWord];
  Dword(style | WS_CHILD | WS_VISIBLE);
  Dword(0);
  const long values[] = {units.left, units.top, units.right - units.left, units.bottom - units.top};
  for (long value : values) words_.push_back(static_cast<WORD>(static_cast<short>(value)));
  words_.push_back(id);
}

void DialogTemplateBuilder::Dword(DWORD value) {
  words_.push_back(static_cast<WORD>(value & 0xFFFF));
  words_.push_back(static_cast<WORD>(value >> 16));
}

void DialogTemplateBuilder::Text(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int next = 1; next < length && at + next < text.size(); ++next) {
      code = code << 6 | (static_cast<unsigned char>(text[at + next]) & 0x3F);
    }
    at += length;
    if (code >= 0x10000) {
      words_.push_back(static_cast<WORD>(0xD800 + ((code - 0x10000) >> 10)));
      words_.push_back(static_cast<WORD>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      words_.push_back(static_cast<WORD>(code));
    }
  }
  words_.push_back(0);
}

void DialogTemplateBuilder::Seal() {
  aligned_.assign((words_.size() + 1) / 2, 0);
  for (size_t index = 0; index < words_.size(); ++index) {
    aligned_[index / 2] |= static_cast<DWORD>(words_[index]) << (16 * (index % 2));
  }
}

}  // namespace user
