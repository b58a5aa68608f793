#include "platform/winsock/SocketStates.h"

#include "platform/winsock/WinsockCommon.h"

#include <sys/socket.h>

namespace {

// The pending error of a socket (0 when none), consumed as the system does; -1 with errno
// when it cannot be read.
int ReadSocketError(int fd)
{
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return -1;
    return error;
}

} // namespace

namespace plat {

[[gnu::hot]] SocketStates& SocketStates::Instance()
{
    static SocketStates states;
    return states;
}

[[gnu::hot]] ConnectState SocketStates::Get(int fd)
{
    if (m_count.load(std::memory_order_acquire) == 0)
        return ConnectState::Plain;
    std::lock_guard<std::mutex> guard(m_mutex);
    auto found = m_entries.find(fd);
    return found == m_entries.end() ? ConnectState::Plain : found->second.state;
}

void SocketStates::SetPending(int fd)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    SetLocked(fd, ConnectState::Pending, 0);
}

void SocketStates::SetStalled(int fd)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    SetLocked(fd, ConnectState::Stalled, 0);
}

void SocketStates::Forget(int fd)
{
    if (m_count.load(std::memory_order_acquire) == 0)
        return;
    std::lock_guard<std::mutex> guard(m_mutex);
    SetLocked(fd, ConnectState::Plain, 0);
}

void SocketStates::SetStream(int fd, bool stream)
{
    if (fd < 0 || fd >= kStreamTableBits)
        return;
    const uint64_t bit = uint64_t{1} << (fd % 64);
    if (stream)
        m_streams[fd / 64].fetch_or(bit, std::memory_order_relaxed);
    else
        m_streams[fd / 64].fetch_and(~bit, std::memory_order_relaxed);
}

void SocketStates::SetLocked(int fd, ConnectState state, int wsaError)
{
    if (state == ConnectState::Plain)
        m_entries.erase(fd);
    else
        m_entries[fd] = Entry{state, wsaError};
    m_count.store(m_entries.size(), std::memory_order_release);
}

ConnectState SocketStates::Settle(int fd)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    auto found = m_entries.find(fd);
    if (found == m_entries.end())
        return ConnectState::Plain;
    if (found->second.state != ConnectState::Pending)
        return found->second.state;

    int error = ReadSocketError(fd);
    sockaddr_storage peer;
    socklen_t length = sizeof(peer);
    if (error == 0 && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
        SetLocked(fd, ConnectState::Plain, 0);
        return ConnectState::Plain;
    }
    // Poll has reported the socket, so the attempt is over; without an error to tell, it
    // ended unconnected.
    SetLocked(fd, ConnectState::Failed, error > 0 ? WsaErrorFromErrno(error) : WSAENOTCONN);
    return ConnectState::Failed;
}

bool SocketStates::TakeError(int fd, int* wsaError)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    auto found = m_entries.find(fd);
    if (found != m_entries.end() && found->second.state != ConnectState::Pending) {
        *wsaError = found->second.wsaError;
        found->second.wsaError = 0;
        return true;
    }
    int error = ReadSocketError(fd);
    if (error < 0)
        return false;
    *wsaError = error == 0 ? 0 : WsaErrorFromErrno(error);
    if (error != 0 && found != m_entries.end())
        SetLocked(fd, ConnectState::Failed, 0);
    return true;
}

} // namespace plat
