// GetMessageA, PeekMessageA, PostMessageA, SendMessageA, PostQuitMessage, DispatchMessageA.
#include "platform/user/message_queue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/host/display.h"
#include "platform/kernel/errors.h"
#include "platform/user/focus.h"
#include "platform/user/host_input.h"
#include "platform/user/keyboard.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"
#include "platform/user/window_list.h"

namespace user {
namespace {

using Clock = std::chrono::steady_clock;

struct SentCall {
  std::function<LRESULT()> call;
  LRESULT result = 0;
  bool done = false;
};

struct Queue {
  // Shared with other threads.
  std::mutex mutex;
  std::condition_variable callDone;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentCall>> sent;
  std::atomic<size_t> postedCount{0};
  std::atomic<bool> sentWaiting{false};
  std::atomic<bool> threadKnown{false};
  std::thread::id thread;

  // The windows' thread only.
  std::deque<InputRecord> input;
  bool quitPending = false;
  int quitCode = 0;
  int pollCountdown = 0;
  Clock::time_point lastPump;
};

Queue& TheQueue() {
  static Queue* const queue = new Queue();
  return *queue;
}

const Clock::time_point kClockStart = Clock::now();

// Message filters as GetMessage takes them; a minimum above the maximum excludes the range
// between them, as Windows does.
struct Filter {
  HWND window;
  UINT first;
  UINT last;

  bool TakesNumber(UINT message) const {
    if (first == 0 && last == 0) return true;
    if (first <= last) return message >= first && message <= last;
    return message >= first || message <= last;
  }
  bool TakesWindow(HWND target) const {
    if (window == nullptr) return true;
    if (window == reinterpret_cast<HWND>(-1)) return target == nullptr;
    if (target == window) return true;
    // A window filter takes its children's messages too, as Wine does and the Windows
    // documentation once said (test: MessageQueue.WindowFilterTakesTheChildrensMessagesToo).
    const Window* filterWindow = Find(window);
    const Window* targetWindow = Find(target);
    return filterWindow != nullptr && targetWindow != nullptr &&
           IsAncestor(*filterWindow, *targetWindow);
  }
  bool Takes(const MSG& message) const {
    return TakesWindow(message.hwnd) && TakesNumber(message.message);
  }
};

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

bool IsPress(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return true;
  }
  return false;
}

void DeliverSentCalls() {
  Queue& queue = TheQueue();
  while (queue.sentWaiting.load(std::memory_order_acquire)) {
    std::shared_ptr<SentCall> call;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      if (queue.sent.empty()) {
        queue.sentWaiting = false;
        return;
      }
      call = queue.sent.front();
      queue.sent.pop_front();
    }
    LRESULT result = call->call();
    std::lock_guard<std::mutex> lock(queue.mutex);
    call->result = result;
    call->done = true;
    queue.callDone.notify_all();
  }
}

bool TakePosted(const Filter& filter, bool remove, MSG& out) {
  Queue& queue = TheQueue();
  if (queue.postedCount.load(std::memory_order_acquire) == 0) return false;
  std::lock_guard<std::mutex> lock(queue.mutex);
  for (auto at = queue.posted.begin(); at != queue.posted.end(); ++at) {
    if (!filter.Takes(*at)) continue;
    out = *at;
    if (remove) {
      queue.posted.erase(at);
      queue.postedCount = queue.posted.size();
    }
    return true;
  }
  return false;
}

