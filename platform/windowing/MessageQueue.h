#pragma once
// A thread's message queue: the messages posted to it, the messages other threads sent to its
// windows and wait on, and the quit flag. Not locked itself: the window system's lock guards
// it, and `changed` is waited on with that lock.

#include "win32/windowing.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>

namespace plat {

class MessageQueue;

// A message that a thread sent to a window of another thread.
struct SentMessage
{
    enum class State
    {
        Waiting,
        Running,
        Done,
        Failed
    };

    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    State state = State::Waiting;
    std::shared_ptr<MessageQueue> sender; // woken when the message has run or failed
};

class MessageQueue
{
public:
    // The platform's limit of posted messages waiting in one queue.
    static constexpr size_t kMaxPosted = 10000;

    explicit MessageQueue(DWORD thread) : m_thread(thread) {}

    DWORD Thread() const { return m_thread; }

    // False when the queue is full.
    bool Post(const MSG& message);
    // Puts a message before every other (a translated character).
    void PostFirst(const MSG& message);
    // The first posted message that passes, else WM_QUIT (stamped with time and point) when the
    // quit flag is set. With remove the message leaves the queue (and WM_QUIT clears the flag).
    // False when there is neither.
    bool Take(const std::function<bool(const MSG&)>& passes, bool remove, DWORD time, POINT point, MSG& out);
    bool HasPosted() const { return !m_posted.empty() || m_quit; }
    void SetQuit(int exitCode);
    // Drops what was posted to this window.
    void Forget(HWND window);
    // Drops every posted message and the quit flag.
    void ClearPosted();

    std::deque<std::shared_ptr<SentMessage>> incoming; // sent to this thread, oldest first
    std::condition_variable changed;

private:
    const DWORD m_thread;
    std::deque<MSG> m_posted;
    bool m_quit = false;
    int m_exitCode = 0;
};

} // namespace plat
