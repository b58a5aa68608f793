#include "client/net/transport/qnt_switch.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_circ.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_vec.h"
#include "platform/testing/clock.h"
#include "platform/testing/crt.h"
#include "platform/testing/winsock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qnt_switch_test_cases {

using namespace qnt_test;

std::string EntryText(const switchent_t& entry)
{
    return std::to_string(entry.address[0]) + "." + std::to_string(entry.address[1]) + "." +
           std::to_string(entry.address[2]) + "." + std::to_string(entry.address[3]) + ":" + std::to_string(entry.port);
}

switchent_t Entry(int port, int state = QNT_SWITCH_NOT_CONNECTED)
{
    switchent_t entry{};
    entry.address[0] = 127;
    entry.address[3] = 1;
    entry.address_len = 4;
    entry.port = static_cast<uint16_t>(port);
    entry.state = state;
    return entry;
}

class QntSwitchTableTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_transport.Started(), QNT_OK); }
    void TearDown() override { plat::testing::ResetWinsockSteering(); }

    QntTransport m_transport;
    QntLogLines m_log;
    talveri::test::ScratchFolder m_folder;
};

TEST_F(QntSwitchTableTest, ReadsServerLinesAndSkipsBadOnes)
{
    plat::testing::FailResolverName("no.such.backend", WSAHOST_NOT_FOUND);
    ASSERT_TRUE(plat::testing::AddResolverEntry("backend-a", "127.0.0.5"));
    const std::string name99(99, 'n');
    const std::string name100(100, 'n');
    ASSERT_TRUE(plat::testing::AddResolverEntry(name99.c_str(), "127.0.0.6"));
    ASSERT_TRUE(plat::testing::AddResolverEntry(name100.c_str(), "127.0.0.7"));
    // "server1=127.0.0.1,7001," padded to a length; the third field is not read.
    auto padded = [](size_t length) {
        std::string line = "server1=127.0.0.1,7001,";
        return line + std::string(length - line.size(), 'x');
    };
    struct Case
    {
        const char* what;
        std::string text;
        int capacity;
        int result;
        std::vector<std::string> entries;
        std::string log; // "@" stands for the file's path
    };
    const Case cases[] = {
        // Comments and one-character lines are skipped; the name's case does not matter.
        {"comment", "# back ends\nx\nServer1=127.0.0.1,7001\n", 8, QNT_OK, {"127.0.0.1:7001"}, ""},
        {"any case",
         "SERVERb=10.0.0.1,80\r\nserver=10.0.0.2,81\r\nsErVeR77=backend-a,65535\n",
         8,
         QNT_OK,
         {"10.0.0.1:80", "10.0.0.2:81", "127.0.0.5:65535"},
         ""},
        // Another name stops the reading.
        {"bad name",
         "server1=10.0.0.1,1\nclient=10.0.0.2,2\nserver3=10.0.0.3,3\n",
         8,
         QNT_E_BAD_STRING,
         {"10.0.0.1:1"},
         "sw: switchtable_read: bad parameter name: client\n"},
        // A buffer of 3 holds two entries.
        {"full",
         "server1=10.0.0.1,1\nserver2=10.0.0.2,2\nserver3=10.0.0.3,3\n",
         3,
         QNT_E_FULL,
         {"10.0.0.1:1", "10.0.0.2:2"},
         "sw: @:3: switchtable buffer full\n"},
        // Malformed lines are skipped and the reading goes on; the first error is the result.
        {"one field",
         "server1=10.0.0.1\nserver2=10.0.0.2,2\n",
         8,
         QNT_E_BAD_STRING,
         {"10.0.0.2:2"},
         "sw: @:1 bad format\n"},
        {"no such host",
         "server1=no.such.backend,7000\nserver2=backend-a,7001\n",
         8,
         QNT_E_BAD_STRING,
         {"127.0.0.5:7001"},
         "sw: @:1: bad IP address: no.such.backend\n"},
        {"empty address", "server1=,7000\n", 8, QNT_E_BAD_STRING, {}, "sw: @:1: bad IP address: \n"},
        // An address of 99 characters is read, a longer one is refused even when it resolves.
        {"address length",
         "server1=" + name99 + ",7001\nserver2=" + name100 + ",7002\n",
         8,
         QNT_E_BAD_STRING,
         {"127.0.0.6:7001"},
         "sw: @:2: bad IP address: " + name100 + "\n"},
        {"port 0", "server1=127.0.0.1,0\n", 8, QNT_E_BAD_STRING, {}, "sw: @:1: bad port number: 0\n"},
        {"port range", "server1=127.0.0.1,65536\n", 8, QNT_E_BAD_STRING, {}, "sw: @:1: bad port number: 65536\n"},
        {"port text", "server1=127.0.0.1,70x\n", 8, QNT_E_BAD_STRING, {}, "sw: @:1: bad port number: 70x\n"},
        // A line of 32767 characters is read; longer ones are skipped whole, and counted.
        {"long lines",
         padded(32767) + "\n" + padded(32768) + "\n" + padded(100000) + "\nserver4=10.0.0.4,4\n",
         8,
         QNT_E_BAD_STRING,
         {"127.0.0.1:7001", "10.0.0.4:4"},
         "sw: @:2: line longer than 32767 characters, skipped\nsw: @:3: line longer than 32767 characters, "
         "skipped\n"},
    };
    int files = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = "table" + std::to_string(files++) + ".txt";
        m_folder.Write(name, c.text);
        std::string path = m_folder / name;
        std::vector<switchent_t> entries(static_cast<size_t>(c.capacity));
        int count = c.capacity;
        m_log.Take();
        EXPECT_EQ(switchtable_read(path.c_str(), entries.data(), &count), c.result);
        std::vector<std::string> read;
        for (int i = 0; i < count; ++i) {
            read.push_back(EntryText(entries[static_cast<size_t>(i)]));
            EXPECT_EQ(entries[static_cast<size_t>(i)].address_len, 4);
            EXPECT_EQ(entries[static_cast<size_t>(i)].state, QNT_SWITCH_NOT_CONNECTED);
            EXPECT_EQ(entries[static_cast<size_t>(i)].conn.conn, nullptr);
        }
        EXPECT_EQ(read, c.entries);
        std::string log = c.log;
        for (size_t at = log.find('@'); at != std::string::npos; at = log.find('@'))
            log.replace(at, 1, path);
        std::string got = m_log.Take();
        if (log.empty())
            EXPECT_EQ(got.find("sw: "), std::string::npos) << got;
        else
            EXPECT_NE(got.find(log), std::string::npos) << got;
    }
    int count = 4;
    switchent_t entries[4];
    EXPECT_EQ(switchtable_read((m_folder / "missing.txt").c_str(), entries, &count), QNT_E_FILE_ACCESS);
}

