// The steps of the printing tests with the real program: the book opened, a region coloured,
// the print dialog and its Print button, the end; and their fixture, with an Xvfb and a CUPS
// scheduler of the test's own (tests/print/local_cups.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/images.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/print/local_cups.h"
#include "tests/support/x_display.h"

constexpr uint32_t kCaptionColour = 10 << 16 | 36 << 8 | 106;
constexpr uint32_t kHighlightColour = kCaptionColour;  // of the chosen row
constexpr int kSwatchLeft = 15;  // the left column of swatches, 64 pixels square
constexpr int kSwatchTop = 109;
constexpr int kSwatchStep = 65;

bool Near(uint32_t a, uint32_t b, int tolerance);
bool Dark(uint32_t pixel);
bool WaitForScreenPixel(ProgramRun& program, int x, int y, uint32_t colour, double seconds);

// The pristine first page, and a region of paper on it to colour.
struct FirstPage {
  std::string pristine;
  std::vector<uint8_t> indices;
  paper::Region region;
  std::vector<bool> inRegion;
};

void ReadFirstPage(FirstPage* page);
void OpenBook(ProgramRun& program, const FirstPage& page, const std::string& name);
// Fills the region with a light colour, told apart from the black lines; the colour it shows.
uint32_t ColourRegion(ProgramRun& program, const FirstPage& page);
bool WaitForPrintDialog(ProgramRun& program);
// The dialog's Print button.
void ClickPrint(ProgramRun& program);
// P, then Print on Save as PDF (chosen), and the save dialog.
void OpenSaveDialog(ProgramRun& program);
// The dialog's pixels in a rectangle of it that are not its face: text drawn there.
int TextPixels(const Image& screen, int left, int top, int width, int height);
void Quit(ProgramRun& program);

class Printing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Ready()) << "Xvfb did not start"; }

  // A scheduler of the test's own; false (the test skipped or failed) when it does not start.
  bool StartCups(LocalCups::Queues queues = LocalCups::kPdfQueue) {
    cups_ = std::make_unique<LocalCups>(queues);
    if (!cups_->Ready() && geteuid() != 0) {
      skipped_ = cups_->Error();
      return false;
    }
    EXPECT_TRUE(cups_->Ready()) << cups_->Error();
    return cups_->Ready();
  }

  XDisplay display_;
  std::unique_ptr<LocalCups> cups_;
  std::string skipped_;
};

#define START_CUPS(...)                                \
  do {                                                 \
    if (!StartCups(__VA_ARGS__)) {                     \
      if (!skipped_.empty()) GTEST_SKIP() << skipped_; \
      return;                                          \
    }                                                  \
  } while (false)
