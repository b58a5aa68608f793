// The dungeon timer (task type 150) and the time-limit task (158) with the timer window (326) and the countdown
// band (356): their clocks on the fake clock across the 32-bit millisecond wrap, the over and end states, the
// server's answers and end messages, the zone rules and the messages they post.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Countdown.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TimeAttack.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvPlayerUpdateMessages.h"
#include "client/tasks/RvDungeonTimerTask.h"
#include "client/tasks/RvInterfaceTimeLimitTask.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include <platform/testing/clock.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace window_test {
namespace {

constexpr uint64_t TWO_TO_32 = uint64_t(1) << 32;

// What the tasks read of the game: the own player's run, the zone, the records; and what they showed.
struct RunWorld
{
    RvPlayerDataPtr spData;
    bool bPlayer = true;
    int32_t iZoneStamp = 5;
    int32_t iZoneKind = 4;
    std::string kCaption = "time attack";
    int32_t iLimitSeconds = 86399;
    bool bRunRecord = true;
    RvTimeLimitInfo kLimit;
    bool bLimitRecord = true;
    int iOverMessages = 0;
    std::vector<std::string> kChat;
};
RunWorld* g_pkWorld = nullptr;

class DungeonTimerDouble : public RvDungeonTimerTask
{
protected:
    const RvPlayerData* FindPlayerData() const override { return g_pkWorld->bPlayer ? g_pkWorld->spData : nullptr; }
    bool ReadZoneStamp(int32_t& iStamp) const override
    {
        iStamp = g_pkWorld->iZoneStamp;
        return g_pkWorld->bPlayer;
    }
    bool ReadZoneKind(int32_t& iKind) const override
    {
        iKind = g_pkWorld->iZoneKind;
        return true;
    }
    bool ReadRunRecord(int32_t, std::string& kCaption, int32_t& iLimit) const override
    {
        kCaption = g_pkWorld->kCaption;
        iLimit = g_pkWorld->iLimitSeconds;
        return g_pkWorld->bRunRecord;
    }
    void ShowOverMessage() override { ++g_pkWorld->iOverMessages; }
};

class TimeLimitDouble : public RvInterfaceTimeLimitTask
{
public:
    using RvInterfaceTimeLimitTask::RvInterfaceTimeLimitTask;

protected:
    const RvPlayerData* FindPlayerData() const override { return g_pkWorld->bPlayer ? g_pkWorld->spData : nullptr; }
    bool ReadZoneStamp(int32_t& iStamp) const override
    {
        iStamp = g_pkWorld->iZoneStamp;
        return g_pkWorld->bPlayer;
    }
    bool ReadZoneKind(int32_t& iKind) const override
    {
        iKind = g_pkWorld->iZoneKind;
        return true;
    }
    bool ReadLimitRecord(int32_t, RvTimeLimitInfo& kInfo) const override
    {
        kInfo = g_pkWorld->kLimit;
        return g_pkWorld->bLimitRecord;
    }
    void PostChat(const char* pcText) override { g_pkWorld->kChat.push_back(pcText); }
};

RvTask* CreateDungeonTimerDouble(const RvTaskMessage*)
{
    return new DungeonTimerDouble;
}

RvTask* CreateTimeLimitDouble(const RvTaskMessage* pkRequest)
{
    return new TimeLimitDouble(pkRequest);
}

std::string Hms(int32_t iSeconds)
{
    char acText[32];
    snprintf(acText, sizeof(acText), "%02d:%02d:%02d", iSeconds / 3600, (iSeconds % 3600) / 60, iSeconds % 60);
    return acText;
}

std::string Utf8(const std::u16string& kText)
{
    return GString(kText.c_str()).ToUtf8();
}

class TimedRunTasks : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RvGameSystem::TYPE_ID, RvDungeonTimerTask::TYPE_ID, RvInterfaceTimeLimitTask::TYPE_ID};
    }
    void SetUp() override
    {
        WindowTest::SetUp();
        g_pkWorld = &m_kWorld;
        m_kWorld.spData = new RvPlayerData;
        RvInterfaceTaskList::RegisterAll();
        RvTaskFactory::Unregister(RvDungeonTimerTask::TYPE_ID);
        RvTaskFactory::Unregister(RvInterfaceTimeLimitTask::TYPE_ID);
        RvTaskFactory::Register(RvDungeonTimerTask::TYPE_ID, &CreateDungeonTimerDouble);
        RvTaskFactory::Register(RvInterfaceTimeLimitTask::TYPE_ID, &CreateTimeLimitDouble);
        RegisterListedWindow("RvUI_Window_TimeAttack");
        RegisterListedWindow("RvUI_Window_Countdown");
        ClientTexts({{26061, "ノーマル"},
                     {26062, "ハード"},
                     {26200, "開始"},
                     {26201, "警告"},
                     {26202, "時間切れ"},
                     {26203, "終了"}});
        Start();
        // The 32-bit millisecond timer wraps 1.5 s after the game clock starts.
        plat::testing::SetFakeTickCount(TWO_TO_32 - 1500);
        m_pkSystem = AddTask(new RvGameSystem, 1);
        Frame(0.05);
        TakeMessages();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        RvTaskFactory::Unregister(RvDungeonTimerTask::TYPE_ID);
        RvTaskFactory::Unregister(RvInterfaceTimeLimitTask::TYPE_ID);
        RvInterfaceTaskList::UnregisterAll();
        g_pkWorld = nullptr;
    }
    float ServerTime() const { return m_pkSystem->GetServerTime(); }
    void RunFor(double dSeconds, double dStep = 0.1)
    {
        for (double d = 0.0; d < dSeconds - 1e-6; d += dStep)
            Frame(dStep);
    }
    void Post(RvTaskMessage* pkMessage, int32_t iType) { Tasks()->PostMessageToType(pkMessage, iType); }
    // The own player's run, and the timer task opened as the process table opens it.
    DungeonTimerDouble* StartRun(float fStartTime, uint8_t ucRunId = 3, int32_t iPhase = 2)
    {
        m_kWorld.spData->m_dungeonTimer.m_kind = ucRunId;
        m_kWorld.spData->m_dungeonTimer.m_value = iPhase;
        m_kWorld.spData->m_dungeonTimer.m_timeA = fStartTime;
        RvTaskMessage kRequest(RV_TMES_OPEN_PROCESS, RV_INTERFACE_DUNGEON_TIMER);
        auto* pkTask = static_cast<DungeonTimerDouble*>(OpenTask(RvDungeonTimerTask::TYPE_ID, &kRequest, 108));
        Frame(0.05);
        return pkTask;
    }
    TimeLimitDouble* StartLimit(float fStartTime, uint8_t ucShowStart, uint8_t ucWait)
    {
        int32_t iBits = 0;
        std::memcpy(&iBits, &fStartTime, sizeof(iBits));
        RvProcRequestFlagsMessage kRequest(846, 88, 7, iBits, ucShowStart, ucWait);
        auto* pkTask = static_cast<TimeLimitDouble*>(OpenTask(RvInterfaceTimeLimitTask::TYPE_ID, &kRequest, 115));
        Frame(0.05);
        return pkTask;
    }
    RvUI_Window_TimeAttack* Timer()
    {
        return KvUI_Cast<RvUI_Window_TimeAttack>(
            KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_TIME_ATTACK)));
    }
    RvUI_Window_Countdown* Countdown()
    {
        return KvUI_Cast<RvUI_Window_Countdown>(
            KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(RV_WINDOW_COUNTDOWN)));
    }
    std::string TimerText() { return Timer() ? Utf8(Timer()->timeLabel->GetText()) : ""; }
    uint32_t TimerColor() { return Timer() ? Timer()->timeLabel->GetColor() : 0; }
    int Count(uint32_t uiCode, int32_t iTarget, int32_t iParam1) const
    {
        int iCount = 0;
        for (const TaskMessageRecord& kRecord : Messages())
            if (kRecord.uiCode == uiCode && kRecord.iTargetType == iTarget && kRecord.iParam1 == iParam1)
                ++iCount;
        return iCount;
    }
    bool Ended(int32_t iType) const { return Count(19, RV_TASK_TYPE_GAME_PROC_MANAGER, iType) > 0; }
    // A limit of the seconds with its texts and chat flags.
    void Limit(uint16_t usTotal, uint16_t usWarn,
               std::vector<std::string> kTexts = {"始まり", "急げ", "終わり", "時間切れだ"},
               std::vector<uint8_t> kChat = {0, 0, 0, 0})
    {
        m_kWorld.kLimit.totalSeconds = usTotal;
        m_kWorld.kLimit.warnSeconds = usWarn;
        for (int i = 0; i < 4; ++i) {
            m_kWorld.kLimit.texts[i] = kTexts[i];
            m_kWorld.kLimit.chatFlags[i] = kChat[i];
        }
    }

    RunWorld m_kWorld;
    RvGameSystem* m_pkSystem = nullptr;
};

