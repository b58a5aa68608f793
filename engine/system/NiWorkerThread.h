#pragma once
// An engine worker thread: a platform thread made suspended that runs one procedure once.
//
// Create makes it; the caller may set the priority and affinity, then Resume lets it run.
// When the procedure's Run returns, the result and the finished state are recorded.
// Deleting the object waits (without limit) for the procedure to return, unless the thread
// was never resumed, in which case the procedure never runs.

#include "engine/system/NiMemory.h"
#include "engine/system/NiWorkerProc.h"

#include <windows.h>

class NiWorkerThread : public NiMemObject
{
public:
    enum Priority
    {
        PRIORITY_IDLE = 0,
        PRIORITY_LOWEST = 1,
        PRIORITY_BELOW_NORMAL = 2,
        PRIORITY_NORMAL = 3,
        PRIORITY_ABOVE_NORMAL = 4,
        PRIORITY_HIGHEST = 5,
        PRIORITY_TIME_CRITICAL = 6,
        PRIORITY_COUNT = 7,
    };

    enum Status
    {
        SUSPENDED = 0,
        RUNNING = 1,
        COMPLETE = 2,
    };

    static constexpr unsigned int DEFAULT_STACK_SIZE = 0xFFFFFFFFu;

    // A suspended thread that will run pkProc->Run; null for a null procedure or when the
    // platform cannot make a thread. The object itself comes from the engine allocator.
    static NiWorkerThread* Create(NiWorkerProc* pkProc, unsigned int uiStackSize = DEFAULT_STACK_SIZE);
    virtual ~NiWorkerThread();
    NiWorkerThread(const NiWorkerThread&) = delete;
    NiWorkerThread& operator=(const NiWorkerThread&) = delete;

    // Engine priority 0..6 (see Priority); false for another value or when the platform
    // refuses it (the recorded priority is then unchanged).
    bool SetPriority(int iPriority);
    int GetPriority() const { return m_iPriority; }

    // Lets a suspended thread run; false when it was already resumed.
    bool Resume();
    // Returns once the procedure has returned; false at once for a thread never resumed
    // (it would wait for ever) or when the platform's wait fails.
    bool WaitForCompletion();

    // Processors the thread may run on and the one it prefers; false when the platform
    // refuses either.
    bool SetAffinity(DWORD_PTR uiMask, DWORD uiIdealProcessor);

    Status GetStatus() const;
    bool IsFinished() const { return GetStatus() == COMPLETE; }
    // What Run returned; 0 until it has.
    unsigned int GetReturnValue() const;
    NiWorkerProc* GetProcedure() const { return m_pkProc; }
    DWORD GetThreadId() const { return m_ulThreadId; }

private:
    explicit NiWorkerThread(NiWorkerProc* pkProc);
    static DWORD WINAPI ThreadMain(LPVOID pvThread);

    NiWorkerProc* m_pkProc;
    HANDLE m_hThread;
    DWORD m_ulThreadId;
    int m_iPriority;
    LONG m_lStatus;
    unsigned int m_uiReturnValue;
};
