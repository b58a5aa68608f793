/*
 * Waits on a condition variable with Win32 timeouts and result codes; the caller's predicate
 * decides, so stray wake-ups do not end a wait.
 */
#include "platform/threads/WaitCondition.h"

#include "platform/threads/ThreadSteering.h"

#include <chrono>

namespace plat {

DWORD WaitOnCondition(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, DWORD dwMilliseconds,
                      const std::function<bool()>& ready)
{
    if (ready())
        return WAIT_OBJECT_0;
    if (dwMilliseconds == 0)
        return WAIT_TIMEOUT;
    if (dwMilliseconds == INFINITE) {
        // A limit of 200 ends an unfulfilled INFINITE wait after about 200 ms with WAIT_FAILED,
        // which sets it apart from an ordinary timeout.
        DWORD limit = InfiniteWaitLimit();
        if (limit == 0) {
            changed.wait(lock, ready);
            return WAIT_OBJECT_0;
        }
        if (changed.wait_for(lock, std::chrono::milliseconds(limit), ready))
            return WAIT_OBJECT_0;
        SetLastError(ERROR_TIMEOUT);
        return WAIT_FAILED;
    }
    return changed.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), ready) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

} // namespace plat
