// RIFF WAVE images built in memory for the PlaySound tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/little_endian.h"

namespace wave_image {

using Bytes = std::vector<uint8_t>;

using little_endian::Put16;
using little_endian::Put32;

inline void PutChunk(Bytes& bytes, const char* id, const Bytes& body) {
  bytes.insert(bytes.end(), id, id + 4);
  Put32(bytes, static_cast<uint32_t>(body.size()));
  bytes.insert(bytes.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) bytes.push_back(0);
}

struct Format {
  uint16_t tag = 1;  // PCM
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};

// "RIFF" size "WAVE", the chunks in `before`, "fmt " and "data" with `samples` (raw bytes).
inline Bytes Image(const Format& format, const Bytes& samples, const Bytes& before = {}) {
  Bytes fmt;
  const uint16_t blockAlign = uint16_t(format.channels * format.bits / 8);
  Put16(fmt, format.tag);
  Put16(fmt, format.channels);
  Put32(fmt, format.rate);
  Put32(fmt, format.rate * blockAlign);
  Put16(fmt, blockAlign);
  Put16(fmt, format.bits);
  Bytes body{'W', 'A', 'V', 'E'};
  body.insert(body.end(), before.begin(), before.end());
  PutChunk(body, "fmt ", fmt);
  PutChunk(body, "data", samples);
  Bytes image;
  PutChunk(image, "RIFF", body);
  return image;
}

// `frames` frames of 16-bit samples, all `value`, on every channel.
inline Bytes Constant16(size_t frames, int16_t value, int channels = 1) {
  Bytes samples;
  for (size_t i = 0; i < frames * channels; ++i) Put16(samples, uint16_t(value));
  return samples;
}

inline const char* Pointer(const Bytes& image) {
  return reinterpret_cast<const char*>(image.data());
}

}  // namespace wave_image
