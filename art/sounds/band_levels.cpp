#include "art/sounds/band_levels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace quillo_art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kBandFft = 1024;   // a 40 ms window at 22,050 Hz is 882 samples
constexpr size_t kPitchFft = 4096;  // 5.4 Hz a bin at 22,050 Hz

double Db(double power) { return 10.0 * std::log10(power + 1e-30); }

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

// The power spectrum of samples[start, start + length) under a Hann window, zero-padded to
// fftSize: bins 0..fftSize/2, each the mean power it holds (both halves of the spectrum), so that
// they sum to the segment's mean square.
std::vector<double> PowerSpectrum(const std::vector<double>& samples, size_t start, size_t length,
                                  size_t fftSize) {
  std::vector<std::complex<double>> spectrum(fftSize, 0.0);
  double windowPower = 0.0;
  for (size_t i = 0; i < length; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * kPi * (double(i) + 0.5) / double(length));
    spectrum[i] = samples[start + i] * hann;
    windowPower += hann * hann;
  }
  Fft(&spectrum);
  std::vector<double> power(fftSize / 2 + 1);
  for (size_t k = 0; k < power.size(); ++k) {
    const double mirrored = k == 0 || k == fftSize / 2 ? 1.0 : 2.0;
    power[k] = mirrored * std::norm(spectrum[k]) / (double(fftSize) * windowPower);
  }
  return power;
}

}  // namespace

std::vector<WindowLevels> LevelsByWindow(const std::vector<double>& reference,
                                         const std::vector<double>& heard, int sampleRate) {
  const size_t length = size_t(std::lround(kWindowMs * sampleRate / 1000.0));
  std::vector<WindowLevels> windows;
  if (heard.size() < length || reference.size() != heard.size()) return windows;
  std::vector<size_t> starts;
  for (size_t start = 0; start + length <= heard.size(); start += length / 2)
    starts.push_back(start);
  if (starts.back() + length < heard.size()) starts.push_back(heard.size() - length);
  for (size_t start : starts) {
    WindowLevels window;
    window.start = start;
    double square = 0.0;
    for (size_t i = start; i < start + length; ++i) square += reference[i] * reference[i];
    window.signalDb = Db(square / double(length));
    const std::vector<double> power = PowerSpectrum(heard, start, length, kBandFft);
    for (size_t b = 0; b < kBandCount; ++b) {
      double sum = 0.0;
      for (size_t k = 0; k < power.size(); ++k) {
        const double hz = double(k) * sampleRate / double(kBandFft);
        if (hz >= kBands[b].lowHz && hz < kBands[b].highHz) sum += power[k];
      }
      window.bandDb[b] = Db(sum);
    }
    windows.push_back(window);
  }
  return windows;
}

double RmsDb(const std::vector<double>& samples) {
  double square = 0.0;
  for (double v : samples) square += v * v;
  return Db(square / double(std::max<size_t>(samples.size(), 1)));
}

double PitchHz(const std::vector<double>& samples, int sampleRate) {
  std::vector<double> average(kPitchFft / 2 + 1, 0.0);
  for (size_t start = 0; start < samples.size(); start += kPitchFft / 2) {
    std::vector<double> padded(samples.begin() + long(start),
                               samples.begin() + long(std::min(start + kPitchFft, samples.size())));
    const std::vector<double> power = PowerSpectrum(padded, 0, padded.size(), kPitchFft);
    for (size_t k = 0; k < power.size(); ++k) average[k] += power[k];
  }
  const size_t peak =
      size_t(std::max_element(average.begin() + 1, average.end() - 1) - average.begin());
  const double left = Db(average[peak - 1]), middle = Db(average[peak]),
               right = Db(average[peak + 1]);
  const double bend = left - 2.0 * middle + right;
  const double offset = bend < 0.0 ? 0.5 * (left - right) / bend : 0.0;
  return (double(peak) + offset) * sampleRate / double(kPitchFft);
}

}  // namespace quillo_art
