#include "music/midi_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kOpenFailed[] = "File cannot be loaded for reading.";
const char kFileHeaderFailed[] = "Error encountered when reading the MIDI file header.";
const char kHeaderChunkFailed[] = "Error encountered when reading the MIDI header chunk.";
const char kSmpte[] = "The SMPTE time codes used in this file are not supported by this program.";
const char kInconsistent[] = "Error due to inconsistent information in MIDI header chunk.";
const char kFormatUnsupported[] = "The format of this MIDI file is not supported by this program.";
const char kAllocationFailed[] = "Error encountered when allocating memory for this file.";
const char kTrackChunkFailed[] = "Error encountered when reading track chunk.";

// Far beyond any tune of this kind. A larger file is not read: played, it would keep the timer
// busy for seconds at every loop and every close.
const DWORD MAX_SONG_BYTES = 4 << 20;

SHORT ReadBigEndian16(const BYTE* bytes) { return static_cast<SHORT>(bytes[0] << 8 | bytes[1]); }

DWORD ReadBigEndian32(const BYTE* bytes) {
  return static_cast<DWORD>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

int ReadExactly(HANDLE file, void* buffer, DWORD size) {
  DWORD got = 0;
  return ReadFile(file, buffer, size, &got, NULL) && got == size;
}

// The bytes between the file position and the end of the file.
DWORD BytesLeft(HANDLE file) {
  const DWORD position = SetFilePointer(file, 0, NULL, FILE_CURRENT);
  const DWORD size = GetFileSize(file, NULL);
  return size > position ? size - position : 0;
}

// Reads the header: the first 14 bytes, or the 14 at byte 20 after one RIFF header.
LPCSTR ReadHeader(HANDLE file, MidiSong* song) {
  BYTE header[14];
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!ReadExactly(file, header, sizeof(header))) return kFileHeaderFailed;
    if (std::memcmp(header, "RIFF", 4) != 0) break;
    if (attempt == 0) SetFilePointer(file, 6, NULL, FILE_CURRENT);
  }
  if (std::memcmp(header, "MThd", 4) != 0 || ReadBigEndian32(header + 4) != 6) {
    return kHeaderChunkFailed;
  }
  song->m_format = ReadBigEndian16(header + 8);
  song->m_trackCount = ReadBigEndian16(header + 10);
  song->m_division = ReadBigEndian16(header + 12);
  if (song->m_division < 0) return kSmpte;
  song->m_tempo = 500000;
  if (song->m_format < 0 || song->m_format > 2 ||
      (song->m_format == 0 && song->m_trackCount != 1)) {
    return kInconsistent;
  }
  if (song->m_format == 2) return kFormatUnsupported;
  return NULL;
}

// Reads and checks every track chunk into the allocated table.
LPCSTR ReadTracks(HANDLE file, MidiSong* song, char* message, size_t messageSize) {
  for (int index = 0; index < song->m_trackCount; ++index) {
    TrackCursor* track = &song->m_tracks[index];
    BYTE chunk[8];
    if (!ReadExactly(file, chunk, sizeof(chunk)) || std::memcmp(chunk, "MTrk", 4) != 0) {
      return kTrackChunkFailed;
    }
    track->length = ReadBigEndian32(chunk + 4);
    // A length beyond the end of the file cannot be read in full; it is not allocated either.
    if (track->length > BytesLeft(file)) return kTrackChunkFailed;
    track->data = static_cast<BYTE*>(std::calloc(track->length > 0 ? track->length : 1, 1));
    if (track->data == NULL) return kAllocationFailed;
    if (!ReadExactly(file, track->data, track->length)) return kTrackChunkFailed;
    LPCSTR fault = ValidateTrack(song, track, index);
    if (fault != NULL) {
      std::snprintf(message, messageSize, "Error encountered in file: %s", fault);
      return message;
    }
  }
  return NULL;
}

LPCSTR ReadSong(HANDLE file, MidiSong* song, char* message, size_t messageSize) {
  LPCSTR fault = ReadHeader(file, song);
  if (fault != NULL) return fault;
  // A negative count (32768 and up as unsigned) is a table that cannot be allocated.
  if (song->m_trackCount >= 0) {
    song->m_tracks = static_cast<TrackCursor*>(
        std::calloc(song->m_trackCount > 0 ? song->m_trackCount : 1, sizeof(TrackCursor)));
  }
  if (song->m_tracks == NULL) {
    ReleaseSong(song);
    return kAllocationFailed;
  }
  fault = ReadTracks(file, song, message, messageSize);
  if (fault != NULL) ReleaseSong(song);
  return fault;
}

