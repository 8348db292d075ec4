// The controls of the common dialogs that the "button" class does not give: a list of choices
// with one chosen (the printers, the orientations), a number with - and + (the copies) and a line
// of text that is typed (a file name). Each shows and changes a value held by the dialog, reached
// through GWLP_USERDATA, and tells its parent of a change with WM_COMMAND (identifier,
// kValueChanged).
#pragma once

#include <string>
#include <vector>

#include "platform/comdlg/dialog_metrics.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog_template_builder.h"
#include "platform/user/user.h"

namespace comdlg {

constexpr char kChoiceListClass[] = "PrintDlgChoiceList";
constexpr char kNumberClass[] = "PrintDlgNumber";
constexpr char kTextFieldClass[] = "ComDlgTextField";
constexpr WORD kValueChanged = 1;

// A choice list's rows: the pixels of each, and of its frame.
constexpr int kChoiceRowHeight = 22;
constexpr int kChoiceFrame = 2;

struct Choice {
  std::vector<std::string> items;
  int chosen = 0;
  int firstShown = 0;  // the row at the top, when there are more rows than fit
};

struct Number {
  int value = 1;
  int minimum = 1;
  int maximum = 99;
};

// A line of ANSI text, which is UTF-8 here (as on Windows with the UTF-8 code page): the caret
// and the other end of the selection are byte offsets at character boundaries.
struct TextField {
  std::string text;
  size_t maximum = 259;  // bytes
  size_t caret = 0;
  size_t anchor = 0;      // the selection runs from here to the caret
  size_t firstShown = 0;  // the byte at the field's left edge
  std::string typing;     // the first bytes of a character whose last ones are still to come
};

// Registers the classes once.
void RegisterDialogControls();

// For the controls' own files: text in the controls, and their drawing.
constexpr int kControlTextHeight = 15;
constexpr int kControlTextIndent = 6;
void Fill(HDC dc, const RECT& rect, int colour);
RECT Inset(const RECT& rect, int by);
// A well: two sunken lines around the window colour.
void DrawWell(HDC dc, const RECT& rect);
int TextWidth(const std::string& text);
void NotifyParent(HWND control);
template <typename Value>
Value* ValueOf(HWND control) {
  return reinterpret_cast<Value*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}
LRESULT CALLBACK TextFieldProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// A one-pixel frame inside the rectangle, in system colours (COLOR_...).
void DrawFrame(HDC dc, const RECT& rect, int topLeft, int bottomRight);
// A dialog's border and its caption bar with the title.
void DrawDialogFrame(HDC dc, HWND dialog, const char* title);
// A line of text from `left`, cut at `right`.
void DrawTextLine(HDC dc, int left, int top, int right, const char* text);
// A rectangle in pixels in the dialog units of the templates: 2 x 2 pixels (base units 8 x 16).
RECT DialogUnits(int left, int top, int width, int height);
// Adds the default button (IDOK, saying `defaultText`) and Cancel at `top` of a dialog `width`
// pixels wide.
void AddDefaultAndCancelButtons(user::DialogTemplateBuilder& made, int width, int top,
                                const char* defaultText);

}  // namespace comdlg
