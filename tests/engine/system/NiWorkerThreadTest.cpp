/*
 * Runs NiWorkerThread objects against the platform's thread layer and compares what a recording
 * procedure saw from inside the thread with what the thread object reports. A thread is created
 * suspended, so tests that expect the procedure to run call Resume first and then wait for
 * completion or delete the thread. The fixture puts a limit on endless waits and resets the
 * platform's thread state after each test, so forced failures and limits stay within one test.
 */
#include "engine/system/NiWorkerThread.h"

#include "platform/testing/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace niworkerthread_test {

// Records what it saw when it ran.
class RecordingProc : public NiWorkerProc
{
public:
    explicit RecordingProc(unsigned int uiResult) : m_uiResult(uiResult) {}

    // Executes on the new thread while the test thread may be reading, so what it records goes
    // into atomics.
    unsigned int Run(NiWorkerThread* pkThread) override
    {
        m_pkThread = pkThread;
        m_iPlatformPriority = GetThreadPriority(GetCurrentThread());
        m_ulThreadId = GetCurrentThreadId();
        // Lets a test see that deleting the thread waited for the end of Run.
        if (m_dwLinger)
            Sleep(m_dwLinger);
        // Stored last, after the optional sleep: a reader that sees true also sees the thread
        // pointer, priority and id stored before it.
        m_bFinished = true;
        return m_uiResult;
    }

    unsigned int m_uiResult;
    // Plain, like the result above, because both are set before Resume and only read by the
    // worker.
    DWORD m_dwLinger = 0;
    std::atomic<NiWorkerThread*> m_pkThread{nullptr};
    // Starts at a value that is no real priority, so a procedure that never ran cannot match an
    // expected one.
    std::atomic<int> m_iPlatformPriority{THREAD_PRIORITY_ERROR_RETURN};
    std::atomic<DWORD> m_ulThreadId{0};
    std::atomic<bool> m_bFinished{false};
};

class NiWorkerThreadTest : public testing::Test
{
protected:
    // No wait of these tests may hang the program: a wait without limit fails after 20 s.
    void SetUp() override { plat::testing::SetInfiniteWaitLimit(20000); }
    void TearDown() override { plat::testing::ResetThreads(); }
};

TEST_F(NiWorkerThreadTest, RunsOnlyAfterResumeAndRecordsTheResult)
{
    RecordingProc kProc(42);
    // Declared after the procedure and so destroyed before it; the thread holds a pointer to the
    // procedure.
    std::unique_ptr<NiWorkerThread> pkThread(NiWorkerThread::Create(&kProc));
    ASSERT_NE(pkThread, nullptr);
    EXPECT_EQ(pkThread->GetStatus(), NiWorkerThread::SUSPENDED);
    EXPECT_EQ(pkThread->GetProcedure(), &kProc);
    EXPECT_FALSE(pkThread->WaitForCompletion()) << "waiting for a thread never resumed would never end";
    EXPECT_EQ(kProc.m_pkThread.load(), nullptr);
    // The return value reads 0 until the procedure has delivered its own, here 42.
    EXPECT_EQ(pkThread->GetReturnValue(), 0u);

    ASSERT_TRUE(pkThread->Resume());
    EXPECT_FALSE(pkThread->Resume()) << "only a suspended thread resumes";
    ASSERT_TRUE(pkThread->WaitForCompletion());
    EXPECT_TRUE(pkThread->IsFinished());
    EXPECT_EQ(pkThread->GetReturnValue(), 42u);
    EXPECT_EQ(kProc.m_pkThread.load(), pkThread.get()) << "Run is given its thread";
    EXPECT_EQ(kProc.m_ulThreadId.load(), pkThread->GetThreadId());
    // Shows that Run was not simply called inline by Resume.
    EXPECT_NE(kProc.m_ulThreadId.load(), GetCurrentThreadId());
}

