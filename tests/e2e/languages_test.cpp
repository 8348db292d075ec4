// The real program in each language of po/: started under a locale (or with --lang), the
// colouring screen shows the page's title from that language's strip, and the About box that
// language's card.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"

namespace {

struct Case {
  std::string name;
  std::vector<std::string> environment;
  std::vector<std::string> options;
  std::string strip;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> Cases() {
  std::vector<Case> cases;
  std::istringstream codes(QUILLO_LANGUAGE_CODES);
  for (std::string code; codes >> code;) {
    // The language's own country (fr_FR), unless the code names one (pt_BR).
    std::string locale = code;
    if (code.find('_') == std::string::npos) {
      locale += '_';
      for (char c : code) locale += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    cases.push_back({code, {"LANG=" + locale + ".UTF-8"}, {}, "Titles-" + code});
  }
  cases.push_back({"CanadianFrench", {"LANG=fr_CA.UTF-8"}, {}, "Titles-fr"});
  cases.push_back({"LanguageList", {"LANGUAGE=sv:de", "LANG=fr_FR.UTF-8"}, {}, "Titles-de"});
  cases.push_back({"UnknownIsEnglish", {"LANG=sv_SE.UTF-8"}, {}, "Titles"});
  cases.push_back({"ChosenOnTheCommandLine", {"LANG=fr_FR.UTF-8"}, {"--lang", "pl"}, "Titles-pl"});
  return cases;
}

class Languages : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Ready()) << "Xvfb did not start"; }
  XDisplay display_;
};

TEST_P(Languages, TheTitleIsTheLanguagesOwn) {
  const std::string data = FreshDataDirectory("language_" + GetParam().name);
  const std::string pristine = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  std::vector<std::string> command = {QUILLO_PROGRAM};
  command.insert(command.end(), GetParam().options.begin(), GetParam().options.end());
  SetProgramCommand(command);
  std::vector<std::string> environment = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="};
  environment.insert(environment.end(), GetParam().environment.begin(),
                     GetParam().environment.end());
  ProgramRun program(display_.Name(), data, environment);
  ASSERT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 15, "language_intro"));
  program.Key("Return");
  std::string detail;
  EXPECT_TRUE(program.WaitForRegion(
      0, 0, ExpectedColouringScreen(pristine, 1, false, 1, 0, GetParam().strip), 15,
      "language_" + GetParam().name, &detail))
      << detail;
  program.Key("i");
  const std::string card = "AboutTextFrame" + GetParam().strip.substr(std::string("Titles").size());
  EXPECT_TRUE(program.WaitForRegion(
      332, 204, Crop(ReadBmp(ArtPath("bitmaps/" + card + ".bmp")), 0, 0, 360, 296), 15,
      "language_about_" + GetParam().name, &detail))
      << detail;
  program.Key("Escape");
  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
  SetProgramCommand({QUILLO_PROGRAM});
}

INSTANTIATE_TEST_SUITE_P(Each, Languages, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
