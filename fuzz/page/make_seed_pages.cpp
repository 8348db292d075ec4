// Writes the seed corpus of the page file fuzzer: a valid 1-bit page and a valid 8-bit page.
#include <string>

#include "tests/page/page_file_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  using namespace page_file;
  const std::string directory = argv[1];
  WriteBytes(directory + "/mono.QL2",
             MonoPageFile(WIDTH, HEIGHT, [](int x, int y) { return x % 16 != 0 && y % 16 != 0; }));
  WriteBytes(directory + "/index.QL2",
             IndexPageFile(WIDTH, HEIGHT, PagePixels(WIDTH, HEIGHT, [](int x, int y) {
                             return x % 16 == 0 || y % 16 == 0 ? 0 : 225 - (x / 16 + y / 16) % 225;
                           })));
  return 0;
}
