// The sound sheet: one line per sound, naming its format, level and what it plays.
//
//   # id  bits  ms   level  kind  voices and notes
//   1     16    440  fill   once  marimba c5@0 g5@110:0.8
//
// level is "fill" (normalised in loudness with the other fill sounds) or a peak level in dBFS;
// kind is "once" (faded in and out) or "loop" (rendered around a circle so that its end flows into
// its start). A word selects a voice; "note@ms[:amplitude]" plays the current voice at that time.
#pragma once

#include <string>
#include <vector>

namespace quillo_art {

struct SheetNote {
  std::string voice;
  int key = 0;           // MIDI key; unused by textures
  double onsetMs = 0.0;  // textures start at 0 and fill the whole sound
  double amplitude = 1.0;
  bool texture = false;  // a voice without notes: a noise texture over the whole sound
};

struct SheetSound {
  int id = 0;
  int bits = 16;
  double lengthMs = 0.0;
  bool fillLevel = false;  // level set with the other fill sounds
  double peakDb = 0.0;     // otherwise the peak level
  bool loop = false;
  std::vector<SheetNote> notes;
};

// Reads the sheet; on failure returns false with "line N: reason" in *error.
bool ReadSoundSheet(const std::string& path, std::vector<SheetSound>* sounds, std::string* error);

}  // namespace quillo_art
