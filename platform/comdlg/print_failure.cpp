#include "platform/comdlg/print_failure.h"

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/comdlg/printing_owner.h"
#include "platform/user/user.h"

namespace comdlg {
namespace {

std::map<std::string, std::string>& ShownNames() {
  static std::map<std::string, std::string> names;
  return names;
}

void Tell(const std::string& text, const char* caption) {
  const PrintingOwner owner;
  MessageBoxA(owner.Get(), text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void NotePrinterShownAs(const std::string& destination, const std::string& shown) {
  ShownNames()[destination] = shown;
}

std::string PrintFailureText(const std::string& destination, host::PrintProblem problem) {
  const auto shown = ShownNames().find(destination);
  const std::string name = shown != ShownNames().end() ? shown->second : destination;
  const std::string printer = "the printer \"" + name + "\"";
  std::string why;
  switch (problem) {
    case host::PrintProblem::Refused:
      why = printer + " does not take jobs at the moment.";
      break;
    case host::PrintProblem::Unreachable:
      why = "the print server cannot be reached.";
      break;
    case host::PrintProblem::NoAnswer:
      why = "the print server did not answer in time.";
      break;
    case host::PrintProblem::Unknown:
      why = printer + " is not there any more.";
      break;
    case host::PrintProblem::None:
    case host::PrintProblem::Failed:
      why = printer + " did not take the page.";
      break;
  }
  return "The page was not printed: " + why;
}

std::string PdfFailureText(const std::string& path, int error) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string why;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      why = "the folder " + folder + " is not there.";
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      why = "the folder " + folder + " cannot be written to.";
      break;
    case ENAMETOOLONG:
      why = "the file name is too long.";
      break;
    case ENOSPC:
    case EDQUOT:
      why = "the disk is full.";
      break;
    default:
      why = std::string(std::strerror(error)) + ".";
      break;
  }
  return "The PDF file was not saved: " + why;
}

void TellPrintFailed(const std::string& destination, host::PrintProblem problem) {
  Tell(PrintFailureText(destination, problem), kPrintFailedCaption);
}

void TellPdfNotWritten(const std::string& path, int error) {
  Tell(PdfFailureText(path, error), kPdfFailedCaption);
}

}  // namespace comdlg
