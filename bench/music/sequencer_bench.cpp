// One timer period of the sequencer with 16 live tracks, each with a message due about every
// other period, sent through midiOutShortMsg to a silent device; against a reference that sends
// the same messages straight to the device. Target: at most 20 microseconds a period.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "music/sequencer.h"
#include "platform/host/backend.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<BYTE>;

const int TRACKS = 16;
const int NOTES = 20000;  // note-on, note-off pairs per track, every 2 ticks

void Put32(Bytes& bytes, DWORD value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(BYTE(value >> shift));
}

// 16 tracks of 480 ticks a quarter at 120 beats a minute (0.96 ticks a period): each track has a
// message every 2 ticks.
std::string WriteDenseSong() {
  Bytes song = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, TRACKS, 0x01, 0xE0};
  for (int track = 0; track < TRACKS; ++track) {
    Bytes events = {0x00, BYTE(0x90 | track), 0x3C, 0x40};
    for (int note = 0; note < NOTES; ++note) {
      const BYTE key = BYTE(0x30 + (note + track) % 24);
      events.insert(events.end(), {0x02, key, 0x00, 0x02, BYTE(key + 1), 0x40});
    }
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    song.insert(song.end(), {'M', 'T', 'r', 'k'});
    Put32(song, static_cast<DWORD>(events.size()));
    song.insert(song.end(), events.begin(), events.end());
  }
  const std::string path = "/tmp/sequencer_bench_" + std::to_string(getpid()) + ".mid";
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(song.data(), 1, song.size(), file);
  std::fclose(file);
  return path;
}

// Rewinds well before any track could end, so that every period has 16 live tracks.
bool NearTheEnd(const MidiSong& song) {
  const TrackCursor& track = song.m_tracks[0];
  return track.cursor + 64 > track.data + track.length;
}

void BM_TimerPeriodWith16LiveTracks(benchmark::State& state) {
  static MidiEngine engine;
  const std::string path = WriteDenseSong();
  if (ReadMidiFile(path.c_str(), &engine.m_song) != nullptr ||
      midiOutOpen(&engine.m_hMidiOut, 0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    state.SkipWithError("cannot load the song or open the device");
    return;
  }
  std::remove(path.c_str());
  engine.m_timerPeriod = 1;
  Rewind(&engine);
  const DWORD message = 0x403C90;
  Clock::duration periods{}, reference{};
  long long sent = 0;
  for (auto _ : state) {
    if (NearTheEnd(engine.m_song)) Rewind(&engine);
    const BYTE* before = engine.m_song.m_tracks[0].cursor;
    Clock::time_point start = Clock::now();
    SequencerTimerProc(0, 0, reinterpret_cast<DWORD_PTR>(&engine), 0, 0);
    periods += Clock::now() - start;
    // About one message per track every other period: the reference sends the same number.
    const int messages = engine.m_song.m_tracks[0].cursor != before ? TRACKS : 0;
    sent += messages;
    start = Clock::now();
    for (int i = 0; i < messages; ++i) midiOutShortMsg(engine.m_hMidiOut, message);
    reference += Clock::now() - start;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["period_us"] =
      std::chrono::duration<double, std::micro>(periods).count() / iterations;
  state.counters["reference_us"] =
      std::chrono::duration<double, std::micro>(reference).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(periods).count() /
                            std::chrono::duration<double>(reference).count();
  state.counters["messages_per_period"] = sent / iterations;
  state.counters["target_period_us"] = 20;
  midiOutClose(engine.m_hMidiOut);
  engine.m_hMidiOut = NULL;
  ReleaseSong(&engine.m_song);
}
BENCHMARK(BM_TimerPeriodWith16LiveTracks)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  host::Select("null");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
