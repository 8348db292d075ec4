// Reads the generated WAVE files the way a player would: chunk by chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WaveFile {
  size_t fileSize = 0;
  uint32_t riffSize = 0;
  bool hasWaveForm = false;
  uint32_t fmtSize = 0;
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint32_t dataSize = 0;
  std::vector<int> raw;         // stored sample values: 0..255 or -32768..32767
  std::vector<double> samples;  // the same, full scale 1.0

  double Milliseconds() const { return 1000.0 * double(raw.size()) / double(sampleRate); }
};

// Empty error on success.
std::string ReadWaveFile(const std::string& path, WaveFile* wave);

// Path of generated sound id (1..38).
std::string SoundPath(int id);
