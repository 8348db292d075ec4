// The edit cursor (a chunky crayon, its tip on the hot spot at the top-left pixel) as a
// two-colour .cur file, and the program icon (a painter's palette with a crayon) as a .ico file
// of 16, 24, 32, 48 and 256 pixels in 32-bit colour with alpha, plus PNG copies at the desktop's
// icon sizes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/graphics/canvas.h"
#include "art/graphics/generators.h"
#include "art/graphics/shapes.h"
#include "art/graphics/style.h"
#include "art/little_endian.h"

namespace {

using little_endian::Put16;
using little_endian::Put32;

const int kCursorSize = 32;
// Windows' list sizes up to 48 px and its largest view (256 px, which the directory writes as 0).
const int kIconSizes[] = {16, 24, 32, 48, 256};
const int kPngIconSizes[] = {16, 32, 48, 64, 128, 256};

void PutInfoHeader(std::vector<uint8_t>& out, int size, int bit_count, uint32_t image_bytes,
                   int colours) {
  Put32(out, 40);
  Put32(out, size);
  Put32(out, size * 2);  // the colour image and the AND mask, stacked
  Put16(out, 1);
  Put16(out, bit_count);
  Put32(out, 0);  // BI_RGB
  Put32(out, image_bytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, colours);
  Put32(out, 0);
}

// A 1-bit mask, rows bottom-up and padded to 4 bytes, leftmost pixel in the top bit.
void PutMask(std::vector<uint8_t>& out, int size, const std::vector<bool>& bits) {
  const int row_bytes = (size + 31) / 32 * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<uint8_t> row(row_bytes, 0);
    for (int x = 0; x < size; ++x) {
      if (bits[size_t(y) * size + x]) row[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (file) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

// Moves from crayon coordinates (u along the crayon from its tip, v across it) to the cursor's
// pixels, the crayon lying on the diagonal from the top-left corner.
void CrayonPoint(cairo_t* cr, double u, double v) {
  cairo_line_to(cr, (u - v) / std::sqrt(2.0), (u + v) / std::sqrt(2.0));
}

// A four-cornered piece of the crayon between u0 and u1, with half-widths h0 and h1 there.
void CrayonPiece(cairo_t* cr, double u0, double h0, double u1, double h1) {
  cairo_new_sub_path(cr);
  CrayonPoint(cr, u0, -h0);
  CrayonPoint(cr, u1, -h1);
  CrayonPoint(cr, u1, h1);
  CrayonPoint(cr, u0, h0);
  cairo_close_path(cr);
}

bool WriteCursor(const std::string& path) {
  Canvas canvas(kCursorSize, kCursorSize);
  cairo_t* cr = canvas.cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // In crayon units: the sharpened cone from the tip to u = cone, the body to u = length.
  const double cone = 14, length = 39, half = 6, edge = 1.6;
  // The whole crayon in black; then white inside the cone (short of the black lead at the tip)
  // and inside the body, leaving black outlines, a collar and two wrapper bands.
  CrayonPiece(cr, 0, 0, cone, half);
  CrayonPiece(cr, cone, half, length, half);
  FillPath(cr, {0, 0, 0});
  const double lead = 6;
  const double slope = (half - edge) / cone;
  CrayonPiece(cr, lead, slope * lead, cone - edge, slope * (cone - edge));
  FillPath(cr, {1, 1, 1});
  const double white_stretches[][2] = {{cone + edge, 19}, {20.6, 31}, {32.6, length - edge}};
  for (const auto& stretch : white_stretches) {
    CrayonPiece(cr, stretch[0], half - edge, stretch[1], half - edge);
    FillPath(cr, {1, 1, 1});
  }
  // Classify the pixels: black, white or transparent, the tip pixel always black.
  std::vector<bool> and_mask(kCursorSize * kCursorSize), xor_mask(kCursorSize * kCursorSize);
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) {
      uint8_t rgba[4];
      canvas.Pixel(x, y, rgba);
      const bool opaque = rgba[3] >= 128 || (x == 0 && y == 0);
      const bool white = opaque && rgba[0] >= 128 && !(x == 0 && y == 0);
      and_mask[size_t(y) * kCursorSize + x] = !opaque;
      xor_mask[size_t(y) * kCursorSize + x] = white;
    }
  }
  const uint32_t mask_bytes = kCursorSize * 4;
  const uint32_t image_bytes = 40 + 8 + 2 * mask_bytes;
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 2);  // cursor
  Put16(out, 1);
  out.push_back(kCursorSize);
  out.push_back(kCursorSize);
  out.push_back(2);  // colours
  out.push_back(0);
  Put16(out, 0);  // hot spot x
  Put16(out, 0);  // hot spot y
  Put32(out, image_bytes);
  Put32(out, 22);
  PutInfoHeader(out, kCursorSize, 1, 2 * mask_bytes, 2);
  Put32(out, 0x000000);  // colour 0: black
  Put32(out, 0xFFFFFF);  // colour 1: white
  PutMask(out, kCursorSize, xor_mask);
  PutMask(out, kCursorSize, and_mask);
  return WriteFile(path, out);
}

// The icon in a square of the given size: a wooden palette with blobs of paint and a thumb hole,
// a red crayon lying across it. At 16 pixels only the palette and three big blobs remain.
void DrawIcon(cairo_t* cr, int size) {
  cairo_save(cr);
  cairo_scale(cr, size / 64.0, size / 64.0);
  const bool tiny = size <= 16;
  const double line = tiny ? 5.0 : size <= 32 ? 3.4 : 2.6;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Palette: a rounded blob with a notch.
  cairo_move_to(cr, 34, 5);
  cairo_curve_to(cr, 52, 5, 62, 17, 61, 31);
  cairo_curve_to(cr, 60, 45, 48, 50, 40, 48);
  cairo_curve_to(cr, 33, 46, 33, 54, 30, 58);
  cairo_curve_to(cr, 26, 62, 12, 60, 6, 48);
  cairo_curve_to(cr, 0, 36, 3, 20, 13, 12);
  cairo_curve_to(cr, 19, 7, 26, 5, 34, 5);
  cairo_close_path(cr);
  SetVerticalGradient(cr, 5, Hex(0xFFCC7A), 60, Hex(0xE08F3A));
  cairo_fill_preserve(cr);
  SetColour(cr, style::kInk);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  if (tiny) {
    const struct {
      double x, y;
      Colour colour;
    } blobs[] = {{18, 27, style::kRed}, {37, 16, style::kYellow}, {34, 40, style::kBlue}};
    for (const auto& blob : blobs) {
      cairo_arc(cr, blob.x, blob.y, 8.5, 0, 2 * M_PI);
      FillPath(cr, blob.colour);
    }
    cairo_restore(cr);
    return;
  }
  // The thumb hole shows what is behind the icon.
  cairo_arc(cr, 44, 36, 5.5, 0, 2 * M_PI);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  SetColour(cr, style::kInk);
  cairo_stroke(cr);
  const struct {
    double x, y, r;
    Colour colour;
  } blobs[] = {{17, 26, 7, style::kRed},
               {30, 15, 7, style::kYellow},
               {46, 18, 6.5, style::kBlue},
               {16, 44, 6.5, style::kGreen}};
  for (const auto& blob : blobs) {
    cairo_arc(cr, blob.x, blob.y, blob.r, 0, 2 * M_PI);
    FillAndStroke(cr, blob.colour, style::kInk, line * 0.7);
  }
  // The crayon, from the lower right towards the middle.
  cairo_save(cr);
  cairo_translate(cr, 29, 37);
  cairo_rotate(cr, M_PI / 4 + 0.1);
  const double half = 4.8;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 9, -half);
  cairo_line_to(cr, 36, -half);
  cairo_line_to(cr, 36, half);
  cairo_line_to(cr, 9, half);
  cairo_close_path(cr);
  FillAndStroke(cr, Hex(0xF0452F), style::kInk, line);
  cairo_rectangle(cr, 15, -half, 14, 2 * half);
  FillAndStroke(cr, Hex(0xFFD0C4), style::kInk, line * 0.6);
  cairo_restore(cr);
  cairo_restore(cr);
}

