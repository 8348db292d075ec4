// Text between UTF-8 and UTF-16: the sizes asked for, the conversions, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi.h"

namespace {

// Asks for the size with no buffer first, then converts into a buffer of exactly that size. A
// refused text gives an empty vector; with length -1 the terminating null is converted and counted
// too.
std::vector<WCHAR> Wide(const char* text, int length, DWORD flags = 0) {
  const int size = MultiByteToWideChar(CP_UTF8, flags, text, length, nullptr, 0);
  std::vector<WCHAR> wide(size > 0 ? size : 0);
  if (size > 0) {
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, flags, text, length, wide.data(), size), size);
  }
  return wide;
}

// The cases cover one to four bytes a character. U+1F431 less 0x10000 is 0xF431: its upper bits
// 0x3D give 0xD83D and its lower ten bits 0x31 give 0xDC31. The literal with the bad bytes is
// split after \xFF because the b that follows is a hex digit and would join the escape.
TEST(CodePages, Utf8BecomesUtf16AndBack) {
  const struct {
    const char* text;
    std::vector<WCHAR> wide;  // with the null
  } cases[] = {
      {"Cat", {'C', 'a', 't', 0}},
      {"K\xC3\xB6t \xD0\x9A", {'K', 0xF6, 't', ' ', 0x41A, 0}},
      {"\xE2\x80\x9C\xF0\x9F\x90\xB1", {0x201C, 0xD83D, 0xDC31, 0}},  // a quote, U+1F431
      {"a\xFF"
       "b\xC3",
       {'a', 0xFFFD, 'b', 0xFFFD, 0}},  // bad bytes
  };
  for (const auto& run : cases) {
    SCOPED_TRACE(run.text);
    EXPECT_EQ(Wide(run.text, -1), run.wide);
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, run.wide.data(), -1, nullptr, 0, nullptr, nullptr);
    // The size includes the null, so back ends in one and is compared with the text plus '\0'.
    std::string back(size, '\0');
    ASSERT_EQ(
        WideCharToMultiByte(CP_UTF8, 0, run.wide.data(), -1, &back[0], size, nullptr, nullptr),
        size);
    // What was not UTF-8 comes back as U+FFFD.
    if (run.wide[1] != 0xFFFD) EXPECT_EQ(back, std::string(run.text) + '\0');
  }
  // A length without the null gives none.
  EXPECT_EQ(Wide("Cat", 3), (std::vector<WCHAR>{'C', 'a', 't'}));
}

TEST(CodePages, RefusesASmallBufferBadBytesWhenAskedAndNoText) {
  WCHAR two[2];
  SetLastError(0);
  // "Cat" and its null need four units, and there is room for two.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "Cat", -1, two, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // The flag turns replacement by U+FFFD into a refusal, even when just the size is asked for.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", -1, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  // A length of 0 is an error, unlike -1 with an empty string, which still has its null to
  // convert.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", 0, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  char one[1];
  const WCHAR cat[] = {'C', 'a', 't', 0};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, cat, -1, one, 1, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
