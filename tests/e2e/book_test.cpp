// The real program under Xvfb: the intro, the colouring screen, page turns with the keys (each
// saving the page left), Q, and what lands in the data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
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

std::vector<char> Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), {});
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
  EXPECT_EQ(Bytes(data + "/printer.dta"), std::vector<char>(4, 0));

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
  EXPECT_EQ(Bytes(data + "/printer.dta"), std::vector<char>({1, 2, 3, 4}));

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
