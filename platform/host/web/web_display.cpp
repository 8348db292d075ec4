// The web backend's display: the screen on the page's canvas, the page's input (library.js).
#include <emscripten.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "platform/host/factories.h"
#include "platform/host/web/timer_service.h"
#include "platform/host/web/web_host.h"

namespace host {
namespace {

class WebDisplay : public Display {
 public:
  WebDisplay() : rgba_(static_cast<size_t>(kDisplayWidth) * kDisplayHeight * 4, 0) {}

  void Present(const uint32_t* pixels, const std::vector<ScreenArea>& changed) override {
    for (const ScreenArea& area : changed) {
      for (int y = area.top; y <= area.bottom; ++y) {
        const uint32_t* from = pixels + static_cast<size_t>(y) * kDisplayWidth;
        uint8_t* to = &rgba_[(static_cast<size_t>(y) * kDisplayWidth + area.left) * 4];
        for (int x = area.left; x <= area.right; ++x, to += 4) {
          to[0] = static_cast<uint8_t>(from[x] >> 16);
          to[1] = static_cast<uint8_t>(from[x] >> 8);
          to[2] = static_cast<uint8_t>(from[x]);
          to[3] = 255;
        }
      }
      quillo_web_draw(rgba_.data(), area.left, area.top, area.right + 1, area.bottom + 1);
    }
  }

  void SetVisible(bool visible) override { quillo_web_set_visible(visible ? 1 : 0); }

  // The browser's keyboard events carry the text their keys type.
  bool TypesText() const override { return true; }

  bool PollEvent(InputEvent& event) override {
    web::ServeTimers();
    if (!posted_.empty()) {
      event = posted_.front();
      posted_.pop_front();
      eventsPosted_ = !posted_.empty();
      return true;
    }
    int fields[8];
    char text[64];
    if (quillo_web_take_event(fields, text, sizeof text) == 0) return false;
    event = InputEvent{};
    event.kind = static_cast<InputEvent::Kind>(fields[0]);
    event.x = fields[1];
    event.y = fields[2];
    event.button = fields[3];
    event.wheel = fields[3];
    event.down = fields[4] != 0;
    event.virtualKey = fields[5];
    event.scanCode = fields[6];
    event.extended = fields[7] != 0;
    if (event.kind == InputEvent::Kind::Text) event.text = text;
    return true;
  }

  void WaitEvent(int timeoutMs) override {
    const int timerMs = web::ServeTimers();
    if (woken_ || !posted_.empty()) {
      woken_ = false;
      return;
    }
    const int wait = timerMs < 0     ? timeoutMs
                     : timeoutMs < 0 ? timerMs
                                     : std::min(timeoutMs, timerMs);
    quillo_web_wait(wait);
    woken_ = false;
    web::ServeTimers();
  }

  // There is one thread: a wake from a timer's callback ends the next wait.
  void Wake() override { woken_ = true; }

  void PostEvent(const InputEvent& event) override {
    posted_.push_back(event);
    eventsPosted_ = true;
  }

  // A page has the browser's tab icon, the site's own.
  void SetIcon(const CursorImage&) override {}
  void SetTitle(const std::string& title) override { quillo_web_set_title(title.c_str()); }

  int CreateCursorImage(const CursorImage& image) override {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
      return 0;
    }
    const int id = ++lastImage_;
    quillo_web_cursor_image(id, image.pixels.data(), image.width, image.height, image.hotX,
                            image.hotY);
    return id;
  }
  void DestroyCursorImage(int image) override { quillo_web_forget_cursor_image(image); }
  void ShowCursor(const CursorShape& shape) override {
    quillo_web_show_cursor(static_cast<int>(shape.kind), shape.image);
  }

  // The canvas always fills the page, scaled sharp in 4:3 with bars (library.js); full screen is
  // the Fullscreen API, which the browser grants only during a press.
  bool EnterFullScreen(int, int) override { return quillo_web_enter_full_screen() != 0; }
  void LeaveFullScreen() override { quillo_web_leave_full_screen(); }
  void ShowInWindow() override { quillo_web_leave_full_screen(); }
  // A page cannot hold the pointer and keyboard beyond its own tab.
  void KeepInput(bool) override {}
  // A page cannot minimise, restore or raise its browser window.
  void Minimise() override {}
  void Restore() override {}
  void Raise() override {}

 private:
  std::vector<uint8_t> rgba_;
  std::deque<InputEvent> posted_;
  bool woken_ = false;
  int lastImage_ = 0;
};

}  // namespace

std::unique_ptr<Display> CreateWebDisplay() { return std::make_unique<WebDisplay>(); }

}  // namespace host
