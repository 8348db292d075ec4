#include "art/sounds/wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "art/little_endian.h"

namespace quillo_art {
namespace {

using little_endian::Put16;
using little_endian::Put32;

void PutId(std::vector<uint8_t>* out, const char* id) { out->insert(out->end(), id, id + 4); }

constexpr double kPi = 3.14159265358979323846;
constexpr int kShapingOrder = 10;
constexpr double kShapingSampleRate = 22050;
constexpr double kQuietLowHz = 1000, kQuietHighHz = 5000;  // where hearing is most sensitive
constexpr double kQuietWeight = 3000;                      // noise there counts this much more

// The error filter A(z) = 1 + a1 z^-1 + ... of the 8-bit quantiser: the noise comes out with the
// spectrum |A|^2 times white. A is the linear predictor that minimises the noise weighted by
// kQuietWeight inside the quiet band and 1 elsewhere (Levinson-Durbin on the weighting's
// autocorrelation), so it pushes the noise out of that band, mostly above it. Being a predictor's
// error filter, A is minimum phase, which keeps the added noise power as small as the shape allows.
std::vector<double> ShapingFilter() {
  constexpr int kGrid = 2048;
  std::vector<double> r(kShapingOrder + 1, 0.0);
  for (int i = 0; i < kGrid; ++i) {
    const double hz = (i + 0.5) * kShapingSampleRate / 2 / kGrid;
    const double weight = hz >= kQuietLowHz && hz <= kQuietHighHz ? kQuietWeight : 1.0;
    for (int k = 0; k <= kShapingOrder; ++k) {
      r[k] += weight * std::cos(2 * kPi * hz * k / kShapingSampleRate);
    }
  }
  std::vector<double> a(kShapingOrder + 1, 0.0);
  a[0] = 1.0;
  double error = r[0];
  for (int i = 1; i <= kShapingOrder; ++i) {
    double sum = r[i];
    for (int j = 1; j < i; ++j) sum += a[j] * r[i - j];
    const double reflection = -sum / error;
    const std::vector<double> previous = a;
    for (int j = 1; j < i; ++j) a[j] = previous[j] + reflection * previous[i - j];
    a[i] = reflection;
    error *= 1.0 - reflection * reflection;
  }
  return a;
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
  static const std::vector<double> filter = ShapingFilter();
  std::vector<double> errors(filter.size(), 0.0);  // errors[k]: the error k samples back
  std::vector<uint8_t> out;
  for (size_t i = 0; i < samples.size(); ++i) {
    double feedback = 0.0;
    for (size_t k = 1; k < filter.size(); ++k) feedback += filter[k] * errors[k];
    // Faded edges get as little feedback as dither, so that they come out as exact silence.
    const double wanted = samples[i] * 127.0 + ditherWeight[i] * feedback;
    const double dither = ditherWeight[i] * noise.Triangular();
    const double q = std::clamp(std::round(wanted + dither), -128.0, 127.0);
    std::rotate(errors.rbegin(), errors.rbegin() + 1, errors.rend());
    errors[1] = ditherWeight[i] > 0 ? q - wanted : 0.0;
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
