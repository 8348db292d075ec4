// The document and page calls of a printer DC. Each page is drawn on a white raster of the
// printable area; the pages are sent to the destination as one job when the document ends.
#include <atomic>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/printer_document.h"
#include "platform/gdi/raster_dc.h"
#include "platform/kernel/kernel.h"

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

}  // namespace

// A print job identifier, > 0; printing to a file (lpszOutput) is not offered
// (test: SpoolingCallsFollowTheirOrder).
int WINAPI StartDocA(HDC hdc, const DOCINFOA* lpdi) {
  static std::atomic<int> lastJob{0};
  PrinterDocument* document = DocumentIn(hdc, DocumentState::None);
  if (document == nullptr) return SP_ERROR;
  if (lpdi == nullptr || lpdi->lpszOutput != nullptr) {
    SetLastError(lpdi == nullptr ? ERROR_INVALID_PARAMETER : ERROR_NOT_SUPPORTED);
    return SP_ERROR;
  }
  document->title = lpdi->lpszDocName != nullptr ? lpdi->lpszDocName : "";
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

// Ends a page still open, then sends the pages as one job titled with the document name; a job
// the destination refuses fails with ERROR_GEN_FAILURE. A document without pages sends nothing
// (tests: EndDocSendsOneJobOfThePages, RefusedJobFailsEndDoc).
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
  host::PrintJob job;
  job.destination = document->destination;
  job.title = std::move(document->title);
  job.copies = document->copies;
  job.dotsPerInch = kPrinterDotsPerInch;
  job.media = document->media;
  job.pages = std::move(document->pages);
  document->pages.clear();
  document->state = DocumentState::None;
  if (!job.pages.empty() && !host::ThePrinters().Submit(job)) {
    SetLastError(ERROR_GEN_FAILURE);
    return SP_ERROR;
  }
  return 1;
}
