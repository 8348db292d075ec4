#include "tests/e2e/file_bytes.h"

#include <fstream>
#include <iterator>

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}
