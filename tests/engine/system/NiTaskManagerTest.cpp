/*
 * Tests the task queue and the manager that keeps one such queue for each priority. Tasks write to
 * a shared log as they run or are removed, so the order of its entries shows what the manager did.
 * Tests enqueue tasks first, then let StartUp work through the queues and RunNext run a single
 * further task. States that the public calls would pass straight through are set by hand.
 */
#include "engine/system/NiTaskManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace nitaskmanager_test {

// Appends its name to a shared log when it runs, is asked whether it is ready, or is removed.
class LoggingTask : public NiTask
{
public:
    // The task keeps a reference to kLog, so the log must outlive it; the tests declare the log
    // first. iNotReadyTurns is how many times IsReady answers no before it answers yes.
    LoggingTask(const char* pcName, std::vector<std::string>& kLog, int iNotReadyTurns = 0)
        : m_kName(pcName), m_kLog(kLog), m_iNotReadyTurns(iNotReadyTurns)
    {
    }

    void Run() override
    {
        m_kLog.push_back(m_kName);
        // Who owns the lock can only be seen while the manager is making the call, so the owner is
        // stored here and compared after StartUp returns.
        if (m_pkManager)
            m_dwLockOwnerInRun = m_pkManager->GetLock().GetOwner();
        // A test that sets m_pkEnqueueOnRun must set m_pkManager as well, since it is used here
        // without a null check.
        if (m_pkEnqueueOnRun)
            m_pkManager->Enqueue(m_pkEnqueueOnRun, 3);
    }
    bool IsReady() override
    {
        if (m_pkManager)
            m_dwLockOwnerInReady = m_pkManager->GetLock().GetOwner();
        // The comparison uses the value before the decrement. Starting from 1, the first call sees
        // 1 and says no, the second sees 0 and says yes; later calls see negative values and keep
        // saying yes.
        return m_iNotReadyTurns-- <= 0;
    }
    bool OnRemoved() override
    {
        m_kLog.push_back("removed " + m_kName);
        // The base class decides the result; this override adds just the log entry.
        return NiTask::OnRemoved();
    }

    std::string m_kName;
    std::vector<std::string>& m_kLog;
    int m_iNotReadyTurns;
    NiTaskManager* m_pkManager = nullptr;
    NiTask* m_pkEnqueueOnRun = nullptr;
    // Both owner fields start at values the test doesn't expect. Run should record 0 and IsReady
    // the current thread's id, so a call that never took place can't pass for a correct one.
    DWORD m_dwLockOwnerInRun = 1;
    DWORD m_dwLockOwnerInReady = 0;
};

// Lets a test put the manager in any state.
class SteeredManager : public NiTaskManager
{
public:
    using NiTaskManager::SetState;
    // The index isn't checked; it must be below NUM_PRIORITIES.
    const NiTaskQueue& Queue(unsigned int uiPriority) const { return m_akQueues[uiPriority]; }
};

TEST(NiTaskManagerTest, QueuesStartWithOneEmptySlot)
{
    SteeredManager kManager;
    EXPECT_EQ(kManager.GetState(), NiTaskManager::STOPPED);
    for (unsigned int i = 0; i < NiTaskManager::NUM_PRIORITIES; ++i) {
        EXPECT_EQ(kManager.Queue(i).GetCapacity(), 1u);
        EXPECT_EQ(kManager.Queue(i).GetHead(), -1);
        EXPECT_EQ(kManager.Queue(i).GetTail(), 0u);
    }
    EXPECT_EQ(kManager.GetClassInfo(), &NiTaskManager::ms_kClassInfo);
    EXPECT_TRUE(NiIsDerivedFrom(kManager.GetClassInfo(), &NiObject::ms_kClassInfo));
}

