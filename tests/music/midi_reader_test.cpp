#include "music/midi_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/music/midi_bytes.h"

namespace {

using midi_bytes::Bytes;

const Bytes kNotes = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};

std::string Read(const Bytes& file, MidiSong* song) {
  LPCSTR result = ReadMidiFile(midi_bytes::WriteFile("song.mid", file).c_str(), song);
  return result == nullptr ? "" : result;
}

std::string Read(const Bytes& file) {
  MidiSong song = {};
  std::string result = Read(file, &song);
  ReleaseSong(&song);
  return result;
}

std::string InFile(const std::string& trackMessage) {
  return "Error encountered in file: " + trackMessage;
}

TEST(MidiReader, ReadsHeaderAndTrackBytes) {
  MidiSong song = {};
  ASSERT_EQ(Read(midi_bytes::Song(1, 96, {kNotes, {0x00, 0xFF, 0x2F, 0x00}}), &song), "");
  EXPECT_EQ(song.m_format, 1);
  EXPECT_EQ(song.m_trackCount, 2);
  EXPECT_EQ(song.m_division, 96);
  EXPECT_EQ(song.m_tempo, 500000);
  ASSERT_EQ(song.m_tracks[0].length, kNotes.size());
  EXPECT_EQ(Bytes(song.m_tracks[0].data, song.m_tracks[0].data + kNotes.size()), kNotes);
  EXPECT_EQ(song.m_tracks[0].totalTicks, 0x60);
  EXPECT_EQ(song.m_tracks[1].length, 4u);
  EXPECT_EQ(song.m_tracks[0].cursor, nullptr);
  EXPECT_EQ(song.m_tracks[0].runningStatus, 0);
  ReleaseSong(&song);
  EXPECT_EQ(song.m_tracks, nullptr);
  ReleaseSong(&song);  // a second release is harmless
}

TEST(MidiReader, RiffWrappedFileLoadsLikeTheBareFile) {
  const Bytes bare = midi_bytes::Song(0, 480, {kNotes});
  for (const char* form : {"RMID", "XXXX"}) {
    MidiSong song = {};
    ASSERT_EQ(Read(midi_bytes::Riff(bare, form), &song), "") << form;
    EXPECT_EQ(song.m_format, 0);
    EXPECT_EQ(song.m_division, 480);
    ASSERT_EQ(song.m_trackCount, 1);
    EXPECT_EQ(Bytes(song.m_tracks[0].data, song.m_tracks[0].data + song.m_tracks[0].length),
              kNotes);
    ReleaseSong(&song);
  }
}

TEST(MidiReader, FormatOneWithNoTracksHasAnEmptyTable) {
  MidiSong song = {};
  ASSERT_EQ(Read(midi_bytes::Header(1, 0, 96), &song), "");
  EXPECT_EQ(song.m_trackCount, 0);
  EXPECT_NE(song.m_tracks, nullptr);
  ReleaseSong(&song);
}

TEST(MidiReader, MissingFileCannotBeLoaded) {
  MidiSong song = {};
  EXPECT_STREQ(ReadMidiFile((midi_bytes::TestFolder() + "/absent.mid").c_str(), &song),
               "File cannot be loaded for reading.");
}

// A FIFO is not a song file, and a song beyond 4 MB is not read, however well formed.
TEST(MidiReader, WhatIsNotASongFileCannotBeLoaded) {
  const std::string fifo = midi_bytes::TestFolder() + "/fifo.mid";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  MidiSong song = {};
  EXPECT_STREQ(ReadMidiFile(fifo.c_str(), &song), "File cannot be loaded for reading.");

  Bytes notes;
  while (notes.size() + 8 <= (4u << 20) - 26) midi_bytes::Append(notes, {0x00, 0x90, 0x3C, 0x40});
  midi_bytes::Append(notes, {0x00, 0xFF, 0x2F, 0x00});
  const Bytes largest = midi_bytes::Song(0, 96, {notes});
  ASSERT_LE(largest.size(), 4u << 20);
  EXPECT_EQ(Read(largest), "");
  for (int note = 0; note < 8; ++note) notes.insert(notes.begin(), {0x00, 0x90, 0x3C, 0x40});
  const Bytes larger = midi_bytes::Song(0, 96, {notes});
  ASSERT_GT(larger.size(), 4u << 20);
  EXPECT_EQ(Read(larger), "File cannot be loaded for reading.");
}

struct FileCase {
  const char* name;
  Bytes file;
  std::string message;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) midi_bytes::Append(all, part);
  return all;
}

const char kHeaderChunk[] = "Error encountered when reading the MIDI header chunk.";
const char kInconsistent[] = "Error due to inconsistent information in MIDI header chunk.";
const char kTrackChunk[] = "Error encountered when reading track chunk.";
const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};

class MidiReaderFile : public testing::TestWithParam<FileCase> {};

