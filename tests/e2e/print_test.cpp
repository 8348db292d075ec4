// Printing with the real program under Xvfb on a CUPS scheduler of the test's own, whose default
// printer is cups-pdf: a region coloured, P, the dialog's Print button, and the PDF that arrives,
// on the papers and margins of other queues and in copies; then without a print server, or with
// one that has no queue, where the dialog opens on Save as PDF, which writes the PDF itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/comdlg/print_dialog_layout.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/print_steps.h"
#include "tests/e2e/program_run.h"
#include "tests/print/local_cups.h"
#include "tests/support/command_output.h"
#include "tests/support/x_display.h"

namespace {

namespace layout = comdlg::print_layout;

using paper::kPageHeight;
using paper::kPageLeft;
using paper::kPageTop;
using paper::kPageWidth;
using paper::kPaper;
const uint8_t kOutline = 0;

// The value of a "Key: value" line of pdfinfo.
std::string InfoField(const std::string& info, const std::string& key) {
  std::istringstream lines(info);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.compare(0, key.size() + 1, key + ":") != 0) continue;
    const size_t value = line.find_first_not_of(' ', key.size() + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return "";
}

// The first page as pdftoppm renders it at 300 dpi, turned as a viewer shows it.
Image RenderAt300Dpi(const std::string& pdf, const std::string& folder) {
  const std::string base = folder + "/printed";
  CommandOutput("pdftoppm -r 300 -singlefile -f 1 -l 1 '" + pdf + "' '" + base + "'");
  std::ifstream file(base + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  file >> magic >> width >> height >> maximum;
  file.get();
  Image image;
  if (magic != "P6" || maximum != 255 || width <= 0 || height <= 0) return image;
  std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
  file.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  image.width = width;
  image.height = height;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    image.pixels.push_back(bytes[at] << 16 | bytes[at + 1] << 8 | bytes[at + 2]);
  }
  return image;
}

// Whether every pixel of the square of `reach` around (x, y) passes `test`.
template <typename Test>
bool AllAround(int x, int y, int reach, Test test) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (!test(x + dx, y + dy)) return false;
    }
  }
  return true;
}

// A page pixel, on a grid, with `reach` pixels that pass `test` all round it.
template <typename Test>
bool FindDeepPixel(int reach, Test test, int* foundX, int* foundY) {
  for (int y = reach; y < kPageHeight - reach; y += 7) {
    for (int x = reach; x < kPageWidth - reach; x += 7) {
      if (!AllAround(x, y, reach, test)) continue;
      *foundX = x;
      *foundY = y;
      return true;
    }
  }
  return false;
}

// Hundredths of a millimetre to pixels at 300 dpi, to the nearest.
int Pixels(int hundredthsOfMm) { return (hundredthsOfMm * 300 + 1270) / 2540; }

// Points to hundredths of a millimetre, to the nearest.
int FromPoints(double points) { return static_cast<int>(points * 2540 / 72 + 0.5); }

// Where BitmapSizing puts the image on a landscape sheet of the media, in pixels of the sheet.
struct Placed {
  int left, top, width, height;
};

Placed PlaceOnSheet(const CupsMedia& media) {
  // The printable area turned with the sheet: its left along the sheet's bottom margin, its top
  // along the left margin.
  const int across = Pixels(media.length - media.top - media.bottom);
  const int down = Pixels(media.width - media.left - media.right);
  const int width = across * 3 / 4;
  const int height = kPageHeight * width / kPageWidth;
  return Placed{Pixels(media.bottom) + (across - width) / 2,
                Pixels(media.left) + (down - height) / 2, width, height};
}

// The pixel of the sheet where a page pixel is printed.
uint32_t Printed(const Image& sheet, const Placed& at, int x, int y) {
  return sheet.At(at.left + ((x + 6) * 2 + 1) * at.width / (856 * 2),
                  at.top + ((y + 6) * 2 + 1) * at.height / (600 * 2));
}

