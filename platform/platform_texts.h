// The ids of the texts the platform shows, in platform/platform.rc, and their lookup.
#pragma once

#include <string>

namespace platform_texts {

enum Id : unsigned {
  kOk = 61440,
  kCancel = 61441,
  kError = 61442,
  kPrint = 61456,
  kPrinter = 61457,
  kCopies = 61458,
  kOrientation = 61459,
  kPaper = 61460,
  kPortrait = 61461,
  kLandscape = 61462,
  kAsThePrinterIsSet = 61463,
  kNotTakingJobs = 61464,  // %s the printer
  kPaused = 61465,         // %s the printer
  kNoPrinter = 61466,
  kServerUnreachable = 61467,
  kPrintingCaption = 61472,
  kSaveAsPdfCaption = 61473,
  kPrinterRefused = 61474,  // %s the printer
  kServerCannotBeReached = 61475,
  kServerDidNotAnswer = 61476,
  kPrinterGone = 61477,          // %s the printer
  kPrinterDidNotTakeIt = 61478,  // %s the printer
  kFolderMissing = 61479,        // %s the folder
  kFolderReadOnly = 61480,       // %s the folder
  kNameTooLong = 61481,
  kDiskFull = 61482,
  kPdfNotSaved = 61483,  // %s the system's reason
  kSaveAs = 61488,
  kSavePrintOutputAs = 61489,
  kSave = 61490,
  kFolder = 61491,
  kFileName = 61492,
  kTypeAName = 61493,
  kNoSuchFolder = 61494,  // %s the folder
  kThatIsAFolder = 61495,
  kFileIsThere = 61496,
  kPicture = 61497,
};

// The text in the language the resources are looked up in (LoadStringA over the platform's own
// table), with its %s, if any, replaced by `argument`.
std::string Text(Id id, const std::string& argument = "");

}  // namespace platform_texts
