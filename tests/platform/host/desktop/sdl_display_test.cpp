// The SDL display on SDL's dummy video driver: no screen, but SDL's own event queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/host/factories.h"

namespace {

class SdlDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = host::CreateSdlDisplay();
    ASSERT_NE(display_, nullptr);
  }

  // The next event the display translates, after pushing `sdl`.
  bool Translated(SDL_Event sdl, host::InputEvent& event) {
    SDL_PushEvent(&sdl);
    return display_->PollEvent(event);
  }

  std::unique_ptr<host::Display> display_;
};

TEST_F(SdlDisplay, MousePositionsStayOnTheScreen) {
  SDL_Event sdl = {};
  sdl.type = SDL_MOUSEMOTION;
  sdl.motion.x = 2000;
  sdl.motion.y = -5;
  host::InputEvent event;
  ASSERT_TRUE(Translated(sdl, event));
  EXPECT_EQ(event.kind, host::InputEvent::Kind::MouseMove);
  EXPECT_EQ(event.x, 1023);
  EXPECT_EQ(event.y, 0);

  sdl = {};
  sdl.type = SDL_MOUSEBUTTONDOWN;
  sdl.button.button = SDL_BUTTON_RIGHT;
  sdl.button.x = 100;
  sdl.button.y = 200;
  ASSERT_TRUE(Translated(sdl, event));
  EXPECT_EQ(event.kind, host::InputEvent::Kind::MouseButton);
  EXPECT_EQ(event.button, host::InputEvent::Right);
  EXPECT_TRUE(event.down);
  EXPECT_EQ(event.x, 100);
  EXPECT_EQ(event.y, 200);
}

TEST_F(SdlDisplay, KeysAndWindowEventsBecomeInputEvents) {
  SDL_Event sdl = {};
  sdl.type = SDL_KEYUP;
  sdl.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  sdl.key.keysym.sym = SDLK_ESCAPE;
  host::InputEvent event;
  ASSERT_TRUE(Translated(sdl, event));
  EXPECT_EQ(event.kind, host::InputEvent::Kind::Key);
  EXPECT_EQ(event.virtualKey, 0x1B);
  EXPECT_FALSE(event.down);

  const std::pair<Uint8, host::InputEvent::Kind> windowEvents[] = {
      {SDL_WINDOWEVENT_FOCUS_GAINED, host::InputEvent::Kind::FocusGained},
      {SDL_WINDOWEVENT_FOCUS_LOST, host::InputEvent::Kind::FocusLost},
      {SDL_WINDOWEVENT_MINIMIZED, host::InputEvent::Kind::Minimised},
      {SDL_WINDOWEVENT_RESTORED, host::InputEvent::Kind::Restored},
      {SDL_WINDOWEVENT_CLOSE, host::InputEvent::Kind::CloseRequested},
  };
  for (const auto& [sdlEvent, kind] : windowEvents) {
    sdl = {};
    sdl.type = SDL_WINDOWEVENT;
    sdl.window.event = sdlEvent;
    ASSERT_TRUE(Translated(sdl, event));
    EXPECT_EQ(event.kind, kind);
  }
}

TEST_F(SdlDisplay, PostedEventsComeFirstAndWakeTheWait) {
  std::thread poster([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host::InputEvent close;
    close.kind = host::InputEvent::Kind::CloseRequested;
    display_->PostEvent(close);
  });
  const auto start = std::chrono::steady_clock::now();
  display_->WaitEvent(10000);
  poster.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  host::InputEvent event;
  ASSERT_TRUE(display_->PollEvent(event));
  EXPECT_EQ(event.kind, host::InputEvent::Kind::CloseRequested);
  EXPECT_FALSE(display_->PollEvent(event));
}

TEST_F(SdlDisplay, WakeEndsAWaitWithoutAnEvent) {
  std::thread waker([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    display_->Wake();
  });
  const auto start = std::chrono::steady_clock::now();
  display_->WaitEvent(-1);
  waker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  host::InputEvent event;
  EXPECT_FALSE(display_->PollEvent(event));
}

TEST_F(SdlDisplay, PresentsAndShowsWithoutAScreen) {
  std::vector<uint32_t> frame(host::kDisplayWidth * host::kDisplayHeight, 0x00FF8000);
  display_->SetVisible(true);
  display_->Present(frame.data(), {{0, 0, host::kDisplayWidth - 1, host::kDisplayHeight - 1}});
  display_->ShowCursor(host::CursorShape{host::CursorShape::Kind::Wait, 0});
  display_->LeaveFullScreen();
  display_->SetVisible(false);
}

// The ANSI title is shown as UTF-8, its high half as Latin-1; the first title names the program
// in the line that tells how the screen is presented, once.
TEST_F(SdlDisplay, TitleShowsAsUtf8AndNamesTheProgramWhereItTellsHowItPresents) {
  testing::internal::CaptureStderr();
  display_->SetTitle("Caf\xE9 2");
  display_->SetTitle("Other");
  const std::string said = testing::internal::GetCapturedStderr();
  SDL_Window* window = nullptr;  // the display's, the one window there is
  for (Uint32 id = 1; window == nullptr && id < 100; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Other");
  EXPECT_EQ(said.rfind("Caf\xC3\xA9 2 presents ", 0), 0u) << said;
  EXPECT_EQ(said.find("Other"), std::string::npos) << said;
  display_->SetTitle("Caf\xE9");
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Caf\xC3\xA9");
}

}  // namespace
