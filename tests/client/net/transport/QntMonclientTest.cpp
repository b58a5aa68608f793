#include "client/net/transport/qnt_monclient.h"

#include "client/net/transport/qnt_cmdproto.h"
#include "client/net/transport/qnt_monitor.h"
#include "platform/testing/clock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntMonitorPeers.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qnt_monclient_test_cases {

using namespace qnt_test;

constexpr char kSecret[] = "opal-7";

struct Answer
{
    int id;
    int request_id;
    int result;
    std::string text;
    int length;
};

std::vector<Answer> g_monclientAnswers;

void CollectAnswer(int id, int request_id, int result, const char* text, int length)
{
    g_monclientAnswers.push_back({id, request_id, result, text, length});
}

// The library with a console on a free port and the monitor client, both taken down after.
class QntMonclientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        qnt_update_time();
        g_monclientAnswers.clear();
        m_port = FreeLoopbackPort();
        ASSERT_EQ(qnt_monitor_init(m_port, 4, kSecret), QNT_OK);
        ASSERT_EQ(qnt_monitor_add_default_commands(), 0);
        ASSERT_EQ(qnt_monitor_client_init(4), QNT_OK);
        qnt_monitor_client_set_output_callback(CollectAnswer);
    }
    void TearDown() override
    {
        qnt_monitor_client_finalize();
        qnt_monitor_finalize();
        PumpTimes(3);
    }

    // An entry for the console, connected and ready to write.
    void AddConnected(int id, const char* password = kSecret)
    {
        qnt_monitor_client_entry entry;
        qnt_monitor_client_entry_init(&entry, id, "127.0.0.1", m_port, password);
        ASSERT_EQ(qnt_monitor_client_add(&entry), QNT_OK);
        ASSERT_EQ(qnt_monitor_client_connect(id), QNT_OK);
        ASSERT_TRUE(PumpUntil([&] { return qnt_monitor_client_get_write_space(id) > 0; }));
    }

    bool WaitAnswers(size_t n)
    {
        return PumpUntil([&] { return g_monclientAnswers.size() >= n; });
    }

    plat::testing::FakeClockScope m_clock;
    QntTransport m_transport;
    QntLogLines m_log;
    int m_port = 0;
};

TEST_F(QntMonclientTest, TheFirstSendLogsInAndLaterSendsOnlyCommand)
{
    AddConnected(5);
    double logins = qnt_monproto_console_recv_login_count();
    double commands = qnt_monproto_console_recv_command_count();
    ASSERT_GT(qnt_monitor_client_send(5, 41, "ping 5"), 0);
    ASSERT_TRUE(WaitAnswers(1));
    EXPECT_EQ(qnt_monproto_console_recv_login_count(), logins + 1);
    EXPECT_EQ(qnt_monproto_console_recv_command_count(), commands + 1);

    ASSERT_GT(qnt_monitor_client_send(5, 42, "get_pid"), 0);
    ASSERT_TRUE(WaitAnswers(2));
    EXPECT_EQ(qnt_monproto_console_recv_login_count(), logins + 1);
    EXPECT_EQ(qnt_monproto_console_recv_command_count(), commands + 2);

    ASSERT_EQ(g_monclientAnswers.size(), 2u);
    EXPECT_EQ(g_monclientAnswers[0].id, 5);
    EXPECT_EQ(g_monclientAnswers[0].request_id, 41);
    EXPECT_EQ(g_monclientAnswers[0].result, 0);
    EXPECT_EQ(g_monclientAnswers[0].text, "5");
    EXPECT_EQ(g_monclientAnswers[0].length, 1);
    EXPECT_EQ(g_monclientAnswers[1].request_id, 42);
    EXPECT_EQ(g_monclientAnswers[1].text, "0");

    // A new connection logs in again.
    ASSERT_EQ(qnt_monitor_client_connect(5), QNT_OK);
    ASSERT_TRUE(PumpUntil([&] { return qnt_monitor_client_get_write_space(5) > 0; }));
    ASSERT_GT(qnt_monitor_client_send(5, 43, "ping x"), 0);
    ASSERT_TRUE(WaitAnswers(3));
    EXPECT_EQ(qnt_monproto_console_recv_login_count(), logins + 2);
    EXPECT_EQ(g_monclientAnswers[2].text, "x");
}

TEST_F(QntMonclientTest, AnswersReachOnlyTheEntryWhoseConnectionSentThem)
{
    AddConnected(1);
    AddConnected(2);
    ASSERT_GT(qnt_monitor_client_send(2, 7, "ping two"), 0);
    ASSERT_TRUE(WaitAnswers(1));
    ASSERT_GT(qnt_monitor_client_send(1, 8, "ping one"), 0);
    ASSERT_TRUE(WaitAnswers(2));
    PumpTimes(5);
    ASSERT_EQ(g_monclientAnswers.size(), 2u);
    EXPECT_EQ(g_monclientAnswers[0].id, 2);
    EXPECT_EQ(g_monclientAnswers[0].text, "two");
    EXPECT_EQ(g_monclientAnswers[1].id, 1);
    EXPECT_EQ(g_monclientAnswers[1].text, "one");
}

