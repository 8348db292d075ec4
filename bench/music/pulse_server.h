// A PulseAudio server of the benchmark's own, in a runtime folder of its own, whose one output is
// a null sink: it plays by the system's steady clock, as a sound card plays by its crystal, and its
// monitor records what it played.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class PulseServer {
 public:
  explicit PulseServer(const std::filesystem::path& folder);
  ~PulseServer();
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  bool Ready() const { return ready_; }
  // The variables that send a program's SDL audio to this server.
  std::vector<std::pair<std::string, std::string>> ClientEnvironment() const;
  // Records the sink's monitor to `file` (44100 Hz stereo float) until StopRecording.
  pid_t StartRecording(const std::filesystem::path& file) const;
  static void StopRecording(pid_t recorder);

 private:
  std::filesystem::path folder_;
  pid_t server_ = -1;
  bool ready_ = false;
};
