// The one-copy rule is the book's: whatever runtime folder each copy is given (its own, none, one
// that every user may write in and another user meddles with), and whichever user starts it, a
// second copy on a book ends with 0 and leaves the first running. Root run in a child's book
// leaves every file the child's. And nobody can choke the running copy through its link.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"

namespace fs = std::filesystem;

namespace {

const double kScreenTimeout = 15;
const char kLockFile[] = ".QUILLWIN02S-5e2d7c41-93a0-4b6f-8c15-2f7e90d3a6b8.lock";
const char kChild[] = "quillo-child";

std::string PagePath(const std::string& data, int page) {
  char name[32];
  snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", page);
  return data + name;
}

std::string PristinePage(int page) { return PagePath(QUILLO_PRISTINE_DATA, page); }

// A folder that every user may write in, without the sticky bit.
std::string OpenToAll(const std::string& name) {
  const fs::path folder = fs::path("/tmp") / (name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  chmod(folder.c_str(), 0777);
  return folder.string();
}

const passwd* ChildUser() {
  if (getpwnam(kChild) == nullptr) {
    const std::string add = std::string("useradd --system --no-create-home --shell ") +
                            "/usr/sbin/nologin " + kChild + " >/dev/null 2>&1";
    if (std::system(add.c_str()) != 0) return nullptr;
  }
  return getpwnam(kChild);
}

// The running copy's link, as another process finds it: the place its lock file records, a path
// or a name beside the lock; the folder opened in `folder` and the address through it.
bool FindLink(const std::string& data, int& folder, sockaddr_un& address) {
  std::string place;
  std::getline(std::ifstream(data + "/" + kLockFile), place);
  const size_t slash = place.find_last_of('/');
  const std::string linkFolder = slash == std::string::npos ? data : place.substr(0, slash);
  folder = open(linkFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string path = "/proc/self/fd/" + std::to_string(folder) + "/" +
                           (slash == std::string::npos ? place : place.substr(slash + 1));
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (place.empty() || folder < 0 || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

void GiveTo(const fs::path& path, const passwd* user) {
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    if (lchown(entry.path().c_str(), user->pw_uid, user->pw_gid) != 0)
      ADD_FAILURE() << entry.path();
  }
  if (chown(path.c_str(), user->pw_uid, user->pw_gid) != 0) ADD_FAILURE() << path;
}

class OneCopyPerBook : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Ready()) << "Xvfb did not start"; }
  void TearDown() override { SetProgramCommand({QUILLO_PROGRAM}); }

  // The book opened, page 2 turned to (which saves page 1), and Q: the program ends with 0.
  void OpenTurnAndQuit(ProgramRun& program, const std::string& name) {
    ExpectScreen(program, ExpectedIntro(), name + "_intro");
    program.Key("Return");
    ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1), name + "_page1");
    program.Key("Next");
    ExpectScreen(program, ExpectedColouringScreen(PristinePage(2), 2, true), name + "_page2");
    program.Key("q");
    EXPECT_EQ(program.WaitForExit(10), 0);
  }

  void ExpectScreen(ProgramRun& program, const Image& expected, const std::string& name) {
    std::string detail;
    EXPECT_TRUE(program.WaitForRegion(0, 0, expected, kScreenTimeout, name, &detail))
        << name << ": " << detail;
  }

  // Opens the book on page 1 and closes it, which ends the program with 0.
  void OpenAndClose(ProgramRun& program, const std::string& name) {
    program.Key("Return");
    ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1), name);
    program.Key("q");
    EXPECT_EQ(program.WaitForExit(10), 0);
  }

  XDisplay display_;
};

struct Runtimes {
  const char* name;
  std::vector<std::string> first;
  std::vector<std::string> second;
};

