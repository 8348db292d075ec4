// What the launcher makes of a command line: the program's command line and the language, or
// an answer given without a display (the usage, the version, a refusal with exit status 2).
#include "platform/entry/launch_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector is taken by value, so the pointers handed to PlanLaunch refer to this call's own
// strings and last only until it returns. No null pointer closes the array: the count is its only
// bound.
entry::LaunchPlan Plan(std::vector<std::string> arguments) {
  // The name goes in before any pointer is taken, since an insertion moves the strings.
  arguments.insert(arguments.begin(), "quillo");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(&argument[0]);
  return entry::PlanLaunch(static_cast<int>(argv.size()), argv.data());
}

TEST(LaunchPlan, TheProgramsOptionsGoOnInItsCommandLine) {
  // The last language given wins, though the command line keeps them all: "--lang fr --window
  // --lang de" gives "de". The word after --book is its name even when it looks like an option, so
  // "--book --lang" sets no language. An empty word or one with a space comes out in quotes.
  const struct {
    std::vector<std::string> arguments;
    const char* commandLine;
    const char* language;  // null: the locale's
  } cases[] = {
      {{}, "", nullptr},
      {{"--window", "--no-music", "--book", "anna", "--sounds=off"},
       "--window --no-music --book anna --sounds=off",
       nullptr},
      {{"--lang", "fr", "--window", "--lang", "de"}, "--lang fr --window --lang de", "de"},
      {{"--lang", "fr", "--language=pt_BR"}, "--lang fr --language=pt_BR", "pt_BR"},
      {{"--book", "two words", "--book=", "--book", ""},
       "--book \"two words\" --book= --book \"\"",
       nullptr},
      {{"--book", "--lang"}, "--book --lang", nullptr},
  };
  for (const auto& variant : cases) {
    const entry::LaunchPlan plan = Plan(variant.arguments);
    SCOPED_TRACE(variant.commandLine);
    EXPECT_FALSE(plan.runWithoutDisplay);
    EXPECT_EQ(plan.commandLine, variant.commandLine);
    EXPECT_EQ(plan.language.has_value(), variant.language != nullptr);
    // The second condition keeps a missing language a plain failure of the check above, not a read
    // of an empty optional.
    if (variant.language != nullptr && plan.language) EXPECT_EQ(*plan.language, variant.language);
    EXPECT_EQ(plan.lockFolder, "quillo");
    EXPECT_TRUE(plan.needsDisplay);
  }
}

TEST(LaunchPlan, PicturesAreWrittenWithoutADisplay) {
  const entry::LaunchPlan plan = Plan({"--book", "anna", "--export", "/tmp/pictures"});
  // No ready answer here: the program still has to run, only without a display.
  EXPECT_FALSE(plan.runWithoutDisplay);
  EXPECT_FALSE(plan.needsDisplay);
  EXPECT_EQ(plan.commandLine, "--book anna --export /tmp/pictures");
}

TEST(LaunchPlan, HelpVersionAndWrongOptionsAreAnsweredWithoutTheProgram) {
  // Arguments are judged from left to right and the first that settles the matter decides: --help
  // before --full-screen gives 0, after it 2.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;  // what the standard output begins with
    std::string err;  // and the standard error
  } cases[] = {
      {{"--help"}, 0, "Usage: quillo [--window]", ""},
      {{"--window", "--version"}, 0, "Quillo 2 " QUILLO_VERSION "\n", ""},
      {{"--help", "--full-screen"}, 0, "Usage: quillo", ""},
      {{"--full-screen", "--help"},
       2,
       "",
       "quillo: unknown option '--full-screen'\n\nUsage: quillo"},
      {{"--window", "page"}, 2, "", "quillo: unknown option 'page'\n\nUsage: quillo"},
      {{"--window", "--lang"}, 2, "", "quillo: unknown option '--lang'\n\nUsage: quillo"},
      {{"--book"}, 2, "", "quillo: --book needs a name\n\nUsage: quillo"},
      {{"--export"}, 2, "", "quillo: --export needs a folder\n\nUsage: quillo"},
  };
  for (const auto& variant : cases) {
    const entry::LaunchPlan plan = Plan(variant.arguments);
    // front() and back() need at least one argument in each case.
    SCOPED_TRACE(variant.arguments.front() + " " + variant.arguments.back());
    // An empty function must not be called below, so this ends the test.
    ASSERT_TRUE(plan.runWithoutDisplay);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(plan.runWithoutDisplay(), variant.status);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.substr(0, variant.out.size()), variant.out);
    // An empty expected text matches any output above, as substr(0, 0) is empty; this catches
    // unexpected output.
    EXPECT_EQ(out.empty(), variant.out.empty());
    EXPECT_EQ(err.substr(0, variant.err.size()), variant.err);
    EXPECT_EQ(err.empty(), variant.err.empty());
  }
}

}  // namespace
