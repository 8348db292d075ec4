// The real program on an X server that shares no memory with it (as one reached over the
// network): it presents through SDL's window surface instead and shows the same screens.
#include <gtest/gtest.h>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/program_run.h"
#include "tests/support/x_display.h"

namespace {

TEST(Presenting, WithoutMemorySharedWithTheServerTheScreensAreTheSame) {
  XDisplay display(1024, 768, XDisplay::Server::XvfbWithoutSharedMemory);
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  ProgramRun program(display.Name(), FreshDataDirectory("presenting_unshared"));
  std::string detail;
  EXPECT_TRUE(program.WaitForRegion(0, 0, ExpectedIntro(), 15, "unshared_intro", &detail))
      << detail;
  program.Key("Return");
  const std::string page = std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  EXPECT_TRUE(
      program.WaitForRegion(0, 0, ExpectedColouringScreen(page, 1), 15, "unshared_page1", &detail))
      << detail;
  program.Key("q");
  EXPECT_EQ(program.WaitForExit(10), 0);
}

}  // namespace
