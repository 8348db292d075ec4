// The hiss measure: the power of the difference between 8-bit data and its samples, in band.
#include "art/sounds/noise_floor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "art/sounds/noise.h"
#include "art/sounds/wave_file.h"

namespace quillo_art {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Samples that the data 128 + 127 * data stands for, less the given difference.
std::vector<double> SamplesUnder(const std::vector<uint8_t>& data,
                                 const std::vector<double>& difference) {
  std::vector<double> samples(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    samples[i] = (double(data[i]) - 128.0) / 127.0 - difference[i];
  }
  return samples;
}

TEST(HissInBand, MeasuresOnlyThePowerBetween1And5Kilohertz) {
  struct Case {
    double hz;
    double expectedDb;  // a sine of amplitude 0.01 has a power of -43 dBFS
  };
  const Case cases[] = {{3000, -43.0}, {300, -300.0}, {8000, -300.0}};
  const std::vector<uint8_t> data(8000, 128);
  const std::vector<double> edges(data.size(), 1.0);
  for (const Case& c : cases) {
    std::vector<double> tone(data.size());
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.01 * std::sin(2 * kPi * c.hz * i / kRate);
    const double db = HissInBandDb(SamplesUnder(data, tone), edges, data, kRate);
    if (c.expectedDb > -100) {
      EXPECT_NEAR(db, c.expectedDb, 0.5) << c.hz << " Hz";
    } else {
      EXPECT_LT(db, -80.0) << c.hz << " Hz";  // only the window's leakage
    }
  }
}

TEST(HissInBand, WhiteNoiseCountsWithTheBandsShareOfTheSpectrum) {
  Noise noise(7);
  const std::vector<uint8_t> data(16000, 128);
  std::vector<double> hiss(data.size());
  for (double& v : hiss) v = 0.01 * noise.Uniform();  // power 1e-4 / 3
  std::vector<double> edges(data.size(), 1.0);
  const double expected = 10 * std::log10(1e-4 / 3 * 4000.0 / (kRate / 2.0));
  EXPECT_NEAR(HissInBandDb(SamplesUnder(data, hiss), edges, data, kRate), expected, 0.5);
  // The faded ends are left out: hiss there does not count.
  for (size_t i = 0; i < 4000; ++i) {
    edges[i] = 0.5;
    hiss[i] *= 100;
  }
  EXPECT_NEAR(HissInBandDb(SamplesUnder(data, hiss), edges, data, kRate), expected, 0.5);
}

TEST(Quantise8, KeepsTheHissOutOf1To5KilohertzAndFadedEdgesSilent) {
  std::vector<double> samples(22050), edges(samples.size(), 1.0);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        0.4 * std::sin(2 * kPi * 440.0 * i / kRate) + 0.1 * std::sin(2 * kPi * 2637.0 * i / kRate);
  }
  for (size_t i = 0; i < 200; ++i) {  // a sound ending in a fade, with a tail of silence
    edges[samples.size() - 1 - i] = 0.0;
    samples[samples.size() - 1 - i] = 0.0;
  }
  Noise noise(11);
  const std::vector<uint8_t> data = Quantise8(samples, edges, noise);
  // Plain triangular dither leaves -52.5 dBFS in the band; shaped, at least 12 dB less.
  EXPECT_LT(HissInBandDb(samples, edges, data, kRate), -52.5 - 12);
  for (size_t i = data.size() - 200; i < data.size(); ++i) ASSERT_EQ(data[i], 128) << i;
}

}  // namespace
}  // namespace quillo_art
