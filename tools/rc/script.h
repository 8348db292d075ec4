// A resource script as the resource compiler reads it: the files to embed and the string table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A resource's name or type: a number, or a name when `name` is not empty.
struct ResourceId {
  std::string name;
  uint16_t number = 0;
};

// How a file is stored: whole, or (a BITMAP) without its 14-byte BITMAPFILEHEADER.
enum class Storage { WholeFile, BitmapBits };

// The language of a resource, as Windows numbers it: MAKELANGID(primary, sub). Resources before
// any LANGUAGE statement are US English, as windres makes them.
constexpr uint16_t kEnglishUs = 0x0409;

struct FileResource {
  ResourceId type;
  ResourceId name;
  std::string file;  // as written in the script
  Storage storage = Storage::WholeFile;
  uint16_t language = kEnglishUs;
  int line = 0;
};

struct StringEntry {
  uint16_t id = 0;
  std::u16string text;
  std::string utf8;  // the text in UTF-8
  std::string note;  // the `// TRANSLATORS:` comment lines before it, for the catalogues
  uint16_t language = kEnglishUs;
  int line = 0;
};

struct Script {
  std::vector<FileResource> files;
  std::vector<StringEntry> strings;
  std::vector<std::string> includes;  // the paths of the files read by #include
};

// Reads the script's text: `//` and `/* */` comments; `name TYPE "file"` lines, where TYPE is
// BITMAP, ICON, CURSOR, RCDATA, a number or a type name of the program's own (such as WAVE);
// STRINGTABLE BEGIN ... END (or { ... }) with `id "text"` lines; `LANGUAGE primary, sub`, which
// holds for the resources after it; `#include "file"`, read from `includeFolder` as windres reads
// it from its include path (not followed where `followIncludes` is false); `#pragma
// code_page(65001)`, which windres needs for UTF-8 text and this parser reads anyway. Load and
// memory options (PRELOAD, DISCARDABLE, ...) are accepted and ignored. Strings take the escapes
// \n \r \t \a, backslash, \" \x with two hex digits, octal with three, and "" for a quote. False,
// with "line N: what" in `error`, on the first fault.
bool ParseScript(const std::string& text, const std::string& includeFolder, Script& script,
                 std::string& error, bool followIncludes = true);
// ParseScript of the file at `path`; false, with "cannot read the script" in `error`, when the
// file cannot be read.
bool ParseScriptFile(const std::string& path, const std::string& includeFolder, Script& script,
                     std::string& error, bool followIncludes = true);

}  // namespace rc
