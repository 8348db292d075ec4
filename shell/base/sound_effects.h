// The 38 WAVE sounds of the executable, preloaded and played from memory, and the random pick of
// the fill sound, which goes through all fill sounds before any of them comes again.
#pragma once

#include "platform/winapi.h"

// WAVE resource identifiers.
const int WAVE_FILL_FIRST = 1;  // 1..34: one is played at the start of every fill
const int WAVE_FILL_LAST = 34;
const int WAVE_FILL_LOOP = 35;   // looped while a fill runs long
const int WAVE_CLEAR_LOOP = 36;  // looped while a clear runs long
const int WAVE_CLEAR = 37;       // played when a clear starts
const int WAVE_CLICK = 38;       // played for every palette tab or swatch command
const int WAVE_COUNT = 38;

// Entry i is the locked image of WAVE resource i (header included), or null; entry 0 is unused.
extern LPVOID waveData[WAVE_COUNT + 1];

// Entry v is non-zero while value v has been picked in the current cycle of PickUnplayed.
const int PLAYED_FLAG_COUNT = 35;
extern int playedFlags[PLAYED_FLAG_COUNT];

// Draws from the process-wide linear congruential generator (state x 214013 + 2531011, draws
// are bits 16..30 of the new state), seeded from timeGetTime and seeded again after 1000 draws.
class RandomSource {
 public:
  RandomSource();
  virtual ~RandomSource() {}

  // An integer in [a, b], for a <= b.
  int Range(int a, int b);

  // Sets the generator's state and starts counting draws afresh.
  void Seed(DWORD seed);

 private:
  int Draw();

  DWORD m_drawCount;
};

extern RandomSource randomSource;

// Finds, loads and locks WAVE resources 1..38 of the module into waveData.
void LoadWaves(HMODULE module);

// Plays a sound once, or over and over until stopped or replaced; both return at once.
void PlayWave(int id);
void LoopWave(int id);
// Stops the sound that is playing.
void StopWave();

// A value of [a, b] not picked yet in the current cycle; when all were picked, a new cycle starts
// with a value other than its own first draw. Callers pass 1 <= a < b <= 34.
int PickUnplayed(int a, int b);
