/*
 * Gets a message to a window's procedure on the right thread and brings the result back.
 * SendToWindow calls the procedure directly for the caller's own windows; otherwise it queues a
 * SentMessage and waits. The receiving thread picks that up in RunOneIncoming, stores the result
 * and wakes the sender through the sender's queue. Both sides share the record, whose state
 * changes only under the window system's lock.
 */
#include "platform/windowing/MessageDelivery.h"

#include "platform/windowing/WindowSystem.h"
#include "win32/base.h"
#include "win32/threads.h"

#include <algorithm>

namespace plat {

LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowSystem& system = WindowSystem::Instance();
    WNDPROC procedure = nullptr;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        // The window is looked up again here, as it may have been destroyed between the sending
        // and the running.
        std::shared_ptr<WindowObject> object = system.Find(window);
        if (!object)
            return 0;
        procedure = object->procedure;
    }
    return procedure ? procedure(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

bool RunOneIncoming(std::unique_lock<std::mutex>& held, MessageQueue& queue)
{
    if (queue.incoming.empty())
        return false;
    std::shared_ptr<SentMessage> sent = queue.incoming.front();
    // Taken out before the lock is released: the procedure may itself fetch or send messages, and
    // a nested call here must not run the same one twice.
    queue.incoming.pop_front();
    sent->state = SentMessage::State::Running;
    held.unlock();
    LRESULT result = CallProcedure(sent->window, sent->message, sent->wParam, sent->lParam);
    held.lock();
    sent->result = result;
    sent->state = SentMessage::State::Done;
    // The record is shared, so storing the result and notifying work even if the sender has given
    // up waiting.
    sent->sender->changed.notify_all();
    return true;
}

bool SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    WindowSystem& system = WindowSystem::Instance();
    const DWORD caller = GetCurrentThreadId();
    std::unique_lock<std::mutex> held(system.lock);
    std::shared_ptr<WindowObject> object = system.FindOrFail(window);
    if (!object)
        return false;
    // A window whose thread is 0 is run on the calling thread too.
    if (object->thread == 0 || object->thread == caller) {
        WNDPROC procedure = object->procedure;
        held.unlock();
        result =
            procedure ? procedure(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
        return true;
    }

    std::shared_ptr<MessageQueue> target = system.QueueOf(object->thread);
    if (!target) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    std::shared_ptr<MessageQueue> own = system.QueueOfCallingThread();
    auto sent = std::make_shared<SentMessage>();
    sent->window = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = own;
    target->incoming.push_back(sent);
    target->changed.notify_all();

    auto deadline = system.WaitDeadline();
    auto finished = [&] {
        return sent->state == SentMessage::State::Done || sent->state == SentMessage::State::Failed;
    };
    while (!finished()) {
        // A thread waiting for its own send still runs what is sent to it, so that two threads
        // sending to each other both get on.
        if (RunOneIncoming(held, *own))
            continue;
        if (!deadline) {
            own->changed.wait(held);
            continue;
        }
        // A timeout ends the wait only if nothing has been sent to this thread meanwhile;
        // otherwise the loop runs that first.
        if (own->changed.wait_until(held, *deadline) == std::cv_status::timeout && !finished() &&
            own->incoming.empty()) {
            // A message not yet started is withdrawn, so it cannot run after its sender has left.
            // One already running is left to finish and its result goes unused.
            if (sent->state == SentMessage::State::Waiting) {
                auto& pending = target->incoming;
                pending.erase(std::remove(pending.begin(), pending.end(), sent), pending.end());
                sent->state = SentMessage::State::Failed;
            }
            SetLastError(ERROR_TIMEOUT);
            return false;
        }
    }
    if (sent->state == SentMessage::State::Failed) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    result = sent->result;
    return true;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The layer's own notifications leave the caller's last error as it was.
    DWORD error = GetLastError();
    LRESULT result = 0;
    SendToWindow(window, message, wParam, lParam, result);
    SetLastError(error);
    return result;
}

} // namespace plat
