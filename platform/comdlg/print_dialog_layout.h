// The print dialog's layout in pixels: the dialog, centred on the screen, with its labels on the
// left, its controls on the right and a line for the print server's state.
#pragma once

#include "platform/comdlg/dialog_metrics.h"
#include "platform/host/display.h"

namespace comdlg {
namespace print_layout {

using comdlg::kButtonHeight;
using comdlg::kButtonWidth;
using comdlg::kCaptionHeight;
using comdlg::kLineHeight;
using comdlg::kMargin;

constexpr int kWidth = 560;  // room for the printers' descriptions
constexpr int kHeight = 394;
constexpr int kLeft = (host::kDisplayWidth - kWidth) / 2;  // on the screen
constexpr int kTop = (host::kDisplayHeight - kHeight) / 2;
constexpr int kControlsLeft = 128;  // labels take the column before

constexpr int kPrinterRows = 5;
constexpr int kPrintersTop = 40;
constexpr int kPrintersHeight = 4 + kLineHeight * kPrinterRows;
constexpr int kCopiesTop = kPrintersTop + kPrintersHeight + 12;
constexpr int kCopiesWidth = 120;
constexpr int kCopiesHeight = 28;
constexpr int kOrientationTop = kCopiesTop + kCopiesHeight + 12;
constexpr int kOrientationWidth = 160;
constexpr int kOrientationHeight = 4 + kLineHeight * 2;
constexpr int kPaperTop = kOrientationTop + kOrientationHeight + 12;
constexpr int kPaperWidth = 320;  // room for the translations of "As the printer is set"
constexpr int kPaperHeight = 4 + kLineHeight * 2;
constexpr int kNoticeTop = kPaperTop + kPaperHeight + 8;  // one line
constexpr int kButtonsTop = kNoticeTop + kLineHeight + 8;
constexpr int kPrintLeft = DefaultButtonLeft(kWidth);
static_assert(kButtonsTop + kButtonHeight + kMargin == kHeight, "the buttons end the dialog");

}  // namespace print_layout
}  // namespace comdlg
