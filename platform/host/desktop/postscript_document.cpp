#include "platform/host/desktop/postscript_document.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>

namespace host {
namespace {

constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
constexpr uint32_t kWhite = 0xFFFFFF;

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The smallest part of the page holding every pixel that is not white; empty for a blank page.
// Only that part is sent: the rest of the sheet stays white paper anyway.
Box InkedPart(const PageRaster& page) {
  int left = page.width, right = -1, top = page.height, bottom = -1;
  for (int y = 0; y < page.height; ++y) {
    const uint32_t* row = page.pixels.data() + static_cast<size_t>(y) * page.width;
    int first = 0;
    while (first < page.width && row[first] == kWhite) ++first;
    if (first == page.width) continue;
    int last = page.width - 1;
    while (row[last] == kWhite) --last;
    if (first < left) left = first;
    if (last > right) right = last;
    if (top > y) top = y;
    bottom = y;
  }
  if (right < 0) return Box{};
  return Box{left, top, right - left + 1, bottom - top + 1};
}

// Base-85 text of the bytes, in lines of 75 characters, ending with the "~>" mark.
void AppendAscii85(std::string& out, const unsigned char* data, size_t size) {
  int column = 0;
  auto put = [&](char c) {
    out.push_back(c);
    if (++column == 75) {
      out.push_back('\n');
      column = 0;
    }
  };
  for (size_t at = 0; at < size; at += 4) {
    const size_t count = size - at < 4 ? size - at : 4;
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i) word = word << 8 | (i < count ? data[at + i] : 0);
    if (word == 0 && count == 4) {
      put('z');
      continue;
    }
    char digits[5];
    for (int i = 4; i >= 0; --i) {
      digits[i] = static_cast<char>('!' + word % 85);
      word /= 85;
    }
    for (size_t i = 0; i <= count; ++i) put(digits[i]);
  }
  out += "~>\n";
}

// The RGB bytes of the part of the page, deflated; empty on failure. The fastest level: pages
// are mostly flat colour, which it packs nearly as tightly as the slower ones.
std::string DeflatedRgb(const PageRaster& page, const Box& part) {
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return {};
  std::string packed;
  std::string row(static_cast<size_t>(part.width) * 3, '\0');
  unsigned char buffer[1 << 16];
  auto drain = [&](int flush) {
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      if (deflate(&stream, flush) == Z_STREAM_ERROR) return false;
      packed.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
    return true;
  };
  bool ok = true;
  for (int y = part.top; ok && y < part.top + part.height; ++y) {
    const uint32_t* pixel = page.pixels.data() + static_cast<size_t>(y) * page.width + part.left;
    for (int x = 0; x < part.width; ++x, ++pixel) {
      row[3 * x] = static_cast<char>(*pixel >> 16);
      row[3 * x + 1] = static_cast<char>(*pixel >> 8);
      row[3 * x + 2] = static_cast<char>(*pixel);
    }
    stream.next_in = reinterpret_cast<Bytef*>(&row[0]);
    stream.avail_in = static_cast<uInt>(row.size());
    ok = drain(Z_NO_FLUSH);
  }
  ok = ok && drain(Z_FINISH);
  deflateEnd(&stream);
  return ok ? packed : std::string();
}

// DSC text allows printable ASCII only.
std::string CommentText(const std::string& text) {
  std::string clean;
  for (unsigned char c : text) clean.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  return clean;
}

const char* OrientationName(const PageRaster& page) {
  return page.orientation == Orientation::Landscape ? "Landscape" : "Portrait";
}

std::string Format(const char* format, double a, double b, double c = 0, double d = 0) {
  char line[160];
  std::snprintf(line, sizeof line, format, a, b, c, d);
  return line;
}

// The page's image at its place on the sheet: `sheetHeight` in points, the printable area's top
// left at (originX, originY) points from the sheet's top left, as the page is seen.
bool AppendPageImage(std::string& out, const PageRaster& page, int dotsPerInch, double sheetHeight,
                     double originX, double originY) {
  const Box part = InkedPart(page);
  if (part.width == 0) return true;
  const std::string packed = DeflatedRgb(page, part);
  if (packed.empty()) return false;
  const double scale = 72.0 / dotsPerInch;
  const double width = part.width * scale;
  const double height = part.height * scale;
  const double x = originX + part.left * scale;
  const double y = sheetHeight - originY - part.top * scale - height;
  out += "gsave\n";
  out += Format("%.4f %.4f translate %.4f %.4f scale\n", x, y, width, height);
  out += "/DeviceRGB setcolorspace\n";
  out += Format("<< /ImageType 1 /Width %.0f /Height %.0f /BitsPerComponent 8\n", part.width,
                part.height);
  out += Format("   /Decode [0 1 0 1 0 1] /ImageMatrix [%.0f 0 0 %.0f 0 %.0f] /Interpolate false\n",
                part.width, -part.height, part.height);
  out += "   /DataSource currentfile /ASCII85Decode filter /FlateDecode filter >> image\n";
  AppendAscii85(out, reinterpret_cast<const unsigned char*>(packed.data()), packed.size());
  out += "grestore\n";
  return true;
}

}  // namespace

std::string PostScriptDocument(const PrintJob& job) {
  if (job.pages.empty() || job.dotsPerInch <= 0) return {};
  const Media& media = job.media;
  const double sheetWidth = media.width * kPointsPerHundredthMm;
  const double sheetLength = media.length * kPointsPerHundredthMm;
  bool sameOrientation = true;
  for (const PageRaster& page : job.pages) {
    sameOrientation = sameOrientation && page.orientation == job.pages.front().orientation;
  }

  std::string out = "%!PS-Adobe-3.0\n";
  out += "%%Title: " + CommentText(job.title) + "\n";
  out += "%%Pages: " + std::to_string(job.pages.size()) + "\n";
  out += Format("%%%%BoundingBox: 0 0 %.0f %.0f\n", std::ceil(sheetWidth), std::ceil(sheetLength));
  out += Format("%%%%HiResBoundingBox: 0 0 %.2f %.2f\n", sheetWidth, sheetLength);
  if (sameOrientation) out += std::string("%%Orientation: ") + OrientationName(job.pages[0]) + "\n";
  out += "%%LanguageLevel: 3\n%%DocumentData: Clean7Bit\n%%EndComments\n";
  out += "%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
  for (size_t index = 0; index < job.pages.size(); ++index) {
    const PageRaster& page = job.pages[index];
    if (page.width <= 0 || page.height <= 0 ||
        page.pixels.size() != static_cast<size_t>(page.width) * page.height) {
      return {};
    }
    // As seen, a landscape page's left edge lies along the sheet's bottom, its top along the
    // sheet's left.
    const bool landscape = page.orientation == Orientation::Landscape;
    const double seenHeight = landscape ? sheetWidth : sheetLength;
    const double originX = (landscape ? media.bottom : media.left) * kPointsPerHundredthMm;
    const double originY = (landscape ? media.left : media.top) * kPointsPerHundredthMm;
    const std::string number = std::to_string(index + 1);
    out += "%%Page: " + number + " " + number + "\n";
    out += std::string("%%PageOrientation: ") + OrientationName(page) + "\n";
    out += "%%BeginPageSetup\n%%EndPageSetup\n";
    if (landscape) out += Format("%.4f 0 translate 90 rotate\n", sheetWidth, 0);
    if (!AppendPageImage(out, page, job.dotsPerInch, seenHeight, originX, originY)) return {};
    out += "showpage\n%%PageTrailer\n";
  }
  out += "%%Trailer\n%%EOF\n";
  return out;
}

}  // namespace host
