// What a sound holds as it is heard: its level in frequency bands, window by window, its pitch and
// its loudness.
#pragma once

#include <cstddef>
#include <vector>

namespace quillo_art {

constexpr double kWindowMs = 40.0;

struct Band {
  double lowHz, highHz;
};

// Bass, low middle, where hearing is most sensitive, and the treble up to the Nyquist frequency.
constexpr Band kBands[] = {{0, 300}, {300, 1000}, {1000, 5000}, {5000, 1e9}};
constexpr size_t kBandCount = sizeof kBands / sizeof kBands[0];
constexpr size_t kTrebleBand = 3;

struct WindowLevels {
  size_t start = 0;           // first sample of the window
  double signalDb = -300.0;   // RMS of the reference samples in it, dBFS
  double bandDb[kBandCount];  // power of the heard samples in each band, dBFS
};

// Every window of kWindowMs, half overlapping, from the start until one ends at the sound's end
// (none if the sound is shorter than a window): the level of `reference` in it and the band
// levels of `heard` (the same length). Each band's power is read from a Hann-windowed spectrum.
std::vector<WindowLevels> LevelsByWindow(const std::vector<double>& reference,
                                         const std::vector<double>& heard, int sampleRate);

// RMS over the whole sound, dBFS.
double RmsDb(const std::vector<double>& samples);

// The strongest frequency of the sound: the peak of its average spectrum (Hann windows of 4096
// samples, half overlapping), placed between bins by a parabola through the peak's log levels.
double PitchHz(const std::vector<double>& samples, int sampleRate);

}  // namespace quillo_art
