// GlobalAlloc's flags, locking and sizes; LocalAlloc.
#include <gtest/gtest.h>

#include <string>

#include "platform/winapi.h"

namespace {

struct Allocation {
  const char* name;
  UINT flags;
  bool moveable;
  bool zeroed;
};

class GlobalAllocFlags : public testing::TestWithParam<Allocation> {};

TEST_P(GlobalAllocFlags, LockSizeAndContents) {
  HGLOBAL memory = GlobalAlloc(GetParam().flags, 100);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(GlobalSize(memory), 100u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(memory));
  ASSERT_NE(bytes, nullptr);
  // A fixed block's handle is its address; a moveable block's is not.
  EXPECT_EQ(bytes == memory, !GetParam().moveable);
  if (GetParam().zeroed) {
    for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0) << i;
  }
  bytes[99] = 0x5A;
  GlobalUnlock(memory);
  EXPECT_EQ(GlobalFree(memory), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Flags, GlobalAllocFlags,
                         testing::Values(Allocation{"Fixed", GMEM_FIXED, false, false},
                                         Allocation{"FixedZeroed", GPTR, false, true},
                                         Allocation{"Moveable", GMEM_MOVEABLE, true, false},
                                         Allocation{"MoveableZeroed", GHND, true, true}),
                         [](const testing::TestParamInfo<Allocation>& info) {
                           return std::string(info.param.name);
                         });

TEST(GlobalMemory, GlobalUnlockCountsLocks) {
  HGLOBAL memory = GlobalAlloc(GHND, 16);
  void* first = GlobalLock(memory);
  EXPECT_EQ(GlobalLock(memory), first);
  EXPECT_TRUE(GlobalUnlock(memory));  // still locked once
  SetLastError(ERROR_INVALID_DATA);
  EXPECT_FALSE(GlobalUnlock(memory));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_FALSE(GlobalUnlock(memory));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  GlobalFree(memory);
}

TEST(GlobalMemory, ZeroSizedMoveableBlockIsDiscarded) {
  HGLOBAL memory = GlobalAlloc(GHND, 0);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(GlobalLock(memory), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISCARDED));
  EXPECT_EQ(GlobalSize(memory), 0u);
  EXPECT_EQ(GlobalFree(memory), nullptr);
}

TEST(LocalMemory, AllocateAndFree) {
  auto* bytes = static_cast<unsigned char*>(LocalAlloc(LPTR, 32));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 32; ++i) ASSERT_EQ(bytes[i], 0);
  EXPECT_EQ(LocalFree(bytes), nullptr);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
}

}  // namespace
