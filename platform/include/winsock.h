#pragma once
// Winsock 1.1 over the system's sockets (implemented by platform/winsock).
//
// Names that glibc also has follow win32/crt.h: the system headers that declare them are
// included first, then the platform's name is mapped onto the layer's own (socket(...) is
// plat_ws_socket(...), fd_set is plat_ws_fd_set, SOL_SOCKET is 0xffff). Code may include
// <sys/socket.h>, <sys/select.h> and the like before or after this header; after it, those
// names are the platform's. Byte order (htons, ntohl, ...) and inet_addr are glibc's, which
// behave as the platform's do.

// The set size is the layer's; a program that asks for another one is told so here rather
// than handed sets of a size it did not expect.
#if defined(FD_SETSIZE) && FD_SETSIZE != 2048 && !(defined(__FD_SETSIZE) && FD_SETSIZE == __FD_SETSIZE)
#error "FD_SETSIZE: the layer's fd_set holds 2048 sockets"
#endif

#include "platform/winsock/WinsockApi.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <type_traits>

#undef FD_SETSIZE
#define FD_SETSIZE PLAT_WS_FD_SETSIZE

#define fd_set plat_ws_fd_set
#undef FD_ZERO
#undef FD_SET
#undef FD_CLR
#undef FD_ISSET
#define FD_ZERO(set) (((fd_set*)(set))->fd_count = 0)
#define FD_SET(fd, set) plat_ws_fd_add((SOCKET)(fd), (fd_set*)(set))
#define FD_CLR(fd, set) plat_ws_fd_remove((SOCKET)(fd), (fd_set*)(set))
#define FD_ISSET(fd, set) __WSAFDIsSet((SOCKET)(fd), (fd_set*)(set))

#define in_addr plat_ws_in_addr
#define sockaddr_in plat_ws_sockaddr_in
#define s_addr S_un.S_addr

#undef SOL_SOCKET
#undef SO_DEBUG
#undef SO_ACCEPTCONN
#undef SO_REUSEADDR
#undef SO_KEEPALIVE
#undef SO_BROADCAST
#undef SO_SNDBUF
#undef SO_RCVBUF
#undef SO_SNDLOWAT
#undef SO_RCVLOWAT
#undef SO_ERROR
#undef SO_TYPE
#undef FIONREAD
#undef FIONBIO
#define SOL_SOCKET PLAT_WS_SOL_SOCKET
#define SO_DEBUG PLAT_WS_SO_DEBUG
#define SO_ACCEPTCONN PLAT_WS_SO_ACCEPTCONN
#define SO_REUSEADDR PLAT_WS_SO_REUSEADDR
#define SO_KEEPALIVE PLAT_WS_SO_KEEPALIVE
#define SO_BROADCAST PLAT_WS_SO_BROADCAST
#define SO_SNDBUF PLAT_WS_SO_SNDBUF
#define SO_RCVBUF PLAT_WS_SO_RCVBUF
#define SO_SNDLOWAT PLAT_WS_SO_SNDLOWAT
#define SO_RCVLOWAT PLAT_WS_SO_RCVLOWAT
#define SO_ERROR PLAT_WS_SO_ERROR
#define SO_TYPE PLAT_WS_SO_TYPE
#define FIONREAD PLAT_WS_FIONREAD
#define FIONBIO PLAT_WS_FIONBIO
// AF_INET, SOCK_STREAM, SOCK_DGRAM, IPPROTO_TCP, IPPROTO_UDP, TCP_NODELAY, MSG_OOB, MSG_PEEK,
// MSG_DONTROUTE, INADDR_ANY, INADDR_LOOPBACK and INADDR_NONE have the platform's numbers already.

// std::bind is spelt like the socket call: after the mapping below it arrives here and goes on
// to the library's. A callable never is an integer, so a socket call never lands here.
namespace std {
template <class F, class... Args>
requires(!std::is_integral_v<std::remove_cvref_t<F>>) auto plat_ws_bind(F&& f, Args&&... args)
{
    return std::bind(std::forward<F>(f), std::forward<Args>(args)...);
}
} // namespace std

#define socket(...) plat_ws_socket(__VA_ARGS__)
#define shutdown(...) plat_ws_shutdown(__VA_ARGS__)
#define bind(...) plat_ws_bind(__VA_ARGS__)
#define listen(...) plat_ws_listen(__VA_ARGS__)
#define accept(...) plat_ws_accept(__VA_ARGS__)
#define connect(...) plat_ws_connect(__VA_ARGS__)
#define getsockname(...) plat_ws_getsockname(__VA_ARGS__)
#define getpeername(...) plat_ws_getpeername(__VA_ARGS__)
#define setsockopt(...) plat_ws_setsockopt(__VA_ARGS__)
#define getsockopt(...) plat_ws_getsockopt(__VA_ARGS__)
#define send(...) plat_ws_send(__VA_ARGS__)
#define recv(...) plat_ws_recv(__VA_ARGS__)
#define sendto(...) plat_ws_sendto(__VA_ARGS__)
#define recvfrom(...) plat_ws_recvfrom(__VA_ARGS__)
#define select(...) plat_ws_select(__VA_ARGS__)
#define gethostbyname(...) plat_ws_gethostbyname(__VA_ARGS__)
#define gethostname(...) plat_ws_gethostname(__VA_ARGS__)
#define inet_ntoa(...) plat_ws_inet_ntoa(__VA_ARGS__)

typedef struct sockaddr SOCKADDR, *PSOCKADDR, *LPSOCKADDR;
typedef struct plat_ws_sockaddr_in SOCKADDR_IN, *PSOCKADDR_IN, *LPSOCKADDR_IN;
typedef struct plat_ws_in_addr IN_ADDR, *PIN_ADDR, *LPIN_ADDR;
typedef struct hostent HOSTENT, *PHOSTENT, *LPHOSTENT;
typedef struct timeval TIMEVAL, *PTIMEVAL, *LPTIMEVAL;
