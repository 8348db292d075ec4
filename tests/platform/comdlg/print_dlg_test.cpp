// PrintDlgA: the default printer without a dialog, the print dialog answered with keys and clicks,
// and the failures with their extended errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/comdlg/dialog_controls.h"
#include "platform/comdlg/print_dialog_layout.h"
#include "platform/host/recording/print_record.h"
#include "platform/winapi.h"
#include "tests/platform/comdlg/test_printers.h"
#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

namespace layout = comdlg::print_layout;

const test::TestPrinter kOffice{"Office", false};
const test::TestPrinter kKitchen{"Kitchen", true, 21590, 27940,
                                 423};  // US Letter, 1/6 inch margins
const test::TestPrinter kLabels{"Labels", false, 10000, 15000};

class PrintDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UsePrinters({kOffice, kKitchen, kLabels});
    setenv("PAPERSIZE", "a4", 1);
  }
  void TearDown() override {
    if (pd_.hDC != nullptr) DeleteDC(pd_.hDC);
    GlobalFree(pd_.hDevMode);
    GlobalFree(pd_.hDevNames);
    test::CleanUp();
  }

  // The default printer's structures, turned to landscape, then the flags of the dialog.
  void PrepareDialog(DWORD flags) {
    pd_.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&pd_));
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd_.hDevMode));
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(pd_.hDevMode);
    pd_.Flags = flags;
  }

  std::string Device() {
    auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd_.hDevNames));
    std::string device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
    GlobalUnlock(pd_.hDevNames);
    return device;
  }

  DEVMODEA Mode() {
    DEVMODEA copy;
    std::memcpy(&copy, GlobalLock(pd_.hDevMode), sizeof copy);
    GlobalUnlock(pd_.hDevMode);
    return copy;
  }

  PRINTDLGA pd_ = [] {
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.nCopies = 1;
    return pd;
  }();
};

TEST_F(PrintDlg, ReturnDefaultGivesTheDefaultPrinterAndItsDc) {
  pd_.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd_.hDevNames));
  const char* text = reinterpret_cast<const char*>(names);
  EXPECT_STREQ(text + names->wDriverOffset, "winspool");
  EXPECT_STREQ(text + names->wDeviceOffset, "Kitchen");
  EXPECT_EQ(names->wDefault, DN_DEFAULTPRN);
  GlobalUnlock(pd_.hDevNames);

  const DEVMODEA mode = Mode();
  EXPECT_STREQ(reinterpret_cast<const char*>(mode.dmDeviceName), "Kitchen");
  EXPECT_EQ(mode.dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(mode.dmFields & (DM_ORIENTATION | DM_COPIES), DWORD{DM_ORIENTATION | DM_COPIES});
  EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(mode.dmCopies, 1);

  // The printable area of US Letter at 300 dpi, then turned by ResetDCA.
  ASSERT_NE(pd_.hDC, nullptr);
  const int across = test::PrinterPixels(21590 - 2 * 423);
  const int down = test::PrinterPixels(27940 - 2 * 423);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, HORZRES), across);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, VERTRES), down);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, LOGPIXELSY), 300);
  DEVMODEA landscape = mode;
  landscape.dmOrientation = DMORIENT_LANDSCAPE;
  EXPECT_EQ(ResetDCA(pd_.hDC, &landscape), pd_.hDC);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, HORZRES), down);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, VERTRES), across);
}

