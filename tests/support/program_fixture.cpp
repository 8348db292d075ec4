#include "tests/support/program_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "tests/support/fresh_data.h"

namespace fs = std::filesystem;

namespace {

std::string PageName(int page) {
  char name[32];
  snprintf(name, sizeof(name), "SaveQL02/p%04d.QL2", page);
  return name;
}

}  // namespace

std::string PristinePage(int page) {
  return (fs::path(QUILLO_PRISTINE_DATA) / PageName(page)).string();
}

void ProgramFixture::SetUp() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  data_ =
      (fs::path(QUILLO_TEST_WORK_DIR) / (std::string(test->test_suite_name()) + "." + test->name()))
          .string();
  MakeFreshDataDirectory(data_, QUILLO_PRISTINE_DATA);
  previousDirectory_ = fs::current_path().string();
  fs::current_path(data_);
}

void ProgramFixture::TearDown() { fs::current_path(previousDirectory_); }

void ProgramFixture::StartProgram() {
  window_ = CreateProgramWindow();
  ASSERT_NE(window_, (HWND)NULL);
}

void ProgramFixture::OpenBook() { DismissIntro(window_); }

void ProgramFixture::PumpFor(int milliseconds) {
  DWORD start = GetTickCount();
  do {
    Pump();
    Sleep(1);
  } while (GetTickCount() - start < (DWORD)milliseconds);
}

COLORREF ProgramFixture::ScreenPixel(int x, int y) {
  HDC screen = GetDC(NULL);
  COLORREF pixel = GetPixel(screen, x, y);
  ReleaseDC(NULL, screen);
  return pixel;
}

std::string ProgramFixture::PagePath(int page) const {
  return (fs::path(data_) / PageName(page)).string();
}
