// The print job on the program's main window: the page fitted to three quarters of the printable
// width on the default printer, the log lines of the job and of each failure, and the window,
// cursor and input afterwards. The printers are the recording host's; the print dialog is
// answered with queued keys.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "page/load_pages.h"
#include "platform/host/recording/display_record.h"
#include "platform/host/recording/print_record.h"
#include "print/printer.h"
#include "shell/base/diagnostics.h"
#include "shell/commands.h"
#include "shell/program_state.h"
#include "tests/page/scratch_directory.h"
#include "tests/platform/comdlg/test_printers.h"
#include "tests/platform/user/injected_input.h"
#include "tests/support/command_output.h"
#include "tests/support/program_fixture.h"

namespace {

const int kPageWidth = 844;
const int kPageHeight = 588;
const BYTE kColour = 100;
const RECT kOutlineBlock = {100, 100, 200, 200};  // page pixels
const RECT kColourBlock = {500, 300, 700, 500};

// Hundredths of a millimetre that make `pixels` printer pixels.
int LengthFor(int pixels) { return (pixels * 2540 + 299) / 300; }

// A printer whose printable area in landscape is `across` x `down` pixels.
test::TestPrinter PrinterWithArea(const char* name, int across, int down) {
  return test::TestPrinter{name, true, LengthFor(down), LengthFor(across), 0};
}

// True when `line` is `pattern`, or starts with it when the pattern ends with "*".
bool Matches(const std::string& line, const std::string& pattern) {
  if (!pattern.empty() && pattern.back() == '*') {
    return line.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  }
  return line == pattern;
}

class PrintJob : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_EQ(StartLog(), 1);
    StartProgram();
    OpenBook();
    PaintKnownPage();
  }

  // Paper everywhere but an outline block and a block of one colour.
  void PaintKnownPage() {
    LoadPages& page = GetLoadPages();
    ASSERT_EQ(page.m_bmp.bmiHeader.biWidth, kPageWidth);
    for (int y = 0; y < kPageHeight; ++y) {
      for (int x = 0; x < kPageWidth; ++x) {
        BYTE index = BLANK_INDEX;
        if (Inside(kOutlineBlock, x, y)) index = OUTLINE_INDEX;
        if (Inside(kColourBlock, x, y)) index = kColour;
        page.m_lpDib[(kPageHeight - 1 - y) * kPageWidth + x] = index;
      }
    }
  }

  static bool Inside(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
  }

  int Print() {
    CPrinter printer(window_, PRINT_DOCUMENT_NAME);
    return printer.Result();
  }

  // The log lines of the job: from its first line on.
  std::vector<std::string> JobLines() {
    std::vector<std::string> lines = LoggedMessages();
    for (size_t index = 0; index < lines.size(); ++index) {
      if (Matches(lines[index], "Pinter: m_printDlg.hDC *") ||
          lines[index] == "CPrinter::CPrinter: Unable to get a printer DC") {
        return std::vector<std::string>(lines.begin() + index, lines.end());
      }
    }
    return {};
  }

  void ExpectJobLines(const std::vector<std::string>& patterns) {
    const std::vector<std::string> lines = JobLines();
    ASSERT_EQ(lines.size(), patterns.size()) << ::testing::PrintToString(lines);
    for (size_t index = 0; index < lines.size(); ++index) {
      EXPECT_TRUE(Matches(lines[index], patterns[index]))
          << "line " << index << ": " << lines[index] << " is not " << patterns[index];
    }
  }

  bool MouseMoveWaiting() {
    MSG message;
    return PeekMessageA(&message, window_, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE) != FALSE;
  }
};

struct AreaCase {
  int across, down;              // the printable area in landscape
  int left, top, width, height;  // where BitmapSizing puts the image
};

void PrintTo(const AreaCase& area, std::ostream* out) { *out << area.across << " x " << area.down; }

