#pragma once
// A counting semaphore with a maximum, behind a semaphore handle.

#include "platform/base/KernelObject.h"

#include <condition_variable>
#include <mutex>

namespace plat {

class SemaphoreObject : public KernelObject
{
public:
    SemaphoreObject(LONG initialCount, LONG maximumCount);

    // Signalled while the count is above 0; a successful wait takes one.
    DWORD Wait(DWORD dwMilliseconds) override;
    // False (last error set) when count is not positive or would pass the maximum.
    bool Release(LONG count, LONG* previousCount);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    LONG m_count;
    const LONG m_maximum;
};

} // namespace plat
