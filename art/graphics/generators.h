// The groups of pictures the generator writes, each into out_dir under the names the resource
// script uses. Each returns false after reporting a failure on standard error.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/catalogue/catalogue.h"

// A language of po/: its code (fr, pt_BR) and its compiled catalogue.
struct Language {
  std::string code;
  std::string catalogue;
};

// Draws the English picture into `stem`.bmp with an empty catalogue, then each language's into
// `stem`-CODE.bmp with its own; false at the first catalogue or drawing that fails.
bool DrawInEachLanguage(const std::vector<Language>& languages, const std::string& stem,
                        const std::function<bool(const std::string& path, const Catalogue&)>& draw);

bool GenerateFrame(const std::string& out_dir);
bool GenerateButtons(const std::string& out_dir);
bool GenerateTabs(const std::string& out_dir);
bool GenerateSwatches(const std::string& out_dir);
// The English strip, and one strip for each language, Titles-CODE.bmp.
bool GenerateTitles(const std::string& out_dir, const std::vector<Language>& languages);
// The dot pattern and the intro card; the About card in English, and in each language as
// AboutTextFrame-CODE.bmp.
bool GenerateCards(const std::string& out_dir, const std::vector<Language>& languages);
bool GeneratePointers(const std::string& out_dir);
