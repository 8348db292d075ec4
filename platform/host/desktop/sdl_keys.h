// SDL key events to Windows virtual-key codes and PC scan codes.
#pragma once

#include <SDL.h>

namespace host {

struct WindowsKey {
  int virtualKey = 0;
  int scanCode = 0;
  bool extended = false;
};

// False for keys that have no virtual-key code here.
bool WindowsKeyFromSdl(const SDL_Keysym& key, WindowsKey& out);

}  // namespace host
