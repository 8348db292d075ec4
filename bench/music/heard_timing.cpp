// When the program's music is heard: it plays a song of short wood-block clicks every 200 ms (a
// grid that falls between the synthesizer's blocks), and the clicks' onsets are found in what was
// played. A straight line through the onsets is the grid; what is left after it is the timing
// error of what is heard, while the latency, a constant, is in the line's offset. A click's step
// from the one before, against the line's, shows the jitter alone. The reference, in the same run
// and the same way, is FluidSynth alone playing the song with its own player, timed by the samples
// it renders. Target: onsets within 0.1 ms of the grid.
// Each is heard on two outputs. SDL's disk driver writes a file by its own thread's sleeps: the
// line's slope is that clock, a few per cent off, and it falls behind whenever its thread is held
// up, and stays behind, which a program timed by the clock shows as a drift from the line. A null
// sink of a PulseAudio server of the benchmark's own plays by the steady clock, as a sound card
// plays by its crystal, and its monitor is recorded; there a client that does not deliver in time
// is heard late from then on, as on a card.
//   music_heard_timing PROGRAM FLUIDSYNTH_ALONE PRISTINE_DATA_DIRECTORY [PAIRS]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "bench/music/played_audio.h"
#include "bench/music/pulse_server.h"
#include "tests/support/fresh_data.h"
#include "tests/support/x_display.h"

namespace fs = std::filesystem;

namespace {

constexpr double kRate = 44100;
constexpr int kClicks = 75;
constexpr double kGridMs = 200;

// 480 ticks a quarter at 120 a minute: a click (note 76 on the drum channel) every 192 ticks.
void WriteClickSong(const fs::path& path) {
  std::vector<unsigned char> events;
  for (int click = 0; click < kClicks; ++click) {
    if (click == 0) {
      events.push_back(0x00);
    } else {
      events.insert(events.end(), {0x81, 0x10});  // 144 ticks after the note-off
    }
    events.insert(events.end(), {0x99, 76, 127, 0x30, 0x89, 76, 0x00});  // off 48 ticks later
  }
  events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<unsigned char> song = {'M', 'T', 'h',  'd',  0,   0,   0,   6,   0, 0,
                                     0,   1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0};
  song.push_back(static_cast<unsigned char>(events.size() >> 8));
  song.push_back(static_cast<unsigned char>(events.size()));
  song.insert(song.end(), events.begin(), events.end());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(song.data()), song.size());
}

// The first sample of every click: above a tenth of the peak after 100 ms below it.
std::vector<double> Onsets(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  std::vector<double> onsets;
  long lastLoud = -100000;
  for (long i = 0; i < static_cast<long>(samples.size()); ++i) {
    if (std::fabs(samples[i]) <= peak / 10) continue;
    if (i - lastLoud > kRate / 10) onsets.push_back(static_cast<double>(i));
    lastLoud = i;
  }
  return onsets;
}

struct Fit {
  int clicks = 0;
  double worstMs = 0;
  double worstStepMs = 0;  // the largest difference of one click's step from the line's
  double gridMs = 0;       // the line's step, in the file's samples
};

