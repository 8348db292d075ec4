// The owner of a window shown while a program prints: its active window, which it has disabled.
// A window that goes while its owner is disabled passes the activation on to another
// application, as on Windows, and the program's keys go with it; so the owner is enabled while
// the window is shown, for the dialog or message box to disable and enable again, and then
// disabled as it was.
#pragma once

#include "platform/user/user.h"

namespace comdlg {

class PrintingOwner {
 public:
  PrintingOwner();
  ~PrintingOwner();
  PrintingOwner(const PrintingOwner&) = delete;
  PrintingOwner& operator=(const PrintingOwner&) = delete;

  HWND Get() const { return owner_; }

 private:
  HWND owner_;
  bool disabled_;
};

}  // namespace comdlg
