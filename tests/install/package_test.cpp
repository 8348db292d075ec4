// The Debian package: what it depends on, what the distribution's checkers say of it, and a whole
// life of it. It is installed with dpkg into a scratch root, against a copy of this machine's
// package database (so that dpkg checks its dependencies against real Debian packages), started
// through its launcher under Xvfb as the desktop entry starts it, and removed again, which leaves
// the child's pages where they are; beside it, the two roads of `cmake --install`.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/install/installed_tree.h"
#include "tests/soak/saved_page.h"
#include "tests/support/x_display.h"

namespace fs = std::filesystem;

namespace {

const double kScreenTimeout = 15;

std::string PackageFile() {
  for (const auto& entry : fs::directory_iterator(QUILLO_PACKAGE_DIR)) {
    if (entry.path().extension() == ".deb") return entry.path().string();
  }
  return "";
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The package names of a Depends field, each alternative on its own, without versions.
std::set<std::string> DependedOn(const std::string& field, std::set<std::string>* groups) {
  std::set<std::string> names;
  std::stringstream all(field);
  std::string group;
  while (std::getline(all, group, ',')) {
    std::stringstream alternatives(group);
    std::string alternative, written;
    while (std::getline(alternatives, alternative, '|')) {
      std::stringstream words(alternative);
      std::string name;
      words >> name;
      names.insert(name);
      written += (written.empty() ? "" : " | ") + name;
    }
    groups->insert(written);
  }
  return names;
}

// The packages that hold the shared libraries the program needs itself (its NEEDED entries),
// found where the dynamic linker finds them.
std::set<std::string> LibraryPackages(const std::string& program) {
  const std::string script =
      "program=" + Quoted(program) +
      "; for library in $(readelf -d \"$program\" | sed -n 's/.*Shared library: "
      "\\[\\(.*\\)\\]/\\1/p')"
      "; do path=$(ldd \"$program\" | awk -v l=\"$library\" '$1 == l {print $3}')"
      "; dpkg -S \"$path\" 2>/dev/null || dpkg -S \"$(readlink -f \"$path\")\""
      "; done | cut -d: -f1";
  std::set<std::string> packages;
  std::stringstream found(CommandOutput(script));
  std::string package;
  while (found >> package) packages.insert(package);
  return packages;
}

std::string PristinePage(int page) {
  char name[32];
  std::snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", page);
  return QUILLO_PRISTINE_DATA + std::string(name);
}

// The package's files under a folder of the test's own; empty when it could not be unpacked.
fs::path Unpacked(const std::string& package) {
  const fs::path unpacked = fs::path(QUILLO_INSTALL_WORK_DIR) / "unpacked" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(unpacked);
  fs::create_directories(unpacked);
  int status = -1;
  CommandOutput("dpkg-deb -x " + Quoted(package) + " " + Quoted(unpacked.string()), &status);
  return status == 0 ? unpacked : fs::path();
}

// The lines of a checker's output that report a problem: those starting with one of `kinds`.
std::string Complaints(const std::string& output, const std::string& kinds) {
  std::stringstream lines(output);
  std::string line, complaints;
  while (std::getline(lines, line)) {
    if (line.size() > 1 && line[1] == ':' && kinds.find(line[0]) != std::string::npos) {
      complaints += line + "\n";
    }
  }
  return complaints;
}

TEST(Package, DependsOnTheLibrariesTheFontAndASoundfont) {
  const std::string package = PackageFile();
  ASSERT_FALSE(package.empty()) << "no package in " << QUILLO_PACKAGE_DIR;
  std::set<std::string> groups;
  const std::set<std::string> names =
      DependedOn(CommandOutput("dpkg-deb -f " + Quoted(package) + " Depends"), &groups);
  EXPECT_TRUE(groups.count("fonts-dejavu-core"));
  EXPECT_TRUE(groups.count("timgm6mb-soundfont | fluid-soundfont-gm"));

  const fs::path unpacked = Unpacked(package);
  ASSERT_FALSE(unpacked.empty());
  const std::set<std::string> libraries =
      LibraryPackages((unpacked / "usr/lib/quillo/quillo").string());
  for (const char* expected : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libfluidsynth3", "libasound2",
                               "libcups2", "libcairo2", "libc6"}) {
    EXPECT_TRUE(libraries.count(expected)) << expected << " is not among the program's libraries";
  }
  for (const std::string& library : libraries) {
    EXPECT_TRUE(names.count(library)) << "the package does not depend on " << library;
  }
}

TEST(Package, PassesLintianAppStreamAndDesktopChecksAndItsManualPagesRender) {
  const std::string package = PackageFile();
  ASSERT_FALSE(package.empty()) << "no package in " << QUILLO_PACKAGE_DIR;
  const fs::path unpacked = Unpacked(package);
  ASSERT_FALSE(unpacked.empty());
  int status = -1;

  const std::string lintian = CommandOutput("lintian --pedantic " + Quoted(package), &status);
  EXPECT_EQ(Complaints(lintian, "EW"), "") << lintian;
  EXPECT_EQ(status, 0) << lintian;

  const fs::path metainfo = unpacked / "usr/share/metainfo/io.github.quillo.quillo2.metainfo.xml";
  const std::string appstream = CommandOutput(
      "appstreamcli validate --pedantic --no-net " + Quoted(metainfo.string()) + " 2>&1", &status);
  EXPECT_EQ(status, 0) << appstream;
  EXPECT_EQ(Complaints(appstream, "EWIP"), "") << appstream;

  const std::string desktop = CommandOutput(
      "desktop-file-validate " +
          Quoted((unpacked / "usr/share/applications/quillo.desktop").string()) + " 2>&1",
      &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(desktop, "");

  const std::string manual =
      CommandOutput("MANWIDTH=80 man -l " +
                        Quoted((unpacked / "usr/share/man/man6/quillo.6.gz").string()) + " 2>&1",
                    &status);
  EXPECT_EQ(status, 0) << manual;
  for (const char* part :
       {"NAME", "quillo - colouring book", "OPTIONS", "--window", "--no-music", "KEYS", "Page Up",
        "FILES", ".local/share/quillo", "ENVIRONMENT", "QUILLO_LOG", "XDG_DATA_HOME"}) {
    EXPECT_NE(manual.find(part), std::string::npos) << part << " is not in the manual page";
  }
  EXPECT_EQ(manual.find("warning"), std::string::npos) << manual;

  // The translated pages, as man finds them for a French or a Russian user (in the language
  // folders of MANPATH, which man -M would not search).
  const struct {
    const char* language;
    std::vector<std::string> parts;
  } translated[] = {
      {"fr",
       {"NOM", "quillo - livre de coloriage pour les jeunes enfants", "OPTIONS", "--window",
        "TOUCHES", "FICHIERS", ".local/share/quillo", "ENVIRONNEMENT", "QUILLO_LOG"}},
      {"ru", {"ИМЯ", "quillo - книжка-раскраска для маленьких детей", "КЛАВИШИ", "--no-music"}},
  };
  for (const auto& page : translated) {
    SCOPED_TRACE(page.language);
    const std::string text = CommandOutput(
        "LANG=C.UTF-8 MANWIDTH=80 MANPATH=" + Quoted((unpacked / "usr/share/man").string()) +
            " man -L " + page.language + " 6 quillo 2>&1",
        &status);
    EXPECT_EQ(status, 0) << text;
    for (const std::string& part : page.parts) {
      EXPECT_NE(text.find(part), std::string::npos) << part << " is not in the manual page";
    }
    EXPECT_EQ(text.find("warning"), std::string::npos) << text;
  }
}

// The installed launcher hands its arguments to the program, which answers these before it
// looks for a display, in the language of the locale or of --lang.
TEST(Package, TheProgramAnswersHelpVersionAndUnknownOptions) {
  const std::string package = PackageFile();
  ASSERT_FALSE(package.empty()) << "no package in " << QUILLO_PACKAGE_DIR;
  const fs::path unpacked = Unpacked(package);
  ASSERT_FALSE(unpacked.empty());
  const fs::path home = unpacked / "home";
  fs::create_directories(home);
  // The usage in French, from the resources' French section.
  const std::vector<std::string> french = {
      "Utilisation : quillo [--window] [--no-music] [--lang LANG] [--book NOM]",
      "couleur et cliquez dans une partie de l'image",
      "  --window     s'ouvrir dans une fenêtre de 1024 x 768 au lieu du plein écran",
      "Réglages, dans la section [quillo]",
      "Page précédente",
      ".local/share/quillo"};
  const struct {
    const char* environment;
    const char* arguments;
    int status;
    std::vector<std::string> out;  // texts the standard output holds
    std::vector<std::string> err;  // and the standard error
  } cases[] = {
      {"",
       "--help",
       0,
       {"Usage: quillo", "--window", "--no-music", "Page Up", ".local/share/quillo"},
       {}},
      {"", "--version", 0, {"Quillo 2 2.0.0\n"}, {}},
      {"", "--full-screen", 2, {}, {"unknown option '--full-screen'", "Usage: quillo"}},
      {"", "--window page", 2, {}, {"unknown option 'page'", "Usage: quillo"}},
      {"", "--lang fr --help", 0, french, {}},
      {"LANG=fr_FR.UTF-8", "--help", 0, french, {}},
      {"LANG=fr_CA.UTF-8", "--full-screen", 2, {}, french},
      {"LANGUAGE=ru:fr LANG=fr_FR.UTF-8", "--help", 0, {"Использование: quillo"}, {}},
      {"LANG=fr_FR.UTF-8", "--lang en --help", 0, {"Usage: quillo"}, {}},
  };
  for (const auto& variant : cases) {
    SCOPED_TRACE(std::string(variant.environment) + " " + variant.arguments);
    const std::string errors = (unpacked / "errors").string();
    int status = -1;
    const std::string out = CommandOutput("env -i HOME=" + Quoted(home.string()) +
                                              " PATH=/usr/bin:/bin " + variant.environment + " " +
                                              Quoted((unpacked / "usr/games/quillo").string()) +
                                              " " + variant.arguments + " 2>" + Quoted(errors),
                                          &status);
    const std::vector<char> errorBytes = FileBytes(errors);
    const std::string err(errorBytes.begin(), errorBytes.end());
    EXPECT_EQ(status, variant.status);
    if (variant.out.empty()) {
      EXPECT_EQ(out, "");
    }
    for (const std::string& text : variant.out) EXPECT_NE(out.find(text), std::string::npos) << out;
    if (variant.err.empty()) {
      EXPECT_EQ(err, "");
    }
    for (const std::string& text : variant.err) EXPECT_NE(err.find(text), std::string::npos) << err;
  }
}

class PackageLife : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Ready()) << "Xvfb did not start";
    package_ = PackageFile();
    ASSERT_FALSE(package_.empty()) << "no package in " << QUILLO_PACKAGE_DIR;
    fs::remove_all(work_);
    fs::create_directories(root_);
    fs::create_directories(home_);
    CopyPackageDatabase();
    // The launcher goes by HOME alone.
    unsetenv("XDG_DATA_HOME");
  }

  // The machine's package database, but for its locks, which only root may read.
  void CopyPackageDatabase() {
    const fs::path database = "/var/lib/dpkg";
    fs::create_directories(admin_);
    for (const auto& entry : fs::recursive_directory_iterator(database)) {
      const std::string name = entry.path().filename().string();
      if (name == "lock" || name == "lock-frontend" || name == "Lock") continue;
      const fs::path copy = admin_ / fs::relative(entry.path(), database);
      if (entry.is_directory()) {
        fs::create_directories(copy);
      } else if (entry.is_regular_file()) {
        fs::copy_file(entry.path(), copy);
      }
    }
  }

  // dpkg on the scratch root, as root of a user namespace unless it is root already. Triggers
  // (icon cache, menus) belong to the machine's own packages.
  std::string Dpkg(const std::string& arguments, int* status) {
    return CommandOutput(std::string(geteuid() == 0 ? "" : "unshare -r ") + "dpkg --admindir=" +
                             Quoted(admin_.string()) + " --instdir=" + Quoted(root_.string()) +
                             " --no-triggers " + arguments + " 2>&1",
                         status);
  }

  std::string PackageStatus() {
    return CommandOutput("dpkg-query --admindir=" + Quoted(admin_.string()) +
                         " -W -f='${db:Status-Abbrev}' quillo 2>/dev/null");
  }

  void ExpectScreen(ProgramRun& program, const Image& expected, const std::string& name) {
    std::string detail;
    EXPECT_TRUE(program.WaitForRegion(0, 0, expected, kScreenTimeout, name, &detail))
        << name << ": " << detail;
  }

  std::string Page(int page) const {
    char name[32];
    std::snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", page);
    return (home_ / ".local/share/quillo").string() + name;
  }

  XDisplay display_;
  std::string package_;
  fs::path work_ = fs::path(QUILLO_INSTALL_WORK_DIR) / "package_life";
  fs::path root_ = work_ / "root";
  fs::path admin_ = work_ / "dpkg";
  fs::path home_ = work_ / "home";
};

