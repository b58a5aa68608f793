/*
 * Brackets a test between WSAStartup and WSACleanup and builds loopback sockets in layers: Tcp,
 * then NonBlockingTcp, then Listener and StartConnect, and from those ConnectedPair. Sockets made
 * here pass through Track, and TearDown closes those the test has not closed with Close. The
 * helpers use EXPECT, so a failed step is reported and the helper still returns a value.
 */
#include "tests/platform/winsock/WinsockFixture.h"

#include "platform/testing/winsock.h"

#include <algorithm>

namespace talveri::test {

void WinsockTest::SetUp()
{
    WSADATA data{};
    // A failed assertion returns from SetUp here, so m_bStarted stays false and TearDown makes no
    // unmatched WSACleanup.
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    m_bStarted = true;
}

void WinsockTest::TearDown()
{
    plat::testing::ResetWinsockSteering();
    for (SOCKET s : m_sockets)
        closesocket(s);
    m_sockets.clear();
    if (m_bStarted) {
        EXPECT_EQ(WSACleanup(), 0);
    }
}

SOCKET WinsockTest::Track(SOCKET s)
{
    if (s != INVALID_SOCKET)
        m_sockets.push_back(s);
    return s;
}

void WinsockTest::Close(SOCKET s)
{
    // Forgotten before it is closed: the system may hand the number out again, and TearDown would
    // then close it twice or close another socket.
    m_sockets.erase(std::remove(m_sockets.begin(), m_sockets.end(), s), m_sockets.end());
    EXPECT_EQ(closesocket(s), 0);
}

SOCKET WinsockTest::Tcp()
{
    SOCKET s = Track(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    EXPECT_NE(s, INVALID_SOCKET) << WSAGetLastError();
    return s;
}

SOCKET WinsockTest::NonBlockingTcp()
{
    SOCKET s = Tcp();
    u_long on = 1;
    EXPECT_EQ(ioctlsocket(s, FIONBIO, &on), 0) << WSAGetLastError();
    return s;
}

sockaddr_in WinsockTest::Loopback(u_short port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    return address;
}

SOCKET WinsockTest::Bound(SOCKET s, u_short* port)
{
    sockaddr_in address = Loopback(0);
    EXPECT_EQ(bind(s, (sockaddr*)&address, sizeof(address)), 0) << WSAGetLastError();
    int length = sizeof(address);
    // Binding to port 0 lets the system choose; this overwrites the address with the port it
    // chose.
    EXPECT_EQ(getsockname(s, (sockaddr*)&address, &length), 0) << WSAGetLastError();
    *port = ntohs(address.sin_port);
    return s;
}

SOCKET WinsockTest::Listener(u_short* port)
{
    SOCKET s = Bound(NonBlockingTcp(), port);
    EXPECT_EQ(listen(s, 5), 0) << WSAGetLastError();
    return s;
}

u_short WinsockTest::RefusingPort()
{
    u_short port = 0;
    // The socket stays open and tracked until TearDown, which keeps the port from being given to
    // anyone who might listen on it.
    Bound(Tcp(), &port);
    return port;
}

SOCKET WinsockTest::StartConnect(u_short port)
{
    SOCKET s = NonBlockingTcp();
    sockaddr_in address = Loopback(port);
    EXPECT_EQ(connect(s, (sockaddr*)&address, sizeof(address)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    return s;
}

WinsockTest::Pair WinsockTest::ConnectedPair()
{
    Pair pair;
    u_short port = 0;
    SOCKET listener = Listener(&port);
    pair.client = StartConnect(port);
    EXPECT_TRUE(WaitReadable(listener));
    // The listener is non-blocking and the accepted socket takes over that mode, so the server end
    // needs no ioctlsocket of its own.
    pair.server = Track(accept(listener, nullptr, nullptr));
    EXPECT_NE(pair.server, INVALID_SOCKET) << WSAGetLastError();
    // Writable means that the connect started above has finished. The listener can go after that,
    // since the accepted socket does not depend on it.
    EXPECT_TRUE(WaitWritable(pair.client));
    Close(listener);
    return pair;
}

SOCKET WinsockTest::Udp(u_short* port)
{
    SOCKET s = Track(socket(AF_INET, SOCK_DGRAM, 0));
    EXPECT_NE(s, INVALID_SOCKET) << WSAGetLastError();
    return Bound(s, port);
}

bool WinsockTest::WaitInSet(SOCKET s, bool forWriting)
{
    for (int i = 0; i < kWaitTries; ++i) {
        // select overwrites the set, and on Linux the timeout as well, so both are built anew for
        // each try. 300 tries of 10 ms give up after about 3 seconds.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        timeval wait{0, 10000};
        int ready = forWriting ? select(0, nullptr, &set, nullptr, &wait) : select(0, &set, nullptr, nullptr, &wait);
        if (ready == SOCKET_ERROR)
            return false;
        if (FD_ISSET(s, &set))
            return true;
    }
    return false;
}

bool WinsockTest::WaitReadable(SOCKET s)
{
    return WaitInSet(s, false);
}

bool WinsockTest::WaitWritable(SOCKET s)
{
    return WaitInSet(s, true);
}

} // namespace talveri::test
