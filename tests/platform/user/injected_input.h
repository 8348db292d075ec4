// The user's input, given to the program through the host as a person would give it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace test {

enum MouseButton { kLeft = 0, kRight = 1, kMiddle = 2 };

void MoveMouse(int x, int y);
// Presses are a second apart unless `time` (milliseconds) is given, so that no two make a
// double click by accident.
void PressMouse(int x, int y, MouseButton button = kLeft, uint32_t time = 0);
void ReleaseMouse(int x, int y, MouseButton button = kLeft);
void Click(int x, int y);
void PressKey(int virtualKey);
void ReleaseKey(int virtualKey);
void TypeKey(int virtualKey);
// The host window gains or loses the input focus.
void FocusHost(bool gained);
// The window manager's close button.
void RequestHostClose();

// What the host shows: the mouse cursor, the window's icon, the presented frames.
enum class ShownCursorShape { kHidden, kArrow, kWait, kImage };
struct ShownCursorImage {
  ShownCursorShape shape = ShownCursorShape::kHidden;
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top-down
  uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
ShownCursorImage ShownCursor();
ShownCursorImage ShownIcon();
int PresentCount();
uint32_t PresentedPixel(int x, int y);  // 0x00RRGGBB

}  // namespace test
