#include "client/app/RvTaskManager.h"

#include "client/app/RvTask.h"
#include "client/app/RvTaskMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rvtaskmanager_test {

typedef std::vector<std::string> Log;

// A task that writes what happens to it into a log, with steerable results and hooks.
class ProbeTask : public RvTask
{
public:
    ProbeTask(int32_t iTypeId, std::string kLabel, Log* pkLog) : m_kLabel(std::move(kLabel)), m_pkLog(pkLog)
    {
        SetTypeId(iTypeId);
        SetName(m_kLabel.c_str());
    }
    ~ProbeTask() override { Write("deleted"); }

    bool Initialize() override
    {
        Write("init");
        return m_bInitResult;
    }
    bool Update() override
    {
        Write("update");
        m_fSeenTime = GetTaskTime();
        m_fSeenElapsed = GetElapsedTime();
        if (m_kOnUpdate) {
            auto kHook = m_kOnUpdate; // the hook may replace itself
            kHook(*this);
        }
        return m_bUpdateResult;
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        Write("msg" + std::to_string(pkMessage->GetCode()));
        m_iSeenSender = pkMessage->GetSender();
        if (m_kOnMessage) {
            auto kHook = m_kOnMessage;
            kHook(*this, pkMessage);
        }
        return m_bMessageResult;
    }

    const std::string m_kLabel;
    Log* m_pkLog;
    bool m_bInitResult = true;
    bool m_bUpdateResult = true;
    bool m_bMessageResult = true;
    std::function<void(ProbeTask&)> m_kOnUpdate;
    std::function<void(ProbeTask&, RvTaskMessage*)> m_kOnMessage;
    float m_fSeenTime = -1.0f;
    float m_fSeenElapsed = -1.0f;
    int32_t m_iSeenSender = -1;

private:
    void Write(const std::string& kWhat)
    {
        if (m_pkLog)
            m_pkLog->push_back(m_kLabel + ":" + kWhat);
    }
};

class RvTaskManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_iTasksBefore = RvTask::GetLiveCount();
        m_iMessagesBefore = RvTaskMessage::GetLiveCount();
        m_kManager.SetActive(true);
    }
    void TearDown() override
    {
        m_kManager.Shutdown();
        EXPECT_EQ(RvTask::GetLiveCount(), m_iTasksBefore);
        EXPECT_EQ(RvTaskMessage::GetLiveCount(), m_iMessagesBefore);
    }

    ProbeTask* Add(int32_t iTypeId, const char* pcLabel, int32_t iRunOrder, bool bStartRunning = false,
                   float fInterval = 0.0f)
    {
        ProbeTask* pkTask = new ProbeTask(iTypeId, pcLabel, &m_kLog);
        EXPECT_NE(m_kManager.RegisterTask(pkTask, pcLabel, iRunOrder, fInterval, true, bStartRunning), 0);
        return pkTask;
    }

    // The log since the last call.
    Log Take()
    {
        Log kLog;
        kLog.swap(m_kLog);
        return kLog;
    }

    // Who got a message in the log, in order, e.g. "A B".
    static std::string Receivers(const Log& kLog)
    {
        std::string kOut;
        for (const std::string& kEntry : kLog) {
            size_t uiColon = kEntry.find(':');
            if (kEntry.compare(uiColon + 1, 3, "msg") == 0)
                kOut += (kOut.empty() ? "" : " ") + kEntry.substr(0, uiColon);
        }
        return kOut;
    }

    Log m_kLog;
    RvTaskManager m_kManager;
    int m_iTasksBefore = 0;
    int m_iMessagesBefore = 0;
};

TEST_F(RvTaskManagerTest, RegistrationRefusesBadTasksAndCutsTheName)
{
    EXPECT_EQ(m_kManager.RegisterTask(nullptr, "x", 1, 0.0f, true, false), 0);
    ProbeTask kUntyped(0, "untyped", nullptr);
    EXPECT_EQ(m_kManager.RegisterTask(&kUntyped, "x", 1, 0.0f, false, false), 0);

    ProbeTask* pkFirst = Add(5, "first", 1);
    EXPECT_EQ(pkFirst->GetSerial(), 1);
    EXPECT_EQ(m_kManager.RegisterTask(pkFirst, "again", 1, 0.0f, true, false), 0); // already registered
    EXPECT_STREQ(pkFirst->GetName(), "first");
    EXPECT_EQ(pkFirst->GetState(), RvTask::STATE_STARTING);

    ProbeTask* pkLong = new ProbeTask(6, "long", &m_kLog);
    const std::string kName(100, 'n');
    EXPECT_EQ(m_kManager.RegisterTask(pkLong, kName.c_str(), 2, 0.0f, true, true), 2);
    EXPECT_EQ(std::string(pkLong->GetName()), std::string(63, 'n'));
    EXPECT_EQ(pkLong->GetState(), RvTask::STATE_RUNNING);
    EXPECT_EQ(m_kManager.FindTaskByName(std::string(63, 'n').c_str()), pkLong);
    EXPECT_EQ(m_kManager.FindTaskBySerial(2), pkLong);
    EXPECT_EQ(m_kManager.FindTask(5), pkFirst);
    EXPECT_TRUE(m_kManager.TaskExists(6));
    EXPECT_FALSE(m_kManager.TaskExists(7));

    // A null name keeps the one the task's constructor gave.
    ProbeTask* pkOwnName = new ProbeTask(7, "own", &m_kLog);
    EXPECT_NE(m_kManager.RegisterTask(pkOwnName, nullptr, 3, 0.0f, true, false), 0);
    EXPECT_STREQ(pkOwnName->GetName(), "own");
    RvTask kPlain;
    EXPECT_STREQ(kPlain.GetName(), "no name");
}

