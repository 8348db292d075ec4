// The sequencer: plays the loaded song through the open MIDI output from a periodic multimedia
// timer at the system's minimum period, and starts it again from its beginning when it ends.
#pragma once

#include "music/midi_reader.h"
#include "platform/winapi.h"

// The most events that one period executes. Events due beyond it go out in the next periods, in
// their order, while the song's clocks hold: a song with every note at one moment cannot keep the
// timer thread busy for longer than a period.
const int MAX_EVENTS_PER_PERIOD = 16;

// The single engine: device, song and timer. The timer thread plays the song; the user-interface
// thread loads and closes. m_lock serialises a load or a close with the end-of-song restart.
class MidiEngine {
 public:
  MidiEngine();
  virtual ~MidiEngine();

  HMIDIOUT m_hMidiOut;
  MidiSong m_song;
  UINT m_timerPeriod;
  int m_timerRunning;
  UINT m_timerId;
  int m_deviceId;
  CHAR m_fileName[MAX_PATH];  // the file of the last successful load; "" before the first
  int m_backlog;              // the last period stopped at MAX_EVENTS_PER_PERIOD
  CRITICAL_SECTION m_lock;
};

extern MidiEngine midiEngine;

// Reads `path` (null: the file of the last successful load) and, only if that succeeds, stops
// what is playing, puts the new song in place and starts the timer. A failure changes nothing.
void LoadMidiFile(MidiEngine* engine, LPCSTR path);

// Every track back to its start; the tempo back to 500000.
void Rewind(MidiEngine* engine);

// The periodic callback; dwUser is the engine.
void CALLBACK SequencerTimerProc(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1,
                                 DWORD_PTR dw2);

// Executes the next event of track `trackIndex`; returns its ended flag.
int DispatchEvent(MidiEngine* engine, int trackIndex);

// If a timer runs: kills it, ends the timer period, resets the device and waits 10 ms.
void StopPlayback(MidiEngine* engine);
