// Noise textures that fill a whole sound: a steady swish whose noise repeats exactly with the
// sound's length (so that it loops without a seam), and a rising swoosh.
#include <cmath>

#include "art/sounds/voices.h"

namespace quillo_art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Band noise made of every sine that completes a whole number of cycles in the sound, with random
// phases, weighted around 1.8 kHz (a Gaussian over the octaves, one octave wide).
void AddSwish(double amplitude, Noise& noise, Canvas canvas) {
  std::vector<double>& out = *canvas.samples;
  const size_t size = out.size();
  const double binHz = double(kSampleRate) / double(size);
  std::vector<double> swish(size, 0.0);
  for (size_t k = 1; k * binHz < 6000.0; ++k) {
    const double octaves = std::log2(k * binHz / 1800.0);
    const double weight = std::exp(-0.5 * octaves * octaves);
    const double phase = kPi * noise.Uniform();
    const double step = 2.0 * kPi * double(k) / double(size);
    for (size_t i = 0; i < size; ++i) swish[i] += weight * std::sin(step * double(i) + phase);
  }
  double peak = 0.0;
  for (double v : swish) peak = std::fmax(peak, std::fabs(v));
  for (size_t i = 0; i < size; ++i) out[i] += amplitude * swish[i] / peak;
}

// A resonant band-pass (state-variable filter) whose centre can move from sample to sample.
struct BandPass {
  double low = 0.0, band = 0.0;

  double operator()(double x, double centreHz, double damping) {
    const double f = 2.0 * std::sin(kPi * centreHz / kSampleRate);
    const double high = x - low - damping * band;
    band += f * high;
    low += f * band;
    return band;
  }
};

// White noise through two band-passes whose centre rises from 400 Hz to 4 kHz, swelling and
// fading.
void AddSwoosh(double amplitude, Noise& noise, Canvas canvas) {
  std::vector<double>& out = *canvas.samples;
  const size_t size = out.size();
  const double damping = 0.5;  // Q of 2 each
  BandPass first, second;
  for (size_t i = 0; i < size; ++i) {
    const double x = double(i) / double(size);
    const double centre = 400.0 * std::pow(10.0, x);
    const double swell =
        x < 0.45 ? std::sin(0.5 * kPi * x / 0.45) : std::cos(0.5 * kPi * (x - 0.45) / 0.55);
    const double band = second(first(noise.Uniform(), centre, damping), centre, damping);
    out[i] += amplitude * band * swell * swell;
  }
}

}  // namespace

bool IsTextureVoice(const std::string& name) { return name == "swish" || name == "swoosh"; }

void AddTexture(const std::string& voice, double amplitude, Noise& noise, Canvas canvas) {
  if (voice == "swish") AddSwish(amplitude, noise, canvas);
  if (voice == "swoosh") AddSwoosh(amplitude, noise, canvas);
}

}  // namespace quillo_art