// The sheet and the printable area's offset on it, with a margin of its own on each side: turned
// to landscape, the sheet's bottom margin comes to the left and its left margin to the top.
TEST_F(PrintDlg, SheetAndOffsetsFollowTheMediaAndOrientation) {
  host::SetRecordedDestinations({{"Labels", true, host::Media{5080, 15240, 100, 200, 300, 400}}});
  pd_.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&pd_));
  struct Caps {
    int horzRes, vertRes, width, height, offsetX, offsetY;
  };
  auto caps = [&] {
    return Caps{GetDeviceCaps(pd_.hDC, HORZRES),         GetDeviceCaps(pd_.hDC, VERTRES),
                GetDeviceCaps(pd_.hDC, PHYSICALWIDTH),   GetDeviceCaps(pd_.hDC, PHYSICALHEIGHT),
                GetDeviceCaps(pd_.hDC, PHYSICALOFFSETX), GetDeviceCaps(pd_.hDC, PHYSICALOFFSETY)};
  };
  const Caps portrait = caps();
  EXPECT_EQ(portrait.width, 600);  // 2 x 6 in
  EXPECT_EQ(portrait.height, 1800);
  EXPECT_EQ(portrait.offsetX, test::PrinterPixels(100));
  EXPECT_EQ(portrait.offsetY, test::PrinterPixels(300));
  EXPECT_EQ(portrait.horzRes, test::PrinterPixels(5080 - 300));
  EXPECT_EQ(portrait.vertRes, test::PrinterPixels(15240 - 700));

  DEVMODEA landscape = Mode();
  landscape.dmOrientation = DMORIENT_LANDSCAPE;
  ASSERT_EQ(ResetDCA(pd_.hDC, &landscape), pd_.hDC);
  const Caps turned = caps();
  EXPECT_EQ(turned.width, 1800);
  EXPECT_EQ(turned.height, 600);
  EXPECT_EQ(turned.offsetX, test::PrinterPixels(400));
  EXPECT_EQ(turned.offsetY, test::PrinterPixels(100));
  EXPECT_EQ(turned.horzRes, portrait.vertRes);
  EXPECT_EQ(turned.vertRes, portrait.horzRes);

  // A screen DC has no sheet.
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, PHYSICALWIDTH), 0);
  EXPECT_EQ(GetDeviceCaps(screen, PHYSICALOFFSETX), 0);
  ReleaseDC(nullptr, screen);
}

struct PdfDefaultCase {
  const char* name;
  std::vector<test::TestPrinter> printers;
  const char* paperSize;  // PAPERSIZE
  short paper;
  int across, down;  // the whole sheet, printable to its edges
};

void PrintTo(const PdfDefaultCase& pdf, std::ostream* out) { *out << pdf.name; }

class SaveAsPdfDefault : public PrintDlg, public ::testing::WithParamInterface<PdfDefaultCase> {};

// With no printer, or none of them the default, the default is the PDF printer, on the paper of
// the locale; it is listed after the others.
TEST_P(SaveAsPdfDefault, SaveAsPdfIsTheDefaultWithoutAnother) {
  const PdfDefaultCase& pdf = GetParam();
  test::UsePrinters(pdf.printers);
  setenv("PAPERSIZE", pdf.paperSize, 1);
  pd_.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&pd_));
  auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd_.hDevNames));
  const char* text = reinterpret_cast<const char*>(names);
  EXPECT_STREQ(text + names->wDeviceOffset, "Save as PDF");
  EXPECT_STREQ(text + names->wOutputOffset, "PORTPROMPT:");
  EXPECT_EQ(names->wDefault, DN_DEFAULTPRN);
  GlobalUnlock(pd_.hDevNames);
  const DEVMODEA mode = Mode();
  EXPECT_NE(mode.dmFields & DM_PAPERSIZE, 0u);
  EXPECT_EQ(mode.dmPaperSize, pdf.paper);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, HORZRES), pdf.across);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, VERTRES), pdf.down);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, PHYSICALWIDTH), pdf.across);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, PHYSICALOFFSETY), 0);

  // The other paper through the device mode.
  DEVMODEA other = mode;
  other.dmPaperSize = pdf.paper == DMPAPER_A4 ? DMPAPER_LETTER : DMPAPER_A4;
  ASSERT_EQ(ResetDCA(pd_.hDC, &other), pd_.hDC);
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, HORZRES), pdf.paper == DMPAPER_A4 ? 2550 : 2480);
  other.dmPaperSize = 70;  // DMPAPER_A6: not offered
  EXPECT_EQ(ResetDCA(pd_.hDC, &other), nullptr);
  unsetenv("PAPERSIZE");
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, SaveAsPdfDefault,
    ::testing::Values(PdfDefaultCase{"NoPrinter", {}, "a4", DMPAPER_A4, 2480, 3508},
                      PdfDefaultCase{
                          "NoneIsTheDefault", {kOffice}, "letter", DMPAPER_LETTER, 2550, 3300}),
    [](const ::testing::TestParamInfo<PdfDefaultCase>& info) { return info.param.name; });

