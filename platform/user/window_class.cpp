// RegisterClassExA and the class table.
#include "platform/user/window_class.h"

#include <strings.h>

#include <memory>

#include "platform/kernel/errors.h"

namespace user {
namespace {

constexpr ATOM kDialogAtom = 0x8002;

struct ClassTable {
  std::vector<std::unique_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
};

const WindowClass* Register(ClassTable& table, const WNDCLASSEXA& description, ATOM atom) {
  auto added = std::make_unique<WindowClass>();
  added->name = description.lpszClassName;
  added->atom = atom;
  added->style = description.style;
  added->proc = description.lpfnWndProc;
  added->windowExtra = description.cbWndExtra;
  added->instance = description.hInstance;
  added->icon = description.hIcon;
  added->cursor = description.hCursor;
  added->background = description.hbrBackground;
  table.classes.push_back(std::move(added));
  return table.classes.back().get();
}

void RegisterSystemClass(ClassTable& table, const char* name, ATOM atom, UINT style, WNDPROC proc,
                         int windowExtra) {
  WNDCLASSEXA description = {};
  description.cbSize = sizeof description;
  description.style = style | CS_GLOBALCLASS;
  description.lpfnWndProc = proc;
  description.cbWndExtra = windowExtra;
  description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  description.lpszClassName = name;
  Register(table, description, atom);
}

ClassTable& Table() {
  static ClassTable* const table = [] {
    auto* made = new ClassTable();
    RegisterSystemClass(*made, "button", 0x0080, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                        ButtonWndProc, sizeof(LONG_PTR));
    RegisterSystemClass(*made, "static", 0x0082, 0, StaticWndProc, 0);
    RegisterSystemClass(*made, "#32770", kDialogAtom, CS_SAVEBITS | CS_DBLCLKS, DefDlgProcA,
                        DLGWINDOWEXTRA);
    return made;
  }();
  return *table;
}

}  // namespace

const WindowClass* FindClass(LPCSTR nameOrAtom) {
  if (nameOrAtom == nullptr) return nullptr;
  for (const auto& windowClass : Table().classes) {
    if (IS_INTRESOURCE(nameOrAtom)) {
      if (windowClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom))) {
        return windowClass.get();
      }
    } else if (strcasecmp(windowClass->name.c_str(), nameOrAtom) == 0) {
      return windowClass.get();
    }
  }
  return nullptr;
}

}  // namespace user

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA) || wc->lpszClassName == nullptr ||
      IS_INTRESOURCE(wc->lpszClassName) || wc->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (user::FindClass(wc->lpszClassName) != nullptr) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  user::ClassTable& table = user::Table();
  return user::Register(table, *wc, table.nextAtom++)->atom;
}