TEST_F(TimedRunTasks, TheDungeonTimerCountsTheRunAcrossTheTimerWrap)
{
    m_kWorld.kCaption = "ハードの試練";
    const float fStart = ServerTime();
    DungeonTimerDouble* pkTask = StartRun(fStart);
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(Timer(), nullptr);
    EXPECT_TRUE(Timer()->IsOpen());
    // Caption with the text of message 26062: panel state 2, its picture 62394.
    GBitmap* pkStateTwo = KvUI_GFCManager::GetImageFromPaletteById(62394);
    EXPECT_EQ(Timer()->background->GetBitmap(), pkStateTwo);
    if (pkStateTwo)
        pkStateTwo->Release();
    int32_t iLast = 0;
    for (int i = 0; i < 40; ++i) { // 4 s in steps of 0.1 s, the wrap after 1.5 s
        Frame(0.1);
        const int32_t iElapsed = static_cast<int32_t>(std::trunc(ServerTime() - fStart));
        // The display follows the server time within one refresh (0.2 s) and never goes back.
        EXPECT_GE(pkTask->shownSeconds, iLast);
        EXPECT_LE(iElapsed - pkTask->shownSeconds, 1);
        iLast = pkTask->shownSeconds;
    }
    EXPECT_GE(iLast, 3);
    EXPECT_EQ(TimerText(), Hms(iLast));
    EXPECT_EQ(TimerColor(), 0xFF3ED7FDu);
    EXPECT_TRUE(m_pkSystem->IsWrapped());
    // A task clock that went back behind the last refresh (the frame clock restarted) refreshes at once.
    const int32_t iBefore = pkTask->shownSeconds;
    pkTask->lastTick = pkTask->GetTaskTime() + 1000.0f;
    RunFor(2.5);
    EXPECT_GE(pkTask->shownSeconds - iBefore, 2);
    EXPECT_LT(pkTask->lastTick, pkTask->GetTaskTime() + 1.0f);
}

