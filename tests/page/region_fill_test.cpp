// The flood fill: which pixels take the colour, how many points the walk takes and how many
// frames that makes, and the whole animated fill with its sounds.
#include "page/region_fill.h"

#include <gtest/gtest.h>

#include "page/load_pages.h"
#include "platform/host/recording/effect_record.h"
#include "tests/page/page_file_builder.h"
#include "tests/page/scratch_directory.h"
#include "tests/page/small_page.h"
#include "tests/page/test_waves.h"

namespace {

struct WalkCount {
  int points = 0;
  int frames = 0;
};

WalkCount WalkToTheEnd(FloodWalk& walk) {
  WalkCount count;
  FillFrameRule frameRule;
  while (!walk.IsOver()) {
    EXPECT_EQ(walk.TakePoint(), 1);
    ++count.points;
    if (frameRule.FrameDue()) ++count.frames;
  }
  return count;
}

struct FillCase {
  const char* name;
  std::vector<std::string> before;
  int x, y;
  std::vector<std::string> after;
};

TEST(FloodWalk, ColoursTheRegionUpToOutlinesEdgesAndTheFillColour) {
  const FillCase cases[] = {
      {"region painted A turns B, the other side of the outline stays",
       {"######....", "#AAAA#....", "#A..A#....", "######...."},
       2,
       2,
       {"######....", "#BBBB#....", "#BBBB#....", "######...."}},
      {"a part already B is not crossed",
       {"#...B.....", "#...B.....", "#...B.....", "#...B....."},
       1,
       1,
       {"#BBBB.....", "#BBBB.....", "#BBBB.....", "#BBBB....."}},
      {"the fill stops at the page's edges", {"..#", "..#", "###"}, 0, 0, {"BB#", "BB#", "###"}},
      {"a start walled in by outline and fill colour stays as it was",
       {".#.", "#AB", ".#."},
       1,
       1,
       {".#.", "#AB", ".#."}},
      {"the start is coloured once a neighbour reaches it",
       {"###", "#A.", "###"},
       1,
       1,
       {"###", "#BB", "###"}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    SmallPage page(c.before);
    FloodWalk walk(page.pixels.data(), page.width, page.height, c.x, c.y, COLOUR_B);
    WalkToTheEnd(walk);
    EXPECT_EQ(page.Rows(), c.after);
  }
}

TEST(FloodWalk, BlankPageFromItsCentreTakes496273PointsAnd198Frames) {
  std::vector<BYTE> pixels(844 * 588, BLANK_INDEX);
  FloodWalk walk(pixels.data(), 844, 588, 422, 294, 29);
  WalkCount count = WalkToTheEnd(walk);
  EXPECT_EQ(count.points, 496273);
  EXPECT_EQ(count.frames, 198);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 29), 844 * 588);
}

TEST(FloodWalk, FramesComeEvery2501Points) {
  // A region of n pixels inside an outline: the walk takes n + 1 points.
  const struct {
    int regionPixels;
    int frames;
  } cases[] = {{2499, 0}, {2500, 1}, {5001, 2}, {5002, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.regionPixels);
    const int width = c.regionPixels + 2;
    std::vector<BYTE> pixels(width * 3, OUTLINE_INDEX);
    for (int x = 1; x <= c.regionPixels; ++x) pixels[width + x] = BLANK_INDEX;
    FloodWalk walk(pixels.data(), width, 3, 1, 1, 29);
    WalkCount count = WalkToTheEnd(walk);
    EXPECT_EQ(count.points, c.regionPixels + 1);
    EXPECT_EQ(count.frames, c.frames);
  }
}

}  // namespace

namespace {

using namespace page_file;

bool IsFillSound(const void* image) {
  for (int id = WAVE_FILL_FIRST; id <= WAVE_FILL_LAST; ++id) {
    if (image == waveData[id]) return true;
  }
  return false;
}

class FillPicDibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallTestWaves();
    host::ClearRecordedEffects();
  }
  template <typename IndexAt>
  void Load(IndexAt indexAt) {
    WriteBytes("p.QL2", IndexPageFile(WIDTH, HEIGHT, PagePixels(WIDTH, HEIGHT, indexAt)));
    ASSERT_EQ(page.LoadCOL("p.QL2"), 1);
  }
  int Count(BYTE index) { return std::count(page.m_lpDib, page.m_lpDib + WIDTH * HEIGHT, index); }

  ScratchDirectory scratch;
  LoadPages page;
};

TEST_F(FillPicDibTest, ShortFillPlaysOneFillSoundToItsEnd) {
  // A 10 x 10 box of paper inside an outline, on a page of colour 77.
  Load([](int x, int y) -> BYTE {
    if (x >= 100 && x < 110 && y >= 100 && y < 110) return BLANK_INDEX;
    if (x >= 99 && x <= 110 && y >= 99 && y <= 110) return OUTLINE_INDEX;
    return 77;
  });
  page.FillPicDib(nullptr, 105, 105, 29);
  EXPECT_EQ(Count(29), 100);
  EXPECT_EQ(Count(BLANK_INDEX), 0);
  EXPECT_EQ(Count(77), WIDTH * HEIGHT - 144);
  std::vector<host::EffectEvent> events = host::RecordedEffects();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, host::EffectEventKind::Started);
  EXPECT_TRUE(IsFillSound(events[0].image));
}

TEST_F(FillPicDibTest, LongFillLoopsItsSoundUntilItEnds) {
  Load([](int, int) { return BLANK_INDEX; });
  page.FillPicDib(nullptr, 422, 294, 29);
  EXPECT_EQ(Count(29), WIDTH * HEIGHT);
  std::vector<host::EffectEvent> events = host::RecordedEffects();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, host::EffectEventKind::Started);
  EXPECT_TRUE(IsFillSound(events[0].image));
  EXPECT_EQ(events[1].kind, host::EffectEventKind::Looped);
  EXPECT_EQ(events[1].image, waveData[WAVE_FILL_LOOP]);
  EXPECT_EQ(events[2].kind, host::EffectEventKind::Stopped);
}

}  // namespace
