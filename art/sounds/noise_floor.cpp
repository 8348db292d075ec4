#include "art/sounds/noise_floor.h"

#include <cmath>
#include <complex>
#include <utility>

namespace quillo_art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kWindow = 1024;

// In-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<std::complex<double>>* values) {
  std::vector<std::complex<double>>& v = *values;
  const size_t n = v.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(v[i], v[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * kPi / double(length));
    for (size_t start = 0; start < n; start += length) {
      std::complex<double> turn = 1.0;
      for (size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = v[start + k], odd = v[start + k + length / 2] * turn;
        v[start + k] = even + odd;
        v[start + k + length / 2] = even - odd;
        turn *= step;
      }
    }
  }
}

}  // namespace

double HissInBandDb(const std::vector<double>& samples, const std::vector<double>& edges,
                    const std::vector<uint8_t>& data, int sampleRate) {
  std::vector<double> hiss;
  for (size_t i = 0; i < samples.size() && i < data.size(); ++i) {
    if (edges[i] == 1.0) hiss.push_back((double(data[i]) - 128.0) / 127.0 - samples[i]);
  }
  std::vector<double> hann(kWindow);
  double windowPower = 0.0;
  for (size_t i = 0; i < kWindow; ++i) {
    hann[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * double(i) / double(kWindow));
    windowPower += hann[i] * hann[i];
  }
  const size_t low = size_t(std::ceil(kHissBandLowHz * kWindow / sampleRate));
  const size_t high = size_t(std::floor(kHissBandHighHz * kWindow / sampleRate));
  double power = 0.0;
  int segments = 0;
  std::vector<std::complex<double>> spectrum(kWindow);
  for (size_t start = 0; start + kWindow <= hiss.size(); start += kWindow / 2, ++segments) {
    for (size_t i = 0; i < kWindow; ++i) spectrum[i] = hiss[start + i] * hann[i];
    Fft(&spectrum);
    // Both halves of the spectrum: the bins above Nyquist mirror those below.
    for (size_t k = low; k <= high; ++k) power += 2.0 * std::norm(spectrum[k]);
  }
  if (segments == 0) return -300.0;
  return 10.0 * std::log10(power / (double(segments) * double(kWindow) * windowPower) + 1e-30);
}

}  // namespace quillo_art
