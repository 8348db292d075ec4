#include <map>
#include <memory>
#include <mutex>

#include "platform/host/null/event_stream.h"
#include "platform/host/recording/display_record.h"
#include "platform/host/recording/recording_factories.h"

namespace host {
namespace {

class RecordingDisplayImpl : public RecordingDisplay {
 public:
  void Present(const uint32_t* pixels, const std::vector<ScreenArea>&) override {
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
  void ShowInWindow() override {}
  void KeepInput(bool keep) override { Set(inputKept_, keep); }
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
  bool IsInputKept() const override { return Get(inputKept_); }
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
  bool inputKept_ = false;
  bool visible_ = false;
  bool minimised_ = false;
};

}  // namespace

std::unique_ptr<Display> CreateRecordingDisplay() {
  return std::make_unique<RecordingDisplayImpl>();
}

namespace {

const BackendRegistration kRecordingBackend({"record", CreateRecordingDisplay,
                                             CreateRecordingAudioOutput, CreateRecordingMidiOutputs,
                                             CreateRecordingPrinters});

}  // namespace

RecordingDisplay* Recording() {
  return OpenDisplay() ? dynamic_cast<RecordingDisplay*>(&TheDisplay()) : nullptr;
}

}  // namespace host
