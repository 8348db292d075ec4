#include "platform/user/window_list.h"

#include <unistd.h>

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace user {
namespace {

struct WindowTable {
  std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevels;
  uint32_t lastSerial = 0;
  std::mutex liveMutex;  // guards `live`, which other threads read
  std::unordered_set<uintptr_t> live;
};

WindowTable& Table() {
  static WindowTable* const table = new WindowTable();
  return *table;
}

// Handles fit in 32 bits and carry a tag of the process, so that a handle from another running
// copy is not taken for one of ours.
HWND NewHandle() {
  WindowTable& table = Table();
  static const uint32_t processTag = (static_cast<uint32_t>(getpid()) % 0x7FFF + 1) << 16;
  for (;;) {
    table.lastSerial = table.lastSerial % 0xFFFF + 1;
    uintptr_t value = processTag | table.lastSerial;
    if (table.windows.count(value) == 0) return reinterpret_cast<HWND>(value);
  }
}

bool Contains(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

Window* DeepestAt(Window& window, POINT screen) {
  if ((window.style & WS_DISABLED) != 0) return &window;
  for (HWND childHandle : window.children) {
    Window* child = Find(childHandle);
    if (child == nullptr || (child->style & WS_VISIBLE) == 0) continue;
    if (Contains(ScreenRect(*child), screen)) return DeepestAt(*child, screen);
  }
  return &window;
}

}  // namespace

Window* Find(HWND handle) {
  auto& windows = Table().windows;
  auto found = windows.find(reinterpret_cast<uintptr_t>(handle));
  return found == windows.end() ? nullptr : found->second.get();
}

Window& Add(std::unique_ptr<Window> window) {
  window->handle = NewHandle();
  Window& added = *window;
  const uintptr_t value = reinterpret_cast<uintptr_t>(added.handle);
  WindowTable& table = Table();
  table.windows[value] = std::move(window);
  std::lock_guard<std::mutex> lock(table.liveMutex);
  table.live.insert(value);
  return added;
}

void Remove(HWND handle) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  WindowTable& table = Table();
  table.windows.erase(value);
  std::lock_guard<std::mutex> lock(table.liveMutex);
  table.live.erase(value);
}

bool IsLiveHandle(HWND handle) {
  WindowTable& table = Table();
  std::lock_guard<std::mutex> lock(table.liveMutex);
  return table.live.count(reinterpret_cast<uintptr_t>(handle)) != 0;
}

std::vector<HWND>& TopLevels() { return Table().topLevels; }

std::vector<HWND>& Siblings(const Window& window) {
  Window* parent = Parent(window);
  return parent != nullptr ? parent->children : TopLevels();
}

Window* Parent(const Window& window) { return Find(window.parent); }

Window& Root(Window& window) {
  Window* root = &window;
  while (Window* parent = Parent(*root)) root = parent;
  return *root;
}

bool IsAncestor(const Window& ancestor, const Window& window) {
  for (const Window* at = &window; at != nullptr; at = Parent(*at)) {
    if (at == &ancestor) return true;
  }
  return false;
}

RECT ScreenRect(const Window& window) {
  RECT rect = window.rect;
  for (const Window* parent = Parent(window); parent != nullptr; parent = Parent(*parent)) {
    rect.left += parent->rect.left;
    rect.right += parent->rect.left;
    rect.top += parent->rect.top;
    rect.bottom += parent->rect.top;
  }
  return rect;
}

POINT ClientOrigin(const Window& window) {
  RECT rect = ScreenRect(window);
  return POINT{rect.left, rect.top};
}

RECT ClientRect(const Window& window) {
  return RECT{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
}

bool IsShown(const Window& window) {
  const Window* at = &window;
  for (;;) {
    if ((at->style & WS_VISIBLE) == 0) return false;
    const Window* parent = Parent(*at);
    if (parent == nullptr) return (at->style & WS_MINIMIZE) == 0;
    at = parent;
  }
}

bool IsEnabledChain(const Window& window) {
  for (const Window* at = &window; at != nullptr; at = Parent(*at)) {
    if ((at->style & WS_DISABLED) != 0) return false;
  }
  return true;
}

void ForEachDescendant(Window& window, const std::function<void(Window&)>& visit) {
  std::vector<HWND> children = window.children;
  for (HWND childHandle : children) {
    Window* child = Find(childHandle);
    if (child == nullptr) continue;
    visit(*child);
    ForEachDescendant(*child, visit);
  }
}

void ForEachWindow(const std::function<void(Window&)>& visit) {
  std::vector<HWND> topLevels = TopLevels();
  for (HWND handle : topLevels) {
    Window* window = Find(handle);
    if (window == nullptr) continue;
    visit(*window);
    ForEachDescendant(*window, visit);
  }
}

Window* WindowAtPoint(POINT screen) {
  for (HWND handle : TopLevels()) {
    Window* window = Find(handle);
    if (window == nullptr || !IsShown(*window)) continue;
    if (Contains(ScreenRect(*window), screen)) return DeepestAt(*window, screen);
  }
  return nullptr;
}

}  // namespace user
