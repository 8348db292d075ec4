// Composes the generated pictures the way the program shows them, so that the set can be judged
// at a glance: graphics_contact_sheet <art folder> writes contact/controls.png (the colouring
// screen with every control, then the pressed faces and both halves of every tab),
// contact/intro.png (the intro screen) and contact/about.png (the About box over the screen);
// with the codes of the languages after the folder, contact/titles.png, every language's title
// strip side by side under its code.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "art/graphics/bmp_file.h"
#include "art/graphics/canvas.h"
#include "art/graphics/colour.h"
#include "art/graphics/layout.h"
#include "art/graphics/lettering.h"

namespace {

class Pictures {
 public:
  explicit Pictures(const std::string& art_dir) : dir_(art_dir + "/bitmaps/") {}

  // The bitmap of that name; an empty image (and a message) if it cannot be read.
  const RgbImage& Get(const std::string& name) {
    auto found = images_.find(name);
    if (found != images_.end()) return found->second;
    RgbImage& image = images_[name];
    std::string error;
    if (!ReadBmp24(dir_ + name + ".bmp", &image, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ok_ = false;
    }
    return image;
  }
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  std::map<std::string, RgbImage> images_;
  bool ok_ = true;
};

const Colour kPaper = Hex(0xEFEFEF);  // unpainted page
const int kCurrentTab = 1;            // tab 2001
const int kCurrentSwatch = 0;         // swatch 2008

void Fill(cairo_t* cr, Colour colour, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, colour);
  cairo_fill(cr);
}

// The colouring screen in its start-up selection, with the title of page 1.
void DrawColouringScreen(cairo_t* cr, Pictures& pictures) {
  const RgbImage& top_bottom = pictures.Get("TopBottomBorder");
  const RgbImage& left_right = pictures.Get("LeftRightBorder");
  PaintImagePart(cr, top_bottom, 0, 0, kScreenWidth, kBand, 0, 0);
  PaintImagePart(cr, top_bottom, 0, kBand, kScreenWidth, kBand, 0, kScreenHeight - kBand);
  PaintImagePart(cr, left_right, 0, 0, kBand, kPageArea.h, 0, kBand);
  PaintImagePart(cr, left_right, kBand, 0, kBand, kPageArea.h, kScreenWidth - kBand, kBand);
  Fill(cr, kPaper, kPageArea.x, kPageArea.y, kPageArea.w, kPageArea.h);
  PaintImagePart(cr, pictures.Get("Titles"), 0, kTitleTile.h * 1, kTitleTile.w, kTitleTile.h,
                 kTitleTile.x, kTitleTile.y);
  for (const CommandButton& button : kCommandButtons) {
    PaintImage(cr, pictures.Get(button.name), button.box.x, button.box.y);
  }
  for (int t = 0; t < kTabCount; ++t) {
    const Box box = TabBox(t);
    const RgbImage& tab = pictures.Get("tab" + std::to_string(kFirstTabResource + t));
    PaintImagePart(cr, tab, 0, t == kCurrentTab ? kTabHeight : 0, box.w, box.h, box.x, box.y);
  }
  for (int s = 0; s < kSwatchesPerTab; ++s) {
    const Box box = SwatchBox(s);
    const int colour = kCurrentTab * kSwatchesPerTab + s + 1;
    const RgbImage& swatch = pictures.Get("swatch" + std::to_string(kFirstColourResource + colour));
    PaintImagePart(cr, swatch, s == kCurrentSwatch ? kSwatchSize : 0, 0, box.w, box.h, box.x,
                   box.y);
  }
}

bool WriteControlsSheet(Pictures& pictures, const std::string& path) {
  const int gap = 16;
  const int extra = gap + 60 + gap + 2 * kTabHeight + gap;
  Canvas sheet(kScreenWidth, kScreenHeight + extra);
  cairo_t* cr = sheet.cr();
  Fill(cr, {0.36, 0.38, 0.42}, 0, 0, sheet.width(), sheet.height());
  DrawColouringScreen(cr, pictures);
  // The pressed faces, then the OK button's two faces.
  double x = gap;
  const double row = kScreenHeight + gap;
  for (const CommandButton& button : kCommandButtons) {
    PaintImage(cr, pictures.Get(std::string(button.name) + "Dn"), x, row);
    x += button.box.w + gap;
  }
  for (const char* name : {"OKButtonUp", "OKButtonDown"}) {
    PaintImage(cr, pictures.Get(name), x, row);
    x += 128 + gap;
  }
  // Every tab, normal above and selected below, then the selected swatches of tab 2001 so far
  // as they fit.
  x = gap;
  const double tabs_row = row + 60 + gap;
  for (int t = 0; t < kTabCount; ++t) {
    PaintImage(cr, pictures.Get("tab" + std::to_string(kFirstTabResource + t)), x, tabs_row);
    x += kTabWidth + gap;
  }
  for (int s = 0; x + kSwatchSize <= kScreenWidth; ++s, x += kSwatchSize + 4) {
    const int colour = kCurrentTab * kSwatchesPerTab + s + 1;
    const RgbImage& swatch = pictures.Get("swatch" + std::to_string(kFirstColourResource + colour));
    PaintImagePart(cr, swatch, kSwatchSize, 0, kSwatchSize, kSwatchSize, x, tabs_row);
    PaintImagePart(cr, swatch, 0, 0, kSwatchSize, kSwatchSize, x, tabs_row + kSwatchSize + 2);
  }
  return sheet.WritePng(path);
}

// The intro screen as the program paints it: the dot pattern over the whole screen and along the
// card's right and bottom edges, the card, and the OK button over its slot.
bool WriteIntroSheet(Pictures& pictures, const std::string& path) {
  Canvas sheet(kScreenWidth, kScreenHeight);
  cairo_t* cr = sheet.cr();
  const RgbImage& dots = pictures.Get("DotPattern");
  for (int y = 0; y < kScreenHeight; y += 8) {
    for (int x = 0; x < kScreenWidth; x += 8) PaintImage(cr, dots, x, y);
  }
  const Box card = kIntroPicture;
  for (int y = card.y + 8; y <= card.bottom(); y += 8) PaintImage(cr, dots, card.right(), y);
  for (int x = card.x + 8; x <= card.right(); x += 8) PaintImage(cr, dots, x, card.bottom());
  PaintImage(cr, pictures.Get("IntroScr"), card.x, card.y);
  PaintImage(cr, pictures.Get("OKButtonUp"), card.x + kIntroOkInPicture.x,
             card.y + kIntroOkInPicture.y);
  return sheet.WritePng(path);
}

bool WriteAboutSheet(Pictures& pictures, const std::string& path) {
  Canvas sheet(kScreenWidth, kScreenHeight);
  cairo_t* cr = sheet.cr();
  DrawColouringScreen(cr, pictures);
  const Box box = kAboutBox;
  PaintImage(cr, pictures.Get("AboutTextFrame"), box.x, box.y);
  PaintImage(cr, pictures.Get("OKButtonUp"), box.x + kAboutOkInBox.x, box.y + kAboutOkInBox.y);
  return sheet.WritePng(path);
}

// English first, then each language, each strip's tiles 1 to 50 under a heading.
bool WriteTitlesSheet(Pictures& pictures, const std::vector<std::string>& codes,
                      const std::string& path) {
  const int heading = 30, gap = 8, tiles = kTitleCount * kTitleTile.h;
  std::vector<std::string> strips = {"Titles"};
  for (const std::string& code : codes) strips.push_back("Titles-" + code);
  Canvas sheet(static_cast<int>(strips.size()) * (kTitleTile.w + gap) + gap, heading + tiles + gap);
  cairo_t* cr = sheet.cr();
  Fill(cr, Hex(0xFFFFFF), 0, 0, sheet.width(), sheet.height());
  SelectFont(cr, Typeface::kSansBold, 16);
  for (size_t i = 0; i < strips.size(); ++i) {
    const int x = gap + static_cast<int>(i) * (kTitleTile.w + gap);
    DrawCentredText(cr, i == 0 ? "en" : codes[i - 1], x + kTitleTile.w / 2.0, heading / 2.0,
                    TextStyle{Hex(0x333333), Hex(0x333333), 0});
    PaintImagePart(cr, pictures.Get(strips[i]), 0, kTitleTile.h, kTitleTile.w, tiles, x, heading);
  }
  return sheet.WritePng(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: graphics_contact_sheet <art folder> [language code...]\n");
    return 2;
  }
  const std::string art_dir = argv[1];
  const std::vector<std::string> codes(argv + 2, argv + argc);
  Pictures pictures(art_dir);
  const bool written = WriteControlsSheet(pictures, art_dir + "/contact/controls.png") &&
                       WriteIntroSheet(pictures, art_dir + "/contact/intro.png") &&
                       WriteAboutSheet(pictures, art_dir + "/contact/about.png") &&
                       WriteTitlesSheet(pictures, codes, art_dir + "/contact/titles.png");
  return written && pictures.ok() ? 0 : 1;
}
