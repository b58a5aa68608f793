// Socket life, addresses and options.

#include "platform/winsock/WinsockApi.h"

#include "platform/winsock/SocketStates.h"
#include "platform/winsock/WinsockCommon.h"
#include "platform/winsock/WinsockFaultPlan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using plat::WsaFail;
using plat::WsaFailFromErrno;
using plat::testing::WinsockCall;
using plat::testing::WinsockFaultKind;

// An address the code passes in, checked and copied out of the caller's bytes.
bool ReadInternetAddress(const struct sockaddr* name, int namelen, sockaddr_in* address)
{
    // The length is compared as an int, so a negative namelen is refused too. With a 16-byte
    // sockaddr_in, 15 fails and 16 or more passes, the extra bytes being ignored.
    if (!name || namelen < static_cast<int>(sizeof(sockaddr_in))) {
        WsaFail(WSAEFAULT);
        return false;
    }
    // Copying puts no alignment demand on the caller's pointer, and the system call later works on
    // the same bytes whose family is checked here.
    std::memcpy(address, name, sizeof(*address));
    if (address->sin_family != AF_INET) {
        WsaFail(WSAEAFNOSUPPORT);
        return false;
    }
    return true;
}

// An address handed back into a buffer of *namelen bytes, which must hold an Internet one.
bool CheckAddressRoom(const struct sockaddr* name, const int* namelen)
{
    // Callers run this before their system call, so a buffer that is too small costs nothing:
    // accept, for one, has not yet taken a connection off the queue.
    if (!name || !namelen || *namelen < static_cast<int>(sizeof(sockaddr_in))) {
        WsaFail(WSAEFAULT);
        return false;
    }
    return true;
}

// Needs pointers that CheckAddressRoom has passed, since *namelen is read without a test. The copy
// stops at the smaller of room and length, but *namelen receives the full length: room 32 and
// length 16 copy 16 bytes and report 16.
void WriteAddress(const sockaddr_storage& address, socklen_t length, struct sockaddr* name, int* namelen)
{
    size_t room = static_cast<size_t>(*namelen);
    std::memcpy(name, &address, std::min(room, static_cast<size_t>(length)));
    *namelen = static_cast<int>(length);
}

int FailFromFault(const plat::testing::WinsockFault& fault)
{
    return WsaFail(fault.error);
}

// One row translates a level and name from the platform's numbers (wsLevel, wsName) to the
// system's (level, name). With settable false the option can be read, but plat_ws_setsockopt
// refuses it with WSAENOPROTOOPT.
struct OptionName
{
    int wsLevel;
    int wsName;
    int level;
    int name;
    bool settable;
};

constexpr OptionName kOptionNames[] = {
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_REUSEADDR, SOL_SOCKET, SO_REUSEADDR, true},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_KEEPALIVE, SOL_SOCKET, SO_KEEPALIVE, true},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_BROADCAST, SOL_SOCKET, SO_BROADCAST, true},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_SNDBUF, SOL_SOCKET, SO_SNDBUF, true},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_RCVBUF, SOL_SOCKET, SO_RCVBUF, true},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_SNDLOWAT, SOL_SOCKET, SO_SNDLOWAT, true},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_RCVLOWAT, SOL_SOCKET, SO_RCVLOWAT, true},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_TYPE, SOL_SOCKET, SO_TYPE, false},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_ACCEPTCONN, SOL_SOCKET, SO_ACCEPTCONN, false},
    {PLAT_WS_SOL_SOCKET, PLAT_WS_SO_ERROR, SOL_SOCKET, SO_ERROR, false},
    {IPPROTO_TCP, TCP_NODELAY, IPPROTO_TCP, TCP_NODELAY, true},
};

// The system's name of an option; null with the last error set for one the layer lacks.
const OptionName* FindOption(int level, int optname)
{
    if (level != PLAT_WS_SOL_SOCKET && level != IPPROTO_TCP) {
        WsaFail(WSAEINVAL);
        return nullptr;
    }
    for (const OptionName& option : kOptionNames) {
        // Both numbers must match, because names repeat across levels: PLAT_WS_SO_DEBUG is 1 and
        // so is TCP_NODELAY. Asking for 1 at PLAT_WS_SOL_SOCKET therefore finds no row and ends in
        // WSAENOPROTOOPT.
        if (option.wsLevel == level && option.wsName == optname)
            return &option;
    }
    WsaFail(WSAENOPROTOOPT);
    return nullptr;
}

} // namespace

