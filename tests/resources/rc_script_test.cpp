// The resource compiler's reading of scripts: line forms, string escapes and faults.
#include <gtest/gtest.h>

#include <string>

#include "tools/rc/script.h"

namespace {

rc::Script Parsed(const std::string& text) {
  rc::Script script;
  std::string error;
  EXPECT_TRUE(rc::ParseScript(text, QUILLO_RC_INCLUDES, script, error)) << error;
  return script;
}

// LANGUAGE holds for what follows it, in an included file too; the same name may stand once in
// each language.
TEST(RcScript, LanguageSections) {
  const rc::Script script = Parsed(
      "Titles BITMAP \"t.bmp\"\n"
      "STRINGTABLE { 1 \"Start\" }\n"
      "LANGUAGE 0x0C, 0\n"
      "Titles BITMAP \"t-fr.bmp\"\n"
      "STRINGTABLE { 1 \"Debut\" }\n"
      "#include \"sections.rc\"\n"
      "Other BITMAP \"o.bmp\"\n");
  ASSERT_EQ(script.files.size(), 4u);
  EXPECT_EQ(script.files[0].language, rc::kEnglishUs);
  EXPECT_EQ(script.files[1].language, 0x000C);
  EXPECT_EQ(script.files[2].file, "t-pt.bmp");
  EXPECT_EQ(script.files[2].language, 0x0416);
  EXPECT_EQ(script.files[3].language, 0x0416);  // the included LANGUAGE holds after it
  ASSERT_EQ(script.strings.size(), 2u);
  EXPECT_EQ(script.strings[1].language, 0x000C);
  ASSERT_EQ(script.includes.size(), 1u);
  EXPECT_EQ(script.includes[0], std::string(QUILLO_RC_INCLUDES) + "/sections.rc");
}

// The lines that windres needs and the catalogues read: `#pragma code_page(65001)` before UTF-8
// text, `// TRANSLATORS:` comments kept with the string after them, #include not followed where
// the caller reads the script's own strings only.
TEST(RcScript, StringsForTheCatalogues) {
  const std::string text =
      "#pragma code_page(65001)\n"
      "STRINGTABLE\nBEGIN\n"
      "  // TRANSLATORS: the title.\n  // Second line.\n  1 \"D\xC3\xA9marrage\"\n"
      "  // not for them\n  2 \"Two\"\n"
      "END\n"
      "#include \"missing.rc\"\n";
  rc::Script script;
  std::string error;
  ASSERT_TRUE(rc::ParseScript(text, QUILLO_RC_INCLUDES, script, error, false)) << error;
  ASSERT_EQ(script.strings.size(), 2u);
  EXPECT_EQ(script.strings[0].text, u"D\u00E9marrage");
  EXPECT_EQ(script.strings[0].utf8, "D\xC3\xA9marrage");
  EXPECT_EQ(script.strings[0].note, "TRANSLATORS: the title.\nSecond line.");
  EXPECT_EQ(script.strings[1].note, "");
  EXPECT_TRUE(script.includes.empty());
}

TEST(RcScript, ReadsEveryLineForm) {
  const rc::Script script = Parsed(
      "// comment\n"
      "QLOIcon ICON \"QLOIcon.ico\"\n"
      "/* two\n lines */ EditCursor CURSOR \"EditCursor.cur\"\n"
      "Titles BITMAP PRELOAD DISCARDABLE \"bitmaps/Titles.bmp\"  // trailing\n"
      "101 BITMAP \"bitmaps\\\\swatch101.bmp\"\n"
      "1 WAVE \"sounds/wave01.wav\"\n"
      "0x20 7 raw.bin\n"
      "STRINGTABLE\nBEGIN\n  1 \"Start Up\"\n  9, \"Text\"\nEND\n");
  ASSERT_EQ(script.files.size(), 6u);
  struct Expected {
    uint16_t typeNumber;
    const char* typeName;
    uint16_t number;
    const char* name;
    rc::Storage storage;
    const char* file;
    int line;
  };
  const Expected expected[] = {
      {14, "", 0, "QLOIcon", rc::Storage::WholeFile, "QLOIcon.ico", 2},
      {12, "", 0, "EditCursor", rc::Storage::WholeFile, "EditCursor.cur", 4},
      {2, "", 0, "Titles", rc::Storage::BitmapBits, "bitmaps/Titles.bmp", 5},
      {2, "", 101, "", rc::Storage::BitmapBits, "bitmaps\\swatch101.bmp", 6},
      {0, "WAVE", 1, "", rc::Storage::WholeFile, "sounds/wave01.wav", 7},
      {7, "", 32, "", rc::Storage::WholeFile, "raw.bin", 8},
  };
  for (size_t i = 0; i < script.files.size(); ++i) {
    const rc::FileResource& file = script.files[i];
    EXPECT_EQ(file.type.number, expected[i].typeNumber) << i;
    EXPECT_EQ(file.type.name, expected[i].typeName) << i;
    EXPECT_EQ(file.name.number, expected[i].number) << i;
    EXPECT_EQ(file.name.name, expected[i].name) << i;
    EXPECT_EQ(file.storage, expected[i].storage) << i;
    EXPECT_EQ(file.file, expected[i].file) << i;
    EXPECT_EQ(file.line, expected[i].line) << i;
  }
  ASSERT_EQ(script.strings.size(), 2u);
  EXPECT_EQ(script.strings[0].id, 1);
  EXPECT_EQ(script.strings[0].text, u"Start Up");
  EXPECT_EQ(script.strings[1].id, 9);
  EXPECT_EQ(script.strings[1].line, 12);
}

struct Escape {
  const char* written;
  const char16_t* text;
};

class RcEscapes : public testing::TestWithParam<Escape> {};

TEST_P(RcEscapes, StringTableText) {
  const rc::Script script = Parsed(std::string("STRINGTABLE { 1 \"") + GetParam().written + "\" }");
  ASSERT_EQ(script.strings.size(), 1u);
  EXPECT_EQ(script.strings[0].text, GetParam().text) << GetParam().written;
}

INSTANTIATE_TEST_SUITE_P(Escapes, RcEscapes,
                         testing::Values(Escape{"a\\nb\\r\\tc\\a", u"a\nb\r\tc\a"},
                                         Escape{"say \"\"hi\"\"", u"say \"hi\""},
                                         Escape{"say \\\"hi\\\"", u"say \"hi\""},
                                         Escape{"back\\\\slash", u"back\\slash"},
                                         Escape{"\\x41BC \\101\\0629", u"ABC A29"},
                                         Escape{"Caf\xC3\xA9 \xE2\x82\xAC", u"Caf\u00E9 \u20AC"},
                                         Escape{"", u""}));

struct Fault {
  const char* script;
  const char* error;
};

class RcFaults : public testing::TestWithParam<Fault> {};

TEST_P(RcFaults, NameTheirLine) {
  rc::Script script;
  std::string error;
  EXPECT_FALSE(rc::ParseScript(GetParam().script, QUILLO_RC_INCLUDES, script, error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RcFaults,
    testing::Values(
        Fault{"A BITMAP \"a.bmp\"\nB BITMAP \"b.bmp\n", "line 2: string not closed"},
        Fault{"A BITMAP \"a.bmp\"\n/* open\n", "line 2: comment not closed"},
        Fault{"STRINGTABLE\nBEGIN\n 1 \"\\q\"\nEND\n", "line 3: unknown escape \\q"},
        Fault{"STRINGTABLE\n 1 \"x\"\n", "line 2: expected BEGIN after STRINGTABLE"},
        Fault{"STRINGTABLE BEGIN 1 \"x\"\n", "expected a string number or END at the end"},
        Fault{"STRINGTABLE BEGIN\n x \"x\" END\n", "line 2: expected a string number"},
        Fault{"STRINGTABLE BEGIN 1 \"a\"\n 1 \"b\" END\n", "line 2: string 1 defined again"},
        Fault{"70000 BITMAP \"a.bmp\"\n", "line 1: a resource number must be below 65536"},
        Fault{"A BITMAP \"a.bmp\"\na bitmap \"b.bmp\"\n", "line 2: resource defined again"},
        Fault{"Frame\n", "line 1: expected a resource type at the end of the script"},
        Fault{"LANGUAGE 12 0\n", "line 1: expected a comma"},
        Fault{"LANGUAGE 0x400, 0\n", "line 1: expected a primary language number"},
        Fault{"#include \"missing.rc\"\n", "line 1: cannot read the included file"},
        Fault{"#include \"broken.rc\"\n", "broken.rc, line 2: expected a resource type"},
        Fault{"Frame BITMAP\n", "line 1: expected a file name at the end of the script"},
        Fault{"#pragma code_page(1252)\n", "line 1: expected code_page(65001) after #pragma"},
        Fault{"{\n", "line 1: expected a resource name or STRINGTABLE, found '{'"}));

}  // namespace
