/*
 * Turns the program's frame into pixels in the host window, over one of three targets: an SDL
 * renderer with a streaming texture, memory shared with the X server, or the window's surface.
 * Open picks the target, and a null renderer_ selects between the paths from then on. Present and
 * Render first let PlaceForOutput follow the output's size, then scale what changed into the
 * target, and Show sends it. Only the two targets without a renderer record what was sent, for
 * ResendIfDue to repeat. The frame is kept as a pointer, so its pixels must stay readable between
 * calls.
 */
#include "platform/host/desktop/sdl_picture.h"

#include <glob.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// Matching six characters takes in "opengles2" as well as "opengl". glGetString answers for the
// current context, so this is asked right after the renderer was created, while its context is
// current.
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

// glob returns 0 only when at least one path matched; the zeroed struct lets globfree run after a
// failure too.
bool HasGraphicsDevice() {
  glob_t devices = {};
  const bool found = glob("/dev/dri/renderD*", 0, nullptr, &devices) == 0;
  globfree(&devices);
  return found;
}

}  // namespace

// The accelerated renderer where there is a graphics device with a driver of its own; where
// OpenGL could only be a software rasteriser, on X11 the window's own surface (shared memory
// with the X server) and elsewhere SDL's choice.
bool SdlPicture::Open(SDL_Window* window) {
  window_ = window;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool x11 = driver != nullptr && std::strcmp(driver, "x11") == 0;
  const char* why = "";
  // A render driver named by hint is tried even with no device found.
  if (HasGraphicsDevice() || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || !x11) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ != nullptr && x11 && RasterisesInSoftware(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      why = "OpenGL is a software rasteriser";
    }
  } else {
    why = "no graphics device";
  }
  // Shared memory is tried only on X11 and only with no renderer left. The block is entered when
  // that fails too, and a software renderer is the last resort, for a surface whose pixel layout
  // the scaler cannot write.
  if (renderer_ == nullptr && !(x11 && shared_.Open(window))) {
    // Else SDL would make the surface a texture of an OpenGL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || !Drawable(surface)) {
      renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      if (renderer_ == nullptr) return false;
    }
  }
  SDL_RendererInfo info;
  if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0) {
    presentation_ = std::string("with SDL's ") + info.name + " renderer";
    if (*why != 0) presentation_ += std::string(" (") + why + ")";
  } else if (shared_.Opened()) {
    presentation_ = std::string("in memory shared with the X server (") + why + ")";
  } else {
    presentation_ = std::string("on the window's surface (") + why + ")";
  }
  // No frame exists yet, so nothing is scaled, but Placement() can already map pointer positions.
  PlaceForOutput();
  return true;
}

// The texture goes before the renderer that owns it, while the surface belongs to the window and
// is only forgotten. SdlDisplay calls this before destroying the window and the destructor calls
// it again, so the pointers are nulled.
void SdlPicture::Close() {
  shared_.Close();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  surface_ = nullptr;
}

void SdlPicture::Present(const uint32_t* pixels, const std::vector<ScreenArea>& changed) {
  const bool newFrame = pixels != frame_;
  // Set before PlaceForOutput, which scales from frame_ when the size changed.
  frame_ = pixels;
  if (PlaceForOutput()) {
    Show({WholeOutput()});
  } else if (newFrame) {
    // Another buffer may differ anywhere from the last one, so `changed` is not relied on here.
    Show(ScaleWhole());
  } else {
    std::vector<PixelArea> areas;
    for (const ScreenArea& area : changed) {
      // Edges are inclusive: an area from -5 to 10 becomes 0 to 10, which is 11 pixels wide.
      const PixelArea inside = {std::max(area.left, 0), std::max(area.top, 0),
                                std::min(area.right, kDisplayWidth - 1),
                                std::min(area.bottom, kDisplayHeight - 1)};
      if (!inside.Empty()) areas.push_back(inside);
    }
    if (!areas.empty()) Show(ScaleAreas(areas));
  }
}

void SdlPicture::Render() {
  PlaceForOutput();
  Show({WholeOutput()});
}

int SdlPicture::NextResendMs() const {
  if (resends_ >= kResends) return -1;
  // Unsigned subtraction stays right when the tick counter wraps. With the last sending at tick
  // 5000 and no re-send made, tick 5150 gives 200 - 150 = 50 ms.
  const uint32_t since = SDL_GetTicks() - lastSent_;
  return since >= kResendAfterMs[resends_] ? 0 : static_cast<int>(kResendAfterMs[resends_] - since);
}

std::vector<SDL_Rect> SdlPicture::ResendIfDue() {
  if (NextResendMs() != 0) return {};
  if (PlaceForOutput()) toResend_ = {WholeOutput()};
  // Send and not Show, which would reset resends_ and keep the re-sends going without end.
  // lastSent_ stays too, so all three delays count from the last real update.
  Send(toResend_);
  ++resends_;
  return toResend_;
}

SDL_Rect SdlPicture::WholeOutput() const {
  return SDL_Rect{0, 0, placement_.outputWidth, placement_.outputHeight};
}

bool SdlPicture::Drawable(const SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  // The frame's 0x00RRGGBB values are written unconverted, so the masks must match; an alpha mask
  // does not matter.
  return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0x00FF00 &&
         format->Bmask == 0x0000FF;
}

