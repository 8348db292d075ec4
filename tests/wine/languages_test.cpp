// A French user sees the page titles in French on both builds: the Linux build from the locale
// settings, the Windows build under Wine from the UI language Windows takes from them.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/expected_screens.h"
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

INSTANTIATE_TEST_SUITE_P(Builds, Languages, testing::Values(Build::kLinux, Build::kWindows),
                         [](const testing::TestParamInfo<Build>& info) {
                           return std::string(BuildName(info.param));
                         });

}  // namespace
