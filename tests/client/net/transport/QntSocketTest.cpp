#include "client/net/transport/qnt_socket.h"

#include "client/net/transport/qnt_counters.h"
#include "client/net/transport/transport_error.h"
#include "platform/testing/winsock.h"
#include "tests/client/net/transport/QntLogLines.h"

#include <winsock.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace qnt_socket_test_cases {

using namespace plat::testing;

std::string Ip(const unsigned char* bytes)
{
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
           std::to_string(bytes[3]);
}

std::string OsError(int sysError, int wsaError)
{
    return std::string("errno:'") + std::strerror(sysError) + "' WSAGetLastError:" + std::to_string(wsaError);
}

class QntSocketTest : public ::testing::Test
{
protected:
    // Each wait asks select this often, 10 ms at a time.
    static constexpr int kWaitTries = 300;

    void SetUp() override { ASSERT_EQ(qnt_winsock_init(), QNT_OK); }

    void TearDown() override
    {
        ResetWinsockSteering();
        qnt_set_select_wait(0);
        qnt_fdset_clear();
        for (int s : m_sockets)
            qnt_closesocket(s);
    }

    int Track(int s)
    {
        EXPECT_GE(s, 0) << qnt_strerror(s);
        if (s >= 0)
            m_sockets.push_back(s);
        return s;
    }
    // The socket is closed by the code under test.
    void Forget(int s) { std::erase(m_sockets, s); }

    int Tcp() { return Track(qnt_socket_tcp()); }
    int NonBlockingTcp()
    {
        int s = Tcp();
        EXPECT_EQ(qnt_set_nonblock(s), QNT_OK);
        return s;
    }

    static int LocalPort(int s)
    {
        unsigned char address[4];
        int length = 4;
        int port = -1;
        EXPECT_EQ(qnt_getsockname(s, address, &length, &port), QNT_OK);
        return port;
    }

    int Listener(int* port)
    {
        int s = NonBlockingTcp();
        EXPECT_EQ(qnt_bind(s, "127.0.0.1", 0), QNT_OK);
        EXPECT_EQ(qnt_listen(s), QNT_OK);
        *port = LocalPort(s);
        return s;
    }

    int Udp(int* port)
    {
        int s = Track(qnt_socket_udp());
        EXPECT_EQ(qnt_bind(s, "127.0.0.1", 0), QNT_OK);
        *port = LocalPort(s);
        return s;
    }

    bool WaitReadable(int s)
    {
        for (int i = 0; i < kWaitTries; ++i) {
            qnt_fdset_clear();
            qnt_fdset_add_read(s);
            qnt_set_select_wait(10000);
            int readable = 0;
            int writable = 0;
            qnt_select(s + 1, &readable, &writable);
            if (qnt_fdset_is_readable(s))
                return true;
        }
        return false;
    }

