#include "client/net/transport/qnt_stats.h"

#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_log.h"
#include "platform/testing/clock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace qnt_stats_test_cases {

using namespace qnt_test;

// "name=value" lines of a statistics file as written on disk.
std::vector<std::pair<std::string, std::string>> StatLines(const std::string& bytes, bool* crlf)
{
    std::vector<std::pair<std::string, std::string>> lines;
    *crlf = true;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (line.empty() || line.back() != '\r')
            *crlf = false;
        else
            line.pop_back();
        size_t equals = line.find('=');
        lines.emplace_back(line.substr(0, equals), equals == std::string::npos ? "" : line.substr(equals + 1));
        start = end + 1;
    }
    return lines;
}

class QntStatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        qnt_update_time();
    }
    void TearDown() override
    {
        qnt_set_log_dir(nullptr, 0);
        qnt_set_circ_describe(nullptr);
        qnt_set_circuit_hooks(nullptr);
    }

    plat::testing::FakeClockScope m_clock;
    QntTransport m_transport;
    QntLogLines m_log;
    QntEvents m_events;
    talveri::test::ScratchFolder m_folder;
};

TEST_F(QntStatsTest, TheStatisticsFileListsEveryItemInItsOrder)
{
    // Some traffic, so that the counters are not all zero.
    QntPair pair;
    ASSERT_TRUE(pair.Open({}));
    ASSERT_TRUE(pair.WaitReady());
    ASSERT_GT(qnt_conn_write_record(pair.client_conn, "abc", 3), 0);
    ASSERT_TRUE(PumpUntil([&] { return m_events.records.size() == 1; }));
    qnt_set_log_dir("./logs-here", 0);

    std::string path = m_folder / "qnt.stat";
    ASSERT_EQ(qnt_write_stat_file(path.c_str()), QNT_OK);
    bool crlf = false;
    auto lines = StatLines(m_folder.Read("qnt.stat"), &crlf);
    EXPECT_TRUE(crlf); // written as a text file of the platform

    std::vector<std::pair<std::string, std::string>> expected = {{"major_version_decimal", "1"},
                                                                 {"minor_version_decimal", "2"},
                                                                 {"release_version_decimal", "19"},
                                                                 {"verbose_mode", "-1"}}; // as the log capture sets it
    const char* const counters[] = {"read_byte",          "write_byte",         "read_syscall",   "read_syscall_e",
                                    "write_syscall",      "write_syscall_e",    "accept_syscall", "accept_syscall_e",
                                    "connect_syscall",    "connect_syscall_e",  "conn_free",      "conn_alloc",
                                    "conn_close",         "conn_write",         "keyex",          "tcpcontext_create",
                                    "tcpcontext_cleanup", "tcpcontext_connect", "conn_timeout",   "log_count"};
    for (int i = 0; i < QNT_COUNTER_COUNT; ++i)
        expected.emplace_back(counters[i], std::to_string(qnt_get_counter(i)));
    expected.emplace_back("errout_dir", "./logs-here");
    expected.emplace_back("global_time_decimal", "1230768000"); // 2009-01-01 on the fake clock
    expected.emplace_back("errout_rotate_count", std::to_string(qnt_get_log_file_number()));
    expected.emplace_back("daily_output_dir", ""); // never set
    expected.emplace_back("daily_interval", "3600");
    EXPECT_EQ(lines, expected);
    EXPECT_GT(qnt_get_counter(QNT_COUNTER_READ_BYTE), 0);

    // A second write replaces the file rather than adding to it.
    ASSERT_EQ(qnt_write_stat_file(path.c_str()), QNT_OK);
    EXPECT_EQ(StatLines(m_folder.Read("qnt.stat"), &crlf).size(), expected.size());
    qnt_tcpcontext_cleanup(pair.server);
    qnt_tcpcontext_cleanup(pair.client);
}

