// Prints and PDF files that fail, with the real program under Xvfb: a queue that refuses jobs,
// a print server killed or held (SIGSTOP) while the dialog is open, a PDF folder that is
// read-only or gone; each is told over the program, which goes on as before. And names typed
// into the save dialog through real X key events, in two keyboard layouts with dead keys.
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/comdlg/print_dialog_layout.h"
#include "platform/comdlg/save_dialog_layout.h"
#include "tests/e2e/disk_audio.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/print_steps.h"

namespace {

namespace fs = std::filesystem;
namespace layout = comdlg::print_layout;
namespace save_layout = comdlg::save_layout;
using Clock = std::chrono::steady_clock;

constexpr char kNoServer[] = "CUPS_SERVER=/nonexistent/quillo-cups.sock";

// The message box, centred on the screen below where the dialogs' captions are: its caption's
// top row, or -1 when none shows within the time.
int WaitForMessageBox(ProgramRun& program, double seconds) {
  for (int tries = 0; tries < seconds * 10; ++tries) {
    const Image screen = program.Screen();
    if (!screen.Empty() && screen.At(layout::kLeft + 4, layout::kTop + 4) != kCaptionColour) {
      for (int y = 250; y < 384; ++y) {
        if (screen.At(512, y) == kCaptionColour) return y;
      }
    }
    usleep(100000);
  }
  return -1;
}

// OK on the box; the colouring screen shows again as it was.
void AnswerBox(ProgramRun& program, const Image& before, const std::string& name) {
  program.Key("Return");
  std::string detail;
  EXPECT_TRUE(program.WaitForRegion(0, 0, before, 15, name + "_after_box", &detail)) << detail;
}

std::vector<fs::path> PdfsIn(const fs::path& folder) {
  std::vector<fs::path> pdfs;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  }
  return pdfs;
}

enum class Fault { Rejecting, Killed };

struct FaultCase {
  const char* name;
  Fault fault;
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class PrintFault : public Printing, public ::testing::WithParamInterface<FaultCase> {};

// Print on a queue that refuses jobs, or with the server killed while the dialog is open: a box
// tells it, nothing is printed, and after OK the page is as it was and Q ends the program.
TEST_P(PrintFault, FailureIsToldInAMessageBoxAndThePageGoesOn) {
  const FaultCase& fault = GetParam();
  START_CUPS();
  if (fault.fault == Fault::Rejecting) ASSERT_TRUE(cups_->RejectJobs());
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string name = std::string("print_fault_") + fault.name;
  const std::string data = FreshDataDirectory(name);
  ProgramRun program(display_.Name(), data, {"CUPS_SERVER=" + cups_->Socket()});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, name));
  const Image before = program.Screen();
  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  if (fault.fault == Fault::Killed) cups_->Signal(SIGKILL);
  ClickPrint(program);
  const int box = WaitForMessageBox(program, 15);
  ASSERT_GE(box, 0) << "no message box";
  const Image shown = program.Screen();
  EXPECT_GT(TextPixels(shown, 0, box - layout::kTop + 30, layout::kWidth, 40), 0)
      << "the box has no text";
  if (fault.fault == Fault::Rejecting) {
    SavePng(shown, std::string(QUILLO_E2E_WORK_DIR) + "/print_failure_box.png");
    EXPECT_TRUE(cups_->WaitForPdfs(1, 2).empty()) << "a refused job was printed";
  }
  AnswerBox(program, before, name);
  Quit(program);
}

INSTANTIATE_TEST_SUITE_P(Faults, PrintFault,
                         ::testing::Values(FaultCase{"Rejecting", Fault::Rejecting},
                                           FaultCase{"Killed", Fault::Killed}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           return info.param.name;
                         });

// A server held with SIGSTOP while the dialog is open: after Print the program paints its page
// at once where the dialog was, the tune plays on, and the failure is told once the request's
// time limit (5 s to open the printer) has passed.
TEST_F(Printing, HeldServerLeavesTheWindowPaintedAndTheMusicPlayingAndFailsAfterTheTimeLimit) {
  START_CUPS();
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string data = FreshDataDirectory("print_held_server");
  const DiskAudio audio(data + "/audio.raw");
  std::vector<std::string> environment = audio.Environment();
  environment.push_back("CUPS_SERVER=" + cups_->Socket());
  ProgramRun program(display_.Name(), data, environment);
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, "print_held_server"));
  const Image before = program.Screen();
  program.Key("p");
  ASSERT_TRUE(WaitForPrintDialog(program)) << "no print dialog";
  cups_->Signal(SIGSTOP);
  ClickPrint(program);
  const Clock::time_point pressed = Clock::now();
  const long soundAtPrint = audio.Size();
  std::string detail;
  EXPECT_TRUE(program.WaitForRegion(0, 0, before, 2, "print_held_painted", &detail))
      << "the page was not painted while the server was held: " << detail;
  const int box = WaitForMessageBox(program, 15);
  const double waited = std::chrono::duration<double>(Clock::now() - pressed).count();
  RecordProperty("seconds_to_the_message", std::to_string(waited));
  const long soundAtBox = audio.Size();
  EXPECT_GT(soundAtBox - soundAtPrint, 3 * DiskAudio::kSecond) << "the sound stopped";
  EXPECT_GT(audio.Peak(soundAtPrint, soundAtBox), 0.01f) << "the tune did not play meanwhile";
  cups_->Signal(SIGCONT);
  ASSERT_GE(box, 0) << "no message box";
  EXPECT_GE(waited, 4.5);
  EXPECT_LE(waited, 9.0);
  AnswerBox(program, before, "print_held_server");
  Quit(program);
  EXPECT_EQ(cups_->JobCount(), 0u);
}

