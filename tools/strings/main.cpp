// The string table of a resource script and the catalogues of po/:
//   quillo_strings template SCRIPT NAME OUT.pot
//     writes the script's English strings as catalogue entries, each in the context "string N"
//     with the script's `// TRANSLATORS:` comment, NAME as their location;
//   quillo_strings sections SCRIPT FOLDER STEM CODE=CATALOGUE.mo ...
//     writes FOLDER/STEM-CODE.rc for each language: the whole string table translated, for
//     the LANGUAGE section of that language. A string without a translation is refused, since
//     Windows looks a block of 16 strings up by language and would find the rest of it empty.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/catalogue/catalogue.h"
#include "tools/rc/script.h"

namespace {

// The English strings of the script, whose #include lines are not followed.
bool ReadEnglishStrings(const std::string& path, rc::Script& script) {
  std::string error;
  if (!rc::ParseScriptFile(path, "", script, error, false)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

std::string Context(const rc::StringEntry& entry) { return "string " + std::to_string(entry.id); }

// A string in quotes with the escapes that catalogues and resource scripts share; a quote inside
// is `quote` (a catalogue's \", a resource script's "", which windres reads the same).
std::string Quoted(const std::string& text, const char* quote) {
  std::string out = "\"";
  for (char c : text) {
    out += c == '"'    ? quote
           : c == '\\' ? "\\\\"
           : c == '\n' ? "\\n"
           : c == '\t' ? "\\t"
                       : std::string(1, c);
  }
  return out + "\"";
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return static_cast<bool>(out);
}

bool WriteTemplate(const rc::Script& script, const std::string& name, const std::string& path) {
  std::string pot = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  for (const rc::StringEntry& entry : script.strings) {
    if (entry.language != rc::kEnglishUs) continue;
    pot += "\n";
    std::istringstream note(entry.note);
    for (std::string line; std::getline(note, line);) pot += "#. " + line + "\n";
    pot += "#: " + name + "\n";
    if (entry.utf8.find("%s") != std::string::npos) pot += "#, c-format\n";
    pot += "msgctxt " + Quoted(Context(entry), "\\\"") + "\nmsgid " + Quoted(entry.utf8, "\\\"") +
           "\nmsgstr \"\"\n";
  }
  return WriteFile(path, pot);
}

bool WriteSection(const rc::Script& script, const std::string& code, const std::string& mo,
                  const std::string& folder, const std::string& stem) {
  Catalogue catalogue;
  if (!catalogue.Load(mo)) return false;
  std::string section = "// Generated from po/" + code +
                        ".po: the string table in this language.\n"
                        "#pragma code_page(65001)\nSTRINGTABLE\nBEGIN\n";
  for (const rc::StringEntry& entry : script.strings) {
    if (entry.language != rc::kEnglishUs) continue;
    std::string translation;
    if (!catalogue.Find(Context(entry), entry.utf8, translation)) {
      std::fprintf(stderr, "%s: %s has no translation\n", mo.c_str(), Context(entry).c_str());
      return false;
    }
    section += "  " + std::to_string(entry.id) + " " + Quoted(translation, "\"\"") + "\n";
  }
  return WriteFile(folder + "/" + stem + "-" + code + ".rc", section + "END\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!(mode == "template" && argc == 5) && !(mode == "sections" && argc >= 5)) {
    std::fprintf(stderr,
                 "usage: %s template SCRIPT NAME OUT.pot\n"
                 "       %s sections SCRIPT FOLDER STEM CODE=CATALOGUE.mo ...\n",
                 argv[0], argv[0]);
    return 2;
  }
  rc::Script script;
  if (!ReadEnglishStrings(argv[2], script)) return 1;
  if (mode == "template") return WriteTemplate(script, argv[3], argv[4]) ? 0 : 1;
  for (int i = 5; i < argc; ++i) {
    const std::string language = argv[i];
    const size_t equals = language.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "%s: expected CODE=CATALOGUE.mo\n", language.c_str());
      return 2;
    }
    if (!WriteSection(script, language.substr(0, equals), language.substr(equals + 1), argv[3],
                      argv[4])) {
      return 1;
    }
  }
  return 0;
}