// One landscape sheet of the media, the black margin's outer edges where BitmapSizing puts the
// image (within two pixels, those that lie on the sheet), white paper around it and inside.
void ExpectPageOnSheet(const Image& sheet, const CupsMedia& media, const FirstPage& page) {
  ASSERT_FALSE(sheet.Empty());
  EXPECT_NEAR(sheet.width, Pixels(media.length), 1);
  EXPECT_NEAR(sheet.height, Pixels(media.width), 1);
  const Placed at = PlaceOnSheet(media);
  const int middleX = at.left + at.width / 2, middleY = at.top + at.height / 2;
  auto firstDark = [&](int x, int y, int dx, int dy) {
    while (x >= 0 && y >= 0 && x < sheet.width && y < sheet.height && !Dark(sheet.At(x, y))) {
      x += dx;
      y += dy;
    }
    return dx != 0 ? x : y;
  };
  const int y = std::max(0, std::min(sheet.height - 1, middleY));
  EXPECT_NEAR(firstDark(0, y, 1, 0), at.left, 2);
  EXPECT_NEAR(firstDark(sheet.width - 1, y, -1, 0), at.left + at.width - 1, 2);
  EXPECT_EQ(sheet.At(at.left / 2, y), 0xFFFFFFu);  // paper left of the image
  EXPECT_TRUE(Dark(sheet.At(at.left + 6 * at.width / 856 / 2, y)));
  if (at.top >= 0) {
    EXPECT_NEAR(firstDark(middleX, 0, 0, 1), at.top, 2);
    EXPECT_NEAR(firstDark(middleX, sheet.height - 1, 0, -1), at.top + at.height - 1, 2);
    EXPECT_TRUE(Dark(sheet.At(middleX, at.top + 6 * at.height / 600 / 2)));
  }
  // Unpainted paper inside prints pure white, wherever it lands on the sheet.
  int paperX = 0, paperY = 0;
  ASSERT_TRUE(FindDeepPixel(
      4,
      [&](int x, int y) {
        const int pixel = y * kPageWidth + x;
        const int sheetY = at.top + (y + 6) * at.height / 600;
        return page.indices[pixel] == kPaper && !page.inRegion[pixel] && sheetY > 4 &&
               sheetY < sheet.height - 4;
      },
      &paperX, &paperY));
  EXPECT_EQ(Printed(sheet, at, paperX, paperY), 0xFFFFFFu);
}

// The coloured region in its colour, and an outline black.
void ExpectColouredRegion(const Image& sheet, const CupsMedia& media, const FirstPage& page,
                          uint32_t colour) {
  const Placed at = PlaceOnSheet(media);
  const uint32_t seed = Printed(sheet, at, page.region.seedX, page.region.seedY);
  EXPECT_TRUE(Near(seed, colour, 3)) << std::hex << seed << " is not " << colour;
  int lineX = 0, lineY = 0;
  if (FindDeepPixel(
          1, [&](int x, int y) { return page.indices[y * kPageWidth + x] == kOutline; }, &lineX,
          &lineY)) {
    EXPECT_TRUE(Dark(Printed(sheet, at, lineX, lineY)));
  }
}

TEST_F(Printing, ColouredPageArrivesAsOneLandscapePdfPageSizedForThePrinter) {
  START_CUPS();
  const CupsMedia media = cups_->DefaultMedia();
  ASSERT_GT(media.width, 0);
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string data = FreshDataDirectory("print");
  ProgramRun program(display_.Name(), data, {"CUPS_SERVER=" + cups_->Socket()});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, "print"));
  const uint32_t colour = ColourRegion(program, page);

  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  ClickPrint(program);
  const std::vector<std::string> pdfs = cups_->WaitForPdfs(1, 90);
  ASSERT_EQ(pdfs.size(), 1u) << "no PDF from cups-pdf";

  const std::string info = CommandOutput("pdfinfo '" + pdfs[0] + "'");
  EXPECT_EQ(InfoField(info, "Pages"), "1");
  EXPECT_EQ(InfoField(info, "Title"), "Math Quillo: Printing");
  const Image sheet = RenderAt300Dpi(pdfs[0], data);
  ExpectPageOnSheet(sheet, media, page);
  ExpectColouredRegion(sheet, media, page, colour);
  EXPECT_EQ(sheet.At(2, 2), 0xFFFFFFu);  // paper outside the image
  Quit(program);
}

// The copies reach the job; cups-pdf's PDF has them as pages when its filters make them (as they
// do for a printer that cannot), which a PPD asks for with cupsManualCopies.
TEST_F(Printing, ThreeCopiesArriveAsThreePages) {
  START_CUPS();
  std::string ppd = LocalCups::PdfPrinterPpd();
  ppd.insert(ppd.find('\n') + 1, "*cupsManualCopies: True\n");
  ASSERT_TRUE(cups_->AddQueue("Copies", ppd, {}));
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string data = FreshDataDirectory("print_copies");
  ProgramRun program(display_.Name(), data, {"CUPS_SERVER=" + cups_->Socket()});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, "print_copies"));
  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  program.Key("Tab Up Up Return");  // to the copies, two more, Print
  const std::vector<std::string> pdfs = cups_->WaitForPdfs(1, 90);
  ASSERT_EQ(pdfs.size(), 1u) << "no PDF from cups-pdf";
  EXPECT_EQ(InfoField(CommandOutput("pdfinfo '" + pdfs[0] + "'"), "Pages"), "3");
  Quit(program);
}

