#include "art/tune/notation.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace quillo_art {

bool ParseNoteName(const std::string& text, int* key) {
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (text.size() < 2) return false;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  if (letter < 'a' || letter > 'g') return false;
  int semitone = kSemitones[letter - 'a'];
  size_t pos = 1;
  if (text[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (text[pos] == 'b' && pos + 1 < text.size()) {
    --semitone;
    ++pos;
  }
  const std::string octaveText = text.substr(pos);
  if (octaveText.empty() || octaveText.size() > 2) return false;
  char* end = nullptr;
  const long octave = std::strtol(octaveText.c_str(), &end, 10);
  if (*end != '\0' || !std::isdigit(static_cast<unsigned char>(octaveText.back()))) return false;
  const long number = (octave + 1) * 12 + semitone;
  if (number < 0 || number > 127) return false;
  *key = static_cast<int>(number);
  return true;
}

void StripComment(std::string* line) {
  for (size_t i = 0; i < line->size(); ++i) {
    if ((*line)[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>((*line)[i - 1])))) {
      line->erase(i);
      return;
    }
  }
}

double KeyFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

}  // namespace quillo_art
