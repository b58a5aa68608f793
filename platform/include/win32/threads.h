#pragma once
// Threads, critical sections, semaphores, mutexes and interlocked operations.
//
// Threads are real threads. A thread handle is signalled once its procedure has returned
// (WaitForSingleObject); closing the handle of a running thread leaves the thread running.
// Priorities and the ideal processor are kept and reported but not applied to the system;
// the affinity mask is applied.

#include "win32/types.h"
#include "win32/base.h"

// Threads

typedef DWORD(WINAPI* PTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);
typedef PTHREAD_START_ROUTINE LPTHREAD_START_ROUTINE;

#define CREATE_SUSPENDED 0x00000004u
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000u
#define MAXIMUM_PROCESSORS 64u

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

// The thread starts at once unless dwCreationFlags has CREATE_SUSPENDED; a stack smaller than
// the system's default gets the default. Null on failure.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId);

// Previous suspend count; resuming a thread that runs (or has ended) returns 0. A thread can
// only be suspended before it has started: SuspendThread of a started thread fails with
// (DWORD)-1 and ERROR_NOT_SUPPORTED.
DWORD ResumeThread(HANDLE hThread);
DWORD SuspendThread(HANDLE hThread);

// Ends the calling thread with this exit code (what its procedure would have returned).
[[noreturn]] void ExitThread(DWORD dwExitCode);

// STILL_ACTIVE until the procedure has returned, then its result.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);

// Only the THREAD_PRIORITY_* values are accepted; THREAD_PRIORITY_ERROR_RETURN on failure.
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);

// Previous mask, or 0 on failure (a zero mask, or one with no processor of this machine).
DWORD_PTR SetThreadAffinityMask(HANDLE hThread, DWORD_PTR dwThreadAffinityMask);
// Previous ideal processor, or (DWORD)-1 for a processor this machine does not have;
// MAXIMUM_PROCESSORS only asks for the current one.
DWORD SetThreadIdealProcessor(HANDLE hThread, DWORD dwIdealProcessor);

// A pseudo-handle meaning "this process", accepted by GetProcessAffinityMask.
HANDLE GetCurrentProcess();
// The processors the process may run on (those of the calling thread, which the threads it
// creates start with) and the machine's processors, as masks; false for any other handle.
BOOL GetProcessAffinityMask(HANDLE hProcess, PDWORD_PTR lpProcessAffinityMask, PDWORD_PTR lpSystemAffinityMask);

// Never 0; unique among the threads of the process.
DWORD GetCurrentThreadId();
// A pseudo-handle meaning "the calling thread", accepted by the thread calls above; it is
// not a table handle and cannot be waited on.
HANDLE GetCurrentThread();

// Critical sections: recursive. OwningThread holds the owner's thread id (0 when free) and
// RecursionCount the owner's depth; both may be read by any thread. Lock belongs to the layer.

typedef struct _RTL_CRITICAL_SECTION
{
    void* Lock;
    LONG RecursionCount;
    HANDLE OwningThread;
    ULONG_PTR SpinCount;
} CRITICAL_SECTION, *LPCRITICAL_SECTION, *PCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// A thread that does not own the section leaves nothing.
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// Semaphores. A successful wait takes one from the count. The name is accepted but not
// shared: every semaphore is the process's own.

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCSTR lpName);
// A release that would take the count past the maximum fails with ERROR_TOO_MANY_POSTS and
// changes nothing (the previous count is not written).
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);
#define CreateSemaphore CreateSemaphoreA

// Mutexes: recursive, owned by the thread that waits on them. A named mutex is also a lock
// held by the process: while any process (this one included) has the name open, creating it
// again returns a handle with GetLastError() == ERROR_ALREADY_EXISTS; the lock goes when the
// last handle is closed or the process ends. Ownership itself is not shared across processes.

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
// Fails with ERROR_NOT_OWNER when the calling thread does not own the mutex.
BOOL ReleaseMutex(HANDLE hMutex);
#define CreateMutex CreateMutexA

// Interlocked operations: sequentially consistent.

inline LONG InterlockedIncrement(volatile LONG* addend)
{
    return __atomic_add_fetch(addend, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(volatile LONG* addend)
{
    return __atomic_sub_fetch(addend, 1, __ATOMIC_SEQ_CST);
}
// The value before the change.
inline LONG InterlockedExchange(volatile LONG* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchangeAdd(volatile LONG* addend, LONG value)
{
    return __atomic_fetch_add(addend, value, __ATOMIC_SEQ_CST);
}
// Stores exchange when *destination == comparand; returns the value found.
inline LONG InterlockedCompareExchange(volatile LONG* destination, LONG exchange, LONG comparand)
{
    __atomic_compare_exchange_n(destination, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
inline PVOID InterlockedExchangePointer(PVOID volatile* target, PVOID value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline PVOID InterlockedCompareExchangePointer(PVOID volatile* destination, PVOID exchange, PVOID comparand)
{
    __atomic_compare_exchange_n(destination, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}

// A pause for a thread that spins while it waits for another thread's store.
inline void YieldProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
