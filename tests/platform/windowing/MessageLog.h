#pragma once
// What the windows of a test received: a window class whose procedure records every message
// (with the thread it ran on) and then lets a test's hook or DefWindowProcA answer it.

#include "win32/threads.h"
#include "win32/windowing.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace windowing_test {

struct LoggedMessage
{
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
};

class MessageLog
{
public:
    // Answers a message instead of DefWindowProcA when it gives a value.
    using Hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void SetHook(Hook hook);
    std::vector<LoggedMessage> Messages() const;
    // The messages of one window (null: every window) whose numbers are in `only` (empty: all).
    std::vector<UINT> Codes(HWND window, const std::vector<UINT>& only = {}) const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<LoggedMessage> m_messages;
    Hook m_hook;
};

} // namespace windowing_test
