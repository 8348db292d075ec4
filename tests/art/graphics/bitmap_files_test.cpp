// Every bitmap the resource script names is generated as a 24-bit bottom-up BI_RGB file of the
// size the program draws it at.
#include <map>
#include <regex>
#include <sstream>

#include "tests/art/graphics/art_files.h"

namespace {

struct Size {
  int width, height;
};

// Resource name or number -> size, for every bitmap the program loads.
std::map<std::string, Size> ExpectedBitmaps() {
  std::map<std::string, Size> expected = {
      {"TopBottomBorder", {1024, 180}}, {"LeftRightBorder", {180, 588}},
      {"Titles", {196, 2040}},          {"DotPattern", {8, 8}},
      {"IntroScr", {460, 468}},         {"AboutTextFrame", {360, 360}},
      {"OKButtonUp", {128, 50}},        {"OKButtonDown", {128, 50}},
  };
  for (const char* wide : {"QuitBtn", "InfoBtn"}) {
    expected[wide] = expected[std::string(wide) + "Dn"] = {128, 50};
  }
  for (const char* narrow : {"PrintBtn", "ClearBtn", "UpBtn", "DownBtn"}) {
    expected[narrow] = expected[std::string(narrow) + "Dn"] = {64, 60};
  }
  for (int tab = 91; tab <= 98; ++tab) expected[std::to_string(tab)] = {60, 130};
  for (int swatch = 101; swatch <= 324; ++swatch) expected[std::to_string(swatch)] = {128, 64};
  return expected;
}

// Resource name -> file, from the BITMAP lines of the resource script.
std::map<std::string, std::string> ScriptBitmaps() {
  std::map<std::string, std::string> bitmaps;
  std::ifstream script(QUILLO_RESOURCE_SCRIPT);
  const std::regex line("^\\s*(\\w+)\\s+BITMAP\\s+\"([^\"]+)\"");
  std::string text;
  while (std::getline(script, text)) {
    std::smatch match;
    if (std::regex_search(text, match, line)) bitmaps[match[1]] = match[2];
  }
  return bitmaps;
}

TEST(BitmapFiles, ScriptNamesExactlyTheExpectedBitmaps) {
  const auto script = ScriptBitmaps();
  const auto expected = ExpectedBitmaps();
  ASSERT_EQ(script.size(), expected.size());
  for (const auto& [name, file] : script) EXPECT_EQ(expected.count(name), 1u) << name;
}

TEST(BitmapFiles, EachIsA24BitBottomUpBitmapOfItsSize) {
  const auto expected = ExpectedBitmaps();
  for (const auto& [name, file] : ScriptBitmaps()) {
    SCOPED_TRACE(name + " " + file);
    const std::vector<uint8_t> bytes = ReadBytes(ArtPath(file));
    ASSERT_GE(bytes.size(), 54u);
    const Size size = expected.at(name);
    const uint32_t row_bytes = (size.width * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Get32(bytes, 2), bytes.size());
    EXPECT_EQ(Get32(bytes, 10), 54u);  // pixels follow the headers
    EXPECT_EQ(Get32(bytes, 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(int32_t(Get32(bytes, 18)), size.width);
    EXPECT_EQ(int32_t(Get32(bytes, 22)), size.height);       // positive: bottom-up
    EXPECT_EQ(Get16(bytes, 26), 1u);                         // planes
    EXPECT_EQ(Get16(bytes, 28), 24u);                        // bits per pixel
    EXPECT_EQ(Get32(bytes, 30), 0u);                         // BI_RGB
    EXPECT_EQ(bytes.size(), 54u + row_bytes * size.height);  // rows padded to 4 bytes
  }
}

TEST(BitmapFiles, DotPatternIsFlatLightBlue) {
  const RgbImage dots = LoadBitmap("DotPattern");
  for (int y = 0; y < dots.height; ++y) {
    for (int x = 0; x < dots.width; ++x) EXPECT_EQ(PixelAt(dots, x, y), (Rgb{150, 199, 214}));
  }
}

TEST(BitmapFiles, PressedButtonFacesDifferFromNormalOnes) {
  for (const char* name : {"QuitBtn", "PrintBtn", "ClearBtn", "InfoBtn", "UpBtn", "DownBtn"}) {
    const RgbImage normal = LoadBitmap(name), pressed = LoadBitmap(std::string(name) + "Dn");
    EXPECT_GT(DifferingPixels(normal, 0, 0, pressed, 0, 0, normal.width, normal.height),
              normal.width * normal.height / 4)
        << name;
  }
  const RgbImage up = LoadBitmap("OKButtonUp"), down = LoadBitmap("OKButtonDown");
  EXPECT_GT(DifferingPixels(up, 0, 0, down, 0, 0, up.width, up.height), up.width * up.height / 4);
}

}  // namespace
