// The MIDI file reader: a Standard MIDI File of format 0 or 1 (bare or in a RIFF wrapper) read
// into a MidiSong, every track checked once so that the sequencer can play it unchecked.
#pragma once

#include "platform/winapi.h"

// One track: its bytes, and the sequencer's playing state.
struct TrackCursor {
  DWORD length;        // data bytes of the track chunk
  BYTE* data;          // owned: exactly `length` bytes
  BYTE* cursor;        // next byte to execute
  BYTE runningStatus;  // last status byte executed on this track
  int deltaLoaded;     // the delta time before the next event is in `remaining`
  int ended;           // the end-of-track event has been executed
  float remaining;     // ticks still to wait before the next event
  LONG totalTicks;     // sum of the delta times up to the end-of-track event
};

struct MidiSong {
  SHORT m_format;
  SHORT m_trackCount;
  SHORT m_division;       // ticks per quarter note
  LONG m_tempo;           // microseconds per quarter note
  TrackCursor* m_tracks;  // m_trackCount records, owned
};

// Reads the file at `path` into `song`. Null on success, else the message text, valid until the
// next call. A failed read leaves the song owning nothing.
LPCSTR ReadMidiFile(LPCSTR path, MidiSong* song);

// Walks one loaded track to its end-of-track event and sets its totalTicks. Null if it is well
// formed, else the message naming the track index and the offset of the fault.
LPCSTR ValidateTrack(MidiSong* song, TrackCursor* track, int trackIndex);

// Frees every track buffer and the track table; safe on a partly filled or released song.
void ReleaseSong(MidiSong* song);

// The byte at the cursor (0..255), advancing; -1 without advancing at the end of the data.
int ReadTrackByte(const BYTE** cursor, const BYTE* end);

// One variable-length quantity; -1 when the data ends inside it or when the value before a
// further byte is folded in exceeds 0x7FFFFF (that byte stays consumed).
LONG ReadVarLen(const BYTE** cursor, const BYTE* end);
