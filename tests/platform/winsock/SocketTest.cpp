/*
 * Drives the Winsock calls over real loopback sockets and checks results, error codes and the
 * bytes that arrive. Apart from the startup test at the end, the tests take their sockets from the
 * WinsockTest fixture, which starts Winsock before the body and closes what it tracks afterwards.
 * ConnectedPair hands out non-blocking ends, so a test waits for readiness before it reads, and it
 * reads WSAGetLastError right after the call that failed. Tests with several cases walk a local
 * table and name the current row with SCOPED_TRACE.
 */
#include <winsock.h>

#include "tests/platform/winsock/WinsockFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using talveri::test::WinsockTest;

class SocketTest : public WinsockTest
{
};

TEST_F(SocketTest, SendAndReceiveRoundTrip)
{
    Pair pair = ConnectedPair();
    const std::string message = "hello, loopback";
    ASSERT_EQ(send(pair.client, message.data(), static_cast<int>(message.size()), 0), static_cast<int>(message.size()));
    // The server end is non-blocking: a recv before the bytes have arrived would fail with
    // WSAEWOULDBLOCK instead of waiting.
    ASSERT_TRUE(WaitReadable(pair.server));

    u_long waiting = 0;
    // All 15 bytes of the message should be counted here, before anything has been read.
    EXPECT_EQ(ioctlsocket(pair.server, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, message.size());

    char buffer[64] = {};
    // MSG_PEEK copies without taking, so the plain recv below still gets all 15 bytes, starting
    // again at "hello", and not just the 10 behind it.
    ASSERT_EQ(recv(pair.server, buffer, 5, MSG_PEEK), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello") << "peeking leaves the bytes";
    ASSERT_EQ(recv(pair.server, buffer, sizeof(buffer), 0), static_cast<int>(message.size()));
    EXPECT_EQ(std::string(buffer, message.size()), message);
}

TEST_F(SocketTest, ReceiveGivesZeroAtEndOfStream)
{
    struct Case
    {
        bool closes;
        const char* what;
    } cases[] = {
        {false, "the peer shuts its sending side down"},
        {true, "the peer closes its socket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair pair = ConnectedPair();
        ASSERT_EQ(send(pair.server, "ab", 2, 0), 2);
        // Close also takes the socket off the fixture's list, whereas after shutdown the server
        // end stays open and is closed in TearDown.
        if (c.closes)
            Close(pair.server);
        else
            ASSERT_EQ(shutdown(pair.server, SD_SEND), 0);
        ASSERT_TRUE(WaitReadable(pair.client));
        char buffer[8];
        EXPECT_EQ(recv(pair.client, buffer, sizeof(buffer), 0), 2) << "bytes sent before the end still arrive";
        // End of stream counts as readable for select. Without this second wait the recv could run
        // before the end has arrived and fail with WSAEWOULDBLOCK rather than give 0.
        ASSERT_TRUE(WaitReadable(pair.client));
        EXPECT_EQ(recv(pair.client, buffer, sizeof(buffer), 0), 0);
    }
}

TEST_F(SocketTest, WouldBlockIsWsaewouldblock)
{
    Pair pair = ConnectedPair();
    u_short port = 0;
    SOCKET listener = Listener(&port);
    std::vector<char> chunk(65536, 'x');
    struct Case
    {
        // Returns true once the call has failed; the reason is checked in the loop below, straight
        // after the lambda returns.
        std::function<bool()> blocks;
        const char* what;
    } cases[] = {
        {[&] {
             char buffer[4];
             return recv(pair.client, buffer, sizeof(buffer), 0) == SOCKET_ERROR;
         },
         "recv with nothing to read"},
        {[&] { return accept(listener, nullptr, nullptr) == INVALID_SOCKET; }, "accept with nobody waiting"},
        {[&] {
             // Nobody reads the other end, so the buffers fill within a bounded number of sends.
             for (int i = 0; i < 4096; ++i) {
                 // A short send still counts as progress; only SOCKET_ERROR ends the loop early.
                 // The bound is 4096 sends of 65536 bytes, 256 MiB in all.
                 if (send(pair.client, chunk.data(), static_cast<int>(chunk.size()), 0) == SOCKET_ERROR)
                     return true;
             }
             return false;
         },
         "send into full buffers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so an EAGAIN left by the case before cannot satisfy the check
        // below.
        errno = 0;
        ASSERT_TRUE(c.blocks());
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
        EXPECT_EQ(errno, EAGAIN) << "the system's reason stays readable";
    }
}

TEST_F(SocketTest, SendToResetPeerFailsWithoutSignal)
{
    Pair pair = ConnectedPair();
    ASSERT_EQ(send(pair.client, "unread", 6, 0), 6);
    // The six bytes must have reached the server before it closes. With nothing unread the close
    // would be an ordinary end of stream and not a reset.
    ASSERT_TRUE(WaitReadable(pair.server));
    // Closing with unread bytes resets the connection.
    Close(pair.server);
    // A reset makes the socket readable too, so this returns once it has reached the client.
    ASSERT_TRUE(WaitReadable(pair.client));

    int result = 0;
    // Stops at the first failure; the bound keeps the test finite should the sends go on
    // succeeding.
    for (int i = 0; i < 100 && result != SOCKET_ERROR; ++i)
        result = send(pair.client, "more", 4, 0);
    ASSERT_EQ(result, SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    // The first failure reports the reset; later sends are where the system would signal.
    EXPECT_EQ(send(pair.client, "more", 4, 0), SOCKET_ERROR);
    // Linux answers a send after the reported reset with EPIPE, and with SIGPIPE unless that is
    // suppressed. The test expects the same Winsock code as for the first failure, and a process
    // that is still running.
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
}

TEST_F(SocketTest, AcceptedSocketTakesTheListenersBlockingMode)
{
    struct Case
    {
        u_long nonBlocking;
        const char* what;
    } cases[] = {
        {1, "a non-blocking listener hands out non-blocking sockets"},
        {0, "a blocking listener hands out blocking ones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        u_short port = 0;
        SOCKET listener = Listener(&port);
        SOCKET client = StartConnect(port);
        ASSERT_TRUE(WaitReadable(listener));
        // The mode is set while the connection is already queued, so it is the listener's mode at
        // the accept that counts. Listener gives a non-blocking socket: the row with 1 confirms
        // that mode, the row with 0 switches it off. The copy is needed because ioctlsocket takes
        // a pointer to a writable value.
        u_long mode = c.nonBlocking;
        ASSERT_EQ(ioctlsocket(listener, FIONBIO, &mode), 0);

        sockaddr_in peer{};
        int length = sizeof(peer);
        // Track returns INVALID_SOCKET unrecorded, so the assertion below still sees a failed
        // accept.
        SOCKET accepted = Track(accept(listener, (sockaddr*)&peer, &length));
        ASSERT_NE(accepted, INVALID_SOCKET) << WSAGetLastError();
        EXPECT_EQ(length, static_cast<int>(sizeof(peer)));
        EXPECT_EQ(peer.sin_addr.s_addr, inet_addr("127.0.0.1"));
        sockaddr_in local{};
        int localLength = sizeof(local);
        ASSERT_EQ(getsockname(client, (sockaddr*)&local, &localLength), 0);
        // The peer of the accepted socket is the client's own local address. Both ports are in
        // network order and compare without conversion.
        EXPECT_EQ(peer.sin_port, local.sin_port);

        // Winsock has no call that reads the blocking mode back, so the system is asked; the
        // SOCKET value serves as the file descriptor.
        bool nonBlocking = (fcntl(static_cast<int>(accepted), F_GETFL) & O_NONBLOCK) != 0;
        EXPECT_EQ(nonBlocking, c.nonBlocking != 0);
    }
}

TEST_F(SocketTest, OptionsByThePlatformsNumbers)
{
    SOCKET s = Tcp();
    // Marks the rows whose option is not read back after the set.
    constexpr int kUnread = -1;
    struct Case
    {
        int level;
        int name;
        int value;
        // 0 when the set must succeed, otherwise the error it must give. It is independent of
        // readBack: the SO_TYPE row expects a refused set and a successful read.
        int setError;
        int readBack;
        // Accepts a larger value than readBack, as a system may enlarge a buffer; Linux, for one,
        // doubles the size it is given.
        bool atLeast;
        const char* what;
    } cases[] = {
        {SOL_SOCKET, SO_SNDBUF, 32768, 0, 32768, true, "the send buffer reads back at least what was asked"},
        {SOL_SOCKET, SO_SNDLOWAT, 16384, WSAENOPROTOOPT, kUnread, false, "the send low-water mark is refused"},
        {IPPROTO_TCP, TCP_NODELAY, 1, 0, 1, false, "Nagle off"},
        {SOL_SOCKET, SO_KEEPALIVE, 1, 0, 1, false, "keep-alive on"},
        {SOL_SOCKET, SO_REUSEADDR, 0, 0, 0, false, "address reuse off"},
        {SOL_SOCKET, SO_TYPE, 0, WSAENOPROTOOPT, SOCK_STREAM, false, "the type is read only"},
        {SOL_SOCKET, 0x7777, 1, WSAENOPROTOOPT, kUnread, false, "an option the platform does not have"},
        {0x1234, SO_SNDBUF, 1, WSAEINVAL, kUnread, false, "a level the platform does not have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int result = setsockopt(s, c.level, c.name, (const char*)&c.value, sizeof(c.value));
        if (c.setError == 0) {
            EXPECT_EQ(result, 0) << WSAGetLastError();
        } else {
            EXPECT_EQ(result, SOCKET_ERROR);
            EXPECT_EQ(WSAGetLastError(), c.setError);
        }
        if (c.readBack == kUnread)
            continue;
        // Starts at a value that no row expects, so a getsockopt that reports success without
        // writing anything fails the comparison, even where 0 is expected.
        int value = -1;
        int length = sizeof(value);
        ASSERT_EQ(getsockopt(s, c.level, c.name, (char*)&value, &length), 0) << WSAGetLastError();
        EXPECT_EQ(length, static_cast<int>(sizeof(int)));
        if (c.atLeast) {
            EXPECT_GE(value, c.readBack);
        } else {
            EXPECT_EQ(value, c.readBack);
        }
    }

    int value = 1;
    // The same option and value passed in the table with four bytes, so the length of 2 is what
    // gets refused.
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, (const char*)&value, 2), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT) << "a value shorter than an int";
}

TEST_F(SocketTest, DatagramsCarryTheirSender)
{
    u_short senderPort = 0;
    u_short receiverPort = 0;
    SOCKET sender = Udp(&senderPort);
    SOCKET receiver = Udp(&receiverPort);
    sockaddr_in to = Loopback(receiverPort);
    ASSERT_EQ(sendto(sender, "datagram", 8, 0, (sockaddr*)&to, sizeof(to)), 8);
    ASSERT_TRUE(WaitReadable(receiver));

    // Zeroed and longer than the 8 bytes received, which leaves the terminator EXPECT_STREQ needs.
    char buffer[16] = {};
    sockaddr_in from{};
    int fromLength = sizeof(from);
    ASSERT_EQ(recvfrom(receiver, buffer, sizeof(buffer), 0, (sockaddr*)&from, &fromLength), 8);
    EXPECT_STREQ(buffer, "datagram");
    EXPECT_EQ(ntohs(from.sin_port), senderPort);
    EXPECT_EQ(from.sin_addr.s_addr, inet_addr("127.0.0.1"));

    // Too long for the buffer: its first bytes, and the platform's error.
    ASSERT_EQ(sendto(sender, "datagram", 8, 0, (sockaddr*)&to, sizeof(to)), 8);
    // The first datagram was taken above, so the long one for the small buffer is the only one
    // queued.
    ASSERT_TRUE(WaitReadable(receiver));
    char small[4] = {};
    EXPECT_EQ(recvfrom(receiver, small, sizeof(small), 0, nullptr, nullptr), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
    // The four bytes fill the buffer without a terminator, hence the explicit length.
    EXPECT_EQ(std::string(small, 4), "data");
}

TEST_F(SocketTest, RecvCutsADatagramShortWithItsErrorEvenOnAStreamsFormerDescriptor)
{
    // A stream socket's number, handed out again for a datagram socket once it is closed.
    SOCKET stream = Tcp();
    // Closed before the datagram sockets are opened, and the receiver is opened before the sender:
    // the system gives out the lowest free descriptor, so the receiver is the one likely to get
    // this number.
    Close(stream);
    u_short senderPort = 0;
    u_short receiverPort = 0;
    SOCKET receiver = Udp(&receiverPort);
    SOCKET sender = Udp(&senderPort);
    // Only reported with a failure; the expectations hold whether or not the number came back.
    SCOPED_TRACE(receiver == stream ? "the number was reused" : "the system chose another number");
    sockaddr_in to = Loopback(receiverPort);
    ASSERT_EQ(sendto(sender, "datagram", 8, 0, (sockaddr*)&to, sizeof(to)), 8);
    ASSERT_EQ(sendto(sender, "whole", 5, 0, (sockaddr*)&to, sizeof(to)), 5);
    ASSERT_TRUE(WaitReadable(receiver));

    char small[4] = {};
    EXPECT_EQ(recv(receiver, small, sizeof(small), 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
    EXPECT_EQ(std::string(small, 4), "data");
    char buffer[16] = {};
    // Receiving "whole" here shows that the failed recv took its datagram off the queue and that
    // the remaining "gram" was dropped.
    EXPECT_EQ(recv(receiver, buffer, sizeof(buffer), 0), 5);
    EXPECT_STREQ(buffer, "whole");
}

// Uses plain TEST because the fixture's SetUp would already have called WSAStartup. It relies on
// earlier tests in the process having paired their startups with cleanups.
TEST(WinsockStartupTest, VersionsAndCallsBeforeStartup)
{
    SOCKET early = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(early, INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);

    struct Case
    {
        WORD requested;
        int result;
        const char* what;
    } cases[] = {
        {MAKEWORD(1, 1), 0, "the version the code asks for"},
        {MAKEWORD(2, 2), 0, "a later one is answered with 1.1"},
        {MAKEWORD(1, 0), WSAVERNOTSUPPORTED, "an earlier one is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WSADATA data{};
        ASSERT_EQ(WSAStartup(c.requested, &data), c.result);
        EXPECT_EQ(data.wHighVersion, MAKEWORD(1, 1));
        // A refused startup leaves nothing to undo, so the socket and WSACleanup are skipped. Each
        // accepted one is undone at the end of its turn, and the next row starts from an unstarted
        // Winsock.
        if (c.result != 0)
            continue;
        EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
        SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_NE(s, INVALID_SOCKET);
        EXPECT_EQ(closesocket(s), 0);
        EXPECT_EQ(WSACleanup(), 0);
    }
}

} // namespace
