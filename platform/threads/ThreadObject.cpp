/*
 * Backs the Win32 thread calls with detached pthreads. CreateThread and _beginthreadex go through
 * ThreadObject::Start, which hands the new pthread a shared reference; Main then waits out the
 * suspend count, runs the procedure and records the result. Calls that take a thread handle first
 * turn it into an object through ResolveThread. The suspend count, the state flags and the exit
 * code are shared under m_lock, and m_changed is notified when a change can release a waiter. A
 * thread's id and its own object are thread-local, filled by Main or on first use.
 */
#include "platform/threads/ThreadObject.h"

#include "platform/base/ThreadDetach.h"
#include "platform/threads/ThreadSteering.h"
#include "platform/threads/WaitCondition.h"

#include <process.h>

#include <atomic>
#include <cerrno>
#include <sched.h>
#include <unistd.h>

namespace plat {

namespace {

std::atomic<DWORD> g_nextThreadId{4};
thread_local DWORD t_threadId = 0;
thread_local std::shared_ptr<ThreadObject> t_currentThread;

// The value is the same in every thread and is resolved at the moment of use, so passing it to
// another thread names that other thread.
HANDLE CurrentThreadPseudoHandle()
{
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));
}

// Ids step by 4 like the platform's and skip 0, which means "no thread".
DWORD AllocateThreadId()
{
    DWORD id;
    do {
        // The first ids are 4 and 8. After 0xFFFFFFFC the unsigned addition wraps to 0; the loop
        // drops that value and the next round gives 4 again.
        id = g_nextThreadId.fetch_add(4);
    } while (id == 0);
    return id;
}

bool IsThreadPriority(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL:
        return true;
    default:
        return false;
    }
}

// Bit n stands for CPU n, so CPUs 0 and 2 give 5. CPUs beyond the width of DWORD_PTR are left out.
DWORD_PTR MaskOfCpuSet(const cpu_set_t& set)
{
    DWORD_PTR mask = 0;
    for (unsigned cpu = 0; cpu < sizeof(DWORD_PTR) * 8; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            mask |= DWORD_PTR(1) << cpu;
    }
    return mask;
}

// The pseudo handle is tested first because it stands for whichever thread calls; Current() makes
// an object for a thread that has none yet.
std::shared_ptr<ThreadObject> ResolveThread(HANDLE handle)
{
    if (handle == CurrentThreadPseudoHandle())
        return ThreadObject::Current();
    return LookupHandleAs<ThreadObject>(handle);
}

} // namespace

// A count of 0 marks the thread as started from the beginning. Current() relies on this when it
// adopts a running thread, which Suspend() then refuses.
ThreadObject::ThreadObject(DWORD id, LPTHREAD_START_ROUTINE procedure, LPVOID parameter, DWORD suspendCount)
    : m_id(id), m_procedure(procedure), m_parameter(parameter), m_suspendCount(suspendCount),
      m_started(suspendCount == 0)
{
}

