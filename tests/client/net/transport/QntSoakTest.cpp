// A bounded soak of the transport: one listening context on 127.0.0.1 (port 0) serves 256
// client connections of the project at once, with compression on both sides. Nine in ten
// send records that the server echoes, and every echo is checked byte for byte; one in ten
// sends, past its encoder, a malformed unit, an oversized record or a lying compressed
// container, and must be closed by the server with an error while the others go on.
//
// The limits it stays within:
//  - the select set holds QNT_FDSET_SIZE (2048) sockets: 256 accepted, 256 connecting and the
//    listening socket are far below it;
//  - the process's connection maximum (qnt_init_params::max_conn, the "conn" array) must hold
//    both ends, 512 records: the transport is started with 600;
//  - the listening socket's backlog is QNT_LISTEN_BACKLOG (5): connects are therefore paced,
//    each waits until the server has accepted the one before, since a loopback SYN beyond a
//    full backlog is dropped and retried only after a second;
//  - the whole run is bounded by real time (kSoakBoundMs), well under the suite's 30 s.

#include "client/net/transport/qnt_compress.h"
#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/qnt_socket.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace qnt_soak_test_cases {

using namespace qnt_test;

constexpr int kSoakClients = 256;
constexpr int kSoakRecords = 6;
constexpr int kSoakMaxRecord = 4096;
constexpr int kSoakBoundMs = 20000;

struct SoakState
{
    std::map<conn_t*, std::vector<std::string>> echoes; // client connection: records echoed to it
    std::map<conn_t*, int> client_closes;               // client connection: close reason
    std::vector<int> server_closes;
};

SoakState* g_soak = nullptr;

int SoakServerReceive(qnt_conn_handle handle, const char* data, int length)
{
    return qnt_conn_write_record(handle, data, length) < 0 ? -1 : 0;
}

int SoakServerClose(qnt_conn_handle, int reason)
{
    g_soak->server_closes.push_back(reason);
    return 0;
}

int SoakOversize(qnt_conn_handle)
{
    return -1;
}

int SoakClientReceive(qnt_conn_handle handle, const char* data, int length)
{
    g_soak->echoes[handle.conn].emplace_back(data, static_cast<size_t>(length));
    return 0;
}

int SoakClientClose(qnt_conn_handle handle, int reason)
{
    g_soak->client_closes[handle.conn] = reason;
    return 0;
}

// Deterministic payloads of 1 to about 3000 bytes, different for every connection and record.
std::string SoakPayload(int client, int record)
{
    size_t length = static_cast<size_t>(1 + (client * 131 + record * 977) % 3000);
    std::string payload(length, '\0');
    for (size_t i = 0; i < length; ++i)
        payload[i] = static_cast<char>((client * 7 + record * 13 + static_cast<int>(i)) % 251);
    return payload;
}

std::string SoakLe32(uint32_t value)
{
    return Bytes({static_cast<int>(value) & 255, static_cast<int>(value >> 8) & 255,
                  static_cast<int>(value >> 16) & 255, static_cast<int>(value >> 24) & 255});
}

// What a malformed client puts on the wire instead of what its encoder would, by kind.
std::string SoakMalformed(int kind)
{
    int length = 0;
    switch (kind % 3) {
    case 0: {
        // A lying container: its header claims 1000 raw bytes, its body inflates to 10.
        const char* made = qnt_compress("0123456789", 10, &length);
        std::string container = made ? std::string(made, static_cast<size_t>(length ? length : 26)) : std::string();
        return container.empty() ? container : container.replace(4, 4, SoakLe32(1000));
    }
    case 1: {
        // An honest container carrying a record longer than the server's record limit.
        std::string record = Record16(std::string(kSoakMaxRecord + 100, 'o'));
        const char* made = qnt_compress(record.data(), static_cast<int>(record.size()), &length);
        return made ? std::string(made, static_cast<size_t>(length ? length : static_cast<int>(record.size()) + 16))
                    : std::string();
    }
    default:
        // A unit that is no container at all: the magic is wrong.
        return std::string("gzap") + SoakLe32(8) + SoakLe32(8) + std::string("lv6\0", 4) + "12345678";
    }
}

class QntSoakTest : public ::testing::Test
{
protected:
    QntSoakTest() : m_transport(600) {}
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        g_soak = &m_state;
    }
    void TearDown() override { g_soak = nullptr; }

    QntTransport m_transport;
    QntLogLines m_log; // the transport's log lines, kept out of the test's output
    SoakState m_state;
};

