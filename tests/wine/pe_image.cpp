#include "tests/wine/pe_image.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

const uint32_t kDirectoryImports = 1;
const uint32_t kDirectoryResources = 2;
const uint32_t kSymbolSize = 18;

}  // namespace

bool PeImage::Read(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(file), {});
  if (!Has(0, 0x40) || bytes_[0] != 'M' || bytes_[1] != 'Z') {
    error = path + " is not an executable";
    return false;
  }
  const uint32_t pe = U32(0x3C);
  if (!Has(pe, 24) || std::memcmp(&bytes_[pe], "PE\0\0", 4) != 0) {
    error = "no PE header";
    return false;
  }
  const uint32_t coff = pe + 4;
  machine = U16(coff);
  const uint16_t sectionCount = U16(coff + 2);
  symbolTable_ = U32(coff + 8);
  symbolCount_ = U32(coff + 12);
  const uint16_t optionalSize = U16(coff + 16);
  const uint32_t optional = coff + 20;
  if (optionalSize < 96 || !Has(optional, optionalSize)) {
    error = "short optional header";
    return false;
  }
  optionalMagic = U16(optional);
  subsystem = U16(optional + 68);
  const uint32_t directoryCount = U32(optional + 92);
  auto directory = [&](uint32_t index) {
    return index < directoryCount && 96 + 8 * index + 8 <= optionalSize
               ? U32(optional + 96 + 8 * index)
               : 0;
  };

  const uint32_t table = optional + optionalSize;
  if (!Has(table, 40ull * sectionCount)) {
    error = "short section table";
    return false;
  }
  for (uint16_t i = 0; i < sectionCount; ++i) {
    const uint32_t at = table + 40 * i;
    PeSection section;
    section.name.assign(reinterpret_cast<const char*>(&bytes_[at]),
                        strnlen(reinterpret_cast<const char*>(&bytes_[at]), 8));
    // A longer name is "/offset" into the string table that follows the COFF symbols.
    const uint64_t strings = symbolTable_ + 18ull * symbolCount_;
    if (section.name.size() > 1 && section.name[0] == '/' && symbolTable_ != 0) {
      const uint64_t name = strings + std::strtoul(section.name.c_str() + 1, nullptr, 10);
      if (name < bytes_.size()) {
        section.name.assign(
            reinterpret_cast<const char*>(&bytes_[name]),
            strnlen(reinterpret_cast<const char*>(&bytes_[name]), bytes_.size() - name));
      }
    }
    section.virtualSize = U32(at + 8);
    section.virtualAddress = U32(at + 12);
    section.rawSize = U32(at + 16);
    section.rawOffset = U32(at + 20);
    section.characteristics = U32(at + 36);
    sections.push_back(section);
  }
  return ReadImports(directory(kDirectoryImports), error) &&
         ReadResources(directory(kDirectoryResources), error);
}

uint32_t PeImage::FileOffset(uint32_t rva, uint32_t size) const {
  for (const PeSection& section : sections) {
    if (rva >= section.virtualAddress &&
        static_cast<uint64_t>(rva) + size <=
            static_cast<uint64_t>(section.virtualAddress) + section.rawSize) {
      const uint32_t offset = section.rawOffset + (rva - section.virtualAddress);
      return Has(offset, size) ? offset : 0;
    }
  }
  return 0;
}

bool PeImage::ReadImports(uint32_t rva, std::string& error) {
  if (rva == 0) return true;
  for (uint32_t descriptor = rva;; descriptor += 20) {
    const uint32_t at = FileOffset(descriptor, 20);
    if (at == 0) {
      error = "import table outside the sections";
      return false;
    }
    const uint32_t nameRva = U32(at + 12);
    if (nameRva == 0) return true;
    uint32_t name = FileOffset(nameRva, 1);
    if (name == 0) {
      error = "imported DLL name outside the sections";
      return false;
    }
    std::string dll;
    while (Has(name, 1) && bytes_[name] != 0) dll += static_cast<char>(bytes_[name++]);
    importedDlls.push_back(dll);
  }
}

bool PeImage::ReadResources(uint32_t rva, std::string& error) {
  if (rva == 0) return true;
  const uint32_t base = FileOffset(rva, 16);
  if (base == 0) {
    error = "resource directory outside the sections";
    return false;
  }
  return ReadResourceDirectory(base, 0, 0, PeResource(), error);
}

// Three levels: type, name, language; the leaves give the data's address and size.
bool PeImage::ReadResourceDirectory(uint32_t base, uint32_t offset, int level, PeResource resource,
                                    std::string& error) {
  const uint32_t at = base + offset;
  if (level > 2 || !Has(at, 16)) {
    error = "malformed resource directory";
    return false;
  }
  const uint32_t entries = U16(at + 12) + U16(at + 14);
  if (!Has(at + 16, 8ull * entries)) {
    error = "short resource directory";
    return false;
  }
  for (uint32_t i = 0; i < entries; ++i) {
    const uint32_t entry = at + 16 + 8 * i;
    const uint32_t id = U32(entry);
    const uint32_t target = U32(entry + 4);
    PeResourceId key;
    if (id & 0x80000000u) {
      const uint32_t name = base + (id & 0x7FFFFFFFu);
      if (!Has(name, 2) || !Has(name + 2, 2ull * U16(name))) {
        error = "resource name outside the file";
        return false;
      }
      for (uint32_t c = 0; c < U16(name); ++c)
        key.name += static_cast<char16_t>(U16(name + 2 + 2 * c));
    } else {
      key.number = static_cast<uint16_t>(id);
    }
    if (level == 0) resource.type = key;
    if (level == 1) resource.name = key;
    if (level == 2) resource.language = key.number;
    if (target & 0x80000000u) {
      if (!ReadResourceDirectory(base, target & 0x7FFFFFFFu, level + 1, resource, error))
        return false;
      continue;
    }
    const uint32_t leaf = base + target;
    if (!Has(leaf, 16)) {
      error = "resource data entry outside the file";
      return false;
    }
    const uint32_t size = U32(leaf + 4);
    const uint32_t data = FileOffset(U32(leaf), size);
    if (data == 0 && size != 0) {
      error = "resource data outside the sections";
      return false;
    }
    PeResource found = resource;
    found.data.assign(bytes_.begin() + data, bytes_.begin() + data + size);
    resources.push_back(std::move(found));
  }
  return true;
}

const PeSection* PeImage::SymbolSection(const std::string& symbol) const {
  const uint64_t strings = symbolTable_ + static_cast<uint64_t>(symbolCount_) * kSymbolSize;
  if (symbolTable_ == 0 || !Has(symbolTable_, strings - symbolTable_)) return nullptr;
  for (uint32_t i = 0; i < symbolCount_; ++i) {
    const uint32_t at = symbolTable_ + i * kSymbolSize;
    std::string name;
    if (U32(at) == 0) {
      for (uint64_t c = strings + U32(at + 4); Has(c, 1) && bytes_[c] != 0; ++c)
        name += static_cast<char>(bytes_[c]);
    } else {
      name.assign(reinterpret_cast<const char*>(&bytes_[at]),
                  strnlen(reinterpret_cast<const char*>(&bytes_[at]), 8));
    }
    const int16_t section = static_cast<int16_t>(U16(at + 12));
    if (name == symbol && section > 0 && static_cast<size_t>(section) <= sections.size())
      return &sections[section - 1];
    i += bytes_[at + 17];  // auxiliary records
  }
  return nullptr;
}
