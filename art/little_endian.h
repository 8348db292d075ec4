// Little-endian fields of the files the art and the tests write and read (bitmaps, cursors,
// icons, RIFF WAVE): appended to bytes, set at an offset, or read at an offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace little_endian {

inline void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

inline void Set16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

inline void Set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  Set16(bytes, at, value & 0xFFFF);
  Set16(bytes, at + 2, value >> 16);
}

inline uint32_t Get16(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | uint32_t(bytes[at + 1]) << 8;
}

inline uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
  return Get16(bytes, at) | Get16(bytes, at + 2) << 16;
}

}  // namespace little_endian
