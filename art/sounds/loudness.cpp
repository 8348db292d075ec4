#include "art/sounds/loudness.h"

#include <algorithm>
#include <cmath>

namespace quillo_art {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Biquad {
  double b0, b1, b2, a1, a2;  // normalised by a0
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

Biquad HighShelf(double hz, double gainDb, int rate) {
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w = 2.0 * kPi * hz / rate;
  const double c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0);
  const double root = 2.0 * std::sqrt(a) * alpha;
  const double a0 = (a + 1) - (a - 1) * c + root;
  return {a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
          a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
          ((a + 1) - (a - 1) * c - root) / a0};
}

Biquad HighPass(double hz, double q, int rate) {
  const double w = 2.0 * kPi * hz / rate;
  const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

}  // namespace

double PeakDb(const std::vector<double>& samples) {
  double peak = 1e-12;
  for (double v : samples) peak = std::max(peak, std::fabs(v));
  return 20.0 * std::log10(peak);
}

double LoudnessDb(const std::vector<double>& samples, int sampleRate) {
  Biquad shelf = HighShelf(1500.0, 4.0, sampleRate), bass = HighPass(40.0, 0.5, sampleRate);
  std::vector<double> squares(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const double y = bass(shelf(samples[i]));
    squares[i] = y * y;
  }
  const size_t window = std::min(squares.size(), size_t(sampleRate / 10));
  double sum = 0.0, loudest = 0.0;
  for (size_t i = 0; i < squares.size(); ++i) {
    sum += squares[i];
    if (i >= window) sum -= squares[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, sum);
  }
  return 10.0 * std::log10(std::max(loudest / double(std::max<size_t>(window, 1)), 1e-24));
}

}  // namespace quillo_art
