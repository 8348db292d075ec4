// The real program on an X server of its own, its audio going to a file through SDL's disk
// driver: the music is heard while the program is active, stops at once when another
// application (an xev window) takes the focus, starts again when the program has it back, and
// Quit ends the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/disk_audio.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/shell_command.h"
#include "tests/support/x_display.h"

namespace {

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A window of another application: xev, until the end of the test.
class OtherApplication {
 public:
  explicit OtherApplication(const std::string& display) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      if (freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
      execlp("xev", "xev", "-geometry", "100x100+0+0", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~OtherApplication() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_;
};

class XdoTool {
 public:
  explicit XdoTool(const std::string& display) : prefix_("DISPLAY=" + display + " xdotool ") {}
  std::string Run(const std::string& arguments) {
    return CommandText(prefix_ + arguments + " 2>/dev/null");
  }

 private:
  std::string prefix_;
};

TEST(MusicAudio, PlaysWhileActiveAndStopsAtOnceWhenAnotherApplicationIsActivated) {
  XDisplay server;
  ASSERT_TRUE(server.Ready());
  const std::string data = FreshDataDirectory("music_audio");
  const DiskAudio audio(data + "/audio.raw");
  ProgramRun program(server.Name(), data, audio.Environment());
  XdoTool xdotool(server.Name());

  // Started and shown, the program is active: the tune plays.
  for (int wait = 0; wait < 100 && audio.Size() < 3 * DiskAudio::kSecond; ++wait) Wait(0.1);
  long size = audio.Size();
  ASSERT_GE(size, 3 * DiskAudio::kSecond);
  EXPECT_GT(audio.Peak(size - DiskAudio::kSecond, size), 0.01f);
  const std::string programWindow = xdotool.Run("getwindowfocus");

  // Another application takes the focus: silence from then on.
  OtherApplication xev(server.Name());
  std::string otherWindow;
  for (int wait = 0; wait < 50 && otherWindow.empty(); ++wait, Wait(0.1)) {
    otherWindow = xdotool.Run("search --name 'Event Tester'");
  }
  ASSERT_FALSE(otherWindow.empty());
  xdotool.Run("windowfocus --sync " + otherWindow);
  Wait(0.1);  // what the audio device had queued before the switch
  const long silentFrom = audio.Size();
  Wait(1.5);
  const long silentTo = audio.Size();
  EXPECT_GT(silentTo - silentFrom, DiskAudio::kSecond);
  EXPECT_EQ(audio.Peak(silentFrom, silentTo), 0.0f);

  // Active again: the tune starts again, after the device's opening.
  xdotool.Run("windowfocus --sync " + programWindow);
  Wait(1.5);
  size = audio.Size();
  EXPECT_GT(audio.Peak(size - DiskAudio::kSecond, size), 0.01f);

  // Quit from the colouring screen stops the music and ends the program.
  xdotool.Run("key --window " + programWindow + " Return");
  Wait(1.5);
  xdotool.Run("key --window " + programWindow + " q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

}  // namespace
