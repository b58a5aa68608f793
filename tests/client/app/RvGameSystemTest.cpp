#include "client/app/RvGameSystem.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage214.h"
#include "client/app/RvTaskMessage246.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTimer.h"
#include "platform/testing/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace rvgamesystem_test {

constexpr uint64_t TWO_TO_32 = uint64_t(1) << 32;

// The game server as far as the clock sees it: answers each clock request (162) with a
// sample (214) whose server time the test chooses, and records the codes it sees.
class ClockServerTask : public RvTask
{
public:
    ClockServerTask()
    {
        SetTypeId(900);
        SetName("ClockServer");
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        m_kCodes.push_back(pkMessage->GetCode());
        const RvValueTaskMessage* pkRequest = dynamic_cast<const RvValueTaskMessage*>(pkMessage);
        if (pkMessage->GetCode() == RvGameSystem::CLOCK_REQUEST_CODE && pkRequest && m_kAnswer) {
            uint32_t uiTick = static_cast<uint32_t>(pkRequest->GetValue());
            GetManager()->SendMessage(new RvTaskMessage214(uiTick, m_kAnswer(uiTick)));
        }
        return true;
    }

    // (echoed tick) -> the server time to answer with.
    std::function<float(uint32_t)> m_kAnswer;
    std::vector<uint32_t> m_kCodes;
};

class RvGameSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kManager.SetActive(true);
        m_pkSystem = new RvGameSystem;
        m_pkServer = new ClockServerTask;
        ASSERT_NE(m_kManager.RegisterTask(m_pkSystem, RvGameSystem::TASK_NAME, 1, 0.0f, true, true), 0);
        ASSERT_NE(m_kManager.RegisterTask(m_pkServer, "ClockServer", 10, 0.0f, true, true), 0);
    }
    void TearDown() override
    {
        m_kManager.Shutdown();
        RvTimer::SetClock(nullptr);
    }

    // One frame: the fake clock moves on and the manager ticks.
    void Frame(uint64_t uiMs)
    {
        plat::testing::AdvanceFakeClock(uiMs);
        m_fTime += uiMs / 1000.0f;
        m_kManager.Tick(m_fTime);
    }

    // The server's clock: the fake timer plus a fixed offset, as seconds.
    float ServerAt(uint32_t uiTick) const { return static_cast<float>((uiTick + m_llServerOffsetMs) / 1000.0); }

    plat::testing::FakeClockScope m_kClock;
    RvTaskManager m_kManager;
    RvGameSystem* m_pkSystem = nullptr;
    ClockServerTask* m_pkServer = nullptr;
    float m_fTime = 0.0f;
    int64_t m_llServerOffsetMs = 0;
};

TEST_F(RvGameSystemTest, TheClockWrapsWithoutMovingServerTime)
{
    // The clock starts 300 ms before the 32-bit timer wraps; no server time is known yet, so
    // the base time is 0 at the start.
    plat::testing::SetFakeTickCount(TWO_TO_32 - 300);
    RvGameSystem kSystem;
    ASSERT_TRUE(kSystem.Initialize());

    struct WrapStep
    {
        uint64_t uiAdvance;
        uint32_t uiCurrent;
        uint32_t uiDelta;
        uint32_t uiElapsed;
        uint32_t uiPrevElapsed;
        bool bWrapped;
        int32_t iBaseMs; // base seconds x 1000 + base milliseconds
        float fServerTime;
    } akSteps[] = {
        // Before the wrap: the game clock counts from the start.
        {100, uint32_t(TWO_TO_32 - 200), 100, 100, 0, false, 0, 0.1f},
        // Across the wrap: the delta is one short, the sync tick moves to the wrap and the base
        // time takes the 300 ms up to it, so server time runs on (0.1 s + 0.25 s).
        {250, 50, 249, 50, uint32_t(TWO_TO_32 - 200), true, 300, 0.35f},
        // After it, plain counting from the wrap again.
        {1000, 1050, 1000, 1050, 50, true, 300, 1.35f},
    };
    for (const WrapStep& kStep : akSteps) {
        plat::testing::AdvanceFakeClock(kStep.uiAdvance);
        kSystem.UpdateClock();
        SCOPED_TRACE(kStep.uiCurrent);
        EXPECT_EQ(kSystem.GetCurrentTick(), kStep.uiCurrent);
        EXPECT_EQ(kSystem.GetFrameDeltaMs(), kStep.uiDelta);
        EXPECT_FLOAT_EQ(kSystem.GetFrameDeltaSeconds(), kStep.uiDelta * 0.001f);
        EXPECT_EQ(kSystem.GetElapsedSinceSync(), kStep.uiElapsed);
        EXPECT_EQ(kSystem.GetPrevElapsedSinceSync(), kStep.uiPrevElapsed);
        EXPECT_EQ(kSystem.IsWrapped(), kStep.bWrapped);
        EXPECT_EQ(kSystem.GetBaseSeconds() * 1000 + kSystem.GetBaseMilliseconds(), kStep.iBaseMs);
        EXPECT_NEAR(kSystem.GetServerTime(), kStep.fServerTime, 1e-6);
    }
    // The clock asks the platform for 1 ms resolution around each read and gives it back.
    EXPECT_EQ(plat::testing::TimerPeriodRequests(), 0u);
}

