#pragma once
// Running window procedures, on the window's own thread.

#include "platform/windowing/MessageQueue.h"
#include "win32/windowing.h"

#include <mutex>

namespace plat {

// Runs the window's procedure on the calling thread; 0 when the window is gone. Called
// without the window system's lock.
LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// SendMessageA: at once on the window's own thread, else through the queue of the window's
// thread, waiting for the result. False (last error set) when the message could not be
// delivered. Called without the lock.
bool SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// SendToWindow's result, or 0 when it failed; the last error is left as it was.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// With the lock held (it is released while the procedure runs): runs the oldest message that
// another thread sent to the queue's thread. False when there is none.
bool RunOneIncoming(std::unique_lock<std::mutex>& held, MessageQueue& queue);

} // namespace plat
