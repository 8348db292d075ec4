// GdipCreateBitmapFromScan0, GdipSetPropertyItem and GdipDisposeImage: a bitmap over the
// caller's pixels and the property items set on it.
#include "platform/gdiplus/bitmap.h"

#include <cstring>
#include <new>

namespace Gdiplus {
namespace DllExports {

// Only 24-bit RGB over the caller's pixels, the one form the program makes; a negative stride
// takes the rows bottom first (test: SavesTheBitmapAsAPng).
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format,
                                          BYTE* scan0, GpBitmap** bitmap) {
  if (bitmap == nullptr) return InvalidParameter;
  *bitmap = nullptr;
  if (format != PixelFormat24bppRGB || scan0 == nullptr) return NotImplemented;
  const long long rowBytes = 3LL * width;
  const long long strideBytes = stride < 0 ? -static_cast<long long>(stride) : stride;
  if (width <= 0 || height <= 0 || strideBytes < rowBytes || stride % 4 != 0) {
    return InvalidParameter;
  }
  *bitmap = new (std::nothrow) gdiplus::Bitmap(width, height, stride, scan0);
  return *bitmap != nullptr ? Ok : OutOfMemory;
}

GpStatus WINAPI GdipDisposeImage(GpImage* image) {
  if (image == nullptr) return InvalidParameter;
  delete image;
  return Ok;
}

GpStatus WINAPI GdipSetPropertyItem(GpImage* image, const PropertyItem* item) {
  auto* bitmap = dynamic_cast<gdiplus::Bitmap*>(image);
  if (bitmap == nullptr || item == nullptr || (item->length > 0 && item->value == nullptr)) {
    return InvalidParameter;
  }
  const BYTE* value = static_cast<const BYTE*>(item->value);
  bitmap->properties[item->id].assign(value, value + item->length);
  return Ok;
}

}  // namespace DllExports
}  // namespace Gdiplus
