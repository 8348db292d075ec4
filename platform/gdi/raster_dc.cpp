#include "platform/gdi/raster_dc.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/gdi/objects.h"

namespace gdi {
namespace {

// A white raster that no handle names.
std::unique_ptr<Bitmap> NewPage(int width, int height) {
  std::unique_ptr<Bitmap> page = AllocateBitmap(width, height, false);
  if (page != nullptr) std::fill(page->pixels.begin(), page->pixels.end(), kWhite);
  return page;
}

DeviceContext* FindRasterDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc != nullptr && dc->dcKind == DcKind::Raster ? dc : nullptr;
}

}  // namespace

HDC CreateRasterDC(int width, int height, int dotsPerInchX, int dotsPerInchY) {
  std::unique_ptr<Bitmap> page = NewPage(width, height);
  if (page == nullptr) return nullptr;
  const DeviceCaps caps{width, height, 32, dotsPerInchX, dotsPerInchY};
  auto* dc = new DeviceContext(DcKind::Raster, page.get(), caps);
  dc->ownedTarget = std::move(page);
  Register(dc);
  return ToHandle(dc);
}

bool ResetRasterDC(HDC hdc, int width, int height) {
  DeviceContext* dc = FindRasterDC(hdc);
  if (dc == nullptr) return false;
  std::unique_ptr<Bitmap> page = NewPage(width, height);
  if (page == nullptr) return false;
  dc->target = page.get();
  dc->ownedTarget = std::move(page);
  dc->caps.horzRes = width;
  dc->caps.vertRes = height;
  return true;
}

const uint32_t* RasterPixels(HDC hdc, int* width, int* height) {
  DeviceContext* dc = FindRasterDC(hdc);
  if (dc == nullptr) return nullptr;
  if (width != nullptr) *width = dc->target->width;
  if (height != nullptr) *height = dc->target->height;
  return dc->target->pixels.data();
}

std::vector<uint32_t> TakeRasterPixels(HDC hdc, int* width, int* height) {
  DeviceContext* dc = FindRasterDC(hdc);
  if (dc == nullptr) return {};
  std::unique_ptr<Bitmap> placeholder = NewPage(1, 1);
  if (placeholder == nullptr) return {};
  std::unique_ptr<Bitmap> page = std::move(dc->ownedTarget);
  dc->target = placeholder.get();
  dc->ownedTarget = std::move(placeholder);
  if (width != nullptr) *width = page->width;
  if (height != nullptr) *height = page->height;
  return std::move(page->pixels);
}

bool SetRasterDCSheet(HDC hdc, const RasterSheet& sheet) {
  DeviceContext* dc = FindRasterDC(hdc);
  if (dc == nullptr) return false;
  dc->caps.horzRes = sheet.horzRes;
  dc->caps.vertRes = sheet.vertRes;
  dc->caps.physicalWidth = sheet.physicalWidth;
  dc->caps.physicalHeight = sheet.physicalHeight;
  dc->caps.physicalOffsetX = sheet.physicalOffsetX;
  dc->caps.physicalOffsetY = sheet.physicalOffsetY;
  return true;
}

}  // namespace gdi