TEST_F(RvGameSystemTest, TenSamplesFixTheClockAndTheRequestsSlowDown)
{
    m_llServerOffsetMs = 1000250; // the server's clock is 1000.25 s ahead of the timer
    // The server answers in the frame after the request, with its time at the middle of the
    // round trip.
    m_pkServer->m_kAnswer = [&](uint32_t uiTick) { return ServerAt(uiTick + 250); };
    // The first request goes out in the first frame; each answer comes a frame after.
    for (int i = 0; i < 10; ++i)
        Frame(500);
    EXPECT_EQ(m_pkSystem->GetSampleCount(), 9);
    EXPECT_FALSE(m_pkSystem->IsSynchronised()); // nine samples are not enough
    Frame(500);

    ASSERT_TRUE(m_pkSystem->IsSynchronised());
    EXPECT_EQ(m_pkSystem->GetSampleCount(), RvGameSystem::SAMPLES_TO_FIX);
    EXPECT_EQ(m_pkSystem->GetElapsedSinceSync(), 0u);
    EXPECT_NEAR(m_pkSystem->GetServerTime(), ServerAt(m_pkSystem->GetCurrentTick()), 1e-3);

    // Message 11 tells the login that the clock is synchronised.
    Frame(500);
    EXPECT_EQ(std::count(m_pkServer->m_kCodes.begin(), m_pkServer->m_kCodes.end(), 11u), 1);
    // While collecting, a request went out every 0.5 s; now the next one waits 30 s.
    const auto iRequests = std::count(m_pkServer->m_kCodes.begin(), m_pkServer->m_kCodes.end(), 162u);
    for (int i = 0; i < 58; ++i)
        Frame(500);
    EXPECT_EQ(std::count(m_pkServer->m_kCodes.begin(), m_pkServer->m_kCodes.end(), 162u), iRequests);
    Frame(500);
    Frame(500);
    EXPECT_EQ(std::count(m_pkServer->m_kCodes.begin(), m_pkServer->m_kCodes.end(), 162u), iRequests + 1);
}

// Answers only the fourth clock request in the frame it arrives (a 500 ms round trip, with
// the right time); every other one a frame later (1000 ms) and with a time 2 s wrong.
class SlowClockServerTask : public RvTask
{
public:
    explicit SlowClockServerTask(std::function<float(uint32_t)> kServerAt) : m_kServerAt(std::move(kServerAt))
    {
        SetTypeId(901);
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        const RvValueTaskMessage* pkRequest = dynamic_cast<const RvValueTaskMessage*>(pkMessage);
        if (!pkRequest || pkMessage->GetCode() != RvGameSystem::CLOCK_REQUEST_CODE)
            return true;
        for (uint32_t uiHeld : m_kHeld)
            GetManager()->SendMessage(new RvTaskMessage214(uiHeld, m_kServerAt(uiHeld + 500) + 2.0f));
        m_kHeld.clear();
        const uint32_t uiTick = static_cast<uint32_t>(pkRequest->GetValue());
        if (++m_iSeen == 4)
            GetManager()->SendMessage(new RvTaskMessage214(uiTick, m_kServerAt(uiTick + 250)));
        else
            m_kHeld.push_back(uiTick);
        return true;
    }

private:
    std::function<float(uint32_t)> m_kServerAt;
    std::vector<uint32_t> m_kHeld;
    int m_iSeen = 0;
};

TEST_F(RvGameSystemTest, TheSampleWithTheSmallestDelayWins)
{
    m_llServerOffsetMs = 5000000;
    auto* pkSlow = new SlowClockServerTask([this](uint32_t uiTick) { return ServerAt(uiTick); });
    ASSERT_NE(m_kManager.RegisterTask(pkSlow, "SlowServer", 11, 0.0f, true, true), 0);

    for (int i = 0; i < 20 && !m_pkSystem->IsSynchronised(); ++i)
        Frame(500);
    ASSERT_TRUE(m_pkSystem->IsSynchronised());
    EXPECT_NEAR(m_pkSystem->GetServerTime(), ServerAt(m_pkSystem->GetCurrentTick()), 1e-3);
}

