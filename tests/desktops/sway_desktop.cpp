// sway run headless, with the program on its Wayland socket or on its XWayland. grim takes the
// screenshots, a virtual pointer and keyboard of our own (wayland_input) give the input, swaymsg
// moves the focus and reads the window's title. The other application is xev on XWayland, which
// opens on a workspace of its own.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "tests/desktops/child_process.h"
#include "tests/desktops/desktop_parts.h"

namespace {

// sway refuses to run as root; as root the compositor runs as this user.
const char kCompositorUser[] = "quillo-desktop";

bool HaveCompositorUser(std::string* why) {
  if (getpwnam(kCompositorUser) != nullptr) return true;
  const std::string add =
      std::string("useradd --system --no-create-home --shell /usr/sbin/nologin ") +
      kCompositorUser + " >/dev/null 2>&1";
  if (std::system(add.c_str()) == 0 && getpwnam(kCompositorUser) != nullptr) return true;
  *why = std::string("sway refuses root, and the user ") + kCompositorUser + " cannot be made";
  return false;
}

class SwayDesktop : public Desktop {
 public:
  SwayDesktop(DesktopKind kind, std::vector<std::string> configuration)
      : kind_(kind), configuration_(std::move(configuration)) {}

  std::string Start(const OutputSize& size) override {
    for (const char* program : {"sway", "swaymsg", "grim", "jq", "Xwayland", "xhost"}) {
      if (!HasProgram(program)) return std::string(program) + " is not installed";
    }
    if (std::string(QUILLO_WAYLAND_INPUT).empty())
      return "the build made no Wayland input tool (wayland-client, xkbcommon, wayland-scanner)";
    width_ = size.width;
    height_ = size.height;
    runtime_ = MakeRuntimeDirectory();
    if (runtime_.Path().empty()) return "no runtime directory";
    std::vector<std::string> command = {"sway", "-c", runtime_.Path() + "/config"};
    if (geteuid() == 0) {
      std::string why;
      if (!HaveCompositorUser(&why)) return why;
      const passwd* user = getpwnam(kCompositorUser);
      if (chown(runtime_.Path().c_str(), user->pw_uid, user->pw_gid) != 0)
        return "cannot hand the runtime directory to " + std::string(kCompositorUser);
      command.insert(command.begin(), {"runuser", "-u", kCompositorUser, "--"});
    }
    WriteConfig(size);
    compositor_ = std::make_unique<ChildProcess>(
        command, std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_.Path(),
                                          "HOME=" + runtime_.Path(), "WLR_BACKENDS=headless",
                                          "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"});
    if (!WaitUntil(15, [&] { return !Socket("sway-ipc.").empty() && !Socket("wayland-").empty(); }))
      return "sway did not start headless";
    const std::string mode = SwayMessage(
        "-t get_outputs", ".[0] | \"\\(.current_mode.width)x\\(.current_mode.height) \\(.scale)\"");
    const std::string wanted = std::to_string(size.width) + "x" + std::to_string(size.height) +
                               " " + std::to_string(size.scale);
    if (mode.rfind(wanted, 0) != 0) return "sway's output is " + mode + ", not " + wanted;
    // XWayland's display, as sway gives it to the programs it starts, once it lets the test's
    // user in (it lets in only its own).
    const std::string displayFile = runtime_.Path() + "/display";
    SwayMessage("exec 'xhost +si:localuser:" + std::string(getpwuid(geteuid())->pw_name) +
                " && echo $DISPLAY > " + displayFile + "'");
    if (!WaitUntil(15, [&] {
          std::ifstream file(displayFile);
          std::getline(file, xDisplay_);
          return !xDisplay_.empty();
        }))
      return "sway started no XWayland";
    input_ = std::make_unique<ChildProcess>(std::vector<std::string>{QUILLO_WAYLAND_INPUT},
                                            WaylandEnvironment(), true);
    std::string answer;
    if (!input_->ReadLine(&answer, 10) || answer != "ok")
      return "sway offers no virtual pointer and keyboard";
    return "";
  }

  std::string XDisplayName() const override { return xDisplay_; }

  std::vector<std::string> ProgramEnvironment() const override {
    if (kind_ == DesktopKind::SwayXWayland) return {"SDL_VIDEODRIVER=x11"};
    std::vector<std::string> environment = WaylandEnvironment();
    environment.push_back("SDL_VIDEODRIVER=wayland");
    return environment;
  }

  Image Screenshot() override {
    return ReadPpmFrom("XDG_RUNTIME_DIR=" + runtime_.Path() +
                       " WAYLAND_DISPLAY=" + Socket("wayland-") + " grim -t ppm - 2>/dev/null");
  }

