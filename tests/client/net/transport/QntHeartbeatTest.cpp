/*
 * Runs the transport's heartbeat in counted beats and checks what they flush, parse, time out or
 * close. Socket faults make a connect pend or a send fail, block or take only part of its bytes,
 * and a fake clock carries connections past their time-outs without real waiting. The outcome is
 * read from the events, counters and log lines; table-driven tests clear the events they compare
 * before each case, because all cases of a test share one fixture. The last test fills a real
 * socket without faults, with a watchdog thread to end a send that blocks.
 */
#include "client/net/transport/qnt_heartbeat.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_compress.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_record.h"
#include "platform/testing/clock.h"
#include "platform/testing/winsock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qnt_heartbeat_test_cases {

using namespace qnt_test;

class QntHeartbeatTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_transport.Started(), QNT_OK); }
    void TearDown() override { plat::testing::ResetWinsockSteering(); }

    // A cipher of 1 with a key length of 8 puts a key agreement in front of the data; the defaults
    // give a plain connection. The time-out is in seconds.
    qnt_tcpcontext* Server(int cipher = 0, int keylen = 0, int timeout = 30)
    {
        qnt_tcpcontext* server =
            qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 65536, 65536, timeout, cipher, keylen, 0, 0, 0);
        EXPECT_NE(server, nullptr);
        if (server) {
            WatchContext(server);
            m_port = LocalPort(server->listen_socket);
        }
        return server;
    }

    // On a server with a cipher, true does not mean that the accept watcher was told: the accept
    // call is counted before the key agreement is complete.
    bool Admit(RawPeer* peer, qnt_tcpcontext* server)
    {
        int64_t before = server->counters.accept_syscall;
        return peer->Connect(m_port) && PumpUntil([&] { return server->counters.accept_syscall > before; });
    }

    // Moves the fake clock and has the transport take over the new time; both steps belong
    // together. Call it only while a FakeClockScope exists.
    static void Advance(uint64_t milliseconds)
    {
        plat::testing::AdvanceFakeClock(milliseconds);
        qnt_update_time();
    }

    QntTransport m_transport;
    QntLogLines m_log;
    QntEvents m_events;
    int m_port = 0;
};

