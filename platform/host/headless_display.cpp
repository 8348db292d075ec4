#include "platform/host/headless_display.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace host {
namespace {

// The input stream of a display without a window: events posted from any thread.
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

class NullDisplay : public Display {
 public:
  void Present(const uint32_t*) override {}
  void SetVisible(bool) override {}
  bool PollEvent(InputEvent& event) override { return stream_.Poll(event); }
  void WaitEvent(int timeoutMs) override { stream_.Wait(timeoutMs); }
  void Wake() override { stream_.Wake(); }
  void PostEvent(const InputEvent& event) override { stream_.Post(event); }
  void SetIcon(const CursorImage&) override {}
  void SetTitle(const std::string&) override {}
  int CreateCursorImage(const CursorImage&) override { return ++lastImage_; }
  void DestroyCursorImage(int) override {}
  void ShowCursor(const CursorShape&) override {}
  bool EnterFullScreen(int, int) override { return true; }
  void LeaveFullScreen() override {}
  void Minimise() override {}
  void Restore() override {}
  void Raise() override {}

 private:
  EventStream stream_{eventsPosted_};
  int lastImage_ = 0;
};

class RecordingDisplayImpl : public RecordingDisplay {
 public:
  void Present(const uint32_t* pixels) override {
    std::lock_guard<std::mutex> lock(mutex_);
    frame_.assign(pixels, pixels + kDisplayWidth * kDisplayHeight);
    ++presents_;
  }
  void SetVisible(bool visible) override { Set(visible_, visible); }
  bool PollEvent(InputEvent& event) override { return stream_.Poll(event); }
  void WaitEvent(int timeoutMs) override { stream_.Wait(timeoutMs); }
  void Wake() override { stream_.Wake(); }
  void PostEvent(const InputEvent& event) override { stream_.Post(event); }

  void SetIcon(const CursorImage& image) override {
    std::lock_guard<std::mutex> lock(mutex_);
    icon_ = image;
  }
  void SetTitle(const std::string& title) override {
    std::lock_guard<std::mutex> lock(mutex_);
    title_ = title;
  }
  int CreateCursorImage(const CursorImage& image) override {
    std::lock_guard<std::mutex> lock(mutex_);
    images_[++lastImage_] = image;
    return lastImage_;
  }
  void DestroyCursorImage(int image) override {
    std::lock_guard<std::mutex> lock(mutex_);
    images_.erase(image);
  }
  void ShowCursor(const CursorShape& shape) override {
    std::lock_guard<std::mutex> lock(mutex_);
    cursor_ = shape;
  }

  bool EnterFullScreen(int, int) override {
    Set(fullScreen_, true);
    return true;
  }
  void LeaveFullScreen() override { Set(fullScreen_, false); }
  void Minimise() override { Set(minimised_, true); }
  void Restore() override { Set(minimised_, false); }
  void Raise() override {}

  std::vector<uint32_t> LastFrame() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return frame_;
  }
  int PresentCount() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return presents_;
  }
  CursorShape CurrentCursor() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return cursor_;
  }
  CursorImage CursorImageOf(int image) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = images_.find(image);
    return found == images_.end() ? CursorImage() : found->second;
  }
  CursorImage Icon() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return icon_;
  }
  std::string Title() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return title_;
  }
  bool IsFullScreen() const override { return Get(fullScreen_); }
  bool IsVisible() const override { return Get(visible_); }
  bool IsMinimised() const override { return Get(minimised_); }

 private:
  void Set(bool& flag, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    flag = value;
  }
  bool Get(const bool& flag) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return flag;
  }

  EventStream stream_{eventsPosted_};
  mutable std::mutex mutex_;
  std::vector<uint32_t> frame_;
  int presents_ = 0;
  CursorShape cursor_;
  std::map<int, CursorImage> images_;
  int lastImage_ = 0;
  CursorImage icon_;
  std::string title_;
  bool fullScreen_ = false;
  bool visible_ = false;
  bool minimised_ = false;
};

}  // namespace

std::unique_ptr<Display> CreateNullDisplay() { return std::make_unique<NullDisplay>(); }

std::unique_ptr<RecordingDisplay> CreateRecordingDisplay() {
  return std::make_unique<RecordingDisplayImpl>();
}

}  // namespace host
