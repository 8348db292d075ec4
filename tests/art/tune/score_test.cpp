// The score compiler: what a score becomes in the MIDI file, and the mistakes it refuses.
#include "art/tune/score.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "art/tune/midi_file.h"

namespace {

using quillo_art::Score;

std::string ReadScoreText(const std::string& text, Score* score) {
  // Of this process's own: the cases run side by side.
  const std::string path = testing::TempDir() + "score_test_" + std::to_string(getpid()) + ".score";
  std::ofstream(path) << text;
  std::string error;
  const bool ok = quillo_art::ReadScore(path, score, &error);
  std::remove(path.c_str());
  return ok ? "" : error;
}

// The chunk of track index (0 = tempo track) of a file, without its 8-byte chunk header.
std::vector<uint8_t> TrackData(const std::vector<uint8_t>& file, int index) {
  size_t at = 14;
  for (;;) {
    const size_t length =
        size_t(file[at + 4]) << 24 | file[at + 5] << 16 | file[at + 6] << 8 | file[at + 7];
    if (index-- == 0)
      return std::vector<uint8_t>(file.begin() + long(at + 8),
                                  file.begin() + long(at + 8 + length));
    at += 8 + length;
  }
}

const char kHeader[] =
    "title T\n"
    "division 96\n"
    "meter 2 4\n"
    "bars 1\n"
    "tempo 1 120\n"
    "part P channel 2 program 1 volume 100 pan 64 reverb 0 velocity 80 gate 50\n";

TEST(ScoreCompiler, WritesNotesUnderRunningStatusWithTheirGate) {
  Score score;
  ASSERT_EQ(ReadScoreText(std::string(kHeader) + "1 P | c4/4 d4:90\n", &score), "");
  const std::vector<uint8_t> expected = {
      0x00, 0xFF, 0x03, 0x01, 'P',                            // track name
      0x00, 0xC1, 0x00,                                       // program 1 on channel 2
      0x00, 0xB1, 0x07, 100,  0x00, 0x0A, 64, 0x00, 0x5B, 0,  // volume, pan, reverb
      0x00, 0x91, 60,   80,   0x30, 60,   0,                  // c4 sounds half of its quarter note
      0x30, 62,   90,   0x30, 62,   0,                        // d4 at its own velocity
      0x30, 0xFF, 0x2F, 0x00};                                // end of track at the end of the bar
  EXPECT_EQ(TrackData(quillo_art::MidiFileOf(score), 1), expected);
}

TEST(ScoreCompiler, EndsANoteBeforeTheSameKeyStrikesAgain) {
  Score score;
  std::string text = kHeader;
  text.replace(text.find("gate 50"), 7, "gate 100");
  ASSERT_EQ(ReadScoreText(text + "1 P | c4/4 c4\n", &score), "");
  const std::vector<uint8_t> track = TrackData(quillo_art::MidiFileOf(score), 1);
  // after the 18 bytes of name, program and controls, before the end of track
  const std::vector<uint8_t> notes(track.begin() + 18, track.end() - 4);
  EXPECT_EQ(notes,
            (std::vector<uint8_t>{0x00, 0x91, 60, 80, 0x60, 60, 0, 0x00, 60, 80, 0x60, 60, 0}));
}

TEST(ScoreCompiler, PutsMeterAndTempoMapInTrackZero) {
  Score score;
  ASSERT_EQ(ReadScoreText("division 480\nmeter 4 4\nbars 3\ntempo 1 120\ntempo 2:3 60\n"
                          "part P\n1-3 P | r/1\n",
                          &score),
            "");
  const std::vector<uint8_t> track = TrackData(quillo_art::MidiFileOf(score), 0);
  const std::vector<uint8_t> expected = {
      0x00, 0xFF, 0x03, 0x00,                          // the empty title
      0x00, 0xFF, 0x58, 0x04, 4,    2,    24,   8,     // 4/4
      0x00, 0xFF, 0x59, 0x02, 0,    0,                 // C major
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // 500000 us a quarter
      0x96, 0x40, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // bar 2 beat 3: 1000000 us
      0x96, 0x40, 0xFF, 0x2F, 0x00};                   // 6 beats later, the end of bar 3
  EXPECT_EQ(track, expected);
  EXPECT_DOUBLE_EQ(quillo_art::SongSeconds(score), 3.0 + 6.0);
}

TEST(ScoreCompiler, RefusesAScoreThatDoesNotAddUp) {
  const struct {
    const char* lines;
    const char* error;
  } cases[] = {
      {"1 P | c4/4\n", "holds 96 ticks, not 192"},
      {"1 P | c4/4 d4 e4\n", "holds 288 ticks, not 192"},
      {"1 P | c4/2\n1 P | r/2\n", "bar 1 of P is given twice"},
      {"2 P | r/2\n", "bars in 1..1"},
      {"1 Q | r/2\n", "a part named before"},
      {"1 P | h4/2\n", "not a note: h4"},
      {"1 P | c4/3\n", "bad duration: c4/3"},
      {"tempo 2 90\n", "a tempo change lies outside the song"},
  };
  for (const auto& c : cases) {
    Score score;
    const std::string error = ReadScoreText(std::string(kHeader) + c.lines, &score);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.lines << " gave: " << error;
  }
  Score untimed;
  EXPECT_EQ(ReadScoreText("bars 1\npart P\n1 P | r/1\n", &untimed),
            "the song needs a tempo at bar 1");
}

}  // namespace
