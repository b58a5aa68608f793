#pragma once
// What the Winsock tests share: Winsock started for the life of a test, loopback sockets on
// port 0 that are closed afterwards, and select waits with an upper bound.

#include <winsock.h>

#include <gtest/gtest.h>

#include <vector>

namespace talveri::test {

class WinsockTest : public ::testing::Test
{
protected:
    // Each wait for a socket to become ready asks select this often, 10 ms at a time.
    static constexpr int kWaitTries = 300;

    void SetUp() override;
    void TearDown() override;

    // Closed at the end of the test unless the test closes it with Close.
    SOCKET Track(SOCKET s);
    void Close(SOCKET s);

    SOCKET Tcp();
    SOCKET NonBlockingTcp();
    // Bound to 127.0.0.1 on a port the system chooses; *port in host order.
    SOCKET Bound(SOCKET s, u_short* port);
    // A non-blocking listening socket.
    SOCKET Listener(u_short* port);
    // A port where a socket is bound without listening: connects to it are refused.
    u_short RefusingPort();
    // A non-blocking socket whose connect to 127.0.0.1:port is under way (asserted).
    SOCKET StartConnect(u_short port);

    struct Pair
    {
        SOCKET client = INVALID_SOCKET;
        SOCKET server = INVALID_SOCKET;
    };
    // Connected and both non-blocking.
    Pair ConnectedPair();

    // A UDP socket bound on 127.0.0.1.
    SOCKET Udp(u_short* port);

    bool WaitReadable(SOCKET s);
    bool WaitWritable(SOCKET s);

    static sockaddr_in Loopback(u_short port);

private:
    bool WaitInSet(SOCKET s, bool forWriting);

    std::vector<SOCKET> m_sockets;
    bool m_bStarted = false;
};

} // namespace talveri::test
