#include "platform/kernel/shared_section.h"

// Bounds of the section that SHARED_SECTION_VARIABLE places variables in, provided by the linker;
// null when the executable has no such variable.
extern "C" unsigned char __start_shared_section_data[] __attribute__((weak));
extern "C" unsigned char __stop_shared_section_data[] __attribute__((weak));

namespace kernel {

SectionBytes SharedSection() {
  if (__start_shared_section_data == nullptr || __stop_shared_section_data == nullptr)
    return {nullptr, 0};
  return {__start_shared_section_data,
          static_cast<size_t>(__stop_shared_section_data - __start_shared_section_data)};
}

}  // namespace kernel
