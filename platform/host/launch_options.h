// What the family chose on the command line, read by the entry point before WinMain and kept for
// the display and the MIDI outputs.
#pragma once

namespace host {

struct LaunchOptions {
  bool window = false;  // a window of the screen's size instead of full screen
  bool music = true;    // false: no MIDI output device is offered
};

LaunchOptions& Options();

}  // namespace host
