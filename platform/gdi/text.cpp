// Text for the platform's own boxes, anti-aliased onto a DC's pixels.
#include "platform/host/text.h"

#include "platform/gdi/display.h"
#include "platform/gdi/drawing.h"

namespace gdi {
namespace {

Pixel Blend(Pixel under, Pixel ink, uint32_t coverage) {
  Pixel blended = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t a = (under >> shift) & 0xFF;
    const uint32_t b = (ink >> shift) & 0xFF;
    blended |= ((b * coverage + a * (255 - coverage) + 127) / 255) << shift;
  }
  return blended;
}

}  // namespace

void DrawTextBlock(HDC hdc, const RECT& rect, const char* text, int pixelHeight, bool bold,
                   COLORREF colour) {
  DeviceContext* dc = FindDC(hdc);
  const int width = rect.right - rect.left;
  if (dc == nullptr || width <= 0 || rect.bottom <= rect.top) return;
  const host::TextImage image = host::RenderText(text, pixelHeight, bold, width);
  if (image.width == 0 || image.height == 0) return;

  const RECT box = ToDevice(*dc, rect);
  const LONG left = box.left + (width - image.width) / 2;
  const LONG top = box.top + (box.bottom - box.top - image.height) / 2;
  const RECT placed{left, top, left + image.width, top + image.height};
  const Pixel ink = PixelFromColorRef(colour);
  Bitmap& target = *dc->target;
  ForEachDrawable(*dc, CommonPart(box, placed), [&](const RECT& part) {
    for (LONG y = part.top; y < part.bottom; ++y) {
      const uint8_t* coverage = image.coverage.data() + static_cast<size_t>(y - top) * image.width;
      Pixel* row = target.Row(y);
      for (LONG x = part.left; x < part.right; ++x) {
        const uint8_t inkCoverage = coverage[x - left];
        if (inkCoverage == 0) continue;
        row[x] = target.monochrome ? (inkCoverage >= 128 ? ToMonochrome(ink) : row[x])
                                   : Blend(row[x], ink, inkCoverage);
      }
    }
  });
}

SIZE MeasureTextBlock(const char* text, int pixelHeight, bool bold, int maxWidth) {
  const host::TextImage image = host::RenderText(text, pixelHeight, bold, maxWidth);
  return SIZE{image.width, image.height};
}

}  // namespace gdi
