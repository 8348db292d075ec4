#include "art/sounds/sound_sheet.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "art/sounds/voices.h"
#include "art/tune/notation.h"

namespace quillo_art {
namespace {

bool ParseNumber(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

// "key@ms" or "key@ms:amplitude"
bool ParseNote(const std::string& word, SheetNote* note) {
  const size_t at = word.find('@');
  if (at == std::string::npos) return false;
  const size_t colon = word.find(':', at);
  const std::string onset =
      word.substr(at + 1, colon == std::string::npos ? colon : colon - at - 1);
  if (!ParseNoteName(word.substr(0, at), &note->key)) return false;
  if (!ParseNumber(onset, &note->onsetMs) || note->onsetMs < 0) return false;
  if (colon == std::string::npos) return true;
  return ParseNumber(word.substr(colon + 1), &note->amplitude) && note->amplitude > 0;
}

bool ParseLine(std::istringstream& words, SheetSound* sound, std::string* reason) {
  std::string level, kind;
  if (!(words >> sound->id >> sound->bits >> sound->lengthMs >> level >> kind)) {
    *reason = "expected: id bits ms level kind voices";
    return false;
  }
  if (sound->bits != 8 && sound->bits != 16) {
    *reason = "bits must be 8 or 16";
    return false;
  }
  if (sound->lengthMs <= 0 || sound->lengthMs > 10000) {
    *reason = "the length must be above 0 and at most 10000 ms";
    return false;
  }
  sound->fillLevel = level == "fill";
  if (!sound->fillLevel && (!ParseNumber(level, &sound->peakDb) || sound->peakDb > 0)) {
    *reason = "level must be \"fill\" or a peak level in dBFS, at most 0";
    return false;
  }
  if (kind != "once" && kind != "loop") {
    *reason = "kind must be \"once\" or \"loop\"";
    return false;
  }
  sound->loop = kind == "loop";
  std::string voice, word;
  while (words >> word) {
    if (IsTextureVoice(word)) {
      SheetNote texture;
      texture.voice = word;
      texture.texture = true;
      sound->notes.push_back(texture);
    } else if (IsPitchedVoice(word)) {
      voice = word;
    } else {
      SheetNote note;
      note.voice = voice;
      if (voice.empty() || !ParseNote(word, &note)) {
        *reason = "not a voice or a note after a voice: " + word;
        return false;
      }
      if (note.onsetMs >= sound->lengthMs) {
        *reason = "the note starts after the sound's end: " + word;
        return false;
      }
      sound->notes.push_back(note);
    }
  }
  if (sound->notes.empty()) {
    *reason = "the sound plays nothing";
    return false;
  }
  return true;
}

}  // namespace

bool ReadSoundSheet(const std::string& path, std::vector<SheetSound>* sounds, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    StripComment(&line);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream words(line);
    SheetSound sound;
    std::string reason;
    if (!ParseLine(words, &sound, &reason)) {
      *error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
    sounds->push_back(sound);
  }
  return true;
}

}  // namespace quillo_art
