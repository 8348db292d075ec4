#include "tests/e2e/expected_screens.h"

namespace {

const int kTabX[8] = {154, 228, 302, 376, 589, 663, 737, 811};

struct Place {
  int x, y;
};

Place SwatchPlace(int s) {
  if (s <= 9) return {15, 109 + 65 * s};
  if (s <= 13) return {80 + 65 * (s - 10), 694};
  if (s <= 18) return {689 + 65 * (s - 14), 694};
  return {949, 629 - 65 * (s - 19)};
}

Image Bitmap(const std::string& name) { return ReadBmp(ArtPath("bitmaps/" + name + ".bmp")); }

}  // namespace

std::string ArtPath(const std::string& relative) {
  return std::string(QUILLO_ART_DIR) + "/" + relative;
}

void Paste(Image& target, int x, int y, const Image& source, int sx, int sy, int width,
           int height) {
  if (width < 0) width = source.width;
  if (height < 0) height = source.height;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      int tx = x + i, ty = y + j;
      if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
      target.pixels[static_cast<size_t>(ty) * target.width + tx] = source.At(sx + i, sy + j);
    }
  }
}

Image ExpectedIntro() {
  Image screen;
  screen.width = 1024;
  screen.height = 768;
  screen.pixels.resize(1024 * 768);
  Image dot = Bitmap("DotPattern");
  for (int y = 0; y < 768; y += 8)
    for (int x = 0; x < 1024; x += 8) Paste(screen, x, y, dot);
  Paste(screen, 282, 150, Bitmap("IntroScr"));
  Paste(screen, 450, 538, Bitmap("OKButtonUp"));
  return screen;
}

Image ExpectedColouringScreen(const std::string& pagePath, int pageNumber, bool turned, int tab,
                              int swatch, const std::string& titles) {
  Image screen;
  screen.width = 1024;
  screen.height = 768;
  screen.pixels.resize(1024 * 768);
  Image topBottom = Bitmap("TopBottomBorder");
  Image leftRight = Bitmap("LeftRightBorder");
  Paste(screen, 0, 0, topBottom, 0, 0, 1024, 90);
  Paste(screen, 0, 678, topBottom, 0, 90, 1024, 90);
  Paste(screen, 0, 90, leftRight, 0, 0, 90, 588);
  Paste(screen, 934, 90, leftRight, 90, 0, 90, 588);
  Paste(screen, 90, 90, ReadPage(pagePath));
  const Image strip = Bitmap(titles);
  Paste(screen, 414, 705, strip, 0, 40 * pageNumber, 196, 40);

  const struct {
    const char* face;
    int x, y;
  } buttons[] = {{"QuitBtn", 13, 20},  {"PrintBtn", 447, 15}, {"ClearBtn", 513, 15},
                 {"InfoBtn", 885, 20}, {"UpBtn", 350, 694},   {"DownBtn", 609, 694}};
  for (const auto& button : buttons) Paste(screen, button.x, button.y, Bitmap(button.face));
  for (int t = 0; t < 8; ++t) {
    Image face = Bitmap("tab" + std::to_string(91 + t));
    Paste(screen, kTabX[t], 9, face, 0, t == tab ? 65 : 0, 60, 65);
  }
  for (int s = 0; s < 28; ++s) {
    Image face = Bitmap("swatch" + std::to_string(101 + tab * 28 + s));
    Place place = SwatchPlace(s);
    Paste(screen, place.x, place.y, face, s == swatch ? 64 : 0, 0, 64, 64);
  }
  if (turned) Paste(screen, 414, 705, strip, 0, 40 * pageNumber, 196, 40);
  return screen;
}
