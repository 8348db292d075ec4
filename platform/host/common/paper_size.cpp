#include "platform/host/paper_size.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

namespace host {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool NorthAmerican(const std::string& paperName) {
  const std::string name = Lower(paperName);
  return name == "letter" || name == "legal" || name == "executive" || name == "halfletter";
}

// The locale that LC_PAPER takes from the environment; empty for the C locale or none.
std::string PaperLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string name = value;
    if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return {};
    return name;
  }
  return {};
}

// The locale's paper: true with `letter` set when the locale names one.
bool LocaleSaysLetter(bool& letter) {
#ifndef _NL_PAPER_WIDTH
  // A C library without the locales' paper category (the web build's).
  (void)letter;
  return false;
#else
  const std::string name = PaperLocaleName();
  if (name.empty()) return false;
  locale_t paper = newlocale(LC_PAPER_MASK, name.c_str(), nullptr);
  if (paper == nullptr) return false;
  // glibc gives the sizes in millimetres, as integers in the string's place.
  const auto width = reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper));
  const auto height = reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paper));
  freelocale(paper);
  if (width <= 0 || height <= 0) return false;
  letter = width == 216 && height == 279;
  return true;
#endif
}

// The first word of /etc/papersize that is not a comment; empty when there is none.
std::string SystemPaperName() {
  std::ifstream file("/etc/papersize");
  std::string word;
  while (file >> word) {
    if (word[0] != '#') return word;
    std::string rest;
    std::getline(file, rest);
  }
  return {};
}

}  // namespace

Media A4Paper() { return Media{21000, 29700, 0, 0, 0, 0}; }

Media LetterPaper() { return Media{21590, 27940, 0, 0, 0, 0}; }

Media LocalePaper() {
  const char* chosen = std::getenv("PAPERSIZE");
  if (chosen != nullptr && *chosen != '\0')
    return NorthAmerican(chosen) ? LetterPaper() : A4Paper();
  bool letter = false;
  if (LocaleSaysLetter(letter)) return letter ? LetterPaper() : A4Paper();
  return NorthAmerican(SystemPaperName()) ? LetterPaper() : A4Paper();
}

}  // namespace host
