#include "platform/user/dialog_template.h"

#include <cstring>

#include "platform/kernel/utf8.h"

namespace user {
namespace {

// Reads the template word by word; it holds no length, so, as on Windows, the caller vouches
// for the memory.
class Reader {
 public:
  explicit Reader(const unsigned char* start) : start_(start), at_(start) {}

  WORD Word() {
    WORD value;
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return value;
  }

  template <typename Header>
  Header Read() {
    Header header;
    std::memcpy(&header, at_, sizeof header);
    at_ += sizeof header;
    return header;
  }

  // UTF-16 up to its 0, as UTF-8.
  std::string String() {
    std::string text;
    for (;;) {
      uint32_t code = Word();
      if (code == 0) return text;
      if (code >= 0xD800 && code < 0xDC00) {
        const uint32_t low = Word();
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      }
      kernel::AppendUtf8(code, text);
    }
  }

  TemplateName Name() {
    TemplateName name;
    WORD first;
    std::memcpy(&first, at_, sizeof first);
    if (first == 0x0000) {
      Word();
    } else if (first == 0xFFFF) {
      Word();
      name.isOrdinal = true;
      name.ordinal = Word();
    } else {
      name.text = String();
    }
    return name;
  }

  void Skip(size_t bytes) { at_ += bytes; }
  void AlignToDword() {
    while ((at_ - start_) % 4 != 0) ++at_;
  }
  size_t Offset() const { return static_cast<size_t>(at_ - start_); }

 private:
  const unsigned char* start_;
  const unsigned char* at_;
};

}  // namespace

bool ParseDialogTemplate(const void* data, DialogTemplate& out) {
  if (data == nullptr) return false;
  Reader reader(static_cast<const unsigned char*>(data));
  const DLGTEMPLATE header = reader.Read<DLGTEMPLATE>();
  if ((header.style & 0xFFFF) == 1 && (header.style >> 16) == 0xFFFF) return false;
  out = DialogTemplate();
  out.style = header.style;
  out.exStyle = header.dwExtendedStyle;
  out.x = header.x;
  out.y = header.y;
  out.cx = header.cx;
  out.cy = header.cy;
  out.menu = reader.Name();
  out.windowClass = reader.Name();
  out.title = reader.Name();
  if ((header.style & DS_SETFONT) != 0) {
    out.pointSize = reader.Word();
    out.typeFace = reader.String();
  }
  for (WORD index = 0; index < header.cdit; ++index) {
    reader.AlignToDword();
    const DLGITEMTEMPLATE itemHeader = reader.Read<DLGITEMTEMPLATE>();
    DialogItem item;
    item.style = itemHeader.style;
    item.exStyle = itemHeader.dwExtendedStyle;
    item.x = itemHeader.x;
    item.y = itemHeader.y;
    item.cx = itemHeader.cx;
    item.cy = itemHeader.cy;
    item.id = itemHeader.id;
    item.windowClass = reader.Name();
    item.title = reader.Name();
    // The creation data: a size word, then that many bytes.
    reader.Skip(reader.Word());
    out.items.push_back(item);
  }
  out.byteSize = reader.Offset();
  return true;
}

std::string ControlClassName(const TemplateName& windowClass) {
  if (!windowClass.isOrdinal) return windowClass.text;
  static const char* const kNames[] = {"button",  "edit",      "static",
                                       "listbox", "scrollbar", "combobox"};
  if (windowClass.ordinal >= 0x0080 && windowClass.ordinal <= 0x0085) {
    return kNames[windowClass.ordinal - 0x0080];
  }
  return std::string();
}

}  // namespace user
