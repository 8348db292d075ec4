// The MIDI file reader over arbitrary file bytes, and for every file it accepts a few periods of
// the sequencer with no device. Track buffers hold exactly their bytes, so AddressSanitizer
// reports any read outside a track.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "music/midi_reader.h"
#include "music/sequencer.h"

namespace {

// A period of 1000 ms makes every period cover many ticks, so the few periods reach far into
// the tracks.
const UINT PERIOD_MS = 1000;
const int PERIODS = 16;

// The file the reader reads each input from, removed when the fuzzer ends.
struct InputFile {
  InputFile() : path("/tmp/midi_reader_fuzz_" + std::to_string(getpid()) + ".mid") {}
  ~InputFile() { std::remove(path.c_str()); }
  std::string path;
};

const std::string& InputPath() {
  static const InputFile file;
  return file.path;
}

bool AnyTrackLive(const MidiSong& song) {
  for (int index = 0; index < song.m_trackCount; ++index) {
    if (!song.m_tracks[index].ended) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  // No file is remembered and no device is open: the sends fail, and the end of a song does not
  // start the timer again.
  static MidiEngine engine;
  if (ReadMidiFile(InputPath().c_str(), &engine.m_song) != nullptr) return 0;
  engine.m_timerPeriod = PERIOD_MS;
  Rewind(&engine);
  for (int period = 0; period < PERIODS && AnyTrackLive(engine.m_song); ++period) {
    SequencerTimerProc(0, 0, reinterpret_cast<DWORD_PTR>(&engine), 0, 0);
  }
  ReleaseSong(&engine.m_song);
  return 0;
}