TEST_F(TimedRunTasks, PassingTheLimitStopsTheClockWithOneBannerAndOneSystemMessage)
{
    m_kWorld.iLimitSeconds = 2;
    const float fStart = ServerTime();
    DungeonTimerDouble* pkTask = StartRun(fStart);
    ASSERT_NE(pkTask, nullptr);
    RunFor(2.9);
    // Two seconds are not over.
    EXPECT_EQ(pkTask->overTime, 0);
    EXPECT_EQ(TimerText(), "00:00:02");
    RunFor(2.0);
    EXPECT_EQ(pkTask->overTime, 1);
    EXPECT_EQ(TimerText(), "00:00:02");
    EXPECT_EQ(TimerColor(), 0x80FF3636u);
    EXPECT_EQ(m_kWorld.iOverMessages, 1);
    EXPECT_EQ(Count(RvTaskMessage78::CODE, 0, 0), 1);
    // A new start only moves the start time; the clock stays stopped.
    m_kWorld.spData->m_dungeonTimer.m_timeA = ServerTime();
    Post(new RvTaskMessage(721), RvDungeonTimerTask::TYPE_ID);
    RunFor(1.0);
    EXPECT_EQ(TimerText(), "00:00:02");
    EXPECT_EQ(pkTask->startTime, m_kWorld.spData->m_dungeonTimer.m_timeA);
}

