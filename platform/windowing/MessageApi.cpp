/*
 * Implements the Win32 calls that post, send, fetch, translate and dispatch messages on top of the
 * window system's per-thread queues. GetMessageA and PeekMessageA share RetrieveMessage, which
 * runs messages sent by other threads before it looks at posted ones and the quit flag. Queue
 * state is touched only under the window system's lock, and window procedures run with that lock
 * released. Blocking calls sleep on the queue's condition variable, so code that adds to a queue
 * must notify it. An optional deadline bounds those waits.
 */
#include "win32/windowing.h"

#include "platform/windowing/DesktopKeys.h"
#include "platform/windowing/DesktopScreen.h"
#include "platform/windowing/MessageDelivery.h"
#include "platform/windowing/WindowSystem.h"
#include "win32/base.h"
#include "win32/clock.h"
#include "win32/threads.h"

namespace plat {

namespace {

// The filter value -1 asks only for messages that belong to no window.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

enum class Retrieval
{
    Peek,
    Get
};
// Quit is kept apart from Message because GetMessageA returns 0 for it while PeekMessageA counts
// it as a message found.
enum class Retrieved
{
    Failed,
    Nothing,
    Message,
    Quit
};

// While real windows are shown, a wait looks at the desktop's input every few milliseconds. True when the wait is
// to go on (the deadline, if any, not reached); the lock is held again on return.
bool WaitForDesktop(std::unique_lock<std::mutex>& held, MessageQueue& queue,
                    const std::optional<std::chrono::steady_clock::time_point>& deadline)
{
    const auto now = std::chrono::steady_clock::now();
    if (deadline && now >= *deadline)
        return false;
    // The wait is cut into slices of 5 ms, or less near the deadline, since desktop input arrives
    // only when Pump is called and does not itself end the wait.
    auto until = now + std::chrono::milliseconds(5);
    if (deadline && *deadline < until)
        until = *deadline;
    queue.changed.wait_until(held, until);
    // Pump runs without the lock, as it does at the start of RetrieveMessage. The queue may have
    // changed meanwhile, so callers start their checks over when this returns true.
    held.unlock();
    desktop::Pump();
    held.lock();
    return true;
}

// What GetMessageA and PeekMessageA share. A peek finds Nothing when no message passes; a get
// waits for one.
Retrieved RetrieveMessage(LPMSG message, HWND filter, UINT first, UINT last, bool remove, Retrieval kind)
{
    if (!message) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return Retrieved::Failed;
    }
    WindowSystem& system = WindowSystem::Instance();
    const DWORD thread = GetCurrentThreadId();
    const bool desktop = desktop::Enabled();
    if (desktop)
        desktop::Pump();
    std::unique_lock<std::mutex> held(system.lock);
    std::shared_ptr<MessageQueue> queue = system.QueueOfCallingThread();
    // Every call that gets this far counts as a turn, peeks and calls with a refused filter
    // included.
    system.CountTurn(thread);
    if (filter && filter != kThreadMessagesOnly) {
        std::shared_ptr<WindowObject> window = system.Find(filter);
        // A thread can fetch messages only for its own windows.
        if (!window || window->thread != thread) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return Retrieved::Failed;
        }
    }
    // Decides whether a posted message fits the caller's filters. A range of 0 to 0 means no
    // limit, and a window filter also admits the window's descendants. The quit flag is not put
    // through this test, so WM_QUIT gets past any filter.
    auto passes = [&](const MSG& candidate) {
        if (first != 0 || last != 0) {
            if (candidate.message < first || candidate.message > last)
                return false;
        }
        if (!filter)
            return true;
        if (filter == kThreadMessagesOnly)
            return candidate.hwnd == nullptr;
        return system.IsSelfOrDescendant(candidate.hwnd, filter);
    };

    // Taken once before the loop, so wake-ups that bring nothing suitable do not prolong the wait.
    auto deadline = system.WaitDeadline();
    for (;;) {
        // Sent messages go first because their senders are blocked. The lock was released while
        // one ran, so the loop begins again instead of trusting earlier checks.
        if (RunOneIncoming(held, *queue))
            continue;
        if (queue->Take(passes, remove, GetTickCount(), system.screen.cursor, *message))
            return message->message == WM_QUIT ? Retrieved::Quit : Retrieved::Message;
        if (kind == Retrieval::Peek)
            return Retrieved::Nothing;
        if (desktop && WaitForDesktop(held, *queue, deadline))
            continue;
        if (!deadline) {
            // After a timeout the queue is looked at once more without removing anything, as a
            // message may have come in just as the wait expired; the next round then takes it.
            // When WaitForDesktop has reported the deadline, this wait expires at once.
            queue->changed.wait(held);
        } else if (queue->changed.wait_until(held, *deadline) == std::cv_status::timeout && queue->incoming.empty() &&
                   !queue->Take(passes, false, 0, POINT{0, 0}, *message)) {
            // A wait that outlasts the tests' bound ends the loop instead of hanging the test.
            *message = system.MakeMessage(nullptr, WM_QUIT, 0, 0);
            SetLastError(ERROR_TIMEOUT);
            return Retrieved::Quit;
        }
    }
}

