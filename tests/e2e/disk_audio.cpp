#include "tests/e2e/disk_audio.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

std::vector<std::string> DiskAudio::Environment() const {
  return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + path_};
}

long DiskAudio::Size() const {
  struct stat info;
  return stat(path_.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

float DiskAudio::Peak(long from, long to) const {
  std::ifstream file(path_, std::ios::binary);
  file.seekg(from);
  std::vector<float> samples(static_cast<size_t>(std::max(to - from, 0L)) / sizeof(float));
  file.read(reinterpret_cast<char*>(samples.data()), samples.size() * sizeof(float));
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

bool DiskAudio::WaitForSound(float level, double seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    const long size = Size() / kFrameBytes * kFrameBytes;
    if (size >= kSecond && Peak(size - kSecond, size) > level) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}
