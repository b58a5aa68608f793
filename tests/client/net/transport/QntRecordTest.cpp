/*
 * Checks how incoming bytes are cut into records and how outgoing records are queued, over a real
 * loopback connection between a listening context and a raw peer. Open builds a new context and
 * connection for each case, and Feed sends bytes and polls until they have been read. What the
 * parser delivers and why a connection closes is collected in the fixture's event log, which the
 * tests compare. Writers are checked by their return value and by the bytes that reach the peer.
 * Open has to run before Feed, which uses the current context and connection.
 */
#include "client/net/transport/qnt_record.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_conn.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qnt_record_test_cases {

using namespace qnt_test;

int g_oversize_calls = 0;
int g_oversize_result = 0;

int CountOversize(qnt_conn_handle)
{
    // The test sets the result to give: -1 refuses the oversize record and closes, 0 lets it
    // through.
    ++g_oversize_calls;
    return g_oversize_result;
}

class QntRecordTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_transport.Started(), QNT_OK); }
    void TearDown() override
    {
        // The context is null when a test ends before Open has created one.
        if (m_server)
            qnt_tcpcontext_cleanup(m_server);
    }

    // A plain listening context with the given parser, and a raw peer connected to it.
    void Open(qnt_parser_fn parser, int rbuf = 65536, int wbuf = 65536)
    {
        if (m_server) {
            // The last case's connection is flushed and freed before this one starts.
            qnt_tcpcontext_cleanup(m_server);
            m_peer.Close();
            PumpUntil([&] { return qnt_get_array_usenum(qnt_conn_array_index()) == 0; });
        }
        // Cleared only after the old connection is gone, so that a close reported during its
        // teardown is not counted for the new case.
        m_events.accepted.clear();
        m_events.records.clear();
        m_events.close_reasons.clear();
        m_server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 2, rbuf, wbuf, 60, 0, 0, 0, 0, 0);
        ASSERT_NE(m_server, nullptr);
        WatchContext(m_server);
        qnt_tcpcontext_set_conn_parser(m_server, parser, RecordReceive);
        qnt_tcpcontext_set_parse_count(m_server, 4);
        // The context was created with port 0, so the system picked the port and it is read back
        // from the socket.
        ASSERT_TRUE(m_peer.Connect(LocalPort(m_server->listen_socket)));
        ASSERT_TRUE(PumpUntil([&] { return m_events.accepted.size() == 1; }));
        m_conn = m_events.accepted[0];
    }

    // Sends the bytes and polls until the transport has taken them in and parsed what it can.
    void Feed(const std::string& bytes)
    {
        ASSERT_TRUE(m_peer.Send(bytes));
        // The counter runs on from call to call, so the target is relative: with 5 bytes already
        // read, feeding 2 more waits for 7.
        int64_t target = m_conn.conn ? m_server->counters.read_byte + static_cast<int64_t>(bytes.size()) : 0;
        // A close ends the wait as well, since a closed connection reads nothing more and might
        // never reach the target.
        PumpUntil([&] { return m_server->counters.read_byte >= target || !m_events.close_reasons.empty(); });
        PumpTimes(5);
    }

    QntTransport m_transport;
    QntLogLines m_log;
    QntEvents m_events;
    qnt_tcpcontext* m_server = nullptr;
    RawPeer m_peer;
    qnt_conn_handle m_conn{};
};