TEST_F(QntSoakTest, TwoHundredFiftySixConnectionsEchoWhileMalformedOnesAreClosed)
{
    auto start = std::chrono::steady_clock::now();
    qnt_tcpcontext* server = qnt_tcpcontext_create(1, "127.0.0.1", 0, kSoakClients + 8, 65536, 65536, 600, 0, 0, 0,
                                                   1, 0);
    qnt_tcpcontext* clients =
        qnt_tcpcontext_create(0, "0.0.0.0", 0, kSoakClients, 65536, 65536, 600, 0, 0, 1, 1, 0);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(clients, nullptr);
    ASSERT_EQ(qnt_tcpcontext_enable_compression(server, 65536), 1);
    ASSERT_EQ(qnt_tcpcontext_enable_compression(clients, 65536), 1);
    qnt_tcpcontext_set_conn_parser(server, qnt_parse_record, SoakServerReceive);
    qnt_tcpcontext_set_conn_closewatcher(server, SoakServerClose);
    qnt_tcpcontext_set_max_record(server, kSoakMaxRecord, SoakOversize);
    qnt_tcpcontext_set_conn_parser(clients, qnt_parse_record, SoakClientReceive);
    qnt_tcpcontext_set_conn_closewatcher(clients, SoakClientClose);
    int port = LocalPort(server->listen_socket);

    // Paced connects (the backlog is 5): each one accepted before the next is made.
    std::vector<qnt_conn_handle> handles;
    for (int i = 0; i < kSoakClients; ++i) {
        qnt_conn_handle handle = qnt_tcpcontext_connect(clients, "127.0.0.1", port);
        ASSERT_NE(handle.conn, nullptr) << "connection " << i;
        handles.push_back(handle);
        ASSERT_TRUE(PumpUntil([&] { return server->counters.accept_syscall >= i + 1; }, kSoakBoundMs))
            << "connection " << i << " was not accepted";
    }
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const qnt_conn_handle& handle : handles) {
                if (qnt_conn_writable(handle) <= 0)
                    return false;
            }
            return true;
        },
        kSoakBoundMs));
    int conns = 0;
    int circs = 0;
    ASSERT_EQ(qnt_tcpcontext_count(server, &conns, &circs), QNT_OK);
    EXPECT_EQ(conns, kSoakClients); // all of them at once

    // Nine in ten send their records; one in ten sends its malformed bytes past the encoder.
    int malformed = 0;
    int oversized = 0; // of them, the records past the limit: a parsing error, not a decoding one
    for (int i = 0; i < kSoakClients; ++i) {
        if (i % 10 == 0) {
            oversized += malformed % 3 == 1 ? 1 : 0;
            std::string bytes = SoakMalformed(malformed++);
            ASSERT_FALSE(bytes.empty());
            ASSERT_EQ(qnt_sbuf_push(&handles[static_cast<size_t>(i)].conn->ewbuf, bytes.data(),
                                    static_cast<int>(bytes.size())),
                      static_cast<int>(bytes.size()));
            continue;
        }
        for (int r = 0; r < kSoakRecords; ++r) {
            std::string payload = SoakPayload(i, r);
            ASSERT_EQ(qnt_conn_write_record(handles[static_cast<size_t>(i)], payload.data(),
                                            static_cast<int>(payload.size())),
                      static_cast<int>(payload.size()) + 2);
        }
    }

    auto settled = [&] {
        for (int i = 0; i < kSoakClients; ++i) {
            conn_t* conn = handles[static_cast<size_t>(i)].conn;
            if (i % 10 == 0 ? m_state.client_closes.count(conn) == 0
                            : m_state.echoes[conn].size() < static_cast<size_t>(kSoakRecords))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(PumpUntil(settled, kSoakBoundMs)) << "echoes or closes missing";

    for (int i = 0; i < kSoakClients; ++i) {
        conn_t* conn = handles[static_cast<size_t>(i)].conn;
        if (i % 10 == 0) {
            EXPECT_EQ(m_state.client_closes[conn], QNT_CLOSE_REASON_REMOTE) << "malformed client " << i;
            continue;
        }
        EXPECT_EQ(m_state.client_closes.count(conn), 0u) << "well-formed client " << i << " was closed";
        const std::vector<std::string>& echoes = m_state.echoes[conn];
        ASSERT_EQ(echoes.size(), static_cast<size_t>(kSoakRecords)) << "client " << i;
        for (int r = 0; r < kSoakRecords; ++r)
            EXPECT_EQ(echoes[static_cast<size_t>(r)], SoakPayload(i, r)) << "client " << i << " record " << r;
    }
    // Every malformed connection ended on the server with a decoding or parsing error, and no
    // other connection ended.
    std::map<int, int> reasons;
    for (int reason : m_state.server_closes)
        ++reasons[reason];
    EXPECT_EQ(static_cast<int>(m_state.server_closes.size()), malformed);
    EXPECT_EQ(reasons[QNT_CLOSE_REASON_PARSER], oversized);
    EXPECT_EQ(reasons[QNT_CLOSE_REASON_DECODER], malformed - oversized);

    qnt_tcpcontext_cleanup(clients);
    qnt_tcpcontext_cleanup(server);
    PumpTimes(20);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kSoakBoundMs));
}

} // namespace qnt_soak_test_cases
