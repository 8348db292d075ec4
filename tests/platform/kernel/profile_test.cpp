// GetPrivateProfileStringA and GetPrivateProfileIntA read an INI file as Windows reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/winapi.h"
#include "scratch_folder.h"

namespace {

class Profile : public testing::Test {
 protected:
  void Write(const std::string& text) {
    std::ofstream(folder_.path() + "/settings.ini", std::ios::binary) << text;
  }
  std::string Get(const char* section, const char* key, const char* fallback = "none",
                  DWORD size = 256) {
    char buffer[256] = {};
    const DWORD count = GetPrivateProfileStringA(section, key, fallback, buffer, size, File());
    EXPECT_EQ(count, std::string(buffer).size());
    return buffer;
  }
  const char* File() const { return path_.c_str(); }

  ScratchFolder folder_;
  // The path as the program passes it, with a backslash.
  std::string path_ = folder_.path() + "\\settings.ini";
};

TEST_F(Profile, LookUpIgnoresCase) {
  Write(
      "; the machine's settings\r\n[Quillo]\r\n  Music =  off  \r\nsounds=on\nmusic=on\n"
      "[other]\nprint=off\n");
  EXPECT_EQ(Get("quillo", "MUSIC"), "off");
  EXPECT_EQ(Get("QUILLO", "sounds"), "on");
  EXPECT_EQ(Get("quillo", "print"), "none");
  EXPECT_EQ(Get("other", "print"), "off");
}

TEST_F(Profile, QuotesAroundAValue) {
  Write("[q]\na=\"two words\"\nb='single'\nc=\"open\nd=on ; not a comment\ne=\nf\n");
  EXPECT_EQ(Get("q", "a"), "two words");
  EXPECT_EQ(Get("q", "b"), "single");
  EXPECT_EQ(Get("q", "c"), "\"open");
  EXPECT_EQ(Get("q", "d"), "on ; not a comment");
  EXPECT_EQ(Get("q", "e"), "");
}

TEST_F(Profile, DefaultsWhereNothingIsFound) {
  EXPECT_EQ(Get("q", "a", "fallback  "), "fallback");  // no file
  Write("[q]\na=1\n");
  EXPECT_EQ(Get("r", "a", "fallback"), "fallback");
  EXPECT_EQ(Get("q", "b", nullptr), "");
}

TEST_F(Profile, ValueCutToTheBuffer) {
  Write("[q]\nname=abcdefgh\n");
  char buffer[5] = "xxxx";
  EXPECT_EQ(GetPrivateProfileStringA("q", "name", "", buffer, sizeof buffer, File()), 4u);
  EXPECT_STREQ(buffer, "abcd");
}

TEST_F(Profile, KeyNamesOfASection) {
  Write("[q]\n;comment=1\nmusic=on\n\nsounds=off\n[r]\nx=1\n");
  char buffer[64];
  DWORD count = GetPrivateProfileStringA("q", nullptr, "", buffer, sizeof buffer, File());
  EXPECT_EQ(std::string(buffer, count), std::string("music\0sounds\0", 13));
  EXPECT_EQ(buffer[count], '\0');
  count = GetPrivateProfileStringA("q", nullptr, "", buffer, 9, File());
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(std::string(buffer, count + 1), std::string("music\0s\0", 8));
}

TEST_F(Profile, NumbersAsWindowsReadsThem) {
  Write("[q]\nten=10\nhex=0x1F\njunk=12abc\nword=abc\nempty=\nspaced=  7 \n");
  EXPECT_EQ(GetPrivateProfileIntA("q", "ten", 5, File()), 10u);
  EXPECT_EQ(GetPrivateProfileIntA("q", "hex", 5, File()), 31u);
  EXPECT_EQ(GetPrivateProfileIntA("q", "junk", 5, File()), 12u);
  EXPECT_EQ(GetPrivateProfileIntA("q", "word", 5, File()), 0u);
  EXPECT_EQ(GetPrivateProfileIntA("q", "empty", 5, File()), 5u);
  EXPECT_EQ(GetPrivateProfileIntA("q", "spaced", 5, File()), 7u);
  EXPECT_EQ(GetPrivateProfileIntA("q", "missing", 5, File()), 5u);
}

}  // namespace