TEST_F(QntSwitchTableTest, DumpNamesEveryEntry)
{
    switchent_t entries[3] = {Entry(7001), Entry(7002), Entry(7003)};
    const unsigned char ipv6[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    std::memcpy(entries[1].address, ipv6, sizeof(ipv6));
    entries[1].address_len = 16;
    entries[2].address_len = 7;
    qnt_switchtable_dump(entries, 3);
    EXPECT_EQ(m_log.Take(), "entry 0 ipv4=127.0.0.1 port=7001\n"
                            "entry 1 ipv6=2001:db8:0:0:0:0:0:1 port=7002\n"
                            "entry 2 bad IP address: corrupted info\n");
}

// A switch that is never polled: its entries keep the states a test gives them.
class QntSwitchPolicyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        m_front = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 4096, 4096, 600, 0, 0, 0, 1, 0);
        m_back = qnt_tcpcontext_create(0, "0.0.0.0", 0, 4, 4096, 4096, 600, 0, 0, 1, 1, 0);
        ASSERT_NE(m_front, nullptr);
        ASSERT_NE(m_back, nullptr);
    }
    void TearDown() override
    {
        qnt_switchcontext_destroy(m_sw);
        qnt_tcpcontext_cleanup(m_front);
        qnt_tcpcontext_cleanup(m_back);
        plat::testing::ResetRand();
    }

    // A, B and C on ports 7001 to 7003 with the given states.
    void Make(int policy, int a, int b, int c)
    {
        qnt_switchcontext_destroy(m_sw);
        switchent_t entries[3] = {Entry(7001, a), Entry(7002, b), Entry(7003, c)};
        m_sw = qnt_switchcontext_create(entries, 3, m_front, m_back, 1024, policy);
        ASSERT_NE(m_sw, nullptr);
    }

    // The ports of the next n choices, 0 for none.
    std::vector<int> Choose(int n)
    {
        std::vector<int> ports;
        for (int i = 0; i < n; ++i) {
            switchent_t* entry = qnt_switch_choose_backend(m_sw);
            ports.push_back(entry ? entry->port : 0);
        }
        return ports;
    }

    QntTransport m_transport;
    QntLogLines m_log;
    qnt_tcpcontext* m_front = nullptr;
    qnt_tcpcontext* m_back = nullptr;
    qnt_switchcontext* m_sw = nullptr;
};