SOCKET plat_ws_socket(int af, int type, int protocol)
{
    if (!plat::WsaStarted())
        return INVALID_SOCKET;
    // No socket exists yet, so the plan is asked with an empty list. A planned fault comes before
    // the argument checks and hides whatever they would have reported.
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::Socket, nullptr, 0)) {
        FailFromFault(*fault);
        return INVALID_SOCKET;
    }
    if (af != AF_INET) {
        WsaFail(WSAEAFNOSUPPORT);
        return INVALID_SOCKET;
    }
    // Each type has one protocol, and -1 marks the rest. The type is compared whole, so
    // SOCK_STREAM with extra flag bits is refused as well.
    int native = type == SOCK_STREAM ? IPPROTO_TCP : type == SOCK_DGRAM ? IPPROTO_UDP : -1;
    if (native < 0) {
        WsaFail(WSAESOCKTNOSUPPORT);
        return INVALID_SOCKET;
    }
    if (protocol != 0 && protocol != native) {
        WsaFail(WSAEPROTONOSUPPORT);
        return INVALID_SOCKET;
    }
    int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, native);
    if (fd < 0) {
        WsaFailFromErrno(errno);
        return INVALID_SOCKET;
    }
    // The system reuses descriptor numbers, so a record left under this one would belong to an
    // earlier socket. It is cleared before the stream mark is set, which plat_ws_recv reads to
    // choose its path.
    plat::SocketStates::Instance().Forget(fd);
    plat::SocketStates::Instance().SetStream(fd, type == SOCK_STREAM);
    return static_cast<SOCKET>(fd);
}

// The WsaIsSocket check keeps this call from closing a descriptor that is something else, such as
// an open file.
int closesocket(SOCKET s)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd) || !plat::WsaIsSocket(fd))
        return SOCKET_ERROR;
    // The records go before close: once the number is free, another thread may get it from
    // plat_ws_socket, and clearing afterwards would wipe the new socket's state.
    plat::SocketStates::Instance().Forget(fd);
    plat::SocketStates::Instance().SetStream(fd, false);
    // The result is dropped, so datagrams held back for this socket are not sent.
    plat::WinsockFaultPlan::Instance().Release(s);
    // The descriptor is gone even when close reports an interruption.
    if (::close(fd) != 0 && errno != EINTR)
        return WsaFailFromErrno(errno);
    return 0;
}

int plat_ws_shutdown(SOCKET s, int how)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (how != SD_RECEIVE && how != SD_SEND && how != SD_BOTH)
        return WsaFail(WSAEINVAL);
    if (::shutdown(fd, how) != 0)
        return WsaFailFromErrno(errno);
    return 0;
}

int ioctlsocket(SOCKET s, long cmd, u_long* argp)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::IoctlSocket, s))
        return FailFromFault(*fault);
    if (!argp)
        return WsaFail(WSAEFAULT);
    // fcntl works on other descriptors too, so without this check FIONBIO could change the mode of
    // a file or pipe.
    if (!plat::WsaIsSocket(fd))
        return SOCKET_ERROR;
    if (cmd == PLAT_WS_FIONBIO) {
        int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0)
            return WsaFailFromErrno(errno);
        // F_SETFL replaces the status flags as a set, so the new value is built from the ones just
        // read and only O_NONBLOCK changes.
        flags = *argp ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
        if (::fcntl(fd, F_SETFL, flags) != 0)
            return WsaFailFromErrno(errno);
        return 0;
    }
    if (cmd == PLAT_WS_FIONREAD) {
        int waiting = 0;
        if (::ioctl(fd, FIONREAD, &waiting) != 0)
            return WsaFailFromErrno(errno);
        *argp = static_cast<u_long>(waiting);
        return 0;
    }
    return WsaFail(WSAEINVAL);
}

int plat_ws_bind(SOCKET s, const struct sockaddr* name, int namelen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::Bind, s))
        return FailFromFault(*fault);
    sockaddr_in address;
    if (!ReadInternetAddress(name, namelen, &address))
        return SOCKET_ERROR;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return WsaFailFromErrno(errno);
    return 0;
}

int plat_ws_listen(SOCKET s, int backlog)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::Listen, s))
        return FailFromFault(*fault);
    if (::listen(fd, backlog) != 0)
        return WsaFailFromErrno(errno);
    return 0;
}

SOCKET plat_ws_accept(SOCKET s, struct sockaddr* addr, int* addrlen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return INVALID_SOCKET;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::Accept, s)) {
        FailFromFault(*fault);
        return INVALID_SOCKET;
    }
    // A null addr means the peer's address is not wanted, and addrlen is then not looked at.
    if (addr && !CheckAddressRoom(addr, addrlen))
        return INVALID_SOCKET;
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) {
        WsaFailFromErrno(errno);
        return INVALID_SOCKET;
    }
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    // On Linux an accepted socket does not inherit O_NONBLOCK, so the listener's flag is passed on
    // by hand. accept4 sets both flags as it creates the descriptor, leaving no moment in which a
    // child process could inherit it.
    int mode = SOCK_CLOEXEC | ((flags & O_NONBLOCK) ? SOCK_NONBLOCK : 0);
    int client = ::accept4(fd, reinterpret_cast<sockaddr*>(&peer), &length, mode);
    if (client < 0) {
        WsaFailFromErrno(errno);
        return INVALID_SOCKET;
    }
    plat::SocketStates::Instance().Forget(client);
    plat::SocketStates::Instance().SetStream(client, true);
    if (addr)
        WriteAddress(peer, length, addr, addrlen);
    return static_cast<SOCKET>(client);
}

