// A desktop the program runs on, started by the test on an output of a given size and ended with
// it: a bare X server, X with a window manager, or a Wayland compositor. Positions are output
// pixels, top left (0, 0).
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/images.h"
#include "tests/e2e/scaled_screen.h"

struct OutputSize {
  int width, height;
  int scale;  // the compositor's output scale, 1 where the desktop has none
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Starts the server, compositor and window manager; empty when all run, else why they cannot
  // on this machine.
  virtual std::string Start(const OutputSize& size) = 0;
  // The X display the program and the other application use.
  virtual std::string XDisplayName() const = 0;
  // What the program's environment needs, beyond DISPLAY, to show on this desktop.
  virtual std::vector<std::string> ProgramEnvironment() const = 0;

  virtual Image Screenshot() = 0;  // the whole output
  virtual void MoveMouse(int x, int y) = 0;
  virtual void Click(int x, int y) = 0;           // the left button
  virtual void Key(const std::string& name) = 0;  // an X key symbol's name: "Next", "q"

  // Whether there is another application to switch to (a bare X server has no window manager
  // to switch with).
  virtual bool CanSwitch() const = 0;
  // Another application's window becomes the active one, as Alt+Tab or a click on it makes it;
  // false if it did not.
  virtual bool SwitchAway() = 0;
  // The program's window becomes the active one again.
  virtual bool SwitchBack(pid_t program) = 0;
  // The title the desktop shows for the program's window.
  virtual std::string WindowTitle(pid_t program) = 0;
  // Ends the display server (the X server, or the compositor) now with `signal`, as a session
  // that ends does.
  virtual void EndServer(int signal) = 0;
};

enum class DesktopKind { BareX, Openbox, Mutter, SwayWayland, SwayXWayland };

std::string DesktopName(DesktopKind kind);
std::unique_ptr<Desktop> MakeDesktop(DesktopKind kind);
// An X desktop (BareX, Openbox or Mutter) on a server that RandR can resize (Xvnc, where Xvfb
// cannot); each of `randr` is the arguments of an xrandr command run once the server is up,
// before the window manager starts.
std::unique_ptr<Desktop> MakeResizableXDesktop(DesktopKind kind,
                                               const std::vector<std::string>& randr = {});
// sway (SwayWayland or SwayXWayland), with `configuration`'s lines added to its configuration.
std::unique_ptr<Desktop> MakeSwayDesktop(DesktopKind kind,
                                         const std::vector<std::string>& configuration = {});

// Takes screenshots of the output until it shows `screen` scaled (or its part `only`), each channel
// within `tolerance` (scaled_screen.h), for at most `seconds`. The number of output pixels that
// differ in the last screenshot, which is kept in `last`, the first of them in `where`; -1 when no
// screenshot could be taken.
int WaitForScaledScreen(Desktop& desktop, const Image& screen, const ScreenPlacement& placement,
                        int tolerance, double seconds, Image* last, std::string* where,
                        const ScreenRect* only = nullptr);

// The desktops' own programs write here: one folder per test case under the build tree.
std::string DesktopWorkDirectory(const std::string& caseName);
