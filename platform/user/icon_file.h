// Reading .cur and .ico files, as resources hold them whole.
#pragma once

#include <cstddef>

#include "platform/host/display.h"

namespace user {

// One image of the file as 0xAARRGGBB pixels: for a cursor the first 32 x 32 entry (or the first
// entry), with its hot spot; for an icon the largest entry. Two-colour and 32-bit images with an
// AND mask are read. False for anything else or a damaged file.
bool ReadIconFile(const unsigned char* data, size_t size, bool cursor, host::CursorImage& out);

}  // namespace user
