/*
 * Bounces a buffer over one loopback TCP connection with blocking calls on a single thread; Open
 * must succeed before RoundTrip, and the destructor closes whatever was opened, even after a
 * failed Open.
 */
#include "bench/bench_posix_echo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

PosixEcho::~PosixEcho()
{
    for (int fd : {m_a, m_b, m_listener}) {
        if (fd >= 0)
            close(fd);
    }
}

bool PosixEcho::Open()
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one; getsockname writes it back here for connect.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 1) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    m_a = socket(AF_INET, SOCK_STREAM, 0);
    // Connecting before accept does not deadlock: the listener's backlog completes the connection.
    if (m_a < 0 || connect(m_a, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return false;
    m_b = accept(m_listener, nullptr, nullptr);
    if (m_b < 0)
        return false;
    int on = 1;
    setsockopt(m_a, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    setsockopt(m_b, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return true;
}

bool PosixEcho::Move(int from, int to, const char* bytes, char* into, int size)
{
    // Everything is sent before anything is read, so size must fit the connection's socket
    // buffers, or send blocks with no reader.
    for (int sent = 0; sent < size;) {
        ssize_t n = send(from, bytes + sent, static_cast<size_t>(size - sent), 0);
        if (n <= 0)
            return false;
        sent += static_cast<int>(n);
    }
    // TCP keeps no message boundaries: 1000 bytes may arrive as 600, then 400 at offset 600.
    for (int got = 0; got < size;) {
        ssize_t n = recv(to, into + got, static_cast<size_t>(size - got), 0);
        if (n <= 0)
            return false;
        got += static_cast<int>(n);
    }
    return true;
}

bool PosixEcho::RoundTrip(const char* bytes, char* back, int size)
{
    m_middle.resize(static_cast<size_t>(size));
    return Move(m_a, m_b, bytes, m_middle.data(), size) && Move(m_b, m_a, m_middle.data(), back, size);
}

} // namespace bench
