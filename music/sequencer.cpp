#include "music/sequencer.h"

#include <cstring>

#include "shell/base/diagnostics.h"

MidiEngine midiEngine;

MidiEngine::MidiEngine()
    : m_hMidiOut(NULL),
      m_song(),
      m_timerPeriod(0),
      m_timerRunning(0),
      m_timerId(0),
      m_deviceId(0),
      m_fileName(),
      m_backlog(0) {
  InitializeCriticalSection(&m_lock);
}

MidiEngine::~MidiEngine() { DeleteCriticalSection(&m_lock); }

namespace {

// A variable-length quantity that the reader has already found complete.
DWORD ReadPlayedVarLen(BYTE** cursor) {
  DWORD value = 0;
  BYTE byte;
  do {
    byte = *(*cursor)++;
    value = value << 7 | (byte & 0x7F);
  } while (byte & 0x80);
  return value;
}

// Ticks in one timer period at the tempo of this moment.
double TickIncrement(const MidiEngine* engine) {
  return 1000.0 * engine->m_timerPeriod * engine->m_song.m_division / engine->m_song.m_tempo;
}

// At the end of the song the callback replaces its own timer with a fresh load. When the
// user-interface thread holds the lock it is loading or closing and stops this timer itself, so
// the callback leaves the restart to a later period instead of waiting (which could deadlock).
void RestartSong(MidiEngine* engine, UINT timerId) {
  if (!TryEnterCriticalSection(&engine->m_lock)) return;
  timeKillEvent(timerId);
  LoadMidiFile(engine, NULL);
  LeaveCriticalSection(&engine->m_lock);
}

}  // namespace

void LoadMidiFile(MidiEngine* engine, LPCSTR path) {
  if (path != NULL && std::strlen(path) >= MAX_PATH) return;
  EnterCriticalSection(&engine->m_lock);
  MidiSong song = {};
  LPCSTR fault = ReadMidiFile(path != NULL ? path : engine->m_fileName, &song);
  if (fault != NULL) {
    // The end-of-song reload on the timer thread does not log.
    if (path != NULL) LogMessage("LoadMidiFile reports: %s", fault);
    LeaveCriticalSection(&engine->m_lock);
    return;
  }
  if (path != NULL && path != engine->m_fileName) std::strcpy(engine->m_fileName, path);
  StopPlayback(engine);
  ReleaseSong(&engine->m_song);
  engine->m_song = song;
  engine->m_timerPeriod = 0;
  engine->m_timerRunning = 0;
  engine->m_timerId = 0;
  TIMECAPS caps;
  timeGetDevCaps(&caps, sizeof(caps));
  engine->m_timerPeriod = caps.wPeriodMin;
  Rewind(engine);
  timeBeginPeriod(engine->m_timerPeriod);
  engine->m_timerRunning = 1;
  // Killed synchronously: once StopPlayback has killed it, no callback runs on the song.
  engine->m_timerId =
      timeSetEvent(engine->m_timerPeriod, 0, SequencerTimerProc,
                   reinterpret_cast<DWORD_PTR>(engine), TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
  LeaveCriticalSection(&engine->m_lock);
}

void Rewind(MidiEngine* engine) {
  engine->m_song.m_tempo = 500000;
  engine->m_backlog = 0;
  for (int index = 0; index < engine->m_song.m_trackCount; ++index) {
    TrackCursor* track = &engine->m_song.m_tracks[index];
    track->cursor = track->data;
    track->deltaLoaded = 0;
    track->ended = 0;
    track->remaining = 0;
  }
}

void CALLBACK SequencerTimerProc(UINT uTimerID, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR) {
  MidiEngine* engine = reinterpret_cast<MidiEngine*>(dwUser);
  MidiSong* song = &engine->m_song;
  int liveTracks = 0;
  int eventsLeft = MAX_EVENTS_PER_PERIOD;
  // After a period that stopped at the bound the clocks hold until what was due has gone out.
  const bool clocksRun = !engine->m_backlog;
  engine->m_backlog = 0;
  for (int index = 0; index < song->m_trackCount; ++index) {
    TrackCursor* track = &song->m_tracks[index];
    if (track->ended) continue;
    ++liveTracks;
    if (!track->deltaLoaded) {
      track->remaining = static_cast<float>(ReadPlayedVarLen(&track->cursor));
      track->deltaLoaded = 1;
    } else if (clocksRun) {
      track->remaining = static_cast<float>(track->remaining - TickIncrement(engine));
    }
    while (!(track->remaining > 0)) {
      if (eventsLeft == 0) {
        engine->m_backlog = 1;
        break;
      }
      --eventsLeft;
      if (DispatchEvent(engine, index)) {
        --liveTracks;
        break;
      }
      track->remaining = static_cast<float>(track->remaining +
                                            static_cast<double>(ReadPlayedVarLen(&track->cursor)));
    }
  }
  if (liveTracks == 0) RestartSong(engine, uTimerID);
}

int DispatchEvent(MidiEngine* engine, int trackIndex) {
  TrackCursor* track = &engine->m_song.m_tracks[trackIndex];
  const BYTE first = *track->cursor++;
  if (first == 0xFF) {
    const BYTE type = *track->cursor++;
    if (type == 0x2F) {
      track->ended = 1;
      return track->ended;
    }
    const DWORD length = ReadPlayedVarLen(&track->cursor);
    // Only a well-formed tempo (three bytes, not zero) is taken; the cursor always moves by the
    // declared length.
    if (type == 0x51 && length == 3) {
      const BYTE* bytes = track->cursor;
      const LONG tempo = bytes[0] << 16 | bytes[1] << 8 | bytes[2];
      if (tempo != 0) engine->m_song.m_tempo = tempo;
    }
    track->cursor += length;
  } else if (first >= 0xF0) {
    const DWORD length = ReadPlayedVarLen(&track->cursor);
    track->cursor += length;
  } else {
    BYTE data1 = first;
    if (first >= 0x80) {
      track->runningStatus = first;
      data1 = *track->cursor++;
    }
    BYTE data2 = 0;
    if (track->runningStatus < 0xC0 || track->runningStatus > 0xDF) data2 = *track->cursor++;
    midiOutShortMsg(engine->m_hMidiOut, track->runningStatus | data1 << 8 | data2 << 16);
  }
  return track->ended;
}

void StopPlayback(MidiEngine* engine) {
  EnterCriticalSection(&engine->m_lock);
  if (engine->m_timerRunning) {
    timeKillEvent(engine->m_timerId);
    timeEndPeriod(engine->m_timerPeriod);
    midiOutReset(engine->m_hMidiOut);
    Sleep(10);
    engine->m_timerRunning = 0;
  }
  LeaveCriticalSection(&engine->m_lock);
}