bool WriteIcon(const std::string& path) {
  std::vector<std::vector<uint8_t>> images;
  for (int size : kIconSizes) {
    Canvas canvas(size, size);
    DrawIcon(canvas.cr(), size);
    const uint32_t mask_bytes = uint32_t((size + 31) / 32 * 4 * size);
    std::vector<uint8_t> image;
    PutInfoHeader(image, size, 32, uint32_t(size * size * 4) + mask_bytes, 0);
    std::vector<bool> transparent(size_t(size) * size);
    for (int y = size - 1; y >= 0; --y) {
      for (int x = 0; x < size; ++x) {
        uint8_t rgba[4];
        canvas.Pixel(x, y, rgba);
        image.insert(image.end(), {rgba[2], rgba[1], rgba[0], rgba[3]});
        transparent[size_t(y) * size + x] = rgba[3] == 0;
      }
    }
    PutMask(image, size, transparent);
    images.push_back(image);
  }
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, uint32_t(images.size()));
  uint32_t offset = 6 + 16 * uint32_t(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(uint8_t(kIconSizes[i] & 0xFF));
    out.push_back(uint8_t(kIconSizes[i] & 0xFF));
    out.push_back(0);  // more than 256 colours
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, uint32_t(images[i].size()));
    Put32(out, offset);
    offset += uint32_t(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return WriteFile(path, out);
}

bool WritePngIcons(const std::string& out_dir) {
  for (int size : kPngIconSizes) {
    Canvas canvas(size, size);
    DrawIcon(canvas.cr(), size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    if (!canvas.WritePng(out_dir + "/icons/" + folder + "/apps/quillo.png")) return false;
  }
  return true;
}

}  // namespace

bool GeneratePointers(const std::string& out_dir) {
  return WriteCursor(out_dir + "/EditCursor.cur") && WriteIcon(out_dir + "/QLOIcon.ico") &&
         WritePngIcons(out_dir);
}
