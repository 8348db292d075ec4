#include "platform/comdlg/dialog_controls.h"

#include <algorithm>

#include "platform/gdi/display.h"
#include "platform/platform_texts.h"

namespace comdlg {

void Fill(HDC dc, const RECT& rect, int colour) {
  FillRect(dc, &rect, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colour + 1)));
}

RECT Inset(const RECT& rect, int by) {
  return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

void DrawWell(HDC dc, const RECT& rect) {
  DrawFrame(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  DrawFrame(dc, Inset(rect, 1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  Fill(dc, Inset(rect, kChoiceFrame), COLOR_WINDOW);
}

int TextWidth(const std::string& text) {
  return gdi::MeasureTextBlock(text.c_str(), kControlTextHeight, false, 0).cx;
}

void NotifyParent(HWND control) {
  SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), kValueChanged),
               reinterpret_cast<LPARAM>(control));
}

namespace {

constexpr int kTextHeight = kControlTextHeight;
constexpr int kTextIndent = kControlTextIndent;
constexpr int kStepWidth = 28;  // the - and + parts of a number
constexpr int kScrollBarWidth = 16;
constexpr int kWheelRows = 3;  // a notch of the wheel, as Windows' default

// The text, shortened with "..." where it is wider than `width`.
std::string Fitted(const std::string& text, int width) {
  if (TextWidth(text) <= width) return text;
  std::string shortened = text;
  while (!shortened.empty()) {
    do {
      shortened.pop_back();
    } while (!shortened.empty() && (static_cast<unsigned char>(shortened.back()) & 0xC0) == 0x80);
    if (TextWidth(shortened + "...") <= width) return shortened + "...";
  }
  return "...";
}

// One line of text from the left of the rectangle, centred down.
void DrawLeftText(HDC dc, const RECT& rect, const std::string& text, COLORREF colour) {
  const std::string shown = Fitted(text, rect.right - rect.left);
  const RECT box = {rect.left, rect.top, rect.left + TextWidth(shown) + 1, rect.bottom};
  gdi::DrawTextBlock(dc, box, shown.c_str(), kTextHeight, false, colour);
}

// Choice list

int VisibleRows(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  const int rows = (client.bottom - 2 * kChoiceFrame) / kChoiceRowHeight;
  return rows > 0 ? rows : 1;
}

int ItemCount(const Choice& choice) { return static_cast<int>(choice.items.size()); }

// A list with more rows than it shows has a scroll bar down its right side.
bool Scrolls(HWND list, const Choice& choice) { return ItemCount(choice) > VisibleRows(list); }

RECT ScrollBarOf(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  return RECT{client.right - kChoiceFrame - kScrollBarWidth, kChoiceFrame,
              client.right - kChoiceFrame, client.bottom - kChoiceFrame};
}

// The thumb: as tall against the bar as the rows shown against all of them, where they are.
RECT ThumbOf(HWND list, const Choice& choice) {
  const RECT bar = ScrollBarOf(list);
  const int height = bar.bottom - bar.top;
  const int count = ItemCount(choice);
  const int thumb = std::max(kScrollBarWidth, height * VisibleRows(list) / count);
  const int room = height - thumb;
  const int hidden = count - VisibleRows(list);
  const int top = bar.top + (hidden > 0 ? room * choice.firstShown / hidden : 0);
  return RECT{bar.left, top, bar.right, top + thumb};
}

void DrawScrollBar(HDC dc, HWND list, const Choice& choice) {
  const RECT bar = ScrollBarOf(list);
  Fill(dc, bar, COLOR_SCROLLBAR);
  const RECT thumb = ThumbOf(list, choice);
  Fill(dc, thumb, COLOR_BTNFACE);
  DrawFrame(dc, thumb, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
}

// Moves the rows shown, not the choice.
void ScrollTo(HWND list, int firstShown) {
  Choice* choice = ValueOf<Choice>(list);
  if (choice == nullptr) return;
  const int last = std::max(0, ItemCount(*choice) - VisibleRows(list));
  firstShown = std::max(0, std::min(firstShown, last));
  if (firstShown == choice->firstShown) return;
  choice->firstShown = firstShown;
  InvalidateRect(list, nullptr, FALSE);
}

void PaintChoiceList(HWND list) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(list, &paint);
  RECT client;
  GetClientRect(list, &client);
  DrawWell(dc, client);
  if (const Choice* choice = ValueOf<Choice>(list)) {
    const bool focused = GetFocus() == list;
    const int rows = VisibleRows(list);
    const bool scrolls = Scrolls(list, *choice);
    if (scrolls) DrawScrollBar(dc, list, *choice);
    const int right = scrolls ? ScrollBarOf(list).left : client.right - kChoiceFrame;
    for (int row = 0; row < rows; ++row) {
      const int index = choice->firstShown + row;
      if (index >= static_cast<int>(choice->items.size())) break;
      const RECT rect = {kChoiceFrame, kChoiceFrame + row * kChoiceRowHeight, right,
                         kChoiceFrame + (row + 1) * kChoiceRowHeight};
      int textColour = COLOR_WINDOWTEXT;
      if (index == choice->chosen) {
        Fill(dc, rect, COLOR_HIGHLIGHT);
        if (focused) DrawFrame(dc, Inset(rect, 1), COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHTTEXT);
        textColour = COLOR_HIGHLIGHTTEXT;
      }
      const RECT text = {rect.left + kTextIndent, rect.top, rect.right - kTextIndent, rect.bottom};
      DrawLeftText(dc, text, choice->items[index], GetSysColor(textColour));
    }
  }
  EndPaint(list, &paint);
}

void Choose(HWND list, int index) {
  Choice* choice = ValueOf<Choice>(list);
  if (choice == nullptr || choice->items.empty()) return;
  const int last = static_cast<int>(choice->items.size()) - 1;
  index = index < 0 ? 0 : index > last ? last : index;
  if (index == choice->chosen) return;
  choice->chosen = index;
  const int rows = VisibleRows(list);
  if (index < choice->firstShown) choice->firstShown = index;
  if (index >= choice->firstShown + rows) choice->firstShown = index - rows + 1;
  InvalidateRect(list, nullptr, FALSE);
  NotifyParent(list);
}

// Up and down (or left and right) move the choice, Home and End to the ends, Page Up and Page
// Down by a list's height; a click chooses the row under it. The wheel (three rows a notch) and
// the scroll bar move the rows shown.
LRESULT CALLBACK ChoiceListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  const Choice* choice = ValueOf<Choice>(list);
  const int chosen = choice != nullptr ? choice->chosen : 0;
  switch (message) {
    case WM_PAINT:
      PaintChoiceList(list);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(list, nullptr, FALSE);
      return 0;
    case WM_MOUSEWHEEL:
      if (choice != nullptr) {
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        ScrollTo(list, choice->firstShown - notches * kWheelRows);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(list);
      const int x = static_cast<short>(LOWORD(lParam));
      const int y = static_cast<short>(HIWORD(lParam)) - kChoiceFrame;
      // On the scroll bar, a click above or below the thumb shows the rows a page before or after.
      if (choice != nullptr && Scrolls(list, *choice) && x >= ScrollBarOf(list).left) {
        const RECT thumb = ThumbOf(list, *choice);
        const int page = VisibleRows(list);
        if (y + kChoiceFrame < thumb.top) ScrollTo(list, choice->firstShown - page);
        if (y + kChoiceFrame >= thumb.bottom) ScrollTo(list, choice->firstShown + page);
        return 0;
      }
      if (choice != nullptr && y >= 0 && y / kChoiceRowHeight < VisibleRows(list)) {
        const int index = choice->firstShown + y / kChoiceRowHeight;
        if (index < static_cast<int>(choice->items.size())) Choose(list, index);
      }
      return 0;
    }
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
        case VK_LEFT:
          Choose(list, chosen - 1);
          return 0;
        case VK_DOWN:
        case VK_RIGHT:
          Choose(list, chosen + 1);
          return 0;
        case VK_HOME:
          Choose(list, 0);
          return 0;
        case VK_END:
          Choose(list, choice != nullptr ? static_cast<int>(choice->items.size()) - 1 : 0);
          return 0;
        case VK_PRIOR:
          Choose(list, chosen - VisibleRows(list));
          return 0;
        case VK_NEXT:
          Choose(list, chosen + VisibleRows(list));
          return 0;
      }
      break;
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

// Number

void DrawStep(HDC dc, const RECT& rect, const char* sign) {
  Fill(dc, rect, COLOR_BTNFACE);
  DrawFrame(dc, rect, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW);
  DrawFrame(dc, Inset(rect, 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  gdi::DrawTextBlock(dc, rect, sign, 17, true, GetSysColor(COLOR_BTNTEXT));
}

void PaintNumber(HWND control) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  RECT client;
  GetClientRect(control, &client);
  DrawStep(dc, RECT{0, 0, kStepWidth, client.bottom}, "\xE2\x88\x92");  // a minus sign
  DrawStep(dc, RECT{client.right - kStepWidth, 0, client.right, client.bottom}, "+");
  const RECT well = {kStepWidth, 0, client.right - kStepWidth, client.bottom};
  DrawWell(dc, well);
  if (GetFocus() == control) {
    DrawFrame(dc, Inset(well, kChoiceFrame + 1), COLOR_BTNSHADOW, COLOR_BTNSHADOW);
  }
  if (const Number* number = ValueOf<Number>(control)) {
    const std::string text = std::to_string(number->value);
    const int colour = IsWindowEnabled(control) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    gdi::DrawTextBlock(dc, well, text.c_str(), kTextHeight, false, GetSysColor(colour));
  }
  EndPaint(control, &paint);
}

void Step(HWND control, int by) {
  Number* number = ValueOf<Number>(control);
  if (number == nullptr) return;
  int value = number->value + by;
  value = value < number->minimum   ? number->minimum
          : value > number->maximum ? number->maximum
                                    : value;
  if (value == number->value) return;
  number->value = value;
  InvalidateRect(control, nullptr, FALSE);
  NotifyParent(control);
}

// A click on - or + (or the arrow, plus and minus keys) steps the number within its range.
LRESULT CALLBACK NumberProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintNumber(control);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      InvalidateRect(control, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(control);
      RECT client;
      GetClientRect(control, &client);
      const int x = static_cast<short>(LOWORD(lParam));
      if (x < kStepWidth) Step(control, -1);
      if (x >= client.right - kStepWidth) Step(control, 1);
      return 0;
    }
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
        case VK_RIGHT:
        case VK_ADD:
        case VK_OEM_PLUS:
          Step(control, 1);
          return 0;
        case VK_DOWN:
        case VK_LEFT:
        case VK_SUBTRACT:
        case VK_OEM_MINUS:
          Step(control, -1);
          return 0;
      }
      break;
  }
  return DefWindowProcA(control, message, wParam, lParam);
}

