// Reading and writing page files: a device-independent bitmap file with the tag BFTYPE, 8 bits
// per pixel and 256 colours, or 1-bit line art that is turned into that form while it is read.
#include <cstring>
#include <new>

#include "page/load_pages.h"
#include "page/page_clear.h"
#include "page/page_geometry.h"
#include "page/page_palette.h"
#include "shell/base/diagnostics.h"
#include "shell/base/whole_file.h"

namespace {

// The screen, the clear and printing are laid out for pages of at most PAGE_WIDTH x PAGE_HEIGHT;
// a page must contain the clear's start.
const LONG MIN_PAGE_WIDTH = CLEAR_SEED_X + 1;
const LONG MIN_PAGE_HEIGHT = CLEAR_SEED_Y + 1;

const DWORD INFO_HEADER_SIZE = 40;
// The pixels follow the file header, the info header and the colour table.
const DWORD PIXEL_OFFSET = sizeof(BITMAPFILEHEADER) + sizeof(MYBITMAPINFO);

const int MAX_MONO_ROW_BYTES = (PAGE_WIDTH + 31) / 32 * 4;

// Why a page file cannot be used as a page, or null when it can.
const char* LayoutFault(const BITMAPFILEHEADER& fileHeader, const BITMAPINFOHEADER& info) {
  if (info.biSize != INFO_HEADER_SIZE) return "biSize is not 40";
  if (info.biPlanes != 1) return "biPlanes is not 1";
  if (info.biBitCount != 1 && info.biBitCount != 8) return "biBitCount is neither 1 nor 8";
  if (info.biCompression != BI_RGB) return "biCompression is not BI_RGB";
  if (info.biHeight <= 0) return "biHeight is not positive";
  if (info.biWidth % 4 != 0) return "biWidth is not a multiple of 4";
  if (info.biWidth > PAGE_WIDTH || info.biHeight > PAGE_HEIGHT) {
    return "page larger than 844 x 588";
  }
  if (info.biWidth < MIN_PAGE_WIDTH || info.biHeight < MIN_PAGE_HEIGHT) {
    return "page smaller than 423 x 295";
  }
  if (info.biBitCount == 8) {
    if (info.biSizeImage < static_cast<DWORD>(info.biWidth * info.biHeight)) {
      return "biSizeImage smaller than biWidth x biHeight";
    }
    if (fileHeader.bfOffBits != PIXEL_OFFSET) return "bfOffBits is not 1078";
  }
  return nullptr;
}

// One stored row of 1-bit pixels, most significant bit leftmost: set bits are paper.
void ExpandMonoLine(const BYTE* bits, BYTE* pixels, int width) {
  static_assert(OUTLINE_INDEX == 0, "a clear bit expands to 0");
  for (int x = 0; x < width; ++x) {
    const int bit = (bits[x >> 3] >> (7 - (x & 7))) & 1;
    pixels[x] = static_cast<BYTE>(bit * BLANK_INDEX);
  }
}

// Reads 1-bit rows into colour indices. A row cut short keeps paper where its bytes are missing.
BYTE* ReadMonoPixels(HFILE file, int width, int height) {
  BYTE* pixels = new (std::nothrow) BYTE[width * height]();
  if (pixels == nullptr) return nullptr;
  const int bytesPerLine = (width + 31) / 32 * 4;
  BYTE row[MAX_MONO_ROW_BYTES];
  for (int r = 0; r < height; ++r) {
    std::memset(row, 0xFF, bytesPerLine);
    UINT cnt = _lread(file, row, bytesPerLine);
    if (cnt != static_cast<UINT>(bytesPerLine)) {
      LogMessage("LoadPages::LoadCOL : cnt %i  bytesperline %i", static_cast<int>(cnt),
                 bytesPerLine);
    }
    ExpandMonoLine(row, pixels + r * width, width);
  }
  return pixels;
}

// Reads 8-bit pixels; pixels missing from a short file stay 0.
BYTE* ReadIndexPixels(HFILE file, int width, int height) {
  BYTE* pixels = new (std::nothrow) BYTE[width * height]();
  if (pixels != nullptr) _hread(file, pixels, width * height);
  return pixels;
}

// A converted page takes the program palette and the header of an 8-bit page.
void ConvertMonoHeaders(BITMAPFILEHEADER& fileHeader, MYBITMAPINFO& info) {
  for (int i = 0; i < PALETTE_SIZE; ++i) info.bmiColors[i] = pagePalette[i];
  BITMAPINFOHEADER& header = info.bmiHeader;
  header.biClrUsed = 0;
  header.biBitCount = 8;
  header.biSizeImage = header.biWidth * header.biHeight;
  fileHeader.bfOffBits = header.biSize + PALETTE_SIZE * sizeof(RGBQUAD) + sizeof(BITMAPFILEHEADER);
  fileHeader.bfSize = header.biSizeImage + fileHeader.bfOffBits;
}

}  // namespace

