// LoadImageA and LoadBitmapA: BITMAP resources (packed DIBs) into device-dependent bitmaps.
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/resource_table.h"

using namespace gdi;

namespace {

// The DIB of a BITMAP resource: header, colour table, then the rows; false unless all of it lies
// within the resource's `size` bytes.
bool ReadPackedDib(const void* data, DWORD size, DibView& dib) {
  if (data == nullptr || !ReadDib(static_cast<const BITMAPINFO*>(data), data, dib, size)) {
    return false;
  }
  DWORD headerSize;
  std::memcpy(&headerSize, data, sizeof headerSize);
  const uint64_t rowsOffset = uint64_t{headerSize} + uint64_t{dib.tableEntries} * sizeof(RGBQUAD);
  const uint64_t rowsSize = uint64_t{dib.stride} * static_cast<uint64_t>(dib.height);
  if (rowsOffset > size || rowsSize > size - rowsOffset) return false;
  dib.bits = static_cast<const uint8_t*>(data) + rowsOffset;
  return true;
}

}  // namespace

// A black-and-white 1-bit DIB becomes a monochrome bitmap and any other a 32-bit one, as on
// Windows; cx and cy other than 0 stretch it to that size. A missing resource gives NULL with the
// error of FindResourceA (tests: LoadImageReadsBitmapResources,
// OneBitBlackAndWhiteBecomesMonochrome). Files, icons, cursors, DIB sections and LR_MONOCHROME
// are not supported.
HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (type != IMAGE_BITMAP || cx < 0 || cy < 0 ||
      (fuLoad & (LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_MONOCHROME)) != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  HRSRC resource = FindResourceA(hInst, name, RT_BITMAP);
  if (resource == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(hInst, resource);
  DibView dib;
  if (!ReadPackedDib(LockResource(loaded), SizeofResource(hInst, resource), dib)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const int width = cx != 0 ? cx : dib.width;
  const int height = cy != 0 ? cy : dib.height;
  std::unique_ptr<Bitmap> bitmap = AllocateBitmap(width, height, dib.IsBlackAndWhite());
  if (bitmap == nullptr) return nullptr;
  DeviceContext painter(DcKind::Memory, bitmap.get(), ScreenCaps());
  painter.stretchMode = COLORONCOLOR;
  DrawDib(painter, 0, 0, width, height, dib, SourceRect{0, 0, dib.width, dib.height});
  kernel::ReleaseResourcePages(LockResource(loaded), SizeofResource(hInst, resource));
  return AdoptBitmap(std::move(bitmap));
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  return static_cast<HBITMAP>(LoadImageA(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, 0));
}
