#pragma once
// A thread behind a thread handle. Threads made elsewhere (the main thread, std::thread) get
// an object of their own too, when they name themselves through GetCurrentThread().

#include "platform/base/KernelObject.h"
#include "win32/threads.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <pthread.h>

namespace plat {

class ThreadObject : public KernelObject
{
public:
    // Makes the system thread; while the suspend count is above 0 it waits before the procedure.
    // Null (last error set) when no thread can be made.
    static std::shared_ptr<ThreadObject> Start(LPTHREAD_START_ROUTINE procedure, LPVOID parameter, SIZE_T stackSize,
                                               bool suspended);
    // The calling thread's object.
    static std::shared_ptr<ThreadObject> Current();
    // Ends the calling thread; a thread of the layer reports exitCode as its result.
    [[noreturn]] static void ExitCurrent(DWORD exitCode);

    ThreadObject(DWORD id, LPTHREAD_START_ROUTINE procedure, LPVOID parameter, DWORD suspendCount);

    // Signalled once the procedure has returned and the thread detach handlers have run.
    DWORD Wait(DWORD dwMilliseconds) override;
    // A thread that never started can never be resumed once its handle is gone: it ends
    // without running its procedure.
    bool Close() override;

    DWORD Id() const { return m_id; }
    DWORD Resume();
    DWORD Suspend();
    DWORD ExitCode();
    bool SetPriority(int priority);
    int Priority();
    DWORD_PTR SetAffinity(DWORD_PTR mask);
    DWORD SetIdealProcessor(DWORD processor);

private:
    static void* Main(void* start);
    void Finish(DWORD exitCode);

    const DWORD m_id;
    const LPTHREAD_START_ROUTINE m_procedure;
    const LPVOID m_parameter;

    std::mutex m_lock;
    std::condition_variable m_changed;
    pthread_t m_thread{};
    DWORD m_suspendCount;
    bool m_started;
    bool m_abandoned = false;
    bool m_finished = false;
    DWORD m_exitCode = STILL_ACTIVE;
    int m_priority = THREAD_PRIORITY_NORMAL;
    DWORD m_idealProcessor = 0;

    // Written and read only by the thread itself (ExitThread).
    bool m_exitRequested = false;
    DWORD m_requestedExitCode = 0;
};

} // namespace plat
