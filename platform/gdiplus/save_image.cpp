// GdipSaveImageToFile with the PNG encoder, the one encoder the program asks for, written by
// the host's PNG writer.
#include <cstring>
#include <string>

#include "platform/gdiplus/bitmap.h"
#include "platform/host/png_file.h"
#include "platform/kernel/code_pages.h"
#include "platform/kernel/errno_codes.h"
#include "platform/kernel/host_path.h"

namespace {

// {557CF406-1A04-11D3-9A73-0000F81EF32E}, the PNG encoder's class.
const CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

bool SameClass(const CLSID& a, const CLSID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The ASCII title set on the bitmap, without its null.
std::string TitleOf(const gdiplus::Bitmap& bitmap) {
  const auto found = bitmap.properties.find(PropertyTagImageTitle);
  if (found == bitmap.properties.end()) return "";
  const std::vector<BYTE>& value = found->second;
  const auto* text = reinterpret_cast<const char*>(value.data());
  return std::string(text, strnlen(text, value.size()));
}

host::RgbPicture PictureOf(const gdiplus::Bitmap& bitmap) {
  host::RgbPicture picture;
  picture.width = bitmap.width;
  picture.height = bitmap.height;
  picture.rgb.resize(static_cast<size_t>(bitmap.width) * bitmap.height * 3);
  uint8_t* out = picture.rgb.data();
  for (int row = 0; row < bitmap.height; ++row) {
    const BYTE* in = bitmap.scan0 + static_cast<long long>(bitmap.stride) * row;
    for (int x = 0; x < bitmap.width; ++x, in += 3, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  picture.title = TitleOf(bitmap);
  return picture;
}

}  // namespace

namespace Gdiplus {
namespace DllExports {

// A file that cannot be written is not saved: Win32Error with the file call's last error (test:
// AFileThatCannotBeMadeIsNotSaved).
GpStatus WINAPI GdipSaveImageToFile(GpImage* image, const WCHAR* fileName, const CLSID* encoder,
                                    const EncoderParameters*) {
  const auto* bitmap = dynamic_cast<const gdiplus::Bitmap*>(image);
  if (bitmap == nullptr || fileName == nullptr || encoder == nullptr) return InvalidParameter;
  if (!SameClass(*encoder, kPngEncoder)) return UnknownImageFormat;
  const int size = WideCharToMultiByte(CP_UTF8, 0, fileName, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return InvalidParameter;
  std::string path(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, fileName, -1, &path[0], size, nullptr, nullptr);
  path.resize(static_cast<size_t>(size) - 1);
  const int error = host::WritePngFile(kernel::HostPath(path.c_str()), PictureOf(*bitmap));
  if (error == 0) return Ok;
  kernel::SetLastErrorFromErrno(error);
  return Win32Error;
}

}  // namespace DllExports
}  // namespace Gdiplus
