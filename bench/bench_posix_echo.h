#pragma once
// The plain socket echo the record path is measured against: a loopback TCP connection on
// POSIX sockets directly (no layer of the project's), both ends in this thread, TCP_NODELAY.

#include <vector>

namespace bench {

class PosixEcho
{
public:
    PosixEcho() = default;
    PosixEcho(const PosixEcho&) = delete;
    PosixEcho& operator=(const PosixEcho&) = delete;
    ~PosixEcho();

    bool Open();
    // Sends the bytes from one end, receives them at the other, sends them back and receives
    // them into back (size bytes); false when a call fails.
    bool RoundTrip(const char* bytes, char* back, int size);

private:
    bool Move(int from, int to, const char* bytes, char* into, int size);

    int m_listener = -1;
    int m_a = -1;
    int m_b = -1;
    std::vector<char> m_middle;
};

} // namespace bench
