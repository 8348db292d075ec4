// What the family chose on the command line, read by the entry point before WinMain and kept for
// the MIDI outputs.
#pragma once

namespace host {

struct LaunchOptions {
  bool music = true;  // false: no MIDI output device is offered
};

LaunchOptions& Options();

}  // namespace host
