#include "platform/gdi/drawn_dib.h"

#include <cstring>
#include <memory>

#include "platform/gdi/rect.h"

namespace gdi {
namespace {

// Differing bytes closer than this are drawn as one run.
constexpr size_t kGap = 16;
// The last of this many runs in a row, or a run longer than kLongRun bytes (another page drawn
// over the page), takes in every difference to the row's end.
constexpr int kMostRuns = 4;
constexpr size_t kLongRun = 64;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Mismatch reads words little-endian");

// The first index in [from, to) where the bytes differ, or `to`. Words are compared whole and
// the first differing byte found in their difference (its lowest byte: little-endian hosts).
size_t Mismatch(const uint8_t* a, const uint8_t* b, size_t from, size_t to) {
  // 32 bytes a step while they are equal.
  for (; from + 32 <= to; from += 32) {
    uint64_t x[4], y[4];
    std::memcpy(x, a + from, sizeof x);
    std::memcpy(y, b + from, sizeof y);
    if (((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) != 0) break;
  }
  for (; from + 8 <= to; from += 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + from, 8);
    std::memcpy(&y, b + from, 8);
    if (x != y) return from + static_cast<size_t>(__builtin_ctzll(x ^ y)) / 8;
  }
  for (; from < to; ++from) {
    if (a[from] != b[from]) return from;
  }
  return to;
}

// The last index in [from, to) where the bytes differ; they differ at `from`.
size_t LastMismatch(const uint8_t* a, const uint8_t* b, size_t from, size_t to) {
  for (; to >= from + 8; to -= 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + to - 8, 8);
    std::memcpy(&y, b + to - 8, 8);
    if (x != y) break;
  }
  while (to > from + 1 && a[to - 1] == b[to - 1]) --to;
  return to - 1;
}

bool SameDib(const DrawnDib& drawn, const RECT& area, const DibView& dib, LONG imageLeft,
             LONG imageTop) {
  return drawn.area.left == area.left && drawn.area.top == area.top &&
         drawn.area.right == area.right && drawn.area.bottom == area.bottom &&
         drawn.imageLeft == imageLeft && drawn.imageTop == imageTop && drawn.width == dib.width &&
         drawn.height == dib.height && drawn.bitCount == dib.bitCount &&
         drawn.topDown == dib.topDown &&
         std::memcmp(drawn.palette, dib.palette, sizeof drawn.palette) == 0;
}

// The screen row of the area's index-th row in the order the DIB stores its rows, the order in
// which they are kept and compared: memory read forwards, as the processor fetches it ahead.
LONG StoredRow(const DrawnDib& drawn, size_t index) {
  const LONG offset = static_cast<LONG>(index);
  return drawn.topDown ? drawn.area.top + offset : drawn.area.bottom - 1 - offset;
}

// Draws the whole area and keeps what the screen now shows of the DIB.
void DrawWhole(Bitmap& screen, ScreenState& state, const RECT& area, const DibView& dib,
               LONG imageLeft, LONG imageTop) {
  const LONG columns = area.right - area.left;
  for (LONG y = area.top; y < area.bottom; ++y) {
    DecodeRow(dib, y - imageTop, area.left - imageLeft, columns, screen.Row(y) + area.left);
  }
  screen.NoteChanged(area);  // which lets go of the DIB drawn before
  auto drawn = std::make_unique<DrawnDib>();
  drawn->area = area;
  drawn->imageLeft = imageLeft;
  drawn->imageTop = imageTop;
  drawn->width = dib.width;
  drawn->height = dib.height;
  drawn->bitCount = dib.bitCount;
  drawn->topDown = dib.topDown;
  std::memcpy(drawn->palette, dib.palette, sizeof drawn->palette);
  const size_t firstColumn = area.left - imageLeft;
  drawn->byteLeft = firstColumn * dib.bitCount / 8;
  drawn->rowBytes =
      (static_cast<size_t>(area.right - imageLeft) * dib.bitCount + 7) / 8 - drawn->byteLeft;
  const size_t rows = static_cast<size_t>(area.bottom - area.top);
  drawn->rows.resize(drawn->rowBytes * rows);
  for (size_t index = 0; index < rows; ++index) {
    std::memcpy(drawn->rows.data() + index * drawn->rowBytes,
                dib.RowBytes(StoredRow(*drawn, index) - imageTop) + drawn->byteLeft,
                drawn->rowBytes);
  }
  state.drawn = std::move(drawn);
}

}  // namespace

void DrawDibOntoScreen(const RECT& area, const DibView& dib, LONG imageLeft, LONG imageTop) {
  Bitmap& screen = ScreenBitmap();
  ScreenState& state = *screen.screen;
  if (IsEmptyRect(area)) return;
  if (state.drawn == nullptr || !SameDib(*state.drawn, area, dib, imageLeft, imageTop)) {
    DrawWhole(screen, state, area, dib, imageLeft, imageTop);
    return;
  }
  DrawnDib& drawn = *state.drawn;
  const size_t firstColumn = area.left - imageLeft;
  const size_t endColumn = area.right - imageLeft;
  const size_t rows = static_cast<size_t>(area.bottom - area.top);
  for (size_t index = 0; index < rows; ++index) {
    const LONG y = StoredRow(drawn, index);
    const uint8_t* now = dib.RowBytes(y - imageTop) + drawn.byteLeft;
    uint8_t* kept = drawn.rows.data() + index * drawn.rowBytes;
    LONG runs[kMostRuns][2];  // screen columns [left, right) of the runs noted
    int count = 0;
    size_t start = Mismatch(now, kept, 0, drawn.rowBytes);
    while (start < drawn.rowBytes) {
      size_t last = start;
      size_t next;  // the first difference after the run
      for (;;) {
        if (count == kMostRuns - 1 || last - start > kLongRun) {
          last = LastMismatch(now, kept, last, drawn.rowBytes);
          next = drawn.rowBytes;
          break;
        }
        next = Mismatch(now, kept, last + 1, drawn.rowBytes);
        if (next == drawn.rowBytes || next - last > kGap) break;
        last = next;
      }
      std::memcpy(kept + start, now + start, last + 1 - start);
      // The columns whose pixels those bytes hold.
      const size_t fromByte = drawn.byteLeft + start;
      const size_t toByte = drawn.byteLeft + last + 1;
      const size_t left = std::max(firstColumn, fromByte * 8 / dib.bitCount);
      const size_t right =
          std::min(endColumn, (toByte * 8 + dib.bitCount - 1) / static_cast<size_t>(dib.bitCount));
      DecodeRow(dib, y - imageTop, static_cast<int>(left), static_cast<int>(right - left),
                screen.Row(y) + imageLeft + left);
      if (count < kMostRuns) {
        runs[count][0] = imageLeft + static_cast<LONG>(left);
        ++count;
      }
      runs[count - 1][1] = imageLeft + static_cast<LONG>(right);
      start = next;
    }
    for (int run = 0; run < count; ++run)
      state.changed.Add(RECT{runs[run][0], y, runs[run][1], y + 1});
  }
}

}  // namespace gdi
