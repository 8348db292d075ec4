// What Quillo.exe carries for Windows' own views of it (Properties, the installed programs, the
// Start menu): its version information, its manifest and its icon at every size Windows draws.
#pragma once

#include "tests/wine/pe_image.h"

// Expects the version information of the project's version with the product's name, the manifest
// (asInvoker, the supported Windows versions, per-monitor DPI awareness, UTF-8 as the code page)
// and the icon's 16, 24, 32, 48 and 256 px images. `stripped`: and no debug sections.
void ExpectReleaseResources(const PeImage& image, bool stripped);
