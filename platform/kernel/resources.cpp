#include "platform/kernel/resources.h"

#include <link.h>
#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/errors.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource_language.h"
#include "platform/kernel/resource_table.h"
#include "platform/kernel/utf8.h"

namespace {

struct Table {
  const kernel::ResourceEntry* entries;
  size_t count;
};

struct Registry {
  std::mutex mutex;
  std::vector<Table> tables;
};

Registry& Resources() {
  static Registry* registry = new Registry;  // registered from static initialisers
  return *registry;
}

// A resource name or type as Windows reads it: a number (MAKEINTRESOURCE or "#123") or a name.
struct Key {
  const char* name = nullptr;
  uint16_t id = 0;
};

Key KeyOf(LPCSTR nameOrId) {
  Key key;
  if (IS_INTRESOURCE(nameOrId)) {
    key.id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(nameOrId));
  } else if (nameOrId[0] == '#') {
    key.id = static_cast<uint16_t>(std::strtoul(nameOrId + 1, nullptr, 10));
  } else {
    key.name = nameOrId;
  }
  return key;
}

bool Matches(const Key& key, const char* entryName, uint16_t entryId) {
  if (key.name == nullptr) return entryName == nullptr && entryId == key.id;
  return entryName != nullptr && strcasecmp(entryName, key.name) == 0;
}

}  // namespace

namespace kernel {

void RegisterResources(const ResourceEntry* entries, size_t count) {
  Registry& registry = Resources();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.tables.push_back({entries, count});
}

namespace {

// Whether [start, end) lies within one read-only segment of a loaded file, whose pages come back
// from the file when dropped (where anonymous or written pages would come back as zeros).
bool InReadOnlySegment(uintptr_t start, uintptr_t end) {
  struct Range {
    uintptr_t start, end;
    bool found;
  } range{start, end, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* context) {
        Range& range = *static_cast<Range*>(context);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
          const uintptr_t first = info->dlpi_addr + segment.p_vaddr;
          if (range.start >= first && range.end <= first + segment.p_filesz) range.found = true;
        }
        return range.found ? 1 : 0;
      },
      &range);
  return range.found;
}

}  // namespace

void ReleaseResourcePages(const void* data, size_t size) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (begin + page - 1) / page * page;
  const uintptr_t end = (begin + size) / page * page;
  if (first >= end || !InReadOnlySegment(first, end)) return;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace kernel

namespace {

// The resource of `name` and `type` in the first of `languages` it is held in, or else its first
// language; null with the error set when there is none of that name and type.
HRSRC FindInLanguages(HMODULE module, LPCSTR name, LPCSTR type,
                      const std::vector<uint16_t>& languages, bool elseFirst) {
  if (!kernel::IsExecutableModule(module)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  if (name == nullptr || type == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const Key nameKey = KeyOf(name);
  const Key typeKey = KeyOf(type);
  bool typeFound = false;
  std::vector<const kernel::ResourceEntry*> found;
  Registry& registry = Resources();
  std::lock_guard<std::mutex> lock(registry.mutex);
  for (const Table& table : registry.tables) {
    for (size_t i = 0; i < table.count; ++i) {
      const kernel::ResourceEntry& entry = table.entries[i];
      if (!Matches(typeKey, entry.typeName, entry.typeId)) continue;
      typeFound = true;
      if (Matches(nameKey, entry.name, entry.id)) found.push_back(&entry);
    }
  }
  if (found.empty()) {
    SetLastError(typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  const kernel::ResourceEntry* chosen = elseFirst ? found.front() : nullptr;
  for (uint16_t language : languages) {
    const auto match = std::find_if(found.begin(), found.end(), [language](const auto* entry) {
      return entry->language == language;
    });
    if (match != found.end()) {
      chosen = *match;
      break;
    }
  }
  if (chosen == nullptr) SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
  return reinterpret_cast<HRSRC>(const_cast<kernel::ResourceEntry*>(chosen));
}

}  // namespace

// A missing type gives ERROR_RESOURCE_TYPE_NOT_FOUND and a missing name in a type that exists
// ERROR_RESOURCE_NAME_NOT_FOUND. Checked by resources_test (FindResourceErrors). Of a resource
// held in several languages, Windows takes the user's UI language, then its neutral form, then
// US English and neutral, then the first one (resources_test, ResourceInTheUsersLanguage).
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  return FindInLanguages(module, name, type, kernel::ResourceLanguages(), true);
}

// Windows takes the language asked for, then its neutral form, then neutral, and fails with
// ERROR_RESOURCE_LANG_NOT_FOUND; neutral asks for the user's language as FindResourceA does
// (resources_test, FindResourceExA).
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
  if (language == 0) return FindResourceA(module, name, type);
  return FindInLanguages(module, name, type, {language, static_cast<uint16_t>(language & 0x3FF), 0},
                         false);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (resource == nullptr) return nullptr;
  const auto* entry = reinterpret_cast<const kernel::ResourceEntry*>(resource);
  return const_cast<unsigned char*>(entry->data);
}

LPVOID LockResource(HGLOBAL resource) { return resource; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (resource == nullptr) return 0;
  return reinterpret_cast<const kernel::ResourceEntry*>(resource)->size;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

namespace {

// The UTF-8 form of UTF-16 text.
std::string Utf8(const unsigned char* utf16le, size_t units) {
  std::string text;
  for (size_t i = 0; i < units; ++i) {
    uint32_t code = utf16le[2 * i] | (utf16le[2 * i + 1] << 8);
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units) {
      const uint32_t low = utf16le[2 * i + 2] | (utf16le[2 * i + 3] << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    kernel::AppendUtf8(code, text);
  }
  return text;
}

// The length of the longest prefix of `text` of at most `limit` bytes that ends on a character.
size_t WholeCharacters(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text.size();
  size_t length = limit;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

}  // namespace

// A missing block gives 0 with ERROR_RESOURCE_NAME_NOT_FOUND; a missing string in a block that
// exists gives 0 and an empty buffer. Checked by resources_test (LoadStringA*).
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  buffer[0] = '\0';
  const WORD number = static_cast<WORD>(id);
  HRSRC block = FindResourceA(instance, MAKEINTRESOURCE((number >> 4) + 1), RT_STRING);
  if (block == nullptr) return 0;
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(instance, block)));
  const size_t size = SizeofResource(instance, block);
  size_t offset = 0;
  for (unsigned index = 0; index < 16 && offset + 2 <= size; ++index) {
    const size_t units = data[offset] | (data[offset + 1] << 8);
    offset += 2;
    if (offset + 2 * units > size) break;
    if (index == (number & 15u)) {
      const std::string text = Utf8(data + offset, units);
      const size_t length = WholeCharacters(text, static_cast<size_t>(bufferMax) - 1);
      std::memcpy(buffer, text.data(), length);
      buffer[length] = '\0';
      return static_cast<int>(length);
    }
    offset += 2 * units;
  }
  return 0;
}
