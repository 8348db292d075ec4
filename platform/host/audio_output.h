// The one audio output of the process: the effect voice of PlaySound and the streams of the
// built-in synthesizer, summed into 44100 Hz stereo. The backend (platform/host/backend.h)
// decides whether it plays through SDL audio, plays nothing, or records the effect events.
#pragma once

#include <memory>
#include <vector>

namespace host {

// One sound as floats in -1..1, channels interleaved, at its own rate.
struct PcmSound {
  std::vector<float> samples;
  int channels = 1;
  int rate = 22050;
  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// A producer of stereo frames at AudioOutput::kRate, pulled on the audio thread.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Adds `frames` frames (left, right interleaved) into `mix`.
  virtual void MixInto(float* mix, int frames) = 0;
};

class AudioOutput {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  virtual ~AudioOutput() = default;

  // Starts `sound` on the effect voice in place of the sound playing. `image` identifies the
  // sound in recordings; it is not read.
  virtual void PlayEffect(const void* image, std::shared_ptr<const PcmSound> sound, bool loop) = 0;
  // Ends the sound on the effect voice; `image` is the sound that asked for the stop (recordings).
  virtual void StopEffect(const void* image) = 0;

  // Mixes `stream` in from now on. RemoveStream returns once the audio thread has let go of it.
  virtual void AddStream(AudioStream* stream) = 0;
  virtual void RemoveStream(AudioStream* stream) = 0;
};

// The output of the chosen backend, created on first use.
AudioOutput& Audio();

}  // namespace host
