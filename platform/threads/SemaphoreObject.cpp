/*
 * Implements a counting semaphore behind a handle: a wait takes one unit, a release adds some and
 * wakes waiters. Both work under m_lock, which keeps the count between 0 and the maximum that
 * CreateSemaphoreA has checked. Semaphore names are ignored, so each creation makes a separate
 * object.
 */
#include "platform/threads/SemaphoreObject.h"

#include "platform/threads/WaitCondition.h"
#include "win32/threads.h"

#include <memory>

namespace plat {

SemaphoreObject::SemaphoreObject(LONG initialCount, LONG maximumCount) : m_count(initialCount), m_maximum(maximumCount)
{
}

DWORD SemaphoreObject::Wait(DWORD dwMilliseconds)
{
    std::unique_lock<std::mutex> lock(m_lock);
    DWORD result = WaitOnCondition(lock, m_changed, dwMilliseconds, [this] { return m_count > 0; });
    if (result == WAIT_OBJECT_0)
        --m_count;
    return result;
}

bool SemaphoreObject::Release(LONG count, LONG* previousCount)
{
    if (count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // Subtracting avoids the overflow that m_count + count could hit. With maximum 5 and count 3,
    // releasing 3 is refused whole (3 > 2) and the count stays 3.
    if (count > m_maximum - m_count) {
        SetLastError(ERROR_TOO_MANY_POSTS);
        return false;
    }
    if (previousCount)
        *previousCount = m_count;
    m_count += count;
    // One unit can satisfy only one waiter; with several, all wake and compete for them.
    if (count == 1)
        m_changed.notify_one();
    else
        m_changed.notify_all();
    return true;
}

} // namespace plat

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCSTR)
{
    if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return plat::RegisterHandle(std::make_shared<plat::SemaphoreObject>(lInitialCount, lMaximumCount));
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount)
{
    auto semaphore = plat::LookupHandleAs<plat::SemaphoreObject>(hSemaphore);
    if (!semaphore)
        return FALSE;
    return semaphore->Release(lReleaseCount, lpPreviousCount) ? TRUE : FALSE;
}
