// The program's resources as built: every resource of quillo.rc is found, in its language, with
// the size of its generated file, and every string of its string table loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/winapi.h"
#include "tools/rc/script.h"

namespace {

rc::Script ProgramScript() {
  std::ifstream in(QUILLO_RESOURCE_SCRIPT);
  std::ostringstream text;
  text << in.rdbuf();
  rc::Script script;
  std::string error;
  EXPECT_TRUE(rc::ParseScript(text.str(), QUILLO_ART_OUT, script, error)) << error;
  return script;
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

TEST(ProgramResources, EveryStringLoads) {
  const rc::Script script = ProgramScript();
  ASSERT_FALSE(script.strings.empty());
  for (const rc::StringEntry& entry : script.strings) {
    char text[512];
    const int length = LoadStringA(nullptr, entry.id, text, sizeof text);
    EXPECT_EQ(std::u16string(text, text + length), entry.text) << entry.id;
  }
}

}  // namespace
