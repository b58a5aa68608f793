/*
 * Runs the log writer end to end over loopback sockets: a line goes through qnt_logwriter_printf,
 * the writer's connection and the transport to a log server that the test itself hosts. The
 * server's callbacks turn each command into text in g_logServerMessages and keep the accepted
 * handles in g_logServerConns, so a test can compare what arrived and act from the server's side.
 * Time comes from a fake clock that tests advance by hand, so retry pauses and timeouts need no
 * real waiting. A test that delivers lines starts the server first, because the writer needs its
 * port, then initializes the module, creates a writer and polls until it is connected.
 */
#include "client/net/transport/qnt_logwriter.h"

#include "client/net/transport/qnt_cmdproto.h"
#include "client/net/transport/qnt_marshal.h"
#include "platform/testing/clock.h"
#include "platform/testing/winsock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <winsock.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qnt_logwriter_test_cases {

using namespace qnt_test;

// What a log server received, one entry per command: "id:<n>" or "data:<text>".
std::vector<std::string> g_logServerMessages;
// Accepted connections in order of arrival; tests use entry 0 to drop the link or send a record
// back. The callbacks get no user pointer, so both vectors are globals, and SetUp empties them to
// keep tests apart.
std::vector<qnt_conn_handle> g_logServerConns;

// The first byte selects the command and its argument starts at offset 1, so QNT_LOG_ID followed
// by 0, 0, 0, 7 becomes "id:7". An argument that cannot be decoded returns -1 and leaves no entry;
// an empty record is ignored.
int LogServerReceive(qnt_conn_handle, const char* data, int length)
{
    if (length < 1)
        return 0;
    // Plain char may be signed, so the byte is made unsigned first; a command value above 127
    // would otherwise never compare equal.
    if (static_cast<unsigned char>(data[0]) == QNT_LOG_ID) {
        int32_t id = 0;
        if (qnt_get_i4(data, length, 1, &id) < 0)
            return -1;
        g_logServerMessages.push_back("id:" + std::to_string(id));
    } else if (static_cast<unsigned char>(data[0]) == QNT_LOG_DATA) {
        std::string text(QNT_LOG_DATA_MAX, '\0');
        // Goes in as the capacity of text and comes back as the number of bytes read, to which the
        // string is then cut.
        int room = static_cast<int>(text.size());
        if (qnt_get_bytes(data, length, 1, text.data(), &room) < 0)
            return -1;
        text.resize(static_cast<size_t>(room));
        g_logServerMessages.push_back("data:" + text);
    } else {
        g_logServerMessages.push_back("other");
    }
    return 0;
}

int LogServerAccept(qnt_conn_handle handle)
{
    g_logServerConns.push_back(handle);
    return 0;
}

class QntLogwriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        qnt_update_time();
        g_logServerMessages.clear();
        g_logServerConns.clear();
    }
    void TearDown() override
    {
        // The module goes before the server, and the pumping after both gives the transport rounds
        // to finish the closes. The reset keeps a fault or resolver failure set by one test from
        // reaching the next.
        qnt_logwriter_finalize();
        if (m_server)
            qnt_tcpcontext_cleanup(m_server);
        PumpTimes(3);
        plat::testing::ResetWinsockSteering();
    }

    // A log server of the test's own on a free port.
    void StartServer()
    {
        m_server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 65536, 1024, 600, 0, 0, 0, 0, 0);
        ASSERT_NE(m_server, nullptr);
        qnt_tcpcontext_set_conn_parser(m_server, qnt_parse_record, LogServerReceive);
        qnt_tcpcontext_set_conn_acceptwatcher(m_server, LogServerAccept);
        // The context was created with port 0, so the number the system picked must be read back
        // from the socket.
        m_port = LocalPort(m_server->listen_socket);
    }

    // Polls the transport and the writers until the writer's connection can carry lines.
    bool WaitWritable(logwriter* writer)
    {
        // The poll belongs inside the condition because it is what starts the connection; a new
        // writer has none until the first poll.
        return PumpUntil([&] {
            qnt_logwriter_poll();
            return qnt_conn_writable(writer->conn) > 0;
        });
    }

    bool WaitMessages(size_t n)
    {
        // At least n, since one round may deliver several messages; callers compare the exact
        // content themselves.
        return PumpUntil([&] { return g_logServerMessages.size() >= n; });
    }

    static void Advance(uint64_t milliseconds)
    {
        // The clock moves first, so that the update picks up the new time and not the old one.
        plat::testing::AdvanceFakeClock(milliseconds);
        qnt_update_time();
    }

    int Count(const std::string& text)
    {
        int n = 0;
        // A line counts once however often it contains the text. Reading Lines() leaves the log in
        // place, so counts add up over a test until Take() empties it.
        for (const std::string& line : m_log.Lines())
            if (line.find(text) != std::string::npos)
                ++n;
        return n;
    }

    // Declared before the transport, so fake time is in force when the transport is constructed
    // and until after it is destroyed.
    plat::testing::FakeClockScope m_clock;
    QntTransport m_transport;
    QntLogLines m_log;
    qnt_tcpcontext* m_server = nullptr;
    int m_port = 0;
};

TEST_F(QntLogwriterTest, NothingWorksBeforeInitAndInitRunsOnce)
{
    EXPECT_EQ(qnt_logwriter_poll(), QNT_E_NOT_READY);
    EXPECT_EQ(qnt_logwriter_new("127.0.0.1", 1, 1), nullptr);
    // The comparison is exact, so the text follows the module's own spelling.
    EXPECT_EQ(m_log.Take(), "connot alloc logwriter.\n");
    ASSERT_EQ(qnt_logwriter_init(2), QNT_OK);
    qnt_tcpcontext* context = qnt_logwriter_get_context();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->listening, 0);
    EXPECT_EQ(context->max_conn, 2);
    EXPECT_EQ(context->cipher, 0);
    EXPECT_EQ(context->timeout, 3600);
    // The refused second call leaves the first setup in force: two writers still fit below and a
    // third gets null.
    EXPECT_EQ(qnt_logwriter_init(2), QNT_E_ALREADY_DONE);
    EXPECT_EQ(m_log.Take(), "logwriter already initialized.\n");
    // Room for two writers.
    EXPECT_NE(qnt_logwriter_new("127.0.0.1", 1, 1), nullptr);
    logwriter* second = qnt_logwriter_new("a-host-name-that-is-longer-than-thirty-one", 2, 2);
    ASSERT_NE(second, nullptr);
    // The host field keeps 31 characters and the NUL, so this 42-character name is cut after
    // "than".
    EXPECT_STREQ(second->host, "a-host-name-that-is-longer-than");
    EXPECT_EQ(qnt_logwriter_new("127.0.0.1", 3, 3), nullptr);
}

TEST_F(QntLogwriterTest, DeliversLinesToALogServerWithTheLogIdOncePerConnection)
{
    StartServer();
    ASSERT_EQ(qnt_logwriter_init(1), QNT_OK);
    logwriter* writer = qnt_logwriter_new("127.0.0.1", m_port, 7);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(WaitWritable(writer));
    // However many polls the wait took, a connect in progress must not be started again.
    EXPECT_EQ(Count("qntlog: start connect log to 127.0.0.1:" + std::to_string(m_port) + "\n"), 1);
    EXPECT_EQ(qnt_logwriter_printf(writer, "first line\n"), QNT_OK);
    EXPECT_EQ(qnt_logwriter_printf(writer, "second %d\n", 2), QNT_OK);
    // Two lines make three messages, because the id goes out ahead of the first line of a
    // connection.
    ASSERT_TRUE(WaitMessages(3));
    EXPECT_EQ(g_logServerMessages, (std::vector<std::string>{"id:7", "data:first line\n", "data:second 2\n"}));
    EXPECT_EQ(Count("qntlog: set log id=7\n"), 1);

    // The server drops the connection: a second later the writer is back, and names itself again.
    ASSERT_EQ(g_logServerConns.size(), 1u);
    qnt_conn_close(g_logServerConns[0]);
    // The writer must notice the loss before the clock moves; only then does the next poll have a
    // reason to reconnect.
    ASSERT_TRUE(PumpUntil([&] { return !qnt_conn_is_valid(writer->conn); }));
    Advance(1000);
    ASSERT_TRUE(WaitWritable(writer));
    EXPECT_EQ(qnt_logwriter_printf(writer, "third\n"), QNT_OK);
    ASSERT_TRUE(WaitMessages(5));
    EXPECT_EQ(g_logServerMessages[3], "id:7");
    EXPECT_EQ(g_logServerMessages[4], "data:third\n");
}

