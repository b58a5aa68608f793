// The system's socket headers come first here, as they do wherever a library header brings
// them in before <winsock.h>: the platform's names must still win.
#include <functional>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <winsock.h>

#include <gtest/gtest.h>

namespace {

static_assert(sizeof(SOCKET) == sizeof(void*));
static_assert(FD_SETSIZE == 2048);
static_assert(sizeof(fd_set::fd_array) / sizeof(SOCKET) == FD_SETSIZE);
static_assert(SOL_SOCKET == 0xffff && SO_REUSEADDR == 4 && SO_KEEPALIVE == 8 && SO_SNDBUF == 0x1001 &&
              SO_SNDLOWAT == 0x1003 && SO_ERROR == 0x1007);
static_assert(FIONBIO == static_cast<long>(0x8004667E) && TCP_NODELAY == 1 && SD_BOTH == 2);
static_assert(WSAEWOULDBLOCK == 10035 && WSAECONNREFUSED == 10061 && WSAHOST_NOT_FOUND == 11001);

TEST(WinsockHeaderTest, PlatformNamesWinOverSystemHeadersIncludedFirst)
{
    sockaddr_in address{};
    address.sin_addr.s_addr = htonl(0x7f000001);
    EXPECT_EQ(address.sin_addr.S_un.S_addr, htonl(0x7f000001));
    EXPECT_EQ(address.sin_addr.S_un.S_un_b.s_b1, 127);

    // Calls reach the layer, which wants WSAStartup first; glibc's socket would not.
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);

    // std::bind is spelt like the socket call and still reaches the library.
    auto addTwo = std::bind(std::plus<int>(), 2, std::placeholders::_1);
    EXPECT_EQ(addTwo(3), 5);
}

} // namespace
