// PrintDlgA and CommDlgExtendedError, over the host's printers and the print dialog.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/comdlg/comdlg.h"
#include "platform/comdlg/dialog_error.h"
#include "platform/comdlg/pdf_file_prompt.h"
#include "platform/comdlg/print_dialog.h"
#include "platform/comdlg/print_failure.h"
#include "platform/gdi/printer_dc.h"
#include "platform/host/printers.h"
#include "platform/kernel/kernel.h"
#include "platform/platform_texts.h"
#include "platform/user/message_queue.h"

namespace {

using comdlg::Fail;
using comdlg::TellPrintFailed;

// The questions and messages of the DCs made here: the save dialog and the message boxes.
const gdi::SpoolerPrompts kSpoolerPrompts = {comdlg::PromptForPdfFile, TellPrintFailed,
                                             comdlg::TellPdfNotWritten};

// What a device mode and device names carry here.
struct Selection {
  std::string device;
  bool isDefault = false;
  bool landscape = false;
  int copies = 1;
  short paperSize = 0;  // DMPAPER_..., for the PDF printer only
};

// The host's destinations and, always last, the PDF printer, which is the default when none of
// the others is, as Windows' own PDF printer is (test: SaveAsPdfIsTheDefaultWithoutAnother). The
// web build has none: the browser's print saves PDF files.
host::DestinationList Printers() {
  host::DestinationList list = host::ThePrinters().Destinations(user::PaintWhileWaiting);
#ifndef __EMSCRIPTEN__
  bool defaultFound = false;
  for (const host::Destination& destination : list.destinations) {
    defaultFound = defaultFound || destination.isDefault;
  }
  host::Destination pdf;
  pdf.name = gdi::kSaveAsPdf;
  pdf.isDefault = !defaultFound;
  list.destinations.push_back(pdf);
#endif
  return list;
}

HGLOBAL NewDevMode(const Selection& selection) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  if (mode == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::strncpy(reinterpret_cast<char*>(mode->dmDeviceName), selection.device.c_str(),
               CCHDEVICENAME - 1);
  mode->dmSpecVersion = DM_SPECVERSION;
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmFields = DM_ORIENTATION | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
  if (selection.paperSize != 0) mode->dmFields |= DM_PAPERSIZE;
  mode->dmOrientation = selection.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  mode->dmPaperSize = selection.paperSize;
  mode->dmCopies = static_cast<short>(selection.copies);
  mode->dmPrintQuality = gdi::kPrinterDotsPerInch;
  mode->dmYResolution = gdi::kPrinterDotsPerInch;
  GlobalUnlock(block);
  return block;
}

// The driver "winspool", the destination as the device and "CUPS" as the port; the PDF printer's
// port is "PORTPROMPT:", which asks for a file, as on Windows.
HGLOBAL NewDevNames(const Selection& selection) {
  const std::string driver = "winspool";
  const std::string output = selection.device == gdi::kSaveAsPdf ? "PORTPROMPT:" : "CUPS";
  const size_t header = sizeof(DEVNAMES);
  const size_t size = header + driver.size() + selection.device.size() + output.size() + 3;
  if (size > 0xFFFF) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
  if (names == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  char* text = reinterpret_cast<char*>(names);
  names->wDriverOffset = static_cast<WORD>(header);
  names->wDeviceOffset = static_cast<WORD>(names->wDriverOffset + driver.size() + 1);
  names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + selection.device.size() + 1);
  names->wDefault = selection.isDefault ? DN_DEFAULTPRN : 0;
  std::memcpy(text + names->wDriverOffset, driver.c_str(), driver.size());
  std::memcpy(text + names->wDeviceOffset, selection.device.c_str(), selection.device.size());
  std::memcpy(text + names->wOutputOffset, output.c_str(), output.size());
  GlobalUnlock(block);
  return block;
}

// The device named in a DEVNAMES block; empty when there is none.
std::string DeviceOf(HGLOBAL devNames) {
  const SIZE_T size = GlobalSize(devNames);
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
  if (names == nullptr) return {};
  std::string device;
  if (size > sizeof(DEVNAMES) && names->wDeviceOffset < size) {
    const char* start = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
    device.assign(start, strnlen(start, size - names->wDeviceOffset));
  }
  GlobalUnlock(devNames);
  return device;
}

// Takes the device name, orientation and copies of a caller's device mode.
void ReadDevMode(HGLOBAL devMode, Selection& selection) {
  const SIZE_T size = GlobalSize(devMode);
  const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(devMode));
  if (mode == nullptr) return;
  if (size >= sizeof(DEVMODEA)) {
    const char* name = reinterpret_cast<const char*>(mode->dmDeviceName);
    selection.device.assign(name, strnlen(name, CCHDEVICENAME));
    if ((mode->dmFields & DM_ORIENTATION) != 0) {
      selection.landscape = mode->dmOrientation == DMORIENT_LANDSCAPE;
    }
    if ((mode->dmFields & DM_COPIES) != 0 && mode->dmCopies > 0) selection.copies = mode->dmCopies;
    if ((mode->dmFields & DM_PAPERSIZE) != 0) selection.paperSize = mode->dmPaperSize;
  }
  GlobalUnlock(devMode);
}

