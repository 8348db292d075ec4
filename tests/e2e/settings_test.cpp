// The settings of parents and teachers: the machine's file, the user's and --KEY=VALUE, each
// winning over the one before, taking effect on the real program; unknown keys and bad values
// logged and ignored. On Linux the files are /etc/quillo/quillo.ini and
// $XDG_CONFIG_HOME/quillo/quillo.ini; the Windows build's (windows_build_tests, under Wine) are
// quillo.ini beside Quillo.exe and in %APPDATA%\Quillo 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/disk_audio.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#ifdef QUILLO_WINE_RUN
#include "tests/wine/builds.h"
#else
#include "tests/faults/own_mounts.h"
#endif

namespace {

namespace fs = std::filesystem;

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// One run: what the machine's and the user's files hold ("" for no file) and the options.
struct SettingsCase {
  const char* name;
  const char* machine;
  const char* user;
  std::vector<std::string> options;
};

#ifdef QUILLO_WINE_RUN
// The users' folders of the test run's Wine prefix hold the one of its user.
std::string WineAppData() {
  for (const auto& user :
       fs::directory_iterator(std::string(getenv("QUILLO_WINE_DIR")) + "/prefix/drive_c/users")) {
    const fs::path roaming = user.path() / "AppData/Roaming";
    if (user.path().filename() != "Public" && fs::is_directory(roaming)) return roaming;
  }
  return "";
}
#endif

// Each case's program reads a machine's file and a user's of the test's own.
class Settings : public ::testing::Test {
 protected:
#ifdef QUILLO_WINE_RUN
  // A copy of Quillo.exe in a folder of the test's own, with the prefix's %APPDATA%.
  void SetUp() override {
    ASSERT_TRUE(display_.Ready()) << "Xvfb did not start";
    machineFolder_ = std::string(QUILLO_E2E_WORK_DIR) + "/windows_settings_program";
    fs::create_directories(machineFolder_);
    fs::copy_file(getenv("QUILLO_WINDOWS_PROGRAM"), machineFolder_ + "/Quillo.exe",
                  fs::copy_options::overwrite_existing);
    const std::string appData = WineAppData();
    ASSERT_NE(appData, "") << "no user's AppData in the prefix";
    userFile_ = appData + "/Quillo 2/quillo.ini";
  }
  void TearDown() override { fs::remove(userFile_); }
  std::vector<std::string> Command() const { return WineCommand(machineFolder_ + "/Quillo.exe"); }
  std::string UserFile() const { return userFile_; }
  std::vector<std::string> Environment() const { return {}; }
#else
  // /etc/quillo on a tmpfs in a mount namespace of the test's own, and an XDG_CONFIG_HOME beside
  // the data directory.
  void SetUp() override {
    machineFolder_ = "/etc/quillo";
    if (!fs::is_directory(machineFolder_) && !fs::create_directory(machineFolder_))
      GTEST_SKIP() << "no " << machineFolder_ << " to mount over";
    const std::string entered = EnterOwnMountNamespace();
    if (!entered.empty()) GTEST_SKIP() << "no mount namespace of our own: " << entered;
    ASSERT_EQ(MountTmpfs(machineFolder_, 1 << 20), "");
    ASSERT_TRUE(display_.Ready()) << "Xvfb did not start";
  }
  std::vector<std::string> Command() const { return {QUILLO_PROGRAM}; }
  std::string UserFile() const { return data_ + ".config/quillo/quillo.ini"; }
  std::vector<std::string> Environment() const { return {"XDG_CONFIG_HOME=" + data_ + ".config"}; }
#endif

  // Starts the program for `test` with its files written, the log on and `environment` added.
  std::unique_ptr<ProgramRun> Start(const SettingsCase& test,
                                    const std::vector<std::string>& environment = {}) {
    data_ = FreshDataDirectory(std::string("settings_") + test.name);
    const std::string machineFile = machineFolder_ + "/quillo.ini";
    fs::remove(machineFile);
    fs::remove(UserFile());
    if (*test.machine) WriteFile(machineFile, test.machine);
    if (*test.user) WriteFile(UserFile(), test.user);
    std::vector<std::string> command = Command();
    command.insert(command.end(), test.options.begin(), test.options.end());
    SetProgramCommand(command);
    std::vector<std::string> env = Environment();
    env.push_back("QUILLO_LOG=1");
    env.insert(env.end(), environment.begin(), environment.end());
    return std::make_unique<ProgramRun>(display_.Name(), data_, env);
  }

  // Opens the book; true once the colouring screen's Clear button shows.
  bool OpenBook(ProgramRun& program, const std::string& name) {
    std::string detail;
    if (!program.WaitForRegion(0, 0, ExpectedIntro(), 15, name + "_intro", &detail)) return false;
    program.Key("Return");
    const Image screen = ExpectedColouringScreen(Pristine(), 1);
    return program.WaitForRegion(513, 15, Crop(screen, 513, 15, 64, 60), 15, name + "_clear");
  }

  bool PrintButtonShows(ProgramRun& program) {
    const Image button = Crop(ExpectedColouringScreen(Pristine(), 1), 447, 15, 64, 60);
    return CountDifferences(program.Screen(), 447, 15, button) == 0;
  }

  std::string Log() const { return FileText(data_ + "/log.txt"); }
  static std::string Pristine() {
    return std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  }

