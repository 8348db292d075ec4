// What the checks of Quillo.exe read from a 32-bit Windows executable (PE32): its headers and
// sections, the DLLs it imports, its resources and the sections of its COFF symbols.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/little_endian.h"

struct PeSection {
  std::string name;  // long names read from the string table
  uint32_t virtualAddress = 0;
  uint32_t virtualSize = 0;
  uint32_t rawOffset = 0;
  uint32_t rawSize = 0;
  uint32_t characteristics = 0;
};

// A resource's type or name: a number, or a name (as stored: in capitals) when `name` is set.
struct PeResourceId {
  std::u16string name;
  uint16_t number = 0;
};

struct PeResource {
  PeResourceId type;
  PeResourceId name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
};

class PeImage {
 public:
  // False, with the reason in `error`, unless `path` is a well-formed PE32 executable.
  bool Read(const std::string& path, std::string& error);

  uint16_t machine = 0;
  uint16_t optionalMagic = 0;
  uint16_t subsystem = 0;
  std::vector<PeSection> sections;
  std::vector<std::string> importedDlls;
  std::vector<PeResource> resources;

  // The section that holds the COFF symbol `symbol` (its name as the linker wrote it), or null.
  const PeSection* SymbolSection(const std::string& symbol) const;

 private:
  bool ReadImports(uint32_t rva, std::string& error);
  bool ReadResources(uint32_t rva, std::string& error);
  bool ReadResourceDirectory(uint32_t base, uint32_t offset, int level, PeResource resource,
                             std::string& error);
  // The file offset of the `size` bytes at `rva`, or 0 when they lie outside every section.
  uint32_t FileOffset(uint32_t rva, uint32_t size) const;
  bool Has(uint64_t offset, uint64_t size) const { return offset + size <= bytes_.size(); }
  uint16_t U16(uint32_t at) const { return uint16_t(little_endian::Get16(bytes_, at)); }
  uint32_t U32(uint32_t at) const { return little_endian::Get32(bytes_, at); }

  std::vector<uint8_t> bytes_;
  uint32_t symbolTable_ = 0;
  uint32_t symbolCount_ = 0;
};