TEST_F(QntSwitchPolicyTest, PoliciesChooseAsTheyAreDescribed)
{
    constexpr int kOn = QNT_SWITCH_ONLINE;
    constexpr int kOff = QNT_SWITCH_OFFLINE;
    // The first entry, whatever its state (the accept then refuses an offline one).
    Make(QNT_SWITCH_POLICY_FIRST, kOff, kOn, kOn);
    EXPECT_EQ(Choose(2), (std::vector<int>{7001, 7001}));
    // Round robin skips B, which is offline.
    Make(QNT_SWITCH_POLICY_ROUND_ROBIN, kOn, kOff, kOn);
    EXPECT_EQ(Choose(5), (std::vector<int>{7001, 7003, 7001, 7003, 7001}));
    // Random: rand() mod n + 1 picks among the online entries, newest first (C, then A). From
    // seed 99 rand() gives 361, 23235, 20319, 25409, 14190, 7327, 21586, 4629: an odd value
    // picks the second online entry (A), an even one the first (C), so B is never chosen.
    Make(QNT_SWITCH_POLICY_RANDOM, kOn, kOff, kOn);
    plat::testing::SetRandSeed(99);
    EXPECT_EQ(Choose(8), (std::vector<int>{7001, 7001, 7001, 7001, 7003, 7001, 7003, 7001}));
    // With nothing online there is no choice.
    Make(QNT_SWITCH_POLICY_RANDOM, kOff, QNT_SWITCH_CONNECTING, QNT_SWITCH_NOT_CONNECTED);
    EXPECT_EQ(Choose(1), std::vector<int>{0});
    Make(QNT_SWITCH_POLICY_ROUND_ROBIN, kOff, QNT_SWITCH_CONNECTING, QNT_SWITCH_NOT_CONNECTED);
    EXPECT_EQ(Choose(1), std::vector<int>{0});
}

TEST_F(QntSwitchPolicyTest, AFailedCreationLeavesTheContextsAsTheyWere)
{
    switchent_t entry = Entry(7001);
    // No entry, no side queue size, no context.
    EXPECT_EQ(qnt_switchcontext_create(&entry, 0, m_front, m_back, 1024, 0), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_NEED_ARRAY);
    EXPECT_EQ(qnt_switchcontext_create(&entry, 1, m_front, m_back, 0, 0), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_NEED_ARRAY);
    EXPECT_EQ(qnt_switchcontext_create(&entry, 1, nullptr, m_back, 1024, 0), nullptr);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(m_front->parser, nullptr);
    EXPECT_EQ(m_front->switch_record, nullptr);
    EXPECT_EQ(m_back->parser, nullptr);
    // Nothing was left behind: the full set can be made afterwards.
    Make(QNT_SWITCH_POLICY_FIRST, 0, 0, 0);
    EXPECT_EQ(m_front->parser, qnt_switch_frontend_parser);
    EXPECT_EQ(m_front->acceptwatcher, frontend_acceptwatcher);
    EXPECT_EQ(m_back->parser, qnt_switch_backend_parser);
    EXPECT_EQ(m_front->switch_record, m_sw);
    EXPECT_EQ(m_back->switch_record, m_sw);
}

// A main server of circuits and what its callbacks saw.
struct MainServer
{
    qnt_tcpcontext* context = nullptr;
    int port = 0;
    std::vector<qnt_circ_handle> accepted;
    std::vector<std::string> records;
    std::vector<int> closed;              // reasons
    std::vector<std::string> switched_in; // "origin:data:state"
    std::vector<std::string> finished;    // "result:target:data"
};

std::vector<MainServer*> g_main_servers;

