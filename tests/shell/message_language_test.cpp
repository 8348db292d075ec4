// The program's message boxes in the family's language: under a French locale, set before the
// first resource is looked up, the box that says the pages are missing has the French text of
// the catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "shell/commands.h"
#include "shell/page_table.h"
#include "shell/program_state.h"
#include "tests/platform/user/injected_input.h"
#include "tests/support/program_fixture.h"
#include "tools/catalogue/catalogue.h"

namespace fs = std::filesystem;

namespace {

// The locale settings of a French user, as gettext reads them, before the tests run.
const bool kFrenchLocale = [] {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(variable);
  return setenv("LANG", "fr_FR.UTF-8", 1) == 0;
}();

HWND mainWindow = NULL;
std::string boxCaption, boxText;

// Reads the box once it is up (its text is the static control with the dialog's id -1), then
// answers it.
void CALLBACK ReadTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = GetActiveWindow();
  if (box == NULL || box == mainWindow) return;
  KillTimer(nullptr, timer);
  char text[2048];
  GetWindowTextA(box, text, sizeof text);
  boxCaption = text;
  GetWindowTextA(GetDlgItem(box, 0xFFFF), text, sizeof text);
  boxText = text;
  test::TypeKey(VK_RETURN);
}

class MessageLanguage : public ProgramFixture {};

TEST_F(MessageLanguage, ThePagesAreMissingBoxIsInFrench) {
  ASSERT_TRUE(kFrenchLocale);
  Catalogue french;
  ASSERT_TRUE(french.Load(QUILLO_ART_OUT "/locale/fr.mo"));
  const std::string expected =
      french.Translated(
          "string 9", "All of the quillo pages are missing or damaged. The program is unusable.") +
      "\n\n" +
      french.Translated("string 10",
                        "Quillo 2 looked for them in the folder SaveQL02 of the folder it was "
                        "started in:") +
      "\n" + fs::current_path().string() + "\n\n" +
      french.Translated("string 11",
                        "The shortcut that the installer puts in the menu starts Quillo 2 in the "
                        "child's book.");
  ASSERT_EQ(expected.rfind("Toutes les pages de Quillo", 0), 0u) << expected;

  for (int page = 1; page <= PAGE_COUNT; ++page) fs::remove(PagePath(page));
  StartProgram();
  Pump();
  mainWindow = window_;
  SetTimer(nullptr, 0, 100, ReadTheBox);
  SendMessageA(window_, WM_COMMAND, ID_INTRO_OK, 0);
  for (int wait = 0; wait < 50 && IsWindow(window_); ++wait) PumpFor(100);
  EXPECT_FALSE(IsWindow(window_)) << "the box was not answered";
  EXPECT_EQ(boxCaption, french.Translated("string 5", "Quillo"));
  EXPECT_EQ(boxText, expected);
}

}  // namespace
