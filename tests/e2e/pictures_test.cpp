// Pictures out: --export DIR writes every page of the book as a PNG with no display, the page as
// the screen shows it but with white paper, titled in its name and in its "Title" text chunk;
// a folder that cannot be written is told with status 1 and keeps no picture cut short; Save as
// picture in the print dialog writes the page shown as the export does; the language key, from
// a settings file and from the command line, names the pictures in its language.
#include "tests/e2e/pictures.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/comdlg/print_dialog_layout.h"
#include "platform/comdlg/save_dialog_layout.h"
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/print_steps.h"
#include "tests/support/command_output.h"

namespace {

namespace fs = std::filesystem;
namespace layout = comdlg::print_layout;
namespace save_layout = comdlg::save_layout;
using paper::kPageHeight;
using paper::kPageLeft;
using paper::kPageTop;
using paper::kPageWidth;

constexpr uint8_t kBlankIndex = 225;  // unpainted paper, light grey on screen
constexpr uint32_t kWhite = 0xFFFFFF;

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// `quillo OPTIONS --export FOLDER` in the data directory with no display; what it said on
// standard error, and its status in `status`.
std::string Export(const std::string& data, const std::string& folder, int* status,
                   const std::string& options = "") {
  const std::string command = "cd '" + data + "' && env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE= " +
                              "LC_ALL= LC_MESSAGES= LANG=C.UTF-8 XDG_CONFIG_HOME='" + data +
                              ".config' timeout 60 '" + QUILLO_PROGRAM + "' " + options +
                              " --export '" + folder + "' 2>&1";
  return CommandOutput(command, status);
}

void WriteUserSettings(const std::string& data, const std::string& lines) {
  fs::create_directories(data + ".config/quillo");
  std::ofstream(data + ".config/quillo/quillo.ini") << "[quillo]\n" << lines;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Ready()) << "Xvfb did not start";
    data_ = FreshDataDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data_ + ".config");
    ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page_));
  }

  // The book opened and its first page's region coloured; the page as the screen shows it.
  Image ColourFirstPage(ProgramRun& program, const std::string& name) {
    OpenBook(program, page_, name);
    ColourRegion(program, page_);
    return Crop(program.Screen(), kPageLeft, kPageTop, kPageWidth, kPageHeight);
  }

  XDisplay display_;
  std::string data_;
  FirstPage page_;
};

TEST_F(Pictures, ExportWritesEveryPageAsTheScreenShowsItWithoutADisplay) {
  Image shown;
  {
    ProgramRun program(display_.Name(), data_, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_NO_FATAL_FAILURE(shown = ColourFirstPage(program, "pictures_export"));
    program.Key("q");
    ASSERT_EQ(program.WaitForExit(15), 0);
  }
  int status = -1;
  const std::string said = Export(data_, data_ + "/pictures", &status);
  ASSERT_EQ(status, 0) << said;
  const std::set<std::string> names = FilesIn(data_ + "/pictures");
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(*names.begin(), "01 The Cat.png");

  int page = 0;
  for (const std::string& name : names) {
    ++page;
    SCOPED_TRACE(name);
    const Picture picture = ReadPicture(data_ + "/pictures/" + name);
    char number[8];
    snprintf(number, sizeof number, "%02d ", page);
    EXPECT_EQ(name, number + picture.title + ".png");
    EXPECT_FALSE(picture.title.empty());
    ASSERT_EQ(picture.image.width, kPageWidth);
    ASSERT_EQ(picture.image.height, kPageHeight);
    std::string where;
    EXPECT_EQ(CountDifferences(picture.image, 0, 0, PagePicture(PageFile(data_, page)), &where), 0)
        << where;
  }

  // The coloured page, pixel for pixel as it was on the screen, its paper white.
  std::vector<uint8_t> indices;
  ReadPage(PageFile(data_, 1), &indices);
  Image expected = shown;
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] == kBlankIndex) expected.pixels[i] = kWhite;
  }
  const Picture first = ReadPicture(data_ + "/pictures/01 The Cat.png");
  std::string where;
  EXPECT_EQ(CountDifferences(first.image, 0, 0, expected, &where), 0) << where;
  EXPECT_NE(CountDifferences(first.image, 0, 0, PagePicture(page_.pristine)), 0)
      << "the page was not coloured";
}