TEST_F(RvTaskManagerTest, TasksRunInRunOrder)
{
    struct OrderCase
    {
        const char* pcWhat;
        std::vector<std::pair<const char*, int32_t>> kTasks;
        Log kExpected;
    } akCases[] = {
        // Lower run orders run first, whatever the registration order.
        {"sorted", {{"a", 5}, {"b", 1}, {"c", 3}}, {"b:update", "c:update", "a:update"}},
        // Equal run orders keep registration order.
        {"stable", {{"a", 2}, {"b", 2}, {"c", 1}, {"d", 2}}, {"c:update", "a:update", "b:update", "d:update"}},
        // Negative orders come before zero.
        {"negative", {{"a", 0}, {"b", -1}}, {"b:update", "a:update"}},
    };
    for (const OrderCase& kCase : akCases) {
        RvTaskManager kManager;
        kManager.SetActive(true);
        Log kLog;
        for (const auto& kTask : kCase.kTasks)
            kManager.RegisterTask(new ProbeTask(1, kTask.first, &kLog), kTask.first, kTask.second, 0.0f, true, false);
        kManager.Tick(0.0f); // first run: Initialize only
        for (size_t i = 0; i < kCase.kTasks.size(); ++i)
            EXPECT_EQ(kLog[i].substr(kLog[i].find(':')), ":init") << kCase.pcWhat;
        kLog.clear();
        kManager.Tick(1.0f);
        EXPECT_EQ(kLog, kCase.kExpected) << kCase.pcWhat;
        kManager.Shutdown();
    }
}

TEST_F(RvTaskManagerTest, StartRunningDecidesWhetherANewTaskRunsThisTick)
{
    ProbeTask* pkOpener = Add(1, "A", 10);
    m_kManager.Tick(0.0f);
    pkOpener->m_kOnUpdate = [this](ProbeTask& kSelf) {
        kSelf.m_kOnUpdate = nullptr;
        auto kNew = [this](const char* pcLabel) { return new ProbeTask(2, pcLabel, &m_kLog); };
        m_kManager.RegisterTask(kNew("later-now"), "later-now", 20, 0.0f, true, true);    // after A, running
        m_kManager.RegisterTask(kNew("later-next"), "later-next", 30, 0.0f, true, false); // after A, starting
        m_kManager.RegisterTask(kNew("earlier"), "earlier", 5, 0.0f, true, true);         // place already passed
    };
    Take();
    m_kManager.Tick(1.0f);
    EXPECT_EQ(Take(), (Log{"A:update", "later-now:init"}));
    m_kManager.Tick(2.0f);
    EXPECT_EQ(Take(), (Log{"earlier:init", "A:update", "later-now:update", "later-next:init"}));
}

TEST_F(RvTaskManagerTest, AFalseResultEndsTheTask)
{
    enum Failing
    {
        INIT,
        UPDATE,
        MESSAGE
    };
    struct EndCase
    {
        const char* pcWhat;
        Failing eFailing;
        Log kTick1; // initialisation tick
        Log kTick2; // a message is due
        Log kTick3; // the ended task is deleted
    } akCases[] = {
        // Initialize false: no Update, no message, deleted at the next tick.
        {"init", INIT, {"t:init"}, {"t:deleted"}, {}},
        // Update false: ends after that Update.
        {"update", UPDATE, {"t:init"}, {"t:msg3", "t:update"}, {"t:deleted"}},
        // RecvMsg false: the Update after it does not run.
        {"message", MESSAGE, {"t:init"}, {"t:msg3"}, {"t:deleted"}},
    };
    for (const EndCase& kCase : akCases) {
        ProbeTask* pkTask = Add(4, "t", 1);
        pkTask->m_bInitResult = kCase.eFailing != INIT;
        pkTask->m_bUpdateResult = kCase.eFailing != UPDATE;
        pkTask->m_bMessageResult = kCase.eFailing != MESSAGE;
        m_kManager.Tick(0.0f);
        EXPECT_EQ(Take(), kCase.kTick1) << kCase.pcWhat;
        m_kManager.PostMessage(new RvTaskMessage(3));
        m_kManager.Tick(1.0f);
        EXPECT_EQ(Take(), kCase.kTick2) << kCase.pcWhat;
        EXPECT_FALSE(m_kManager.TaskExists(4)) << kCase.pcWhat;
        m_kManager.Tick(2.0f);
        EXPECT_EQ(Take(), kCase.kTick3) << kCase.pcWhat;
        EXPECT_EQ(m_kManager.GetTaskCount(), 0u) << kCase.pcWhat;
    }
}

