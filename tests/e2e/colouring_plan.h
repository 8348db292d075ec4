// What the cases of a session's end share: the first page, a region of it to colour with colour
// 97 (tab 2003, then swatch 2020), and the real program brought to the click that colours it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/images.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"

struct ColouringPlan {
  static const int kColour = 97;
  static uint32_t Rgb();  // the colour as the screen shows it, 0x00RRGGBB

  std::string pristinePath;       // the first page's pristine file
  std::vector<uint8_t> pristine;  // its colour indices
  paper::Region region;

  std::vector<uint8_t> Coloured() const;  // the indices with the region coloured
  Image Filled() const;                   // the page as it shows then
};

// A region that fills quickly or, `large`, one of 250,000 pixels or more, whose fill of 100
// frames or more takes over a second and a half.
bool MakeColouringPlan(bool large, ColouringPlan* plan);

// Opens the book and gives the clicks of the tab, the swatch and the region; false, with a
// screenshot kept, when a screen does not come.
bool ClickTheRegion(ProgramRun& program, const ColouringPlan& plan, const std::string& name);

// Whether the first page saved in `data` is the page with the region coloured.
bool SavedColoured(const std::string& data, const ColouringPlan& plan);
