// check_sound_noise <sound sheet>: renders the sheet as make_sounds does and prints, for every
// 8-bit sound, the hiss its conversion adds between 1 and 5 kHz; exits non-zero if any lies above
// the limit.
#include <cstdio>
#include <string>
#include <vector>

#include "art/sounds/noise_floor.h"
#include "art/sounds/render.h"
#include "art/sounds/sound_sheet.h"
#include "art/sounds/voices.h"

namespace quillo_art {
namespace {

// 8-bit data with triangular dither and first-order noise shaping carries about -54 dBFS of hiss
// in this band; the limit lies 12 dB under that.
constexpr double kHissLimitDb = -54.0 - 12.0;

int Run(const std::string& sheetPath) {
  std::vector<SheetSound> entries;
  std::vector<Rendered> sounds;
  std::string error;
  if (!ReadSoundSheet(sheetPath, &entries, &error) || !RenderSheet(entries, &sounds, &error)) {
    std::fprintf(stderr, "%s: %s\n", sheetPath.c_str(), error.c_str());
    return 1;
  }
  int loud = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].bits != 8) continue;
    const double hiss = HissInBandDb(sounds[i].samples, sounds[i].edges,
                                     EncodeSound(entries[i], sounds[i]), kSampleRate);
    const bool tooLoud = hiss > kHissLimitDb;
    loud += tooLoud;
    std::printf("wave%02d.wav  hiss at %.0f-%.0f Hz  %6.1f dBFS%s\n", entries[i].id, kHissBandLowHz,
                kHissBandHighHz, hiss, tooLoud ? "  FAILED: above the limit" : "");
  }
  std::printf("limit %.1f dBFS\n", kHissLimitDb);
  return loud == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quillo_art

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_sound_noise <sound sheet>\n");
    return 2;
  }
  return quillo_art::Run(argv[1]);
}
