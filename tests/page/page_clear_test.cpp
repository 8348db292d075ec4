// The clear: every colour back to paper, the outline kept, in waves that grow a diamond from the
// page's centre.
#include "page/page_clear.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "page/load_pages.h"
#include "platform/host/recording/effect_record.h"
#include "tests/page/page_file_builder.h"
#include "tests/page/scratch_directory.h"
#include "tests/page/test_waves.h"

namespace {

const int WIDTH = 844;
const int HEIGHT = 588;

// Colours everywhere, with outline on every ninth column.
BYTE ColourfulIndex(int x, int y) { return x % 9 == 0 ? OUTLINE_INDEX : 1 + (x + y) % 224; }

std::vector<BYTE> ColourfulPage() {
  std::vector<BYTE> pixels(WIDTH * HEIGHT);
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) pixels[(HEIGHT - 1 - y) * WIDTH + x] = ColourfulIndex(x, y);
  }
  return pixels;
}

BYTE At(const std::vector<BYTE>& pixels, int x, int y) {
  return pixels[(HEIGHT - 1 - y) * WIDTH + x];
}

int DistanceFromSeed(int x, int y) {
  return std::abs(x - CLEAR_SEED_X) + std::abs(y - CLEAR_SEED_Y);
}

TEST(ClearWalk, ClearsAFullPageIn120WavesKeepingTheOutline) {
  std::vector<BYTE> pixels = ColourfulPage();
  std::vector<BYTE> mask(WIDTH * HEIGHT, CLEAR_MASK_UNREACHED);
  ClearWalk walk(pixels.data(), mask.data(), WIDTH, HEIGHT);
  int waves = 0;
  while (!walk.IsOver()) {
    ASSERT_EQ(walk.RunWave(), 1);
    ++waves;
    if (waves == 60) {
      // The cleared area is a diamond of radius 360 (the wave's last point) round the seed,
      // reaching one step further where that point's neighbours were queued.
      for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
          const int distance = DistanceFromSeed(x, y);
          const BYTE original = ColourfulIndex(x, y);
          const BYTE cleared = original == OUTLINE_INDEX ? OUTLINE_INDEX : BLANK_INDEX;
          if (distance <= 360) {
            ASSERT_EQ(At(pixels, x, y), cleared) << x << ", " << y;
          } else if (distance > 361) {
            ASSERT_EQ(At(pixels, x, y), original) << x << ", " << y;
          }
        }
      }
    }
  }
  EXPECT_EQ(waves, 120);
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      ASSERT_EQ(At(pixels, x, y),
                ColourfulIndex(x, y) == OUTLINE_INDEX ? OUTLINE_INDEX : BLANK_INDEX)
          << x << ", " << y;
    }
  }
  EXPECT_EQ(std::count(mask.begin(), mask.end(), CLEAR_MASK_REACHED), WIDTH * HEIGHT);
}

TEST(ClearWalk, SmallestPageIsClearedToo) {
  const int width = 424;
  const int height = 295;
  std::vector<BYTE> pixels(width * height, 77);
  std::vector<BYTE> mask(width * height, CLEAR_MASK_UNREACHED);
  ClearWalk walk(pixels.data(), mask.data(), width, height);
  while (!walk.IsOver()) ASSERT_EQ(walk.RunWave(), 1);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), BLANK_INDEX), width * height);
}

}  // namespace

namespace {

TEST(ClearPicDib, ClearsThePageWithItsSoundsAndKeepsTheMask) {
  ScratchDirectory scratch;
  LoadPages page;
  std::vector<BYTE> colourful = ColourfulPage();
  page_file::WriteBytes("p.QL2", page_file::IndexPageFile(WIDTH, HEIGHT, colourful));
  ASSERT_EQ(page.LoadCOL("p.QL2"), 1);
  InstallTestWaves();
  host::ClearRecordedEffects();

  page.ClearPicDib(nullptr);
  for (int i = 0; i < WIDTH * HEIGHT; ++i) {
    ASSERT_EQ(page.m_lpDib[i], colourful[i] == OUTLINE_INDEX ? OUTLINE_INDEX : BLANK_INDEX) << i;
  }
  ASSERT_NE(page.m_lpDibWork, nullptr);
  EXPECT_EQ(std::count(page.m_lpDibWork, page.m_lpDibWork + WIDTH * HEIGHT, CLEAR_MASK_REACHED),
            WIDTH * HEIGHT);
  // The clear takes 121 frames, over a tick each: the loop takes over from the clear sound.
  std::vector<host::EffectEvent> events = host::RecordedEffects();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, host::EffectEventKind::Started);
  EXPECT_EQ(events[0].image, waveData[WAVE_CLEAR]);
  EXPECT_EQ(events[1].kind, host::EffectEventKind::Looped);
  EXPECT_EQ(events[1].image, waveData[WAVE_CLEAR_LOOP]);
  EXPECT_EQ(events[2].kind, host::EffectEventKind::Stopped);
}

}  // namespace
