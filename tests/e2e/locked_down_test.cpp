// A classroom's locked-down program (--quit=parent --grab=on) under openbox: Q, the door, the
// window manager's close, Alt+F4 and Alt+Tab neither end it nor take it away; the parent's
// Ctrl+Shift+Q twice within two seconds ends it with the page saved, and so does a session end.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/e2e/expected_screens.h"
#include "tests/e2e/file_bytes.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/window_manager.h"
#include "tests/support/x_display.h"

namespace {

using paper::kPageLeft;
using paper::kPageTop;

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class LockedDown : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.Ready()) << "Xvfb did not start";
    ASSERT_TRUE(manager_.Ready()) << "openbox did not start";
    data_ = FreshDataDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ReadPage(Pristine(), &indices_);
    ASSERT_TRUE(paper::ChooseRegion(indices_, &region_));
    SetProgramCommand({QUILLO_PROGRAM, "--quit=parent", "--grab=on"});
  }

  std::unique_ptr<ProgramRun> StartOnPage1() {
    auto program = std::make_unique<ProgramRun>(
        display_.Name(), data_,
        std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + data_ + ".config"});
    std::string detail;
    EXPECT_TRUE(program->WaitForRegion(0, 0, ExpectedIntro(), 15, "locked_intro", &detail))
        << detail;
    program->Key("Return");
    EXPECT_TRUE(program->WaitForRegion(kPageLeft, kPageTop, ReadPage(Pristine()), 15,
                                       "locked_page1", &detail))
        << detail;
    return program;
  }

  // Colours a region of page 1; true once the fill has shown and ended (two screens alike).
  bool Colour(ProgramRun& program) {
    program.Click(kPageLeft + region_.seedX, kPageTop + region_.seedY);
    Image last = program.Screen();
    return WaitUntil(15, [&] {
      Wait(0.4);
      const Image now = program.Screen();
      const bool ended = CountDifferences(now, 0, 0, last) == 0 &&
                         CountDifferences(now, kPageLeft, kPageTop, ReadPage(Pristine())) != 0;
      last = now;
      return ended;
    });
  }

  // The program still runs and shows what it showed.
  void ExpectUnmoved(ProgramRun& program, const Image& before, const char* what) {
    Wait(1);
    ASSERT_TRUE(program.Running()) << what << " ended the program";
    std::string where;
    EXPECT_EQ(CountDifferences(program.Screen(), 0, 0, before, &where), 0) << what << ": " << where;
  }

  static std::string Pristine() {
    return std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0001.QL2";
  }
  std::string SavedPage1() const { return data_ + "/SaveQL02/p0001.QL2"; }

  XDisplay display_;
  WindowManager manager_{display_.Name()};
  std::string data_;
  std::vector<uint8_t> indices_;
  paper::Region region_;
};

TEST_F(LockedDown, NoChildsRoadEndsItOrLeavesItAndTheParentsKeysDo) {
  auto program = StartOnPage1();
  const std::string window = ProcessWindowId(display_.Name(), program->Pid());
  ASSERT_NE(window, "");
  Wait(0.5);
  const Image before = program->Screen();

  // The door is drawn disabled: its face in greys only.
  const Image door = Crop(before, 13, 20, 128, 50);
  int colourful = 0;
  for (uint32_t pixel : door.pixels)
    colourful +=
        (pixel >> 16 & 0xFF) != (pixel >> 8 & 0xFF) || (pixel & 0xFF) != (pixel >> 8 & 0xFF);
  EXPECT_EQ(colourful, 0) << "the door is not drawn disabled";

  program->Key("q");
  ExpectUnmoved(*program, before, "Q");
  program->Click(13 + 64, 20 + 25);
  ExpectUnmoved(*program, before, "the door");
  program->MoveMouse(500, 400);
  ASSERT_TRUE(AskToClose(display_.Name(), window));
  ExpectUnmoved(*program, before, "the window manager's close");
  program->Key("alt+F4");
  ExpectUnmoved(*program, before, "Alt+F4");
  program->Key("alt+Tab");
  ExpectUnmoved(*program, before, "Alt+Tab");
  // The keys still reach the program: Next turns the page.
  program->Key("Next");
  std::string detail;
  EXPECT_TRUE(program->WaitForRegion(
      kPageLeft, kPageTop, ReadPage(std::string(QUILLO_PRISTINE_DATA) + "/SaveQL02/p0002.QL2"), 10,
      "locked_page2", &detail))
      << detail;
  program->Key("Prior");
  ASSERT_TRUE(program->WaitForRegion(kPageLeft, kPageTop, ReadPage(Pristine()), 10, "locked_back"));

  ASSERT_TRUE(Colour(*program));
  const Image coloured = program->Screen();
  // One press of the parent's keys, or two more than two seconds apart, do nothing.
  program->Key("ctrl+shift+q");
  Wait(2.5);
  program->Key("ctrl+shift+q");
  ExpectUnmoved(*program, coloured, "Ctrl+Shift+Q twice, 2.5 s apart");
  Wait(2.5);
  program->Key("ctrl+shift+q");
  Wait(0.5);
  program->Key("ctrl+shift+q");
  EXPECT_EQ(program->WaitForExit(10), 0);
  EXPECT_NE(FileBytes(SavedPage1()), FileBytes(Pristine())) << "the coloured page was not saved";
}

TEST_F(LockedDown, ASessionEndSavesAndCloses) {
  auto program = StartOnPage1();
  ASSERT_TRUE(Colour(*program));
  kill(program->Pid(), SIGTERM);
  EXPECT_EQ(program->WaitForExit(10), 0);
  EXPECT_NE(FileBytes(SavedPage1()), FileBytes(Pristine())) << "the coloured page was not saved";
}

}  // namespace
