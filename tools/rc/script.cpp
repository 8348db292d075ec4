#include "tools/rc/script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "platform/kernel/utf8.h"

namespace rc {
namespace {

// The whole of the file at `path`; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  contents = text.str();
  return true;
}

// Resource types as Windows numbers them.
constexpr uint16_t kTypeGroupCursor = 12;
constexpr uint16_t kTypeBitmap = 2;
constexpr uint16_t kTypeRcData = 10;
constexpr uint16_t kTypeGroupIcon = 14;

struct Token {
  enum class Kind { End, Word, String, OpenBrace, CloseBrace, Comma } kind = Kind::End;
  std::string text;      // a word as written; a string with its escapes applied, in UTF-8
  std::u16string utf16;  // a string in UTF-16
  std::string note;      // the `// TRANSLATORS:` comment lines before the token
  int line = 0;
};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Appends a Unicode code point in UTF-8 and UTF-16.
void AppendCodePoint(uint32_t code, std::string& utf8, std::u16string& utf16) {
  kernel::AppendUtf8(code, utf8);
  if (code < 0x10000) {
    utf16 += static_cast<char16_t>(code);
  } else {
    utf16 += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    utf16 += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
}

uint32_t HexValue(char digit) {
  return static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(digit))
                                   ? digit - '0'
                                   : std::toupper(static_cast<unsigned char>(digit)) - 'A' + 10);
}

class Lexer {
 public:
  explicit Lexer(const std::string& text) : text_(text) {}

  bool Next(Token& token, std::string& error) {
    note_.clear();
    if (!SkipBlanksAndComments(error)) return false;
    token = Token();
    token.line = line_;
    token.note = note_;
    if (at_ >= text_.size()) return true;
    const char c = text_[at_];
    if (c == '"') return ReadString(token, error);
    if (c == '{' || c == '}' || c == ',') {
      token.kind = c == '{'   ? Token::Kind::OpenBrace
                   : c == '}' ? Token::Kind::CloseBrace
                              : Token::Kind::Comma;
      token.text = std::string(1, c);
      ++at_;
      return true;
    }
    token.kind = Token::Kind::Word;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
           text_[at_] != '"' && text_[at_] != ',' && text_[at_] != '{' && text_[at_] != '}' &&
           text_.compare(at_, 2, "//") != 0 && text_.compare(at_, 2, "/*") != 0) {
      token.text += text_[at_++];
    }
    return true;
  }

 private:
  bool SkipBlanksAndComments(std::string& error) {
    while (at_ < text_.size()) {
      if (text_[at_] == '\n') {
        ++line_;
        ++at_;
      } else if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
        ++at_;
      } else if (text_.compare(at_, 2, "//") == 0) {
        const size_t start = at_ + 2;
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
        KeepNote(text_.substr(start, at_ - start));
      } else if (text_.compare(at_, 2, "/*") == 0) {
        const int opened = line_;
        const size_t end = text_.find("*/", at_ + 2);
        if (end == std::string::npos) {
          error = "line " + std::to_string(opened) + ": comment not closed";
          return false;
        }
        line_ += static_cast<int>(std::count(text_.begin() + at_, text_.begin() + end, '\n'));
        at_ = end + 2;
      } else {
        break;
      }
    }
    return true;
  }

  // A UTF-8 sequence of the script's text as one code point.
  uint32_t ReadCharacter() {
    const unsigned char lead = static_cast<unsigned char>(text_[at_++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    while (extra-- > 0 && at_ < text_.size()) {
      code = (code << 6) | (static_cast<unsigned char>(text_[at_++]) & 0x3F);
    }
    return code;
  }

  bool ReadEscape(Token& token, std::string& error) {
    const char c = text_[at_++];
    switch (c) {
      case 'n':
        AppendCodePoint('\n', token.text, token.utf16);
        return true;
      case 'r':
        AppendCodePoint('\r', token.text, token.utf16);
        return true;
      case 't':
        AppendCodePoint('\t', token.text, token.utf16);
        return true;
      case 'a':
        AppendCodePoint('\a', token.text, token.utf16);
        return true;
      case '\\':
      case '"':
        AppendCodePoint(static_cast<unsigned char>(c), token.text, token.utf16);
        return true;
      case 'x':
      case 'X': {
        // Two hex digits at most, as windres reads narrow strings.
        uint32_t code = 0;
        int digits = 0;
        while (digits < 2 && at_ < text_.size() &&
               std::isxdigit(static_cast<unsigned char>(text_[at_]))) {
          code = code * 16 + HexValue(text_[at_++]);
          ++digits;
        }
        if (digits == 0) break;
        AppendCodePoint(code, token.text, token.utf16);
        return true;
      }
      default:
        if (c >= '0' && c <= '7') {
          uint32_t code = static_cast<uint32_t>(c - '0');
          for (int digits = 1;
               digits < 3 && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '7';
               ++digits) {
            code = code * 8 + static_cast<uint32_t>(text_[at_++] - '0');
          }
          AppendCodePoint(code, token.text, token.utf16);
          return true;
        }
        break;
    }
    error = "line " + std::to_string(line_) + ": unknown escape \\" + std::string(1, c);
    return false;
  }

  bool ReadString(Token& token, std::string& error) {
    token.kind = Token::Kind::String;
    ++at_;  // the opening quote
    for (;;) {
      if (at_ >= text_.size() || text_[at_] == '\n') {
        error = "line " + std::to_string(token.line) + ": string not closed";
        return false;
      }
      if (text_[at_] == '"') {
        if (text_.compare(at_, 2, "\"\"") != 0) break;
        AppendCodePoint('"', token.text, token.utf16);
        at_ += 2;
      } else if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
        ++at_;
        if (!ReadEscape(token, error)) return false;
      } else {
        AppendCodePoint(ReadCharacter(), token.text, token.utf16);
      }
    }
    ++at_;  // the closing quote
    return true;
  }

  // A comment line for the translators, and the lines that follow it until the next token.
  void KeepNote(const std::string& comment) {
    const size_t first = comment.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const std::string line = comment.substr(first);
    if (note_.empty() && line.rfind("TRANSLATORS:", 0) != 0) return;
    note_ += note_.empty() ? line : "\n" + line;
  }

  const std::string& text_;
  size_t at_ = 0;
  int line_ = 1;
  std::string note_;
};

