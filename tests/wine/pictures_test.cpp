// The Windows build's --export: every page as a PNG through Windows' own GDI+, as the screen
// shows it with white paper, named after its page. (Wine's encoder writes no title chunk.)
#include "tests/e2e/pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowsPictures, ExportWritesEveryPageAsAPngNamedAfterIt) {
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  const std::string data = FreshDataDirectory("windows_pictures");
  const fs::path folder = fs::path(data) / "pictures";
  std::vector<std::string> command = BuildCommand(Build::kWindows);
  command.insert(command.end(), {"--export", "Z:" + folder.string()});
  SetProgramCommand(command);
  {
    ProgramRun run(display.Name(), data);
    EXPECT_EQ(run.WaitForExit(60), 0);
  }
  EndWinePrograms();
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(*names.begin(), "01 The Cat.png");
  EXPECT_EQ(*names.rbegin(), "50 Patchwork.png");
  int page = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Picture picture = ReadPicture((folder / name).string());
    EXPECT_TRUE(picture.whole);
    EXPECT_EQ(CountDifferences(picture.image, 0, 0, PagePicture(PageFile(data, ++page))), 0);
  }
}

}  // namespace