TEST_F(QntMonclientTest, ACommandListThatArrivesIsIgnored)
{
    AddConnected(6);
    ASSERT_GT(qnt_monitor_client_send(6, 1, "ping a"), 0);
    ASSERT_TRUE(WaitAnswers(1));
    // A list of two commands, "a" (1 word) and "bc" (any number), as a console sends it.
    const std::string list = Bytes({31}) + U32(2) + Bytes({2, 1}) + "a" + Bytes({2}) + "bc" + Bytes({2}) + U32(1) +
                             U32(0xffffffffu) + Bytes({2, 0}) + Bytes({1}) + "h";
    const double lists = qnt_monproto_client_recv_command_list_count();
    EXPECT_EQ(qnt_monproto_client_recv(qnt_conn_handle{}, list.data(), static_cast<int>(list.size())), 0);
    EXPECT_EQ(qnt_monproto_client_recv_command_list_count(), lists + 1);
    PumpTimes(3);
    // Nothing reaches the output callback and the entry stays connected.
    EXPECT_EQ(g_monclientAnswers.size(), 1u);
    EXPECT_EQ(qnt_monitor_client_is_connected(6), 1);
}

TEST_F(QntMonclientTest, AWrongOrEmptyPasswordIsRefusedAndTheConnectionEnds)
{
    const char* const passwords[] = {
        "opal-8", // wrong
        "",       // empty
    };
    int id = 10;
    for (const char* password : passwords) {
        SCOPED_TRACE(password);
        AddConnected(++id, password);
        m_log.Take();
        ASSERT_GT(qnt_monitor_client_send(id, 1, "get_pid"), 0);
        EXPECT_TRUE(PumpUntil([&] { return qnt_monitor_client_is_connected(id) == 0; }));
        EXPECT_TRUE(g_monclientAnswers.empty());
        EXPECT_NE(m_log.Take().find("monitor: login fail(-1)"), std::string::npos);
    }
}

TEST_F(QntMonclientTest, EntriesAreKeptByIdAndUnknownIdsAreHarmless)
{
    qnt_monitor_client_entry entry;
    qnt_monitor_client_entry_init(&entry, 3, "127.0.0.1", 0, kSecret);
    EXPECT_EQ(entry.port, QNT_MONITOR_DEFAULT_PORT); // port 0 means the default
    EXPECT_EQ(entry.logged_in, 0);
    EXPECT_EQ(qnt_monitor_client_add(&entry), QNT_OK);
    EXPECT_EQ(qnt_monitor_client_add(&entry), QNT_E_ALREADY_DONE);
    for (int id = 4; id <= 6; ++id) {
        entry.id = id;
        EXPECT_EQ(qnt_monitor_client_add(&entry), QNT_OK);
    }
    entry.id = 7;
    EXPECT_EQ(qnt_monitor_client_add(&entry), QNT_E_FULL); // room for four

    EXPECT_EQ(qnt_monitor_client_send(99, 1, "ping 1"), QNT_E_NOT_FOUND);
    EXPECT_EQ(qnt_monitor_client_get_write_space(99), 0);
    EXPECT_EQ(qnt_monitor_client_is_connected(99), 0);
    EXPECT_EQ(qnt_monitor_client_connect(99), QNT_OK);
    EXPECT_EQ(qnt_monitor_client_close(99), QNT_E_NOT_FOUND);
    qnt_monitor_client_remove(99);

    // Removing makes room again.
    qnt_monitor_client_remove(4);
    EXPECT_EQ(qnt_monitor_client_add(&entry), QNT_OK);
    EXPECT_EQ(qnt_monitor_client_init(4), QNT_E_ALREADY_DONE);
}

TEST_F(QntMonclientTest, CloseAndRemoveEndTheConnection)
{
    AddConnected(1);
    AddConnected(2);
    EXPECT_EQ(qnt_monitor_client_is_connected(1), 1);
    int room = qnt_monitor_client_get_write_space(1);
    EXPECT_GT(room, 0);
    EXPECT_LE(room, 1024); // the client's small send queue
    EXPECT_EQ(qnt_monitor_client_close(1), QNT_OK);
    EXPECT_EQ(qnt_monitor_client_is_connected(1), 0);
    EXPECT_EQ(qnt_monitor_client_get_write_space(1), 0);
    qnt_monitor_client_remove(2);
    EXPECT_EQ(qnt_monitor_client_is_connected(2), 0);
    // The console sees both sessions go.
    EXPECT_TRUE(PumpUntil([&] { return qnt_monitor_get_context()->conn_in_use == 0; }));
}

TEST_F(QntMonclientTest, ShutdownEndsTheConsolesCommandTable)
{
    qnt_monitor_client_finalize();
    EXPECT_EQ(qnt_monitor_client_is_running(), 0);
    EXPECT_EQ(qnt_monitor_add_command("ping", 2, nullptr, ""), -1);
    qnt_monitor_client_entry entry;
    qnt_monitor_client_entry_init(&entry, 1, "127.0.0.1", m_port, kSecret);
    EXPECT_EQ(qnt_monitor_client_add(&entry), QNT_E_NOT_READY);
    // It can start again.
    EXPECT_EQ(qnt_monitor_client_init(2), QNT_OK);
}

} // namespace qnt_monclient_test_cases
