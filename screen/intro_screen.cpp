#include "screen/intro_screen.h"

#include "screen/memory_surface.h"
#include "screen/picture_dialogs.h"
#include "screen/screen_layout.h"
#include "shell/base/shared.h"

#define TILE 8
// The shadow: a strip of tiles down the picture's right edge and one along its bottom edge, each
// starting a tile in from the corner.
#define RIGHT_SHADOW_X (INTRO_PICTURE.x + INTRO_PICTURE.width)
#define RIGHT_SHADOW_TOP (INTRO_PICTURE.y + TILE)
#define RIGHT_SHADOW_LAST (INTRO_PICTURE.y + INTRO_PICTURE.height)
#define BOTTOM_SHADOW_Y (INTRO_PICTURE.y + INTRO_PICTURE.height)
#define BOTTOM_SHADOW_LEFT (INTRO_PICTURE.x + TILE)
#define BOTTOM_SHADOW_LAST (INTRO_PICTURE.x + INTRO_PICTURE.width)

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

  DrawPicture(surfaceDC, "IntroScr", INTRO_PICTURE.x, INTRO_PICTURE.y);

  surface.BlitTo(paintDC, 0, 0);
  DeleteDC(tiles);
}
