/*
 * Checks contexts on the loopback address: which codec a cipher choice gives, what a refused
 * creation reports and leaves behind, and how connections are listed, closed and freed. A refusal
 * shows in the null or error result, and where tested also in the last error and the captured log.
 * Tests with real traffic listen on port 0, ask LocalPort which port the system chose, and let
 * PumpUntil drive the library until the awaited event has arrived in QntEvents. Connections are
 * accepted and freed during that pumping, so the order of calls and pumps matters.
 */
#include "client/net/transport/qnt_tcpcontext.h"

#include "client/net/transport/qnt_cipher.h"
#include "client/net/transport/qnt_conn.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <string>

namespace qnt_tcpcontext_test_cases {

using namespace qnt_test;

class QntTcpcontextTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_transport.Started(), QNT_OK); }

    // Gives a context that does not listen and has equal receive and send buffers, so that a test
    // varies just the cipher and the key length.
    static qnt_tcpcontext* Client(int cipher, int keylen)
    {
        return qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 4096, 4096, 30, cipher, keylen, 1, 0, 0);
    }

    QntTransport m_transport;
    QntLogLines m_log;
};

TEST_F(QntTcpcontextTest, CreationChoosesTheCodecByCipherFlagsAndChecksTheKeyLength)
{
    struct Case
    {
        int cipher;
        int keylen;
        int error; // 0: created
        qnt_codec_fn decoder;
        qnt_codec_fn encoder;
        const char* log; // a line the failure writes
    };
    // The cipher is judged before the key: 4 with 3 bytes reports QNT_E_NOT_SUPPORTED, not a bad
    // length. 0x2001 and 0x4001 are Blowfish plus a one-way flag, which turns one half of the pair
    // to plain; 0x6001 carries both flags.
    const Case cases[] = {
        // No cipher: the plain pair, any key length.
        {0, 0, 0, qnt_decode_plain, qnt_encode_plain, nullptr},
        {0, 99, 0, qnt_decode_plain, qnt_encode_plain, nullptr},
        // Blowfish takes 4 to 56 bytes.
        {1, 4, 0, qnt_decode_blowfish, qnt_encode_blowfish, nullptr},
        {1, 56, 0, qnt_decode_blowfish, qnt_encode_blowfish, nullptr},
        {1, 3, QNT_E_BAD_KEY_LENGTH, nullptr, nullptr, "Fatal:1201 tcp: bad secret key length: 3\n"},
        {1, 57, QNT_E_BAD_KEY_LENGTH, nullptr, nullptr, "Fatal:1201 tcp: bad secret key length: 57\n"},
        // Flag 1 is tested first: 3 is Blowfish.
        {3, 8, 0, qnt_decode_blowfish, qnt_encode_blowfish, nullptr},
        // Rijndael takes 16, 24 or 32 bytes only.
        {2, 16, 0, qnt_decode_rijndael, qnt_encode_rijndael, nullptr},
        {2, 32, 0, qnt_decode_rijndael, qnt_encode_rijndael, nullptr},
        {2, 20, QNT_E_BAD_KEY_LENGTH, nullptr, nullptr, "Fatal:1201 tcp: bad secret key length: 20\n"},
        // Twofish is refused whatever the key length.
        {4, 16, QNT_E_NOT_SUPPORTED, nullptr, nullptr, "Fatal: Twofish algorithm is not supported now\n"},
        {4, 3, QNT_E_NOT_SUPPORTED, nullptr, nullptr, "Fatal: Twofish algorithm is not supported now\n"},
        // Receive-only ciphering sends plain, send-only receives plain, both together are refused.
        {0x2001, 8, 0, qnt_decode_blowfish, qnt_encode_plain, nullptr},
        {0x4001, 8, 0, qnt_decode_plain, qnt_encode_blowfish, nullptr},
        {0x6001, 8, QNT_E_INVALID_ARGUMENT, nullptr, nullptr,
         "Fatal: cannot use QNT_BLOCK_CIPHER_ONLY_RECV and QNT_BLOCK_CIPHER_ONLY_SEND at the same time\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cipher " + std::to_string(c.cipher) + " keylen " + std::to_string(c.keylen));
        // Discards what earlier cases logged, so that a matching line must come from this
        // creation.
        m_log.Take();
        qnt_tcpcontext* context = Client(c.cipher, c.keylen);
        if (c.error) {
            EXPECT_EQ(context, nullptr);
            EXPECT_EQ(qnt_get_last_error(), c.error);
            EXPECT_NE(m_log.Take().find(c.log), std::string::npos);
            continue;
        }
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->decoder, c.decoder);
        EXPECT_EQ(context->encoder, c.encoder);
        EXPECT_EQ(context->parse_count, 1);
        EXPECT_EQ(context->refresh_on_read, 1);
        EXPECT_EQ(context->refresh_on_write, 0);
        EXPECT_EQ(context->hiwater_conn, 999999999);
        EXPECT_EQ(context->accept_enabled, 1);
        EXPECT_EQ(qnt_tcpcontext_cleanup(context), QNT_OK);
    }
}

