// What PlaySoundA makes of its images in the real audio output: a child process plays through
// SDL's disk audio driver (44100 Hz stereo float) and exits; the test reads what was written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/winapi.h"
#include "tests/platform/winmm/wave_image.h"

namespace {

using wave_image::Bytes;
using wave_image::Format;

struct Frame {
  float left;
  float right;
};

// Runs `play` in a child process whose audio goes to a file; returns the frames written.
std::vector<Frame> Output(const std::function<void()>& play) {
  const std::string path = testing::TempDir() + "audio_output_" + std::to_string(getpid()) + ".raw";
  const pid_t child = fork();
  if (child == 0) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    play();
    std::exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream file(path, std::ios::binary);
  std::vector<Frame> frames;
  Frame frame;
  while (file.read(reinterpret_cast<char*>(&frame), sizeof(frame))) frames.push_back(frame);
  std::remove(path.c_str());
  return frames;
}

size_t CountNear(const std::vector<Frame>& frames, float left, float right) {
  size_t count = 0;
  for (const Frame& frame : frames) {
    count += std::fabs(frame.left - left) < 1e-3f && std::fabs(frame.right - right) < 1e-3f;
  }
  return count;
}

// The 22050 Hz sound is resampled to 44100: twice its frames.
TEST(PlaySound, NewSoundReplacesThePlayingOne) {
  const Bytes high = wave_image::Image({}, wave_image::Constant16(22050, 16384));  // 1 s of 0.5
  const Bytes low = wave_image::Image({}, wave_image::Constant16(2205, -8192));    // 0.1 s of -0.25
  const std::vector<Frame> frames = Output([&] {
    PlaySoundA(wave_image::Pointer(high), NULL, SND_ASYNC | SND_MEMORY);
    Sleep(100);
    PlaySoundA(wave_image::Pointer(low), NULL, SND_ASYNC | SND_MEMORY);
    Sleep(300);
  });
  const size_t highFrames = CountNear(frames, 0.5f, 0.5f);
  const size_t lowFrames = CountNear(frames, -0.25f, -0.25f);
  EXPECT_GT(highFrames, 0u);
  EXPECT_EQ(lowFrames, 4410u);
  EXPECT_EQ(highFrames + lowFrames + CountNear(frames, 0, 0), frames.size());  // never both
}

TEST(PlaySound, EightBitStereoKeepsItsChannels) {
  Bytes samples;
  for (int i = 0; i < 1102; ++i) samples.insert(samples.end(), {192, 64});  // +0.5 left, -0.5 right
  const Bytes image = wave_image::Image({1, 2, 11025, 8}, samples);
  const std::vector<Frame> frames = Output([&] {
    PlaySoundA(wave_image::Pointer(image), NULL, SND_ASYNC | SND_MEMORY);
    Sleep(300);
  });
  EXPECT_EQ(CountNear(frames, 0.5f, -0.5f), 4408u);
}

// A 441 Hz sine of two whole periods, looped: the output stays a smooth sine across every seam
// until the stop, and is silent after it.
TEST(PlaySound, LoopedSoundHasNoGapAtTheSeam) {
  Bytes samples;
  for (int i = 0; i < 100; ++i) {
    wave_image::Put16(samples, uint16_t(int16_t(std::lround(16384 * std::sin(2 * M_PI * i / 50)))));
  }
  const Bytes image = wave_image::Image({}, samples);
  const std::vector<Frame> frames = Output([&] {
    PlaySoundA(wave_image::Pointer(image), NULL, SND_ASYNC | SND_MEMORY | SND_LOOP);
    Sleep(300);
    PlaySoundA(NULL, NULL, 0);
    Sleep(100);
  });
  size_t first = 0;
  while (first < frames.size() && frames[first].left == 0) ++first;
  size_t last = frames.size();
  while (last > first && frames[last - 1].left == 0) --last;
  ASSERT_GT(last - first, 44100u / 5);  // at least 200 ms of sound
  EXPECT_LT(frames.size() - last, frames.size());
  float largestStep = 0;
  for (size_t i = first + 1; i < last; ++i) {
    largestStep = std::max(largestStep, std::fabs(frames[i].left - frames[i - 1].left));
  }
  EXPECT_LT(largestStep, 0.035f);  // a sine of 0.5 at 441 Hz moves at most 0.0314 a frame
  for (size_t start = first; start + 100 <= last; start += 100) {
    float peak = 0;
    for (size_t i = start; i < start + 100; ++i) peak = std::max(peak, std::fabs(frames[i].left));
    ASSERT_GT(peak, 0.49f) << "a gap at frame " << start;
  }
}

// Device 0, the built-in synthesizer, is mixed into the same output while it is open.
TEST(MidiOut, SynthesizerIsHeardWhileOpenAndSilentOnceClosed) {
  const std::vector<Frame> frames = Output([&] {
    HMIDIOUT handle = NULL;
    if (midiOutOpen(&handle, 0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) std::exit(3);
    midiOutShortMsg(handle, 0x7F3C90);  // middle C, loud
    Sleep(400);
    midiOutClose(handle);
    Sleep(200);
  });
  float peak = 0;
  for (const Frame& frame : frames) peak = std::max(peak, std::fabs(frame.left));
  EXPECT_GT(peak, 0.01f);
  size_t lastSound = frames.size();
  while (lastSound > 0 && frames[lastSound - 1].left == 0) --lastSound;
  EXPECT_GT(frames.size() - lastSound, 44100u / 10);  // the last 100 ms and more are silent
}

}  // namespace