// The print dialog's Save as picture, and the save dialog's suggested name in the user's
// documents (here the home folder, which has none).
TEST_F(Pictures, SaveAsPictureWritesThePageShownAsTheExportDoes) {
  const std::string home = data_ + "/home";
  fs::create_directories(home);
  ProgramRun program(display_.Name(), data_,
                     {"SDL_AUDIODRIVER=dummy", "CUPS_SERVER=/nonexistent/quillo-cups.sock",
                      "HOME=" + home, "XDG_CONFIG_HOME=" + data_ + ".config"});
  ASSERT_NO_FATAL_FAILURE(ColourFirstPage(program, "pictures_save"));
  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program));
  // The button at the dialog's left, level with Cancel.
  program.Click(layout::kLeft + layout::kButtonHeight / 2 + 40,
                layout::kTop + layout::kButtonsTop + layout::kButtonHeight / 2);
  ASSERT_TRUE(WaitForScreenPixel(program, save_layout::kLeft + 4, save_layout::kTop + 4,
                                 kCaptionColour, 15))
      << "no save dialog";
  program.Key("Return");
  const std::string saved = home + "/01 The Cat.png";
  ASSERT_TRUE(WaitUntil(15, [&] { return fs::exists(saved); }));
  program.Key("q");
  ASSERT_EQ(program.WaitForExit(15), 0);

  int status = -1;
  const std::string said = Export(data_, data_ + "/pictures", &status);
  ASSERT_EQ(status, 0) << said;
  const std::vector<char> exported = FileBytes(data_ + "/pictures/01 The Cat.png");
  ASSERT_FALSE(exported.empty());
  EXPECT_EQ(FileBytes(saved), exported);
  EXPECT_EQ(FilesIn(home), std::set<std::string>{"01 The Cat.png"}) << "something was left";
}

// A read-only folder refuses the first picture; a disk that fills up refuses one partway. Each
// is told with status 1, and what is left in the folder is only whole pictures.
TEST_F(Pictures, AFolderThatCannotBeWrittenIsToldAndKeepsNoPictureCutShort) {
  const fs::path readOnly = data_ + "/read-only";
  fs::create_directories(readOnly);
  if (mount(readOnly.c_str(), readOnly.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "binding a folder needs root";
  }
  const bool made =
      mount(nullptr, readOnly.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  int status = -1;
  std::string said = Export(data_, readOnly.string(), &status);
  umount(readOnly.c_str());
  ASSERT_TRUE(made) << "the folder could not be made read-only";
  EXPECT_EQ(status, 1) << said;
  EXPECT_NE(said.find("cannot write the picture " + readOnly.string() + "/01 The Cat.png"),
            std::string::npos)
      << said;
  EXPECT_TRUE(FilesIn(readOnly).empty());

  // Room for a few pictures of some 12 kB.
  const fs::path full = data_ + "/full";
  fs::create_directories(full);
  ASSERT_EQ(mount("quillo-full", full.c_str(), "tmpfs", 0, "size=48k"), 0);
  said = Export(data_, full.string(), &status);
  const std::set<std::string> left = FilesIn(full);
  std::vector<Picture> pictures;
  for (const std::string& name : left) pictures.push_back(ReadPicture((full / name).string()));
  umount(full.c_str());
  EXPECT_EQ(status, 1) << said;
  EXPECT_NE(said.find("cannot write the picture"), std::string::npos) << said;
  EXPECT_LT(left.size(), 50u);
  int page = 0;
  for (const std::string& name : left) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name.substr(name.size() - 4), ".png");
    EXPECT_TRUE(pictures[page].whole);
    ++page;
    EXPECT_EQ(CountDifferences(pictures[page - 1].image, 0, 0, PagePicture(PageFile(data_, page))),
              0);
  }
}

struct LanguageCase {
  const char* file;     // the user's settings
  const char* options;  // on the command line
  const char* first;    // the first picture's name
  const char* said;     // on standard error, if anything
};

// The file's language; the command line's over it, in both forms; a bad value passed over.
TEST_F(Pictures, TheLanguageKeyFromAFileAndTheCommandLineNamesThePictures) {
  const LanguageCase cases[] = {
      {"language = fr\n", "", "01 Le chat.png", ""},
      {"language = fr\n", "--language=de", "01 Die Katze.png", ""},
      {"language = fr\n", "--lang ru", "01 Котик.png", ""},
      {"language = pt-BR!\n", "", "01 The Cat.png", "is not a language code for language"},
      {"language = fr\n", "--language=zz", "01 Le chat.png", "is not a language code"},
  };
  for (const LanguageCase& run : cases) {
    SCOPED_TRACE(std::string(run.file) + run.options);
    WriteUserSettings(data_, run.file);
    const std::string folder = data_ + "/pictures";
    fs::remove_all(folder);
    int status = -1;
    const std::string said = Export(data_, folder, &status, run.options);
    EXPECT_EQ(status, 0) << said;
    const std::set<std::string> names = FilesIn(folder);
    ASSERT_FALSE(names.empty()) << said;
    EXPECT_EQ(*names.begin(), run.first);
    if (*run.said != '\0') EXPECT_NE(said.find(run.said), std::string::npos) << said;
  }
}

}  // namespace
