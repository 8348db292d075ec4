// LoadCursorA, LoadIconA, SetCursor, GetCursor, DestroyCursor.
#include "platform/user/cursor.h"

#include <cctype>
#include <map>
#include <string>

#include "platform/kernel/errors.h"
#include "platform/kernel/resources.h"
#include "platform/user/icon_file.h"

namespace user {
namespace {

// Cursors and icons loaded from resources are shared, as LoadCursor and LoadIcon make them on
// Windows: loading the same name again gives the same handle, and they live until the process
// ends.
struct Entry {
  host::CursorShape shape;
  host::CursorImage icon;
};

struct CursorTable {
  std::map<uintptr_t, Entry> entries;
  std::map<std::pair<HINSTANCE, std::string>, uintptr_t> byName;
  uintptr_t lastHandle = 0x7E000000;
  HCURSOR current = nullptr;
};

CursorTable& Table() {
  static CursorTable table;
  return table;
}

// Resource names compare without regard to case.
std::string NameKey(LPCSTR name, bool cursor) {
  std::string key = cursor ? "cursor:" : "icon:";
  if (IS_INTRESOURCE(name)) return key + "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  for (const char* at = name; *at != '\0'; ++at) {
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
  }
  return key;
}

uintptr_t AddEntry(const Entry& entry) {
  CursorTable& table = Table();
  table.entries[++table.lastHandle] = entry;
  return table.lastHandle;
}

// The shared handle for (module, name), made by `make` the first time; 0 when that fails.
template <typename Make>
uintptr_t Shared(HINSTANCE module, const std::string& key, Make make) {
  CursorTable& table = Table();
  auto found = table.byName.find({module, key});
  if (found != table.byName.end()) return found->second;
  Entry entry;
  if (!make(entry)) return 0;
  const uintptr_t handle = AddEntry(entry);
  table.byName[{module, key}] = handle;
  return handle;
}

bool ReadResource(HINSTANCE module, LPCSTR name, bool cursor, host::CursorImage& image) {
  HRSRC found = FindResourceA(module, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
  if (found == nullptr) return false;
  const void* data = LockResource(LoadResource(module, found));
  return ReadIconFile(static_cast<const unsigned char*>(data), SizeofResource(module, found),
                      cursor, image);
}

HCURSOR SystemCursor(LPCSTR id, host::CursorShape::Kind kind) {
  const uintptr_t handle = Shared(nullptr, NameKey(id, true), [kind](Entry& entry) {
    entry.shape.kind = kind;
    return true;
  });
  return reinterpret_cast<HCURSOR>(handle);
}

}  // namespace

void ShowIconOnHost(HICON icon) {
  auto found = Table().entries.find(reinterpret_cast<uintptr_t>(icon));
  if (found == Table().entries.end() || found->second.icon.pixels.empty()) return;
  host::TheDisplay().SetIcon(found->second.icon);
}

}  // namespace user

// A resource cursor is read from its .cur file: a 32 x 32 two-colour image with its hot spot
// (test: Cursor.ResourceCursorIsReadFromItsCurFile).
HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  if (hInstance == nullptr) {
    if (lpCursorName == IDC_ARROW)
      return user::SystemCursor(IDC_ARROW, host::CursorShape::Kind::Arrow);
    if (lpCursorName == IDC_WAIT)
      return user::SystemCursor(IDC_WAIT, host::CursorShape::Kind::Wait);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const uintptr_t handle =
      user::Shared(hInstance, user::NameKey(lpCursorName, true), [&](user::Entry& entry) {
        host::CursorImage image;
        if (!user::ReadResource(hInstance, lpCursorName, true, image)) return false;
        entry.shape.kind = host::CursorShape::Kind::Image;
        entry.shape.image = host::TheDisplay().CreateCursorImage(image);
        return entry.shape.image != 0;
      });
  if (handle == 0) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return reinterpret_cast<HCURSOR>(handle);
}

// The system icons have no image here; the host window keeps its own.
HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  const uintptr_t handle =
      user::Shared(hInstance, user::NameKey(lpIconName, false), [&](user::Entry& entry) {
        return hInstance == nullptr || user::ReadResource(hInstance, lpIconName, false, entry.icon);
      });
  if (handle == 0) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return reinterpret_cast<HICON>(handle);
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor) {
  user::CursorTable& table = user::Table();
  const HCURSOR old = table.current;
  if (hCursor == old) return old;
  host::CursorShape shape;
  shape.kind = host::CursorShape::Kind::Hidden;
  if (hCursor != nullptr) {
    auto found = table.entries.find(reinterpret_cast<uintptr_t>(hCursor));
    if (found == table.entries.end()) return old;
    shape = found->second.shape;
  }
  table.current = hCursor;
  host::TheDisplay().ShowCursor(shape);
  return old;
}

HCURSOR WINAPI GetCursor() { return user::Table().current; }

// Cursors are shared: destroying one leaves it usable, as Windows does with shared cursors.
BOOL WINAPI DestroyCursor(HCURSOR hCursor) {
  if (user::Table().entries.count(reinterpret_cast<uintptr_t>(hCursor)) == 0) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  return TRUE;
}
