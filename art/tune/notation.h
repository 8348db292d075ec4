// Note names and comments, shared by the score and the sound sheet.
#pragma once

#include <string>

namespace quillo_art {

// Parses a note name such as "c4" (middle C, key 60), "f#3", "bb5" or "c-1" (key 0) into a MIDI
// key number. Returns false when the text is not a note name or the key lies outside 0..127.
bool ParseNoteName(const std::string& text, int* key);

// Removes a comment: from a '#' that starts a word to the end of the line ("f#4" is a note).
void StripComment(std::string* line);

// Frequency in Hz of a MIDI key in equal temperament, A4 (key 69) = 440 Hz.
double KeyFrequency(int key);

}  // namespace quillo_art