struct FailureCase {
  const char* name;
  std::vector<test::TestPrinter> printers;
  DWORD flags;
  DWORD structSize;     // 0: the right one
  bool givenDevMode;    // with PD_RETURNDEFAULT it must be absent
  const char* devices;  // a DEVNAMES naming this device, or null
  DWORD error;
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class PrintDlgFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrintDlgFailure, GivesFalseWithItsExtendedError) {
  const FailureCase& failure = GetParam();
  test::UsePrinters(failure.printers);
  PRINTDLGA pd = {};
  pd.lStructSize = failure.structSize != 0 ? failure.structSize : sizeof pd;
  pd.Flags = failure.flags;
  if (failure.givenDevMode) pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODEA));
  if (failure.devices != nullptr) {
    pd.hDevNames = GlobalAlloc(GHND, 64);
    auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
    names->wDeviceOffset = sizeof(DEVNAMES);
    std::strcpy(reinterpret_cast<char*>(names) + names->wDeviceOffset, failure.devices);
    GlobalUnlock(pd.hDevNames);
  }
  const HGLOBAL devMode = pd.hDevMode;
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), failure.error);
  EXPECT_EQ(pd.hDC, nullptr);
  EXPECT_EQ(pd.hDevMode, devMode);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
}

INSTANTIATE_TEST_SUITE_P(Failures, PrintDlgFailure,
                         ::testing::Values(FailureCase{"WrongStructureSize",
                                                       {kKitchen},
                                                       PD_RETURNDEFAULT,
                                                       66 + 1,
                                                       false,
                                                       nullptr,
                                                       CDERR_STRUCTSIZE},
                                           FailureCase{"DefaultWithADevMode",
                                                       {kKitchen},
                                                       PD_RETURNDEFAULT,
                                                       0,
                                                       true,
                                                       nullptr,
                                                       PDERR_RETDEFFAILURE},
                                           FailureCase{"DialogForAnUnknownPrinter",
                                                       {kKitchen},
                                                       PD_RETURNDC,
                                                       0,
                                                       false,
                                                       "Garage",
                                                       PDERR_PRINTERNOTFOUND}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return info.param.name;
                         });

TEST_F(PrintDlg, CancelGivesFalseWithoutErrorAndKeepsTheStructures) {
  PrepareDialog(PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE);
  const HGLOBAL devMode = pd_.hDevMode;
  const HGLOBAL devNames = pd_.hDevNames;
  test::TypeKey(VK_ESCAPE);
  EXPECT_FALSE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(pd_.hDC, nullptr);
  EXPECT_EQ(pd_.hDevMode, devMode);
  EXPECT_EQ(pd_.hDevNames, devNames);
  EXPECT_EQ(Mode().dmOrientation, DMORIENT_LANDSCAPE);
}

// What the print hook saw, and how many Cancel commands it takes before letting them through.
struct HookLog {
  LPARAM initData = 0;
  int cancels = 0;
  int cancelsTaken = 0;
} hookLog;

UINT_PTR CALLBACK LoggingPrintHook(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) hookLog.initData = lParam;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    ++hookLog.cancels;
    if (hookLog.cancelsTaken > 0) {
      --hookLog.cancelsTaken;
      return 1;
    }
  }
  return 0;
}

