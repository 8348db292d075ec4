#include "art/tune/midi_file.h"

#include <algorithm>
#include <cmath>

namespace quillo_art {
namespace {

// Events at one tick go out in this order, so that a note ends before the same key strikes again.
enum EventOrder { kMeta, kSetup, kNoteOff, kNoteOn };

struct Event {
  uint32_t tick;
  EventOrder order;
  std::vector<uint8_t> bytes;  // status byte first
};

void PutVarLen(std::vector<uint8_t>* out, uint32_t value) {
  uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = uint8_t(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out->push_back(uint8_t(groups[--count] | 0x80));
  out->push_back(groups[0]);
}

void Put32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(uint8_t(value >> shift));
}

Event Meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& data) {
  Event event{tick, kMeta, {0xFF, type}};
  PutVarLen(&event.bytes, uint32_t(data.size()));
  event.bytes.insert(event.bytes.end(), data.begin(), data.end());
  return event;
}

Event TrackName(const std::string& name) {
  return Meta(0, 0x03, std::vector<uint8_t>(name.begin(), name.end()));
}

uint32_t MicrosecondsPerQuarter(double beatsPerMinute) {
  return uint32_t(std::lround(60000000.0 / beatsPerMinute));
}

// The chunk of one track: events in time order, channel messages under running status (which a
// meta event ends), then the end-of-track event at endTick.
std::vector<uint8_t> TrackChunk(std::vector<Event> events, uint32_t endTick) {
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> data;
  uint32_t now = 0;
  uint8_t runningStatus = 0;
  for (const Event& event : events) {
    PutVarLen(&data, event.tick - now);
    now = event.tick;
    const uint8_t status = event.bytes[0];
    const bool channelMessage = status < 0xF0;
    data.insert(data.end(), event.bytes.begin() + (channelMessage && status == runningStatus),
                event.bytes.end());
    runningStatus = channelMessage ? status : 0;
  }
  PutVarLen(&data, endTick - now);
  data.insert(data.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  Put32(&chunk, uint32_t(data.size()));
  chunk.insert(chunk.end(), data.begin(), data.end());
  return chunk;
}

std::vector<Event> TempoTrack(const Score& score) {
  int unitPower = 0;
  while ((1 << unitPower) < score.meterUnit) ++unitPower;
  std::vector<Event> events = {
      TrackName(score.title),
      Meta(0, 0x58, {uint8_t(score.meterBeats), uint8_t(unitPower), 24, 8}),
      Meta(0, 0x59, {uint8_t(int8_t(score.keySharps)), uint8_t(score.keyMinor)}),
  };
  for (const TempoChange& change : score.tempos) {
    const uint32_t tempo = MicrosecondsPerQuarter(change.beatsPerMinute);
    events.push_back(
        Meta(change.tick, 0x51, {uint8_t(tempo >> 16), uint8_t(tempo >> 8), uint8_t(tempo)}));
  }
  return events;
}

std::vector<Event> PartTrack(const ScorePart& part) {
  const uint8_t channel = uint8_t(part.channel - 1);
  const uint8_t control = uint8_t(0xB0 | channel), noteOn = uint8_t(0x90 | channel);
  std::vector<Event> events = {TrackName(part.name)};
  if (part.program > 0)
    events.push_back({0, kSetup, {uint8_t(0xC0 | channel), uint8_t(part.program - 1)}});
  events.push_back({0, kSetup, {control, 7, uint8_t(part.volume)}});
  events.push_back({0, kSetup, {control, 10, uint8_t(part.pan)}});
  events.push_back({0, kSetup, {control, 91, uint8_t(part.reverb)}});
  for (const ScoreNote& note : part.notes) {
    events.push_back({note.tick, kNoteOn, {noteOn, uint8_t(note.key), uint8_t(note.velocity)}});
    events.push_back({note.tick + note.length, kNoteOff, {noteOn, uint8_t(note.key), 0}});
  }
  return events;
}

}  // namespace

std::vector<uint8_t> MidiFileOf(const Score& score) {
  const uint16_t tracks = uint16_t(score.parts.size() + 1);
  std::vector<uint8_t> file = {'M',
                               'T',
                               'h',
                               'd',
                               0,
                               0,
                               0,
                               6,
                               0,
                               1,
                               uint8_t(tracks >> 8),
                               uint8_t(tracks),
                               uint8_t(score.division >> 8),
                               uint8_t(score.division)};
  std::vector<uint8_t> chunk = TrackChunk(TempoTrack(score), score.EndTick());
  file.insert(file.end(), chunk.begin(), chunk.end());
  for (const ScorePart& part : score.parts) {
    chunk = TrackChunk(PartTrack(part), score.EndTick());
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return file;
}

double SongSeconds(const Score& score) {
  double seconds = 0.0;
  for (size_t i = 0; i < score.tempos.size(); ++i) {
    const uint32_t end = i + 1 < score.tempos.size() ? score.tempos[i + 1].tick : score.EndTick();
    seconds += double(end - score.tempos[i].tick) / score.division *
               MicrosecondsPerQuarter(score.tempos[i].beatsPerMinute) / 1e6;
  }
  return seconds;
}

}  // namespace quillo_art