TEST(NiTaskManagerTest, QueueIsFirstInFirstOutThroughWrapsAndGrowth)
{
    NiTaskQueue kQueue;
    std::vector<std::string> kLog;
    std::vector<LoggingTask*> kTasks;
    for (int i = 0; i < 12; ++i)
        kTasks.push_back(new LoggingTask(std::to_string(i).c_str(), kLog));

    // Three pushes into a new queue grow it from 1 to 2 to 4.
    EXPECT_TRUE(kQueue.Push(kTasks[0]));
    EXPECT_EQ(kQueue.GetCapacity(), 1u);
    EXPECT_TRUE(kQueue.Push(kTasks[1]));
    EXPECT_EQ(kQueue.GetCapacity(), 2u);
    EXPECT_TRUE(kQueue.Push(kTasks[2]));
    EXPECT_EQ(kQueue.GetCapacity(), 4u);
    EXPECT_EQ(kQueue.GetCount(), 3u);

    // A script of pushes (+) and pops (-) against a model, so the head wraps past the end and
    // the queue grows while wrapped: the oldest must still come out first.
    std::deque<NiTask*> kModel = {kTasks[0], kTasks[1], kTasks[2]};
    // The count goes from 3 to 1 and then up to 5, past the capacity of 4, so the queue has to
    // grow after pops have moved the head. The last eight pops meet five tasks, so the final three
    // must return null from an empty queue.
    const char* pcScript = "--++++-+--+++--+--------";
    // Tasks 0 to 2 are already queued. The script's nine pushes use tasks 3 to 11, so no pointer
    // appears twice and a wrong order can't go unnoticed.
    size_t stNext = 3;
    for (const char* pc = pcScript; *pc; ++pc) {
        if (*pc == '+') {
            NiTask* pkTask = kTasks[stNext++ % kTasks.size()];
            ASSERT_TRUE(kQueue.Push(pkTask));
            kModel.push_back(pkTask);
        } else {
            NiTask* pkExpected = kModel.empty() ? nullptr : kModel.front();
            if (!kModel.empty())
                kModel.pop_front();
            // A mismatch ends the test at once, because queue and model would be out of step for
            // all later steps.
            ASSERT_EQ(kQueue.Pop(), pkExpected) << "step " << (pc - pcScript);
        }
        ASSERT_EQ(kQueue.GetCount(), kModel.size()) << "step " << (pc - pcScript);
        ASSERT_EQ(kQueue.IsEmpty(), kModel.empty());
    }
    EXPECT_EQ(kQueue.GetHead(), -1) << "an emptied queue is marked empty";
    EXPECT_EQ(kQueue.GetTail(), 0u);
    // Pop returns null for an empty queue, so a stored null could not be told apart from that.
    EXPECT_FALSE(kQueue.Push(nullptr));
    for (LoggingTask* pkTask : kTasks)
        delete pkTask;
}

