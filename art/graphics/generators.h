// The groups of pictures the generator writes, each into out_dir under the names the resource
// script uses. Each returns false after reporting a failure on standard error.
#pragma once

#include <string>
#include <vector>

#include "art/graphics/catalogue.h"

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
