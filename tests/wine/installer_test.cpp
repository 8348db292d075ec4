// "Quillo 2 Setup.exe" as a family meets it, in a fresh Wine prefix of an unprivileged user (see
// wine-as-user): the silent install and the one driven through its pages put the program, the
// Start-menu shortcut and the uninstall entry in place for that user alone; the shortcut starts
// the program in the book in %APPDATA%, where a coloured page is saved; the installed program
// carries its version, manifest and icons; uninstalling and installing again keep the page.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/release_resources.h"

namespace fs = std::filesystem;

namespace {

const char* const kUninstallKey =
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillo 2";

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

uint32_t U16(const std::vector<uint8_t>& data, size_t at) {
  return at + 2 <= data.size() ? data[at] | data[at + 1] << 8 : 0;
}
uint32_t U32(const std::vector<uint8_t>& data, size_t at) {
  return U16(data, at) | U16(data, at + 2) << 16;
}

// The target and the working folder of a shell link (.lnk): the target from the link's LinkInfo
// (its local base path), the folder from its string data, which holds in this order the
// description, the relative path, the working folder, the arguments and the icon's place, each
// present when its flag is set.
struct Shortcut {
  std::string target;
  std::string workingFolder;
};

bool ReadShortcut(const fs::path& path, Shortcut& shortcut) {
  const std::vector<uint8_t> link = Bytes(path);
  if (link.size() < 0x4C || U32(link, 0) != 0x4C) return false;
  const uint32_t flags = U32(link, 0x14);
  const bool unicode = (flags & 0x80) != 0;
  size_t at = 0x4C;
  if (flags & 0x1) at += 2 + U16(link, at);  // the target's item list
  if (flags & 0x2) {
    const size_t base = at + U32(link, at + 16);
    for (size_t c = base; c < link.size() && link[c] != 0; ++c) shortcut.target += char(link[c]);
    at += U32(link, at);
  }
  for (uint32_t flag : {0x4u, 0x8u, 0x10u}) {
    if ((flags & flag) == 0) continue;
    const size_t count = U16(link, at);
    std::string text;
    for (size_t i = 0; i < count; ++i)
      text += unicode ? char(U16(link, at + 2 + 2 * i)) : char(link[at + 2 + i]);
    at += 2 + count * (unicode ? 2 : 1);
    // Wine counts the string's terminating zero, Windows does not.
    while (!text.empty() && text.back() == '\0') text.pop_back();
    if (flag == 0x10) shortcut.workingFolder = text;
  }
  return !shortcut.target.empty() && at <= link.size();
}

class Installer : public testing::Test {
 protected:
  void SetUp() override {
    const char* installer = std::getenv("QUILLO_WINDOWS_INSTALLER");
    ASSERT_NE(installer, nullptr) << "QUILLO_WINDOWS_INSTALLER names no installer";
    installer_ = installer;
    ASSERT_TRUE(fs::exists(installer_)) << installer_;
    ASSERT_TRUE(display_.Ready()) << "Xvfb did not start";
    ASSERT_EQ(AsUser("make-prefix"), 0) << "no Wine prefix";
    // The user's folders, as Wine names them after the user who made the prefix.
    for (const auto& entry : fs::directory_iterator(dir_ / "prefix/drive_c/users"))
      if (entry.path().filename() != "Public") profile_ = entry.path();
    ASSERT_FALSE(profile_.empty());
    book_ = profile_ / "AppData/Roaming/Quillo 2";
    program_ = profile_ / "AppData/Local/Programs/Quillo 2";
    shortcut_ = profile_ / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quillo 2.lnk";
  }
  void TearDown() override { AsUser("wineserver -k"); }

