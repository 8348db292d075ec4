#include "platform/host/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>

namespace host {
namespace {

// The UTF-8 text as Latin-1; false when it holds a character Latin-1 lacks, or is not UTF-8.
bool ToLatin1(const std::string& text, std::string& latin1) {
  latin1.clear();
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      latin1 += static_cast<char>(byte);
    } else if ((byte == 0xC2 || byte == 0xC3) && at + 1 < text.size() &&
               (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
      latin1 += static_cast<char>(((byte & 0x03) << 6) | (text[++at] & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

// The title's chunk, written before the pixels.
void SetTitle(png_structp png, png_infop info, const std::string& title) {
  if (title.empty()) return;
  std::string latin1;
  const bool plain = ToLatin1(title, latin1);
  png_text text = {};
  text.key = const_cast<char*>("Title");
  text.compression = plain ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
  text.text = const_cast<char*>(plain ? latin1.c_str() : title.c_str());
  text.text_length = plain ? latin1.size() : 0;
  text.itxt_length = plain ? 0 : title.size();
  png_set_text(png, info, &text, 1);
}

struct Output {
  FILE* file = nullptr;
  int error = 0;
};

void WriteOut(png_structp png, png_bytep data, png_size_t length) {
  auto* output = static_cast<Output*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, output->file) != length) {
    output->error = errno != 0 ? errno : EIO;
    png_error(png, "write");
  }
}

void FlushOut(png_structp png) {
  auto* output = static_cast<Output*>(png_get_io_ptr(png));
  if (std::fflush(output->file) != 0) {
    output->error = errno;
    png_error(png, "flush");
  }
}

// The whole PNG through `output`; false once a write failed or libpng gave up.
bool Encode(Output& output, const RgbPicture& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    output.error = ENOMEM;
    return false;
  }
  bool written = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &output, WriteOut, FlushOut);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    SetTitle(png, info, picture.title);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
    for (int row = 0; row < picture.height; ++row) {
      png_write_row(png, picture.rgb.data() + rowBytes * row);
    }
    png_write_end(png, info);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  return written;
}

}  // namespace

int WritePngFile(const std::string& path, const RgbPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) {
    return EINVAL;
  }
  Output output;
  output.file = std::fopen(path.c_str(), "wbe");
  if (output.file == nullptr) return errno;
  const bool written = Encode(output, picture);
  if (std::fclose(output.file) != 0 && output.error == 0) output.error = errno;
  if (!written && output.error == 0) output.error = EIO;
  return output.error;
}

}  // namespace host
