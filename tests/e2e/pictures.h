// The PNG pictures the program writes, read back, and the picture a page file must give.
#pragma once

#include <string>

#include "tests/e2e/images.h"

struct Picture {
  Image image;
  std::string title;   // of the "Title" tEXt chunk
  bool whole = false;  // ends with its IEND chunk
};

Picture ReadPicture(const std::string& path);

// The page file as the screen shows it, its unpainted paper white.
Image PagePicture(const std::string& pageFile);

// "<data>/SaveQL02/pNNNN.QL2".
std::string PageFile(const std::string& data, int page);
