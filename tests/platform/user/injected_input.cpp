#include "tests/platform/user/injected_input.h"

#include <cstddef>

#include "platform/host/recording/display_record.h"

namespace test {
namespace {

host::RecordingDisplay& Display() { return *host::Recording(); }

uint32_t NextPressTime() {
  static uint32_t time = 0;
  time += 1000;
  return time;
}

// Input goes to the host in use (the real one for the benchmarks); what is shown is read from the
// recording host.
void Post(host::InputEvent event) { host::TheDisplay().PostEvent(event); }

host::InputEvent Mouse(host::InputEvent::Kind kind, int x, int y) {
  host::InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  return event;
}

void Key(int virtualKey, bool down) {
  host::InputEvent event;
  event.kind = host::InputEvent::Kind::Key;
  event.virtualKey = virtualKey;
  event.down = down;
  Post(event);
}

}  // namespace

void MoveMouse(int x, int y) { Post(Mouse(host::InputEvent::Kind::MouseMove, x, y)); }

void PressMouse(int x, int y, MouseButton button, uint32_t time) {
  host::InputEvent event = Mouse(host::InputEvent::Kind::MouseButton, x, y);
  event.button = button;
  event.down = true;
  event.time = time != 0 ? time : NextPressTime();
  Post(event);
}

void ReleaseMouse(int x, int y, MouseButton button) {
  host::InputEvent event = Mouse(host::InputEvent::Kind::MouseButton, x, y);
  event.button = button;
  Post(event);
}

void Click(int x, int y) {
  PressMouse(x, y);
  ReleaseMouse(x, y);
}

void PressKey(int virtualKey) { Key(virtualKey, true); }
void ReleaseKey(int virtualKey) { Key(virtualKey, false); }
void TypeKey(int virtualKey) {
  PressKey(virtualKey);
  ReleaseKey(virtualKey);
}

void FocusHost(bool gained) {
  host::InputEvent event;
  event.kind = gained ? host::InputEvent::Kind::FocusGained : host::InputEvent::Kind::FocusLost;
  Post(event);
}

void RequestHostClose() {
  host::InputEvent event;
  event.kind = host::InputEvent::Kind::CloseRequested;
  Post(event);
}

ShownCursorImage ShownCursor() {
  const host::CursorShape shape = Display().CurrentCursor();
  ShownCursorImage shown;
  switch (shape.kind) {
    case host::CursorShape::Kind::Hidden:
      return shown;
    case host::CursorShape::Kind::Arrow:
      shown.shape = ShownCursorShape::kArrow;
      return shown;
    case host::CursorShape::Kind::Wait:
      shown.shape = ShownCursorShape::kWait;
      return shown;
    case host::CursorShape::Kind::Image:
      break;
  }
  const host::CursorImage image = Display().CursorImageOf(shape.image);
  shown.shape = ShownCursorShape::kImage;
  shown.width = image.width;
  shown.height = image.height;
  shown.hotX = image.hotX;
  shown.hotY = image.hotY;
  shown.pixels = image.pixels;
  return shown;
}

ShownCursorImage ShownIcon() {
  const host::CursorImage image = Display().Icon();
  ShownCursorImage shown;
  shown.shape = ShownCursorShape::kImage;
  shown.width = image.width;
  shown.height = image.height;
  shown.pixels = image.pixels;
  return shown;
}

int PresentCount() { return Display().PresentCount(); }

uint32_t PresentedPixel(int x, int y) {
  const auto frame = Display().LastFrame();
  if (frame.empty()) return 0;
  return frame[static_cast<size_t>(y) * host::kDisplayWidth + x] & 0xFFFFFF;
}

}  // namespace test
