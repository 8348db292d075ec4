// Reading and writing page files: conversion of 1-bit pages, round trips, refused layouts,
// short files and saving that never leaves a page cut short.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "page/load_pages.h"
#include "page/page_palette.h"
#include "shell/base/diagnostics.h"
#include "tests/page/page_file_builder.h"
#include "tests/page/scratch_directory.h"

using namespace page_file;

namespace {

const char PAGE_PATH[] = "p0001.QL2";

BYTE PixelAt(const LoadPages& page, int x, int y) {
  const int width = page.m_bmp.bmiHeader.biWidth;
  return page.m_lpDib[(page.m_bmp.bmiHeader.biHeight - 1 - y) * width + x];
}

Bytes HeldPixels(const LoadPages& page) {
  return Bytes(page.m_lpDib,
               page.m_lpDib + page.m_bmp.bmiHeader.biWidth * page.m_bmp.bmiHeader.biHeight);
}

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The line that gave the reason of the last refusal, before the line that set the file aside.
std::string RefusalLine() {
  const std::vector<std::string> lines = LoggedMessages();
  if (lines.size() < 2 || lines.back().find(" set aside as ") == std::string::npos) return "";
  return lines[lines.size() - 2];
}

// Line art with features in both directions, so that bit order and row order both show.
bool LineArtPaper(int x, int y) { return x % 9 != 0 && (x + 2 * y) % 13 != 0; }

int PatternIndex(int x, int y) { return (x + 3 * y) % 256; }

class PageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(StartLog(), 1);
    page.InitPalette();
  }

  // Loads the standard 8-bit fixture page into the page image.
  void LoadIndexPage() {
    WriteBytes(PAGE_PATH, IndexPageFile(WIDTH, HEIGHT, PagePixels(WIDTH, HEIGHT, PatternIndex)));
    ASSERT_EQ(page.LoadCOL(PAGE_PATH), 1);
  }

  ScratchDirectory scratch;
  LoadPages page;
};

TEST_F(PageFile, MonoPageIsConvertedAndSavesAsAnIndexPage) {
  Bytes mono = MonoPageFile(WIDTH, HEIGHT, LineArtPaper);
  Set16(mono, BF_RESERVED1, 1);
  WriteBytes(PAGE_PATH, mono);
  ASSERT_EQ(page.LoadCOL(PAGE_PATH), 1);

  EXPECT_EQ(page.m_bmfhead.bfType, BFTYPE);
  // Copies of the packed header's fields, which are not aligned for a reference.
  EXPECT_EQ(static_cast<DWORD>(page.m_bmfhead.bfOffBits), 1078u);
  EXPECT_EQ(static_cast<DWORD>(page.m_bmfhead.bfSize), 497350u);
  EXPECT_EQ(page.m_bmfhead.bfReserved1, 1);
  EXPECT_EQ(page.m_bmp.bmiHeader.biBitCount, 8);
  EXPECT_EQ(page.m_bmp.bmiHeader.biSizeImage, 496272u);
  EXPECT_EQ(page.m_bmp.bmiHeader.biClrUsed, 0u);
  EXPECT_EQ(page.m_bmp.bmiHeader.biXPelsPerMeter, 2835);
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& entry = page.m_bmp.bmiColors[i];
    ASSERT_EQ(entry.rgbRed, pagePalette[i].rgbRed) << i;
    ASSERT_EQ(entry.rgbGreen, pagePalette[i].rgbGreen) << i;
    ASSERT_EQ(entry.rgbBlue, pagePalette[i].rgbBlue) << i;
  }
  // The file's table says bit 1 is black; bit 1 is paper all the same.
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      ASSERT_EQ(PixelAt(page, x, y), LineArtPaper(x, y) ? BLANK_INDEX : OUTLINE_INDEX)
          << x << ", " << y;
    }
  }

  ASSERT_EQ(page.SaveBMP(PAGE_PATH), 1);
  EXPECT_EQ(std::filesystem::file_size(PAGE_PATH), 497350u);
  LoadPages reread;
  ASSERT_EQ(reread.LoadCOL(PAGE_PATH), 1);
  EXPECT_EQ(std::memcmp(&reread.m_bmfhead, &page.m_bmfhead, sizeof page.m_bmfhead), 0);
  EXPECT_EQ(std::memcmp(&reread.m_bmp, &page.m_bmp, sizeof page.m_bmp), 0);
  EXPECT_EQ(HeldPixels(reread), HeldPixels(page));
}