TEST_F(RvTaskManagerTest, MessagesReachTheirTargetsWhenDue)
{
    enum How
    {
        POST,
        POST_TYPE,
        POST_SERIAL,
        SEND,
        SEND_TYPE,
        SEND_SERIAL
    };
    struct DeliveryCase
    {
        const char* pcWhat;
        How eHow;
        int32_t iTarget; // type id, or 1..3 for the tasks A, B, C by serial
        float fDelay;
        std::vector<std::string> kReceivers; // at once, then at the ticks at 0.5, 1.0 and 1.5 s
    } akCases[] = {
        // Every task, at the next tick.
        {"all", POST, 0, 0.0f, {"", "A B C", "", ""}},
        // Only the tasks of type 20.
        {"by type", POST_TYPE, 20, 0.0f, {"", "B C", "", ""}},
        // Only the task with C's serial.
        {"by serial", POST_SERIAL, 3, 0.0f, {"", "C", "", ""}},
        // A delay of 1 s: due at the tick at 1.0 s.
        {"delayed", POST, 0, 1.0f, {"", "", "A B C", ""}},
        // A type and a delay together.
        {"delayed by type", POST_TYPE, 10, 1.2f, {"", "", "", "A"}},
        // A negative delay is the next tick.
        {"negative delay", POST_SERIAL, 2, -3.0f, {"", "B", "", ""}},
        // No task of that type: delivered to nobody and deleted.
        {"unknown type", POST_TYPE, 99, 0.0f, {"", "", "", ""}},
        // Sent at once to every task, in run order.
        {"send", SEND, 0, 0.0f, {"A B C", "", "", ""}},
        // Sent at once to one type.
        {"send by type", SEND_TYPE, 20, 0.0f, {"B C", "", "", ""}},
        // Sent at once to one task.
        {"send by serial", SEND_SERIAL, 1, 0.0f, {"A", "", "", ""}},
    };
    for (const DeliveryCase& kCase : akCases) {
        RvTaskManager kManager;
        kManager.SetActive(true);
        Log kLog;
        kManager.RegisterTask(new ProbeTask(10, "A", &kLog), "A", 1, 0.0f, true, false);
        kManager.RegisterTask(new ProbeTask(20, "B", &kLog), "B", 2, 0.0f, true, false);
        kManager.RegisterTask(new ProbeTask(20, "C", &kLog), "C", 3, 0.0f, true, false);
        kManager.Tick(0.0f);
        kLog.clear();

        const int iMessagesBefore = RvTaskMessage::GetLiveCount();
        RvTaskMessage* pkMessage = new RvTaskMessage(7, 1, 2);
        bool bAccepted = false;
        switch (kCase.eHow) {
        case POST:
            bAccepted = kManager.PostMessage(pkMessage, kCase.fDelay);
            break;
        case POST_TYPE:
            bAccepted = kManager.PostMessageToType(pkMessage, kCase.iTarget, kCase.fDelay);
            break;
        case POST_SERIAL:
            bAccepted = kManager.PostMessageToSerial(pkMessage, kCase.iTarget, kCase.fDelay);
            break;
        case SEND:
            bAccepted = kManager.SendMessage(pkMessage);
            break;
        case SEND_TYPE:
            bAccepted = kManager.SendMessageToType(pkMessage, kCase.iTarget);
            break;
        case SEND_SERIAL:
            bAccepted = kManager.SendMessageToSerial(pkMessage, kCase.iTarget);
            break;
        }
        EXPECT_TRUE(bAccepted) << kCase.pcWhat;

        std::vector<std::string> kSeen{Receivers(kLog)};
        for (float fTime : {0.5f, 1.0f, 1.5f}) {
            kLog.clear();
            kManager.Tick(fTime);
            kSeen.push_back(Receivers(kLog));
        }
        EXPECT_EQ(kSeen, kCase.kReceivers) << kCase.pcWhat;
        // Deleted after delivery (or after nobody took it).
        EXPECT_EQ(RvTaskMessage::GetLiveCount(), iMessagesBefore) << kCase.pcWhat;
        kManager.Shutdown();
    }
}