MainServer* ServerOf(qnt_circ_handle handle)
{
    qnt_tcpcontext* context = qnt_circ_get_tcpcontext(handle.circ);
    for (MainServer* server : g_main_servers) {
        if (server->context == context)
            return server;
    }
    ADD_FAILURE() << "a circuit of no main server";
    static MainServer nobody;
    return &nobody;
}

int MainReceive(qnt_circ_handle handle, const char* data, int length)
{
    ServerOf(handle)->records.emplace_back(data, static_cast<size_t>(length));
    return 0;
}

int MainAccept(qnt_circ_handle handle)
{
    ServerOf(handle)->accepted.push_back(handle);
    return 0;
}

int MainClose(qnt_circ_handle handle, int reason)
{
    ServerOf(handle)->closed.push_back(reason);
    return 0;
}

int MainSwitchIn(qnt_circ_handle handle, int origin, const char* data, int length)
{
    int state_length = 0;
    char* state = qnt_circ_get_statebuf(handle, &state_length);
    ServerOf(handle)->switched_in.push_back(std::to_string(origin) + ":" +
                                            std::string(data, static_cast<size_t>(length)) + ":" +
                                            std::string(state, static_cast<size_t>(state_length)));
    return 0;
}

int MainSwitchFinish(qnt_circ_handle handle, int result, int target, const char* data, int length)
{
    ServerOf(handle)->finished.push_back(std::to_string(result) + ":" + std::to_string(target) + ":" +
                                         std::string(data, static_cast<size_t>(length)));
    return 0;
}

std::string Message(const qnt_vec_addr& addr, int command, const std::string& payload)
{
    std::string bytes(QNT_VEC_HEADER_SIZE, '\0');
    qnt_vec_put_header(bytes.data(), &addr, command, static_cast<int>(payload.size()));
    return bytes + payload;
}

std::string U16(int value)
{
    return Bytes({(value >> 8) & 255, value & 255});
}

// A back end on plain sockets that speaks the header protocol to the switch.
class RawBackEnd : public RawPeer
{
public:
    struct Msg
    {
        bool ok = false;
        qnt_vec_header header{};
        std::string payload;
    };
    Msg Read()
    {
        Msg msg;
        std::string head = Receive(QNT_VEC_HEADER_SIZE);
        if (head.size() < QNT_VEC_HEADER_SIZE)
            return msg;
        qnt_vec_get_header(head.data(), &msg.header);
        size_t length = static_cast<size_t>(msg.header.length);
        msg.payload = length ? Receive(length) : std::string();
        msg.ok = msg.header.magic == QNT_VEC_MAGIC && msg.payload.size() == length;
        return msg;
    }
};

