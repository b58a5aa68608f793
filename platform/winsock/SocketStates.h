#pragma once
// What the system does not keep for a socket the way the platform shows it: whether its
// non-blocking connect is still pending, has failed, or was held pending forever by the fault
// plan. A failed connect leaves a Linux socket readable and writable; the platform shows it
// in neither set, so select asks this table first.
//
// Entries are keyed by descriptor and dropped when the layer closes the socket or hands the
// descriptor out again (socket, accept), so a reused number never inherits a stale state.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace plat {

enum class ConnectState
{
    Plain,   // nothing pending: the system's view holds
    Pending, // a non-blocking connect is under way
    Failed,  // the connect failed; the socket never becomes readable or writable
    Stalled, // held pending forever (fault plan)
};

class SocketStates
{
public:
    static SocketStates& Instance();

    ConnectState Get(int fd);
    // No socket has a state other than Plain.
    bool Empty() const { return m_count.load(std::memory_order_acquire) == 0; }
    void SetPending(int fd);
    void SetStalled(int fd);
    void Forget(int fd);

    // Whether the layer made the descriptor as a stream socket (socket with SOCK_STREAM, or
    // accept): a receive on it cannot cut a datagram short, so it needs no message header.
    // Set when the layer hands the descriptor out, cleared when it closes it; descriptors
    // above the table's room are never marked.
    void SetStream(int fd, bool stream);
    bool IsStream(int fd) const
    {
        return fd >= 0 && fd < kStreamTableBits &&
               (m_streams[fd / 64].load(std::memory_order_relaxed) >> (fd % 64) & 1) != 0;
    }

    // A pending connect that poll has reported on: settled by the socket's error. Returns
    // the state afterwards (Plain once connected).
    ConnectState Settle(int fd);

    // SO_ERROR as the platform reads it: for a failed connect its code once, then 0; else
    // the system's pending error, which for a pending socket also settles a failure. False
    // when the system refuses (errno set).
    bool TakeError(int fd, int* wsaError);

private:
    struct Entry
    {
        ConnectState state = ConnectState::Plain;
        int wsaError = 0;
    };

    void SetLocked(int fd, ConnectState state, int wsaError);

    static constexpr int kStreamTableBits = 65536;

    std::atomic<uint64_t> m_streams[kStreamTableBits / 64] = {};
    std::mutex m_mutex;
    std::unordered_map<int, Entry> m_entries;
    std::atomic<size_t> m_count{0};
};

} // namespace plat
