// Finding, loading and sizing the resources of a fixture script, and its string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/winapi.h"

namespace {

struct Lookup {
  const char* label;
  LPCSTR name;
  LPCSTR type;
  const char* bytes;
};

class ResourceLookup : public testing::TestWithParam<Lookup> {};

TEST_P(ResourceLookup, FindsLoadsAndSizes) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, GetParam().name, GetParam().type);
  ASSERT_NE(found, nullptr);
  const std::string expected = GetParam().bytes;
  ASSERT_EQ(SizeofResource(module, found), expected.size());
  const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(data, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ResourceLookup,
    testing::Values(Lookup{"BitmapByName", "Frame", RT_BITMAP, "FRAMEBITS"},
                    Lookup{"NameInOtherCase", "fRAME", RT_BITMAP, "FRAMEBITS"},
                    Lookup{"BitmapByNumber", MAKEINTRESOURCE(91), RT_BITMAP, "TAB91"},
                    Lookup{"NumberWrittenAsName", "#91", RT_BITMAP, "TAB91"},
                    Lookup{"TypeByName", MAKEINTRESOURCE(38), "WAVE", "RIFFCLICK"},
                    Lookup{"TypeNameInOtherCase", MAKEINTRESOURCE(38), "Wave", "RIFFCLICK"},
                    Lookup{"NamedTypeAndName", "SONG", "MIDI", "MThdTUNE"},
                    Lookup{"NumberedType", MAKEINTRESOURCE(7), MAKEINTRESOURCE(300), "NUMBERED"}),
    [](const testing::TestParamInfo<Lookup>& info) { return std::string(info.param.label); });

// Run by ctest under several locales, with the bytes of the Frame bitmap and the text of string 1
// it must find. Strings are found by blocks of 16: the French block holds string 1 alone, so
// string 2 is empty wherever the French block is taken, as on Windows.
TEST(ResourceLanguage, FollowsTheLocale) {
  const char* frame = std::getenv("EXPECTED_FRAME");
  const char* start = std::getenv("EXPECTED_START");
  if (frame == nullptr || start == nullptr) GTEST_SKIP() << "run under a locale by ctest";
  HRSRC found = FindResourceA(nullptr, "Frame", RT_BITMAP);
  ASSERT_NE(found, nullptr);
  const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  EXPECT_EQ(std::string(data, SizeofResource(nullptr, found)), frame);
  char text[64];
  LoadStringA(nullptr, 1, text, sizeof text);
  EXPECT_STREQ(text, start);
  const bool french = std::string(start) == "Demarrage";
  LoadStringA(nullptr, 2, text, sizeof text);
  EXPECT_STREQ(text, french ? "" : "Quote \" and \"escaped\"");
}

TEST(Resources, FindResourceErrors) {
  EXPECT_EQ(FindResourceA(nullptr, "Frame", "NOPE"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(92), RT_BITMAP), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceA(nullptr, "91", RT_BITMAP), nullptr);  // a name, not the number
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// The language asked for, then its neutral form, then neutral; else none.
TEST(Resources, FindResourceExA) {
  const struct {
    WORD language;
    const char* frame;  // the data found, or null for none
  } cases[] = {
      {MAKELANGID(0x0C, 0x00), "CADRE"},      // French
      {MAKELANGID(0x0C, 0x03), "CADRE"},      // Canadian French
      {MAKELANGID(0x16, 0x01), "QUADRO"},     // Brazilian Portuguese
      {MAKELANGID(0x09, 0x01), "FRAMEBITS"},  // US English
      {MAKELANGID(0x07, 0x01), nullptr},      // German
      {MAKELANGID(0x16, 0x02), nullptr},      // Portuguese
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.language);
    SetLastError(0);
    HRSRC found = FindResourceExA(nullptr, RT_BITMAP, "Frame", test.language);
    if (test.frame == nullptr) {
      EXPECT_EQ(found, nullptr);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
      continue;
    }
    ASSERT_NE(found, nullptr);
    const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    EXPECT_EQ(std::string(data, SizeofResource(nullptr, found)), test.frame);
  }
  EXPECT_EQ(FindResourceExA(nullptr, RT_BITMAP, "Nope", MAKELANGID(0x0C, 0x00)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

std::string LoadText(UINT id, int size = 64) {
  char buffer[64];
  std::fill(buffer, buffer + sizeof buffer, 'X');
  const int length = LoadStringA(nullptr, id, buffer, size);
  EXPECT_EQ(length, static_cast<int>(std::string(buffer).size())) << id;
  return buffer;
}

TEST(Resources, LoadStringAText) {
  EXPECT_EQ(LoadText(1), "Start Up");
  EXPECT_EQ(LoadText(2), "Quote \" and \"escaped\"");
  EXPECT_EQ(LoadText(3), "Tab\tnew\nline AB end");
  EXPECT_EQ(LoadText(17), "Second block");
  EXPECT_EQ(LoadText(20), "Braces");
}

TEST(Resources, LoadStringATruncates) {
  EXPECT_EQ(LoadText(1, 5), "Star");
  EXPECT_EQ(LoadText(1, 1), "");
}

TEST(Resources, LoadStringAMissing) {
  EXPECT_EQ(LoadText(4), "");  // in a block that exists
  SetLastError(0);
  EXPECT_EQ(LoadText(100), "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

#ifndef _WIN32
// Windows keeps the images of an icon or cursor apart from the group; here the group holds the
// whole file, which LoadCursorA and LoadIconA read.
TEST(Resources, GroupsHoldWholeFiles) {
  HRSRC icon = FindResourceA(nullptr, "AppIcon", RT_GROUP_ICON);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, icon))),
                        SizeofResource(nullptr, icon)),
            "ICONFILE");
  HRSRC cursor = FindResourceA(nullptr, "editcursor", RT_GROUP_CURSOR);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, cursor), 10u);
}
#endif

}  // namespace
