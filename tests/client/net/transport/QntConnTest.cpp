/*
 * Drives connections over loopback, with a listening context on one side and raw peers or a client
 * context on the other, and checks return codes, counters and the events that the watchers record.
 * The transport moves only while the test pumps it, so a step is usually a call followed by a wait
 * for its visible result. Tests that depend on time put a fake clock in place before they create
 * the context and follow each step of it with qnt_update_time. Every test cleans up its own
 * contexts at its end; the fixture resets only the socket steering.
 */
#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_conn.h"

#include "client/net/transport/qnt_record.h"
#include "platform/testing/clock.h"
#include "platform/testing/winsock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qnt_conn_test_cases {

using namespace qnt_test;

class QntConnTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_transport.Started(), QNT_OK); }
    // The steering is set through free functions and so outlives the fixture object. TearDown runs
    // even when an ASSERT has ended the test early, which keeps a fault out of the next test.
    void TearDown() override { plat::testing::ResetWinsockSteering(); }

    // A plain listening context on a free port.
    qnt_tcpcontext* Server(int max_conn = 8)
    {
        // Port 0 lets the system pick a free port; LocalPort then reads the chosen one back from
        // the listening socket.
        qnt_tcpcontext* server = qnt_tcpcontext_create(1, "127.0.0.1", 0, max_conn, 1024, 1024, 30, 0, 0, 0, 0, 0);
        EXPECT_NE(server, nullptr);
        // EXPECT_NE does not leave the function, so a failed create has to be kept away from the
        // dereference below.
        if (server) {
            WatchContext(server);
            m_port = LocalPort(server->listen_socket);
        }
        return server;
    }

    // Connects a raw peer and waits for the server's verdict on it.
    bool Admit(RawPeer* peer, qnt_tcpcontext* server)
    {
        // The counter is read before the connect, so the wait ends on this peer's accept and not
        // on an earlier one. True means only that the accept call was made: a peer that is then
        // denied, refused or over the rate also yields true.
        int64_t before = server->counters.accept_syscall;
        return peer->Connect(m_port) && PumpUntil([&] { return server->counters.accept_syscall > before; });
    }

    // Declared first and therefore destroyed last, after the log and the events.
    QntTransport m_transport;
    QntLogLines m_log;
    QntEvents m_events;
    // Set by Server(), so a server must exist before Admit is called; the latest server wins.
    int m_port = 0;
};

