// The program's sound as SDL's disk audio driver writes it: 32-bit float stereo at 44,100 Hz,
// at the pace it is played.
#pragma once

#include <string>
#include <vector>

class DiskAudio {
 public:
  static constexpr long kFrameBytes = 2 * sizeof(float);
  static constexpr long kRate = 44100;
  static constexpr long kSecond = kRate * kFrameBytes;

  explicit DiskAudio(const std::string& path) : path_(path) {}
  // What the program's environment needs to write its sound here.
  std::vector<std::string> Environment() const;

  long Size() const;
  // The largest sample between two byte offsets.
  float Peak(long from, long to) const;
  // True once the last second written holds a sample above `level`, waiting for at most
  // `seconds`.
  bool WaitForSound(float level, double seconds) const;

 private:
  std::string path_;
};
