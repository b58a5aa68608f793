/*
 * Exercises task groups: when a poll runs a task, which tasks it visits, how slots and their work
 * memory are given out and taken back, and what is logged. Time is a fake clock stepped by hand,
 * so the outcome of a poll is exact. The tasks use one callback, RecordTask, which notes its call
 * in the global g_calls and answers as g_calls says. A test sets up g_calls, moves the clock
 * through PollAfter, then compares the recorded calls, the group's counters or the log with what
 * it expects.
 */
#include "client/net/transport/qnt_taskgroup.h"

#include "platform/testing/clock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace qnt_taskgroup_test_cases {

using namespace qnt_test;

// Both script and record: the callback appends to tasks and obeys the other two. A result of 0
// keeps the task alive, a negative one has it deleted.
struct TaskCalls
{
    std::vector<qnt_taskcontext*> tasks; // in calling order
    int result = 0;
    qnt_taskgroup* cleanup_group = nullptr; // a callback that cleans up its own group
};

TaskCalls g_calls;

// The call is recorded before the cleanup, so it counts even when the group goes away inside the
// callback.
int RecordTask(qnt_taskcontext* task, void*, int)
{
    g_calls.tasks.push_back(task);
    if (g_calls.cleanup_group)
        qnt_taskgroup_cleanup(g_calls.cleanup_group);
    return g_calls.result;
}

class QntTaskgroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        // Being global, this would carry calls, a result or a group pointer over from the previous
        // test.
        g_calls = TaskCalls{};
        qnt_update_time();
    }

    // Moves the clock by whole milliseconds and runs one task poll.
    static void PollAfter(uint64_t milliseconds)
    {
        // The library's time is refreshed between the clock step and the poll, so that the poll
        // judges by the new time. A step of 0 polls again within the same millisecond.
        plat::testing::AdvanceFakeClock(milliseconds);
        qnt_update_time();
        qnt_task_poll();
    }

    // Declared before the transport so that the fake clock is in place when the transport is
    // constructed and outlasts its destruction.
    plat::testing::FakeClockScope m_clock;
    QntTransport m_transport;
    QntLogLines m_log;
};

TEST_F(QntTaskgroupTest, ATaskRunsOnPollsStrictlyLaterThanItsLastRunPlusItsInterval)
{
    struct Case
    {
        uint32_t group_interval_ms;
        uint32_t task_interval_ms;
        std::vector<uint64_t> steps; // milliseconds before each poll
        std::vector<int> runs;       // calls so far after each poll
    };
    // Steps add up from the creation at time 0. In the second row the polls fall at 5, 6, 11 and
    // 12 ms: 5 is not later than 0 + 5 but 6 is, 11 is not later than 6 + 5 but 12 is. In the
    // third they fall at 1, 10, 11, 20 and 21 ms: 10 is 9 ms after the first group poll and too
    // early, while 11 is exactly 10 ms after it, which is enough for a group though not for a
    // task.
    const Case cases[] = {
        // Interval 0: every poll on a later millisecond, once per millisecond.
        {0, 0, {0, 1, 0, 1, 1}, {0, 1, 1, 2, 3}},
        // A task interval of 5 ms: later than 5 ms after the last run.
        {0, 5, {5, 1, 5, 1}, {0, 1, 1, 2}},
        // The group is polled at most once per its interval.
        {10, 0, {1, 9, 1, 9, 1}, {1, 1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group_interval_ms) + "/" + std::to_string(c.task_interval_ms));
        g_calls = TaskCalls{};
        // Intervals are passed in microseconds, hence the factor 1000.
        qnt_taskgroup* group = qnt_taskgroup_create(c.group_interval_ms * 1000, 0, 4, 0, 4, "timing");
        ASSERT_NE(group, nullptr);
        ASSERT_NE(qnt_taskcontext_create(group, c.task_interval_ms * 1000, 0, RecordTask, nullptr, 0), nullptr);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            PollAfter(c.steps[i]);
            EXPECT_EQ(static_cast<int>(g_calls.tasks.size()), c.runs[i]) << "poll " << i;
        }
        qnt_taskgroup_cleanup(group);
    }
}

