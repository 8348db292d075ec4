#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "platform/host/desktop/screen_scaling.h"
#include "platform/host/desktop/sdl_keys.h"
#include "platform/host/desktop/sdl_picture.h"
#include "platform/host/desktop/x11_errors.h"
#include "platform/host/desktop/x11_wait.h"
#include "platform/host/factories.h"
#include "platform/kernel/utf8.h"

namespace host {
namespace {

class SdlDisplay : public Display {
 public:
  ~SdlDisplay() override {
    for (auto& entry : images_) SDL_FreeCursor(entry.second);
    for (SDL_Cursor* cursor : {arrow_, wait_}) {
      if (cursor != nullptr) SDL_FreeCursor(cursor);
    }
    picture_.Close();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open() {
    // Closing signals come through our own handler (close_signals.cpp).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // PollEvent is false only when no event is waiting, not at the end of one polling round.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    // Touches arrive as finger events, which Translate makes mouse input of itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video");
    // Where no display server answers, SDL falls back to drivers that show nothing; they are
    // taken only when asked for (the tests ask for the dummy one).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      SDL_SetError("no X11 or Wayland display could be reached");
      return Fail("SDL video");
    }
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) PassOverVanishedWindows();
    wakeEvent_ = SDL_RegisterEvents(1);
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDisplayWidth,
                               kDisplayHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) return Fail("window");
    if (!picture_.Open(window_)) return Fail("renderer");
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) x11Wait_.Open(window_);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    wait_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    return true;
  }

  void Present(const uint32_t* pixels, int first, int last) override {
    picture_.Present(pixels, first, last);
  }

  void SetVisible(bool visible) override {
    if (visible) {
      SDL_ShowWindow(window_);
    } else {
      SDL_HideWindow(window_);
    }
  }

  bool PollEvent(InputEvent& event) override {
    {
      std::lock_guard<std::mutex> lock(postedMutex_);
      if (!posted_.empty()) {
        event = posted_.front();
        posted_.pop_front();
        eventsPosted_ = !posted_.empty();
        return true;
      }
    }
    if (!following_.empty()) {
      event = following_.front();
      following_.pop_front();
      return true;
    }
    // SDL's queue is filled from the display at most once a millisecond: a wait has just filled
    // it, and reading the display's connection costs far more than taking queued events.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ >= std::chrono::milliseconds(1)) {
      SDL_PumpEvents();
      lastPump_ = now;
    }
    SDL_Event sdl;
    while (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (Translate(sdl, event)) return true;
    }
    return false;
  }

  void WaitEvent(int timeoutMs) override {
    {
      std::lock_guard<std::mutex> lock(postedMutex_);
      if (!posted_.empty()) return;
    }
    // The picture is sent again a few times once nothing new was sent (sdl_picture.h).
    picture_.ResendIfDue();
    const int resend = picture_.NextResendMs();
    if (resend >= 0 && (timeoutMs < 0 || timeoutMs > resend)) timeoutMs = resend;
    if (x11Wait_.Opened()) {
      x11Wait_.Wait(timeoutMs);
      lastPump_ = {};  // what woke it is read by the next PollEvent
      return;
    }
    if (timeoutMs < 0) {
      SDL_WaitEvent(nullptr);
    } else {
      SDL_WaitEventTimeout(nullptr, timeoutMs);
    }
    lastPump_ = std::chrono::steady_clock::now();  // SDL filled its queue before returning
  }

  void Wake() override {
    if (wakePending_.exchange(true)) return;
    SDL_Event sdl = {};
    sdl.type = wakeEvent_;
    SDL_PushEvent(&sdl);
    if (x11Wait_.Opened()) x11Wait_.Wake();
  }

  void PostEvent(const InputEvent& event) override {
    {
      std::lock_guard<std::mutex> lock(postedMutex_);
      posted_.push_back(event);
      eventsPosted_ = true;
    }
    Wake();
  }

  void SetIcon(const CursorImage& image) override {
    std::vector<uint32_t> pixels = image.pixels;
    SDL_Surface* surface = SurfaceOf(image, pixels);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  int CreateCursorImage(const CursorImage& image) override {
    std::vector<uint32_t> pixels = image.pixels;
    SDL_Surface* surface = SurfaceOf(image, pixels);
    if (surface == nullptr) return 0;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
    SDL_FreeSurface(surface);
    if (cursor == nullptr) return 0;
    images_[++lastImage_] = cursor;
    return lastImage_;
  }

  void DestroyCursorImage(int image) override {
    auto found = images_.find(image);
    if (found == images_.end()) return;
    if (SDL_GetCursor() == found->second) SDL_SetCursor(arrow_);
    SDL_FreeCursor(found->second);
    images_.erase(found);
  }

  void ShowCursor(const CursorShape& shape) override {
    SDL_Cursor* cursor = nullptr;
    switch (shape.kind) {
      case CursorShape::Kind::Hidden:
        SDL_ShowCursor(SDL_DISABLE);
        return;
      case CursorShape::Kind::Arrow:
        cursor = arrow_;
        break;
      case CursorShape::Kind::Wait:
        cursor = wait_;
        break;
      case CursorShape::Kind::Image: {
        auto found = images_.find(shape.image);
        cursor = found == images_.end() ? arrow_ : found->second;
        break;
      }
    }
    if (cursor != nullptr) SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
  }

  // Without a window manager nobody acts on the full-screen request, so the window is first made
  // borderless and as large as its display itself.
  bool EnterFullScreen(int, int) override {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }

  void ShowInWindow() override {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
    const ScreenPlacement fit =
        ScreenPlacement::For(std::min(bounds.w, kDisplayWidth), std::min(bounds.h, kDisplayHeight));
    SDL_SetWindowSize(window_, fit.width, fit.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  // SDL grabs the keyboard only with its hint set (XGrabKeyboard on X11), and would otherwise
  // minimise a full-screen window that has the keyboard on Alt+Tab.
  void KeepInput(bool keep) override {
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, keep ? "1" : "0");
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, keep ? "0" : "1");
    SDL_SetWindowGrab(window_, keep ? SDL_TRUE : SDL_FALSE);
  }

  void LeaveFullScreen() override {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, kDisplayWidth, kDisplayHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  // The title is ANSI text, shown as UTF-8 (its high half as Latin-1).
  void SetTitle(const std::string& title) override {
    std::string utf8;
    for (unsigned char byte : title) kernel::AppendUtf8(byte, utf8);
    SDL_SetWindowTitle(window_, utf8.c_str());
  }

  void Minimise() override { SDL_MinimizeWindow(window_); }
  void Restore() override { SDL_RestoreWindow(window_); }
  void Raise() override { SDL_RaiseWindow(window_); }

 private:
  // A surface over `pixels`, which must outlive it.
  static SDL_Surface* SurfaceOf(const CursorImage& image, std::vector<uint32_t>& pixels) {
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                              image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  }

  bool Fail(const char* what) {
    std::fprintf(stderr, "Quillo 2 cannot open a display (%s): %s\n", what, SDL_GetError());
    return false;
  }

  // A window position (in the window's own units, which a high-density output scales) as a
  // screen point.
  void SetPosition(InputEvent& event, int windowX, int windowY) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    SetOutputPosition(
        event, static_cast<float>(windowX) * picture_.Placement().outputWidth / windowWidth,
        static_cast<float>(windowY) * picture_.Placement().outputHeight / windowHeight);
  }

  void SetOutputPosition(InputEvent& event, float outputX, float outputY) {
    picture_.Placement().ToScreen(static_cast<int>(std::floor(outputX)),
                                  static_cast<int>(std::floor(outputY)), event.x, event.y);
  }

  bool Translate(const SDL_Event& sdl, InputEvent& event) {
    event = InputEvent();
    switch (sdl.type) {
      case SDL_MOUSEMOTION:
        event.kind = InputEvent::Kind::MouseMove;
        SetPosition(event, sdl.motion.x, sdl.motion.y);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        event.kind = InputEvent::Kind::MouseButton;
        SetPosition(event, sdl.button.x, sdl.button.y);
        event.down = sdl.type == SDL_MOUSEBUTTONDOWN;
        if (sdl.button.button == SDL_BUTTON_LEFT) {
          event.button = InputEvent::Left;
        } else if (sdl.button.button == SDL_BUTTON_RIGHT) {
          event.button = InputEvent::Right;
        } else if (sdl.button.button == SDL_BUTTON_MIDDLE) {
          event.button = InputEvent::Middle;
        } else {
          return false;
        }
        return true;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        return TranslateTouch(sdl.tfinger, sdl.type, event);
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        WindowsKey key;
        if (!WindowsKeyFromSdl(sdl.key.keysym, key)) return false;
        event.kind = InputEvent::Kind::Key;
        event.down = sdl.type == SDL_KEYDOWN;
        event.virtualKey = key.virtualKey;
        event.scanCode = key.scanCode;
        event.extended = key.extended;
        return true;
      }
      case SDL_WINDOWEVENT:
        return TranslateWindowEvent(sdl.window.event, event);
      default:
        if (sdl.type == wakeEvent_) wakePending_ = false;
        return false;
    }
  }

  // One finger acts as the left mouse button: down moves the pointer there and presses, motion
  // moves, up releases; other fingers meanwhile are ignored. Positions are fractions of the window.
  bool TranslateTouch(const SDL_TouchFingerEvent& finger, Uint32 type, InputEvent& event) {
    if (type == SDL_FINGERDOWN) {
      if (touching_) return false;
      touching_ = true;
      finger_ = finger.fingerId;
    } else if (!touching_ || finger.fingerId != finger_) {
      return false;
    }
    SetOutputPosition(event, finger.x * picture_.Placement().outputWidth,
                      finger.y * picture_.Placement().outputHeight);
    event.kind =
        type == SDL_FINGERMOTION ? InputEvent::Kind::MouseMove : InputEvent::Kind::MouseButton;
    event.button = InputEvent::Left;
    event.down = type == SDL_FINGERDOWN;
    if (type == SDL_FINGERUP) touching_ = false;
    if (type == SDL_FINGERDOWN) {
      following_.push_back(event);
      event.kind = InputEvent::Kind::MouseMove;
    }
    return true;
  }

  bool TranslateWindowEvent(Uint8 what, InputEvent& event) {
    switch (what) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        event.kind = InputEvent::Kind::FocusGained;
        return true;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        event.kind = InputEvent::Kind::FocusLost;
        return true;
      case SDL_WINDOWEVENT_MINIMIZED:
        event.kind = InputEvent::Kind::Minimised;
        return true;
      case SDL_WINDOWEVENT_RESTORED:
        event.kind = InputEvent::Kind::Restored;
        return true;
      case SDL_WINDOWEVENT_CLOSE:
        event.kind = InputEvent::Kind::CloseRequested;
        return true;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        picture_.Render();
        return false;
      default:
        return false;
    }
  }

  SDL_Window* window_ = nullptr;
  SdlPicture picture_;
  bool touching_ = false;
  SDL_FingerID finger_ = 0;
  std::deque<InputEvent> following_;  // what a translated event brought besides itself
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* wait_ = nullptr;
  std::map<int, SDL_Cursor*> images_;
  int lastImage_ = 0;
  Uint32 wakeEvent_ = 0;
  std::atomic<bool> wakePending_{false};
  std::chrono::steady_clock::time_point lastPump_;  // when SDL last read the display
  X11Wait x11Wait_;
  std::mutex postedMutex_;
  std::deque<InputEvent> posted_;
};

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay() {
  auto display = std::make_unique<SdlDisplay>();
  if (!display->Open()) return nullptr;
  return display;
}

}  // namespace host
