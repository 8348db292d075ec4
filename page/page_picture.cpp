// The page as a PNG picture, written through GDI+ with its PNG encoder.
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "page/load_pages.h"
#include "shell/base/diagnostics.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// {557CF406-1A04-11D3-9A73-0000F81EF32E}, GDI+'s PNG encoder.
static const CLSID PNG_ENCODER = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// GDI+ for one scope.
class GdiplusSession {
 public:
  GdiplusSession() : m_token(0) {
    GdiplusStartupInput input;
    m_status = GdiplusStartup(&m_token, &input, NULL);
  }
  ~GdiplusSession() {
    if (m_status == Ok) GdiplusShutdown(m_token);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  GpStatus m_status;

 private:
  ULONG_PTR m_token;
};

// The path as UTF-16, which GDI+ takes; empty when it cannot be converted.
static std::vector<WCHAR> WidePath(LPCSTR path) {
  const int size = MultiByteToWideChar(CP_ACP, 0, path, -1, NULL, 0);
  std::vector<WCHAR> wide(size > 0 ? size : 0);
  if (size > 0 && MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[0], size) != size) wide.clear();
  return wide;
}

// Saves the bitmap, titled, as a PNG file at `path`; the GDI+ status.
static GpStatus SaveTitledBitmap(GpBitmap* bitmap, LPCSTR path, LPCSTR title) {
  PropertyItem item;
  item.id = PropertyTagImageTitle;
  item.length = (ULONG)strlen(title) + 1;
  item.type = PropertyTagTypeASCII;
  item.value = (VOID*)title;
  GpStatus status = GdipSetPropertyItem(bitmap, &item);
  if (status != Ok) return status;
  std::vector<WCHAR> widePath = WidePath(path);
  if (widePath.empty()) return InvalidParameter;
  return GdipSaveImageToFile(bitmap, &widePath[0], &PNG_ENCODER, NULL);
}

int LoadPages::SavePicture(LPCSTR fileName, LPCSTR title) {
  if (m_lpDib == nullptr) {
    LogMessage("LoadPages::SavePicture : no page loaded");
    return 0;
  }
  const int width = m_bmp.bmiHeader.biWidth;
  const int height = m_bmp.bmiHeader.biHeight;
  // 24-bit rows, blue first, each a whole number of words, top row first.
  const int stride = (width * 3 + 3) / 4 * 4;
  std::unique_ptr<BYTE[]> pixels(new (std::nothrow) BYTE[static_cast<size_t>(stride) * height]);
  if (pixels == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    LogMessage("LoadPages::SavePicture : no memory for the picture");
    return 0;
  }
  for (int y = 0; y < height; ++y) {
    const BYTE* source = m_lpDib + static_cast<size_t>(height - 1 - y) * width;
    BYTE* target = &pixels[static_cast<size_t>(y) * stride];
    for (int x = 0; x < width; ++x, target += 3) {
      const BYTE index = source[x] == BLANK_INDEX ? WHITE_INDEX : source[x];
      const RGBQUAD& colour = m_bmp.bmiColors[index];
      target[0] = colour.rgbBlue;
      target[1] = colour.rgbGreen;
      target[2] = colour.rgbRed;
    }
  }

  // Written beside the file, then put in its place.
  char tempName[MAX_PATH + 8];
  if (strlen(fileName) + 5 > sizeof tempName) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    LogMessage("LoadPages::SavePicture : name too long %s", fileName);
    return 0;
  }
  strcpy(tempName, fileName);
  strcat(tempName, ".tmp");
  DeleteFileA(tempName);
  ResetLastError();

  GdiplusSession session;
  GpStatus status = session.m_status;
  GpBitmap* bitmap = NULL;
  if (status == Ok) {
    status = GdipCreateBitmapFromScan0(width, height, stride, PixelFormat24bppRGB, pixels.get(),
                                       &bitmap);
  }
  if (status == Ok) {
    status = SaveTitledBitmap(bitmap, tempName, title);
    GdipDisposeImage(bitmap);
  }
  if (status != Ok) {
    LogMessage("LoadPages::SavePicture : GDI+ status %i writing %s", (int)status, tempName);
    DWORD error = status == Win32Error    ? GetLastError()
                  : status == OutOfMemory ? ERROR_NOT_ENOUGH_MEMORY
                                          : ERROR_GEN_FAILURE;
    if (error == 0) error = ERROR_GEN_FAILURE;
    DeleteFileA(tempName);
    SetLastError(error);
    LogLastError();
    return 0;
  }
  if (!MoveFileExA(tempName, fileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    LogMessage("LoadPages::SavePicture : MoveFileExA failed for %s", fileName);
    DeleteFileA(tempName);
    SetLastError(error);
    LogLastError();
    return 0;
  }
  return 1;
}
