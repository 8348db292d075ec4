// A finger's tap on the real display (SDL's dummy video driver) acts as a click: it colours the
// region it lands in.
#include <SDL.h>

#include "tests/support/program_fixture.h"

namespace {

constexpr int kPageLeft = 90;
constexpr int kPageTop = 90;

void PushFinger(Uint32 type, SDL_FingerID finger, int x, int y) {
  SDL_Event event = {};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = (x + 0.5f) / 1024;
  event.tfinger.y = (y + 0.5f) / 768;
  SDL_PushEvent(&event);
}

class Touch : public ProgramFixture {};

TEST_F(Touch, ATapColoursTheRegionUnderTheFinger) {
  StartProgram();
  OpenBook();
  // The sky of the first page, at its top left.
  const int x = kPageLeft + 12;
  const int y = kPageTop + 12;
  const COLORREF paper = ScreenPixel(x, y);
  PushFinger(SDL_FINGERDOWN, 7, x, y);
  PushFinger(SDL_FINGERUP, 7, x, y);
  PumpFor(6000);
  EXPECT_NE(ScreenPixel(x, y), paper);
  EXPECT_EQ(ScreenPixel(x + 300, y), ScreenPixel(x, y));  // the whole sky
}

}  // namespace