const char kA4[] = "A4";
const char kLetter[] = "Letter";

// The papers the dialog offers, the default first: the PDF printer's two, the locale's first; a
// queue prints on the paper it is set to.
std::vector<std::string> PapersOf(const std::string& device) {
  if (device != gdi::kSaveAsPdf) return {platform_texts::Text(platform_texts::kAsThePrinterIsSet)};
  if (gdi::DefaultPaperSize(device) == DMPAPER_LETTER) return {kLetter, kA4};
  return {kA4, kLetter};
}

// The default's index: Printers() always has one, the PDF printer, last, when no other is.
size_t DefaultIndex(const std::vector<host::Destination>& destinations) {
  for (size_t index = 0; index < destinations.size(); ++index) {
    if (destinations[index].isDefault) return index;
  }
  return destinations.size() - 1;
}

// The destination's description (its name when it has none), noted for the messages about it,
// and whether it holds or refuses its jobs.
std::string LabelOf(const host::Destination& destination) {
  std::string label = destination.description.empty() ? destination.name : destination.description;
  comdlg::NotePrinterShownAs(destination.name, label);
  if (!destination.accepting) return platform_texts::Text(platform_texts::kNotTakingJobs, label);
  if (destination.paused) return platform_texts::Text(platform_texts::kPaused, label);
  return label;
}

