// What the print dialog (platform/comdlg) needs of GDI: a DC for a destination of the host's
// printers.
#pragma once

#include <string>

#include "platform/gdi/print_structures.h"
#include "platform/windef.h"

namespace gdi {

// Printer DCs draw at this resolution, across and down.
constexpr int kPrinterDotsPerInch = 300;

// A DC for the destination's default media: it reports the printable area at 300 dpi as HORZRES
// and VERTRES, in the orientation and with the copies of `mode` (DM_ORIENTATION, DM_COPIES; by
// default portrait, one copy). Each page gets a white raster of that area at StartPage. Null,
// with ERROR_INVALID_PRINTER_NAME, when the destination is unknown or tells no media.
HDC CreatePrinterDC(const std::string& destination, const DEVMODEA* mode);

}  // namespace gdi
