// A pointer and a keyboard for a wlroots compositor that has no input devices: one virtual
// pointer and one virtual keyboard (with the standard US layout, so that key codes are a real
// keyboard's), held for as long as the tool runs. Commands come one a line on standard input,
// each answered with "ok" once the compositor has handled it:
//   move X Y WIDTH HEIGHT   the pointer to (X, Y) of a WIDTH x HEIGHT grid over the whole layout
//   press | release         the left button
//   key NAME                a key down and up, NAME an XKB key symbol ("Return", "Next", "q")
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

#include "virtual-keyboard-client-protocol.h"
#include "virtual-pointer-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void Announce(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  Globals& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals.seat == nullptr) {
    globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals.pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    globals.keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
}

void Withdraw(void*, wl_registry*, uint32_t) {}

uint32_t Milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The US layout, handed to the compositor as the virtual keyboard's keymap.
class Layout {
 public:
  Layout() {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    if (context_ != nullptr)
      keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  }
  ~Layout() {
    if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
    if (context_ != nullptr) xkb_context_unref(context_);
  }
  bool Ready() const { return keymap_ != nullptr; }

  bool SendTo(zwp_virtual_keyboard_v1* keyboard) const {
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = std::strlen(text) + 1;
    const int file = memfd_create("keymap", MFD_CLOEXEC);
    const bool written = file >= 0 && write(file, text, size) == static_cast<ssize_t>(size);
    std::free(text);
    if (written)
      zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, file, size);
    if (file >= 0) close(file);
    return written;
  }

  // The evdev code of the key that gives `name` without modifiers, or -1.
  int CodeOf(const std::string& name) const {
    const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (wanted == XKB_KEY_NoSymbol) return -1;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_);
         code <= xkb_keymap_max_keycode(keymap_); ++code) {
      const xkb_keysym_t* symbols = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &symbols);
      for (int i = 0; i < count; ++i) {
        if (symbols[i] == wanted) return static_cast<int>(code) - 8;
      }
    }
    return -1;
  }

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
};

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wayland_input: no Wayland display\n");
    return 1;
  }
  Globals globals;
  const wl_registry_listener listener = {Announce, Withdraw};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &globals);
  wl_display_roundtrip(display);
  Layout layout;
  if (globals.seat == nullptr || globals.pointers == nullptr || globals.keyboards == nullptr ||
      !layout.Ready()) {
    std::fprintf(stderr, "wayland_input: the compositor offers no virtual pointer or keyboard\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
  zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
  if (!layout.SendTo(keyboard)) return 1;
  wl_display_roundtrip(display);
  std::cout << "ok" << std::endl;

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    bool done = true;
    if (command == "move") {
      uint32_t x = 0, y = 0, width = 0, height = 0;
      done = static_cast<bool>(words >> x >> y >> width >> height);
      if (done) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, Milliseconds(), x, y, width, height);
        zwlr_virtual_pointer_v1_frame(pointer);
      }
    } else if (command == "press" || command == "release") {
      zwlr_virtual_pointer_v1_button(
          pointer, Milliseconds(), BTN_LEFT,
          command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (command == "key") {
      std::string name;
      words >> name;
      const int code = layout.CodeOf(name);
      done = code >= 0;
      if (done) {
        zwp_virtual_keyboard_v1_key(keyboard, Milliseconds(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
        wl_display_roundtrip(display);
        zwp_virtual_keyboard_v1_key(keyboard, Milliseconds(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
      }
    } else {
      done = false;
    }
    if (wl_display_roundtrip(display) < 0) return 1;
    std::cout << (done ? "ok" : "failed: " + line) << std::endl;
  }
  wl_display_disconnect(display);
  return 0;
}