  // Over a grid of twice the output's pixels, so that the pointer lands on a pixel's centre.
  void MoveMouse(int x, int y) override {
    Input("move " + std::to_string(2 * x + 1) + " " + std::to_string(2 * y + 1) + " " +
          std::to_string(2 * width_) + " " + std::to_string(2 * height_));
  }
  void Click(int x, int y) override {
    MoveMouse(x, y);
    Input("press");
    Input("release");
  }
  void Key(const std::string& name) override { Input("key " + name); }

  bool CanSwitch() const override { return true; }

  bool SwitchAway() override {
    if (other_ == nullptr) {
      other_ = std::make_unique<ChildProcess>(std::vector<std::string>{"xev"},
                                              std::vector<std::string>{"DISPLAY=" + xDisplay_});
    }
    const std::string other = ".name? == \"Event Tester\"";
    if (!WaitUntil(10, [&] {
          return !SwayMessage("-t get_tree", ".. | objects | select(" + other + ") | .id").empty();
        }))
      return false;
    SwayMessage("'[title=\"^Event Tester$\"] focus'");
    return WaitUntil(5, [&] { return !Focused(other).empty(); });
  }

  bool SwitchBack(pid_t program) override {
    const std::string pid = std::to_string(program);
    SwayMessage("'[pid=" + pid + "] focus'");
    return WaitUntil(5, [&] { return !Focused(".pid == " + pid).empty(); });
  }

  // sway itself, which as root is the child of runuser.
  void EndServer(int signal) override {
    pid_t sway = compositor_->Pid();
    if (geteuid() == 0) {
      const std::string pid = std::to_string(sway);
      std::ifstream children("/proc/" + pid + "/task/" + pid + "/children");
      children >> sway;
    }
    kill(sway, signal);
  }

  std::string WindowTitle(pid_t program) override {
    return SwayMessage("-t get_tree",
                       ".. | objects | select(.pid? == " + std::to_string(program) + ") | .name");
  }

 private:
  void WriteConfig(const OutputSize& size) {
    std::ofstream config(runtime_.Path() + "/config");
    config << "output HEADLESS-1 resolution " << size.width << "x" << size.height << " scale "
           << size.scale << "\n"
           << "xwayland force\n"
           << "default_border none\n"
           // sway draws the pointer into the output that grim captures: hidden once it rests.
           << "seat * hide_cursor 100\n"
           << "focus_on_window_activation focus\n"
           << "for_window [title=\"^Event Tester$\"] move container to workspace 2\n";
    for (const std::string& line : configuration_) config << line << "\n";
  }

  std::vector<std::string> WaylandEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + runtime_.Path(), "WAYLAND_DISPLAY=" + Socket("wayland-")};
  }

  // The name of the first socket in the runtime directory that starts with `prefix`.
  std::string Socket(const std::string& prefix) const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_.Path(), ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0 && entry.is_socket()) return name;
    }
    return "";
  }

  // swaymsg with `arguments`, its answer filtered through jq when a filter is given.
  std::string SwayMessage(const std::string& arguments, const std::string& filter = "") {
    std::string command = "SWAYSOCK=" + runtime_.Path() + "/" + Socket("sway-ipc.") + " swaymsg " +
                          arguments + " 2>/dev/null";
    if (!filter.empty()) command += " | jq -r '" + filter + "'";
    return CommandOutput(command + (filter.empty() ? " >/dev/null" : ""));
  }

  // The focused window, if it matches the jq condition.
  std::string Focused(const std::string& condition) {
    return SwayMessage("-t get_tree", ".. | objects | select(.focused? == true) | select(" +
                                          condition + ") | .id");
  }

  void Input(const std::string& command) {
    std::string answer;
    if (!input_->WriteLine(command) || !input_->ReadLine(&answer, 5) || answer != "ok")
      std::fprintf(stderr, "wayland_input %s: %s\n", command.c_str(), answer.c_str());
  }

  DesktopKind kind_;
  std::vector<std::string> configuration_;  // lines added to sway's configuration
  int width_ = 0, height_ = 0;
  RuntimeDirectory runtime_;
  std::string xDisplay_;
  std::unique_ptr<ChildProcess> compositor_;
  std::unique_ptr<ChildProcess> input_;
  std::unique_ptr<ChildProcess> other_;
};

}  // namespace

std::unique_ptr<Desktop> MakeSwayDesktop(DesktopKind kind,
                                         const std::vector<std::string>& configuration) {
  return std::make_unique<SwayDesktop>(kind, configuration);
}
