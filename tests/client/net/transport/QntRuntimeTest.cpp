#include "client/net/transport/qnt_runtime.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/transport_error.h"
#include "platform/testing/clock.h"
#include "platform/testing/winsock.h"
#include "tests/client/net/transport/QntLogLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace qnt_runtime_test_cases {

void* PlainAlloc(size_t size)
{
    return std::malloc(size);
}

void* FailingAlloc(size_t)
{
    return nullptr;
}

// Refuses only large blocks, such as the connection table of 1000 records.
void* SmallAlloc(size_t size)
{
    return size > (1u << 20) ? nullptr : std::malloc(size);
}

class QntRuntimeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        qnt_set_memory_hooks(PlainAlloc, nullptr, nullptr);
        plat::testing::ResetWinsockSteering();
        if (qnt_is_initialized())
            qnt_finalize();
    }

    static qnt_init_params Params(int tcpcontext, int taskcontext, int conn, int search, int array)
    {
        qnt_init_params params;
        qnt_init_params_default(&params);
        params.max_tcpcontext = tcpcontext;
        params.max_taskcontext = taskcontext;
        params.max_conn = conn;
        params.max_search = search;
        params.max_array = array;
        return params;
    }

    qnt_test::QntLogLines m_log;
};

TEST_F(QntRuntimeTest, DefaultParamsAreAllMinusOne)
{
    qnt_init_params params{1, 2, 3, 4, 5, 6, 7};
    qnt_init_params_default(&params);
    for (int32_t value : {params.max_tcpcontext, params.max_taskcontext, params.max_conn, params.max_search,
                          params.max_array, params.reserved1, params.reserved2})
        EXPECT_EQ(value, -1);
}

TEST_F(QntRuntimeTest, StartTakesTheParametersGivenOverTheDefaults)
{
    struct Case
    {
        qnt_init_params given;
        qnt_init_params used;
    } cases[] = {
        // -1 everywhere: the defaults.
        {Params(-1, -1, -1, -1, -1), {16, 16, 1000, 64, 256, 8192, 8192}},
        // Each value given replaces its default, the others stay.
        {Params(2, -1, 5, -1, 40), {2, 16, 5, 64, 40, 8192, 8192}},
        // Fewer than 8 arrays are raised to 8.
        {Params(-1, -1, -1, -1, 3), {16, 16, 1000, 64, 8, 8192, 8192}},
        // 0 is a value, not a default.
        {Params(0, 0, 0, 0, 8), {0, 0, 0, 0, 8, 8192, 8192}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(qnt_initialize(&c.given), QNT_OK);
        const qnt_init_params* used = qnt_get_init_params();
        EXPECT_EQ(used->max_tcpcontext, c.used.max_tcpcontext);
        EXPECT_EQ(used->max_taskcontext, c.used.max_taskcontext);
        EXPECT_EQ(used->max_conn, c.used.max_conn);
        EXPECT_EQ(used->max_search, c.used.max_search);
        EXPECT_EQ(used->max_array, c.used.max_array);
        EXPECT_EQ(used->reserved1, c.used.reserved1);
        EXPECT_EQ(used->reserved2, c.used.reserved2);
        // The array table really has that many entries. The start itself took one for each
        // table of task groups, connections and contexts that has a size.
        int tables = (c.used.max_taskcontext > 0) + (c.used.max_conn > 0) + (c.used.max_tcpcontext > 0);
        int made = 0;
        while (init_array(8, 1, "probe") >= 0)
            ++made;
        EXPECT_EQ(made + tables, c.used.max_array);
        ASSERT_EQ(qnt_finalize(), QNT_OK);
    }
    // A null record starts with the defaults.
    ASSERT_EQ(qnt_initialize(nullptr), QNT_OK);
    EXPECT_EQ(qnt_get_init_params()->max_conn, 1000);
}

TEST_F(QntRuntimeTest, ASecondStartIsRefusedAndChangesNothing)
{
    qnt_init_params first = Params(-1, -1, 5, -1, 20);
    ASSERT_EQ(qnt_initialize(&first), QNT_OK);
    int index = init_array(16, 2, "kept");
    ASSERT_GE(index, 0);

    qnt_init_params second = Params(-1, -1, 7, -1, 30);
    EXPECT_EQ(qnt_initialize(&second), QNT_E_ALREADY_DONE);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_ALREADY_DONE);
    EXPECT_EQ(qnt_initialize_internal(), QNT_E_ALREADY_DONE);
    EXPECT_EQ(qnt_get_init_params()->max_conn, 5);
    EXPECT_EQ(qnt_get_init_params()->max_array, 20);
    // The array made under the first start is still there.
    EXPECT_EQ(qnt_get_array_num(index), 2);
}

