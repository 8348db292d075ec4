// The effect voice: one PCM sound at a time, resampled to the output rate by linear
// interpolation, once or looped. Not locked: the audio output guards it.
#pragma once

#include <memory>

#include "platform/host/audio_output.h"

namespace host {

class EffectVoice {
 public:
  // Plays `sound` from its first frame in place of what was playing.
  void Start(std::shared_ptr<const PcmSound> sound, bool loop);
  void Stop();
  bool Playing() const { return sound_ != nullptr; }

  // Adds `frames` stereo frames at `outputRate` into `mix`. A looped sound goes on across its end
  // without a gap: the interpolation runs from the last frame into the first.
  void MixInto(float* mix, int frames, int outputRate);

 private:
  float Sample(size_t frame, int channel) const;

  std::shared_ptr<const PcmSound> sound_;
  bool loop_ = false;
  double position_ = 0;  // in frames of the sound
};

}  // namespace host