class PrintJobSizing : public PrintJob, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(PrintJobSizing, FitsThePageToThreeQuartersOfThePrintableWidth) {
  const AreaCase& area = GetParam();
  test::UsePrinters({{"Office", false}, PrinterWithArea("Studio", area.across, area.down)});
  test::TypeKey(VK_RETURN);
  ASSERT_EQ(Print(), 0);

  const std::string rectangle = std::to_string(area.left) + " top " + std::to_string(area.top) +
                                " right " + std::to_string(area.width) + " bottom " +
                                std::to_string(area.height);
  const std::string sizing = "rcBMP.left " + std::to_string(area.left) + "  top " +
                             std::to_string(area.top) + "  right " + std::to_string(area.width) +
                             "  bottom " + std::to_string(area.height);
  ExpectJobLines({"Pinter: m_printDlg.hDC *", "CPrinter::BitmapSizing BEGIN",
                  "rcBMPBottom-> left 0 top 0 right 844 bottom 588 ",
                  "GetDeviceCaps : xPage " + std::to_string(area.across) + "  yPage " +
                      std::to_string(area.down),
                  sizing, "rcDraw.left " + rectangle, "rcDrawTop.left " + rectangle,
                  "LoadPages::PrintPicDibBottom : m_lpDibPrint *",
                  "LoadPages::PrintPicDibBottom : ZeroMemory",
                  "LoadPages::PrintPicDibBottom : CONVERT GREY TO WHITE",
                  "LoadPages::PrintPicDibBottom : COPY TO PRINTER DIB FOR BORDER",
                  "LoadPages::PrintPicDibBottom : MODIFY BMP STRUCTURE",
                  "LoadPages::PrintPicDibBottom : after StretchDIBits NO ERROR: LINES PRINTED: "
                  "nError 600 (lines) == biHeight 600 ; GDI_ERROR -1"});

  const std::vector<host::PrintJob> jobs = test::SentJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].destination, "Studio");
  EXPECT_EQ(jobs[0].title, "Math Quillo: Printing");
  EXPECT_EQ(jobs[0].copies, 1);
  ASSERT_EQ(jobs[0].pages.size(), 1u);
  const host::PageRaster& page = jobs[0].pages[0];
  EXPECT_EQ(page.orientation, host::Orientation::Landscape);
  ASSERT_EQ(page.width, area.across);
  ASSERT_EQ(page.height, area.down);
  auto at = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= page.width || y >= page.height) return 0xFFFFFFu;  // off the page
    return page.pixels[static_cast<size_t>(y) * page.width + x];
  };
  const uint32_t white = 0xFFFFFF, black = 0;

  // The black margin (6 of the 856 x 600 image pixels) at the rectangle's edges, paper beyond.
  const int middleX = area.left + area.width / 2;
  const int middleY = area.top + area.height / 2;
  const int marginX = 6 * area.width / 856;
  const int marginY = 6 * area.height / 600;
  EXPECT_EQ(at(area.left - 1, middleY), white);
  EXPECT_EQ(at(area.left, middleY), black);
  EXPECT_EQ(at(area.left + marginX - 1, middleY), black);
  EXPECT_EQ(at(area.left + area.width - 1, middleY), black);
  EXPECT_EQ(at(area.left + area.width, middleY), white);
  if (area.top > 0) {
    EXPECT_EQ(at(middleX, area.top - 1), white);
    EXPECT_EQ(at(middleX, area.top + marginY - 1), black);
    EXPECT_EQ(at(middleX, area.top + area.height - 1), black);
    EXPECT_EQ(at(middleX, area.top + area.height), white);
  }

  // The page inside: paper white, outline black, the colour from the page's own table.
  auto printed = [&](int x, int y) {
    return at(area.left + ((x + 6) * 2 + 1) * area.width / (856 * 2),
              area.top + ((y + 6) * 2 + 1) * area.height / (600 * 2));
  };
  const RGBQUAD entry = GetLoadPages().m_bmp.bmiColors[kColour];
  EXPECT_EQ(printed(300, 250), white);
  EXPECT_EQ(printed(150, 150), black);
  EXPECT_EQ(printed(600, 400),
            static_cast<uint32_t>(entry.rgbRed) << 16 | entry.rgbGreen << 8 | entry.rgbBlue);
}

