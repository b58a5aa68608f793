#pragma once
// Winsock 1.1 under the layer's own names. <winsock.h> includes this and then maps the
// platform's names that glibc also has (socket, select, fd_set, SOL_SOCKET, ...) onto these;
// the layer's sources include this header and the system's, so they reach glibc unchanged.
//
// A SOCKET is the descriptor itself, widened to a pointer-sized unsigned value. Every call
// except the fd_set helpers fails with WSANOTINITIALISED until WSAStartup has succeeded more
// often than WSACleanup has run. The error of a failed call is the thread's last error
// (WSAGetLastError and GetLastError read the same value, as on the platform); errno keeps the
// system's reason, or the closest one for a failure the layer decides itself.

#include "win32/types.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)

// Room for the transport's 2048 sockets per set; <winsock.h> spells it FD_SETSIZE.
#define PLAT_WS_FD_SETSIZE 2048

// The platform's set: a count and the sockets themselves, so any descriptor fits.
typedef struct plat_ws_fd_set
{
    u_int fd_count;
    SOCKET fd_array[PLAT_WS_FD_SETSIZE];
} plat_ws_fd_set;

// The platform's address: four bytes in network order, readable as bytes, words or one value.
struct plat_ws_in_addr
{
    union {
        struct
        {
            u_char s_b1, s_b2, s_b3, s_b4;
        } S_un_b;
        struct
        {
            u_short s_w1, s_w2;
        } S_un_w;
        ULONG S_addr;
    } S_un;
};

struct plat_ws_sockaddr_in
{
    short sin_family;
    u_short sin_port;
    struct plat_ws_in_addr sin_addr;
    char sin_zero[8];
};

static_assert(sizeof(plat_ws_in_addr) == 4, "an address is four bytes");
static_assert(sizeof(plat_ws_sockaddr_in) == sizeof(sockaddr), "the system reads the same 16 bytes");

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128

typedef struct WSAData
{
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
} WSADATA, *LPWSADATA;

// The platform's numbers for what glibc numbers differently.
#define PLAT_WS_SOL_SOCKET 0xffff
#define PLAT_WS_SO_DEBUG 0x0001
#define PLAT_WS_SO_ACCEPTCONN 0x0002
#define PLAT_WS_SO_REUSEADDR 0x0004
#define PLAT_WS_SO_KEEPALIVE 0x0008
#define PLAT_WS_SO_BROADCAST 0x0020
#define PLAT_WS_SO_SNDBUF 0x1001
#define PLAT_WS_SO_RCVBUF 0x1002
#define PLAT_WS_SO_SNDLOWAT 0x1003
#define PLAT_WS_SO_RCVLOWAT 0x1004
#define PLAT_WS_SO_ERROR 0x1007
#define PLAT_WS_SO_TYPE 0x1008
#define PLAT_WS_FIONREAD ((long)0x4004667F)
#define PLAT_WS_FIONBIO ((long)0x8004667E)

// shutdown directions (the same numbers as SHUT_RD, SHUT_WR and SHUT_RDWR)
#define SD_RECEIVE 0x00
#define SD_SEND 0x01
#define SD_BOTH 0x02

// Error codes
#define WSABASEERR 10000
#define WSAEINTR (WSABASEERR + 4)
#define WSAEBADF (WSABASEERR + 9)
#define WSAEACCES (WSABASEERR + 13)
#define WSAEFAULT (WSABASEERR + 14)
#define WSAEINVAL (WSABASEERR + 22)
#define WSAEMFILE (WSABASEERR + 24)
#define WSAEWOULDBLOCK (WSABASEERR + 35)
#define WSAEINPROGRESS (WSABASEERR + 36)
#define WSAEALREADY (WSABASEERR + 37)
#define WSAENOTSOCK (WSABASEERR + 38)
#define WSAEDESTADDRREQ (WSABASEERR + 39)
#define WSAEMSGSIZE (WSABASEERR + 40)
#define WSAEPROTOTYPE (WSABASEERR + 41)
#define WSAENOPROTOOPT (WSABASEERR + 42)
#define WSAEPROTONOSUPPORT (WSABASEERR + 43)
#define WSAESOCKTNOSUPPORT (WSABASEERR + 44)
#define WSAEOPNOTSUPP (WSABASEERR + 45)
#define WSAEPFNOSUPPORT (WSABASEERR + 46)
#define WSAEAFNOSUPPORT (WSABASEERR + 47)
#define WSAEADDRINUSE (WSABASEERR + 48)
#define WSAEADDRNOTAVAIL (WSABASEERR + 49)
#define WSAENETDOWN (WSABASEERR + 50)
#define WSAENETUNREACH (WSABASEERR + 51)
#define WSAENETRESET (WSABASEERR + 52)
#define WSAECONNABORTED (WSABASEERR + 53)
#define WSAECONNRESET (WSABASEERR + 54)
#define WSAENOBUFS (WSABASEERR + 55)
#define WSAEISCONN (WSABASEERR + 56)
#define WSAENOTCONN (WSABASEERR + 57)
#define WSAESHUTDOWN (WSABASEERR + 58)
#define WSAETOOMANYREFS (WSABASEERR + 59)
#define WSAETIMEDOUT (WSABASEERR + 60)
#define WSAECONNREFUSED (WSABASEERR + 61)
#define WSAELOOP (WSABASEERR + 62)
#define WSAENAMETOOLONG (WSABASEERR + 63)
#define WSAEHOSTDOWN (WSABASEERR + 64)
#define WSAEHOSTUNREACH (WSABASEERR + 65)
#define WSASYSNOTREADY (WSABASEERR + 91)
#define WSAVERNOTSUPPORTED (WSABASEERR + 92)
#define WSANOTINITIALISED (WSABASEERR + 93)
#define WSAHOST_NOT_FOUND (WSABASEERR + 1001)
#define WSATRY_AGAIN (WSABASEERR + 1002)
#define WSANO_RECOVERY (WSABASEERR + 1003)
#define WSANO_DATA (WSABASEERR + 1004)
#define WSANO_ADDRESS WSANO_DATA

