// What the platform's own dialogs share, in pixels: the caption bar, the margin, a line of text
// and the push buttons. Each dialog's layout header places the rest.
#pragma once

namespace comdlg {

constexpr int kCaptionHeight = 24;
constexpr int kMargin = 16;
constexpr int kLineHeight = 22;
constexpr int kButtonWidth = 96;  // room for the longest translation of Cancel, Print, Save
constexpr int kButtonHeight = 26;

// The default button and Cancel sit side by side about the middle of a dialog this wide.
constexpr int DefaultButtonLeft(int dialogWidth) { return dialogWidth / 2 - kButtonWidth - 6; }
constexpr int CancelButtonLeft(int dialogWidth) { return dialogWidth / 2 + 6; }

}  // namespace comdlg