TEST_F(TimedRunTasks, ATimerSetUpAfterTheLimitShowsItWithoutBanner)
{
    m_kWorld.iLimitSeconds = 10;
    DungeonTimerDouble* pkTask = StartRun(ServerTime() - 100.0f);
    ASSERT_NE(pkTask, nullptr);
    RunFor(0.5);
    EXPECT_EQ(TimerText(), "00:00:10");
    EXPECT_EQ(TimerColor(), 0x80FF3636u);
    EXPECT_EQ(m_kWorld.iOverMessages, 0);
    EXPECT_EQ(Count(RvTaskMessage78::CODE, 0, 0), 0);
}

TEST_F(TimedRunTasks, TheRunsEndAndTheButtonOpenTheRunsDetail)
{
    DungeonTimerDouble* pkTask = StartRun(ServerTime(), 3, 2);
    ASSERT_NE(pkTask, nullptr);
    // The button during the run: the detail of run 3 in phase 2.
    ASSERT_TRUE(Click("TimeAttack/Button"));
    Settle();
    auto kDetail = [this](int32_t iId, int32_t iState, int32_t iCompleted) {
        for (const TaskMessageRecord& kRecord : MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER))
            if (const RvProcRequestMessage* pkRequest = kRecord.As<RvProcRequestMessage>())
                if (pkRequest->GetInterfaceNumber() == 32 && pkRequest->GetParam2() == iId &&
                    pkRequest->GetValue(0) == iState && pkRequest->GetValue(1) == iCompleted &&
                    pkRequest->GetValue(2) == 1)
                    return true;
        return false;
    };
    EXPECT_TRUE(kDetail(3, 2, 0));
    // The end with result 0: the run's time in the success colour.
    auto* pkEnd = new RvTaskMessage722;
    pkEnd->m_time = 100.0f;
    pkEnd->m_endTime = 3825.9f;
    pkEnd->m_ended = 0;
    Post(pkEnd, RvDungeonTimerTask::TYPE_ID);
    RunFor(0.5);
    EXPECT_EQ(TimerText(), "01:02:05");
    EXPECT_EQ(TimerColor(), 0xB220CE41u);
    EXPECT_EQ(pkTask->finished, 1);
    EXPECT_EQ(pkTask->phase, -1);
    EXPECT_FALSE(Ended(RvDungeonTimerTask::TYPE_ID));
    // After the end the button opens the latest own result.
    ASSERT_TRUE(Click("TimeAttack/Button"));
    Settle();
    EXPECT_TRUE(kDetail(-1, -1, 1));
    // A finished timer survives a run zone and ends in another zone under a new stamp.
    m_kWorld.iZoneKind = 1;
    Post(new RvTaskMessage(26), RvDungeonTimerTask::TYPE_ID);
    RunFor(0.3);
    EXPECT_FALSE(Ended(RvDungeonTimerTask::TYPE_ID));
    m_kWorld.iZoneStamp = 6;
    Post(new RvTaskMessage(26), RvDungeonTimerTask::TYPE_ID);
    RunFor(0.3);
    EXPECT_TRUE(Ended(RvDungeonTimerTask::TYPE_ID));
}

// The server's times are floats: a difference beyond the 32-bit range is held at its end, one that is not a
// number counts as no time, instead of an undefined conversion.
TEST_F(TimedRunTasks, TimesBeyondTheIntegerRangeAreHeldAtItsEnds)
{
    const float fMax = std::numeric_limits<float>::max();
    const float fNan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float fStart;
        float fEnd;
        const char* pcText;
    };
    const Case akCases[] = {
        {-fMax, fMax, "18:12:15"}, // +inf held at 2^31 - 1, whose low 16 bits are 65535 s
        {0.0f, 3.0e9f, "18:12:15"}, // past the range but finite: held the same
        {fMax, -fMax, "00:00:00"}, // -inf held at -2^31, low 16 bits 0
        {0.0f, fNan, "00:00:00"},  // not a number: no time
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcText);
        DungeonTimerDouble* pkTask = StartRun(ServerTime());
        ASSERT_NE(pkTask, nullptr);
        auto* pkEnd = new RvTaskMessage722;
        pkEnd->m_time = kCase.fStart;
        pkEnd->m_endTime = kCase.fEnd;
        pkEnd->m_ended = 0;
        Post(pkEnd, RvDungeonTimerTask::TYPE_ID);
        RunFor(0.5);
        EXPECT_EQ(TimerText(), kCase.pcText);
        EXPECT_EQ(pkTask->finished, 1);
        Tasks()->EndTaskByType(RvDungeonTimerTask::TYPE_ID);
        RunFor(0.2);
    }
    // A start far in the past is over the limit at once; one far ahead is not.
    m_kWorld.iLimitSeconds = 10;
    DungeonTimerDouble* pkPast = StartRun(-fMax);
    ASSERT_NE(pkPast, nullptr);
    RunFor(0.5);
    EXPECT_EQ(pkPast->overTime, 1);
    EXPECT_EQ(TimerText(), "00:00:10");
    Tasks()->EndTaskByType(RvDungeonTimerTask::TYPE_ID);
    RunFor(0.2);
    DungeonTimerDouble* pkAhead = StartRun(fMax);
    ASSERT_NE(pkAhead, nullptr);
    RunFor(0.5);
    EXPECT_EQ(pkAhead->overTime, 0);
}

