// The printer DC and the spooling calls: their order, the pages they send as one job, and the
// failures of a page that cannot be had and of a job the printer refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/object_count.h"
#include "platform/winapi.h"
#include "tests/platform/comdlg/test_printers.h"
#include "tests/platform/kernel/scratch_folder.h"
#include "tests/platform/user/injected_input.h"

namespace {

const test::TestPrinter kPrinter{"Office", true, 21000, 29700, 500};

class PrinterDc : public ::testing::Test {
 protected:
  void SetUp() override { test::UsePrinters({kPrinter}); }
  void TearDown() override {
    test::RefuseJobs(false);
    GlobalFree(pd_.hDevMode);
    GlobalFree(pd_.hDevNames);
  }

  // The default printer's DC, in landscape or portrait.
  HDC OpenPrinter(bool landscape) {
    pd_.lStructSize = sizeof pd_;
    pd_.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgA(&pd_)) return nullptr;
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd_.hDevMode));
    mode->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    HDC dc = ResetDCA(pd_.hDC, mode);
    GlobalUnlock(pd_.hDevMode);
    return dc;
  }

  PRINTDLGA pd_ = {};
  DOCINFOA document_ = {sizeof(DOCINFOA), "Math Quillo: Printing", nullptr, nullptr, 0};
};

