#include "platform/user/host_input.h"

#include <cstdlib>

#include "platform/host/display.h"
#include "platform/user/focus.h"
#include "platform/user/message_queue.h"
#include "platform/user/show_window.h"
#include "platform/user/window_list.h"

namespace user {
namespace {

constexpr DWORD kDoubleClickTime = 500;

// The state of the devices as the events arrive (Windows' asynchronous key state).
struct Devices {
  POINT cursor = {0, 0};
  bool buttons[3] = {false, false, false};
  bool keys[256] = {};
};

Devices& TheDevices() {
  static Devices devices;
  return devices;
}

// The last press taken from the queue, for double clicks.
struct LastPress {
  HWND window = nullptr;
  UINT message = 0;
  DWORD time = 0;
  POINT point = {0, 0};
};

LastPress& TheLastPress() {
  static LastPress press;
  return press;
}

WPARAM MouseKeys() {
  const Devices& devices = TheDevices();
  WPARAM keys = 0;
  if (devices.buttons[host::InputEvent::Left]) keys |= MK_LBUTTON;
  if (devices.buttons[host::InputEvent::Right]) keys |= MK_RBUTTON;
  if (devices.buttons[host::InputEvent::Middle]) keys |= MK_MBUTTON;
  if (devices.keys[VK_SHIFT]) keys |= MK_SHIFT;
  if (devices.keys[VK_CONTROL]) keys |= MK_CONTROL;
  return keys;
}

DWORD EventTime(const host::InputEvent& event) {
  return event.time != 0 ? event.time : MessageTime();
}

void QueueMouse(const host::InputEvent& event) {
  Devices& devices = TheDevices();
  devices.cursor = POINT{event.x, event.y};
  InputRecord input;
  input.point = devices.cursor;
  input.time = EventTime(event);
  if (event.kind == host::InputEvent::Kind::MouseButton) {
    input.kind = InputRecord::Kind::MouseButton;
    input.button = event.button;
    input.down = event.down;
    devices.buttons[event.button] = event.down;
  }
  input.mouseKeys = MouseKeys();
  QueueInput(input);
}

void QueueKey(const host::InputEvent& event) {
  Devices& devices = TheDevices();
  const int key = event.virtualKey & 0xFF;
  const bool wasDown = devices.keys[key];
  const bool altBefore = devices.keys[VK_MENU];
  devices.keys[key] = event.down;
  const bool altNow = devices.keys[VK_MENU];
  InputRecord input;
  input.kind = InputRecord::Kind::Key;
  input.down = event.down;
  input.virtualKey = key;
  input.alt =
      ((altNow || (key == VK_MENU && altBefore)) && !devices.keys[VK_CONTROL]) || key == VK_F10;
  input.keyFlags = 1 | (static_cast<LPARAM>(event.scanCode & 0xFF) << 16);
  if (event.extended) input.keyFlags |= 1 << 24;
  if (altNow) input.keyFlags |= 1 << 29;
  if (wasDown) input.keyFlags |= 1 << 30;
  if (!event.down) input.keyFlags |= static_cast<LPARAM>(static_cast<DWORD>(1u << 31));
  input.time = EventTime(event);
  QueueInput(input);
}

// Typed text becomes a WM_CHAR for each of its bytes.
void QueueText(const host::InputEvent& event) {
  for (char byte : event.text) {
    InputRecord input;
    input.kind = InputRecord::Kind::Character;
    input.character = static_cast<unsigned char>(byte);
    input.time = EventTime(event);
    QueueInput(input);
  }
}

void QueueWheel(const host::InputEvent& event) {
  InputRecord input;
  input.kind = InputRecord::Kind::Wheel;
  input.point = POINT{event.x, event.y};
  input.wheel = event.wheel * WHEEL_DELTA;
  input.mouseKeys = MouseKeys();
  input.time = EventTime(event);
  QueueInput(input);
}

// A second press of the same button on the same window of a CS_DBLCLKS class, soon and close
// enough, is a double click (test:
// InputRouting.TwoQuickPressesOnADoubleClickClassMakeADoubleClick).
bool IsDoubleClick(const Window& window, UINT down, DWORD time, POINT point) {
  const LastPress& last = TheLastPress();
  return (window.windowClass->style & CS_DBLCLKS) != 0 && last.window == window.handle &&
         last.message == down && time - last.time <= kDoubleClickTime &&
         std::abs(point.x - last.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(point.y - last.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

bool AddressMouse(const InputRecord& input, MSG& out) {
  HWND captured = GetCapture();
  Window* target = captured != nullptr ? Find(captured) : WindowAtPoint(input.point);
  if (target == nullptr) return false;
  UINT message = WM_MOUSEMOVE;
  if (input.kind == InputRecord::Kind::MouseButton) {
    static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    message = input.down ? kDown[input.button] : kUp[input.button];
    if (input.down && IsDoubleClick(*target, message, input.time, input.point)) {
      message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    }
  }
  const POINT origin = ClientOrigin(*target);
  out = MSG{target->handle,  message,
            input.mouseKeys, MAKELPARAM(input.point.x - origin.x, input.point.y - origin.y),
            input.time,      input.point};
  return true;
}

// Keys, typed characters and the wheel go to the focus window (the wheel as before Windows 10);
// with no focus, keys go to the active window as system keys.
bool AddressKey(const InputRecord& input, MSG& out) {
  HWND target = GetFocus();
  bool system = input.alt;
  if (target == nullptr) {
    target = GetActiveWindow();
    system = true;
  }
  if (target == nullptr) return false;
  if (input.kind == InputRecord::Kind::Character) {
    out = MSG{target, WM_CHAR, input.character, 1, input.time, TheDevices().cursor};
    return true;
  }
  if (input.kind == InputRecord::Kind::Wheel) {
    const WPARAM wParam = MAKEWPARAM(input.mouseKeys, static_cast<WORD>(input.wheel));
    out = MSG{target,     WM_MOUSEWHEEL, wParam, MAKELPARAM(input.point.x, input.point.y),
              input.time, input.point};
    return true;
  }
  UINT message = input.down ? WM_KEYDOWN : WM_KEYUP;
  if (system) message += WM_SYSKEYDOWN - WM_KEYDOWN;
  out = MSG{target,         message,    static_cast<WPARAM>(input.virtualKey),
            input.keyFlags, input.time, TheDevices().cursor};
  return true;
}

// The close button and the session's end reach the application's window: the owner at the root
// of the active window (a box it owns would otherwise take the request for itself).
Window* ApplicationWindow() {
  Window* target = Find(GetActiveWindow());
  if (target == nullptr) target = Find(LastActiveWindow());
  if (target == nullptr) {
    for (HWND handle : TopLevels()) {
      Window* window = Find(handle);
      if (window != nullptr && (window->style & WS_VISIBLE) != 0) {
        target = window;
        break;
      }
    }
  }
  if (target == nullptr) return nullptr;
  while (Window* owner = Find(target->owner)) target = owner;
  return target;
}

void RequestClose() {
  if (Window* target = ApplicationWindow()) PostMessageA(target->handle, WM_CLOSE, 0, 0);
}

void HandleEvent(const host::InputEvent& event) {
  using Kind = host::InputEvent::Kind;
  switch (event.kind) {
    case Kind::MouseMove:
    case Kind::MouseButton:
      QueueMouse(event);
      break;
    case Kind::Key:
      QueueKey(event);
      break;
    case Kind::Text:
      QueueText(event);
      break;
    case Kind::Wheel:
      QueueWheel(event);
      break;
    case Kind::FocusGained:
      SetApplicationActive(true);
      break;
    case Kind::FocusLost:
      SetApplicationActive(false);
      break;
    case Kind::Minimised:
      SetMinimisedByHost(true);
      break;
    case Kind::Restored:
      SetMinimisedByHost(false);
      break;
    case Kind::CloseRequested:
      RequestClose();
      break;
    case Kind::SessionEnds:
      host::EndSession();
  }
}

}  // namespace

void PumpHostEvents() {
  host::Display& display = host::TheDisplay();
  host::InputEvent event;
  while (display.PollEvent(event)) HandleEvent(event);
}

bool AddressInput(const InputRecord& input, MSG& out) {
  const bool mouse =
      input.kind == InputRecord::Kind::MouseMove || input.kind == InputRecord::Kind::MouseButton;
  return mouse ? AddressMouse(input, out) : AddressKey(input, out);
}

void NoteTakenPress(const MSG& message) {
  LastPress& last = TheLastPress();
  switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      last = LastPress{message.hwnd, message.message, message.time, message.pt};
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      last = LastPress();
      break;
  }
}

POINT CursorPosition() { return TheDevices().cursor; }

}  // namespace user

// A rectangle keeps the pointer in the host window and, where the host can (X11), the keyboard
// too, so that the window manager's keys do not take the input away; null lets both go.
BOOL WINAPI ClipCursor(const RECT* lpRect) {
  host::TheDisplay().KeepInput(lpRect != nullptr);
  return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
  if (lpPoint == nullptr) return FALSE;
  *lpPoint = user::CursorPosition();
  return TRUE;
}
