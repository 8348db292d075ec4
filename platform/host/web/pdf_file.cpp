// The web build writes no PDF files itself: the browser's print dialog saves a printed page as
// PDF. A job for a file is refused with the reason.
#include "platform/host/pdf_file.h"

#include <cerrno>
#include <cstdio>

namespace host {

int WritePdfFile(const std::string& path, const PrintJob&) {
  std::fprintf(stderr, "quillo: %s: the web edition saves PDF files through the browser's print\n",
               path.c_str());
  return ENOTSUP;
}

}  // namespace host
