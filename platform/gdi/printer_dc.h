// What the print dialog (platform/comdlg) needs of GDI: a DC for a destination of the host's
// printers, which asks and tells a person what the print dialog gives it.
#pragma once

#include <string>

#include "platform/gdi/print_structures.h"
#include "platform/host/printers.h"
#include "platform/windef.h"

namespace gdi {

// Printer DCs draw at this resolution, across and down.
constexpr int kPrinterDotsPerInch = 300;

// The printer that writes each document to a PDF file, asking for the file's name at StartDocA,
// on A4 or US Letter (DM_PAPERSIZE; by default the locale's), printable to the sheet's edges.
constexpr char kSaveAsPdf[] = "Save as PDF";

// What a printer DC's spooling calls ask and tell a person, as Windows' printer drivers and print
// queue do: the PDF printer's file at StartDocA (false when none is chosen), and at EndDoc a job
// the destination did not take or a PDF file that was not written. The maker of the DC gives
// them, so that GDI calls nothing above it.
struct SpoolerPrompts {
  bool (*askForPdfFile)(const std::string& documentName, std::string& path);
  void (*tellPrintFailed)(const std::string& destination, host::PrintProblem problem);
  void (*tellPdfNotWritten)(const std::string& path, int error);
};

// The paper a DC of the destination prints on by default: DMPAPER_A4 or DMPAPER_LETTER for
// kSaveAsPdf, 0 (none that a DEVMODE names) for the host's printers.
short DefaultPaperSize(const std::string& destination);

// A DC for the destination's default media: it reports the printable area at 300 dpi as HORZRES
// and VERTRES, and the sheet and the printable area's place on it as PHYSICALWIDTH,
// PHYSICALHEIGHT, PHYSICALOFFSETX and PHYSICALOFFSETY, in the orientation and with the copies of
// `mode` (DM_ORIENTATION, DM_COPIES; by default portrait, one copy). Each page gets a white raster
// of that area at StartPage. Null, with ERROR_INVALID_PRINTER_NAME, when the destination is
// unknown or tells no media, and then `problem` (when given) says why.
HDC CreatePrinterDC(const std::string& destination, const DEVMODEA* mode,
                    const SpoolerPrompts& prompts, host::PrintProblem* problem = nullptr);

}  // namespace gdi
