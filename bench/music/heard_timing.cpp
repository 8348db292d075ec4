// When the program's music is heard: it plays a song of short wood-block clicks every 200 ms (a
// grid that falls between the synthesizer's blocks), its audio rendered to a file by SDL's disk
// driver, and the clicks' onsets are found in that file. A straight line through the onsets is the
// grid (its slope is the disk driver's own clock, which runs a few per cent off); what is left
// after it is the timing error of what is heard, while the latency, a constant, is in the line's
// offset. A click's step from the one before, against the line's, shows the jitter alone: the
// disk driver falls behind the clock whenever its thread is held up, and stays behind, which a
// program timed by the clock shows as a drift from the line. The reference, in the same run and the
// same way, is FluidSynth alone playing the song with its own player, timed by the samples it
// renders. Target: onsets within 0.1 ms of the grid.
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

Fit Measure(const XDisplay& server, const std::vector<std::string>& command, const fs::path& data) {
  const fs::path audio = data / "audio.raw";
  const pid_t child = StartWithDiskAudio(server, command, data, audio);
  std::this_thread::sleep_for(std::chrono::seconds(15));
  StopProcess(child);
  const Fit fit = FitGrid(Onsets(LeftChannel(audio)));
  fs::remove(audio);
  return fit;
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
  double worstProgram = 0, worstReference = 0;
  for (int pair = 0; pair < pairs; ++pair) {
    const Fit heard = Measure(server, program, data);
    const Fit alone = Measure(server, reference, data);
    std::printf(
        "pair %d: program %d clicks, worst %.3f ms off the grid (grid step %.2f ms in the file, "
        "worst step %.3f ms off it); FluidSynth alone %d clicks, worst %.3f ms (step %.2f ms, "
        "worst step %.3f ms off it)\n",
        pair + 1, heard.clicks, heard.worstMs, heard.gridMs, heard.worstStepMs, alone.clicks,
        alone.worstMs, alone.gridMs, alone.worstStepMs);
    std::fflush(stdout);
    if (heard.clicks < 10 || alone.clicks < 10) {
      std::fprintf(stderr, "the clicks were not heard\n");
      return 1;
    }
    worstProgram = std::max(worstProgram, heard.worstMs);
    worstReference = std::max(worstReference, alone.worstMs);
  }
  fs::remove_all(data);
  std::printf(
      "heard onsets off the grid, worst: program %.3f ms, FluidSynth alone %.3f ms "
      "(target at most 0.1 ms)\n",
      worstProgram, worstReference);
  return 0;
}
