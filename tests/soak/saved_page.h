// Checks of a page file as the program writes it back: 497,350 bytes, the tag "Q2", an 844 x 588
// page of 8 bits a pixel, uncompressed, with its pixels at offset 1078.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/file_bytes.h"

// What is wrong with a written page file, or an empty text when nothing is.
std::string SavedPageFault(const std::vector<char>& bytes);

// The cleared mark that the file header holds (its first reserved word).
int StoredClearedMark(const std::vector<char>& bytes);
