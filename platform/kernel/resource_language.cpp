/*
 * Turns locale names into Windows language numbers and keeps the ordered list that resource
 * lookups read. LanguageOfLocaleName maps each name, and WithFallbacks extends the result with
 * neutral forms and English. One process-wide list holds the outcome: the first read fills it from
 * the environment, unless UseLanguage has set it before.
 */
#include "platform/kernel/resource_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Windows' primary language numbers (LANG_*) of ISO 639 codes.
struct Primary {
  const char* code;
  uint16_t primary;
};
const Primary kPrimaries[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06},
    {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C},
    {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
    {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18},
    {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E},
    {"tr", 0x1F}, {"id", 0x21}, {"uk", 0x22}, {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26},
    {"lt", 0x27}, {"vi", 0x2A}, {"eu", 0x2D}, {"gl", 0x56}, {"cy", 0x52}, {"ga", 0x3C},
};

// Sublanguages where a country's form has a number of its own beside SUBLANG_DEFAULT (1).
struct Country {
  const char* name;
  uint16_t sub;
};
const Country kCountries[] = {{"pt_BR", 0x01}, {"pt_PT", 0x02}, {"en_GB", 0x02}, {"fr_BE", 0x02},
                              {"fr_CA", 0x03}, {"fr_CH", 0x04}, {"de_AT", 0x03}, {"de_CH", 0x02},
                              {"nl_BE", 0x02}, {"es_MX", 0x02}, {"zh_TW", 0x01}, {"zh_CN", 0x02}};

// The primary language takes the low 10 bits and the sublanguage those above: fr_CA is 0x03 << 10
// | 0x0C = 0x0C0C.
uint16_t MakeLanguage(uint16_t primary, uint16_t sub) {
  return static_cast<uint16_t>(sub << 10 | primary);
}

std::optional<std::vector<uint16_t>>& Chosen() {
  static std::optional<std::vector<uint16_t>> chosen;
  return chosen;
}

// Each known language, then its neutral form, without repeats; then English, as Windows falls
// back to it, and neutral.
std::vector<uint16_t> WithFallbacks(const std::vector<uint16_t>& languages) {
  // For fr_CA alone the list becomes 0x0C0C, 0x000C, 0x0409, 0x0009, 0.
  std::vector<uint16_t> list;
  auto add = [&list](uint16_t language) {
    if (std::find(list.begin(), list.end(), language) == list.end()) list.push_back(language);
  };
  for (uint16_t language : languages) {
    // An unknown language is left out here; adding its 0 now would put neutral ahead of English.
    if (language == 0) continue;
    add(language);
    add(language & 0x3FF);
  }
  add(MakeLanguage(0x09, 0x01));
  add(MakeLanguage(0x09, 0x00));
  add(0);
  return list;
}

}  // namespace

namespace kernel {

uint16_t LanguageOfLocaleName(const std::string& localeName) {
  std::string name = localeName.substr(0, localeName.find_first_of(".@"));
  const std::string code = name.substr(0, name.find('_'));
  for (const Primary& primary : kPrimaries) {
    if (code != primary.code) continue;
    if (name == code) return MakeLanguage(primary.primary, 0x01);
    for (const Country& country : kCountries) {
      if (name == country.name) return MakeLanguage(primary.primary, country.sub);
    }
    // A known language with an unlisted country gets the default sublanguage, so de_LU gives
    // 0x0407, the same as de.
    return MakeLanguage(primary.primary, 0x01);
  }
  return 0;
}

std::vector<uint16_t> LanguagesFromEnvironment() {
  std::vector<uint16_t> languages;
  const char* list = std::getenv("LANGUAGE");
  for (const char* at = list != nullptr ? list : ""; *at != '\0';) {
    const char* end = std::strchr(at, ':');
    const std::string name = end != nullptr ? std::string(at, end) : std::string(at);
    languages.push_back(LanguageOfLocaleName(name));
    // After the last name this lands on the final null, which ends the loop. An empty name between
    // two colons gives 0, which WithFallbacks drops.
    at = end != nullptr ? end + 1 : at + name.size();
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      languages.push_back(LanguageOfLocaleName(value));
      // The first variable that is set decides even if its language is unknown: LC_ALL=C hides
      // LANG=fr_FR, and only the LANGUAGE entries and the English fallbacks remain.
      break;
    }
  }
  return WithFallbacks(languages);
}

const std::vector<uint16_t>& ResourceLanguages() {
  std::optional<std::vector<uint16_t>>& chosen = Chosen();
  // Later changes to the environment have no effect, because the list is built only while none is
  // stored.
  if (!chosen) chosen = LanguagesFromEnvironment();
  return *chosen;
}

void UseLanguage(const std::string& localeName) { UseLanguage(LanguageOfLocaleName(localeName)); }

// Replaces the whole list, including one already read from the environment. A language of 0 leaves
// just English and neutral.
void UseLanguage(uint16_t language) { Chosen() = WithFallbacks({language}); }

}  // namespace kernel