TEST_F(QntConnTest, AHandleOfAFreedAndReusedRecordIsInvalid)
{
    // With room for one connection, the second peer can get in only after the first one's record
    // has been released.
    qnt_tcpcontext* server = Server(1);
    RawPeer first;
    ASSERT_TRUE(Admit(&first, server));
    ASSERT_EQ(m_events.accepted.size(), 1u);
    qnt_conn_handle old = m_events.accepted[0];
    EXPECT_EQ(qnt_conn_is_valid(old), 1);
    // Looking a record up by its index yields its current handle, so the serials agree as long as
    // the record has not been reused.
    EXPECT_EQ(qnt_conn_handle_from_id(old.conn->index).serial, old.serial);
    EXPECT_EQ(qnt_conn_check(old), old.conn->index);

    first.Close();
    ASSERT_TRUE(PumpUntil([&] { return m_events.close_reasons.size() == 1; }));
    EXPECT_EQ(m_events.close_reasons[0], QNT_CLOSE_REASON_REMOTE);
    RawPeer second;
    ASSERT_TRUE(Admit(&second, server));
    ASSERT_EQ(m_events.accepted.size(), 2u);
    // The same record with a new serial: the old handle names nothing any more.
    EXPECT_EQ(m_events.accepted[1].conn, old.conn);
    EXPECT_NE(m_events.accepted[1].serial, old.serial);
    EXPECT_EQ(qnt_conn_is_valid(old), 0);
    // The plain write tells a stale serial apart with its own code; the checked write, the close
    // and the writable query report a stale handle as an invalid argument.
    EXPECT_EQ(qnt_conn_write(old, "x", 1), QNT_E_CONN_SERIAL);
    EXPECT_EQ(qnt_conn_write_checked(old, "x", 1), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_conn_close(old), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_conn_writable(old), QNT_E_INVALID_ARGUMENT);
    // A pointer that is not a record at all.
    auto stray = std::make_unique<conn_t>();
    // The pointer lies outside the transport's own records, so the write reports an invalid
    // argument here and not the serial error that a reused record gives.
    qnt_conn_handle foreign{stray.get(), 7, 0};
    EXPECT_EQ(qnt_conn_is_valid(foreign), 0);
    EXPECT_EQ(qnt_conn_write(foreign, "x", 1), QNT_E_INVALID_ARGUMENT);
    EXPECT_LT(qnt_conn_check(foreign), 0);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntConnTest, ClosingTwiceIsRefused)
{
    qnt_tcpcontext* server = Server();
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    qnt_conn_handle handle = m_events.accepted[0];
    // No beat runs between the two closes, so the record is still there and marked closed. Once it
    // had been released and reused, the second call would return QNT_E_INVALID_ARGUMENT instead,
    // as in the test above.
    EXPECT_EQ(qnt_conn_close(handle), QNT_OK);
    // Empties the log, so that the exact comparison below sees only the line of the second close.
    m_log.Take();
    EXPECT_EQ(qnt_conn_close(handle), QNT_E_ALREADY_DONE);
    EXPECT_EQ(m_log.Take(), "qnt_conn_close: already closed serial: " + std::to_string(handle.serial) + "\n");
    EXPECT_EQ(qnt_conn_write(handle, "x", 1), QNT_E_ALREADY_CLOSED);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntConnTest, PlainAcceptsGoToTheHighWaterWatcherFromItsThresholdOn)
{
    // Twelve places hold the nine peers and the refused one, so the connection limit plays no part
    // in the result.
    qnt_tcpcontext* server = Server(12);
    qnt_tcpcontext_set_conn_hiwater_acceptwatcher(server, 10, RecordHiwaterAccept);
    RawPeer peers[9];
    for (RawPeer& peer : peers)
        ASSERT_TRUE(Admit(&peer, server));
    // Counting itself, the 8th connection is still below 10 - 1; the 9th is not.
    ASSERT_EQ(m_events.accepted.size(), 9u);
    ASSERT_EQ(m_events.hiwater_accepts.size(), 1u);
    EXPECT_EQ(m_events.hiwater_accepts[0], 9);

    // A refusing watcher frees the connection without a close reason.
    m_events.accept_result = -1;
    RawPeer refused;
    // The accept is counted even though the watcher turns the connection down, so Admit still
    // succeeds; the refusal shows only in the closed peer and in the count staying at 9.
    ASSERT_TRUE(Admit(&refused, server));
    EXPECT_TRUE(refused.WaitClosed());
    EXPECT_TRUE(m_events.close_reasons.empty());
    EXPECT_EQ(server->conn_in_use, 9);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntConnTest, TheAcceptRateAdmitsItsRateAtOnceThenOnePerSecond)
{
    plat::testing::FakeClockScope clock;
    qnt_update_time();
    // 62 connections are admitted in all, fewer than 70, so a refusal can come only from the rate.
    qnt_tcpcontext* server = Server(70);
    qnt_tcpcontext_set_accept_rate(server, 60, nullptr);
    std::vector<std::unique_ptr<RawPeer>> peers;
    // Tells whether the peer was announced as accepted, which Admit alone does not. The vector
    // keeps each peer, and with it its socket, alive until the test ends.
    auto admit = [&] {
        peers.push_back(std::make_unique<RawPeer>());
        size_t before = m_events.accepted.size();
        EXPECT_TRUE(Admit(peers.back().get(), server));
        return m_events.accepted.size() > before;
    };
    // A rate of 60 admits 61 at once: sixty use up the tokens and one more takes the count to -1.
    // The 62nd is refused because no callback was given.
    for (int i = 0; i < 61; ++i)
        ASSERT_TRUE(admit()) << i;
    m_log.Take();
    EXPECT_FALSE(admit());
    EXPECT_NE(m_log.Take().find("Warning:4312 tcpcontext_try_accept: no more accept\n"), std::string::npos);
    EXPECT_TRUE(peers.back()->WaitClosed());

    plat::testing::AdvanceFakeClock(1000);
    qnt_update_time();
    // One second gives back a single admission: the first attempt passes and the next, within the
    // same second, fails.
    EXPECT_TRUE(admit());
    EXPECT_FALSE(admit());
    EXPECT_EQ(m_events.accepted.size(), 62u);
    qnt_tcpcontext_cleanup(server);
}

// The callback is a plain function that receives only the context, so its count is kept in a
// global, which the test resets before use.
int g_rate_callback_calls = 0;

int AdmitEvenBeyondTheRate(qnt_tcpcontext*)
{
    ++g_rate_callback_calls;
    return 0;
}

