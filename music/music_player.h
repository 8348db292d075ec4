// The music player: plays the song list's song while the program is the active application,
// from its beginning at every activation.
#pragma once

#include "platform/winapi.h"

// The song list: one file name, looked for in the current directory.
extern const LPCSTR songList[1];

class SongEntry {
 public:
  SongEntry();
  virtual ~SongEntry();

  // Stores the name and builds "directory\name"; the path stays empty when the directory is null
  // or the path does not fit.
  void SetName(LPCSTR name, LPCSTR directory);
  LPCSTR GetPath() const;

  CHAR m_path[MAX_PATH];
  LPCSTR m_name;
};

class MusicPlayer {
 public:
  MusicPlayer();
  virtual ~MusicPlayer();

  // Builds the song paths from the current directory, opens the MIDI device and plays.
  void Start(const LPCSTR* songs);
  // Loads and starts the current song if the program is active.
  void Play();
  // WM_ACTIVATEAPP: stops the music when another application is activated; restarts it from
  // the beginning when the program is activated after start-up.
  void OnActivateApp(BOOL active);
  // Stops the music, closes the device and releases the song.
  void StopMusic();
  // Start-up has called Start.
  void MarkStarted();

  int m_current;
  SongEntry m_songs[1];
  int m_active;
  int m_started;
};

extern MusicPlayer musicPlayer;
