// The program killed with SIGKILL at random moments while it turns pages: every page file of the
// book is still there and whole after each kill. A copy of the program runs in a child process on
// the recording host, turning pages as fast as it can and painting each page with a colour of its
// own before leaving it; the parent kills it part-way through a turn and checks the book.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "page/load_pages.h"
#include "shell/commands.h"
#include "tests/e2e/images.h"
#include "tests/soak/saved_page.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

const int kTurns = 200;
const int kMostTurnsPerRun = 20;
const int kPages = 50;
const unsigned kSeed = 4242;
// How long a turn takes, until a run has shown it.
const std::chrono::microseconds kFirstGuessOfATurn(5000);

class KilledDuringTurns : public ProgramFixture {
 protected:
  // The child: the program's main window, the book opened, then page turns without end, each
  // reported with one byte on `report`.
  [[noreturn]] void TurnPagesForever(int direction, int report) {
    StartProgram();
    if (window_ == NULL) _exit(2);
    OpenBook();
    const int command = direction > 0 ? ID_PAGE_DOWN : ID_PAGE_UP;
    for (unsigned turn = 1;; ++turn) {
      PaintShownPage(static_cast<BYTE>(turn % 224 + 1));
      SendMessageA(window_, WM_COMMAND, command, 0);
      Pump();
      if (write(report, "t", 1) != 1) _exit(3);
    }
  }

  // Every pixel but the outline takes one colour, so that a page written in part would show.
  static void PaintShownPage(BYTE colour) {
    LoadPages& page = GetLoadPages();
    const int count = page.m_bmp.bmiHeader.biWidth * page.m_bmp.bmiHeader.biHeight;
    for (int at = 0; at < count; ++at) {
      if (page.m_lpDib[at] != OUTLINE_INDEX) page.m_lpDib[at] = colour;
    }
  }

  // Starts the child; its pid, with the read end of its reports in `reports`.
  pid_t StartTurningCopy(int direction, int* reports) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      TurnPagesForever(direction, ends[1]);
    }
    close(ends[1]);
    *reports = ends[0];
    return child;
  }

  // Waits for `count` turns of the child; the number seen, fewer if the child ended, and the
  // time that one turn took, on average, in `turnTime`.
  static int AwaitTurns(int reports, int count, std::chrono::microseconds* turnTime) {
    using Clock = std::chrono::steady_clock;
    int seen = 0;
    Clock::time_point first, last;
    char bytes[64];
    while (seen < count) {
      pollfd wait = {reports, POLLIN, 0};
      if (poll(&wait, 1, 20000) != 1) break;
      const ssize_t got = read(reports, bytes, std::min<int>(sizeof(bytes), count - seen));
      if (got <= 0) break;
      last = Clock::now();
      if (seen == 0) first = last;
      seen += static_cast<int>(got);
    }
    *turnTime =
        seen > 1 ? std::chrono::duration_cast<std::chrono::microseconds>(last - first) / (seen - 1)
                 : kFirstGuessOfATurn;
    return seen;
  }

  // Whether a page file being written was left beside its page since the last look: the kill
  // fell in a save. The files are left there, as a real kill leaves them.
  bool NewHalfWrittenPage() {
    bool found = false;
    for (const auto& entry : fs::directory_iterator(fs::path(DataDirectory()) / "SaveQL02")) {
      if (entry.path().extension() != ".tmp") continue;
      const fs::file_time_type written = entry.last_write_time();
      auto& seen = halfWritten_[entry.path().filename().string()];
      if (seen != written) found = true;
      seen = written;
    }
    return found;
  }

  // Each page file is the pristine page, or a whole saved page: the pristine line art with one
  // colour everywhere else.
  void ExpectBookWhole() {
    for (int page = 1; page <= kPages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      const Pristine& pristine = PristineBook(page);
      const std::vector<char> bytes = FileBytes(PagePath(page));
      ASSERT_FALSE(bytes.empty()) << "missing or empty";
      if (bytes == pristine.bytes) continue;
      ASSERT_EQ(SavedPageFault(bytes), "");
      std::vector<uint8_t> saved;
      ReadPage(PagePath(page), &saved);
      ASSERT_EQ(saved.size(), pristine.indices.size());
      const uint8_t paint =
          saved[std::find(pristine.indices.begin(), pristine.indices.end(), BLANK_INDEX) -
                pristine.indices.begin()];
      size_t wrong = 0;
      for (size_t at = 0; at < saved.size(); ++at) {
        wrong += saved[at] != (pristine.indices[at] == OUTLINE_INDEX ? OUTLINE_INDEX : paint);
      }
      ASSERT_EQ(wrong, 0u) << "pixels that are neither the line art nor the page's one colour";
    }
  }

  struct Pristine {
    std::vector<char> bytes;
    std::vector<uint8_t> indices;
  };
  // The pristine pages, read once.
  const Pristine& PristineBook(int page) {
    Pristine& pristine = pristineBook_[page];
    if (pristine.bytes.empty()) {
      pristine.bytes = FileBytes(PristinePage(page));
      ReadPage(PristinePage(page), &pristine.indices);
    }
    return pristine;
  }

  std::map<int, Pristine> pristineBook_;
  std::map<std::string, fs::file_time_type> halfWritten_;
};

TEST_F(KilledDuringTurns, EveryPageFileStaysWholeAndValid) {
  std::mt19937 random(kSeed);
  int turns = 0, kills = 0, killsInASave = 0;
  while (turns < kTurns) {
    const int direction = kills % 2 == 0 ? 1 : -1;
    int reports = -1;
    const pid_t child = StartTurningCopy(direction, &reports);
    ASSERT_GT(child, 0);
    const int wanted = std::uniform_int_distribution<int>(1, kMostTurnsPerRun)(random);
    std::chrono::microseconds turnTime;
    const int seen = AwaitTurns(reports, wanted, &turnTime);
    // The kill falls anywhere inside the next turn.
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int64_t>(0, turnTime.count())(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(reports);
    ASSERT_EQ(seen, wanted) << "the copy of the program ended by itself";
    ASSERT_TRUE(WIFSIGNALED(status));
    turns += seen;
    ++kills;
    killsInASave += NewHalfWrittenPage();
    ExpectBookWhole();
    if (HasFatalFailure()) {
      ADD_FAILURE() << "after kill " << kills << ", " << turns << " turns";
      return;
    }
  }
  std::printf("%d turns, %d kills, %d of them in a save\n", turns, kills, killsInASave);
}

}  // namespace
