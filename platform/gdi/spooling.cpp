// The document and page calls of a printer DC. Each page is drawn on a white raster of the
// printable area; the pages are sent to the destination as one job when the document ends.
#include <malloc.h>

#include <atomic>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/printer_document.h"
#include "platform/gdi/raster_dc.h"
#include "platform/host/pdf_file.h"
#include "platform/kernel/kernel.h"
#include "platform/user/message_queue.h"

using namespace gdi;

namespace {

// A call made out of order (a page outside a document, a document inside one) fails.
PrinterDocument* DocumentIn(HDC hdc, DocumentState expected) {
  PrinterDocument* document = FindPrinterDocument(hdc);
  if (document == nullptr) return nullptr;
  if (document->state != expected) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return document;
}

// Takes the page's raster into the document.
bool FinishPage(HDC hdc, PrinterDocument& document) {
  host::PageRaster page;
  page.orientation = document.orientation;
  page.pixels = TakeRasterPixels(hdc, &page.width, &page.height);
  if (page.pixels.empty()) return false;
  document.pages.push_back(std::move(page));
  document.state = DocumentState::Open;
  return true;
}

// Sends the pages as one job, or writes them to the PDF printer's file; a failure is told in a
// message box (the DC's SpoolerPrompts).
bool SendJob(const PrinterDocument& document, const host::PrintJob& job) {
  if (document.toPdfFile) {
    const int error = host::WritePdfFile(document.pdfPath, job);
    if (error != 0) document.prompts.tellPdfNotWritten(document.pdfPath, error);
    return error == 0;
  }
  const host::PrintProblem problem = host::ThePrinters().Submit(job, user::PaintWhileWaiting);
  if (problem != host::PrintProblem::None)
    document.prompts.tellPrintFailed(job.destination, problem);
  return problem == host::PrintProblem::None;
}

// Sends the document's pages as one job, or writes them to the PDF printer's file; the document
// is left empty. True when there was nothing to send.
bool SendDocument(PrinterDocument& document) {
  host::PrintJob job;
  job.destination = document.destination;
  job.title = std::move(document.title);
  job.copies = document.copies;
  job.dotsPerInch = kPrinterDotsPerInch;
  job.media = document.media;
  job.pages = std::move(document.pages);
  document.pages.clear();
  document.state = DocumentState::None;
  return job.pages.empty() || SendJob(document, job);
}

}  // namespace

// A print job identifier, > 0. Printing to a file (lpszOutput) is offered by the PDF printer
// only; without a file it asks for one in a save dialog, and fails with ERROR_CANCELLED when none
// is chosen, as Windows' PDF printer does (tests: SpoolingCallsFollowTheirOrder,
// SaveAsPdfAsksForTheFileAndWritesIt).
int WINAPI StartDocA(HDC hdc, const DOCINFOA* lpdi) {
  static std::atomic<int> lastJob{0};
  PrinterDocument* document = DocumentIn(hdc, DocumentState::None);
  if (document == nullptr) return SP_ERROR;
  if (lpdi == nullptr || (lpdi->lpszOutput != nullptr && !document->toPdfFile)) {
    SetLastError(lpdi == nullptr ? ERROR_INVALID_PARAMETER : ERROR_NOT_SUPPORTED);
    return SP_ERROR;
  }
  document->title = lpdi->lpszDocName != nullptr ? lpdi->lpszDocName : "";
  if (document->toPdfFile) {
    document->pdfPath = lpdi->lpszOutput != nullptr ? lpdi->lpszOutput : "";
    if (document->pdfPath.empty() &&
        !document->prompts.askForPdfFile(document->title, document->pdfPath)) {
      SetLastError(ERROR_CANCELLED);
      return SP_ERROR;
    }
  }
  document->pages.clear();
  document->state = DocumentState::Open;
  return ++lastJob;
}

// Gives the page a new white raster; fails with ERROR_NOT_ENOUGH_MEMORY when it cannot be had
// (test: PageThatCannotBeAllocatedFailsStartPage).
int WINAPI StartPage(HDC hdc) {
  PrinterDocument* document = DocumentIn(hdc, DocumentState::Open);
  if (document == nullptr) return SP_ERROR;
  const SIZE area = PrintableArea(document->media, document->orientation);
  if (!ResetRasterDC(hdc, area.cx, area.cy)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return SP_ERROR;
  }
  document->state = DocumentState::InPage;
  return 1;
}

int WINAPI EndPage(HDC hdc) {
  PrinterDocument* document = DocumentIn(hdc, DocumentState::InPage);
  if (document == nullptr) return SP_ERROR;
  if (!FinishPage(hdc, *document)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return SP_ERROR;
  }
  return 1;
}

// Ends a page still open, then sends the pages as one job titled with the document name, or
// writes them to the PDF printer's file; a job the destination refuses, or a file that cannot
// be written, fails with ERROR_GEN_FAILURE. A document without pages sends nothing
// (tests: EndDocSendsOneJobOfThePages, RefusedJobFailsEndDoc, SaveAsPdfAsksForTheFileAndWritesIt).
int WINAPI EndDoc(HDC hdc) {
  PrinterDocument* document = FindPrinterDocument(hdc);
  if (document == nullptr) return SP_ERROR;
  if (document->state == DocumentState::None) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  if (document->state == DocumentState::InPage && !FinishPage(hdc, *document)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return SP_ERROR;
  }
  const bool sent = SendDocument(*document);
  // The page rasters, the job's data and the buffers of its writing were freed; the heap gives
  // their memory back to the system instead of keeping it for the rest of the run.
  malloc_trim(0);
  if (!sent) {
    SetLastError(ERROR_GEN_FAILURE);
    return SP_ERROR;
  }
  return 1;
}