TEST_F(NiWorkerThreadTest, DeletingANeverResumedThreadDoesNotWait)
{
    RecordingProc kProc(1);
    NiWorkerThread* pkThread = NiWorkerThread::Create(&kProc, 64 * 1024);
    ASSERT_NE(pkThread, nullptr);
    // The delete runs on a second thread so that a hang shows up as a failed 10 second wait
    // instead of blocking the test itself.
    auto kDone = std::async(std::launch::async, [pkThread] { delete pkThread; });
    EXPECT_EQ(kDone.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Joins the deleting thread before the flag is read and the procedure goes out of scope.
    kDone.wait();
    EXPECT_FALSE(kProc.m_bFinished.load()) << "the procedure of a thread deleted unresumed never runs";
}

TEST_F(NiWorkerThreadTest, DeletingARunningThreadWaitsForTheProcedure)
{
    RecordingProc kProc(7);
    // Keeps Run busy for 50 ms, so a delete that did not wait would return with the finished flag
    // still false.
    kProc.m_dwLinger = 50;
    NiWorkerThread* pkThread = NiWorkerThread::Create(&kProc);
    ASSERT_NE(pkThread, nullptr);
    ASSERT_TRUE(pkThread->Resume());
    delete pkThread;
    EXPECT_TRUE(kProc.m_bFinished.load());
}

TEST_F(NiWorkerThreadTest, EnginePrioritiesMapToThePlatforms)
{
    struct Case
    {
        int iEngine;
        int iPlatform;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {0, THREAD_PRIORITY_IDLE, "idle"},
        {1, THREAD_PRIORITY_LOWEST, "lowest"},
        {2, THREAD_PRIORITY_BELOW_NORMAL, "below normal, what the morph worker asks for"},
        {3, THREAD_PRIORITY_NORMAL, "normal"},
        {4, THREAD_PRIORITY_ABOVE_NORMAL, "above normal"},
        {5, THREAD_PRIORITY_HIGHEST, "highest"},
        {6, THREAD_PRIORITY_TIME_CRITICAL, "time critical"},
    };
    for (const Case& kCase : akCases) {
        RecordingProc kProc(0);
        std::unique_ptr<NiWorkerThread> pkThread(NiWorkerThread::Create(&kProc));
        ASSERT_NE(pkThread, nullptr);
        // Set while the thread is still suspended; Run then reads the platform's own value, so
        // engine 2 must arrive as THREAD_PRIORITY_BELOW_NORMAL.
        ASSERT_TRUE(pkThread->SetPriority(kCase.iEngine)) << kCase.pcWhat;
        EXPECT_EQ(pkThread->GetPriority(), kCase.iEngine) << kCase.pcWhat;
        ASSERT_TRUE(pkThread->Resume());
        ASSERT_TRUE(pkThread->WaitForCompletion());
        EXPECT_EQ(kProc.m_iPlatformPriority.load(), kCase.iPlatform) << kCase.pcWhat;
    }

    RecordingProc kProc(0);
    std::unique_ptr<NiWorkerThread> pkThread(NiWorkerThread::Create(&kProc));
    // Gives the refusals something to preserve: -1 and 7 lie one step outside the range 0 to 6,
    // and 5 must survive both.
    pkThread->SetPriority(5);
    EXPECT_FALSE(pkThread->SetPriority(-1));
    EXPECT_FALSE(pkThread->SetPriority(7));
    EXPECT_EQ(pkThread->GetPriority(), 5) << "a refused priority changes nothing";
}

TEST_F(NiWorkerThreadTest, AffinityNeedsAProcessorOfThisMachine)
{
    RecordingProc kProc(0);
    std::unique_ptr<NiWorkerThread> pkThread(NiWorkerThread::Create(&kProc));
    ASSERT_NE(pkThread, nullptr);
    // Mask 1 selects the first processor, which exists on every machine.
    EXPECT_TRUE(pkThread->SetAffinity(1, 0));
    EXPECT_FALSE(pkThread->SetAffinity(0, 0)) << "an empty mask";
    ASSERT_TRUE(pkThread->Resume());
    EXPECT_TRUE(pkThread->WaitForCompletion());
}

TEST_F(NiWorkerThreadTest, CreationFailsWithANullOrWhenThePlatformHasNoThread)
{
    // Baseline for the leak checks: each kind of failed creation must bring the live block count
    // back to this number.
    int64_t iBefore = NiMemoryLiveBlocks();
    EXPECT_EQ(NiWorkerThread::Create(nullptr), nullptr);
    RecordingProc kProc(0);
    plat::testing::FailThreadCreation(1);
    EXPECT_EQ(NiWorkerThread::Create(&kProc), nullptr);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore) << "the object of a failed thread is freed";

    // Running out of memory surfaces as std::bad_alloc, while a refused platform thread gives
    // null, so a caller has two kinds of failure to handle.
    NiMemorySetFailAfter(0);
    EXPECT_THROW(NiWorkerThread::Create(&kProc), std::bad_alloc);
    EXPECT_EQ(NiMemoryLiveBlocks(), iBefore);
}

} // namespace niworkerthread_test
