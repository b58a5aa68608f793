#pragma once
// The transport's only door to the operating system's sockets (Winsock 1.1). Sockets are
// plain ints here; addresses are IPv4: 4 bytes in network order, ports in host order.
// Results are 0 (or a socket, or a count) on success and a negative code on failure, which is
// also the last error; the log lines of failures go to the error log.

#include "client/net/transport/qnt_counters.h"

#include <cstdint>

enum
{
    QNT_FDSET_SIZE = 2048,   // sockets per select set
    QNT_SO_SNDBUF = 32768,   // the send buffer qnt_set_so_sndbuf asks for
    QNT_SO_SNDLOWAT = 16384, // the send low-water mark qnt_set_so_sndlowat asks for
    QNT_LISTEN_BACKLOG = 5,
};

// WSAStartup for version 1.1: 0, or "Fatal:1000 cannot initialize winsock" and
// QNT_E_WINSOCK_INIT.
int qnt_winsock_init(void);

// A stream or datagram socket of the Internet family, or QNT_E_SOCKET.
int qnt_socket_tcp(void);
int qnt_socket_udp(void);
void qnt_closesocket(int s);
// Both directions.
void qnt_shutdown(int s);
// Non-blocking mode on: 0, or QNT_E_SOCKET_FLAGS.
int qnt_set_nonblock(int s);

// A dotted address is converted directly, any other host looked up (its first address):
// 0, or QNT_E_IP_ADDRESS with "Fatal:1260 ..." in the log.
int qnt_resolve_ipv4(unsigned char out[4], const char* host);

// Resolves the host and connects the socket to it: 0 when connected or in progress (a
// non-blocking connect); QNT_E_IP_ADDRESS or QNT_E_CONNECT otherwise, and the socket is then
// closed. remote gets the resolved address (*remote_length: its room on entry, 4 on return);
// local and *local_port the socket's own address (0 when the system cannot tell). An
// immediate connect counts connect_syscall, a failed one connect_syscall_e, in the process
// and in counters when it is not null. Rooms below 4 give QNT_E_TOO_SHORT.
int qnt_tcp_connect(int s, const char* host, int port, unsigned char* remote, int* remote_length, unsigned char* local,
                    int* local_length, int* local_port, qnt_context_counters* counters);
// Accepts one connection: the new socket, with the peer's address and port and the local
// ones; QNT_E_TOO_SHORT for a room below 4 (*remote_length and *local_length on entry);
// QNT_E_ACCEPT when there is none. A failure that only says "nothing to accept now" or
// "interrupted" counts accept_syscall and logs nothing; any other counts accept_syscall_e
// and logs "Warning:4101 ...". A success counts accept_syscall.
int qnt_tcp_accept(int listening, unsigned char* remote, int* remote_length, int* remote_port, unsigned char* local,
                   int* local_length, int* local_port, qnt_context_counters* counters);
// The local address (*length: its room on entry, 4 on return) and port: 0; on failure
// "Warning: getsockname() fail: %d" in the log, length and port 0, and -1.
int qnt_getsockname(int s, unsigned char* address, int* length, int* port);
// Address reuse off, then bind to the address (null: any address) and port: 0, or
// QNT_E_BIND.
int qnt_bind(int s, const char* address, int port);
// Backlog 5: 0, or QNT_E_LISTEN.
int qnt_listen(int s);

// 0, or QNT_E_SETSOCKOPT.
int qnt_socket_set_keepalive(int s);
int qnt_socket_set_reuseaddr(int s);
int qnt_set_nodelay(int s);
// 0 when the send buffer holds at least 32768 bytes (set when it held less), else -1.
int qnt_set_so_sndbuf(int s);
// 0 when the send low-water mark is at least 16384 bytes after setting it, else -1.
int qnt_set_so_sndlowat(int s);

// One call each, the system's result: bytes moved, 0 at the end of a stream, -1 on failure
// (also when it would block). The last error is QNT_E_IO on failure.
int qnt_tcp_recv(int s, void* buffer, int size);
int qnt_tcp_send(int s, const void* data, int length);
// 1 when the last failed send or receive would have blocked (nothing was moved), else 0.
int qnt_tcp_would_block(void);
// Datagrams; address and port in host order.
int qnt_udp_recvfrom(int s, void* buffer, int size, uint32_t* address, int* port);
int qnt_udp_sendto(int s, const void* data, int length, uint32_t address, int port);

// The read set and the write set of the next select. A socket is added once; a set holds at
// most 2048 sockets and ignores more.
void qnt_fdset_clear(void);
void qnt_fdset_add_read(int s);
void qnt_fdset_add_write(int s);
// The read set's wait in microseconds (0 at start: select only polls).
void qnt_set_select_wait(int microseconds);
int qnt_get_select_wait(void);
// Selects the read set with the wait, then the write set without waiting. Each result is
// the number of ready sockets, or -1 when that select failed (nothing is ready then); the
// return value is the two counts together.
int qnt_select(int nfds, int* read_result, int* write_result);
// Whether the last qnt_select found the socket ready.
int qnt_fdset_is_readable(int s);
int qnt_fdset_is_writable(int s);

// "errno:'<the C library's text>' WSAGetLastError:<code>", in a buffer of 64 characters that
// the next call overwrites.
const char* qnt_socket_error_string(void);

// What the platform does not offer: QNT_E_NOT_SUPPORTED with "Fatal:1270 ..." in the log;
// -1.
int qnt_scandir(const char* path, int (*function)(const char* path, const char* name));
int qnt_fork(void);
// 0 here (the monitor console shows it as the process id).
int qnt_osdep_value(void);
// Nothing to do on this platform; Winsock is never stopped.
void qnt_osdep_poll(void);
int qnt_osdep_finalize(void);
