// Printer DCs: their creation for a destination of the host's printers, and ResetDCA.
#include "platform/gdi/printer_dc.h"

#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/printer_document.h"
#include "platform/gdi/raster_dc.h"
#include "platform/host/paper_size.h"
#include "platform/kernel/kernel.h"
#include "platform/user/message_queue.h"

namespace gdi {
namespace {

// Hundredths of a millimetre to printer pixels, to the nearest.
int ToPixels(int hundredthsOfMm) {
  const long long scaled = static_cast<long long>(hundredthsOfMm) * kPrinterDotsPerInch;
  return static_cast<int>((scaled + 1270) / 2540);
}

// The PDF printer's paper of a DEVMODE paper size; false for any other.
bool PdfPaper(short paperSize, host::Media& media) {
  if (paperSize != DMPAPER_A4 && paperSize != DMPAPER_LETTER) return false;
  media = paperSize == DMPAPER_A4 ? host::A4Paper() : host::LetterPaper();
  return true;
}

// Takes the fields of a device mode that a printer DC uses; false, changing nothing, when a
// value is invalid. Only the PDF printer changes its paper.
bool ApplyMode(PrinterDocument& document, const DEVMODEA& mode) {
  host::Orientation orientation = document.orientation;
  int copies = document.copies;
  host::Media media = document.media;
  if (document.toPdfFile && (mode.dmFields & DM_PAPERSIZE) != 0 &&
      !PdfPaper(mode.dmPaperSize, media)) {
    return false;
  }
  if ((mode.dmFields & DM_ORIENTATION) != 0) {
    if (mode.dmOrientation != DMORIENT_PORTRAIT && mode.dmOrientation != DMORIENT_LANDSCAPE) {
      return false;
    }
    orientation = mode.dmOrientation == DMORIENT_LANDSCAPE ? host::Orientation::Landscape
                                                           : host::Orientation::Portrait;
  }
  if ((mode.dmFields & DM_COPIES) != 0) {
    if (mode.dmCopies < 1) return false;
    copies = mode.dmCopies;
  }
  document.orientation = orientation;
  document.copies = copies;
  document.media = media;
  return true;
}

// As a landscape page is seen, the sheet's bottom margin is on its left and the sheet's left
// margin on its top (test: SheetAndOffsetsFollowTheMediaAndOrientation).
void ReportSheet(HDC dc, const PrinterDocument& document) {
  const host::Media& media = document.media;
  const SIZE area = PrintableArea(media, document.orientation);
  RasterSheet sheet;
  sheet.horzRes = area.cx;
  sheet.vertRes = area.cy;
  if (document.orientation == host::Orientation::Landscape) {
    sheet.physicalWidth = ToPixels(media.length);
    sheet.physicalHeight = ToPixels(media.width);
    sheet.physicalOffsetX = ToPixels(media.bottom);
    sheet.physicalOffsetY = ToPixels(media.left);
  } else {
    sheet.physicalWidth = ToPixels(media.width);
    sheet.physicalHeight = ToPixels(media.length);
    sheet.physicalOffsetX = ToPixels(media.left);
    sheet.physicalOffsetY = ToPixels(media.top);
  }
  SetRasterDCSheet(dc, sheet);
}

host::PrintProblem DefaultMedia(PrinterDocument& document) {
  if (document.toPdfFile) {
    return PdfPaper(DefaultPaperSize(kSaveAsPdf), document.media) ? host::PrintProblem::None
                                                                  : host::PrintProblem::Failed;
  }
  return host::ThePrinters().DefaultMedia(document.destination, document.media,
                                          user::PaintWhileWaiting);
}

}  // namespace

PrinterDocument* FindPrinterDocument(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  auto* document = dc != nullptr && dc->dcKind == DcKind::Raster
                       ? dynamic_cast<PrinterDocument*>(dc->extension.get())
                       : nullptr;
  if (document == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return document;
}

SIZE PrintableArea(const host::Media& media, host::Orientation orientation) {
  const int across = ToPixels(media.width - media.left - media.right);
  const int down = ToPixels(media.length - media.top - media.bottom);
  if (orientation == host::Orientation::Landscape) return SIZE{down, across};
  return SIZE{across, down};
}

short DefaultPaperSize(const std::string& destination) {
  if (destination != kSaveAsPdf) return 0;
  return host::LocalePaper().width == host::LetterPaper().width ? DMPAPER_LETTER : DMPAPER_A4;
}

HDC CreatePrinterDC(const std::string& destination, const DEVMODEA* mode,
                    const SpoolerPrompts& prompts, host::PrintProblem* problem) {
  auto document = std::make_unique<PrinterDocument>();
  document->destination = destination;
  document->prompts = prompts;
  document->toPdfFile = destination == kSaveAsPdf;
  host::PrintProblem found = DefaultMedia(*document);
  if (found == host::PrintProblem::None && mode != nullptr && !ApplyMode(*document, *mode)) {
    found = host::PrintProblem::Failed;
  }
  const SIZE area = PrintableArea(document->media, document->orientation);
  if (found == host::PrintProblem::None && (area.cx <= 0 || area.cy <= 0)) {
    found = host::PrintProblem::Unknown;
  }
  if (problem != nullptr) *problem = found;
  if (found != host::PrintProblem::None) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  // The page's raster comes at StartPage; until then the DC draws on a single pixel.
  HDC dc = CreateRasterDC(1, 1, kPrinterDotsPerInch, kPrinterDotsPerInch);
  if (dc == nullptr) return nullptr;
  ReportSheet(dc, *document);
  FindDC(dc)->extension = std::move(document);
  return dc;
}

}  // namespace gdi

using namespace gdi;

// Takes the orientation, the copies (and the PDF printer's paper) of the device mode and sets the
// DC's attributes back to their defaults; refused between StartPage and EndPage, as on Windows
// (tests: ReturnDefaultGivesTheDefaultPrinterAndItsDc, SpoolingCallsFollowTheirOrder).
HDC WINAPI ResetDCA(HDC hdc, const DEVMODEA* lpdm) {
  PrinterDocument* document = FindPrinterDocument(hdc);
  if (document == nullptr) return nullptr;
  if (lpdm == nullptr || document->state == DocumentState::InPage) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!ApplyMode(*document, *lpdm)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ReportSheet(hdc, *document);

  DeviceContext& dc = *FindDC(hdc);
  ReplaceBrush(dc, StockBrush(WHITE_BRUSH));
  dc.origin = POINT{0, 0};
  dc.clipped = false;
  dc.clip.Clear();
  dc.bkMode = OPAQUE;
  dc.bkColour = RGB(255, 255, 255);
  dc.textColour = RGB(0, 0, 0);
  dc.stretchMode = BLACKONWHITE;
  return hdc;
}
