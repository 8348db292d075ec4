// The link between running copies of the program. The first copy to create a named mutex holds
// its name for as long as it runs; a later copy that opens the same name can ask the first copy
// to act on its windows (as any Windows process can act on another's window handles) and can
// read the first copy's shared data section.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/windef.h"

namespace kernel {

enum class PeerRequest : uint32_t {
  IsIconic = 1,         // answer: 1 if the window is minimised
  Restore = 2,          // ShowWindow(window, SW_RESTORE); answer: the previous visibility
  SetForeground = 3,    // answer: 1 on success
  LastActivePopup = 4,  // answer: GetLastActivePopup(window)
};

// In a later copy: sends the request to the copy that holds the name of the last named mutex
// that this process found already existing. False when there is no such copy or it did not answer.
bool AskPeer(HWND window, PeerRequest request, uint32_t argument, int32_t& answer);

// In the copy that holds a name: how it answers requests. The handler is called on a thread of
// the platform's own; it is responsible for running the request on the thread of the window.
using PeerHandler = std::function<int32_t(HWND window, PeerRequest request, uint32_t argument)>;
void SetPeerHandler(PeerHandler handler);

}  // namespace kernel
