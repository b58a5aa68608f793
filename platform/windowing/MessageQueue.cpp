/*
 * Keeps a thread's posted messages in order and its quit request as a separate flag, which Take
 * reports only when no posted message passes.
 */
#include "platform/windowing/MessageQueue.h"

#include <algorithm>

namespace plat {

bool MessageQueue::Post(const MSG& message)
{
    if (m_posted.size() >= kMaxPosted)
        return false;
    m_posted.push_back(message);
    return true;
}

// Not bound by kMaxPosted. Two calls in a row leave the later message in front.
void MessageQueue::PostFirst(const MSG& message)
{
    m_posted.push_front(message);
}

bool MessageQueue::Take(const std::function<bool(const MSG&)>& passes, bool remove, DWORD time, POINT point, MSG& out)
{
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (passes(*it)) {
            out = *it;
            if (remove)
                m_posted.erase(it);
            return true;
        }
    }
    if (!m_quit)
        return false;
    // WM_QUIT is built on the spot, without being put through passes.
    out = MSG{};
    out.message = WM_QUIT;
    out.wParam = static_cast<WPARAM>(m_exitCode);
    out.time = time;
    out.pt = point;
    if (remove)
        m_quit = false;
    return true;
}

void MessageQueue::SetQuit(int exitCode)
{
    m_quit = true;
    m_exitCode = exitCode;
}

// Messages that other threads sent stay in incoming, as their senders are waiting; ClearPosted
// leaves them too.
void MessageQueue::Forget(HWND window)
{
    m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(),
                                  [window](const MSG& message) { return message.hwnd == window; }),
                   m_posted.end());
}

void MessageQueue::ClearPosted()
{
    m_posted.clear();
    m_quit = false;
    m_exitCode = 0;
}

} // namespace plat