TEST_F(QntTcpcontextTest, FailedCreationsLeaveNoElementOrArrayBehind)
{
    // Sixteen contexts fill "tcpctx"; a failure must not have kept one of them.
    for (int round = 0; round < 20; ++round)
        EXPECT_EQ(Client(4, 16), nullptr);
    // Filling the table exactly is the proof: after 20 refusals, even one kept element would make
    // one of these 16 creations fail.
    std::vector<qnt_tcpcontext*> contexts;
    for (int i = 0; i < 16; ++i) {
        contexts.push_back(Client(0, 0));
        ASSERT_NE(contexts.back(), nullptr) << i;
    }
    EXPECT_EQ(Client(0, 0), nullptr);
    for (qnt_tcpcontext* context : contexts)
        qnt_tcpcontext_cleanup(context);
    // The buffer arrays went with them: as many contexts fit again.
    for (int i = 0; i < 16; ++i) {
        qnt_tcpcontext* context = Client(0, 0);
        ASSERT_NE(context, nullptr) << i;
        qnt_tcpcontext_cleanup(context);
    }
}

TEST_F(QntTcpcontextTest, ABusyPortFailsTheBind)
{
    // Port 0 lets the system pick a free port, so the test does not depend on a fixed one. This
    // context has to stay alive until the second has tried to bind to the same port.
    qnt_tcpcontext* first = qnt_tcpcontext_create(1, "127.0.0.1", 0, 2, 1024, 1024, 30, 0, 0, 0, 0, 0);
    ASSERT_NE(first, nullptr);
    int port = LocalPort(first->listen_socket);
    m_log.Take();
    qnt_tcpcontext* second = qnt_tcpcontext_create(1, "127.0.0.1", port, 2, 1024, 1024, 30, 0, 0, 0, 0, 0);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_BIND);
    // The match ends before the system's own error number, which differs between platforms.
    EXPECT_NE(m_log.Take().find("Fatal:1207 bind() error. os_err:"), std::string::npos);
    qnt_tcpcontext_cleanup(first);
}

TEST_F(QntTcpcontextTest, SafetyReadIsAShareOfTheSendBuffer)
{
    // The receive buffer is 200 times the send buffer, so a share of the wrong one would stand
    // out: 50 percent would give 409600 instead of 2048.
    qnt_tcpcontext* context = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 819200, 4096, 30, 0, 0, 1, 0, 0);
    ASSERT_NE(context, nullptr);
    struct Case
    {
        int percent;
        int result;
        int threshold;
    };
    // The rows share one context and depend on their order: the two refused values must leave the
    // 4096 that the 100 percent row set.
    const Case cases[] = {
        {0, QNT_OK, 0},                      // nothing needed
        {50, QNT_OK, 2048},                  // half the send buffer, whatever the receive buffer
        {100, QNT_OK, 4096},                 // the whole send buffer
        {101, QNT_E_INVALID_ARGUMENT, 4096}, // refused: the threshold stays
        {-1, QNT_E_INVALID_ARGUMENT, 4096},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnt_tcpcontext_set_conn_safety_read(context, c.percent), c.result) << c.percent;
        EXPECT_EQ(context->safety_read, c.threshold) << c.percent;
    }
    qnt_tcpcontext_set_conn_safety_read(context, 50);
    EXPECT_NE(m_log.Take().find("Note: qnt_tcpcontext_set_conn_safety_read: set 2048(rblen:819200)\n"),
              std::string::npos);
    qnt_tcpcontext_cleanup(context);
}

int g_foreach_visits = 0;

// The walk hands over nothing but the connection, so the count lives in a global. Returning -1 on
// the second of three connections ends the walk; running on would count 3.
int CountAndStopAtTheSecond(qnt_conn_handle)
{
    return ++g_foreach_visits == 2 ? -1 : 0;
}

