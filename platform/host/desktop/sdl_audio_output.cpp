#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/host/desktop/effect_voice.h"
#include "platform/host/factories.h"

namespace host {
namespace {

// SDL audio at 44100 Hz stereo float; SDL converts to whatever the device takes. With no audio
// device the output stays silent and every call still succeeds.
class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 512;  // about 12 ms, a part of the synthesizer's latency
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlAudioOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayEffect(const void*, std::shared_ptr<const PcmSound> sound, bool loop) override {
    std::lock_guard<std::mutex> lock(mutex_);
    voice_.Start(std::move(sound), loop);
  }

  void StopEffect(const void*) override {
    std::lock_guard<std::mutex> lock(mutex_);
    voice_.Stop();
  }

  void AddStream(AudioStream* stream) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(streams_.begin(), streams_.end(), stream) == streams_.end()) {
      streams_.push_back(stream);
    }
  }

  void RemoveStream(AudioStream* stream) override {
    std::lock_guard<std::mutex> lock(mutex_);
    streams_.erase(std::remove(streams_.begin(), streams_.end(), stream), streams_.end());
  }

 private:
  static void Callback(void* user, Uint8* bytes, int length) {
    auto* output = static_cast<SdlAudioOutput*>(user);
    output->Fill(reinterpret_cast<float*>(bytes), length / (kChannels * sizeof(float)));
  }

  void Fill(float* mix, int frames) {
    std::memset(mix, 0, sizeof(float) * kChannels * frames);
    std::lock_guard<std::mutex> lock(mutex_);
    voice_.MixInto(mix, frames, kRate);
    for (AudioStream* stream : streams_) stream->MixInto(mix, frames);
    for (int i = 0; i < kChannels * frames; ++i) mix[i] = std::clamp(mix[i], -1.0f, 1.0f);
  }

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;  // the voice and the stream list, between the callers and the audio thread
  EffectVoice voice_;
  std::vector<AudioStream*> streams_;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSdlAudioOutput() { return std::make_unique<SdlAudioOutput>(); }

}  // namespace host
