// What the screen must show, built from the generated artwork and the page files, the way the
// program composes it.
#pragma once

#include <string>

#include "tests/e2e/images.h"

// The intro screen with its OK button.
Image ExpectedIntro();

// The colouring screen showing the page file at `pagePath` as page `pageNumber`, with the
// controls drawn for tab `tab` (0..7) and swatch `swatch` (0..27) selected and no control focused.
// The composed screen has the Down button over the title tile's last column; a page turn draws
// the new title over it (`turned`). The title comes from the strip `titles` (Titles-fr for the
// French one).
Image ExpectedColouringScreen(const std::string& pagePath, int pageNumber, bool turned = false,
                              int tab = 1, int swatch = 0, const std::string& titles = "Titles");

// Draws `source` (or its part at (sx, sy) of the given size) onto `target` at (x, y).
void Paste(Image& target, int x, int y, const Image& source, int sx = 0, int sy = 0, int width = -1,
           int height = -1);

std::string ArtPath(const std::string& relative);  // a file of the generated artwork
