// The message queue of the user-interface thread: messages sent from other threads, posted
// messages, input from the host, and WM_QUIT; WM_PAINT and WM_TIMER are made on request.
#pragma once

#include <functional>

#include "platform/user/host_input.h"

namespace user {

// Milliseconds of the message clock (MSG.time).
DWORD MessageTime();

// The thread that runs the windows: the one that created the first window.
void NoteWindowThread();
bool OnWindowThread();

// Runs `call` on the windows' thread, as a message sent from another thread is, and waits at
// most timeoutMs (< 0: no limit). False when it did not run in time.
bool CallOnWindowThread(const std::function<LRESULT()>& call, LRESULT& result, int timeoutMs);

// For a wait on something else (the print server): takes the host's events, whose input then
// waits in the queue, delivers messages sent from other threads, and paints and presents the
// windows that need it, as a thread waiting in MsgWaitForMultipleObjects would.
void PaintWhileWaiting();

// A destroyed window's posted messages go with it.
void DropPostedMessages(HWND window);

// Adds a keyboard or mouse event to the input queue. A mouse move replaces a mouse move at the
// end of the queue with the same buttons held.
void QueueInput(const InputRecord& input);

}  // namespace user