TEST_F(QntHeartbeatTest, AClosedConnectionIsFlushedBeforeItsCloseReason)
{
    qnt_tcpcontext* server = Server();
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    qnt_conn_handle handle = m_events.accepted[0];
    std::string expected;
    // Queues 30 * 1002 = 30060 bytes without a beat in between, so the close below finds data that
    // is still to be sent. The changing letter makes a lost or misplaced record visible.
    for (int i = 0; i < 30; ++i) {
        std::string payload(1000, static_cast<char>('a' + i % 26));
        ASSERT_EQ(qnt_conn_write_record(handle, payload.data(), 1000), 1002);
        expected += Record16(payload);
    }
    // The close refuses no data already queued: the peer still receives all of it, and the reason
    // is the application's and not the time-out, because nothing was left over.
    ASSERT_EQ(qnt_conn_close(handle), QNT_OK);
    EXPECT_EQ(peer.Receive(expected.size()), expected);
    EXPECT_TRUE(peer.WaitClosed());
    ASSERT_TRUE(PumpUntil([&] { return !m_events.close_reasons.empty(); }));
    EXPECT_EQ(m_events.close_reasons, std::vector<int>{QNT_CLOSE_REASON_APPLICATION});
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntHeartbeatTest, AWrittenRecordLeavesInOneBeatAndASendThatWouldBlockWaits)
{
    qnt_tcpcontext* server = Server();
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    qnt_conn_handle handle = m_events.accepted[0];
    // Lets the work of the accept settle, so that the single poll below has only the new record to
    // deal with.
    PumpTimes(3);
    // A record written between beats is on the socket after the next beat.
    ASSERT_EQ(qnt_conn_write_record(handle, "hello", 5), 7);
    qnt_poll();
    EXPECT_EQ(peer.Receive(7, 1000), Record16("hello"));
    // A socket that cannot take the bytes now keeps them for the beat's ordinary write; the
    // connection stays open and nothing is lost or doubled.
    plat::testing::WinsockFault block;
    block.call = plat::testing::WinsockCall::Send;
    block.kind = plat::testing::WinsockFaultKind::Fail;
    block.error = WSAEWOULDBLOCK;
    // Only one send is refused; the following one goes through to the socket and delivers the
    // record.
    block.times = 1;
    ASSERT_TRUE(plat::testing::AddWinsockFault(block));
    ASSERT_EQ(qnt_conn_write_record(handle, "again", 5), 7);
    ASSERT_TRUE(PumpUntil([&] { return qnt_sbuf_len(&handle.conn->ewbuf) == 0; }));
    EXPECT_EQ(peer.Receive(7, 1000), Record16("again"));
    EXPECT_TRUE(m_events.close_reasons.empty());
    EXPECT_EQ(qnt_conn_is_valid(handle), 1);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntHeartbeatTest, AnEagerSendThatTakesPartOrFailsKeepsTheStreamWhole)
{
    // The fault's number of uses is left out here and set to 1 in the loop, so each case disturbs
    // one send only.
    struct Case
    {
        const char* what;
        plat::testing::WinsockFault fault;
        bool closes;
    } cases[] = {
        {"the socket takes 3 bytes: the rest leaves later, in order",
         {.call = plat::testing::WinsockCall::Send, .kind = plat::testing::WinsockFaultKind::ShortSend, .bytes = 3},
         false},
        {"the socket takes nothing now",
         {.call = plat::testing::WinsockCall::Send, .error = WSAEWOULDBLOCK},
         false},
        {"the send fails: the connection goes with the remote reason",
         {.call = plat::testing::WinsockCall::Send, .error = WSAECONNRESET},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handle is taken from accepted[0], which would be the connection of the previous case
        // if the list were not cleared.
        m_events.accepted.clear();
        m_events.close_reasons.clear();
        qnt_tcpcontext* server = Server();
        RawPeer peer;
        ASSERT_TRUE(Admit(&peer, server));
        qnt_conn_handle handle = m_events.accepted[0];
        PumpTimes(3);
        plat::testing::WinsockFault fault = c.fault;
        fault.times = 1;
        ASSERT_TRUE(plat::testing::AddWinsockFault(fault));
        std::string expected;
        // The three records make 7 + 15 + 7 = 29 bytes. A send that takes 3 of them ends after the
        // first record's length and one letter, so the remaining 26 must follow from exactly that
        // point.
        for (const char* payload : {"first", "second record", "third"}) {
            int n = static_cast<int>(std::strlen(payload));
            ASSERT_EQ(qnt_conn_write_record(handle, payload, n), n + 2);
            expected += Record16(payload);
        }
        m_log.Take();
        // A single beat has to be enough: in the failing case the close reason, the error counter
        // and the log line are checked right after it.
        qnt_poll();
        if (c.closes) {
            EXPECT_EQ(m_events.close_reasons, std::vector<int>{QNT_CLOSE_REASON_REMOTE});
            EXPECT_EQ(server->counters.write_syscall_e, 1);
            EXPECT_NE(m_log.Take().find("Note:10322 conn_t detected write error"), std::string::npos);
        } else {
            // Whatever the first send took is on its way; nothing is doubled or lost.
            ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writebuf_is_empty(handle) == 1; }));
            EXPECT_EQ(peer.Receive(expected.size(), 1000), expected);
            // The counter holds the bytes the socket took, so it ends at 29: the short send adds 3
            // and the blocked one nothing.
            EXPECT_EQ(server->counters.write_byte, static_cast<int64_t>(expected.size()));
            EXPECT_TRUE(m_events.close_reasons.empty());
        }
        plat::testing::ResetWinsockSteering();
        qnt_tcpcontext_cleanup(server);
        // The connection records are shared by all contexts, so the next case starts only once the
        // last of them has been released.
        PumpUntil([&] { return qnt_get_array_usenum(qnt_conn_array_index()) == 0; });
    }
}

