#pragma once
// A critical section that remembers which thread holds it and how deeply, so that code
// can ask whether the calling thread already owns it (the renderer enters its lock from
// nested front ends, and only the outermost entry and exit do real work).

#include <windows.h>

#include <atomic>

class NiRecursiveLock
{
public:
    NiRecursiveLock();
    ~NiRecursiveLock();
    NiRecursiveLock(const NiRecursiveLock&) = delete;
    NiRecursiveLock& operator=(const NiRecursiveLock&) = delete;

    // Enters the critical section, then records the caller as owner and counts the entry.
    void Lock();
    // Counts the exit, clears the owner when it was the last one, then leaves. Nothing for a
    // thread that does not hold the lock.
    void Unlock();

    // Owner thread id (0 when free) and nesting depth. Any thread may read them; only the
    // owner's own answer is stable (whether it holds the lock, and how deeply).
    DWORD GetOwner() const { return m_ulThreadOwner.load(std::memory_order_relaxed); }
    LONG GetLockCount() const { return m_lLockCount.load(std::memory_order_relaxed); }

private:
    CRITICAL_SECTION m_kCriticalSection;
    std::atomic<DWORD> m_ulThreadOwner;
    std::atomic<LONG> m_lLockCount;
};

// Holds a recursive lock for one scope.
class NiRecursiveLockScope
{
public:
    explicit NiRecursiveLockScope(NiRecursiveLock& kLock) : m_kLock(kLock) { m_kLock.Lock(); }
    ~NiRecursiveLockScope() { m_kLock.Unlock(); }
    NiRecursiveLockScope(const NiRecursiveLockScope&) = delete;
    NiRecursiveLockScope& operator=(const NiRecursiveLockScope&) = delete;

private:
    NiRecursiveLock& m_kLock;
};