// A read-only folder (bound read-only over itself) and a full disk (a tiny tmpfs): the PDF file
// is not written, nothing is left behind, and a box says why. A folder that goes while the save
// dialog is open: the dialog says so in its line.
TEST_F(Printing, SaveAsPdfIntoAReadOnlyMissingOrFullFolderIsTold) {
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string data = FreshDataDirectory("print_pdf_folders");
  const fs::path home = fs::path(data) / "home";
  const fs::path pictures = home / "Pictures";
  fs::create_directories(home / ".config");
  fs::create_directories(pictures);
  std::ofstream(home / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  if (mount(pictures.c_str(), pictures.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "binding a folder needs root";
  }
  const bool readOnly =
      mount(nullptr, pictures.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  ProgramRun program(display_.Name(), data,
                     {kNoServer, "HOME=" + home.string(), "XDG_CONFIG_HOME="});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, "print_pdf_folders"));
  const Image before = program.Screen();
  ASSERT_NO_FATAL_FAILURE(OpenSaveDialog(program));
  program.Key("Return");
  const int box = WaitForMessageBox(program, 15);
  umount(pictures.c_str());
  ASSERT_TRUE(readOnly) << "the folder could not be made read-only";
  ASSERT_GE(box, 0) << "no message box for the read-only folder";
  EXPECT_TRUE(PdfsIn(pictures).empty());
  AnswerBox(program, before, "print_pdf_read_only");

  ASSERT_NO_FATAL_FAILURE(OpenSaveDialog(program));
  fs::remove_all(pictures);
  const Image dialog = program.Screen();
  program.Key("Return");
  usleep(500000);
  const Image told = program.Screen();
  const int noticeY = save_layout::kTop + save_layout::kNoticeTop;
  int changed = 0;
  for (int y = noticeY; y < noticeY + 20; ++y) {
    for (int x = save_layout::kLeft; x < save_layout::kLeft + save_layout::kWidth; ++x) {
      if (told.At(x, y) != dialog.At(x, y)) ++changed;
    }
  }
  EXPECT_GT(changed, 0) << "the dialog does not say that the folder is gone";
  program.Key("Escape");
  std::string detail;
  EXPECT_TRUE(program.WaitForRegion(0, 0, before, 15, "print_pdf_missing", &detail)) << detail;
  EXPECT_FALSE(fs::exists(pictures));

  // A full disk: a file system of 16 kB, too small for the page.
  fs::create_directories(pictures);
  ASSERT_EQ(mount("quillo-full", pictures.c_str(), "tmpfs", 0, "size=16k"), 0);
  ASSERT_NO_FATAL_FAILURE(OpenSaveDialog(program));
  program.Key("Return");
  const int fullBox = WaitForMessageBox(program, 15);
  const std::vector<fs::path> written = PdfsIn(pictures);
  const bool leftovers = !fs::is_empty(pictures);
  umount(pictures.c_str());
  ASSERT_GE(fullBox, 0) << "no message box for the full disk";
  EXPECT_TRUE(written.empty());
  EXPECT_FALSE(leftovers) << "a partial file was left";
  AnswerBox(program, before, "print_pdf_full");
  Quit(program);
}

struct LayoutCase {
  const char* layout;  // setxkbmap's
  const char* keys;    // xdotool key names that type "Zoé Müller"
};

void PrintTo(const LayoutCase& layoutCase, std::ostream* out) { *out << layoutCase.layout; }

class TypedName : public Printing, public ::testing::WithParamInterface<LayoutCase> {};

// The suggested name is selected, so the name typed replaces it; letters of the layout, and
// those made with its dead keys, reach the file's name as typed, and ".pdf" is added.
TEST_P(TypedName, NameTypedInTheLayoutNamesTheFile) {
  const LayoutCase& layoutCase = GetParam();
  ASSERT_EQ(
      std::system(("setxkbmap -display " + display_.Name() + " " + layoutCase.layout).c_str()), 0);
  FirstPage page;
  ASSERT_NO_FATAL_FAILURE(ReadFirstPage(&page));
  const std::string name = std::string("print_typed_") + layoutCase.layout;
  const std::string data = FreshDataDirectory(name);
  const fs::path home = fs::path(data) / "home";
  fs::create_directories(home);
  ProgramRun program(display_.Name(), data,
                     {kNoServer, "HOME=" + home.string(), "XDG_CONFIG_HOME=", "LANG=C.UTF-8"});
  ASSERT_NO_FATAL_FAILURE(OpenBook(program, page, name));
  ASSERT_NO_FATAL_FAILURE(OpenSaveDialog(program));
  program.Key(layoutCase.keys);
  program.Key("Return");
  std::vector<fs::path> pdfs;
  for (int tries = 0; tries < 100 && pdfs.empty(); ++tries) {
    usleep(100000);
    pdfs = PdfsIn(home);
  }
  ASSERT_EQ(pdfs.size(), 1u) << "no PDF in the home folder";
  EXPECT_EQ(pdfs[0].filename().string(), "Zo\xC3\xA9 M\xC3\xBCller.pdf");
  Quit(program);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypedName,
                         ::testing::Values(
                             // German: é from the dead acute, ü a key of its own.
                             LayoutCase{"de", "Z o dead_acute e space M udiaeresis l l e r"},
                             // French: é a key of its own, ü from the dead diaeresis.
                             LayoutCase{"fr", "Z o eacute space M dead_diaeresis u l l e r"}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return info.param.layout;
                         });

}  // namespace
