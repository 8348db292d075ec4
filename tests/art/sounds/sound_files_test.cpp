// Every generated sound is a WAVE file of the format, length and level its use needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/sounds/band_levels.h"
#include "tests/art/sounds/wave_reader.h"

namespace {

constexpr int kFillLoop = 35, kClearLoop = 36, kClear = 37, kClick = 38;

int BitsOf(int id) { return id >= 5 && id <= 34 ? 8 : 16; }

struct LengthRange {
  double minMs, maxMs;
};

LengthRange LengthOf(int id) {
  switch (id) {
    case kFillLoop:
      return {48, 52};
    case kClearLoop:
      return {47, 51};
    case kClear:
      return {400, 418};
    case kClick:
      return {100, 110};
    default:
      return {420, 470};
  }
}

WaveFile Load(int id) {
  WaveFile wave;
  const std::string error = ReadWaveFile(SoundPath(id), &wave);
  EXPECT_EQ(error, "") << SoundPath(id);
  return wave;
}

double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-12)); }

double PeakDb(const WaveFile& wave) {
  double peak = 0.0;
  for (double v : wave.samples) peak = std::max(peak, std::fabs(v));
  return Db(peak);
}

// RMS of the loudest 100 ms, in dB: how loud a short sound is heard.
double ShortTermRmsDb(const WaveFile& wave) {
  const size_t window = wave.sampleRate / 10;
  double sum = 0.0, loudest = 0.0;
  for (size_t i = 0; i < wave.samples.size(); ++i) {
    sum += wave.samples[i] * wave.samples[i];
    if (i >= window) sum -= wave.samples[i - window] * wave.samples[i - window];
    loudest = std::max(loudest, sum);
  }
  return Db(std::sqrt(loudest / double(window)));
}

double OneStep(const WaveFile& wave) { return wave.bitsPerSample == 8 ? 1.0 / 128 : 1.0 / 32768; }

std::string SoundName(const testing::TestParamInfo<int>& info) {
  return "Wave" + std::to_string(info.param);
}

class EverySound : public testing::TestWithParam<int> {};

TEST_P(EverySound, IsMonoPcmAt22050HzWithTheSampleSizeOfItsId) {
  const int id = GetParam();
  const WaveFile wave = Load(id);
  EXPECT_EQ(wave.riffSize, wave.fileSize - 8);
  EXPECT_TRUE(wave.hasWaveForm);
  EXPECT_EQ(wave.fmtSize, 16u);
  EXPECT_EQ(wave.formatTag, 1);  // PCM
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.sampleRate, 22050u);
  EXPECT_EQ(wave.bitsPerSample, BitsOf(id));
  EXPECT_EQ(wave.blockAlign, BitsOf(id) / 8);
  EXPECT_EQ(wave.byteRate, 22050u * wave.blockAlign);
  EXPECT_EQ(wave.dataSize, wave.raw.size() * wave.blockAlign);
}

TEST_P(EverySound, LastsAsLongAsItsUse) {
  const int id = GetParam();
  const WaveFile wave = Load(id);
  EXPECT_GE(wave.Milliseconds(), LengthOf(id).minMs);
  EXPECT_LE(wave.Milliseconds(), LengthOf(id).maxMs);
}