TEST_F(QntStatsTest, AFileThatCannotBeWrittenIsAFatalLogLine)
{
    struct Case
    {
        std::string path;
        const char* line; // the log line's start
    };
    const Case cases[] = {
        {m_folder / "missing/qnt.stat", "Fatal:1230 cannot write data in "}, // the folder does not exist
        {m_folder.Path(), "Fatal:1230 cannot write data in "},               // a folder, not a file
        {"/dev/full", "Fatal:1231 cannot write data in "},                   // opens, but no byte fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        m_log.Take();
        EXPECT_EQ(qnt_write_stat_file(c.path.c_str()), QNT_E_FILE_ACCESS);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_FILE_ACCESS);
        EXPECT_EQ(m_log.Take(), std::string(c.line) + c.path + "\n");
    }
}

TEST_F(QntStatsTest, GetStatCopiesTheStartTimeAndTheCounters)
{
    qnt_count(QNT_COUNTER_CONN_TIMEOUT, 3);
    qnt_stat stat;
    qnt_get_stat(&stat);
    EXPECT_EQ(stat.start_time, 1230768000);
    for (int i = 0; i < QNT_COUNTER_COUNT; ++i)
        EXPECT_EQ(stat.counters[i], qnt_get_counter(i)) << qnt_counter_name(i);
    EXPECT_GE(stat.counters[QNT_COUNTER_CONN_TIMEOUT], 3);
}

// A server without a parser keeps what it reads in R, so the listing shows unread bytes.
class QntListingTest : public QntStatsTest
{
protected:
    void Open()
    {
        m_server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 1024, 1024, 30, 0, 0, 0, 0, 0);
        ASSERT_NE(m_server, nullptr);
        qnt_tcpcontext_set_conn_acceptwatcher(m_server, RecordAccept);
        m_port = LocalPort(m_server->listen_socket);
        m_client = qnt_tcpcontext_create(0, nullptr, 0, 2, 1024, 1024, 45, 0, 0, 1, 0, 0);
        ASSERT_NE(m_client, nullptr);
        m_conn = qnt_tcpcontext_connect(m_client, "127.0.0.1", m_port);
        ASSERT_TRUE(PumpUntil([&] { return m_events.accepted.size() == 1 && qnt_conn_writable(m_conn) > 0; }));
        ASSERT_EQ(qnt_conn_write(m_conn, "hello", 5), 5);
        ASSERT_TRUE(PumpUntil([&] { return qnt_sbuf_len(&m_events.accepted[0].conn->rbuf) == 5; }));
    }
    void TearDown() override
    {
        if (m_server)
            qnt_tcpcontext_cleanup(m_server);
        if (m_client)
            qnt_tcpcontext_cleanup(m_client);
        PumpTimes(3);
        QntStatsTest::TearDown();
    }

    static std::string ConnLine(const char* type, conn_t* conn, int r, const std::string& remote,
                                const std::string& local, int timeout)
    {
        return std::string("type=") + type + ",r=" + std::to_string(r) + ",w=0,er=0,ew=0,rem=" + remote +
               ",loc=" + local + ",fd=" + std::to_string(conn->socket) + ",s=" + std::to_string(conn->serial) +
               ",last=" + std::to_string(conn->last_access) + ",timeo=" + std::to_string(timeout) + ",nego=0\n";
    }

    std::string Expected(const char* conn_type, const char* listen_type, const std::string& circuits = "")
    {
        conn_t* accepted = m_events.accepted[0].conn;
        std::string server = "127.0.0.1:" + std::to_string(m_port);
        std::string client = "127.0.0.1:" + std::to_string(m_conn.conn->local_port);
        // Connections newest first, then the listening context and its circuits.
        return ConnLine(conn_type, accepted, 5, client, server, 30) +
               ConnLine("conn", m_conn.conn, 0, server, client, 45) + "type=" + listen_type + ",loc=" + server +
               ",fd=" + std::to_string(m_server->listen_socket) + "\n" + circuits;
    }

    qnt_tcpcontext* m_server = nullptr;
    qnt_tcpcontext* m_client = nullptr;
    qnt_conn_handle m_conn{};
    int m_port = 0;
};

