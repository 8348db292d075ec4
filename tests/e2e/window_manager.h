// openbox on a test's X display, and the program's window as the window manager placed it.
#pragma once

#include <sys/types.h>

#include <string>

// openbox on the display, until the end of the test; Ready once it manages the screen.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Ready() const;

 private:
  std::string display_;
  pid_t pid_;
};

// The X window id of the process's first visible window ("" when none shows within 10 s).
std::string ProcessWindowId(const std::string& display, pid_t pid);

// A window's place and size inside the root window, from xwininfo, and its frame's extents.
struct WindowGeometry {
  int x = -1, y = -1, width = 0, height = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
};

WindowGeometry ProgramWindow(const std::string& display, pid_t pid);

// Asks the window manager to close the window, as its close button does (_NET_CLOSE_WINDOW);
// false when the display cannot be opened.
bool AskToClose(const std::string& display, const std::string& windowId);
