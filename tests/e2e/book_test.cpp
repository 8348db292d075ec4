// The real program under Xvfb: the intro, the colouring screen, page turns with the keys (each
// saving the page left), Q, and what lands in the data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/program_run.h"
#include "tests/support/command_output.h"
#include "tests/support/x_display.h"

namespace fs = std::filesystem;

namespace {

const double kScreenTimeout = 15;

std::string PagePath(const std::string& data, int page) {
  char name[32];
  snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", page);
  return data + name;
}

std::string PristinePage(int page) { return PagePath(QUILLO_PRISTINE_DATA, page); }

std::vector<uint8_t> Indices(const std::string& path) {
  std::vector<uint8_t> indices;
  ReadPage(path, &indices);
  return indices;
}

// The page file as the program writes it: 8 bits a pixel, 497,350 bytes, the same picture.
void ExpectSavedPage(const std::string& data, int page) {
  std::string path = PagePath(data, page);
  EXPECT_EQ(fs::file_size(path), 497350u) << path;
  EXPECT_EQ(Indices(path), Indices(PristinePage(page))) << path;
}

class Book : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Ready()) << "Xvfb did not start"; }

  void ExpectScreen(ProgramRun& program, const Image& expected, const std::string& name) {
    std::string detail;
    EXPECT_TRUE(program.WaitForRegion(0, 0, expected, kScreenTimeout, name, &detail))
        << name << ": " << detail;
  }

  XDisplay display_;
};

TEST_F(Book, IntroOpensTheBookAndKeysTurnPagesSavingEachPageLeft) {
  std::string data = FreshDataDirectory("book_turns");
  ProgramRun program(display_.Name(), data);
  ExpectScreen(program, ExpectedIntro(), "intro");
  EXPECT_FALSE(fs::exists(data + "/printer.dta"));

  program.Key("Return");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1), "page1");
  EXPECT_EQ(FileBytes(data + "/printer.dta"), std::vector<char>(4, 0));

  program.Key("Next");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(2), 2, true), "page2");
  ExpectSavedPage(data, 1);

  program.Key("Prior");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1, true), "page1again");
  program.Key("Up");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(50), 50, true), "page50");
  program.Key("Down");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1, true), "page1wrapped");

  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
  ExpectSavedPage(data, 50);
  ExpectSavedPage(data, 1);
}

TEST_F(Book, OpensOnTheFirstPageThatLoadsAndKeepsAnExistingPrinterFile) {
  std::string data = FreshDataDirectory("book_missing_page");
  fs::remove(PagePath(data, 1));
  std::ofstream(data + "/printer.dta", std::ios::binary).write("\1\2\3\4", 4);

  ProgramRun program(display_.Name(), data);
  ExpectScreen(program, ExpectedIntro(), "intro_missing");
  program.Key("space");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(2), 2), "page2_first");
  EXPECT_EQ(FileBytes(data + "/printer.dta"), std::vector<char>({1, 2, 3, 4}));

  // Going back from page 2 passes over the missing page 1.
  program.Key("Prior");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(50), 50, true), "page50_over_missing");
  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
  EXPECT_FALSE(fs::exists(PagePath(data, 1)));
}

TEST_F(Book, ASecondCopyLeavesTheFirstRunningAndEndsWithZero) {
  std::string data = FreshDataDirectory("book_second_copy");
  {
    ProgramRun first(display_.Name(), data);
    ExpectScreen(first, ExpectedIntro(), "first_copy");
    ProgramRun second(display_.Name(), data);
    EXPECT_EQ(second.WaitForExit(10), 0);
    EXPECT_TRUE(first.Running());
    first.Key("Return");
    ExpectScreen(first, ExpectedColouringScreen(PristinePage(1), 1), "first_copy_page1");
    first.Key("q");
    EXPECT_EQ(first.WaitForExit(10), 0);
  }
  // Once the first copy has ended, a new copy starts normally.
  ProgramRun again(display_.Name(), data);
  ExpectScreen(again, ExpectedIntro(), "after_first_copy");
}

}  // namespace

// A page emptied, and one turned to garbage, while not shown: the turn passes over both and sets
// them aside as pNNNN.QL2.broken; the next start (the run command's preparation, as the
// launcher's) puts the pristine pages back and keeps the broken files.
TEST_F(Book, EmptiedAndBrokenPagesAreSetAsideAndPutBackAtTheNextStart) {
  std::string data = FreshDataDirectory("book_broken_pages");
  const std::vector<char> garbage(5000, 'Q');
  {
    ProgramRun program(display_.Name(), data);
    ExpectScreen(program, ExpectedIntro(), "intro_broken");
    program.Key("Return");
    ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1), "page1_broken");
    std::ofstream(PagePath(data, 2), std::ios::trunc).flush();
    std::ofstream(PagePath(data, 3), std::ios::binary | std::ios::trunc)
        .write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    program.Key("Next");
    ExpectScreen(program, ExpectedColouringScreen(PristinePage(4), 4, true), "page4_over_broken");
    program.Key("q");
    EXPECT_EQ(program.WaitForExit(10), 0);
  }
  for (int page : {2, 3}) EXPECT_FALSE(fs::exists(PagePath(data, page))) << page;
  EXPECT_EQ(fs::file_size(PagePath(data, 2) + ".broken"), 0u);
  EXPECT_EQ(FileBytes(PagePath(data, 3) + ".broken"), garbage);

  int status = -1;
  CommandOutput("'" QUILLO_SOURCE_DIR "/scripts/prepare-data' '" QUILLO_PRISTINE_DATA "/..' '" +
                    data + "' 2>&1",
                &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(FileBytes(PagePath(data, 3) + ".broken"), garbage);
  ProgramRun program(display_.Name(), data);
  ExpectScreen(program, ExpectedIntro(), "intro_restored");
  program.Key("Return");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(1), 1), "page1_restored");
  program.Key("Next");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(2), 2, true), "page2_restored");
  program.Key("Next");
  ExpectScreen(program, ExpectedColouringScreen(PristinePage(3), 3, true), "page3_restored");
  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

// The data folder deleted while the program runs: the next turn finds no page, says so in one
// box, and one OK ends the program.
TEST_F(Book, WithTheBookGoneOneOkClosesThePagesAreMissingBoxAndEndsTheProgram) {
  std::string data = FreshDataDirectory("book_gone");
  ProgramRun program(display_.Name(), data);
  ExpectScreen(program, ExpectedIntro(), "intro_gone");
  program.Key("Return");
  const Image page1 = ExpectedColouringScreen(PristinePage(1), 1);
  ExpectScreen(program, page1, "page1_gone");
  fs::remove_all(data);
  program.Key("Next");
  ASSERT_TRUE(WaitUntil(kScreenTimeout, [&] {
    const Image screen = program.Screen();
    return !screen.Empty() && CountDifferences(screen, 0, 0, page1) > 1000;
  })) << "no box";
  // A child presses on: the page-down button behind the box, and the key.
  for (int press = 0; press < 2; ++press) {
    program.Click(641, 724);
    program.Key("Next");
  }
  usleep(300 * 1000);
  program.Key("Return");
  EXPECT_EQ(program.WaitForExit(10), 0);
}
