// Block transfers between DCs.
#include <cstring>
#include <vector>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

using namespace gdi;

namespace {

// How source pixels become destination pixels between a colour and a monochrome raster, as on
// Windows: into monochrome, the source DC's background colour becomes white and every other colour
// black; out of monochrome, white becomes the destination DC's background colour and black its
// text colour (test: BlitBetweenColourAndMonochrome).
struct Conversion {
  enum { Copy, ToMonochrome, FromMonochrome } kind = Copy;
  Pixel background = kWhite;
  Pixel foreground = kBlack;

  void Row(const Pixel* in, Pixel* out, LONG count) const {
    switch (kind) {
      case Copy:
        std::memcpy(out, in, static_cast<size_t>(count) * sizeof(Pixel));
        break;
      case ToMonochrome:
        for (LONG i = 0; i < count; ++i) out[i] = in[i] == background ? kWhite : kBlack;
        break;
      case FromMonochrome:
        for (LONG i = 0; i < count; ++i) out[i] = in[i] == kWhite ? background : foreground;
        break;
    }
  }
};

Conversion ConversionBetween(const DeviceContext& source, const DeviceContext& destination) {
  Conversion conversion;
  if (destination.target->monochrome && !source.target->monochrome) {
    conversion.kind = Conversion::ToMonochrome;
    conversion.background = PixelFromColorRef(source.bkColour);
  } else if (source.target->monochrome && !destination.target->monochrome) {
    conversion.kind = Conversion::FromMonochrome;
    conversion.background = PixelFromColorRef(destination.bkColour);
    conversion.foreground = PixelFromColorRef(destination.textColour);
  }
  return conversion;
}

}  // namespace

// SRCCOPY only. The source rectangle is cut to the source raster, and the destination loses the
// same parts; then the destination is clipped to its raster and clip region, as on Windows
// (tests: BitBltClipsToBothRastersAndTheClipRegion, BitBltAndStretchDIBitsStayInTheClipRegion).
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  DeviceContext* destination = FindDC(hdc);
  DeviceContext* source = FindDC(hdcSrc);
  if (destination == nullptr || source == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (rop != SRCCOPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (cx <= 0 || cy <= 0) return TRUE;

  const RECT sourceRect = ToDevice(*source, RECT{x1, y1, x1 + cx, y1 + cy});
  const RECT sourceInside = CommonPart(sourceRect, source->target->Bounds());
  if (IsEmptyRect(sourceInside)) return TRUE;
  const RECT destinationRect = ToDevice(*destination, RECT{x, y, x + cx, y + cy});
  const LONG dx = destinationRect.left - sourceRect.left;
  const LONG dy = destinationRect.top - sourceRect.top;

  // A copy within one raster reads from a snapshot, so that overlapping parts stay intact.
  const Bitmap* from = source->target;
  Bitmap* to = destination->target;
  std::vector<Pixel> snapshot;
  LONG snapshotLeft = 0;
  LONG snapshotTop = 0;
  LONG snapshotWidth = 0;
  if (from == to) {
    snapshotLeft = sourceInside.left;
    snapshotTop = sourceInside.top;
    snapshotWidth = sourceInside.right - sourceInside.left;
    for (LONG row = sourceInside.top; row < sourceInside.bottom; ++row) {
      snapshot.insert(snapshot.end(), from->Row(row) + sourceInside.left,
                      from->Row(row) + sourceInside.right);
    }
  }
  const auto sourcePixels = [&](LONG sx, LONG sy) -> const Pixel* {
    if (snapshot.empty()) return from->Row(sy) + sx;
    return snapshot.data() + (sy - snapshotTop) * snapshotWidth + (sx - snapshotLeft);
  };

  const Conversion conversion = ConversionBetween(*source, *destination);
  ForEachDrawable(*destination, Shifted(sourceInside, dx, dy), [&](const RECT& part) {
    for (LONG row = part.top; row < part.bottom; ++row) {
      conversion.Row(sourcePixels(part.left - dx, row - dy), to->Row(row) + part.left,
                     part.right - part.left);
    }
  });
  return TRUE;
}
