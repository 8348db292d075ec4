// The dialog manager: DialogBoxIndirectParamA, EndDialog, DefDlgProcA, GetDialogBaseUnits.
#include <map>

#include "platform/gdi/display.h"
#include "platform/host/display.h"
#include "platform/kernel/errors.h"
#include "platform/user/dialog_template.h"
#include "platform/user/keyboard.h"
#include "platform/user/window_list.h"

namespace user {
namespace {

// The system font's base units, with which dialog units become pixels.
constexpr WORD kBaseX = 8;
constexpr WORD kBaseY = 16;

struct DialogState {
  bool ended = false;
  INT_PTR result = 0;
  HWND owner = nullptr;
  bool ownerDisabledHere = false;
  HWND savedFocus = nullptr;
};

std::map<HWND, DialogState>& Dialogs() {
  static std::map<HWND, DialogState> dialogs;
  return dialogs;
}

DialogState* StateOf(HWND dialog) {
  auto found = Dialogs().find(dialog);
  return found == Dialogs().end() ? nullptr : &found->second;
}

// units x base / divisor, rounded as MulDiv rounds.
int ToPixels(int units, int base, int divisor) {
  const long long product = static_cast<long long>(units) * base;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

bool IsInDialog(HWND dialog, HWND window) {
  const Window* found = Find(window);
  const Window* dialogWindow = Find(dialog);
  return found != nullptr && dialogWindow != nullptr && IsAncestor(*dialogWindow, *found);
}

bool CanTakeFocus(const Window& control) {
  return (control.style & WS_VISIBLE) != 0 && (control.style & WS_DISABLED) == 0;
}

// The next (or previous) visible, enabled WS_TABSTOP control after `from`, going round; null
// when the dialog has none.
HWND NextTabStop(HWND dialog, HWND from, bool previous) {
  const Window* window = Find(dialog);
  if (window == nullptr) return nullptr;
  std::vector<HWND> stops;
  for (HWND child : window->children) {
    const Window* control = Find(child);
    if (control != nullptr && (control->style & WS_TABSTOP) != 0 && CanTakeFocus(*control)) {
      stops.push_back(child);
    }
  }
  if (stops.empty()) return nullptr;
  // children run from the top of the Z order; the tab order is creation order, the reverse
  std::vector<HWND> order(stops.rbegin(), stops.rend());
  for (size_t index = 0; index < order.size(); ++index) {
    if (order[index] != from) continue;
    const size_t count = order.size();
    return order[previous ? (index + count - 1) % count : (index + 1) % count];
  }
  return previous ? order.back() : order.front();
}

HWND CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& description) {
  for (const DialogItem& item : description.items) {
    const std::string className = ControlClassName(item.windowClass);
    const std::string text = item.title.isOrdinal ? std::string() : item.title.text;
    HWND control =
        CreateWindowExA(item.exStyle, className.c_str(), text.c_str(), item.style | WS_CHILD,
                        ToPixels(item.x, kBaseX, 4), ToPixels(item.y, kBaseY, 8),
                        ToPixels(item.cx, kBaseX, 4), ToPixels(item.cy, kBaseY, 8), dialog,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
    if (control == nullptr && (description.style & DS_NOFAILCREATE) == 0) return nullptr;
  }
  return dialog;
}

// The dialog window and its controls, then WM_INITDIALOG; a TRUE answer puts the focus on the
// first tab stop.
HWND CreateDialogWindow(HINSTANCE instance, const DialogTemplate& description, HWND owner,
                        DLGPROC proc, LPARAM parameter) {
  int x = ToPixels(description.x, kBaseX, 4);
  int y = ToPixels(description.y, kBaseY, 8);
  const int width = ToPixels(description.cx, kBaseX, 4);
  const int height = ToPixels(description.cy, kBaseY, 8);
  if (const Window* ownerWindow = Find(owner);
      ownerWindow != nullptr && (description.style & DS_ABSALIGN) == 0) {
    const POINT origin = ClientOrigin(*ownerWindow);
    x += origin.x;
    y += origin.y;
  }
  if ((description.style & DS_CENTER) != 0) {
    x = (host::kDisplayWidth - width) / 2;
    y = (host::kDisplayHeight - height) / 2;
  }
  std::string className;
  LPCSTR windowClass = WC_DIALOG;
  if (description.windowClass.isOrdinal) {
    windowClass = MAKEINTATOM(description.windowClass.ordinal);
  } else if (!description.windowClass.text.empty()) {
    className = description.windowClass.text;
    windowClass = className.c_str();
  }
  const std::string title = description.title.isOrdinal ? std::string() : description.title.text;
  HWND dialog = CreateWindowExA(description.exStyle, windowClass, title.c_str(),
                                description.style & ~WS_VISIBLE, x, y, width, height, owner,
                                nullptr, instance, reinterpret_cast<LPVOID>(parameter));
  if (dialog == nullptr) return nullptr;
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  Dialogs()[dialog].owner = owner;
  if (CreateControls(dialog, instance, description) == nullptr) {
    DestroyWindow(dialog);
    return nullptr;
  }
  HWND focus = NextTabStop(dialog, nullptr, false);
  if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), parameter) != 0 &&
      IsWindow(dialog)) {
    focus = NextTabStop(dialog, nullptr, false);
    if (focus != nullptr) SetFocus(focus);
  }
  return IsWindow(dialog) ? dialog : nullptr;
}