// Two main servers behind a switch on 127.0.0.1, on the fake clock.
class QntSwitchServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        // Every wait moves the clock a little, so that the switch's task gets to run.
        plat::testing::SetFakeClockAutoAdvance(50);
        g_main_servers = {&m_m1, &m_m2};
        StartMainServer(&m_m1);
        StartMainServer(&m_m2);
        m_front = qnt_tcpcontext_create(1, "127.0.0.1", 0, 8, 65536, 65536, 600, 0, 0, 0, 1, 0);
        m_back = qnt_tcpcontext_create(0, "0.0.0.0", 0, 4, 262144, 262144, 600, 0, 0, 1, 1, 0);
        ASSERT_NE(m_front, nullptr);
        ASSERT_NE(m_back, nullptr);
        m_front_port = LocalPort(m_front->listen_socket);
    }
    void TearDown() override
    {
        qnt_switchcontext_destroy(m_sw);
        qnt_tcpcontext_cleanup(m_front);
        qnt_tcpcontext_cleanup(m_back);
        qnt_tcpcontext_cleanup(m_m1.context);
        qnt_tcpcontext_cleanup(m_m2.context);
        PumpTimes(5);
        g_main_servers.clear();
    }

    void StartMainServer(MainServer* server)
    {
        server->context = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 262144, 262144, 600, 0, 0, 0, 1, 8);
        ASSERT_NE(server->context, nullptr);
        ASSERT_EQ(qnt_vec_init_mainserv(server->context, 16, 4096), QNT_OK);
        qnt_tcpcontext_set_conn_parser(server->context, qnt_protocol_parser_vecmain_server, nullptr);
        qnt_tcpcontext_set_circ_parser(server->context, qnt_circ_parser_u16, MainReceive);
        qnt_tcpcontext_set_circ_acceptwatcher(server->context, MainAccept);
        qnt_tcpcontext_set_circ_closewatcher(server->context, MainClose);
        qnt_tcpcontext_set_switch_callback(server->context, MainSwitchIn);
        qnt_tcpcontext_set_switch_finish_callback(server->context, MainSwitchFinish);
        server->port = LocalPort(server->context->listen_socket);
    }

    // The switch over these back-end ports, with every back end online.
    void Open(int policy, const std::vector<int>& ports)
    {
        std::vector<switchent_t> entries;
        for (int port : ports)
            entries.push_back(Entry(port));
        m_sw =
            qnt_switchcontext_create(entries.data(), static_cast<int>(entries.size()), m_front, m_back, 65536, policy);
        ASSERT_NE(m_sw, nullptr);
    }
    bool AllOnline()
    {
        return Pump([&] {
            for (int i = 0; i < qnt_get_array_usenum(m_sw->entry_array); ++i) {
                if (At(i)->state != QNT_SWITCH_ONLINE)
                    return false;
            }
            return true;
        });
    }

    switchent_t* At(int i) { return static_cast<switchent_t*>(qnt_get_array_object_by_index(m_sw->entry_array, i)); }

    // Polls with the fake clock one millisecond further each time, so that the switch's task
    // runs on every poll.
    static bool Pump(const std::function<bool()>& done, int bound_ms = 5000)
    {
        return PumpUntil(
            [&] {
                if (done())
                    return true;
                plat::testing::AdvanceFakeClock(1);
                return false;
            },
            bound_ms);
    }
    static void PumpPolls(int n)
    {
        int polls = 0;
        Pump([&] { return polls++ >= n; });
    }

    // A client connected and placed on a main server.
    bool Place(RawPeer* client, MainServer* server)
    {
        size_t before = server->accepted.size();
        return client->Connect(m_front_port) && Pump([&] { return server->accepted.size() > before; });
    }

    qnt_vec_addr AddrOf(const RawPeer& client) const
    {
        unsigned char loopback[4] = {127, 0, 0, 1};
        qnt_vec_addr addr{};
        qnt_vec_make_addr(loopback, 4, LocalPort(static_cast<int>(client.Socket())), loopback, 4, m_front_port, &addr);
        return addr;
    }

    static qnt_circ_handle OnlyCircuit(const MainServer& server)
    {
        qnt_circ_serial pairs[4];
        EXPECT_EQ(qnt_tcpcontext_get_circ_list(server.context, pairs, 4), 1);
        return qnt_circ_handle{pairs[0].circ, pairs[0].serial, 0};
    }

    plat::testing::FakeClockScope m_clock; // before the transport, which reads it at its start
    QntTransport m_transport;
    QntLogLines m_log;
    MainServer m_m1;
    MainServer m_m2;
    qnt_tcpcontext* m_front = nullptr;
    qnt_tcpcontext* m_back = nullptr;
    int m_front_port = 0;
    qnt_switchcontext* m_sw = nullptr;
};

