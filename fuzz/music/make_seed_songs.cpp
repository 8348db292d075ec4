// Writes the fuzzer's seed corpus: small valid files of format 0 and 1, bare and RIFF-wrapped,
// with running status, tempo changes, text and system-exclusive events.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

Bytes Song(uint16_t format, uint16_t division, const std::vector<Bytes>& tracks) {
  Bytes song = {'M',
                'T',
                'h',
                'd',
                0,
                0,
                0,
                6,
                0,
                uint8_t(format),
                0,
                uint8_t(tracks.size()),
                uint8_t(division >> 8),
                uint8_t(division)};
  for (const Bytes& track : tracks) {
    const uint32_t length = static_cast<uint32_t>(track.size());
    Append(song, {'M', 'T', 'r', 'k', uint8_t(length >> 24), uint8_t(length >> 16),
                  uint8_t(length >> 8), uint8_t(length)});
    Append(song, track);
  }
  return song;
}

Bytes Riff(const Bytes& song) {
  const uint32_t size = static_cast<uint32_t>(song.size());
  Bytes riff = {
      'R', 'I', 'F', 'F', uint8_t(size + 12), uint8_t((size + 12) >> 8), 0, 0, 'R', 'M', 'I', 'D',
      'd', 'a', 't', 'a', uint8_t(size),      uint8_t(size >> 8),        0, 0};
  Append(riff, song);
  return riff;
}

bool Write(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seed_songs FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const Bytes melody = {0x00, 0xFF, 0x03, 0x04, 'T',  'u',  'n',  'e',  0x00, 0xFF, 0x51, 0x03,
                        0x07, 0xA1, 0x20, 0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C,
                        0x00, 0x00, 0x3E, 0x40, 0x60, 0x80, 0x3E, 0x00, 0x00, 0xFF, 0x2F, 0x00};
  const Bytes accompaniment = {0x00, 0xB1, 0x07, 0x64, 0x00, 0xF0, 0x03, 0x7E, 0x09,
                               0xF7, 0x30, 0x91, 0x30, 0x50, 0x30, 0xE1, 0x00, 0x40,
                               0x30, 0x81, 0x30, 0x00, 0x00, 0xD1, 0x20, 0x00, 0xFF,
                               0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00};
  const Bytes drums = {0x00, 0x99, 0x24, 0x64, 0x18, 0x89, 0x24, 0x00, 0x18,
                       0x99, 0x26, 0x64, 0x18, 0x26, 0x00, 0x00, 0xFF, 0x2F};
  const bool written =
      Write(folder + "/format0.mid", Song(0, 96, {melody})) &&
      Write(folder + "/format1.mid", Song(1, 480, {melody, accompaniment, drums})) &&
      Write(folder + "/wrapped.rmi", Riff(Song(1, 192, {drums, melody}))) &&
      Write(folder + "/empty.mid", Song(1, 96, {}));
  return written ? 0 : 1;
}
