#include "platform/host/text.h"

#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <utility>

namespace host {
namespace {

constexpr const char* kRegularFont = QUILLO_REGULAR_FONT;
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The regular font's file, built into the program (built_in_font.s).
extern "C" const unsigned char quillo_built_in_font[];
extern "C" const unsigned char quillo_built_in_font_end[];

// The built-in font at `pixelHeight`, made bold by the renderer when `bold` is set: for when the
// font's file cannot be opened (missing, or no file handle left).
TTF_Font* OpenBuiltInFont(int pixelHeight, bool bold) {
  SDL_RWops* bytes = SDL_RWFromConstMem(
      quillo_built_in_font, static_cast<int>(quillo_built_in_font_end - quillo_built_in_font));
  if (bytes == nullptr) return nullptr;
  TTF_Font* font = TTF_OpenFontRW(bytes, 1, pixelHeight);
  if (font != nullptr && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

// The fonts opened so far, one per size and weight, closed at exit.
class FontCache {
 public:
  ~FontCache() {
    for (auto& entry : fonts_) {
      if (entry.second != nullptr) TTF_CloseFont(entry.second);
    }
    if (initialised_) TTF_Quit();
  }

  // Null only when SDL_ttf is unavailable.
  TTF_Font* Get(int pixelHeight, bool bold) {
    if (!initialised_) {
      if (TTF_Init() != 0) return nullptr;
      initialised_ = true;
    }
    const auto key = std::make_pair(pixelHeight, bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelHeight);
    if (font == nullptr) font = OpenBuiltInFont(pixelHeight, bold);
    if (font != nullptr) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    fonts_.emplace(key, font);
    return font;
  }

  std::mutex& Mutex() { return mutex_; }

 private:
  std::mutex mutex_;
  bool initialised_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

// The alpha channel of a rendered surface.
TextImage CoverageOf(SDL_Surface* surface) {
  TextImage image;
  image.width = surface->w;
  image.height = surface->h;
  image.coverage.resize(static_cast<size_t>(surface->w) * surface->h);
  const SDL_PixelFormat* format = surface->format;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      image.coverage[static_cast<size_t>(y) * surface->w + x] =
          static_cast<uint8_t>((row[x] & format->Amask) >> format->Ashift);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return image;
}

}  // namespace

TextImage RenderText(const char* utf8, int pixelHeight, bool bold, int maxWidth) {
  if (utf8 == nullptr || *utf8 == '\0' || pixelHeight <= 0 || maxWidth < 0) return {};
  FontCache& fonts = Fonts();
  std::lock_guard<std::mutex> lock(fonts.Mutex());
  TTF_Font* font = fonts.Get(pixelHeight, bold);
  if (font == nullptr) return {};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8, SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(maxWidth));
  if (surface == nullptr) return {};
  TextImage image = CoverageOf(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace host