TEST_F(PageFile, IndexPageKeepsItsColourTableAndRowOrder) {
  LoadIndexPage();
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& entry = page.m_bmp.bmiColors[i];
    ASSERT_EQ(entry.rgbRed, TableRed(i)) << i;
    ASSERT_EQ(entry.rgbGreen, TableGreen(i)) << i;
    ASSERT_EQ(entry.rgbBlue, TableBlue(i)) << i;
  }
  // The table always has 256 entries: a biClrUsed of the file is not kept to cut it short.
  EXPECT_EQ(page.m_bmp.bmiHeader.biClrUsed, 0u);
  for (int y = 0; y < HEIGHT; y += 7) {
    for (int x = 0; x < WIDTH; x += 5) ASSERT_EQ(PixelAt(page, x, y), PatternIndex(x, y));
  }
}

TEST_F(PageFile, LoadLogsEachStepInOrder) {
  LoadIndexPage();
  std::vector<std::string> lines = LoggedMessages();
  auto first = std::find(lines.begin(), lines.end(), "LoadPages::LoadCOL : LoadCOL p0001.QL2");
  ASSERT_NE(first, lines.end());
  std::vector<std::string> load(first, lines.end());
  ASSERT_EQ(load.size(), 6u);
  EXPECT_EQ(load[1].rfind("LoadPages::LoadCOL : hFile ", 0), 0u) << load[1];
  EXPECT_NE(load[1], "LoadPages::LoadCOL : hFile -1");
  EXPECT_EQ(load[2], "LoadPages::LoadCOL : nRead 14  sizeof( BITMAPFILEHEADER ) 14");
  EXPECT_EQ(load[3], "LoadPages::LoadCOL : BITMAPFILEHEADER read");
  EXPECT_EQ(load[4], "MYBITMAPINFO read m_bmfhead.bfOffBits 1078 ");
  EXPECT_EQ(load[5], "LoadPages::LoadCOL : m_bmp.bmiHeader.biCompression == 0  BI_RGB 0");
}

TEST_F(PageFile, ClearedMarkIsStoredWithThePage) {
  LoadIndexPage();
  EXPECT_EQ(page.IsCleared(), 0);
  page.MarkCleared();
  ASSERT_EQ(page.SaveBMP(PAGE_PATH), 1);
  LoadPages reread;
  ASSERT_EQ(reread.LoadCOL(PAGE_PATH), 1);
  EXPECT_EQ(reread.IsCleared(), 1);
  reread.MarkPainted();
  EXPECT_EQ(reread.IsCleared(), 0);
}

struct RefusedLayout {
  const char* reason;
  std::function<void(Bytes&)> damage;
};

TEST_F(PageFile, BrokenLayoutsAreRefusedAndLeaveThePageAsItWas) {
  LoadIndexPage();
  const BITMAPFILEHEADER heldFileHeader = page.m_bmfhead;
  const MYBITMAPINFO heldInfo = page.m_bmp;
  const Bytes heldPixels = HeldPixels(page);
  const Bytes index = IndexPageFile(WIDTH, HEIGHT, Bytes(WIDTH * HEIGHT, BLANK_INDEX));
  const Bytes mono = MonoPageFile(WIDTH, HEIGHT, LineArtPaper);

  const RefusedLayout cases[] = {
      {"biSize is not 40", [](Bytes& f) { Set32(f, BI_SIZE, 108); }},
      {"biPlanes is not 1", [](Bytes& f) { Set16(f, BI_PLANES, 0); }},
      {"biPlanes is not 1", [](Bytes& f) { Set16(f, BI_PLANES, 2); }},
      {"biPlanes is not 1", [](Bytes& f) { Set16(f, BI_PLANES, 30000); }},
      {"biBitCount is neither 1 nor 8", [](Bytes& f) { Set16(f, BI_BIT_COUNT, 4); }},
      {"biBitCount is neither 1 nor 8", [](Bytes& f) { Set16(f, BI_BIT_COUNT, 24); }},
      {"biCompression is not BI_RGB", [](Bytes& f) { Set32(f, BI_COMPRESSION, 1); }},
      {"biHeight is not positive", [](Bytes& f) { Set32(f, BI_HEIGHT, -HEIGHT); }},
      {"biWidth is not a multiple of 4", [](Bytes& f) { Set32(f, BI_WIDTH, WIDTH - 2); }},
      {"page larger than 844 x 588", [](Bytes& f) { Set32(f, BI_WIDTH, WIDTH + 4); }},
      {"page larger than 844 x 588", [](Bytes& f) { Set32(f, BI_HEIGHT, HEIGHT + 1); }},
      {"page smaller than 423 x 295", [](Bytes& f) { Set32(f, BI_WIDTH, 420); }},
      {"page smaller than 423 x 295", [](Bytes& f) { Set32(f, BI_HEIGHT, 294); }},
      {"biSizeImage smaller than biWidth x biHeight",
       [](Bytes& f) { Set32(f, BI_SIZE_IMAGE, WIDTH * HEIGHT - 1); }},
      {"bfOffBits is not 1078", [](Bytes& f) { Set32(f, BF_OFF_BITS, 1080); }},
  };
  for (const RefusedLayout& refused : cases) {
    SCOPED_TRACE(refused.reason);
    Bytes file = index;
    refused.damage(file);
    WriteBytes("broken.QL2", file);
    EXPECT_EQ(page.LoadCOL("broken.QL2"), 0);
    EXPECT_EQ(RefusalLine().rfind(
                  std::string("LoadPages::LoadCOL : page refused, ") + refused.reason + ":", 0),
              0u)
        << RefusalLine();
    EXPECT_TRUE(ReadBytes("broken.QL2.broken") == file);
  }
  // A 1-bit page has its pixels wherever bfOffBits says, but they must be reachable.
  Bytes unreachable = mono;
  Set32(unreachable, BF_OFF_BITS, 0x80000000u);
  WriteBytes("broken.QL2", unreachable);
  EXPECT_EQ(page.LoadCOL("broken.QL2"), 0);
  EXPECT_EQ(
      RefusalLine().rfind("LoadPages::LoadCOL : page refused, bfOffBits cannot be reached:", 0),
      0u);

  EXPECT_EQ(std::memcmp(&page.m_bmfhead, &heldFileHeader, sizeof heldFileHeader), 0);
  EXPECT_EQ(std::memcmp(&page.m_bmp, &heldInfo, sizeof heldInfo), 0);
  EXPECT_EQ(HeldPixels(page), heldPixels);
}

