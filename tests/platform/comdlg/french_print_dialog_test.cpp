// The print dialog in the family's language: under a French locale, set before the first resource
// is looked up, its title, buttons, labels and notice are the French catalogue's, drawn where the
// English ones are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/comdlg/dialog_controls.h"
#include "platform/comdlg/print_dialog_layout.h"
#include "platform/winapi.h"
#include "tests/platform/comdlg/test_printers.h"
#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"
#include "tools/catalogue/catalogue.h"

namespace {

namespace layout = comdlg::print_layout;

const bool kFrenchLocale = [] {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(variable);
  return setenv("LANG", "fr_FR.UTF-8", 1) == 0;
}();

std::function<void()> onDialog;
void CALLBACK DialogUp(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  onDialog();
}

std::string WindowText(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The pixels of the line the dialog draws at `top` with DrawTextLine, on the screen.
std::vector<COLORREF> ShownLine(int top, int width) {
  std::vector<COLORREF> pixels;
  for (int y = top; y < top + comdlg::kLineHeight; ++y)
    for (int x = comdlg::kMargin; x < comdlg::kMargin + width; ++x)
      pixels.push_back(test::ScreenPixel(layout::kLeft + x, layout::kTop + y));
  return pixels;
}

// The same line drawn by DrawTextLine on the dialog's face in a memory DC.
std::vector<COLORREF> DrawnLine(const std::string& text, int width) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, comdlg::kMargin + width, comdlg::kLineHeight);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all = {0, 0, comdlg::kMargin + width, comdlg::kLineHeight};
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_3DFACE));
  FillRect(dc, &all, face);
  DeleteObject(face);
  comdlg::DrawTextLine(dc, comdlg::kMargin, 0, comdlg::kMargin + width, text.c_str());
  std::vector<COLORREF> pixels;
  for (int y = 0; y < comdlg::kLineHeight; ++y)
    for (int x = comdlg::kMargin; x < comdlg::kMargin + width; ++x)
      pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

TEST(FrenchPrintDialog, ShowsTheFrenchCataloguesWords) {
  ASSERT_TRUE(kFrenchLocale);
  Catalogue french;
  ASSERT_TRUE(french.Load(QUILLO_ART_OUT "/locale/fr.mo"));
  const auto fr = [&](int id, const char* english) {
    return french.Translated("string " + std::to_string(id), english);
  };
  const std::string print = fr(61456, "Print"), cancel = fr(61441, "Cancel");
  ASSERT_EQ(print, "Imprimer");
  struct Line {
    int top;
    int width;  // the labels' column, or the whole line
    std::string text;
  };
  const int column = layout::kControlsLeft - comdlg::kMargin;
  const std::vector<Line> lines = {
      {layout::kPrintersTop, column, fr(61457, "Printer")},
      {layout::kCopiesTop + (layout::kCopiesHeight - comdlg::kLineHeight) / 2, column,
       fr(61458, "Copies")},
      {layout::kOrientationTop, column, fr(61459, "Orientation")},
      {layout::kPaperTop, column, fr(61460, "Paper")},
      {layout::kNoticeTop, layout::kWidth - 2 * comdlg::kMargin,
       fr(61466, "There is no printer: Save as PDF writes the page to a file.")},
  };

  test::UsePrinters({});  // the PDF printer alone, so the notice says there is no printer
  HWND owner = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  PRINTDLGA pd = {};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.nCopies = 1;
  pd.Flags = PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
  std::string title, printButton, cancelButton;
  std::vector<bool> sameLines;
  onDialog = [&] {
    HWND dialog = GetActiveWindow();
    title = WindowText(dialog);
    printButton = WindowText(GetDlgItem(dialog, IDOK));
    cancelButton = WindowText(GetDlgItem(dialog, IDCANCEL));
    for (const Line& line : lines)
      sameLines.push_back(ShownLine(line.top, line.width) == DrawnLine(line.text, line.width));
    test::TypeKey(VK_ESCAPE);
  };
  SetTimer(nullptr, 0, 20, DialogUp);
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(title, print);
  EXPECT_EQ(printButton, print);
  EXPECT_EQ(cancelButton, cancel);
  ASSERT_EQ(sameLines.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(sameLines[i]) << lines[i].text;
  if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
  if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
  test::CleanUp();
}

}  // namespace
