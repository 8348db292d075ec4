// X11 desktops on an X server of the test's own (Xvfb, or Xvnc where RandR resizes it): no window
// manager, openbox, and mutter as GNOME runs it. xdotool gives the input and switches windows,
// xprop reads the title.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/desktops/child_process.h"
#include "tests/desktops/desktop_parts.h"
#include "tests/support/x_display.h"

namespace {

class XDesktop : public Desktop {
 public:
  explicit XDesktop(DesktopKind kind, bool resizable = false,
                    const std::vector<std::string>& randr = {})
      : kind_(kind), resizable_(resizable), randr_(randr) {}

  std::string Start(const OutputSize& size) override {
    if (size.scale != 1) return "an X server has no output scale";
    if (resizable_ && !HasProgram("Xvnc"))
      return "Xvnc (tigervnc-standalone-server) is not installed";
    server_ = std::make_unique<XDisplay>(
        size.width, size.height, resizable_ ? XDisplay::Server::Xvnc : XDisplay::Server::Xvfb);
    if (!server_->Ready()) return resizable_ ? "Xvnc did not start" : "Xvfb did not start";
    for (const std::string& arguments : randr_) {
      if (std::system(("DISPLAY=" + server_->Name() + " xrandr " + arguments + " >/dev/null 2>&1")
                          .c_str()) != 0)
        return "xrandr " + arguments + " failed";
    }
    if (kind_ == DesktopKind::Openbox) {
      if (!HasProgram("openbox")) return "openbox is not installed";
      manager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                Environment());
    } else if (kind_ == DesktopKind::Mutter) {
      if (!HasProgram("mutter") || !HasProgram("dbus-run-session"))
        return "mutter or dbus-run-session is not installed";
      // Its own session bus, as a GNOME session gives it.
      runtime_ = MakeRuntimeDirectory();
      manager_ = std::make_unique<ChildProcess>(
          std::vector<std::string>{"dbus-run-session", "--", "mutter", "--x11", "--replace",
                                   "--sm-disable"},
          Environment({"XDG_RUNTIME_DIR=" + runtime_.Path(), "HOME=" + runtime_.Path(),
                       "NO_AT_BRIDGE=1", "GSETTINGS_BACKEND=memory"}));
    }
    if (manager_ != nullptr && !WaitUntil(20, [&] { return ManagerRuns(); }))
      return DesktopName(kind_) + " did not start as the window manager";
    return "";
  }

  std::string XDisplayName() const override { return server_->Name(); }
  std::vector<std::string> ProgramEnvironment() const override { return {"SDL_VIDEODRIVER=x11"}; }

  Image Screenshot() override { return ::Screenshot(server_->Name()); }
  void MoveMouse(int x, int y) override {
    XdoTool("mousemove " + std::to_string(x) + " " + std::to_string(y));
  }
  void Click(int x, int y) override {
    MoveMouse(x, y);
    XdoTool("click 1");
  }
  void Key(const std::string& name) override { XdoTool("key " + name); }

  bool CanSwitch() const override { return manager_ != nullptr; }

  bool SwitchAway() override {
    if (other_ == nullptr) {
      other_ = std::make_unique<ChildProcess>(
          std::vector<std::string>{"xev", "-geometry", "200x200+20+20"}, Environment());
    }
    std::string window;
    WaitUntil(10, [&] {
      window = XdoTool("search --onlyvisible --name '^Event Tester$'");
      return !window.empty();
    });
    return !window.empty() && Activate(FirstLine(window));
  }

  bool SwitchBack(pid_t program) override {
    const std::string window = ProgramWindow(program);
    return !window.empty() && Activate(window);
  }

  void EndServer(int signal) override { server_->End(signal); }

  std::string WindowTitle(pid_t program) override {
    const std::string window = ProgramWindow(program);
    if (window.empty()) return "(no window)";
    const std::string plain = Property(window, "WM_NAME");
    const std::string utf8 = Property(window, "_NET_WM_NAME");
    if (plain == utf8) return plain;
    return "WM_NAME \"" + plain + "\", _NET_WM_NAME \"" + utf8 + "\"";
  }

 private:
  std::vector<std::string> Environment(std::vector<std::string> more = {}) const {
    more.push_back("DISPLAY=" + server_->Name());
    return more;
  }

  std::string XdoTool(const std::string& arguments) {
    return CommandOutput("DISPLAY=" + server_->Name() + " xdotool " + arguments + " 2>/dev/null");
  }

  bool ManagerRuns() {
    if (!manager_->Running()) return false;
    return CommandOutput("DISPLAY=" + server_->Name() +
                         " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
               .find("window id") != std::string::npos;
  }

  // The program's window that shows.
  std::string ProgramWindow(pid_t program) {
    return FirstLine(XdoTool("search --onlyvisible --pid " + std::to_string(program)));
  }

  // Activates the window through the window manager and waits until it is the active one.
  bool Activate(const std::string& window) {
    XdoTool("windowactivate --sync " + window);
    return WaitUntil(5, [&] { return XdoTool("getactivewindow") == window; });
  }

  // A text property of a window, "" if it has none.
  std::string Property(const std::string& window, const std::string& name) {
    const std::string line = CommandOutput("DISPLAY=" + server_->Name() + " xprop -id " + window +
                                           " " + name + " 2>/dev/null");
    const size_t open = line.find(" = \"");
    if (open == std::string::npos || line.back() != '"') return "";
    return line.substr(open + 4, line.size() - open - 5);
  }

  DesktopKind kind_;
  bool resizable_;
  std::vector<std::string> randr_;
  std::unique_ptr<XDisplay> server_;
  RuntimeDirectory runtime_;
  std::unique_ptr<ChildProcess> manager_;
  std::unique_ptr<ChildProcess> other_;
};

}  // namespace

std::unique_ptr<Desktop> MakeXDesktop(DesktopKind kind) { return std::make_unique<XDesktop>(kind); }

std::unique_ptr<Desktop> MakeResizableXDesktop(DesktopKind kind,
                                               const std::vector<std::string>& randr) {
  return std::make_unique<XDesktop>(kind, true, randr);
}
