// What the print dialog (platform/comdlg) needs of GDI: a DC for a destination of the host's
// printers.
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
                    host::PrintProblem* problem = nullptr);

}  // namespace gdi
