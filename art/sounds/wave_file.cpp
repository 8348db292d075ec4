#include "art/sounds/wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace quillo_art {
namespace {

void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutId(std::vector<uint8_t>* out, const char* id) { out->insert(out->end(), id, id + 4); }

}  // namespace

std::vector<uint8_t> Quantise16(const std::vector<double>& samples) {
  std::vector<uint8_t> out;
  for (double v : samples) {
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    Put16(&out, uint16_t(int16_t(q)));
  }
  return out;
}

std::vector<uint8_t> Quantise8(const std::vector<double>& samples,
                               const std::vector<double>& ditherWeight, Noise& noise) {
  std::vector<uint8_t> out;
  double error = 0.0;  // last quantisation error, fed back (first-order noise shaping)
  for (size_t i = 0; i < samples.size(); ++i) {
    const double wanted = samples[i] * 127.0 - error;
    const double dither = ditherWeight[i] * noise.Triangular();
    const double q = std::clamp(std::round(wanted + dither), -128.0, 127.0);
    error = ditherWeight[i] > 0 ? q - wanted : 0.0;
    out.push_back(uint8_t(q + 128.0));
  }
  return out;
}

bool WriteWaveFile(const std::string& path, int sampleRate, int bits,
                   const std::vector<uint8_t>& data) {
  const uint32_t blockAlign = uint32_t(bits / 8);
  const uint32_t padding = data.size() % 2;
  std::vector<uint8_t> file;
  PutId(&file, "RIFF");
  Put32(&file, uint32_t(4 + 8 + 16 + 8 + data.size() + padding));
  PutId(&file, "WAVE");
  PutId(&file, "fmt ");
  Put32(&file, 16);
  Put16(&file, 1);  // PCM
  Put16(&file, 1);  // mono
  Put32(&file, uint32_t(sampleRate));
  Put32(&file, uint32_t(sampleRate) * blockAlign);
  Put16(&file, blockAlign);
  Put16(&file, uint32_t(bits));
  PutId(&file, "data");
  Put32(&file, uint32_t(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  if (padding) file.push_back(bits == 8 ? 128 : 0);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return bool(out.flush());
}

}  // namespace quillo_art
