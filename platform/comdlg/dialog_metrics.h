// What the platform's own dialogs share, in pixels: the caption bar, the margin, a line of text
// and the push buttons. Each dialog's layout header places the rest.
#pragma once

namespace comdlg {

constexpr int kCaptionHeight = 24;
constexpr int kMargin = 16;
constexpr int kLineHeight = 22;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

}  // namespace comdlg
