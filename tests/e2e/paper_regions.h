// Regions of paper on a page as the fill reaches them: paper pixels joined across edges. The
// page's pixels are numbered y * kPageWidth + x; the page shows at (kPageLeft, kPageTop).
#pragma once

#include <cstdint>
#include <vector>

#include "tests/e2e/program_run.h"

namespace paper {

const int kPageLeft = 90, kPageTop = 90, kPageWidth = 844, kPageHeight = 588;
const uint8_t kPaper = 225;  // the paper's colour index on a pristine page

struct Region {
  std::vector<int> pixels;
  int seedX = 0, seedY = 0;  // a pixel of it with paper all round for 8 pixels
};

// A region of 2,000 to 60,000 pixels, which fills quickly, of the page with these colour
// indices; false if the page has none.
bool ChooseRegion(const std::vector<uint8_t>& indices, Region* region);
// The first region of `least` to `most` pixels.
bool ChooseRegionOfSize(const std::vector<uint8_t>& indices, size_t least, size_t most,
                        Region* region);

// `image` with the region in `colour`, the page's top left corner being at (left, top) of it.
Image WithRegionIn(Image image, int left, int top, const Region& region, uint32_t colour);

// Waits until a click at the region's seed has filled it: the seed no longer shows
// `paperOnScreen` and every pixel of the region shows the seed's new colour. That colour, or
// `paperOnScreen` if the fill did not end within `seconds`.
uint32_t WaitForFilledRegion(ProgramRun& program, const Region& region, uint32_t paperOnScreen,
                             double seconds);

}  // namespace paper