TEST_F(QntTaskgroupTest, APollVisitsAtMostItsShareOfTasksInUse)
{
    // Were free slots charged as visits, the single task would run in one poll out of ten; instead
    // five polls give five visits and five runs.
    qnt_taskgroup* group = qnt_taskgroup_create(0, 0, 10, 0, 1, "sparse");
    ASSERT_NE(group, nullptr);
    qnt_taskcontext* task = qnt_taskcontext_create(group, 0, 0, RecordTask, nullptr, 0);
    ASSERT_NE(task, nullptr);
    // One task among ten slots, one visit per poll: the cursor passes the nine free slots.
    for (int i = 1; i <= 5; ++i) {
        PollAfter(1);
        EXPECT_EQ(static_cast<int>(g_calls.tasks.size()), i);
    }
    qnt_taskgroup_stat stat{};
    qnt_taskgroup_get_stat(group, &stat);
    EXPECT_EQ(stat.polls, 5);
    EXPECT_EQ(stat.visits, 5);
    EXPECT_EQ(stat.runs, 5);
    EXPECT_EQ(stat.tasks, 1);

    // Three tasks, two visits per poll: each poll takes the next two in turn.
    qnt_taskgroup* busy = qnt_taskgroup_create(0, 0, 3, 0, 2, "busy");
    ASSERT_NE(busy, nullptr);
    qnt_taskcontext* tasks[3];
    for (auto& t : tasks)
        t = qnt_taskcontext_create(busy, 0, 0, RecordTask, nullptr, 0);
    // This group's task shares the callback and would mix into the order recorded below.
    qnt_taskgroup_cleanup(group);
    g_calls.tasks.clear();
    PollAfter(1);
    PollAfter(1);
    // The first poll takes tasks 0 and 1, the second goes on at 2 and wraps to 0, which may run
    // again because its last run is 1 ms back.
    std::vector<qnt_taskcontext*> expected = {tasks[0], tasks[1], tasks[2], tasks[0]};
    EXPECT_EQ(g_calls.tasks, expected);
    qnt_taskgroup_cleanup(busy);
}

TEST_F(QntTaskgroupTest, ANegativeResultDeletesTheTaskAndFreesItsSlot)
{
    // A single slot makes reuse visible: a second creation fails while the task lives, and after
    // its deletion the next one has to return the same address.
    qnt_taskgroup* group = qnt_taskgroup_create(0, 0, 1, 8, 1, "once");
    ASSERT_NE(group, nullptr);
    qnt_taskcontext* task = qnt_taskcontext_create(group, 0, 0, RecordTask, "12345678", 8);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(qnt_taskcontext_create(group, 0, 0, RecordTask, nullptr, 8), nullptr); // the group is full
    g_calls.result = -1;
    PollAfter(1);
    PollAfter(1);
    PollAfter(1);
    EXPECT_EQ(g_calls.tasks.size(), 1u);
    qnt_taskgroup_stat stat{};
    qnt_taskgroup_get_stat(group, &stat);
    EXPECT_EQ(stat.tasks, 0);
    // The slot is free again, with its work memory zeroed for a task without contents.
    qnt_taskcontext* again = qnt_taskcontext_create(group, 0, 0, RecordTask, nullptr, 8);
    EXPECT_EQ(again, task);
    EXPECT_EQ(std::memcmp(qnt_taskcontext_get_work(again), "\0\0\0\0\0\0\0\0", 8), 0);
    EXPECT_EQ(qnt_taskcontext_get_callback(again), RecordTask);
    qnt_taskgroup_cleanup(group);
}

TEST_F(QntTaskgroupTest, WorkMemoryIsTheSlotsOwnSliceOfTheGroupBuffer)
{
    qnt_taskgroup* group = qnt_taskgroup_create(0, 0, 3, 16, 3, "slices");
    ASSERT_NE(group, nullptr);
    qnt_taskcontext* a = qnt_taskcontext_create(group, 0, 0, RecordTask, "first task work.", 16);
    const std::string second = std::string("second") + std::string(10, '\0');
    qnt_taskcontext* b = qnt_taskcontext_create(group, 0, 0, RecordTask, second.data(), 16);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    char* slice_a = static_cast<char*>(qnt_taskcontext_get_work(a));
    char* slice_b = static_cast<char*>(qnt_taskcontext_get_work(b));
    EXPECT_EQ(std::abs(slice_b - slice_a), 16);
    EXPECT_EQ(std::string(slice_a, 16), "first task work.");
    EXPECT_EQ(a->id + 1, b->id);

    // A length other than the group's work size is refused and takes nothing.
    m_log.Take();
    EXPECT_EQ(qnt_taskcontext_create(group, 0, 0, RecordTask, "x", 1), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_SIZE);
    qnt_taskgroup_stat stat{};
    qnt_taskgroup_get_stat(group, &stat);
    EXPECT_EQ(stat.tasks, 2);
    // Two of three slots are taken, so this succeeds only if the refused creation did not use up
    // the last one.
    EXPECT_NE(qnt_taskcontext_create(group, 0, 0, RecordTask, nullptr, 16), nullptr);

    plat::testing::AdvanceFakeClock(250);
    qnt_update_time();
    EXPECT_EQ(qnt_taskcontext_get_age(a), 250000);
    qnt_taskgroup_cleanup(group);
}

