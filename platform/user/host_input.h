// The host's input events as window messages. Keyboard and mouse events wait in the queue as the
// host gave them and are addressed when taken: the mouse to the capture window or the window
// under it, keys to the focus window, as of that moment. Focus changes, minimising, close
// requests and the session's end act at once.
#pragma once

#include "platform/user/user.h"

namespace user {

struct InputRecord {
  enum class Kind { MouseMove, MouseButton, Key, Character, Wheel };
  Kind kind = Kind::MouseMove;
  POINT point = {0, 0};  // the mouse position on the screen
  int button = 0;
  bool down = false;
  WPARAM mouseKeys = 0;  // MK_ flags at the time of the event
  int virtualKey = 0;
  LPARAM keyFlags = 0;          // repeat count, scan code, context and transition bits
  bool alt = false;             // a system key: Alt held (without Control), or F10
  unsigned char character = 0;  // a byte of typed text
  int wheel = 0;                // in WHEEL_DELTA units
  DWORD time = 0;
};

// Takes every event the host has waiting.
void PumpHostEvents();
// The message for a queued input, addressed as of now; false when no window takes it.
bool AddressInput(const InputRecord& input, MSG& out);
// A mouse press was taken: it counts for the next double click.
void NoteTakenPress(const MSG& message);
// The session ends (session_end.cpp).
void EndSession();
// The mouse position on the screen, as the host last reported it.
POINT CursorPosition();

}  // namespace user
