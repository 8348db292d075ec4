// A small deterministic noise source: the same seed gives the same sounds on every build.
#pragma once

#include <cstdint>

namespace quillo_art {

class Noise {
 public:
  explicit Noise(uint64_t seed) : m_state(seed) {}

  // Uniform in [-1, 1).
  double Uniform() {
    m_state += 0x9E3779B97F4A7C15ull;  // splitmix64
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0;  // 53 bits over 2^52
  }

  // Triangular in (-1, 1): the usual dither of one quantisation step.
  double Triangular() { return 0.5 * (Uniform() + Uniform()); }

 private:
  uint64_t m_state;
};

}  // namespace quillo_art