// A socket that select reported writable may still take nothing (its buffer filled meanwhile):
// the bytes wait for the next beat there too, and the connection stays.
TEST_F(QntHeartbeatTest, AnOrdinaryWriteThatWouldBlockWaitsForTheNextBeat)
{
    qnt_tcpcontext* server = Server();
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    qnt_conn_handle handle = m_events.accepted[0];
    PumpTimes(3);
    // The eager send of the beat takes 3 bytes; the next send, the ordinary write of a later
    // beat, would block.
    plat::testing::WinsockFault part{.call = plat::testing::WinsockCall::Send,
                                     .kind = plat::testing::WinsockFaultKind::ShortSend,
                                     .bytes = 3,
                                     .times = 1};
    // Lets the first send pass by this fault, since that one belongs to the short send above, and
    // blocks the second.
    plat::testing::WinsockFault blocked{
        .call = plat::testing::WinsockCall::Send, .error = WSAEWOULDBLOCK, .skip = 1, .times = 1};
    ASSERT_TRUE(plat::testing::AddWinsockFault(part));
    ASSERT_TRUE(plat::testing::AddWinsockFault(blocked));
    // 35 characters and 2 length bytes make 37: 3 leave with the first send, the second takes
    // none, and 34 remain for the third.
    const std::string payload = "a record that leaves in three sends";
    ASSERT_EQ(qnt_conn_write_record(handle, payload.data(), static_cast<int>(payload.size())),
              static_cast<int>(payload.size()) + 2);
    // A lost connection ends the wait too, so that a failure shows in the checks below at once and
    // not after the whole pump time.
    ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writebuf_is_empty(handle) == 1 || !qnt_conn_is_valid(handle); }));
    EXPECT_EQ(peer.Receive(payload.size() + 2, 1000), Record16(payload));
    EXPECT_TRUE(m_events.close_reasons.empty());
    EXPECT_EQ(qnt_conn_is_valid(handle), 1);
    // A send that would block is not counted as a write error; the failing send in the test above
    // is.
    EXPECT_EQ(server->counters.write_syscall_e, 0);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntHeartbeatTest, AnIdleConnectionIsClosedOnceItsTimeoutHasPassed)
{
    struct Case
    {
        bool read_at_20; // the peer sends a record 20 s in
        int refresh_on_read;
        int closed_after; // whole seconds from the start at which the 4105 warning closes it
    };
    const Case cases[] = {
        {false, 1, 31}, // untouched: the first beat past 30 s closes it
        {true, 1, 51},  // a read 20 s in restarts the timeout
        {true, 0, 31},  // without read refresh a read changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closed_after);
        // Each case has its own clock and its own server, so the seconds are counted from the
        // start of the case.
        plat::testing::FakeClockScope clock;
        qnt_update_time();
        m_events.accepted.clear();
        m_events.close_reasons.clear();
        qnt_tcpcontext* server = Server();
        qnt_tcpcontext_set_conn_timeout_refresh(server, c.refresh_on_read, 0);
        RawPeer peer;
        ASSERT_TRUE(Admit(&peer, server));
        int closed_at = -1;
        // Sixty seconds reach past the latest expected close at 51. If the connection stays open,
        // closed_at remains -1 and the comparison fails.
        for (int second = 1; second <= 60 && closed_at < 0; ++second) {
            Advance(1000);
            // With refresh on, the read at 20 s moves the limit to 20 + 30 = 50, and the first
            // whole second beyond it is 51. Without refresh the limit stays at 30 and the close
            // comes at 31.
            if (second == 20 && c.read_at_20) {
                ASSERT_TRUE(peer.Send(Record16("ping")));
                ASSERT_TRUE(PumpUntil([&] { return m_events.records.size() == 1; }));
                m_events.records.clear();
            }
            // Drops the lines written so far, so that a warning found below belongs to this
            // second.
            m_log.Take();
            PumpTimes(2);
            if (m_log.Take().find("Warning:4105 connection timeout. fd:") != std::string::npos)
                closed_at = second;
        }
        EXPECT_EQ(closed_at, c.closed_after);
        EXPECT_TRUE(peer.WaitClosed());
        // The idle time-out closes the connection, but as no data was waiting the watcher hears
        // the application reason; the time-out itself shows in the counter.
        EXPECT_EQ(m_events.close_reasons, std::vector<int>{QNT_CLOSE_REASON_APPLICATION});
        EXPECT_EQ(server->counters.conn_timeout, 1);
        qnt_tcpcontext_cleanup(server);
    }
}

TEST_F(QntHeartbeatTest, AConnectThatNeverCompletesEndsWithItsIdleTimeout)
{
    struct Case
    {
        int cipher;
        int keylen;
        int reason; // what the close watcher hears
    };
    const Case cases[] = {
        // Nothing queued: a plain connection is closed and flushed.
        {0, 0, QNT_CLOSE_REASON_APPLICATION},
        // The key-agreement hello is still queued: closed with data left.
        {1, 8, QNT_CLOSE_REASON_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cipher);
        plat::testing::FakeClockScope clock;
        qnt_update_time();
        // The pending fault of the previous case is removed before a new one is added.
        plat::testing::ResetWinsockSteering();
        plat::testing::WinsockFault pend;
        pend.call = plat::testing::WinsockCall::Connect;
        pend.kind = plat::testing::WinsockFaultKind::PendForever;
        ASSERT_TRUE(plat::testing::AddWinsockFault(pend));
        m_events.close_reasons.clear();
        qnt_tcpcontext* client =
            qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 819200, 4096, 10, c.cipher, c.keylen, 1, 0, 0);
        ASSERT_NE(client, nullptr);
        WatchContext(client);
        qnt_conn_handle handle = qnt_tcpcontext_connect(client, "127.0.0.1", 9);
        ASSERT_NE(handle.conn, nullptr);
        EXPECT_EQ(qnt_conn_writable(handle), 0);
        // Both kinds refuse data before the connect is complete, each with its own code: with a
        // cipher the negotiation is named, without one the connection is simply not ready.
        EXPECT_EQ(qnt_conn_write(handle, "x", 1), c.cipher ? QNT_E_ENCRYPTION_NEGOTIATION : QNT_E_NOT_READY);
        PumpTimes(5);
        EXPECT_EQ(handle.conn->connected, 0);
        // One second more than the context's time-out of 10 s.
        Advance(11000);
        PumpTimes(3);
        EXPECT_EQ(qnt_conn_is_valid(handle), 0);
        EXPECT_EQ(m_events.close_reasons, std::vector<int>{c.reason});
        qnt_tcpcontext_cleanup(client);
    }
}