TEST_F(QntConnTest, TheRateCallbackDecidesOnceTheTokensAreGone)
{
    plat::testing::FakeClockScope clock;
    qnt_update_time();
    qnt_tcpcontext* server = Server(8);
    qnt_tcpcontext_set_accept_rate(server, 1, AdmitEvenBeyondTheRate);
    g_rate_callback_calls = 0;
    RawPeer peers[4];
    for (RawPeer& peer : peers)
        ASSERT_TRUE(Admit(&peer, server));
    // One token, one more down to -1, then the callback is asked.
    EXPECT_EQ(m_events.accepted.size(), 4u);
    // Peers 3 and 4 each lead to one call, and its result of 0 lets them in.
    EXPECT_EQ(g_rate_callback_calls, 2);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntConnTest, DeniedAndDisabledAcceptsAreClosedAtOnce)
{
    qnt_tcpcontext* server = Server();
    const uint32_t deny[] = {htonl(0x7f000001), 0};
    qnt_tcpcontext_set_deny_list(server, deny);
    RawPeer denied;
    ASSERT_TRUE(Admit(&denied, server));
    EXPECT_TRUE(denied.WaitClosed());
    qnt_tcpcontext_set_deny_list(server, nullptr);

    qnt_tcpcontext_enable_accept(server, 0);
    RawPeer disabled;
    // With accepting switched off the peer is still taken from the listen queue and then closed,
    // which is why the accept counter rises and Admit returns true.
    ASSERT_TRUE(Admit(&disabled, server));
    EXPECT_TRUE(disabled.WaitClosed());
    EXPECT_TRUE(m_events.accepted.empty());
    EXPECT_EQ(server->conn_in_use, 0);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntConnTest, ConnectAtTheMaximumFailsBeforeAnyTraffic)
{
    qnt_tcpcontext* server = Server();
    qnt_tcpcontext* client = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 4096, 4096, 30, 0, 0, 1, 0, 0);
    ASSERT_NE(client, nullptr);
    qnt_conn_handle first = qnt_tcpcontext_connect(client, "127.0.0.1", m_port);
    ASSERT_NE(first.conn, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_events.accepted.size() == 1; }));
    // The sum of both counters covers a connect call whether it was counted as a success or as an
    // error, so an unchanged sum means that no call was made.
    int connects = static_cast<int>(client->counters.connect_syscall + client->counters.connect_syscall_e);
    qnt_conn_handle second = qnt_tcpcontext_connect(client, "127.0.0.1", m_port);
    EXPECT_EQ(second.conn, nullptr);
    EXPECT_EQ(second.serial, 0u);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_FULL);
    EXPECT_EQ(client->counters.connect_syscall + client->counters.connect_syscall_e, connects);
    // Gives a connection that was started by mistake twenty beats to reach the server before the
    // count is compared.
    PumpTimes(20);
    EXPECT_EQ(m_events.accepted.size(), 1u);
    qnt_tcpcontext_cleanup(client);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntConnTest, ConnectFailuresLeaveNothingAllocated)
{
    // With a limit of 1, a record leaked by one case would make the next case fail with QNT_E_FULL
    // instead of its own error.
    qnt_tcpcontext* client = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 4096, 4096, 30, 0, 0, 1, 0, 0);
    ASSERT_NE(client, nullptr);
    struct Case
    {
        plat::testing::WinsockFault fault;
        int error;
    };
    plat::testing::WinsockFault socket_fault;
    socket_fault.call = plat::testing::WinsockCall::Socket;
    socket_fault.error = WSAEMFILE;
    plat::testing::WinsockFault connect_fault;
    connect_fault.call = plat::testing::WinsockCall::Connect;
    connect_fault.error = WSAECONNREFUSED;
    plat::testing::WinsockFault flags_fault;
    flags_fault.call = plat::testing::WinsockCall::IoctlSocket;
    flags_fault.error = WSAEINVAL;
    const Case cases[] = {
        {socket_fault, QNT_E_SOCKET},    // no socket
        {connect_fault, QNT_E_CONNECT},  // the connect fails at once
        {flags_fault, QNT_E_SETSOCKOPT}, // non-blocking mode cannot be set
    };
    for (const Case& c : cases) {
        // Removes the previous case's fault, which could otherwise strike before the one under
        // test.
        plat::testing::ResetWinsockSteering();
        ASSERT_TRUE(plat::testing::AddWinsockFault(c.fault));
        qnt_conn_handle handle = qnt_tcpcontext_connect(client, "127.0.0.1", 9);
        EXPECT_EQ(handle.conn, nullptr);
        EXPECT_EQ(qnt_get_last_error(), c.error);
        EXPECT_EQ(client->conn_in_use, 0);
        EXPECT_EQ(qnt_get_array_usenum(qnt_conn_array_index()), 0);
    }
    plat::testing::ResetWinsockSteering();
    plat::testing::FailResolverName("no.such.host", WSAHOST_NOT_FOUND);
    EXPECT_EQ(qnt_tcpcontext_connect(client, "no.such.host", 9).conn, nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_IP_ADDRESS);
    qnt_tcpcontext_cleanup(client);
}

