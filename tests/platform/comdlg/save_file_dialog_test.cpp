// GetSaveFileNameA: the path of the name as given or typed, edited as in an edit control of
// Windows, the default extension, a second Save to replace a file that is there, Cancel, and a
// buffer too small for the path.
#include <gtest/gtest.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/winapi.h"
#include "tests/platform/kernel/scratch_folder.h"
#include "tests/platform/user/injected_input.h"
#include "tests/platform/user/test_windows.h"

namespace {

struct SaveCase {
  const char* name;
  std::vector<int> keys;
  bool existing;  // a file "Drawing.pdf" is in the folder
  DWORD bufferSize;
  const char* chosen;  // the file name chosen in the folder, or null for FALSE
  DWORD error;
};

void PrintTo(const SaveCase& save, std::ostream* out) { *out << save.name; }

// Keys held while the keys after them are typed, and let go.
constexpr int kShiftDown = -1;
constexpr int kShiftUp = -2;
constexpr int kControlDown = -3;
constexpr int kControlUp = -4;

void Give(int key) {
  switch (key) {
    case kShiftDown:
      return test::PressKey(VK_SHIFT);
    case kShiftUp:
      return test::ReleaseKey(VK_SHIFT);
    case kControlDown:
      return test::PressKey(VK_CONTROL);
    case kControlUp:
      return test::ReleaseKey(VK_CONTROL);
  }
  test::TypeKey(key);
}

class SaveDialog : public ::testing::TestWithParam<SaveCase> {
 protected:
  void TearDown() override { test::CleanUp(); }
};

TEST_P(SaveDialog, SaveDialogGivesThePathTypedOrCancels) {
  const SaveCase& save = GetParam();
  ScratchFolder folder;
  if (save.existing) std::ofstream(folder.path() + "/Drawing.pdf") << "kept";
  std::vector<char> file(save.bufferSize, '\0');
  std::strcpy(file.data(), "Drawing.pdf");
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = save.bufferSize;
  ofn.lpstrInitialDir = folder.path().c_str();
  ofn.lpstrDefExt = "pdf";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  for (int key : save.keys) Give(key);
  const BOOL result = GetSaveFileNameA(&ofn);
  EXPECT_EQ(CommDlgExtendedError(), save.error);
  if (save.chosen == nullptr) {
    EXPECT_FALSE(result);
    if (save.existing) {
      std::ifstream kept(folder.path() + "/Drawing.pdf");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    }
    return;
  }
  ASSERT_TRUE(result);
  const std::string expected = folder.path() + "/" + save.chosen;
  EXPECT_EQ(std::string(file.data()), expected);
  EXPECT_EQ(ofn.nFileOffset, folder.path().size() + 1);
  EXPECT_EQ(strcasecmp(file.data() + ofn.nFileExtension, "pdf"), 0) << file.data();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveDialog,
    ::testing::Values(
        SaveCase{"SaveTakesTheName", {VK_RETURN}, false, 4096, "Drawing.pdf", 0},
        // The name is selected at first: typing replaces it.
        SaveCase{"TypingReplacesTheSelectedName",
                 {'K', 'I', 'T', 'T', 'Y', VK_RETURN},
                 false,
                 4096,
                 "kitty.pdf",
                 0},
        // End, then Backspace four times leaves "Drawing", then an "s"; the extension comes back.
        SaveCase{"TypedNameGetsTheExtension",
                 {VK_END, VK_BACK, VK_BACK, VK_BACK, VK_BACK, 'S', VK_RETURN},
                 false,
                 4096,
                 "Drawings.pdf",
                 0},
        SaveCase{"CaretKeysEditInside",
                 {VK_HOME, VK_RIGHT, VK_DELETE, 'O', VK_END, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT,
                  '2', VK_RETURN},
                 false,
                 4096,
                 "Doawing2.pdf",
                 0},
        SaveCase{"ShiftSelectsAndTypingReplaces",
                 {VK_END, kShiftDown, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, kShiftUp, 'S',
                  VK_RETURN},
                 false,
                 4096,
                 "Drawins.pdf",
                 0},
        SaveCase{"ControlASelectsAll",
                 {VK_END, kControlDown, 'A', kControlUp, 'Z', VK_RETURN},
                 false,
                 4096,
                 "z.pdf",
                 0},
        // Only a name that ends in the extension, in any case, goes without it.
        SaveCase{"DotsInTheNameStillGetTheExtension",
                 {'3', VK_OEM_PERIOD, '1', VK_OEM_PERIOD, '2', VK_RETURN},
                 false,
                 4096,
                 "3.1.2.pdf",
                 0},
        SaveCase{"ExtensionInAnyCaseIsKept",
                 {'X', VK_OEM_PERIOD, kShiftDown, 'P', 'D', 'F', kShiftUp, VK_RETURN},
                 false,
                 4096,
                 "x.PDF",
                 0},
        SaveCase{"ReplacingTakesASecondSave", {VK_RETURN, VK_RETURN}, true, 4096, "Drawing.pdf", 0},
        SaveCase{"OneSaveReplacesNothing", {VK_RETURN, VK_ESCAPE}, true, 4096, nullptr, 0},
        SaveCase{"Cancel", {VK_ESCAPE}, false, 4096, nullptr, 0},
        SaveCase{"BufferTooSmall", {VK_RETURN}, false, 12, nullptr, FNERR_BUFFERTOOSMALL}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

// Without a folder in the name or an initial folder: the current folder when it holds a file of
// the filter, in any case, else the user's documents (the home folder when it has none).
TEST(SaveDialogStart, SaveDialogStartsWhereWindowsWould) {
  ScratchFolder folder;
  const std::string home = folder.path() + "/home";
  const std::string documents = home + "/Papers";
  std::filesystem::create_directories(home + "/.config");
  std::filesystem::create_directories(documents);
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  const std::string oldHome = getenv("HOME") != nullptr ? getenv("HOME") : "";
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  const struct {
    const char* present;  // a file in the current folder, or null
    std::string folder;   // the dialog's
  } cases[] = {{nullptr, documents}, {"old.txt", documents}, {"Cat.PNG", folder.path()}};
  for (const auto& run : cases) {
    SCOPED_TRACE(run.present != nullptr ? run.present : "nothing");
    if (run.present != nullptr) std::ofstream(folder.path() + "/" + run.present) << "x";
    char file[4096] = "01 The Cat.png";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "PNG picture (*.png)\0*.png\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    test::TypeKey(VK_RETURN);
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(std::string(file), run.folder + "/01 The Cat.png");
    test::CleanUp();
  }
  setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
