// A long scripted run of the program on the recording host: ten thousand of the child's actions
// picked at random from a fixed seed (fills, clears, tab and swatch picks, page turns, the About
// box, cancelled prints), given as clicks and keys. The program must hold what the actions made
// of each page all along and leave every page file so at the end; once every page has been shown,
// the counts of DCs, bitmaps, brushes and windows must stay where they were, and the heap must
// not grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "page/load_pages.h"
#include "page/page_geometry.h"
#include "platform/host/recording/effect_record.h"
#include "platform/kernel/clock.h"
#include "screen/controls.h"
#include "screen/selection.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/e2e/images.h"
#include "tests/platform/comdlg/test_printers.h"
#include "tests/platform/user/injected_input.h"
#include "tests/soak/book_model.h"
#include "tests/soak/resource_use.h"
#include "tests/soak/saved_page.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

#ifdef QUILLO_SOAK_ACTIONS
const int kActions = QUILLO_SOAK_ACTIONS;
#else
const int kActions = 10000;
#endif
const unsigned kSeed = 20251220;

// Fills of large regions and clears draw a hundred frames or more each; they are kept to the share
// of a child who mostly colours the small parts of a picture.
const int kLongFill = 20000;          // pixels
const double kLongFillChance = 0.02;  // of a click that would start one being made
const size_t kHeapGrowthLimit = 256 << 10;

enum class Action { kFill, kTab, kSwatch, kNextPage, kPreviousPage, kClear, kAbout, kPrint };

// How often each action comes, in parts of a thousand, in the order of Action.
const std::vector<int> kWeights = {425, 50, 180, 120, 80, 10, 50, 85};

const char* Name(Action action) {
  switch (action) {
    case Action::kFill:
      return "fill";
    case Action::kTab:
      return "tab";
    case Action::kSwatch:
      return "swatch";
    case Action::kNextPage:
      return "next page";
    case Action::kPreviousPage:
      return "previous page";
    case Action::kClear:
      return "clear";
    case Action::kAbout:
      return "About box";
    case Action::kPrint:
      return "cancelled print";
  }
  return "";
}

POINT Centre(const ControlRecord& control) {
  return {control.x + control.width / 2, control.y + control.height / 2};
}

const ControlRecord& CommandControl(int identifier) {
  return *std::find_if(std::begin(buttonTable), std::end(buttonTable),
                       [&](const ControlRecord& record) { return record.id == identifier; });
}

// The page image's pixels, top row first, as the model holds them.
std::vector<uint8_t> ShownPixels() {
  const LoadPages& page = GetLoadPages();
  const int width = page.m_bmp.bmiHeader.biWidth, height = page.m_bmp.bmiHeader.biHeight;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::copy_n(page.m_lpDib + static_cast<size_t>(height - 1 - y) * width, width,
                pixels.begin() + static_cast<size_t>(y) * width);
  }
  return pixels;
}