// A queue of cups-pdf on other paper: lpadmin's PageSize, or a PPD of its own whose default is a
// size or margins the cups-pdf PPD does not have.
struct PaperCase {
  const char* name;
  std::vector<std::string> options;
  const char* defaultSize;    // the PPD's default, when it is changed
  const char* sizeLine;       // a size added to the PPD: "Name/Text" and the sheet in points
  const char* imageableArea;  // the default size's ImageableArea, when it is changed
  double widthPoints, lengthPoints;
  double left, bottom, right, top;  // margins in points
};

void PrintTo(const PaperCase& paperCase, std::ostream* out) { *out << paperCase.name; }

// The cups-pdf PPD with the default and the lines of the case.
std::string PpdFor(const PaperCase& paperCase) {
  std::istringstream lines(LocalCups::PdfPrinterPpd());
  std::string ppd, line;
  const std::string size = paperCase.defaultSize != nullptr ? paperCase.defaultSize : "A4";
  while (std::getline(lines, line)) {
    if (paperCase.defaultSize != nullptr && line.rfind("*Default", 0) == 0 &&
        line.find(": A4") != std::string::npos) {
      line = line.substr(0, line.find(": A4")) + ": " + size;
    }
    if (paperCase.imageableArea != nullptr && line.rfind("*ImageableArea " + size + "/", 0) == 0) {
      line = line.substr(0, line.find(": ")) + ": \"" + paperCase.imageableArea + "\"";
    }
    ppd += line + "\n";
    // A new size goes beside A5 in each of the PPD's four lists of sizes.
    if (paperCase.sizeLine == nullptr || line.find(" A5/A5: ") == std::string::npos) continue;
    const std::string keyword = line.substr(0, line.find(' '));
    const std::string points = std::to_string(static_cast<int>(paperCase.widthPoints)) + " " +
                               std::to_string(static_cast<int>(paperCase.lengthPoints));
    std::string value = "\"<</PageSize[" + points + "]/ImagingBBox null>>setpagedevice\"";
    if (keyword == "*ImageableArea") value = "\"0 0 " + points + "\"";
    if (keyword == "*PaperDimension") value = "\"" + points + "\"";
    ppd += keyword + " " + paperCase.sizeLine + ": " + value + "\n";
  }
  return ppd;
}

class PrintingOnPaper : public Printing, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintingOnPaper, PageLiesWhereItsSizingPutsItOnTheQueuesPaper) {
  const PaperCase& paperCase = GetParam();
  START_CUPS();
  ASSERT_TRUE(cups_->AddQueue(paperCase.name, PpdFor(paperCase), paperCase.options));
  const CupsMedia media = {FromPoints(paperCase.widthPoints), FromPoints(paperCase.lengthPoints),
                           FromPoints(paperCase.left),        FromPoints(paperCase.right),
                           FromPoints(paperCase.top),         FromPoints(paperCase.bottom)};
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string name = std::string("print_") + paperCase.name;
  const std::string data = FreshDataDirectory(name);
  ProgramRun program(display_.Name(), data, {"CUPS_SERVER=" + cups_->Socket()});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, name));
  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  program.Key("Return");
  const std::vector<std::string> pdfs = cups_->WaitForPdfs(1, 90);
  ASSERT_EQ(pdfs.size(), 1u) << "no PDF from cups-pdf";
  EXPECT_EQ(InfoField(CommandOutput("pdfinfo '" + pdfs[0] + "'"), "Pages"), "1");
  ExpectPageOnSheet(RenderAt300Dpi(pdfs[0], data), media, page);
  Quit(program);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PrintingOnPaper,
    ::testing::Values(
        PaperCase{"A5", {"PageSize=A5"}, nullptr, nullptr, nullptr, 421, 595, 0, 0, 0, 0},
        PaperCase{"Label", {}, "Label", "Label/2 x 6 in", nullptr, 144, 432, 0, 0, 0, 0},
        PaperCase{"Margins", {}, nullptr, nullptr, "18 36 577 806", 595, 842, 18, 36, 18, 36}),
    [](const ::testing::TestParamInfo<PaperCase>& info) { return info.param.name; });