TEST_F(PrinterDc, SpoolingCallsFollowTheirOrder) {
  HDC dc = OpenPrinter(false);
  ASSERT_NE(dc, nullptr);
  EXPECT_LE(StartPage(dc), 0);
  EXPECT_LE(EndPage(dc), 0);
  EXPECT_LE(EndDoc(dc), 0);

  EXPECT_GT(StartDocA(dc, &document_), 0);
  EXPECT_LE(StartDocA(dc, &document_), 0);
  EXPECT_LE(EndPage(dc), 0);
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_LE(StartPage(dc), 0);
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd_.hDevMode));
  EXPECT_EQ(ResetDCA(dc, mode), nullptr);  // not within a page
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_EQ(ResetDCA(dc, mode), dc);  // between pages
  GlobalUnlock(pd_.hDevMode);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(test::SentJobs().size(), 1u);

  // Printing to a file is not offered, and a DC that prints nothing has no document.
  const DOCINFOA toFile = {sizeof(DOCINFOA), "File", "out.prn", nullptr, 0};
  EXPECT_LE(StartDocA(dc, &toFile), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_LE(StartDocA(memory, &document_), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  DeleteDC(memory);
  DeleteDC(dc);
}

TEST_F(PrinterDc, EndDocSendsOneJobOfThePages) {
  HDC dc = OpenPrinter(true);
  ASSERT_NE(dc, nullptr);
  const int width = GetDeviceCaps(dc, HORZRES);
  const int height = GetDeviceCaps(dc, VERTRES);
  EXPECT_EQ(width, test::PrinterPixels(29700 - 1000));
  EXPECT_EQ(height, test::PrinterPixels(21000 - 1000));

  // Page 1: a red square stretched onto it (a DIB of two colours); page 2: nothing.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info = {{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0},
            {{0, 0, 255, 0}, {0, 0, 0, 0}}};
  const BYTE bits[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_GT(StartDocA(dc, &document_), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(StretchDIBits(dc, 100, 50, 300, 200, 0, 0, 2, 2, bits,
                          reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY),
            2);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_TRUE(test::SentJobs().empty());  // nothing leaves before the document ends
  ASSERT_GT(EndDoc(dc), 0);

  const std::vector<host::PrintJob> jobs = test::SentJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const host::PrintJob& job = jobs[0];
  EXPECT_EQ(job.destination, "Office");
  EXPECT_EQ(job.title, "Math Quillo: Printing");
  EXPECT_EQ(job.copies, 1);
  EXPECT_EQ(job.dotsPerInch, 300);
  EXPECT_EQ(job.media.width, 21000);
  EXPECT_EQ(job.media.top, 500);
  ASSERT_EQ(job.pages.size(), 2u);
  for (const host::PageRaster& page : job.pages) {
    EXPECT_EQ(page.orientation, host::Orientation::Landscape);
    EXPECT_EQ(page.width, width);
    EXPECT_EQ(page.height, height);
  }
  auto at = [&](int index, int x, int y) {
    return job.pages[index].pixels[static_cast<size_t>(y) * width + x];
  };
  EXPECT_EQ(at(0, 100, 50), 0xFF0000u);
  EXPECT_EQ(at(0, 399, 249), 0xFF0000u);
  EXPECT_EQ(at(0, 99, 50), 0xFFFFFFu);
  EXPECT_EQ(at(0, 400, 249), 0xFFFFFFu);
  EXPECT_EQ(at(1, 200, 100), 0xFFFFFFu);  // each page starts white
  DeleteDC(dc);
}

TEST_F(PrinterDc, RefusedJobFailsEndDoc) {
  HDC dc = OpenPrinter(true);
  ASSERT_GT(StartDocA(dc, &document_), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  test::RefuseJobs(true);
  test::SeenBox box;
  test::AnswerNextMessageBox(&box);
  EXPECT_LE(EndDoc(dc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
  EXPECT_TRUE(test::SentJobs().empty());
  EXPECT_EQ(box.caption, "Printing");
  EXPECT_EQ(box.text,
            "The page was not printed: the printer \"Office\" does not take jobs at the "
            "moment.");
  DeleteDC(dc);
}

TEST_F(PrinterDc, PageThatCannotBeAllocatedFailsStartPage) {
  test::UsePrinters({{"Billboard", true, 3000000, 3000000}});
  HDC dc = OpenPrinter(true);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), test::PrinterPixels(3000000));
  ASSERT_GT(StartDocA(dc, &document_), 0);
  EXPECT_LE(StartPage(dc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_LE(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);  // a document without pages sends nothing
  EXPECT_TRUE(test::SentJobs().empty());
  DeleteDC(dc);
}

TEST_F(PrinterDc, DeletingTheDcDropsItsDocument) {
  const gdi::ObjectCounts before = gdi::LiveObjectCounts();
  HDC dc = OpenPrinter(false);
  ASSERT_GT(StartDocA(dc, &document_), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(test::SentJobs().empty());
  EXPECT_EQ(gdi::LiveObjectCounts().deviceContexts, before.deviceContexts);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
}

// The PDF printer writes the document to the file of lpszOutput, or asks for one; without one it
// does not start, and a file it cannot write fails EndDoc and leaves nothing.
TEST_F(PrinterDc, SaveAsPdfAsksForTheFileAndWritesIt) {
  test::UsePrinters({});
  HDC dc = OpenPrinter(true);
  ASSERT_NE(dc, nullptr);
  ScratchFolder folder;
  const std::string path = folder.path() + "/page.pdf";
  const DOCINFOA toFile = {sizeof(DOCINFOA), "Math Quillo: Printing", path.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &toFile), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  EXPECT_TRUE(test::SentJobs().empty());
  std::ifstream written(path, std::ios::binary);
  std::string start(5, '\0');
  written.read(&start[0], 5);
  EXPECT_EQ(start, "%PDF-");

  test::TypeKey(VK_ESCAPE);
  SetLastError(0);
  EXPECT_LE(StartDocA(dc, &document_), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANCELLED));

  const std::string unwritable = folder.path() + "/missing/page.pdf";
  const DOCINFOA toMissing = {sizeof(DOCINFOA), "Missing", unwritable.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &toMissing), 0);
  ASSERT_GT(StartPage(dc), 0);
  test::SeenBox box;
  test::AnswerNextMessageBox(&box);
  EXPECT_LE(EndDoc(dc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  EXPECT_EQ(box.caption, "Save as PDF");
  EXPECT_EQ(box.text,
            "The PDF file was not saved: the folder " + folder.path() + "/missing/ is not there.");

  // A name longer than the file system takes: nothing is written beside page.pdf.
  const std::string tooLong = folder.path() + "/" + std::string(300, 'x') + ".pdf";
  const DOCINFOA toLongName = {sizeof(DOCINFOA), "Long", tooLong.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &toLongName), 0);
  ASSERT_GT(StartPage(dc), 0);
  test::SeenBox longBox;
  test::AnswerNextMessageBox(&longBox);
  EXPECT_LE(EndDoc(dc), 0);
  EXPECT_EQ(longBox.text, "The PDF file was not saved: the file name is too long.");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename(), "page.pdf");
    ++files;
  }
  EXPECT_EQ(files, 1);
  DeleteDC(dc);
}

}  // namespace