TEST_F(PackageLife, InstallsStartsFromTheLauncherAndUninstallsLeavingThePages) {
  int status = -1;
  const std::string installing = Dpkg("-i " + Quoted(package_), &status);
  ASSERT_EQ(status, 0) << installing;
  EXPECT_EQ(PackageStatus(), "ii ");
  ExpectInstalledTree((root_ / "usr").string(), "/usr/games/quillo");

  // The launcher, as the desktop entry runs it, with a home of its own.
  SetProgramCommand({(root_ / "usr/games/quillo").string()});
  const std::vector<std::string> environment = {"HOME=" + home_.string()};
  {
    ProgramRun program(display_.Name(), home_.string(), environment);
    ExpectScreen(program, ExpectedIntro(), "package_intro");
    program.Key("Return");
    ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1), "package_page1");
    program.Key("Next");
    ExpectScreen(program, ExpectedColouringScreen(PristinePage(2), 2, true), "package_page2");
    program.Key("q");
    EXPECT_EQ(program.WaitForExit(10), 0);
  }
  const std::vector<char> saved = FileBytes(Page(1));
  ASSERT_EQ(SavedPageFault(saved), "") << "page 1 was not saved in the data directory";

  // A second start keeps the saved page.
  {
    ProgramRun program(display_.Name(), home_.string(), environment);
    ExpectScreen(program, ExpectedIntro(), "package_intro_again");
    kill(program.Pid(), SIGTERM);
    EXPECT_EQ(program.WaitForExit(10), 0);
  }
  EXPECT_TRUE(FileBytes(Page(1)) == saved);

  const std::string removing = Dpkg("-r quillo", &status);
  ASSERT_EQ(status, 0) << removing;
  EXPECT_NE(PackageStatus(), "ii ");
  EXPECT_FALSE(fs::exists(root_ / "usr/games/quillo"));
  EXPECT_FALSE(fs::exists(root_ / "usr/lib/quillo"));
  EXPECT_FALSE(fs::exists(root_ / "usr/share/games/quillo"));
  EXPECT_TRUE(FileBytes(Page(1)) == saved) << "removing the package touched the child's pages";
  EXPECT_TRUE(fs::exists(Page(50)));
}