  XDisplay display_;
  std::string data_;
  std::string machineFolder_;
#ifdef QUILLO_WINE_RUN
  std::string userFile_;
#endif
};

TEST_F(Settings, EachPlaceSetsPrintingAndTheLaterOneWins) {
  const struct {
    SettingsCase run;
    bool printButton;
  } cases[] = {
      {{"none", "", "", {}}, true},
      {{"machine", "[quillo]\nprint=off\n", "", {}}, false},
      {{"user_over_machine", "[quillo]\nprint=off\n", "[quillo]\nprint = on\n", {}}, true},
      {{"user", "", "[Quillo]\nPrint=Off\n", {}}, false},
      {{"line_over_user", "", "[quillo]\nprint=off\n", {"--print=on"}}, true},
      {{"line_over_both", "[quillo]\nprint=on\n", "[quillo]\nprint=on\n", {"--print=off"}}, false},
      // A bad value is passed over: the machine's value stands.
      {{"bad_value", "[quillo]\nprint=off\n", "[quillo]\nprint=maybe\n", {}}, false},
      // Keys of other sections and commented keys are not read.
      {{"other_section", "[other]\nprint=off\n[quillo]\n;print=off\n", "", {}}, true},
  };
  for (const auto& variant : cases) {
    SCOPED_TRACE(variant.run.name);
    auto program = Start(variant.run, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(OpenBook(*program, std::string("settings_") + variant.run.name));
    EXPECT_EQ(PrintButtonShows(*program), variant.printButton);
    if (!variant.printButton) {
      // P opens no print dialog: the screen stays as it was.
      const Image before = program->Screen();
      program->Key("p");
      Wait(1);
      EXPECT_EQ(CountDifferences(program->Screen(), 0, 0, before), 0);
    }
    program->Key("q");
    EXPECT_EQ(program->WaitForExit(20), 0);
#ifdef QUILLO_WINE_RUN
    EndWinePrograms();
#endif
  }
}

// The Linux build's own: its log and its sound through SDL's disk audio.
#ifndef QUILLO_WINE_RUN
TEST_F(Settings, UnknownKeysAndBadValuesAreLoggedAndIgnored) {
  auto program =
      Start({"warnings", "[quillo]\ncolour=red\n", "[quillo]\nsounds=loud\n", {"--shade=blue"}},
            {"SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(OpenBook(*program, "settings_warnings"));
  program->Key("q");
  EXPECT_EQ(program->WaitForExit(10), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("/etc/quillo/quillo.ini): unknown setting 'colour'"), std::string::npos)
      << log;
  EXPECT_NE(log.find("quillo.ini): 'loud' is not on or off for sounds"), std::string::npos) << log;
  EXPECT_NE(log.find("(command line): unknown setting 'shade'"), std::string::npos) << log;
}

// The installed example, every key's ';' taken away, is read without a warning and leaves the
// program as it is without a file.
TEST_F(Settings, TheExampleFileUncommentedIsReadWithoutAWarning) {
  std::string example;
  std::istringstream lines(FileText(QUILLO_EXAMPLE_SETTINGS));
  int keys = 0;
  for (std::string line; std::getline(lines, line);) {
    // A commented key is ';' and the key's name at once; the remarks have a blank after ';'.
    const bool key = line.size() > 1 && line[0] == ';' && std::isalpha(line[1]) &&
                     line.find('=') != std::string::npos;
    keys += key;
    example += (key ? line.substr(1) : line) + "\n";
  }
  EXPECT_EQ(keys, 8);
  auto program = Start({"example", "", example.c_str(), {}}, {"SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(OpenBook(*program, "settings_example"));
  EXPECT_TRUE(PrintButtonShows(*program));
  program->Key("q");
  EXPECT_EQ(program->WaitForExit(10), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("settings: reading"), std::string::npos) << log;
  EXPECT_EQ(log.find("settings ("), std::string::npos) << log;
}

// The sound effects (a tab's click) and the tune, each off from a file and back on from the
// command line.
TEST_F(Settings, SoundsAndMusicFollowTheSettings) {
  const struct {
    SettingsCase run;
    bool music;
    bool sounds;
  } cases[] = {
      {{"sounds_off", "[quillo]\nsounds=off\nmusic=off\n", "", {}}, false, false},
      {{"sounds_on", "[quillo]\nsounds=off\nmusic=off\n", "", {"--sounds=on"}}, false, true},
      {{"music_on", "", "[quillo]\nmusic=off\n", {"--music=on"}}, true, true},
  };
  for (const auto& variant : cases) {
    SCOPED_TRACE(variant.run.name);
    const std::string audioPath =
        FreshDataDirectory(std::string("settings_") + variant.run.name) + ".raw";
    fs::remove(audioPath);  // the device opens with the first sound, if any
    DiskAudio audio(audioPath);
    auto program = Start(variant.run, audio.Environment());
    ASSERT_TRUE(OpenBook(*program, std::string("settings_") + variant.run.name));
    // The tune begins within a second of the intro when it plays.
    Wait(2);
    EXPECT_EQ(audio.Peak(0, audio.Size()) > 0.0f, variant.music);
    if (!variant.music) {
      program->Click(376 + 30, 9 + 32);  // a tab: its click sound
      // The audio device opens with the first sound.
      Wait(2);
      EXPECT_EQ(audio.Peak(0, audio.Size()) > 0.0f, variant.sounds);
      program->MoveMouse(500, 400);  // the keys go to the main window again
    }
    program->Key("q");
    EXPECT_EQ(program->WaitForExit(10), 0);
  }
}

#endif

}  // namespace