  // A shell command run as the prefix's user, with its environment; its exit status.
  int AsUser(const std::string& command) {
    const std::string line = std::string(QUILLO_WINE_AS_USER) + " " + Quoted(dir_.string()) + " " +
                             (command == "make-prefix" ? command : "bash -c " + Quoted(command)) +
                             " > " + Quoted((dir_.parent_path() / "installer.log").string()) +
                             " 2>&1";
    const std::string withDisplay = "DISPLAY=" + display_.Name() + " " + line;
    const int status = std::system(withDisplay.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs a Windows program of the prefix to its end, and Wine's other programs with it (the
  // uninstaller goes on in a copy of itself).
  int Wine(const std::string& arguments) {
    return AsUser("wine " + arguments + "; s=$?; wineserver -w; exit $s");
  }

  fs::path UnixPath(const std::string& windowsPath) const {
    EXPECT_EQ(windowsPath.rfind("C:\\", 0), 0u) << windowsPath;
    std::string relative = windowsPath.substr(3);
    for (char& c : relative)
      if (c == '\\') c = '/';
    return dir_ / "prefix/drive_c" / relative;
  }

  void ExpectInstalled(const std::string& how) {
    SCOPED_TRACE(how);
    EXPECT_TRUE(fs::is_regular_file(program_ / "Quillo.exe"));
    EXPECT_TRUE(fs::is_regular_file(program_ / "Uninstall.exe"));
    EXPECT_TRUE(fs::is_regular_file(shortcut_));
    EXPECT_EQ(AsUser(std::string("wine reg query '") + kUninstallKey + "' /v UninstallString"), 0)
        << "no uninstall entry";
    EXPECT_EQ(AsUser(std::string("wine reg query '") + kUninstallKey + "' /v DisplayName"), 0);
    for (int page = 1; page <= 50; ++page) {
      char name[16];
      std::snprintf(name, sizeof name, "p%04d.QL2", page);
      EXPECT_TRUE(fs::is_regular_file(book_ / "SaveQL02" / name)) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(book_ / "quill2.mid"));
  }

  fs::path dir_ = fs::absolute("installer");
  std::string installer_;
  XDisplay display_;
  fs::path profile_, book_, program_, shortcut_;
};

TEST_F(Installer, InstallsForTheUserStartsInTheBookAndNeverTouchesIt) {
  ASSERT_EQ(Wine(Quoted(installer_) + " /S"), 0);
  ExpectInstalled("silent install");
  {
    PeImage installed;
    std::string error;
    ASSERT_TRUE(installed.Read((program_ / "Quillo.exe").string(), error)) << error;
    ExpectReleaseResources(installed, true);
  }

  Shortcut shortcut;
  ASSERT_TRUE(ReadShortcut(shortcut_, shortcut));
  EXPECT_EQ(UnixPath(shortcut.target), program_ / "Quillo.exe");
  EXPECT_EQ(UnixPath(shortcut.workingFolder), book_);

  // The shortcut's program, in its working folder, colours page 1 and saves it on Q.
  const fs::path page1 = book_ / "SaveQL02/p0001.QL2";
  std::vector<uint8_t> indices;
  const Image pristine = ReadPage(page1.string(), &indices);
  paper::Region region;
  ASSERT_TRUE(paper::ChooseRegion(indices, &region));
  SetProgramCommand(
      {QUILLO_WINE_AS_USER, dir_.string(), "wine", UnixPath(shortcut.target).string()});
  {
    ProgramRun program(display_.Name(), UnixPath(shortcut.workingFolder).string());
    ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 30, "installer_intro"));
    program.Click(450 + 64, 538 + 25);
    const Image screen = ExpectedColouringScreen(page1.string(), 1);
    ASSERT_TRUE(program.WaitForRegion(0, 0, screen, 20, "installer_page1"));
    const int x = paper::kPageLeft + region.seedX, y = paper::kPageTop + region.seedY;
    program.Click(x, y);
    const uint32_t colour = paper::WaitForFilledRegion(program, region, screen.At(x, y), 60);
    ASSERT_NE(colour, screen.At(x, y)) << "the click filled nothing";
    // Q once the fill has handed the window back.
    for (int tries = 0; tries < 20 && program.Running(); ++tries) {
      program.Key("q");
      program.WaitForExit(1);
    }
    EXPECT_EQ(program.WaitForExit(20), 0);
    EXPECT_EQ(CountDifferences(ReadPage(page1.string()), 0, 0,
                               paper::WithRegionIn(pristine, 0, 0, region, colour)),
              0)
        << "page 1 was not saved coloured in the book";
  }
  AsUser("wineserver -w");
  const std::vector<uint8_t> coloured = Bytes(page1);

  // Installing over the installed program, then uninstalling, keep the book.
  ASSERT_EQ(Wine(Quoted(installer_) + " /S"), 0);
  EXPECT_TRUE(Bytes(page1) == coloured) << "installing again changed the coloured page";
  ASSERT_EQ(Wine(Quoted((program_ / "Uninstall.exe").string()) + " /S"), 0);
  EXPECT_FALSE(fs::exists(program_));
  EXPECT_FALSE(fs::exists(shortcut_));
  EXPECT_NE(AsUser(std::string("wine reg query '") + kUninstallKey + "'"), 0)
      << "the uninstall entry stays";
  EXPECT_TRUE(Bytes(page1) == coloured) << "uninstalling changed the coloured page";

  // The interactive install, its default buttons pressed: Install on the folder page, then
  // Finish. Return goes to the installer's window, which has the focus.
  pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display_.Name().c_str(), 1);
    execl(QUILLO_WINE_AS_USER, QUILLO_WINE_AS_USER, dir_.c_str(), "wine", installer_.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string xdotool = "DISPLAY=" + display_.Name() + " xdotool ";
  const std::string findWindow = xdotool + "search --name 'Quillo 2 Setup' > /dev/null 2>&1";
  EXPECT_TRUE(WaitUntil(30, [&] { return std::system(findWindow.c_str()) == 0; }))
      << "no installer window";
  int status = -1;
  bool ended = false;
  for (int press = 0; press < 30 && !ended; ++press) {
    sleep(1);
    if (std::system((xdotool + "key Return > /dev/null 2>&1").c_str()) != 0) continue;
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the installer did not end when its buttons were pressed";
  }
  AsUser("wineserver -w");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ExpectInstalled("interactive install");
  EXPECT_TRUE(Bytes(page1) == coloured) << "installing again changed the coloured page";
}

}  // namespace
