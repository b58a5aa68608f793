/*
 * Drives the transport's poll step and main loop under a fake clock and checks what a step does
 * and in which order. The callbacks note what they see in namespace globals, which each test
 * resets before it starts counting. The fixture starts the transport first and takes the main-loop
 * callback away at the end, so no test leaves one installed.
 */
#include "client/net/transport/qnt_poll.h"

#include "client/net/transport/qnt_taskgroup.h"
#include "platform/testing/clock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <vector>

namespace qnt_poll_test_cases {

using namespace qnt_test;

std::vector<int> g_mainloop_seen;
std::vector<uint32_t> g_polls_seen;

int StopOnTheFourthCall(int last)
{
    g_mainloop_seen.push_back(last);
    g_polls_seen.push_back(qnt_get_poll_count());
    // The size is read after the push, so the fourth call is the one that returns 42.
    return g_mainloop_seen.size() == 4 ? 42 : 0;
}

int g_task_runs = 0;

int CountRun(qnt_taskcontext*, void*, int)
{
    ++g_task_runs;
    return 0;
}

class QntPollTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_transport.Started(), QNT_OK); }
    void TearDown() override { qnt_set_mainloop_callback(nullptr); }

    // Members are built in order and destroyed in reverse, so the fake clock is in place for the
    // transport's whole life.
    plat::testing::FakeClockScope m_clock;
    QntTransport m_transport;
    QntLogLines m_log;
};

TEST_F(QntPollTest, APollCountsRunsDueTasksAndSetsTheClockLast)
{
    qnt_taskgroup* group = qnt_taskgroup_create(0, 0, 1, 0, 1, "poll");
    ASSERT_NE(group, nullptr);
    g_task_runs = 0;
    ASSERT_NE(qnt_taskcontext_create(group, 0, 0, CountRun, nullptr, 0), nullptr);
    uint32_t polls = qnt_get_poll_count();
    int64_t before = qnt_get_time_usec();
    plat::testing::AdvanceFakeClock(5);
    // The tasks see the clock of the previous step; the new time is read at the end.
    qnt_poll();
    EXPECT_EQ(qnt_get_poll_count(), polls + 1);
    EXPECT_EQ(g_task_runs, 0);
    // The step of 5 ms appears as 5000 microseconds.
    EXPECT_EQ(qnt_get_time_usec(), before + 5000);
    qnt_poll();
    EXPECT_EQ(g_task_runs, 1);
    EXPECT_EQ(qnt_get_poll_count(), polls + 2);
    qnt_taskgroup_cleanup(group);
}

TEST_F(QntPollTest, TheMainLoopPollsUntilItsCallbackSaysStop)
{
    g_mainloop_seen.clear();
    g_polls_seen.clear();
    qnt_set_mainloop_callback(StopOnTheFourthCall);
    uint32_t polls = qnt_get_poll_count();
    EXPECT_EQ(qnt_mainloop(), 42);
    // The callback gets its previous result and runs before each poll.
    EXPECT_EQ(g_mainloop_seen, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(g_polls_seen, (std::vector<uint32_t>{polls, polls + 1, polls + 2, polls + 3}));
    // Four callback calls but three polls: the nonzero result ends the loop before a fourth poll.
    EXPECT_EQ(qnt_get_poll_count(), polls + 3);
}

TEST_F(QntPollTest, UnsupportedOperationsSayNotSupported)
{
    // Cleared first, so the code read back below can only come from the call under test.
    qnt_set_last_error(QNT_OK);
    EXPECT_EQ(qnt_not_supported(), QNT_E_NOT_SUPPORTED);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_NOT_SUPPORTED);
    EXPECT_STREQ(qnt_strerror(qnt_get_last_error()), "Not supported currently");
}

} // namespace qnt_poll_test_cases