// A closed connection that still holds data is kept and polled, with its line at every beat, until it is flushed
// or its idle time-out has passed since its last activity; one whose connect never completed is no exception.
TEST_F(QntHeartbeatTest, AClosedConnectionWithDataIsKeptAndLoggedAtEveryBeatUntilFlushedOrTimedOut)
{
    // Counts the occurrences of a fragment in the log, so that lines can be compared with the
    // number of beats.
    auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    const std::string flushing = "while closed_flag is true";
    {
        // The fake clock covers only this first half; the flush to the server's peer further down
        // runs on the real one.
        plat::testing::FakeClockScope clock;
        qnt_update_time();
        plat::testing::WinsockFault pend;
        pend.call = plat::testing::WinsockCall::Connect;
        pend.kind = plat::testing::WinsockFaultKind::PendForever;
        ASSERT_TRUE(plat::testing::AddWinsockFault(pend));
        qnt_tcpcontext* client = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 819200, 4096, 10, 1, 8, 1, 0, 0);
        ASSERT_NE(client, nullptr);
        WatchContext(client);
        qnt_conn_handle handle = qnt_tcpcontext_connect(client, "127.0.0.1", 9);
        ASSERT_NE(handle.conn, nullptr);
        PumpTimes(3);
        ASSERT_GT(qnt_sbuf_len(&handle.conn->ewbuf), 0); // the key-agreement hello waits for the connect
        m_log.Take();
        ASSERT_EQ(qnt_conn_close(handle), QNT_OK);
        // The clock stands still during these beats, so the time-out cannot pass however long they
        // take.
        PumpTimes(20);
        EXPECT_EQ(qnt_conn_is_valid(handle), 1) << "kept within its idle time-out";
        EXPECT_TRUE(m_events.close_reasons.empty());
        EXPECT_EQ(count(m_log.Take(), flushing), 20u) << "one line a beat";
        // The hello could not be sent, so 11 s without activity exceed the limit of 10 and the
        // connection goes with the time-out reason.
        Advance(11000);
        PumpTimes(2);
        EXPECT_EQ(qnt_conn_is_valid(handle), 0);
        EXPECT_EQ(m_events.close_reasons, std::vector<int>{QNT_CLOSE_REASON_TIMEOUT});
        EXPECT_EQ(count(m_log.Take(), "absolute close_timeout"), 1u);
        qnt_tcpcontext_cleanup(client);
        // Takes the pending connect away, because the second half needs a peer that really
        // connects.
        plat::testing::ResetWinsockSteering();
    }
    m_events.close_reasons.clear();
    qnt_tcpcontext* server = Server();
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    qnt_conn_handle handle = m_events.accepted[0];
    plat::testing::WinsockFault block;
    block.call = plat::testing::WinsockCall::Send;
    block.kind = plat::testing::WinsockFaultKind::Fail;
    block.error = WSAEWOULDBLOCK;
    // The refused sends outlast the 30 beats below, so the record is still waiting after them.
    // When they are used up it goes out, and the close then reports the application reason.
    block.times = 40;
    ASSERT_TRUE(plat::testing::AddWinsockFault(block));
    ASSERT_EQ(qnt_conn_write_record(handle, "last", 4), 6);
    ASSERT_EQ(qnt_conn_close(handle), QNT_OK);
    m_log.Take();
    PumpTimes(30);
    EXPECT_EQ(qnt_conn_is_valid(handle), 1); // still flushing
    // A line at every beat of the 30 but the first, which hands the record to the encoder.
    EXPECT_GE(count(m_log.Take(), flushing), 29u);
    ASSERT_TRUE(PumpUntil([&] { return !m_events.close_reasons.empty(); }));
    EXPECT_EQ(peer.Receive(6, 1000), Record16("last"));
    EXPECT_EQ(m_events.close_reasons, std::vector<int>{QNT_CLOSE_REASON_APPLICATION});
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntHeartbeatTest, EndOfStreamDuringTheKeyAgreementIsNotAnnounced)
{
    qnt_tcpcontext* server = Server(1, 8);
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    // These four bytes do not complete the key agreement: the connection keeps its place in the
    // context but is not announced.
    ASSERT_TRUE(peer.Send(Bytes({0, 0, 0, 1})));
    PumpTimes(5);
    EXPECT_EQ(server->conn_in_use, 1);
    peer.Close();
    ASSERT_TRUE(PumpUntil([&] { return server->conn_in_use == 0; }));
    EXPECT_TRUE(m_events.accepted.empty());
    // The accept watcher was not told of this connection, so the close watcher is not told either.
    EXPECT_TRUE(m_events.close_reasons.empty());
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntHeartbeatTest, ADecoderErrorClosesWithReason4BeforeTheParserSeesAnything)
{
    qnt_tcpcontext* server = Server();
    ASSERT_EQ(qnt_tcpcontext_enable_compression(server, 8192), 1);
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    std::string records = Record16("one") + Record16("two") + Record16("three");
    int length = 0;
    const char* container = qnt_compress(records.data(), static_cast<int>(records.size()), &length);
    ASSERT_NE(container, nullptr);
    // When qnt_compress leaves the length at 0, the container is taken to be the plain records
    // plus 16 bytes. Here these are 5 + 5 + 7 = 17 bytes, which would give 33.
    std::string good(container, static_cast<size_t>(length ? length : records.size() + 16));
    std::string bad = good;
    bad[0] = 'G';
    m_log.Take();
    // Both containers go out together. The records of the good one are not parsed either, as the
    // error found while decoding closes the connection before the parser runs.
    ASSERT_TRUE(peer.Send(good + bad));
    ASSERT_TRUE(PumpUntil([&] { return !m_events.close_reasons.empty(); }));
    EXPECT_EQ(m_events.close_reasons, std::vector<int>{QNT_CLOSE_REASON_DECODER});
    EXPECT_TRUE(m_events.records.empty());
    EXPECT_NE(m_log.Take().find("conn_t detected decoding error on fd"), std::string::npos);
    EXPECT_TRUE(peer.WaitClosed());
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntHeartbeatTest, TheParseCountAndBreakParseBoundRecordsPerStep)
{
    struct Case
    {
        int parse_count;
        bool break_parse;
        size_t most_per_step;
    };
    // Five records are sent, so a count of 10 sets no limit and a count of 1 sets the tightest
    // one. With break_parse the callback brings the large count down to one record as well.
    const Case cases[] = {
        {1, false, 1},  // one parser call per step
        {10, false, 5}, // all five in the step that reads them
        {10, true, 1},  // the receive callback stops the loop after each record
    };
    for (const Case& c : cases) {
        // Gives each case its own number: 10, 100 and 101.
        SCOPED_TRACE(c.parse_count * 10 + c.break_parse);
        m_events.accepted.clear();
        m_events.records.clear();
        m_events.break_parse = c.break_parse;
        qnt_tcpcontext* server = Server();
        qnt_tcpcontext_set_parse_count(server, c.parse_count);
        RawPeer peer;
        ASSERT_TRUE(Admit(&peer, server));
        ASSERT_TRUE(peer.Send(Record16("a") + Record16("b") + Record16("c") + Record16("d") + Record16("e")));
        size_t most = 0;
        ASSERT_TRUE(PumpUntil([&] {
            // Taken anew at each call, so the difference covers only the one qnt_poll that
            // follows.
            size_t before = m_events.records.size();
            qnt_poll();
            most = std::max(most, m_events.records.size() - before);
            return m_events.records.size() == 5;
        }));
        EXPECT_EQ(most, c.most_per_step);
        EXPECT_EQ(m_events.Payloads(), "a|b|c|d|e|");
        qnt_tcpcontext_cleanup(server);
        PumpTimes(3);
    }
    // The flag is reset, as the loop's last case leaves it set.
    m_events.break_parse = false;
}