TEST_F(RvGameSystemTest, ConversionsAgreeWithTheSynchronisedBase)
{
    m_llServerOffsetMs = 1234567; // base time 1234.567 s plus the timer at the sync
    m_pkServer->m_kAnswer = [&](uint32_t uiTick) { return ServerAt(uiTick + 250); };
    for (int i = 0; i < 12 && !m_pkSystem->IsSynchronised(); ++i)
        Frame(500);
    ASSERT_TRUE(m_pkSystem->IsSynchronised());
    Frame(1500); // 1.5 s since the sync

    const RvGameSystem& kSys = *m_pkSystem;
    const int32_t iBaseS = kSys.GetBaseSeconds();
    const int32_t iBaseMs = kSys.GetBaseMilliseconds();
    ASSERT_GE(iBaseMs, 0);
    ASSERT_LT(iBaseMs, 1000);
    EXPECT_EQ(kSys.GetElapsedSinceSync(), 1500u);
    EXPECT_NEAR(kSys.GetElapsedSeconds(), 1.5f, 1e-6);

    int32_t iSeconds = 0;
    int32_t iMs = 0;
    struct Conversion
    {
        const char* pcWhat;
        double dGot;
        double dWant;
        double dTolerance;
    } akCases[] = {
        // Server time is the base time plus the game clock.
        {"server time now", kSys.GetServerTime(), iBaseS + iBaseMs / 1000.0 + 1.5, 1e-3},
        {"tick to server time", kSys.ToServerTime(2500), iBaseS + iBaseMs / 1000.0 + 2.5, 1e-3},
        // And back: a server time 2.5 s after the base is tick 2500.
        {"server time to tick", double(kSys.ServerTimeToTick(kSys.ToServerTime(2500))), 2500, 1},
        // Whole seconds and milliseconds: 3 s and 100 ms past the base.
        {"seconds to tick", double(kSys.ServerSecondsToTick(iBaseS + 3, iBaseMs + 100)), 3100, 0},
        {"to elapsed", double(kSys.ToElapsed(iBaseS + 3, iBaseMs + 100)), 3100, 0},
        // A time before the sync is a tick below 0, modulo 2^32.
        {"before the sync", double(kSys.ToElapsed(iBaseS - 1, iBaseMs)), double(uint32_t(-1000)), 0},
        {"sync seconds to server", kSys.SyncSecondsToServerTime(2.0f), iBaseS + iBaseMs / 1000.0 + 2.0, 1e-3},
        {"server to sync seconds", kSys.ServerTimeToSyncSeconds(kSys.SyncSecondsToServerTime(2.0f)), 2.0, 1e-3},
    };
    for (const Conversion& kCase : akCases)
        EXPECT_NEAR(kCase.dGot, kCase.dWant, kCase.dTolerance) << kCase.pcWhat;

    // FromElapsed splits without carrying the milliseconds into the seconds.
    kSys.FromElapsed(4999, iSeconds, iMs);
    EXPECT_EQ(iSeconds, iBaseS + 4);
    EXPECT_EQ(iMs, iBaseMs + 999);
    kSys.FromElapsed(kSys.ToElapsed(iBaseS + 7, iBaseMs), iSeconds, iMs);
    EXPECT_EQ(iSeconds, iBaseS + 7);
    EXPECT_EQ(iMs, iBaseMs);
}

