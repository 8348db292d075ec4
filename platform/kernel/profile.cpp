#include "platform/kernel/profile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"

namespace {

struct Entry {
  std::string key;
  std::optional<std::string> value;  // none for a line without '='
};

struct Section {
  std::string name;
  std::vector<Entry> entries;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::string> FileText(LPCSTR path) {
  HANDLE file =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string text;
  char block[4096];
  DWORD read = 0;
  while (ReadFile(file, block, sizeof block, &read, nullptr) && read > 0) text.append(block, read);
  CloseHandle(file);
  return text;
}

// Sections in the order of the file; lines before the first section belong to none.
std::vector<Section> Parse(std::string_view text) {
  std::vector<Section> sections;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      sections.push_back({std::string(Trimmed(line.substr(1, close - 1))), {}});
      continue;
    }
    if (sections.empty()) continue;
    const size_t equals = line.find('=');
    Entry entry{std::string(Trimmed(line.substr(0, equals))), std::nullopt};
    if (equals != std::string_view::npos) entry.value = Trimmed(line.substr(equals + 1));
    sections.back().entries.push_back(std::move(entry));
  }
  return sections;
}

// Windows drops one pair of matching quotes around a value (profile_test, QuotesAroundAValue).
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

DWORD CopyValue(std::string_view value, LPSTR buffer, DWORD size) {
  if (size == 0) return 0;
  const DWORD copied = static_cast<DWORD>(std::min<size_t>(value.size(), size - 1));
  std::memcpy(buffer, value.data(), copied);
  buffer[copied] = '\0';
  return copied;
}

// Names each ended by a null, the list by a second one. A list that does not fit ends with as
// much of a name as fits and its null, and the count is then size - 2 (profile_test,
// KeyNamesOfASection).
DWORD CopyNames(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size) {
  if (size == 0) return 0;
  DWORD at = 0;
  for (std::string_view name : names) {
    if (at + name.size() + 2 > size) {
      const DWORD room = at + 2 <= size ? size - 2 - at : 0;
      std::memcpy(buffer + at, name.data(), room);
      buffer[at + room] = '\0';
      return size < 2 ? 0 : size - 2;
    }
    std::memcpy(buffer + at, name.data(), name.size());
    at += static_cast<DWORD>(name.size());
    buffer[at++] = '\0';
  }
  buffer[at] = '\0';
  return at;
}

const Section* Find(const std::vector<Section>& sections, std::string_view name) {
  for (const Section& section : sections) {
    if (SameName(section.name, name)) return &section;
  }
  return nullptr;
}

}  // namespace

// A missing file, section or key gives the default with its trailing blanks removed
// (profile_test, DefaultsWhereNothingIsFound); names are matched without regard to case and the
// first of two equal keys wins (profile_test, LookUpIgnoresCase).
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR path) {
  std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  if (section == nullptr || buffer == nullptr) return CopyValue(fallback, buffer, size);
  const std::optional<std::string> text = FileText(path);
  const std::vector<Section> sections = text ? Parse(*text) : std::vector<Section>{};
  const Section* found = Find(sections, section);
  if (key == nullptr) {
    // Comment lines, which start with ';', are no keys.
    std::vector<std::string_view> names;
    if (found != nullptr) {
      for (const Entry& entry : found->entries) {
        if (!entry.key.empty() && entry.key.front() != ';') names.push_back(entry.key);
      }
    }
    return CopyNames(names, buffer, size);
  }
  if (found != nullptr) {
    for (const Entry& entry : found->entries) {
      if (SameName(entry.key, key))
        return CopyValue(Unquoted(entry.value.value_or("")), buffer, size);
    }
  }
  return CopyValue(fallback, buffer, size);
}

// Read as a number in base 10, or 16 after "0x", up to the first other character; a value that
// does not start with a digit is 0 (profile_test, NumbersAsWindowsReadsThem).
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR path) {
  char value[64];
  if (GetPrivateProfileStringA(section, key, "", value, sizeof value, path) == 0) {
    return static_cast<UINT>(defaultValue);
  }
  std::string_view text = Trimmed(value);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  unsigned base = 10;
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  UINT number = 0;
  for (char c : text) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : -1;
    if (digit < 0) break;
    number = number * base + static_cast<UINT>(digit);
  }
  return negative ? 0u - number : number;
}