struct ServerCase {
  const char* name;
  bool scheduler;  // an empty one; else none at all
};

void PrintTo(const ServerCase& server, std::ostream* out) { *out << server.name; }

class PrintingWithoutQueue : public Printing, public ::testing::WithParamInterface<ServerCase> {};

// P opens the dialog with Save as PDF, the only printer, chosen; a line says that there is no
// scheduler, or that it has no printer. Cancel goes back to the page, which keeps its colour.
TEST_P(PrintingWithoutQueue, DialogOpensOnSaveAsPdfAndCancelKeepsThePage) {
  const ServerCase& server = GetParam();
  std::string socket = "/nonexistent/quillo-cups.sock";
  if (server.scheduler) {
    START_CUPS(LocalCups::kNoQueue);
    socket = cups_->Socket();
  }
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string name = std::string("print_") + server.name;
  const std::string data = FreshDataDirectory(name);
  ProgramRun program(display_.Name(), data, {"CUPS_SERVER=" + socket});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, name));
  const uint32_t colour = ColourRegion(program, page);
  const Image coloured = program.Screen();

  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  usleep(300000);
  const Image dialog = program.Screen();
  const int listWidth = layout::kWidth - layout::kMargin - layout::kControlsLeft;
  const int rowX = layout::kLeft + layout::kControlsLeft + listWidth - 8;
  const int rowY = layout::kTop + layout::kPrintersTop + 2 + 11;
  EXPECT_EQ(dialog.At(rowX, rowY), kHighlightColour) << "the first printer is not chosen";
  EXPECT_EQ(dialog.At(rowX, rowY + 22), 0xFFFFFFu) << "a second printer is listed";
  EXPECT_GT(TextPixels(dialog, layout::kControlsLeft, layout::kPrintersTop + 2, 100, 22), 0);
  const int noticeText = TextPixels(dialog, layout::kMargin, layout::kNoticeTop,
                                    layout::kWidth - 2 * layout::kMargin, 22);
  // The line says that the server cannot be reached, or that it has no printer.
  EXPECT_GT(noticeText, 0) << "no line for the missing printers";

  program.Key("Escape");
  std::string detail;
  EXPECT_TRUE(program.WaitForRegion(0, 0, coloured, 15, name + "_cancelled", &detail)) << detail;
  EXPECT_EQ(program.Screen().At(kPageLeft + page.region.seedX, kPageTop + page.region.seedY),
            colour);
  Quit(program);
}

INSTANTIATE_TEST_SUITE_P(Servers, PrintingWithoutQueue,
                         ::testing::Values(ServerCase{"NoScheduler", false},
                                           ServerCase{"EmptyScheduler", true}),
                         [](const ::testing::TestParamInfo<ServerCase>& info) {
                           return info.param.name;
                         });

// The print dialog of the real program for a user whose LANG is `lang`, without a print server.
Image PrintDialogFor(const std::string& display, const std::string& lang, const FirstPage& page) {
  const std::string name = "print_dialog_" + lang.substr(0, 2);
  ProgramRun program(display, FreshDataDirectory(name),
                     {"CUPS_SERVER=/nonexistent/quillo-cups.sock",
                      "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=" + lang});
  EXPECT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 15, name + "_intro"));
  program.Key("Return");
  const char* strip = lang.rfind("fr", 0) == 0 ? "Titles-fr" : "Titles";
  EXPECT_TRUE(program.WaitForRegion(
      0, 0, ExpectedColouringScreen(page.pristine, 1, false, 1, 0, strip), 15, name + "_page"));
  program.Key("p");
  EXPECT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  usleep(300000);
  const Image dialog =
      Crop(program.Screen(), layout::kLeft, layout::kTop, layout::kWidth, layout::kHeight);
  program.Key("Escape");
  usleep(300000);
  Quit(program);
  return dialog;
}

