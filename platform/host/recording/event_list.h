// The recording backend's list of what the program did, shared between the threads that add to
// it and the test that reads it.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace host {

template <typename Event>
class EventList {
 public:
  void Add(Event event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
  }

  std::vector<Event> Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

}  // namespace host
