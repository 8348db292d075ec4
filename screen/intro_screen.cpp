#include "screen/intro_screen.h"

#include "screen/memory_surface.h"
#include "screen/picture_dialogs.h"
#include "shell/base/shared.h"

#define TILE 8
#define PICTURE_X 282
#define PICTURE_Y 150
#define RIGHT_SHADOW_X 742
#define RIGHT_SHADOW_TOP 158
#define RIGHT_SHADOW_LAST 618
#define BOTTOM_SHADOW_Y 618
#define BOTTOM_SHADOW_LEFT 290
#define BOTTOM_SHADOW_LAST 742

static HBITMAP LoadTile() {
  return (HBITMAP)LoadImageA(programInstance, "DotPattern", IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
}

IntroScreen::IntroScreen(HDC paintDC) : m_hBackgroundTile(LoadTile()), m_hShadowTile(LoadTile()) {
  Draw(paintDC);
}

IntroScreen::~IntroScreen() {
  if (m_hBackgroundTile != NULL) DeleteObject(m_hBackgroundTile);
  if (m_hShadowTile != NULL) DeleteObject(m_hShadowTile);
}

void IntroScreen::Draw(HDC paintDC) {
  MemorySurface surface(paintDC, SCREEN_WIDTH, SCREEN_HEIGHT);
  HDC surfaceDC = surface.GetSurfaceDC();
  HDC tiles = CreateCompatibleDC(surfaceDC);

  SelectObject(tiles, m_hBackgroundTile);
  for (int y = 0; y < SCREEN_HEIGHT; y += TILE)
    for (int x = 0; x < SCREEN_WIDTH; x += TILE)
      BitBlt(surfaceDC, x, y, TILE, TILE, tiles, 0, 0, SRCCOPY);

  SelectObject(tiles, m_hShadowTile);
  for (int y = RIGHT_SHADOW_TOP; y <= RIGHT_SHADOW_LAST; y += TILE)
    BitBlt(surfaceDC, RIGHT_SHADOW_X, y, TILE, TILE, tiles, 0, 0, SRCCOPY);
  for (int x = BOTTOM_SHADOW_LEFT; x <= BOTTOM_SHADOW_LAST; x += TILE)
    BitBlt(surfaceDC, x, BOTTOM_SHADOW_Y, TILE, TILE, tiles, 0, 0, SRCCOPY);

  DrawPicture(surfaceDC, "IntroScr", PICTURE_X, PICTURE_Y);

  surface.BlitTo(paintDC, 0, 0);
  DeleteDC(tiles);
}
