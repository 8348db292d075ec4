// Small Standard MIDI Files built byte by byte for the tests, and written to temporary files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace midi_bytes {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

inline Bytes BigEndian32(uint32_t value) {
  return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

// "MThd", length 6, format, track count and division.
inline Bytes Header(uint16_t format, uint16_t trackCount, uint16_t division) {
  return {'M',
          'T',
          'h',
          'd',
          0,
          0,
          0,
          6,
          uint8_t(format >> 8),
          uint8_t(format),
          uint8_t(trackCount >> 8),
          uint8_t(trackCount),
          uint8_t(division >> 8),
          uint8_t(division)};
}

// A chunk with its id and length.
inline Bytes Chunk(const char* id, const Bytes& data) {
  Bytes chunk(id, id + 4);
  Append(chunk, BigEndian32(static_cast<uint32_t>(data.size())));
  Append(chunk, data);
  return chunk;
}

inline Bytes Track(const Bytes& data) { return Chunk("MTrk", data); }

// A header and its tracks.
inline Bytes Song(uint16_t format, uint16_t division, std::initializer_list<Bytes> tracks) {
  Bytes song = Header(format, static_cast<uint16_t>(tracks.size()), division);
  for (const Bytes& track : tracks) Append(song, Track(track));
  return song;
}

// The 20-byte RIFF wrapper ("RIFF", size, form type "RMID", "data", size) around `song`.
inline Bytes Riff(const Bytes& song, const char* form = "RMID") {
  Bytes riff{'R', 'I', 'F', 'F'};
  Append(riff, {uint8_t(song.size() + 12), 0, 0, 0});
  riff.insert(riff.end(), form, form + 4);
  Append(riff, {'d', 'a', 't', 'a', uint8_t(song.size()), 0, 0, 0});
  Append(riff, song);
  return riff;
}

// Writes `bytes` to the file at `path`.
void WriteFileAt(const std::string& path, const Bytes& bytes);

// Writes `bytes` to `name` in a folder of the test's own; returns the path.
std::string WriteFile(const std::string& name, const Bytes& bytes);

// The folder that WriteFile writes into: one per test process, empty at first use.
std::string TestFolder();

}  // namespace midi_bytes
