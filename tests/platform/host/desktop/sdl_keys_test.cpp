#include "platform/host/desktop/sdl_keys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  int virtualKey;  // 0: no Windows key
  int scanCode;
  bool extended;
};

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

// Letters and digits follow the layout (the key code); every other key its position.
TEST_P(SdlKeys, GiveTheWindowsVirtualKeyAndScanCode) {
  const KeyCase& key = GetParam();
  SDL_Keysym sym = {};
  sym.scancode = key.scancode;
  sym.sym = key.keycode;
  host::WindowsKey windows;
  ASSERT_EQ(host::WindowsKeyFromSdl(sym, windows), key.virtualKey != 0);
  if (key.virtualKey == 0) return;
  EXPECT_EQ(windows.virtualKey, key.virtualKey);
  EXPECT_EQ(windows.scanCode, key.scanCode);
  EXPECT_EQ(windows.extended, key.extended);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeys,
    ::testing::Values(KeyCase{SDL_SCANCODE_Q, SDLK_q, 'Q', 0x10, false},
                      KeyCase{SDL_SCANCODE_A, SDLK_q, 'Q', 0x1E, false},  // AZERTY
                      KeyCase{SDL_SCANCODE_1, SDLK_1, '1', 0x02, false},
                      KeyCase{SDL_SCANCODE_RETURN, SDLK_RETURN, 0x0D, 0x1C, false},
                      KeyCase{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0x0D, 0x1C, true},
                      KeyCase{SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0x21, 0x49, true},
                      KeyCase{SDL_SCANCODE_DOWN, SDLK_DOWN, 0x28, 0x50, true},
                      KeyCase{SDL_SCANCODE_F4, SDLK_F4, 0x73, 0x3E, false},
                      KeyCase{SDL_SCANCODE_LALT, SDLK_LALT, 0x12, 0x38, false},
                      KeyCase{SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0, 0, false}));

}  // namespace
