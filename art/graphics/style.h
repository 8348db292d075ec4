// The colours that tie the frame, the controls and the cards together.
#pragma once

#include "art/graphics/colour.h"

namespace style {

// Painted wood of the frame.
const Colour kWood = Hex(0xF4AE48);
const Colour kWoodGrain = Hex(0xE89A34);
const Colour kWoodLight = Hex(0xFFD27E);
const Colour kWoodEdge = Hex(0xB8641E);

// Floor of the recessed slots; every control picture stands on it.
const Colour kSlotFloor = Hex(0x8E4C22);
const Colour kSlotShadow = Hex(0x4E2610);

// Outline of drawn things, and the light faces of buttons and cards.
const Colour kInk = Hex(0x3B2314);
const Colour kButtonFace = Hex(0xFFF7E4);
const Colour kButtonFaceLow = Hex(0xF6DFB2);
const Colour kButtonSide = Hex(0xC98F4C);
const Colour kCream = Hex(0xFFF4D6);

// Glow behind a selected tab or swatch.
const Colour kGlow = Hex(0xFFF27A);

const Colour kRed = Hex(0xE8412C);
const Colour kOrange = Hex(0xFF9A1F);
const Colour kYellow = Hex(0xFFD21F);
const Colour kGreen = Hex(0x3DBB4A);
const Colour kBlue = Hex(0x2F86E0);
const Colour kPurple = Hex(0x8C52C8);
const Colour kPink = Hex(0xFF6FA8);

}  // namespace style
