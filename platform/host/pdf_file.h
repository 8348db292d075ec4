// A print job written as a PDF file with cairo: one page of the job's media per page, in the
// page's orientation, with the page's raster at the printable area and the job's title as the
// document's title.
#pragma once

#include <string>

#include "platform/host/printers.h"

namespace host {

// Writes the file whole or not at all (a file of that name stays as it was); false when the job
// has no page, a raster does not match its size, or the file cannot be written.
bool WritePdfFile(const std::string& path, const PrintJob& job);

}  // namespace host
