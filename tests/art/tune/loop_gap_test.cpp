// The loop's silence, measured from files the score compiler writes: a bar of 4/4 at 120 a minute
// (half a second a beat), 480 ticks a beat.
#include "art/tune/loop_gap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/tune/midi_file.h"
#include "art/tune/score.h"

namespace {

using quillo_art::LoopGap;
using quillo_art::Score;
using quillo_art::ScoreNote;
using quillo_art::ScorePart;

constexpr uint32_t kBeat = 480;

struct Note {
  double fromBeat, toBeat;
};

struct Case {
  const char* what;
  std::vector<Note> melody, bass, drums;  // drums on channel 10
  double slowerFromBeat;                  // 60 a minute from this beat on, if under 4
  double startSeconds, endSeconds, longestInside;
};

ScorePart Part(int channel, const std::vector<Note>& notes) {
  ScorePart part;
  part.channel = channel;
  part.program = channel == 10 ? 0 : 1;
  for (const Note& n : notes) {
    ScoreNote note;
    note.tick = uint32_t(n.fromBeat * kBeat);
    note.length = uint32_t((n.toBeat - n.fromBeat) * kBeat);
    note.key = 60;
    note.velocity = 80;
    part.notes.push_back(note);
  }
  return part;
}

LoopGap Measure(const Case& c) {
  Score score;
  score.division = int(kBeat);
  score.bars = 1;
  score.tempos.push_back({0, 120.0});
  if (c.slowerFromBeat < 4) score.tempos.push_back({uint32_t(c.slowerFromBeat * kBeat), 60.0});
  score.parts = {Part(1, c.melody), Part(2, c.bass), Part(10, c.drums)};
  quillo_art::Smf smf;
  EXPECT_EQ(quillo_art::CheckSmf(quillo_art::MidiFileOf(score), &smf), "") << c.what;
  return quillo_art::MeasureLoopGap(smf);
}

TEST(LoopGap, MeasuresTheStretchesWithoutAPitchedNote) {
  const Case cases[] = {
      {"a beat's rest at the end, a soft hit in it", {{0, 3}}, {}, {{3.5, 3.6}}, 4, 0, 0.5, 0},
      {"a late start and a rest inside", {{1, 2}, {2.5, 4}}, {}, {}, 4, 0.5, 0, 0.25},
      {"parts that take over from each other", {{0, 2}}, {{1.5, 4}}, {}, 4, 0, 0, 0},
      {"a short note inside a long one", {{0, 3}}, {{0.5, 2}}, {}, 4, 0, 0.5, 0},
      {"the end at a slower tempo", {{0, 2}}, {}, {}, 2, 0, 2.0, 0},
      {"drums alone", {}, {}, {{0, 4}}, 4, 0, 2.0, 0},
  };
  for (const Case& c : cases) {
    const LoopGap gap = Measure(c);
    EXPECT_NEAR(gap.startSeconds, c.startSeconds, 1e-9) << c.what;
    EXPECT_NEAR(gap.endSeconds, c.endSeconds, 1e-9) << c.what;
    EXPECT_NEAR(gap.Seconds(), c.startSeconds + c.endSeconds, 1e-9) << c.what;
    EXPECT_NEAR(gap.longestInside, c.longestInside, 1e-9) << c.what;
    EXPECT_NEAR(gap.songSeconds, c.slowerFromBeat < 4 ? 3.0 : 2.0, 1e-9) << c.what;
  }
}

}  // namespace
