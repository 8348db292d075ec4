// The host's display: shows the 1024 x 768 screen, delivers the user's input, shows the mouse
// cursor. One implementation per backend (backend.h): SDL2, null (shows nothing, no input) and
// recording (keeps what was presented, takes injected input; recording/display_record.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The one screen's size, for all of the platform: GDI's screen, DirectDraw's mode, the dialogs.
constexpr int kDisplayWidth = 1024;
constexpr int kDisplayHeight = 768;

// Columns left..right and rows top..bottom (inclusive) of the screen.
struct ScreenArea {
  int left;
  int top;
  int right;
  int bottom;
};

struct InputEvent {
  enum class Kind {
    MouseMove,       // x, y
    MouseButton,     // x, y, button, down
    Key,             // virtualKey, scanCode, extended, down
    Text,            // text: what the keys typed, in the keyboard's layout, UTF-8
    Wheel,           // x, y, wheel: the mouse wheel turned
    FocusGained,     // the host window received the input focus
    FocusLost,       // another program has it
    Minimised,       // the host window was minimised (by the user or the window manager)
    Restored,        // ... and shown again
    CloseRequested,  // the window manager's close button
    SessionEnds,     // SIGTERM, SIGINT, SIGHUP, or the display's connection was lost
  };
  enum Button { Left = 0, Right = 1, Middle = 2 };

  Kind kind = Kind::MouseMove;
  int x = 0;  // screen coordinates, within 0..1023 and 0..767
  int y = 0;
  int button = Left;
  bool down = false;
  int virtualKey = 0;  // a Windows virtual-key code
  int scanCode = 0;    // a PC set-1 scan code, 0 when unknown
  bool extended = false;
  std::string text;
  int wheel = 0;      // notches away from the user (> 0) or towards them
  uint32_t time = 0;  // milliseconds of the event's own clock; 0: when it is taken
};

// A two-colour cursor image: pixels 0xAARRGGBB, rows top-down.
struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> pixels;
};

// What the display shows as the mouse cursor.
struct CursorShape {
  enum class Kind { Hidden, Arrow, Wait, Image };
  Kind kind = Kind::Arrow;
  int image = 0;  // for Image: an id from CreateCursorImage
};

class Display {
 public:
  virtual ~Display() = default;

  // Shows the screen: 1024 x 768 pixels 0x00RRGGBB, rows top-down, of which the areas `changed`
  // changed since the last call (they may overlap). The pixels stay where they are, so that the
  // host may read them again until the next call.
  virtual void Present(const uint32_t* pixels, const std::vector<ScreenArea>& changed) = 0;
  // Shows or hides the host window (shown while the program has a visible top-level window).
  virtual void SetVisible(bool visible) = 0;

  // Whether the text that keys type comes as Text events: then key events type nothing
  // themselves but control characters (Enter, Escape, Backspace, Tab, Control with a letter).
  virtual bool TypesText() const { return false; }

  // Takes the next input event, if any; never blocks.
  virtual bool PollEvent(InputEvent& event) = 0;
  // Waits until an event may be waiting, Wake was called, or timeoutMs passed (< 0: no limit).
  virtual void WaitEvent(int timeoutMs) = 0;
  // Ends a WaitEvent in progress, or the next one; from any thread.
  virtual void Wake() = 0;
  // Adds an event to the input stream; from any thread (closing signals, test input).
  virtual void PostEvent(const InputEvent& event) = 0;
  // Set while events added by PostEvent wait, so that they can be taken at once; the window
  // system's own events are seen only by polling.
  const std::atomic<bool>& EventsPosted() const { return eventsPosted_; }

  // The host window's icon; the hot spot is not used.
  virtual void SetIcon(const CursorImage& image) = 0;
  // The host window's title, ANSI text.
  virtual void SetTitle(const std::string& title) = 0;

  virtual int CreateCursorImage(const CursorImage& image) = 0;  // > 0, or 0 on failure
  virtual void DestroyCursorImage(int image) = 0;
  virtual void ShowCursor(const CursorShape& shape) = 0;

  // The 1024 x 768 screen scaled to fill the whole display, 4:3 kept with equal bars, sharp at any
  // factor (desktop/screen_scaling.h). False when refused: the screen stays in its 1024 x 768
  // window.
  virtual bool EnterFullScreen(int width, int height) = 0;
  virtual void LeaveFullScreen() = 0;
  // The screen in a window of its own size, or the largest 4:3 window that fits the desktop.
  virtual void ShowInWindow() = 0;
  // Keeps the pointer and the keyboard in the host window, or lets them go.
  virtual void KeepInput(bool keep) = 0;

  virtual void Minimise() = 0;
  virtual void Restore() = 0;
  virtual void Raise() = 0;

 protected:
  std::atomic<bool> eventsPosted_{false};
};

// The session ends, here on the user-interface thread: the window layer's handler runs, then the
// process ends with 0, as a session's processes are ended. A display whose connection broke
// inside a call that cannot return (Xlib's) calls it there.
[[noreturn]] void EndSession();
void SetSessionEndHandler(void (*handler)());

// Makes the chosen backend's display; false, with the reason on standard error, when there is
// none (the real backend with no display server to reach).
bool OpenDisplay();
// The display of the chosen backend, made on first use; OpenDisplay must not have failed.
Display& TheDisplay();

}  // namespace host
