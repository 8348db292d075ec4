// How much hiss the 8-bit conversion adds where hearing is most sensitive.
#pragma once

#include <cstdint>
#include <vector>

namespace quillo_art {

constexpr double kHissBandLowHz = 1000;
constexpr double kHissBandHighHz = 5000;

// The power, in dBFS, of the difference between the 8-bit file data and the samples it was made
// from, within kHissBandLowHz..kHissBandHighHz, over the part of the sound whose edge weight is
// 1 (the faded ends carry less dither). Welch's method: Hann windows of 1024 samples, half
// overlapping.
double HissInBandDb(const std::vector<double>& samples, const std::vector<double>& edges,
                    const std::vector<uint8_t>& data, int sampleRate);

}  // namespace quillo_art
