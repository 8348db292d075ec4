// check_sound_noise [--windows] <sound sheet>: renders the sheet as make_sounds does and measures,
// for every sound, what its file data plays against the samples it was made from: its length, its
// pitch and loudness, and its treble (5 kHz to the Nyquist frequency) in every 40 ms window where
// the sound is quiet. Exits non-zero if any sound fails. --windows also prints every window's level
// in every band, of the data and of its noise.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art/sounds/band_levels.h"
#include "art/sounds/loudness.h"
#include "art/sounds/render.h"
#include "art/sounds/sound_sheet.h"
#include "art/sounds/voices.h"
#include "art/sounds/wave_file.h"

namespace quillo_art {
namespace {

constexpr double kQuietBelowPeakDb = 40.0;  // a window this far under the sound's peak is quiet
constexpr double kQuietTrebleLimitDb = -60.0;
constexpr double kPitchTolerance = 0.005;  // of the frequency
constexpr double kRmsToleranceDb = 0.2;

// Each window's level, what the data plays in each band, and the noise of the conversion (the
// data less the samples) in each band.
void PrintWindows(const std::vector<WindowLevels>& heard, const std::vector<WindowLevels>& noise,
                  double quietDb) {
  std::printf(
      "    ms  signal  heard: 0-300 300-1k  1k-5k 5k-Nyq  noise: 0-300 300-1k  1k-5k 5k-Nyq\n");
  for (size_t i = 0; i < heard.size(); ++i) {
    std::printf("  %4.0f  %6.1f%s      ", 1000.0 * double(heard[i].start) / kSampleRate,
                std::max(heard[i].signalDb, -199.0), heard[i].signalDb <= quietDb ? "q" : " ");
    for (double db : heard[i].bandDb) std::printf(" %6.1f", std::max(db, -199.0));
    std::printf("        ");
    for (double db : noise[i].bandDb) std::printf(" %6.1f", std::max(db, -199.0));
    std::printf("\n");
  }
}

// Prints the sound's line; false if it fails.
bool CheckSound(const SheetSound& entry, const Rendered& sound, bool windows) {
  const std::vector<double> heard = Decoded(entry.bits, EncodeSound(entry, sound));
  const double pitch = PitchHz(heard, kSampleRate), madePitch = PitchHz(sound.samples, kSampleRate);
  const double rms = RmsDb(heard), madeRms = RmsDb(sound.samples);
  const double quietDb = PeakDb(sound.samples) - kQuietBelowPeakDb;
  const std::vector<WindowLevels> levels = LevelsByWindow(sound.samples, heard, kSampleRate);
  int quiet = 0;
  double loudestQuietTreble = -300.0;
  for (const WindowLevels& w : levels) {
    if (w.signalDb > quietDb) continue;
    ++quiet;
    loudestQuietTreble = std::max(loudestQuietTreble, w.bandDb[kTrebleBand]);
  }
  std::string faults;
  if (heard.size() != sound.samples.size()) faults += "  FAILED: length";
  if (std::fabs(pitch - madePitch) > kPitchTolerance * madePitch) faults += "  FAILED: pitch";
  if (std::fabs(rms - madeRms) > kRmsToleranceDb) faults += "  FAILED: loudness";
  if (loudestQuietTreble > kQuietTrebleLimitDb) faults += "  FAILED: treble where quiet";
  std::printf(
      "wave%02d.wav  %2d-bit  %5zu samples  pitch %7.1f Hz (made %7.1f)  RMS %5.1f dBFS "
      "(made %5.1f)  treble in %2d quiet windows at most %6.1f dBFS%s\n",
      entry.id, entry.bits, heard.size(), pitch, madePitch, rms, madeRms, quiet,
      std::max(loudestQuietTreble, -199.0), faults.c_str());
  if (windows) {
    std::vector<double> noise(heard.size());
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = heard[i] - sound.samples[i];
    PrintWindows(levels, LevelsByWindow(sound.samples, noise, kSampleRate), quietDb);
  }
  return faults.empty();
}

int Run(const std::string& sheetPath, bool windows) {
  std::vector<SheetSound> entries;
  std::vector<Rendered> sounds;
  std::string error;
  if (!ReadSoundSheet(sheetPath, &entries, &error) || !RenderSheet(entries, &sounds, &error)) {
    std::fprintf(stderr, "%s: %s\n", sheetPath.c_str(), error.c_str());
    return 1;
  }
  int failed = 0;
  for (size_t i = 0; i < entries.size(); ++i) failed += !CheckSound(entries[i], sounds[i], windows);
  std::printf(
      "limits: length exact, pitch within %.1f %%, RMS within %.1f dB of the samples made; treble "
      "at most %.0f dBFS in every window %.0f dB under the sound's peak (q)\n",
      100 * kPitchTolerance, kRmsToleranceDb, kQuietTrebleLimitDb, kQuietBelowPeakDb);
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quillo_art

int main(int argc, char** argv) {
  const bool windows = argc == 3 && std::strcmp(argv[1], "--windows") == 0;
  if (argc != 2 && !windows) {
    std::fprintf(stderr, "usage: check_sound_noise [--windows] <sound sheet>\n");
    return 2;
  }
  return quillo_art::Run(argv[argc - 1], windows);
}
