// A second copy of the program, started while another application is in front of the first,
// brings the first forward and ends with 0; on both builds.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"
#include "tests/wine/other_application.h"

namespace {

class SecondCopy : public testing::TestWithParam<Build> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Ready()) << "Xvfb did not start";
    SetProgramCommand(BuildCommand(GetParam()));
  }

  XDisplay display_;
};

TEST_P(SecondCopy, BringsTheFirstForwardAndEndsWithZero) {
  const std::string name = std::string("second_copy_") + BuildName(GetParam());
  const std::string data = FreshDataDirectory(name);
  const Image intro = ExpectedIntro();
  ProgramRun first(display_.Name(), data);
  ASSERT_TRUE(first.WaitForRegion(0, 0, intro, 20, name + "_first"));

  OtherApplication other(display_.Name(), GetParam());
  ASSERT_TRUE(ScreenChangesFrom(first, intro, 15)) << "the other application did not appear";

  ProgramRun second(display_.Name(), data);
  EXPECT_EQ(second.WaitForExit(20), 0);
  std::string detail;
  EXPECT_TRUE(first.WaitForRegion(0, 0, intro, 10, name + "_forward", &detail))
      << "the first copy is not in front: " << detail;

  ASSERT_TRUE(first.Running());
  first.Key("Return");
  EXPECT_TRUE(first.WaitForRegion(
      0, 0, ExpectedColouringScreen(std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2", 1),
      20, name + "_page1"));
  first.Key("q");
  EXPECT_EQ(first.WaitForExit(15), 0);
}

// Started while the About box is open, the second copy leaves the first copy's window disabled:
// the Quit button behind the box does nothing until the box is closed.
TEST_P(SecondCopy, LeavesTheFirstDisabledWhileItsAboutBoxIsOpen) {
  const std::string name = std::string("second_copy_about_") + BuildName(GetParam());
  const std::string data = FreshDataDirectory(name);
  const Image page1 =
      ExpectedColouringScreen(std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2", 1);
  ProgramRun first(display_.Name(), data);
  ASSERT_TRUE(first.WaitForRegion(0, 0, ExpectedIntro(), 20, name + "_intro"));
  first.Key("Return");
  ASSERT_TRUE(first.WaitForRegion(0, 0, page1, 20, name + "_page1"));
  first.Key("i");
  const Image about = Crop(ReadBmp(ArtPath("bitmaps/AboutTextFrame.bmp")), 0, 0, 360, 296);
  ASSERT_TRUE(first.WaitForRegion(332, 204, about, 15, name + "_about"));

  ProgramRun second(display_.Name(), data);
  EXPECT_EQ(second.WaitForExit(20), 0);
  first.Click(13 + 64, 20 + 25);  // the Quit button, behind the About box
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_TRUE(first.Running()) << "Quit behind the About box ended the program";
  EXPECT_TRUE(first.WaitForRegion(332, 204, about, 5, name + "_still_about"));

  first.Key("Return");
  EXPECT_TRUE(first.WaitForRegion(0, 0, page1, 15, name + "_closed"));
  first.Key("q");
  EXPECT_EQ(first.WaitForExit(15), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, SecondCopy, testing::Values(Build::kLinux, Build::kWindows),
                         [](const testing::TestParamInfo<Build>& info) {
                           return info.param == Build::kLinux ? "Linux" : "Windows";
                         });

}  // namespace
