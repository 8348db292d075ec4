// MessageBoxA and MessageBeep: a plain box of our own, run as a modal dialog.
#include <string>
#include <vector>

#include "platform/gdi/display.h"
#include "platform/user/window_list.h"

namespace {

// Layout in pixels; the template takes dialog units of 2 x 2 pixels (base units 8 x 16).
constexpr int kWidth = 400;
constexpr int kCaptionHeight = 24;
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kLineHeight = 20;
constexpr int kAverageCharWidth = 8;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr WORD kStaticId = 0xFFFF;

struct BoxInfo {
  const char* caption;
  UINT type;
};

// A DLGTEMPLATE with its items, built word by word.
class TemplateWriter {
 public:
  void Header(DWORD style, short x, short y, short cx, short cy, WORD items,
              const std::string& title) {
    Dword(style);
    Dword(0);
    words_.push_back(items);
    for (short value : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the dialog class
    Text(title);
  }

  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classOrdinal,
            const std::string& text) {
    if (words_.size() % 2 != 0) words_.push_back(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    for (short value : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(classOrdinal);
    Text(text);
    words_.push_back(0);  // no creation data
  }

  // Dword-aligned storage.
  std::vector<DWORD> Bytes() const {
    std::vector<DWORD> aligned((words_.size() + 1) / 2, 0);
    for (size_t index = 0; index < words_.size(); ++index) {
      aligned[index / 2] |= static_cast<DWORD>(words_[index]) << (16 * (index % 2));
    }
    return aligned;
  }

 private:
  void Dword(DWORD value) {
    words_.push_back(static_cast<WORD>(value & 0xFFFF));
    words_.push_back(static_cast<WORD>(value >> 16));
  }

  // UTF-8 to UTF-16 with its 0.
  void Text(const std::string& text) {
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

  std::vector<WORD> words_;
};

short Units(int pixels) { return static_cast<short>(pixels / 2); }

// A rough count of the lines the text wraps to.
int TextLines(const std::string& text, int width) {
  const int perLine = width / kAverageCharWidth;
  int lines = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    const size_t length = (end == std::string::npos ? text.size() : end) - start;
    lines += static_cast<int>(length) / perLine + 1;
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

void DrawIcon(HDC dc, UINT icon) {
  const RECT square = {kMargin, kCaptionHeight + kMargin, kMargin + kIconSize,
                       kCaptionHeight + kMargin + kIconSize};
  if (icon == MB_ICONHAND) {
    gdi::FillSolid(dc, square, RGB(200, 30, 30));
    gdi::DrawTextBlock(dc, square, "X", 24, true, RGB(255, 255, 255));
  } else if (icon == MB_ICONEXCLAMATION) {
    gdi::FillSolid(dc, square, RGB(250, 200, 0));
    gdi::DrawTextBlock(dc, square, "!", 24, true, RGB(0, 0, 0));
  }
}

// The caption bar and the icon; the text and buttons are controls.
void PaintBox(HWND box, const BoxInfo& info) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(box, &paint);
  RECT client;
  GetClientRect(box, &client);
  const COLORREF border = GetSysColor(COLOR_3DDKSHADOW);
  gdi::FillSolid(dc, RECT{0, 0, client.right, 1}, border);
  gdi::FillSolid(dc, RECT{0, 0, 1, client.bottom}, border);
  gdi::FillSolid(dc, RECT{client.right - 1, 0, client.right, client.bottom}, border);
  gdi::FillSolid(dc, RECT{0, client.bottom - 1, client.right, client.bottom}, border);
  const RECT caption = {1, 1, client.right - 1, kCaptionHeight};
  gdi::FillSolid(dc, caption, GetSysColor(COLOR_ACTIVECAPTION));
  gdi::DrawTextBlock(dc, caption, info.caption, 14, true, GetSysColor(COLOR_CAPTIONTEXT));
  DrawIcon(dc, info.type & MB_ICONMASK);
  EndPaint(box, &paint);
}

// Escape in a box without a Cancel button answers IDOK, as on Windows.
INT_PTR CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(box, DWLP_USER, lParam);
      return TRUE;
    case WM_PAINT:
      PaintBox(box, *reinterpret_cast<const BoxInfo*>(GetWindowLongPtrA(box, DWLP_USER)));
      return TRUE;
    case WM_COMMAND: {
      const BoxInfo& info = *reinterpret_cast<const BoxInfo*>(GetWindowLongPtrA(box, DWLP_USER));
      const bool hasCancel = (info.type & MB_TYPEMASK) == MB_OKCANCEL;
      if (LOWORD(wParam) == IDOK) EndDialog(box, IDOK);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(box, hasCancel ? IDCANCEL : IDOK);
      return TRUE;
    }
  }
  return FALSE;
}

std::vector<HWND> DisableTopLevelWindows() {
  std::vector<HWND> disabled;
  for (HWND handle : std::vector<HWND>(user::TopLevels())) {
    if (IsWindowEnabled(handle)) {
      EnableWindow(handle, FALSE);
      disabled.push_back(handle);
    }
  }
  return disabled;
}

}  // namespace

// Caption, icon, text and OK (or OK and Cancel) buttons; Enter answers the focused button, at
// first OK, and Escape Cancel. MB_TASKMODAL without an owner disables every top-level window
// while the box runs (test: MessageBoxKeys and MessageBoxShown).
int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  const std::string text = lpText != nullptr ? lpText : "";
  BoxInfo info = {lpCaption != nullptr ? lpCaption : "Error", uType};
  const bool hasIcon = (uType & MB_ICONMASK) != 0;
  const bool hasCancel = (uType & MB_TYPEMASK) == MB_OKCANCEL;
  const int textLeft = hasIcon ? 2 * kMargin + kIconSize : kMargin;
  const int textWidth = kWidth - kMargin - textLeft;
  const int textTop = kCaptionHeight + kMargin;
  int textHeight = TextLines(text, textWidth) * kLineHeight;
  if (hasIcon && textHeight < kIconSize) textHeight = kIconSize;
  const int buttonTop = (textTop + textHeight + kMargin + 1) / 2 * 2;
  const int height = buttonTop + kButtonHeight + kMargin;

  TemplateWriter writer;
  writer.Header(WS_POPUP | DS_CENTER, 0, 0, Units(kWidth), Units(height), hasCancel ? 3 : 2,
                info.caption);
  writer.Item(0, Units(textLeft), Units(textTop), Units(textWidth), Units(textHeight), kStaticId,
              0x0082, text);
  const int firstButton = hasCancel ? kWidth / 2 - kButtonWidth - 6 : (kWidth - kButtonWidth) / 2;
  writer.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, Units(firstButton), Units(buttonTop),
              Units(kButtonWidth), Units(kButtonHeight), IDOK, 0x0080, "OK");
  if (hasCancel) {
    writer.Item(BS_PUSHBUTTON | WS_TABSTOP, Units(kWidth / 2 + 6), Units(buttonTop),
                Units(kButtonWidth), Units(kButtonHeight), IDCANCEL, 0x0080, "Cancel");
  }
  const std::vector<DWORD> bytes = writer.Bytes();

  std::vector<HWND> disabled;
  if (hWnd == nullptr && (uType & MB_TASKMODAL) != 0) disabled = DisableTopLevelWindows();
  const INT_PTR result =
      DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), hWnd,
                              MessageBoxProc, reinterpret_cast<LPARAM>(&info));
  for (HWND handle : disabled) EnableWindow(handle, TRUE);
  return result == -1 ? 0 : static_cast<int>(result);
}

// No sound of its own.
BOOL WINAPI MessageBeep(UINT) { return TRUE; }
