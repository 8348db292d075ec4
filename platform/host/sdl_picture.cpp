#include "platform/host/sdl_picture.h"

#include <glob.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace host {
namespace {

bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const char* name =
      getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(name, software) != nullptr) return true;
  }
  return false;
}

// The accelerated renderer where there is a graphics device with a driver of its own; SDL's
// software renderer (the window surface) where OpenGL would only be a software rasteriser.
SDL_Renderer* CreateRenderer(SDL_Window* window, const char*& why) {
  glob_t devices = {};
  const bool gpu = glob("/dev/dri/renderD*", 0, nullptr, &devices) == 0;
  globfree(&devices);
  if (gpu || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr && !RasterisesInSoftware(renderer)) {
      why = "a graphics device";
      return renderer;
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    why = "OpenGL is a software rasteriser";
  } else {
    why = "no graphics device";
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool SdlPicture::Open(SDL_Window* window) {
  const char* why = "";
  renderer_ = CreateRenderer(window, why);
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    std::fprintf(stderr, "Quillo 2 presents with SDL's %s renderer (%s)\n", info.name, why);
  }
  PlaceForOutput();
  return true;
}

void SdlPicture::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

void SdlPicture::Present(const uint32_t* pixels) {
  // Only the rows that changed are scaled again.
  int first = kDisplayHeight;
  int last = -1;
  for (int row = 0; row < kDisplayHeight; ++row) {
    const size_t at = static_cast<size_t>(row) * kDisplayWidth;
    if (std::memcmp(&frame_[at], pixels + at, kDisplayWidth * sizeof(uint32_t)) == 0) continue;
    first = std::min(first, row);
    last = row;
  }
  if (last >= 0) {
    std::memcpy(&frame_[static_cast<size_t>(first) * kDisplayWidth],
                pixels + static_cast<size_t>(first) * kDisplayWidth,
                static_cast<size_t>(last - first + 1) * kDisplayWidth * sizeof(uint32_t));
  }
  presented_ = true;
  if (!PlaceForOutput()) ScaleRows(first, last);
  Render();
}

// Places the picture for the renderer's output size; true when that changed, and the whole
// picture was scaled again.
bool SdlPicture::PlaceForOutput() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
    return false;
  }
  if (texture_ != nullptr && width == placement_.outputWidth && height == placement_.outputHeight) {
    return false;
  }
  placement_ = ScreenPlacement::For(width, height);
  scaler_.Resize(placement_.width, placement_.height);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               placement_.width, placement_.height);
  ScaleRows(0, kDisplayHeight - 1);
  return true;
}

void SdlPicture::ScaleRows(int first, int last) {
  if (texture_ == nullptr || last < first) return;
  int outFirst = 0;
  int outLast = 0;
  scaler_.ScaledRows(first, last, outFirst, outLast);
  if (outLast < outFirst) return;
  SDL_Rect rows = {0, outFirst, placement_.width, outLast - outFirst + 1};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) != 0) return;
  scaler_.Scale(frame_.data(), first, last, static_cast<uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(texture_);
}

void SdlPicture::Render() {
  PlaceForOutput();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (presented_ && texture_ != nullptr) {
    const SDL_Rect place = {placement_.x, placement_.y, placement_.width, placement_.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &place);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace host
