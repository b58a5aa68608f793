/*
 * Exercises thread handles from creation to exit code: suspended starts, waits, ExitThread,
 * detached threads, priorities, affinity, ids and steered failures. Threads mostly run one
 * procedure that records in a probe what it saw of itself, and tests compare the probe once the
 * thread is known to be done. Probes live on the test's stack, so a thread that may run has to
 * finish with its probe before the test leaves that scope. The fixture limits endless waits and
 * checks that every handle opened was closed.
 */
#include "platform/threads/ThreadObject.h"

#include "platform/testing/base.h"
#include "platform/testing/threads.h"

#include <gtest/gtest.h>

#include <process.h>

#include <atomic>
#include <sched.h>
#include <unistd.h>

namespace {

// What a procedure saw of itself, for the test to compare afterwards.
struct ThreadProbe
{
    // Atomic because tests read runs and returning while the procedure may still be at work. The
    // plain fields need an order instead: gate and result are set before the thread starts, and
    // cpus is read only after a wait on the thread.
    std::atomic<int> runs{0};
    std::atomic<DWORD> id{0};
    std::atomic<bool> returning{false};
    HANDLE gate = nullptr; // when set, the procedure waits on it before returning
    DWORD result = 0;
    cpu_set_t cpus;
};

// Records id, affinity and run count before it waits at the gate, so a thread held there already
// counts as having run. The affinity is asked for from inside the thread, which shows what really
// applies to it and not what the creator requested.
DWORD WINAPI ProbeProcedure(LPVOID parameter)
{
    auto* probe = static_cast<ThreadProbe*>(parameter);
    probe->id = GetCurrentThreadId();
    CPU_ZERO(&probe->cpus);
    pthread_getaffinity_np(pthread_self(), sizeof(probe->cpus), &probe->cpus);
    ++probe->runs;
    if (probe->gate)
        WaitForSingleObject(probe->gate, INFINITE);
    // Nothing of the probe is touched once it says so: the test may end right after.
    DWORD result = probe->result;
    probe->returning = true;
    return result;
}

// _beginthreadex takes a procedure of this signature; forwarding gives both ways of starting a
// thread the same body.
unsigned __stdcall ProbeProcedureEx(void* parameter)
{
    return ProbeProcedure(parameter);
}

// ExitThread does not return, so the thread's code is 7 and never 1, and the probe's returning
// flag stays false. The test checks both.
DWORD WINAPI ExitingProcedure(LPVOID parameter)
{
    ExitThread(7);
    static_cast<ThreadProbe*>(parameter)->returning = true;
    return 1;
}

class ThreadObjectTest : public ::testing::Test
{
protected:
    // A hang becomes a failure instead of a stuck test program.
    void SetUp() override
    {
        plat::testing::ResetThreads();
        plat::testing::SetInfiniteWaitLimit(10000);
        m_handlesBefore = plat::testing::OpenHandleCount();
    }
    void TearDown() override
    {
        // A thread's handle counts until it is closed, whether or not the thread has ended.
        EXPECT_EQ(plat::testing::OpenHandleCount(), m_handlesBefore);
        plat::testing::ResetThreads();
    }

    size_t m_handlesBefore = 0;
};

using ThreadStarter = HANDLE (*)(ThreadProbe* probe, bool suspended, DWORD* id);

// Gives CreateThread the signature shared by the starter table, so that a test can run the same
// steps for both ways of creation.
HANDLE StartWithCreateThread(ThreadProbe* probe, bool suspended, DWORD* id)
{
    return CreateThread(nullptr, 0, ProbeProcedure, probe, suspended ? CREATE_SUSPENDED : 0, id);
}

HANDLE StartWithBeginThreadEx(ThreadProbe* probe, bool suspended, DWORD* id)
{
    // _beginthreadex writes the id to an unsigned, so it goes through a local of that type. It
    // reports failure as 0, which the cast below turns into the null handle that callers check
    // for.
    unsigned threadId = 0;
    uintptr_t handle = _beginthreadex(nullptr, 0, ProbeProcedureEx, probe, suspended ? CREATE_SUSPENDED : 0, &threadId);
    *id = threadId;
    return reinterpret_cast<HANDLE>(handle);
}

// Tests that loop over this table name the current row with SCOPED_TRACE, so a failure tells which
// way of creation it belongs to.
const struct
{
    ThreadStarter start;
    const char* what;
} kThreadStarters[] = {
    {StartWithCreateThread, "CreateThread"},
    {StartWithBeginThreadEx, "_beginthreadex"},
};

TEST_F(ThreadObjectTest, SuspendedThreadRunsOnlyOnceResumed)
{
    for (const auto& starter : kThreadStarters) {
        SCOPED_TRACE(starter.what);
        ThreadProbe probe;
        probe.result = 42;
        DWORD id = 0;
        HANDLE thread = starter.start(&probe, true, &id);
        ASSERT_NE(thread, nullptr);
        EXPECT_NE(id, 0u);

        // A thread that has not started looks the same from outside as a running one: not
        // signalled, with STILL_ACTIVE as its code.
        EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
        EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT);
        DWORD code = 0;
        ASSERT_TRUE(GetExitCodeThread(thread, &code));
        EXPECT_EQ(code, STILL_ACTIVE);
        // A second suspension needs a second resume before the thread may start.
        EXPECT_EQ(SuspendThread(thread), 1u);
        EXPECT_EQ(ResumeThread(thread), 2u);
        EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
        EXPECT_EQ(probe.runs, 0);

        EXPECT_EQ(ResumeThread(thread), 1u);
        // The probe is read only after this wait, when the procedure has finished writing to it.
        EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        EXPECT_EQ(probe.runs, 1);
        EXPECT_EQ(probe.id, id);
        ASSERT_TRUE(GetExitCodeThread(thread, &code));
        EXPECT_EQ(code, 42u);
        // A started thread can no longer be held back.
        EXPECT_EQ(ResumeThread(thread), 0u);
        EXPECT_EQ(SuspendThread(thread), static_cast<DWORD>(-1));
        EXPECT_TRUE(CloseHandle(thread));
    }
}