// Each documented way of installing, done twice with a start between, then undone: a page the
// child coloured stays as it was, byte for byte, and the book stays where it is.
TEST_F(PackageLife, EveryInstallRoadLeavesAColouredPageAsItWas) {
  std::vector<char> coloured = FileBytes(PristinePage(1));
  ASSERT_GT(coloured.size(), 1078u + 20000u);
  for (size_t at = 1078 + 10000; at < 1078 + 20000; ++at) {
    if (static_cast<unsigned char>(coloured[at]) == 225) coloured[at] = 40;
  }

  const std::string cmake = "'" CMAKE_COMMAND "' --install '" QUILLO_BUILD_DIR "'";
  const std::string manifest = QUILLO_BUILD_DIR "/install_manifest.txt";
  const std::string local = (home_ / ".local").string();
  const std::string root = root_.string();
  const struct {
    const char* name;
    std::string install;
    std::string prefix;  // as it is on disk
    std::string uninstall;
  } roads[] = {
      {"system prefix", "DESTDIR=" + Quoted(root) + " " + cmake + " --prefix /usr/local",
       root + "/usr/local",
       "while read -r file; do rm -f " + Quoted(root) + "\"$file\"; done < " + Quoted(manifest)},
      {"~/.local", cmake + " --prefix " + Quoted(local), local,
       "xargs -d '\\n' rm -f < " + Quoted(manifest)},
      {"Debian package", "", root + "/usr", ""},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    const std::string launcher = road.prefix + "/games/quillo";
    fs::remove_all(home_);
    fs::create_directories(fs::path(Page(1)).parent_path());
    std::ofstream(Page(1), std::ios::binary).write(coloured.data(), coloured.size());
    int status = -1;
    for (int round = 0; round < 2; ++round) {
      const std::string output = road.install.empty()
                                     ? Dpkg("-i " + Quoted(package_), &status)
                                     : CommandOutput(road.install + " 2>&1", &status);
      ASSERT_EQ(status, 0) << output;
      EXPECT_TRUE(FileBytes(Page(1)) == coloured) << "installing overwrote the coloured page";
      // The real launcher and program, which seed the book and answer at once.
      CommandOutput("env -i HOME=" + Quoted(home_.string()) + " PATH=/usr/bin:/bin " +
                        Quoted(launcher) + " --version",
                    &status);
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(FileBytes(Page(1)) == coloured) << "starting overwrote the coloured page";
      EXPECT_TRUE(FileBytes(Page(2)) == FileBytes(PristinePage(2)));
    }
    const std::string output = road.uninstall.empty()
                                   ? Dpkg("--purge quillo", &status)
                                   : CommandOutput(road.uninstall + " 2>&1", &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_FALSE(fs::exists(launcher));
    EXPECT_FALSE(fs::exists(road.prefix + "/share/applications/quillo.desktop"));
    EXPECT_FALSE(fs::exists(road.prefix + "/share/games/quillo/SaveQL02/p0001.QL2"));
    EXPECT_TRUE(FileBytes(Page(1)) == coloured) << "uninstalling touched the coloured page";
    EXPECT_TRUE(fs::exists(Page(50))) << "uninstalling took pages of the book";
  }
}

}  // namespace