TEST_F(QntRecordTest, TwoByteRecordsAreCutFromTheStream)
{
    std::string big(65535, 'z');
    struct Step
    {
        std::string bytes;    // sent to the transport
        std::string payloads; // every record the callback got so far, "|" after each
    };
    struct Case
    {
        const char* what;
        int max_record; // 0: no limit
        int oversize_result;
        std::vector<Step> steps;
        int close_reason; // -2: stays open
        int oversize_calls;
    };
    // Lengths are two bytes, high byte first, and do not count themselves. In the first case 0, 5
    // announces five bytes: three have come after the first step, so nothing is delivered until
    // "DE" completes the record.
    const Case cases[] = {
        {"a record split over two reads waits for its end",
         0,
         0,
         {{Bytes({0, 5, 'A', 'B', 'C'}), ""}, {Bytes({'D', 'E'}), "ABCDE|"}},
         -2,
         0},
        {"one read with an empty record and a one-byte record", 0, 0, {{Bytes({0, 0, 0, 1, 0x58}), "|X|"}}, -2, 0},
        {"a length arriving byte by byte",
         0,
         0,
         {{Bytes({0}), ""}, {Bytes({3}), ""}, {"ab", ""}, {"c" + Record16("next"), "abc|next|"}},
         -2,
         0},
        {"the largest record", 0, 0, {{Record16(big), big + "|"}}, -2, 0},
        {"a length above the largest record closes before its payload arrives",
         100,
         -1,
         {{Bytes({0, 101}), ""}},
         QNT_CLOSE_REASON_PARSER,
         1},
        {"the largest record itself passes",
         100,
         -1,
         {{Record16(std::string(100, 'm')), std::string(100, 'm') + "|"}},
         -2,
         0},
        {"an oversize callback may accept the record",
         100,
         0,
         {{Record16(std::string(101, 'o')), std::string(101, 'o') + "|"}},
         -2,
         1},
        {"a length the receive buffer can never hold", 0, 0, {{Bytes({0x40, 0}), ""}}, QNT_CLOSE_REASON_PARSER, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case without a limit that must still close announces 0x4000 = 16384 bytes, more than
        // its buffer of 8192. The others get 70000, enough for the largest record with its length,
        // 65537 bytes.
        Open(qnt_parse_record, c.max_record == 0 && c.close_reason == QNT_CLOSE_REASON_PARSER ? 8192 : 70000);
        qnt_tcpcontext_set_max_record(m_server, 0, nullptr);
        // The connection already exists here, so the limit and its callback are set on it
        // directly.
        m_conn.conn->max_record = c.max_record;
        m_conn.conn->oversize_callback = c.max_record ? CountOversize : nullptr;
        g_oversize_calls = 0;
        g_oversize_result = c.oversize_result;
        for (const Step& step : c.steps) {
            Feed(step.bytes);
            EXPECT_EQ(m_events.Payloads(), step.payloads);
        }
        if (c.close_reason == -2) {
            EXPECT_TRUE(m_events.close_reasons.empty());
            // Nothing may be left over: each length was consumed together with its payload.
            EXPECT_EQ(qnt_sbuf_len(&m_conn.conn->rbuf), 0);
        } else {
            // Comparing the whole list also fails if the close is reported twice.
            EXPECT_EQ(m_events.close_reasons, std::vector<int>{c.close_reason});
            EXPECT_TRUE(m_peer.WaitClosed());
        }
        EXPECT_EQ(g_oversize_calls, c.oversize_calls);
    }
}

TEST_F(QntRecordTest, ANegativeReceiveResultClosesWithReason6)
{
    Open(qnt_parse_record);
    m_events.receive_result = -5;
    m_log.Take();
    // Both records arrive in one send. The first is delivered and its negative result closes the
    // connection, so the second must not reach the callback.
    Feed(Record16("no") + Record16("never"));
    EXPECT_EQ(m_events.Payloads(), "no|");
    EXPECT_EQ(m_events.close_reasons, std::vector<int>{QNT_CLOSE_REASON_PARSER});
    EXPECT_NE(m_log.Take().find("conn_t detected protocol error on fd"), std::string::npos);
    m_events.receive_result = 0;
}

TEST_F(QntRecordTest, RecordsAreQueuedWholeOrNotAtAll)
{
    Open(qnt_parse_record, 65536, 4096);
    std::string big(65535, 'q');
    // Straight into W, which holds 4096 bytes: no heartbeat runs between these calls.
    std::string filler(4000, 'f');
    ASSERT_EQ(qnt_conn_write(m_conn, filler.data(), 4000), 4000);
    // A record needs two bytes for its length: 4000 + 2 + 95 = 4097 is one too many and queues
    // nothing, while 94 fills the 4096 exactly.
    EXPECT_EQ(qnt_conn_write_record(m_conn, big.data(), 95), QNT_E_WRITE_BUFFER_FULL);
    EXPECT_EQ(qnt_sbuf_len(&m_conn.conn->wbuf), 4000);
    EXPECT_EQ(qnt_conn_write_record(m_conn, big.data(), 94), 96);
    // The buffer is full by now, yet the answer is "too long" and not "full": the length is
    // checked before the space. 65535 is the most two bytes can express.
    EXPECT_EQ(qnt_conn_write_record(m_conn, big.data(), 65536), QNT_E_TOO_LONG);
    EXPECT_EQ(qnt_conn_write_record(m_conn, big.data(), -1), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_conn_write_record(qnt_conn_handle{}, big.data(), 1), QNT_E_INVALID_ARGUMENT);
    // The refused calls left no stray length or partial payload between the two good writes.
    EXPECT_EQ(m_peer.Receive(4096), filler + Record16(big.substr(0, 94)));

    Open(qnt_parse_record, 65536, 70000);
    ASSERT_EQ(qnt_conn_write_record(m_conn, big.data(), 65535), 65537);
    std::string wire = m_peer.Receive(65537);
    ASSERT_EQ(wire.size(), 65537u);
    EXPECT_EQ(wire.substr(0, 2), Bytes({0xff, 0xff}));
    EXPECT_EQ(wire.substr(2), big);
}

TEST_F(QntRecordTest, FourByteRecordsLinesAndRawBytes)
{
    struct Case
    {
        const char* what;
        qnt_parser_fn parser;
        std::string bytes;
        std::string payloads;
        int close_reason; // -2: stays open
    };
    // In the first case the last record announces two bytes and only "d" has come, so it is not
    // delivered; the second bar stands for the empty record. Likewise "ef" waits for its LF, and
    // the empty line counts as a record.
    const Case cases[] = {
        {"four-byte lengths", qnt_parse_record32, U32(3) + "abc" + U32(0) + U32(2) + "d", "abc||", -2},
        {"a four-byte length above 2^30", qnt_parse_record32, U32(0x40000001), "", QNT_CLOSE_REASON_PARSER},
        {"lines end at LF, a CR before it is dropped", qnt_parse_line, "ab\r\ncd\n\nef", "ab|cd||", -2},
        {"raw bytes go up whole", qnt_parse_raw, "any bytes", "any bytes|", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.parser);
        Feed(c.bytes);
        EXPECT_EQ(m_events.Payloads(), c.payloads);
        if (c.close_reason == -2)
            EXPECT_TRUE(m_events.close_reasons.empty());
        else
            EXPECT_EQ(m_events.close_reasons, std::vector<int>{c.close_reason});
    }
}

TEST_F(QntRecordTest, FourByteAndLineWriters)
{
    Open(qnt_parse_record, 65536, 64);
    EXPECT_EQ(qnt_conn_write_record32(m_conn, "abc", 3), 7);
    EXPECT_EQ(qnt_conn_write_line(m_conn, "hi", 2), 3);
    EXPECT_EQ(qnt_conn_write_line(m_conn, "", 0), 1);
    std::string long_line(60, 'l');
    // 7 + 3 + 1 = 11 bytes are queued, which leaves 53 of 64. The line needs 61 with its LF, so it
    // is refused only because of what is queued before it.
    EXPECT_EQ(qnt_conn_write_line(m_conn, long_line.data(), 60), QNT_E_WRITE_BUFFER_FULL);
    // Only one byte stands behind this pointer, so the length must be refused before any payload
    // is read.
    EXPECT_EQ(qnt_conn_write_record32(m_conn, "x", 0x40000001), QNT_E_TOO_LONG);
    EXPECT_EQ(m_peer.Receive(11), U32(3) + "abc" + "hi\n\n");
}

} // namespace qnt_record_test_cases
