// The developer's log: off until started, its header and time stamps, the last-error text.
#include "shell/base/diagnostics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "platform/winapi.h"
#include "tests/page/scratch_directory.h"

namespace {

int StampOf(const std::string& line) { return std::stoi(line.substr(0, line.find(':'))); }

std::vector<std::string> RawLines() {
  std::vector<std::string> lines;
  std::istringstream log(ReadWholeFile("log.txt"));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

TEST(Log, IsOffUntilStarted) {
  // In a process of its own, where nothing has started the log yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool off;
        {
          ScratchDirectory scratch;
          off = LogMessage("before the start %i", 1) == 1 && !std::filesystem::exists("log.txt");
        }
        std::exit(off ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Log, StartsWithItsHeaderAndStampsEveryEntry) {
  ScratchDirectory scratch;
  ASSERT_EQ(StartLog(), 1);
  std::vector<std::string> header = RawLines();
  ASSERT_EQ(header.size(), 3u);
  EXPECT_TRUE(std::regex_match(
      header[0], std::regex("[01]:  Log file for Quillo: [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d "
                            "\\d\\d:\\d\\d:\\d\\d \\d{4}")))
      << header[0];
  EXPECT_EQ(header[1], "");
  EXPECT_EQ(header[2], "Time Message");

  Sleep(300);
  EXPECT_EQ(LogMessage("LoadPages::LoadCOL : hFile %i, %s, %x", 3, "text", 0x3251), 1);
  std::vector<std::string> lines = RawLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].substr(lines[3].find(':')), ":  LoadPages::LoadCOL : hFile 3, text, 3251");
  const int stamp = StampOf(lines[3]);
  EXPECT_GE(stamp, 2);
  EXPECT_LE(stamp, 20);
}

TEST(Log, EntriesThatCannotBeWrittenAreDropped) {
  ScratchDirectory scratch;
  ASSERT_EQ(StartLog(), 1);
  std::filesystem::remove("log.txt");
  std::filesystem::create_directory("log.txt");
  EXPECT_EQ(LogMessage("dropped"), 0);
  EXPECT_EQ(StartLog(), 0);
}

// A log.txt that is a FIFO is no log: starting and writing it give up at once instead of waiting
// for a reader. Logging leaves the caller's last error as it was.
TEST(Log, FifoInPlaceOfTheLogIsRefusedAtOnce) {
  ScratchDirectory scratch;
  ASSERT_EQ(StartLog(), 1);
  std::filesystem::remove("log.txt");
  ASSERT_EQ(mkfifo("log.txt", 0600), 0);
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(LogMessage("dropped"), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(StartLog(), 0);
}

TEST(Log, LastErrorIsLoggedWithItsText) {
  ScratchDirectory scratch;
  ASSERT_EQ(StartLog(), 1);
  const size_t headerLines = RawLines().size();

  SetLastError(5);
  ResetLastError();
  EXPECT_EQ(GetLastError(), 0u);
  LogLastError();
  EXPECT_EQ(RawLines().size(), headerLines);

  SetLastError(2);
  LogLastError();
  EXPECT_EQ(LoggedMessages().back(), "LogLastError: 2: The system cannot find the file specified.");

  SetLastError(0x2000FFFF);  // a customer code: the system has no text for it
  LogLastError();
  EXPECT_EQ(LoggedMessages().back(), "Unknown error");
}

}  // namespace
