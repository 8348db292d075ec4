// The one-copy rule when its lock cannot be had at all: the program starts as the only copy and
// says why in the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/base/diagnostics.h"
#include "shell/startup.h"
#include "tests/page/scratch_directory.h"

namespace {

TEST(SingleCopy, ALockThatCannotBeHadLetsTheProgramRunAndIsLogged) {
  ScratchDirectory scratch;
  ASSERT_EQ(StartLog(), 1);
  // A folder where the lock file would be (as in a folder that is read-only, the lock file cannot
  // be made).
  std::filesystem::create_directory(".QUILLWIN02S-single-copy-test.lock");

  InstanceGuard guard;
  EXPECT_TRUE(guard.Acquire("QUILLWIN02S-single-copy-test"));
  guard.LogLockFailure();
  const std::vector<std::string> lines = LoggedMessages();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            "InstanceGuard::Acquire : CreateMutexA failed, running as the only copy");
  EXPECT_EQ(lines.back().rfind("LogLastError: ", 0), 0u) << lines.back();
}

}  // namespace