// Input is addressed as it is taken. Input no window takes is dropped; so is input for a
// disabled window (or one with a disabled parent), which for the mouse gets WM_SETCURSOR with
// HTERROR instead (test: InputRouting.ADisabledWindowAndItsChildrenGetNoInput).
bool TakeInput(const Filter& filter, bool remove, MSG& out) {
  Queue& queue = TheQueue();
  for (size_t index = 0; index < queue.input.size();) {
    MSG message;
    if (!AddressInput(queue.input[index], message)) {
      queue.input.erase(queue.input.begin() + index);
      continue;
    }
    if (!filter.Takes(message)) {
      ++index;
      continue;
    }
    Window* window = Find(message.hwnd);
    if (IsEnabledChain(*window)) {
      if (!remove) {
        out = message;
        return true;
      }
      queue.input.erase(queue.input.begin() + index);
      NoteInputMessage(message);
      NoteTakenPress(message);
      if (IsPress(message.message)) ActivateOnPress(*window);
      if (IsMouseMessage(message.message) && GetCapture() == nullptr) {
        SendMessageA(message.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message.hwnd),
                     MAKELPARAM(HTCLIENT, message.message));
      }
      out = message;
      return true;
    }
    queue.input.erase(queue.input.begin() + index);
    if (!IsMouseMessage(message.message) || GetCapture() != nullptr) continue;
    Window* disabled = window;
    for (Window* at = window; at != nullptr; at = Parent(*at)) {
      if ((at->style & WS_DISABLED) != 0) disabled = at;
    }
    SendMessageA(disabled->handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(disabled->handle),
                 MAKELPARAM(static_cast<WORD>(HTERROR), message.message));
  }
  return false;
}

// One retrieval in Windows' order: sent, posted, WM_QUIT, input, WM_PAINT, WM_TIMER
// (test: MessageQueue.TakesSentThenPostedThenInputThenPaintThenTimer).
bool Retrieve(const Filter& filter, bool remove, MSG& out) {
  Queue& queue = TheQueue();
  DeliverSentCalls();
  if (TakePosted(filter, remove, out)) return true;
  if (queue.quitPending && filter.TakesNumber(WM_QUIT)) {
    out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, MessageTime(), {}};
    if (remove) queue.quitPending = false;
    return true;
  }
  if (TakeInput(filter, remove, out)) return true;
  if (filter.TakesNumber(WM_PAINT)) {
    if (Window* window = NextWindowToPaint(filter.window)) {
      out = MSG{window->handle, WM_PAINT, 0, 0, MessageTime(), CursorPosition()};
      return true;
    }
  }
  return filter.TakesNumber(WM_TIMER) && TakeDueTimer(filter.window, remove, out);
}

void PumpHost() {
  TheQueue().lastPump = Clock::now();
  PumpHostEvents();
}

// PeekMessageA runs once per pixel in a flood fill: with nothing waiting it must return at
// once, so the host's events are polled at most once a millisecond, and the clock is read only
// on every 64th call that finds nothing (and on the first after one that found a message).
// Events posted to the host's stream (closing signals, injected input) are taken at once.
bool HostEventsPosted() {
  static const std::atomic<bool>& posted = host::TheDisplay().EventsPosted();
  return posted.load(std::memory_order_relaxed);
}

bool NothingWaiting() {
  Queue& queue = TheQueue();
  return queue.postedCount.load(std::memory_order_relaxed) == 0 &&
         !queue.sentWaiting.load(std::memory_order_relaxed) && queue.input.empty() &&
         !queue.quitPending && !PaintPending() && !HostEventsPosted();
}

bool PumpOrTimerDue() {
  Queue& queue = TheQueue();
  if (--queue.pollCountdown > 0) return false;
  queue.pollCountdown = 64;
  return Clock::now() - queue.lastPump >= std::chrono::milliseconds(1) ||
         MillisecondsToNextTimer() == 0;
}

LRESULT CallProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(handle);
  if (window == nullptr || window->proc == nullptr) return 0;
  return window->proc(handle, message, wParam, lParam);
}

}  // namespace

DWORD MessageTime() {
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - kClockStart).count());
}

void NoteWindowThread() {
  Queue& queue = TheQueue();
  if (queue.threadKnown.load(std::memory_order_acquire)) return;
  queue.thread = std::this_thread::get_id();
  queue.threadKnown.store(true, std::memory_order_release);
}

bool OnWindowThread() {
  Queue& queue = TheQueue();
  return !queue.threadKnown.load(std::memory_order_acquire) ||
         queue.thread == std::this_thread::get_id();
}

