// check_tune_loop <song.mid>: reads a Standard MIDI File as the program would and prints how much
// near-silence its loop leaves (from the last pitched note-off to the song's end, and from the
// start to the first pitched note-on) beside the longest such stretch inside the song; exits
// non-zero if the file is not well formed or the loop leaves kLoopGapLimit or more.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/tune/loop_gap.h"
#include "art/tune/smf_check.h"

namespace quillo_art {
namespace {

constexpr double kLoopGapLimit = 0.25;  // seconds: under half a beat at 104 a minute

int Run(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  Smf smf;
  std::string fault = bytes.empty() ? "cannot read it" : CheckSmf(bytes, &smf);
  if (fault.empty() && smf.tracks.empty()) fault = "no track";
  if (!fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), fault.c_str());
    return 1;
  }
  const LoopGap gap = MeasureLoopGap(smf);
  const bool tooLong = gap.Seconds() >= kLoopGapLimit;
  std::printf(
      "%s: %.2f s; the loop leaves %.3f s without a pitched note (%.3f s at the end, %.3f s at "
      "the start), the longest stretch inside %.3f s; limit under %.2f s%s\n",
      path.c_str(), gap.songSeconds, gap.Seconds(), gap.endSeconds, gap.startSeconds,
      gap.longestInside, kLoopGapLimit, tooLong ? "  FAILED" : "");
  return tooLong ? 1 : 0;
}

}  // namespace
}  // namespace quillo_art

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_tune_loop <song.mid>\n");
    return 2;
  }
  return quillo_art::Run(argv[1]);
}
