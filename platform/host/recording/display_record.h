// What the recording backend's display keeps of the screen, the cursor and the host window, for
// tests; it takes input through Display::PostEvent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/display.h"

namespace host {

// The recording backend's view for tests; null unless that backend is in use.
class RecordingDisplay : public Display {
 public:
  virtual std::vector<uint32_t> LastFrame() const = 0;  // empty before the first present
  virtual int PresentCount() const = 0;
  virtual CursorShape CurrentCursor() const = 0;
  virtual CursorImage CursorImageOf(int image) const = 0;
  virtual CursorImage Icon() const = 0;  // empty before SetIcon
  virtual std::string Title() const = 0;
  virtual bool IsFullScreen() const = 0;
  virtual bool IsInputKept() const = 0;  // ClipCursor's keep
  virtual bool IsVisible() const = 0;
  virtual bool IsMinimised() const = 0;
};
RecordingDisplay* Recording();

}  // namespace host
