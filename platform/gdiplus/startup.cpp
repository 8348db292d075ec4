// GdiplusStartup and GdiplusShutdown: the tokens of the starts that are not shut down yet.
#include <mutex>
#include <set>

#include "platform/gdiplus/bitmap.h"

namespace {

std::mutex startsLock;
std::set<ULONG_PTR> starts;
ULONG_PTR lastToken = 0;

}  // namespace

namespace gdiplus {

bool Started() {
  const std::lock_guard<std::mutex> hold(startsLock);
  return !starts.empty();
}

}  // namespace gdiplus

namespace Gdiplus {

GpStatus WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                               GdiplusStartupOutput* output) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  // Without a background thread the caller must take the notification calls; there are none.
  if (input->SuppressBackgroundThread && output == nullptr) return InvalidParameter;
  if (output != nullptr) *output = GdiplusStartupOutput{};
  const std::lock_guard<std::mutex> hold(startsLock);
  *token = ++lastToken;
  starts.insert(*token);
  return Ok;
}

VOID WINAPI GdiplusShutdown(ULONG_PTR token) {
  const std::lock_guard<std::mutex> hold(startsLock);
  starts.erase(token);
}

}  // namespace Gdiplus
