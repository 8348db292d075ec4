// Allocations that fail: the page operations stop where they are, log it, and never write
// through a null pointer. The nothrow allocations of this test program can be made to fail.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "page/load_pages.h"
#include "page/region_fill.h"
#include "platform/host/recording/effect_record.h"
#include "shell/base/diagnostics.h"
#include "tests/page/page_file_builder.h"
#include "tests/page/scratch_directory.h"
#include "tests/page/test_waves.h"

namespace {

// Nothrow allocations that still succeed; below 0 there is no limit.
int allocationsLeft = -1;

void* AllocateOrFail(std::size_t size, bool array) noexcept {
  if (allocationsLeft == 0) return nullptr;
  if (allocationsLeft > 0) --allocationsLeft;
  try {
    return array ? ::operator new[](size) : ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrFail(size, false);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateOrFail(size, true);
}

namespace {

using namespace page_file;

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(StartLog(), 1);
    InstallTestWaves();
    WriteBytes("p.QL2", IndexPageFile(WIDTH, HEIGHT, Bytes(WIDTH * HEIGHT, BLANK_INDEX)));
    ASSERT_EQ(page.LoadCOL("p.QL2"), 1);
    host::ClearRecordedEffects();
  }
  void TearDown() override { allocationsLeft = -1; }
  int Count(BYTE index) { return std::count(page.m_lpDib, page.m_lpDib + WIDTH * HEIGHT, index); }

  ScratchDirectory scratch;
  LoadPages page;
};

TEST_F(OutOfMemory, WalkStopsAtTheFirstNodeItCannotHave) {
  allocationsLeft = 101;  // the starting node and 100 more
  FloodWalk walk(page.m_lpDib, WIDTH, HEIGHT, 422, 294, 29);
  while (!walk.IsOver()) walk.TakePoint();
  EXPECT_EQ(walk.OutOfMemory(), 1);
  EXPECT_EQ(Count(29), 100);

  allocationsLeft = 0;
  FloodWalk without(page.m_lpDib, WIDTH, HEIGHT, 10, 10, 30);
  EXPECT_EQ(without.IsOver(), 1);
  EXPECT_EQ(without.OutOfMemory(), 1);
}

TEST_F(OutOfMemory, FillEndsEarlyAndSaysSo) {
  allocationsLeft = 5000;
  page.FillPicDib(nullptr, 422, 294, 29);
  allocationsLeft = -1;
  EXPECT_GT(Count(29), 0);
  EXPECT_GT(Count(BLANK_INDEX), 0);
  EXPECT_EQ(LoggedMessages().back(),
            "LoadPages::FillPicDib : no memory for the point queue, the fill stopped early");
}

TEST_F(OutOfMemory, ClearWithoutItsMaskLeavesThePageAndPlaysNothing) {
  std::memset(page.m_lpDib, 77, WIDTH * HEIGHT);
  allocationsLeft = 0;
  page.ClearPicDib(nullptr);
  allocationsLeft = -1;
  EXPECT_EQ(Count(77), WIDTH * HEIGHT);
  EXPECT_EQ(LoggedMessages().back(),
            "LoadPages::ClearPicDib : no memory for the mask, page not cleared");
  EXPECT_TRUE(host::RecordedEffects().empty());
}

TEST_F(OutOfMemory, LoadWithoutRoomForThePixelsKeepsThePage) {
  std::memset(page.m_lpDib, 77, WIDTH * HEIGHT);
  BYTE* const pixels = page.m_lpDib;
  allocationsLeft = 0;
  EXPECT_EQ(page.LoadCOL("p.QL2"), 0);
  allocationsLeft = -1;
  EXPECT_EQ(page.m_lpDib, pixels);
  EXPECT_EQ(Count(77), WIDTH * HEIGHT);
  EXPECT_EQ(LoggedMessages().back(), "LoadPages::LoadCOL : no memory for 844 x 588 pixels");
}

TEST_F(OutOfMemory, PrintWithoutItsImageGivesZero) {
  const RECT rcDraw = {0, 0, 856, 600};
  allocationsLeft = 0;
  EXPECT_EQ(page.PrintPicDibBottom(nullptr, rcDraw, rcDraw), 0);
  allocationsLeft = 1;
  EXPECT_EQ(page.PrintPicDibBottom(nullptr, rcDraw, rcDraw), 0);
  allocationsLeft = -1;
  EXPECT_EQ(LoggedMessages().back(), "LoadPages::PrintPicDibBottom : no memory for the work image");
}

}  // namespace
