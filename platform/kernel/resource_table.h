// What the resource compiler generates: the table of the executable's resources, which registers
// itself before main runs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kernel {

struct ResourceEntry {
  const char* typeName;  // null for a numbered type
  uint16_t typeId;
  const char* name;  // null for a numbered resource
  uint16_t id;
  const unsigned char* data;
  uint32_t size;
};

void RegisterResources(const ResourceEntry* entries, size_t count);

}  // namespace kernel
