#include "tests/install/installed_tree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/soak/saved_page.h"

namespace {

// The keys of the desktop entry's one group.
std::map<std::string, std::string> DesktopEntry(const std::string& path) {
  std::map<std::string, std::string> keys;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

// The text of the metadata's first `element` in `language` (xml:lang), or "" when there is none.
std::string MetainfoText(const std::string& xml, const std::string& element,
                         const std::string& language) {
  const std::string open = "<" + element + " xml:lang=\"" + language + "\">";
  const size_t start = xml.find(open);
  if (start == std::string::npos) return "";
  const size_t end = xml.find("</" + element + ">", start);
  return end == std::string::npos ? "" : xml.substr(start + open.size(), end - start - open.size());
}

// Width and height from a PNG file's header, or 0 x 0.
std::pair<int, int> PngSize(const std::string& path) {
  const std::vector<char> bytes = FileBytes(path);
  if (bytes.size() < 24 || std::string(bytes.data() + 1, 3) != "PNG") return {0, 0};
  auto be32 = [&](size_t at) {
    int value = 0;
    for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {be32(16), be32(20)};
}

}  // namespace

void ExpectInstalledTree(const std::string& prefix, const std::string& launcherPath) {
  EXPECT_EQ(access((prefix + "/games/quillo").c_str(), X_OK), 0) << "the launcher";
  EXPECT_EQ(access((prefix + "/lib/quillo/quillo").c_str(), X_OK), 0) << "the program";

  EXPECT_FALSE(access((prefix + "/share/quillo").c_str(), F_OK) == 0)
      << "share/quillo is where the child's book is kept under ~/.local";
  for (const char* file :
       {"/share/metainfo/io.github.quillo.quillo2.metainfo.xml", "/share/man/man6/quillo.6.gz",
        "/share/doc/quillo/copyright", "/share/doc/quillo/changelog.gz",
        "/share/doc/quillo/examples/quillo.ini"}) {
    EXPECT_EQ(access((prefix + file).c_str(), R_OK), 0) << file;
  }

  const std::string book = prefix + "/share/games/quillo";
  for (int page = 1; page <= 50; ++page) {
    char name[32];
    std::snprintf(name, sizeof(name), "/SaveQL02/p%04d.QL2", page);
    EXPECT_TRUE(FileBytes(book + name) == FileBytes(QUILLO_PRISTINE_DATA + std::string(name)))
        << name;
  }
  EXPECT_TRUE(FileBytes(book + "/quill2.mid") ==
              FileBytes(QUILLO_PRISTINE_DATA + std::string("/quill2.mid")));

  std::map<std::string, std::string> entry =
      DesktopEntry(prefix + "/share/applications/quillo.desktop");
  EXPECT_EQ(entry["Type"], "Application");
  EXPECT_EQ(entry["Name"], "Quillo 2");
  EXPECT_EQ(entry["Exec"], launcherPath);
  EXPECT_EQ(entry["TryExec"], launcherPath);
  EXPECT_EQ(entry["Icon"], "quillo");
  EXPECT_EQ(entry["Categories"], "Game;KidsGame;");

  // Every language's words in the entry and the metadata, and its manual page.
  const std::vector<char> metainfoBytes =
      FileBytes(prefix + "/share/metainfo/io.github.quillo.quillo2.metainfo.xml");
  const std::string metainfo(metainfoBytes.begin(), metainfoBytes.end());
  std::stringstream languages(QUILLO_LANGUAGES);
  std::string language;
  while (languages >> language) {
    SCOPED_TRACE(language);
    EXPECT_EQ(entry["Name[" + language + "]"], "Quillo 2");
    for (const char* key : {"GenericName", "Comment", "Keywords"}) {
      const std::string translated = entry[key + ("[" + language + "]")];
      EXPECT_FALSE(translated.empty() || translated == entry[key]) << key << " is not translated";
    }
    const std::string keywords = entry["Keywords[" + language + "]"];
    EXPECT_TRUE(keywords.empty() || keywords.back() == ';') << "a keyword list ends with ';'";
    const std::string summary = MetainfoText(metainfo, "summary", language);
    EXPECT_FALSE(summary.empty() || summary == "Colouring book for young children")
        << "the summary is not translated";
    EXPECT_NE(MetainfoText(metainfo, "p", language), "") << "the description is not translated";
    const std::string page = "/share/man/" + language + "/man6/quillo.6.gz";
    EXPECT_EQ(access((prefix + page).c_str(), R_OK), 0) << page;
  }
  EXPECT_EQ(entry["GenericName[fr]"], "Livre de coloriage");
  EXPECT_EQ(MetainfoText(metainfo, "summary", "ru"), "Раскраска для маленьких детей");

  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string icon = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps/quillo.png";
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
}
