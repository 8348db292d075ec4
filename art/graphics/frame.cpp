// The frame around the page: a painted wooden picture frame with mitred corners, a crayon-striped
// lip around the page, and a recessed slot under every control that sits on it. The whole
// 1024 x 768 screen is drawn at once and then cut into the two strips the program stores, so
// that a slot crossing from one band into another still meets itself on screen.
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/graphics/canvas.h"
#include "art/graphics/generators.h"
#include "art/graphics/layout.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"

namespace {

// A fixed-seed generator, so that the grain is the same in every build.
class Grain {
 public:
  double Next() {
    state_ = state_ * 1103515245u + 12345u;
    return ((state_ >> 8) & 0xFFFF) / 65535.0;
  }

 private:
  uint32_t state_ = 20240611u;
};

// One piece of the frame: its outline (a trapezoid from the screen edge to the page edge) and
// the direction its grain runs.
struct Piece {
  double x[4], y[4];
  bool horizontal;
};

void PiecePath(cairo_t* cr, const Piece& piece) {
  cairo_move_to(cr, piece.x[0], piece.y[0]);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, piece.x[i], piece.y[i]);
  cairo_close_path(cr);
}

void DrawWoodPiece(cairo_t* cr, const Piece& piece, Grain& grain) {
  cairo_save(cr);
  PiecePath(cr, piece);
  cairo_clip(cr);
  SetColour(cr, style::kWood);
  cairo_paint(cr);
  // Long, gently waving grain lines along the piece.
  const double length = piece.horizontal ? kScreenWidth : kScreenHeight;
  const double breadth = piece.horizontal ? kScreenHeight : kScreenWidth;
  for (double across = 0; across < breadth; across += 3 + 5 * grain.Next()) {
    const double phase = grain.Next() * 6.28;
    const double wave = 1 + 2.5 * grain.Next();
    const double darkness = grain.Next();
    for (double along = 0; along <= length; along += 16) {
      const double offset = across + wave * std::sin(along / (90 + 60 * darkness) + phase);
      if (piece.horizontal) {
        cairo_line_to(cr, along, offset);
      } else {
        cairo_line_to(cr, offset, along);
      }
    }
    SetColour(cr, darkness > 0.75 ? WithAlpha(style::kWoodLight, 0.5)
                                  : WithAlpha(style::kWoodGrain, 0.25 + 0.45 * darkness));
    cairo_set_line_width(cr, 0.8 + 1.4 * grain.Next());
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void DrawFrameEdges(cairo_t* cr) {
  const Box page = kPageArea;
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  // Screen edge: a lit bead inside a dark edge.
  SetColour(cr, style::kWoodEdge);
  cairo_rectangle(cr, 1, 1, kScreenWidth - 2, kScreenHeight - 2);
  cairo_stroke(cr);
  SetColour(cr, WithAlpha(style::kWoodLight, 0.9));
  cairo_rectangle(cr, 3, 3, kScreenWidth - 6, kScreenHeight - 6);
  cairo_stroke(cr);
  // Mitre joints from the screen corners to the page corners.
  SetColour(cr, WithAlpha(style::kWoodEdge, 0.55));
  cairo_set_line_width(cr, 1);
  const double corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& c : corners) {
    cairo_move_to(cr, c[0] * kScreenWidth, c[1] * kScreenHeight);
    cairo_line_to(cr, page.x + c[0] * page.w, page.y + c[1] * page.h);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The four pieces: top, bottom, left, right.
std::vector<Piece> FramePieces() {
  const double w = kScreenWidth, h = kScreenHeight;
  const double left = kPageArea.x, top = kPageArea.y;
  const double right = kPageArea.right(), bottom = kPageArea.bottom();
  return {
      {{0, w, right, left}, {0, 0, top, top}, true},
      {{0, left, right, w}, {h, bottom, bottom, h}, true},
      {{0, left, left, 0}, {0, top, bottom, h}, false},
      {{w, right, right, w}, {0, top, bottom, h}, false},
  };
}

// A lip of crayon-coloured dashes around the page, set off by a dark line at the page's edge.
void DrawCrayonLip(cairo_t* cr) {
  const Box page = kPageArea;
  const Colour crayons[] = {style::kRed,  style::kOrange, style::kYellow, style::kGreen,
                            style::kBlue, style::kPurple, style::kPink};
  const int lip = 6;
  const int dash = 41;
  int colour = 0;
  for (const Piece& piece : FramePieces()) {
    cairo_save(cr);
    PiecePath(cr, piece);
    cairo_clip(cr);
    cairo_rectangle(cr, page.x - lip, page.y - lip, page.w + 2 * lip, page.h + 2 * lip);
    cairo_clip(cr);
    const int length = piece.horizontal ? page.w + 2 * lip : page.h + 2 * lip;
    const int count = (length + dash / 2) / dash;
    for (int i = 0; i < count; ++i) {
      const double from = double(length) * i / count, to = double(length) * (i + 1) / count;
      if (piece.horizontal) {
        cairo_rectangle(cr, page.x - lip + from, 0, to - from, kScreenHeight);
      } else {
        cairo_rectangle(cr, 0, page.y - lip + from, kScreenWidth, to - from);
      }
      FillPath(cr, crayons[colour++ % 7]);
    }
    cairo_restore(cr);
  }
  cairo_save(cr);
  // The lip's bevel: lit along its outer edge, shaded along its inner edge.
  cairo_set_line_width(cr, 1);
  SetColour(cr, WithAlpha({1, 1, 1}, 0.45));
  cairo_rectangle(cr, page.x - lip + 1.5, page.y - lip + 1.5, page.w + 2 * lip - 3,
                  page.h + 2 * lip - 3);
  cairo_stroke(cr);
  SetColour(cr, style::kWoodEdge);
  cairo_rectangle(cr, page.x - lip - 0.5, page.y - lip - 0.5, page.w + 2 * lip + 1,
                  page.h + 2 * lip + 1);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, style::kInk);
  cairo_rectangle(cr, page.x - 1, page.y - 1, page.w + 2, page.h + 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

std::vector<Box> SlotBoxes() {
  std::vector<Box> boxes;
  const Box quit = kCommandButtons[0].box, print = kCommandButtons[1].box;
  const Box clear = kCommandButtons[2].box, info = kCommandButtons[3].box;
  boxes.push_back(quit);
  boxes.push_back(info);
  boxes.push_back({print.x, print.y, clear.right() - print.x, print.h});
  for (int t = 0; t < kTabCount; ++t) boxes.push_back(TabBox(t));
  // The swatches run in two L-shaped channels; the page-turn buttons and the title share one
  // plaque between them.
  const Box first = SwatchBox(0), corner = SwatchBox(9), last_left = SwatchBox(13);
  boxes.push_back({first.x, first.y, first.w, corner.bottom() - first.y});
  boxes.push_back({corner.right(), corner.y, last_left.right() - corner.right(), corner.h});
  const Box first_right = SwatchBox(14), right_corner = SwatchBox(18), top_right = SwatchBox(27);
  boxes.push_back({first_right.x, first_right.y, right_corner.x - first_right.x, first_right.h});
  boxes.push_back({top_right.x, top_right.y, top_right.w, right_corner.bottom() - top_right.y});
  const Box up = kCommandButtons[4].box, down = kCommandButtons[5].box;
  boxes.push_back({up.x, up.y, down.right() - up.x, up.h});
  return boxes;
}

void DrawFrame(cairo_t* cr) {
  Grain grain;
  for (const Piece& piece : FramePieces()) DrawWoodPiece(cr, piece, grain);
  DrawFrameEdges(cr);
  DrawCrayonLip(cr);
  DrawSlots(cr, SlotBoxes(), 1, style::kWood);
}

}  // namespace

bool GenerateFrame(const std::string& out_dir) {
  Canvas screen(kScreenWidth, kScreenHeight);
  DrawFrame(screen.cr());

  RgbImage top_bottom(kScreenWidth, 2 * kBand);
  const RgbImage top = screen.Crop(0, 0, kScreenWidth, kBand);
  const RgbImage bottom = screen.Crop(0, kScreenHeight - kBand, kScreenWidth, kBand);
  std::copy(top.rgb.begin(), top.rgb.end(), top_bottom.rgb.begin());
  std::copy(bottom.rgb.begin(), bottom.rgb.end(), top_bottom.rgb.begin() + top.rgb.size());

  RgbImage left_right(2 * kBand, kPageArea.h);
  const RgbImage left = screen.Crop(0, kBand, kBand, kPageArea.h);
  const RgbImage right = screen.Crop(kScreenWidth - kBand, kBand, kBand, kPageArea.h);
  for (int y = 0; y < kPageArea.h; ++y) {
    std::copy(left.At(0, y), left.At(0, y) + kBand * 3, left_right.At(0, y));
    std::copy(right.At(0, y), right.At(0, y) + kBand * 3, left_right.At(kBand, y));
  }
  return SaveBitmap(out_dir + "/bitmaps/TopBottomBorder.bmp", top_bottom) &&
         SaveBitmap(out_dir + "/bitmaps/LeftRightBorder.bmp", left_right);
}