TEST_F(TimedRunTasks, AnUnfinishedTimerSurvivesOtherZonesAndResultOneEndsIt)
{
    DungeonTimerDouble* pkTask = StartRun(ServerTime());
    ASSERT_NE(pkTask, nullptr);
    m_kWorld.iZoneKind = 1;
    m_kWorld.iZoneStamp = 9;
    Post(new RvTaskMessage(26), RvDungeonTimerTask::TYPE_ID);
    RunFor(0.5);
    EXPECT_FALSE(Ended(RvDungeonTimerTask::TYPE_ID));
    EXPECT_EQ(pkTask->zonePending, 0);
    // Result 2 keeps the shown time and marks the run finished; result 1 ends the task.
    const std::string kShown = TimerText();
    auto* pkEnd = new RvTaskMessage722;
    pkEnd->m_ended = 2;
    Post(pkEnd, RvDungeonTimerTask::TYPE_ID);
    RunFor(0.3);
    EXPECT_EQ(TimerText(), kShown);
    EXPECT_EQ(pkTask->finished, 1);
    auto* pkFailed = new RvTaskMessage722;
    pkFailed->m_ended = 1;
    Post(pkFailed, RvDungeonTimerTask::TYPE_ID);
    RunFor(0.3);
    EXPECT_TRUE(Ended(RvDungeonTimerTask::TYPE_ID));
}

TEST_F(TimedRunTasks, WithoutARunTheTimerEndsAtOnce)
{
    m_kWorld.spData->m_dungeonTimer.m_kind = 255;
    RvTaskMessage kRequest(RV_TMES_OPEN_PROCESS, RV_INTERFACE_DUNGEON_TIMER);
    ASSERT_NE(OpenTask(RvDungeonTimerTask::TYPE_ID, &kRequest, 108), nullptr);
    RunFor(0.2);
    EXPECT_TRUE(Ended(RvDungeonTimerTask::TYPE_ID));
}