TEST_P(MidiReaderFile, ResultIs) { EXPECT_EQ(Read(GetParam().file), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(
    Headers, MidiReaderFile,
    testing::Values(
        FileCase{"TwoRiffHeaders",
                 midi_bytes::Riff(midi_bytes::Riff(midi_bytes::Song(0, 96, {kEnd}))), kHeaderChunk},
        FileCase{"ShortFile",
                 {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0},
                 "Error encountered when reading the MIDI file header."},
        FileCase{"RiffWithShortContent", midi_bytes::Riff({'M', 'T', 'h', 'd'}),
                 "Error encountered when reading the MIDI file header."},
        FileCase{"NoHeaderId", Concat({{'M', 'T', 'r', 'k'}, Bytes(10, 0)}), kHeaderChunk},
        FileCase{"HeaderLengthEight",
                 Concat({{'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 0, 0, 1, 0, 96, 0, 0},
                         midi_bytes::Track(kEnd)}),
                 kHeaderChunk},
        FileCase{"SmpteBeforeFormat", midi_bytes::Song(2, 0xE728, {kEnd}),
                 "The SMPTE time codes used in this file are not supported by this program."},
        FileCase{"FormatZeroWithTwoTracks", midi_bytes::Song(0, 96, {kEnd, kEnd}), kInconsistent},
        FileCase{"FormatThree", midi_bytes::Song(3, 96, {kEnd}), kInconsistent},
        FileCase{"NegativeFormat", midi_bytes::Song(0xFFFF, 96, {kEnd}), kInconsistent},
        FileCase{"FormatTwo", midi_bytes::Song(2, 96, {kEnd}),
                 "The format of this MIDI file is not supported by this program."},
        FileCase{"NegativeTrackCount", midi_bytes::Header(1, 0x8000, 96),
                 "Error encountered when allocating memory for this file."}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Chunks, MidiReaderFile,
    testing::Values(
        FileCase{"MissingTrackChunk", midi_bytes::Header(1, 2, 96), kTrackChunk},
        FileCase{"ForeignChunkBetweenTracks",
                 Concat({midi_bytes::Header(1, 2, 96), midi_bytes::Track(kEnd),
                         midi_bytes::Chunk("XFIH", {1, 2, 3}), midi_bytes::Track(kEnd)}),
                 kTrackChunk},
        FileCase{"TrackLongerThanTheFile",
                 Concat({midi_bytes::Header(0, 1, 96), {'M', 'T', 'r', 'k', 0, 0, 0, 9}, kEnd}),
                 kTrackChunk},
        FileCase{"TrackLengthBeyondAnyFile",
                 Concat({midi_bytes::Header(0, 1, 96),
                         {'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xF0},
                         kEnd}),
                 kTrackChunk},
        FileCase{"AnythingAfterTheLastTrack",
                 Concat({midi_bytes::Song(0, 96, {kEnd}), {'j', 'u', 'n', 'k'}}), ""}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// One track's data in a format 0 file, and the message it gives ("" when valid).
struct TrackCase {
  const char* name;
  Bytes track;
  std::string message;
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class MidiReaderTrack : public testing::TestWithParam<TrackCase> {};

TEST_P(MidiReaderTrack, ResultIs) {
  const std::string expected = GetParam().message.empty() ? "" : InFile(GetParam().message);
  EXPECT_EQ(Read(midi_bytes::Song(0, 96, {GetParam().track})), expected);
}

// A track whose running sum of delta times passes 2147483647 at its ninth delta.
Bytes OverflowingTicks() {
  Bytes track = {0x00, 0x90, 0x3C, 0x40};
  for (int i = 0; i < 9; ++i) midi_bytes::Append(track, {0xFF, 0xFF, 0xFF, 0x7F, 0x3C, 0x40});
  return track;
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, MidiReaderTrack,
    testing::Values(
        TrackCase{"ZeroLength", {}, "Track 0 Offset 0: Delta-time problem."},
        TrackCase{
            "NoEndOfTrack", {0x00, 0x90, 0x3C, 0x40}, "Track 0 Offset 4: Delta-time problem."},
        TrackCase{"EndsAfterADelta",
                  {0x00, 0x90, 0x3C, 0x40, 0x00},
                  "Track 0 Offset 5: First byte problem."},
        TrackCase{"DeltaTooLong",
                  {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                  "Track 0 Offset 5: Delta-time problem."},
        TrackCase{"EndOfTrackWithoutLength", {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F}, ""},
        TrackCase{"BytesAfterEndOfTrack", {0x00, 0xFF, 0x2F, 0x00, 0xF5, 0xF5}, ""},
        TrackCase{"TotalTicksOverflow", OverflowingTicks(),
                  "Track 0 Offset 56: Total ticks can't fit in integer."},
        TrackCase{"MetaWithoutType",
                  {0x00, 0xFF},
                  "Track 0 Offset 2: Second byte problem on meta-event."},
        TrackCase{"TextWithoutLength",
                  {0x00, 0xFF, 0x01},
                  "Track 0 Offset 3: Variable-length problem on meta-event."},
        TrackCase{"TextLengthTooLong",
                  {0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                  "Track 0 Offset 8: Variable-length problem on meta-event."},
        TrackCase{"TextShorterThanItsLength",
                  {0x00, 0xFF, 0x7F, 0x05, 0x41},
                  "Track 0 Offset 5: Variable-length data on meta-event."},
        TrackCase{"TempoWithoutLength",
                  {0x00, 0xFF, 0x51},
                  "Track 0 Offset 3: Length problem on meta-event."},
        TrackCase{"TempoShorterThanItsLength",
                  {0x00, 0xFF, 0x51, 0x03, 0x07},
                  "Track 0 Offset 5: Data problem on meta-event."},
        TrackCase{"SysExWithoutLength",
                  {0x00, 0xF0},
                  "Track 0 Offset 2: Variable-length problem on SysEx message."},
        TrackCase{"SysExShorterThanItsLength",
                  {0x00, 0xF7, 0x05, 0x01},
                  "Track 0 Offset 4 Variable-Length data on SysEx message."},
        TrackCase{"SystemCommonByte", {0x00, 0xF5}, "Track 0 Offset 2: Incorrect first byte."},
        TrackCase{"StatusAsFirstDataByte",
                  {0x00, 0x90, 0x90},
                  "Track 0 Offset 3: Message first data byte problem."},
        TrackCase{"StatusAsSecondDataByte",
                  {0x00, 0x90, 0x3C, 0x90},
                  "Track 0 Offset 4: Message second data byte problem."},
        TrackCase{"RunningStatusWithoutSecondByte",
                  {0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E},
                  "Track 0 Offset 6: Message second data byte problem."},
        TrackCase{"ProgramChangeHasOneDataByte",
                  {0x00, 0xC0, 0x05, 0x00, 0xD1, 0x40, 0x00, 0xFF, 0x2F},
                  ""},
        TrackCase{"RunningStatusAcrossMetaAndSysEx",
                  {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x01, 0x41, 0x00, 0xF0, 0x01, 0xF7,
                   0x00, 0x3E, 0x40, 0x00, 0xFF, 0x2F},
                  ""},
        TrackCase{"DataBytesBeforeAnyStatus", {0x00, 0x3C, 0x40, 0x00, 0xFF, 0x2F}, ""}),
    [](const testing::TestParamInfo<TrackCase>& info) { return info.param.name; });

TEST(MidiReader, TrackFaultNamesTheTrackIndex) {
  const Bytes file = midi_bytes::Song(1, 96, {kEnd, {0x00, 0xF5, 0x00, 0xFF, 0x2F}});
  EXPECT_EQ(Read(file), InFile("Track 1 Offset 2: Incorrect first byte."));
}

TEST(MidiReader, FailedReadLeavesTheSongOwningNothing) {
  MidiSong song = {};
  EXPECT_NE(Read(midi_bytes::Song(1, 96, {kNotes, {0x00, 0xF5}}), &song), "");
  EXPECT_EQ(song.m_tracks, nullptr);
}

struct VarLenCase {
  Bytes bytes;
  LONG value;
  size_t consumed;
};

TEST(MidiReader, ReadVarLenFoldsSevenBitGroupsWithinItsBound) {
  const VarLenCase cases[] = {
      {{0x00}, 0, 1},
      {{0x7F, 0x55}, 127, 1},
      {{0x81, 0x00}, 128, 2},
      {{0xFF, 0xFF, 0xFF, 0x7F}, 0x0FFFFFFF, 4},
      {{0x80, 0x80, 0x80, 0x80, 0x05}, 5, 5},
      {{0x83, 0xFF, 0xFF, 0xFF, 0x7F}, 0x3FFFFFFF, 5},  // the largest quantity
      {{0x84, 0x80, 0x80, 0x80, 0x00}, -1, 5},          // 0x800000 before the fifth byte
      {{0x81}, -1, 1},                                  // the data ends inside it
      {{}, -1, 0},
  };
  for (const VarLenCase& c : cases) {
    const BYTE* cursor = c.bytes.data();
    EXPECT_EQ(ReadVarLen(&cursor, c.bytes.data() + c.bytes.size()), c.value);
    EXPECT_EQ(static_cast<size_t>(cursor - c.bytes.data()), c.consumed);
  }
}

TEST(MidiReader, ReadTrackByteStopsAtTheEnd) {
  const BYTE bytes[] = {0xFF};
  const BYTE* cursor = bytes;
  EXPECT_EQ(ReadTrackByte(&cursor, bytes + 1), 0xFF);
  EXPECT_EQ(ReadTrackByte(&cursor, bytes + 1), -1);
  EXPECT_EQ(cursor, bytes + 1);
}

}  // namespace
