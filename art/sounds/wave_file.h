// RIFF WAVE files of mono PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/sounds/noise.h"

namespace quillo_art {

// 16-bit signed little-endian samples, rounded; samples lie in [-1, 1].
std::vector<uint8_t> Quantise16(const std::vector<double>& samples);

// 8-bit unsigned samples with triangular dither of one step, unshaped, so that the noise is
// spread evenly and lifts no band. The dither follows the sound: full where its envelope (the
// largest magnitude within 5 ms) reaches 4 steps, fading to none at 1 step, so that the noise falls
// with the note and silence comes out as exact silence (128). ditherWeight (0..1 a sample) scales
// it further, for faded edges.
std::vector<uint8_t> Quantise8(const std::vector<double>& samples,
                               const std::vector<double>& ditherWeight, Noise& noise);

// The samples that file data of the given sample size stands for, full scale 1.0: the inverse of
// Quantise8 and Quantise16 but for their rounding.
std::vector<double> Decoded(int bits, const std::vector<uint8_t>& data);

// Writes "RIFF" "WAVE", a 16-byte PCM "fmt " chunk and the "data" chunk (padded to an even size).
bool WriteWaveFile(const std::string& path, int sampleRate, int bits,
                   const std::vector<uint8_t>& data);

}  // namespace quillo_art