TEST_F(QntLogwriterTest, LinesWaitInTheBufferUntilTheConnectionWorks)
{
    StartServer();
    ASSERT_EQ(qnt_logwriter_init(1), QNT_OK);
    logwriter* writer = qnt_logwriter_new("127.0.0.1", m_port, 3);
    ASSERT_NE(writer, nullptr);
    // Mirrors what the buffer should hold, so the final comparison proves both the order and the
    // absence of the dropped line.
    std::string kept;
    struct Case
    {
        int length;    // of the line
        int buffered;  // bytes kept afterwards
        bool overflow; // the line no longer fits
    };
    // The limit is 8192 bytes: 4000 + 4000 + 192 fills it exactly, and a line is either kept whole
    // or dropped whole.
    const Case cases[] = {
        {4000, 4000, false}, // kept
        {4000, 8000, false}, // kept
        {192, 8192, false},  // fills the buffer to the last byte
        {1, 8192, true},     // one byte more does not fit: dropped
    };
    int lines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string line(static_cast<size_t>(c.length), static_cast<char>('a' + lines));
        m_log.Take();
        // Not connected yet: the line is kept for later.
        EXPECT_EQ(qnt_logwriter_printf(writer, "%s", line.c_str()), QNT_E_CONNECT);
        ++lines;
        if (!c.overflow)
            kept += line;
        EXPECT_EQ(writer->buffered, c.buffered);
        // The dropped line is counted too: after the fourth case 8192 bytes stand for 4 lines,
        // which is why the send message below says 4.
        EXPECT_EQ(writer->buffered_lines, lines);
        EXPECT_EQ(m_log.Take(), c.overflow ? "qntlog: log buffer overflow.\n" : "");
    }
    ASSERT_TRUE(WaitWritable(writer));
    m_log.Take();
    // The backlog leaves ahead of this line, and the three kept lines arrive joined in a single
    // data command.
    EXPECT_EQ(qnt_logwriter_printf(writer, "now\n"), QNT_OK);
    ASSERT_TRUE(WaitMessages(3));
    EXPECT_EQ(g_logServerMessages, (std::vector<std::string>{"id:3", "data:" + kept, "data:now\n"}));
    EXPECT_EQ(Count("qntlog: send 4 buffered lines.\n"), 1);
    EXPECT_EQ(writer->buffered, 0);
    EXPECT_EQ(writer->buffered_lines, 0);
}

TEST_F(QntLogwriterTest, AFailedConnectionIsRetriedOnceASecond)
{
    plat::testing::FailResolverName("logs.invalid", WSAHOST_NOT_FOUND);
    ASSERT_EQ(qnt_logwriter_init(1), QNT_OK);
    logwriter* writer = qnt_logwriter_new("logs.invalid", 5000, 1);
    ASSERT_NE(writer, nullptr);
    const std::string attempt = "qntlog: start connect log to logs.invalid:5000\n";
    struct Case
    {
        uint64_t advance_ms; // before the poll
        int attempts;        // seen so far
    };
    // Steps are relative, so the polls fall at 0, 0, 999, 1000, 1500 and 4000 ms, with tries at 0,
    // 1000 and 4000.
    const Case cases[] = {
        {0, 1},    // the first poll tries at once
        {0, 1},    // the same instant: no new try
        {999, 1},  // not yet a second
        {1, 2},    // a second after the last try
        {500, 2},  // half a second later
        {2500, 3}, // a long pause still gives a single try
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advance_ms);
        Advance(c.advance_ms);
        EXPECT_EQ(qnt_logwriter_poll(), QNT_OK);
        EXPECT_EQ(Count(attempt), c.attempts);
        EXPECT_EQ(qnt_conn_is_valid(writer->conn), 0);
    }
}

