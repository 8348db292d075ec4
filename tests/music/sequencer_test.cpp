#include "music/sequencer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "music/midi_device.h"
#include "platform/host/recording/midi_record.h"
#include "platform/kernel/interrupt_periods.h"
#include "tests/music/midi_bytes.h"

namespace {

using midi_bytes::Bytes;

const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};
// A note, then 480 ticks (2.5 s at 96 ticks per quarter) before the end.
const Bytes kLongNote = {0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0xFF, 0x2F, 0x00};

// A track of one note-on at `delta` ticks (note `key`), then its end.
Bytes NoteAt(BYTE delta, BYTE key) { return {delta, 0x90, key, 0x40, 0x00, 0xFF, 0x2F, 0x00}; }

std::vector<uint32_t> Messages() {
  std::vector<uint32_t> messages;
  for (const host::MidiEvent& event : host::RecordedMidi()) {
    if (event.kind == host::MidiEventKind::Message) messages.push_back(event.message);
  }
  return messages;
}

int Count(host::MidiEventKind kind) {
  int count = 0;
  for (const host::MidiEvent& event : host::RecordedMidi()) count += event.kind == kind;
  return count;
}

// The engine plays into a recording device; the test calls the timer callback itself, so a
// period is one call.
class Sequencer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(midiOutOpen(&engine_.m_hMidiOut, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    host::ClearRecordedMidi();
  }

  void TearDown() override { CloseDevice(&engine_); }

  // Reads `file` into the engine as LoadMidiFile does, without starting the timer. No file is
  // remembered, so the end of the song stops instead of starting the timer again.
  void Load(const Bytes& file, int division = -1) {
    path_ = midi_bytes::WriteFile("song.mid", file);
    ASSERT_EQ(ReadMidiFile(path_.c_str(), &engine_.m_song), nullptr);
    if (division >= 0) engine_.m_song.m_division = static_cast<SHORT>(division);
    engine_.m_timerPeriod = 1;
    Rewind(&engine_);
  }

  void RunPeriod() { SequencerTimerProc(0, 0, reinterpret_cast<DWORD_PTR>(&engine_), 0, 0); }

  // The number of the period (the first is 1) in which each message went out, in order.
  std::vector<int> PeriodsOfMessages(int periods) {
    std::vector<int> sentIn;
    for (int period = 1; period <= periods; ++period) {
      RunPeriod();
      sentIn.resize(Messages().size(), period);
    }
    return sentIn;
  }

  MidiEngine engine_;
  std::string path_;
};

// An event at tick d goes out in the first period k with (k - 1) x increment >= d: the first
// period only reads the deltas, and the overshoot of each period carries over to the next event.
TEST_F(Sequencer, EventGoesOutInTheFirstPeriodWhoseClockReachesIt) {
  // 500 ticks per quarter at 500000 us per quarter: 1 tick per 1 ms period.
  Load(midi_bytes::Song(0, 500,
                        {{0x00, 0x90, 0x3C, 0x40, 0x03, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F}}));
  EXPECT_EQ(PeriodsOfMessages(6), (std::vector<int>{1, 4}));
}

TEST_F(Sequencer, OvershootCarriesOverToTheNextEvent) {
  // 400 ticks per quarter: 0.8 ticks per period; events at ticks 1, 2 and 3.
  Load(midi_bytes::Song(
      0, 400, {{0x01, 0x90, 0x3C, 0x40, 0x01, 0x3E, 0x40, 0x01, 0x40, 0x40, 0x00, 0xFF, 0x2F}}));
  EXPECT_EQ(PeriodsOfMessages(8), (std::vector<int>{3, 4, 5}));
}

TEST_F(Sequencer, TempoEventSetsTheIncrement) {
  // 480 ticks per quarter at 600000 us: 0.8 ticks per period; the note at tick 10.
  Load(midi_bytes::Song(
      0, 480,
      {{0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0, 0x0A, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F}}));
  EXPECT_EQ(PeriodsOfMessages(16), (std::vector<int>{14}));
  EXPECT_EQ(engine_.m_song.m_tempo, 600000);
}

TEST_F(Sequencer, TempoChangeOnTrackZeroCountsForTrackOneInTheSamePeriod) {
  // One tick per period until track 0 halves the tempo at tick 2; track 1's note at tick 3 then
  // goes out in period 3 instead of 4.
  Load(midi_bytes::Song(
      1, 500, {{0x02, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x00, 0xFF, 0x2F}, NoteAt(3, 0x3C)}));
  EXPECT_EQ(PeriodsOfMessages(5), (std::vector<int>{3}));
}