int plat_ws_connect(SOCKET s, const struct sockaddr* name, int namelen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    // Only whether a connect that never ends is planned is kept past this point, as a value of its own: a later
    // test of `fault && fault->kind` let the optimiser read the kind of an empty plan first (valgrind saw a jump
    // on an uninitialised value, though the answer never depended on it).
    bool bPendForever = false;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::Connect, s)) {
        // Fail ends the call here. PendForever is acted on only after the address, the descriptor
        // and the connect state have passed their checks, so a bad address still gets its own
        // error.
        if (fault->kind == WinsockFaultKind::Fail)
            return FailFromFault(*fault);
        bPendForever = fault->kind == WinsockFaultKind::PendForever;
    }
    sockaddr_in address;
    if (!ReadInternetAddress(name, namelen, &address) || !plat::WsaIsSocket(fd))
        return SOCKET_ERROR;

    plat::SocketStates& states = plat::SocketStates::Instance();
    plat::ConnectState state = states.Get(fd);
    // The layer itself answers a repeated connect while an earlier one is unfinished. A Failed
    // state falls through to a new attempt.
    if (state == plat::ConnectState::Pending || state == plat::ConnectState::Stalled)
        return WsaFail(WSAEALREADY);
    // The system is not called, so no connection is under way that could finish. The caller sees
    // what a real non-blocking connect gives: EINPROGRESS in errno and WSAEWOULDBLOCK as the last
    // error.
    if (bPendForever) {
        states.SetStalled(fd);
        return WsaFailFromErrno(EINPROGRESS);
    }
    // A new attempt after a failed one starts from the system's view again.
    states.Forget(fd);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return 0;
    // Saved at once, since SetPending may change errno before the error is translated.
    int error = errno;
    if (error == EINPROGRESS)
        states.SetPending(fd);
    return WsaFailFromErrno(error);
}

int plat_ws_getsockname(SOCKET s, struct sockaddr* name, int* namelen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::GetSockName, s))
        return FailFromFault(*fault);
    if (!CheckAddressRoom(name, namelen))
        return SOCKET_ERROR;
    // The system writes into a local buffer that is copied out only on success, so a failed call
    // leaves name and *namelen alone.
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return WsaFailFromErrno(errno);
    WriteAddress(address, length, name, namelen);
    return 0;
}

int plat_ws_getpeername(SOCKET s, struct sockaddr* name, int* namelen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd) || !CheckAddressRoom(name, namelen))
        return SOCKET_ERROR;
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return WsaFailFromErrno(errno);
    WriteAddress(address, length, name, namelen);
    return 0;
}

int plat_ws_setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::SetSockOpt, &s, 1, level, optname))
        return FailFromFault(*fault);
    const OptionName* option = FindOption(level, optname);
    if (!option)
        return SOCKET_ERROR;
    // This comes before the settable test, so a read-only option with a null optval gives
    // WSAEFAULT, not WSAENOPROTOOPT. An optlen of 1 fails too, since values are read as 4-byte
    // ints.
    if (!optval || optlen < static_cast<int>(sizeof(int)))
        return WsaFail(WSAEFAULT);
    if (!option->settable)
        return WsaFail(WSAENOPROTOOPT);
    int value = 0;
    std::memcpy(&value, optval, sizeof(value));
    if (::setsockopt(fd, option->level, option->name, &value, sizeof(value)) != 0)
        return WsaFailFromErrno(errno);
    return 0;
}

int plat_ws_getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::GetSockOpt, &s, 1, level, optname))
        return FailFromFault(*fault);
    const OptionName* option = FindOption(level, optname);
    if (!option)
        return SOCKET_ERROR;
    if (!optval || !optlen || *optlen < static_cast<int>(sizeof(int)))
        return WsaFail(WSAEFAULT);
    int value = 0;
    // SO_ERROR goes through SocketStates, because the system clears its pending error when it is
    // read and the layer keeps connect state of its own. A false result is reported from errno.
    if (option->wsName == PLAT_WS_SO_ERROR && option->wsLevel == PLAT_WS_SOL_SOCKET) {
        if (!plat::SocketStates::Instance().TakeError(fd, &value))
            return WsaFailFromErrno(errno);
    } else {
        socklen_t length = sizeof(value);
        if (::getsockopt(fd, option->level, option->name, &value, &length) != 0)
            return WsaFailFromErrno(errno);
    }
    std::memcpy(optval, &value, sizeof(value));
    *optlen = sizeof(value);
    return 0;
}
