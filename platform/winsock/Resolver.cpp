// Host names and address text.

#include "platform/winsock/WinsockApi.h"

#include "platform/winsock/WinsockCommon.h"
#include "platform/winsock/WinsockFaultPlan.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using plat::WsaFail;
using plat::testing::WinsockCall;

// A longer name is no host name (a label is at most 63 bytes, a name at most 255).
constexpr size_t kLongestHostName = 255;

// The host entry gethostbyname hands out, one per thread as on the platform.
struct HostEntryStore
{
    hostent entry{};
    std::string name;
    std::vector<uint32_t> addresses;
    std::vector<char*> addressList;
    char* aliases[1] = {nullptr};
};

thread_local HostEntryStore t_hostEntry;
thread_local char t_addressText[16];

hostent* FillHostEntry(const std::string& name, const std::vector<uint32_t>& addresses)
{
    HostEntryStore& store = t_hostEntry;
    store.name = name;
    store.addresses = addresses;
    store.addressList.clear();
    for (uint32_t& address : store.addresses)
        store.addressList.push_back(reinterpret_cast<char*>(&address));
    store.addressList.push_back(nullptr);
    store.entry.h_name = store.name.data();
    store.entry.h_aliases = store.aliases;
    store.entry.h_addrtype = AF_INET;
    store.entry.h_length = sizeof(uint32_t);
    store.entry.h_addr_list = store.addressList.data();
    return &store.entry;
}

int WsaErrorFromResolver(int result, int error)
{
    switch (result) {
    case EAI_NONAME:
        return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return WSANO_DATA;
    case EAI_MEMORY:
        return WSAENOBUFS;
    case EAI_SYSTEM:
        return plat::WsaErrorFromErrno(error);
    default:
        return WSANO_RECOVERY;
    }
}

} // namespace

struct hostent* plat_ws_gethostbyname(const char* name)
{
    if (!plat::WsaStarted())
        return nullptr;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::GetHostByName, nullptr, 0)) {
        WsaFail(fault->error);
        return nullptr;
    }
    // No name, or an empty one, is this machine, as the platform answers it.
    std::string host;
    if (name && *name) {
        size_t length = strnlen(name, kLongestHostName + 1);
        if (length > kLongestHostName) {
            WsaFail(WSAHOST_NOT_FOUND);
            return nullptr;
        }
        host.assign(name, length);
    } else {
        char local[kLongestHostName + 1] = {};
        if (::gethostname(local, sizeof(local) - 1) != 0) {
            plat::WsaFailFromErrno(errno);
            return nullptr;
        }
        host = local;
    }

    plat::WinsockFaultPlan::ResolverAnswer answer = plat::WinsockFaultPlan::Instance().Resolve(host.c_str());
    if (answer.known) {
        if (answer.error != 0) {
            WsaFail(answer.error);
            return nullptr;
        }
        return FillHostEntry(host, answer.addresses);
    }

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0) {
        WsaFail(WsaErrorFromResolver(result, errno));
        return nullptr;
    }
    std::vector<uint32_t> addresses;
    for (const addrinfo* item = found; item; item = item->ai_next) {
        if (item->ai_family != AF_INET || item->ai_addrlen < sizeof(sockaddr_in))
            continue;
        sockaddr_in address;
        std::memcpy(&address, item->ai_addr, sizeof(address));
        if (std::find(addresses.begin(), addresses.end(), address.sin_addr.s_addr) == addresses.end())
            addresses.push_back(address.sin_addr.s_addr);
    }
    std::string canonical = found && found->ai_canonname ? found->ai_canonname : host;
    ::freeaddrinfo(found);
    if (addresses.empty()) {
        WsaFail(WSANO_DATA);
        return nullptr;
    }
    return FillHostEntry(canonical, addresses);
}

int plat_ws_gethostname(char* name, int namelen)
{
    if (!plat::WsaStarted())
        return SOCKET_ERROR;
    if (!name || namelen <= 0)
        return WsaFail(WSAEFAULT);
    char local[kLongestHostName + 1] = {};
    if (::gethostname(local, sizeof(local) - 1) != 0)
        return plat::WsaFailFromErrno(errno);
    size_t length = std::strlen(local);
    if (length + 1 > static_cast<size_t>(namelen))
        return WsaFail(WSAEFAULT);
    std::memcpy(name, local, length + 1);
    return 0;
}

char* plat_ws_inet_ntoa(struct plat_ws_in_addr in)
{
    unsigned char bytes[4];
    std::memcpy(bytes, &in, sizeof(bytes));
    std::snprintf(t_addressText, sizeof(t_addressText), "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    return t_addressText;
}
