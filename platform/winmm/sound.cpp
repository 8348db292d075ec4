#include "platform/winmm/sound.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/host/audio_output.h"

namespace {

uint32_t ReadLittle32(const BYTE* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t ReadLittle16(const BYTE* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Decodes a RIFF WAVE image: the "fmt " chunk must describe PCM with 1 or 2 channels of 8-bit
// unsigned or 16-bit signed samples, and a "data" chunk must follow it. The RIFF size bounds the
// image; chunks are padded to an even length. Null for anything else.
std::shared_ptr<host::PcmSound> DecodeWave(const BYTE* image) {
  if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return nullptr;
  const uint32_t riffSize = ReadLittle32(image + 4);
  if (riffSize < 4) return nullptr;
  const BYTE* end = image + 8 + riffSize;
  const BYTE* chunk = image + 12;
  int channels = 0, bits = 0;
  uint32_t rate = 0;
  while (end - chunk >= 8) {
    const uint32_t size = ReadLittle32(chunk + 4);
    const BYTE* body = chunk + 8;
    if (size > static_cast<uint32_t>(end - body)) return nullptr;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || ReadLittle16(body) != 1) return nullptr;  // WAVE_FORMAT_PCM
      channels = ReadLittle16(body + 2);
      rate = ReadLittle32(body + 4);
      bits = ReadLittle16(body + 14);
      const int blockAlign = ReadLittle16(body + 12);
      if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 ||
          rate > 384000 || blockAlign != channels * bits / 8) {
        return nullptr;
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (channels == 0) return nullptr;
      auto sound = std::make_shared<host::PcmSound>();
      sound->channels = channels;
      sound->rate = static_cast<int>(rate);
      const size_t count = size / (bits / 8) / channels * channels;
      sound->samples.resize(count);
      for (size_t i = 0; i < count; ++i) {
        sound->samples[i] = bits == 8 ? (body[i] - 128) / 128.0f
                                      : static_cast<int16_t>(ReadLittle16(body + 2 * i)) / 32768.0f;
      }
      return sound;
    }
    const uint32_t padded = size + (size & 1);
    if (padded > static_cast<uint32_t>(end - body)) break;
    chunk = body + padded;
  }
  return nullptr;
}

}  // namespace

// One effect voice: a new sound, an unplayable one or a null one first ends the sound playing
// (test PlaySound.NewSoundReplacesThePlayingOne).
BOOL WINAPI PlaySoundA(LPCSTR pszSound, HMODULE, DWORD fdwSound) {
  host::AudioOutput& output = host::Audio();
  if (pszSound == nullptr) {
    output.StopEffect(nullptr);
    return TRUE;
  }
  const bool loop = (fdwSound & SND_LOOP) != 0;
  const bool async = (fdwSound & SND_ASYNC) != 0;
  std::shared_ptr<host::PcmSound> sound;
  if ((fdwSound & SND_MEMORY) != 0 && (async || !loop)) {
    sound = DecodeWave(reinterpret_cast<const BYTE*>(pszSound));
  }
  if (!sound) {
    output.StopEffect(pszSound);
    return FALSE;
  }
  const auto duration =
      std::chrono::microseconds(static_cast<int64_t>(sound->Frames() * 1000000.0 / sound->rate));
  output.PlayEffect(pszSound, std::move(sound), loop);
  if (!async) std::this_thread::sleep_for(duration);
  return TRUE;
}
