// Where the 1024 x 768 screen goes on an output of any size, and how it is scaled there: as
// large as fits with 4:3 kept and equal black bars; sharp at any factor (nearest neighbour up to
// the next whole multiple, then linear down to the size: the sharp-bilinear technique), so that
// lines stay even. Output points map back to screen points through the same placement.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

struct ScreenPlacement {
  int outputWidth = 0;
  int outputHeight = 0;
  int x = 0;  // the picture's rectangle on the output, in output pixels
  int y = 0;
  int width = 0;
  int height = 0;

  static ScreenPlacement For(int outputWidth, int outputHeight);
  // The screen point under output pixel (outputX, outputY), kept on the screen.
  void ToScreen(int outputX, int outputY, int& screenX, int& screenY) const;
};

// Where a window goes on the desktop (--window), in desktop pixels.
struct DesktopRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
struct FrameExtents {  // what the window manager's frame adds on each side
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};
// The window's rectangle, without its frame, for the largest 4:3 window of at most 1024 x 768
// whose frame fits `workArea`, centred there.
DesktopRect WindowInWorkArea(const DesktopRect& workArea, const FrameExtents& frame);

// Columns left..right and rows top..bottom (inclusive) of the screen or of the scaled picture.
struct PixelArea {
  int left;
  int top;
  int right;
  int bottom;
  bool Empty() const { return right < left || bottom < top; }
};

// The picture of the screen at the placement's size.
class ScreenScaler {
 public:
  void Resize(int width, int height);
  int Width() const { return static_cast<int>(columns_.size()); }
  int Height() const { return static_cast<int>(rows_.size()); }

  // Scales the screen's pixels in `area` (0x00RRGGBB, 1024 a row) into the picture's pixels they
  // reach, which ScaledArea gives: `out` is the first of them, `pitch` pixels a row.
  void Scale(const uint32_t* screen, const PixelArea& area, uint32_t* out, int pitch) const;
  PixelArea ScaledArea(const PixelArea& area) const;

 private:
  // One output pixel along an axis: the two screen pixels it lies between and the weight of
  // the second, in 1/256.
  struct Tap {
    int first;
    int second;
    int weight;
  };
  static std::vector<Tap> Taps(int screenSize, int size);
  bool OneToOne() const;
  // The picture's pixels along an axis whose taps reach screen pixels first..last.
  static void Reached(const std::vector<Tap>& taps, int first, int last, int& outFirst,
                      int& outLast);

  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  mutable std::vector<uint32_t> across_[2];  // Scale's two screen rows scaled across
};

}  // namespace host