TEST_F(QntLogwriterTest, AConnectionThatStaysUnwritableIsClosedAfterTenSeconds)
{
    StartServer();
    plat::testing::WinsockFault pend;
    pend.call = plat::testing::WinsockCall::Connect;
    pend.kind = plat::testing::WinsockFaultKind::PendForever;
    // The fault is used up by the first connect, so the later reconnect runs normally.
    pend.times = 1;
    ASSERT_TRUE(plat::testing::AddWinsockFault(pend));
    ASSERT_EQ(qnt_logwriter_init(1), QNT_OK);
    logwriter* writer = qnt_logwriter_new("127.0.0.1", m_port, 1);
    ASSERT_NE(writer, nullptr);
    ASSERT_EQ(qnt_logwriter_poll(), QNT_OK);
    ASSERT_EQ(qnt_conn_is_valid(writer->conn), 1);
    std::string closed = "qntlog: connection closed by timeout [127.0.0.1:" + std::to_string(m_port) + "]\n";
    Advance(10000);
    PumpTimes(2);
    qnt_logwriter_poll();
    EXPECT_EQ(Count(closed), 0); // ten seconds are not yet more than ten
    EXPECT_EQ(qnt_conn_is_valid(writer->conn), 1);
    Advance(1);
    qnt_logwriter_poll();
    EXPECT_EQ(Count(closed), 1);
    EXPECT_EQ(writer->conn.conn, nullptr);
    // Once the transport has freed the closed connection, the next poll connects anew, and
    // this time the connect goes through.
    ASSERT_TRUE(PumpUntil([&] { return qnt_logwriter_get_context()->conn_in_use == 0; }));
    // No further Advance is needed: the last try is over ten seconds old, so the one-second retry
    // pause has passed.
    ASSERT_TRUE(WaitWritable(writer));
    EXPECT_EQ(Count("qntlog: start connect log to 127.0.0.1:"), 2);
}

TEST_F(QntLogwriterTest, AnUndecodableRecordFromTheServerIsLogged)
{
    StartServer();
    ASSERT_EQ(qnt_logwriter_init(1), QNT_OK);
    logwriter* writer = qnt_logwriter_new("127.0.0.1", m_port, 1);
    ASSERT_TRUE(WaitWritable(writer));
    // The client side can be writable before the server has run its accept callback, and the
    // handle is needed next.
    ASSERT_TRUE(PumpUntil([&] { return g_logServerConns.size() == 1; }));
    const char unknown[] = {99};
    const char open_result[] = {QNT_LOG_OPEN_RESULT, 0, 0, 0, 0};
    // A known command goes first, then the one with code 99, which is expected to cause the error
    // line.
    ASSERT_GT(qnt_conn_write_record(g_logServerConns[0], open_result, sizeof(open_result)), 0);
    ASSERT_GT(qnt_conn_write_record(g_logServerConns[0], unknown, 1), 0);
    std::string expected = "cannot receive data from. serial=127.0.0.1:" + std::to_string(m_port) + ", err=-65\n";
    EXPECT_TRUE(PumpUntil([&] { return Count(expected) == 1; }));
    // Neither ends the connection.
    EXPECT_EQ(qnt_logwriter_printf(writer, "still here\n"), QNT_OK);
}

} // namespace qnt_logwriter_test_cases