TEST_F(QntHeartbeatTest, AReadDelayLetsTheParserRunOncePerDelay)
{
    plat::testing::FakeClockScope clock;
    qnt_update_time();
    qnt_tcpcontext* server = Server();
    qnt_tcpcontext_set_read_delay(server, 100, 100, 0);
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    ASSERT_TRUE(peer.Send(Record16("a") + Record16("b") + Record16("c")));
    // The first record is parsed without waiting for the clock; the delay counts from there.
    ASSERT_TRUE(PumpUntil([&] { return m_events.records.size() == 1; }));
    PumpTimes(20);
    EXPECT_EQ(m_events.records.size(), 1u);
    // At 99 ms the second record is still held back, and 1 ms later it is due. A further 100 ms
    // release the third.
    Advance(99);
    PumpTimes(5);
    EXPECT_EQ(m_events.records.size(), 1u);
    Advance(1);
    PumpTimes(5);
    EXPECT_EQ(m_events.records.size(), 2u);
    Advance(100);
    PumpTimes(5);
    EXPECT_EQ(m_events.Payloads(), "a|b|c|");
    qnt_tcpcontext_cleanup(server);
}

// The timer callback receives only a handle, so the count lives in a global that the test sets to
// 0 first.
int g_timer_calls = 0;

int CountTimer(qnt_conn_handle)
{
    ++g_timer_calls;
    return 0;
}