TEST_F(RvTaskManagerTest, MixedAddressingKeepsPostingOrderPerTask)
{
    // A (type 10), B and C (type 20) get, in run order and each in posting order, exactly the
    // messages to every task, to their type and to their serial; a message to a serial that
    // names a task of another type still reaches only that task; a delayed one waits.
    ProbeTask* pkA = Add(10, "A", 1, true);
    ProbeTask* pkB = Add(20, "B", 2, true);
    ProbeTask* pkC = Add(20, "C", 3, true);
    m_kManager.Tick(0.0f);
    Take();
    m_kManager.PostMessageToType(new RvTaskMessage(1), 20);
    m_kManager.PostMessageToSerial(new RvTaskMessage(2), pkC->GetSerial());
    m_kManager.PostMessage(new RvTaskMessage(3));
    m_kManager.PostMessageToSerial(new RvTaskMessage(4), pkA->GetSerial());
    m_kManager.PostMessageToType(new RvTaskMessage(5), 10);
    m_kManager.PostMessage(new RvTaskMessage(6), 5.0f);
    m_kManager.PostMessageToSerial(new RvTaskMessage(7), pkB->GetSerial());
    m_kManager.PostMessageToType(new RvTaskMessage(8), 20);
    m_kManager.PostMessage(new RvTaskMessage(9));
    m_kManager.Tick(0.5f);
    EXPECT_EQ(Take(), (Log{"A:msg3", "A:msg4", "A:msg5", "A:msg9", "A:update", "B:msg1", "B:msg3", "B:msg7",
                           "B:msg8", "B:msg9", "B:update", "C:msg1", "C:msg2", "C:msg3", "C:msg8", "C:msg9",
                           "C:update"}));
    m_kManager.Tick(6.0f);
    EXPECT_EQ(Receivers(Take()), "A B C");
}

