// Renders the sound sheet to levelled samples, before they are written in their sample size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/sounds/sound_sheet.h"

namespace quillo_art {

struct Rendered {
  std::vector<double> samples;
  std::vector<double> edges;  // the fade applied at each sample: 1 inside, falling to 0 at the ends
};

// Renders every sound of the sheet, the fill sounds levelled together and the others at their
// own peak level. Refuses (false with a reason) an id outside 1..99 or given twice.
bool RenderSheet(const std::vector<SheetSound>& entries, std::vector<Rendered>* sounds,
                 std::string* error);

// The sound's file data in the sample size its line asks for: 16-bit, or 8-bit with its dither
// (seeded by the sound's id, so every build writes the same bytes).
std::vector<uint8_t> EncodeSound(const SheetSound& entry, const Rendered& sound);

}  // namespace quillo_art
