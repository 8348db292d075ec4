// The web backend's audio output: the effect voice on the page's Web Audio context (library.js),
// which the browser lets sound from the first press on.
#include <cstdio>
#include <memory>

#include "platform/host/factories.h"
#include "platform/host/web/web_host.h"

namespace host {
namespace {

class WebAudioOutput : public AudioOutput {
 public:
  void PlayEffect(const void*, std::shared_ptr<const PcmSound> sound, bool loop) override {
    if (!sound || sound->channels <= 0 || sound->Frames() == 0) {
      StopEffect(nullptr);
      return;
    }
    quillo_web_play_effect(sound->samples.data(), static_cast<int>(sound->Frames()),
                           sound->channels, sound->rate, loop ? 1 : 0);
  }

  void StopEffect(const void*) override { quillo_web_stop_effect(); }

  // Streams come only from the desktop's built-in synthesizer, which the web build has not.
  void AddStream(AudioStream*) override {
    std::fprintf(stderr, "quillo: the web edition mixes no synthesizer streams\n");
  }
  void RemoveStream(AudioStream*) override {}
};

}  // namespace

std::unique_ptr<AudioOutput> CreateWebAudioOutput() { return std::make_unique<WebAudioOutput>(); }

}  // namespace host
