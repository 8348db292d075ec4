/*
 * Runs openbox as a child process and finds, measures and closes a program's window on the same
 * display. Looking things up goes through command-line X tools whose text is parsed here, while
 * the close request is sent through Xlib. The constructor returns right after the fork, so Ready
 * has to succeed before a test relies on the window manager.
 */
#include "tests/e2e/window_manager.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/e2e/shell_command.h"

namespace {

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

WindowManager::WindowManager(const std::string& display) : display_(display) {
  pid_ = fork();
  if (pid_ == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    // Reached only when openbox could not be started. _exit skips the exit handlers and stream
    // buffers that the child inherited from the test.
    _exit(127);
  }
}

WindowManager::~WindowManager() {
  kill(pid_, SIGTERM);
  // Reaps the child, so no zombie stays and openbox is gone before the destructor returns.
  waitpid(pid_, nullptr, 0);
}

bool WindowManager::Ready() const {
  for (int wait = 0; wait < 100; ++wait, Wait(0.1)) {
    const std::string check =
        CommandText("DISPLAY=" + display_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
    // xprop prints "window id" only once a window manager has set the property. 100 tries 0.1 s
    // apart give it at least 10 s.
    if (check.find("window id") != std::string::npos) return true;
  }
  return false;
}

std::string ProcessWindowId(const std::string& display, pid_t pid) {
  std::string id;
  for (int wait = 0; wait < 100 && id.empty(); ++wait, Wait(0.1)) {
    id = CommandText("DISPLAY=" + display + " xdotool search --onlyvisible --pid " +
                     std::to_string(pid) + " 2>/dev/null | head -n 1");
  }
  return id;
}

WindowGeometry ProgramWindow(const std::string& display, pid_t pid) {
  WindowGeometry geometry;
  const std::string id = ProcessWindowId(display, pid);
  if (id.empty()) return geometry;
  const std::string info = CommandText("DISPLAY=" + display + " xwininfo -id " + id);
  // Reads the number after the first match of the label, -1 if there is none; stoi skips the
  // blanks between, so "Width: 1024" gives 1024.
  auto value = [&](const std::string& label) {
    const size_t at = info.find(label);
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + label.size()));
  };
  geometry.x = value("Absolute upper-left X:");
  geometry.y = value("Absolute upper-left Y:");
  geometry.width = value("Width:");
  geometry.height = value("Height:");
  const std::string extents =
      CommandText("DISPLAY=" + display + " xprop -id " + id + " _NET_FRAME_EXTENTS");
  // Without the property nothing matches, and the extents keep their zeros.
  std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &geometry.left,
              &geometry.right, &geometry.top, &geometry.bottom);
  return geometry;
}

bool AskToClose(const std::string& displayName, const std::string& windowId) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  // The id must be in decimal, as xdotool prints it; an empty one makes stoul throw.
  event.xclient.window = std::stoul(windowId);
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // a pager's or a user's request
  // Sent to the root window with these masks, the event reaches the window manager. A true result
  // means the request was sent, not that the window has closed.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XCloseDisplay(display);
  return true;
}
