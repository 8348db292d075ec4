// The last-error code and the system texts of FormatMessageA.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/winapi.h"

namespace {

constexpr DWORD kSystemTextFlags =
    FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;

// Wine has short texts of its own; Windows' texts are the ones we give.
bool RunningUnderWine() {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

struct SystemText {
  DWORD code;
  const char* text;
};

class FormatMessageTexts : public testing::TestWithParam<SystemText> {};

TEST_P(FormatMessageTexts, AllocatedEnglishText) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(kSystemTextFlags, nullptr, GetParam().code,
                                      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                      reinterpret_cast<LPSTR>(&text), 0, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_GT(length, 2u);
  EXPECT_EQ(std::string(text + length - 2), "\r\n");
  if (!RunningUnderWine()) {
    EXPECT_EQ(std::string(text, length), std::string(GetParam().text) + "\r\n");
  }
  EXPECT_EQ(LocalFree(text), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    CodesThePlatformSets, FormatMessageTexts,
    testing::Values(
        SystemText{0, "The operation completed successfully."},
        SystemText{2, "The system cannot find the file specified."},
        SystemText{3, "The system cannot find the path specified."},
        SystemText{5, "Access is denied."}, SystemText{6, "The handle is invalid."},
        SystemText{32,
                   "The process cannot access the file because it is being used by another "
                   "process."},
        SystemText{112, "There is not enough space on the disk."},
        SystemText{131,
                   "An attempt was made to move the file pointer before the beginning of the "
                   "file."},
        SystemText{183, "Cannot create a file when that file already exists."},
        SystemText{288, "Attempt to release mutex not owned by caller."},
        SystemText{1814, "The specified resource name cannot be found in the image file."}),
    [](const testing::TestParamInfo<SystemText>& info) {
      return "Code" + std::to_string(info.param.code);
    });

TEST(FormatMessage, UnknownCodeGivesNoText) {
  char* text = reinterpret_cast<char*>(1);
  EXPECT_EQ(FormatMessageA(kSystemTextFlags, nullptr, 0x2000FFFF, 0x400,
                           reinterpret_cast<LPSTR>(&text), 0, nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
  EXPECT_EQ(text, nullptr);
}

TEST(FormatMessage, CallersBuffer) {
  const DWORD flags = FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  char small[8];
  EXPECT_EQ(FormatMessageA(flags, nullptr, ERROR_FILE_NOT_FOUND, 0, small, sizeof small, nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  char large[200];
  const DWORD length =
      FormatMessageA(flags, nullptr, ERROR_ACCESS_DENIED, 0, large, sizeof large, nullptr);
  EXPECT_EQ(length, std::string(large).size());
  EXPECT_EQ(large[length - 1], '\n');
}

// The threads meet through atomics alone, since thread calls of the C++ runtime may set the
// last error themselves.
TEST(LastError, BelongsToTheThread) {
  std::atomic<int> step{0};
  DWORD seenByOther = 0;
  std::thread other([&] {
    while (step.load() != 1) {
    }
    seenByOther = GetLastError();
    SetLastError(ERROR_INVALID_HANDLE);
    step.store(2);
  });
  SetLastError(ERROR_ACCESS_DENIED);
  step.store(1);
  while (step.load() != 2) {
  }
  const DWORD seenHere = GetLastError();
  other.join();
  EXPECT_NE(seenByOther, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(seenHere, static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace
