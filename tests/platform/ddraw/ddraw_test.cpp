// DirectDraw's results and the display mode it sets and restores.
#include <gtest/gtest.h>

#include "platform/winapi.h"
#ifndef _WIN32
#include "platform/host/recording/display_record.h"
#endif

namespace {

// Whether the display shows the program in full screen; Linux only (true elsewhere).
bool FullScreen(bool expected) {
#ifndef _WIN32
  return host::Recording()->IsFullScreen() == expected;
#else
  (void)expected;
  return true;
#endif
}

LPDIRECTDRAW Create() {
  LPDIRECTDRAW directDraw = nullptr;
  EXPECT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
  return directDraw;
}

TEST(DirectDraw, CreateRefusesAggregation) {
  LPDIRECTDRAW directDraw = nullptr;
  IUnknown* outer = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(DirectDrawCreate(nullptr, &directDraw, outer), CLASS_E_NOAGGREGATION);
}

TEST(DirectDraw, CooperativeLevels) {
  struct Case {
    DWORD flags;
    HRESULT result;
  };
  LPDIRECTDRAW directDraw = Create();
  for (const Case& level :
       {Case{DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},  // needs a window
        Case{DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS}, Case{DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
        Case{0, DDERR_INVALIDPARAMS}, Case{DDSCL_NORMAL, DD_OK}}) {
    EXPECT_EQ(directDraw->SetCooperativeLevel(nullptr, level.flags), level.result) << level.flags;
  }
  directDraw->Release();
}

#ifndef _WIN32
// Here the program's mode is the only one: it is the host display's full screen.
TEST(DirectDraw, OnlyTheProgramsModeIsOffered) {
  LPDIRECTDRAW directDraw = Create();
  EXPECT_EQ(directDraw->SetDisplayMode(640, 480, 32), DDERR_INVALIDMODE);
  EXPECT_EQ(directDraw->SetDisplayMode(1024, 768, 16), DDERR_INVALIDMODE);
  EXPECT_TRUE(FullScreen(false));
  EXPECT_EQ(directDraw->SetDisplayMode(1024, 768, 32), DD_OK);
  EXPECT_TRUE(FullScreen(true));
  EXPECT_EQ(directDraw->RestoreDisplayMode(), DD_OK);
  EXPECT_TRUE(FullScreen(false));
  EXPECT_EQ(directDraw->Release(), 0u);
}
#endif

TEST(DirectDraw, RestoreWithoutModeDoesNothing) {
  LPDIRECTDRAW owner = Create();
  LPDIRECTDRAW other = Create();
  EXPECT_EQ(other->RestoreDisplayMode(), DD_OK);
  ASSERT_EQ(owner->SetDisplayMode(1024, 768, 32), DD_OK);
  EXPECT_EQ(other->RestoreDisplayMode(), DD_OK);  // it set no mode: the owner's stays
  EXPECT_TRUE(FullScreen(true));
  other->Release();
  EXPECT_TRUE(FullScreen(true));
  owner->RestoreDisplayMode();
  owner->Release();
}

TEST(DirectDraw, ReleaseRestoresTheMode) {
  LPDIRECTDRAW directDraw = Create();
  ASSERT_EQ(directDraw->SetDisplayMode(1024, 768, 32), DD_OK);
  EXPECT_EQ(directDraw->AddRef(), 2u);
  EXPECT_EQ(directDraw->Release(), 1u);
  EXPECT_TRUE(FullScreen(true));
  EXPECT_EQ(directDraw->Release(), 0u);
  EXPECT_TRUE(FullScreen(false));
}

}  // namespace
