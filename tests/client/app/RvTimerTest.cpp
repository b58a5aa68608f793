#include "client/app/RvTimer.h"

#include "platform/testing/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rvtimer_test {

class RvTimerTest : public ::testing::Test
{
protected:
    void SetUp() override { RvTimer::SetClock(nullptr); }
    void TearDown() override { RvTimer::SetClock(nullptr); }

    plat::testing::FakeClockScope m_kClock;
};

TEST_F(RvTimerTest, FiresOncePerIntervalAcrossTheTimerWrap)
{
    // 50 ms before the 32-bit millisecond timer wraps.
    plat::testing::SetFakeTickCount((uint64_t(1) << 32) - 50);
    RvTimer kTimer;
    EXPECT_FALSE(kTimer.IsDue()); // not started
    kTimer.Start(100);
    EXPECT_EQ(kTimer.GetDueTime(), 50u);

    struct Step
    {
        uint64_t uiAdvance;
        bool bDue;
    } akSteps[] = {
        {49, false}, // 1 ms before the wrap
        {50, false}, // 1 ms before the due time, past the wrap
        {1, false},  // at the due time: not yet
        {1, true},   // past it: due
        {0, false},  // the next interval has begun
        {99, false}, // at the next due time
        {1, true},   // due again, one interval later
        {350, true}, // a late caller: one true for each interval that went by...
        {0, true},   // ...the second...
        {0, true},   // ...the third...
        {0, false},  // ...and then the timer is on time again
    };
    int iStep = 0;
    for (const Step& kStep : akSteps) {
        plat::testing::AdvanceFakeClock(kStep.uiAdvance);
        EXPECT_EQ(kTimer.IsDue(), kStep.bDue) << "step " << iStep;
        ++iStep;
    }
}

uint32_t g_uiTestClock = 0;
uint32_t TestTimerClock()
{
    return g_uiTestClock;
}

TEST_F(RvTimerTest, AClockThatGoesBackStartsTheTimerOver)
{
    RvTimer::SetClock(&TestTimerClock);
    struct BackCase
    {
        const char* pcWhat;
        uint32_t uiNow;
        bool bDue;
        uint32_t uiNextDue;
    } akCases[] = {
        // Back, but not before the current interval began (at 10000): nothing yet.
        {"back within the interval", 10020, false, 10100},
        // Back to just before the current interval began: due, and due again one interval
        // from now rather than at the old time.
        {"back before the interval", 9950, true, 10050},
        // Far back (a resynchronised clock) likewise.
        {"far back", 500, true, 600},
        // A clock that restarts from 0 (the sync-relative clock after a wrap) likewise.
        {"restarted clock", 3, true, 103},
    };
    for (const BackCase& kCase : akCases) {
        g_uiTestClock = 10000;
        RvTimer kTimer;
        kTimer.Start(100);
        g_uiTestClock = 10080;
        EXPECT_FALSE(kTimer.IsDue()) << kCase.pcWhat;
        g_uiTestClock = kCase.uiNow;
        EXPECT_EQ(kTimer.IsDue(), kCase.bDue) << kCase.pcWhat;
        EXPECT_EQ(kTimer.GetDueTime(), kCase.uiNextDue) << kCase.pcWhat;
    }

    // The installed clock is the one the timers read; null puts the platform timer back.
    g_uiTestClock = 1234;
    EXPECT_EQ(RvTimer::Now(), 1234u);
    RvTimer::SetClock(nullptr);
    plat::testing::SetFakeTickCount(777);
    EXPECT_EQ(RvTimer::Now(), 777u);

    RvTimer kStopped;
    kStopped.Start(0);
    EXPECT_FALSE(kStopped.IsDue()); // due once the clock moves on
    plat::testing::AdvanceFakeClock(1);
    EXPECT_TRUE(kStopped.IsDue());
    plat::testing::AdvanceFakeClock(1);
    kStopped.Stop();
    EXPECT_FALSE(kStopped.IsDue());
}

} // namespace rvtimer_test
