/*
 * Turns a print problem or an errno value into a sentence and shows it in a warning box. The
 * functions that show a box take their words from the two text functions, which display nothing
 * themselves. Printer names noted beforehand stay in one map for the whole process and are looked
 * up when a message is made.
 */
#include "platform/comdlg/print_failure.h"

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/comdlg/printing_owner.h"
#include "platform/platform_texts.h"
#include "platform/user/user.h"

namespace comdlg {
namespace {

std::map<std::string, std::string>& ShownNames() {
  static std::map<std::string, std::string> names;
  return names;
}

void Tell(const std::string& text, const char* caption) {
  // Must outlive the box: its destructor may disable the window again, which has to wait until
  // MessageBoxA returns.
  const PrintingOwner owner;
  MessageBoxA(owner.Get(), text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void NotePrinterShownAs(const std::string& destination, const std::string& shown) {
  // A later note for the same destination replaces the earlier one.
  ShownNames()[destination] = shown;
}

std::string PrintFailureText(const std::string& destination, host::PrintProblem problem) {
  using namespace platform_texts;
  const auto shown = ShownNames().find(destination);
  // A destination that was not noted goes by its own name.
  const std::string name = shown != ShownNames().end() ? shown->second : destination;
  switch (problem) {
    case host::PrintProblem::Refused:
      return Text(kPrinterRefused, name);
    case host::PrintProblem::Unreachable:
      return Text(kServerCannotBeReached);
    case host::PrintProblem::NoAnswer:
      return Text(kServerDidNotAnswer);
    case host::PrintProblem::Unknown:
      return Text(kPrinterGone, name);
    case host::PrintProblem::None:
    case host::PrintProblem::Failed:
      break;
  }
  return Text(kPrinterDidNotTakeIt, name);
}

std::string PdfFailureText(const std::string& path, int error) {
  using namespace platform_texts;
  const size_t slash = path.rfind('/');
  // The slash is kept, so "/a/b.pdf" gives "/a/" and "/b.pdf" gives "/" rather than nothing; a
  // bare "b.pdf" gives ".".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Text(kFolderMissing, folder);
    case EACCES:
    case EPERM:
    case EROFS:
      return Text(kFolderReadOnly, folder);
    case ENAMETOOLONG:
      return Text(kNameTooLong);
    case ENOSPC:
    case EDQUOT:
      return Text(kDiskFull);
    default:
      return Text(kPdfNotSaved, std::strerror(error));
  }
}

void TellPrintFailed(const std::string& destination, host::PrintProblem problem) {
  Tell(PrintFailureText(destination, problem),
       platform_texts::Text(platform_texts::kPrintingCaption).c_str());
}

void TellPdfNotWritten(const std::string& path, int error) {
  Tell(PdfFailureText(path, error),
       platform_texts::Text(platform_texts::kSaveAsPdfCaption).c_str());
}

}  // namespace comdlg
