#pragma once
// The fault plan and resolver table that tests set through platform/testing/winsock.h, as the
// calls of the area consult them.

#include "platform/testing/winsock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class WinsockFaultPlan
{
public:
    static WinsockFaultPlan& Instance();

    bool Add(const testing::WinsockFault& fault);
    bool AddResolverEntry(const char* name, const char* address);
    void FailResolverName(const char* name, int error);
    void Reset();
    // Whether any fault, resolver entry or held datagram is armed: without one, Take finds
    // nothing, whatever the call.
    bool Active() const { return m_bActive.load(std::memory_order_acquire); }

    // The fault for this call, if one applies. Every fault whose keys match counts the call.
    // `sockets` are the sockets the call works on (none for WSAStartup, socket and
    // gethostbyname; every socket of the sets for select).
    std::optional<testing::WinsockFault> Take(testing::WinsockCall call, const SOCKET* sockets, size_t count,
                                              int level = 0, int option = 0);
    std::optional<testing::WinsockFault> Take(testing::WinsockCall call, SOCKET s, int level = 0, int option = 0)
    {
        return Take(call, &s, 1, level, option);
    }

    // What the table says of a name: nothing (ask the system), addresses (network order), or
    // a failure code.
    struct ResolverAnswer
    {
        bool known = false;
        int error = 0;
        std::vector<uint32_t> addresses;
    };
    ResolverAnswer Resolve(const char* name);

    // Datagrams a HoldBackDatagram fault keeps back, by socket, in the order they were held.
    struct HeldDatagram
    {
        std::vector<char> bytes;
        sockaddr_in to{};
        bool addressed = false;
    };
    void Hold(SOCKET s, HeldDatagram datagram);
    // Hands over (and forgets) what the socket holds.
    std::vector<HeldDatagram> Release(SOCKET s);

private:
    struct Armed
    {
        testing::WinsockFault fault;
        unsigned matched = 0;
    };
    struct NameEntry
    {
        std::string name;
        uint32_t address = 0;
        int error = 0;
    };

    void UpdateActive();

    std::mutex m_mutex;
    std::atomic<bool> m_bActive{false};
    std::vector<Armed> m_faults;
    std::vector<NameEntry> m_names;
    std::vector<std::pair<SOCKET, HeldDatagram>> m_held;
};

} // namespace plat
