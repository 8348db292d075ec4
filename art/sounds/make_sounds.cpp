// Renders every sound of the sound sheet to <output>/waveNN.wav.
//   make_sounds <sheet> <output directory>
#include <cstdio>
#include <string>
#include <vector>

#include "art/sounds/loudness.h"
#include "art/sounds/render.h"
#include "art/sounds/sound_sheet.h"
#include "art/sounds/voices.h"
#include "art/sounds/wave_file.h"

namespace quillo_art {
namespace {

int Run(const std::string& sheetPath, const std::string& outputDir) {
  std::vector<SheetSound> entries;
  std::string error;
  if (!ReadSoundSheet(sheetPath, &entries, &error)) {
    std::fprintf(stderr, "%s: %s\n", sheetPath.c_str(), error.c_str());
    return 1;
  }
  std::vector<Rendered> sounds;
  if (!RenderSheet(entries, &sounds, &error)) {
    std::fprintf(stderr, "%s: %s\n", sheetPath.c_str(), error.c_str());
    return 1;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const SheetSound& entry = entries[i];
    const Rendered& sound = sounds[i];
    const std::vector<uint8_t> data = EncodeSound(entry, sound);
    char name[16];
    std::snprintf(name, sizeof name, "wave%02d.wav", entry.id);
    const std::string path = outputDir + "/" + name;
    if (!WriteWaveFile(path, kSampleRate, entry.bits, data)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s  %2d-bit  %5zu samples  peak %5.1f dBFS  loudness %5.1f dB\n", name, entry.bits,
                sound.samples.size(), PeakDb(sound.samples),
                LoudnessDb(sound.samples, kSampleRate));
  }
  return 0;
}

}  // namespace
}  // namespace quillo_art

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sounds <sound sheet> <output directory>\n");
    return 2;
  }
  return quillo_art::Run(argv[1], argv[2]);
}
