// How a song's end runs into its start when it plays again: the stretches in which no pitched note
// sounds. Percussion (channel 10) does not count: its hits are short, soft ones over a silence
// still leave it near-silence.
#pragma once

#include "art/tune/smf_check.h"

namespace quillo_art {

struct LoopGap {
  double songSeconds = 0;    // tick 0 to the end of the longest track
  double endSeconds = 0;     // the last pitched note-off to the song's end
  double startSeconds = 0;   // the song's start to the first pitched note-on
  double longestInside = 0;  // the longest stretch between those with no pitched note sounding
  double Seconds() const { return endSeconds + startSeconds; }  // what the loop leaves silent
};

// Measures a walked file; a song without a pitched note is one silence, all of it end.
LoopGap MeasureLoopGap(const Smf& smf);

}  // namespace quillo_art