// Under a French locale the real program's print dialog has other words in its caption, labels,
// notice and buttons than under English, and the same printer list (Save as PDF alone); the
// words themselves are the French catalogue's (comdlg's FrenchPrintDialog checks them).
TEST_F(Printing, TheDialogSpeaksTheUsersLanguage) {
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const Image english = PrintDialogFor(display_.Name(), "C", page);
  const Image french = PrintDialogFor(display_.Name(), "fr_FR.UTF-8", page);
  ASSERT_FALSE(english.Empty());
  ASSERT_FALSE(french.Empty());
  const auto differ = [&](int left, int top, int width, int height) {
    return CountDifferences(Crop(french, left, top, width, height), 0, 0,
                            Crop(english, left, top, width, height));
  };
  const int labels = layout::kControlsLeft - layout::kMargin;
  EXPECT_GT(differ(0, 0, layout::kWidth, layout::kCaptionHeight), 0) << "the caption";
  EXPECT_GT(differ(layout::kMargin, layout::kPrintersTop, labels, layout::kLineHeight), 0)
      << "the printer's label";
  EXPECT_GT(differ(layout::kMargin, layout::kNoticeTop, layout::kWidth - 2 * layout::kMargin,
                   layout::kLineHeight),
            0)
      << "the notice";
  EXPECT_GT(differ(0, layout::kButtonsTop, layout::kWidth, layout::kButtonHeight), 0)
      << "the buttons";
  EXPECT_EQ(differ(layout::kControlsLeft, layout::kPrintersTop,
                   layout::kWidth - layout::kMargin - layout::kControlsLeft, layout::kLineHeight),
            0)
      << "the printer list";
}

// The user's lpoptions name the default as lpstat -d takes it, over the server's: a Dest line
// alone is enough. The list holds "Hall" (the server's default) and "PDF", then Save as PDF.
TEST_F(Printing, DefaultIsTheOneTheUsersOptionsName) {
  START_CUPS();
  ASSERT_TRUE(cups_->AddQueue("Hall", LocalCups::PdfPrinterPpd(), {}));
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string data = FreshDataDirectory("print_lpoptions_default");
  const std::string home = data + "/home";
  std::filesystem::create_directories(home + "/.cups");
  std::ofstream(home + "/.cups/lpoptions") << "Dest PDF media=A4\n";
  ProgramRun program(display_.Name(), data, {"CUPS_SERVER=" + cups_->Socket(), "HOME=" + home});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, "print_lpoptions_default"));
  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  usleep(300000);
  const Image dialog = program.Screen();
  const int rowX = layout::kLeft + layout::kControlsLeft + 120;
  const int rowY = layout::kTop + layout::kPrintersTop + 2 + 11;
  EXPECT_EQ(dialog.At(rowX, rowY), 0xFFFFFFu) << "the server's default is chosen";
  EXPECT_EQ(dialog.At(rowX, rowY + 22), kHighlightColour) << "the user's default is not chosen";
  program.Key("Escape");
  Quit(program);
}

// With no print server, Save as PDF asks for the file in the save dialog, in the pictures folder
// of the XDG user dirs, and writes one landscape page of the locale's paper with the coloured
// page in it.
TEST_F(Printing, SaveAsPdfWritesTheColouredPageWithoutAPrintServer) {
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string data = FreshDataDirectory("print_save_as_pdf");
  const std::string home = data + "/home";
  std::filesystem::create_directories(home + "/.config");
  std::filesystem::create_directories(home + "/Bilder");
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  ProgramRun program(display_.Name(), data,
                     {"CUPS_SERVER=/nonexistent/quillo-cups.sock", "HOME=" + home,
                      "PAPERSIZE=letter", "XDG_CONFIG_HOME="});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, "print_save_as_pdf"));
  const uint32_t colour = ColourRegion(program, page);

  ASSERT_NO_FATAL_FAILURE(OpenSaveDialog(program));
  program.Key("Return");
  std::vector<std::string> pdfs;
  for (int tries = 0; tries < 100 && pdfs.empty(); ++tries) {
    usleep(100000);
    for (const auto& entry : std::filesystem::directory_iterator(home + "/Bilder")) {
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
    }
  }
  ASSERT_EQ(pdfs.size(), 1u) << "no PDF in the pictures folder";
  EXPECT_EQ(std::filesystem::path(pdfs[0]).filename().string().rfind("Math Quillo Printing 2", 0),
            0u)
      << pdfs[0];

  const std::string info = CommandOutput("pdfinfo '" + pdfs[0] + "'");
  EXPECT_EQ(InfoField(info, "Pages"), "1");
  EXPECT_EQ(InfoField(info, "Title"), "Math Quillo: Printing");
  EXPECT_EQ(InfoField(info, "Page size"), "792 x 612 pts (letter)");
  const CupsMedia letter = {21590, 27940, 0, 0, 0, 0};
  const Image sheet = RenderAt300Dpi(pdfs[0], data);
  ExpectPageOnSheet(sheet, letter, page);
  ExpectColouredRegion(sheet, letter, page, colour);
  Quit(program);
}

}  // namespace
