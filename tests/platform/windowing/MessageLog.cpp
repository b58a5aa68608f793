/*
 * Keeps the record behind the window procedure that tests share. Since a procedure is a plain
 * function without an object, the constructor publishes the log through a global pointer and the
 * destructor withdraws it. Each message is first recorded, then offered to the hook, then left to
 * DefWindowProcA.
 */
#include "MessageLog.h"

#include <algorithm>

namespace windowing_test {

namespace {

std::mutex g_currentLogLock;
MessageLog* g_currentLog = nullptr;

} // namespace

MessageLog::MessageLog()
{
    // One log is current at a time: a second one would replace the first.
    std::lock_guard<std::mutex> guard(g_currentLogLock);
    g_currentLog = this;
}

MessageLog::~MessageLog()
{
    std::lock_guard<std::mutex> guard(g_currentLogLock);
    g_currentLog = nullptr;
}

LRESULT CALLBACK MessageLog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Hook hook;
    {
        // Locks are taken in this order, global before member, and the hook is copied out so it
        // can send messages or use the log itself.
        std::lock_guard<std::mutex> guard(g_currentLogLock);
        if (g_currentLog) {
            std::lock_guard<std::mutex> inner(g_currentLog->m_lock);
            g_currentLog->m_messages.push_back({window, message, wParam, lParam, GetCurrentThreadId()});
            hook = g_currentLog->m_hook;
        }
    }
    if (hook) {
        if (std::optional<LRESULT> answer = hook(window, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void MessageLog::SetHook(Hook hook)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_hook = std::move(hook);
}

std::vector<LoggedMessage> MessageLog::Messages() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_messages;
}

std::vector<UINT> MessageLog::Codes(HWND window, const std::vector<UINT>& only) const
{
    std::vector<UINT> codes;
    // Works on a copy, so the lock is not held during filtering.
    for (const LoggedMessage& entry : Messages()) {
        if (window && entry.window != window)
            continue;
        if (!only.empty() && std::find(only.begin(), only.end(), entry.message) == only.end())
            continue;
        codes.push_back(entry.message);
    }
    return codes;
}

void MessageLog::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_messages.clear();
}

} // namespace windowing_test
