#include "client/net/transport/qnt_circ.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/qnt_ipfilter.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_search.h"
#include "client/net/transport/qnt_stats.h"
#include "client/net/transport/qnt_vec.h"
#include "client/net/transport/qnt_vecp.h"
#include "platform/testing/clock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace qnt_circuit_test_cases {

using namespace qnt_test;

// What the circuit callbacks of the main server saw, and what they answer.
struct CircEvents
{
    std::vector<qnt_circ_handle> accepted;
    std::vector<int> hiwater_in_use;
    std::vector<std::pair<qnt_circ_handle, int>> closed;
    std::vector<std::string> records;
    std::vector<std::string> switched_in; // origin, data and state as "origin:data:state"
    std::vector<std::string> finished;    // "result:target:data"
    std::vector<qnt_circ_handle> timers;
    int accept_result = 0;
    int hiwater_result = 0;
    int switch_result = 0;
    int switch_on_record = 0;     // a target: the next record received asks for a switch there
    bool close_on_switch = false; // the switch callback closes the new circuit itself

    std::string Records() const
    {
        std::string all;
        for (const std::string& record : records)
            all += record + "|";
        return all;
    }
};

CircEvents* g_circ_events = nullptr;

int CircReceive(qnt_circ_handle handle, const char* data, int length)
{
    g_circ_events->records.emplace_back(data, static_cast<size_t>(length));
    if (g_circ_events->switch_on_record) {
        int target = g_circ_events->switch_on_record;
        g_circ_events->switch_on_record = 0;
        EXPECT_EQ(qnt_circ_switch(handle, target, "", 0), QNT_OK);
    }
    return 0;
}

int CircAccept(qnt_circ_handle handle)
{
    g_circ_events->accepted.push_back(handle);
    return g_circ_events->accept_result;
}

int CircHiwater(qnt_circ_handle handle, int in_use)
{
    g_circ_events->accepted.push_back(handle);
    g_circ_events->hiwater_in_use.push_back(in_use);
    return g_circ_events->hiwater_result;
}

int CircClose(qnt_circ_handle handle, int reason)
{
    g_circ_events->closed.emplace_back(handle, reason);
    return 0;
}

int CircSwitchIn(qnt_circ_handle handle, int origin, const char* data, int length)
{
    int state_length = 0;
    char* state = qnt_circ_get_statebuf(handle, &state_length);
    g_circ_events->switched_in.push_back(std::to_string(origin) + ":" + std::string(data, static_cast<size_t>(length)) +
                                         ":" + std::string(state ? state : "", static_cast<size_t>(state_length)));
    if (g_circ_events->close_on_switch)
        qnt_circ_close(handle.circ);
    return g_circ_events->switch_result;
}

int CircSwitchFinish(qnt_circ_handle, int result, int target, const char* data, int length)
{
    g_circ_events->finished.push_back(std::to_string(result) + ":" + std::to_string(target) + ":" +
                                      std::string(data, static_cast<size_t>(length)));
    return 0;
}

int CircTimer(qnt_circ_handle handle)
{
    g_circ_events->timers.push_back(handle);
    return 0;
}

std::string U16(int value)
{
    return Bytes({(value >> 8) & 255, value & 255});
}

// A circuit's name on the wire, as the tests write it.
struct Addr
{
    std::string remote = Bytes({127, 0, 0, 2});
    int remote_port = 40001;
    std::string local = Bytes({127, 0, 0, 1});
    int local_port = 7000;

    Addr Port(int port) const
    {
        Addr other = *this;
        other.remote_port = port;
        return other;
    }
    bool operator==(const Addr& other) const
    {
        return remote == other.remote && remote_port == other.remote_port && local == other.local &&
               local_port == other.local_port;
    }
};

std::string Message(const Addr& addr, int command, const std::string& payload, int magic = 1909, int version = 2)
{
    return U16(magic) + U16(version) + addr.remote + U16(addr.remote_port) + addr.local + U16(addr.local_port) +
           U16(command) + U16(static_cast<int>(payload.size())) + payload;
}

struct Msg
{
    bool ok = false;
    Addr addr;
    int command = -1;
    std::string payload;
};

// A front end on plain sockets that speaks the header protocol to a main server.
class RawFrontEnd : public RawPeer
{
public:
    Msg Read(int bound_ms = 5000)
    {
        Msg msg;
        std::string head = Receive(20, bound_ms);
        if (head.size() < 20)
            return msg;
        auto u16 = [&](size_t at) {
            return (static_cast<unsigned char>(head[at]) << 8) | static_cast<unsigned char>(head[at + 1]);
        };
        EXPECT_EQ(u16(0), 1909);
        EXPECT_EQ(u16(2), 2);
        msg.addr.remote = head.substr(4, 4);
        msg.addr.remote_port = u16(8);
        msg.addr.local = head.substr(10, 4);
        msg.addr.local_port = u16(14);
        msg.command = u16(16);
        size_t length = static_cast<size_t>(u16(18));
        msg.payload = length ? Receive(length, bound_ms) : std::string();
        msg.ok = msg.payload.size() == length;
        return msg;
    }

    // DATA for an address no circuit has: the main server answers CLOSE for it, so the first
    // message after a step shows what the step itself sent (nothing, when it is the CLOSE).
    Msg Probe()
    {
        Addr stranger = Addr().Port(1);
        EXPECT_TRUE(Send(Message(stranger, QNT_VEC_DATA, "?")));
        return Read();
    }
    bool ProbeAnswered()
    {
        Msg msg = Probe();
        return msg.ok && msg.command == QNT_VEC_CLOSE && msg.addr.remote_port == 1;
    }
};

class QntCircuitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        g_circ_events = &m_events;
    }
    void TearDown() override { g_circ_events = nullptr; }

    struct ServerOptions
    {
        int circuits = 20;
        int circ_rbuf = 4096;
        int rbuf = 200000;
        int wbuf = 131072;
        int statebuf = 0;
        qnt_circ_parser_fn parser = qnt_circ_parser_u16;
    };

    qnt_tcpcontext* MainServer(const ServerOptions& options)
    {
        qnt_tcpcontext* server =
            qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, options.rbuf, options.wbuf, 600, 0, 0, 0, 1, options.statebuf);
        EXPECT_NE(server, nullptr);
        if (!server)
            return nullptr;
        EXPECT_EQ(qnt_vec_init_mainserv(server, options.circuits, options.circ_rbuf), QNT_OK);
        qnt_tcpcontext_set_conn_parser(server, qnt_protocol_parser_vecmain_server, nullptr);
        qnt_tcpcontext_set_circ_parser(server, options.parser, CircReceive);
        qnt_tcpcontext_set_circ_acceptwatcher(server, CircAccept);
        qnt_tcpcontext_set_circ_closewatcher(server, CircClose);
        qnt_tcpcontext_set_switch_callback(server, CircSwitchIn);
        qnt_tcpcontext_set_switch_finish_callback(server, CircSwitchFinish);
        m_port = LocalPort(server->listen_socket);
        return server;
    }

    // The front end connected and one client accepted as a circuit.
    bool Attach(RawFrontEnd* front, qnt_tcpcontext* server, const Addr& addr = Addr())
    {
        size_t before = m_events.accepted.size();
        int64_t accepts = server->counters.accept_syscall;
        return front->Connect(m_port) && PumpUntil([&] { return server->counters.accept_syscall > accepts; }) &&
               Accept(front, addr, before + 1);
    }

    bool Accept(RawFrontEnd* front, const Addr& addr, size_t expected)
    {
        return front->Send(Message(addr, QNT_VEC_ACCEPT, "")) &&
               PumpUntil([&] { return m_events.accepted.size() >= expected; });
    }

    qnt_circ_handle Last() const { return m_events.accepted.back(); }

    QntTransport m_transport;
    QntLogLines m_log;
    CircEvents m_events;
    int m_port = 0;
};

TEST_F(QntCircuitTest, SetUpMakesTheCircuitTablesOnce)
{
    qnt_tcpcontext* server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 4096, 4096, 600, 0, 0, 0, 1, 16);
    ASSERT_NE(server, nullptr);
    // A connection accepted before holds a state buffer of the array the set-up would end.
    int states = server->statebuf_array;
    RawFrontEnd early;
    ASSERT_TRUE(early.Connect(LocalPort(server->listen_socket)));
    ASSERT_TRUE(PumpUntil([&] { return qnt_get_array_usenum(states) == 1; }));
    EXPECT_EQ(qnt_vec_init_mainserv(server, 40, 4096), QNT_E_ALREADY_DONE);
    EXPECT_FALSE(qnt_tcpcontext_has_circ(server));
    EXPECT_EQ(server->statebuf_array, states);
    early.Close();
    ASSERT_TRUE(PumpUntil([&] { return qnt_get_array_usenum(states) == 0; }));
    // No circuit array can hold no circuit.
    EXPECT_EQ(qnt_vec_init_mainserv(server, 0, 4096), QNT_E_NEED_ARRAY);
    EXPECT_NE(m_log.Take().find("Fatal:1252 cannot allocate circuit array\n"), std::string::npos);
    EXPECT_FALSE(qnt_tcpcontext_has_circ(server));
    // The state buffers are made again, one per circuit.
    ASSERT_EQ(qnt_vec_init_mainserv(server, 40, 4096), QNT_OK);
    EXPECT_TRUE(qnt_tcpcontext_has_circ(server));
    EXPECT_EQ(server->statebuf_num, 40);
    EXPECT_EQ(qnt_get_array_num(server->statebuf_array), 40);
    // A second set-up would lose the circuits of the first.
    EXPECT_EQ(qnt_vec_init_mainserv(server, 40, 4096), QNT_E_ALREADY_DONE);
    EXPECT_EQ(qnt_tcpcontext_set_switch_callback(nullptr, CircSwitchIn), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_tcpcontext_set_switch_finish_callback(nullptr, CircSwitchFinish), QNT_E_INVALID_ARGUMENT);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, ParsersCutTheCircuitQueueIntoRecords)
{
    struct Case
    {
        qnt_circ_parser_fn parser;
        std::vector<std::string> pieces; // each one DATA message
        const char* records;
        int close_reason; // -2: stays open
    };
    const Case cases[] = {
        // Length-prefixed records across and within messages, the empty one included.
        {qnt_circ_parser_u16, {Bytes({0, 3}) + "abc" + Bytes({0, 0, 0, 2}) + "x", "y"}, "abc||xy|", -2},
        {qnt_circ_parser_u32, {Bytes({0, 0, 0, 2}) + "hi" + Bytes({0, 0}), Bytes({0, 0})}, "hi||", -2},
        // Lines end at "\n" or "\r\n", without their end; a partial line waits.
        {qnt_circ_parser_text, {"one\r\ntwo\nthr", "ee\n"}, "one|two|three|", -2},
        // Raw hands on whatever each message brought.
        {qnt_circ_parser_raw, {"ab", "cd"}, "ab|cd|", -2},
        // A u32 length past 0x40000000 is refused, and so is a record the queue can never hold.
        {qnt_circ_parser_u32, {U32(0x40000001u)}, "", QNT_CLOSE_REASON_PARSER},
        {qnt_circ_parser_u16, {Bytes({0x13, 0x88})}, "", QNT_CLOSE_REASON_PARSER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        m_events = CircEvents{};
        ServerOptions options;
        options.parser = c.parser;
        qnt_tcpcontext* server = MainServer(options);
        RawFrontEnd front;
        ASSERT_TRUE(Attach(&front, server));
        for (const std::string& piece : c.pieces)
            ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_DATA, piece)));
        if (c.close_reason == -2) {
            EXPECT_TRUE(front.ProbeAnswered());
            EXPECT_EQ(m_events.Records(), c.records);
            EXPECT_TRUE(qnt_circ_is_valid(Last()));
        } else {
            // The front end is told, and the application hears the reason.
            Msg msg = front.Read();
            EXPECT_EQ(msg.command, QNT_VEC_CLOSE);
            EXPECT_TRUE(msg.addr == Addr());
            ASSERT_EQ(m_events.closed.size(), 1u);
            EXPECT_EQ(m_events.closed[0].second, c.close_reason);
            EXPECT_FALSE(qnt_circ_is_valid(Last()));
        }
        front.Close();
        qnt_tcpcontext_cleanup(server);
        PumpTimes(5);
    }
}

