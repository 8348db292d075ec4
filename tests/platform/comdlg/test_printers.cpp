#include "tests/platform/comdlg/test_printers.h"

#include "platform/host/recording/print_record.h"

namespace test {

void UsePrinters(const std::vector<TestPrinter>& printers) {
  std::vector<host::RecordedDestination> destinations;
  for (const TestPrinter& printer : printers) {
    host::Media media{printer.width,  printer.length, printer.margin,
                      printer.margin, printer.margin, printer.margin};
    destinations.push_back({printer.name, printer.isDefault, media});
  }
  host::SetRecordedDestinations(destinations);
  host::ClearRecordedPrintJobs();
}

void RefuseJobs(bool refuse) { host::RefuseRecordedJobs(refuse); }

std::vector<host::PrintJob> SentJobs() { return host::RecordedPrintJobs(); }

int PrinterPixels(int hundredthsOfMm) { return (hundredthsOfMm * 300 + 1270) / 2540; }

}  // namespace test
