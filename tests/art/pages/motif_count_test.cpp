// The motif count over page sources: shared symbols and drawings of the motif alike.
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

TEST(MotifCount, MoreThanEightPagesWithOneMotifFailWhetherSharedOrDrawnAgain) {
  struct Case {
    const char* what;
    const char* body;
  };
  const Case cases[] = {
      {"the shared sun", "<use href=\"motifs.svg#sun\" x=\"90\" y=\"80\"/>"},
      {"the shared cloud", "<use href=\"motifs.svg#cloud\" x=\"90\" y=\"80\"/>"},
      {"a sun drawn with eight rays",
       "<circle cx=\"90\" cy=\"76\" r=\"40\"/><path fill=\"none\" d=\"M90 20 V6 M90 132 V146 "
       "M34 76 H20 M146 76 H160 M50 36 L40 26 M130 36 L140 26 M50 116 L40 126 M130 116 L140 "
       "126\"/>"},
      {"a cloud drawn again",
       "<path d=\"M300 110 C274 110 270 76 298 74 C300 46 340 38 356 60 C372 36 416 44 416 74 "
       "C442 74 442 110 416 110 Z\"/>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountOver(8, c.body), 0) << c.what;
    EXPECT_NE(CountOver(9, c.body), 0) << c.what;
  }
  // An egg is a closed shape of four curves too, but not a cloud.
  EXPECT_EQ(CountOver(9,
                      "<path d=\"M90 540 C56 540 46 510 52 486 C58 456 74 436 90 436 C106 436 "
                      "122 456 128 486 C134 510 124 540 90 540 Z\"/>"),
            0);
}

}  // namespace
