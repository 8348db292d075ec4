#include "tests/soak/saved_page.h"

#include <cstdint>

namespace {

const size_t kSavedPageSize = 497350;

uint32_t Le(const std::vector<char>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

std::string SavedPageFault(const std::vector<char>& bytes) {
  if (bytes.size() != kSavedPageSize) return std::to_string(bytes.size()) + " bytes long";
  const struct {
    size_t at;
    int size;
    uint32_t value;
    const char* field;
  } fields[] = {
      {0, 2, 0x3251, "bfType"},    {10, 4, 1078, "bfOffBits"},     {14, 4, 40, "biSize"},
      {18, 4, 844, "biWidth"},     {22, 4, 588, "biHeight"},       {28, 2, 8, "biBitCount"},
      {30, 4, 0, "biCompression"}, {34, 4, 496272, "biSizeImage"},
  };
  for (const auto& field : fields) {
    const uint32_t value = Le(bytes, field.at, field.size);
    if (value != field.value) return std::string(field.field) + " is " + std::to_string(value);
  }
  return "";
}

int StoredClearedMark(const std::vector<char>& bytes) {
  return bytes.size() < 8 ? -1 : static_cast<int>(Le(bytes, 6, 2));
}
