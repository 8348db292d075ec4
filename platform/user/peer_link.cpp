#include "platform/user/peer_link.h"

#include "platform/user/message_queue.h"
#include "platform/user/window_list.h"

namespace user {
namespace {

constexpr int kAnswerTimeoutMs = 5000;
constexpr int32_t kNoSuchWindow = -1;

LRESULT Serve(HWND window, kernel::PeerRequest request, uint32_t argument) {
  if (Find(window) == nullptr) return kNoSuchWindow;
  switch (request) {
    case kernel::PeerRequest::IsIconic:
      return IsIconic(window);
    case kernel::PeerRequest::Restore:
      return ShowWindow(window, SW_RESTORE);
    case kernel::PeerRequest::SetForeground:
      return SetForegroundWindow(window);
    case kernel::PeerRequest::LastActivePopup:
      return static_cast<LRESULT>(reinterpret_cast<uintptr_t>(GetLastActivePopup(window)));
  }
  return kNoSuchWindow;
}

}  // namespace

bool AskOtherCopy(HWND window, kernel::PeerRequest request, uint32_t argument, int32_t& answer) {
  if (window == nullptr) return false;
  return kernel::AskPeer(window, request, argument, answer) && answer != kNoSuchWindow;
}

void ServeOtherCopies() {
  static bool serving = false;
  if (serving) return;
  serving = true;
  kernel::SetPeerHandler([](HWND window, kernel::PeerRequest request, uint32_t argument) {
    LRESULT result = kNoSuchWindow;
    if (!CallOnWindowThread([=] { return Serve(window, request, argument); }, result,
                            kAnswerTimeoutMs)) {
      return kNoSuchWindow;
    }
    return static_cast<int32_t>(result);
  });
}

}  // namespace user
