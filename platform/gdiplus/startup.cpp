// GdiplusStartup and GdiplusShutdown. The other calls do not ask whether GDI+ was started, as
// Wine's do not.
#include <atomic>

#include "platform/gdiplus/gdiplus.h"

namespace {

std::atomic<ULONG_PTR> lastToken{0};

}  // namespace

namespace Gdiplus {

GpStatus WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                               GdiplusStartupOutput* output) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  // Without a background thread the caller must take the notification calls; there are none.
  if (input->SuppressBackgroundThread && output == nullptr) return InvalidParameter;
  if (output != nullptr) *output = GdiplusStartupOutput{};
  *token = ++lastToken;
  return Ok;
}

VOID WINAPI GdiplusShutdown(ULONG_PTR) {}

}  // namespace Gdiplus