TEST_F(PageFile, OrdinaryBitmapIsRefusedAndClosed) {
  LoadIndexPage();
  const Bytes heldPixels = HeldPixels(page);
  Bytes bitmap = IndexPageFile(WIDTH, HEIGHT, Bytes(WIDTH * HEIGHT, 7));
  bitmap[0] = 'B';
  bitmap[1] = 'M';
  WriteBytes("ordinary.bmp", bitmap);
  EXPECT_EQ(page.LoadCOL("ordinary.bmp"), 0);
  EXPECT_EQ(RefusalLine(),
            "LoadPages::LoadCOL : Wrong file type m_bmfhead.bfType 4d42 BFTYPE 3251");
  EXPECT_EQ(page.m_bmfhead.bfType, BFTYPE);
  EXPECT_EQ(HeldPixels(page), heldPixels);
  // The refused file was closed and set aside whole; a page can take its place.
  EXPECT_TRUE(ReadBytes("ordinary.bmp.broken") == bitmap);
  ASSERT_EQ(page.SaveBMP("ordinary.bmp"), 1);
  EXPECT_EQ(page.LoadCOL("ordinary.bmp"), 1);
}

TEST_F(PageFile, MissingFileLogsTheFailedOpen) {
  EXPECT_EQ(page.LoadCOL(".\\SaveQL02\\p0007.QL2"), 0);
  std::vector<std::string> lines = LoggedMessages();
  ASSERT_GE(lines.size(), 4u);
  const size_t last = lines.size() - 1;
  EXPECT_EQ(lines[last - 3], "LoadPages::LoadCOL : LoadCOL .\\SaveQL02\\p0007.QL2");
  EXPECT_EQ(lines[last - 2], "LoadPages::LoadCOL : hFile -1");
  EXPECT_EQ(lines[last - 1], "LoadPages::LoadCOL : error _lopen hFile -1");
  EXPECT_EQ(lines[last].rfind("LogLastError: ", 0), 0u) << lines[last];
  EXPECT_EQ(page.m_lpDib, nullptr);
}

