#include "tests/e2e/paper_regions.h"

#include <chrono>
#include <deque>
#include <thread>

namespace paper {
namespace {

bool IsPaper(const std::vector<uint8_t>& indices, int x, int y) {
  return x >= 0 && y >= 0 && x < kPageWidth && y < kPageHeight &&
         indices[static_cast<size_t>(y) * kPageWidth + x] == kPaper;
}

bool PaperAllRound(const std::vector<uint8_t>& indices, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (!IsPaper(indices, x + dx, y + dy)) return false;
    }
  }
  return true;
}

std::vector<int> ReachedFrom(const std::vector<uint8_t>& indices, int seedX, int seedY,
                             std::vector<bool>* reached) {
  std::vector<int> pixels = {seedY * kPageWidth + seedX};
  (*reached)[pixels[0]] = true;
  for (size_t next = 0; next < pixels.size(); ++next) {
    const int x = pixels[next] % kPageWidth, y = pixels[next] / kPageWidth;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
      const int nx = x + step[0], ny = y + step[1];
      if (!IsPaper(indices, nx, ny) || (*reached)[ny * kPageWidth + nx]) continue;
      (*reached)[ny * kPageWidth + nx] = true;
      pixels.push_back(ny * kPageWidth + nx);
    }
  }
  return pixels;
}

}  // namespace

bool ChooseRegion(const std::vector<uint8_t>& indices, Region* region) {
  return ChooseRegionOfSize(indices, 2000, 60000, region);
}

bool ChooseRegionOfSize(const std::vector<uint8_t>& indices, size_t least, size_t most,
                        Region* region) {
  if (indices.size() != static_cast<size_t>(kPageWidth) * kPageHeight) return false;
  std::vector<bool> reached(indices.size(), false);
  for (int y = 8; y < kPageHeight - 8; y += 7) {
    for (int x = 8; x < kPageWidth - 8; x += 7) {
      if (reached[y * kPageWidth + x] || !PaperAllRound(indices, x, y, 8)) continue;
      std::vector<int> pixels = ReachedFrom(indices, x, y, &reached);
      if (pixels.size() < least || pixels.size() > most) continue;
      region->pixels = std::move(pixels);
      region->seedX = x;
      region->seedY = y;
      return true;
    }
  }
  return false;
}

Image WithRegionIn(Image image, int left, int top, const Region& region, uint32_t colour) {
  for (int pixel : region.pixels) {
    image.pixels[static_cast<size_t>(top + pixel / kPageWidth) * image.width + left +
                 pixel % kPageWidth] = colour;
  }
  return image;
}

uint32_t WaitForFilledRegion(ProgramRun& program, const Region& region, uint32_t paperOnScreen,
                             double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    const Image screen = program.Screen();
    if (!screen.Empty()) {
      const uint32_t colour = screen.At(kPageLeft + region.seedX, kPageTop + region.seedY);
      bool filled = colour != paperOnScreen;
      for (size_t at = 0; filled && at < region.pixels.size(); ++at) {
        const int pixel = region.pixels[at];
        filled = screen.At(kPageLeft + pixel % kPageWidth, kPageTop + pixel / kPageWidth) == colour;
      }
      if (filled) return colour;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return paperOnScreen;
}

}  // namespace paper
