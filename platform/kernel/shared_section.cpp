#include "platform/kernel/shared_section.h"

// Bounds of the section that SHARED_SECTION_VARIABLE places variables in, provided by the linker;
// null when the executable has no such variable.
extern "C" unsigned char __start_quillo_shared[] __attribute__((weak));
extern "C" unsigned char __stop_quillo_shared[] __attribute__((weak));

namespace kernel {

SectionBytes SharedSection() {
  if (__start_quillo_shared == nullptr || __stop_quillo_shared == nullptr) return {nullptr, 0};
  return {__start_quillo_shared, static_cast<size_t>(__stop_quillo_shared - __start_quillo_shared)};
}

}  // namespace kernel
