#pragma once
// Steering of the Winsock area for tests: a fault plan laid over the real sockets, and a
// resolver table in front of the system's resolver. Everything set here holds until
// ResetWinsockSteering. Every function may be called from any thread.

#include "platform/winsock/WinsockApi.h"

namespace plat::testing {

enum class WinsockCall
{
    Startup,       // WSAStartup
    Socket,        // socket
    IoctlSocket,   // ioctlsocket (FIONBIO and FIONREAD)
    Bind,          // bind
    Listen,        // listen
    Accept,        // accept
    Connect,       // connect
    GetSockName,   // getsockname
    SetSockOpt,    // setsockopt
    GetSockOpt,    // getsockopt
    Send,          // send
    Recv,          // recv
    SendTo,        // sendto
    RecvFrom,      // recvfrom
    Select,        // select
    GetHostByName, // gethostbyname
};

enum class WinsockFaultKind
{
    // The call fails with `error` and does nothing else: WSAStartup returns it, every other
    // call gives its failure result with WSAGetLastError() == error (and errno set to the
    // system's number for it, where there is one). Any call.
    Fail,
    // Connect: reports WSAEWOULDBLOCK, as a connect in progress, and never connects: select
    // never reports the socket in any set, and nothing reaches the peer.
    PendForever,
    // Send: takes at most `bytes` bytes of the call (0: returns 0 and sends nothing).
    ShortSend,
    // Recv, RecvFrom: return 0 without reading, as at the end of the stream.
    EndOfStream,
    // SendTo: the datagram is lost on the way; the call reports it sent.
    DropDatagram,
    // SendTo: the datagram arrives twice.
    DuplicateDatagram,
    // SendTo: the datagram leaves only right after the socket's next datagram that is not held
    // back, so the two arrive swapped; the call reports it sent. Held datagrams are lost when
    // their socket closes or the steering is reset.
    HoldBackDatagram,
};

inline constexpr SOCKET kAnySocket = INVALID_SOCKET;
inline constexpr unsigned kEveryCall = ~0u;

// A fault applies to the calls that match its keys: the call, and when given the socket (for
// Select: any set holds it) and the option (SetSockOpt, GetSockOpt: level and name by the
// platform's numbers, e.g. SOL_SOCKET and SO_SNDBUF). Each fault counts its matching calls:
// the first `skip` go through, the next `times` get the fault, later ones go through again.
// Faults are tried in the order they were added; the first that applies wins.
struct WinsockFault
{
    WinsockCall call = WinsockCall::Startup;
    WinsockFaultKind kind = WinsockFaultKind::Fail;
    int error = 0; // Fail: the WSAE code
    int bytes = 0; // ShortSend
    SOCKET socket = kAnySocket;
    int level = 0;  // with option
    int option = 0; // 0: any option
    unsigned skip = 0;
    unsigned times = kEveryCall;
};

// False (and nothing added) for a kind the call does not have, Fail without an error,
// ShortSend with fewer than 0 bytes, or times 0.
bool AddWinsockFault(const WinsockFault& fault);

// gethostbyname(name) answers with this address (dotted, e.g. "127.0.0.2") without asking
// the system; entries for the same name add addresses in order. Names compare without regard
// to ASCII case. False for an address that is not four dotted numbers.
bool AddResolverEntry(const char* name, const char* address);

// gethostbyname(name) fails with `error` (WSAHOST_NOT_FOUND, WSATRY_AGAIN, ...); this wins
// over a resolver entry for the same name.
void FailResolverName(const char* name, int error);

// Drops every fault, resolver entry, resolver failure and held-back datagram. Sockets keep
// their state: one whose connect was held pending forever stays so until it is closed.
void ResetWinsockSteering();

} // namespace plat::testing
