// Several children: --book NAME (or book=NAME in the settings) keeps a book of its own in
// books/NAME of the data folder, filled from the pristine book; the data folder's own book is
// left as it was. A name that could leave the folder is refused with a message and status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"

namespace {

namespace fs = std::filesystem;
using paper::kPageLeft;
using paper::kPageTop;

class Books : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Ready()) << "Xvfb did not start";
    data_ = FreshDataDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data_ + ".config");
  }

  std::unique_ptr<ProgramRun> Start(const std::vector<std::string>& options) {
    std::vector<std::string> command = {QUILLO_PROGRAM};
    command.insert(command.end(), options.begin(), options.end());
    SetProgramCommand(command);
    return std::make_unique<ProgramRun>(
        display_.Name(), data_,
        std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + data_ + ".config",
                                 std::string("QUILLO_PRISTINE_BOOK=") + QUILLO_PRISTINE_DATA});
  }

  // Opens the book; true once page 1 shows as `page`.
  bool OpenBook(ProgramRun& program, const Image& page, const std::string& name) {
    std::string detail;
    if (!program.WaitForRegion(0, 0, ExpectedIntro(), 15, name + "_intro", &detail)) return false;
    program.Key("Return");
    const bool shown = program.WaitForRegion(kPageLeft, kPageTop, page, 15, name, &detail);
    EXPECT_TRUE(shown) << name << ": " << detail;
    return shown;
  }

  static std::string Pristine() {
    return std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  }

  XDisplay display_;
  std::string data_;
};

TEST_F(Books, EachChildsBookIsKeptApartAndTheFoldersOwnIsLeftAlone) {
  const Image pristine = ReadPage(Pristine());
  std::vector<uint8_t> indices;
  ReadPage(Pristine(), &indices);
  paper::Region region;
  ASSERT_TRUE(paper::ChooseRegion(indices, &region));
  const std::string anna = data_ + "/books/anna/SaveQL02/p0001.QL2";

  {  // Anna colours her first page.
    auto program = Start({"--book", "anna"});
    ASSERT_TRUE(OpenBook(*program, pristine, "books_anna"));
    program->Click(kPageLeft + region.seedX, kPageTop + region.seedY);
    ASSERT_TRUE(WaitUntil(10, [&] {
      return CountDifferences(program->Screen(), kPageLeft, kPageTop, pristine) != 0;
    }));
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the fill ends
    program->Key("q");
    EXPECT_EQ(program->WaitForExit(10), 0);
  }
  ASSERT_NE(FileBytes(anna), FileBytes(Pristine()));

  // Ben's book, named in his settings file, and the data folder's own book start uncoloured.
  fs::create_directories(data_ + ".config/quillo");
  std::ofstream(data_ + ".config/quillo/quillo.ini") << "[quillo]\nbook=ben\n";
  for (const char* book : {"ben", ""}) {
    SCOPED_TRACE(book);
    auto program = Start(*book ? std::vector<std::string>{} : std::vector<std::string>{"--book="});
    ASSERT_TRUE(OpenBook(*program, pristine, std::string("books_") + book));
    program->Key("q");
    EXPECT_EQ(program->WaitForExit(10), 0);
  }
  // (Closing saves the page shown, uncoloured.)
  EXPECT_EQ(CountDifferences(ReadPage(data_ + "/SaveQL02/p0001.QL2"), 0, 0, pristine), 0);
  EXPECT_EQ(CountDifferences(ReadPage(data_ + "/books/ben/SaveQL02/p0001.QL2"), 0, 0, pristine), 0);
  EXPECT_TRUE(fs::exists(data_ + "/books/ben/printer.dta"));

  // Anna finds her page as she left it.
  auto program = Start({"--book=anna"});
  ASSERT_TRUE(OpenBook(*program, ReadPage(anna), "books_anna_again"));
  program->Key("q");
  EXPECT_EQ(program->WaitForExit(10), 0);
}

TEST_F(Books, ANameThatIsNoBookNameIsRefused) {
  for (const char* name : {"../outside", "a/b", "..", ".hidden", "x y", "caf\xc3\xa9",
                           "abcdefghijklmnopqrstuvwxyz0123456"}) {
    SCOPED_TRACE(name);
    auto program = Start({"--book", name});
    // The message box, on an otherwise black screen; Enter closes it.
    ASSERT_TRUE(WaitUntil(15, [&] {
      const Image screen = program->Screen();
      for (uint32_t pixel : screen.pixels)
        if (pixel != 0) return true;
      return false;
    }));
    program->Key("Return");
    EXPECT_EQ(program->WaitForExit(10), 1);
    EXPECT_FALSE(fs::exists(data_ + "/books")) << "a folder was made";
    EXPECT_FALSE(fs::exists(data_ + "/../outside"));
  }
}

}  // namespace