TEST_F(QntCircuitTest, WritesReachTheFrontEndAsDataPieces)
{
    qnt_tcpcontext* server = MainServer(ServerOptions{});
    RawFrontEnd front;
    ASSERT_TRUE(Attach(&front, server));
    qnt_circ_handle circ = Last();
    qnt_conn_handle parent = qnt_circ_get_conn_handle(circ);
    ASSERT_TRUE(qnt_conn_is_valid(parent));

    using WriteFn = int (*)(qnt_circ_handle, const void*, int);
    std::string big(131072, 'b');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 23);
    struct Case
    {
        const char* name;
        WriteFn write;
        int n;
        int result;
        std::string framing; // before the bytes; "\n" for a line is added after them
    };
    const Case cases[] = {
        // Each framing as the matching parser reads it back.
        {"u16", qnt_circ_write_u16, 3, 5, Bytes({0, 3})},
        {"u32", qnt_circ_write_u32, 3, 7, Bytes({0, 0, 0, 3})},
        {"line", qnt_circ_write_line, 3, 4, ""},
        {"raw", qnt_circ_write_raw, 3, 3, ""},
        // The longest u16 record goes out in pieces that give it back when appended.
        {"u16 max", qnt_circ_write_u16, 65535, 65537, Bytes({0xff, 0xff})},
        {"u16 over", qnt_circ_write_u16, 65536, QNT_E_TOO_LONG, ""},
        {"u32 over", qnt_circ_write_u32, 0x40000001, QNT_E_TOO_LONG, ""},
        // The bytes fit the send queue but not with their headers; then not at all.
        {"raw headers", qnt_circ_write_raw, 131072, QNT_E_NEED_SEND_BUFFER, ""},
        {"raw full", qnt_circ_write_raw, 131073, QNT_E_WRITE_BUFFER_FULL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writebuf_is_empty(parent) == 1; }));
        EXPECT_EQ(c.write(circ, big.data(), c.n), c.result);
        if (c.result < 0) {
            EXPECT_EQ(qnt_get_last_error(), c.result);
            continue;
        }
        std::string expected =
            c.framing + big.substr(0, static_cast<size_t>(c.n)) + (c.write == qnt_circ_write_line ? "\n" : "");
        std::string got;
        while (got.size() < expected.size()) {
            Msg msg = front.Read();
            ASSERT_TRUE(msg.ok);
            EXPECT_EQ(msg.command, QNT_VEC_DATA);
            EXPECT_TRUE(msg.addr == Addr());
            EXPECT_LE(msg.payload.size(), static_cast<size_t>(QNT_VEC_PIECE));
            got += msg.payload;
        }
        EXPECT_TRUE(got == expected);
    }
    EXPECT_TRUE(front.ProbeAnswered());
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, ACircuitEndsFromEitherSideAndItsHandleGoesStale)
{
    enum How
    {
        kFrontClose,
        kFrontRoute,
        kShutdown,
        kFrontGone,
    };
    struct Case
    {
        How how;
        int reason;
        bool close_sent; // the main server tells the front end
    };
    const Case cases[] = {
        // The client left: nothing goes back.
        {kFrontClose, QNT_CLOSE_REASON_REMOTE, false},
        // The front end reroutes the client.
        {kFrontRoute, QNT_CLOSE_REASON_ROUTE, false},
        // The application closes it and the front end is told.
        {kShutdown, QNT_CLOSE_REASON_APPLICATION, true},
        // The front end's connection is lost: its circuits go with it.
        {kFrontGone, QNT_CLOSE_REASON_REMOTE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        m_events = CircEvents{};
        qnt_tcpcontext* server = MainServer(ServerOptions{});
        RawFrontEnd front;
        ASSERT_TRUE(Attach(&front, server));
        qnt_circ_handle circ = Last();
        EXPECT_EQ(qnt_circ_set_user_value(circ, 42), circ.circ);
        EXPECT_EQ(qnt_circ_get_user_value(circ), 42);
        switch (c.how) {
        case kFrontClose:
            ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_CLOSE, "")));
            break;
        case kFrontRoute:
            ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_ROUTE_CLOSE, "")));
            break;
        case kShutdown:
            EXPECT_EQ(qnt_circ_shutdown(circ), QNT_OK);
            break;
        case kFrontGone:
            front.Close();
            break;
        }
        ASSERT_TRUE(PumpUntil([&] { return !m_events.closed.empty(); }));
        EXPECT_TRUE(qnt_circ_handle_equal(m_events.closed[0].first, circ));
        EXPECT_EQ(m_events.closed[0].second, c.reason);
        if (c.how != kFrontGone) {
            Msg msg = front.Probe();
            EXPECT_EQ(msg.command, QNT_VEC_CLOSE);
            EXPECT_EQ(msg.addr.remote_port, c.close_sent ? Addr().remote_port : 1);
        }
        // The stale handle is refused everywhere; a write names the serial that moved on.
        EXPECT_FALSE(qnt_circ_is_valid(circ));
        EXPECT_EQ(qnt_circ_write_raw(circ, "x", 1), QNT_E_CIRCUIT_SERIAL);
        EXPECT_EQ(qnt_circ_write_u16(circ, "x", 1), QNT_E_CIRCUIT_SERIAL);
        EXPECT_EQ(qnt_circ_shutdown(circ), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_circ_get_user_value(circ), 0);
        EXPECT_EQ(qnt_circ_set_user_value(circ, 1), nullptr);
        EXPECT_EQ(qnt_circ_get_conn_handle(circ).conn, nullptr);
        EXPECT_EQ(m_events.closed.size(), 1u);
        front.Close();
        qnt_tcpcontext_cleanup(server);
        PumpTimes(5);
    }
    // A handle of a context that is gone names no circuit at all.
    qnt_circ_handle stale = m_events.closed[0].first;
    EXPECT_FALSE(qnt_circ_is_valid(stale));
    EXPECT_EQ(qnt_circ_write_raw(stale, "x", 1), QNT_E_INVALID_ARGUMENT);
}

