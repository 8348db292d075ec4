// A print job as a PostScript document (language level 3, DSC 3.0), the form in which the real
// backend hands jobs to CUPS: one sheet of the job's media per page, the page raster drawn at the
// printable area. A landscape page is turned a quarter counter-clockwise onto the portrait sheet
// and its comments say so, as a printer driver lays out a landscape page.
#pragma once

#include <string>

#include "platform/host/printers.h"

namespace host {

// Empty when the job has no page or a page's raster does not match its size.
std::string PostScriptDocument(const PrintJob& job);

}  // namespace host