TEST_F(RvTaskManagerTest, ManyTasksGetTheirMessagesInPostingOrderUntilTheyStop)
{
    // Each of several tasks of a few types gets, in run order, exactly the messages addressed
    // to it in posting order, whether addressed messages come first, last, in a row or not at
    // all; a task whose RecvMsg answers false gets nothing after that message and no Update.
    // The expected log comes from filtering the posts for each task one by one.
    enum Kind
    {
        ALL,
        SERIAL, // iTarget: the task's number
        TYPE    // iTarget: the type's number
    };
    struct Post
    {
        Kind eKind;
        int iTarget;
    };
    // A mixed stream from a small linear congruential generator.
    auto Mixed = [](int iCount, uint32_t uiSeed, int iTasks, int iTypes) {
        std::vector<Post> kPosts;
        for (int i = 0; i < iCount; ++i) {
            uiSeed = uiSeed * 1103515245u + 12345u;
            const uint32_t uiDraw = uiSeed >> 16;
            const Kind eKind = static_cast<Kind>(uiDraw % 3);
            kPosts.push_back({eKind, static_cast<int>((uiDraw / 3) % (eKind == TYPE ? iTypes : iTasks))});
        }
        return kPosts;
    };
    struct ManyCase
    {
        const char* pcWhat;
        int iTasks;
        int iTypes;
        std::vector<Post> kPosts;
        std::vector<std::pair<int, int>> kStops; // (task, the number of its messages it takes)
    } akCases[] = {
        // A long mixed stream over twelve tasks of three types.
        {"mixed", 12, 3, Mixed(90, 7, 12, 3), {}},
        // Another seed, more types than some tasks have neighbours.
        {"mixed, many types", 9, 5, Mixed(60, 12345, 9, 5), {}},
        // Addressed messages first, in a row (serial and type of one task), and last.
        {"addressed at the ends",
         4,
         2,
         {{SERIAL, 0},
          {TYPE, 0},
          {SERIAL, 2},
          {ALL, 0},
          {ALL, 0},
          {TYPE, 1},
          {SERIAL, 0},
          {TYPE, 0},
          {ALL, 0},
          {SERIAL, 3},
          {TYPE, 1}},
         {}},
        // Only addressed messages.
        {"addressed only", 5, 2, {{TYPE, 1}, {SERIAL, 4}, {SERIAL, 1}, {TYPE, 0}, {SERIAL, 4}}, {}},
        // Only messages to every task.
        {"to every task only", 3, 1, {{ALL, 0}, {ALL, 0}, {ALL, 0}}, {}},
        // No messages at all.
        {"none", 3, 2, {}, {}},
        // Stops: at the first message, at a message to every task, at an addressed message
        // between two to every task, at the last of its messages (no Update only).
        {"stops",
         6,
         2,
         {{ALL, 0}, {SERIAL, 2}, {TYPE, 1}, {ALL, 0}, {SERIAL, 3}, {ALL, 0}, {TYPE, 0}, {ALL, 0}},
         {{0, 1}, {1, 3}, {2, 2}, {3, 4}, {5, 5}}},
        // Stops in a long mixed stream.
        {"stops, mixed", 12, 3, Mixed(90, 99, 12, 3), {{1, 7}, {4, 1}, {6, 20}, {11, 2}}},
    };
    for (const ManyCase& kCase : akCases) {
        RvTaskManager kManager;
        kManager.SetActive(true);
        Log kLog;
        std::vector<ProbeTask*> kTasks;
        std::vector<std::pair<int32_t, int>> kRunOrder; // (run order, task), sorted below
        for (int i = 0; i < kCase.iTasks; ++i) {
            const std::string kLabel = "t" + std::to_string(i);
            kTasks.push_back(new ProbeTask(10 + i % kCase.iTypes, kLabel, &kLog));
            const int32_t iRunOrder = (i * 5) % 7; // run order unlike registration order
            kManager.RegisterTask(kTasks.back(), kLabel.c_str(), iRunOrder, 0.0f, true, true);
            kRunOrder.push_back({iRunOrder, i});
        }
        std::stable_sort(kRunOrder.begin(), kRunOrder.end(),
                         [](const auto& kA, const auto& kB) { return kA.first < kB.first; });
        std::vector<int> kTakes(kCase.iTasks, -1);
        for (const auto& kStop : kCase.kStops) {
            kTakes[kStop.first] = kStop.second;
            ProbeTask* pkTask = kTasks[kStop.first];
            auto piLeft = std::make_shared<int>(kStop.second);
            pkTask->m_kOnMessage = [piLeft](ProbeTask& kSelf, RvTaskMessage*) {
                if (--*piLeft == 0)
                    kSelf.m_bMessageResult = false;
            };
        }
        kManager.Tick(0.0f);
        kLog.clear();

        for (size_t m = 0; m < kCase.kPosts.size(); ++m) {
            const Post& kPost = kCase.kPosts[m];
            auto* pkMessage = new RvTaskMessage(static_cast<uint32_t>(100 + m));
            if (kPost.eKind == ALL)
                kManager.PostMessage(pkMessage);
            else if (kPost.eKind == SERIAL)
                kManager.PostMessageToSerial(pkMessage, kTasks[kPost.iTarget]->GetSerial());
            else
                kManager.PostMessageToType(pkMessage, 10 + kPost.iTarget);
        }
        Log kExpected;
        std::vector<bool> kStopped(kCase.iTasks, false);
        for (const auto& kEntry : kRunOrder) {
            const int i = kEntry.second;
            int iTaken = 0;
            for (size_t m = 0; m < kCase.kPosts.size() && iTaken != kTakes[i]; ++m) {
                const Post& kPost = kCase.kPosts[m];
                const bool bTo = kPost.eKind == ALL || (kPost.eKind == SERIAL && kPost.iTarget == i) ||
                                 (kPost.eKind == TYPE && kPost.iTarget == i % kCase.iTypes);
                if (bTo) {
                    kExpected.push_back("t" + std::to_string(i) + ":msg" + std::to_string(100 + m));
                    ++iTaken;
                }
            }
            kStopped[i] = iTaken == kTakes[i];
            if (!kStopped[i])
                kExpected.push_back("t" + std::to_string(i) + ":update");
        }
        kManager.Tick(1.0f);
        EXPECT_EQ(kLog, kExpected) << kCase.pcWhat;
        EXPECT_EQ(kManager.GetCurrentTask(), nullptr) << kCase.pcWhat;
        for (int i = 0; i < kCase.iTasks; ++i)
            EXPECT_EQ(kManager.TaskExistsBySerial(kTasks[i]->GetSerial()), !kStopped[i]) << kCase.pcWhat << " t" << i;
        kManager.Shutdown();
    }
}