int LoadPages::LoadCOL(LPCSTR fileName) {
  LogMessage("LoadPages::LoadCOL : LoadCOL %s", fileName);
  ResetLastError();
  HFILE file = _lopen(fileName, OF_READ | OF_SHARE_DENY_WRITE);
  LogMessage("LoadPages::LoadCOL : hFile %i", file);
  if (file == HFILE_ERROR) {
    LogMessage("LoadPages::LoadCOL : error _lopen hFile %i", file);
    LogLastError();
    return 0;
  }

  // Read into locals: the page image changes only when the whole page has been read.
  BITMAPFILEHEADER fileHeader = {};
  UINT nRead = _lread(file, &fileHeader, sizeof fileHeader);
  LogMessage("LoadPages::LoadCOL : nRead %i  sizeof( BITMAPFILEHEADER ) %i",
             static_cast<int>(nRead), static_cast<int>(sizeof(BITMAPFILEHEADER)));
  if (fileHeader.bfType != BFTYPE) {
    LogMessage("LoadPages::LoadCOL : Wrong file type m_bmfhead.bfType %x BFTYPE %x",
               fileHeader.bfType, BFTYPE);
    _lclose(file);
    SetAsideBrokenFile("LoadPages::LoadCOL", fileName);
    return 0;
  }
  LogMessage("LoadPages::LoadCOL : BITMAPFILEHEADER read");
  MYBITMAPINFO info = {};
  _lread(file, &info, sizeof info);
  LogMessage("MYBITMAPINFO read m_bmfhead.bfOffBits %i ", static_cast<int>(fileHeader.bfOffBits));
  LONG position = _llseek(file, static_cast<LONG>(fileHeader.bfOffBits), FILE_BEGIN);
  BITMAPINFOHEADER& header = info.bmiHeader;
  LogMessage("LoadPages::LoadCOL : m_bmp.bmiHeader.biCompression == %i  BI_RGB %i",
             static_cast<int>(header.biCompression), static_cast<int>(BI_RGB));

  const char* fault = LayoutFault(fileHeader, header);
  if (fault == nullptr &&
      (position == HFILE_ERROR || position != static_cast<LONG>(fileHeader.bfOffBits))) {
    fault = "bfOffBits cannot be reached";
  }
  if (fault != nullptr) {
    LogMessage(
        "LoadPages::LoadCOL : page refused, %s: biSize %i biWidth %i biHeight %i "
        "biPlanes %i biBitCount %i biCompression %i biSizeImage %i bfOffBits %i",
        fault, static_cast<int>(header.biSize), static_cast<int>(header.biWidth),
        static_cast<int>(header.biHeight), header.biPlanes, header.biBitCount,
        static_cast<int>(header.biCompression), static_cast<int>(header.biSizeImage),
        static_cast<int>(fileHeader.bfOffBits));
    _lclose(file);
    SetAsideBrokenFile("LoadPages::LoadCOL", fileName);
    return 0;
  }

  const int width = header.biWidth;
  const int height = header.biHeight;
  BYTE* pixels = header.biBitCount == 1 ? ReadMonoPixels(file, width, height)
                                        : ReadIndexPixels(file, width, height);
  _lclose(file);
  if (pixels == nullptr) {
    LogMessage("LoadPages::LoadCOL : no memory for %i x %i pixels", width, height);
    return 0;
  }
  if (header.biBitCount == 1) {
    ConvertMonoHeaders(fileHeader, info);
  } else {
    // Only width x height pixels are held, whatever the file claims beyond them; the table always
    // has 256 entries, which a biClrUsed left in place would cut short when the page is drawn.
    header.biSizeImage = width * height;
    header.biClrUsed = 0;
  }

  m_bmfhead = fileHeader;
  m_bmp = info;
  FreeBuffer(m_lpDib);
  m_lpDib = pixels;
  return 1;
}

int LoadPages::SaveBMP(LPCSTR fileName) {
  LogMessage("LoadPages::SaveBMP %s", fileName);
  if (m_lpDib == nullptr) {
    LogMessage("LoadPages::SaveBMP : no page loaded, %s not written", fileName);
    return 0;
  }
  const DWORD pixelCount = m_bmp.bmiHeader.biWidth * m_bmp.bmiHeader.biHeight;
  const FileBlock blocks[] = {
      {&m_bmfhead, sizeof m_bmfhead}, {&m_bmp, sizeof m_bmp}, {m_lpDib, pixelCount}};
  return WriteWholeFile("LoadPages::SaveBMP", fileName, blocks, 3);
}
