#include "art/sounds/render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "art/sounds/loudness.h"
#include "art/sounds/voices.h"
#include "art/sounds/wave_file.h"

namespace quillo_art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFillPeakDb = -6.0;     // the fill sounds' peaks sit about here
constexpr double kHighestPeakDb = -3.0;  // and none goes above this
constexpr double kFadeInMs = 2.0;
constexpr double kFadeOutMs = 50.0;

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

}  // namespace

bool RenderSheet(const std::vector<SheetSound>& entries, std::vector<Rendered>* sounds,
                 std::string* error) {
  std::set<int> ids;
  sounds->clear();
  for (const SheetSound& entry : entries) {
    if (entry.id < 1 || entry.id > 99 || !ids.insert(entry.id).second) {
      char text[64];
      std::snprintf(text, sizeof text, "sound %d is out of range or given twice", entry.id);
      *error = text;
      return false;
    }
    sounds->push_back(Render(entry));
  }
  SetLevels(entries, sounds);
  return true;
}

std::vector<uint8_t> EncodeSound(const SheetSound& entry, const Rendered& sound) {
  Noise dither(0xD17E500ull + uint64_t(entry.id));
  return entry.bits == 8 ? Quantise8(sound.samples, sound.edges, dither)
                         : Quantise16(sound.samples);
}

}  // namespace quillo_art
