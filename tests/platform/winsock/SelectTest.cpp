#include <winsock.h>

#include "tests/platform/winsock/WinsockFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using talveri::test::WinsockTest;

class SelectTest : public WinsockTest
{
};

TEST_F(SelectTest, PendingConnectBecomesWritableOnlyWhenItSucceeds)
{
    struct Case
    {
        bool listening;
        const char* what;
    } cases[] = {
        {true, "a listening peer: the connect completes and the socket becomes writable"},
        {false, "a refused connect: the socket stays neither writable nor readable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        u_short port = 0;
        if (c.listening)
            Listener(&port);
        else
            port = RefusingPort();
        SOCKET s = StartConnect(port);

        bool writable = false;
        bool readable = false;
        for (int i = 0; i < 50 && !writable; ++i) {
            fd_set reads;
            fd_set writes;
            FD_ZERO(&reads);
            FD_ZERO(&writes);
            FD_SET(s, &reads);
            FD_SET(s, &writes);
            timeval wait{0, 10000};
            ASSERT_NE(select(0, &reads, &writes, nullptr, &wait), SOCKET_ERROR) << WSAGetLastError();
            writable = FD_ISSET(s, &writes);
            readable = readable || FD_ISSET(s, &reads);
        }
        EXPECT_EQ(writable, c.listening);
        EXPECT_FALSE(readable);
        if (c.listening)
            continue;

        // The platform tells of the failure in the except set and through SO_ERROR, once.
        fd_set excepts;
        FD_ZERO(&excepts);
        FD_SET(s, &excepts);
        timeval none{0, 0};
        EXPECT_EQ(select(0, nullptr, nullptr, &excepts, &none), 1);
        int error = -1;
        int length = sizeof(error);
        ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_ERROR, (char*)&error, &length), 0);
        EXPECT_EQ(error, WSAECONNREFUSED);
        ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_ERROR, (char*)&error, &length), 0);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(send(s, "x", 1, 0), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
    }
}

TEST_F(SelectTest, DescriptorsAbove1023Work)
{
    constexpr int kHigh = 2000;
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    if (original.rlim_max != RLIM_INFINITY && original.rlim_max <= static_cast<rlim_t>(kHigh))
        GTEST_SKIP() << "the hard limit on descriptors is " << original.rlim_max;
    rlimit raised = original;
    if (raised.rlim_cur == RLIM_INFINITY || raised.rlim_cur <= static_cast<rlim_t>(kHigh))
        raised.rlim_cur = kHigh + 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0);

    Pair pair = ConnectedPair();
    int high = fcntl(static_cast<int>(pair.client), F_DUPFD_CLOEXEC, kHigh);
    ASSERT_GE(high, kHigh) << std::strerror(errno);
    SOCKET s = Track(static_cast<SOCKET>(high));

    fd_set reads;
    fd_set writes;
    FD_ZERO(&reads);
    FD_ZERO(&writes);
    FD_SET(s, &reads);
    FD_SET(s, &writes);
    timeval none{0, 0};
    EXPECT_EQ(select(0, &reads, &writes, nullptr, &none), 1);
    EXPECT_FALSE(FD_ISSET(s, &reads));
    EXPECT_TRUE(FD_ISSET(s, &writes));

    ASSERT_EQ(send(pair.server, "ping", 4, 0), 4);
    ASSERT_TRUE(WaitReadable(s));
    char buffer[8] = {};
    EXPECT_EQ(recv(s, buffer, sizeof(buffer), 0), 4);
    EXPECT_STREQ(buffer, "ping");

    Close(s);
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &original), 0);
}

