// The intro screen: a dotted background, the intro picture with its shadow, and (a control of
// its own) the OK button over the picture's slot. Constructing the object draws the screen.
#pragma once

#include "platform/winapi.h"

class IntroScreen {
 public:
  explicit IntroScreen(HDC paintDC);
  virtual ~IntroScreen();

 private:
  void Draw(HDC paintDC);

  HBITMAP m_hBackgroundTile;
  HBITMAP m_hShadowTile;
};