bool IsLoadOption(const std::string& word) {
  static const std::set<std::string> kOptions = {"PRELOAD",  "LOADONCALL",  "FIXED",
                                                 "MOVEABLE", "DISCARDABLE", "PURE",
                                                 "IMPURE",   "SHARED",      "NONSHARED"};
  return kOptions.count(Upper(word)) != 0;
}

// A decimal or 0x number that fits a 16-bit resource number.
bool ParseNumber(const std::string& word, uint16_t& number) {
  if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0]))) return false;
  size_t used = 0;
  unsigned long value;
  try {
    value = std::stoul(word, &used, 0);
  } catch (...) {
    return false;
  }
  if (used != word.size() || value > 0xFFFF) return false;
  number = static_cast<uint16_t>(value);
  return true;
}

class Parser {
 public:
  // `language` is the language of the resources read next, kept across included files.
  Parser(const std::string& text, const std::string& includeFolder, bool followIncludes,
         Script& script, std::string& error, uint16_t& language)
      : lexer_(text),
        includeFolder_(includeFolder),
        followIncludes_(followIncludes),
        script_(script),
        error_(error),
        language_(language) {}

  bool Parse() {
    if (!Advance()) return false;
    while (token_.kind != Token::Kind::End) {
      if (token_.kind != Token::Kind::Word) return Fail("expected a resource name or STRINGTABLE");
      const std::string word = Upper(token_.text);
      const bool ok = word == "STRINGTABLE" ? StringTable()
                      : word == "LANGUAGE"  ? Language()
                      : word == "#INCLUDE"  ? Include()
                      : word == "#PRAGMA"   ? Pragma()
                                            : FileLine();
      if (!ok) return false;
    }
    return true;
  }

 private:
  bool Advance() {
    lastLine_ = token_.line;
    return lexer_.Next(token_, error_);
  }

  bool Fail(const std::string& what) {
    const int line = token_.kind == Token::Kind::End ? lastLine_ : token_.line;
    error_ = "line " + std::to_string(line) + ": " + what;
    if (token_.kind == Token::Kind::End) {
      error_ += " at the end of the script";
    } else {
      error_ += ", found '" + token_.text + "'";
    }
    return false;
  }

  bool SkipLoadOptions() {
    while (token_.kind == Token::Kind::Word && IsLoadOption(token_.text)) {
      if (!Advance()) return false;
    }
    return true;
  }

  // LANGUAGE primary, sub: MAKELANGID(primary, sub) for what follows.
  bool Language() {
    uint16_t primary = 0, sub = 0;
    if (!Advance()) return false;
    if (token_.kind != Token::Kind::Word || !ParseNumber(token_.text, primary) || primary > 0x3FF) {
      return Fail("expected a primary language number");
    }
    if (!Advance()) return false;
    if (token_.kind != Token::Kind::Comma) return Fail("expected a comma");
    if (!Advance()) return false;
    if (token_.kind != Token::Kind::Word || !ParseNumber(token_.text, sub) || sub > 0x3F) {
      return Fail("expected a sublanguage number");
    }
    language_ = static_cast<uint16_t>(sub << 10 | primary);
    return Advance();
  }

  bool Include() {
    if (!Advance()) return false;
    if (token_.kind != Token::Kind::String) return Fail("expected the included file's name");
    const std::string name = token_.text;
    if (!followIncludes_) return Advance();
    const std::string path = includeFolder_.empty() ? name : includeFolder_ + "/" + name;
    std::string included;
    if (!ReadWholeFile(path, included)) return Fail("cannot read the included file " + path);
    script_.includes.push_back(path);
    if (!Parser(included, includeFolder_, true, script_, error_, language_).Parse()) {
      error_ = name + ", " + error_;
      return false;
    }
    return Advance();
  }

