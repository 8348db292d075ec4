/*
 * Enables the active window for the object's lifetime if it was disabled; otherwise changes
 * nothing.
 */
#include "platform/comdlg/printing_owner.h"

namespace comdlg {

PrintingOwner::PrintingOwner()
    : owner_(GetActiveWindow()), disabled_(owner_ != nullptr && !IsWindowEnabled(owner_)) {
  if (disabled_) EnableWindow(owner_, TRUE);
}

PrintingOwner::~PrintingOwner() {
  if (disabled_) EnableWindow(owner_, FALSE);
}

}  // namespace comdlg
