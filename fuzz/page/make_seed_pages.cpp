// Writes the seed corpus of the page file fuzzer: a valid 1-bit page and a valid 8-bit page, and
// the shapes of bitmap files that public test suites gather: headers of other sizes and broken
// ones, RLE, top-down rows, 2, 4, 16, 24 and 32 bits a pixel, sizes that overflow.
#include <cstdint>
#include <iterator>
#include <string>

#include "tests/page/page_file_builder.h"

namespace {

using namespace page_file;

// A file of the page's headers with `pixelBytes` bytes of a pattern after them; `change` then
// alters its fields.
template <typename Change>
Bytes Shaped(int bitCount, uint32_t pixelBytes, Change change) {
  Bytes file(INDEX_PIXELS + pixelBytes);
  PutHeaders(file, WIDTH, HEIGHT, bitCount, INDEX_PIXELS, pixelBytes);
  for (size_t i = COLOUR_TABLE; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
  change(file);
  return file;
}

void Keep(Bytes&) {}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string directory = argv[1];
  const auto write = [&](const char* name, const Bytes& bytes) {
    WriteBytes(directory + "/" + name, bytes);
  };
  write("mono.QL2",
        MonoPageFile(WIDTH, HEIGHT, [](int x, int y) { return x % 16 != 0 && y % 16 != 0; }));
  write("index.QL2",
        IndexPageFile(WIDTH, HEIGHT, PagePixels(WIDTH, HEIGHT, [](int x, int y) {
                        return x % 16 == 0 || y % 16 == 0 ? 0 : 225 - (x / 16 + y / 16) % 225;
                      })));
  const uint32_t area = WIDTH * HEIGHT;

  // Headers: the older and newer info headers, a header cut short, pixels past the end, the
  // ordinary bitmap tag, planes of 0.
  write("core-header.QL2", Shaped(8, 4096, [](Bytes& f) { Set32(f, BI_SIZE, 12); }));
  write("v4-header.QL2", Shaped(8, 4096, [](Bytes& f) { Set32(f, BI_SIZE, 108); }));
  write("v5-header.QL2", Shaped(8, 4096, [](Bytes& f) { Set32(f, BI_SIZE, 124); }));
  Bytes cut = Shaped(8, 0, Keep);
  cut.resize(30);
  write("cut-header.QL2", cut);
  write("offset-past-end.QL2", Shaped(8, 4096, [](Bytes& f) { Set32(f, BF_OFF_BITS, 1u << 30); }));
  write("ordinary-tag.QL2", Shaped(8, 4096, [](Bytes& f) { Set16(f, BF_TYPE, 0x4D42); }));
  write("no-planes.QL2", Shaped(8, 4096, [](Bytes& f) { Set16(f, BI_PLANES, 0); }));
  write("short-pixels.QL2", Shaped(8, area / 3, Keep));

  // RLE: 8-bit runs and escapes, 4-bit runs.
  write("rle8.QL2", Shaped(8, 4096, [](Bytes& f) {
          Set32(f, BI_COMPRESSION, 1);
          const uint8_t runs[] = {4, 7, 0, 3, 1, 2, 3, 0, 0, 0, 2, 5, 1, 0, 1};
          std::copy(std::begin(runs), std::end(runs), f.begin() + INDEX_PIXELS);
        }));
  write("rle4.QL2", Shaped(4, 4096, [](Bytes& f) { Set32(f, BI_COMPRESSION, 2); }));
  write("bitfields16.QL2", Shaped(16, 2 * area / 8, [](Bytes& f) {
          Set32(f, BI_COMPRESSION, 3);
          Set32(f, COLOUR_TABLE, 0xF800);
          Set32(f, COLOUR_TABLE + 4, 0x07E0);
          Set32(f, COLOUR_TABLE + 8, 0x001F);
        }));

  // Rows top-down, and the other depths.
  write("top-down.QL2", Shaped(8, area, [](Bytes& f) { Set32(f, BI_HEIGHT, -HEIGHT); }));
  write("top-down-mono.QL2", Shaped(1, MonoRowBytes(WIDTH) * HEIGHT, [](Bytes& f) {
          Set32(f, BI_HEIGHT, -HEIGHT);
          Set32(f, BF_OFF_BITS, COLOUR_TABLE + 8);
        }));
  write("2-bit.QL2", Shaped(2, area / 4, Keep));
  write("4-bit.QL2", Shaped(4, area / 2, Keep));
  write("16-bit.QL2", Shaped(16, 4096, Keep));
  write("24-bit.QL2", Shaped(24, 4096, Keep));
  write("32-bit.QL2", Shaped(32, 4096, Keep));

  // Sizes: the largest widths and heights, a product that overflows 32 bits, an image size that
  // claims more than the file holds, a page of 1 x 1.
  write("huge-width.QL2", Shaped(8, 4096, [](Bytes& f) { Set32(f, BI_WIDTH, 0x7FFFFFFC); }));
  write("huge-height.QL2", Shaped(8, 4096, [](Bytes& f) { Set32(f, BI_HEIGHT, 0x7FFFFFFF); }));
  write("overflowing-area.QL2", Shaped(8, 4096, [](Bytes& f) {
          Set32(f, BI_WIDTH, 0x10000);
          Set32(f, BI_HEIGHT, 0x10001);
        }));
  write("huge-image-size.QL2",
        Shaped(8, 4096, [](Bytes& f) { Set32(f, BI_SIZE_IMAGE, 0xFFFFFFFF); }));
  write("huge-mono.QL2", Shaped(1, 4096, [](Bytes& f) {
          Set32(f, BI_WIDTH, 0x7FFFFFE0);
          Set32(f, BF_OFF_BITS, COLOUR_TABLE + 8);
        }));
  write("one-pixel.QL2", Shaped(8, 4, [](Bytes& f) {
          Set32(f, BI_WIDTH, 1);
          Set32(f, BI_HEIGHT, 1);
        }));
  return 0;
}
