// The voices a sound is made of: pitched notes (struck and plucked instruments built from decaying
// partials, and bubbles) and noise textures that fill a whole sound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "art/sounds/noise.h"

namespace quillo_art {

constexpr int kSampleRate = 22050;

bool IsPitchedVoice(const std::string& name);
bool IsTextureVoice(const std::string& name);

// Where a voice is written: a buffer of the sound's length. In a loop, whatever would run past
// the end continues at the start, and every note is faded out before it could meet its own
// beginning, so the loop has no seam.
struct Canvas {
  std::vector<double>* samples;
  bool loop;

  // Number of samples a note starting at onset may take: up to the end of a sound played once,
  // at most one turn of a loop.
  size_t Span(size_t onset, size_t wanted) const {
    const size_t size = samples->size();
    const size_t room = loop ? size : (onset < size ? size - onset : 0);
    return wanted < room ? wanted : room;
  }
  void Add(size_t position, double value) const { (*samples)[position % samples->size()] += value; }
};

// Adds one note of a pitched voice, starting at sample onset.
void AddNote(const std::string& voice, int key, double amplitude, size_t onset, Noise& noise,
             Canvas canvas);

// Adds a texture over the whole canvas.
void AddTexture(const std::string& voice, double amplitude, Noise& noise, Canvas canvas);

}  // namespace quillo_art
