// Windows for the tests: each logs the messages it receives and may answer some itself.
#pragma once

#include <functional>
#include <vector>

#include "platform/winapi.h"

namespace test {

struct LoggedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message a test window received, in order.
std::vector<LoggedMessage>& Log();
std::vector<LoggedMessage> Logged(UINT message);
// The messages of the log, in order, that are one of `messages`.
std::vector<UINT> Sequence(std::initializer_list<UINT> messages);

// Answers a message for a window: true with `result` when it handled it.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;
void SetHandler(HWND window, Handler handler);

// A window of the class "TestWindow" (no cursor, a white background brush) or of `className`.
HWND CreateTestWindow(DWORD style, const RECT& rect, HWND parent = nullptr, int id = 0,
                      DWORD exStyle = 0);
HWND CreateButton(HWND parent, int id, const RECT& rect, DWORD style = BS_OWNERDRAW);

// Destroys the test windows still there, forgets the log and drops waiting messages.
void CleanUp();

// Takes and dispatches every message waiting, the host's input included.
void DispatchWaitingMessages();

// The colour of a screen pixel, as GDI reads it from the screen DC.
COLORREF ScreenPixel(int x, int y);

}  // namespace test
