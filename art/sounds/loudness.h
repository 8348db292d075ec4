// Levels of a sound, to make the fill sounds equally loud.
#pragma once

#include <vector>

namespace quillo_art {

// Peak level in dBFS (full scale is 1.0).
double PeakDb(const std::vector<double>& samples);

// Short-term loudness in dB: the loudest 100 ms of the sound, as mean square after a weighting
// that lifts the presence range by 4 dB above 1.5 kHz and drops the lowest bass, the way hearing
// weighs it.
double LoudnessDb(const std::vector<double>& samples, int sampleRate);

}  // namespace quillo_art