TEST(NiTaskManagerTest, StartUpRunsHighestPriorityFirstInQueueOrder)
{
    std::vector<std::string> kLog;
    LoggingTask kLow("0", kLog), kMidA("1a", kLog), kMidB("1b", kLog), kHigh("2", kLog), kTopA("3a", kLog),
        kTopB("3b", kLog);
    SteeredManager kManager;
    kLow.m_pkManager = &kManager;
    kTopA.m_pkManager = &kManager;
    // Priorities are mixed on purpose, so arrival order can't produce the expected log. "1a" and
    // "1b" have other tasks queued between them and must still run in that order.
    ASSERT_TRUE(kManager.Enqueue(&kLow, 0));
    ASSERT_TRUE(kManager.Enqueue(&kMidA, 1));
    ASSERT_TRUE(kManager.Enqueue(&kTopA, 3));
    ASSERT_TRUE(kManager.Enqueue(&kHigh, 2));
    ASSERT_TRUE(kManager.Enqueue(&kMidB, 1));
    ASSERT_TRUE(kManager.Enqueue(&kTopB, 3));
    EXPECT_EQ(kTopB.GetState(), NiTask::QUEUED);

    EXPECT_EQ(kManager.StartUp(), NiTaskManager::RUNNING);
    EXPECT_EQ(kLog, (std::vector<std::string>{"3a", "3b", "2", "1a", "1b", "0"}));
    // The state stays RUNNING after Run has returned; the manager doesn't move it on by itself.
    EXPECT_EQ(kLow.GetState(), NiTask::RUNNING);
    EXPECT_EQ(kTopA.m_dwLockOwnerInRun, 0u) << "tasks run outside the manager's lock";
    EXPECT_EQ(kTopA.m_dwLockOwnerInReady, GetCurrentThreadId()) << "the ready test runs under it";

    // Already running: nothing more runs.
    LoggingTask kLate("late", kLog);
    ASSERT_TRUE(kManager.Enqueue(&kLate, 3));
    EXPECT_EQ(kManager.StartUp(), NiTaskManager::RUNNING);
    EXPECT_EQ(kLog.size(), 6u);
    EXPECT_TRUE(kManager.RunNext(3));
    EXPECT_EQ(kLog.back(), "late");
    EXPECT_FALSE(kManager.RunNext(3)) << "an empty queue runs nothing";
    // Priorities run from 0 to 3, so 4 is the first one out of range.
    EXPECT_FALSE(kManager.RunNext(4));
}

TEST(NiTaskManagerTest, ATaskThatIsNotReadyGoesToTheBackOfItsQueue)
{
    std::vector<std::string> kLog;
    LoggingTask kWaiting("waiting", kLog, 1), kReady("ready", kLog), kOther("other", kLog);
    SteeredManager kManager;
    ASSERT_TRUE(kManager.Enqueue(&kWaiting, 2));
    ASSERT_TRUE(kManager.Enqueue(&kReady, 2));
    ASSERT_TRUE(kManager.Enqueue(&kOther, 1));

    // Each task queued at the start is met once: the waiting one is put back, not spun on.
    kManager.StartUp();
    // The waiting task is asked first, says no and moves behind "ready". It would say yes if asked
    // again, but StartUp has met both tasks of this queue by then and goes on to priority 1.
    EXPECT_EQ(kLog, (std::vector<std::string>{"ready", "other"}));
    EXPECT_EQ(kWaiting.GetState(), NiTask::QUEUED);
    EXPECT_EQ(kManager.GetQueuedCount(2), 1u);

    // This is the second time the task is asked, and its counter has reached 0, so it runs.
    EXPECT_TRUE(kManager.RunNext(2));
    EXPECT_EQ(kLog.back(), "waiting");
    EXPECT_EQ(kManager.GetQueuedCount(2), 0u);
}

TEST(NiTaskManagerTest, TasksQueuedWhileStartingWaitForRunNext)
{
    std::vector<std::string> kLog;
    LoggingTask kFirst("first", kLog), kSpawned("spawned", kLog);
    SteeredManager kManager;
    kFirst.m_pkManager = &kManager;
    kFirst.m_pkEnqueueOnRun = &kSpawned;
    // The first task sits in the lowest queue and puts the spawned one into queue 3, which StartUp
    // has already been through.
    ASSERT_TRUE(kManager.Enqueue(&kFirst, 0));
    kManager.StartUp();
    EXPECT_EQ(kLog, (std::vector<std::string>{"first"}));
    EXPECT_EQ(kSpawned.GetState(), NiTask::QUEUED);
    EXPECT_TRUE(kManager.RunNext(3));
    EXPECT_EQ(kLog.back(), "spawned");
}

