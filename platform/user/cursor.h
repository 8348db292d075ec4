// Cursors and icons: the system's, and those read from the executable's resources.
#pragma once

#include "platform/user/user.h"

namespace user {

// Shows a class icon as the host window's icon.
void ShowIconOnHost(HICON icon);

}  // namespace user