TEST_F(QntListingTest, ListsConnectionsThenListeningContexts)
{
    Open();
    char buffer[4096];
    ASSERT_EQ(qnt_list_connections(buffer, sizeof(buffer)), QNT_OK);
    std::string expected = Expected("conn", "listen_conn");
    EXPECT_EQ(std::string(buffer), expected);

    // Too small: the lines that fit are kept and the result says so.
    std::string first_line = expected.substr(0, expected.find('\n') + 1);
    ASSERT_LT(first_line.size() + 10, sizeof(buffer));
    int size = static_cast<int>(first_line.size()) + 10;
    EXPECT_EQ(qnt_list_connections(buffer, size), QNT_E_FULL);
    EXPECT_EQ(std::string(buffer), first_line);
    EXPECT_EQ(qnt_list_connections(buffer, 0), QNT_E_FULL);
}

// A context that carries circuits, as the circuit code would show it through its hooks.
qnt_circ* FakeCirc(int i)
{
    return reinterpret_cast<qnt_circ*>(static_cast<uintptr_t>(0x1000 + 0x100 * i));
}

int FakeCircCount(qnt_tcpcontext*)
{
    return 2;
}

int FakeCircList(qnt_tcpcontext*, qnt_circ_serial* pairs, int capacity)
{
    int n = capacity < 2 ? capacity : 2;
    for (int i = 0; i < n; ++i)
        pairs[i] = {FakeCirc(i), static_cast<uint32_t>(70 + i)};
    return n;
}

int FakeCircDescribe(qnt_circ* circ, uint32_t serial, qnt_circ_listing* out)
{
    if (circ != FakeCirc(0)) // the second one has gone since the list was taken
        return -1;
    out->unread = 12;
    std::snprintf(out->remote, sizeof(out->remote), "10.0.0.9:4000");
    std::snprintf(out->local, sizeof(out->local), "10.0.0.1:7000");
    out->serial = serial;
    out->last_access = 1234;
    return 0;
}

TEST_F(QntListingTest, AContextWithCircuitsListsItsCircuits)
{
    Open();
    qnt_circuit_hooks hooks{};
    hooks.count = FakeCircCount;
    hooks.list = FakeCircList;
    qnt_set_circuit_hooks(&hooks);
    m_server->circ_array = 0;
    char buffer[4096];
    // Without the describing function the circuits are left out.
    ASSERT_EQ(qnt_list_connections(buffer, sizeof(buffer)), QNT_OK);
    EXPECT_EQ(std::string(buffer), Expected("conn_sw", "listen_circ"));
    qnt_set_circ_describe(FakeCircDescribe);
    ASSERT_EQ(qnt_list_connections(buffer, sizeof(buffer)), QNT_OK);
    EXPECT_EQ(std::string(buffer), Expected("conn_sw", "listen_circ",
                                            "type=circ,r=12,rem=10.0.0.9:4000,loc=10.0.0.1:7000,s=70,last=1234\n"));
    m_server->circ_array = -1;
}

TEST_F(QntListingTest, ShowConnectionStatWritesOneLinePerConnectionToTheLog)
{
    qnt_show_connection_stat();
    EXPECT_EQ(m_log.Take(), ""); // nothing without connections
    Open();
    m_log.Take();
    qnt_show_connection_stat();
    const auto& lines = m_log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "=== SHOW CONNECTION STATISTICS ===\n");
    conn_t* accepted = m_events.accepted[0].conn;
    char expected[256];
    std::snprintf(expected, sizeof(expected),
                  "A:%8p Enc:0 IP:127.0.0.1:%05d Lst:%09u I:%04d Sv:1 ER:%8p EW:%8p R:%8p W:%8p St:0\n",
                  static_cast<void*>(accepted), m_conn.conn->local_port, static_cast<unsigned>(accepted->last_access),
                  accepted->index, static_cast<void*>(&accepted->erbuf), static_cast<void*>(&accepted->ewbuf),
                  static_cast<void*>(&accepted->rbuf), static_cast<void*>(&accepted->wbuf));
    EXPECT_EQ(lines[1], expected);
    EXPECT_NE(lines[2].find("IP:127.0.0.1:" + std::to_string(100000 + m_port).substr(1) + " "), std::string::npos);
    EXPECT_NE(lines[2].find(" Sv:0 "), std::string::npos);
    EXPECT_EQ(lines[3], "=== END ===\n");
}

} // namespace qnt_stats_test_cases