TEST_F(TimedRunTasks, TheLimitCountsDownAcrossTheWrapAndAsksTheServerAtZero)
{
    Limit(3, 1, {"始まり", "", "終わり", "時間切れだ"}, {1, 1, 0, 0});
    TimeLimitDouble* pkTask = StartLimit(ServerTime(), 1, 0);
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(Timer(), nullptr);
    // The start text in the band and, by its flag, in the chat.
    ASSERT_NE(Countdown(), nullptr);
    EXPECT_EQ(TextOf("Countdown/Upper/Caption"), "始まり");
    ASSERT_EQ(m_kWorld.kChat.size(), 1u);
    EXPECT_EQ(m_kWorld.kChat[0], "始まり");
    RunFor(1.0);
    // Minutes, seconds and hundredths of what is left.
    const float fLeft = pkTask->remaining;
    EXPECT_GT(fLeft, 1.0f);
    EXPECT_LT(fLeft, 3.0f);
    const int32_t iWhole = static_cast<int32_t>(fLeft);
    char acText[32];
    snprintf(acText, sizeof(acText), "%02d:%02d:%02d", iWhole / 60, iWhole % 60,
             static_cast<int32_t>((fLeft - static_cast<float>(iWhole)) * 1000.0f) / 10);
    EXPECT_EQ(TimerText(), acText);
    // The warning waits until the band has finished the start text; its empty text is client message 26201.
    RunFor(5.0);
    EXPECT_TRUE(pkTask->Has(RvInterfaceTimeLimitTask::warningShown));
    ASSERT_NE(Countdown(), nullptr);
    EXPECT_EQ(TextOf("Countdown/Upper/Caption"), "警告");
    EXPECT_EQ(m_kWorld.kChat.back(), "警告");
    // At zero one question to the server (message 719), however many frames pass.
    EXPECT_EQ(pkTask->remaining, 0.0f);
    EXPECT_EQ(Count(719, 0, 0), 1);
    EXPECT_TRUE(pkTask->Has(RvInterfaceTimeLimitTask::overAsked));
    EXPECT_TRUE(m_pkSystem->IsWrapped());
    // The server gives five more seconds from the same start: the clock counts again.
    auto* pkLonger = new RvTaskMessage729;
    pkLonger->m_result = 1;
    pkLonger->m_timeLimit = ServerTime() - pkTask->startTime + 2.0f;
    Post(pkLonger, RvInterfaceTimeLimitTask::TYPE_ID);
    RunFor(0.5);
    EXPECT_GT(pkTask->remaining, 1.0f);
    EXPECT_FALSE(pkTask->Has(RvInterfaceTimeLimitTask::overAsked | RvInterfaceTimeLimitTask::overRequestSent));
    // Run out again: asked again; now the time is over.
    RunFor(2.0);
    EXPECT_EQ(Count(719, 0, 0), 2);
    auto* pkOver = new RvTaskMessage729;
    pkOver->m_result = 1;
    pkOver->m_timeLimit = -1.0f;
    Post(pkOver, RvInterfaceTimeLimitTask::TYPE_ID);
    RunFor(0.3);
    EXPECT_TRUE(pkTask->Has(RvInterfaceTimeLimitTask::overFinal | RvInterfaceTimeLimitTask::timeOverShown));
    EXPECT_EQ(TextOf("Countdown/Upper/Caption"), "時間切れだ");
    EXPECT_EQ(TimerColor(), 0x80FF3636u);
    // When the band has shown it, it closes and the clock stands still.
    RunFor(5.5);
    EXPECT_TRUE(pkTask->Has(RvInterfaceTimeLimitTask::stopped));
    EXPECT_FALSE(pkTask->Has(RvInterfaceTimeLimitTask::messageShown));
    EXPECT_TRUE(Countdown()->IsClosed());
    EXPECT_FALSE(Ended(RvInterfaceTimeLimitTask::TYPE_ID));
}

TEST_F(TimedRunTasks, AWarningAtOrAboveTheTotalShowsOnTheFirstUpdateButNotBeforeTheEntry)
{
    struct Case
    {
        uint8_t ucWait;
        bool bWarned;
    } akCases[] = {{0, true}, {1, false}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.ucWait);
        Limit(30, 40);
        TimeLimitDouble* pkTask = StartLimit(ServerTime(), 0, kCase.ucWait);
        ASSERT_NE(pkTask, nullptr);
        RunFor(0.2);
        EXPECT_EQ(pkTask->Has(RvInterfaceTimeLimitTask::warningShown), kCase.bWarned);
        if (kCase.ucWait) {
            // Zone change and appearance in a run zone: the wait ends, the warning comes.
            Post(new RvTaskMessage(26), RvInterfaceTimeLimitTask::TYPE_ID);
            RunFor(0.2);
            EXPECT_TRUE(pkTask->Has(RvInterfaceTimeLimitTask::awaitEntry));
            Post(new RvTaskMessage(27), RvInterfaceTimeLimitTask::TYPE_ID);
            RunFor(0.3);
            EXPECT_FALSE(pkTask->Has(RvInterfaceTimeLimitTask::awaitEntry));
            EXPECT_TRUE(pkTask->Has(RvInterfaceTimeLimitTask::warningShown));
        }
        Tasks()->EndTaskByType(RvInterfaceTimeLimitTask::TYPE_ID);
        RunFor(0.2);
    }
}