// "XDG_RUNTIME_DIR" alone unsets it; no entry leaves the copy's own runtime folder.
TEST_F(OneCopyPerBook, WhateverRuntimeFolderEachCopyIsGiven) {
  const std::string shared = "XDG_RUNTIME_DIR=" + OpenToAll("quillo-shared-runtime");
  const Runtimes cases[] = {
      {"own, then none", {}, {"XDG_RUNTIME_DIR"}},
      {"none, then own", {"XDG_RUNTIME_DIR"}, {}},
      {"one open to all, then own", {shared}, {}},
      {"own, then one open to all", {}, {shared}},
  };
  const std::string data = FreshDataDirectory("one_copy_runtimes");
  for (const Runtimes& runtimes : cases) {
    SCOPED_TRACE(runtimes.name);
    ProgramRun first(display_.Name(), data, runtimes.first);
    ExpectScreen(first, ExpectedIntro(), "runtimes_first");
    ProgramRun second(display_.Name(), data, runtimes.second);
    EXPECT_EQ(second.WaitForExit(10), 0);
    EXPECT_TRUE(first.Running());
    OpenAndClose(first, "first_page1");
  }
  fs::remove_all(shared.substr(shared.find('=') + 1));
}

// Another user, in a shared runtime folder open to all, moves what it finds away and puts its
// own in its place while the first copy runs; and that user's copy cannot run beside this
// user's on this user's book, nor this user's (root's) beside the child's.
TEST_F(OneCopyPerBook, UnderTwoUsersWithASharedRuntimeFolderOnlyOneRuns) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const passwd* child = ChildUser();
  ASSERT_NE(child, nullptr) << "cannot make the user " << kChild;
  const std::string shared = OpenToAll("quillo-two-users");
  const std::string runtime = "XDG_RUNTIME_DIR=" + shared;
  const std::string data = FreshDataDirectory("one_copy_two_users");
  {
    ProgramRun first(display_.Name(), data, {runtime});
    ExpectScreen(first, ExpectedIntro(), "two_users_first");
    const std::string meddle =
        "runuser -u " + std::string(kChild) + " -- sh -c 'cd " + shared +
        " && for f in * .[!.]*; do [ -e \"$f\" ] && mv \"$f\" \"moved-$f\";" +
        " done; mkdir -m 777 quillo; : > quillo/" + kLockFile + "' 2>&1";
    EXPECT_EQ(std::system(meddle.c_str()), 0);
    ProgramRun second(display_.Name(), data, {runtime});
    EXPECT_EQ(second.WaitForExit(10), 0);
    EXPECT_TRUE(first.Running());
    OpenAndClose(first, "first_page1");
  }

  // The child's book: the child's copy runs; root's, started there, ends and leaves it running.
  GiveTo(data, child);
  SetProgramCommand({"/usr/sbin/runuser", "-u", kChild, "--", QUILLO_PROGRAM});
  ProgramRun childs(display_.Name(), data, {runtime});
  ExpectScreen(childs, ExpectedIntro(), "two_users_childs");
  SetProgramCommand({QUILLO_PROGRAM});
  ProgramRun roots(display_.Name(), data, {runtime});
  EXPECT_EQ(roots.WaitForExit(10), 0);
  EXPECT_TRUE(childs.Running());
  OpenAndClose(childs, "childs_page1");
  fs::remove_all(shared);
}

// Root (sudo quillo) in a child's book: the pages it saves, the printer file it makes and the lock
// stay the child's, with their modes; the child's next run reads and saves every page.
TEST_F(OneCopyPerBook, RootRunInAChildsBookLeavesEveryFileTheChilds) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  const passwd* child = ChildUser();
  ASSERT_NE(child, nullptr) << "cannot make the user " << kChild;
  const std::string data = FreshDataDirectory("root_in_childs_book");
  ASSERT_EQ(chmod(PagePath(data, 1).c_str(), 0640), 0);
  GiveTo(data, child);
  {
    ProgramRun root(display_.Name(), data);
    OpenTurnAndQuit(root, "root");
  }
  for (const std::string& file :
       {PagePath(data, 1), PagePath(data, 2), data + "/printer.dta", data + "/" + kLockFile}) {
    struct stat status;
    ASSERT_EQ(stat(file.c_str(), &status), 0) << file;
    EXPECT_EQ(status.st_uid, child->pw_uid) << file;
    EXPECT_EQ(status.st_gid, child->pw_gid) << file;
  }
  struct stat page1;
  ASSERT_EQ(stat(PagePath(data, 1).c_str(), &page1), 0);
  EXPECT_EQ(page1.st_mode & 0777, 0640u);

  SetProgramCommand({"/usr/sbin/runuser", "-u", kChild, "--", QUILLO_PROGRAM});
  ProgramRun childs(display_.Name(), data, {"XDG_RUNTIME_DIR"});
  OpenTurnAndQuit(childs, "child");
  EXPECT_EQ(fs::file_size(PagePath(data, 2)), 497350u);
}

