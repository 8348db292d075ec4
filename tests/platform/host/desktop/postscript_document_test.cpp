// The PostScript document a print job is sent as: its comments, where each page's image lies on
// the sheet, and the image's pixels once decoded.
#include "platform/host/desktop/postscript_document.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A4 with margins of its own on each side (hundredths of a millimetre).
const host::Media kMedia{21000, 29700, 500, 300, 400, 200};
const double kPointsPerHundredthMm = 72.0 / 2540.0;

struct Block {
  int left, top, right, bottom;
};

// A white page with a red block.
host::PageRaster RedBlockPage(host::Orientation orientation, int width, int height, Block block) {
  host::PageRaster page;
  page.orientation = orientation;
  page.width = width;
  page.height = height;
  page.pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFF);
  for (int y = block.top; y < block.bottom; ++y) {
    for (int x = block.left; x < block.right; ++x) page.pixels[y * width + x] = 0xFF0000;
  }
  return page;
}

host::PrintJob JobOf(std::vector<host::PageRaster> pages) {
  host::PrintJob job;
  job.destination = "Office";
  job.title = "Math Quillo: Printing";
  job.media = kMedia;
  job.pages = std::move(pages);
  return job;
}

std::string LineStarting(const std::string& document, const std::string& start) {
  const size_t at = document.find("\n" + start);
  if (at == std::string::npos) return {};
  return document.substr(at + 1, document.find('\n', at + 1) - at - 1);
}

struct Placement {
  double x = 0, y = 0, width = 0, height = 0;
};

Placement PlacementOf(const std::string& document) {
  Placement placed;
  const size_t at = document.find("gsave\n");
  if (at == std::string::npos) return placed;
  std::sscanf(document.c_str() + at + 6, "%lf %lf translate %lf %lf scale", &placed.x, &placed.y,
              &placed.width, &placed.height);
  return placed;
}

// The image data after "image": base-85 text to the "~>" mark, then inflated.
std::vector<unsigned char> ImageBytes(const std::string& document) {
  size_t at = document.find(">> image\n");
  if (at == std::string::npos) return {};
  at += 9;
  std::vector<unsigned char> packed;
  uint32_t word = 0;
  int digits = 0;
  for (; at < document.size() && document.compare(at, 2, "~>") != 0; ++at) {
    const char c = document[at];
    if (c == '\n') continue;
    if (c == 'z') {
      packed.insert(packed.end(), 4, 0);
      continue;
    }
    word = word * 85 + static_cast<uint32_t>(c - '!');
    if (++digits == 5) {
      for (int shift = 24; shift >= 0; shift -= 8) packed.push_back((word >> shift) & 0xFF);
      word = 0;
      digits = 0;
    }
  }
  if (digits > 0) {
    const int kept = digits - 1;
    for (; digits < 5; ++digits) word = word * 85 + 84;
    for (int index = 0; index < kept; ++index) packed.push_back((word >> (24 - 8 * index)) & 0xFF);
  }
  std::vector<unsigned char> bytes(1 << 20);
  uLongf size = bytes.size();
  if (uncompress(bytes.data(), &size, packed.data(), packed.size()) != Z_OK) return {};
  bytes.resize(size);
  return bytes;
}

