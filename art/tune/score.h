// A score: the song's meter, tempo map and parts, read from the text of a score file.
//
//   title Crayon Parade       the song's name
//   division 480              ticks per quarter note
//   meter 4 4                 time signature
//   key 0 major               key signature: sharps (negative: flats), major or minor
//   bars 34                   length of the song in bars; every part ends there
//   tempo 1 104               from bar 1, 104 quarter notes a minute ("26:3" = bar 26, beat 3)
//   part Melody channel 1 program 74 volume 100 pan 64 reverb 40 velocity 80 gate 90
//   3,27 Melody | e5/4. d5/8 c5/4 e5
//
// A part line names bars (numbers and ranges, "3-6,9"), a part and, after "|", that bar's notes,
// which must fill it exactly. A note is a key name ("c4", "f#3", or a percussion name such as
// "kick"), with ":velocity" if it differs from the line's, and several joined by "+" sound
// together; "r" is a rest; "/4" gives a duration (1, 2, 4, 8, 16 or 32, "." dotted) that holds for
// the following notes of the line; "v70" sets the velocity of the following notes. Programs and
// channels are numbered from 1, as General MIDI lists them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo_art {

struct ScoreNote {
  uint32_t tick = 0;
  uint32_t length = 0;  // ticks the note sounds
  int key = 0;
  int velocity = 0;
};

struct ScorePart {
  std::string name;
  int channel = 1;  // 1..16
  int program = 0;  // 1..128, 0 for none
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int velocity = 80;
  int gate = 90;  // percent of a note's written length that it sounds
  std::vector<ScoreNote> notes;
};

struct TempoChange {
  uint32_t tick = 0;
  double beatsPerMinute = 120.0;
};

struct Score {
  std::string title;
  int division = 480;
  int meterBeats = 4;
  int meterUnit = 4;
  int keySharps = 0;
  bool keyMinor = false;
  int bars = 0;
  std::vector<TempoChange> tempos;
  std::vector<ScorePart> parts;

  uint32_t BarTicks() const { return uint32_t(division * 4 * meterBeats / meterUnit); }
  uint32_t EndTick() const { return BarTicks() * uint32_t(bars); }
};

// Reads a score; on failure returns false with "line N: reason" in *error.
bool ReadScore(const std::string& path, Score* score, std::string* error);

}  // namespace quillo_art
