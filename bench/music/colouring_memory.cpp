// The program's resident memory on the colouring screen with the music playing, against Tux
// Paint's on its drawing screen, both on an X server of their own with SDL's disk audio driver, in
// interleaved pairs: RSS and PSS from /proc. Targets: at most 60 MB with only the small General
// MIDI soundfont installed, at most 80 MB with the larger one beside it; the ratio to Tux Paint is
// printed.
//   music_colouring_memory PROGRAM PRISTINE_DATA_DIRECTORY [PAIRS]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/music/played_audio.h"
#include "tests/support/fresh_data.h"
#include "tests/support/x_display.h"

namespace fs = std::filesystem;

namespace {

// A field of a /proc file in kB ("VmRSS:", "Pss:"), in MB.
double Megabytes(const fs::path& file, const std::string& field) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + field.size()) / 1024;
  }
  return 0;
}

struct Memory {
  double rss = 0, pss = 0;
};

Memory Measure(const XDisplay& server, const std::vector<std::string>& command,
               const fs::path& folder, const std::string& keys, int settleSeconds) {
  const pid_t child = StartWithDiskAudio(server, command, folder, folder / "audio.raw");
  if (!keys.empty()) {
    const std::string press = "DISPLAY=" + server.Name() + " xdotool key " + keys;
    if (std::system(press.c_str()) != 0) std::fprintf(stderr, "xdotool failed\n");
  }
  std::this_thread::sleep_for(std::chrono::seconds(settleSeconds));
  const fs::path proc = "/proc/" + std::to_string(child);
  const Memory memory{Megabytes(proc / "status", "VmRSS:"),
                      Megabytes(proc / "smaps_rollup", "Pss:")};
  StopProcess(child);
  fs::remove(folder / "audio.raw");
  return memory;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM PRISTINE_DATA_DIRECTORY [PAIRS]\n", argv[0]);
    return 2;
  }
  const int pairs = argc > 3 ? std::atoi(argv[3]) : 5;
  const bool both = fs::exists("/usr/share/sounds/sf2/FluidR3_GM.sf2") &&
                    fs::exists("/usr/share/sounds/sf2/TimGM6mb.sf2");
  const double target = both ? 80 : 60;
  XDisplay server;
  if (!server.Ready()) return 1;
  const fs::path data = fs::temp_directory_path() / ("music_memory_" + std::to_string(getpid()));
  MakeFreshDataDirectory(data, argv[2]);
  // Tux Paint with a home of its own, so that it writes nothing of the user's.
  const fs::path home = data / "home";
  fs::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  const std::vector<std::string> program{fs::absolute(argv[1]).string()};
  const std::vector<std::string> reference{"/usr/bin/tuxpaint", "--nolockfile"};
  bool met = true;
  for (int pair = 0; pair < pairs; ++pair) {
    const Memory ours = Measure(server, program, data, "Return", 4);
    const Memory theirs = Measure(server, reference, home, "", 6);
    if (ours.rss == 0 || theirs.rss == 0) {
      std::fprintf(stderr, "a process ended before it was measured\n");
      return 1;
    }
    met = met && ours.rss <= target;
    std::printf(
        "pair %d: program %.1f MB RSS (%.1f MB PSS); Tux Paint %.1f MB RSS (%.1f MB PSS); "
        "ratio %.2f\n",
        pair + 1, ours.rss, ours.pss, theirs.rss, theirs.pss, ours.rss / theirs.rss);
  }
  fs::remove_all(data);
  std::printf(
      "resident memory on the colouring screen with the music, %s: target at most %.0f MB "
      "RSS, %s\n",
      both ? "both soundfonts installed" : "the small soundfont alone", target,
      met ? "met" : "not met");
  return 0;
}
