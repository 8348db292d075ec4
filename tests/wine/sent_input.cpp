// The user's input for the window manager's tests in the Windows build: mouse and keys given
// through SendInput, as a person's would arrive (tests/platform/user/injected_input.h; the
// Linux build gives them through the recording host instead).
#include <windows.h>

#include "tests/platform/user/injected_input.h"

namespace test {
namespace {

uint32_t NextPressTime() {
  static uint32_t time = 0;
  time += 1000;
  return time;
}

// Absolute coordinates run from 0 to 65535 over the screen; these fall in the middle of the
// pixel.
LONG Normalised(int pixel, int extent) {
  return static_cast<LONG>((2LL * pixel + 1) * 32768 / extent);
}

void SendMove(INPUT& input, int x, int y) {
  input.mi.dx = Normalised(x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = Normalised(y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

// A move to (x, y), then the button change if any. A press where the cursor already is makes no
// WM_MOUSEMOVE; a plain move always makes one, so a cursor left there (by an earlier run on the
// same X server) is first moved a pixel aside, and the two moves come as one WM_MOUSEMOVE.
void SendMouse(int x, int y, DWORD buttonFlag, DWORD time = 0) {
  POINT cursor;
  const bool there = GetCursorPos(&cursor) && cursor.x == x && cursor.y == y;
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.time = time;
  if (there && buttonFlag == 0) SendMove(input, x > 0 ? x - 1 : x + 1, y);
  if (!there || buttonFlag == 0) SendMove(input, x, y);
  if (buttonFlag == 0) return;
  input.mi.dx = input.mi.dy = 0;
  input.mi.dwFlags = buttonFlag;
  SendInput(1, &input, sizeof input);
}

DWORD ButtonFlag(MouseButton button, bool down) {
  switch (button) {
    case kRight:
      return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    case kMiddle:
      return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    case kLeft:
      break;
  }
  return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
}

void SendKey(int virtualKey, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(virtualKey);
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof input);
}

}  // namespace

void MoveMouse(int x, int y) { SendMouse(x, y, 0); }

void PressMouse(int x, int y, MouseButton button, uint32_t time) {
  SendMouse(x, y, ButtonFlag(button, true), time != 0 ? time : NextPressTime());
}

void ReleaseMouse(int x, int y, MouseButton button) { SendMouse(x, y, ButtonFlag(button, false)); }

void Click(int x, int y) {
  PressMouse(x, y);
  ReleaseMouse(x, y);
}

void PressKey(int virtualKey) { SendKey(virtualKey, true); }
void ReleaseKey(int virtualKey) { SendKey(virtualKey, false); }
void TypeKey(int virtualKey) {
  PressKey(virtualKey);
  ReleaseKey(virtualKey);
}

}  // namespace test