TEST_F(QntTcpcontextTest, ListsAndWalksGiveTheContextsConnectionsNewestFirst)
{
    QntEvents events;
    qnt_tcpcontext* server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 8, 1024, 1024, 30, 0, 0, 0, 0, 0);
    qnt_tcpcontext* other = qnt_tcpcontext_create(0, "0.0.0.0", 0, 2, 1024, 1024, 30, 0, 0, 0, 0, 0);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(other, nullptr);
    WatchContext(server);
    int port = LocalPort(server->listen_socket);
    RawPeer peers[3];
    // Peers connect one by one, each waiting for its accept, so that events.accepted is in order
    // of arrival.
    for (RawPeer& peer : peers) {
        size_t before = events.accepted.size();
        ASSERT_TRUE(peer.Connect(port));
        ASSERT_TRUE(PumpUntil([&] { return events.accepted.size() == before + 1; }));
    }
    // A connection of another context is not listed.
    qnt_conn_handle foreign = qnt_tcpcontext_connect(other, "127.0.0.1", port);
    ASSERT_NE(foreign.conn, nullptr);

    qnt_conn_serial pairs[8];
    ASSERT_EQ(qnt_tcpcontext_get_conn_list(server, pairs, 8), 3);
    // The list is newest first while events.accepted is oldest first: entry 0 matches accepted[2],
    // entry 2 matches accepted[0].
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pairs[i].conn, events.accepted[2 - i].conn) << i;
        EXPECT_EQ(pairs[i].serial, events.accepted[2 - i].serial) << i;
    }
    EXPECT_EQ(qnt_tcpcontext_get_conn_list(server, pairs, 2), 2);
    EXPECT_EQ(qnt_tcpcontext_get_conn_list(nullptr, pairs, 8), QNT_E_INVALID_ARGUMENT);

    // Starting at -1 makes a call that leaves these untouched fail, even for circs with its
    // expected 0.
    int conns = -1;
    int circs = -1;
    EXPECT_EQ(qnt_tcpcontext_count(server, &conns, &circs), QNT_OK);
    EXPECT_EQ(conns, 3);
    EXPECT_EQ(circs, 0);
    qnt_tcpcontext_stat stat{};
    EXPECT_EQ(qnt_tcpcontext_get_stat(server, &stat), QNT_OK);
    EXPECT_EQ(stat.conn_count, 3);
    EXPECT_EQ(stat.counters.accept_syscall, 3);

    g_foreach_visits = 0;
    EXPECT_EQ(qnt_tcpcontext_foreach_conn(server, CountAndStopAtTheSecond), QNT_OK);
    EXPECT_EQ(g_foreach_visits, 2);
    EXPECT_EQ(qnt_tcpcontext_foreach_conn(server, nullptr), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_tcpcontext_has_circ(server), 0);
    EXPECT_EQ(qnt_tcpcontext_get_circ_list(server, nullptr, 0), QNT_E_INVALID_ARGUMENT);

    qnt_tcpcontext_cleanup(other);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntTcpcontextTest, CleanupClosesTheConnectionsAndTheListeningSocket)
{
    QntEvents events;
    qnt_tcpcontext* server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 1024, 1024, 30, 0, 0, 0, 0, 0);
    ASSERT_NE(server, nullptr);
    WatchContext(server);
    // Read now because the context is not to be used after its cleanup, while the port is needed
    // again at the end.
    int port = LocalPort(server->listen_socket);
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(port));
    ASSERT_TRUE(PumpUntil([&] { return events.accepted.size() == 1; }));
    // The result is the size of the whole record, 3 bytes of payload and 2 of header.
    ASSERT_EQ(qnt_conn_write_record(events.accepted[0], "bye", 3), 5);

    EXPECT_EQ(qnt_tcpcontext_cleanup(server), QNT_OK);
    // What was queued is still sent, then the connection is freed with its close reason.
    EXPECT_EQ(peer.Receive(5), Record16("bye"));
    EXPECT_TRUE(peer.WaitClosed());
    // Cleanup returns before the connection's close event is in; that arrives with later pumping,
    // so events has to outlive the context.
    ASSERT_TRUE(PumpUntil([&] { return events.close_reasons.size() == 1; }));
    EXPECT_EQ(events.close_reasons[0], QNT_CLOSE_REASON_APPLICATION);
    // The port no longer accepts.
    RawPeer late;
    EXPECT_FALSE(late.Connect(port));
}

TEST_F(QntTcpcontextTest, TheDatagramPoolStaysWhileLinksLiveInIt)
{
    qnt_tcpcontext* context = Client(0, 0);
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(qnt_tcpcontext_enable_p2p(context, 512, 1024), 0);
    EXPECT_EQ(qnt_tcpcontext_enable_p2p(context, 512, 1024), 0) << "without links a new pool may replace it";
    // Taken after the second call, which may have replaced the pool. The refused calls must leave
    // this one in place, since the link lives in it.
    void* pool = context->p2p_pool;
    // The link only ever knocks at a port of this machine.
    qnt_conn_handle link = qnt_tcpcontext_connect_p2p(context, "127.0.0.1", 9, 0);
    ASSERT_NE(link.conn, nullptr);
    EXPECT_EQ(qnt_tcpcontext_enable_p2p(context, 512, 1024), QNT_E_GENERIC);
    EXPECT_EQ(context->p2p_pool, pool);
    // Closing only starts the end of the link: the pool stays in use until pumping has made the
    // handle invalid, and only then is a new pool accepted.
    ASSERT_EQ(qnt_conn_close(link), QNT_OK);
    EXPECT_EQ(qnt_tcpcontext_enable_p2p(context, 512, 1024), QNT_E_GENERIC) << "a closing link still lives there";
    ASSERT_TRUE(PumpUntil([&] { return !qnt_conn_is_valid(link); }));
    EXPECT_EQ(qnt_tcpcontext_enable_p2p(context, 512, 1024), 0);
    qnt_tcpcontext_cleanup(context);
}

} // namespace qnt_tcpcontext_test_cases
