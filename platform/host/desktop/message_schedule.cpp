#include "platform/host/desktop/message_schedule.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// A second-order loop that starts wide (about 0.5 Hz at 86 pulls a second), to settle within two
// seconds on a device clock that is off by a few per cent, and then narrows (about 0.1 Hz) so that
// it moves by a small fraction of the jitter of single pulls, which with SDL's disk driver wanders
// by milliseconds.
constexpr int kSettlingPulls = 200;
constexpr double kSettlingPhaseGain = 0.05, kSettlingRateGain = 0.0013;
constexpr double kPhaseGain = 0.01, kRateGain = 0.00005;
// A pull this much later than the clock predicts: the device stopped (SDL's PulseAudio stream
// waits about 0.7 s after its first block; any device after a long underrun) and plays on from
// there. Taken into the loop instead, such a gap swings the clock by tens of milliseconds for
// seconds. Shorter hold-ups of the audio thread stay with the loop.
constexpr double kStallMicros = 100000;

}  // namespace

void SampleClock::Observe(int64_t sample, int64_t micros) {
  if (!anchored_ || sample <= anchorSample_) {
    if (!anchored_) microsPerSample_ = 1e6 / rate_;
    anchored_ = true;
    pulls_ = 0;
    anchorSample_ = sample;
    anchorMicros_ = static_cast<double>(micros);
    return;
  }
  const double samples = static_cast<double>(sample - anchorSample_);
  const double predicted = anchorMicros_ + samples * microsPerSample_;
  const double error = static_cast<double>(micros) - predicted;
  anchorSample_ = sample;
  if (error > kStallMicros) {
    anchorMicros_ = static_cast<double>(micros);  // the device's rate is what it was
    return;
  }
  const bool settling = ++pulls_ < kSettlingPulls;
  anchorMicros_ = predicted + (settling ? kSettlingPhaseGain : kPhaseGain) * error;
  microsPerSample_ += (settling ? kSettlingRateGain : kRateGain) * error / samples;
}

double SampleClock::SampleAt(int64_t micros) const {
  return anchorSample_ + (static_cast<double>(micros) - anchorMicros_) / microsPerSample_;
}

void MessageSchedule::Add(const TimedMessage& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto later = std::upper_bound(
      pending_.begin(), pending_.end(), message.dueMicros,
      [](int64_t due, const TimedMessage& queued) { return due < queued.dueMicros; });
  pending_.insert(later, message);
}

void MessageSchedule::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
}

void MessageSchedule::Restart() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
  clock_.Restart();
}

int64_t MessageSchedule::LatencyMicros() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return latencyMicros_;
}

int64_t MessageSchedule::Boundary(const TimedMessage& message) const {
  const double sample = clock_.SampleAt(message.dueMicros + latencyMicros_);
  return static_cast<int64_t>(std::llround(sample / quantum_)) * quantum_;
}

}  // namespace host