// The hook is given the structure with WM_INITDIALOG, and sees each message before the dialog:
// the Cancel it takes does not end the dialog, the next one does. Without a hook, CDERR_NOHOOK.
TEST_F(PrintDlg, PrintHookSeesTheMessagesFirstAndTakesThoseItAnswers) {
  PrepareDialog(PD_RETURNDC | PD_NOPAGENUMS | PD_ENABLEPRINTHOOK);
  pd_.lpfnPrintHook = LoggingPrintHook;
  hookLog = HookLog();
  hookLog.cancelsTaken = 1;
  test::TypeKey(VK_ESCAPE);
  test::TypeKey(VK_ESCAPE);
  EXPECT_FALSE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(hookLog.initData, reinterpret_cast<LPARAM>(&pd_));
  EXPECT_EQ(hookLog.cancels, 2);

  pd_.lpfnPrintHook = nullptr;
  EXPECT_FALSE(PrintDlgA(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
}

struct KeysCase {
  const char* name;
  std::vector<int> keys;
  DWORD extraFlags;
  const char* device;
  short orientation;
  short deviceCopies;  // what the DC prints
  WORD callerCopies;   // what nCopies asks the caller to print
  short paper = 0;     // dmPaperSize, given for the PDF printer only
};

void PrintTo(const KeysCase& answer, std::ostream* out) { *out << answer.name; }

class PrintDlgKeys : public PrintDlg, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(PrintDlgKeys, AnswerWithTheSettingsChosen) {
  const KeysCase& answer = GetParam();
  PrepareDialog(PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE |
                answer.extraFlags);
  for (int key : answer.keys) test::TypeKey(key);
  ASSERT_TRUE(PrintDlgA(&pd_));
  EXPECT_EQ(Device(), answer.device);
  const DEVMODEA mode = Mode();
  EXPECT_STREQ(reinterpret_cast<const char*>(mode.dmDeviceName), answer.device);
  EXPECT_EQ(mode.dmOrientation, answer.orientation);
  EXPECT_EQ(mode.dmCopies, answer.deviceCopies);
  EXPECT_EQ(pd_.nCopies, answer.callerCopies);
  EXPECT_EQ(mode.dmPaperSize, answer.paper);

  // The DC prints on the printer chosen, with its settings.
  ASSERT_NE(pd_.hDC, nullptr);
  const bool landscape = answer.orientation == DMORIENT_LANDSCAPE;
  EXPECT_EQ(GetDeviceCaps(pd_.hDC, HORZRES) > GetDeviceCaps(pd_.hDC, VERTRES), landscape);
  if (answer.paper == DMPAPER_LETTER) EXPECT_EQ(GetDeviceCaps(pd_.hDC, HORZRES), 3300);
  if (answer.paper != 0) return;  // the PDF printer asks for its file at StartDocA
  DOCINFOA document = {sizeof document, "Settings", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(pd_.hDC, &document), 0);
  ASSERT_GT(StartPage(pd_.hDC), 0);
  ASSERT_GT(EndPage(pd_.hDC), 0);
  ASSERT_GT(EndDoc(pd_.hDC), 0);
  const std::vector<host::PrintJob> jobs = test::SentJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].destination, answer.device);
  EXPECT_EQ(jobs[0].copies, answer.deviceCopies);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PrintDlgKeys,
    ::testing::Values(
        // The default printer, landscape and one copy are preset; Enter prints.
        KeysCase{"EnterTakesThePreset", {VK_RETURN}, 0, "Kitchen", DMORIENT_LANDSCAPE, 1, 1},
        // Down picks the next printer, Tab and Up twice make three copies, Tab and Up portrait.
        // The printer makes them, unless the caller collates them itself.
        KeysCase{"CopiesForThePrinter",
                 {VK_DOWN, VK_TAB, VK_UP, VK_UP, VK_TAB, VK_UP, VK_RETURN},
                 0,
                 "Labels",
                 DMORIENT_PORTRAIT,
                 3,
                 1},
        KeysCase{"CopiesForTheCollatingCaller",
                 {VK_DOWN, VK_TAB, VK_UP, VK_UP, VK_TAB, VK_UP, VK_RETURN},
                 PD_COLLATE,
                 "Labels",
                 DMORIENT_PORTRAIT,
                 1,
                 3},
        KeysCase{"CopiesForTheCollatingCallerThatAsksThePrinter",
                 {VK_DOWN, VK_TAB, VK_UP, VK_UP, VK_TAB, VK_UP, VK_RETURN},
                 PD_COLLATE | PD_USEDEVMODECOPIESANDCOLLATE,
                 "Labels",
                 DMORIENT_PORTRAIT,
                 3,
                 1},
        // Tab to the Print button and Space presses it; the list keeps to its ends.
        KeysCase{"SpaceOnPrint",
                 {VK_UP, VK_UP, VK_UP, VK_TAB, VK_DOWN, VK_TAB, VK_TAB, VK_TAB, VK_SPACE},
                 PD_USEDEVMODECOPIESANDCOLLATE,
                 "Office",
                 DMORIENT_LANDSCAPE,
                 1,
                 1},
        // The PDF printer, last, offers the locale's paper first and Letter after it; Tab passes
        // over the copies, which it does not make.
        KeysCase{"PaperOfThePdfPrinter",
                 {VK_END, VK_TAB, VK_TAB, VK_DOWN, VK_RETURN},
                 0,
                 "Save as PDF",
                 DMORIENT_LANDSCAPE,
                 1,
                 1,
                 DMPAPER_LETTER}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

// Runs `onDialog` once the dialog is up and painted, from a thread timer.
std::function<void()> onDialog;
void CALLBACK DialogUp(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  onDialog();
}

POINT OnScreen(int x, int y) { return POINT{layout::kLeft + x, layout::kTop + y}; }

void ClickAt(POINT point) { test::Click(point.x, point.y); }

// A point of a row of a choice list, right of its text.
POINT Row(int top, int width, int row) {
  return OnScreen(layout::kControlsLeft + width - 8, top + 2 + 22 * row + 11);
}
const int kPrintersWidth = layout::kWidth - layout::kMargin - layout::kControlsLeft;

TEST_F(PrintDlg, DialogIsOwnedDrawnLikeTheMessageBoxesAndTakesClicks) {
  HWND owner = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  pd_.hwndOwner = owner;
  PrepareDialog(PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE |
                PD_USEDEVMODECOPIESANDCOLLATE);
  BOOL ownerEnabled = TRUE;
  COLORREF caption = 0, face = 0, chosenPrinter = 0, otherPrinter = 0, chosenOrientation = 0;
  onDialog = [&] {
    ownerEnabled = IsWindowEnabled(owner);
    const POINT captionPoint = OnScreen(4, 4);
    const POINT facePoint = OnScreen(4, layout::kHeight - 4);
    caption = test::ScreenPixel(captionPoint.x, captionPoint.y);
    face = test::ScreenPixel(facePoint.x, facePoint.y);
    const POINT kitchen = Row(layout::kPrintersTop, kPrintersWidth, 1);
    const POINT office = Row(layout::kPrintersTop, kPrintersWidth, 0);
    const POINT landscape = Row(layout::kOrientationTop, layout::kOrientationWidth, 1);
    chosenPrinter = test::ScreenPixel(kitchen.x, kitchen.y);
    otherPrinter = test::ScreenPixel(office.x, office.y);
    chosenOrientation = test::ScreenPixel(landscape.x, landscape.y);
    // The first printer, one more copy with +, portrait, then Print.
    ClickAt(office);
    ClickAt(OnScreen(layout::kControlsLeft + layout::kCopiesWidth - 10,
                     layout::kCopiesTop + layout::kCopiesHeight / 2));
    ClickAt(Row(layout::kOrientationTop, layout::kOrientationWidth, 0));
    ClickAt(OnScreen(layout::kPrintLeft + layout::kButtonWidth / 2,
                     layout::kButtonsTop + layout::kButtonHeight / 2));
  };
  SetTimer(nullptr, 0, 20, DialogUp);
  ASSERT_TRUE(PrintDlgA(&pd_));
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(caption, GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(face, GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(chosenPrinter, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(otherPrinter, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(chosenOrientation, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Device(), "Office");
  EXPECT_EQ(Mode().dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(Mode().dmCopies, 2);
}

}  // namespace

namespace {

// The steps of a dialog run after its first look, each from a thread timer once the input of the
// one before has been taken.
std::vector<std::function<void()>> laterLooks;
void LaterLook(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  const std::function<void()> look = laterLooks.front();
  laterLooks.erase(laterLooks.begin());
  if (!laterLooks.empty()) SetTimer(nullptr, 0, 20, LaterLook);
  look();
}

// The list shows each printer's description, else its name, marks one that holds or refuses its
// jobs, and scrolls (the scroll bar, the wheel); Save as PDF takes no copies, so it writes one
// file whatever the copies were.
TEST_F(PrintDlg, ListShowsDescriptionsAndMarksAndScrollsAndSaveAsPdfTakesNoCopies) {
  test::TestPrinter hall{"PDF_a4", true};
  hall.description = "The printer in the hall";
  test::TestPrinter paused{"Paused", false};
  paused.paused = true;
  test::TestPrinter closed{"Closed", false};
  closed.description = "Label maker";
  closed.accepting = false;
  test::UsePrinters({hall, paused, closed, {"Four"}, {"Five"}, {"Six"}});
  HWND owner = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  pd_.hwndOwner = owner;
  PrepareDialog(PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE);
  std::vector<std::string> rows;
  int firstShownAfterWheel = -1, firstShownAfterClick = -1;
  COLORREF scrollBar = 0;
  BOOL copiesOffered = TRUE;
  HWND list = nullptr;
  const comdlg::Choice* choice = nullptr;
  const POINT bar = OnScreen(layout::kControlsLeft + kPrintersWidth - 10, layout::kPrintersTop + 8);
  onDialog = [&] {
    list = GetFocus();
    choice = reinterpret_cast<const comdlg::Choice*>(GetWindowLongPtrA(list, GWLP_USERDATA));
    rows = choice->items;
    scrollBar = test::ScreenPixel(bar.x, bar.y);
    SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    firstShownAfterWheel = choice->firstShown;
    // A click on the scroll bar above its thumb shows the rows a page before.
    ClickAt(bar);
    SetTimer(nullptr, 0, 20, LaterLook);
  };
  laterLooks = {[&] {
                  firstShownAfterClick = choice->firstShown;
                  // Three copies, back to the printers, and the last of them: Save as PDF.
                  test::TypeKey(VK_TAB);
                  test::TypeKey(VK_UP);
                  test::TypeKey(VK_UP);
                  test::PressKey(VK_SHIFT);
                  test::TypeKey(VK_TAB);
                  test::ReleaseKey(VK_SHIFT);
                  test::TypeKey(VK_END);
                },
                [&] {
                  copiesOffered = IsWindowEnabled(GetDlgItem(GetParent(list), 1057));
                  test::TypeKey(VK_RETURN);
                }};
  SetTimer(nullptr, 0, 20, DialogUp);
  ASSERT_TRUE(PrintDlgA(&pd_));
  EXPECT_EQ(rows, (std::vector<std::string>{"The printer in the hall", "Paused (paused)",
                                            "Label maker (not taking jobs)", "Four", "Five", "Six",
                                            "Save as PDF"}));
  EXPECT_EQ(scrollBar, GetSysColor(COLOR_SCROLLBAR));
  EXPECT_EQ(firstShownAfterWheel, 2);  // three rows a notch, as far as the last row goes
  EXPECT_EQ(firstShownAfterClick, 0);
  EXPECT_FALSE(copiesOffered);
  EXPECT_EQ(Device(), "Save as PDF");
  EXPECT_EQ(Mode().dmCopies, 1);
  EXPECT_EQ(pd_.nCopies, 1);
}

}  // namespace