TEST_F(Sequencer, TracksGoOutInTableOrderAndEventsInFileOrder) {
  Load(midi_bytes::Song(
      1, 96,
      {{0x00, 0x90, 0x3C, 0x40, 0x00, 0x90, 0x40, 0x40, 0x00, 0xFF, 0x2F}, NoteAt(0, 0x3E)}));
  RunPeriod();
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{0x403C90, 0x404090, 0x403E90}));
}

// A flood of events at one moment goes out at most MAX_EVENTS_PER_PERIOD a period, in the order
// an unbounded period would give, and the song's clocks hold until it has gone out: what follows
// the flood keeps its distance from it.
TEST_F(Sequencer, FloodGoesOutABoundedNumberAPeriodInItsOrder) {
  const int kFlood = 2 * MAX_EVENTS_PER_PERIOD + MAX_EVENTS_PER_PERIOD / 2;
  const int kAtTickZero = kFlood + 10;
  Bytes flood;
  std::vector<uint32_t> expected;
  for (int i = 0; i < kFlood; ++i) {
    const BYTE key = static_cast<BYTE>(i % 128), velocity = static_cast<BYTE>(i / 128 + 1);
    midi_bytes::Append(flood, {0x00, 0x90, key, velocity});
    expected.push_back(0x90u | key << 8 | velocity << 16);
  }
  midi_bytes::Append(flood, {0x02, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00});
  // One tick per period: track 1 plays its ten notes at tick 0 and one at tick 1.
  Bytes second;
  for (BYTE key = 0; key < 10; ++key) {
    midi_bytes::Append(second, {0x00, 0x91, key, 0x7F});
    expected.push_back(0x7F0091u | key << 8);
  }
  midi_bytes::Append(second, {0x01, 0x91, 0x50, 0x7F, 0x00, 0xFF, 0x2F, 0x00});
  expected.push_back(0x7F5091);
  expected.push_back(0x003C80);
  Load(midi_bytes::Song(1, 500, {flood, second}));

  const std::vector<int> periods = PeriodsOfMessages(8);
  EXPECT_EQ(Messages(), expected);
  std::vector<int> perPeriod(9, 0);
  for (int period : periods) ++perPeriod[period];
  for (int period = 1; period <= 8; ++period)
    EXPECT_LE(perPeriod[period], MAX_EVENTS_PER_PERIOD) << "period " << period;
  // The periods of tick 0, then tick 1 and tick 2.
  const int tickZeroPeriods = (kAtTickZero + MAX_EVENTS_PER_PERIOD - 1) / MAX_EVENTS_PER_PERIOD;
  ASSERT_EQ(periods.size(), expected.size());
  EXPECT_EQ(periods[kAtTickZero - 1], tickZeroPeriods);
  EXPECT_EQ(periods[periods.size() - 2], tickZeroPeriods + 1);
  EXPECT_EQ(periods.back(), tickZeroPeriods + 2);
}

TEST_F(Sequencer, RunningStatusSurvivesMetaAndSysEx) {
  Load(midi_bytes::Song(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
                                 0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3E, 0x41, 0x00, 0xFF, 0x2F}}));
  RunPeriod();
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{0x403C90, 0x413E90}));
}

TEST_F(Sequencer, ProgramChangeAndChannelPressureGoWithSecondByteZero) {
  Load(midi_bytes::Song(0, 96,
                        {{0x00, 0xC5, 0x07, 0x00, 0xD3, 0x10, 0x00, 0x11, 0x00, 0xFF, 0x2F}}));
  RunPeriod();
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{0x07C5, 0x10D3, 0x11D3}));
}

// A tempo event must be three bytes of a tempo other than 0; any other is skipped by its
// declared length, so what follows it still plays.
TEST_F(Sequencer, MalformedTempoEventsAreSkipped) {
  const Bytes cases[] = {
      {0x00, 0xFF, 0x51, 0x04, 0x00, 0x00, 0x01, 0x90},  // four bytes
      {0x00, 0xFF, 0x51, 0x01, 0x90},                    // one byte
      {0x00, 0xFF, 0x51, 0x00},                          // no bytes
      {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00},        // tempo 0
  };
  for (const Bytes& tempo : cases) {
    Bytes track = tempo;
    midi_bytes::Append(track, NoteAt(0, 0x3C));
    Load(midi_bytes::Song(0, 96, {track}));
    host::ClearRecordedMidi();
    RunPeriod();
    EXPECT_EQ(Messages(), (std::vector<uint32_t>{0x403C90}));
    EXPECT_EQ(engine_.m_song.m_tempo, 500000);
    ReleaseSong(&engine_.m_song);
  }
}

