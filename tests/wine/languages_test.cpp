// A French user sees the page titles and the program's messages in French on both builds: the
// Linux build from the locale settings, the Windows build under Wine from the UI language Windows
// takes from them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/images.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"
#include "tests/wine/builds.h"

namespace {

class Languages : public testing::TestWithParam<Build> {};

TEST_P(Languages, AFrenchUserSeesTheFrenchTitle) {
  const std::string name = BuildName(GetParam());
  XDisplay display;
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  const std::string data = FreshDataDirectory("languages_" + name);
  const std::string pristine = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  SetProgramCommand(BuildCommand(GetParam()));
  ProgramRun program(display.Name(), data,
                     {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"});
  ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 30, name + "_french_intro"));
  program.Key("Return");
  std::string detail;
  EXPECT_TRUE(program.WaitForRegion(0, 0,
                                    ExpectedColouringScreen(pristine, 1, false, 1, 0, "Titles-fr"),
                                    30, name + "_french_page", &detail))
      << detail;
  program.Key("q");
  EXPECT_EQ(program.WaitForExit(15), 0) << name;
}

// The part of `shown` that differs from `page`: the box over it.
Image BoxOver(const Image& shown, const Image& page) {
  int left = shown.width, top = shown.height, right = -1, bottom = -1;
  for (int y = 0; y < page.height && y < shown.height; ++y) {
    for (int x = 0; x < page.width && x < shown.width; ++x) {
      if (shown.At(x, y) == page.At(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? Image() : Crop(shown, left, top, right - left + 1, bottom - top + 1);
}

// The box that says the pages are missing, shown when the book is deleted while the program
// runs, for a user whose LANG is `lang`; the box answered and the program ended.
Image MissingPagesBox(Build build, const std::string& lang) {
  const std::string name = std::string(BuildName(build)) + "_" + lang.substr(0, 2);
  XDisplay display;
  EXPECT_TRUE(display.Ready()) << "Xvfb did not start";
  const std::string data = FreshDataDirectory("languages_box_" + name);
  const std::string pristine = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  SetProgramCommand(BuildCommand(build));
  ProgramRun program(display.Name(), data,
                     {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=" + lang});
  EXPECT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 30, name + "_box_intro"));
  program.Key("Return");
  const Image page = ExpectedColouringScreen(pristine, 1, false, 1, 0,
                                             lang.rfind("fr", 0) == 0 ? "Titles-fr" : "Titles");
  EXPECT_TRUE(program.WaitForRegion(0, 0, page, 30, name + "_box_page"));
  std::filesystem::remove_all(data);
  program.Key("Next");
  Image shown;
  EXPECT_TRUE(WaitUntil(30,
                        [&] {
                          shown = program.Screen();
                          return !shown.Empty() && CountDifferences(shown, 0, 0, page) > 1000;
                        }))
      << name << ": no box";
  usleep(500 * 1000);  // the box's text drawn
  const Image box = BoxOver(program.Screen(), page);
  program.Key("Return");
  EXPECT_EQ(program.WaitForExit(15), 0) << name;
  return box;
}

// The French box has other words than the English one: another size, or other pixels.
TEST_P(Languages, AFrenchUserIsToldInFrenchThatThePagesAreMissing) {
  const Image english = MissingPagesBox(GetParam(), "C");
  const Image french = MissingPagesBox(GetParam(), "fr_FR.UTF-8");
  ASSERT_FALSE(english.Empty());
  ASSERT_FALSE(french.Empty());
  const bool sameSize = french.width == english.width && french.height == english.height;
  EXPECT_TRUE(!sameSize || CountDifferences(french, 0, 0, english) > 500)
      << BuildName(GetParam()) << ": the box is the English one";
}

INSTANTIATE_TEST_SUITE_P(Builds, Languages, testing::Values(Build::kLinux, Build::kWindows),
                         [](const testing::TestParamInfo<Build>& info) {
                           return std::string(BuildName(info.param));
                         });

}  // namespace
