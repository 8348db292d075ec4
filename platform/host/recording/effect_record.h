// What the recording backend keeps of PlaySound: one event per call, in call order.
#pragma once

#include <vector>

namespace host {

enum class EffectEventKind { Started, Looped, Stopped };

struct EffectEvent {
  EffectEventKind kind;
  const void* image;  // the image passed to PlaySoundA; null for PlaySoundA(NULL, ...)
};

// The events recorded so far, and forgetting them.
std::vector<EffectEvent> RecordedEffects();
void ClearRecordedEffects();

}  // namespace host
