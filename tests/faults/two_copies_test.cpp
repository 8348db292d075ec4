// Two copies of the real program started at the same instant, again and again: each time exactly
// one of them runs and shows the intro, and the other ends at once with 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/support/fresh_data.h"
#include "tests/support/x_display.h"

namespace {

const int kRounds = 20;

// A copy of the program that waits until the gate's write end is closed before it starts.
class GatedCopy {
 public:
  GatedCopy(const int gate[2], const std::string& display, const std::string& data) {
    const std::string runtime = RuntimeFolderBeside(data).string();  // both copies share it
    pid_ = fork();
    if (pid_ != 0) return;
    close(gate[1]);
    char go;
    if (read(gate[0], &go, 1) < 0 || chdir(data.c_str()) != 0) _exit(126);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    execl(QUILLO_PROGRAM, QUILLO_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  ~GatedCopy() {
    if (Running()) kill(pid_, SIGKILL);
    if (status_ == -1) waitpid(pid_, nullptr, 0);
  }

  bool Running() {
    if (status_ != -1) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    return false;
  }
  int ExitCode() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  void Close() { kill(pid_, SIGTERM); }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

TEST(TwoCopies, StartedAtTheSameInstantGiveExactlyOneRunningCopy) {
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  const std::string data = FreshDataDirectory("two_copies");
  const Image intro = ExpectedIntro();

  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    GatedCopy first(gate, display.Name(), data);
    GatedCopy second(gate, display.Name(), data);
    close(gate[0]);
    close(gate[1]);  // both copies start now

    ASSERT_TRUE(WaitUntil(10, [&] { return !first.Running() || !second.Running(); }))
        << "neither copy ended";
    const bool firstRuns = first.Running();
    GatedCopy& ended = firstRuns ? second : first;
    GatedCopy& running = firstRuns ? first : second;
    EXPECT_EQ(ended.ExitCode(), 0);
    ASSERT_TRUE(running.Running()) << "no copy runs";
    ASSERT_TRUE(WaitUntil(15, [&] {
      const Image screen = Screenshot(display.Name());
      return !screen.Empty() && CountDifferences(screen, 0, 0, intro) == 0;
    })) << "the copy that runs does not show the intro";
    ASSERT_TRUE(running.Running());

    running.Close();
    ASSERT_TRUE(WaitUntil(10, [&] { return !running.Running(); }));
    EXPECT_EQ(running.ExitCode(), 0);
  }
}

}  // namespace
