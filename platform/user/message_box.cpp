// MessageBoxA and MessageBeep: a plain box of our own, run as a modal dialog.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/display.h"
#include "platform/platform_texts.h"
#include "platform/user/dialog_template_builder.h"
#include "platform/user/window_list.h"

namespace {

// Layout in pixels; the template takes dialog units of 2 x 2 pixels (base units 8 x 16).
constexpr int kWidth = 400;
constexpr int kCaptionHeight = 24;
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 96;  // room for the longest translation of OK and Cancel
constexpr int kButtonHeight = 26;
constexpr WORD kStaticId = 0xFFFF;

struct BoxInfo {
  const char* caption;
  UINT type;
};

short Units(int pixels) { return static_cast<short>(pixels / 2); }

RECT Units(int left, int top, int width, int height) {
  return {Units(left), Units(top), Units(left) + Units(width), Units(top) + Units(height)};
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
  const std::string caption =
      lpCaption != nullptr ? lpCaption : platform_texts::Text(platform_texts::kError);
  BoxInfo info = {caption.c_str(), uType};
  const bool hasIcon = (uType & MB_ICONMASK) != 0;
  const bool hasCancel = (uType & MB_TYPEMASK) == MB_OKCANCEL;
  const int textLeft = hasIcon ? 2 * kMargin + kIconSize : kMargin;
  const int textWidth = kWidth - kMargin - textLeft;
  const int textTop = kCaptionHeight + kMargin;
  // As tall as the static control draws the text wrapped to its width, in any script.
  int textHeight = gdi::MeasureTextBlock(text.c_str(), 15, false, textWidth).cy + 2;
  if (hasIcon && textHeight < kIconSize) textHeight = kIconSize;
  const int buttonTop = (textTop + textHeight + kMargin + 1) / 2 * 2;
  const int height = buttonTop + kButtonHeight + kMargin;

  user::DialogTemplateBuilder made(WS_POPUP | DS_CENTER, Units(kWidth), Units(height),
                                   info.caption);
  made.AddControl(0x0082, 0, Units(textLeft, textTop, textWidth, textHeight), kStaticId, text);
  const int firstButton = hasCancel ? kWidth / 2 - kButtonWidth - 6 : (kWidth - kButtonWidth) / 2;
  made.AddControl(0x0080, BS_DEFPUSHBUTTON | WS_TABSTOP,
                  Units(firstButton, buttonTop, kButtonWidth, kButtonHeight), IDOK,
                  platform_texts::Text(platform_texts::kOk));
  if (hasCancel) {
    made.AddControl(0x0080, BS_PUSHBUTTON | WS_TABSTOP,
                    Units(kWidth / 2 + 6, buttonTop, kButtonWidth, kButtonHeight), IDCANCEL,
                    platform_texts::Text(platform_texts::kCancel));
  }

  std::vector<HWND> disabled;
  if (hWnd == nullptr && (uType & MB_TASKMODAL) != 0) disabled = DisableTopLevelWindows();
  const INT_PTR result = DialogBoxIndirectParamA(nullptr, made.Get(), hWnd, MessageBoxProc,
                                                 reinterpret_cast<LPARAM>(&info));
  for (HWND handle : disabled) EnableWindow(handle, TRUE);
  return result == -1 ? 0 : static_cast<int>(result);
}

// No sound of its own.
BOOL WINAPI MessageBeep(UINT) { return TRUE; }
