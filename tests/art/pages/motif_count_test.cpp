// The motif count over page sources: shared symbols and drawings of the motif alike, and the
// small fillers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes `pages` page sources with the same body under names of this process's own, runs the
// count over them and removes them; returns the tool's exit status.
int CountOver(int pages, const std::string& body) {
  std::string command = std::string(COUNT_MOTIFS) + " >/dev/null";
  std::vector<std::string> paths;
  for (int i = 0; i < pages; ++i) {
    paths.push_back(testing::TempDir() + "motif_" + std::to_string(getpid()) + "_" +
                    std::to_string(i) + ".svg");
    std::ofstream(paths.back()) << "<svg xmlns=\"http://www.w3.org/2000/svg\">" << body << "</svg>";
    command += " " + paths.back();
  }
  const int status = std::system(command.c_str());
  for (const std::string& path : paths) std::remove(path.c_str());
  return status;
}

TEST(MotifCount, OnePageMoreThanAMotifMaySitOnFailsWhetherSharedOrDrawnAgain) {
  struct Case {
    const char* what;
    int most;
    const char* body;
  };
  const Case cases[] = {
      {"the shared sun", 8, "<use href=\"motifs.svg#sun\" x=\"90\" y=\"80\"/>"},
      {"the shared cloud", 8, "<use href=\"motifs.svg#cloud\" x=\"90\" y=\"80\"/>"},
      {"a sun drawn with eight rays", 8,
       "<circle cx=\"90\" cy=\"76\" r=\"40\"/><path fill=\"none\" d=\"M90 20 V6 M90 132 V146 "
       "M34 76 H20 M146 76 H160 M50 36 L40 26 M130 36 L140 26 M50 116 L40 126 M130 116 L140 "
       "126\"/>"},
      {"a cloud drawn again", 8,
       "<path d=\"M300 110 C274 110 270 76 298 74 C300 46 340 38 356 60 C372 36 416 44 416 74 "
       "C442 74 442 110 416 110 Z\"/>"},
      {"a daisy", 4,
       "<g><circle cx=\"0\" cy=\"-20\" r=\"13\"/><circle cx=\"19\" cy=\"-6\" r=\"13\"/>"
       "<circle cx=\"12\" cy=\"16\" r=\"13\"/> <circle cx=\"-12\" cy=\"16\" r=\"13\"/>"
       "<circle cx=\"-19\" cy=\"-6\" r=\"13\"/><circle cx=\"0\" cy=\"0\" r=\"12\"/></g>"},
      {"two birds", 4,
       "<path fill=\"none\" d=\"M60 70 Q72 58 84 70 Q96 58 108 70 M110 104 Q122 92 134 104 Q146 "
       "92 158 104\"/>"},
      {"two rounder birds", 4,
       "<path fill=\"none\" d=\"M60 70 C70 56 84 56 92 70 C100 56 114 56 124 70 M140 120 C148 "
       "110 158 110 164 120 C170 110 180 110 188 120\"/>"},
      {"a crescent moon", 4, "<path d=\"M98 44 A42 42 0 1 0 98 128 A56 56 0 0 1 98 44 Z\"/>"},
      {"a four-pane window", 4,
       "<rect x=\"40\" y=\"40\" width=\"140\" height=\"120\" rx=\"6\"/>\n    <path "
       "fill=\"none\" d=\"M110 40 V160 M40 100 H180\"/>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountOver(c.most, c.body), 0) << c.what;
    EXPECT_NE(CountOver(c.most + 1, c.body), 0) << c.what;
  }
  // Look-alikes: an egg (a closed shape of four curves, not a cloud), one hump pair (a tuft of
  // hair), a figure eight of two arcs of one sweep, six circles in a row and a fish's body.
  const char* alike[] = {
      "<path d=\"M90 540 C56 540 46 510 52 486 C58 456 74 436 90 436 C106 436 122 456 128 486 "
      "C134 510 124 540 90 540 Z\"/>",
      "<path fill=\"none\" d=\"M360 40 C377 20 394 20 400 40 C405 20 422 20 439 40\"/>",
      "<path d=\"M262.9 383.9 A15.3 15.3 0 1 1 283.2 383.9 A17.1 17.1 0 1 1 262.9 383.9 Z\"/>",
      "<circle cx=\"10\" cy=\"10\" r=\"8\"/><circle cx=\"30\" cy=\"10\" r=\"8\"/><circle "
      "cx=\"50\" cy=\"10\" r=\"8\"/><circle cx=\"70\" cy=\"10\" r=\"8\"/><circle cx=\"90\" "
      "cy=\"10\" r=\"8\"/><circle cx=\"110\" cy=\"10\" r=\"8\"/>",
      "<path d=\"M700 100 C720 70 770 70 790 100 C770 130 720 130 700 100 M1 1\"/>",
  };
  for (const char* body : alike) EXPECT_EQ(CountOver(9, body), 0) << body;
}

}  // namespace
