// The text field of the common dialogs, which behaves as a single-line edit control of Windows
// does: the caret and a selection, moved with the arrow keys, Home and End (and Shift for the
// selection) or the mouse, Ctrl+A to select everything, Delete and Backspace, and typed text
// replacing the selection. Typed characters come as WM_CHAR, one byte of their UTF-8 at a time,
// as the ANSI messages of Windows with the UTF-8 code page bring them.
#include <algorithm>

#include "platform/comdlg/dialog_controls.h"
#include "platform/gdi/display.h"
#include "platform/user/keyboard.h"

namespace comdlg {
namespace {

constexpr char kSelectAll = 0x01;  // Ctrl+A

bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The bytes of the UTF-8 character that starts with `lead`; 0 for a byte no character starts with.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

size_t Previous(const std::string& text, size_t at) {
  if (at == 0) return 0;
  do {
    --at;
  } while (at > 0 && Continues(text[at]));
  return at;
}

size_t Next(const std::string& text, size_t at) {
  if (at >= text.size()) return text.size();
  do {
    ++at;
  } while (at < text.size() && Continues(text[at]));
  return at;
}

size_t SelectionStart(const TextField& field) { return std::min(field.caret, field.anchor); }
size_t SelectionEnd(const TextField& field) { return std::max(field.caret, field.anchor); }

// The room for text inside the well.
RECT TextRect(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  return RECT{kChoiceFrame + kControlTextIndent, 0, client.right - kChoiceFrame - 2, client.bottom};
}

// The field's left edge moves so that the caret stays in sight.
void KeepCaretShown(HWND control, TextField& field) {
  const RECT room = TextRect(control);
  const int width = room.right - room.left;
  if (field.firstShown > field.caret) field.firstShown = field.caret;
  while (field.firstShown < field.caret &&
         TextWidth(field.text.substr(field.firstShown, field.caret - field.firstShown)) > width) {
    field.firstShown = Next(field.text, field.firstShown);
  }
}

void Changed(HWND control, TextField& field, bool textChanged) {
  KeepCaretShown(control, field);
  InvalidateRect(control, nullptr, FALSE);
  if (textChanged) NotifyParent(control);
}

void MoveCaret(HWND control, TextField& field, size_t to, bool extend) {
  field.caret = to;
  if (!extend) field.anchor = to;
  Changed(control, field, false);
}

// Takes the selection away; true when there was one.
bool DeleteSelection(TextField& field) {
  const size_t start = SelectionStart(field);
  const size_t end = SelectionEnd(field);
  if (start == end) return false;
  field.text.erase(start, end - start);
  field.caret = field.anchor = start;
  return true;
}

void Insert(HWND control, TextField& field, const std::string& character) {
  const size_t selected = SelectionEnd(field) - SelectionStart(field);
  if (field.text.size() - selected + character.size() > field.maximum) return;
  DeleteSelection(field);
  field.text.insert(field.caret, character);
  field.caret += character.size();
  field.anchor = field.caret;
  Changed(control, field, true);
}

void Erase(HWND control, TextField& field, bool forward) {
  if (!DeleteSelection(field)) {
    const size_t start = forward ? field.caret : Previous(field.text, field.caret);
    const size_t end = forward ? Next(field.text, field.caret) : field.caret;
    if (start == end) return;
    field.text.erase(start, end - start);
    field.caret = field.anchor = start;
  }
  Changed(control, field, true);
}

// A byte of a typed character: whole characters go in, the bytes of one that is still
// incomplete wait for the rest.
void Type(HWND control, TextField& field, unsigned char byte) {
  if (byte == '\b') return Erase(control, field, false);
  if (byte == kSelectAll) {
    field.anchor = 0;
    field.caret = field.text.size();
    return Changed(control, field, false);
  }
  if (byte < 0x20 || byte == 0x7F) return;
  if (Continues(static_cast<char>(byte))) {
    if (field.typing.empty()) return;
    field.typing.push_back(static_cast<char>(byte));
  } else {
    field.typing.assign(1, static_cast<char>(byte));
  }
  const size_t length = SequenceLength(static_cast<unsigned char>(field.typing[0]));
  if (length == 0) {
    field.typing.clear();
  } else if (field.typing.size() == length) {
    const std::string character = std::move(field.typing);
    field.typing.clear();
    Insert(control, field, character);
  }
}

bool KeyDown(HWND control, TextField& field, WPARAM key) {
  const bool shift = user::IsKeyDown(VK_SHIFT);
  const bool selection = field.caret != field.anchor;
  switch (key) {
    case VK_LEFT:
      MoveCaret(control, field,
                selection && !shift ? SelectionStart(field) : Previous(field.text, field.caret),
                shift);
      return true;
    case VK_RIGHT:
      MoveCaret(control, field,
                selection && !shift ? SelectionEnd(field) : Next(field.text, field.caret), shift);
      return true;
    case VK_HOME:
      MoveCaret(control, field, 0, shift);
      return true;
    case VK_END:
      MoveCaret(control, field, field.text.size(), shift);
      return true;
    case VK_DELETE:
      Erase(control, field, true);
      return true;
  }
  return false;
}

// The character boundary nearest to x, in client pixels.
size_t OffsetAt(HWND control, const TextField& field, int x) {
  const int left = TextRect(control).left;
  size_t at = field.firstShown;
  while (at < field.text.size()) {
    const size_t next = Next(field.text, at);
    const int before = TextWidth(field.text.substr(field.firstShown, at - field.firstShown));
    const int after = TextWidth(field.text.substr(field.firstShown, next - field.firstShown));
    if (x < left + (before + after) / 2) break;
    at = next;
  }
  return at;
}

// The visible text that fits from `from`, cut at a character where it reaches `width`.
std::string Fitting(const std::string& text, size_t from, int width) {
  size_t end = from;
  while (end < text.size() && TextWidth(text.substr(from, Next(text, end) - from)) <= width) {
    end = Next(text, end);
  }
  return text.substr(from, end - from);
}

void DrawRun(HDC dc, int left, const RECT& room, const std::string& text, int colour) {
  if (text.empty()) return;
  const RECT box = {left, room.top, std::min<LONG>(left + TextWidth(text) + 1, room.right),
                    room.bottom};
  gdi::DrawTextBlock(dc, box, text.c_str(), kControlTextHeight, false, GetSysColor(colour));
}

void Paint(HWND control) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  RECT client;
  GetClientRect(control, &client);
  DrawWell(dc, client);
  if (const TextField* field = ValueOf<TextField>(control)) {
    const RECT room = TextRect(control);
    const std::string shown = Fitting(field->text, field->firstShown, room.right - room.left);
    const size_t shownEnd = field->firstShown + shown.size();
    auto xOf = [&](size_t at) {
      at = std::max(field->firstShown, std::min(at, shownEnd));
      return room.left + TextWidth(field->text.substr(field->firstShown, at - field->firstShown));
    };
    const bool focused = GetFocus() == control;
    const size_t start = SelectionStart(*field);
    const size_t end = SelectionEnd(*field);
    DrawRun(dc, room.left, room, shown, COLOR_WINDOWTEXT);
    if (focused && start != end && end > field->firstShown && start < shownEnd) {
      const size_t from = std::max(start, field->firstShown);
      const size_t to = std::min(end, shownEnd);
      const RECT band = {xOf(from), kChoiceFrame + 3, xOf(to) + 1,
                         client.bottom - kChoiceFrame - 3};
      Fill(dc, band, COLOR_HIGHLIGHT);
      DrawRun(dc, band.left, room, field->text.substr(from, to - from), COLOR_HIGHLIGHTTEXT);
    }
    if (focused) {
      const int caret = xOf(field->caret);
      Fill(dc, RECT{caret, kChoiceFrame + 4, caret + 1, client.bottom - kChoiceFrame - 4},
           COLOR_WINDOWTEXT);
    }
  }
  EndPaint(control, &paint);
}

}  // namespace

LRESULT CALLBACK TextFieldProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  TextField* field = ValueOf<TextField>(control);
  switch (message) {
    case WM_PAINT:
      Paint(control);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(control, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(control);
      if (field != nullptr) {
        SetCapture(control);
        MoveCaret(control, *field, OffsetAt(control, *field, static_cast<short>(LOWORD(lParam))),
                  (wParam & MK_SHIFT) != 0);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (field != nullptr && GetCapture() == control) {
        MoveCaret(control, *field, OffsetAt(control, *field, static_cast<short>(LOWORD(lParam))),
                  true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == control) ReleaseCapture();
      return 0;
    case WM_KEYDOWN:
      if (field != nullptr && KeyDown(control, *field, wParam)) return 0;
      break;
    case WM_CHAR:
      if (field != nullptr) Type(control, *field, static_cast<unsigned char>(wParam));
      return 0;
  }
  return DefWindowProcA(control, message, wParam, lParam);
}

}  // namespace comdlg
