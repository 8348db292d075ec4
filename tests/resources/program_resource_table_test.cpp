// Every resource the program uses, read back through the calls the program makes: each bitmap by
// its name or number at its size, each sound in its format, the cursor, the icon and the texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/winapi.h"

namespace {

// A named entry leaves number at 0; a numbered one leaves name empty, and that selects the lookup
// key in the test.
struct BitmapSize {
  std::string name;  // empty: by number
  int number;
  int width;
  int height;
};

std::vector<BitmapSize> ProgramBitmaps() {
  std::vector<BitmapSize> bitmaps = {
      {"TopBottomBorder", 0, 1024, 180},
      {"LeftRightBorder", 0, 180, 588},
      {"Titles", 0, 196, 2040},
      {"DotPattern", 0, 8, 8},
      {"IntroScr", 0, 460, 468},
      {"AboutTextFrame", 0, 360, 360},
      {"OKButtonUp", 0, 128, 50},
      {"OKButtonDown", 0, 128, 50},
      {"QuitBtn", 0, 128, 50},
      {"QuitBtnDn", 0, 128, 50},
      {"InfoBtn", 0, 128, 50},
      {"InfoBtnDn", 0, 128, 50},
      {"PrintBtn", 0, 64, 60},
      {"PrintBtnDn", 0, 64, 60},
      {"ClearBtn", 0, 64, 60},
      {"ClearBtnDn", 0, 64, 60},
      {"UpBtn", 0, 64, 60},
      {"UpBtnDn", 0, 64, 60},
      {"DownBtn", 0, 64, 60},
      {"DownBtnDn", 0, 64, 60},
  };
  // Tabs 91 to 98 add 8 entries and swatches 101 to 324 add 224, which with the 20 named ones
  // makes 252.
  for (int tab = 91; tab <= 98; ++tab) bitmaps.push_back({"", tab, 60, 130});
  for (int swatch = 101; swatch <= 324; ++swatch) bitmaps.push_back({"", swatch, 128, 64});
  return bitmaps;
}

TEST(ProgramResourceTable, EveryBitmapLoadsAtItsSize) {
  HINSTANCE module = GetModuleHandleA(NULL);
  for (const BitmapSize& expected : ProgramBitmaps()) {
    // MAKEINTRESOURCEA packs the number into the pointer value itself, so the key must not be read
    // as text; label exists to give failures a printable name.
    LPCSTR key = expected.name.empty() ? MAKEINTRESOURCEA(expected.number) : expected.name.c_str();
    std::string label = expected.name.empty() ? std::to_string(expected.number) : expected.name;
    // With width and height 0 a bitmap keeps its stored size, which is what the checks below
    // measure.
    HBITMAP bitmap = (HBITMAP)LoadImageA(module, key, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
    ASSERT_NE(bitmap, (HBITMAP)NULL) << label;
    BITMAP size;
    ASSERT_EQ(GetObjectA(bitmap, sizeof(size), &size), (int)sizeof(size)) << label;
    EXPECT_EQ(size.bmWidth, expected.width) << label;
    EXPECT_GE(size.bmHeight, expected.height) << label;  // the title strip may run longer
    // Only named bitmaps other than Titles need the exact height. Numbered ones have just the
    // lower bound above: a tab 140 high would pass against 130, one 120 high would not.
    if (!expected.name.empty() && expected.name != "Titles")
      EXPECT_EQ(size.bmHeight, expected.height) << label;
    // Freed in each round so that the handles do not pile up over the whole table.
    DeleteObject(bitmap);
  }
}

TEST(ProgramResourceTable, EverySoundIsMonoPcmAt22050InItsSampleSize) {
  HINSTANCE module = GetModuleHandleA(NULL);
  for (int id = 1; id <= 38; ++id) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "WAVE");
    ASSERT_NE(found, (HRSRC)NULL) << id;
    // The pointer refers to the module's own resource data, so there is nothing to free.
    const BYTE* wave = (const BYTE*)LockResource(LoadResource(module, found));
    ASSERT_NE(wave, (const BYTE*)NULL) << id;
    ASSERT_EQ(memcmp(wave, "RIFF", 4), 0) << id;
    // Finding "fmt " directly after "WAVE" is what makes the fixed offsets below valid: its id is
    // at 12, its size at 16 and its fields start at 20.
    ASSERT_EQ(memcmp(wave + 8, "WAVEfmt ", 8), 0) << id;
    WORD format, channels, bits;
    DWORD rate;
    // Copying the bytes avoids unaligned reads through a cast pointer.
    memcpy(&format, wave + 20, 2);
    memcpy(&channels, wave + 22, 2);
    memcpy(&rate, wave + 24, 4);
    memcpy(&bits, wave + 34, 2);
    EXPECT_EQ(format, 1) << id;
    EXPECT_EQ(channels, 1) << id;
    EXPECT_EQ(rate, 22050u) << id;
    // Sounds 1 to 4 and 35 to 38 have 16-bit samples, the 30 from 5 to 34 have 8-bit ones.
    bool sixteenBits = id <= 4 || id >= 35;
    EXPECT_EQ(bits, sixteenBits ? 16 : 8) << id;
  }
}

// These checks are all EXPECT, so one missing resource does not hide the results for the others.
TEST(ProgramResourceTable, TheCursorIconAndTextsLoad) {
  HINSTANCE module = GetModuleHandleA(NULL);
  EXPECT_NE(LoadCursorA(module, "EditCursor"), (HCURSOR)NULL);
  EXPECT_NE(LoadIconA(module, "QLOIcon"), (HICON)NULL);
  const struct {
    UINT id;
    const char* text;
  } texts[] = {{1, "Start Up"},
               {2, "Could not start timer."},
               {5, "Quillo"},
               {9, "All of the quillo pages are missing or damaged. The program is unusable."}};
  for (const auto& expected : texts) {
    char text[512];
    LoadStringA(module, expected.id, text, sizeof(text));
    EXPECT_STREQ(text, expected.text);
  }
}

}  // namespace
