// RIFF WAVE files of mono PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/sounds/noise.h"

namespace quillo_art {

// 16-bit signed little-endian samples, rounded; samples lie in [-1, 1].
std::vector<uint8_t> Quantise16(const std::vector<double>& samples);

// 8-bit unsigned samples with triangular dither, the noise shaped (tenth-order error feedback) out
// of 1 to 5 kHz, where hearing is most sensitive, towards the treble. ditherWeight (0..1 per
// sample) scales the dither and the feedback, so that faded edges come out as exact silence (128).
std::vector<uint8_t> Quantise8(const std::vector<double>& samples,
                               const std::vector<double>& ditherWeight, Noise& noise);

// Writes "RIFF" "WAVE", a 16-byte PCM "fmt " chunk and the "data" chunk (padded to an even size).
bool WriteWaveFile(const std::string& path, int sampleRate, int bits,
                   const std::vector<uint8_t>& data);

}  // namespace quillo_art
