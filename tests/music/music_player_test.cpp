#include "music/music_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "music/sequencer.h"
#include "platform/host/recording/midi_record.h"
#include "tests/music/midi_bytes.h"

namespace {

using host::MidiEventKind;
using midi_bytes::Bytes;

// A song whose first note is `key`, then 2.5 s of nothing.
Bytes SongStartingWith(BYTE key) {
  return midi_bytes::Song(0, 96, {{0x00, 0x90, key, 0x40, 0x83, 0x60, 0xFF, 0x2F, 0x00}});
}

int Count(MidiEventKind kind, uint32_t message = 0) {
  int count = 0;
  for (const host::MidiEvent& event : host::RecordedMidi()) {
    count += event.kind == kind && (kind != MidiEventKind::Message || event.message == message);
  }
  return count;
}

// Waits up to a second for the note-on of `key` to have gone out `times` times.
bool NotePlayed(BYTE key, int times = 1) {
  const uint32_t noteOn = 0x400090u | key << 8;
  for (int wait = 0; wait < 200; ++wait) {
    if (Count(MidiEventKind::Message, noteOn) >= times) return true;
    Sleep(5);
  }
  return false;
}

int TimerRunning() {
  EnterCriticalSection(&midiEngine.m_lock);
  const int running = midiEngine.m_timerRunning;
  LeaveCriticalSection(&midiEngine.m_lock);
  return running;
}

// The player and the engine are the program's own; each test begins with the state of a program
// that has not started up yet, in a folder of its own.
class MusicPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    musicPlayer.m_active = 0;
    musicPlayer.m_started = 0;
    const std::string folder = midi_bytes::TestFolder() + "/" +
                               testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    CHAR current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, current), 0u);
    folder_ = current;
    host::ClearRecordedMidi();
  }

  void TearDown() override { musicPlayer.StopMusic(); }

  void StartUp() {
    musicPlayer.Start(songList);
    musicPlayer.MarkStarted();
  }

  void WriteSong(const std::string& name, const Bytes& song) {
    midi_bytes::WriteFileAt(folder_ + "/" + name, song);
  }

  std::string folder_;
};

TEST_F(MusicPlayerTest, PlaysWhenStartUpFindsTheProgramActive) {
  WriteSong("quill2.mid", SongStartingWith(0x3C));
  musicPlayer.OnActivateApp(TRUE);
  EXPECT_TRUE(host::RecordedMidi().empty());  // before start-up an activation only records
  StartUp();
  EXPECT_EQ(Count(MidiEventKind::Opened), 1);
  EXPECT_TRUE(NotePlayed(0x3C));
  EXPECT_STREQ(musicPlayer.m_songs[0].GetPath(), (folder_ + "\\quill2.mid").c_str());
}

TEST_F(MusicPlayerTest, StartUpWhileInactiveOpensTheDeviceButPlaysOnlyOnActivation) {
  WriteSong("quill2.mid", SongStartingWith(0x3C));
  StartUp();
  EXPECT_EQ(Count(MidiEventKind::Opened), 1);
  EXPECT_EQ(TimerRunning(), 0);
  musicPlayer.OnActivateApp(TRUE);
  EXPECT_TRUE(NotePlayed(0x3C));
  EXPECT_EQ(Count(MidiEventKind::Opened), 1);
}

TEST_F(MusicPlayerTest, DeactivationStopsAndActivationStartsAgainFromTheBeginning) {
  WriteSong("quill2.mid", SongStartingWith(0x3C));
  musicPlayer.OnActivateApp(TRUE);
  StartUp();
  ASSERT_TRUE(NotePlayed(0x3C));
  musicPlayer.OnActivateApp(FALSE);
  EXPECT_EQ(TimerRunning(), 0);
  EXPECT_EQ(Count(MidiEventKind::Closed), 1);
  EXPECT_EQ(midiEngine.m_song.m_tracks, nullptr);
  const size_t events = host::RecordedMidi().size();
  Sleep(20);
  EXPECT_EQ(host::RecordedMidi().size(), events);
  musicPlayer.OnActivateApp(TRUE);
  EXPECT_EQ(Count(MidiEventKind::Opened), 2);
  EXPECT_TRUE(NotePlayed(0x3C, 2));
}

TEST_F(MusicPlayerTest, QuitStopsTheMusicAndClosesTheDevice) {
  WriteSong("quill2.mid", SongStartingWith(0x3C));
  musicPlayer.OnActivateApp(TRUE);
  StartUp();
  ASSERT_TRUE(NotePlayed(0x3C));
  musicPlayer.StopMusic();
  EXPECT_EQ(TimerRunning(), 0);
  EXPECT_EQ(midiEngine.m_hMidiOut, nullptr);
  EXPECT_EQ(host::RecordedMidi().back().kind, MidiEventKind::Closed);
}

TEST_F(MusicPlayerTest, ActivationLooksInTheCurrentDirectoryOfThatMoment) {
  WriteSong("quill2.mid", SongStartingWith(0x3C));
  const std::string other = folder_ + "/other";
  std::filesystem::create_directory(other);
  WriteSong("other/quill2.mid", SongStartingWith(0x45));
  musicPlayer.OnActivateApp(TRUE);
  StartUp();
  ASSERT_TRUE(NotePlayed(0x3C));
  musicPlayer.OnActivateApp(FALSE);
  ASSERT_TRUE(SetCurrentDirectoryA(other.c_str()));
  musicPlayer.OnActivateApp(TRUE);
  EXPECT_TRUE(NotePlayed(0x45));
}

TEST_F(MusicPlayerTest, MissingSongLeavesTheProgramSilent) {
  musicPlayer.OnActivateApp(TRUE);
  StartUp();
  EXPECT_EQ(Count(MidiEventKind::Opened), 1);
  EXPECT_EQ(TimerRunning(), 0);
}

// The song's path has 259 characters in a directory of 248 and plays; one more character and it
// does not fit in 260 with its terminator: the music stays off.
TEST_F(MusicPlayerTest, PathMustFitInMaxPath) {
  for (size_t pathLength : {259u, 260u}) {
    const size_t wanted = pathLength - std::string("\\quill2.mid").size();
    std::string directory = folder_ + "/" + std::to_string(pathLength);
    ASSERT_LT(directory.size() + 2, wanted);
    while (wanted - directory.size() > 102) directory += "/" + std::string(100, 'd');
    directory += "/" + std::string(wanted - directory.size() - 1, 'e');
    std::filesystem::create_directories(directory);
    ASSERT_TRUE(SetCurrentDirectoryA(directory.c_str()));
    midi_bytes::WriteFileAt(directory + "/quill2.mid", SongStartingWith(0x3C));
    musicPlayer.OnActivateApp(TRUE);
    musicPlayer.Start(songList);
    EXPECT_EQ(TimerRunning(), pathLength < MAX_PATH ? 1 : 0) << pathLength;
    EXPECT_EQ(std::string(musicPlayer.m_songs[0].GetPath()).size(),
              pathLength < MAX_PATH ? pathLength : 0u);
    musicPlayer.StopMusic();
  }
}

}  // namespace
