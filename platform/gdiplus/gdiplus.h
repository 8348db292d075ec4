// GDI+ (gdiplus.dll), the part of its flat interface the program uses to write a picture file:
// start-up and shutdown, a bitmap over the caller's pixels, its title, and saving it with the
// PNG encoder. Names and values as Windows' gdiplus.h gives them, in its namespaces.
#pragma once

#include "platform/windef.h"

typedef ULONG PROPID;  // a property's identifier, as the system's wtypes.h has it

namespace Gdiplus {

enum Status {
  Ok = 0,
  InvalidParameter = 2,
  OutOfMemory = 3,
  NotImplemented = 6,
  Win32Error = 7,
  UnknownImageFormat = 13,
  UnsupportedGdiplusVersion = 17,
};
typedef Status GpStatus;

typedef INT PixelFormat;
// 24 bits a pixel, bytes blue, green, red.
#define PixelFormat24bppRGB ((INT)(8 | (24 << 8) | 0x00020000))

#define PropertyTagImageTitle ((PROPID)0x0320)
#define PropertyTagTypeASCII ((WORD)2)

struct PropertyItem {
  PROPID id;
  ULONG length;  // of value, in bytes; an ASCII value's ends with its null
  WORD type;
  VOID* value;
};

struct EncoderParameters;

typedef void(WINAPI* DebugEventProc)(INT level, CHAR* message);

struct GdiplusStartupInput {
  UINT32 GdiplusVersion;
  DebugEventProc DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
  GdiplusStartupInput()
      : GdiplusVersion(1),
        DebugEventCallback(nullptr),
        SuppressBackgroundThread(FALSE),
        SuppressExternalCodecs(FALSE) {}
};

struct GdiplusStartupOutput {
  void* NotificationHook;
  void* NotificationUnhook;
};

// GdiplusVersion 1; Ok and a token for GdiplusShutdown.
GpStatus WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                               GdiplusStartupOutput* output);
VOID WINAPI GdiplusShutdown(ULONG_PTR token);

class GpImage {
 public:
  virtual ~GpImage() {}
};
class GpBitmap : public GpImage {};

namespace DllExports {

// A bitmap over the caller's pixels (kept by the caller until the bitmap is disposed of), rows
// `stride` bytes apart, top row first for a positive stride.
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format,
                                          BYTE* scan0, GpBitmap** bitmap);
GpStatus WINAPI GdipDisposeImage(GpImage* image);
GpStatus WINAPI GdipSetPropertyItem(GpImage* image, const PropertyItem* item);
GpStatus WINAPI GdipSaveImageToFile(GpImage* image, const WCHAR* fileName, const CLSID* encoder,
                                    const EncoderParameters* parameters);

}  // namespace DllExports
}  // namespace Gdiplus
