// Text for the platform's own boxes, drawn by the browser's canvas in the page's DejaVu Sans.
#include "platform/host/text.h"

#include "platform/host/web/web_host.h"

namespace host {

TextImage RenderText(const char* utf8, int pixelHeight, bool bold, int maxWidth) {
  if (utf8 == nullptr || *utf8 == '\0' || pixelHeight <= 0 || maxWidth < 0) return {};
  TextImage image;
  quillo_web_render_text(utf8, pixelHeight, bold ? 1 : 0, maxWidth, &image.width, &image.height);
  image.coverage.resize(static_cast<size_t>(image.width) * image.height);
  quillo_web_take_text(image.coverage.data());
  return image;
}

}  // namespace host
