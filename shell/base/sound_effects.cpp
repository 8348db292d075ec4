#include "shell/base/sound_effects.h"

#include "shell/base/settings.h"

namespace {

// The state of the process-wide generator behind RandomSource.
DWORD generatorState = 0;

const DWORD DRAWS_PER_SEED = 1000;

}  // namespace

LPVOID waveData[WAVE_COUNT + 1] = {};
int playedFlags[PLAYED_FLAG_COUNT] = {};
RandomSource randomSource;

RandomSource::RandomSource() { Seed(timeGetTime()); }

void RandomSource::Seed(DWORD seed) {
  generatorState = seed;
  m_drawCount = 0;
}

int RandomSource::Draw() {
  generatorState = generatorState * 214013u + 2531011u;
  return static_cast<int>((generatorState >> 16) & 0x7FFF);
}

int RandomSource::Range(int a, int b) {
  if (++m_drawCount > DRAWS_PER_SEED) Seed(timeGetTime());
  long long v;
  if (b < 32767) {
    v = Draw();
  } else {
    long long high = Draw();
    v = (high << 15) | Draw();
  }
  long long span = static_cast<long long>(b) - a + 1;
  return static_cast<int>(a + v % span);
}

void LoadWaves(HMODULE module) {
  for (int id = 1; id <= WAVE_COUNT; ++id) {
    waveData[id] = nullptr;
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "WAVE");
    if (resource == nullptr) continue;
    HGLOBAL image = LoadResource(module, resource);
    if (image != nullptr) waveData[id] = LockResource(image);
  }
}

// With the sounds off (settings.h), nothing is played.
void PlayWave(int id) {
  if (!settings.sounds) return;
  PlaySoundA(static_cast<LPCSTR>(waveData[id]), nullptr, SND_ASYNC | SND_MEMORY);
}

void LoopWave(int id) {
  if (!settings.sounds) return;
  PlaySoundA(static_cast<LPCSTR>(waveData[id]), nullptr, SND_ASYNC | SND_MEMORY | SND_LOOP);
}

void StopWave() { PlaySoundA(nullptr, nullptr, 0); }

int PickUnplayed(int a, int b) {
  int r = randomSource.Range(a, b);
  if (playedFlags[r] == 0) {
    playedFlags[r] = 1;
    return r;
  }
  // Taken already: the next unused value above it, wrapping round to a.
  const int first = r;
  for (;;) {
    if (++r > b) r = a;
    if (r == first) {
      // Every value was picked in this cycle: start the next one with a different value.
      for (int v = 0; v < PLAYED_FLAG_COUNT; ++v) playedFlags[v] = 0;
      do {
        r = randomSource.Range(a, b);
      } while (r == first);
    }
    if (playedFlags[r] == 0) {
      playedFlags[r] = 1;
      return r;
    }
  }
}
