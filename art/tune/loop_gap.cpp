#include "art/tune/loop_gap.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace quillo_art {
namespace {

constexpr int kPercussionChannel = 9;  // channel 10, counted from 0

// Every pitched note as its note-on and note-off ticks; a note-on of velocity 0 is a note-off.
std::vector<std::pair<uint32_t, uint32_t>> PitchedNotes(const Smf& smf) {
  std::vector<std::pair<uint32_t, uint32_t>> notes;
  for (const SmfTrack& track : smf.tracks) {
    std::map<int, std::vector<uint32_t>> sounding;  // channel and key: the ticks they started
    for (const SmfEvent& e : track.events) {
      const int kind = e.status & 0xF0, channel = e.status & 0x0F;
      if ((kind != 0x80 && kind != 0x90) || channel == kPercussionChannel) continue;
      const int note = channel << 8 | e.data[0];
      if (kind == 0x90 && e.data[1] > 0) {
        sounding[note].push_back(e.tick);
      } else if (!sounding[note].empty()) {
        notes.push_back({sounding[note].front(), e.tick});
        sounding[note].erase(sounding[note].begin());
      }
    }
  }
  std::sort(notes.begin(), notes.end());
  return notes;
}

}  // namespace

LoopGap MeasureLoopGap(const Smf& smf) {
  uint32_t end = 0;
  for (const SmfTrack& track : smf.tracks) end = std::max(end, track.endTick);
  LoopGap gap;
  gap.songSeconds = SecondsAt(smf, end);
  const std::vector<std::pair<uint32_t, uint32_t>> notes = PitchedNotes(smf);
  if (notes.empty()) {
    gap.endSeconds = gap.songSeconds;
    return gap;
  }
  gap.startSeconds = SecondsAt(smf, notes.front().first);
  uint32_t soundingUntil = notes.front().second;
  for (const auto& [on, off] : notes) {
    if (on > soundingUntil) {
      gap.longestInside =
          std::max(gap.longestInside, SecondsAt(smf, on) - SecondsAt(smf, soundingUntil));
    }
    soundingUntil = std::max(soundingUntil, off);
  }
  gap.endSeconds = SecondsAt(smf, end) - SecondsAt(smf, std::min(soundingUntil, end));
  return gap;
}

}  // namespace quillo_art
