// `cmake --install` into a scratch prefix, and the installed launcher: where it puts the child's
// book, what it copies there and what it leaves alone. The program itself is replaced by a script
// that notes the directory it was started in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/install/installed_tree.h"
#include "tests/soak/saved_page.h"

namespace fs = std::filesystem;

namespace {

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    scratch_ = fs::path(QUILLO_INSTALL_WORK_DIR) / name;
    prefix_ = scratch_ / "prefix";
    home_ = scratch_ / "home";
    fs::remove_all(scratch_);
    fs::create_directories(home_);
    int status = -1;
    CommandOutput("'" CMAKE_COMMAND "' --install '" QUILLO_BUILD_DIR "' --prefix '" +
                      prefix_.string() + "' 2>&1",
                  &status);
    ASSERT_EQ(status, 0) << "cmake --install failed";
  }

  void ReplaceProgramWithNote() {
    const fs::path program = prefix_ / "lib/quillo/quillo";
    std::ofstream(program, std::ios::trunc) << "#!/bin/sh\npwd > \"$HOME/started-in\"\n";
    fs::permissions(program, fs::perms::owner_all);
  }

  // Runs the launcher (or `path`, a link to it) with only HOME, PATH and `environment` set;
  // the directory the program was started in, or an empty text.
  std::string Launch(const std::string& environment = "", const std::string& path = "") {
    fs::remove(home_ / "started-in");
    const std::string launcher = path.empty() ? (prefix_ / "games/quillo").string() : path;
    int status = -1;
    CommandOutput("env -i HOME='" + home_.string() + "' PATH=/usr/bin:/bin " + environment + " '" +
                      launcher + "' 2>&1",
                  &status);
    EXPECT_EQ(status, 0);
    std::string directory;
    std::getline(std::ifstream(home_ / "started-in"), directory);
    return directory;
  }

  std::string Page(const fs::path& data, int page) const {
    char name[32];
    std::snprintf(name, sizeof(name), "SaveQL02/p%04d.QL2", page);
    return (data / name).string();
  }

  fs::path DefaultData() const { return home_ / ".local/share/quillo"; }

  fs::path scratch_;
  fs::path prefix_;
  fs::path home_;
};

TEST_F(Launcher, InstallPutsEachFileInItsPlaceUnderThePrefix) {
  ExpectInstalledTree(prefix_.string(), (prefix_ / "games/quillo").string());
}

// The tests' backends (null, recording) are a library of their own that the program does not
// link: the installed program's symbols name the desktop backend and neither of them.
TEST_F(Launcher, InstalledProgramHoldsNoTestBackend) {
  int status = -1;
  const std::string symbols =
      CommandOutput("nm -C '" + (prefix_ / "lib/quillo/quillo").string() + "'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(symbols.find("host::CreateSdlDisplay()"), std::string::npos);
  std::istringstream lines(symbols);
  for (std::string line; std::getline(lines, line);) {
    const bool testBackend =
        line.find("host::") != std::string::npos &&
        (line.find("Recording") != std::string::npos || line.find("Null") != std::string::npos);
    EXPECT_FALSE(testBackend) << line;
  }
}

TEST_F(Launcher, FirstStartFillsTheDataDirectoryWithThePristineBookAndRunsThere) {
  ReplaceProgramWithNote();
  EXPECT_EQ(Launch(), DefaultData().string());
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(DefaultData())) {
    files += entry.is_regular_file();
  }
  EXPECT_EQ(files, 51) << "the 50 pages and the tune, nothing else";
  for (int page = 1; page <= 50; ++page) {
    EXPECT_TRUE(FileBytes(Page(DefaultData(), page)) ==
                FileBytes(Page(QUILLO_PRISTINE_DATA, page)));
  }
  EXPECT_TRUE(FileBytes(DefaultData() / "quill2.mid") ==
              FileBytes(fs::path(QUILLO_PRISTINE_DATA) / "quill2.mid"));
}

// An empty page is set aside as pNNNN.QL2.broken (one copy) and put back, as a missing one is.
TEST_F(Launcher, LaterStartsKeepTheChildsPagesAndPutBackOnlyWhatIsMissingOrEmpty) {
  ReplaceProgramWithNote();
  Launch();
  std::ofstream(Page(DefaultData(), 1), std::ios::trunc) << "coloured";
  fs::remove(Page(DefaultData(), 3));
  fs::remove(DefaultData() / "quill2.mid");
  std::ofstream(Page(DefaultData(), 5), std::ios::trunc).flush();
  std::ofstream(Page(DefaultData(), 5) + ".broken", std::ios::trunc) << "an earlier one";
  EXPECT_EQ(Launch(), DefaultData().string());
  const std::vector<char> page1 = FileBytes(Page(DefaultData(), 1));
  EXPECT_EQ(std::string(page1.begin(), page1.end()), "coloured");
  for (int page : {3, 5}) {
    EXPECT_TRUE(FileBytes(Page(DefaultData(), page)) ==
                FileBytes(Page(QUILLO_PRISTINE_DATA, page)));
  }
  EXPECT_TRUE(fs::exists(Page(DefaultData(), 5) + ".broken"));
  EXPECT_EQ(fs::file_size(Page(DefaultData(), 5) + ".broken"), 0u);
  EXPECT_TRUE(fs::exists(DefaultData() / "quill2.mid"));
}

// The program fills a child's own book (--book NAME) from the pristine book the launcher names.
TEST_F(Launcher, NamesThePristineBookToTheProgram) {
  const fs::path program = prefix_ / "lib/quillo/quillo";
  std::ofstream(program, std::ios::trunc) << "#!/bin/sh\npwd > \"$HOME/started-in\"\necho "
                                             "\"$QUILLO_PRISTINE_BOOK\" > \"$HOME/pristine\"\n";
  fs::permissions(program, fs::perms::owner_all);
  Launch();
  std::string pristine;
  std::getline(std::ifstream(home_ / "pristine"), pristine);
  EXPECT_EQ(fs::canonical(pristine), fs::canonical(prefix_ / "share/games/quillo"));
}

TEST_F(Launcher, KeepsTheBookUnderAnAbsoluteXdgDataHomeAndFollowsLinks) {
  ReplaceProgramWithNote();
  const fs::path elsewhere = scratch_ / "elsewhere";
  const struct {
    const char* name;
    std::string environment;
    fs::path expected;
  } cases[] = {
      {"absolute XDG_DATA_HOME", "XDG_DATA_HOME='" + elsewhere.string() + "'",
       elsewhere / "quillo"},
      {"relative XDG_DATA_HOME, which is not valid", "XDG_DATA_HOME=relative", DefaultData()},
      {"empty XDG_DATA_HOME", "XDG_DATA_HOME=", DefaultData()},
  };
  for (const auto& variant : cases) {
    SCOPED_TRACE(variant.name);
    EXPECT_EQ(Launch(variant.environment), variant.expected.string());
    EXPECT_TRUE(fs::exists(Page(variant.expected, 50)));
  }
  const fs::path link = scratch_ / "bin/quillo";
  fs::create_directories(link.parent_path());
  fs::create_symlink(prefix_ / "games/quillo", link);
  EXPECT_EQ(Launch("", link.string()), DefaultData().string());
}

}  // namespace
