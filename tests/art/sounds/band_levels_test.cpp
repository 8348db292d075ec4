// The measures of what a sound plays (levels by band and window, pitch, loudness) and the 8-bit
// conversion held to them.
#include "art/sounds/band_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/sounds/noise.h"
#include "art/sounds/wave_file.h"

namespace quillo_art {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr size_t kWindow = 882;  // 40 ms

std::vector<double> Tone(double hz, double amplitude, size_t length) {
  std::vector<double> tone(length);
  for (size_t i = 0; i < length; ++i) tone[i] = amplitude * std::sin(2 * kPi * hz * i / kRate);
  return tone;
}

TEST(LevelsByWindow, PutsAToneInItsBandAndNoOther) {
  struct Case {
    double hz;
    size_t band;
  };
  const Case cases[] = {{100, 0}, {600, 1}, {3000, 2}, {8000, 3}, {10800, 3}};
  for (const Case& c : cases) {
    const std::vector<double> tone = Tone(c.hz, 0.01, 4000);  // a power of -43 dBFS
    for (const WindowLevels& w : LevelsByWindow(tone, tone, kRate)) {
      EXPECT_NEAR(w.signalDb, -43.0, 0.3) << c.hz << " Hz";
      for (size_t b = 0; b < kBandCount; ++b) {
        if (b == c.band) {
          EXPECT_NEAR(w.bandDb[b], -43.0, 0.5) << c.hz << " Hz";
        } else {
          EXPECT_LT(w.bandDb[b], -85.0) << c.hz << " Hz in band " << b;  // the window's leakage
        }
      }
    }
  }
}

TEST(LevelsByWindow, CoversTheSoundInHalfOverlappingWindowsTheLastEndingAtItsEnd) {
  const std::vector<double> silence(2000, 0.0);
  std::vector<size_t> starts;
  for (const WindowLevels& w : LevelsByWindow(silence, silence, kRate)) starts.push_back(w.start);
  EXPECT_EQ(starts, (std::vector<size_t>{0, 441, 882, 2000 - kWindow}));
  EXPECT_TRUE(LevelsByWindow(std::vector<double>(800), std::vector<double>(800), kRate).empty());
}

TEST(LevelsByWindow, GivesWhiteNoiseEachBandItsShareAndReadsTheSignalFromTheReference) {
  Noise noise(7);
  std::vector<double> hiss(22050);
  for (double& v : hiss) v = 0.01 * noise.Uniform();  // power 1e-4 / 3
  const std::vector<double> quiet(hiss.size(), 0.001);
  double treble = 0.0;
  const std::vector<WindowLevels> windows = LevelsByWindow(quiet, hiss, kRate);
  for (const WindowLevels& w : windows) {
    EXPECT_NEAR(w.signalDb, -60.0, 0.01);
    treble += std::pow(10.0, w.bandDb[kTrebleBand] / 10.0) / double(windows.size());
  }
  EXPECT_NEAR(10 * std::log10(treble), 10 * std::log10(1e-4 / 3 * 6025.0 / 11025.0), 0.3);
}

TEST(PitchHz, FindsTheStrongestFrequencyBetweenBins) {
  EXPECT_NEAR(PitchHz(Tone(440.0, 0.5, 9000), kRate), 440.0, 0.5);
  std::vector<double> chord = Tone(523.25, 0.2, 9000);
  const std::vector<double> louder = Tone(1318.5, 0.3, 9000);
  for (size_t i = 0; i < chord.size(); ++i) chord[i] += louder[i];
  EXPECT_NEAR(PitchHz(chord, kRate), 1318.5, 1.0);
}

TEST(RmsDb, IsThreeDecibelsUnderASinesPeak) {
  EXPECT_NEAR(RmsDb(Tone(1000, 0.5, 22050)), 20 * std::log10(0.5) - 3.01, 0.01);
}

// A note that dies away into silence: struck, decaying by 60 dB in 250 ms, then nothing.
TEST(Quantise8, LetsTheNoiseFallWithTheNoteAndKeepsSilenceExact) {
  const size_t length = 11025;
  std::vector<double> samples(length, 0.0);
  for (size_t i = 0; i < length / 2; ++i) {
    samples[i] =
        0.5 * std::exp(-6.9 * double(i) / (0.25 * kRate)) *
        (std::sin(2 * kPi * 1046.5 * i / kRate) + 0.3 * std::sin(2 * kPi * 3139.5 * i / kRate));
  }
  std::vector<double> edges(length, 1.0);
  edges[0] = 0.0;
  Noise noise(11);
  const std::vector<double> heard = Decoded(8, Quantise8(samples, edges, noise));
  ASSERT_EQ(heard.size(), length);
  EXPECT_EQ(heard[0], 0.0);
  std::vector<double> error(length);
  for (size_t i = 0; i < length; ++i) error[i] = heard[i] - samples[i];
  const std::vector<WindowLevels> levels = LevelsByWindow(samples, heard, kRate);
  const std::vector<WindowLevels> noise8 = LevelsByWindow(samples, error, kRate);
  double peak = 0.0;
  for (double v : samples) peak = std::max(peak, std::fabs(v));
  int quiet = 0;
  for (size_t w = 0; w < levels.size(); ++w) {
    if (levels[w].signalDb <= 20 * std::log10(peak) - 40) {
      ++quiet;
      EXPECT_LE(levels[w].bandDb[kTrebleBand], -60.0) << "window " << w;
    } else if (levels[w].signalDb > -30) {
      // Where the note sounds, plain triangular dither: -48 dBFS over the whole band, spread
      // evenly, so -50.6 dBFS of it from 5 kHz up.
      EXPECT_NEAR(noise8[w].bandDb[kTrebleBand], -50.6, 1.5) << "window " << w;
    }
  }
  EXPECT_GT(quiet, 10);
  for (size_t i = length / 2 + 200; i < length; ++i) ASSERT_EQ(heard[i], 0.0) << i;
  EXPECT_NEAR(RmsDb(heard), RmsDb(samples), 0.1);
  EXPECT_NEAR(PitchHz(heard, kRate), PitchHz(samples, kRate), 1.0);
}

}  // namespace
}  // namespace quillo_art