TEST_F(ThreadObjectTest, WaitReturnsOnceTheProcedureHasReturned)
{
    for (const auto& starter : kThreadStarters) {
        SCOPED_TRACE(starter.what);
        ThreadProbe probe;
        // Differs from STILL_ACTIVE, since a thread returning that value could not be told from a
        // running one by its code.
        probe.result = 0xC0FFEE;
        probe.gate = CreateSemaphoreA(nullptr, 0, 1, nullptr);
        ASSERT_NE(probe.gate, nullptr);
        DWORD id = 0;
        HANDLE thread = starter.start(&probe, false, &id);
        ASSERT_NE(thread, nullptr);

        // Running but not returned: not signalled, still active.
        EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
        DWORD code = 0;
        ASSERT_TRUE(GetExitCodeThread(thread, &code));
        EXPECT_EQ(code, STILL_ACTIVE);
        // The procedure sets this flag after it has passed the gate, so false means that it is
        // still held there.
        EXPECT_FALSE(probe.returning);

        ASSERT_TRUE(ReleaseSemaphore(probe.gate, 1, nullptr));
        EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        EXPECT_TRUE(probe.returning);
        ASSERT_TRUE(GetExitCodeThread(thread, &code));
        EXPECT_EQ(code, 0xC0FFEEu);
        // Stays signalled and keeps its code.
        EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
        EXPECT_TRUE(CloseHandle(thread));
        // Closed only after the wait on the thread, because the procedure uses the gate until
        // then.
        EXPECT_TRUE(CloseHandle(probe.gate));
    }
}

