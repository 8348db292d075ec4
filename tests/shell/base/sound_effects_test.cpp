// The sound effects: the random source, the no-repeat pick of the fill sound, and the calls that
// play, loop and stop the sounds.
#include "shell/base/sound_effects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/host/recording/effect_record.h"
#include "tests/page/test_waves.h"

namespace {

// The documented generator, as a reference: state x 214013 + 2531011, bits 16..30.
class ReferenceGenerator {
 public:
  explicit ReferenceGenerator(DWORD seed) : m_state(seed) {}
  int Draw() {
    // DWORD arithmetic is unsigned, so the product wraps modulo 2^32, which the sequence relies
    // on.
    m_state = m_state * 214013u + 2531011u;
    return (m_state >> 16) & 0x7FFF;
  }

 private:
  DWORD m_state;
};

// A seed whose first Range(1, 34) gives the value.
DWORD SeedDrawingFirst(int value) {
  // The loop has no bound of its own: the value must lie in 1 to 34, or no seed ever matches. Seed
  // 1, for example, first draws 41 and so gives 1 + 41 % 34 = 8.
  for (DWORD seed = 0;; ++seed) {
    if (1 + ReferenceGenerator(seed).Draw() % 34 == value) return seed;
  }
}

// The flags are global and outlive each test, so picks made earlier would otherwise count as
// taken.
void ClearPlayedFlags() {
  for (int& flag : playedFlags) flag = 0;
}

TEST(RandomSource, DrawsFromTheDocumentedGenerator) {
  randomSource.Seed(1);
  // The range holds 32767 values, so these draws come through the remainder unchanged.
  for (int expected : {41, 18467, 6334, 26500, 19169})
    EXPECT_EQ(randomSource.Range(0, 32766), expected);
  randomSource.Seed(1);
  EXPECT_EQ(randomSource.Range(1, 34), 1 + 41 % 34);
  // There is no reseeding here, so this uses the second draw: 18467 % 7 is 1, giving -2.
  EXPECT_EQ(randomSource.Range(-3, 3), -3 + 18467 % 7);
  // From 32767 up, two draws make one value below 2^30.
  randomSource.Seed(1);
  // The first draw supplies the high 15 bits: 41 * 32768 + 18467 = 1361955, which is already
  // inside the range.
  EXPECT_EQ(randomSource.Range(0, (1 << 30) - 1), (41 << 15) | 18467);
  randomSource.Seed(1);
  // With 32768 values in the range, the remainder keeps just the low 15 bits, so the result is
  // 18467 + 10 = 18477.
  EXPECT_EQ(randomSource.Range(10, 32767 + 10), 10 + ((41 << 15) | 18467) % 32768);
}

TEST(RandomSource, ReseedsFromTheClockAfter1000Draws) {
  randomSource.Seed(99);
  ReferenceGenerator reference(99);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(randomSource.Range(0, 32766), reference.Draw()) << i;
  // The clock value used for the reseed can't be read directly, so two readings bracket it and
  // every seed between them is tried.
  const DWORD before = timeGetTime();
  const int first = randomSource.Range(0, 32766);
  const int second = randomSource.Range(0, 32766);
  const DWORD after = timeGetTime();
  bool fromTheClock = false;
  // Comparing with != rather than < keeps the search right if the millisecond clock wraps to 0
  // between the readings.
  for (DWORD seed = before; seed != after + 1; ++seed) {
    ReferenceGenerator reseeded(seed);
    if (reseeded.Draw() == first && reseeded.Draw() == second) fromTheClock = true;
  }
  EXPECT_TRUE(fromTheClock);
}

TEST(RandomSource, RangeStaysWithinItsBounds) {
  randomSource.Seed(12345);
  std::set<int> seen;
  // That is about 147 draws for each value, so missing one is very unlikely, whatever seed the
  // clock supplies on the way.
  for (int i = 0; i < 5000; ++i) {
    const int value = randomSource.Range(1, 34);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 34);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 34u);
}

TEST(PickUnplayed, GoesThroughAll34BeforeAnyComesAgain) {
  ClearPlayedFlags();
  randomSource.Seed(777);
  std::set<int> picked;
  for (int i = 0; i < 34; ++i) picked.insert(PickUnplayed(1, 34));
  EXPECT_EQ(picked.size(), 34u);
  EXPECT_EQ(*picked.begin(), 1);
  EXPECT_EQ(*picked.rbegin(), 34);

  // The 35th pick starts a new cycle with a value other than its own first draw.
  const int firstDraw = 12;
  // All 34 flags are still set from the loop above, and this seed makes the pick begin at 12.
  randomSource.Seed(SeedDrawingFirst(firstDraw));
  const int next = PickUnplayed(1, 34);
  EXPECT_NE(next, firstDraw);
  for (int v = 0; v < PLAYED_FLAG_COUNT; ++v) EXPECT_EQ(playedFlags[v], v == next ? 1 : 0) << v;
}

TEST(PickUnplayed, TakenValuesGiveWayToTheNextUnusedAbove) {
  const struct {
    const char* name;
    std::vector<int> taken;
    int draw;
    int pick;
  } cases[] = {
      {"an unused draw is kept", {5, 6}, 9, 9},
      {"5 and 6 taken: 7", {5, 6}, 5, 7},
      {"all but 3 taken: wraps round to 3",
       {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
        19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34},
       34,
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPlayedFlags();
    for (int v : c.taken) playedFlags[v] = 1;
    // The seed forces the first draw; from 34, for example, the search passes the taken 34, 1 and
    // 2 and stops at 3.
    randomSource.Seed(SeedDrawingFirst(c.draw));
    EXPECT_EQ(PickUnplayed(1, 34), c.pick);
    EXPECT_EQ(playedFlags[c.pick], 1);
  }
}

TEST(SoundEffects, PlayLoopAndStopHandTheImagesToPlaySound) {
  InstallTestWaves();
  host::ClearRecordedEffects();
  PlayWave(WAVE_CLICK);
  LoopWave(WAVE_FILL_LOOP);
  StopWave();
  waveData[WAVE_CLEAR] = nullptr;  // a missing sound only stops the one playing
  PlayWave(WAVE_CLEAR);
  std::vector<host::EffectEvent> events = host::RecordedEffects();
  // Stops the test here on a wrong count, since the indexing below would run past the vector's
  // end.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, host::EffectEventKind::Started);
  EXPECT_EQ(events[0].image, waveData[WAVE_CLICK]);
  EXPECT_EQ(events[1].kind, host::EffectEventKind::Looped);
  EXPECT_EQ(events[1].image, waveData[WAVE_FILL_LOOP]);
  EXPECT_EQ(events[2].kind, host::EffectEventKind::Stopped);
  EXPECT_EQ(events[2].image, nullptr);
  EXPECT_EQ(events[3].kind, host::EffectEventKind::Stopped);
  EXPECT_EQ(events[3].image, nullptr);
}

}  // namespace

namespace {

TEST(SoundEffects, LoadWavesFindsTheExecutablesWaveResources) {
  LoadWaves(GetModuleHandleA(nullptr));
  for (int id = 1; id <= WAVE_COUNT; ++id) {
    ASSERT_NE(waveData[id], nullptr) << id;
    const char* image = static_cast<const char*>(waveData[id]);
    // The image is binary with no terminator to rely on, so the length is given; the size field in
    // bytes 4 to 7 is skipped.
    EXPECT_EQ(std::string(image, 4), "RIFF") << id;
    EXPECT_EQ(std::string(image + 8, 4), "WAVE") << id;
  }
}

}  // namespace
