// The save dialog's layout in pixels: the dialog, centred on the screen, with its labels on the
// left, the folder and the file name on the right, and a line for what stops the saving.
#pragma once

#include "platform/comdlg/dialog_metrics.h"
#include "platform/host/display.h"

namespace comdlg {
namespace save_layout {

using comdlg::kButtonHeight;
using comdlg::kButtonWidth;
using comdlg::kCaptionHeight;
using comdlg::kLineHeight;
using comdlg::kMargin;

constexpr int kWidth = 560;
constexpr int kHeight = 178;
constexpr int kLeft = (host::kDisplayWidth - kWidth) / 2;  // on the screen
constexpr int kTop = (host::kDisplayHeight - kHeight) / 2;
constexpr int kControlsLeft = 152;  // labels take the column before, in every language

constexpr int kFolderTop = 40;
constexpr int kNameTop = kFolderTop + kLineHeight + 10;
constexpr int kNameHeight = 28;
constexpr int kNoticeTop = kNameTop + kNameHeight + 6;
constexpr int kButtonsTop = kNoticeTop + kLineHeight + 8;
static_assert(kButtonsTop + kButtonHeight + kMargin == kHeight, "the buttons end the dialog");

}  // namespace save_layout
}  // namespace comdlg
