#include "music/music_player.h"

#include <cstdio>

#include "music/midi_device.h"
#include "music/sequencer.h"

const LPCSTR songList[1] = {"quill2.mid"};

MusicPlayer musicPlayer;

SongEntry::SongEntry() : m_path(), m_name(NULL) {}

SongEntry::~SongEntry() {}

void SongEntry::SetName(LPCSTR name, LPCSTR directory) {
  m_name = name;
  m_path[0] = '\0';
  if (directory == NULL) return;
  const int length = std::snprintf(m_path, sizeof(m_path), "%s\\%s", directory, name);
  if (length < 0 || length >= static_cast<int>(sizeof(m_path))) m_path[0] = '\0';
}

LPCSTR SongEntry::GetPath() const { return m_path; }

MusicPlayer::MusicPlayer() : m_current(0), m_active(0), m_started(0) {}

MusicPlayer::~MusicPlayer() {}

// A current directory too long for the path leaves the path empty, and the music off.
void MusicPlayer::Start(const LPCSTR* songs) {
  CHAR directory[MAX_PATH];
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, directory);
  const bool fits = length > 0 && length < MAX_PATH;
  m_songs[0].SetName(songs[0], fits ? directory : NULL);
  OpenDevice(&midiEngine);
  Play();
}

void MusicPlayer::Play() {
  if (!m_active) return;
  LPCSTR path = m_songs[m_current].GetPath();
  if (path[0] != '\0') LoadMidiFile(&midiEngine, path);
}

void MusicPlayer::OnActivateApp(BOOL active) {
  m_active = active ? 1 : 0;
  if (!active) {
    StopMusic();
  } else if (m_started == 1) {
    Start(songList);
  }
}

void MusicPlayer::StopMusic() { CloseDevice(&midiEngine); }

void MusicPlayer::MarkStarted() { m_started = 1; }
