// Compiles a score to a Standard MIDI File.
//   make_tune <score> <output.mid>
#include <cstdio>
#include <fstream>
#include <string>

#include "art/tune/midi_file.h"
#include "art/tune/score.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_tune <score> <output.mid>\n");
    return 2;
  }
  quillo_art::Score score;
  std::string error;
  if (!quillo_art::ReadScore(argv[1], &score, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::vector<uint8_t> file = quillo_art::MidiFileOf(score);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  size_t notes = 0;
  for (const quillo_art::ScorePart& part : score.parts) notes += part.notes.size();
  std::printf("%s: \"%s\", %zu tracks, %zu notes, %d bars, %.1f s\n", argv[2], score.title.c_str(),
              score.parts.size() + 1, notes, score.bars, quillo_art::SongSeconds(score));
  return 0;
}