TEST_F(QntCircuitTest, AcceptsPassTheCircuitFilterAndTheWatchers)
{
    qnt_tcpcontext* server = MainServer(ServerOptions{});
    ASSERT_EQ(qnt_tcpcontext_add_circ_filter(server, "127.0.0.9", "255.255.255.255", 0), QNT_OK);
    ASSERT_EQ(qnt_tcpcontext_add_circ_filter(server, "127.0.0.0", "255.0.0.0", QNT_IPFILTER_ACCEPT), QNT_OK);
    qnt_tcpcontext_set_circ_hiwater_acceptwatcher(server, 2, CircHiwater);
    RawFrontEnd front;
    ASSERT_TRUE(Attach(&front, server));
    qnt_circ_handle first = Last();

    // A refused address gets CLOSE at once, and no watcher hears of it.
    Addr refused = Addr().Port(40002);
    refused.remote = Bytes({127, 0, 0, 9});
    ASSERT_TRUE(front.Send(Message(refused, QNT_VEC_ACCEPT, "")));
    Msg msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_CLOSE);
    EXPECT_TRUE(msg.addr == refused);
    EXPECT_EQ(m_events.accepted.size(), 1u);

    // The second circuit in use reaches the high-water mark 2; its refusal sends CLOSE.
    m_events.hiwater_result = -1;
    ASSERT_TRUE(front.Send(Message(Addr().Port(40003), QNT_VEC_ACCEPT, "")));
    msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_CLOSE);
    EXPECT_EQ(msg.addr.remote_port, 40003);
    EXPECT_EQ(m_events.hiwater_in_use, std::vector<int>{2});
    EXPECT_TRUE(m_events.closed.empty());
    EXPECT_FALSE(qnt_circ_is_valid(Last()));

    // A second ACCEPT for an address in use would hide its circuit: it is refused.
    ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_ACCEPT, "")));
    msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_CLOSE);
    EXPECT_TRUE(msg.addr == Addr());
    EXPECT_TRUE(qnt_circ_is_valid(first));

    int conns = 0;
    int circs = 0;
    EXPECT_EQ(qnt_tcpcontext_count(server, &conns, &circs), QNT_OK);
    EXPECT_EQ(circs, 1);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, TheHeartbeatRunsTimersAndClosesIdleCircuits)
{
    plat::testing::FakeClockScope clock;
    qnt_update_time();
    qnt_tcpcontext* server = MainServer(ServerOptions{});
    RawFrontEnd front;
    ASSERT_TRUE(Attach(&front, server));
    qnt_circ_handle circ = Last();
    time_t start = qnt_now();
    EXPECT_EQ(qnt_circ_set_timer(circ, 2, CircTimer), start);
    EXPECT_EQ(qnt_circ_set_timeout(circ.circ, 5), QNT_OK);

    // 20 heartbeats visit every one of 20 slots.
    auto second = [&](int s) {
        plat::testing::AdvanceFakeClock(1000);
        qnt_update_time();
        EXPECT_EQ(qnt_now(), start + s);
        PumpTimes(20);
    };
    second(1);
    EXPECT_TRUE(m_events.timers.empty());
    second(2);
    ASSERT_EQ(m_events.timers.size(), 1u);
    EXPECT_TRUE(qnt_circ_handle_equal(m_events.timers[0], circ));
    // Data 4 s in restarts the idle time.
    second(3);
    second(4);
    ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_DATA, Record16("hi"))));
    ASSERT_TRUE(PumpUntil([&] { return m_events.records.size() == 1; }));
    for (int s = 5; s <= 9; ++s)
        second(s);
    EXPECT_TRUE(m_events.closed.empty());
    EXPECT_EQ(m_events.timers.size(), 1u);
    second(10);
    ASSERT_EQ(m_events.closed.size(), 1u);
    EXPECT_EQ(m_events.closed[0].second, QNT_CLOSE_REASON_TIMEOUT);
    Msg msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_CLOSE);
    EXPECT_TRUE(msg.addr == Addr());
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, ASmallServerStillRunsItsCircuitTimers)
{
    // Fewer circuits than the twenty a beat divides by: one step per beat still visits them.
    plat::testing::FakeClockScope clock;
    qnt_update_time();
    ServerOptions options;
    options.circuits = 4;
    qnt_tcpcontext* server = MainServer(options);
    RawFrontEnd front;
    ASSERT_TRUE(Attach(&front, server));
    qnt_circ_handle circ = Last();
    qnt_circ_set_timer(circ, 1, CircTimer);
    plat::testing::AdvanceFakeClock(1000);
    qnt_update_time();
    PumpTimes(4);
    ASSERT_EQ(m_events.timers.size(), 1u);
    EXPECT_TRUE(qnt_circ_handle_equal(m_events.timers[0], circ));
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, AnOutgoingSwitchHoldsTheCircuitUntilItsOutcome)
{
    ServerOptions options;
    options.statebuf = 8;
    qnt_tcpcontext* server = MainServer(options);
    RawFrontEnd front;
    ASSERT_TRUE(Attach(&front, server));
    qnt_circ_handle circ = Last();
    int state_length = 0;
    char* state = qnt_circ_get_statebuf(circ, &state_length);
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state_length, 8);
    std::memcpy(state, "STATE123", 8);

    auto request = [&] {
        EXPECT_EQ(qnt_circ_switch(circ, 7001, "dat", 3), QNT_OK);
        Msg msg = front.Read();
        EXPECT_EQ(msg.command, QNT_VEC_SWITCH_REQUEST);
        EXPECT_TRUE(msg.addr == Addr());
        EXPECT_TRUE(msg.payload == U16(7001) + U32(8) + U32(3) + "STATE123dat");
    };
    request();
    // While transient the circuit takes no second switch, no writes and no shutdown.
    EXPECT_EQ(qnt_circ_switch(circ, 7001, "dat", 3), QNT_E_ALREADY_DONE);
    EXPECT_EQ(qnt_circ_write_u16(circ, "x", 1), QNT_E_CIRCUIT_TRANSIENT);
    EXPECT_EQ(qnt_circ_shutdown(circ), QNT_E_CIRCUIT_TRANSIENT);
    // Client data goes back to the front end as command 9, not to the application.
    ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_DATA, "xyz")));
    Msg msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_SWITCH_DATA);
    EXPECT_EQ(msg.payload, "xyz");
    EXPECT_TRUE(m_events.records.empty());

    // A failed switch keeps the client here; the outcome is confirmed with command 7.
    ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_SWITCH_RESULT_FORWARD, U16(2) + U16(7001) + U32(2) + "no")));
    msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_SWITCH_FINISH);
    EXPECT_TRUE(msg.payload == U16(2) + U16(7001) + U32(2) + "no");
    EXPECT_EQ(m_events.finished, std::vector<std::string>{"2:7001:no"});
    EXPECT_EQ(qnt_circ_write_raw(circ, "ok", 2), 2);
    msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_DATA);

    // A switch that succeeded ends the circuit here without its close watcher.
    request();
    ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_SWITCH_RESULT_FORWARD, U16(0) + U16(7001) + U32(0))));
    msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_SWITCH_FINISH);
    EXPECT_TRUE(msg.payload == U16(0) + U16(7001) + U32(0));
    EXPECT_EQ(m_events.finished.back(), "0:7001:");
    EXPECT_FALSE(qnt_circ_is_valid(circ));
    EXPECT_TRUE(m_events.closed.empty());

    // An outcome for a circuit that asked for nothing is ignored.
    ASSERT_TRUE(Accept(&front, Addr().Port(40009), 2));
    ASSERT_TRUE(front.Send(Message(Addr().Port(40009), QNT_VEC_SWITCH_RESULT_FORWARD, U16(0) + U16(7001) + U32(0))));
    EXPECT_TRUE(front.ProbeAnswered());
    EXPECT_TRUE(qnt_circ_is_valid(Last()));
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, ASwitchAskedForByTheReceiveCallbackPassesOnOnlyWhatFollowsTheRecord)
{
    qnt_tcpcontext* server = MainServer(ServerOptions{});
    RawFrontEnd front;
    ASSERT_TRUE(Attach(&front, server));
    m_events.switch_on_record = 7001;
    // Two records and half a third in one message; the first one asks for the switch.
    std::string rest = Record16("two") + Bytes({0, 5}) + "th";
    ASSERT_TRUE(front.Send(Message(Addr(), QNT_VEC_DATA, Record16("one") + rest)));
    Msg msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_SWITCH_REQUEST);
    // The record the application has taken does not travel again.
    msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_SWITCH_DATA);
    EXPECT_TRUE(msg.payload == rest);
    EXPECT_EQ(m_events.Records(), "one|");
    EXPECT_TRUE(front.ProbeAnswered());
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, DataHeldDuringASwitchWaitsForRoomAndGoesAheadOfTheFinish)
{
    ServerOptions options;
    options.wbuf = 16384;
    qnt_tcpcontext* server = MainServer(options);
    RawFrontEnd front;
    ASSERT_TRUE(Attach(&front, server));
    qnt_circ_handle moving = Last();
    const Addr other = Addr().Port(40002);
    ASSERT_TRUE(Accept(&front, other, 2));
    qnt_circ_handle filler = Last();
    qnt_conn_handle parent = qnt_circ_get_conn_handle(moving);
    ASSERT_EQ(qnt_circ_switch(moving, 7001, "", 0), QNT_OK);
    ASSERT_EQ(front.Read().command, QNT_VEC_SWITCH_REQUEST);

    // The send queue is filled and the client's data handed in before the heartbeat runs, so
    // that there is no room to pass the data on.
    std::string pad(QNT_VEC_PIECE, 'p');
    auto arrive_while_full = [&](const std::string& bytes) {
        for (int room = qnt_circ_get_write_space(filler); room > QNT_VEC_HEADER_SIZE;
             room = qnt_circ_get_write_space(filler)) {
            int n = room - QNT_VEC_HEADER_SIZE < QNT_VEC_PIECE ? room - QNT_VEC_HEADER_SIZE : QNT_VEC_PIECE;
            ASSERT_EQ(qnt_circ_write_raw(filler, pad.data(), n), n);
        }
        std::string message = Message(Addr(), QNT_VEC_DATA, bytes);
        qnt_vec_header header;
        qnt_vec_get_header(message.data(), &header);
        qnt_vec_server_recv_data(parent.conn, &header, message.data() + QNT_VEC_HEADER_SIZE);
        EXPECT_EQ(qnt_sbuf_len(&moving.circ->rbuf), static_cast<int>(bytes.size()));
    };
    // The first message after the filler the front end reads.
    auto after_filler = [&] {
        Msg msg = front.Read();
        while (msg.ok && msg.command == QNT_VEC_DATA && msg.addr == other)
            msg = front.Read();
        return msg;
    };

    // Nothing more arrives for the circuit: the heartbeat passes the data on once there is room.
    arrive_while_full("xyz");
    Msg msg = after_filler();
    EXPECT_EQ(msg.command, QNT_VEC_SWITCH_DATA);
    EXPECT_EQ(msg.payload, "xyz");

    // The outcome arrives while the data still waits: it stays unread, and the circuit with it.
    arrive_while_full("more");
    std::string outcome = Message(Addr(), QNT_VEC_SWITCH_RESULT_FORWARD, U16(0) + U16(7001) + U32(0));
    ASSERT_EQ(qnt_sbuf_push(&parent.conn->rbuf, outcome.data(), static_cast<int>(outcome.size())),
              static_cast<int>(outcome.size()));
    EXPECT_EQ(qnt_protocol_parser_vecmain_server(parent), QNT_OK);
    EXPECT_EQ(qnt_sbuf_len(&parent.conn->rbuf), static_cast<int>(outcome.size()));
    EXPECT_TRUE(qnt_circ_is_valid(moving));
    EXPECT_TRUE(m_events.finished.empty());
    // With room again the data goes first, then the finish ends the circuit.
    msg = after_filler();
    EXPECT_EQ(msg.command, QNT_VEC_SWITCH_DATA);
    EXPECT_EQ(msg.payload, "more");
    msg = front.Read();
    EXPECT_EQ(msg.command, QNT_VEC_SWITCH_FINISH);
    EXPECT_EQ(m_events.finished, std::vector<std::string>{"0:7001:"});
    EXPECT_FALSE(qnt_circ_is_valid(moving));
    EXPECT_TRUE(m_events.closed.empty());
    EXPECT_TRUE(qnt_circ_is_valid(filler));
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, AnIncomingSwitchIsAnsweredWithItsResult)
{
    struct Case
    {
        std::string state;
        int callback_result;
        bool callback_closes; // the callback closes the new circuit itself
        bool address_taken;   // a circuit with the same address fields exists
        int result;
    };
    const Case cases[] = {
        // The state fills the new circuit's state buffer and the callback takes the client.
        {"STATE123", 0, false, false, QNT_VEC_SWITCH_OK},
        // A state of another length than the context's state buffers is refused.
        {"STAT", 0, false, false, QNT_VEC_SWITCH_BAD_STATE},
        // The callback refuses the client.
        {"STATE123", -1, false, false, QNT_VEC_SWITCH_REFUSED},
        // The callback closes the circuit yet answers 0: nobody here has the client.
        {"STATE123", 0, true, false, QNT_VEC_SWITCH_REFUSED},
        // No circuit can be had for an address in use.
        {"STATE123", 0, false, true, QNT_VEC_SWITCH_NO_CIRCUIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_events = CircEvents{};
        m_events.switch_result = c.callback_result;
        m_events.close_on_switch = c.callback_closes;
        ServerOptions options;
        options.statebuf = 8;
        qnt_tcpcontext* server = MainServer(options);
        RawFrontEnd front;
        ASSERT_TRUE(Attach(&front, server, Addr().Port(c.address_taken ? 40005 : 39999)));
        Addr arriving = Addr().Port(40005);
        std::string payload = U16(7002) + U32(static_cast<uint32_t>(c.state.size())) + U32(4) + c.state + "data";
        ASSERT_TRUE(front.Send(Message(arriving, QNT_VEC_SWITCH, payload)));
        Msg msg = front.Read();
        EXPECT_EQ(msg.command, QNT_VEC_SWITCH_RESULT);
        EXPECT_TRUE(msg.addr == arriving);
        EXPECT_TRUE(msg.payload == U16(c.result) + U16(7002) + U32(4) + "data");
        int conns = 0;
        int circs = 0;
        qnt_tcpcontext_count(server, &conns, &circs);
        // Only an accepted switch leaves a second circuit.
        EXPECT_EQ(circs, c.result == QNT_VEC_SWITCH_OK ? 2 : 1);
        bool called = c.result == QNT_VEC_SWITCH_OK || c.result == QNT_VEC_SWITCH_REFUSED;
        EXPECT_EQ(m_events.switched_in.size(), called ? 1u : 0u);
        if (c.result == QNT_VEC_SWITCH_OK) {
            EXPECT_EQ(m_events.switched_in[0], "7002:data:STATE123");
            // The switch is done: nothing is answered, the circuit stays and carries data.
            ASSERT_TRUE(front.Send(Message(arriving, QNT_VEC_SWITCH_DONE, U16(7002) + U32(0))));
            EXPECT_TRUE(front.ProbeAnswered());
            ASSERT_TRUE(front.Send(Message(arriving, QNT_VEC_DATA, Record16("hello"))));
            ASSERT_TRUE(PumpUntil([&] { return m_events.records.size() == 1; }));
            EXPECT_EQ(m_events.records[0], "hello");
        }
        EXPECT_TRUE(m_events.closed.empty());
        front.Close();
        qnt_tcpcontext_cleanup(server);
        PumpTimes(5);
    }
}

TEST_F(QntCircuitTest, HostileHeaderBytesNeverOverrunTheMainServer)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool closes; // the main server ends the front end's connection
    };
    Addr a;
    const Case cases[] = {
        // A wrong magic or version ends the connection's parse with a protocol error.
        {"magic", Message(a, QNT_VEC_DATA, "x", 1908), true},
        {"version 3", Message(a, QNT_VEC_DATA, "x", 1909, 3), true},
        // A content length the receive queue can never hold.
        {"too long", Message(a, QNT_VEC_DATA, std::string(5000, 'x')).substr(0, 100), true},
        // Switch payloads whose inner lengths pass the payload are ignored.
        {"switch lengths", Message(a.Port(40005), QNT_VEC_SWITCH, U16(1) + U32(0xffffffffu) + U32(8) + "12345678"),
         false},
        {"switch short", Message(a.Port(40005), QNT_VEC_SWITCH, U16(1) + U32(0)), false},
        {"result lengths", Message(a, QNT_VEC_SWITCH_RESULT_FORWARD, U16(0) + U16(1) + U32(0xfffffff0u) + "x"), false},
        {"result short", Message(a, QNT_VEC_SWITCH_RESULT_FORWARD, U16(0)), false},
        {"done lengths", Message(a, QNT_VEC_SWITCH_DONE, U16(1) + U32(9)), false},
        {"done short", Message(a, QNT_VEC_SWITCH_DONE, "x"), false},
        // Commands only a main server sends, and unknown ones, are skipped.
        {"command 3", Message(a, QNT_VEC_SWITCH_REQUEST, U16(1) + U32(0) + U32(0)), false},
        {"command 77", Message(a, 77, "whatever"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_events = CircEvents{};
        ServerOptions options;
        options.rbuf = 4096;
        options.statebuf = 8;
        qnt_tcpcontext* server = MainServer(options);
        RawFrontEnd front;
        ASSERT_TRUE(Attach(&front, server));
        // Sent in two parts: a header cut short waits for the rest.
        ASSERT_TRUE(front.Send(c.bytes.substr(0, 7)));
        PumpTimes(5);
        ASSERT_TRUE(front.Send(c.bytes.substr(7)));
        if (c.closes) {
            EXPECT_TRUE(front.WaitClosed());
            ASSERT_EQ(m_events.closed.size(), 1u);
            EXPECT_EQ(m_events.closed[0].second, QNT_CLOSE_REASON_REMOTE);
        } else {
            EXPECT_TRUE(front.ProbeAnswered());
            EXPECT_TRUE(qnt_circ_is_valid(Last()));
            int conns = 0;
            int circs = 0;
            qnt_tcpcontext_count(server, &conns, &circs);
            EXPECT_EQ(circs, 1);
        }
        front.Close();
        qnt_tcpcontext_cleanup(server);
        PumpTimes(5);
    }
}

TEST_F(QntCircuitTest, AFrontEndSpeaksOnlyForItsOwnClients)
{
    qnt_tcpcontext* server = MainServer(ServerOptions{});
    RawFrontEnd owner;
    RawFrontEnd other;
    ASSERT_TRUE(Attach(&owner, server));
    qnt_circ_handle circ = Last();
    int64_t accepts = server->counters.accept_syscall;
    ASSERT_TRUE(other.Connect(m_port));
    ASSERT_TRUE(PumpUntil([&] { return server->counters.accept_syscall > accepts; }));

    // Data and a close naming the owner's client, from another front end, find no circuit.
    ASSERT_TRUE(other.Send(Message(Addr(), QNT_VEC_DATA, Record16("forged"))));
    Msg msg = other.Read();
    EXPECT_EQ(msg.command, QNT_VEC_CLOSE);
    EXPECT_TRUE(msg.addr == Addr());
    ASSERT_TRUE(other.Send(Message(Addr(), QNT_VEC_CLOSE, "")));
    EXPECT_TRUE(other.ProbeAnswered());
    EXPECT_TRUE(m_events.records.empty());
    EXPECT_TRUE(m_events.closed.empty());
    EXPECT_TRUE(qnt_circ_is_valid(circ));

    // The owner's partial record stays queued, as the circuit dump shows.
    ASSERT_TRUE(owner.Send(Message(Addr(), QNT_VEC_DATA, Bytes({0, 5}) + "ab")));
    EXPECT_TRUE(owner.ProbeAnswered());
    m_log.Take();
    qnt_circ_show_stat(server);
    std::string dump = m_log.Take();
    EXPECT_NE(dump.find("qnt_circ_show_stat:\nserial:" + std::to_string(circ.serial) +
                        " remote_port:40001 buf_use:4 last_access:"),
              std::string::npos);
    EXPECT_NE(dump.find("Buffer:\n00 05 61 62 \n"), std::string::npos);
    qnt_tcpcontext_cleanup(server);
}

// The front end of the library between plain clients and the main server.
int FrontAccept(qnt_conn_handle client)
{
    return qnt_vecp_register(client);
}

int FrontClose(qnt_conn_handle client, int)
{
    qnt_vecp_unregister(client);
    return 0;
}

TEST_F(QntCircuitTest, ClientsTalkThroughTheFrontEndToTheMainServer)
{
    ServerOptions options;
    options.circ_rbuf = 32768;
    qnt_tcpcontext* server = MainServer(options);
    int server_port = m_port;
    qnt_tcpcontext* link = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 200000, 200000, 600, 0, 0, 1, 1, 0);
    qnt_tcpcontext* front = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 65536, 65536, 600, 0, 0, 0, 1, 0);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(front, nullptr);
    qnt_tcpcontext_set_conn_parser(link, qnt_vecp_parser, nullptr);
    qnt_tcpcontext_set_conn_parser(front, qnt_vecp_send_data, nullptr);
    qnt_tcpcontext_set_conn_acceptwatcher(front, FrontAccept);
    qnt_tcpcontext_set_conn_closewatcher(front, FrontClose);
    qnt_conn_handle upstream = qnt_tcpcontext_connect(link, "127.0.0.1", server_port);
    ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writable(upstream) > 0; }));
    ASSERT_EQ(qnt_vecp_init(front, upstream), QNT_OK);

    int front_port = LocalPort(front->listen_socket);
    RawPeer clients[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(clients[i].Connect(front_port));
        ASSERT_TRUE(PumpUntil([&] { return m_events.accepted.size() == static_cast<size_t>(i + 1); }));
    }
    qnt_circ_handle circs[2] = {m_events.accepted[0], m_events.accepted[1]};
    for (int i = 0; i < 2; ++i) {
        unsigned char address[4];
        int port = 0;
        EXPECT_EQ(qnt_circ_get_remote_ipv4(circs[i], address, &port), 4);
        EXPECT_EQ(port, LocalPort(static_cast<int>(clients[i].Socket())));
        char text[32];
        EXPECT_GT(qnt_circ_remote_addr_string(circs[i], text, sizeof(text)), 0);
        EXPECT_EQ(std::string(text), "127.0.0.1:" + std::to_string(port));
        EXPECT_EQ(qnt_circ_remote_addr_string(circs[i], text, 31), QNT_E_TOO_SHORT);
    }

    // Records both ways; a record of several pieces arrives whole.
    ASSERT_TRUE(clients[0].Send(Record16("hello")));
    std::string long_record(20000, 'L');
    ASSERT_TRUE(clients[1].Send(Record16(long_record)));
    ASSERT_TRUE(PumpUntil([&] { return m_events.records.size() == 2; }));
    EXPECT_EQ(m_events.records[0], "hello");
    EXPECT_TRUE(m_events.records[1] == long_record);
    EXPECT_EQ(qnt_circ_write_u16(circs[0], "world", 5), 7);
    EXPECT_EQ(clients[0].Receive(7), Record16("world"));

    // Listings show the circuits of the main server's connection, newest first.
    qnt_circ_handle listed[4];
    conn_t* parent = qnt_circ_get_conn_handle(circs[0]).conn;
    ASSERT_EQ(qnt_conn_get_circ_list(parent, listed, 4), 2);
    EXPECT_TRUE(qnt_circ_handle_equal(listed[0], circs[1]));
    EXPECT_EQ(qnt_conn_get_circ_list(upstream.conn, listed, 4), QNT_E_INVALID_ARGUMENT);
    std::vector<char> listing(8192);
    ASSERT_EQ(qnt_list_connections(listing.data(), static_cast<int>(listing.size())), QNT_OK);
    std::string text(listing.data());
    EXPECT_NE(text.find("type=listen_circ"), std::string::npos);
    EXPECT_NE(text.find("type=circ,r=0,rem=127.0.0.1:" +
                        std::to_string(LocalPort(static_cast<int>(clients[0].Socket()))) + ",loc=127.0.0.1:"),
              std::string::npos);

    // The main server closes one client; the other leaves by itself.
    EXPECT_EQ(qnt_circ_shutdown(circs[1]), QNT_OK);
    EXPECT_TRUE(clients[1].WaitClosed());
    clients[0].Close();
    ASSERT_TRUE(PumpUntil([&] { return m_events.closed.size() == 2; }));
    EXPECT_EQ(m_events.closed[0].second, QNT_CLOSE_REASON_APPLICATION);
    EXPECT_EQ(m_events.closed[1].second, QNT_CLOSE_REASON_REMOTE);
    EXPECT_TRUE(qnt_circ_handle_equal(m_events.closed[1].first, circs[0]));
    EXPECT_FALSE(qnt_circ_is_valid(circs[0]));
    qnt_tcpcontext_cleanup(front);
    qnt_tcpcontext_cleanup(link);
    qnt_tcpcontext_cleanup(server);
}

