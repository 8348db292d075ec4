// DirectDraw, for the one thing the program does with it: switching the display to 1024 x 768 at
// 32 bits per pixel and back. Here that mode is the host display's full screen (the 1024 x 768
// screen scaled to the display, 4:3 kept); other modes are refused.
#pragma once

#include "platform/windef.h"

typedef GUID IID;
typedef const IID& REFIID;

#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)

struct IUnknown {
  virtual HRESULT WINAPI QueryInterface(REFIID interfaceId, void** object) = 0;
  virtual ULONG WINAPI AddRef() = 0;
  virtual ULONG WINAPI Release() = 0;
};
typedef IUnknown* LPUNKNOWN;

extern const IID IID_IUnknown;
extern const IID IID_IDirectDraw;

#define MAKE_DDHRESULT(code) ((HRESULT)(0x88760000L | (code)))
#define DD_OK S_OK
#define DDERR_GENERIC E_FAIL
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_UNSUPPORTED E_NOTIMPL
#define DDERR_INVALIDMODE MAKE_DDHRESULT(120)
#define DDERR_NOEXCLUSIVEMODE MAKE_DDHRESULT(225)
#define DDERR_INVALIDDIRECTDRAWGUID MAKE_DDHRESULT(561)

#define DDSCL_FULLSCREEN 0x00000001
#define DDSCL_ALLOWREBOOT 0x00000002
#define DDSCL_NOWINDOWCHANGES 0x00000004
#define DDSCL_NORMAL 0x00000008
#define DDSCL_EXCLUSIVE 0x00000010
#define DDSCL_ALLOWMODEX 0x00000040

struct IDirectDraw : public IUnknown {
  virtual HRESULT WINAPI RestoreDisplayMode() = 0;
  virtual HRESULT WINAPI SetCooperativeLevel(HWND window, DWORD flags) = 0;
  virtual HRESULT WINAPI SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) = 0;
};
typedef IDirectDraw* LPDIRECTDRAW;

// `driver` must be NULL (the display) and `outer` NULL (no aggregation).
HRESULT WINAPI DirectDrawCreate(GUID* driver, LPDIRECTDRAW* directDraw, IUnknown* outer);
