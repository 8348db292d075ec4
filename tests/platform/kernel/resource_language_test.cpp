// The languages the resources are looked up in, from the locale settings as gettext reads them.
#include "platform/kernel/resource_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(ResourceLanguage, LocaleNames) {
  struct Case {
    const char* name;
    uint16_t language;
  };
  for (const Case& c : {Case{"fr", 0x040C}, Case{"fr_CA.UTF-8", 0x0C0C}, Case{"fr_FR@euro", 0x040C},
                        Case{"pt_BR", 0x0416}, Case{"pt_PT.UTF-8", 0x0816},
                        Case{"ru_RU.UTF-8", 0x0419}, Case{"de_LI", 0x0407}, Case{"C", 0},
                        Case{"POSIX", 0}, Case{"C.UTF-8", 0}, Case{"xx_YY", 0}, Case{"", 0}}) {
    EXPECT_EQ(kernel::LanguageOfLocaleName(c.name), c.language) << c.name;
  }
}

// LANGUAGE's list first, then the first of LC_ALL, LC_MESSAGES and LANG that is set; each
// language followed by its neutral form; US English and neutral last.
TEST(ResourceLanguage, EnvironmentInGettextsOrder) {
  struct Case {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
    std::vector<uint16_t> list;
  };
  const Case cases[] = {
      {"", "", "", "", {0x0409, 0x0009, 0}},
      {"", "", "", "fr_CA.UTF-8", {0x0C0C, 0x000C, 0x0409, 0x0009, 0}},
      {"", "", "de_DE.UTF-8", "fr_FR.UTF-8", {0x0407, 0x0007, 0x0409, 0x0009, 0}},
      {"", "ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", {0x0419, 0x0019, 0x0409, 0x0009, 0}},
      {"pt_BR:xx:fr",
       "",
       "",
       "pl_PL.UTF-8",
       {0x0416, 0x0016, 0x040C, 0x000C, 0x0415, 0x0015, 0x0409, 0x0009, 0}},
  };
  for (const Case& c : cases) {
    setenv("LANGUAGE", c.language, 1);
    setenv("LC_ALL", c.all, 1);
    setenv("LC_MESSAGES", c.messages, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(kernel::LanguagesFromEnvironment(), c.list) << c.language << " " << c.lang;
  }
}

}  // namespace
