// What the PDF printer asks when a document starts: the file to write it to.
#pragma once

#include <string>

namespace comdlg {

// Shows the save dialog with a file named after the document and today's date, in the user's
// pictures folder (a name that no file there has yet); false when the user cancels or the
// dialog fails.
bool PromptForPdfFile(const std::string& documentName, std::string& path);

}  // namespace comdlg
