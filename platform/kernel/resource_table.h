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
  uint16_t language;  // MAKELANGID(primary, sub)
};

void RegisterResources(const ResourceEntry* entries, size_t count);

// A resource read once and copied (a bitmap) need not stay in memory. On Windows the pages of an
// image leave the working set when unused and are read from its file again when touched; here
// the whole pages of `data` that lie in a read-only segment of a loaded file are dropped the same
// way, and data anywhere else is left as it is. (test: LoadedBitmapResourceLeavesMemory)
void ReleaseResourcePages(const void* data, size_t size);

}  // namespace kernel