TEST_F(SelectTest, SetsKeepOnlyTheirReadySockets)
{
    Pair busy = ConnectedPair();
    Pair idle = ConnectedPair();
    ASSERT_EQ(send(busy.server, "x", 1, 0), 1);
    ASSERT_TRUE(WaitReadable(busy.client));

    fd_set reads;
    fd_set writes;
    FD_ZERO(&reads);
    FD_ZERO(&writes);
    FD_SET(idle.client, &reads);
    FD_SET(busy.client, &reads);
    FD_SET(busy.client, &writes);
    FD_SET(idle.client, &writes);
    timeval wait{1, 0};
    // Every entry counts: one readable socket and two writable ones.
    EXPECT_EQ(select(0, &reads, &writes, nullptr, &wait), 3);
    ASSERT_EQ(reads.fd_count, 1u);
    EXPECT_EQ(reads.fd_array[0], busy.client);
    ASSERT_EQ(writes.fd_count, 2u);
    EXPECT_EQ(writes.fd_array[0], busy.client);
    EXPECT_EQ(writes.fd_array[1], idle.client);

    // The same asked one set at a time without waiting (the way a poll loop asks).
    timeval none{0, 0};
    FD_ZERO(&reads);
    FD_SET(idle.client, &reads);
    FD_SET(busy.client, &reads);
    EXPECT_EQ(select(0, &reads, nullptr, nullptr, &none), 1);
    ASSERT_EQ(reads.fd_count, 1u);
    EXPECT_EQ(reads.fd_array[0], busy.client);
    FD_ZERO(&reads);
    FD_ZERO(&writes);
    FD_SET(busy.client, &writes);
    FD_SET(idle.client, &writes);
    EXPECT_EQ(select(0, &reads, &writes, nullptr, &none), 2) << "an empty read set beside the write set";
    EXPECT_EQ(reads.fd_count, 0u);
    ASSERT_EQ(writes.fd_count, 2u);
    EXPECT_EQ(writes.fd_array[0], busy.client);
    EXPECT_EQ(writes.fd_array[1], idle.client);

    // A wait that runs out empties the sets.
    FD_ZERO(&reads);
    FD_SET(idle.client, &reads);
    timeval brief{0, 10000};
    EXPECT_EQ(select(0, &reads, nullptr, nullptr, &brief), 0);
    EXPECT_EQ(reads.fd_count, 0u);
}

TEST_F(SelectTest, RefusesSetsItCannotUse)
{
    SOCKET open = Tcp();
    SOCKET closed = Tcp();
    Close(closed);
    struct Case
    {
        u_int count;
        SOCKET socket;
        long seconds;
        int error;
        const char* what;
    } cases[] = {
        {0, INVALID_SOCKET, 0, WSAEINVAL, "no socket in any set"},
        {FD_SETSIZE + 1, open, 0, WSAEINVAL, "a count beyond the set's room is never read"},
        {1, closed, 0, WSAENOTSOCK, "a socket that was closed"},
        {1, static_cast<SOCKET>(0x100000000ull), 0, WSAENOTSOCK, "a value no descriptor has"},
        {1, open, -1, WSAEINVAL, "a negative wait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fd_set reads;
        FD_ZERO(&reads);
        for (u_int i = 0; i < FD_SETSIZE; ++i)
            reads.fd_array[i] = c.socket;
        reads.fd_count = c.count;
        timeval wait{c.seconds, 0};
        EXPECT_EQ(select(0, &reads, nullptr, nullptr, &wait), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), c.error);
    }
}

TEST(FdSetTest, AddsEachSocketOnceWhileThereIsRoom)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(7, &set);
    FD_SET(7, &set);
    EXPECT_EQ(set.fd_count, 1u);

    for (SOCKET s = 100; s < 100 + FD_SETSIZE + 5; ++s)
        FD_SET(s, &set);
    ASSERT_EQ(set.fd_count, static_cast<u_int>(FD_SETSIZE));
    EXPECT_TRUE(FD_ISSET(7, &set));
    EXPECT_TRUE(FD_ISSET(100 + FD_SETSIZE - 2, &set));
    EXPECT_FALSE(FD_ISSET(100 + FD_SETSIZE - 1, &set)) << "the set was full";

    // Clearing moves the followers up and makes room again.
    FD_CLR(7, &set);
    EXPECT_EQ(set.fd_count, static_cast<u_int>(FD_SETSIZE - 1));
    EXPECT_EQ(set.fd_array[0], 100u);
    EXPECT_FALSE(FD_ISSET(7, &set));
    FD_SET(9, &set);
    EXPECT_EQ(set.fd_array[FD_SETSIZE - 1], 9u);
}

} // namespace
