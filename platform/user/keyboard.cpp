// The thread's key state and TranslateMessage.
#include "platform/user/keyboard.h"

#include <bitset>

#include "platform/host/display.h"

namespace user {
namespace {

// Each press of a key flips its toggle, as Windows keeps it for every key (Caps Lock's is the
// lock's state).
struct KeyState {
  std::bitset<256> down;
  std::bitset<256> toggled;
};

KeyState& State() {
  static KeyState state;
  return state;
}

void SetKey(int virtualKey, bool down) { State().down[virtualKey & 0xFF] = down; }

// The character of a key on a US layout, or 0.
char CharacterOf(int key, bool shift, bool capsLock, bool control) {
  if (key >= 'A' && key <= 'Z') {
    if (control) return static_cast<char>(key - 'A' + 1);
    return static_cast<char>(shift != capsLock ? key : key - 'A' + 'a');
  }
  if (control) return 0;
  if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : static_cast<char>(key);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<char>('0' + key - VK_NUMPAD0);
  struct Pair {
    int key;
    char plain;
    char shifted;
  };
  static constexpr Pair kPairs[] = {
      {VK_SPACE, ' ', ' '},      {VK_RETURN, '\r', '\r'},  {VK_ESCAPE, 0x1B, 0x1B},
      {VK_BACK, 0x08, 0x08},     {VK_TAB, '\t', '\t'},     {VK_OEM_1, ';', ':'},
      {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
      {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},
      {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},
      {VK_OEM_7, '\'', '"'},     {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},
      {VK_SUBTRACT, '-', '-'},   {VK_DECIMAL, '.', '.'},   {VK_DIVIDE, '/', '/'},
  };
  for (const Pair& pair : kPairs) {
    if (pair.key == key) return shift ? pair.shifted : pair.plain;
  }
  return 0;
}

}  // namespace

void NoteInputMessage(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!IsKeyDown(static_cast<int>(message.wParam))) State().toggled.flip(message.wParam & 0xFF);
      SetKey(static_cast<int>(message.wParam), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      SetKey(static_cast<int>(message.wParam), false);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      SetKey(VK_LBUTTON, message.message != WM_LBUTTONUP);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      SetKey(VK_RBUTTON, message.message != WM_RBUTTONUP);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
      SetKey(VK_MBUTTON, message.message != WM_MBUTTONUP);
      break;
  }
}

bool IsKeyDown(int virtualKey) { return State().down[virtualKey & 0xFF]; }

bool IsToggled(int virtualKey) { return State().toggled[virtualKey & 0xFF]; }

bool IsCapsLockOn() { return State().toggled[VK_CAPITAL]; }

}  // namespace user

// WM_CHAR or WM_SYSCHAR for a key that makes a character, with the Shift, Caps Lock and Control
// state of the moment (test: TranslateMessageTest.MakesTheCharacterOfTheKeyWithShiftAndCapsLock).
// Where the host types the text itself, in the user's layout with its dead keys and compose
// (host::Display::TypesText), keys make only the control characters, and the text follows them
// as WM_CHAR of its own.
BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
  switch (lpMsg->message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      break;
    default:
      return FALSE;
  }
  const char character =
      user::CharacterOf(static_cast<int>(lpMsg->wParam), user::IsKeyDown(VK_SHIFT),
                        user::IsCapsLockOn(), user::IsKeyDown(VK_CONTROL));
  static const bool hostTypes = host::TheDisplay().TypesText();
  const bool control = static_cast<unsigned char>(character) < 0x20;
  if (character != 0 && (control || !hostTypes)) {
    PostMessageA(lpMsg->hwnd, lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                 static_cast<unsigned char>(character), lpMsg->lParam);
  }
  return TRUE;
}

// The high bit while the key is down, the low bit flipped by each press, as the thread's input
// messages have been taken (test: TranslateMessage.KeyStateFollowsTheMessagesTaken).
SHORT WINAPI GetKeyState(int nVirtKey) {
  const bool down = user::IsKeyDown(nVirtKey);
  const bool toggled = user::IsToggled(nVirtKey);
  return static_cast<SHORT>((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}
