// The message box that tells a person why the print or the PDF file they asked for did not
// come about. Windows' spooler and its print queue tell of a failed job; on Linux no such
// applet may run (a kiosk, a child's session), so the platform tells it itself, over the
// program's window.
#pragma once

#include <string>

#include "platform/host/printers.h"

namespace comdlg {

// The printer as the print dialog showed it (its description), for the message about it.
void NotePrinterShownAs(const std::string& destination, const std::string& shown);

// The words of the message, in the language of the platform's texts.
std::string PrintFailureText(const std::string& destination, host::PrintProblem problem);
std::string PdfFailureText(const std::string& path, int error);

void TellPrintFailed(const std::string& destination, host::PrintProblem problem);
void TellPdfNotWritten(const std::string& path, int error);

}  // namespace comdlg
