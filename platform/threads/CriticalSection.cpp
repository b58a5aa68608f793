#include "win32/threads.h"

#include <mutex>

// The section's own lock is a plain mutex; recursion is counted in the structure, because the
// code reads the owner and the depth there. Only the owner writes either field, so a thread
// that finds its own id in OwningThread is certain to hold the section.

namespace {

HANDLE OwnerValueOfCaller()
{
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(GetCurrentThreadId()));
}

std::mutex* LockOfSection(LPCRITICAL_SECTION section)
{
    return static_cast<std::mutex*>(section->Lock);
}

bool CallerOwnsSection(LPCRITICAL_SECTION section)
{
    return __atomic_load_n(&section->OwningThread, __ATOMIC_ACQUIRE) == OwnerValueOfCaller();
}

void TakeSection(LPCRITICAL_SECTION section)
{
    __atomic_store_n(&section->OwningThread, OwnerValueOfCaller(), __ATOMIC_RELEASE);
    __atomic_store_n(&section->RecursionCount, 1, __ATOMIC_RELEASE);
}

} // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    InitializeCriticalSectionAndSpinCount(lpCriticalSection, 0);
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount)
{
    if (!lpCriticalSection)
        return FALSE;
    lpCriticalSection->Lock = new std::mutex;
    lpCriticalSection->RecursionCount = 0;
    lpCriticalSection->OwningThread = nullptr;
    lpCriticalSection->SpinCount = dwSpinCount;
    return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    if (CallerOwnsSection(lpCriticalSection)) {
        __atomic_add_fetch(&lpCriticalSection->RecursionCount, 1, __ATOMIC_RELEASE);
        return;
    }
    LockOfSection(lpCriticalSection)->lock();
    TakeSection(lpCriticalSection);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    if (CallerOwnsSection(lpCriticalSection)) {
        __atomic_add_fetch(&lpCriticalSection->RecursionCount, 1, __ATOMIC_RELEASE);
        return TRUE;
    }
    if (!LockOfSection(lpCriticalSection)->try_lock())
        return FALSE;
    TakeSection(lpCriticalSection);
    return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    if (!CallerOwnsSection(lpCriticalSection))
        return;
    if (__atomic_sub_fetch(&lpCriticalSection->RecursionCount, 1, __ATOMIC_RELEASE) > 0)
        return;
    __atomic_store_n(&lpCriticalSection->OwningThread, nullptr, __ATOMIC_RELEASE);
    LockOfSection(lpCriticalSection)->unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    if (!lpCriticalSection || !lpCriticalSection->Lock)
        return;
    // Deleting a section the caller still holds frees it first; one held by another thread
    // is the caller's fault and is not waited for.
    if (CallerOwnsSection(lpCriticalSection))
        LockOfSection(lpCriticalSection)->unlock();
    delete LockOfSection(lpCriticalSection);
    lpCriticalSection->Lock = nullptr;
    lpCriticalSection->RecursionCount = 0;
    lpCriticalSection->OwningThread = nullptr;
}
