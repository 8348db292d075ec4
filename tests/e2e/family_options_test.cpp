// The real program's options for families: --window shows the screen in a window under a window
// manager, at the screen's own size or, on a smaller desktop, the largest 4:3 size whose frame
// fits; and
// --no-music keeps the program silent of music while it is active.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/shell_command.h"
#include "tests/support/x_display.h"

namespace {

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// openbox on the display, until the end of the test; Ready once it manages the screen.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display) : display_(display) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~WindowManager() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  bool Ready() const {
    for (int wait = 0; wait < 100; ++wait, Wait(0.1)) {
      const std::string check =
          CommandText("DISPLAY=" + display_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
      if (check.find("window id") != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::string display_;
  pid_t pid_;
};

// A window's place and size inside the root window, from xwininfo, and its frame's extents.
struct WindowGeometry {
  int x = -1, y = -1, width = 0, height = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
};

WindowGeometry ProgramWindow(const std::string& display, pid_t pid) {
  WindowGeometry geometry;
  const std::string prefix = "DISPLAY=" + display + " ";
  std::string id;
  for (int wait = 0; wait < 100 && id.empty(); ++wait, Wait(0.1)) {
    id = CommandText(prefix + "xdotool search --onlyvisible --pid " + std::to_string(pid) +
                     " 2>/dev/null | head -n 1");
  }
  if (id.empty()) return geometry;
  const std::string info = CommandText(prefix + "xwininfo -id " + id);
  auto value = [&](const std::string& label) {
    const size_t at = info.find(label);
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + label.size()));
  };
  geometry.x = value("Absolute upper-left X:");
  geometry.y = value("Absolute upper-left Y:");
  geometry.width = value("Width:");
  geometry.height = value("Height:");
  const std::string extents = CommandText(prefix + "xprop -id " + id + " _NET_FRAME_EXTENTS");
  std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &geometry.left,
              &geometry.right, &geometry.top, &geometry.bottom);
  return geometry;
}

TEST(FamilyOptions, WindowShowsTheScreenInAWindowThatFitsTheDesktop) {
  const struct {
    const char* desktop;
    int desktopWidth;
    int desktopHeight;
  } cases[] = {
      {"1280x1024", 1280, 1024},  // room enough: the screen's own size, unscaled
      {"1024x600", 1024, 600},    // too low: the largest 4:3 window whose frame fits
  };
  SetProgramCommand({QUILLO_PROGRAM, "--window"});
  for (const auto& variant : cases) {
    SCOPED_TRACE(variant.desktop);
    XDisplay server(variant.desktopWidth, variant.desktopHeight);
    ASSERT_TRUE(server.Ready());
    WindowManager manager(server.Name());
    ASSERT_TRUE(manager.Ready()) << "openbox did not start";
    const std::string data = FreshDataDirectory("window_option");
    ProgramRun program(server.Name(), data, {"SDL_AUDIODRIVER=dummy"});
    // The size the window must have once the window manager has framed it.
    auto expected = [&](const WindowGeometry& window) {
      const int height = std::min(768, variant.desktopHeight - window.top - window.bottom);
      return std::make_pair(static_cast<int>(std::lround(height * 4.0 / 3)), height);
    };
    WindowGeometry window;
    for (int wait = 0; wait < 50; ++wait, Wait(0.1)) {
      window = ProgramWindow(server.Name(), program.Pid());
      if (window.top > 0 && std::make_pair(window.width, window.height) == expected(window)) break;
    }
    EXPECT_GT(window.top, 0) << "openbox gave the window no frame";
    EXPECT_EQ(window.width, expected(window).first);
    EXPECT_EQ(window.height, expected(window).second);
    EXPECT_GE(window.x - window.left, 0);
    EXPECT_GE(window.y - window.top, 0);
    EXPECT_LE(window.x + window.width + window.right, variant.desktopWidth);
    EXPECT_LE(window.y + window.height + window.bottom, variant.desktopHeight);
    if (window.width == 1024) {
      std::string detail;
      EXPECT_TRUE(program.WaitForRegion(window.x, window.y, ExpectedIntro(), 15,
                                        "window_option_intro", &detail))
          << detail;
    }
    kill(program.Pid(), SIGTERM);
    EXPECT_EQ(program.WaitForExit(10), 0);
  }
}

long FileSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// The largest sample of a float audio file from byte `from` on.
float PeakFrom(const std::string& path, long from) {
  std::ifstream file(path, std::ios::binary);
  file.seekg(from);
  float sample = 0;
  float peak = 0;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof(sample))) {
    peak = std::max(peak, std::fabs(sample));
  }
  return peak;
}

TEST(FamilyOptions, NoMusicKeepsTheActiveProgramSilentOfMusic) {
  XDisplay server;
  ASSERT_TRUE(server.Ready());
  const std::string data = FreshDataDirectory("no_music_option");
  const std::string audio = data + "/audio.raw";
  SetProgramCommand({QUILLO_PROGRAM, "--no-music"});
  ProgramRun program(server.Name(), data, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio});
  std::string detail;
  ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 15, "no_music_intro", &detail))
      << detail;
  // The tune begins within a second of the intro with music (MusicAudio's test); without it, the
  // audio device is not even opened, or plays only silence.
  Wait(3);
  EXPECT_EQ(PeakFrom(audio, 0), 0.0f) << FileSize(audio) << " bytes of audio";
  kill(program.Pid(), SIGTERM);
  EXPECT_EQ(program.WaitForExit(10), 0);
}

}  // namespace