TEST_F(QntCircuitTest, AClientTheFrontEndCannotRememberIsClosedOnTheMainServer)
{
    RawFrontEnd server;
    int port = server.Listen();
    ASSERT_GT(port, 0);
    qnt_tcpcontext* link = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 65536, 65536, 600, 0, 0, 1, 1, 0);
    qnt_tcpcontext* front = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 65536, 65536, 600, 0, 0, 0, 1, 0);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(front, nullptr);
    qnt_tcpcontext_set_conn_parser(link, qnt_vecp_parser, nullptr);
    qnt_tcpcontext_set_conn_parser(front, qnt_vecp_send_data, nullptr);
    qnt_tcpcontext_set_conn_acceptwatcher(front, FrontAccept);
    qnt_tcpcontext_set_conn_closewatcher(front, FrontClose);
    qnt_conn_handle upstream = qnt_tcpcontext_connect(link, "127.0.0.1", port);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writable(upstream) > 0; }));
    ASSERT_EQ(qnt_vecp_init(front, upstream), QNT_OK);
    // Its address search is gone, so the front end cannot remember the next client.
    qnt_search_cleanup_all();
    RawPeer client;
    ASSERT_TRUE(client.Connect(LocalPort(front->listen_socket)));
    Msg accept = server.Read();
    EXPECT_EQ(accept.command, QNT_VEC_ACCEPT);
    // The circuit the ACCEPT made would never hear from the client: CLOSE follows.
    Msg close = server.Read();
    EXPECT_EQ(close.command, QNT_VEC_CLOSE);
    EXPECT_TRUE(close.addr == accept.addr);
    EXPECT_TRUE(client.WaitClosed());
    qnt_tcpcontext_cleanup(front);
    qnt_tcpcontext_cleanup(link);
}

