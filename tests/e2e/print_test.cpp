// Printing with the real program under Xvfb on a CUPS scheduler of the test's own, whose default
// printer is cups-pdf: a region coloured, P, the dialog's Print button, and the PDF that arrives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/comdlg/print_dialog_layout.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/print/local_cups.h"
#include "tests/support/x_display.h"

namespace {

namespace layout = comdlg::print_layout;

using paper::kPageHeight;
using paper::kPageLeft;
using paper::kPageTop;
using paper::kPageWidth;
using paper::kPaper;
const uint8_t kOutline = 0;
const uint32_t kCaptionColour = 10 << 16 | 36 << 8 | 106;
const int kSwatchLeft = 15;  // the left column of swatches, 64 pixels square
const int kSwatchTop = 109;
const int kSwatchStep = 65;

std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  std::array<char, 4096> buffer;
  size_t read;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    text.append(buffer.data(), read);
  pclose(pipe);
  return text;
}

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
  Output("pdftoppm -r 300 -singlefile -f 1 -l 1 '" + pdf + "' '" + base + "'");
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

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  }
  return true;
}

bool Dark(uint32_t pixel) {
  return Channel(pixel, 0) < 64 && Channel(pixel, 8) < 64 && Channel(pixel, 16) < 64;
}

// Hundredths of a millimetre to pixels at 300 dpi, to the nearest.
int Pixels(int hundredthsOfMm) { return (hundredthsOfMm * 300 + 1270) / 2540; }

bool WaitForScreenPixel(ProgramRun& program, int x, int y, uint32_t colour, double seconds) {
  for (int tries = 0; tries < seconds * 10; ++tries) {
    const Image screen = program.Screen();
    if (!screen.Empty() && screen.At(x, y) == colour) return true;
    usleep(100000);
  }
  return false;
}

TEST(Printing, ColouredPageArrivesAsOneLandscapePdfPageSizedForThePrinter) {
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  LocalCups cups;
  if (!cups.Ready() && geteuid() != 0) GTEST_SKIP() << cups.Error();
  ASSERT_TRUE(cups.Ready()) << cups.Error();
  const CupsMedia media = cups.DefaultMedia();
  ASSERT_GT(media.width, 0);

  const std::string data = FreshDataDirectory("print");
  const std::string pristine = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  std::vector<uint8_t> indices;
  ReadPage(pristine, &indices);
  ASSERT_EQ(indices.size(), static_cast<size_t>(kPageWidth * kPageHeight));

  paper::Region region;
  ASSERT_TRUE(paper::ChooseRegion(indices, &region));
  const int seedX = region.seedX, seedY = region.seedY;
  std::vector<bool> inRegion(indices.size(), false);
  for (int pixel : region.pixels) inRegion[pixel] = true;

  ProgramRun program(display.Name(), data, {"CUPS_SERVER=" + cups.Socket()});
  ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 15, "print_intro"));
  program.Key("Return");
  ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedColouringScreen(pristine, 1), 15, "print_page"));
  // A light colour (the fourth swatch of the left column), told apart from the black lines.
  program.Click(kSwatchLeft + 32, kSwatchTop + 3 * kSwatchStep + 32);
  usleep(500000);
  const uint32_t paperOnScreen = program.Screen().At(kPageLeft + seedX, kPageTop + seedY);
  program.Click(kPageLeft + seedX, kPageTop + seedY);
  const uint32_t colour = paper::WaitForFilledRegion(program, region, paperOnScreen, 45);
  ASSERT_NE(colour, paperOnScreen) << "the region was not filled";
  ASSERT_FALSE(Dark(colour)) << std::hex << colour;

  program.Key("p");
  ASSERT_TRUE(WaitForScreenPixel(program, layout::kLeft + 4, layout::kTop + 4, kCaptionColour, 15))
      << "no print dialog";
  program.Click(layout::kLeft + layout::kPrintLeft + layout::kButtonWidth / 2,
                layout::kTop + layout::kButtonsTop + layout::kButtonHeight / 2);
  const std::vector<std::string> pdfs = cups.WaitForPdfs(1, 90);
  ASSERT_EQ(pdfs.size(), 1u) << "no PDF from cups-pdf";

  const std::string info = Output("pdfinfo '" + pdfs[0] + "'");
  EXPECT_EQ(InfoField(info, "Pages"), "1");
  EXPECT_EQ(InfoField(info, "Title"), "Math Quillo: Printing");
  const Image page = RenderAt300Dpi(pdfs[0], data);
  ASSERT_FALSE(page.Empty());

  // One landscape sheet of the printer's media, the printable area turned with it: its left
  // along the sheet's bottom margin, its top along the left margin.
  EXPECT_NEAR(page.width, Pixels(media.length), 1);
  EXPECT_NEAR(page.height, Pixels(media.width), 1);
  const int across = Pixels(media.length - media.top - media.bottom);
  const int down = Pixels(media.width - media.left - media.right);
  const int width = across * 3 / 4;
  const int height = kPageHeight * width / kPageWidth;
  const int left = Pixels(media.bottom) + (across - width) / 2;
  const int top = Pixels(media.left) + (down - height) / 2;

  // The black margin's outer edges, through the middle of the image, within two pixels.
  const int middleX = left + width / 2, middleY = top + height / 2;
  auto firstDark = [&](int x, int y, int dx, int dy) {
    while (x >= 0 && y >= 0 && x < page.width && y < page.height && !Dark(page.At(x, y))) {
      x += dx;
      y += dy;
    }
    return dx != 0 ? x : y;
  };
  EXPECT_NEAR(firstDark(0, middleY, 1, 0), left, 2);
  EXPECT_NEAR(firstDark(page.width - 1, middleY, -1, 0), left + width - 1, 2);
  EXPECT_NEAR(firstDark(middleX, 0, 0, 1), top, 2);
  EXPECT_NEAR(firstDark(middleX, page.height - 1, 0, -1), top + height - 1, 2);
  const int margin = 6 * width / 856;
  EXPECT_TRUE(Dark(page.At(left + margin / 2, middleY)));
  EXPECT_TRUE(Dark(page.At(middleX, top + margin / 2)));

  // Inside: the coloured region in its colour, paper elsewhere pure white.
  auto printed = [&](int x, int y) {
    return page.At(left + ((x + 6) * 2 + 1) * width / (856 * 2),
                   top + ((y + 6) * 2 + 1) * height / (600 * 2));
  };
  EXPECT_TRUE(Near(printed(seedX, seedY), colour, 3))
      << std::hex << printed(seedX, seedY) << " is not " << colour;
  int paperX = 0, paperY = 0;
  ASSERT_TRUE(FindDeepPixel(
      4,
      [&](int x, int y) {
        const int at = y * kPageWidth + x;
        return indices[at] == kPaper && !inRegion[at];
      },
      &paperX, &paperY));
  EXPECT_EQ(printed(paperX, paperY), 0xFFFFFFu);
  int lineX = 0, lineY = 0;
  if (FindDeepPixel(
          1, [&](int x, int y) { return indices[y * kPageWidth + x] == kOutline; }, &lineX,
          &lineY)) {
    EXPECT_TRUE(Dark(printed(lineX, lineY)));
  }
  EXPECT_EQ(page.At(2, 2), 0xFFFFFFu);  // paper outside the image

  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

}  // namespace