// Connections to the running copy's link from a process of the same user, by the hundred (more
// than the copy may open files) and held, silent, saying too much or gone at once, all through a
// fill and a page turn: the copy stays within its files, the fill and the turn happen, and the
// coloured page is saved.
TEST_F(OneCopyPerBook, AFloodOfTheLinkDuringAFillAndATurnLosesNothing) {
  const int kFileLimit = 48;
  std::vector<uint8_t> indices;
  ReadPage(PristinePage(1), &indices);
  paper::Region region;
  ASSERT_TRUE(paper::ChooseRegion(indices, &region));
  const std::string data = FreshDataDirectory("link_flood");

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  low.rlim_cur = kFileLimit;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  ProgramRun program(display_.Name(), data);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
  ExpectScreen(program, ExpectedIntro(), "flood_intro");
  program.Key("Return");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1), "flood_page1");

  int folder = -1;
  sockaddr_un address;
  ASSERT_TRUE(FindLink(data, folder, address));

  std::atomic<bool> flooding{true};
  std::atomic<int> attempts{0};
  std::atomic<int> mostFiles{0};
  const std::string programFiles = "/proc/" + std::to_string(program.Pid()) + "/fd";
  std::thread flood([&] {
    const std::vector<char> tooLong(8192, 'x');
    std::vector<int> held;
    while (flooding) {
      int connection = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      ++attempts;
      if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        connection = -1;
      }
      if (connection >= 0) {
        if (attempts % 3 == 1) send(connection, tooLong.data(), tooLong.size(), MSG_DONTWAIT);
        if (attempts % 3 == 2) send(connection, "?", 1, MSG_DONTWAIT);
        if (attempts % 5 == 0) {
          close(connection);
        } else {
          held.push_back(connection);
        }
      }
      if (held.size() > 2 * kFileLimit) {
        close(held.front());
        held.erase(held.begin());
      }
      int files = 0;
      for (const auto& entry :
           fs::directory_iterator(programFiles, fs::directory_options::skip_permission_denied)) {
        (void)entry;
        ++files;
      }
      if (files > mostFiles) mostFiles = files;
      usleep(1000);
    }
    for (int connection : held) close(connection);
  });

  // Tab 2003 and swatch 2020 give colour 97; the fill, then the turn, with the flood on.
  program.Click(376 + 30, 9 + 32);
  program.Click(210 + 32, 694 + 32);
  program.Click(paper::kPageLeft + region.seedX, paper::kPageTop + region.seedY);
  usleep(500 * 1000);
  program.Key("Next");
  std::string detail;
  EXPECT_TRUE(program.WaitForRegion(paper::kPageLeft, paper::kPageTop, ReadPage(PristinePage(2)),
                                    kScreenTimeout, "flood_page2", &detail))
      << detail;
  flooding = false;
  flood.join();
  close(folder);

  EXPECT_GT(attempts, 2 * kFileLimit);
  EXPECT_LT(mostFiles, kFileLimit - 8) << "the link holds connections open";
  std::vector<uint8_t> saved;
  ReadPage(PagePath(data, 1), &saved);
  std::vector<uint8_t> expected = indices;
  for (int at : region.pixels) expected[at] = 97;
  EXPECT_EQ(saved, expected);
  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

}  // namespace