TEST_F(PageFile, MonoRowsCutShortKeepPaperWhereBytesAreMissing) {
  const int rowBytes = MonoRowBytes(WIDTH);
  ASSERT_EQ(rowBytes, 108);
  Bytes allLines = MonoPageFile(WIDTH, HEIGHT, [](int, int) { return false; });
  const int offBits = static_cast<int>(Get32(allLines, BF_OFF_BITS));
  allLines.resize(offBits + 100 * rowBytes + 50);  // stored row 100 keeps 50 bytes
  WriteBytes(PAGE_PATH, allLines);
  ASSERT_EQ(page.LoadCOL(PAGE_PATH), 1);

  std::vector<std::string> lines = LoggedMessages();
  EXPECT_TRUE(HasLine(lines, "LoadPages::LoadCOL : cnt 50  bytesperline 108"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LoadPages::LoadCOL : cnt 0  bytesperline 108"),
            HEIGHT - 101);
  for (int row = 0; row < HEIGHT; ++row) {
    const int y = HEIGHT - 1 - row;
    for (int x = 0; x < WIDTH; ++x) {
      const bool stored = row < 100 || (row == 100 && x < 50 * 8);
      ASSERT_EQ(PixelAt(page, x, y), stored ? OUTLINE_INDEX : BLANK_INDEX) << x << ", " << y;
    }
  }
}

TEST_F(PageFile, IndexPageCutShortLeavesMissingPixelsAsOutline) {
  Bytes file = IndexPageFile(WIDTH, HEIGHT, Bytes(WIDTH * HEIGHT, 77));
  file.resize(INDEX_PIXELS + 1000);
  WriteBytes(PAGE_PATH, file);
  ASSERT_EQ(page.LoadCOL(PAGE_PATH), 1);
  Bytes pixels = HeldPixels(page);
  EXPECT_EQ(std::count(pixels.begin(), pixels.begin() + 1000, 77), 1000);
  EXPECT_EQ(std::count(pixels.begin() + 1000, pixels.end(), 0), WIDTH * HEIGHT - 1000);
}

TEST_F(PageFile, ImageSizeBeyondThePageIsHeldAsThePageSize) {
  Bytes file = IndexPageFile(WIDTH, HEIGHT, Bytes(WIDTH * HEIGHT, 77));
  Set32(file, BI_SIZE_IMAGE, 0x7FFFFFFF);
  WriteBytes(PAGE_PATH, file);
  ASSERT_EQ(page.LoadCOL(PAGE_PATH), 1);
  EXPECT_EQ(page.m_bmp.bmiHeader.biSizeImage, static_cast<DWORD>(WIDTH * HEIGHT));
}

TEST_F(PageFile, FailedWriteLeavesTheOldPageWhole) {
  LoadIndexPage();
  const Bytes saved = ReadBytes(PAGE_PATH);
  page.m_lpDib[0] = 200;

  // A file size limit below the page's size makes the writes come up short, like a full disk.
  rlimit previous;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limit = previous;
  limit.rlim_cur = 100000;
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int result = page.SaveBMP(PAGE_PATH);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(PAGE_PATH), saved);
  EXPECT_FALSE(std::filesystem::exists(std::string(PAGE_PATH) + ".tmp"));
  EXPECT_TRUE(HasLine(LoggedMessages(),
                      "LoadPages::SaveBMP : writing p0001.QL2.tmp failed, p0001.QL2 is "
                      "unchanged"));

  ASSERT_EQ(page.SaveBMP(PAGE_PATH), 1);
  EXPECT_EQ(ReadBytes(PAGE_PATH)[INDEX_PIXELS], 200);
  EXPECT_EQ(std::filesystem::file_size(PAGE_PATH), 497350u);
}

// A page file made read-only is left as it is, and the first save that fails says why.
TEST_F(PageFile, ReadOnlyPageIsKeptAndTheSaveSaysWhy) {
  LoadIndexPage();
  const Bytes saved = ReadBytes(PAGE_PATH);
  ASSERT_EQ(chmod(PAGE_PATH, 0444), 0);
  page.m_lpDib[0] = 200;
  EXPECT_EQ(page.SaveBMP(PAGE_PATH), 0);
  EXPECT_EQ(ReadBytes(PAGE_PATH), saved);
  EXPECT_FALSE(std::filesystem::exists(std::string(PAGE_PATH) + ".tmp"));
  const std::vector<std::string> lines = LoggedMessages();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            "LoadPages::SaveBMP : p0001.QL2 is read-only and cannot be replaced, it is unchanged");
  EXPECT_EQ(lines.back().rfind("LogLastError: 5: ", 0), 0u) << lines.back();
}

TEST_F(PageFile, SaveThatCannotCreateItsFileWritesNothing) {
  LoadIndexPage();
  EXPECT_EQ(page.SaveBMP("missing\\p0001.QL2"), 0);
  const std::vector<std::string> lines = LoggedMessages();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "LoadPages::SaveBMP missing\\p0001.QL2");
  EXPECT_EQ(lines[lines.size() - 2],
            "LoadPages::SaveBMP : cannot create missing\\p0001.QL2.tmp, missing\\p0001.QL2 is "
            "unchanged");
  EXPECT_EQ(lines.back().rfind("LogLastError: 3: ", 0), 0u) << lines.back();
  EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(PageFile, SaveWithoutAPageWritesNothing) {
  EXPECT_EQ(page.SaveBMP(PAGE_PATH), 0);
  EXPECT_FALSE(std::filesystem::exists(PAGE_PATH));
}

}  // namespace
