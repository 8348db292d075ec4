#include <SDL.h>
#include <errno.h>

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
#include "platform/host/desktop/wayland_connection.h"
#include "platform/host/desktop/x11_errors.h"
#include "platform/host/desktop/x11_full_screen.h"
#include "platform/host/desktop/x11_screens.h"
#include "platform/host/desktop/x11_wait.h"
#include "platform/host/factories.h"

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
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
      x11Wait_.Open(window_);
      x11Screens_.Open(window_);
      EndSessionOnLostConnection(lost_, EndSession);
    } else {
      wayland_.Open(window_);
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    wait_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    return true;
  }

  // Once the connection is lost nothing is drawn.
  void Present(const uint32_t* pixels, const std::vector<ScreenArea>& changed) override {
    if (!lost_) picture_.Present(pixels, changed);
  }

  void SetVisible(bool visible) override {
    if (lost_) return;
    if (visible) {
      SDL_ShowWindow(window_);
      // SDL moves a full-screen window onto its display as it shows.
      if (fullScreen_ && x11Screens_.Opened()) x11Screens_.CoverPrimaryMonitor();
    } else {
      SDL_HideWindow(window_);
    }
  }

  // SDL's text input is on for a desktop display from its start, so that layouts, dead keys and
  // compose give their characters.
  bool TypesText() const override { return true; }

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
    if (!lost_ && now - lastPump_ >= std::chrono::milliseconds(1)) {
      SDL_PumpEvents();
      lastPump_ = now;
    }
    if (!lost_ && wayland_.Broken()) {
      lost_ = true;
      event = InputEvent();
      event.kind = InputEvent::Kind::SessionEnds;
      return true;
    }
    SDL_Event sdl;
    while (!lost_ && SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (Translate(sdl, event)) return true;
    }
    return false;
  }

  void WaitEvent(int timeoutMs) override {
    if (lost_) return;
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
  // borderless and as large as its monitor itself.
  bool EnterFullScreen(int, int) override {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    // The first frame need not wait on the window manager's answer (x11_full_screen.h). On a
    // screen of several monitors a window manager maps a window full screen over the monitor it
    // chooses and keeps it there (openbox: the whole screen); SDL's request, made after the map,
    // lets the window be moved over the primary one (ScreenChangesOnTwoMonitors).
    const bool oneMonitor = !x11Screens_.Opened() || x11Screens_.PrimaryMonitorIsTheScreen();
    x11FullScreen_ = oneMonitor && SetX11FullScreenBeforeMap(window_);
    if (!x11FullScreen_ && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      return false;
    }
    fullScreen_ = true;
    if (x11Screens_.Opened()) x11Screens_.CoverPrimaryMonitor();
    return true;
  }

  // The largest 4:3 window whose frame fits the work area (PlaceWindow).
  void ShowInWindow() override { PlaceWindow(); }

  // SDL grabs the keyboard only with its hint set (XGrabKeyboard on X11), and would otherwise
  // minimise a full-screen window that has the keyboard on Alt+Tab.
  void KeepInput(bool keep) override {
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, keep ? "1" : "0");
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, keep ? "0" : "1");
    SDL_SetWindowGrab(window_, keep ? SDL_TRUE : SDL_FALSE);
  }

  void LeaveFullScreen() override {
    fullScreen_ = false;
    if (x11FullScreen_) EndX11FullScreen(window_);
    x11FullScreen_ = false;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, kDisplayWidth, kDisplayHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  // The title is ANSI text, shown as UTF-8 (its high half as Latin-1). The first one names the
  // program in the line that tells how the screen is presented
  // (test: SdlDisplay.TitleShowsAsUtf8AndNamesTheProgramWhereItTellsHowItPresents).
  void SetTitle(const std::string& title) override {
    char* utf8 = SDL_iconv_string("UTF-8", "ISO-8859-1", title.c_str(), title.size() + 1);
    SDL_SetWindowTitle(window_, utf8 != nullptr ? utf8 : "");
    if (!presentationTold_ && utf8 != nullptr && *utf8 != 0) {
      std::fprintf(stderr, "%s presents %s\n", utf8, picture_.Presentation().c_str());
      presentationTold_ = true;
    }
    SDL_free(utf8);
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

  // The screen's own size, or the largest 4:3 window whose frame fits the desktop's work area.
  void PlaceWindow() {
    DesktopRect area;
    FrameExtents frame;
    SDL_Rect usable;
    if (x11Screens_.Opened()) {
      area = x11Screens_.WorkArea();
      frame = x11Screens_.Frame();
    } else if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) == 0) {
      area = {usable.x, usable.y, usable.w, usable.h};
    } else {
      return;
    }
    const DesktopRect fit = WindowInWorkArea(area, frame);
    SDL_SetWindowSize(window_, fit.width, fit.height);
    if (x11Screens_.Opened()) {
      x11Screens_.MoveFrame(fit.x - frame.left, fit.y - frame.top);
    } else {
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }

  // No window has a title yet: the program is named by its executable's name.
  bool Fail(const char* what) {
    std::fprintf(stderr, "%s: cannot open a display (%s): %s\n", program_invocation_short_name,
                 what, SDL_GetError());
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
      case SDL_TEXTINPUT:
        event.kind = InputEvent::Kind::Text;
        event.text = sdl.text.text;
        return !event.text.empty();
      case SDL_MOUSEWHEEL: {
        event.kind = InputEvent::Kind::Wheel;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        SetPosition(event, x, y);
        event.wheel = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        return event.wheel != 0;
      }
      case SDL_WINDOWEVENT:
        return TranslateWindowEvent(sdl.window.event, event);
      case SDL_SYSWMEVENT:
        // Without a window manager the full screen follows the screen's size itself.
        if (fullScreen_ && x11Screens_.Opened() && x11Screens_.LayoutChanged(*sdl.syswm.msg)) {
          x11Screens_.CoverPrimaryMonitor();
        }
        return false;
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
        // SDL asks for full screen again on its display, as when the window shows.
        if (fullScreen_ && x11Screens_.Opened()) x11Screens_.CoverPrimaryMonitor();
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
  bool lost_ = false;           // the display's connection broke
  bool x11FullScreen_ = false;  // full screen asked of the X window manager by us, not by SDL
  SdlPicture picture_;
  bool presentationTold_ = false;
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
  X11Screens x11Screens_;
  bool fullScreen_ = false;
  WaylandConnection wayland_;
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
