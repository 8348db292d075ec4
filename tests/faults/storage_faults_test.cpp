// The data directory on a disk that is full, or that is read-only: the child goes on colouring and
// turning pages, the saves fail without a word, and no page file is lost or cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "page/load_pages.h"
#include "page/page_geometry.h"
#include "platform/kernel/clock.h"
#include "screen/selection.h"
#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/e2e/images.h"
#include "tests/faults/own_mounts.h"
#include "tests/soak/resource_use.h"
#include "tests/soak/saved_page.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

const size_t kDiskBytes = 8 << 20;   // the pristine book takes about 3.3 MB
const size_t kLeftFree = 100 << 10;  // less than one saved page

// The first pixel of paper in the pristine page, in page coordinates.
POINT PaperPoint(int page) {
  std::vector<uint8_t> indices;
  Image image = ReadPage(PristinePage(page), &indices);
  for (size_t at = 0; at < indices.size(); ++at) {
    if (indices[at] == BLANK_INDEX) {
      return {static_cast<LONG>(at % image.width), static_cast<LONG>(at / image.width)};
    }
  }
  return {-1, -1};
}

class StorageFaults : public ProgramFixture {
 protected:
  // The data directory becomes a small tmpfs of the test's own, holding the pristine book.
  void SetUp() override {
    ProgramFixture::SetUp();
    const std::string entered = EnterOwnMountNamespace();
    if (!entered.empty()) GTEST_SKIP() << "no mount namespace of our own: " << entered;
    ASSERT_EQ(MountTmpfs(DataDirectory(), kDiskBytes), "");
    fs::copy(QUILLO_PRISTINE_DATA, DataDirectory(), fs::copy_options::recursive);
    fs::current_path(DataDirectory());
    kernel::UseManualClock(int64_t{1000} * 1000 * 1000);
  }

  void FillDiskLeaving(size_t bytes) {
    const size_t free = FreeBytes(DataDirectory());
    ASSERT_GT(free, bytes);
    std::ofstream filler(DataDirectory() + "/filler", std::ios::binary);
    const std::vector<char> block(64 << 10);
    for (size_t left = free - bytes; left > 0 && filler; left -= std::min(left, block.size())) {
      filler.write(block.data(), static_cast<std::streamsize>(std::min(left, block.size())));
    }
    filler.close();
    ASSERT_LE(FreeBytes(DataDirectory()), bytes + (64 << 10));
  }

  void OpenBookOnPage1() {
    StartProgram();
    OpenBook();
    ASSERT_EQ(screenState, SCREEN_PAGE);
    ASSERT_EQ(PageCounter().GetPageNumber(), 0);
  }

  // A click on page pixel `point`, which must start a fill.
  void Colour(POINT point) {
    SendMessageA(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(PAGE_LEFT + point.x, PAGE_TOP + point.y));
    Pump();
    const LoadPages& page = GetLoadPages();
    const int height = page.m_bmp.bmiHeader.biHeight, width = page.m_bmp.bmiHeader.biWidth;
    ASSERT_EQ(page.m_lpDib[(height - 1 - point.y) * width + point.x], currentColour);
  }

  void Command(int identifier) {
    SendMessageA(window_, WM_COMMAND, identifier, 0);
    Pump();
  }

  // Nothing in the page folder but the page files themselves.
  void ExpectOnlyPageFiles() {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(DataDirectory()) / "SaveQL02")) {
      EXPECT_EQ(entry.path().extension(), ".QL2") << entry.path();
      ++files;
    }
    EXPECT_EQ(files, PAGE_COUNT);
  }
};

TEST_F(StorageFaults, AFullDiskMakesSavesFailAndKeepsThePreviousPageFiles) {
  OpenBookOnPage1();
  Colour(PaperPoint(1));
  Command(ID_PAGE_DOWN);
  Command(ID_PAGE_UP);  // page 1 and page 2 are now saved pages
  const std::vector<char> page1 = FileBytes(PagePath(1));
  const std::vector<char> page2 = FileBytes(PagePath(2));
  ASSERT_EQ(SavedPageFault(page1), "");
  ASSERT_EQ(SavedPageFault(page2), "");

  FillDiskLeaving(kLeftFree);
  const size_t free = FreeBytes(DataDirectory());
  OnSwatchCommand(ID_SWATCH_FIRST + 5);
  Colour(PaperPoint(1));
  Command(ID_PAGE_DOWN);
  EXPECT_EQ(PageCounter().GetPageNumber(), 1);
  EXPECT_TRUE(FileBytes(PagePath(1)) == page1) << "page 1 lost its last saved state";
  Colour(PaperPoint(2));
  Command(ID_QUIT);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(FileBytes(PagePath(2)) == page2) << "page 2 lost its last saved state";
  // The pages written in part are gone, and with them the room they took.
  ExpectOnlyPageFiles();
  EXPECT_EQ(FreeBytes(DataDirectory()), free);
}

// printer.dta is made whole or not at all: on a full disk it is not left behind empty.
TEST_F(StorageFaults, AFullDiskLeavesNoEmptyPrinterData) {
  FillDiskLeaving(kLeftFree);
  {
    std::ofstream rest(DataDirectory() + "/rest", std::ios::binary);
    const std::vector<char> block(4096);
    while (rest.write(block.data(), static_cast<std::streamsize>(block.size())) && rest.flush()) {
    }
  }
  {
    std::ofstream last(DataDirectory() + "/last", std::ios::binary);
    while (last.put('x') && last.flush()) {
    }
  }
  OpenBookOnPage1();
  EXPECT_FALSE(fs::exists("printer.dta"));
  EXPECT_FALSE(fs::exists("printer.dta.tmp"));
  EXPECT_EQ(printerData, 0u);
}

TEST_F(StorageFaults, AReadOnlyDataDirectoryLetsTheChildColourAndSavesFailQuietly) {
  ASSERT_EQ(RemountReadOnly(DataDirectory()), "");
  OpenBookOnPage1();
  EXPECT_FALSE(fs::exists("printer.dta"));
  const int windows = MeasureResourceUse().windows;

  const POINT point = PaperPoint(1);
  Colour(point);
  const RGBQUAD paint = GetLoadPages().m_bmp.bmiColors[currentColour];
  EXPECT_EQ(ScreenPixel(PAGE_LEFT + point.x, PAGE_TOP + point.y),
            RGB(paint.rgbRed, paint.rgbGreen, paint.rgbBlue));
  Command(ID_PAGE_DOWN);
  EXPECT_EQ(PageCounter().GetPageNumber(), 1);
  Colour(PaperPoint(2));
  Command(ID_PAGE_UP);
  EXPECT_EQ(PageCounter().GetPageNumber(), 0);
  EXPECT_EQ(MeasureResourceUse().windows, windows) << "a message was shown";
  Command(ID_QUIT);
  EXPECT_FALSE(IsWindow(window_));

  for (int page = 1; page <= PAGE_COUNT; ++page) {
    EXPECT_TRUE(FileBytes(PagePath(page)) == FileBytes(PristinePage(page))) << "page " << page;
  }
}

}  // namespace
