// The user-interface thread loads, opens and closes while the timer thread plays and restarts
// the song at its end. Run under ThreadSanitizer this shows that the two threads share the
// engine safely; anywhere it shows that no order of the two deadlocks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "music/midi_device.h"
#include "music/sequencer.h"
#include "platform/kernel/interrupt_periods.h"
#include "tests/music/midi_bytes.h"

namespace {

TEST(MusicThreads, LoadsAndClosesInterleaveWithEndOfSongRestarts) {
  // A song that ends in its first period and so restarts at once, and one that plays a while.
  const std::string ending =
      midi_bytes::WriteFile("ending.mid", midi_bytes::Song(0, 96, {{0x00, 0xFF, 0x2F, 0x00}}));
  const std::string playing = midi_bytes::WriteFile(
      "playing.mid",
      midi_bytes::Song(1, 960,
                       {{0x00, 0x90, 0x3C, 0x40, 0x05, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00},
                        {0x01, 0xC3, 0x05, 0x02, 0xFF, 0x2F, 0x00}}));
  MidiEngine engine;
  std::srand(7);
  for (int cycle = 0; cycle < 200; ++cycle) {
    switch (std::rand() % 8) {
      case 0:
        OpenDevice(&engine);  // 160 ms when it opens: the rarest step
        break;
      case 1:
      case 2:
        LoadMidiFile(&engine, ending.c_str());
        break;
      case 3:
      case 4:
        LoadMidiFile(&engine, playing.c_str());
        break;
      case 5:
        CloseDevice(&engine);
        break;
      default:
        Sleep(std::rand() % 4);
        break;
    }
  }
  CloseDevice(&engine);
  EXPECT_EQ(kernel::OpenInterruptPeriods(), 0);
  EXPECT_EQ(engine.m_hMidiOut, nullptr);
  EXPECT_EQ(engine.m_song.m_tracks, nullptr);
}

}  // namespace
