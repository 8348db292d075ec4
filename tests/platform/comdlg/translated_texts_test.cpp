// The platform's texts in every language of po/ fit where the dialogs and boxes draw them: each
// translation, from the catalogue its table is generated from, measured in the lettering the
// platform draws it in, against the room its place has.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "platform/comdlg/dialog_controls.h"
#include "platform/comdlg/dialog_metrics.h"
#include "platform/comdlg/print_dialog_layout.h"
#include "platform/comdlg/save_dialog_layout.h"
#include "platform/gdi/display.h"
#include "platform/platform_texts.h"
#include "tools/catalogue/catalogue.h"
#include "tools/rc/script.h"

namespace {

using namespace platform_texts;

// The English texts of the platform's script, by id.
std::map<unsigned, std::string> EnglishTexts() {
  rc::Script script;
  std::string error;
  EXPECT_TRUE(rc::ParseScriptFile(QUILLO_PLATFORM_SCRIPT, "", script, error, false)) << error;
  std::map<unsigned, std::string> texts;
  for (const rc::StringEntry& entry : script.strings) texts[entry.id] = entry.utf8;
  return texts;
}

struct Place {
  Id id;
  int room;  // pixels wide, on one line at the dialogs' text size
};

// The label column ends a few pixels before the controls; a button's face keeps 4 pixels a side;
// a choice's well 8.
const Place kPlaces[] = {
    {kPrinter, comdlg::print_layout::kControlsLeft - comdlg::kMargin - 6},
    {kCopies, comdlg::print_layout::kControlsLeft - comdlg::kMargin - 6},
    {kOrientation, comdlg::print_layout::kControlsLeft - comdlg::kMargin - 6},
    {kPaper, comdlg::print_layout::kControlsLeft - comdlg::kMargin - 6},
    {kPortrait, comdlg::print_layout::kOrientationWidth - 16},
    {kLandscape, comdlg::print_layout::kOrientationWidth - 16},
    {kAsThePrinterIsSet, comdlg::print_layout::kPaperWidth - 16},
    {kNoPrinter, comdlg::print_layout::kWidth - 2 * comdlg::kMargin},
    {kServerUnreachable, comdlg::print_layout::kWidth - 2 * comdlg::kMargin},
    {kFolder, comdlg::save_layout::kControlsLeft - comdlg::kMargin - 6},
    {kFileName, comdlg::save_layout::kControlsLeft - comdlg::kMargin - 6},
    {kTypeAName, comdlg::save_layout::kWidth - 2 * comdlg::kMargin},
    {kThatIsAFolder, comdlg::save_layout::kWidth - 2 * comdlg::kMargin},
    {kFileIsThere, comdlg::save_layout::kWidth - 2 * comdlg::kMargin},
    {kOk, comdlg::kButtonWidth - 8},
    {kCancel, comdlg::kButtonWidth - 8},
    {kPrint, comdlg::kButtonWidth - 8},
    {kSave, comdlg::kButtonWidth - 8},
};

TEST(TranslatedTexts, FitTheirPlaceInEveryLanguage) {
  const std::map<unsigned, std::string> english = EnglishTexts();
  std::istringstream codes(QUILLO_LANGUAGE_CODES);
  int languages = 0;
  for (std::string code; codes >> code; ++languages) {
    Catalogue catalogue;
    ASSERT_TRUE(catalogue.Load(std::string(QUILLO_ART_OUT) + "/locale/" + code + ".mo"));
    for (const Place& place : kPlaces) {
      std::string text;
      ASSERT_TRUE(catalogue.Find("string " + std::to_string(place.id), english.at(place.id), text))
          << code << " " << place.id;
      const SIZE size = gdi::MeasureTextBlock(text.c_str(), comdlg::kControlTextHeight, false, 0);
      EXPECT_LE(size.cx, place.room) << code << ": \"" << text << "\"";
    }
  }
  EXPECT_EQ(languages, 8);
}

}  // namespace