// A device mode names at most 31 characters of the device.
int IndexOf(const std::vector<host::Destination>& destinations, const std::string& device,
            bool fromDevMode) {
  for (size_t index = 0; index < destinations.size(); ++index) {
    const std::string& name = destinations[index].name;
    if (name == device || (fromDevMode && name.compare(0, CCHDEVICENAME - 1, device) == 0)) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

// Replaces the caller's blocks with new ones for the selection, and makes its DC if asked.
BOOL Complete(PRINTDLGA& pd, const Selection& selection) {
  HGLOBAL devMode = NewDevMode(selection);
  HGLOBAL devNames = NewDevNames(selection);
  if (devMode == nullptr || devNames == nullptr) {
    GlobalFree(devMode);
    GlobalFree(devNames);
    return Fail(CDERR_MEMALLOCFAILURE);
  }
  HDC dc = nullptr;
  if ((pd.Flags & PD_RETURNDC) != 0) {
    const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(devMode));
    host::PrintProblem problem = host::PrintProblem::None;
    dc = gdi::CreatePrinterDC(selection.device, mode, kSpoolerPrompts, &problem);
    GlobalUnlock(devMode);
    if (dc == nullptr) {
      TellPrintFailed(selection.device, problem);
      GlobalFree(devMode);
      GlobalFree(devNames);
      return Fail(PDERR_CREATEICFAILURE);
    }
  }
  if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
  if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
  pd.hDevMode = devMode;
  pd.hDevNames = devNames;
  if (dc != nullptr) pd.hDC = dc;
  comdlg::Succeed();
  return TRUE;
}

BOOL ReturnDefault(PRINTDLGA& pd, const std::vector<host::Destination>& destinations) {
  if (pd.hDevMode != nullptr || pd.hDevNames != nullptr) return Fail(PDERR_RETDEFFAILURE);
  Selection selection;
  selection.device = destinations[DefaultIndex(destinations)].name;
  selection.isDefault = true;
  selection.paperSize = gdi::DefaultPaperSize(selection.device);
  return Complete(pd, selection);
}

BOOL RunDialog(PRINTDLGA& pd, const host::DestinationList& list) {
  const std::vector<host::Destination>& destinations = list.destinations;
  Selection preset;
  preset.copies = pd.nCopies > 0 ? pd.nCopies : 1;
  if (pd.hDevMode != nullptr) ReadDevMode(pd.hDevMode, preset);
  int index = -1;
  if (pd.hDevNames != nullptr) {
    index = IndexOf(destinations, DeviceOf(pd.hDevNames), false);
    if (index < 0) return Fail(PDERR_PRINTERNOTFOUND);
  } else if (!preset.device.empty()) {
    index = IndexOf(destinations, preset.device, true);
  }
  if (index < 0) index = static_cast<int>(DefaultIndex(destinations));

  comdlg::PrintSettings settings;
  for (const host::Destination& destination : destinations) {
    settings.printers.push_back(LabelOf(destination));
    settings.papers.push_back(PapersOf(destination.name));
    // The PDF printer writes one file, whatever the copies.
    settings.makesCopies.push_back(destination.name != gdi::kSaveAsPdf);
  }
  settings.printer = index;
  // The PDF printer's paper of the device mode stays chosen.
  if (preset.device == gdi::kSaveAsPdf && destinations[index].name == gdi::kSaveAsPdf &&
      (preset.paperSize == DMPAPER_A4 || preset.paperSize == DMPAPER_LETTER)) {
    const std::string name = preset.paperSize == DMPAPER_LETTER ? kLetter : kA4;
    settings.paper = settings.papers[index][0] == name ? 0 : 1;
  }
  settings.copies = preset.copies;
  settings.landscape = preset.landscape;
  const bool onlyPdf = destinations.size() == 1 && destinations[0].name == gdi::kSaveAsPdf;
  settings.notice = !list.serverReached ? platform_texts::Text(platform_texts::kServerUnreachable)
                    : onlyPdf           ? platform_texts::Text(platform_texts::kNoPrinter)
                                        : "";
  if ((pd.Flags & PD_ENABLEPRINTHOOK) != 0) {
    if (pd.lpfnPrintHook == nullptr) return Fail(CDERR_NOHOOK);
    settings.hook = pd.lpfnPrintHook;
    settings.hookData = reinterpret_cast<LPARAM>(&pd);
  }
  switch (comdlg::RunPrintDialog(pd.hwndOwner, settings)) {
    case comdlg::PrintAnswer::Cancel:
      return Fail(0);
    case comdlg::PrintAnswer::Failed:
      return Fail(CDERR_DIALOGFAILURE);
    case comdlg::PrintAnswer::Print:
      break;
  }

  const host::Destination& chosen = destinations[settings.printer];
  Selection selection;
  selection.device = chosen.name;
  selection.isDefault = chosen.isDefault;
  selection.landscape = settings.landscape;
  if (chosen.name == gdi::kSaveAsPdf) {
    const bool letter = settings.papers[settings.printer][settings.paper] == kLetter;
    selection.paperSize = letter ? DMPAPER_LETTER : DMPAPER_A4;
  }
  // The printer makes the copies (dmCopies, nCopies 1), as Windows' drivers that can; only a
  // caller that collates itself (PD_COLLATE without PD_USEDEVMODECOPIESANDCOLLATE) prints them
  // (nCopies, dmCopies 1) (test: AnswerWithTheSettingsChosen).
  const bool driverCopies =
      (pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE) != 0 || (pd.Flags & PD_COLLATE) == 0;
  const int copies = settings.makesCopies[settings.printer] ? settings.copies : 1;
  selection.copies = driverCopies ? copies : 1;
  if (!Complete(pd, selection)) return FALSE;
  pd.nCopies = static_cast<WORD>(driverCopies ? 1 : copies);
  return TRUE;
}

}  // namespace

// PD_RETURNDEFAULT gives the default printer's DEVMODE and DEVNAMES (and with PD_RETURNDC its
// DC) without showing anything; otherwise the print dialog runs, preset from the caller's
// DEVNAMES or DEVMODE. There is always a default printer, the PDF printer at least, as on
// Windows 10. Cancel gives FALSE with CommDlgExtendedError 0
// (tests: ReturnDefaultGivesTheDefaultPrinterAndItsDc, AnswerWithTheSettingsChosen,
// CancelGivesFalseWithoutErrorAndKeepsTheStructures, GivesFalseWithItsExtendedError,
// SaveAsPdfIsTheDefaultWithoutAnother).
BOOL WINAPI PrintDlgA(LPPRINTDLGA pPD) {
  if (pPD == nullptr) return Fail(CDERR_INITIALIZATION);
  if (pPD->lStructSize != sizeof(PRINTDLGA)) return Fail(CDERR_STRUCTSIZE);
  const host::DestinationList list = Printers();
  if ((pPD->Flags & PD_RETURNDEFAULT) != 0) return ReturnDefault(*pPD, list.destinations);
  return RunDialog(*pPD, list);
}