// Places the picture for the output's size; true when that changed, and the whole picture was
// scaled again.
bool SdlPicture::PlaceForOutput() {
  int width = 0;
  int height = 0;
  if (renderer_ != nullptr) {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  } else if (shared_.Opened()) {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
  } else {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || !Drawable(surface)) return false;
    width = surface->w;
    height = surface->h;
    // Zero can't equal the real width, so the size check below lets a new surface of the same size
    // through to be blackened and filled.
    if (surface != surface_) placement_.outputWidth = 0;  // a new surface has none of it yet
    surface_ = surface;
  }
  if (width <= 0 || height <= 0 ||
      (width == placement_.outputWidth && height == placement_.outputHeight)) {
    return false;
  }
  if (shared_.Opened() && !shared_.Resize(width, height)) {
    // Memory the server shares no more: SDL's surface from now on.
    shared_.Close();
    // Goes one level deep: with the shared image closed, the surface branch is taken.
    return PlaceForOutput();
  }
  placement_ = ScreenPlacement::For(width, height);
  scaler_.Resize(placement_.width, placement_.height);
  if (renderer_ != nullptr) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // Same pixel layout as the frame. Should creation fail, the null texture is checked for in
    // ScaleAreas and Send.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 placement_.width, placement_.height);
  } else if (!shared_.Opened()) {
    SDL_FillRect(surface_, nullptr, 0);  // the shared image is made black
  }
  ScaleWhole();
  return true;
}

// Scales the whole screen.
std::vector<SDL_Rect> SdlPicture::ScaleWhole() {
  return ScaleAreas({PixelArea{0, 0, kDisplayWidth - 1, kDisplayHeight - 1}});
}

// Scales the areas of the screen into the texture or the surface; the output areas they reached.
std::vector<SDL_Rect> SdlPicture::ScaleAreas(const std::vector<PixelArea>& areas) {
  std::vector<SDL_Rect> reached;
  std::vector<PixelArea> scaled;  // the areas that reach the output
  if (frame_ == nullptr) return reached;
  for (const PixelArea& area : areas) {
    const PixelArea out = scaler_.ScaledArea(area);
    if (out.Empty()) continue;
    // From inclusive edges within the picture to a rectangle on the output: left 10 and right 19
    // with the picture at x 128 give x 138, width 10.
    reached.push_back(SDL_Rect{placement_.x + out.left, placement_.y + out.top,
                               out.right - out.left + 1, out.bottom - out.top + 1});
    scaled.push_back(area);
  }
  if (reached.empty()) return reached;
  if (renderer_ == nullptr) {
    uint32_t* const pixels =
        shared_.Opened() ? shared_.Pixels() : static_cast<uint32_t*>(surface_->pixels);
    // Counted in pixels, whereas SDL's surface pitch is in bytes: 5120 becomes 1280.
    const int pitch = shared_.Opened() ? shared_.Pitch() : surface_->pitch / 4;
    for (size_t at = 0; at < reached.size(); ++at) {
      uint32_t* origin = pixels + static_cast<size_t>(reached[at].y) * pitch + reached[at].x;
      scaler_.Scale(frame_, scaled[at], origin, pitch);
    }
    return reached;
  }
  if (texture_ == nullptr) return reached;
  // The texture's rows that the areas reach, locked once.
  int top = reached[0].y;
  int bottom = reached[0].y + reached[0].h;
  for (const SDL_Rect& rect : reached) {
    top = std::min(top, rect.y);
    bottom = std::max(bottom, rect.y + rect.h);
  }
  // Texture rows start at the picture's top, not the output's. Areas at y 100 (20 high) and y 300
  // (50 high), with the picture at y 40, lock 250 rows from row 60.
  const SDL_Rect rows = {0, top - placement_.y, placement_.width, bottom - top};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) != 0) return reached;
  for (size_t at = 0; at < reached.size(); ++at) {
    // The locked pointer stands at the first locked row, so offsets count from `top`: in that
    // example the second area starts 200 rows down.
    uint32_t* origin = static_cast<uint32_t*>(pixels) +
                       static_cast<size_t>(reached[at].y - top) * (pitch / 4) +
                       (reached[at].x - placement_.x);
    scaler_.Scale(frame_, scaled[at], origin, pitch / 4);
  }
  SDL_UnlockTexture(texture_);
  return reached;
}

// Shows the areas `changed` of the output, and re-sends them later (NextResendMs).
void SdlPicture::Show(const std::vector<SDL_Rect>& changed) {
  if (!Send(changed)) return;
  // Once all re-sends are made the old areas are done with; before that, new ones join them, since
  // they are still owed a repeat.
  if (resends_ >= kResends) toResend_.clear();
  toResend_.insert(toResend_.end(), changed.begin(), changed.end());
  if (toResend_.size() > kMostResent) {
    SDL_Rect bounds = toResend_[0];
    for (const SDL_Rect& rect : toResend_) SDL_UnionRect(&bounds, &rect, &bounds);
    toResend_ = {bounds};
  }
  // Each new update starts the delays over, for the older areas still listed as well.
  resends_ = 0;
  lastSent_ = SDL_GetTicks();
}

// Sends the areas `changed` of the output: on the surface only those, and true; a renderer
// draws the whole frame, which needs no re-sending.
bool SdlPicture::Send(const std::vector<SDL_Rect>& changed) {
  if (renderer_ == nullptr && shared_.Opened()) {
    // The result tells Show whether anything was sent that needs repeating.
    if (changed.empty()) return false;
    shared_.Send(changed);
    return true;
  }
  if (renderer_ == nullptr) {
    if (surface_ == nullptr || changed.empty()) return false;
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    return true;
  }
  // The clear paints the bars, and the whole picture is drawn each time because a renderer's back
  // buffer is not kept after presenting.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (frame_ != nullptr && texture_ != nullptr) {
    // The texture already has this size, so the copy does no scaling.
    const SDL_Rect place = {placement_.x, placement_.y, placement_.width, placement_.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &place);
  }
  SDL_RenderPresent(renderer_);
  // With false, Show leaves resends_ at its limit and NextResendMs stays -1.
  return false;
}

}  // namespace host
