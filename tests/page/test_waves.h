// Tiny playable WAVE images in place of the executable's sounds, so that tests can see which
// sound each PlaySoundA call was given.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/base/sound_effects.h"

// Fills waveData[1..38] with distinct images: 22050 Hz mono 8-bit PCM, id samples long.
inline void InstallTestWaves() {
  static std::vector<std::vector<uint8_t>> images(WAVE_COUNT + 1);
  for (int id = 1; id <= WAVE_COUNT; ++id) {
    std::vector<uint8_t>& image = images[id];
    const uint32_t dataSize = id;
    image.assign(44 + dataSize + (dataSize & 1), 128);
    auto put = [&image](int offset, uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) image[offset + i] = (value >> (8 * i)) & 0xFF;
    };
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const int tagOffsets[] = {0, 8, 12, 36};
    for (int t = 0; t < 4; ++t) {
      for (int i = 0; i < 4; ++i) image[tagOffsets[t] + i] = tags[t][i];
    }
    put(4, static_cast<uint32_t>(image.size()) - 8, 4);
    put(16, 16, 4);     // fmt size
    put(20, 1, 2);      // PCM
    put(22, 1, 2);      // mono
    put(24, 22050, 4);  // samples per second
    put(28, 22050, 4);  // bytes per second
    put(32, 1, 2);      // block align
    put(34, 8, 2);      // bits per sample
    put(40, dataSize, 4);
    waveData[id] = image.data();
  }
}
