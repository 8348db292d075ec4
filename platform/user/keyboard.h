// The key state of the windows' thread, as its input messages are taken from the queue.
#pragma once

#include "platform/user/user.h"

namespace user {

// Follows a keyboard or mouse message that was taken from the queue.
void NoteInputMessage(const MSG& message);
bool IsKeyDown(int virtualKey);
bool IsToggled(int virtualKey);
bool IsCapsLockOn();

}  // namespace user
