#include "engine/system/NiRecursiveLock.h"

NiRecursiveLock::NiRecursiveLock() : m_ulThreadOwner(0), m_lLockCount(0)
{
    InitializeCriticalSection(&m_kCriticalSection);
}

NiRecursiveLock::~NiRecursiveLock()
{
    DeleteCriticalSection(&m_kCriticalSection);
}

void NiRecursiveLock::Lock()
{
    EnterCriticalSection(&m_kCriticalSection);
    m_ulThreadOwner.store(GetCurrentThreadId(), std::memory_order_relaxed);
    m_lLockCount.fetch_add(1, std::memory_order_relaxed);
}

void NiRecursiveLock::Unlock()
{
    // A thread that does not hold the lock leaves nothing and must not disturb the counts.
    if (m_ulThreadOwner.load(std::memory_order_relaxed) != GetCurrentThreadId())
        return;
    if (m_lLockCount.fetch_sub(1, std::memory_order_relaxed) == 1)
        m_ulThreadOwner.store(0, std::memory_order_relaxed);
    LeaveCriticalSection(&m_kCriticalSection);
}
