// The state of a printer DC: its destination and settings, and the document being printed.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/printer_dc.h"
#include "platform/host/printers.h"

namespace gdi {

enum class DocumentState { None, Open, InPage };

struct PrinterDocument : DcExtension {
  std::string destination;
  SpoolerPrompts prompts;
  bool toPdfFile = false;  // kSaveAsPdf
  std::string pdfPath;     // the file of the document, from StartDocA
  host::Media media;
  host::Orientation orientation = host::Orientation::Portrait;
  int copies = 1;
  DocumentState state = DocumentState::None;
  std::string title;
  std::vector<host::PageRaster> pages;  // the pages ended so far
};

// The document of a printer DC; null, with ERROR_INVALID_HANDLE, for any other handle.
PrinterDocument* FindPrinterDocument(HDC dc);

// The printable area of the media in printer pixels, as a page is seen in the orientation.
SIZE PrintableArea(const host::Media& media, host::Orientation orientation);

}  // namespace gdi