class Soak : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // The animations wait for the tick count; on the manual clock their waits pass at once.
    kernel::UseManualClock(int64_t{1000} * 1000 * 1000);
    test::UsePrinters({{"Soak printer", true}});
  }

  Action Pick() { return static_cast<Action>(mix_(random_)); }

  int Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  // The hand on the mouse moves it before each click and key, as a child's does; a move gives
  // the main window the focus back from a control that was clicked.
  void Click(POINT point) {
    test::MoveMouse(point.x, point.y);
    test::Click(point.x, point.y);
    Pump();
  }
  void Type(int virtualKey) {
    test::MoveMouse(Draw(SCREEN_WIDTH), Draw(SCREEN_HEIGHT));
    test::TypeKey(virtualKey);
    Pump();
  }

  void Fill() {
    int x = 0, y = 0;
    do {
      x = Draw(BookModel::kWidth);
      y = Draw(BookModel::kHeight);
    } while (model_.RegionSize(x, y, Colour(), kLongFill + 1) > kLongFill &&
             !Chance(kLongFillChance));
    Click({PAGE_LEFT + x, PAGE_TOP + y});
    model_.Fill(x, y, Colour());
  }

  // The colour that the tab and the swatch picked last select.
  int Colour() const { return tab_ * SWATCHES_PER_TAB + swatch_ + 1; }

  void Turn(int direction) {
    const int keys[2][2] = {{VK_PRIOR, VK_UP}, {VK_NEXT, VK_DOWN}};
    const int button = direction > 0 ? ID_PAGE_DOWN : ID_PAGE_UP;
    switch (Draw(3)) {
      case 0:
        Click(Centre(CommandControl(button)));
        break;
      default:
        Type(keys[direction > 0][Draw(2)]);
        break;
    }
    model_.Turn(direction);
  }

  void Run(Action action) {
    switch (action) {
      case Action::kFill:
        Fill();
        break;
      case Action::kTab:
        tab_ = Draw(TAB_COUNT);
        Click(Centre(tabTable[tab_]));
        break;
      case Action::kSwatch:
        swatch_ = Draw(SWATCH_COUNT);
        Click(Centre(swatchTable[swatch_]));
        break;
      case Action::kNextPage:
        Turn(+1);
        break;
      case Action::kPreviousPage:
        Turn(-1);
        break;
      case Action::kClear:
        if (Chance(0.5)) {
          Click(Centre(CommandControl(ID_CLEAR)));
        } else {
          Type('C');
        }
        model_.Clear();
        break;
      // The command itself, with the key that closes the box queued first: the box's own loop
      // is the first to read it.
      case Action::kAbout:
        test::TypeKey(Chance(0.5) ? VK_RETURN : VK_ESCAPE);
        SendMessageA(window_, WM_COMMAND, ID_INFO, 0);
        Pump();
        break;
      case Action::kPrint:
        test::TypeKey(VK_ESCAPE);
        SendMessageA(window_, WM_COMMAND, ID_PRINT, 0);
        Pump();
        break;
    }
  }

  // The program's state after an action, against the model's.
  void ExpectModelState(Action action) {
    ASSERT_TRUE(IsWindowEnabled(window_));
    ASSERT_EQ(currentColour, Colour());
    ASSERT_EQ(PageCounter().GetPageNumber(), model_.ShownPage());
    const ModelPage& page = model_.Page(model_.ShownPage());
    ASSERT_EQ(GetLoadPages().IsCleared() == 1, page.cleared);
    if (action == Action::kFill || action == Action::kClear || action == Action::kNextPage ||
        action == Action::kPreviousPage) {
      ASSERT_TRUE(ShownPixels() == page.indices) << "the page shown differs from the model";
    }
  }

  void ExpectPageFile(int page) {
    SCOPED_TRACE(pageTable[page].fileName);
    const std::string path = PagePath(page + 1);
    const ModelPage& expected = model_.Page(page);
    const std::vector<char> bytes = FileBytes(path);
    if (!expected.written) {
      EXPECT_TRUE(bytes == FileBytes(PristinePage(page + 1))) << "the pristine page changed";
      return;
    }
    ASSERT_EQ(SavedPageFault(bytes), "");
    EXPECT_EQ(StoredClearedMark(bytes), expected.cleared ? 1 : 0);
    std::vector<uint8_t> indices;
    ReadPage(path, &indices);
    EXPECT_TRUE(indices == expected.indices) << "the saved page differs from the model";
  }

  std::mt19937 random_{kSeed};
  std::discrete_distribution<int> mix_{kWeights.begin(), kWeights.end()};
  BookModel model_{QUILLO_PRISTINE_DATA};
  int tab_ = 1;  // the second tab and its first swatch are picked at the start
  int swatch_ = 0;
};

TEST_F(Soak, TenThousandActionsLeaveEveryPageAsTheyMadeItWithNoGrowth) {
  ASSERT_TRUE(model_.Loaded());
  StartProgram();
  OpenBook();
  ASSERT_EQ(screenState, SCREEN_PAGE);

  std::set<int> pagesShown = {model_.ShownPage()};
  std::set<Action> actionsDone;
  bool measured = false;
  ResourceUse baseline;
  size_t heapPeak = 0;
  std::map<Action, int> counts;
  std::map<Action, double> timeSpent;

  for (int step = 0; step < kActions; ++step) {
    const Action action = Pick();
    SCOPED_TRACE(std::to_string(step) + ": " + Name(action));
    const auto start = std::chrono::steady_clock::now();
    Run(action);
    timeSpent[action] +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++counts[action];
    ExpectModelState(action);
    if (HasFatalFailure()) return;

    pagesShown.insert(model_.ShownPage());
    actionsDone.insert(action);
    // The effects that the recording host keeps are the test's, not the program's.
    host::ClearRecordedEffects();
    if (!measured) {
      // Once every page has been shown and every kind of action done, nothing may grow.
      if (pagesShown.size() == BookModel::kPages && actionsDone.size() == kWeights.size()) {
        baseline = MeasureResourceUse();
        std::printf("every page shown and every action done after %d actions\n", step + 1);
        heapPeak = baseline.heapBytes;
        measured = true;
      }
      continue;
    }
    const ResourceUse now = MeasureResourceUse();
    ASSERT_EQ(now.deviceContexts, baseline.deviceContexts);
    ASSERT_EQ(now.bitmaps, baseline.bitmaps);
    ASSERT_EQ(now.brushes, baseline.brushes);
    ASSERT_EQ(now.windows, baseline.windows);
    heapPeak = std::max(heapPeak, now.heapBytes);
  }
  ASSERT_TRUE(measured) << "the run never showed every page";
  EXPECT_LE(heapPeak - baseline.heapBytes, kHeapGrowthLimit)
      << "heap after the first pass: " << baseline.heapBytes << " bytes, peak " << heapPeak;
  for (const auto& entry : counts) {
    std::printf("%-16s %5d, %6.2f s\n", Name(entry.first), entry.second, timeSpent[entry.first]);
  }

  EXPECT_TRUE(test::SentJobs().empty());
  Type('Q');
  EXPECT_FALSE(IsWindow(window_));
  model_.Quit();

  for (int page = 0; page < BookModel::kPages; ++page) ExpectPageFile(page);
  // Nothing but the pages: no file left half written.
  for (const auto& entry : fs::directory_iterator(fs::path(DataDirectory()) / "SaveQL02")) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.size() == 9 && name.rfind("p00", 0) == 0 && name.substr(5) == ".QL2") << name;
  }
}

}  // namespace