TEST_F(QntConnTest, ContextSettingsReachOnlyConnectionsMadeAfterThem)
{
    qnt_tcpcontext* server = Server();
    RawPeer before;
    ASSERT_TRUE(Admit(&before, server));
    // A connection takes these settings over when it is made, so the first peer keeps its watcher
    // and its parse count of 1.
    qnt_tcpcontext_set_conn_closewatcher(server, nullptr);
    qnt_tcpcontext_set_parse_count(server, 7);
    RawPeer after;
    ASSERT_TRUE(Admit(&after, server));
    ASSERT_EQ(m_events.accepted.size(), 2u);
    EXPECT_EQ(m_events.accepted[0].conn->parse_count, 1);
    EXPECT_EQ(m_events.accepted[1].conn->parse_count, 7);
    before.Close();
    after.Close();
    // Waits for the connection count and not for close reasons, because only one of the two closes
    // reports a reason.
    ASSERT_TRUE(PumpUntil([&] { return server->conn_in_use == 0; }));
    // Only the connection made before the change still had the close watcher.
    ASSERT_EQ(m_events.close_reasons.size(), 1u);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntConnTest, AddressesAndTheirTexts)
{
    qnt_tcpcontext* server = Server();
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    conn_t* conn = m_events.accepted[0].conn;
    int peer_port = LocalPort(static_cast<int>(peer.Socket()));
    unsigned char address[16];
    int port = 0;
    EXPECT_EQ(qnt_conn_get_remote_ipv4_addr(conn, address, &port), 4);
    EXPECT_EQ(port, peer_port);
    // The address is raw bytes that contain zeros, so the string is built with an explicit length
    // of 4.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(address), 4), Bytes({127, 0, 0, 1}));
    EXPECT_EQ(qnt_conn_get_local_ipv4_addr(conn, address, &port), 4);
    EXPECT_EQ(port, m_port);

    char text[64];
    ASSERT_NE(qnt_conn_get_remote_addr_string(conn, text, 32), nullptr);
    EXPECT_EQ(std::string(text), "127.0.0.1:" + std::to_string(peer_port));
    ASSERT_NE(qnt_conn_get_local_ipv4_addr_string(conn, text, sizeof(text)), nullptr);
    EXPECT_EQ(std::string(text), "127.0.0.1:" + std::to_string(m_port));
    EXPECT_EQ(qnt_conn_get_remote_ipv4_addr_string(conn, text, 31), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_TOO_SHORT);
    // The buffer minimum is fixed and does not follow the text: 49 is refused and 50 accepted
    // although the result is far shorter. The four IPv4 bytes fill the first two groups, so 7f 00
    // 00 01 becomes 7f00:1, followed by six zero groups.
    EXPECT_EQ(qnt_conn_get_remote_ipv6_addr_string(conn, text, 49), nullptr);
    ASSERT_NE(qnt_conn_get_remote_ipv6_addr_string(conn, text, 50), nullptr);
    EXPECT_EQ(std::string(text), "7f00:1:0:0:0:0:0:0:" + std::to_string(peer_port));
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntConnTest, DelayedWritesLeaveAfterTheirDelay)
{
    plat::testing::FakeClockScope clock;
    qnt_update_time();
    qnt_tcpcontext* server = Server();
    RawPeer peer;
    ASSERT_TRUE(Admit(&peer, server));
    qnt_conn_handle handle = m_events.accepted[0];
    ASSERT_EQ(set_delay(handle, 100, 100), QNT_OK);
    // The result counts the two length bytes as well: 2 + 4 = 6.
    ASSERT_EQ(qnt_conn_write_record(handle, "late", 4), 6);
    // Two entries (length and payload); both wait for their due time.
    EXPECT_EQ(handle.conn->delay_write_count, 2);
    EXPECT_EQ(qnt_sbuf_len(&handle.conn->wbuf), 0);
    PumpTimes(20);
    EXPECT_EQ(peer.Receive(6, 50), "");
    plat::testing::AdvanceFakeClock(101);
    qnt_update_time();
    EXPECT_EQ(peer.Receive(6), Record16("late"));
    // Reads wait likewise before the parser sees them.
    ASSERT_TRUE(peer.Send(Record16("in")));
    PumpTimes(20);
    EXPECT_TRUE(m_events.records.empty());
    plat::testing::AdvanceFakeClock(101);
    qnt_update_time();
    ASSERT_TRUE(PumpUntil([&] { return m_events.records.size() == 1; }));
    EXPECT_EQ(m_events.records[0].payload, "in");
    qnt_tcpcontext_cleanup(server);
}

} // namespace qnt_conn_test_cases
