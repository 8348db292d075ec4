// For the platform's own code: the executable's shared data section (SHARED_SECTION_VARIABLE).
#pragma once

#include <cstddef>

namespace kernel {

struct SectionBytes {
  unsigned char* data;
  size_t size;  // 0 when the executable has no shared variable
};

SectionBytes SharedSection();

}  // namespace kernel
