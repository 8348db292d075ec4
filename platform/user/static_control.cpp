// The "static" class: a block of text, wrapped and centred, on the brush its parent gives for
// WM_CTLCOLORSTATIC.
#include "platform/gdi/display.h"
#include "platform/user/window_class.h"

namespace user {

LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      HWND parent = GetParent(window);
      auto brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc),
                                                         reinterpret_cast<LPARAM>(window)));
      if (brush == nullptr) brush = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
      RECT client;
      GetClientRect(window, &client);
      FillRect(dc, &client, brush);
      if (const Window* found = Find(window)) {
        gdi::DrawTextBlock(dc, client, found->text.c_str(), 15, false,
                           GetSysColor(COLOR_WINDOWTEXT));
      }
      EndPaint(window, &paint);
      return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace user