TEST_F(TimedRunTasks, EndMessagesAndAnswersOfTheServer)
{
    Limit(60, 5);
    TimeLimitDouble* pkTask = StartLimit(ServerTime(), 0, 0);
    ASSERT_NE(pkTask, nullptr);
    RunFor(0.3);
    // Another limit's end changes nothing; a deferred end only records its kind; an answer without a question
    // changes nothing.
    auto kEnd = [this](int8_t cId, int8_t cKind, bool bDeferred) {
        auto* pkEnd = new RvTaskMessage728;
        pkEnd->m_timeLimitId = cId;
        pkEnd->m_state = cKind;
        pkEnd->m_flag = bDeferred;
        Post(pkEnd, RvInterfaceTimeLimitTask::TYPE_ID);
        RunFor(0.2);
    };
    const uint32_t uiBefore = pkTask->state;
    kEnd(8, 0, false);
    EXPECT_EQ(pkTask->state, uiBefore);
    kEnd(7, 2, true);
    EXPECT_EQ(pkTask->deferredEnd, 2);
    EXPECT_TRUE(pkTask->Has(RvInterfaceTimeLimitTask::endDeferred));
    EXPECT_FALSE(pkTask->Has(RvInterfaceTimeLimitTask::stopped));
    auto* pkAnswer = new RvTaskMessage729;
    pkAnswer->m_result = 1;
    pkAnswer->m_timeLimit = 5.0f;
    Post(pkAnswer, RvInterfaceTimeLimitTask::TYPE_ID);
    RunFor(0.2);
    EXPECT_EQ(pkTask->totalSeconds, 60.0f);
    // End kind 0: the end text, the clock held; the task ends when the band has shown it.
    kEnd(7, 0, false);
    EXPECT_TRUE(pkTask->Has(RvInterfaceTimeLimitTask::endShown));
    EXPECT_FALSE(pkTask->Has(RvInterfaceTimeLimitTask::endDeferred));
    EXPECT_EQ(TextOf("Countdown/Upper/Caption"), "終わり");
    const std::string kHeld = TimerText();
    RunFor(1.0);
    EXPECT_EQ(TimerText(), kHeld);
    EXPECT_FALSE(Ended(RvInterfaceTimeLimitTask::TYPE_ID));
    RunFor(5.0);
    EXPECT_TRUE(Ended(RvInterfaceTimeLimitTask::TYPE_ID));
}

TEST_F(TimedRunTasks, ARefusalAnInterfaceResetAndAnotherZoneEndTheLimit)
{
    struct Case
    {
        const char* pcWhat;
        int iStep;
    } akCases[] = {{"a refusal (729 ok 0)", 0},
                   {"the interface reset (903) during the end text", 1},
                   {"a zone of another kind under a new stamp", 2}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        TakeMessages();
        m_kWorld.iZoneKind = 4;
        m_kWorld.iZoneStamp = 5;
        Limit(60, 5);
        TimeLimitDouble* pkTask = StartLimit(ServerTime(), 0, 0);
        ASSERT_NE(pkTask, nullptr);
        RunFor(0.2);
        if (kCase.iStep == 0) {
            auto* pkRefusal = new RvTaskMessage729;
            pkRefusal->m_result = 0;
            Post(pkRefusal, RvInterfaceTimeLimitTask::TYPE_ID);
        } else if (kCase.iStep == 1) {
            auto* pkEnd = new RvTaskMessage728;
            pkEnd->m_timeLimitId = 7;
            Post(pkEnd, RvInterfaceTimeLimitTask::TYPE_ID);
            RunFor(0.3);
            ASSERT_NE(Countdown(), nullptr);
            EXPECT_TRUE(Countdown()->IsOpen());
            Post(new RvTaskMessage(903), RvInterfaceTimeLimitTask::TYPE_ID);
        } else {
            m_kWorld.iZoneKind = 1;
            m_kWorld.iZoneStamp = 6;
            Post(new RvTaskMessage(26), RvInterfaceTimeLimitTask::TYPE_ID);
        }
        RunFor(0.3);
        EXPECT_TRUE(Ended(RvInterfaceTimeLimitTask::TYPE_ID));
        if (kCase.iStep == 1) {
            EXPECT_TRUE(Countdown()->IsClosed());
        }
        Tasks()->EndTaskByType(RvInterfaceTimeLimitTask::TYPE_ID);
        RunFor(0.2);
    }
}

