// A print job written as a PDF file with cairo: one page of the job's media per page, in the
// page's orientation, with the page's raster at the printable area and the job's title as the
// document's title.
#pragma once

#include <string>

#include "platform/host/printers.h"

namespace host {

// Writes the file whole or not at all (a file of that name stays as it was): 0, else the errno
// of what failed (EINVAL when the job has no page or a raster does not match its size).
int WritePdfFile(const std::string& path, const PrintJob& job);

}  // namespace host
