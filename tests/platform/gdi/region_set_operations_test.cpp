// Region: a set of pixels kept as disjoint rectangles.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>

#include "platform/gdi/region.h"

namespace {

constexpr int kSize = 24;
using Grid = std::array<std::array<bool, kSize>, kSize>;

Grid Pixels(const gdi::Region& region) {
  Grid grid{};
  for (const RECT& r : region.Rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      for (LONG x = r.left; x < r.right; ++x) {
        EXPECT_FALSE(grid[y][x]) << "rectangles overlap at " << x << "," << y;
        grid[y][x] = true;
      }
    }
  }
  return grid;
}

Grid Pixels(const RECT& r) { return Pixels(gdi::Region(r)); }

std::string Describe(const gdi::Region& region) {
  std::string text;
  for (const RECT& r : region.Rects()) {
    text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
            std::to_string(r.right) + "," + std::to_string(r.bottom) + ") ";
  }
  return text;
}

void ExpectWellFormed(const gdi::Region& region) {
  for (const RECT& r : region.Rects()) {
    EXPECT_LT(r.left, r.right) << Describe(region);
    EXPECT_LT(r.top, r.bottom) << Describe(region);
  }
}

enum class Op { Add, Subtract, Intersect };

struct Case {
  const char* name;
  RECT first;
  Op op;
  RECT second;
  int area;
  RECT bounds;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RegionCases : public ::testing::TestWithParam<Case> {};

TEST_P(RegionCases, GivesTheSetOfPixels) {
  const Case& c = GetParam();
  gdi::Region region(c.first);
  switch (c.op) {
    case Op::Add:
      region.Add(c.second);
      break;
    case Op::Subtract:
      region.Subtract(c.second);
      break;
    case Op::Intersect:
      region.Intersect(c.second);
      break;
  }
  ExpectWellFormed(region);
  const Grid got = Pixels(region);
  const Grid a = Pixels(c.first);
  const Grid b = Pixels(c.second);
  int area = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool want = c.op == Op::Add        ? a[y][x] || b[y][x]
                        : c.op == Op::Subtract ? a[y][x] && !b[y][x]
                                               : a[y][x] && b[y][x];
      EXPECT_EQ(got[y][x], want) << c.name << " at " << x << "," << y;
      EXPECT_EQ(region.Contains(POINT{x, y}), want) << c.name << " at " << x << "," << y;
      area += got[y][x];
    }
  }
  EXPECT_EQ(area, c.area);
  const RECT bounds = region.Bounds();
  EXPECT_EQ(bounds.left, c.bounds.left) << c.name;
  EXPECT_EQ(bounds.top, c.bounds.top) << c.name;
  EXPECT_EQ(bounds.right, c.bounds.right) << c.name;
  EXPECT_EQ(bounds.bottom, c.bounds.bottom) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RegionCases,
    ::testing::Values(
        Case{"add disjoint", {0, 0, 4, 4}, Op::Add, {10, 10, 12, 12}, 20, {0, 0, 12, 12}},
        Case{"add overlapping", {0, 0, 10, 10}, Op::Add, {5, 5, 15, 15}, 175, {0, 0, 15, 15}},
        Case{"add contained", {0, 0, 10, 10}, Op::Add, {2, 2, 4, 4}, 100, {0, 0, 10, 10}},
        Case{"add empty", {0, 0, 10, 10}, Op::Add, {5, 5, 5, 9}, 100, {0, 0, 10, 10}},
        Case{"add touching", {0, 0, 5, 5}, Op::Add, {5, 0, 10, 5}, 50, {0, 0, 10, 5}},
        Case{"subtract hole", {0, 0, 10, 10}, Op::Subtract, {3, 3, 6, 6}, 91, {0, 0, 10, 10}},
        Case{"subtract edge", {0, 0, 10, 10}, Op::Subtract, {0, 0, 10, 4}, 60, {0, 4, 10, 10}},
        Case{"subtract all", {2, 2, 6, 6}, Op::Subtract, {0, 0, 20, 20}, 0, {0, 0, 0, 0}},
        Case{"subtract disjoint", {0, 0, 4, 4}, Op::Subtract, {8, 8, 9, 9}, 16, {0, 0, 4, 4}},
        Case{"intersect", {0, 0, 10, 10}, Op::Intersect, {5, 5, 15, 15}, 25, {5, 5, 10, 10}},
        Case{"intersect disjoint", {0, 0, 4, 4}, Op::Intersect, {5, 5, 8, 8}, 0, {0, 0, 0, 0}},
        Case{"empty start", {4, 4, 4, 4}, Op::Add, {1, 1, 3, 2}, 2, {1, 1, 3, 2}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// Long random sequences of every operation against a plain grid of booleans.
TEST(RegionSetOperations, MatchAPixelGridOverRandomSequences) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> coordinate(0, kSize);
  const auto randomRect = [&] {
    int x0 = coordinate(random), x1 = coordinate(random), y0 = coordinate(random),
        y1 = coordinate(random);
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    return RECT{x0, y0, x1, y1};
  };
  for (int run = 0; run < 200; ++run) {
    gdi::Region region;
    Grid model{};
    for (int step = 0; step < 12; ++step) {
      const RECT r = randomRect();
      const Grid pixels = Pixels(r);
      const int op = static_cast<int>(random() % 4);
      gdi::Region other(r);
      other.Add(randomRect());
      const Grid otherPixels = Pixels(other);
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          switch (op) {
            case 0:
              model[y][x] = model[y][x] || pixels[y][x];
              break;
            case 1:
              model[y][x] = model[y][x] && !pixels[y][x];
              break;
            case 2:
              model[y][x] = model[y][x] && otherPixels[y][x];
              break;
            case 3:
              model[y][x] = model[y][x] || otherPixels[y][x];
              break;
          }
        }
      }
      switch (op) {
        case 0:
          region.Add(r);
          break;
        case 1:
          region.Subtract(r);
          break;
        case 2:
          region.Intersect(other);
          break;
        case 3:
          region.Add(other);
          break;
      }
      ExpectWellFormed(region);
      ASSERT_EQ(Pixels(region), model)
          << "run " << run << " step " << step << ": " << Describe(region);
    }
  }
}

TEST(RegionSetOperations, OffsetMovesEveryPixel) {
  gdi::Region region(RECT{0, 0, 4, 4});
  region.Add(RECT{6, 6, 8, 8});
  region.Offset(10, -2);
  EXPECT_TRUE(region.Contains(POINT{10, -2}));
  EXPECT_TRUE(region.Contains(POINT{17, 5}));
  EXPECT_FALSE(region.Contains(POINT{14, 0}));
  const RECT bounds = region.Bounds();
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.top, -2);
  EXPECT_EQ(bounds.right, 18);
  EXPECT_EQ(bounds.bottom, 6);
}

TEST(RegionSetOperations, SubtractingOrAddingItselfIsSafe) {
  gdi::Region region(RECT{0, 0, 5, 5});
  region.Add(RECT{3, 3, 9, 9});
  region.Add(region);
  EXPECT_EQ(Pixels(region), [] {
    gdi::Region expected(RECT{0, 0, 5, 5});
    expected.Add(RECT{3, 3, 9, 9});
    return Pixels(expected);
  }());
  region.Subtract(region);
  EXPECT_TRUE(region.IsEmpty());
}

TEST(RegionSetOperations, NeighboursMergeSoTheListStaysShort) {
  gdi::Region region;
  for (int x = 0; x < 20; ++x) region.Add(RECT{x, 0, x + 1, 10});
  EXPECT_EQ(region.Rects().size(), 1u);
}

}  // namespace
