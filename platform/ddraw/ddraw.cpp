#include "platform/ddraw/ddraw.h"

#include <cstring>

#include "platform/host/display.h"

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDirectDraw = {
    0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

namespace {

constexpr DWORD kModeBitsPerPixel = 32;

bool SameId(REFIID a, REFIID b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }

class DirectDraw final : public IDirectDraw {
 public:
  HRESULT WINAPI QueryInterface(REFIID interfaceId, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (!SameId(interfaceId, IID_IUnknown) && !SameId(interfaceId, IID_IDirectDraw)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<IDirectDraw*>(this);
    return S_OK;
  }

  ULONG WINAPI AddRef() override { return ++references_; }

  // Releasing the last reference restores the display mode, as Windows does for the object that
  // set it. Checked by ddraw_test (ReleaseRestoresTheMode).
  ULONG WINAPI Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      RestoreDisplayMode();
      delete this;
    }
    return left;
  }

  // Without a mode set, nothing happens. Checked by ddraw_test (RestoreWithoutModeDoesNothing).
  HRESULT WINAPI RestoreDisplayMode() override {
    if (modeSet_) host::TheDisplay().LeaveFullScreen();
    modeSet_ = false;
    return DD_OK;
  }

  // Exclusive and full-screen go together and need a window; normal excludes both.
  // Checked by ddraw_test (CooperativeLevels).
  HRESULT WINAPI SetCooperativeLevel(HWND window, DWORD flags) override {
    const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    const bool fullScreen = (flags & DDSCL_FULLSCREEN) != 0;
    const bool normal = (flags & DDSCL_NORMAL) != 0;
    if (exclusive != fullScreen || normal == exclusive || (exclusive && window == nullptr)) {
      return DDERR_INVALIDPARAMS;
    }
    // A windowed program at the normal level: the screen shows in a window of the desktop.
    if (normal && window != nullptr) host::TheDisplay().ShowInWindow();
    return DD_OK;
  }

  HRESULT WINAPI SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) override {
    // The one mode offered is the host display's size.
    if (width != host::kDisplayWidth || height != host::kDisplayHeight ||
        bitsPerPixel != kModeBitsPerPixel) {
      return DDERR_INVALIDMODE;
    }
    if (modeSet_) return DD_OK;
    if (!host::TheDisplay().EnterFullScreen(host::kDisplayWidth, host::kDisplayHeight))
      return DDERR_UNSUPPORTED;
    modeSet_ = true;
    return DD_OK;
  }

 private:
  ULONG references_ = 1;
  bool modeSet_ = false;
};

}  // namespace

HRESULT WINAPI DirectDrawCreate(GUID* driver, LPDIRECTDRAW* directDraw, IUnknown* outer) {
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  if (directDraw == nullptr) return DDERR_INVALIDPARAMS;
  *directDraw = nullptr;
  if (driver != nullptr) return DDERR_INVALIDDIRECTDRAWGUID;
  *directDraw = new DirectDraw;
  return DD_OK;
}
