/*
 * Steps shared by the printing and picture tests: they drive the program with keys and clicks and
 * judge its progress from screenshots. ReadFirstPage must fill the FirstPage before OpenBook and
 * ColourRegion use it, and the book must be open before a region is coloured or a dialog asked
 * for. The ASSERT checks end only the step they are in, so callers wrap such steps in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/e2e/print_steps.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/comdlg/print_dialog_layout.h"
#include "platform/comdlg/save_dialog_layout.h"
#include "tests/e2e/expected_screens.h"

namespace {

namespace layout = comdlg::print_layout;
namespace save_layout = comdlg::save_layout;
using paper::kPageHeight;
using paper::kPageLeft;
using paper::kPageTop;
using paper::kPageWidth;

// Returned as a signed int so that the difference of two channels can go below zero.
int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

}  // namespace

// Each of the three low bytes may differ by up to the tolerance itself; the top byte is ignored.
// With tolerance 4, 0x10 and 0x14 are near, 0x10 and 0x15 are not.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  }
  return true;
}

bool Dark(uint32_t pixel) {
  return Channel(pixel, 0) < 64 && Channel(pixel, 8) < 64 && Channel(pixel, 16) < 64;
}

bool WaitForScreenPixel(ProgramRun& program, int x, int y, uint32_t colour, double seconds) {
  // Ten tries a second, so 15 seconds gives 150 tries; the time taken by the screenshots comes on
  // top.
  for (int tries = 0; tries < seconds * 10; ++tries) {
    const Image screen = program.Screen();
    if (!screen.Empty() && screen.At(x, y) == colour) return true;
    usleep(100000);
  }
  return false;
}

void ReadFirstPage(FirstPage* page) {
  page->pristine = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  ReadPage(page->pristine, &page->indices);
  ASSERT_EQ(page->indices.size(), static_cast<size_t>(kPageWidth * kPageHeight));
  ASSERT_TRUE(paper::ChooseRegion(page->indices, &page->region));
  // The same region as a mask, for looking up a pixel without searching the list.
  page->inRegion.assign(page->indices.size(), false);
  for (int pixel : page->region.pixels) page->inRegion[pixel] = true;
}

void OpenBook(ProgramRun& program, const FirstPage& page, const std::string& name) {
  ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 15, name + "_intro"));
  program.Key("Return");
  ASSERT_TRUE(
      program.WaitForRegion(0, 0, ExpectedColouringScreen(page.pristine, 1), 15, name + "_page"));
}

// Fills the region with a light colour (the fourth swatch of the left column), told apart from
// the black lines; the colour it shows.
uint32_t ColourRegion(ProgramRun& program, const FirstPage& page) {
  const int seedX = page.region.seedX, seedY = page.region.seedY;
  program.Click(kSwatchLeft + 32, kSwatchTop + 3 * kSwatchStep + 32);
  usleep(500000);
  // Read before the click that fills, since the wait tells a fill by the seed's change from this
  // colour.
  const uint32_t paperOnScreen = program.Screen().At(kPageLeft + seedX, kPageTop + seedY);
  program.Click(kPageLeft + seedX, kPageTop + seedY);
  const uint32_t colour = paper::WaitForFilledRegion(program, page.region, paperOnScreen, 45);
  // The wait gives back the paper's colour when time runs out, so equality here means no complete
  // fill was seen.
  EXPECT_NE(colour, paperOnScreen) << "the region was not filled";
  EXPECT_FALSE(Dark(colour)) << std::hex << colour;
  return colour;
}

bool WaitForPrintDialog(ProgramRun& program) {
  return WaitForScreenPixel(program, layout::kLeft + 4, layout::kTop + 4, kCaptionColour, 15);
}

// The dialog's Print button.
void ClickPrint(ProgramRun& program) {
  program.Click(layout::kLeft + layout::kPrintLeft + layout::kButtonWidth / 2,
                layout::kTop + layout::kButtonsTop + layout::kButtonHeight / 2);
}

void Quit(ProgramRun& program) {
  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

// The dialog's pixels in a rectangle of it that are not its face: text drawn there.
int TextPixels(const Image& screen, int left, int top, int width, int height) {
  // The face colour is sampled near the dialog's bottom left corner, which must be free of text
  // and buttons. The rectangle counts from the dialog's corner, so a caller looking at something
  // elsewhere on the screen subtracts kLeft and kTop first.
  const uint32_t face = screen.At(layout::kLeft + 4, layout::kTop + layout::kHeight - 4);
  int count = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (screen.At(layout::kLeft + x, layout::kTop + y) != face) ++count;
    }
  }
  return count;
}

void OpenSaveDialog(ProgramRun& program) {
  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  ClickPrint(program);
  // The save dialog is recognised by the same caption colour as the print dialog, but at its own
  // position.
  ASSERT_TRUE(WaitForScreenPixel(program, save_layout::kLeft + 4, save_layout::kTop + 4,
                                 kCaptionColour, 15))
      << "no save dialog";
}
