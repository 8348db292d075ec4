// Standard MIDI File output of a score.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/tune/score.h"

namespace quillo_art {

// Format 1: track 0 holds the song's title, meter, key and tempo map; then one track per part,
// which sets the part's program, volume, pan and reverb at its start and then plays its notes,
// note offs written as note ons of velocity 0 under running status. Every track ends with its
// end-of-track event at the end of the last bar.
std::vector<uint8_t> MidiFileOf(const Score& score);

// Seconds from the start to the end of the last bar, following the tempo map.
double SongSeconds(const Score& score);

}  // namespace quillo_art