TEST_F(QntCircuitTest, TheFrontEndRefusesWhatOnlyAFrontEndSends)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool closes;
    };
    Addr a;
    const Case cases[] = {
        // A bad magic, a bad version or an ACCEPT from the server is a protocol error.
        {"magic", Message(a, QNT_VEC_DATA, "x", 77), true},
        {"version", Message(a, QNT_VEC_DATA, "x", 1909, 1), true},
        {"accept", Message(a, QNT_VEC_ACCEPT, ""), true},
        // Data or a close for a client it does not know is only logged.
        {"unknown data", Message(a, QNT_VEC_DATA, "x"), false},
        {"unknown close", Message(a, QNT_VEC_CLOSE, ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawFrontEnd server;
        int port = server.Listen();
        ASSERT_GT(port, 0);
        qnt_tcpcontext* link = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 65536, 65536, 600, 0, 0, 1, 1, 0);
        ASSERT_NE(link, nullptr);
        qnt_tcpcontext_set_conn_parser(link, qnt_vecp_parser, nullptr);
        qnt_conn_handle upstream = qnt_tcpcontext_connect(link, "127.0.0.1", port);
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writable(upstream) > 0; }));
        ASSERT_EQ(qnt_vecp_init(link, upstream), QNT_OK);
        m_log.Take();
        ASSERT_TRUE(server.Send(c.bytes));
        if (c.closes) {
            EXPECT_TRUE(PumpUntil([&] { return !qnt_conn_is_valid(upstream); }));
        } else {
            ASSERT_TRUE(PumpUntil([&] { return m_log.Lines().size() >= 2; }));
            EXPECT_NE(m_log.Take().find("vecp: cannot find client connection\n"), std::string::npos);
            EXPECT_TRUE(qnt_conn_is_valid(upstream));
        }
        qnt_tcpcontext_cleanup(link);
        PumpTimes(5);
    }
}

} // namespace qnt_circuit_test_cases
