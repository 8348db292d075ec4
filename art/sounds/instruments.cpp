// Pitched voices. Struck and plucked instruments are sums of sine partials, each with its own
// frequency ratio, level, attack and exponential decay; bubbles are short upward sine chirps.
#include <cmath>

#include "art/sounds/voices.h"
#include "art/tune/notation.h"

namespace quillo_art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHighestPartialHz = 9500.0;  // keep clear of the 11025 Hz limit
constexpr double kReferenceHz = 523.25;       // C5: decay times are given for this note
constexpr double kSilent = 1e-4;              // -80 dB: a partial ends here

struct Partial {
  double ratio;      // to the fundamental
  double amplitude;  // relative to the fundamental
  double decay;      // seconds to fall by 1/e, at C5
  double attack;     // seconds of the raised-cosine rise
};

struct Timbre {
  const char* name;
  double decayPitchExponent;  // higher notes ring shorter: decay x (C5 / f)^exponent
  double strikeNoise;         // level of the short noise of a mallet, thumb or finger
  double tremoloHz;           // amplitude tremolo (vibraphone), 0 for none
  double tremoloDepth;
  std::vector<Partial> partials;
};

// A plucked string: harmonics shaped by the plucking point, the upper ones dying first.
std::vector<Partial> PluckedString() {
  std::vector<Partial> partials;
  for (int n = 1; n <= 12; ++n) {
    const double amplitude = std::fabs(std::sin(n * kPi * 0.18)) / std::sin(kPi * 0.18) / n;
    partials.push_back({double(n), amplitude, 0.42 / (1.0 + 0.07 * n * n), 0.0015});
  }
  return partials;
}

// name, decay pitch exponent, strike noise, tremolo Hz and depth;
// partials {ratio, amplitude, decay, attack}.
const std::vector<Timbre>& Timbres() {
  // clang-format off
  static const std::vector<Timbre> timbres = {
      {"marimba", 0.6, 0.05, 0, 0,
       {{1, 1, 0.30, 0.002}, {4.0, 0.28, 0.07, 0.001}, {9.8, 0.05, 0.02, 0.001}}},
      {"glock", 0.3, 0.03, 0, 0,
       {{1, 1, 0.50, 0.001}, {2.76, 0.32, 0.18, 0.001}, {5.40, 0.16, 0.07, 0.0006},
        {8.93, 0.07, 0.035, 0.0005}}},
      {"kalimba", 0.4, 0.04, 0, 0,
       {{1, 1, 0.36, 0.0015}, {5.4, 0.24, 0.035, 0.001}}},
      {"musicbox", 0.3, 0.02, 0, 0,
       {{1, 1, 0.45, 0.0008}, {3.0, 0.10, 0.15, 0.0008}, {5.6, 0.17, 0.04, 0.0006}}},
      {"vibes", 0.4, 0.03, 5.5, 0.3,
       {{1, 1, 0.60, 0.002}, {4.0, 0.18, 0.15, 0.002}, {10.0, 0.04, 0.04, 0.001}}},
      {"steelpan", 0.5, 0.02, 0, 0,
       {{1, 1, 0.40, 0.004}, {2.0, 0.55, 0.25, 0.012}, {3.0, 0.22, 0.12, 0.008},
        {4.0, 0.08, 0.06, 0.005}}},
      {"pluck", 0.5, 0.03, 0, 0, PluckedString()},
      {"woodblock", 0.0, 0.15, 0, 0,
       {{1, 1, 0.018, 0.0005}, {2.52, 0.45, 0.008, 0.0004}, {4.1, 0.2, 0.004, 0.0003}}},
  };
  // clang-format on
  return timbres;
}

const Timbre* FindTimbre(const std::string& name) {
  for (const Timbre& timbre : Timbres())
    if (name == timbre.name) return &timbre;
  return nullptr;
}

double RaisedCosine(double x) { return x >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos(kPi * x); }

// In a loop a note must be silent again before it wraps round to its own start.
double LoopTail(const Canvas& canvas, size_t i, size_t span) {
  if (!canvas.loop) return 1.0;
  const size_t tail = span / 4;
  return i + tail < span ? 1.0 : RaisedCosine(double(span - i) / double(tail));
}

void AddStrikeNoise(double level, size_t onset, Noise& noise, Canvas canvas) {
  const size_t span = canvas.Span(onset, size_t(0.008 * kSampleRate));
  double lowpassed = 0.0;
  for (size_t i = 0; i < span; ++i) {
    const double t = double(i) / kSampleRate;
    lowpassed += 0.5 * (noise.Uniform() - lowpassed);  // about 3 kHz
    const double envelope = RaisedCosine(t / 0.0005) * std::exp(-t / 0.0012);
    canvas.Add(onset + i, level * envelope * lowpassed * LoopTail(canvas, i, span));
  }
}

void AddStruckNote(const Timbre& timbre, double frequency, double amplitude, size_t onset,
                   Noise& noise, Canvas canvas) {
  const double decayScale = std::pow(kReferenceHz / frequency, timbre.decayPitchExponent);
  for (const Partial& partial : timbre.partials) {
    const double hz = frequency * partial.ratio;
    if (hz > kHighestPartialHz) continue;
    const double decay = partial.decay * decayScale;
    const double seconds = partial.attack + decay * std::log(1.0 / kSilent);
    const size_t span = canvas.Span(onset, size_t(seconds * kSampleRate));
    const double step = 2.0 * kPi * hz / kSampleRate;
    for (size_t i = 0; i < span; ++i) {
      const double t = double(i) / kSampleRate;
      double envelope = RaisedCosine(t / partial.attack) * std::exp(-t / decay);
      if (timbre.tremoloHz > 0)
        envelope *=
            1.0 - timbre.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * kPi * timbre.tremoloHz * t));
      canvas.Add(onset + i, amplitude * partial.amplitude * envelope * std::sin(step * i) *
                                LoopTail(canvas, i, span));
    }
  }
  if (timbre.strikeNoise > 0) AddStrikeNoise(amplitude * timbre.strikeNoise, onset, noise, canvas);
}

// A bubble: its pitch rises an octave every 60 ms and passes the note's pitch at 15 ms, about
// when it is loudest.
void AddBubble(double frequency, double amplitude, size_t onset, Canvas canvas) {
  const size_t span = canvas.Span(onset, size_t(0.12 * kSampleRate));
  double phase = 0.0;
  for (size_t i = 0; i < span; ++i) {
    const double t = double(i) / kSampleRate;
    const double envelope = RaisedCosine(t / 0.002) * std::exp(-t / 0.018);
    canvas.Add(onset + i, amplitude * envelope * std::sin(phase) * LoopTail(canvas, i, span));
    phase += 2.0 * kPi * frequency * std::exp2((t - 0.015) / 0.06) / kSampleRate;
  }
}

}  // namespace

bool IsPitchedVoice(const std::string& name) {
  return name == "bubble" || FindTimbre(name) != nullptr;
}

void AddNote(const std::string& voice, int key, double amplitude, size_t onset, Noise& noise,
             Canvas canvas) {
  const double frequency = KeyFrequency(key);
  if (voice == "bubble") {
    AddBubble(frequency, amplitude, onset, canvas);
  } else if (const Timbre* timbre = FindTimbre(voice)) {
    AddStruckNote(*timbre, frequency, amplitude, onset, noise, canvas);
  }
}

}  // namespace quillo_art