// The character of a key on its own (no modifier held), or 0.
WPARAM CharacterOfKey(WPARAM key)
{
    if (key >= 'A' && key <= 'Z')
        return key - 'A' + 'a';
    if (key >= '0' && key <= '9')
        return key;
    switch (key) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 0x1B;
    default:
        return 0;
    }
}

} // namespace

} // namespace plat

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!hWnd)
        return PostThreadMessageA(GetCurrentThreadId(), Msg, wParam, lParam);
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.PostToWindow(hWnd, Msg, wParam, lParam) ? TRUE : FALSE;
}

// Posts a message without a window. It fails with ERROR_INVALID_THREAD_ID when the thread has no
// queue and with ERROR_NOT_ENOUGH_QUOTA when the queue is full.
BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::MessageQueue> queue =
        idThread == GetCurrentThreadId() ? system.QueueOfCallingThread() : system.QueueOf(idThread);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    if (!queue->Post(system.MakeMessage(nullptr, Msg, wParam, lParam))) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return FALSE;
    }
    queue->changed.notify_all();
    return TRUE;
}

// Sets a flag rather than posting, so messages already waiting are still fetched before WM_QUIT. A
// second call before then replaces the exit code.
void PostQuitMessage(int nExitCode)
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    std::shared_ptr<plat::MessageQueue> queue = system.QueueOfCallingThread();
    queue->SetQuit(nExitCode);
    queue->changed.notify_all();
}

// A failed send returns 0, which a procedure may return as well; only the last error tells them
// apart.
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    plat::SendToWindow(hWnd, Msg, wParam, lParam, result);
    return result;
}

BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    switch (plat::RetrieveMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true, plat::Retrieval::Get)) {
    case plat::Retrieved::Message:
        return 1;
    case plat::Retrieved::Quit:
        return 0;
    default:
        // Failure is -1 and therefore nonzero, so a loop that tests only for nonzero goes on after
        // it.
        return -1;
    }
}

// FALSE covers both an empty result and a refused call; the latter sets the last error.
BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    plat::Retrieved found = plat::RetrieveMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax,
                                                  (wRemoveMsg & PM_REMOVE) != 0, plat::Retrieval::Peek);
    return found == plat::Retrieved::Message || found == plat::Retrieved::Quit ? TRUE : FALSE;
}

// Turns a key-down into a character message and leaves the key message itself unchanged. Key-ups,
// and keys without a character, still return TRUE; other messages return FALSE.
BOOL TranslateMessage(const MSG* lpMsg)
{
    if (!lpMsg)
        return FALSE;
    UINT character;
    switch (lpMsg->message) {
    case WM_KEYDOWN:
        character = WM_CHAR;
        break;
    case WM_SYSKEYDOWN:
        character = WM_SYSCHAR;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
    WPARAM code = plat::CharacterOfKey(lpMsg->wParam);
    const bool control = code == '\r' || code == '\b' || code == '\t' || code == 0x1B;
    // With the kCharactersFromText bit set, only control characters are made here: RETURN still
    // yields '\r', while the A key yields nothing.
    if (code == 0 || ((lpMsg->lParam & plat::desktop::kCharactersFromText) && !control))
        return TRUE;
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    if (lpMsg->hwnd) {
        system.PostToWindow(lpMsg->hwnd, character, code, lpMsg->lParam, true);
    } else {
        // Put at the front so that the character is fetched before messages that were already
        // waiting behind the key.
        system.QueueOfCallingThread()->PostFirst(system.MakeMessage(nullptr, character, code, lpMsg->lParam));
    }
    return TRUE;
}

// Runs the procedure of a window of the calling thread and returns its result; a message without a
// window gives 0.
LRESULT DispatchMessageA(const MSG* lpMsg)
{
    if (!lpMsg || !lpMsg->hwnd)
        return 0;
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    WNDPROC procedure = nullptr;
    {
        std::lock_guard<std::mutex> guard(system.lock);
        std::shared_ptr<plat::WindowObject> window = system.FindOrFail(lpMsg->hwnd);
        if (!window)
            return 0;
        if (window->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return 0;
        }
        // The procedure is copied under the lock and called after its release, since a procedure
        // may post or send and so take the lock itself.
        procedure = window->procedure;
    }
    if (!procedure)
        return DefWindowProcA(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    return procedure(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

// Returns once something is posted, the quit flag is set or a sent message has run, and takes no
// posted message out. Reaching the deadline gives FALSE with ERROR_TIMEOUT.
BOOL WaitMessage()
{
    plat::WindowSystem& system = plat::WindowSystem::Instance();
    std::unique_lock<std::mutex> held(system.lock);
    std::shared_ptr<plat::MessageQueue> queue = system.QueueOfCallingThread();
    auto deadline = system.WaitDeadline();
    const bool desktop = plat::desktop::Enabled();
    bool ranSent = false;
    for (;;) {
        if (plat::RunOneIncoming(held, *queue)) {
            ranSent = true;
            continue;
        }
        // Checked only after all sent messages have run, so one call can serve several senders
        // before it returns.
        if (ranSent || queue->HasPosted())
            return TRUE;
        if (desktop && plat::WaitForDesktop(held, *queue, deadline))
            continue;
        if (!deadline) {
            queue->changed.wait(held);
        } else if (queue->changed.wait_until(held, *deadline) == std::cv_status::timeout && queue->incoming.empty() &&
                   !queue->HasPosted()) {
            SetLastError(ERROR_TIMEOUT);
            return FALSE;
        }
    }
}
