// The end-to-end tests against the Windows build under Wine: the scenarios of the Linux build's
// own end-to-end tests, and those of this folder.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/e2e/program_run.h"
#include "tests/wine/builds.h"

namespace {

// Each test starts from a prefix with nothing running: a Wine desktop left from an earlier test
// would still be bound to that test's X server.
class EndWineProgramsAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { EndWinePrograms(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests) && !WindowsBuildGiven()) {
    std::fprintf(stderr,
                 "QUILLO_WINDOWS_PROGRAM and QUILLO_WINE_DIR must name Quillo.exe and "
                 "the folder of its Wine prefix\n");
    return 1;
  }
  SetProgramCommand(BuildCommand(Build::kWindows));
  testing::UnitTest::GetInstance()->listeners().Append(new EndWineProgramsAfterEachTest);
  return RUN_ALL_TESTS();
}
