// How close to their due times the sequencer sends its messages when the multimedia timer
// drives it: a song of a message every 7 ms for 3 s plays into the recording device, and the due
// time that each message carries (its timer period's, by which the outputs schedule it) is
// compared with the song's due time (the song's start plus its tick times the tempo). The timer
// runs due periods in bursts, so the time each message was handed over lags its period by up to a
// burst; that lag is reported too. The reference, in the same run, is a thread that just sleeps
// to each due time. Target: the 99th percentile of the carried due time's distance from the
// song's is at most 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "music/midi_device.h"
#include "music/sequencer.h"
#include "platform/host/backend.h"
#include "platform/host/recording/midi_record.h"

namespace {

using Clock = std::chrono::steady_clock;

// 480 ticks a quarter at 500000 us: a tick is 1.0417 ms, so due times fall between periods.
const int DIVISION = 480;
const double TICK_MICROS = 500000.0 / DIVISION;
const int STEP_TICKS = 7;
const int MESSAGES = 430;

std::string WriteSteadySong() {
  std::vector<BYTE> events = {0x00, 0x90, 0x3C, 0x40};
  for (int i = 1; i < MESSAGES; ++i) {
    events.insert(events.end(), {STEP_TICKS, 0x3C, BYTE(i & 1 ? 0 : 0x40)});
  }
  events.insert(events.end(), {0x7F, 0xFF, 0x2F, 0x00});
  const char header[] = "MThd\0\0\0\6\0\0\0\1";
  std::vector<BYTE> song(header, header + 12);
  song.insert(song.end(), {BYTE(DIVISION >> 8), BYTE(DIVISION), 'M', 'T', 'r', 'k', 0, 0,
                           BYTE(events.size() >> 8), BYTE(events.size())});
  song.insert(song.end(), events.begin(), events.end());
  const std::string path = "/tmp/dispatch_timing_bench_" + std::to_string(getpid()) + ".mid";
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(song.data(), 1, song.size(), file);
  std::fclose(file);
  return path;
}

double Percentile99(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(0.99 * (values.size() - 1))];
}

// Distances in ms of the recorded messages' carried due times from the song's due times. The
// song's start is the earliest start that the due times allow (no period comes before its time),
// so that a late first message does not shift every due time. `lags` gets each message's hand-over
// time after its carried due time.
std::vector<double> SequencerDistances(std::vector<double>* lags) {
  std::vector<int64_t> due;
  for (const host::MidiEvent& event : host::RecordedMidi()) {
    if (event.kind == host::MidiEventKind::Message && (event.message & 0xFF) == 0x90) {
      due.push_back(event.dueMicros);
      lags->push_back((event.micros - event.dueMicros) / 1000.0);
    }
  }
  if (due.size() > MESSAGES) due.resize(MESSAGES);
  std::vector<double> distances;
  if (due.empty()) return distances;
  double start = due[0];
  for (size_t i = 0; i < due.size(); ++i) {
    start = std::min(start, due[i] - i * STEP_TICKS * TICK_MICROS);
  }
  for (size_t i = 0; i < due.size(); ++i) {
    distances.push_back((due[i] - (start + i * STEP_TICKS * TICK_MICROS)) / 1000.0);
  }
  return distances;
}

std::vector<double> ReferenceDistances() {
  std::vector<double> distances;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < MESSAGES; ++i) {
    const Clock::time_point due =
        start + std::chrono::microseconds(static_cast<int64_t>(i * STEP_TICKS * TICK_MICROS));
    std::this_thread::sleep_until(due);
    distances.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
  }
  return distances;
}

void BM_DispatchAgainstSleepingToEachDueTime(benchmark::State& state) {
  const std::string path = WriteSteadySong();
  double sequencer = 0, reference = 0, worst = 0, lag = 0;
  for (auto _ : state) {
    static MidiEngine engine;
    OpenDevice(&engine);
    host::ClearRecordedMidi();
    LoadMidiFile(&engine, path.c_str());
    Sleep(static_cast<DWORD>(MESSAGES * STEP_TICKS * TICK_MICROS / 1000) + 100);
    CloseDevice(&engine);
    std::vector<double> lags;
    const std::vector<double> distances = SequencerDistances(&lags);
    if (distances.size() != MESSAGES) {
      state.SkipWithError("the song did not play in full");
      break;
    }
    sequencer = Percentile99(distances);
    worst = *std::max_element(distances.begin(), distances.end());
    lag = Percentile99(lags);
    reference = Percentile99(ReferenceDistances());
  }
  std::remove(path.c_str());
  state.counters["sequencer_p99_ms"] = sequencer;
  state.counters["sequencer_max_ms"] = worst;
  state.counters["handover_lag_p99_ms"] = lag;
  state.counters["reference_p99_ms"] = reference;
  state.counters["target_p99_ms"] = 2;
}
BENCHMARK(BM_DispatchAgainstSleepingToEachDueTime)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  host::Select("record");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