// Start-up: version 1.1 (MAKEWORD(1, 1)) or any later one is answered with 1.1; an earlier
// one gives WSAVERNOTSUPPORTED. The result is the error code itself, not the last error.
int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int iError);

// The set helpers behind FD_SET, FD_CLR and FD_ISSET: a socket is added once, and only while
// the set has room; a cleared socket's followers move up one place.
void plat_ws_fd_add(SOCKET s, plat_ws_fd_set* set);
void plat_ws_fd_remove(SOCKET s, plat_ws_fd_set* set);
int __WSAFDIsSet(SOCKET s, plat_ws_fd_set* set);

// Internet family only: SOCK_STREAM (TCP) and SOCK_DGRAM (UDP). Sockets are not inherited
// by child processes.
SOCKET plat_ws_socket(int af, int type, int protocol);
int closesocket(SOCKET s);
int plat_ws_shutdown(SOCKET s, int how);
// FIONBIO (non-zero *argp: non-blocking) and FIONREAD (bytes waiting).
int ioctlsocket(SOCKET s, long cmd, u_long* argp);
int plat_ws_bind(SOCKET s, const struct sockaddr* name, int namelen);
int plat_ws_listen(SOCKET s, int backlog);
// The accepted socket takes the listening socket's blocking mode, as on the platform.
SOCKET plat_ws_accept(SOCKET s, struct sockaddr* addr, int* addrlen);
// A non-blocking connect that cannot finish at once fails with WSAEWOULDBLOCK; select then
// reports the socket writable once it has connected, and never when the connect failed (the
// except set reports that, and SO_ERROR tells why).
int plat_ws_connect(SOCKET s, const struct sockaddr* name, int namelen);
int plat_ws_getsockname(SOCKET s, struct sockaddr* name, int* namelen);
int plat_ws_getpeername(SOCKET s, struct sockaddr* name, int* namelen);
// Options by the platform's numbers: SOL_SOCKET with SO_REUSEADDR, SO_KEEPALIVE, SO_BROADCAST,
// SO_SNDBUF, SO_RCVBUF, SO_SNDLOWAT and SO_RCVLOWAT, and (read only) SO_ERROR, SO_TYPE and
// SO_ACCEPTCONN; IPPROTO_TCP with TCP_NODELAY. Values are ints. What the system refuses is
// refused (SO_SNDLOWAT: WSAENOPROTOOPT), and sizes read back as the system keeps them.
int plat_ws_setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen);
int plat_ws_getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen);

// Never raises a signal on a broken connection. A datagram longer than the buffer fills it
// and fails with WSAEMSGSIZE.
int plat_ws_send(SOCKET s, const char* buf, int len, int flags);
int plat_ws_recv(SOCKET s, char* buf, int len, int flags);
int plat_ws_sendto(SOCKET s, const char* buf, int len, int flags, const struct sockaddr* to, int tolen);
int plat_ws_recvfrom(SOCKET s, char* buf, int len, int flags, struct sockaddr* from, int* fromlen);

// nfds is ignored. Each given set is rewritten to hold only its ready sockets; the result is
// the number of entries left in all sets together (0 when the wait ran out). A null timeout
// waits without end. No socket at all in the sets gives WSAEINVAL.
int plat_ws_select(int nfds, plat_ws_fd_set* readfds, plat_ws_fd_set* writefds, plat_ws_fd_set* exceptfds,
                   const struct timeval* timeout);

// IPv4 only. The entry belongs to the calling thread and holds until its next call.
struct hostent* plat_ws_gethostbyname(const char* name);
int plat_ws_gethostname(char* name, int namelen);
// The text lives in the calling thread's buffer until its next call.
char* plat_ws_inet_ntoa(struct plat_ws_in_addr in);
