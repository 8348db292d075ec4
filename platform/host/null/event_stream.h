// The input stream of a display without a window (the null and recording backends): events
// posted from any thread, taken on the user-interface thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/host/display.h"

namespace host {

class EventStream {
 public:
  explicit EventStream(std::atomic<bool>& posted) : posted_(posted) {}

  bool Poll(InputEvent& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    posted_ = !events_.empty();
    return true;
  }

  void Wait(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto ready = [this] { return woken_ || !events_.empty(); };
    if (timeoutMs < 0) {
      changed_.wait(lock, ready);
    } else {
      changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    }
    woken_ = false;
  }

  void Wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_ = true;
    changed_.notify_all();
  }

  void Post(const InputEvent& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
    posted_ = true;
    changed_.notify_all();
  }

 private:
  std::atomic<bool>& posted_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<InputEvent> events_;
  bool woken_ = false;
};

}  // namespace host
