// Timed MIDI messages for a synthesizer that renders on the audio thread: each message is applied
// where the sample of its due time plus a constant latency is rendered, instead of at the start
// of the next block. The sample clock follows the audio thread's pulls: a delay-locked loop maps
// the steady clock onto rendered samples, so a device whose clock runs a little fast or slow keeps
// the latency constant.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace host {

struct TimedMessage {
  int64_t dueMicros;  // std::chrono::steady_clock
  uint8_t status, data1, data2;
};

// Which sample of the stream plays at a time on the steady clock, learnt from the times at which
// the audio thread asks for samples.
class SampleClock {
 public:
  explicit SampleClock(double rate) : rate_(rate) {}

  // The audio thread renders from `sample` on at `micros`.
  void Observe(int64_t sample, int64_t micros);
  // The stream starts afresh: the next observation anchors the clock again.
  void Restart() { anchored_ = false; }
  double SampleAt(int64_t micros) const;
  bool Anchored() const { return anchored_; }

 private:
  double rate_;
  bool anchored_ = false;
  int64_t anchorSample_ = 0;
  double anchorMicros_ = 0;  // filtered time of anchorSample_
  double microsPerSample_ = 0;
  int pulls_ = 0;  // since the anchor
};

class MessageSchedule {
 public:
  // Messages play `extraLatencyMicros` plus the first block's length after their due time, at a
  // multiple of `quantum` samples (the synthesizer's own block, at which it takes messages).
  MessageSchedule(double rate, int64_t extraLatencyMicros, int quantum)
      : clock_(rate), rate_(rate), extraLatencyMicros_(extraLatencyMicros), quantum_(quantum) {
    pending_.reserve(kReserved);
  }

  // Any thread. Messages of equal due time keep their order.
  void Add(const TimedMessage& message);
  // Any thread: drops every message not yet applied.
  void Clear();
  // Any thread: drops the messages and lets the clock learn the stream again, as after a pause.
  void Restart();

  int64_t LatencyMicros() const;

  // Audio thread: renders `frames` frames at `nowMicros`, calling apply(message) for each message
  // due in them and render(count) for the frames between, in order. Returns how many messages
  // came too late for their sample and were applied at the block's start.
  template <typename Apply, typename RenderFrames>
  int Render(int64_t nowMicros, int frames, Apply apply, RenderFrames render) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!clock_.Anchored()) latencyMicros_ = extraLatencyMicros_ + frames * 1000000 / rate_;
    clock_.Observe(rendered_, nowMicros);
    const int64_t start = rendered_;
    const int64_t end = start + frames;
    size_t next = 0;
    int late = 0;
    while (rendered_ < end) {
      int64_t until = end;
      for (; next < pending_.size(); ++next) {
        const int64_t at = Boundary(pending_[next]);
        if (at > rendered_) {
          if (at < until) until = at;
          break;
        }
        if (at < start) ++late;
        apply(pending_[next]);
      }
      render(static_cast<int>(until - rendered_));
      rendered_ = until;
    }
    pending_.erase(pending_.begin(), pending_.begin() + next);
    return late;
  }

 private:
  static constexpr size_t kReserved = 4096;

  // The multiple of quantum_ nearest to the sample at which the message is due.
  int64_t Boundary(const TimedMessage& message) const;

  mutable std::mutex mutex_;
  SampleClock clock_;
  double rate_;
  int64_t extraLatencyMicros_;
  int64_t latencyMicros_ = 0;
  int quantum_;
  int64_t rendered_ = 0;               // samples rendered since the start: the next one's index
  std::vector<TimedMessage> pending_;  // by due time
};

}  // namespace host
