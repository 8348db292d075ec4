// The languages the resources are looked up in, best first, as Windows takes them from the
// user's UI language: here from the locale settings, or from a language given at start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kernel {

// MAKELANGID(primary, sub) of a locale name such as "fr", "fr_CA", "pt_BR.UTF-8"; 0 for a name
// of no known language (and for "C" and "POSIX").
uint16_t LanguageOfLocaleName(const std::string& name);

// As gettext chooses: LANGUAGE (a list, colon between), then the first set of LC_ALL,
// LC_MESSAGES and LANG. Each language is followed by its neutral form (fr_CA, then fr); the list
// ends with US English, English and neutral.
std::vector<uint16_t> LanguagesFromEnvironment();

// The list FindResourceA uses: the one language chosen by UseLanguage, or else the one from the
// environment, read once.
const std::vector<uint16_t>& ResourceLanguages();

// Chooses the language explicitly, before the first resource is looked up.
void UseLanguage(const std::string& localeName);
// The same by its MAKELANGID.
void UseLanguage(uint16_t language);

}  // namespace kernel