TEST_F(ThreadObjectTest, ExitThreadEndsTheThreadWithItsCode)
{
    ThreadProbe probe;
    HANDLE thread = CreateThread(nullptr, 0, ExitingProcedure, &probe, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 7u);
    // The statement after ExitThread must not have run.
    EXPECT_FALSE(probe.returning);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST_F(ThreadObjectTest, ClosedHandleLeavesTheThreadRunning)
{
    ThreadProbe running;
    running.gate = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    // Never released, so a wait on it always times out; the test uses it as a pause.
    HANDLE done = CreateSemaphoreA(nullptr, 0, 1, nullptr);
    ASSERT_NE(running.gate, nullptr);
    ASSERT_NE(done, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, ProbeProcedure, &running, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    // The handle value is dead as soon as it is closed, even though the thread goes on, so the
    // wait fails instead of timing out.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);

    // The detached thread still runs to its end.
    ASSERT_TRUE(ReleaseSemaphore(running.gate, 1, nullptr));
    // With the handle gone there is nothing to wait on, so the test polls the flag for up to about
    // 10 seconds, 1000 waits of 10 ms. The flag is the last thing the procedure touches in the
    // probe.
    for (int i = 0; i < 1000 && !running.returning; ++i)
        WaitForSingleObject(done, 10);
    EXPECT_TRUE(running.returning);
    EXPECT_EQ(running.runs, 1);

    // A suspended thread whose handle is gone can never be resumed, and never runs.
    ThreadProbe never;
    thread = CreateThread(nullptr, 0, ProbeProcedure, &never, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    // Allows 50 ms in which a thread started by mistake would show up in runs.
    EXPECT_EQ(WaitForSingleObject(done, 50), WAIT_TIMEOUT);
    EXPECT_EQ(never.runs, 0);

    EXPECT_TRUE(CloseHandle(running.gate));
    EXPECT_TRUE(CloseHandle(done));
}

TEST_F(ThreadObjectTest, PrioritiesAreKeptForEachThread)
{
    ThreadProbe probe;
    // Created suspended so that the priorities are set and read back before the thread has run.
    HANDLE thread = CreateThread(nullptr, 0, ProbeProcedure, &probe, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    // The accepted values are -2 to 2 and the two outliers, idle at -15 and time critical at 15.
    // Numbers between or beyond them are refused, not rounded to the nearest one.
    const struct
    {
        int priority;
        bool accepted;
        const char* what;
    } cases[] = {
        {THREAD_PRIORITY_IDLE, true, "the engine's 0"},
        {THREAD_PRIORITY_LOWEST, true, "the engine's 1"},
        {THREAD_PRIORITY_BELOW_NORMAL, true, "the engine's 2"},
        {THREAD_PRIORITY_NORMAL, true, "the engine's 3"},
        {THREAD_PRIORITY_ABOVE_NORMAL, true, "the engine's 4"},
        {THREAD_PRIORITY_HIGHEST, true, "the engine's 5"},
        {THREAD_PRIORITY_TIME_CRITICAL, true, "the engine's 6"},
        {3, false, "between highest and time critical"},
        {-3, false, "between lowest and idle"},
        {16, false, "above time critical"},
    };
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    // Holds the last accepted priority. The three refused rows come at the end, so each must still
    // read back time critical.
    int expected = THREAD_PRIORITY_NORMAL;
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(SetThreadPriority(thread, c.priority), c.accepted ? TRUE : FALSE) << c.what;
        if (c.accepted) {
            expected = c.priority;
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
        }
        EXPECT_EQ(GetThreadPriority(thread), expected) << c.what;
    }

    // The pseudo-handle names the calling thread, whose priority is its own.
    int callerBefore = GetThreadPriority(GetCurrentThread());
    ASSERT_NE(callerBefore, THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST));
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_LOWEST);
    // Lowering the caller's priority must not reach the other thread, which keeps its own.
    EXPECT_EQ(GetThreadPriority(thread), expected);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), callerBefore));

    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
    // A closed handle has no priority: reading gives the special error value, which lies outside
    // the valid priorities, and setting fails.
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_FALSE(SetThreadPriority(thread, THREAD_PRIORITY_NORMAL));
}

TEST_F(ThreadObjectTest, AffinitySetBeforeTheStartHoldsInTheThread)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    int chosen = -1;
    DWORD_PTR allowedMask = 0;
    // Builds the mask the calls are expected to report, one bit for each allowed processor; a
    // DWORD_PTR has room for 64.
    for (int cpu = 0; cpu < 64; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            allowedMask |= DWORD_PTR(1) << cpu;
            chosen = cpu; // the last allowed one, so it is not CPU 0 by chance alone
        }
    }
    ASSERT_GE(chosen, 0);

    ThreadProbe probe;
    HANDLE thread = CreateThread(nullptr, 0, ProbeProcedure, &probe, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    // A new thread starts with its creator's mask.
    EXPECT_EQ(SetThreadAffinityMask(thread, DWORD_PTR(1) << chosen), allowedMask);
    // The call returns the previous mask, and 0 for failure. The two cannot be confused, because a
    // mask without a processor is never accepted.
    EXPECT_EQ(SetThreadAffinityMask(thread, 0), 0u) << "a mask with no processor";
    long processors = sysconf(_SC_NPROCESSORS_CONF);
    if (processors > 0 && processors < 64) {
        // With 8 processors this sets bits 8 to 63. At 64 there would be no bit left over, and a
        // shift by the full width is undefined, hence the condition above.
        DWORD_PTR missing = ~DWORD_PTR(0) << processors;
        EXPECT_EQ(SetThreadAffinityMask(thread, missing), 0u) << "only processors this machine does not have";
    }
    // Failed calls changed nothing: the previous mask is still the chosen one.
    EXPECT_EQ(SetThreadAffinityMask(thread, DWORD_PTR(1) << chosen), DWORD_PTR(1) << chosen);

    // The result is the previous choice. MAXIMUM_PROCESSORS itself is accepted as a query that
    // changes nothing; one more is out of range and gives -1.
    EXPECT_EQ(SetThreadIdealProcessor(thread, 0), 0u);
    EXPECT_EQ(SetThreadIdealProcessor(thread, MAXIMUM_PROCESSORS), 0u);
    EXPECT_EQ(SetThreadIdealProcessor(thread, MAXIMUM_PROCESSORS + 1), static_cast<DWORD>(-1));

    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    // The mask was set while the thread was suspended, so what the procedure recorded from inside
    // must be that single processor.
    EXPECT_EQ(CPU_COUNT(&probe.cpus), 1);
    EXPECT_TRUE(CPU_ISSET(chosen, &probe.cpus));
    EXPECT_TRUE(CloseHandle(thread));
}