TEST_F(RvTaskManagerTest, TheReceivingTaskIsCurrentForEachOfItsMessages)
{
    // A task is the current task while it handles each of its messages, also after a message
    // it sends at once to another task from inside one of its own; afterwards there is none.
    ProbeTask* pkA = Add(1, "A", 1, true);
    ProbeTask* pkB = Add(2, "B", 2, true);
    m_kManager.Tick(0.0f);
    Take();
    Log kCurrent;
    auto Record = [&](ProbeTask& kSelf, RvTaskMessage* pkMessage) {
        kCurrent.push_back(kSelf.m_kLabel + std::to_string(pkMessage->GetCode()) +
                           (m_kManager.GetCurrentTask() == &kSelf ? "" : "?"));
    };
    pkB->m_kOnMessage = Record;
    pkA->m_kOnMessage = [&](ProbeTask& kSelf, RvTaskMessage* pkMessage) {
        Record(kSelf, pkMessage);
        if (pkMessage->GetCode() == 2)
            m_kManager.SendMessageToType(new RvTaskMessage(50), 2);
        Record(kSelf, pkMessage);
    };
    m_kManager.PostMessage(new RvTaskMessage(1));
    m_kManager.PostMessageToSerial(new RvTaskMessage(2), pkA->GetSerial());
    m_kManager.PostMessage(new RvTaskMessage(3));
    m_kManager.Tick(1.0f);
    EXPECT_EQ(kCurrent, (Log{"A1", "A1", "A2", "B50", "A2", "A3", "A3", "B1", "B3"}));
    EXPECT_EQ(m_kManager.GetCurrentTask(), nullptr);
}

TEST_F(RvTaskManagerTest, APostDuringATickReachesEveryTaskOnceBeforeItRuns)
{
    ProbeTask* pkA = Add(1, "A", 1);
    ProbeTask* pkB = Add(1, "B", 2);
    Add(1, "C", 3);
    m_kManager.Tick(0.0f);
    pkB->m_kOnUpdate = [this](ProbeTask& kSelf) {
        kSelf.m_kOnUpdate = nullptr;
        m_kManager.PostMessage(new RvTaskMessage(42));
    };
    Take();
    m_kManager.Tick(1.0f);
    EXPECT_EQ(Take(), (Log{"A:update", "B:update", "C:update"}));
    m_kManager.Tick(2.0f);
    // A ran before the post was made: it gets the message at the next tick like the others,
    // each task before its own run, and nobody twice.
    EXPECT_EQ(Take(), (Log{"A:msg42", "A:update", "B:msg42", "B:update", "C:msg42", "C:update"}));
    EXPECT_EQ(pkA->m_iSeenSender, pkB->GetSerial()); // the sender defaults to the posting task
    m_kManager.Tick(3.0f);
    EXPECT_EQ(Take(), (Log{"A:update", "B:update", "C:update"}));

    // Posted from outside any task, the sender is 0 unless one is given.
    m_kManager.PostMessage(new RvTaskMessage(1));
    m_kManager.Tick(4.0f);
    EXPECT_EQ(pkA->m_iSeenSender, 0);
    m_kManager.PostMessage(new RvTaskMessage(1), 0.0f, 77);
    m_kManager.Tick(5.0f);
    EXPECT_EQ(pkA->m_iSeenSender, 77);
}

TEST_F(RvTaskManagerTest, PausedTasksAndIntervals)
{
    ProbeTask* pkPaused = Add(1, "P", 1);
    Add(2, "S", 2, false, 1.0f);
    m_kManager.Tick(0.0f);
    pkPaused->SetPause(true);
    Take();

    m_kManager.PostMessage(new RvTaskMessage(9));
    m_kManager.Tick(0.5f);
    // Paused: messages only. Interval not yet passed: messages only too, so none is lost.
    EXPECT_EQ(Take(), (Log{"P:msg9", "S:msg9"}));
    m_kManager.Tick(1.0f);
    EXPECT_EQ(Take(), (Log{"S:update"}));
    m_kManager.Tick(1.9f);
    EXPECT_EQ(Take(), (Log{}));
    pkPaused->SetPause(false);
    m_kManager.Tick(2.0f);
    EXPECT_EQ(Take(), (Log{"P:update", "S:update"}));

    // A task paused before its first run waits for it; messages reach it only afterwards.
    ProbeTask* pkWaiting = new ProbeTask(3, "W", &m_kLog);
    pkWaiting->SetPause(true);
    m_kManager.RegisterTask(pkWaiting, "W", 3, 0.0f, true, true);
    m_kManager.SendMessageToType(new RvTaskMessage(5), 3);
    m_kManager.Tick(3.0f);
    EXPECT_EQ(Take(), (Log{"P:update", "S:update"}));
    pkWaiting->SetPause(false);
    m_kManager.Tick(4.0f);
    EXPECT_EQ(Take(), (Log{"P:update", "S:update", "W:init"}));
}

TEST_F(RvTaskManagerTest, TaskTimeIsTheTickTime)
{
    ProbeTask* pkTask = Add(1, "T", 1);
    m_kManager.Tick(0.0f);
    m_kManager.Tick(0.25f);
    EXPECT_FLOAT_EQ(pkTask->m_fSeenTime, 0.25f);
    EXPECT_FLOAT_EQ(pkTask->m_fSeenElapsed, 0.25f);
    m_kManager.Tick(1.0f);
    EXPECT_FLOAT_EQ(pkTask->m_fSeenTime, 1.0f);
    EXPECT_FLOAT_EQ(pkTask->m_fSeenElapsed, 0.75f);
    EXPECT_FLOAT_EQ(m_kManager.GetTime(), 1.0f);
}

