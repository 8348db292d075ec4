// The Windows build's --book NAME: the child's book in books\NAME of the folder it starts in,
// filled from the SaveQL02 and the tune beside Quillo.exe; a bad name refused with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

TEST(WindowsChildsBook, IsFilledFromTheProgramsFolderAndABadNameIsRefused) {
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  // The folder as it is received: Quillo.exe beside the uncoloured book.
  const fs::path program = fs::path(QUILLO_E2E_WORK_DIR) / "windows_childs_book_program";
  fs::remove_all(program);
  fs::create_directories(program);
  fs::copy_file(getenv("QUILLO_WINDOWS_PROGRAM"), program / "Quillo.exe");
  fs::copy(QUILLO_PRISTINE_DATA, program, fs::copy_options::recursive);
  const std::string data = FreshDataDirectory("windows_childs_book");
  const fs::path pristine1 = fs::path(QUILLO_PRISTINE_DATA) / "SaveQL02/p0001.QL2";

  std::vector<std::string> command = WineCommand((program / "Quillo.exe").string());
  command.insert(command.end(), {"--book", "anna"});
  SetProgramCommand(command);
  {
    ProgramRun run(display.Name(), data);
    std::string detail;
    ASSERT_TRUE(run.WaitForRegion(0, 0, ExpectedIntro(), 20, "windows_book_intro", &detail))
        << detail;
    run.Key("Return");
    EXPECT_TRUE(run.WaitForRegion(paper::kPageLeft, paper::kPageTop, ReadPage(pristine1.string()),
                                  20, "windows_book_page1", &detail))
        << detail;
    run.Key("q");
    EXPECT_EQ(run.WaitForExit(20), 0);
  }
  EndWinePrograms();
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(data + "/books/anna/SaveQL02"))
    pages += entry.path().extension() == ".QL2";
  EXPECT_EQ(pages, 50);
  EXPECT_EQ(Bytes(data + "/books/anna/quill2.mid"), Bytes(program / "quill2.mid"));
  EXPECT_EQ(Bytes(data + "/SaveQL02/p0001.QL2"), Bytes(pristine1)) << "the folder's own book";

  command.back() = "..\\outside";
  SetProgramCommand(command);
  {
    ProgramRun run(display.Name(), data);
    ASSERT_TRUE(WaitUntil(20, [&] {
      const Image screen = run.Screen();
      for (uint32_t pixel : screen.pixels)
        if (pixel != 0) return true;
      return false;
    })) << "no message";
    run.Key("Return");
    EXPECT_EQ(run.WaitForExit(20), 1);
  }
  EndWinePrograms();
  EXPECT_FALSE(fs::exists(data + "/../outside"));
}

}  // namespace
