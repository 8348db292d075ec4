// The groups of pictures the generator writes, each into out_dir under the names the resource
// script uses. Each returns false after reporting a failure on standard error.
#pragma once

#include <string>

bool GenerateFrame(const std::string& out_dir);
bool GenerateButtons(const std::string& out_dir);
bool GenerateTabs(const std::string& out_dir);
bool GenerateSwatches(const std::string& out_dir);
bool GenerateTitles(const std::string& out_dir);
bool GenerateCards(const std::string& out_dir);
bool GeneratePointers(const std::string& out_dir);