INSTANTIATE_TEST_SUITE_P(Areas, PrintJobSizing,
                         ::testing::Values(AreaCase{6814, 4760, 852, 600, 5110, 3560},
                                           AreaCase{4800, 3600, 600, 546, 3600, 2508},
                                           AreaCase{1000, 400, 125, -61, 750, 522}),
                         [](const ::testing::TestParamInfo<AreaCase>& info) {
                           return "Area" + std::to_string(info.param.across) + "x" +
                                  std::to_string(info.param.down);
                         });

struct FailureCase {
  const char* name;
  std::vector<test::TestPrinter> printers;
  std::vector<int> keys;  // the keys that answer the dialogs
  bool refuse;
  std::vector<std::string> lines;
  bool reachedTheDc;           // the job went past getting its DC
  const char* told = nullptr;  // the message box's text, when one tells of the failure
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

const test::TestPrinter kOffice{"Office", true};

const std::vector<std::string> kRenderedLines = {
    "Pinter: m_printDlg.hDC *",
    "CPrinter::BitmapSizing BEGIN",
    "rcBMPBottom-> left 0 top 0 right 844 bottom 588 ",
    "GetDeviceCaps : xPage *",
    "rcBMP.left *",
    "rcDraw.left *",
    "rcDrawTop.left *",
    "LoadPages::PrintPicDibBottom : m_lpDibPrint *",
    "LoadPages::PrintPicDibBottom : ZeroMemory",
    "LoadPages::PrintPicDibBottom : CONVERT GREY TO WHITE",
    "LoadPages::PrintPicDibBottom : COPY TO PRINTER DIB FOR BORDER",
    "LoadPages::PrintPicDibBottom : MODIFY BMP STRUCTURE",
    "LoadPages::PrintPicDibBottom : after StretchDIBits NO ERROR: *"};

std::vector<std::string> Then(std::vector<std::string> lines, std::vector<std::string> more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

class PrintJobFailure : public PrintJob, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintJobFailure, LogsItsLinesAndLeavesTheWindowUsable) {
  const FailureCase& failure = GetParam();
  test::UsePrinters(failure.printers);
  test::RefuseJobs(failure.refuse);
  for (int key : failure.keys) test::TypeKey(key);
  test::SeenBox box;
  if (failure.told != nullptr) test::AnswerNextMessageBox(&box);
  currentCursor = arrowCursor;
  EXPECT_EQ(Print(), 1);
  ExpectJobLines(failure.lines);
  if (failure.told != nullptr) EXPECT_EQ(box.text, failure.told);
  EXPECT_TRUE(test::SentJobs().empty());
  EXPECT_TRUE(IsWindowEnabled(window_));
  // A job that never had a DC changes nothing; one that had leaves the cursor to be chosen again.
  EXPECT_EQ(MouseMoveWaiting(), failure.reachedTheDc);
  if (!failure.reachedTheDc) {
    EXPECT_EQ(currentCursor, arrowCursor);
  }
  Pump();
  EXPECT_NE(currentCursor, waitCursor);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrintJobFailure,
    ::testing::Values(
        // Without a printer the dialog opens with the PDF printer.
        FailureCase{"NoPrinterAndTheDialogCancelled",
                    {},
                    {VK_ESCAPE},
                    false,
                    {"CPrinter::CPrinter: Unable to get a printer DC",
                     "CPrinter::CPrinter error trying to print"},
                    false},
        FailureCase{"DialogCancelled",
                    {kOffice},
                    {VK_ESCAPE},
                    false,
                    {"CPrinter::CPrinter: Unable to get a printer DC",
                     "CPrinter::CPrinter error trying to print"},
                    false},
        FailureCase{"PageTooLargeToAllocate",
                    {{"Billboard", true, 3000000, 3000000}},
                    {VK_RETURN},
                    false,
                    {"Pinter: m_printDlg.hDC *", "CPrinter::CPrinter: StartPage failed",
                     "LogLastError: 87: *", "Printer error: EndPage failed",
                     "CPrinter::CPrinter error trying to print"},
                    true},
        FailureCase{"JobRefused",
                    {kOffice},
                    {VK_RETURN},
                    true,
                    Then(kRenderedLines, {"Printer error: EndDoc failed", "LogLastError: 31: *",
                                          "CPrinter::CPrinter error trying to print"}),
                    true,
                    "The page was not printed: the printer \"Office\" does not take jobs at the "
                    "moment."},
        // The PDF printer's save dialog cancelled: the document does not start.
        FailureCase{"SaveAsPdfCancelled",
                    {},
                    {VK_RETURN, VK_ESCAPE},
                    false,
                    {"Pinter: m_printDlg.hDC *", "Printer error: StartDoc failed",
                     "LogLastError: 1223: *", "LogLastError: *", "Printer error: EndPage failed",
                     "CPrinter::CPrinter error trying to print"},
                    true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(PrintJob, InputQueuedDuringTheJobIsDiscardedAndTheCursorChosenAgain) {
  test::UsePrinters({kOffice});
  // Enter answers the dialog; the click on paper comes while the page is being sent.
  const POINT paper = {90 + 300, 90 + 250};
  test::TypeKey(VK_RETURN);
  test::Click(paper.x, paper.y);
  ASSERT_EQ(Print(), 0);
  EXPECT_TRUE(IsWindowEnabled(window_));
  Pump();
  const LoadPages& page = GetLoadPages();
  EXPECT_EQ(page.m_lpDib[(kPageHeight - 1 - 250) * kPageWidth + 300], BLANK_INDEX);
  EXPECT_EQ(currentCursor, editCursor);
  EXPECT_NE(host::Recording()->CurrentCursor().kind, host::CursorShape::Kind::Wait);
  EXPECT_EQ(test::SentJobs().size(), 1u);
}

// With no print server, the PDF printer writes the page into the home folder (there are no
// pictures folder), named after the document and the day, one landscape A4 page.
TEST_F(PrintJob, SaveAsPdfWritesThePageWithoutAPrintServer) {
  host::SetRecordedDestinations({}, false);
  const std::string home = DataDirectory() + "/home";
  ASSERT_TRUE(std::filesystem::create_directory(home));
  setenv("HOME", home.c_str(), 1);
  setenv("PAPERSIZE", "a4", 1);
  test::TypeKey(VK_RETURN);  // Print, on Save as PDF
  test::TypeKey(VK_RETURN);  // Save, with the name given
  ASSERT_EQ(Print(), 0);
  EXPECT_TRUE(test::SentJobs().empty());
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(home)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  char today[16];
  const std::time_t now = std::time(nullptr);
  std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
  EXPECT_EQ(files[0].filename().string(), std::string("Math Quillo Printing ") + today + ".pdf");
  const std::string info = CommandOutput("pdfinfo '" + files[0].string() + "'");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Math Quillo: Printing\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       841.89 x 595.276 pts (A4)"), std::string::npos) << info;

  // A second print, from the command, is given a name of its own: the save dialog has kept the
  // activation in the program, so the keys still reach it.
  test::TypeKey(VK_RETURN);
  test::TypeKey(VK_RETURN);
  SendMessageA(window_, WM_COMMAND, ID_PRINT, 0);
  EXPECT_TRUE(std::filesystem::exists(home + "/Math Quillo Printing " + today + " (2).pdf"));
  unsetenv("PAPERSIZE");
}

TEST_F(PrintJob, PrintCommandRunsTheJobAndGivesTheFocusBack) {
  test::UsePrinters({kOffice});
  test::TypeKey(VK_RETURN);
  EXPECT_EQ(SendMessageA(window_, WM_COMMAND, ID_PRINT, 0), 1);
  EXPECT_EQ(GetFocus(), window_);
  EXPECT_EQ(test::SentJobs().size(), 1u);
}

}  // namespace