TEST_F(RvGameSystemTest, DriftIsWorkedOffGraduallyAndAJumpResynchronises)
{
    m_llServerOffsetMs = 100000;
    m_pkServer->m_kAnswer = [&](uint32_t uiTick) { return ServerAt(uiTick + 250); };
    for (int i = 0; i < 12 && !m_pkSystem->IsSynchronised(); ++i)
        Frame(500);
    ASSERT_TRUE(m_pkSystem->IsSynchronised());

    // The server's clock moves 1 s ahead; the 30-s sample finds it.
    m_llServerOffsetMs += 1000;
    for (int i = 0; i < 62 && !m_pkSystem->IsDriftCorrecting(); ++i)
        Frame(500);
    ASSERT_TRUE(m_pkSystem->IsDriftCorrecting());
    const double dOffsetAtStart = m_pkSystem->GetServerTimeOffsetMs();
    // A second later a tenth of it is worked off (over 10 s)...
    Frame(1000);
    EXPECT_NEAR(m_pkSystem->GetServerTimeOffsetMs() - dOffsetAtStart, 100.0, 1.0);
    // ...and after ten seconds all of it, and the local server time is the server's.
    for (int i = 0; i < 10; ++i)
        Frame(1000);
    EXPECT_FALSE(m_pkSystem->IsDriftCorrecting());
    EXPECT_NEAR(m_pkSystem->GetServerTimeOffsetMs(), 1000.0, 1.0);
    EXPECT_NEAR(m_pkSystem->GetServerTime(), ServerAt(m_pkSystem->GetCurrentTick()), 2e-3);

    // A jump of a minute is taken at once: the clock resynchronises.
    m_llServerOffsetMs += 60000;
    const uint32_t uiSyncBefore = m_pkSystem->GetSyncTick();
    for (int i = 0; i < 62 && m_pkSystem->GetSyncTick() == uiSyncBefore; ++i)
        Frame(500);
    EXPECT_NE(m_pkSystem->GetSyncTick(), uiSyncBefore);
    EXPECT_FALSE(m_pkSystem->IsDriftCorrecting());
    EXPECT_NEAR(m_pkSystem->GetServerTime(), ServerAt(m_pkSystem->GetCurrentTick()), 2e-3);
}

TEST_F(RvGameSystemTest, TimeOfDayAndTheNextRequestTenMinutesLater)
{
    Frame(16);
    m_kManager.SendMessage(new RvTaskMessage246(7, 13, 45));
    EXPECT_EQ(m_pkSystem->GetTimeOfDay(), 13 * 60 + 45);
    EXPECT_EQ(m_pkSystem->GetClockValue(), 7);

    // 206 goes out 600 s later, not before.
    auto Count206 = [&]() { return std::count(m_pkServer->m_kCodes.begin(), m_pkServer->m_kCodes.end(), 206u); };
    Frame(599000);
    EXPECT_EQ(Count206(), 0);
    Frame(2000);
    EXPECT_EQ(Count206(), 1);
}

TEST_F(RvGameSystemTest, AnImpossibleTimeOfDayKeepsTheOldOne)
{
    Frame(16);
    struct Case
    {
        const char* pcWhat;
        uint8_t ucClock, ucHours, ucMinutes;
        int iTimeOfDay;
    } akCases[] = {
        {"a time is taken", 1, 10, 30, 630},
        {"the last minute of the day", 2, 23, 59, 1439},
        {"midnight", 3, 0, 0, 0},
        {"hour 24 keeps the old time", 4, 24, 0, 0},
        {"minute 60 keeps the old time", 5, 12, 60, 0},
        {"hour 255 keeps the old time", 6, 255, 255, 0},
    };
    size_t stRequests = m_kManager.GetQueuedMessageCount();
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        m_kManager.SendMessage(new RvTaskMessage246(kCase.ucClock, kCase.ucHours, kCase.ucMinutes));
        EXPECT_EQ(m_pkSystem->GetTimeOfDay(), kCase.iTimeOfDay);
        // The clock value and the next request go on either way.
        EXPECT_EQ(m_pkSystem->GetClockValue(), kCase.ucClock);
        ++stRequests;
        EXPECT_EQ(m_kManager.GetQueuedMessageCount(), stRequests);
    }
}

TEST_F(RvGameSystemTest, TimersRunOnTheGameClockOfTheProgramsTask)
{
    RvGameSystem::InstallTimerClock();
    // Without a game-system task in the program's manager the game clock stands at 0.
    EXPECT_EQ(RvGameSystem::Find(), nullptr);
    EXPECT_EQ(RvTimer::Now(), 0u);

    RvTaskManager* pkProgram = RvTaskManager::GetInstance();
    pkProgram->SetActive(true);
    RvGameSystem* pkSystem = new RvGameSystem;
    ASSERT_NE(pkProgram->RegisterTask(pkSystem, RvGameSystem::TASK_NAME, 1, 0.0f, true, true), 0);
    pkProgram->Tick(0.0f);
    plat::testing::AdvanceFakeClock(750);
    pkProgram->Tick(0.75f);
    EXPECT_EQ(RvGameSystem::Find(), pkSystem);
    EXPECT_EQ(RvTimer::Now(), 750u);
    pkProgram->Shutdown();
    EXPECT_EQ(RvTimer::Now(), 0u);
}

} // namespace rvgamesystem_test