  // #pragma code_page(65001): the script's text is UTF-8, as this parser reads it anyway.
  bool Pragma() {
    if (!Advance()) return false;
    if (token_.kind != Token::Kind::Word || token_.text != "code_page(65001)") {
      return Fail("expected code_page(65001) after #pragma");
    }
    return Advance();
  }

  bool FileLine() {
    FileResource resource;
    resource.language = language_;
    resource.line = token_.line;
    if (!ParseNumber(token_.text, resource.name.number)) {
      if (std::isdigit(static_cast<unsigned char>(token_.text[0]))) {
        return Fail("a resource number must be below 65536");
      }
      resource.name.name = token_.text;
    }
    if (!Advance()) return false;
    if (token_.kind != Token::Kind::Word) return Fail("expected a resource type");
    const std::string type = Upper(token_.text);
    if (type == "BITMAP") {
      resource.type.number = kTypeBitmap;
      resource.storage = Storage::BitmapBits;
    } else if (type == "ICON") {
      resource.type.number = kTypeGroupIcon;
    } else if (type == "CURSOR") {
      resource.type.number = kTypeGroupCursor;
    } else if (type == "RCDATA") {
      resource.type.number = kTypeRcData;
    } else if (!ParseNumber(token_.text, resource.type.number)) {
      if (std::isdigit(static_cast<unsigned char>(token_.text[0]))) {
        return Fail("a resource type number must be below 65536");
      }
      resource.type.name = token_.text;
    }
    if (!Advance() || !SkipLoadOptions()) return false;
    if (token_.kind != Token::Kind::String && token_.kind != Token::Kind::Word) {
      return Fail("expected a file name");
    }
    resource.file = token_.text;
    if (!AddFile(std::move(resource))) return false;
    return Advance();
  }

  bool AddFile(FileResource resource) {
    const auto sameKey = [](const ResourceId& a, const ResourceId& b) {
      return a.number == b.number && Upper(a.name) == Upper(b.name);
    };
    for (const FileResource& other : script_.files) {
      if (sameKey(other.type, resource.type) && sameKey(other.name, resource.name) &&
          other.language == resource.language) {
        error_ = "line " + std::to_string(resource.line) +
                 ": resource defined again (first on line " + std::to_string(other.line) + ")";
        return false;
      }
    }
    script_.files.push_back(std::move(resource));
    return true;
  }

  bool StringTable() {
    if (!Advance() || !SkipLoadOptions()) return false;
    const bool braces = token_.kind == Token::Kind::OpenBrace;
    if (!braces && !(token_.kind == Token::Kind::Word && Upper(token_.text) == "BEGIN")) {
      return Fail("expected BEGIN after STRINGTABLE");
    }
    if (!Advance()) return false;
    for (;;) {
      if (braces ? token_.kind == Token::Kind::CloseBrace
                 : token_.kind == Token::Kind::Word && Upper(token_.text) == "END") {
        return Advance();
      }
      StringEntry entry;
      entry.language = language_;
      entry.line = token_.line;
      entry.note = token_.note;
      if (token_.kind != Token::Kind::Word || !ParseNumber(token_.text, entry.id)) {
        return Fail(braces ? "expected a string number or }" : "expected a string number or END");
      }
      if (!Advance()) return false;
      if (token_.kind == Token::Kind::Comma && !Advance()) return false;
      if (token_.kind != Token::Kind::String) return Fail("expected the string's text");
      entry.text = token_.utf16;
      entry.utf8 = token_.text;
      for (const StringEntry& other : script_.strings) {
        if (other.id == entry.id && other.language == entry.language) {
          error_ = "line " + std::to_string(entry.line) + ": string " + std::to_string(entry.id) +
                   " defined again (first on line " + std::to_string(other.line) + ")";
          return false;
        }
      }
      script_.strings.push_back(std::move(entry));
      if (!Advance()) return false;
    }
  }

  Lexer lexer_;
  const std::string& includeFolder_;
  const bool followIncludes_;
  Script& script_;
  std::string& error_;
  uint16_t& language_;
  Token token_;
  int lastLine_ = 1;  // of the token before token_
};

}  // namespace

bool ParseScript(const std::string& text, const std::string& includeFolder, Script& script,
                 std::string& error, bool followIncludes) {
  script = Script();
  uint16_t language = kEnglishUs;
  return Parser(text, includeFolder, followIncludes, script, error, language).Parse();
}

bool ParseScriptFile(const std::string& path, const std::string& includeFolder, Script& script,
                     std::string& error, bool followIncludes) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    error = "cannot read the script";
    return false;
  }
  return ParseScript(text, includeFolder, script, error, followIncludes);
}

}  // namespace rc