TEST_F(QntHeartbeatTest, AConnectionTimerRunsOnceWhenDue)
{
    plat::testing::FakeClockScope clock;
    qnt_update_time();
    qnt_tcpcontext* server = Server();
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    g_timer_calls = 0;
    // The delay is in seconds and the call returns the current time. The fake clock stands still
    // between the two calls, so the values are exactly equal.
    EXPECT_EQ(qnt_conn_set_timer(m_events.accepted[0].conn, 5, CountTimer), qnt_now());
    Advance(4000);
    PumpTimes(3);
    EXPECT_EQ(g_timer_calls, 0);
    Advance(1000);
    PumpTimes(3);
    EXPECT_EQ(g_timer_calls, 1);
    // Twice the delay passes again without a second call, so the timer does not start itself anew.
    Advance(10000);
    PumpTimes(3);
    EXPECT_EQ(g_timer_calls, 1);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntHeartbeatTest, TheAdaptiveWaitShrinksWithActivityAndGrowsWhenIdle)
{
    // While the adaptive wait is off, a heartbeat leaves the value as it is; the idle growth
    // starts only after qnt_set_adaptive_wait(1).
    EXPECT_EQ(qnt_get_select_wait(), 0);
    qnt_heartbeat();
    EXPECT_EQ(qnt_get_select_wait(), 0); // off: select only polls
    qnt_set_adaptive_wait(1);
    for (int i = 1; i <= 3; ++i) {
        qnt_heartbeat();
        EXPECT_EQ(qnt_get_select_wait(), i); // idle: one more microsecond a beat
    }
    qnt_set_select_wait(99999);
    qnt_heartbeat();
    EXPECT_EQ(qnt_get_select_wait(), 100000);
    qnt_set_select_wait(3);

    // A pending connect is activity: 3 / 2 - 10 is below 1, so the wait becomes 1.
    plat::testing::WinsockFault pend;
    pend.call = plat::testing::WinsockCall::Connect;
    pend.kind = plat::testing::WinsockFaultKind::PendForever;
    ASSERT_TRUE(plat::testing::AddWinsockFault(pend));
    qnt_tcpcontext* client = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 4096, 4096, 30, 0, 0, 1, 0, 0);
    ASSERT_NE(client, nullptr);
    ASSERT_NE(qnt_tcpcontext_connect(client, "127.0.0.1", 9).conn, nullptr);
    qnt_heartbeat();
    EXPECT_EQ(qnt_get_select_wait(), 1);
    // With the connect still pending the wait is halved and lowered by 10: 1000 / 2 - 10 = 490.
    qnt_set_select_wait(1000);
    qnt_heartbeat();
    EXPECT_EQ(qnt_get_select_wait(), 490);
    qnt_tcpcontext_cleanup(client);
}

TEST_F(QntHeartbeatTest, CloseReasonTexts)
{
    // Valid reasons run from -1 to 9, so the table has to allow for a negative first entry. The
    // values next to each end, -2 and 10, share one fallback text.
    const struct
    {
        int reason;
        const char* text;
    } cases[] = {
        {-1, "CLOSE_REASON_NONE"},       {0, "CLOSE_REASON_UNKNOWN"}, {1, "CLOSE_REASON_REMOTE"},
        {2, "CLOSE_REASON_APPLICATION"}, {3, "CLOSE_REASON_TIMEOUT"}, {4, "CLOSE_REASON_DECODER"},
        {5, "CLOSE_REASON_ENCODER"},     {6, "CLOSE_REASON_PARSER"},  {7, "CLOSE_REASON_INTERNAL"},
        {8, "CLOSE_REASON_FULL"},        {9, "CLOSE_REASON_ROUTE"},   {10, "CLOSE_REASON_?????"}, // past the table
        {-2, "CLOSE_REASON_?????"},                                                               // before it
    };
    for (const auto& c : cases)
        EXPECT_STREQ(qnt_close_reason_string(c.reason), c.text) << c.reason;
}

