// The whole program idling on its intro screen with the music playing, synthesis included (SDL's
// disk audio driver renders the output to a file in real time), against FluidSynth alone playing
// the same tune through the same driver, both on an X server of their own, in interleaved pairs:
// the processor time each takes as a share of one core, with the program's multimedia timer thread
// and audio thread. Target: the program at most 1.2 x the reference.
//   music_idle_cpu PROGRAM FLUIDSYNTH_ALONE PRISTINE_DATA_DIRECTORY [SECONDS [PAIRS]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "bench/music/played_audio.h"
#include "tests/support/fresh_data.h"
#include "tests/support/x_display.h"

namespace fs = std::filesystem;

namespace {

struct Run {
  double cpuPercent = 0;
  double timerPercent = 0;
  double audioPercent = 0;
  bool audible = false;
};

Run Measure(const XDisplay& server, const std::vector<std::string>& command, const fs::path& data,
            int seconds) {
  const fs::path audio = data / "audio.raw";
  const pid_t child = StartWithDiskAudio(server, command, data, audio);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double before = ProcessorSeconds(child);
  const double timerBefore = ThreadSeconds(child, "mmtimer");
  const double audioBefore = ThreadSeconds(child, "SDLAudio");
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double used = ProcessorSeconds(child) - before;
  const double timer = ThreadSeconds(child, "mmtimer") - timerBefore;
  const double audioThread = ThreadSeconds(child, "SDLAudio") - audioBefore;
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  StopProcess(child);
  Run run{100 * used / elapsed, 100 * timer / elapsed, 100 * audioThread / elapsed, false};
  for (float sample : LeftChannel(audio)) run.audible = run.audible || sample != 0;
  fs::remove(audio);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: %s PROGRAM FLUIDSYNTH_ALONE PRISTINE_DATA_DIRECTORY [SECONDS [PAIRS]]\n",
                 argv[0]);
    return 2;
  }
  const int seconds = argc > 4 ? std::atoi(argv[4]) : 30;
  const int pairs = argc > 5 ? std::atoi(argv[5]) : 5;
  XDisplay server;
  if (!server.Ready()) return 1;
  const fs::path data = fs::temp_directory_path() / "music_idle_cpu";
  MakeFreshDataDirectory(data, argv[3]);
  const std::vector<std::string> program{fs::absolute(argv[1]).string()};
  const std::vector<std::string> reference{fs::absolute(argv[2]).string(), ProgramSoundFont(),
                                           (data / "quill2.mid").string()};
  std::vector<double> ratios;
  for (int pair = 0; pair < pairs; ++pair) {
    const Run music = Measure(server, program, data, seconds);
    const Run alone = Measure(server, reference, data, seconds);
    if (!music.audible || !alone.audible) {
      std::fprintf(stderr, "the music was not heard in the audio output\n");
      return 1;
    }
    ratios.push_back(music.cpuPercent / alone.cpuPercent);
    std::printf(
        "pair %d: program %.2f %% of one core (timer thread %.2f %%, audio thread %.2f %%); "
        "FluidSynth + SDL alone %.2f %%; ratio %.2f\n",
        pair + 1, music.cpuPercent, music.timerPercent, music.audioPercent, alone.cpuPercent,
        ratios.back());
  }
  fs::remove_all(data);
  std::sort(ratios.begin(), ratios.end());
  std::printf(
      "idle with music against FluidSynth + SDL alone: ratio %.2f to %.2f, median %.2f "
      "(target at most 1.2)\n",
      ratios.front(), ratios.back(), ratios[ratios.size() / 2]);
  return 0;
}
