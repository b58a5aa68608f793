#include <winsock.h>

#include "platform/testing/winsock.h"
#include "tests/platform/winsock/WinsockFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

namespace {

using namespace plat::testing;
using talveri::test::WinsockTest;

class FaultPlanTest : public WinsockTest
{
protected:
    // 0 when the call succeeded, else its error code.
    static int Outcome(bool failed) { return failed ? WSAGetLastError() : 0; }
};

TEST_F(FaultPlanTest, EachCallFailsAsPlannedAndWorksAgainAfterReset)
{
    u_short listenPort = 0;
    SOCKET listener = Listener(&listenPort);
    Pair pair = ConnectedPair();
    u_short udpPort = 0;
    SOCKET udp = Udp(&udpPort);
    sockaddr_in udpAddress = Loopback(udpPort);
    struct Case
    {
        WinsockCall call;
        int error;
        int sysError; // errno afterwards; 0 where the system has no number for it
        std::function<int()> run;
        const char* what;
    } cases[] = {
        {WinsockCall::Startup, WSASYSNOTREADY, 0,
         [] {
             WSADATA data{};
             int result = WSAStartup(MAKEWORD(1, 1), &data);
             if (result == 0)
                 WSACleanup();
             return result;
         },
         "WSAStartup returns the code"},
        {WinsockCall::Socket, WSAEMFILE, EMFILE,
         [&] {
             SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
             Track(s);
             return Outcome(s == INVALID_SOCKET);
         },
         "socket"},
        {WinsockCall::IoctlSocket, WSAENETDOWN, ENETDOWN,
         [&] {
             SOCKET s = Tcp();
             u_long on = 1;
             return Outcome(ioctlsocket(s, FIONBIO, &on) != 0);
         },
         "FIONBIO"},
        {WinsockCall::Bind, WSAEADDRINUSE, EADDRINUSE,
         [&] {
             SOCKET s = Tcp();
             sockaddr_in address = Loopback(0);
             return Outcome(bind(s, (sockaddr*)&address, sizeof(address)) != 0);
         },
         "bind"},
        {WinsockCall::Listen, WSAEINVAL, EINVAL,
         [&] {
             u_short port = 0;
             SOCKET s = Bound(Tcp(), &port);
             return Outcome(listen(s, 5) != 0);
         },
         "listen"},
        {WinsockCall::Accept, WSAECONNABORTED, ECONNABORTED,
         [&] {
             StartConnect(listenPort);
             if (!WaitReadable(listener))
                 return -1;
             SOCKET s = accept(listener, nullptr, nullptr);
             Track(s);
             return Outcome(s == INVALID_SOCKET);
         },
         "accept: not a would-block or an interruption, so the transport counts it as a failure"},
        {WinsockCall::Connect, WSAECONNREFUSED, ECONNREFUSED,
         [&] {
             SOCKET s = NonBlockingTcp();
             sockaddr_in address = Loopback(listenPort);
             if (connect(s, (sockaddr*)&address, sizeof(address)) == 0)
                 return 0;
             int error = WSAGetLastError();
             return error == WSAEWOULDBLOCK ? 0 : error;
         },
         "an immediate connect failure"},
        {WinsockCall::GetSockName, WSAEINVAL, EINVAL,
         [&] {
             sockaddr_in address{};
             int length = sizeof(address);
             return Outcome(getsockname(listener, (sockaddr*)&address, &length) != 0);
         },
         "getsockname"},
        {WinsockCall::SetSockOpt, WSAENOBUFS, ENOBUFS,
         [&] {
             // Keyed by option: other options still work.
             int on = 1;
             if (setsockopt(pair.client, IPPROTO_TCP, TCP_NODELAY, (const char*)&on, sizeof(on)) != 0)
                 return -1;
             int size = 32768;
             return Outcome(setsockopt(pair.client, SOL_SOCKET, SO_SNDBUF, (const char*)&size, sizeof(size)) != 0);
         },
         "SO_SNDBUF refused"},
        {WinsockCall::GetSockOpt, WSAENOPROTOOPT, ENOPROTOOPT,
         [&] {
             int size = 0;
             int length = sizeof(size);
             return Outcome(getsockopt(pair.client, SOL_SOCKET, SO_SNDBUF, (char*)&size, &length) != 0);
         },
         "SO_SNDBUF unreadable"},
        {WinsockCall::Send, WSAECONNRESET, ECONNRESET, [&] { return Outcome(send(pair.client, "s", 1, 0) != 1); },
         "send"},
        {WinsockCall::Recv, WSAECONNRESET, ECONNRESET,
         [&] {
             char byte = 0;
             if (send(pair.server, "r", 1, 0) != 1 || !WaitReadable(pair.client))
                 return -1;
             return Outcome(recv(pair.client, &byte, 1, 0) != 1);
         },
         "recv"},
        {WinsockCall::SendTo, WSAEHOSTUNREACH, EHOSTUNREACH,
         [&] { return Outcome(sendto(udp, "u", 1, 0, (sockaddr*)&udpAddress, sizeof(udpAddress)) != 1); }, "sendto"},
        {WinsockCall::RecvFrom, WSAENETRESET, ENETRESET,
         [&] {
             char byte = 0;
             if (sendto(udp, "u", 1, 0, (sockaddr*)&udpAddress, sizeof(udpAddress)) != 1 || !WaitReadable(udp))
                 return -1;
             return Outcome(recvfrom(udp, &byte, 1, 0, nullptr, nullptr) != 1);
         },
         "recvfrom"},
        {WinsockCall::Select, WSAENETDOWN, ENETDOWN,
         [&] {
             fd_set writes;
             FD_ZERO(&writes);
             FD_SET(pair.client, &writes);
             timeval none{0, 0};
             int result = select(0, nullptr, &writes, nullptr, &none);
             return result == SOCKET_ERROR ? WSAGetLastError() : result == 1 && writes.fd_count == 1 ? 0 : -1;
         },
         "select"},
        {WinsockCall::GetHostByName, WSATRY_AGAIN, 0, [] { return Outcome(gethostbyname("127.0.0.1") == nullptr); },
         "gethostbyname"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinsockFault fault;
        fault.call = c.call;
        fault.error = c.error;
        if (c.call == WinsockCall::SetSockOpt || c.call == WinsockCall::GetSockOpt) {
            fault.level = SOL_SOCKET;
            fault.option = SO_SNDBUF;
        }
        ASSERT_TRUE(AddWinsockFault(fault));
        errno = 0;
        EXPECT_EQ(c.run(), c.error);
        int sysError = errno;
        if (c.sysError != 0) {
            EXPECT_EQ(sysError, c.sysError);
        }
        ResetWinsockSteering();
        EXPECT_EQ(c.run(), 0) << "after the reset";
    }
}

TEST_F(FaultPlanTest, ConnectHeldPendingNeverCompletes)
{
    u_short port = 0;
    SOCKET listener = Listener(&port);
    SOCKET held = NonBlockingTcp();
    SOCKET other = NonBlockingTcp();
    WinsockFault fault;
    fault.call = WinsockCall::Connect;
    fault.kind = WinsockFaultKind::PendForever;
    fault.socket = held;
    ASSERT_TRUE(AddWinsockFault(fault));

    sockaddr_in address = Loopback(port);
    ASSERT_EQ(connect(held, (sockaddr*)&address, sizeof(address)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    ASSERT_EQ(connect(other, (sockaddr*)&address, sizeof(address)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    EXPECT_TRUE(WaitWritable(other)) << "the fault is keyed to one socket";
    ASSERT_TRUE(WaitReadable(listener));
    Track(accept(listener, nullptr, nullptr));

    for (int i = 0; i < 20; ++i) {
        fd_set reads;
        fd_set writes;
        fd_set excepts;
        FD_ZERO(&reads);
        FD_ZERO(&writes);
        FD_ZERO(&excepts);
        FD_SET(held, &reads);
        FD_SET(held, &writes);
        FD_SET(held, &excepts);
        FD_SET(listener, &reads);
        timeval wait{0, 10000};
        ASSERT_EQ(select(0, &reads, &writes, &excepts, &wait), 0) << "nothing reaches the peer either";
    }
    int error = -1;
    int length = sizeof(error);
    ASSERT_EQ(getsockopt(held, SOL_SOCKET, SO_ERROR, (char*)&error, &length), 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(connect(held, (sockaddr*)&address, sizeof(address)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEALREADY);
    EXPECT_EQ(send(held, "x", 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
}

TEST_F(FaultPlanTest, ShortSendTakesOnlyTheGivenBytes)
{
    Pair pair = ConnectedPair();
    WinsockFault fault;
    fault.call = WinsockCall::Send;
    fault.kind = WinsockFaultKind::ShortSend;
    fault.bytes = 3;
    fault.times = 1;
    ASSERT_TRUE(AddWinsockFault(fault));

    EXPECT_EQ(send(pair.client, "0123456789", 10, 0), 3);
    EXPECT_EQ(send(pair.client, "3456789", 7, 0), 7) << "the fault was spent";

    std::string received;
    for (int i = 0; i < 10 && received.size() < 10; ++i) {
        ASSERT_TRUE(WaitReadable(pair.server));
        char buffer[16];
        int got = recv(pair.server, buffer, sizeof(buffer), 0);
        ASSERT_GT(got, 0);
        received.append(buffer, static_cast<size_t>(got));
    }
    EXPECT_EQ(received, "0123456789");
}

TEST_F(FaultPlanTest, FaultsApplyToTheChosenCalls)
{
    // Each recv asks for one byte of five waiting: 'd' a byte, '0' end of stream, 'E' error.
    struct Case
    {
        WinsockFaultKind kind;
        unsigned skip;
        unsigned times;
        bool otherSocket;
        const char* expected;
        const char* what;
    } cases[] = {
        {WinsockFaultKind::EndOfStream, 0, 1, false, "0dddd", "an end of stream at the first call only"},
        {WinsockFaultKind::Fail, 2, 2, false, "ddEEd", "errors at the third and fourth calls"},
        {WinsockFaultKind::Fail, 1, kEveryCall, false, "dEEEE", "errors from the second call on"},
        {WinsockFaultKind::EndOfStream, 3, 1, false, "ddd0d", "an end of stream at a chosen point"},
        {WinsockFaultKind::Fail, 0, kEveryCall, true, "ddddd", "a fault keyed to another socket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair pair = ConnectedPair();
        ASSERT_EQ(send(pair.server, "abcde", 5, 0), 5);
        ASSERT_TRUE(WaitReadable(pair.client));
        WinsockFault fault;
        fault.call = WinsockCall::Recv;
        fault.kind = c.kind;
        fault.error = c.kind == WinsockFaultKind::Fail ? WSAECONNRESET : 0;
        fault.socket = c.otherSocket ? pair.server : pair.client;
        fault.skip = c.skip;
        fault.times = c.times;
        ASSERT_TRUE(AddWinsockFault(fault));

        std::string outcomes;
        for (int i = 0; i < 5; ++i) {
            char byte = 0;
            int result = recv(pair.client, &byte, 1, 0);
            outcomes += result == 1 ? 'd' : result == 0 ? '0' : WSAGetLastError() == WSAECONNRESET ? 'E' : '?';
        }
        EXPECT_EQ(outcomes, c.expected);
        ResetWinsockSteering();
    }
}

TEST_F(FaultPlanTest, DatagramsAreLostDuplicatedAndHeldBackAsPlanned)
{
    // The sender sends "a" to "d" and a closing "."; what arrives before the mark.
    struct Case
    {
        WinsockFaultKind kind;
        unsigned skip;
        unsigned times;
        const char* expected;
        const char* what;
    } cases[] = {
        {WinsockFaultKind::DropDatagram, 1, 1, "acd", "the second datagram is lost"},
        {WinsockFaultKind::DuplicateDatagram, 2, 1, "abccd", "the third arrives twice"},
        {WinsockFaultKind::HoldBackDatagram, 0, 1, "bacd", "the first comes after the second"},
        {WinsockFaultKind::HoldBackDatagram, 1, 2, "adbc", "two held back keep their order behind the next"},
        {WinsockFaultKind::HoldBackDatagram, 3, 1, "abc", "the fourth follows the closing mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        u_short senderPort = 0;
        u_short receiverPort = 0;
        SOCKET sender = Udp(&senderPort);
        SOCKET receiver = Udp(&receiverPort);
        sockaddr_in to = Loopback(receiverPort);
        WinsockFault fault;
        fault.call = WinsockCall::SendTo;
        fault.kind = c.kind;
        fault.socket = sender;
        fault.skip = c.skip;
        fault.times = c.times;
        ASSERT_TRUE(AddWinsockFault(fault));
        for (const char* letter : {"a", "b", "c", "d"})
            EXPECT_EQ(sendto(sender, letter, 1, 0, (sockaddr*)&to, sizeof(to)), 1) << "every call reports it sent";
        ASSERT_EQ(sendto(sender, ".", 1, 0, (sockaddr*)&to, sizeof(to)), 1);

        std::string received;
        while (received.empty() || received.back() != '.') {
            ASSERT_TRUE(WaitReadable(receiver));
            char byte = 0;
            ASSERT_EQ(recvfrom(receiver, &byte, 1, 0, nullptr, nullptr), 1);
            received += byte;
        }
        received.pop_back();
        EXPECT_EQ(received, c.expected);
        ResetWinsockSteering();
        Close(sender);
        Close(receiver);
    }
}

TEST(FaultPlanRulesTest, RefusesFaultsACallCannotHave)
{
    struct Case
    {
        WinsockFault fault;
        const char* what;
    } cases[] = {
        {{.call = WinsockCall::Send, .kind = WinsockFaultKind::Fail}, "a failure needs its error"},
        {{.call = WinsockCall::Recv, .kind = WinsockFaultKind::ShortSend, .bytes = 1}, "short sends are for send"},
        {{.call = WinsockCall::Send, .kind = WinsockFaultKind::ShortSend, .bytes = -1}, "a negative byte count"},
        {{.call = WinsockCall::Select, .kind = WinsockFaultKind::PendForever}, "pending forever is for connect"},
        {{.call = WinsockCall::Send, .kind = WinsockFaultKind::EndOfStream}, "an end of stream is received"},
        {{.call = WinsockCall::Send, .kind = WinsockFaultKind::DropDatagram}, "datagram faults are for sendto"},
        {{.call = WinsockCall::RecvFrom, .kind = WinsockFaultKind::HoldBackDatagram}, "held back on the way out"},
        {{.call = WinsockCall::Send, .error = WSAECONNRESET, .level = SOL_SOCKET, .option = SO_SNDBUF},
         "options key only the option calls"},
        {{.call = WinsockCall::Send, .error = WSAECONNRESET, .times = 0}, "a fault that never applies"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(AddWinsockFault(c.fault)) << c.what;
    ResetWinsockSteering();
}

} // namespace
