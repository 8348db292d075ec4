// The web build's PNG files: encoded by the browser's canvas (library.js); the page offers each
// as a download once it is in place (pre.js), since the program's files stay inside the page.
#include "platform/host/png_file.h"

#include <cerrno>
#include <cstdio>

#include "platform/host/web/web_host.h"

namespace host {

int WritePngFile(const std::string& path, const RgbPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) {
    return EINVAL;
  }
  const int error = quillo_web_save_png(picture.rgb.data(), picture.width, picture.height,
                                        picture.title.c_str(), path.c_str());
  if (error != 0) {
    std::fprintf(stderr, "quillo: %s: the browser could not write the picture\n", path.c_str());
  }
  return error;
}

}  // namespace host
