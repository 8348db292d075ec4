// The printers of the recording host, as the tests set them, and the jobs they received.
#pragma once

#include <string>
#include <vector>

#include "platform/host/printers.h"

namespace test {

// Sizes in hundredths of a millimetre.
struct TestPrinter {
  std::string name;
  bool isDefault = false;
  int width = 21000;  // ISO A4
  int length = 29700;
  int margin = 0;  // on every side
  std::string description;
  bool paused = false;
  bool accepting = true;
};

void UsePrinters(const std::vector<TestPrinter>& printers);
// While set, the printers refuse every job.
void RefuseJobs(bool refuse);
std::vector<host::PrintJob> SentJobs();

// Once the next message box is up, keeps its caption and text and answers it with OK.
struct SeenBox {
  std::string caption;
  std::string text;
};
void AnswerNextMessageBox(SeenBox* seen);

// Printer pixels (300 dpi) of a length in hundredths of a millimetre, to the nearest.
int PrinterPixels(int hundredthsOfMm);

}  // namespace test
