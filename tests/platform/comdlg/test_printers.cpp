#include "tests/platform/comdlg/test_printers.h"

#include "platform/host/recording/print_record.h"
#include "platform/user/window_list.h"
#include "platform/winapi.h"

namespace test {
namespace {

constexpr int kBoxTextId = 0xFFFF;  // the message box's static text
SeenBox* boxSeen = nullptr;

void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  HWND text = nullptr;
  for (HWND window : user::TopLevels()) {
    text = IsWindowVisible(window) ? GetDlgItem(window, kBoxTextId) : nullptr;
    if (text != nullptr) {
      box = window;
      break;
    }
  }
  if (text == nullptr || boxSeen == nullptr) return;
  KillTimer(nullptr, timer);
  boxSeen->caption = user::Find(box)->text;
  boxSeen->text = user::Find(text)->text;
  boxSeen = nullptr;
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

void AnswerNextMessageBox(SeenBox* seen) {
  boxSeen = seen;
  SetTimer(nullptr, 0, 20, LookForTheBox);
}

void UsePrinters(const std::vector<TestPrinter>& printers) {
  std::vector<host::RecordedDestination> destinations;
  for (const TestPrinter& printer : printers) {
    host::Media media{printer.width,  printer.length, printer.margin,
                      printer.margin, printer.margin, printer.margin};
    destinations.push_back({printer.name, printer.isDefault, media, printer.description,
                            printer.paused, printer.accepting});
  }
  host::SetRecordedDestinations(destinations);
  host::ClearRecordedPrintJobs();
}

void RefuseJobs(bool refuse) { host::RefuseRecordedJobs(refuse); }

std::vector<host::PrintJob> SentJobs() { return host::RecordedPrintJobs(); }

int PrinterPixels(int hundredthsOfMm) { return (hundredthsOfMm * 300 + 1270) / 2540; }

}  // namespace test