TEST_F(QntSwitchServerTest, AClientIsPlacedAndMovedWithItsStateAndItsBytesInOrder)
{
    Open(QNT_SWITCH_POLICY_FIRST, {m_m1.port, m_m2.port});
    ASSERT_TRUE(AllOnline());
    EXPECT_NE(m_log.Take().find("sw: Server online (server:" + std::to_string(m_m2.port) + ")\n"), std::string::npos);
    RawPeer client;
    ASSERT_TRUE(Place(&client, &m_m1));
    qnt_circ_handle circ = m_m1.accepted[0];
    unsigned char address[4];
    int port = 0;
    EXPECT_EQ(qnt_circ_get_remote_ipv4(circ, address, &port), 4);
    EXPECT_EQ(port, LocalPort(static_cast<int>(client.Socket())));

    // Bytes both ways.
    ASSERT_TRUE(client.Send(Record16("hello")));
    ASSERT_TRUE(Pump([&] { return m_m1.records.size() == 1; }));
    EXPECT_EQ(m_m1.records[0], "hello");
    EXPECT_EQ(qnt_circ_write_u16(circ, "world", 5), 7);
    EXPECT_EQ(client.Receive(7), Record16("world"));

    // A target that is in no entry: the origin hears result 1 and keeps the client.
    ASSERT_EQ(qnt_circ_switch(circ, 1, "x", 1), QNT_OK);
    ASSERT_TRUE(Pump([&] { return m_m1.finished.size() == 1; }));
    EXPECT_EQ(m_m1.finished[0], "1:1:x");
    ASSERT_TRUE(client.Send(Record16("kept")));
    ASSERT_TRUE(Pump([&] { return m_m1.records.size() == 2; }));
    EXPECT_EQ(m_m1.records[1], "kept");

    // The move: half a record waits at the origin and must move with the client; the rest is
    // sent once the target has taken the client in, so it never reaches the origin.
    int state_length = 0;
    char* state = qnt_circ_get_statebuf(circ, &state_length);
    ASSERT_EQ(state_length, 8);
    std::memcpy(state, "STATE123", 8);
    ASSERT_TRUE(client.Send(Bytes({0, 9}) + "abc"));
    ASSERT_TRUE(Pump([&] { return qnt_sbuf_len(&circ.circ->rbuf) == 5; }));
    ASSERT_EQ(qnt_circ_switch(circ, m_m2.port, "go", 2), QNT_OK);
    ASSERT_TRUE(Pump([&] { return m_m2.switched_in.size() == 1; }));
    ASSERT_TRUE(client.Send("defghi" + Record16("next")));
    ASSERT_TRUE(Pump([&] { return m_m2.records.size() == 2; }));
    EXPECT_EQ(m_m2.records, (std::vector<std::string>{"abcdefghi", "next"}));
    EXPECT_EQ(m_m2.switched_in[0], std::to_string(m_m1.port) + ":go:STATE123");
    EXPECT_EQ(m_m1.finished[1], "0:" + std::to_string(m_m2.port) + ":go");
    EXPECT_EQ(m_m1.records.size(), 2u);
    EXPECT_FALSE(qnt_circ_is_valid(circ));
    EXPECT_TRUE(m_m1.closed.empty());

    // The new back end owns the client: it writes to it, and hears that it left.
    qnt_circ_handle moved = OnlyCircuit(m_m2);
    EXPECT_EQ(qnt_circ_write_u16(moved, "moved", 5), 7);
    EXPECT_EQ(client.Receive(7), Record16("moved"));
    client.Close();
    ASSERT_TRUE(Pump([&] { return m_m2.closed.size() == 1; }));
    EXPECT_EQ(m_m2.closed[0], QNT_CLOSE_REASON_REMOTE);
    EXPECT_TRUE(m_m1.closed.empty());
}