// Fits a line through the clicks of one pass of the song after its first four seconds, in which
// the program's sample clock settles.
Fit FitGrid(const std::vector<double>& onsets) {
  std::vector<double> used;
  for (size_t i = 20; i < onsets.size() && used.size() < kClicks - 25; ++i) {
    const double step = onsets[i] - onsets[i - 1];
    if (!used.empty() && std::fabs(step - kGridMs * kRate / 1000) > 0.1 * kGridMs * kRate / 1000) {
      break;
    }
    used.push_back(onsets[i]);
  }
  Fit fit;
  fit.clicks = static_cast<int>(used.size());
  if (used.size() < 10) return fit;
  const double n = static_cast<double>(used.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < used.size(); ++i) {
    sx += i;
    sy += used[i];
    sxx += static_cast<double>(i) * i;
    sxy += i * used[i];
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const double offset = (sy - slope * sx) / n;
  for (size_t i = 0; i < used.size(); ++i) {
    fit.worstMs = std::max(fit.worstMs, std::fabs(used[i] - offset - slope * i) * 1000 / kRate);
  }
  fit.gridMs = slope * 1000 / kRate;
  for (size_t i = 1; i < used.size(); ++i) {
    fit.worstStepMs =
        std::max(fit.worstStepMs, std::fabs(used[i] - used[i - 1] - slope) * 1000 / kRate);
  }
  return fit;
}

Fit Analyse(const fs::path& audio) {
  const Fit fit = FitGrid(Onsets(LeftChannel(audio)));
  fs::remove(audio);
  return fit;
}

Fit MeasureOnDisk(const XDisplay& server, const std::vector<std::string>& command,
                  const fs::path& data) {
  const fs::path audio = data / "audio.raw";
  const pid_t child = StartWithDiskAudio(server, command, data, audio);
  std::this_thread::sleep_for(std::chrono::seconds(15));
  StopProcess(child);
  return Analyse(audio);
}

// The sink's monitor is recorded from before the program starts until after it stops.
Fit MeasureOnPulse(const XDisplay& server, const PulseServer& pulse,
                   const std::vector<std::string>& command, const fs::path& data) {
  const fs::path audio = data / "recording.raw";
  const pid_t recorder = pulse.StartRecording(audio);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const pid_t child = StartWithAudio(server, command, data, pulse.ClientEnvironment());
  std::this_thread::sleep_for(std::chrono::seconds(15));
  StopProcess(child);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  PulseServer::StopRecording(recorder);
  return Analyse(audio);
}

void PrintPair(int pair, const char* output, const Fit& heard, const Fit& alone) {
  std::printf(
      "pair %d, %s: program %d clicks, worst %.3f ms off the grid (grid step %.2f ms in the file, "
      "worst step %.3f ms off it); FluidSynth alone %d clicks, worst %.3f ms (step %.2f ms, "
      "worst step %.3f ms off it)\n",
      pair, output, heard.clicks, heard.worstMs, heard.gridMs, heard.worstStepMs, alone.clicks,
      alone.worstMs, alone.gridMs, alone.worstStepMs);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PROGRAM FLUIDSYNTH_ALONE PRISTINE_DATA_DIRECTORY [PAIRS]\n",
                 argv[0]);
    return 2;
  }
  const int pairs = argc > 4 ? std::atoi(argv[4]) : 5;
  XDisplay server;
  if (!server.Ready()) return 1;
  const fs::path data =
      fs::temp_directory_path() / ("music_heard_timing_" + std::to_string(getpid()));
  MakeFreshDataDirectory(data, argv[3]);
  WriteClickSong(data / "quill2.mid");
  const std::vector<std::string> program{fs::absolute(argv[1]).string()};
  const std::vector<std::string> reference{fs::absolute(argv[2]).string(), ProgramSoundFont(),
                                           (data / "quill2.mid").string()};
  PulseServer pulse(data.string() + ".pulse");
  if (!pulse.Ready()) {
    std::fprintf(stderr, "the PulseAudio server did not start\n");
    return 1;
  }
  double worstOnDisk[2] = {0, 0}, worstOnPulse[2] = {0, 0};  // program, FluidSynth alone
  for (int pair = 1; pair <= pairs; ++pair) {
    const Fit heard = MeasureOnDisk(server, program, data);
    const Fit alone = MeasureOnDisk(server, reference, data);
    PrintPair(pair, "disk driver", heard, alone);
    const Fit heardSteady = MeasureOnPulse(server, pulse, program, data);
    const Fit aloneSteady = MeasureOnPulse(server, pulse, reference, data);
    PrintPair(pair, "PulseAudio null sink", heardSteady, aloneSteady);
    for (const Fit& fit : {heard, alone, heardSteady, aloneSteady}) {
      if (fit.clicks < 10) {
        std::fprintf(stderr, "the clicks were not heard\n");
        return 1;
      }
    }
    worstOnDisk[0] = std::max(worstOnDisk[0], heard.worstMs);
    worstOnDisk[1] = std::max(worstOnDisk[1], alone.worstMs);
    worstOnPulse[0] = std::max(worstOnPulse[0], heardSteady.worstMs);
    worstOnPulse[1] = std::max(worstOnPulse[1], aloneSteady.worstMs);
  }
  fs::remove_all(data);
  std::printf(
      "heard onsets off the grid, worst: disk driver: program %.3f ms, FluidSynth alone %.3f ms; "
      "PulseAudio null sink: program %.3f ms, FluidSynth alone %.3f ms (target at most 0.1 ms)\n",
      worstOnDisk[0], worstOnDisk[1], worstOnPulse[0], worstOnPulse[1]);
  return 0;
}
