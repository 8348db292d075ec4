// The end of the session as Windows tells a program of it: WM_QUERYENDSESSION, then
// WM_ENDSESSION with TRUE, sent to every top-level window whatever the thread is doing (a fill's
// loop, a dialog's), after which the session's processes are ended (host::EndSession). A window
// that answers FALSE to the query cannot hold off a signal or a lost display: WM_ENDSESSION
// follows all the same (test: SessionEnd.SignalEndsTheSessionOfEveryWindowAndTheProcessWithZero).
#include <vector>

#include "platform/user/host_input.h"
#include "platform/user/window_list.h"

namespace user {

void EndSession() {
  static bool ending = false;
  if (ending) return;
  ending = true;
  const std::vector<HWND> windows = TopLevels();
  for (HWND window : windows) {
    if (IsWindow(window)) SendMessageA(window, WM_QUERYENDSESSION, 0, 0);
  }
  for (HWND window : windows) {
    if (IsWindow(window)) SendMessageA(window, WM_ENDSESSION, TRUE, 0);
  }
}

}  // namespace user
