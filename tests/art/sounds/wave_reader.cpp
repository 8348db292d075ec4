#include "tests/art/sounds/wave_reader.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "art/little_endian.h"

namespace {

using little_endian::Get16;
using little_endian::Get32;

bool IdIs(const std::vector<uint8_t>& b, size_t at, const char* id) {
  return b.size() >= at + 4 && std::string(b.begin() + long(at), b.begin() + long(at + 4)) == id;
}

}  // namespace

std::string SoundPath(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "/wave%02d.wav", id);
  return std::string(QUILLO_SOUNDS_DIR) + name;
}

std::string ReadWaveFile(const std::string& path, WaveFile* wave) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot open " + path;
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  wave->fileSize = b.size();
  if (b.size() < 12 || !IdIs(b, 0, "RIFF")) return "no RIFF header";
  wave->riffSize = Get32(b, 4);
  wave->hasWaveForm = IdIs(b, 8, "WAVE");
  bool haveFormat = false, haveData = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Get32(b, at + 4);
    const size_t body = at + 8;
    if (body + size > b.size()) return "a chunk runs past the end of the file";
    if (IdIs(b, at, "fmt ") && size >= 16) {
      haveFormat = true;
      wave->fmtSize = size;
      wave->formatTag = uint16_t(Get16(b, body));
      wave->channels = uint16_t(Get16(b, body + 2));
      wave->sampleRate = Get32(b, body + 4);
      wave->byteRate = Get32(b, body + 8);
      wave->blockAlign = uint16_t(Get16(b, body + 12));
      wave->bitsPerSample = uint16_t(Get16(b, body + 14));
    } else if (IdIs(b, at, "data") && haveFormat) {
      haveData = true;
      wave->dataSize = size;
      for (size_t i = 0; wave->bitsPerSample == 8 && i < size; ++i) {
        wave->raw.push_back(b[body + i]);
        wave->samples.push_back((b[body + i] - 128) / 128.0);
      }
      for (size_t i = 0; wave->bitsPerSample == 16 && i + 1 < size; i += 2) {
        const int v = int16_t(uint16_t(Get16(b, body + i)));
        wave->raw.push_back(v);
        wave->samples.push_back(v / 32768.0);
      }
    }
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) return "no fmt or data chunk";
  return "";
}
