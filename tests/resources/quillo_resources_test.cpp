// The program's resources as built: every resource of quillo.rc is found, in its language, with
// the size of its generated file, and every string of its string table in each language's block,
// which has the whole table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/platform_texts.h"
#include "platform/winapi.h"
#include "tools/rc/script.h"

namespace {

rc::Script ReadScript(const char* path) {
  rc::Script script;
  std::string error;
  EXPECT_TRUE(rc::ParseScriptFile(path, QUILLO_ART_OUT, script, error)) << error;
  return script;
}

rc::Script ProgramScript() { return ReadScript(QUILLO_RESOURCE_SCRIPT); }

// The program's string table and the platform's own (registered at its first text).
std::vector<rc::Script> ScriptsWithStrings() {
  platform_texts::Text(platform_texts::kOk);
  return {ProgramScript(), ReadScript(QUILLO_PLATFORM_SCRIPT)};
}

LPCSTR Key(const rc::ResourceId& id) {
  return id.name.empty() ? MAKEINTRESOURCE(id.number) : id.name.c_str();
}

TEST(ProgramResources, EveryFileIsEmbedded) {
  const rc::Script script = ProgramScript();
  ASSERT_FALSE(script.files.empty());
  for (const rc::FileResource& file : script.files) {
    HRSRC found = FindResourceExA(nullptr, Key(file.type), Key(file.name), file.language);
    ASSERT_NE(found, nullptr) << file.file;
    struct stat status;
    ASSERT_EQ(stat((std::string(QUILLO_ART_OUT) + "/" + file.file).c_str(), &status), 0)
        << file.file;
    const DWORD header = file.storage == rc::Storage::BitmapBits ? 14 : 0;
    EXPECT_EQ(SizeofResource(nullptr, found), status.st_size - header) << file.file;
  }
}

// The strings of block `block` in `language` as Windows stores them: 16 strings, each its length
// then its UTF-16 characters; none where the language has no such block.
std::vector<std::u16string> StringBlock(WORD block, WORD language) {
  HRSRC found = FindResourceExA(nullptr, RT_STRING, MAKEINTRESOURCE(block), language);
  if (found == nullptr) return {};
  const auto* data = static_cast<const uint16_t*>(LockResource(LoadResource(nullptr, found)));
  std::vector<std::u16string> strings;
  for (size_t at = 0; strings.size() < 16; at += 1 + data[at]) {
    strings.emplace_back(data + at + 1, data + at + 1 + data[at]);
  }
  return strings;
}

TEST(ProgramResources, EveryStringIsInItsLanguagesBlock) {
  for (const rc::Script& script : ScriptsWithStrings()) {
    ASSERT_FALSE(script.strings.empty());
    for (const rc::StringEntry& entry : script.strings) {
      const std::vector<std::u16string> block = StringBlock(entry.id / 16 + 1, entry.language);
      ASSERT_EQ(block.size(), 16u) << entry.id << " in " << std::hex << entry.language;
      EXPECT_EQ(block[entry.id % 16], entry.text)
          << entry.id << " in " << std::hex << entry.language;
    }
  }
}

// Windows looks a block of 16 up by language, so a block that a language has only in part would
// leave its other strings empty: each language with resources has all the English strings, in
// the program's table and in the platform's.
TEST(ProgramResources, EveryLanguageHasTheWholeStringTable) {
  std::set<uint16_t> languages;
  for (const rc::FileResource& file : ProgramScript().files) languages.insert(file.language);
  for (const rc::Script& script : ScriptsWithStrings()) {
    std::set<uint16_t> english;
    for (const rc::StringEntry& entry : script.strings) {
      if (entry.language == rc::kEnglishUs) english.insert(entry.id);
    }
    ASSERT_GT(languages.size(), 8u);
    for (uint16_t language : languages) {
      std::set<uint16_t> ids;
      for (const rc::StringEntry& entry : script.strings) {
        if (entry.language == language) ids.insert(entry.id);
      }
      EXPECT_EQ(ids, english) << std::hex << language;
    }
  }
}

}  // namespace
