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
#include "tests/e2e/window_manager.h"
#include "tests/support/x_display.h"

namespace {

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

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
