/*
 * Start sets the sound and rewinds, then each MixInto call moves a fractional read position
 * through it until a one-shot ends and drops its reference; a null sound_ means silence.
 */
#include "platform/host/desktop/effect_voice.h"

#include <cmath>

namespace host {

void EffectVoice::Start(std::shared_ptr<const PcmSound> sound, bool loop) {
  // A sound without frames counts as none, so MixInto can rely on frame 0.
  sound_ = sound && sound->Frames() > 0 ? std::move(sound) : nullptr;
  loop_ = loop;
  position_ = 0;
}

void EffectVoice::Stop() { sound_.reset(); }

float EffectVoice::Sample(size_t frame, int channel) const {
  const int channels = sound_->channels;
  // Mono sounds feed channel 0 to both sides.
  return sound_->samples[frame * channels + (channel < channels ? channel : 0)];
}

void EffectVoice::MixInto(float* mix, int frames, int outputRate) {
  if (!sound_) return;
  const size_t length = sound_->Frames();
  const double step = static_cast<double>(sound_->rate) / outputRate;
  for (int i = 0; i < frames; ++i) {
    const size_t frame = static_cast<size_t>(position_);
    const float fraction = static_cast<float>(position_ - frame);
    size_t next = frame + 1;
    // At the end a one-shot blends its last frame with itself, staying within the samples.
    if (next == length) next = loop_ ? 0 : frame;
    for (int channel = 0; channel < 2; ++channel) {
      const float a = Sample(frame, channel);
      const float b = Sample(next, channel);
      mix[2 * i + channel] += a + (b - a) * fraction;
    }
    position_ += step;
    if (position_ >= length) {
      if (!loop_) {
        sound_.reset();
        return;
      }
      // Keeps the overshoot: position 100.5 of 100 frames resumes at 0.5.
      position_ = std::fmod(position_, static_cast<double>(length));
    }
  }
}

}  // namespace host