// Enter gives IDOK (or clicks the focused push button), Escape IDCANCEL, both with a high word
// of 0; Tab moves between tab stops (test: Dialog.EnterAndEscapeEndItWithIdokAndIdcancel).
bool HandleDialogKey(HWND dialog, const MSG& message) {
  if (message.message != WM_KEYDOWN || !IsInDialog(dialog, message.hwnd)) return false;
  const LRESULT code =
      SendMessageA(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  if ((code & DLGC_WANTALLKEYS) != 0) return false;
  switch (message.wParam) {
    case VK_RETURN:
      if (message.hwnd != dialog && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(message.hwnd), BN_CLICKED),
                     reinterpret_cast<LPARAM>(message.hwnd));
      } else {
        SendMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      }
      return true;
    case VK_ESCAPE:
      SendMessageA(dialog, WM_COMMAND, IDCANCEL,
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return true;
    case VK_TAB:
      if ((code & DLGC_WANTTAB) != 0) return false;
      if (HWND next = NextTabStop(dialog, GetFocus(), IsKeyDown(VK_SHIFT))) SetFocus(next);
      return true;
  }
  return false;
}

// Runs until EndDialog; a WM_QUIT ends it too and is posted again for the caller's loop.
INT_PTR RunModalLoop(HWND dialog) {
  for (;;) {
    const DialogState* state = StateOf(dialog);
    if (state == nullptr || state->ended || !IsWindow(dialog)) break;
    MSG message;
    if (!GetMessageA(&message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (HandleDialogKey(dialog, message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  const DialogState* state = StateOf(dialog);
  const bool ended = state != nullptr && state->ended;
  const INT_PTR result = ended ? state->result : -1;
  if (!ended) EndDialog(dialog, -1);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

// The messages whose dialog procedure result is the window procedure's result; for the others
// it is DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
  return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// An unhandled WM_ERASEBKGND fills with the WM_CTLCOLORDLG brush, the dialog colour by default
// (test: Dialog.AnUnhandledEraseFillsWithTheDialogColour).
LRESULT EraseDialog(HWND dialog, HDC dc) {
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
      dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
  if (brush == nullptr) brush = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(dc, &client, brush);
  return 1;
}

void RestoreFocus(HWND dialog) {
  DialogState* state = StateOf(dialog);
  if (state == nullptr || state->ended) return;
  HWND focus = IsInDialog(dialog, state->savedFocus) && state->savedFocus != dialog
                   ? state->savedFocus
                   : NextTabStop(dialog, nullptr, false);
  if (focus != nullptr) SetFocus(focus);
}

}  // namespace
}  // namespace user

LONG WINAPI GetDialogBaseUnits() { return MAKELONG(user::kBaseX, user::kBaseY); }

// The owner is disabled while the dialog runs and enabled again before the dialog goes; -1 when
// the template cannot be read or the dialog not created (tests: DialogTemplate, Dialog).
INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  user::DialogTemplate description;
  if (!user::ParseDialogTemplate(hDialogTemplate, description)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  HWND owner = nullptr;
  if (user::Window* parent = user::Find(hWndParent)) owner = user::Root(*parent).handle;
  const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  HWND dialog = user::CreateDialogWindow(hInstance, description, owner, lpDialogFunc, dwInitParam);
  if (dialog == nullptr) {
    if (disableOwner) EnableWindow(owner, TRUE);
    return -1;
  }
  user::DialogState* state = user::StateOf(dialog);
  state->ownerDisabledHere = disableOwner;
  if (!state->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  return user::RunModalLoop(dialog);
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
  user::DialogState* state = user::StateOf(hDlg);
  if (state == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  state->result = nResult;
  state->ended = true;
  const HWND owner = state->owner;
  if (state->ownerDisabledHere && IsWindow(owner)) EnableWindow(owner, TRUE);
  state->ownerDisabledHere = false;
  if (user::IsInDialog(hDlg, GetFocus())) SetFocus(hDlg);
  ShowWindow(hDlg, SW_HIDE);
  PostMessageA(hDlg, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC));
  if (proc != nullptr) {
    SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
    if (handled != 0) {
      if (user::ReturnsDirectly(Msg) || !IsWindow(hDlg)) return handled;
      return GetWindowLongPtrA(hDlg, DWLP_MSGRESULT);
    }
  }
  switch (Msg) {
    case WM_ERASEBKGND:
      return user::EraseDialog(hDlg, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
      PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
      return 0;
    case WM_ACTIVATE:
      if (user::DialogState* state = user::StateOf(hDlg)) {
        if (LOWORD(wParam) == WA_INACTIVE) {
          if (user::IsInDialog(hDlg, GetFocus())) state->savedFocus = GetFocus();
        } else {
          user::RestoreFocus(hDlg);
        }
      }
      return 0;
    case WM_SETFOCUS:
      user::RestoreFocus(hDlg);
      return 0;
    case WM_NCDESTROY:
      if (user::DialogState* state = user::StateOf(hDlg)) {
        if (state->ownerDisabledHere && IsWindow(state->owner)) EnableWindow(state->owner, TRUE);
      }
      user::Dialogs().erase(hDlg);
      return 0;
  }
  return DefWindowProcA(hDlg, Msg, wParam, lParam);
}