TEST_F(RvTaskManagerTest, EndingBySerialAndType)
{
    ProbeTask* pkX1 = Add(30, "X1", 1);
    ProbeTask* pkX2 = Add(30, "X2", 2);
    auto pkKept = std::make_unique<ProbeTask>(40, "Y", &m_kLog);
    const int32_t iKeptSerial = m_kManager.RegisterTask(pkKept.get(), "Y", 3, 0.0f, false, false);
    m_kManager.Tick(0.0f);
    Take();

    // By type: the first of that type in run order; the next one is found at once.
    EXPECT_TRUE(m_kManager.EndTaskByType(30));
    EXPECT_EQ(pkX1->GetState(), RvTask::STATE_ENDING);
    EXPECT_EQ(m_kManager.FindTask(30), pkX2);
    // By serial.
    EXPECT_TRUE(m_kManager.EndTaskBySerial(iKeptSerial));
    EXPECT_FALSE(m_kManager.TaskExistsBySerial(iKeptSerial));
    EXPECT_FALSE(m_kManager.EndTaskBySerial(iKeptSerial)); // already ending
    EXPECT_FALSE(m_kManager.EndTaskBySerial(999));
    EXPECT_FALSE(m_kManager.EndTaskByType(41));
    EXPECT_EQ(m_kManager.GetTaskCount(), 3u); // not immediately

    // Ending tasks get nothing more, and go at the next tick.
    m_kManager.PostMessage(new RvTaskMessage(8));
    m_kManager.SendMessage(new RvTaskMessage(6));
    EXPECT_EQ(Take(), (Log{"X2:msg6"}));
    m_kManager.Tick(1.0f);
    EXPECT_EQ(Take(), (Log{"X1:deleted", "X2:msg8", "X2:update"}));
    EXPECT_EQ(m_kManager.GetTaskCount(), 1u);

    // Without auto-delete the task is only unlinked, and may be registered again.
    EXPECT_EQ(pkKept->GetState(), RvTask::STATE_UNREGISTERED);
    EXPECT_EQ(pkKept->GetManager(), nullptr);
    EXPECT_NE(m_kManager.RegisterTask(pkKept.get(), "Y", 3, 0.0f, false, true), 0);
    EXPECT_EQ(m_kManager.FindTask(40), pkKept.get());

    // A task that ends itself.
    pkX2->m_kOnUpdate = [](ProbeTask& kSelf) { kSelf.End(); };
    m_kManager.Tick(2.0f);
    EXPECT_FALSE(m_kManager.TaskExists(30));
    m_kManager.Tick(3.0f);
    EXPECT_EQ(Take(), (Log{"X2:update", "Y:init", "X2:deleted", "Y:update"}));
}

TEST_F(RvTaskManagerTest, AnInactiveManagerDeletesWhatItIsGiven)
{
    RvTaskManager kManager; // inactive until told otherwise
    Log kLog;
    kManager.RegisterTask(new ProbeTask(10, "A", &kLog), "A", 1, 0.0f, true, true);
    kManager.SetActive(true);
    kManager.Tick(0.0f);
    kManager.SetActive(false);
    kLog.clear();

    const int iBefore = RvTaskMessage::GetLiveCount();
    EXPECT_FALSE(kManager.PostMessage(new RvTaskMessage(1)));
    EXPECT_FALSE(kManager.PostMessageToType(new RvTaskMessage(1), 10));
    EXPECT_FALSE(kManager.PostMessageToSerial(new RvTaskMessage(1), 1));
    EXPECT_FALSE(kManager.SendMessage(new RvTaskMessage(1)));
    EXPECT_FALSE(kManager.SendMessageToType(new RvTaskMessage(1), 10));
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore);
    EXPECT_EQ(kManager.GetQueuedMessageCount(), 0u);
    kManager.Tick(1.0f);
    EXPECT_EQ(kLog, (Log{"A:update"}));

    // Null messages and missing targets are refused by an active manager too; a refused
    // message is deleted all the same.
    kManager.SetActive(true);
    EXPECT_FALSE(kManager.PostMessage(nullptr));
    EXPECT_FALSE(kManager.SendMessageToType(nullptr, 10));
    EXPECT_FALSE(kManager.PostMessageToType(new RvTaskMessage(1), 0));
    EXPECT_FALSE(kManager.PostMessageToSerial(new RvTaskMessage(1), 0));
    EXPECT_FALSE(kManager.SendMessageToSerial(new RvTaskMessage(1), -1));
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore);
    kManager.Shutdown();
}

