// The generated tune is a format 1 Standard MIDI File that the program's reader accepts and that
// loops cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "art/tune/smf_check.h"

namespace {

using quillo_art::CheckSmf;
using quillo_art::SecondsAt;
using quillo_art::Smf;
using quillo_art::SmfEvent;
using quillo_art::SmfTrack;

class TuneFile : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(QUILLO_TUNE_FILE, std::ios::binary);
    s_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    s_fault = CheckSmf(s_bytes, &s_smf);
  }

  void SetUp() override {
    ASSERT_FALSE(s_bytes.empty()) << "cannot read " << QUILLO_TUNE_FILE;
    ASSERT_EQ(s_fault, "");
  }

  static bool IsChannelMessage(const SmfEvent& e) { return e.status >= 0x80 && e.status < 0xF0; }

  static std::vector<uint8_t> s_bytes;
  static Smf s_smf;
  static std::string s_fault;
};

std::vector<uint8_t> TuneFile::s_bytes;
Smf TuneFile::s_smf;
std::string TuneFile::s_fault;

TEST_F(TuneFile, IsFormat1WithATempoTrackAndThreeToFiveInstrumentTracks) {
  EXPECT_EQ(s_smf.format, 1);
  EXPECT_GE(s_smf.trackCount, 4);
  EXPECT_LE(s_smf.trackCount, 6);
  EXPECT_EQ(s_smf.division, 480);  // ticks per quarter note, metrical
  EXPECT_EQ(int(s_smf.tracks.size()), s_smf.trackCount);
}

TEST_F(TuneFile, EveryTrackEndsWithItsEndOfTrackEvent) {
  for (const SmfTrack& track : s_smf.tracks) EXPECT_TRUE(track.chunkEndsWithEndOfTrack);
}

TEST_F(TuneFile, TempoTrackHoldsTheMeterAndAChangingTempo) {
  std::set<std::vector<uint8_t>> tempos;
  bool tempoAtStart = false, meter = false;
  for (const SmfEvent& e : s_smf.tracks[0].events) {
    EXPECT_EQ(e.status, 0xFF) << "track 0 holds only meta events";
    if (e.metaType == 0x51) {
      EXPECT_EQ(e.data.size(), 3u);
      tempos.insert(e.data);
      tempoAtStart |= e.tick == 0;
    }
    meter |= e.metaType == 0x58 && e.tick == 0;
  }
  EXPECT_TRUE(tempoAtStart);
  EXPECT_TRUE(meter);
  EXPECT_GE(tempos.size(), 2u);
}

TEST_F(TuneFile, EveryInstrumentTrackChoosesItsSoundBeforeItPlays) {
  bool drums = false;
  for (size_t t = 1; t < s_smf.tracks.size(); ++t) {
    std::set<int> channels;
    bool programmed = false;
    size_t notes = 0;
    for (const SmfEvent& e : s_smf.tracks[t].events) {
      if (!IsChannelMessage(e)) continue;
      channels.insert(e.status & 0x0F);
      if ((e.status & 0xF0) == 0xC0) programmed = true;
      if ((e.status & 0xF0) == 0x90 && e.data[1] > 0) {
        ++notes;
        EXPECT_TRUE(programmed || (e.status & 0x0F) == 9)
            << "track " << t << " plays before its program";
      }
    }
    EXPECT_EQ(channels.size(), 1u) << "track " << t;
    EXPECT_GT(notes, 0u) << "track " << t;
    drums |= channels.count(9) == 1;
  }
  EXPECT_TRUE(drums) << "a percussion track on channel 10";
}

TEST_F(TuneFile, UsesRunningStatusAndFewEnoughMessages) {
  size_t running = 0, messages = 0;
  for (const SmfTrack& track : s_smf.tracks) {
    for (const SmfEvent& e : track.events) {
      running += e.runningStatus;
      messages += IsChannelMessage(e);
    }
  }
  EXPECT_GT(running, messages / 2);
  EXPECT_LT(messages, 6000u);
}

TEST_F(TuneFile, LastsBetween45And90SecondsAndWithin5PercentOfTheSecondEditionsTune) {
  uint32_t end = 0;
  for (const SmfTrack& track : s_smf.tracks) end = std::max(end, track.endTick);
  const double seconds = SecondsAt(s_smf, end);
  EXPECT_GE(seconds, 45.0);
  EXPECT_LE(seconds, 90.0);
  EXPECT_NEAR(seconds, 79.25, 0.05 * 79.25);  // closing its loop's gap kept its length
}

// The song restarts once every track has ended: all end together, at a bar line, with no note
// left sounding.
TEST_F(TuneFile, EndsCleanlyWhereItStartsAgain) {
  const uint32_t end = s_smf.tracks[0].endTick;
  uint32_t barTicks = 0;
  for (const SmfEvent& e : s_smf.tracks[0].events)
    if (e.metaType == 0x58 && e.tick == 0)
      barTicks = uint32_t(s_smf.division * 4 * e.data[0] >> e.data[1]);
  ASSERT_GT(barTicks, 0u);
  EXPECT_EQ(end % barTicks, 0u);
  for (size_t t = 0; t < s_smf.tracks.size(); ++t) {
    EXPECT_EQ(s_smf.tracks[t].endTick, end) << "track " << t;
    std::map<int, int> sounding;  // channel and key
    for (const SmfEvent& e : s_smf.tracks[t].events) {
      const int kind = e.status & 0xF0;
      const int note = (e.status & 0x0F) << 8 | (e.data.empty() ? 0 : e.data[0]);
      if (kind == 0x90 && e.data[1] > 0) ++sounding[note];
      if (kind == 0x80 || (kind == 0x90 && e.data[1] == 0)) {
        EXPECT_GT(sounding[note], 0) << "track " << t << ": a note ends that never started";
        --sounding[note];
      }
    }
    for (const auto& [note, count] : sounding)
      EXPECT_EQ(count, 0) << "track " << t << " note " << note;
  }
}

}  // namespace
