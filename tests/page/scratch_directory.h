// A fresh directory that is the current directory for one test, and reading the log written there.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

class ScratchDirectory {
 public:
  ScratchDirectory() : m_previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillo-test-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
    std::filesystem::current_path(m_path);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(m_previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_previous;
  std::filesystem::path m_path;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The lines of "log.txt" in the current directory, each without its "<tenths>:  " time stamp or a
// carriage return at its end; empty lines are left out.
inline std::vector<std::string> LoggedMessages() {
  std::vector<std::string> messages;
  std::istringstream log(ReadWholeFile("log.txt"));
  std::string line;
  while (std::getline(log, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string::size_type stamp = line.find(":  ");
    bool stamped =
        stamp != std::string::npos && stamp > 0 && line.find_first_not_of("-0123456789") == stamp;
    messages.push_back(stamped ? line.substr(stamp + 3) : line);
  }
  return messages;
}