// Ends a send that holds the heartbeat: once the bound has passed it shuts the watched socket
// down, so that the blocked call returns and the test can fail instead of hanging.
class BlockedSendWatchdog
{
public:
    // The bound runs from construction and not from Watch, so it also covers the setting up of the
    // connections. It fires at most once.
    explicit BlockedSendWatchdog(int bound_ms)
        : m_thread([this, bound_ms] {
              std::unique_lock<std::mutex> lock(m_mutex);
              // Returns true when Stop set the flag within the bound and false when the time ran
              // out; the predicate also keeps a spurious wake-up from ending the wait.
              if (m_wake.wait_for(lock, std::chrono::milliseconds(bound_ms), [this] { return m_stopped; }))
                  return;
              // Set before the shutdown, so that a test thread released from its send already
              // finds Fired() true.
              m_fired = true;
              // -1 means that no socket has been given yet. The socket is only shut down, not
              // closed, because the connection still owns the descriptor.
              if (m_socket >= 0)
                  qnt_shutdown(m_socket);
          })
    {
    }
    // A test that an ASSERT ends early does not reach its own Stop(). Destroying a std::thread
    // that is still joinable would terminate the process.
    ~BlockedSendWatchdog() { Stop(); }
    BlockedSendWatchdog(const BlockedSendWatchdog&) = delete;
    BlockedSendWatchdog& operator=(const BlockedSendWatchdog&) = delete;

    void Watch(int socket) { m_socket = socket; }
    bool Fired() const { return m_fired; }
    // May be called more than once: the test stops the watchdog itself and the destructor does so
    // again, when the thread is no longer joinable. Without the lock the flag could be set between
    // the thread's check and its sleep, and the wake-up would be lost.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    // Written by the watchdog thread and read by the test thread without the mutex, as m_socket is
    // the other way round.
    std::atomic<bool> m_fired{false};
    std::atomic<int> m_socket{-1};
    // Declared last, so that the mutex, the condition variable and the flags are constructed
    // before the thread starts to use them.
    std::thread m_thread;
};

int g_qnt_hb_echo_failures = 0;

// Runs inside the heartbeat, so an echo that could not be queued whole is only counted here and
// the test checks the count at the end. A full write returns the length plus its 2 length bytes.
int EchoReceive(qnt_conn_handle handle, const char* data, int length)
{
    if (qnt_conn_write_record(handle, data, length) != length + 2)
        ++g_qnt_hb_echo_failures;
    return 0;
}

// Makes a payload of 1000 bytes that names its own position: 27 gives "27:" followed by 997 times
// 'b', as 27 % 26 is 1. A lost, doubled or misplaced echo therefore differs from what is expected.
std::string NumberedPayload(int n)
{
    std::string payload = std::to_string(n) + ":";
    payload.resize(1000, static_cast<char>('a' + n % 26));
    return payload;
}

