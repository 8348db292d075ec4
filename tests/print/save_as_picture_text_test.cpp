// The print dialog's "Save as picture" button, which the print job adds at the dialog's left, holds
// its text on one line in every language of po/: each translation measured in the lettering the
// Linux layer draws buttons in, against the button's face.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/comdlg/dialog_controls.h"
#include "platform/comdlg/print_dialog_layout.h"
#include "platform/gdi/display.h"
#include "shell/base/shared.h"
#include "tools/catalogue/catalogue.h"
#include "tools/rc/script.h"

namespace {

namespace layout = comdlg::print_layout;

std::string EnglishText(unsigned id) {
  rc::Script script;
  std::string error;
  EXPECT_TRUE(rc::ParseScriptFile(QUILLO_PROGRAM_SCRIPT, "", script, error, false)) << error;
  for (const rc::StringEntry& entry : script.strings)
    if (entry.id == id) return entry.utf8;
  return "";
}

TEST(SaveAsPicture, FitsItsButtonInEveryLanguage) {
  // From half a button's height at the left to as far before Print, less the face's 4 pixels a
  // side (print/printer.cpp).
  const int room = layout::kPrintLeft - layout::kButtonHeight - 8;
  const std::string english = EnglishText(IDS_SAVE_AS_PICTURE);
  ASSERT_FALSE(english.empty());
  EXPECT_LE(gdi::MeasureTextBlock(english.c_str(), comdlg::kControlTextHeight, false, 0).cx, room);
  std::istringstream codes(QUILLO_LANGUAGE_CODES);
  int languages = 0;
  for (std::string code; codes >> code; ++languages) {
    Catalogue catalogue;
    ASSERT_TRUE(catalogue.Load(std::string(QUILLO_ART_OUT) + "/locale/" + code + ".mo"));
    std::string text;
    ASSERT_TRUE(catalogue.Find("string " + std::to_string(IDS_SAVE_AS_PICTURE), english, text))
        << code;
    const SIZE size = gdi::MeasureTextBlock(text.c_str(), comdlg::kControlTextHeight, false, 0);
    EXPECT_LE(size.cx, room) << code << ": \"" << text << "\"";
  }
  EXPECT_EQ(languages, 8);
}

}  // namespace
