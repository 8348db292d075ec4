// Renders every sound of the sound sheet to <output>/waveNN.wav.
//   make_sounds <sheet> <output directory>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "art/sounds/loudness.h"
#include "art/sounds/sound_sheet.h"
#include "art/sounds/voices.h"
#include "art/sounds/wave_file.h"

namespace quillo_art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFillPeakDb = -6.0;     // the fill sounds' peaks sit about here
constexpr double kHighestPeakDb = -3.0;  // and none goes above this
constexpr double kFadeInMs = 2.0;
constexpr double kFadeOutMs = 50.0;

struct Rendered {
  std::vector<double> samples;
  std::vector<double> edges;  // the fade applied at each sample: 1 inside, falling to 0 at the ends
};

size_t MsToSamples(double ms) { return size_t(std::lround(ms * kSampleRate / 1000.0)); }

// A sound played once rises from silence and falls back to it; a loop only loses any offset, so
// that its end still flows into its start.
void ShapeEdges(bool loop, Rendered* sound) {
  std::vector<double>& s = sound->samples;
  sound->edges.assign(s.size(), 1.0);
  if (loop) {
    double mean = 0.0;
    for (double v : s) mean += v / double(s.size());
    for (double& v : s) v -= mean;
    return;
  }
  const size_t in = MsToSamples(kFadeInMs), out = std::min(MsToSamples(kFadeOutMs), s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    double edge = 1.0;
    if (i < in) edge = 0.5 - 0.5 * std::cos(kPi * double(i) / double(in));
    if (i + out >= s.size()) edge *= 0.5 - 0.5 * std::cos(kPi * double(s.size() - 1 - i) / out);
    sound->edges[i] = edge;
    s[i] *= edge;
  }
}

Rendered Render(const SheetSound& entry) {
  Rendered sound;
  sound.samples.assign(MsToSamples(entry.lengthMs), 0.0);
  Noise noise(0x51554C4C00ull + uint64_t(entry.id));
  const Canvas canvas{&sound.samples, entry.loop};
  for (const SheetNote& note : entry.notes) {
    if (note.texture)
      AddTexture(note.voice, note.amplitude, noise, canvas);
    else
      AddNote(note.voice, note.key, note.amplitude, MsToSamples(note.onsetMs), noise, canvas);
  }
  ShapeEdges(entry.loop, &sound);
  return sound;
}

// The fill sounds get one common loudness, chosen so that their median peak lands on
// kFillPeakDb (a sound whose peak would pass kHighestPeakDb is turned down to it); every other
// sound gets the peak level its line asks for.
void SetLevels(const std::vector<SheetSound>& entries, std::vector<Rendered>* sounds) {
  std::vector<double> targets;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<double>& samples = (*sounds)[i].samples;
    if (entries[i].fillLevel)
      targets.push_back(LoudnessDb(samples, kSampleRate) + kFillPeakDb - PeakDb(samples));
  }
  std::sort(targets.begin(), targets.end());
  const double target = targets.empty() ? 0.0 : targets[targets.size() / 2];
  for (size_t i = 0; i < entries.size(); ++i) {
    std::vector<double>& samples = (*sounds)[i].samples;
    const double peak = PeakDb(samples);
    const double gainDb = entries[i].fillLevel ? std::min(target - LoudnessDb(samples, kSampleRate),
                                                          kHighestPeakDb - peak)
                                               : entries[i].peakDb - peak;
    for (double& v : samples) v *= std::pow(10.0, gainDb / 20.0);
  }
}

int Run(const std::string& sheetPath, const std::string& outputDir) {
  std::vector<SheetSound> entries;
  std::string error;
  if (!ReadSoundSheet(sheetPath, &entries, &error)) {
    std::fprintf(stderr, "%s: %s\n", sheetPath.c_str(), error.c_str());
    return 1;
  }
  std::set<int> ids;
  std::vector<Rendered> sounds;
  for (const SheetSound& entry : entries) {
    if (entry.id < 1 || entry.id > 99 || !ids.insert(entry.id).second) {
      std::fprintf(stderr, "%s: sound %d is out of range or given twice\n", sheetPath.c_str(),
                   entry.id);
      return 1;
    }
    sounds.push_back(Render(entry));
  }
  SetLevels(entries, &sounds);
  for (size_t i = 0; i < entries.size(); ++i) {
    const SheetSound& entry = entries[i];
    const Rendered& sound = sounds[i];
    Noise dither(0xD17E500ull + uint64_t(entry.id));
    const std::vector<uint8_t> data =
        entry.bits == 8 ? Quantise8(sound.samples, sound.edges, dither) : Quantise16(sound.samples);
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
