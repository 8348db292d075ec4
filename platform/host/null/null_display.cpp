#include <memory>

#include "platform/host/null/event_stream.h"
#include "platform/host/null/null_factories.h"

namespace host {
namespace {

class NullDisplay : public Display {
 public:
  void Present(const uint32_t*, const std::vector<ScreenArea>&) override {}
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
  void ShowInWindow() override {}
  void KeepInput(bool) override {}
  void Minimise() override {}
  void Restore() override {}
  void Raise() override {}

 private:
  EventStream stream_{eventsPosted_};
  int lastImage_ = 0;
};

}  // namespace

std::unique_ptr<Display> CreateNullDisplay() { return std::make_unique<NullDisplay>(); }

namespace {

const BackendRegistration kNullBackend({"null", CreateNullDisplay, CreateNullAudioOutput,
                                        CreateNullMidiOutputs, CreateNullPrinters});

}  // namespace

}  // namespace host
