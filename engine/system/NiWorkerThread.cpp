/*
 * Runs one procedure on a Windows thread and tracks it through an atomic status. Create makes the
 * thread suspended, Resume moves the status to RUNNING, and ThreadMain stores the result and then
 * COMPLETE. The destructor and WaitForCompletion read that status first, because waiting on a
 * thread that was never resumed would not end.
 */
#include "engine/system/NiWorkerThread.h"

namespace {

// Indexed by Priority, so the order must match that enum.
const int g_aiWorkerPriorities[NiWorkerThread::PRIORITY_COUNT] = {
    THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL,  THREAD_PRIORITY_NORMAL,
    THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL,
};

} // namespace

NiWorkerThread::NiWorkerThread(NiWorkerProc* pkProc)
    : m_pkProc(pkProc), m_hThread(nullptr), m_ulThreadId(0), m_iPriority(PRIORITY_NORMAL), m_lStatus(SUSPENDED),
      m_uiReturnValue(0)
{
}

NiWorkerThread* NiWorkerThread::Create(NiWorkerProc* pkProc, unsigned int uiStackSize)
{
    if (!pkProc)
        return nullptr;
    NiWorkerThread* pkThread = new NiWorkerThread(pkProc);
    // Zero asks Windows for the executable's default stack size.
    SIZE_T stStack = uiStackSize == DEFAULT_STACK_SIZE ? 0 : uiStackSize;
    try {
        // Starting suspended keeps ThreadMain from running before the handle and thread id are
        // stored in the object.
        pkThread->m_hThread = CreateThread(nullptr, stStack, &NiWorkerThread::ThreadMain, pkThread, CREATE_SUSPENDED,
                                           &pkThread->m_ulThreadId);
    } catch (...) {
        delete pkThread;
        throw;
    }
    if (!pkThread->m_hThread) {
        delete pkThread;
        return nullptr;
    }
    return pkThread;
}

NiWorkerThread::~NiWorkerThread()
{
    // Reached with no handle when Create deletes an object whose thread could not be made.
    if (!m_hThread)
        return;
    // A thread never resumed has not run and never will once its handle is closed.
    if (GetStatus() != SUSPENDED)
        WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
}

DWORD WINAPI NiWorkerThread::ThreadMain(LPVOID pvThread)
{
    NiWorkerThread* pkThread = static_cast<NiWorkerThread*>(pvThread);
    unsigned int uiResult = pkThread->m_pkProc->Run(pkThread);
    // The result goes in before the status, so whoever sees COMPLETE also reads the final value.
    __atomic_store_n(&pkThread->m_uiReturnValue, uiResult, __ATOMIC_SEQ_CST);
    InterlockedExchange(&pkThread->m_lStatus, COMPLETE);
    return uiResult;
}

bool NiWorkerThread::SetPriority(int iPriority)
{
    if (iPriority < 0 || iPriority >= PRIORITY_COUNT)
        return false;
    if (!SetThreadPriority(m_hThread, g_aiWorkerPriorities[iPriority]))
        return false;
    m_iPriority = iPriority;
    return true;
}

bool NiWorkerThread::Resume()
{
    // The status changes first: the thread may finish before ResumeThread returns.
    if (InterlockedCompareExchange(&m_lStatus, RUNNING, SUSPENDED) != SUSPENDED)
        return false;
    if (ResumeThread(m_hThread) == static_cast<DWORD>(-1)) {
        // Putting the status back lets Resume be tried again and keeps the destructor from waiting
        // on a thread that never started.
        InterlockedExchange(&m_lStatus, SUSPENDED);
        return false;
    }
    return true;
}

bool NiWorkerThread::WaitForCompletion()
{
    if (GetStatus() == SUSPENDED)
        return false;
    return WaitForSingleObject(m_hThread, INFINITE) == WAIT_OBJECT_0;
}

bool NiWorkerThread::SetAffinity(DWORD_PTR uiMask, DWORD uiIdealProcessor)
{
    if (SetThreadAffinityMask(m_hThread, uiMask) == 0)
        return false;
    // Returns the previous processor, where 0 is valid, so failure is -1; the mask set above then
    // stays in force.
    return SetThreadIdealProcessor(m_hThread, uiIdealProcessor) != static_cast<DWORD>(-1);
}

NiWorkerThread::Status NiWorkerThread::GetStatus() const
{
    return static_cast<Status>(__atomic_load_n(&m_lStatus, __ATOMIC_SEQ_CST));
}

unsigned int NiWorkerThread::GetReturnValue() const
{
    return __atomic_load_n(&m_uiReturnValue, __ATOMIC_SEQ_CST);
}