TEST_F(QntRuntimeTest, StartRecordsTheProcessTheClockAndTheNetwork)
{
    plat::testing::FakeClockScope clock;
    ASSERT_TRUE(plat::testing::SetFakeSystemTime(1234567890, 250));
    ASSERT_EQ(qnt_initialize(nullptr), QNT_OK);
    EXPECT_EQ(qnt_is_initialized(), 1);
    EXPECT_EQ(qnt_get_process_id(), static_cast<int>(getpid()));
    EXPECT_EQ(qnt_now(), 1234567890);
    EXPECT_EQ(qnt_get_time_usec(), 1234567890250000);
    EXPECT_EQ(qnt_get_start_time(), 1234567890);
    EXPECT_EQ(qnt_get_network_ready(), 1);
    EXPECT_EQ(m_log.Take(), "");
}

TEST_F(QntRuntimeTest, WithoutWinsockTheStartGoesOn)
{
    ASSERT_TRUE(plat::testing::AddWinsockFault({.call = plat::testing::WinsockCall::Startup, .error = WSASYSNOTREADY}));
    EXPECT_EQ(qnt_initialize(nullptr), QNT_OK);
    EXPECT_EQ(m_log.Take(), "Fatal:1000 cannot initialize winsock\n");
    EXPECT_EQ(qnt_is_initialized(), 1);
    EXPECT_EQ(qnt_get_network_ready(), 0);
    EXPECT_EQ(qnt_get_last_error(), QNT_OK);
}

TEST_F(QntRuntimeTest, AFailedStartEndsWhatItMadeAndStaysStarted)
{
    struct Case
    {
        qnt_alloc_hook alloc;
        int result;
    } cases[] = {
        {FailingAlloc, QNT_E_NO_MEMORY}, // not even the array table
        {SmallAlloc, QNT_E_NEED_ARRAY},  // the array table and the task groups, but not the connections
    };
    for (const Case& c : cases) {
        qnt_set_memory_hooks(c.alloc, nullptr, nullptr);
        EXPECT_EQ(qnt_initialize(nullptr), c.result);
        EXPECT_EQ(qnt_get_last_error(), c.result);
        qnt_set_memory_hooks(PlainAlloc, nullptr, nullptr);
        // What was made is gone again: there is no array table to take an array from.
        EXPECT_LT(init_array(8, 1, "probe"), 0);
        EXPECT_EQ(qnt_is_initialized(), 1);
        EXPECT_EQ(qnt_initialize(nullptr), QNT_E_ALREADY_DONE);
        EXPECT_EQ(qnt_finalize(), QNT_OK);
        EXPECT_EQ(qnt_initialize(nullptr), QNT_OK);
        EXPECT_EQ(qnt_finalize(), QNT_OK);
    }
}