TEST_F(QntHeartbeatTest, AClientThatStopsReadingHoldsUpNoOtherConnection)
{
    struct Case
    {
        const char* what;
        int cipher;
        int keylen;
    } cases[] = {
        {"plain", 0, 0},
        {"Blowfish: the second client's key agreement completes too", 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_events.accepted.clear();
        m_events.records.clear();
        m_events.close_reasons.clear();
        g_qnt_hb_echo_failures = 0;
        BlockedSendWatchdog watchdog(5000);

        // An echo server that takes records only while it can queue their echoes.
        qnt_tcpcontext* server =
            qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 65536, 65536, 600, c.cipher, c.keylen, 0, 1, 0);
        ASSERT_NE(server, nullptr);
        qnt_tcpcontext_set_conn_parser(server, qnt_parse_record, EchoReceive);
        qnt_tcpcontext_set_conn_closewatcher(server, RecordClose);
        qnt_tcpcontext_set_conn_acceptwatcher(server, RecordAccept);
        qnt_tcpcontext_set_conn_safety_read(server, 100);
        qnt_tcpcontext_set_parse_count(server, 50);
        // This server is not made by the fixture's Server(), so m_port is not set and the port is
        // read here.
        int port = LocalPort(server->listen_socket);

        // The slow client parses one record and then nothing for a very long time, so its
        // queues and then its socket fill and the server's echoes have nowhere to go.
        qnt_tcpcontext* slow =
            qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 65536, 65536, 600, c.cipher, c.keylen, 1, 1, 0);
        ASSERT_NE(slow, nullptr);
        qnt_tcpcontext_set_conn_parser(slow, qnt_parse_record, RecordReceive);
        qnt_tcpcontext_set_conn_closewatcher(slow, RecordClose);
        qnt_tcpcontext_set_parse_count(slow, 100);
        // 100000000 ms are almost 28 hours, far longer than the test runs. The delay is lifted
        // further down on the same context, and the test relies on that reaching the connection
        // that is already open.
        qnt_tcpcontext_set_read_delay(slow, 100000000, 100000000, 0);
        qnt_conn_handle a = qnt_tcpcontext_connect(slow, "127.0.0.1", port);
        ASSERT_NE(a.conn, nullptr);
        // Both ends must be ready. With a cipher, the client can write only after the key
        // agreement is complete.
        ASSERT_TRUE(PumpUntil([&] { return m_events.accepted.size() == 1 && qnt_conn_writable(a) > 0; }));
        // Only the server has an accept watcher, so the first entry is the server's end of the
        // slow connection. Its socket is the one whose sends could block.
        qnt_conn_handle a_at_server = m_events.accepted[0];
        watchdog.Watch(a_at_server.conn->socket);

        int written = 0;
        // Writes numbered records as long as a whole one fits, up to 2000 of 1002 bytes each.
        // Asking for the room first means that each write is expected to succeed in full; written
        // is both the count so far and the number of the next record.
        auto flood = [&] {
            std::string payload = NumberedPayload(written);
            while (written < 2000 && qnt_conn_writable(a) >= static_cast<int>(payload.size()) + 2) {
                ASSERT_EQ(qnt_conn_write_record(a, payload.data(), static_cast<int>(payload.size())), 1002);
                payload = NumberedPayload(++written);
            }
        };
        // Until the slow client can write no more for a while, or has written 2 MB.
        for (int still = 0, before = -1; still < 200 && written < 2000 && !watchdog.Fired();) {
            flood();
            // Counts the turns in a row that wrote nothing new and starts again at 0 after any
            // write. As before begins at -1, the first turn does not count as a standstill.
            still = written == before ? still + 1 : 0;
            before = written;
            qnt_poll();
        }
        ASSERT_FALSE(watchdog.Fired()) << "the heartbeat blocked in a send to the slow client";
        // The server holds echoes that its socket could not take.
        EXPECT_GT(qnt_sbuf_len(&a_at_server.conn->ewbuf), 0);

        // A second client is admitted and served in a few beats meanwhile (no-delay sockets: the
        // beats are not left waiting for a delayed acknowledgement).
        qnt_tcpcontext* quick =
            qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 65536, 4096, 600, c.cipher, c.keylen, 1, 1, 0);
        ASSERT_NE(quick, nullptr);
        qnt_tcpcontext_set_conn_parser(quick, qnt_parse_record, RecordReceive);
        qnt_conn_handle b = qnt_tcpcontext_connect(quick, "127.0.0.1", port);
        ASSERT_NE(b.conn, nullptr);
        int beats = 0;
        bool sent = false;
        // Looks only at the first record that reached the second client; records of the slow one
        // are passed over.
        auto echoed = [&] {
            for (const QntEvents::Record& record : m_events.records) {
                if (qnt_conn_equal(record.handle, b))
                    return record.payload == "quick";
            }
            return false;
        };
        // The bound is in beats and not in time, so a heartbeat held up by the slow client would
        // show as a fired watchdog, and slow service as too many beats.
        while (!echoed() && beats < 50 && !watchdog.Fired()) {
            if (!sent && qnt_conn_writable(b) > 0)
                sent = qnt_conn_write_record(b, "quick", 5) == 7;
            // Keeps the pressure from the slow client up while the second one is being served.
            flood();
            qnt_poll();
            ++beats;
        }
        EXPECT_FALSE(watchdog.Fired()) << "the heartbeat blocked in a send to the slow client";
        EXPECT_TRUE(echoed()) << "beats: " << beats;
        EXPECT_EQ(m_events.accepted.size(), 2u);

        // Once the slow client reads again every echo reaches it, in order and once.
        qnt_tcpcontext_set_read_delay(slow, -1, 0, 0);
        auto slow_records = [&] {
            std::vector<std::string> got;
            for (const QntEvents::Record& record : m_events.records) {
                if (qnt_conn_equal(record.handle, a))
                    got.push_back(record.payload);
            }
            return got;
        };
        // Counts without copying: the wait below asks again and again, and slow_records would copy
        // up to 2 MB of payloads each time.
        auto slow_count = [&] {
            int n = 0;
            for (const QntEvents::Record& record : m_events.records)
                n += qnt_conn_equal(record.handle, a);
            return n;
        };
        // The count includes the record that was parsed before the delay set in. The longer bound
        // leaves time for the whole backlog to drain.
        ASSERT_TRUE(PumpUntil([&] { return slow_count() >= written; }, 20000));
        std::vector<std::string> expected;
        for (int n = 0; n < written; ++n)
            expected.push_back(NumberedPayload(n));
        // Compared as a plain condition, so that a mismatch does not print megabytes of payloads.
        EXPECT_TRUE(slow_records() == expected);
        EXPECT_EQ(g_qnt_hb_echo_failures, 0);
        EXPECT_TRUE(m_events.close_reasons.empty());
        // The watchdog has to end before the cleanup closes its socket, or it could shut down a
        // descriptor that has since been given to another connection.
        watchdog.Stop();

        qnt_tcpcontext_cleanup(quick);
        qnt_tcpcontext_cleanup(slow);
        qnt_tcpcontext_cleanup(server);
        // Waits for all records to be released, so the next case starts without connections of
        // this one.
        PumpUntil([&] { return qnt_get_array_usenum(qnt_conn_array_index()) == 0; });
    }
}

} // namespace qnt_heartbeat_test_cases