TEST(NiTaskManagerTest, AbortAllWorksOnlyWhileStopping)
{
    struct Case
    {
        NiTaskManager::ManagerState eState;
        bool bAborts;
        const char* pcWhat;
    };
    const Case akCases[] = {
        {NiTaskManager::STOPPED, false, "a stopped manager keeps its queue"},
        {NiTaskManager::RUNNING, false, "a running manager keeps its queue"},
        {NiTaskManager::STOPPING, true, "a stopping manager drops every task and stops"},
    };
    for (const Case& kCase : akCases) {
        std::vector<std::string> kLog;
        LoggingTask kLow("0", kLog), kTop("3", kLog), kMid("1", kLog);
        SteeredManager kManager;
        kManager.Enqueue(&kLow, 0);
        kManager.Enqueue(&kTop, 3);
        kManager.Enqueue(&kMid, 1);
        // The state is set directly because ShutDown would run on to STOPPED, leaving no moment at
        // which to call AbortAll.
        kManager.SetState(kCase.eState);

        EXPECT_EQ(kManager.AbortAll(), kCase.bAborts) << kCase.pcWhat;
        if (kCase.bAborts) {
            // Removal follows priority, highest first, and not the order 0, 3, 1 in which the
            // tasks were queued.
            EXPECT_EQ(kLog, (std::vector<std::string>{"removed 3", "removed 1", "removed 0"})) << kCase.pcWhat;
            EXPECT_EQ(kLow.GetState(), NiTask::ABORTED) << kCase.pcWhat;
            EXPECT_EQ(kManager.GetState(), NiTaskManager::STOPPED) << kCase.pcWhat;
            EXPECT_EQ(kManager.GetQueuedCount(3) + kManager.GetQueuedCount(1) + kManager.GetQueuedCount(0), 0u);
        } else {
            EXPECT_TRUE(kLog.empty()) << kCase.pcWhat;
            EXPECT_EQ(kLow.GetState(), NiTask::QUEUED) << kCase.pcWhat;
            EXPECT_EQ(kManager.GetState(), kCase.eState) << kCase.pcWhat;
        }
    }
}

TEST(NiTaskManagerTest, ShutDownAbortsWhatIsQueuedAndStops)
{
    std::vector<std::string> kLog;
    LoggingTask kTask("t", kLog);
    SteeredManager kManager;
    kManager.Enqueue(&kTask, 2);
    // StartUp would have run the task and left nothing to abort, so RUNNING is set by hand.
    kManager.SetState(NiTaskManager::RUNNING);
    EXPECT_EQ(kManager.ShutDown(), NiTaskManager::STOPPED);
    EXPECT_EQ(kLog, (std::vector<std::string>{"removed t"}));
    EXPECT_EQ(kTask.GetState(), NiTask::ABORTED);
    // This direct call adds a second "removed t" to the log, so it has to come after the log is
    // compared.
    EXPECT_TRUE(kTask.OnRemoved()) << "an aborted task is finished with";
}

TEST(NiTaskManagerTest, EnqueueRefusesBadArgumentsAndAFailedGrowth)
{
    std::vector<std::string> kLog;
    LoggingTask kA("a", kLog), kB("b", kLog);
    SteeredManager kManager;
    EXPECT_FALSE(kManager.Enqueue(nullptr, 0));
    EXPECT_FALSE(kManager.Enqueue(&kA, 4));
    // A refused task must not be marked QUEUED, or its state would claim a place it doesn't have.
    EXPECT_EQ(kA.GetState(), NiTask::IDLE);

    // A new queue has one slot, so this task fits without an allocation and the next one forces
    // growth.
    ASSERT_TRUE(kManager.Enqueue(&kA, 1));
    // The second task needs a larger queue; when none can be had it is refused, nothing lost.
    NiMemorySetFailAfter(0);
    EXPECT_FALSE(kManager.Enqueue(&kB, 1));
    // Allocation has to work again before the retry below, which needs the same growth.
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(kB.GetState(), NiTask::IDLE);
    EXPECT_EQ(kManager.GetQueuedCount(1), 1u);
    EXPECT_TRUE(kManager.Enqueue(&kB, 1));
    kManager.StartUp();
    // The refused attempt left no trace: "b" is in the queue once, behind "a".
    EXPECT_EQ(kLog, (std::vector<std::string>{"a", "b"}));
}

} // namespace nitaskmanager_test