TEST_F(RvTaskManagerTest, PostingHelpersHandEachMessageOnOnce)
{
    // The running manager owns what the helpers post, and an inactive one deletes it: either
    // way the message is deleted exactly once.
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    const bool bWasActive = pkManager->IsActive();
    const int iBefore = RvTaskMessage::GetLiveCount();
    pkManager->SetActive(false);
    EXPECT_FALSE(PostToAllTasks(new RvTaskMessage(1)));
    EXPECT_FALSE(PostToTaskType(new RvTaskMessage(1), 10));
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore);
    pkManager->SetActive(true);
    EXPECT_TRUE(PostToAllTasks(new RvTaskMessage(1)));
    EXPECT_FALSE(PostToTaskType(new RvTaskMessage(1), 0));
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore + 1);
    pkManager->Shutdown();
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), iBefore);
    pkManager->SetActive(bWasActive);
}

TEST_F(RvTaskManagerTest, AMessageBeingDeliveredCannotBeHandedOnAgain)
{
    ProbeTask* pkB = Add(1, "B", 1);
    Add(1, "C", 2);
    m_kManager.Tick(0.0f);
    Take();
    bool bPosted = true;
    bool bSent = true;
    pkB->m_kOnMessage = [&](ProbeTask&, RvTaskMessage* pkMessage) {
        bPosted = m_kManager.PostMessage(pkMessage);
        bSent = m_kManager.SendMessageToType(pkMessage, 1);
    };
    m_kManager.PostMessage(new RvTaskMessage(11));
    m_kManager.Tick(1.0f);
    EXPECT_FALSE(bPosted);
    EXPECT_FALSE(bSent);
    // The refused hand-on neither deleted the message nor kept it from C.
    EXPECT_EQ(Receivers(Take()), "B C");
    EXPECT_EQ(m_kManager.GetQueuedMessageCount(), 0u);

    // The same during an immediate send.
    bPosted = true;
    m_kManager.SendMessage(new RvTaskMessage(12));
    EXPECT_FALSE(bPosted);
    EXPECT_EQ(Receivers(Take()), "B C");
}

TEST_F(RvTaskManagerTest, ATaskDeletedByItsOwnerLeavesTheManager)
{
    ProbeTask* pkA = Add(1, "A", 1);
    ProbeTask* pkOwned = new ProbeTask(2, "O", &m_kLog);
    m_kManager.RegisterTask(pkOwned, "O", 2, 0.0f, false, false);
    Add(3, "C", 3);
    m_kManager.Tick(0.0f);
    Take();

    // Deleted in the middle of a tick, by the task before it.
    pkA->m_kOnUpdate = [&](ProbeTask& kSelf) {
        kSelf.m_kOnUpdate = nullptr;
        delete pkOwned;
    };
    m_kManager.PostMessage(new RvTaskMessage(4));
    m_kManager.Tick(1.0f);
    EXPECT_EQ(Take(), (Log{"A:msg4", "A:update", "O:deleted", "C:msg4", "C:update"}));
    EXPECT_FALSE(m_kManager.TaskExists(2));
    EXPECT_EQ(m_kManager.GetTaskCount(), 2u);

    // And outside a tick.
    ProbeTask* pkOther = new ProbeTask(5, "Q", &m_kLog);
    m_kManager.RegisterTask(pkOther, "Q", 0, 0.0f, false, true);
    delete pkOther;
    EXPECT_EQ(m_kManager.GetTaskCount(), 2u);
    m_kManager.Tick(2.0f);
    EXPECT_EQ(Take(), (Log{"Q:deleted", "A:update", "C:update"}));
}

TEST_F(RvTaskManagerTest, ShutdownEndsTasksAndDropsQueuedMessages)
{
    Add(1, "A", 1);
    auto pkKept = std::make_unique<ProbeTask>(2, "K", &m_kLog);
    m_kManager.RegisterTask(pkKept.get(), "K", 2, 0.0f, false, true);
    m_kManager.Tick(0.0f);
    m_kManager.PostMessage(new RvTaskMessage(1), 5.0f);
    m_kManager.PostMessage(new RvTaskMessage(2));
    EXPECT_EQ(m_kManager.GetQueuedMessageCount(), 2u);
    Take();

    m_kManager.Shutdown();
    EXPECT_EQ(Take(), (Log{"A:deleted"}));
    EXPECT_EQ(m_kManager.GetTaskCount(), 0u);
    EXPECT_EQ(m_kManager.GetQueuedMessageCount(), 0u);
    EXPECT_EQ(RvTaskMessage::GetLiveCount(), m_iMessagesBefore);
    EXPECT_FALSE(m_kManager.IsActive());
    EXPECT_EQ(pkKept->GetManager(), nullptr);
}

} // namespace rvtaskmanager_test