// The process's mask is the calling thread's, which its new threads start with; the system's
// has a bit for every processor of the machine.
TEST_F(ThreadObjectTest, ProcessAffinityFollowsTheCallingThread)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    DWORD_PTR allowedMask = 0;
    for (int cpu = 0; cpu < 64; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            allowedMask |= DWORD_PTR(1) << cpu;
    // Also needed for the bit count below, which is undefined for 0.
    ASSERT_NE(allowedMask, 0u);
    const long processors = sysconf(_SC_NPROCESSORS_CONF);
    ASSERT_GT(processors, 0);
    // With 8 processors this is (1 << 8) - 1 = 255. From 64 on the shift would be undefined, so
    // all bits are taken directly.
    const DWORD_PTR systemMask = processors >= 64 ? ~DWORD_PTR(0) : (DWORD_PTR(1) << processors) - 1;

    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    EXPECT_EQ(process, allowedMask);
    EXPECT_EQ(system, systemMask);

    // Picks the highest allowed processor. For a mask of 11, binary 1011, there are 60 leading
    // zeros, so the shift is 3 and the result is 8.
    const DWORD_PTR highest = DWORD_PTR(1) << (63 - __builtin_clzll(allowedMask));
    ASSERT_EQ(SetThreadAffinityMask(GetCurrentThread(), highest), allowedMask);
    EXPECT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    EXPECT_EQ(process, highest);
    EXPECT_EQ(system, systemMask);
    // Puts the full mask back, since later tests run on this thread and the threads they create
    // start with its mask.
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), allowedMask), highest);

    // The value 7 marks the outputs: a refused call must leave them as they were. The handle
    // passed next names a thread, which is not accepted where a process is expected.
    process = system = 7;
    EXPECT_FALSE(GetProcessAffinityMask(GetCurrentThread(), &process, &system));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(process, 7u);
    EXPECT_FALSE(GetProcessAffinityMask(GetCurrentProcess(), nullptr, &system));
}

TEST_F(ThreadObjectTest, ThreadIdsAreDistinctAndNeverZero)
{
    DWORD self = GetCurrentThreadId();
    EXPECT_NE(self, 0u);
    EXPECT_EQ(GetCurrentThreadId(), self);
    ThreadProbe first, second;
    DWORD firstId = 0, secondId = 0;
    HANDLE a = CreateThread(nullptr, 0, ProbeProcedure, &first, 0, &firstId);
    HANDLE b = CreateThread(nullptr, 0, ProbeProcedure, &second, 0, &secondId);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(WaitForSingleObject(a, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(b, INFINITE), WAIT_OBJECT_0);
    // The first thread may have ended before the second was created; its id must not be given out
    // again while its handle is open.
    EXPECT_NE(firstId, secondId);
    EXPECT_NE(firstId, self);
    EXPECT_EQ(first.id, firstId);
    EXPECT_EQ(second.id, secondId);
    EXPECT_TRUE(CloseHandle(a));
    EXPECT_TRUE(CloseHandle(b));
}

TEST_F(ThreadObjectTest, SteeredCreationFailures)
{
    ThreadProbe probe;
    // The two failures are counted across both ways of creation: CreateThread uses up the first
    // and _beginthreadex the second. The first reports through the last error, the second through
    // errno.
    plat::testing::FailThreadCreation(2);
    SetLastError(0);
    EXPECT_EQ(CreateThread(nullptr, 0, ProbeProcedure, &probe, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    errno = 0;
    EXPECT_EQ(_beginthreadex(nullptr, 0, ProbeProcedureEx, &probe, 0, nullptr), 0u);
    EXPECT_EQ(errno, EAGAIN);
    // The third creation is past the count.
    HANDLE thread = CreateThread(nullptr, 0, ProbeProcedure, &probe, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));

    // A negative count has no end: creations fail until the steering is reset.
    plat::testing::FailThreadCreation(-1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CreateThread(nullptr, 0, ProbeProcedure, &probe, 0, nullptr), nullptr) << "until reset";
    plat::testing::ResetThreads();
    // Left suspended for good, so this thread adds no run to the probe, and the wait below can
    // never be satisfied.
    thread = CreateThread(nullptr, 0, ProbeProcedure, &probe, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(probe.runs, 1) << "only the one creation that was let through ran";

    // The wait guard turns an endless wait into a failure.
    plat::testing::SetInfiniteWaitLimit(30);
    SetLastError(0);
    // The limit of 30 ms shows as WAIT_FAILED with ERROR_TIMEOUT, not as WAIT_TIMEOUT, so it
    // cannot be mistaken for a timeout the caller asked for.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_TRUE(CloseHandle(thread));
}

} // namespace
