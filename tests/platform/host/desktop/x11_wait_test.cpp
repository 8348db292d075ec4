// The display's own wait on an X server: it ends for an event on the connection, for one that
// Xlib has already read, and for a wake-up from another thread, and otherwise at its timeout.
#include "platform/host/desktop/x11_wait.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "tests/support/x_display.h"

// After gtest, whose names Xlib's macros (None, Bool) would replace.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

class X11WaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Ready());
    setenv("DISPLAY", server_.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(wait_.Open(window_));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
    display_ = info.info.x11.display;
    xWindow_ = info.info.x11.window;
    Drain();
  }

  // Takes every event the server has sent so far, and drops it.
  void Drain() {
    XSync(display_, False);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void TearDown() override {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // A client message to the window from a connection of its own.
  void SendFromAnotherClient() {
    Display* other = XOpenDisplay(server_.Name().c_str());
    ASSERT_NE(other, nullptr);
    XEvent message = {};
    message.xclient.type = ClientMessage;
    message.xclient.window = xWindow_;
    message.xclient.message_type = XInternAtom(other, "QUILLO_TEST", False);
    message.xclient.format = 32;
    XSendEvent(other, xWindow_, False, NoEventMask, &message);
    XCloseDisplay(other);
  }

  // How long Wait(timeoutMs) took.
  Clock::duration TimedWait(int timeoutMs) {
    const auto start = Clock::now();
    wait_.Wait(timeoutMs);
    return Clock::now() - start;
  }

  XDisplay server_;
  SDL_Window* window_ = nullptr;
  host::X11Wait wait_;
  Display* display_ = nullptr;
  Window xWindow_ = 0;
};

TEST_F(X11WaitTest, EndsForEventsAndWakeUpsOtherwiseAtItsTimeout) {
  EXPECT_GE(TimedWait(50), std::chrono::milliseconds(45));

  SendFromAnotherClient();
  EXPECT_LT(TimedWait(10000), std::chrono::seconds(5));  // on the connection
  XSync(display_, False);                                // now in Xlib's queue, not the socket
  ASSERT_GT(XEventsQueued(display_, QueuedAlready), 0);
  EXPECT_LT(TimedWait(10000), std::chrono::seconds(5));
  Drain();

  std::thread waker([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    wait_.Wake();
  });
  EXPECT_LT(TimedWait(-1), std::chrono::seconds(5));
  waker.join();
  EXPECT_GE(TimedWait(30), std::chrono::milliseconds(25));  // the wake-up was used up

  SDL_Event pushed = {};
  pushed.type = SDL_USEREVENT;
  SDL_PushEvent(&pushed);  // in SDL's queue
  EXPECT_LT(TimedWait(10000), std::chrono::seconds(5));
}

}  // namespace