std::shared_ptr<ThreadObject> ThreadObject::Start(LPTHREAD_START_ROUTINE procedure, LPVOID parameter, SIZE_T stackSize,
                                                  bool suspended)
{
    if (!procedure) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Asked after the parameter check, so a call without a procedure does not use up a planned
    // failure.
    if (TakeThreadCreationFailure()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto thread = std::make_shared<ThreadObject>(AllocateThreadId(), procedure, parameter, suspended ? 1 : 0);

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // A smaller request keeps the default, as the platform keeps its default reserve.
    size_t defaultSize = 0;
    pthread_attr_getstacksize(&attributes, &defaultSize);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // The upper bound keeps the rounding from overflowing. With 4096-byte pages and an 8 MiB
    // default, a request of 8400000 becomes 2051 pages, 8400896 bytes.
    if (stackSize > defaultSize && stackSize <= SIZE_MAX - page) {
        size_t rounded = (stackSize + page - 1) / page * page;
        if (pthread_attr_setstacksize(&attributes, rounded) != 0) {
            pthread_attr_destroy(&attributes);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }

    // The heap copy gives the new thread a reference of its own, so the object outlives a caller
    // that lets go of it at once. Main frees the copy; when pthread_create fails no Main runs, and
    // it is freed below.
    auto* start = new std::shared_ptr<ThreadObject>(thread);
    int result;
    {
        // m_thread is read under the lock (affinity); the new thread does not touch it.
        std::lock_guard<std::mutex> guard(thread->m_lock);
        result = pthread_create(&thread->m_thread, &attributes, &ThreadObject::Main, start);
    }
    pthread_attr_destroy(&attributes);
    if (result != 0) {
        delete start;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return thread;
}

std::shared_ptr<ThreadObject> ThreadObject::Current()
{
    if (!t_currentThread) {
        auto adopted = std::make_shared<ThreadObject>(GetCurrentThreadId(), nullptr, nullptr, 0);
        adopted->m_thread = pthread_self();
        t_currentThread = std::move(adopted);
    }
    return t_currentThread;
}

void ThreadObject::ExitCurrent(DWORD exitCode)
{
    if (t_currentThread) {
        t_currentThread->m_exitRequested = true;
        t_currentThread->m_requestedExitCode = exitCode;
    }
    // Unwinds to Main, whose finisher records the result.
    pthread_exit(nullptr);
}

void* ThreadObject::Main(void* start)
{
    std::shared_ptr<ThreadObject> self = std::move(*static_cast<std::shared_ptr<ThreadObject>*>(start));
    delete static_cast<std::shared_ptr<ThreadObject>*>(start);

    {
        std::unique_lock<std::mutex> lock(self->m_lock);
        self->m_changed.wait(lock, [&] { return self->m_suspendCount == 0 || self->m_abandoned; });
        // The count decides, not m_abandoned: a thread whose count has reached 0 by now still
        // runs. An abandoned one is marked finished with code 0, and neither its procedure nor the
        // detach handlers run.
        if (self->m_suspendCount != 0) {
            self->m_finished = true;
            self->m_exitCode = 0;
            self->m_changed.notify_all();
            return nullptr;
        }
    }

    // Set before the procedure runs, so that GetCurrentThreadId() inside it gives the id the
    // creator was told and Current() does not adopt a second object.
    t_threadId = self->m_id;
    t_currentThread = self;
    DWORD result = 0;
    // Runs on return and on ExitThread's unwinding alike. The areas' thread state goes before the
    // handle is signalled: the system's own clean-up at the thread's end may come only after the
    // process that waited for the thread has ended.
    struct Finisher
    {
        ThreadObject* thread;
        const DWORD* result;
        ~Finisher()
        {
            RunThreadDetachHandlers();
            thread->Finish(*result);
        }
    } finisher{self.get(), &result};
    // When the procedure calls ExitThread this assignment is not reached: result stays 0 and
    // Finish takes the requested code instead.
    result = self->m_procedure(self->m_parameter);
    return nullptr;
}

void ThreadObject::Finish(DWORD exitCode)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A code from ExitCurrent wins over the procedure's result. Code and flag change under one
    // lock, so a reader that sees m_finished also sees the final code.
    m_exitCode = m_exitRequested ? m_requestedExitCode : exitCode;
    m_finished = true;
    m_changed.notify_all();
}

DWORD ThreadObject::Wait(DWORD dwMilliseconds)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return WaitOnCondition(lock, m_changed, dwMilliseconds, [this] { return m_finished; });
}

bool ThreadObject::Close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Only a thread still held before its procedure is woken here; a started one runs on.
    if (!m_started) {
        m_abandoned = true;
        m_changed.notify_all();
    }
    return true;
}

DWORD ThreadObject::Resume()
{
    std::lock_guard<std::mutex> guard(m_lock);
    DWORD previous = m_suspendCount;
    // Only the step from 1 to 0 releases Main. After one extra Suspend() the count is 2: the first
    // Resume() returns 2 and the thread still waits, the second returns 1 and starts it. On a
    // started thread the result is 0 and nothing changes.
    if (m_suspendCount > 0 && --m_suspendCount == 0) {
        m_started = true;
        m_changed.notify_all();
    }
    return previous;
}

DWORD ThreadObject::Suspend()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Only the wait at the top of Main heeds the count, so a thread that has been let past it is
    // refused. Before that, suspensions add up and the result is the count before this one.
    if (m_started) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return static_cast<DWORD>(-1);
    }
    return m_suspendCount++;
}

DWORD ThreadObject::ExitCode()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_finished ? m_exitCode : STILL_ACTIVE;
}

bool ThreadObject::SetPriority(int priority)
{
    if (!IsThreadPriority(priority)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // The level is only remembered for Priority(); it is not passed on to the system's scheduler.
    m_priority = priority;
    return true;
}

int ThreadObject::Priority()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_priority;
}

DWORD_PTR ThreadObject::SetAffinity(DWORD_PTR mask)
{
    if (mask == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    cpu_set_t wanted;
    CPU_ZERO(&wanted);
    for (unsigned cpu = 0; cpu < sizeof(DWORD_PTR) * 8; ++cpu) {
        if (mask & (DWORD_PTR(1) << cpu))
            CPU_SET(cpu, &wanted);
    }

    std::lock_guard<std::mutex> guard(m_lock);
    // Once finished the system thread may be gone; while not, it cannot finish under the lock.
    if (m_finished) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    cpu_set_t previous;
    CPU_ZERO(&previous);
    // The old set is read before the new one is applied, because the result is the mask being
    // replaced.
    if (pthread_getaffinity_np(m_thread, sizeof(previous), &previous) != 0 ||
        pthread_setaffinity_np(m_thread, sizeof(wanted), &wanted) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return MaskOfCpuSet(previous);
}

DWORD ThreadObject::SetIdealProcessor(DWORD processor)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // MAXIMUM_PROCESSORS asks for the stored value without changing it. Other values must be below
    // the number of configured CPUs: with 8 of them, 0 to 7 pass. The choice is only stored, not
    // applied to the system thread.
    if (processor == MAXIMUM_PROCESSORS)
        return m_idealProcessor;
    long processors = sysconf(_SC_NPROCESSORS_CONF);
    if (processor > MAXIMUM_PROCESSORS || processors <= 0 || processor >= static_cast<unsigned long>(processors)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<DWORD>(-1);
    }
    DWORD previous = m_idealProcessor;
    m_idealProcessor = processor;
    return previous;
}

} // namespace plat