TEST_F(QntRuntimeTest, FinalizeEndsEveryTableAndAllowsANewStart)
{
    ASSERT_EQ(qnt_initialize(nullptr), QNT_OK);
    int index = init_array(16, 2, "ended");
    ASSERT_GE(index, 0);
    qnt_set_error_sink(nullptr);
    qnt_set_verbose_mode(1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(qnt_finalize(), QNT_OK);
    std::string verbose = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(verbose.find("Note:10400: qnt: finalized\n"), std::string::npos) << verbose;
    qnt_set_verbose_mode(-1);
    EXPECT_EQ(qnt_get_last_error(), QNT_OK);
    EXPECT_EQ(qnt_is_initialized(), 0);
    EXPECT_EQ(qnt_get_array_num(index), QNT_E_INVALID_ARGUMENT) << "the array ended with the library";

    EXPECT_EQ(qnt_initialize(nullptr), QNT_OK);
    EXPECT_EQ(qnt_get_array_num(index), QNT_E_INVALID_ARGUMENT) << "a new start begins with no arrays";
}

TEST_F(QntRuntimeTest, ClocksMoveOnlyWhenUpdated)
{
    plat::testing::FakeClockScope clock;
    struct Case
    {
        int64_t seconds;
        unsigned milliseconds;
    } cases[] = {
        {0, 0},            // the start of 1970
        {1234567890, 999}, // the last millisecond of a second
        {4102444800, 1},   // after 2100: beyond 32-bit seconds
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(plat::testing::SetFakeSystemTime(c.seconds, c.milliseconds));
        qnt_update_time();
        EXPECT_EQ(qnt_now(), c.seconds);
        EXPECT_EQ(qnt_get_time_usec(), c.seconds * 1000000 + c.milliseconds * 1000);
    }
    // Between updates both clocks stand still.
    ASSERT_TRUE(plat::testing::SetFakeSystemTime(1000, 600));
    qnt_update_time();
    plat::testing::AdvanceFakeClock(1500);
    EXPECT_EQ(qnt_now(), 1000);
    EXPECT_EQ(qnt_get_time_usec(), 1000600000);
    qnt_update_time();
    EXPECT_EQ(qnt_now(), 1002);
    EXPECT_EQ(qnt_get_time_usec(), 1002100000);
    // Resolution is the millisecond: a quarter of one does not show.
    plat::testing::AdvanceFakeClockMicroseconds(250);
    qnt_update_time();
    EXPECT_EQ(qnt_get_time_usec(), 1002100000);
    // Both clocks come from one reading: with the clock moving a millisecond at each reading,
    // the last millisecond of a second stays in its second.
    ASSERT_TRUE(plat::testing::SetFakeSystemTime(2000, 999));
    plat::testing::SetFakeClockAutoAdvance(1000);
    qnt_update_time();
    plat::testing::SetFakeClockAutoAdvance(0);
    EXPECT_EQ(qnt_now(), 2000);
    EXPECT_EQ(qnt_get_time_usec(), 2000999000);
}

TEST_F(QntRuntimeTest, SerialsAreNeverZero)
{
    struct Case
    {
        uint32_t counter;
        int next[3];
    } cases[] = {
        {0, {1, 2, 3}},                                                                           // from the start
        {0x7ffffffe, {0x7fffffff, static_cast<int>(0x80000000u), static_cast<int>(0x80000001u)}}, // past INT_MAX
        {0xfffffffe, {static_cast<int>(0xffffffffu), 1, 2}}, // after the largest value comes 1, not 0
    };
    for (const Case& c : cases) {
        qnt_set_serial_counter(c.counter);
        for (int expected : c.next)
            EXPECT_EQ(qnt_new_serial(), expected) << c.counter;
    }
}

TEST_F(QntRuntimeTest, VersionAndPollCount)
{
    int major = 0, minor = 0, release = 0;
    qnt_get_version(&major, &minor, &release);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 2);
    EXPECT_EQ(release, 19);
    // Any pointer may be left out.
    release = 0;
    qnt_get_version(nullptr, nullptr, &release);
    EXPECT_EQ(release, 19);

    uint32_t before = qnt_get_poll_count();
    qnt_count_poll();
    qnt_count_poll();
    EXPECT_EQ(qnt_get_poll_count(), before + 2);
}

} // namespace qnt_runtime_test_cases