    // The write set is selected without waiting, so the wait is a sleep between selects.
    bool WaitWritable(int s, int tries = kWaitTries)
    {
        for (int i = 0; i < tries; ++i) {
            qnt_fdset_clear();
            qnt_fdset_add_write(s);
            int readable = 0;
            int writable = 0;
            qnt_select(s + 1, &readable, &writable);
            if (qnt_fdset_is_writable(s))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    struct Pair
    {
        int client = -1;
        int server = -1;
    };
    Pair Connected()
    {
        int port = 0;
        int listener = Listener(&port);
        Pair pair;
        pair.client = NonBlockingTcp();
        unsigned char remote[4], local[4];
        int remoteLength = 4, localLength = 4, localPort = 0;
        EXPECT_EQ(qnt_tcp_connect(pair.client, "127.0.0.1", port, remote, &remoteLength, local, &localLength,
                                  &localPort, nullptr),
                  QNT_OK);
        EXPECT_TRUE(WaitReadable(listener));
        int remotePort = 0;
        remoteLength = localLength = 4;
        pair.server = Track(
            qnt_tcp_accept(listener, remote, &remoteLength, &remotePort, local, &localLength, &localPort, nullptr));
        EXPECT_TRUE(WaitWritable(pair.client));
        return pair;
    }

    qnt_test::QntLogLines m_log;

private:
    std::vector<int> m_sockets;
};

TEST_F(QntSocketTest, ConnectAcceptAndTalkOverLoopback)
{
    int port = 0;
    int listener = Listener(&port);
    ASSERT_GT(port, 0);
    int64_t acceptsBefore = qnt_get_counter(QNT_COUNTER_ACCEPT_SYSCALL);
    qnt_context_counters counters{};

    int client = NonBlockingTcp();
    unsigned char remote[16], local[16];
    int remoteLength = sizeof(remote), localLength = sizeof(local), localPort = 0;
    ASSERT_EQ(
        qnt_tcp_connect(client, "127.0.0.1", port, remote, &remoteLength, local, &localLength, &localPort, &counters),
        QNT_OK);
    // A connect in progress is a success; the addresses are known at once.
    EXPECT_EQ(remoteLength, 4);
    EXPECT_EQ(Ip(remote), "127.0.0.1");
    EXPECT_EQ(localLength, 4);
    EXPECT_EQ(Ip(local), "127.0.0.1");
    EXPECT_GT(localPort, 0);
    EXPECT_EQ(counters.connect_syscall_e, 0);

    ASSERT_TRUE(WaitReadable(listener));
    unsigned char peer[4], own[4];
    int peerLength = 4, ownLength = 4, peerPort = 0, ownPort = 0;
    int server = Track(qnt_tcp_accept(listener, peer, &peerLength, &peerPort, own, &ownLength, &ownPort, &counters));
    ASSERT_GE(server, 0);
    EXPECT_EQ(Ip(peer), "127.0.0.1");
    EXPECT_EQ(peerPort, localPort);
    EXPECT_EQ(Ip(own), "127.0.0.1");
    EXPECT_EQ(ownPort, port);
    EXPECT_EQ(counters.accept_syscall, 1);
    EXPECT_EQ(qnt_get_counter(QNT_COUNTER_ACCEPT_SYSCALL), acceptsBefore + 1);

    ASSERT_TRUE(WaitWritable(client));
    EXPECT_EQ(qnt_tcp_send(client, "hello", 5), 5);
    ASSERT_TRUE(WaitReadable(server));
    char buffer[64];
    ASSERT_EQ(qnt_tcp_recv(server, buffer, sizeof(buffer)), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // The accepted socket does not block either: with nothing to read the receive fails.
    EXPECT_EQ(qnt_tcp_recv(server, buffer, sizeof(buffer)), -1);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_IO);

    qnt_shutdown(client);
    ASSERT_TRUE(WaitReadable(server));
    EXPECT_EQ(qnt_tcp_recv(server, buffer, sizeof(buffer)), 0) << "end of the stream";
    EXPECT_EQ(m_log.Take(), "");
}

TEST_F(QntSocketTest, SelectReportsOnlyTheSocketsThatAreReady)
{
    Pair quiet = Connected();
    Pair busy = Connected();
    ASSERT_EQ(qnt_tcp_send(busy.client, "x", 1), 1);
    ASSERT_TRUE(WaitReadable(busy.server));

    qnt_fdset_clear();
    qnt_fdset_add_read(quiet.server);
    qnt_fdset_add_read(busy.server);
    qnt_fdset_add_read(busy.server); // a socket is in a set once
    qnt_fdset_add_write(quiet.client);
    qnt_set_select_wait(0);
    int readable = -2;
    int writable = -2;
    int largest = std::max({quiet.server, busy.server, quiet.client});
    EXPECT_EQ(qnt_select(largest + 1, &readable, &writable), 2);
    EXPECT_EQ(readable, 1);
    EXPECT_EQ(writable, 1);
    EXPECT_TRUE(qnt_fdset_is_readable(busy.server));
    EXPECT_FALSE(qnt_fdset_is_readable(quiet.server));
    EXPECT_TRUE(qnt_fdset_is_writable(quiet.client));
    // Only what was asked about is reported.
    EXPECT_FALSE(qnt_fdset_is_writable(busy.client));

    // Clearing forgets what the last select found.
    qnt_fdset_clear();
    EXPECT_FALSE(qnt_fdset_is_readable(busy.server));
    EXPECT_FALSE(qnt_fdset_is_writable(quiet.client));
}

TEST_F(QntSocketTest, FailedSelectIsNothingReady)
{
    // Empty sets: Winsock refuses the select, which counts as nothing ready.
    qnt_fdset_clear();
    int readable = 0;
    int writable = 0;
    EXPECT_EQ(qnt_select(1, &readable, &writable), 0);
    EXPECT_EQ(readable, -1);
    EXPECT_EQ(writable, -1);

    // A readable socket whose select fails is not reported.
    Pair pair = Connected();
    ASSERT_EQ(qnt_tcp_send(pair.client, "x", 1), 1);
    ASSERT_TRUE(WaitReadable(pair.server));
    ASSERT_TRUE(AddWinsockFault({.call = WinsockCall::Select, .error = WSAENETDOWN}));
    qnt_fdset_clear();
    qnt_fdset_add_read(pair.server);
    qnt_fdset_add_write(pair.client);
    EXPECT_EQ(qnt_select(std::max(pair.server, pair.client) + 1, &readable, &writable), 0);
    EXPECT_EQ(readable, -1);
    EXPECT_EQ(writable, -1);
    EXPECT_FALSE(qnt_fdset_is_readable(pair.server));
    EXPECT_FALSE(qnt_fdset_is_writable(pair.client));
}

TEST_F(QntSocketTest, ConnectsThatNeverCompleteAreNeverWritable)
{
    // A refused connect and one held pending both stay "in progress" and never writable.
    int refusing = Tcp();
    ASSERT_EQ(qnt_bind(refusing, "127.0.0.1", 0), QNT_OK);
    int refusedPort = LocalPort(refusing);
    int listenPort = 0;
    Listener(&listenPort);
    struct Case
    {
        int port;
        bool pend;
    } cases[] = {
        {refusedPort, false}, // nobody listens: the connect fails, and select never says so
        {listenPort, true},   // held pending by the fault plan
    };
    for (const Case& c : cases) {
        if (c.pend) {
            ASSERT_TRUE(AddWinsockFault({.call = WinsockCall::Connect, .kind = WinsockFaultKind::PendForever}));
        }
        int s = NonBlockingTcp();
        unsigned char remote[4], local[4];
        int remoteLength = 4, localLength = 4, localPort = 0;
        ASSERT_EQ(
            qnt_tcp_connect(s, "127.0.0.1", c.port, remote, &remoteLength, local, &localLength, &localPort, nullptr),
            QNT_OK);
        EXPECT_FALSE(WaitWritable(s, 20)) << c.port;
        ResetWinsockSteering();
    }
}

TEST_F(QntSocketTest, FailedConnectClosesTheSocket)
{
    struct Case
    {
        const char* host;
        WinsockFault fault;
        int result;
        const char* line;
    } cases[] = {
        // Refused at once: the socket is closed and the connect counted as failed.
        {"127.0.0.1", {.call = WinsockCall::Connect, .error = WSAECONNREFUSED}, QNT_E_CONNECT, ""},
        // A host that cannot be resolved: nothing is connected and the socket is closed too.
        {"nowhere.test",
         {.call = WinsockCall::GetHostByName, .error = WSAHOST_NOT_FOUND},
         QNT_E_IP_ADDRESS,
         "Fatal:1260 win32 fatal: gethostbyname() error:nowhere.test\n"},
    };
    for (const Case& c : cases) {
        int s = NonBlockingTcp();
        ASSERT_TRUE(AddWinsockFault(c.fault));
        qnt_context_counters counters{};
        int64_t failedBefore = qnt_get_counter(QNT_COUNTER_CONNECT_SYSCALL_E);
        unsigned char remote[4], local[4];
        int remoteLength = 4, localLength = 4, localPort = 0;
        EXPECT_EQ(qnt_tcp_connect(s, c.host, 9, remote, &remoteLength, local, &localLength, &localPort, &counters),
                  c.result);
        EXPECT_EQ(qnt_get_last_error(), c.result);
        int failed = c.result == QNT_E_CONNECT ? 1 : 0;
        EXPECT_EQ(counters.connect_syscall_e, failed) << c.host;
        EXPECT_EQ(qnt_get_counter(QNT_COUNTER_CONNECT_SYSCALL_E), failedBefore + failed);
        EXPECT_EQ(m_log.Take(), c.line);
        ResetWinsockSteering();
        // The descriptor is no longer a socket.
        unsigned char address[4];
        int length = 4, port = 0;
        EXPECT_EQ(qnt_getsockname(s, address, &length, &port), -1) << c.host;
        EXPECT_EQ(m_log.Take(), "Warning: getsockname() fail: " + std::to_string(WSAENOTSOCK) + "\n");
        Forget(s);
    }
}

TEST_F(QntSocketTest, AddressRoomsBelowFourBytesAreRefused)
{
    int port = 0;
    int listener = Listener(&port);
    unsigned char a[4], b[4];
    int small = 3, enough = 4, p = 0, q = 0;
    EXPECT_EQ(qnt_tcp_accept(listener, a, &small, &p, b, &enough, &q, nullptr), QNT_E_TOO_SHORT);
    small = 3;
    EXPECT_EQ(qnt_getsockname(listener, a, &small, &p), QNT_E_TOO_SHORT);
    int s = Tcp();
    small = 3;
    enough = 4;
    EXPECT_EQ(qnt_tcp_connect(s, "127.0.0.1", port, a, &enough, b, &small, &p, nullptr), QNT_E_TOO_SHORT);
    Forget(s);
}

TEST_F(QntSocketTest, ResolvesDottedAddressesAndNames)
{
    ASSERT_TRUE(AddResolverEntry("Lobby.Example", "127.0.0.2"));
    FailResolverName("down.example", WSATRY_AGAIN);
    struct Case
    {
        const char* host;
        int result;
        const char* address;
    } cases[] = {
        {"127.0.0.1", QNT_OK, "127.0.0.1"},     // dotted: converted without a lookup
        {"10.20.30.40", QNT_OK, "10.20.30.40"}, // the bytes stay in network order
        {"lobby.example", QNT_OK, "127.0.0.2"}, // a name: its first address
        {"down.example", QNT_E_IP_ADDRESS, nullptr}, {nullptr, QNT_E_IP_ADDRESS, nullptr},
    };
    for (const Case& c : cases) {
        unsigned char out[4] = {9, 9, 9, 9};
        EXPECT_EQ(qnt_resolve_ipv4(out, c.host), c.result) << (c.host ? c.host : "null");
        if (c.address) {
            EXPECT_EQ(Ip(out), c.address);
        } else {
            EXPECT_EQ(m_log.Take(),
                      std::string("Fatal:1260 win32 fatal: gethostbyname() error:") + (c.host ? c.host : "") + "\n");
        }
    }
}

TEST_F(QntSocketTest, BindsToTheAnyAddressOrTheOneGiven)
{
    struct Case
    {
        const char* address;
        int result;
        const char* bound;
    } cases[] = {
        {nullptr, QNT_OK, "0.0.0.0"},       // null: any address
        {"127.0.0.1", QNT_OK, "127.0.0.1"}, // the address given
        {"nowhere.test", QNT_E_BIND, nullptr},
    };
    FailResolverName("nowhere.test", WSAHOST_NOT_FOUND);
    for (const Case& c : cases) {
        int s = Tcp();
        EXPECT_EQ(qnt_bind(s, c.address, 0), c.result);
        if (!c.bound)
            continue;
        unsigned char address[4];
        int length = 4, port = 0;
        ASSERT_EQ(qnt_getsockname(s, address, &length, &port), QNT_OK);
        EXPECT_EQ(Ip(address), c.bound);
        EXPECT_GT(port, 0);
    }
}

TEST_F(QntSocketTest, DatagramsCarryHostOrderAddressesAndPorts)
{
    int portA = 0, portB = 0;
    int a = Udp(&portA);
    int b = Udp(&portB);
    ASSERT_EQ(qnt_udp_sendto(a, "ping", 4, 0x7f000001u, portB), 4);
    ASSERT_TRUE(WaitReadable(b));
    char buffer[16];
    uint32_t from = 0;
    int fromPort = 0;
    ASSERT_EQ(qnt_udp_recvfrom(b, buffer, sizeof(buffer), &from, &fromPort), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");
    EXPECT_EQ(from, 0x7f000001u);
    EXPECT_EQ(fromPort, portA);
}

TEST_F(QntSocketTest, OptionsOnARealSocket)
{
    int s = Tcp();
    EXPECT_EQ(qnt_socket_set_keepalive(s), QNT_OK);
    EXPECT_EQ(qnt_socket_set_reuseaddr(s), QNT_OK);
    EXPECT_EQ(qnt_set_nodelay(s), QNT_OK);
    // The system grants at least the 32768 bytes asked for, and says how much.
    EXPECT_EQ(qnt_set_so_sndbuf(s), QNT_OK);
    std::string line = m_log.Take();
    EXPECT_EQ(line.rfind("qnt_set_so_sndbuf: SO_SNDBUF is set ", 0), 0u) << line;
    EXPECT_NE(line.find(". desired:32768\n"), std::string::npos) << line;
    EXPECT_GE(std::stoi(line.substr(std::strlen("qnt_set_so_sndbuf: SO_SNDBUF is set "))), 32768);
    // This system cannot set the low-water mark; the caller is told and goes on.
    EXPECT_EQ(qnt_set_so_sndlowat(s), -1);
    EXPECT_EQ(m_log.Take(), "cannot setsockopt(SO_SNDLOWAT):" + OsError(ENOPROTOOPT, WSAENOPROTOOPT) + "\n");
}

// A send buffer below what qnt_set_so_sndbuf wants, so that it has to set it.
void ShrinkSendBuffer(int s)
{
    int size = 4096;
    ASSERT_EQ(setsockopt((SOCKET)s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof(size)), 0);
    int now = 0;
    int length = sizeof(now);
    ASSERT_EQ(getsockopt((SOCKET)s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&now), &length), 0);
    ASSERT_LT(now, 32768);
}

TEST_F(QntSocketTest, EachPlannedFaultGivesItsCodeAndLogLine)
{
    int listenPort = 0;
    int listener = Listener(&listenPort);
    Pair pair = Connected();
    int udpPort = 0;
    int udp = Udp(&udpPort);
    int fresh[12];
    for (int& s : fresh)
        s = Tcp();
    int bound = fresh[11];
    ASSERT_EQ(qnt_bind(bound, "127.0.0.1", 0), QNT_OK);
    ShrinkSendBuffer(fresh[9]);
    ShrinkSendBuffer(fresh[10]);
    // Not yet connected: only connect itself meets the fault.
    Forget(fresh[3]);

    struct Case
    {
        WinsockFault fault;
        std::function<int()> run;
        int result;
        std::string line;
        int counter; // the process counter the failure adds one to, or -1
    };
    char buffer[16];
    unsigned char a[4], b[4];
    int al = 4, bl = 4, p = 0, q = 0;
    uint32_t from = 0;
    const Case cases[] = {
        // Winsock cannot start: the transport says so and goes on without it.
        {{.call = WinsockCall::Startup, .error = WSASYSNOTREADY},
         [] { return qnt_winsock_init(); },
         QNT_E_WINSOCK_INIT,
         "Fatal:1000 cannot initialize winsock\n",
         -1},
        // No socket to be had, stream or datagram.
        {{.call = WinsockCall::Socket, .error = WSAEMFILE}, [] { return qnt_socket_tcp(); }, QNT_E_SOCKET, "", -1},
        {{.call = WinsockCall::Socket, .error = WSAEMFILE}, [] { return qnt_socket_udp(); }, QNT_E_SOCKET, "", -1},
        // Non-blocking mode refused.
        {{.call = WinsockCall::IoctlSocket, .error = WSAENETDOWN},
         [&] { return qnt_set_nonblock(fresh[0]); },
         QNT_E_SOCKET_FLAGS,
         "osdep: cannot ioctlsocket for FIONBIO\n",
         -1},
        // The name service fails.
        {{.call = WinsockCall::GetHostByName, .error = WSANO_RECOVERY},
         [&] { return qnt_resolve_ipv4(a, "lobby.test"); },
         QNT_E_IP_ADDRESS,
         "Fatal:1260 win32 fatal: gethostbyname() error:lobby.test\n",
         -1},
        // Bind and listen refused.
        {{.call = WinsockCall::Bind, .error = WSAEADDRINUSE},
         [&] { return qnt_bind(fresh[1], "127.0.0.1", 0); },
         QNT_E_BIND,
         "",
         -1},
        {{.call = WinsockCall::Listen, .error = WSAEINVAL}, [&] { return qnt_listen(bound); }, QNT_E_LISTEN, "", -1},
        // A connect refused at once counts as a failed connect.
        {{.call = WinsockCall::Connect, .error = WSAECONNREFUSED},
         [&] { return qnt_tcp_connect(fresh[3], "127.0.0.1", listenPort, a, &al, b, &bl, &p, nullptr); },
         QNT_E_CONNECT,
         "",
         QNT_COUNTER_CONNECT_SYSCALL_E},
        // A failed accept is logged with the system's reason and the listening port.
        {{.call = WinsockCall::Accept, .error = WSAECONNABORTED},
         [&] { return qnt_tcp_accept(listener, a, &al, &p, b, &bl, &q, nullptr); },
         QNT_E_ACCEPT,
         "Warning:4101 tcp: accept() error. os_err:" + OsError(ECONNABORTED, WSAECONNABORTED) +
             " port:" + std::to_string(listenPort) + "\n",
         QNT_COUNTER_ACCEPT_SYSCALL_E},
        // Nothing to accept after all: no log line, and not counted as a failure.
        {{.call = WinsockCall::Accept, .error = WSAEWOULDBLOCK},
         [&] { return qnt_tcp_accept(listener, a, &al, &p, b, &bl, &q, nullptr); },
         QNT_E_ACCEPT,
         "",
         QNT_COUNTER_ACCEPT_SYSCALL},
        // The local address cannot be read.
        {{.call = WinsockCall::GetSockName, .error = WSAEINVAL},
         [&] { return qnt_getsockname(bound, a, &al, &p); },
         -1,
         "Warning: getsockname() fail: " + std::to_string(WSAEINVAL) + "\n",
         -1},
        // Each option refused on its own.
        {{.call = WinsockCall::SetSockOpt, .error = WSAENETDOWN, .level = SOL_SOCKET, .option = SO_KEEPALIVE},
         [&] { return qnt_socket_set_keepalive(fresh[4]); },
         QNT_E_SETSOCKOPT,
         "",
         -1},
        {{.call = WinsockCall::SetSockOpt, .error = WSAENETDOWN, .level = SOL_SOCKET, .option = SO_REUSEADDR},
         [&] { return qnt_socket_set_reuseaddr(fresh[5]); },
         QNT_E_SETSOCKOPT,
         "",
         -1},
        {{.call = WinsockCall::SetSockOpt, .error = WSAENETDOWN, .level = IPPROTO_TCP, .option = TCP_NODELAY},
         [&] { return qnt_set_nodelay(fresh[6]); },
         QNT_E_SETSOCKOPT,
         "",
         -1},
        // The send buffer: its size cannot be read, cannot be set, or cannot be read back.
        {{.call = WinsockCall::GetSockOpt, .error = WSAENETDOWN, .level = SOL_SOCKET, .option = SO_SNDBUF},
         [&] { return qnt_set_so_sndbuf(fresh[7]); },
         -1,
         "qnt_set_so_sndbuf: cannot getsockopt():" + OsError(ENETDOWN, WSAENETDOWN) + "\n",
         -1},
        {{.call = WinsockCall::SetSockOpt, .error = WSAENOBUFS, .level = SOL_SOCKET, .option = SO_SNDBUF},
         [&] { return qnt_set_so_sndbuf(fresh[9]); },
         -1,
         "qnt_set_so_sndbuf: cannot setsockopt():" + OsError(ENOBUFS, WSAENOBUFS) + "\n",
         -1},
        {{.call = WinsockCall::GetSockOpt, .error = WSAENETDOWN, .level = SOL_SOCKET, .option = SO_SNDBUF, .skip = 1},
         [&] { return qnt_set_so_sndbuf(fresh[10]); },
         -1,
         "qnt_set_so_sndbuf: cannot getsockopt():" + OsError(ENETDOWN, WSAENETDOWN) + "\n",
         -1},
        // A send that takes only part of the data says how much it took.
        {{.call = WinsockCall::Send, .kind = WinsockFaultKind::ShortSend, .bytes = 3},
         [&] { return qnt_tcp_send(pair.client, "0123456789", 10); },
         3,
         "",
         -1},
        // A receive at the end of the stream, and one that fails.
        {{.call = WinsockCall::Recv, .kind = WinsockFaultKind::EndOfStream},
         [&] { return qnt_tcp_recv(pair.server, buffer, sizeof(buffer)); },
         0,
         "",
         -1},
        {{.call = WinsockCall::Recv, .error = WSAECONNRESET},
         [&] { return qnt_tcp_recv(pair.server, buffer, sizeof(buffer)); },
         -1,
         "",
         -1},
        {{.call = WinsockCall::Send, .error = WSAECONNRESET},
         [&] { return qnt_tcp_send(pair.client, "x", 1); },
         -1,
         "",
         -1},
        // Datagrams that cannot be sent or received.
        {{.call = WinsockCall::SendTo, .error = WSAENETUNREACH},
         [&] { return qnt_udp_sendto(udp, "x", 1, 0x7f000001u, udpPort); },
         -1,
         "",
         -1},
        {{.call = WinsockCall::RecvFrom, .error = WSAECONNRESET},
         [&] { return qnt_udp_recvfrom(udp, buffer, sizeof(buffer), &from, &p); },
         -1,
         "",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault.call));
        al = bl = 4;
        ASSERT_TRUE(AddWinsockFault(c.fault));
        int64_t before = c.counter >= 0 ? qnt_get_counter(c.counter) : 0;
        EXPECT_EQ(c.run(), c.result);
        if (c.result < 0) {
            EXPECT_NE(qnt_get_last_error(), QNT_OK);
        }
        EXPECT_EQ(m_log.Take(), c.line);
        if (c.counter >= 0) {
            EXPECT_EQ(qnt_get_counter(c.counter), before + 1);
        }
        ResetWinsockSteering();
    }
}

TEST_F(QntSocketTest, SocketErrorTextNamesBothErrorsWithinItsBuffer)
{
    errno = ECONNRESET;
    WSASetLastError(WSAECONNRESET);
    EXPECT_STREQ(qnt_socket_error_string(), OsError(ECONNRESET, WSAECONNRESET).c_str());
    // A long system text is cut to the 63 characters the buffer holds.
    errno = ELIBMAX;
    WSASetLastError(WSAEINVAL);
    std::string whole = OsError(ELIBMAX, WSAEINVAL);
    ASSERT_GT(whole.size(), 63u);
    EXPECT_EQ(qnt_socket_error_string(), whole.substr(0, 63));
}

TEST_F(QntSocketTest, WhatThisPlatformDoesNotOffer)
{
    EXPECT_EQ(qnt_scandir(".", nullptr), QNT_E_NOT_SUPPORTED);
    EXPECT_EQ(m_log.Take(), "Fatal:1270 qnt_scandir is not supported on this operating system\n");
    EXPECT_EQ(qnt_fork(), -1);
    EXPECT_EQ(qnt_osdep_value(), 0);
    EXPECT_EQ(qnt_osdep_finalize(), 0);
}

} // namespace qnt_socket_test_cases