// The security attributes are ignored, and of the flags only CREATE_SUSPENDED is looked at.
// Without it, the procedure may already be running before the id is written or the handle
// returned.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId)
{
    auto thread =
        plat::ThreadObject::Start(lpStartAddress, lpParameter, dwStackSize, (dwCreationFlags & CREATE_SUSPENDED) != 0);
    if (!thread)
        return nullptr;
    if (lpThreadId)
        *lpThreadId = thread->Id();
    return plat::RegisterHandle(thread);
}

// Takes the same path as CreateThread but also sets errno on failure: EINVAL for a missing
// procedure, EAGAIN whenever Start gives no thread.
uintptr_t _beginthreadex(void*, unsigned stack_size, unsigned (*start_address)(void*), void* arglist, unsigned initflag,
                         unsigned* thrdaddr)
{
    if (!start_address) {
        errno = EINVAL;
        return 0;
    }
    auto thread = plat::ThreadObject::Start(start_address, arglist, stack_size, (initflag & CREATE_SUSPENDED) != 0);
    if (!thread) {
        errno = EAGAIN;
        return 0;
    }
    if (thrdaddr)
        *thrdaddr = thread->Id();
    return reinterpret_cast<uintptr_t>(plat::RegisterHandle(thread));
}

void ExitThread(DWORD dwExitCode)
{
    plat::ThreadObject::ExitCurrent(dwExitCode);
}

void _endthreadex(unsigned retval)
{
    plat::ThreadObject::ExitCurrent(retval);
}

DWORD ResumeThread(HANDLE hThread)
{
    auto thread = plat::ResolveThread(hThread);
    return thread ? thread->Resume() : static_cast<DWORD>(-1);
}

DWORD SuspendThread(HANDLE hThread)
{
    auto thread = plat::ResolveThread(hThread);
    return thread ? thread->Suspend() : static_cast<DWORD>(-1);
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode)
{
    auto thread = plat::ResolveThread(hThread);
    if (!thread)
        return FALSE;
    if (!lpExitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpExitCode = thread->ExitCode();
    return TRUE;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority)
{
    auto thread = plat::ResolveThread(hThread);
    return thread && thread->SetPriority(nPriority) ? TRUE : FALSE;
}

int GetThreadPriority(HANDLE hThread)
{
    auto thread = plat::ResolveThread(hThread);
    return thread ? thread->Priority() : THREAD_PRIORITY_ERROR_RETURN;
}

DWORD_PTR SetThreadAffinityMask(HANDLE hThread, DWORD_PTR dwThreadAffinityMask)
{
    auto thread = plat::ResolveThread(hThread);
    return thread ? thread->SetAffinity(dwThreadAffinityMask) : 0;
}

DWORD SetThreadIdealProcessor(HANDLE hThread, DWORD dwIdealProcessor)
{
    auto thread = plat::ResolveThread(hThread);
    return thread ? thread->SetIdealProcessor(dwIdealProcessor) : static_cast<DWORD>(-1);
}

HANDLE GetCurrentProcess()
{
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
}

BOOL GetProcessAffinityMask(HANDLE hProcess, PDWORD_PTR lpProcessAffinityMask, PDWORD_PTR lpSystemAffinityMask)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (hProcess != GetCurrentProcess() || !lpProcessAffinityMask || !lpSystemAffinityMask ||
        sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // With 8 CPUs the system mask is (1 << 8) - 1 = 255. From 64 on all bits are set directly, as
    // shifting a 64-bit value by 64 is undefined in C++.
    const long processors = sysconf(_SC_NPROCESSORS_CONF);
    *lpProcessAffinityMask = plat::MaskOfCpuSet(allowed);
    *lpSystemAffinityMask = processors >= 64 ? ~DWORD_PTR(0) : processors > 0 ? (DWORD_PTR(1) << processors) - 1 : 0;
    return TRUE;
}

// A thread that came through Main already has its id; any other gets one on its first call and
// keeps it.
DWORD GetCurrentThreadId()
{
    if (plat::t_threadId == 0)
        plat::t_threadId = plat::AllocateThreadId();
    return plat::t_threadId;
}

HANDLE GetCurrentThread()
{
    return plat::CurrentThreadPseudoHandle();
}