TEST_F(QntTaskgroupTest, OddWorkSizesAreReportedInTheVerboseLog)
{
    talveri::test::ScratchFolder folder;
    qnt_set_log_dir(folder.Path().c_str(), 0);
    qnt_set_verbose_mode(1);
    struct Case
    {
        int work_size;
        bool warned;
    };
    // "Odd" here means neither zero nor a power of two: 1 passes, while 6, 12 and 20 are reported
    // although they are even.
    const Case cases[] = {
        {0, false}, {1, false}, {2, false}, {3, true},  {4, false},  {5, true},
        {6, true},  {7, true},  {8, false}, {12, true}, {16, false}, {20, true},
    };
    std::string expected;
    for (const Case& c : cases) {
        qnt_taskgroup* group = qnt_taskgroup_create(0, 0, 2, c.work_size, 1, "odd");
        ASSERT_NE(group, nullptr) << c.work_size;
        if (c.warned)
            expected += "task: performance warning. worksize is odd:" + std::to_string(c.work_size) + "\n";
        qnt_taskgroup_cleanup(group);
    }
    std::string name =
        "stderr." + std::to_string(qnt_get_process_id()) + "." + std::to_string(qnt_get_log_file_number());
    std::string written;
    for (char c : folder.Read(name)) {
        if (c != '\r')
            written += c;
    }
    // Only the warning lines are compared, each with its newline, so other verbose output does not
    // disturb the test.
    std::string warnings;
    size_t at = 0;
    while ((at = written.find("task: performance warning.", at)) != std::string::npos) {
        size_t end = written.find('\n', at);
        warnings += written.substr(at, end - at + 1);
        at = end;
    }
    EXPECT_EQ(warnings, expected);
    qnt_set_verbose_mode(-1);
    qnt_set_log_dir("", 0);
}

TEST_F(QntTaskgroupTest, EachFullTurnOfTheCursorIsLoggedWhenAsked)
{
    // Two slots at one visit per poll make a turn two polls long, so four polls log two lines.
    qnt_taskgroup* group = qnt_taskgroup_create(0, 0, 2, 0, 1, "turns");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(qnt_taskcontext_create(group, 0, 0, RecordTask, nullptr, 0), nullptr);
    ASSERT_NE(qnt_taskcontext_create(group, 0, 0, RecordTask, nullptr, 0), nullptr);
    qnt_taskgroup_set_scan_log(group, 1);
    m_log.Take();
    for (int i = 0; i < 4; ++i)
        PollAfter(1);
    EXPECT_EQ(m_log.Take(), "[task turns scan complete]\n[task turns scan complete]\n");
    qnt_taskgroup_cleanup(group);
}

TEST_F(QntTaskgroupTest, GroupsComeFromAFixedTable)
{
    std::vector<qnt_taskgroup*> groups;
    for (int i = 0; i < 16; ++i) {
        groups.push_back(qnt_taskgroup_create(0, 0, 1, 0, 1, "g"));
        ASSERT_NE(groups.back(), nullptr) << i;
    }
    m_log.Take();
    EXPECT_EQ(qnt_taskgroup_create(0, 0, 1, 0, 1, "g"), nullptr);
    EXPECT_EQ(m_log.Take(), "task: cannot alloc array object(maybe full)\n");
    // A group name is cut to 31 characters.
    qnt_taskgroup_cleanup(groups.back());
    qnt_taskgroup* named = qnt_taskgroup_create(0, 0, 1, 0, 1, std::string(40, 'n').c_str());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(std::string(named->name), std::string(31, 'n'));
    // A callback may clean up its own group: the poll leaves it alone afterwards.
    ASSERT_NE(qnt_taskcontext_create(named, 0, 0, RecordTask, nullptr, 0), nullptr);
    // The first poll calls RecordTask, which destroys the group while the poll is still working on
    // it. The result 0 would otherwise keep the task, so a count still at 1 after the second poll
    // shows that the group is gone.
    g_calls.cleanup_group = named;
    PollAfter(1);
    PollAfter(1);
    EXPECT_EQ(g_calls.tasks.size(), 1u);
}

} // namespace qnt_taskgroup_test_cases