TEST_F(QntSwitchServerTest, AClientItsOriginLetGoIsClosedWhenNoBackEndTakesIt)
{
    RawBackEnd origin;
    int origin_port = origin.Listen();
    ASSERT_GT(origin_port, 0);
    Open(QNT_SWITCH_POLICY_FIRST, {origin_port, m_m2.port});
    ASSERT_TRUE(origin.Accept());
    ASSERT_TRUE(AllOnline());
    struct Case
    {
        const char* what;
        int target;   // of the request
        bool arrives; // the target takes the client in
    };
    const Case cases[] = {
        // The request names a port in no entry, yet the origin finishes with result 0.
        {"no target", 1, false},
        // The target has taken the client in, but the finish names another back end: the
        // target's circuit is closed as well.
        {"other target", m_m2.port, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawPeer client;
        ASSERT_TRUE(client.Connect(m_front_port));
        RawBackEnd::Msg msg = origin.Read();
        ASSERT_EQ(msg.header.command, QNT_VEC_ACCEPT);
        qnt_vec_addr addr = msg.header.addr;
        ASSERT_TRUE(origin.Send(Message(addr, QNT_VEC_SWITCH_REQUEST, U16(c.target) + U32(8) + U32(0) + "STATE123")));
        msg = origin.Read();
        EXPECT_EQ(msg.header.command, QNT_VEC_SWITCH_RESULT_FORWARD);
        int result = c.arrives ? QNT_VEC_SWITCH_OK : QNT_VEC_SWITCH_NO_TARGET;
        EXPECT_EQ(msg.payload, U16(result) + U16(c.target) + U32(0));
        ASSERT_TRUE(origin.Send(Message(addr, QNT_VEC_SWITCH_FINISH, U16(QNT_VEC_SWITCH_OK) + U16(1) + U32(0))));
        EXPECT_TRUE(client.WaitClosed());
        if (c.arrives) {
            ASSERT_TRUE(Pump([&] { return m_m2.closed.size() == 1; }));
            EXPECT_EQ(m_m2.closed[0], QNT_CLOSE_REASON_REMOTE);
        }
    }
    EXPECT_EQ(m_m2.switched_in.size(), 1u);
    // The origin, which has let the clients go, hears nothing more of them: what it reads next
    // is a new client's ACCEPT.
    RawPeer next;
    ASSERT_TRUE(next.Connect(m_front_port));
    RawBackEnd::Msg msg = origin.Read();
    EXPECT_EQ(msg.header.command, QNT_VEC_ACCEPT);
    EXPECT_EQ(msg.header.addr.remote_port, AddrOf(next).remote_port);
}

TEST_F(QntSwitchServerTest, ABackEndGoingDownClosesItsClientsAndIsConnectedAgainAfterFiveSeconds)
{
    Open(QNT_SWITCH_POLICY_ROUND_ROBIN, {m_m1.port, m_m2.port});
    ASSERT_TRUE(AllOnline());
    RawPeer on_m1;
    RawPeer on_m2;
    ASSERT_TRUE(Place(&on_m1, &m_m1));
    ASSERT_TRUE(Place(&on_m2, &m_m2));

    // The first back end drops the switch's link, at the start of a second of the clock.
    plat::testing::AdvanceFakeClock(1000 - static_cast<uint64_t>(qnt_get_time_usec() / 1000 % 1000));
    qnt_conn_serial links[4];
    ASSERT_EQ(qnt_tcpcontext_get_conn_list(m_m1.context, links, 4), 1);
    m_log.Take();
    ASSERT_EQ(qnt_conn_close(qnt_conn_handle{links[0].conn, links[0].serial, 0}), QNT_OK);
    ASSERT_TRUE(Pump([&] { return At(0)->state == QNT_SWITCH_OFFLINE; }));
    EXPECT_EQ(At(0)->retry, qnt_now() + 5);
    EXPECT_NE(m_log.Take().find("sw: Server offline (server:" + std::to_string(m_m1.port) + ")\n"), std::string::npos);
    EXPECT_TRUE(on_m1.WaitClosed());
    // The other back end's client goes on, and new clients skip the offline back end.
    ASSERT_TRUE(on_m2.Send(Record16("alive")));
    ASSERT_TRUE(Pump([&] { return m_m2.records.size() == 1; }));
    RawPeer late;
    ASSERT_TRUE(Place(&late, &m_m2));
    EXPECT_EQ(m_m1.accepted.size(), 1u);

    // Still offline after four and a half seconds, connected again at five.
    plat::testing::AdvanceFakeClock(4500);
    PumpPolls(20);
    EXPECT_EQ(At(0)->state, QNT_SWITCH_OFFLINE);
    plat::testing::AdvanceFakeClock(500);
    ASSERT_TRUE(Pump([&] { return At(0)->state == QNT_SWITCH_ONLINE; }));
    std::string log = m_log.Take();
    EXPECT_NE(log.find("sw: try connect 127.0.0.1\n"), std::string::npos);
    EXPECT_NE(log.find("sw: Server online (server:" + std::to_string(m_m1.port) + ")\n"), std::string::npos);
    RawPeer again;
    ASSERT_TRUE(Place(&again, &m_m1));
}

TEST_F(QntSwitchServerTest, AClientIsRefusedWhileNoBackEndIsOnline)
{
    RawPeer closed_port;
    int port = closed_port.Listen();
    ASSERT_GT(port, 0);
    closed_port.Close();
    Open(QNT_SWITCH_POLICY_RANDOM, {port});
    RawPeer client;
    ASSERT_TRUE(client.Connect(m_front_port));
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_NE(m_log.Take().find("Warning:4103 tcp: acceptwatcher fail"), std::string::npos);
    // A connect that never comes through ends, and the back end waits for its retry.
    ASSERT_TRUE(Pump([&] { return At(0)->state == QNT_SWITCH_OFFLINE; }));
}

TEST_F(QntSwitchServerTest, ABackEndSpeaksOnlyForItsOwnClients)
{
    RawBackEnd raw;
    int raw_port = raw.Listen();
    ASSERT_GT(raw_port, 0);
    Open(QNT_SWITCH_POLICY_ROUND_ROBIN, {m_m1.port, raw_port});
    ASSERT_TRUE(raw.Accept());
    ASSERT_TRUE(AllOnline());
    RawPeer theirs; // on the first main server
    RawPeer mine;   // on the raw back end
    ASSERT_TRUE(Place(&theirs, &m_m1));
    ASSERT_TRUE(mine.Connect(m_front_port));
    RawBackEnd::Msg msg = raw.Read();
    ASSERT_TRUE(msg.ok);
    EXPECT_EQ(msg.header.command, QNT_VEC_ACCEPT);
    qnt_vec_addr other = AddrOf(theirs);
    qnt_vec_addr own = AddrOf(mine);
    EXPECT_EQ(msg.header.addr.remote_port, own.remote_port);

    // Every command naming another back end's client is skipped.
    const std::pair<int, std::string> forged[] = {
        {QNT_VEC_DATA, "forged"},
        {QNT_VEC_CLOSE, ""},
        {QNT_VEC_SWITCH_REQUEST, U16(m_m1.port) + U32(0) + U32(0)},
        {QNT_VEC_SWITCH_RESULT, U16(0) + U16(m_m1.port) + U32(0)},
        {QNT_VEC_SWITCH_FINISH, U16(0) + U16(raw_port) + U32(0)},
        {QNT_VEC_SWITCH_DATA, "forged"},
    };
    for (const auto& [command, payload] : forged)
        ASSERT_TRUE(raw.Send(Message(other, command, payload)));
    // Its own client hears it, so everything before has been handled.
    ASSERT_TRUE(raw.Send(Message(own, QNT_VEC_DATA, "hi")));
    EXPECT_EQ(mine.Receive(2), "hi");
    EXPECT_EQ(qnt_circ_write_u16(m_m1.accepted[0], "ok", 2), 4);
    EXPECT_EQ(theirs.Receive(4), Record16("ok"));
    ASSERT_TRUE(theirs.Send(Record16("still")));
    ASSERT_TRUE(Pump([&] { return m_m1.records.size() == 1; }));
    EXPECT_EQ(m_m1.records[0], "still");
    EXPECT_TRUE(m_m1.switched_in.empty());
    EXPECT_TRUE(m_m1.closed.empty());

    // A request whose lengths do not add up is skipped; one naming a port in no entry is
    // answered with result 1, and the client's bytes wait until the switch is finished.
    ASSERT_TRUE(raw.Send(Message(own, QNT_VEC_SWITCH_REQUEST, U16(1) + U32(0xffffffffu) + U32(3) + "xyz")));
    ASSERT_TRUE(raw.Send(Message(own, QNT_VEC_SWITCH_REQUEST, U16(1) + U32(0) + U32(2) + "xy")));
    msg = raw.Read();
    EXPECT_EQ(msg.header.command, QNT_VEC_SWITCH_RESULT_FORWARD);
    EXPECT_EQ(msg.payload, U16(1) + U16(1) + U32(2) + "xy");
    ASSERT_TRUE(mine.Send("held"));
    PumpPolls(20);
    ASSERT_TRUE(raw.Send(Message(own, QNT_VEC_SWITCH_FINISH, U16(1) + U16(1) + U32(0))));
    msg = raw.Read();
    EXPECT_EQ(msg.header.command, QNT_VEC_DATA);
    EXPECT_EQ(msg.payload, "held");

    // A bad magic ends the link; the back end's clients go with it, the others stay.
    std::string bad = Message(own, QNT_VEC_DATA, "x");
    bad[1] = 0x74;
    ASSERT_TRUE(raw.Send(bad));
    EXPECT_TRUE(raw.WaitClosed());
    EXPECT_TRUE(mine.WaitClosed());
    EXPECT_NE(m_log.Take().find("sw: bad MAGIC on server(" + std::to_string(raw_port) + ") : 1908 proc_so_far:0\n"),
              std::string::npos);
    EXPECT_EQ(qnt_circ_write_u16(m_m1.accepted[0], "on", 2), 4);
    EXPECT_EQ(theirs.Receive(4), Record16("on"));
}

} // namespace qnt_switch_test_cases
