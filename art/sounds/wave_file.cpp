#include "art/sounds/wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "art/little_endian.h"

namespace quillo_art {
namespace {

using little_endian::Get16;
using little_endian::Put16;
using little_endian::Put32;

void PutId(std::vector<uint8_t>* out, const char* id) { out->insert(out->end(), id, id + 4); }

constexpr size_t kEnvelopeReach = 110;  // samples either side: 5 ms
constexpr double kDitherFromSteps = 1.0, kFullDitherSteps = 4.0;

// The samples' envelope in steps of 8-bit data: the largest magnitude within kEnvelopeReach
// samples either side, so that it rises before a note starts and falls only after it has ended.
std::vector<double> EnvelopeInSteps(const std::vector<double>& samples) {
  std::vector<double> envelope(samples.size(), 0.0);
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t from = i > kEnvelopeReach ? i - kEnvelopeReach : 0;
    const size_t to = std::min(samples.size(), i + kEnvelopeReach + 1);
    for (size_t j = from; j < to; ++j) {
      envelope[i] = std::max(envelope[i], std::fabs(samples[j]) * 127.0);
    }
  }
  return envelope;
}

}  // namespace

std::vector<uint8_t> Quantise16(const std::vector<double>& samples) {
  std::vector<uint8_t> out;
  for (double v : samples) {
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    Put16(out, uint16_t(int16_t(q)));
  }
  return out;
}

std::vector<uint8_t> Quantise8(const std::vector<double>& samples,
                               const std::vector<double>& ditherWeight, Noise& noise) {
  const std::vector<double> envelope = EnvelopeInSteps(samples);
  std::vector<uint8_t> out;
  for (size_t i = 0; i < samples.size(); ++i) {
    const double gate = std::clamp(
        (envelope[i] - kDitherFromSteps) / (kFullDitherSteps - kDitherFromSteps), 0.0, 1.0);
    const double dither = ditherWeight[i] * gate * noise.Triangular();
    const double q = std::clamp(std::round(samples[i] * 127.0 + dither), -128.0, 127.0);
    out.push_back(uint8_t(q + 128.0));
  }
  return out;
}

std::vector<double> Decoded(int bits, const std::vector<uint8_t>& data) {
  std::vector<double> samples;
  if (bits == 8) {
    for (uint8_t v : data) samples.push_back((double(v) - 128.0) / 127.0);
  } else {
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
      samples.push_back(double(int16_t(Get16(data, i))) / 32767.0);
    }
  }
  return samples;
}

bool WriteWaveFile(const std::string& path, int sampleRate, int bits,
                   const std::vector<uint8_t>& data) {
  const uint32_t blockAlign = uint32_t(bits / 8);
  const uint32_t padding = data.size() % 2;
  std::vector<uint8_t> file;
  PutId(&file, "RIFF");
  Put32(file, uint32_t(4 + 8 + 16 + 8 + data.size() + padding));
  PutId(&file, "WAVE");
  PutId(&file, "fmt ");
  Put32(file, 16);
  Put16(file, 1);  // PCM
  Put16(file, 1);  // mono
  Put32(file, uint32_t(sampleRate));
  Put32(file, uint32_t(sampleRate) * blockAlign);
  Put16(file, blockAlign);
  Put16(file, uint32_t(bits));
  PutId(&file, "data");
  Put32(file, uint32_t(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  if (padding) file.push_back(bits == 8 ? 128 : 0);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return bool(out.flush());
}

}  // namespace quillo_art