void Register(const char* name, WNDPROC proc) {
  WNDCLASSEXA description = {};
  description.cbSize = sizeof description;
  description.style = CS_GLOBALCLASS;
  description.lpfnWndProc = proc;
  description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  description.lpszClassName = name;
  RegisterClassExA(&description);
}

}  // namespace

void DrawFrame(HDC dc, const RECT& rect, int topLeft, int bottomRight) {
  Fill(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
  Fill(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
  Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
  Fill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

void DrawDialogFrame(HDC dc, HWND dialog, const char* title) {
  RECT client;
  GetClientRect(dialog, &client);
  DrawFrame(dc, client, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW);
  const RECT caption = {1, 1, client.right - 1, kCaptionHeight};
  gdi::FillSolid(dc, caption, GetSysColor(COLOR_ACTIVECAPTION));
  gdi::DrawTextBlock(dc, caption, title, 14, true, GetSysColor(COLOR_CAPTIONTEXT));
}

void DrawTextLine(HDC dc, int left, int top, int right, const char* text) {
  const SIZE size = gdi::MeasureTextBlock(text, 15, false, 0);
  const RECT rect = {left, top, left + std::min<int>(size.cx + 1, right - left), top + kLineHeight};
  gdi::DrawTextBlock(dc, rect, text, 15, false, GetSysColor(COLOR_WINDOWTEXT));
}

RECT DialogUnits(int left, int top, int width, int height) {
  return RECT{left / 2, top / 2, (left + width) / 2, (top + height) / 2};
}

void AddDefaultAndCancelButtons(user::DialogTemplateBuilder& made, int width, int top,
                                const char* defaultText) {
  constexpr WORD kButtonClass = 0x0080;  // the template's ordinal of the BUTTON class
  made.AddControl(kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP,
                  DialogUnits(DefaultButtonLeft(width), top, kButtonWidth, kButtonHeight), IDOK,
                  defaultText);
  made.AddControl(kButtonClass, BS_PUSHBUTTON | WS_TABSTOP,
                  DialogUnits(CancelButtonLeft(width), top, kButtonWidth, kButtonHeight), IDCANCEL,
                  platform_texts::Text(platform_texts::kCancel).c_str());
}

void RegisterDialogControls() {
  static const bool registered = [] {
    Register(kChoiceListClass, ChoiceListProc);
    Register(kNumberClass, NumberProc);
    Register(kTextFieldClass, TextFieldProc);
    return true;
  }();
  (void)registered;
}

}  // namespace comdlg