TEST_F(Sequencer, DivisionZeroPlaysOnlyTickZeroAndNeverEnds) {
  Load(
      midi_bytes::Song(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x01, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F}}),
      0);
  EXPECT_EQ(PeriodsOfMessages(200), (std::vector<int>{1}));
  EXPECT_EQ(engine_.m_song.m_tracks[0].ended, 0);
}

TEST_F(Sequencer, KeepsTimeWithoutADevice) {
  midiOutClose(engine_.m_hMidiOut);
  engine_.m_hMidiOut = NULL;
  host::ClearRecordedMidi();
  Load(midi_bytes::Song(0, 500, {NoteAt(2, 0x3C)}));
  for (int period = 0; period < 3; ++period) RunPeriod();
  EXPECT_EQ(engine_.m_song.m_tracks[0].ended, 1);
  EXPECT_TRUE(host::RecordedMidi().empty());
}

// At the end of the song the file is read again and played from its first tick on the timer.
TEST_F(Sequencer, EndOfSongReadsTheFileAgainAndPlaysIt) {
  for (const Bytes& finished : {midi_bytes::Song(0, 96, {kEnd}), midi_bytes::Header(1, 0, 96)}) {
    Load(finished);
    std::strcpy(engine_.m_fileName, path_.c_str());
    midi_bytes::WriteFile("song.mid", midi_bytes::Song(0, 96, {NoteAt(0, 0x45)}));
    RunPeriod();
    for (int wait = 0; wait < 200 && Messages().empty(); ++wait) Sleep(5);
    EXPECT_EQ(Messages().front(), 0x404590u);
    CloseDevice(&engine_);
    ASSERT_EQ(midiOutOpen(&engine_.m_hMidiOut, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    host::ClearRecordedMidi();
  }
}

TEST_F(Sequencer, LoadStartsTheTimerAndStopPlaybackEndsItsPeriod) {
  path_ = midi_bytes::WriteFile("song.mid", midi_bytes::Song(0, 96, {kLongNote}));
  LoadMidiFile(&engine_, path_.c_str());
  LoadMidiFile(&engine_, path_.c_str());
  EXPECT_EQ(kernel::OpenInterruptPeriods(), 1);
  StopPlayback(&engine_);
  EXPECT_EQ(kernel::OpenInterruptPeriods(), 0);
  EXPECT_EQ(engine_.m_timerRunning, 0);
  EXPECT_EQ(Count(host::MidiEventKind::Reset), 2);  // one for each stop of a running timer
  StopPlayback(&engine_);
  EXPECT_EQ(Count(host::MidiEventKind::Reset), 2);  // no timer: nothing at all
}

TEST_F(Sequencer, FailedLoadLeavesThePlayingSong) {
  path_ = midi_bytes::WriteFile("song.mid", midi_bytes::Song(0, 96, {kLongNote}));
  LoadMidiFile(&engine_, path_.c_str());
  const std::string bad = midi_bytes::WriteFile("bad.mid", {'M', 'T', 'h', 'd'});
  LoadMidiFile(&engine_, bad.c_str());
  EnterCriticalSection(&engine_.m_lock);
  EXPECT_EQ(engine_.m_timerRunning, 1);
  EXPECT_STREQ(engine_.m_fileName, path_.c_str());
  EXPECT_EQ(engine_.m_song.m_trackCount, 1);
  LeaveCriticalSection(&engine_.m_lock);
}

TEST_F(Sequencer, RemovedFileStopsTheMusicAtTheNextEndOfSong) {
  path_ = midi_bytes::WriteFile("song.mid", midi_bytes::Song(0, 96, {kEnd}));
  LoadMidiFile(&engine_, path_.c_str());
  Sleep(50);
  std::remove(path_.c_str());
  Sleep(50);
  const int resets = Count(host::MidiEventKind::Reset);
  Sleep(50);
  EXPECT_EQ(Count(host::MidiEventKind::Reset), resets);
  EnterCriticalSection(&engine_.m_lock);
  EXPECT_EQ(engine_.m_timerRunning, 1);  // stopped: the period is ended by the next stop
  EXPECT_EQ(timeKillEvent(engine_.m_timerId), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
  LeaveCriticalSection(&engine_.m_lock);
}

}  // namespace