TEST_P(EverySound, NeverReachesFullScale) {
  const WaveFile wave = Load(GetParam());
  const int low = wave.bitsPerSample == 8 ? 0 : -32768,
            high = wave.bitsPerSample == 8 ? 255 : 32767;
  for (int v : wave.raw) {
    ASSERT_GT(v, low);
    ASSERT_LT(v, high);
  }
  EXPECT_LT(PeakDb(wave), -2.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, testing::Range(1, 39), SoundName);

// What every sound played before its 8-bit dither was made to follow the sound: its length, its
// strongest frequency and its RMS. A change to how the sounds are written keeps them.
struct Heard {
  int id;
  size_t samples;
  double pitchHz, rmsDb;
};

const Heard kHeardBefore[] = {
    {1, 9702, 523.3, -16.6},    {2, 9923, 1318.5, -17.9},   {3, 10143, 392.0, -16.5},
    {4, 9482, 1599.7, -18.9},   {5, 9702, 784.0, -16.8},    {6, 9261, 880.0, -17.9},
    {7, 10253, 659.3, -16.2},   {8, 9923, 1568.0, -16.9},   {9, 10143, 439.9, -15.9},
    {10, 9482, 1438.5, -21.0},  {11, 9702, 1046.3, -16.5},  {12, 9702, 1760.0, -18.2},
    {13, 10143, 523.3, -16.0},  {14, 9923, 1174.7, -17.4},  {15, 10253, 880.0, -17.2},
    {16, 10143, 1046.5, -17.2}, {17, 9702, 523.3, -16.3},   {18, 9923, 1065.9, -18.5},
    {19, 9702, 1319.5, -17.0},  {20, 10143, 2093.0, -18.2}, {21, 9923, 659.3, -16.4},
    {22, 9923, 880.0, -16.7},   {23, 10253, 523.3, -16.4},  {24, 10143, 1759.6, -18.2},
    {25, 10143, 392.0, -15.7},  {26, 9482, 1415.6, -21.2},  {27, 9923, 658.9, -17.0},
    {28, 9923, 1174.7, -17.8},  {29, 10143, 1046.5, -16.1}, {30, 9702, 784.0, -16.9},
    {31, 10253, 784.0, -16.1},  {32, 9702, 1318.8, -17.3},  {33, 10143, 587.3, -15.7},
    {34, 10253, 1046.5, -17.5}, {35, 1103, 1617.5, -23.3},  {36, 1080, 1791.0, -27.6},
    {37, 9018, 1046.4, -19.5},  {38, 2315, 1568.0, -25.2},
};

TEST(EverySound, KeepsTheLengthPitchAndLoudnessItHad) {
  for (const Heard& before : kHeardBefore) {
    const WaveFile wave = Load(before.id);
    EXPECT_EQ(wave.samples.size(), before.samples) << "sound " << before.id;
    EXPECT_NEAR(quillo_art::PitchHz(wave.samples, int(wave.sampleRate)), before.pitchHz,
                0.005 * before.pitchHz)
        << "sound " << before.id;
    EXPECT_NEAR(quillo_art::RmsDb(wave.samples), before.rmsDb, 0.3) << "sound " << before.id;
  }
}

// A sound played once starts and stops in silence, so that starting or cutting it never clicks.
class SoundPlayedOnce : public testing::TestWithParam<int> {};

TEST_P(SoundPlayedOnce, StartsAndEndsInSilence) {
  const WaveFile wave = Load(GetParam());
  ASSERT_FALSE(wave.samples.empty());
  EXPECT_LE(std::fabs(wave.samples.front()), OneStep(wave));
  EXPECT_LE(std::fabs(wave.samples.back()), OneStep(wave));
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundPlayedOnce,
                         testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                         18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                         33, 34, kClear, kClick),
                         SoundName);

// The loop's last sample leads into its first as smoothly as any two neighbours inside it: no
// jump and no kink at the seam.
TEST(LoopSounds, JoinWithoutASeam) {
  for (int id : {kFillLoop, kClearLoop}) {
    const WaveFile wave = Load(id);
    const std::vector<double>& s = wave.samples;
    const size_t n = s.size();
    ASSERT_GT(n, 100u);
    double largestStep = 0.0, largestBend = 0.0;
    for (size_t i = 1; i + 1 < n; ++i) {
      largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
      largestBend = std::max(largestBend, std::fabs(s[i + 1] - 2 * s[i] + s[i - 1]));
    }
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), largestStep) << "sound " << id;
    EXPECT_LE(std::fabs(s[1] - 2 * s[0] + s[n - 1]), largestBend) << "sound " << id;
    EXPECT_LE(std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]), largestBend) << "sound " << id;
  }
}

// What a sound plays when: the level at every semitone from C4 to C8, in frames of 20 ms.
std::vector<double> NotePrint(const WaveFile& wave) {
  constexpr double kPi = 3.14159265358979323846;
  const size_t frame = wave.sampleRate / 50;
  std::vector<double> print;
  for (size_t start = 0; start + frame <= wave.samples.size(); start += frame) {
    for (int key = 60; key <= 108; ++key) {
      const double step = 2 * kPi * 440.0 * std::pow(2.0, (key - 69) / 12.0) / wave.sampleRate;
      double re = 0, im = 0;
      for (size_t i = 0; i < frame; ++i) {
        re += wave.samples[start + i] * std::cos(step * double(i));
        im += wave.samples[start + i] * std::sin(step * double(i));
      }
      print.push_back(std::hypot(re, im));
    }
  }
  return print;
}

double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return ab / std::sqrt(aa * bb);
}

// No two fill sounds play the same notes at the same times.
TEST(FillSounds, AreAllDifferent) {
  std::vector<std::vector<double>> prints;
  for (int id = 1; id <= 34; ++id) prints.push_back(NotePrint(Load(id)));
  for (size_t a = 0; a < prints.size(); ++a) {
    for (size_t b = a + 1; b < prints.size(); ++b) {
      EXPECT_LT(Similarity(prints[a], prints[b]), 0.9) << "sounds " << a + 1 << " and " << b + 1;
    }
  }
}

TEST(FillSounds, PeakNearHalfOfFullScale) {
  for (int id = 1; id <= 34; ++id) {
    const double peak = PeakDb(Load(id));
    EXPECT_GE(peak, -9.0) << "sound " << id;
    EXPECT_LE(peak, -3.0) << "sound " << id;
  }
}

TEST(FillSounds, AreAboutEquallyLoud) {
  std::vector<double> levels;
  for (int id = 1; id <= 34; ++id) levels.push_back(ShortTermRmsDb(Load(id)));
  std::vector<double> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  for (int id = 1; id <= 34; ++id) {
    EXPECT_NEAR(levels[size_t(id - 1)], median, 3.0) << "sound " << id;
  }
}

}  // namespace