TEST(PostScriptDocument, PortraitPageSendsItsInkedPartAtThePrintableArea) {
  const std::string document = host::PostScriptDocument(
      JobOf({RedBlockPage(host::Orientation::Portrait, 300, 200, Block{30, 20, 60, 30})}));
  ASSERT_EQ(document.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  EXPECT_EQ(LineStarting(document, "%%Title:"), "%%Title: Math Quillo: Printing");
  EXPECT_EQ(LineStarting(document, "%%Pages:"), "%%Pages: 1");
  EXPECT_EQ(LineStarting(document, "%%BoundingBox:"), "%%BoundingBox: 0 0 596 842");
  EXPECT_EQ(LineStarting(document, "%%Orientation:"), "%%Orientation: Portrait");
  EXPECT_EQ(LineStarting(document, "%%LanguageLevel:"), "%%LanguageLevel: 3");
  EXPECT_EQ(LineStarting(document, "%%PageOrientation:"), "%%PageOrientation: Portrait");
  EXPECT_EQ(document.find("rotate"), std::string::npos);
  EXPECT_EQ(document.substr(document.size() - 6), "%%EOF\n");

  // The 30 x 10 block, from (30, 20) of the printable area, whose top left is the left and top
  // margins; PostScript counts up from the sheet's bottom.
  const double scale = 72.0 / 300;
  const Placement placed = PlacementOf(document);
  EXPECT_NEAR(placed.x, 500 * kPointsPerHundredthMm + 30 * scale, 1e-3);
  EXPECT_NEAR(placed.y, (29700 - 400) * kPointsPerHundredthMm - 30 * scale, 1e-3);
  EXPECT_NEAR(placed.width, 30 * scale, 1e-3);
  EXPECT_NEAR(placed.height, 10 * scale, 1e-3);
  EXPECT_NE(document.find("/Width 30 /Height 10"), std::string::npos);
  EXPECT_NE(document.find("/ImageMatrix [30 0 0 -10 0 10]"), std::string::npos);

  const std::vector<unsigned char> bytes = ImageBytes(document);
  ASSERT_EQ(bytes.size(), 30u * 10 * 3);
  for (size_t index = 0; index < bytes.size(); index += 3) {
    ASSERT_EQ(bytes[index], 0xFF);
    ASSERT_EQ(bytes[index + 1], 0);
    ASSERT_EQ(bytes[index + 2], 0);
  }
}

TEST(PostScriptDocument, LandscapePageIsTurnedOntoThePortraitSheet) {
  // Seen in landscape, the page's left edge lies along the sheet's bottom margin and its top
  // along the sheet's left margin.
  const std::string document = host::PostScriptDocument(
      JobOf({RedBlockPage(host::Orientation::Landscape, 300, 200, Block{0, 0, 300, 200})}));
  EXPECT_EQ(LineStarting(document, "%%Orientation:"), "%%Orientation: Landscape");
  EXPECT_EQ(LineStarting(document, "%%PageOrientation:"), "%%PageOrientation: Landscape");
  EXPECT_EQ(LineStarting(document, "595.2756 0 translate"), "595.2756 0 translate 90 rotate");
  const Placement placed = PlacementOf(document);
  EXPECT_NEAR(placed.x, 200 * kPointsPerHundredthMm, 1e-3);
  EXPECT_NEAR(placed.y, (21000 - 500) * kPointsPerHundredthMm - 200 * 72.0 / 300, 1e-3);
  EXPECT_EQ(ImageBytes(document).size(), 300u * 200 * 3);
}

TEST(PostScriptDocument, BlankPageHasNoImageAndTitlesKeepToPrintableAscii) {
  host::PrintJob job =
      JobOf({RedBlockPage(host::Orientation::Portrait, 40, 40, Block{0, 0, 0, 0}),
             RedBlockPage(host::Orientation::Landscape, 40, 40, Block{1, 1, 2, 2})});
  job.title = "Caf\xC3\xA9\nline";
  const std::string document = host::PostScriptDocument(job);
  EXPECT_EQ(LineStarting(document, "%%Title:"), "%%Title: Caf??\?line");
  EXPECT_EQ(LineStarting(document, "%%Pages:"), "%%Pages: 2");
  EXPECT_EQ(LineStarting(document, "%%Orientation:"), "");  // the pages differ
  EXPECT_NE(document.find("%%Page: 2 2"), std::string::npos);
  EXPECT_EQ(document.find("image"), document.rfind("image"));  // only the second page has one
  EXPECT_EQ(ImageBytes(document), std::vector<unsigned char>({0xFF, 0, 0}));
}

TEST(PostScriptDocument, JobWithoutPagesOrWithAShortRasterGivesNothing) {
  EXPECT_TRUE(host::PostScriptDocument(JobOf({})).empty());
  host::PageRaster page = RedBlockPage(host::Orientation::Portrait, 10, 10, Block{0, 0, 1, 1});
  page.pixels.pop_back();
  EXPECT_TRUE(host::PostScriptDocument(JobOf({page})).empty());
}

}  // namespace
