// Window calls on the windows of another running copy of the program, through the kernel's peer
// link; and this copy's answers to such calls.
#pragma once

#include "platform/kernel/peer.h"

namespace user {

// Asks the first copy to run `request` on its window `window`. False when there is no such copy
// or window, or it did not answer.
bool AskOtherCopy(HWND window, kernel::PeerRequest request, uint32_t argument, int32_t& answer);
// Registers, once, this copy's handler of requests from later copies: each runs on the windows'
// thread as a message sent from another thread would.
void ServeOtherCopies();

}  // namespace user