// Checks that `count` bytes follow the cursor and skips them; at a shortfall the cursor stops at
// the end and 0 is returned.
int SkipBytes(const BYTE** cursor, const BYTE* end, LONG count) {
  if (count > end - *cursor) {
    *cursor = end;
    return 0;
  }
  *cursor += count;
  return 1;
}

}  // namespace

LPCSTR ReadMidiFile(LPCSTR path, MidiSong* song) {
  static char message[256];
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return kOpenFailed;
  DWORD sizeHigh = 0;
  const DWORD size = GetFileSize(file, &sizeHigh);
  if (sizeHigh != 0 || size == INVALID_FILE_SIZE || size > MAX_SONG_BYTES) {
    CloseHandle(file);
    return kOpenFailed;
  }
  LPCSTR result = ReadSong(file, song, message, sizeof(message));
  CloseHandle(file);
  return result;
}

LPCSTR ValidateTrack(MidiSong*, TrackCursor* track, int trackIndex) {
  static char message[80];
  const BYTE* const start = track->data;
  const BYTE* const end = start + track->length;
  const BYTE* cursor = start;
  long long totalTicks = 0;
  BYTE runningStatus = 0;
  LPCSTR fault = NULL;
  track->totalTicks = 0;
  while (fault == NULL) {
    const LONG delta = ReadVarLen(&cursor, end);
    if (delta < 0) {
      fault = "Track %i Offset %i: Delta-time problem.";
      break;
    }
    totalTicks += delta;
    if (totalTicks > 2147483647) {
      fault = "Track %i Offset %i: Total ticks can't fit in integer.";
      break;
    }
    track->totalTicks = static_cast<LONG>(totalTicks);
    const int first = ReadTrackByte(&cursor, end);
    if (first < 0) {
      fault = "Track %i Offset %i: First byte problem.";
    } else if (first == 0xFF) {
      const int type = ReadTrackByte(&cursor, end);
      if (type < 0) {
        fault = "Track %i Offset %i: Second byte problem on meta-event.";
      } else if (type == 0x2F) {
        return NULL;
      } else {
        const bool textType = type <= 0x06 || type == 0x7F;
        const LONG length = ReadVarLen(&cursor, end);
        if (length < 0) {
          fault = textType ? "Track %i Offset %i: Variable-length problem on meta-event."
                           : "Track %i Offset %i: Length problem on meta-event.";
        } else if (!SkipBytes(&cursor, end, length)) {
          fault = textType ? "Track %i Offset %i: Variable-length data on meta-event."
                           : "Track %i Offset %i: Data problem on meta-event.";
        }
      }
    } else if (first == 0xF0 || first == 0xF7) {
      const LONG length = ReadVarLen(&cursor, end);
      if (length < 0) {
        fault = "Track %i Offset %i: Variable-length problem on SysEx message.";
      } else if (!SkipBytes(&cursor, end, length)) {
        fault = "Track %i Offset %i Variable-Length data on SysEx message.";
      }
    } else if (first >= 0xF1) {
      fault = "Track %i Offset %i: Incorrect first byte.";
    } else {
      if (first >= 0x80) {
        runningStatus = static_cast<BYTE>(first);
        const int data1 = ReadTrackByte(&cursor, end);
        if (data1 < 0 || data1 >= 0x80)
          fault = "Track %i Offset %i: Message first data byte problem.";
      }
      if (fault == NULL && (runningStatus < 0xC0 || runningStatus > 0xDF)) {
        const int data2 = ReadTrackByte(&cursor, end);
        if (data2 < 0 || data2 >= 0x80) {
          fault = "Track %i Offset %i: Message second data byte problem.";
        }
      }
    }
  }
  std::snprintf(message, sizeof(message), fault, trackIndex, static_cast<int>(cursor - start));
  return message;
}

void ReleaseSong(MidiSong* song) {
  if (song->m_tracks != NULL) {
    for (int index = 0; index < song->m_trackCount; ++index) {
      std::free(song->m_tracks[index].data);
      song->m_tracks[index].data = NULL;
    }
  }
  std::free(song->m_tracks);
  song->m_tracks = NULL;
}

int ReadTrackByte(const BYTE** cursor, const BYTE* end) {
  if (*cursor >= end) return -1;
  return *(*cursor)++;
}

LONG ReadVarLen(const BYTE** cursor, const BYTE* end) {
  LONG value = 0;
  for (;;) {
    const int byte = ReadTrackByte(cursor, end);
    if (byte < 0 || value > 0x7FFFFF) return -1;
    value = value << 7 | (byte & 0x7F);
    if (byte < 0x80) return value;
  }
}