TEST_F(TimedRunTasks, WithoutItsRecordTheLimitEndsAtItsStart)
{
    m_kWorld.bLimitRecord = false;
    TimeLimitDouble* pkTask = StartLimit(ServerTime(), 1, 0);
    ASSERT_NE(pkTask, nullptr);
    RunFor(0.2);
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceTimeLimitTask::TYPE_ID), nullptr);
}

} // namespace
} // namespace window_test

namespace window_test {
namespace {

template <class Record> void PutBytes(Record& kRecord, size_t stOffset, const void* pvBytes, size_t stSize)
{
    std::memcpy(kRecord.m_aucBytes + stOffset, pvBytes, stSize);
}

TEST(TimedRunRecords, TheRunAndLimitRecordsAreReadAtTheirOffsetsAndWithinTheirFields)
{
    // CTimeAttackData: id, order, group, name[100], group caption[100] at 106, text and eight phase texts of
    // 772, three grade limits, then the run's time limit at 7160.
    auto pkRun = std::make_unique<RvCTimeAttackDataRecord>();
    std::memset(pkRun->m_aucBytes, 0, sizeof(pkRun->m_aucBytes));
    const std::string kCaption = "ハードの試練";
    PutBytes(*pkRun, 106, kCaption.c_str(), kCaption.size() + 1);
    const uint16_t ausGrades[4] = {600, 900, 1200, 1800};
    PutBytes(*pkRun, 7154, ausGrades, sizeof(ausGrades));
    std::string kRead;
    int32_t iLimit = 0;
    RvDungeonTimerTask::ReadRunFields(*pkRun, kRead, iLimit);
    EXPECT_EQ(kRead, kCaption);
    EXPECT_EQ(iLimit, 1800);
    // A caption filling its 100 bytes without a NUL stops at the field's end, not in the text after it.
    std::memset(pkRun->m_aucBytes + 106, 'a', 200);
    RvDungeonTimerTask::ReadRunFields(*pkRun, kRead, iLimit);
    EXPECT_EQ(kRead, std::string(100, 'a'));

    // TimeLimitData: id, total and warning seconds, four texts of 304 bytes from 8, four chat flags at 1224.
    auto pkLimit = std::make_unique<RvTimeLimitDataRecord>();
    std::memset(pkLimit->m_aucBytes, 0, sizeof(pkLimit->m_aucBytes));
    const uint16_t ausSeconds[2] = {300, 30};
    PutBytes(*pkLimit, 4, ausSeconds, sizeof(ausSeconds));
    PutBytes(*pkLimit, 8, "start", 6);
    // The warning text: one byte and 86 three-byte characters (259 bytes), cut before the character that
    // byte 255 would split (at 253).
    std::string kLong = "a";
    for (int i = 0; i < 86; ++i)
        kLong += "急";
    PutBytes(*pkLimit, 8 + 304, kLong.c_str(), kLong.size() + 1);
    // The end text fills its 304 bytes without a NUL; the time-over text is empty.
    std::memset(pkLimit->m_aucBytes + 8 + 2 * 304, 'e', 304);
    const uint8_t aucChat[4] = {1, 0, 3, 2};
    PutBytes(*pkLimit, 1224, aucChat, sizeof(aucChat));
    RvTimeLimitInfo kInfo;
    RvInterfaceTimeLimitTask::ReadLimitFields(*pkLimit, kInfo);
    EXPECT_EQ(kInfo.totalSeconds, 300);
    EXPECT_EQ(kInfo.warnSeconds, 30);
    EXPECT_EQ(kInfo.texts[0], "start");
    EXPECT_EQ(kInfo.texts[1], kLong.substr(0, 253));
    EXPECT_EQ(kInfo.texts[2], std::string(255, 'e'));
    EXPECT_EQ(kInfo.texts[3], "");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kInfo.chatFlags[i], aucChat[i]);
}

} // namespace
} // namespace window_test
