// Storage for the pixels of bitmaps. A composition of the screen makes and drops two 1024 x 768
// bitmaps per paint; large buffers are kept for the next bitmap of that size, so that a paint
// does not pay for fresh memory's page faults each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

// `count` black pixels.
std::vector<uint32_t> TakePixels(size_t count);
// Keeps the buffer of a bitmap that goes, if it is large enough to be worth keeping.
void GivePixels(std::vector<uint32_t>&& pixels);

}  // namespace gdi