bool CallOnWindowThread(const std::function<LRESULT()>& call, LRESULT& result, int timeoutMs) {
  if (OnWindowThread()) {
    result = call();
    return true;
  }
  Queue& queue = TheQueue();
  auto sent = std::make_shared<SentCall>();
  sent->call = call;
  std::unique_lock<std::mutex> lock(queue.mutex);
  queue.sent.push_back(sent);
  queue.sentWaiting = true;
  host::TheDisplay().Wake();
  auto done = [&sent] { return sent->done; };
  if (timeoutMs < 0) {
    queue.callDone.wait(lock, done);
  } else if (!queue.callDone.wait_for(lock, std::chrono::milliseconds(timeoutMs), done)) {
    return false;
  }
  result = sent->result;
  return true;
}

void PaintWhileWaiting() {
  constexpr int kMostPaints = 32;  // a window that never validates holds no wait
  PumpHost();
  const Filter filter{nullptr, WM_PAINT, WM_PAINT};
  MSG message;
  for (int paints = 0; paints < kMostPaints && Retrieve(filter, true, message); ++paints) {
    DispatchMessageA(&message);
  }
  PresentIfChanged();
}

void DropPostedMessages(HWND window) {
  Queue& queue = TheQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.posted.erase(
      std::remove_if(queue.posted.begin(), queue.posted.end(),
                     [window](const MSG& message) { return message.hwnd == window; }),
      queue.posted.end());
  queue.postedCount = queue.posted.size();
}

void QueueInput(const InputRecord& input) {
  std::deque<InputRecord>& queued = TheQueue().input;
  if (input.kind == InputRecord::Kind::MouseMove && !queued.empty()) {
    InputRecord& last = queued.back();
    if (last.kind == InputRecord::Kind::MouseMove && last.mouseKeys == input.mouseKeys) {
      last = input;
      return;
    }
  }
  queued.push_back(input);
}

}  // namespace user

using user::Filter;

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1) && user::Find(hWnd) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  user::NoteWindowThread();
  const Filter filter{hWnd, wMsgFilterMin, wMsgFilterMax};
  for (;;) {
    user::PumpHost();
    if (user::Retrieve(filter, true, *lpMsg)) return lpMsg->message != WM_QUIT;
    user::PresentIfChanged();
    host::TheDisplay().WaitEvent(user::MillisecondsToNextTimer());
  }
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg) {
  if (user::NothingWaiting() && !user::PumpOrTimerDue()) return FALSE;
  user::NoteWindowThread();
  user::Queue& queue = user::TheQueue();
  if (user::HostEventsPosted() ||
      user::Clock::now() - queue.lastPump >= std::chrono::milliseconds(1)) {
    user::PumpHost();
  }
  const Filter filter{hWnd, wMsgFilterMin, wMsgFilterMax};
  if (user::Retrieve(filter, (wRemoveMsg & PM_REMOVE) != 0, *lpMsg)) {
    queue.pollCountdown = 0;
    return TRUE;
  }
  user::PresentIfChanged();
  return FALSE;
}

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd != nullptr && !user::IsLiveHandle(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  user::Queue& queue = user::TheQueue();
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.posted.push_back(MSG{hWnd, Msg, wParam, lParam, user::MessageTime(), {}});
    queue.postedCount = queue.posted.size();
  }
  if (!user::OnWindowThread()) host::TheDisplay().Wake();
  return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode) {
  user::Queue& queue = user::TheQueue();
  queue.quitPending = true;
  queue.quitCode = nExitCode;
}

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (user::OnWindowThread()) {
    if (user::Find(hWnd) == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    return user::CallProcedure(hWnd, Msg, wParam, lParam);
  }
  if (!user::IsLiveHandle(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LRESULT result = 0;
  user::CallOnWindowThread([=] { return user::CallProcedure(hWnd, Msg, wParam, lParam); }, result,
                           -1);
  return result;
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
  if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
    reinterpret_cast<TIMERPROC>(lpMsg->lParam)(lpMsg->hwnd, WM_TIMER, lpMsg->wParam,
                                               user::MessageTime());
    return 0;
  }
  if (lpMsg->hwnd == nullptr) return 0;
  return user::CallProcedure(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}
