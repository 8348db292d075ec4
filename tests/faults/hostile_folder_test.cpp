// A data folder built to hurt the book: FIFOs, sockets and links to nothing in place of its files,
// links and folders planted where a page is written before it replaces the page, and files that a
// save cut short. The program goes on at once, writes nothing outside the book and loses no page.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "page/load_pages.h"
#include "shell/base/diagnostics.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/page/scratch_directory.h"
#include "tests/soak/saved_page.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

void MakeSocketFile(const std::string& path) {
  const int bound = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address);
  close(bound);
}

// What may stand in place of a file of the book; each maker builds it at the path it is given.
struct NotAFile {
  const char* name;
  std::function<void(const std::string&)> make;
};

std::vector<NotAFile> NotFiles() {
  return {
      {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
      {"a socket", [](const std::string& path) { MakeSocketFile(path); }},
      {"a link to a missing file",
       [](const std::string& path) { fs::create_symlink("missing-target", path); }},
  };
}

bool IsRegularFile(const std::string& path) {
  return fs::is_regular_file(fs::symlink_status(path));
}

class HostileFolder : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_EQ(StartLog(), 1);
  }

  void OpenBookOnPage1() {
    StartProgram();
    OpenBook();
    ASSERT_EQ(screenState, SCREEN_PAGE);
    ASSERT_EQ(PageCounter().GetPageNumber(), 0);
  }

  void Command(int identifier) {
    SendMessageA(window_, WM_COMMAND, identifier, 0);
    Pump();
  }

  std::string TempOf(int page) const { return PagePath(page) + ".tmp"; }
};

TEST_F(HostileFolder, PagesThatAreNotFilesArePassedOver) {
  OpenBookOnPage1();
  for (const NotAFile& kind : NotFiles()) {
    SCOPED_TRACE(kind.name);
    fs::remove(PagePath(2));
    kind.make(PagePath(2));
    Command(ID_PAGE_DOWN);
    EXPECT_EQ(PageCounter().GetPageNumber(), 2);
    Command(ID_PAGE_UP);
    EXPECT_EQ(PageCounter().GetPageNumber(), 0);
    EXPECT_FALSE(IsRegularFile(PagePath(2)));
    EXPECT_FALSE(fs::exists(DataDirectory() + "/SaveQL02/missing-target"));
  }
}

TEST_F(HostileFolder, PrinterDataThatIsNotAFileLetsTheIntroBeDismissed) {
  StartProgram();
  for (const NotAFile& kind : NotFiles()) {
    SCOPED_TRACE(kind.name);
    fs::remove("printer.dta");
    kind.make("printer.dta");
    screenState = SCREEN_INTRO;
    printerData = 7;
    OnIntroOK(window_);
    EXPECT_EQ(screenState, SCREEN_INTRO_DONE);
    EXPECT_EQ(printerData, 0u);
    EXPECT_FALSE(fs::exists("missing-target"));
    EXPECT_FALSE(fs::exists("printer.dta.tmp"));
  }
}

// Whatever holds the name that a page is written to before it replaces the page: the save writes
// nothing through it, the page stays a file with its permissions, and it holds the page shown.
TEST_F(HostileFolder, SavesNeverWriteThroughWhatHoldsTheTemporaryName) {
  std::ofstream("outside.dat") << "not the book's";
  const struct {
    const char* name;
    std::function<void(const std::string&)> plant;
  } planted[] = {
      {"a link to a file outside the book",
       [this](const std::string& path) {
         fs::create_symlink(DataDirectory() + "/outside.dat", path);
       }},
      {"a link to a missing file",
       [](const std::string& path) { fs::create_symlink("missing-target", path); }},
      {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
      {"a file left by a save cut short",
       [](const std::string& path) { std::ofstream(path) << "half a page"; }},
  };
  OpenBookOnPage1();
  fs::permissions(PagePath(1), fs::perms::owner_read | fs::perms::owner_write);
  for (const auto& plant : planted) {
    SCOPED_TRACE(plant.name);
    plant.plant(TempOf(1));
    GetLoadPages().m_lpDib[0] ^= 1;
    Command(ID_PAGE_DOWN);
    Command(ID_PAGE_UP);
    ASSERT_EQ(PageCounter().GetPageNumber(), 0);
    EXPECT_TRUE(IsRegularFile(PagePath(1)));
    EXPECT_EQ(fs::status(PagePath(1)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(fs::symlink_status(TempOf(1))));
    std::vector<char> saved = FileBytes(PagePath(1));
    ASSERT_EQ(saved.size(), 497350u);
    EXPECT_EQ(static_cast<BYTE>(saved[1078]), GetLoadPages().m_lpDib[0]);
    EXPECT_EQ(ReadWholeFile(DataDirectory() + "/outside.dat"), "not the book's");
    EXPECT_FALSE(fs::exists(DataDirectory() + "/SaveQL02/missing-target"));
  }
}

// A folder in the temporary name cannot be deleted: the save fails, says so in the log, and the
// page file keeps its last saved state.
TEST_F(HostileFolder, AFolderInTheTemporaryNameMakesTheSaveFailInTheLog) {
  OpenBookOnPage1();
  const std::vector<char> before = FileBytes(PagePath(1));
  fs::create_directory(TempOf(1));
  GetLoadPages().m_lpDib[0] ^= 1;
  EXPECT_EQ(GetLoadPages().SaveBMP(pageTable[0].fileName), 0);
  EXPECT_TRUE(FileBytes(PagePath(1)) == before);
  const std::string logged = "LoadPages::SaveBMP : cannot create " +
                             std::string(pageTable[0].fileName) + ".tmp, " + pageTable[0].fileName +
                             " is unchanged";
  const std::vector<std::string> lines = LoggedMessages();
  EXPECT_NE(std::find(lines.begin(), lines.end(), logged), lines.end()) << logged;
}

TEST_F(HostileFolder, TemporaryFilesLeftByWritesCutShortAreRemovedAtStart) {
  std::ofstream(TempOf(3)) << "half a page";
  std::ofstream("printer.dta.tmp") << "ha";
  fs::create_symlink("missing-target", TempOf(4));
  RemoveStaleTemporaryFiles();
  EXPECT_FALSE(fs::exists(fs::symlink_status(TempOf(3))));
  EXPECT_FALSE(fs::exists(fs::symlink_status(TempOf(4))));
  EXPECT_FALSE(fs::exists("printer.dta.tmp"));
  EXPECT_EQ(fs::file_size(PagePath(3)), fs::file_size(PristinePage(3)));
}

}  // namespace
