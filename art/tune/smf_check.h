// A Standard MIDI File walked by the rules the program's reader applies, keeping every event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo_art {

struct SmfEvent {
  uint32_t tick = 0;
  uint8_t status = 0;          // 0xFF for meta events, else the (running) channel status
  uint8_t metaType = 0;        // meta events only
  bool runningStatus = false;  // a channel message written without its status byte
  std::vector<uint8_t> data;   // data bytes, or the meta event's payload
};

struct SmfTrack {
  std::vector<SmfEvent> events;  // the last one is the end-of-track event
  uint32_t endTick = 0;
  bool chunkEndsWithEndOfTrack = false;  // the chunk's last bytes are FF 2F 00
};

struct Smf {
  int format = -1;
  int trackCount = 0;
  int division = 0;
  std::vector<SmfTrack> tracks;
};

// Empty on success, else what breaks the rules and where. Stricter than the reader in one point:
// a data byte before any status byte is a fault.
std::string CheckSmf(const std::vector<uint8_t>& file, Smf* smf);

// Seconds from tick 0 to the given tick, following the tempo events of track 0 (500000 us per
// quarter note until the first).
double SecondsAt(const Smf& smf, uint32_t tick);

}  // namespace quillo_art
