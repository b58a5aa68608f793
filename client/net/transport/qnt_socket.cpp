/*
 * Wraps Winsock in functions that take sockets as int and record the outcome with
 * qnt_set_last_error. qnt_winsock_init has to succeed before the other socket calls can work.
 * Readiness goes through four file-wide sets: a round clears them, adds the sockets of interest,
 * calls qnt_select and then asks about single sockets. Because those sets and the error text are
 * shared and unlocked, rounds on different threads would disturb each other. Addresses are IPv4
 * only, and the functions at the end stand in for services that are not provided here.
 */
#include "client/net/transport/qnt_socket.h"

#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <winsock.h>

#include <cerrno>
#include <cstring>

namespace {

// The sets the next select is asked about, and what the last select found ready in them.
fd_set g_qnt_read_wanted;
// The wanted sets are kept apart from the ready sets because select rewrites the sets it is given.
fd_set g_qnt_write_wanted;
fd_set g_qnt_read_ready;
fd_set g_qnt_write_ready;
// In microseconds; 0 makes select poll without waiting.
int g_qnt_select_wait = 0;

// Shared by all calls of qnt_socket_error_string, so a returned text is valid until the next call.
char g_qnt_socket_error[64];

// Records the code and hands it back, so that a failing function can do both in one return
// statement.
int qnt_socket_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

// Clears the last error and passes the result through unchanged, which lets functions that return
// a socket use it too.
int qnt_socket_ok(int result)
{
    qnt_set_last_error(QNT_OK);
    return result;
}

// Undoes the narrowing to int. The value -1 widens to INVALID_SOCKET, so Winsock rejects it.
SOCKET qnt_os_socket(int s)
{
    return static_cast<SOCKET>(s);
}

// Returns the raw setsockopt result, 0 for success, and leaves the last error alone; the caller
// picks the code.
int qnt_set_int_option(int s, int level, int option, int value)
{
    return setsockopt(qnt_os_socket(s), level, option, reinterpret_cast<const char*>(&value), sizeof(value));
}

int qnt_get_int_option(int s, int level, int option, int* value)
{
    int length = sizeof(*value);
    return getsockopt(qnt_os_socket(s), level, option, reinterpret_cast<char*>(value), &length);
}

// The four bytes are already in network order and are copied as they are, while the port is
// converted. The cast keeps the low 16 bits of the port.
sockaddr_in qnt_ipv4_address(const unsigned char ip[4], int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    std::memcpy(&address.sin_addr, ip, 4);
    return address;
}

// Copies just the entries in use, not the whole array. Winsock's fd_set is a count followed by a
// list of sockets, so the entries past the count carry no meaning.
void qnt_copy_ready(fd_set* ready, const fd_set* wanted)
{
    ready->fd_count = wanted->fd_count;
    std::memcpy(ready->fd_array, wanted->fd_array, wanted->fd_count * sizeof(wanted->fd_array[0]));
}

[[gnu::hot]] int qnt_select_one(int nfds, fd_set* ready, const fd_set* wanted, bool writing, int wait_microseconds)
{
    // Winsock refuses at once a select with no socket to watch (most beats have nothing to
    // write): the same answer without the call.
    if (wanted->fd_count == 0) {
        // Emptied so that results of an earlier round are not reported again. No Winsock call is
        // made on this path, so WSAGetLastError keeps its older value.
        ready->fd_count = 0;
        return SOCKET_ERROR;
    }
    qnt_copy_ready(ready, wanted);
    timeval wait{};
    // timeval wants seconds and the remainder apart: 1500000 becomes 1 second and 500000
    // microseconds.
    wait.tv_sec = wait_microseconds / 1000000;
    wait.tv_usec = wait_microseconds % 1000000;
    int result = writing ? select(nfds, nullptr, ready, nullptr, &wait) : select(nfds, ready, nullptr, nullptr, &wait);
    // A set that select did not rewrite would still list every socket asked about.
    if (result <= 0)
        ready->fd_count = 0;
    return result;
}

// field is a pointer to a member, which lets one function serve the different counters of a
// context. counters may be null; then just the counter named by number goes up.
void qnt_count_socket_call(int counter, int64_t qnt_context_counters::*field, qnt_context_counters* counters)
{
    qnt_count(counter, 1);
    if (counters)
        ++(counters->*field);
}

} // namespace

int qnt_winsock_init(void)
{
    WSADATA data;
    // Asks for version 1.1, the interface that winsock.h declares.
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        qnt_log("Fatal:1000 cannot initialize winsock\n");
        return qnt_socket_fail(QNT_E_WINSOCK_INIT);
    }
    return qnt_socket_ok(QNT_OK);
}

int qnt_socket_tcp(void)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    // Tested before the cast to int, while the value still has the type of INVALID_SOCKET.
    if (s == INVALID_SOCKET)
        return qnt_socket_fail(QNT_E_SOCKET);
    return qnt_socket_ok(static_cast<int>(s));
}

int qnt_socket_udp(void)
{
    SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET)
        return qnt_socket_fail(QNT_E_SOCKET);
    return qnt_socket_ok(static_cast<int>(s));
}

// Reports nothing and leaves the last error alone, so a caller can close the socket first and then
// record its own code.
void qnt_closesocket(int s)
{
    closesocket(qnt_os_socket(s));
}

// Stops both directions but does not release the socket; qnt_closesocket is still needed.
void qnt_shutdown(int s)
{
    shutdown(qnt_os_socket(s), SD_BOTH);
}

// From here on, calls that would have to wait fail with WSAEWOULDBLOCK instead, which
// qnt_tcp_would_block recognises.
int qnt_set_nonblock(int s)
{
    u_long on = 1;
    if (ioctlsocket(qnt_os_socket(s), FIONBIO, &on) != 0) {
        qnt_log("osdep: cannot ioctlsocket for FIONBIO\n");
        return qnt_socket_fail(QNT_E_SOCKET_FLAGS);
    }
    return qnt_socket_ok(QNT_OK);
}

// Writes the address in network order. A dotted address is tried first and needs no lookup; a name
// goes to gethostbyname, which can block the thread whatever the mode of the sockets. On failure
// out is left untouched.
int qnt_resolve_ipv4(unsigned char out[4], const char* host)
{
    if (!out)
        return qnt_socket_fail(QNT_E_INVALID_ARGUMENT);
    if (host) {
        in_addr_t dotted = inet_addr(host);
        if (dotted != INADDR_NONE) {
            std::memcpy(out, &dotted, 4);
            return qnt_socket_ok(QNT_OK);
        }
        const hostent* entry = gethostbyname(host);
        // Takes the first address of the list. The entry belongs to Winsock and may be reused by
        // the next lookup, hence the copy.
        if (entry && entry->h_addrtype == AF_INET && entry->h_length == 4 && entry->h_addr_list[0]) {
            std::memcpy(out, entry->h_addr_list[0], 4);
            return qnt_socket_ok(QNT_OK);
        }
    }
    qnt_log("Fatal:1260 win32 fatal: gethostbyname() error:%s\n", host ? host : "");
    return qnt_socket_fail(QNT_E_IP_ADDRESS);
}

// The two length arguments go in as the room available, at least 4, and come out as the length
// written. Success means connected or, on a nonblocking socket, still connecting; such a socket
// becomes writable once the connection stands. After an error the caller must not use or close s
// again.
int qnt_tcp_connect(int s, const char* host, int port, unsigned char* remote, int* remote_length, unsigned char* local,
                    int* local_length, int* local_port, qnt_context_counters* counters)
{
    // Whatever fails, the socket is gone afterwards, so the caller has one rule to follow.
    if (!remote || !remote_length || *remote_length < 4 || !local || !local_length || *local_length < 4 ||
        !local_port) {
        qnt_closesocket(s);
        return qnt_socket_fail(QNT_E_TOO_SHORT);
    }
    unsigned char ip[4];
    if (qnt_resolve_ipv4(ip, host) < 0) {
        qnt_closesocket(s);
        return qnt_socket_fail(QNT_E_IP_ADDRESS);
    }
    sockaddr_in address = qnt_ipv4_address(ip, port);
    if (connect(qnt_os_socket(s), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        qnt_count_socket_call(QNT_COUNTER_CONNECT_SYSCALL, &qnt_context_counters::connect_syscall, counters);
    } else if (WSAGetLastError() != WSAEWOULDBLOCK) {
        // Reached for real failures. A connect that is merely pending goes on as a success and
        // raises neither counter.
        qnt_count_socket_call(QNT_COUNTER_CONNECT_SYSCALL_E, &qnt_context_counters::connect_syscall_e, counters);
        qnt_closesocket(s);
        return qnt_socket_fail(QNT_E_CONNECT);
    }
    std::memcpy(remote, ip, 4);
    *remote_length = 4;
    sockaddr_in own{};
    int own_length = sizeof(own);
    // Not knowing the local address does not fail the connect: the local outputs are zeroed and
    // the result is still QNT_OK.
    if (getsockname(qnt_os_socket(s), reinterpret_cast<sockaddr*>(&own), &own_length) != 0) {
        qnt_log("Warning: getosockname() fail(connect):%d\n", WSAGetLastError());
        std::memset(local, 0, 4);
        *local_length = 0;
        *local_port = 0;
    } else {
        std::memcpy(local, &own.sin_addr, 4);
        *local_length = 4;
        *local_port = ntohs(own.sin_port);
    }
    return qnt_socket_ok(QNT_OK);
}

// The listening socket stays open whatever happens, and an accepted socket belongs to the caller.
// The lengths are used as in qnt_tcp_connect.
int qnt_tcp_accept(int listening, unsigned char* remote, int* remote_length, int* remote_port, unsigned char* local,
                   int* local_length, int* local_port, qnt_context_counters* counters)
{
    // Checked before accept, so that bad arguments cannot cost a connection that has already been
    // taken from the queue.
    if (!remote || !remote_length || *remote_length < 4 || !remote_port || !local || !local_length ||
        *local_length < 4 || !local_port)
        return qnt_socket_fail(QNT_E_TOO_SHORT);
    sockaddr_in peer{};
    int peer_length = sizeof(peer);
    SOCKET accepted = accept(qnt_os_socket(listening), reinterpret_cast<sockaddr*>(&peer), &peer_length);
    if (accepted == INVALID_SOCKET) {
        int reason = errno;
        if (reason == EAGAIN || reason == EWOULDBLOCK || reason == EINTR) {
            qnt_count_socket_call(QNT_COUNTER_ACCEPT_SYSCALL, &qnt_context_counters::accept_syscall, counters);
            return qnt_socket_fail(QNT_E_ACCEPT);
        }
        // The text is built before getsockname is called, since that call could replace the error
        // being reported.
        const char* os_error = qnt_socket_error_string();
        sockaddr_in own{};
        int own_length = sizeof(own);
        int port = 0;
        if (getsockname(qnt_os_socket(listening), reinterpret_cast<sockaddr*>(&own), &own_length) == 0)
            port = ntohs(own.sin_port);
        qnt_log("Warning:4101 tcp: accept() error. os_err:%s port:%d\n", os_error, port);
        qnt_count_socket_call(QNT_COUNTER_ACCEPT_SYSCALL_E, &qnt_context_counters::accept_syscall_e, counters);
        return qnt_socket_fail(QNT_E_ACCEPT);
    }
    qnt_count_socket_call(QNT_COUNTER_ACCEPT_SYSCALL, &qnt_context_counters::accept_syscall, counters);
    std::memcpy(remote, &peer.sin_addr, 4);
    *remote_length = 4;
    *remote_port = ntohs(peer.sin_port);
    // The result is ignored on purpose of the order: on failure the local outputs are zeroed, and
    // the qnt_socket_ok below clears the error that was recorded.
    qnt_getsockname(static_cast<int>(accepted), local, local_length, local_port);
    return qnt_socket_ok(static_cast<int>(accepted));
}

// length is both input and output. A failed getsockname sets it to 0, so it has to be set to at
// least 4 again before the same variable is passed in once more.
int qnt_getsockname(int s, unsigned char* address, int* length, int* port)
{
    if (!address || !length || *length < 4 || !port)
        return qnt_socket_fail(QNT_E_TOO_SHORT);
    sockaddr_in own{};
    int own_length = sizeof(own);
    if (getsockname(qnt_os_socket(s), reinterpret_cast<sockaddr*>(&own), &own_length) != 0) {
        qnt_log("Warning: getsockname() fail: %d\n", WSAGetLastError());
        std::memset(address, 0, 4);
        *length = 0;
        *port = 0;
        return qnt_socket_fail(QNT_E_GENERIC);
    }
    std::memcpy(address, &own.sin_addr, 4);
    *length = 4;
    *port = ntohs(own.sin_port);
    return qnt_socket_ok(QNT_OK);
}

int qnt_bind(int s, const char* address, int port)
{
    // Switches address reuse off, also when qnt_socket_set_reuseaddr was called earlier, so reuse
    // has to be requested after the bind if it is to stay set. The result is not checked.
    qnt_set_int_option(s, SOL_SOCKET, SO_REUSEADDR, 0);
    unsigned char ip[4] = {0, 0, 0, 0};
    // An address that cannot be resolved is reported as QNT_E_BIND, which replaces the code
    // recorded by the resolver.
    if (address && qnt_resolve_ipv4(ip, address) < 0)
        return qnt_socket_fail(QNT_E_BIND);
    sockaddr_in local = qnt_ipv4_address(ip, port);
    if (bind(qnt_os_socket(s), reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
        return qnt_socket_fail(QNT_E_BIND);
    return qnt_socket_ok(QNT_OK);
}

// The socket must have been bound before.
int qnt_listen(int s)
{
    if (listen(qnt_os_socket(s), QNT_LISTEN_BACKLOG) != 0)
        return qnt_socket_fail(QNT_E_LISTEN);
    return qnt_socket_ok(QNT_OK);
}

int qnt_socket_set_keepalive(int s)
{
    if (qnt_set_int_option(s, SOL_SOCKET, SO_KEEPALIVE, 1) != 0)
        return qnt_socket_fail(QNT_E_SETSOCKOPT);
    return qnt_socket_ok(QNT_OK);
}

int qnt_socket_set_reuseaddr(int s)
{
    if (qnt_set_int_option(s, SOL_SOCKET, SO_REUSEADDR, 1) != 0)
        return qnt_socket_fail(QNT_E_SETSOCKOPT);
    return qnt_socket_ok(QNT_OK);
}

// Turns off Nagle's algorithm, so small writes go out without being held back to be joined with
// later ones.
int qnt_set_nodelay(int s)
{
    if (qnt_set_int_option(s, IPPROTO_TCP, TCP_NODELAY, 1) != 0)
        return qnt_socket_fail(QNT_E_SETSOCKOPT);
    return qnt_socket_ok(QNT_OK);
}

// Raises the send buffer to at least QNT_SO_SNDBUF and does not shrink one that is already larger.
int qnt_set_so_sndbuf(int s)
{
    int size = 0;
    if (qnt_get_int_option(s, SOL_SOCKET, SO_SNDBUF, &size) != 0) {
        qnt_log("qnt_set_so_sndbuf: cannot getsockopt():%s\n", qnt_socket_error_string());
        return qnt_socket_fail(QNT_E_GENERIC);
    }
    if (size < QNT_SO_SNDBUF) {
        if (qnt_set_int_option(s, SOL_SOCKET, SO_SNDBUF, QNT_SO_SNDBUF) != 0) {
            qnt_log("qnt_set_so_sndbuf: cannot setsockopt():%s\n", qnt_socket_error_string());
            return qnt_socket_fail(QNT_E_GENERIC);
        }
        // Read back because a successful setsockopt does not prove that the size was granted. The
        // new value is also the one logged at the end.
        if (qnt_get_int_option(s, SOL_SOCKET, SO_SNDBUF, &size) != 0) {
            qnt_log("qnt_set_so_sndbuf: cannot getsockopt():%s\n", qnt_socket_error_string());
            return qnt_socket_fail(QNT_E_GENERIC);
        }
        if (size < QNT_SO_SNDBUF) {
            qnt_log("qnt_set_so_sndbuf: cannot set SO_SNDBUF to %d ( now %d )\n", QNT_SO_SNDBUF, size);
            return qnt_socket_fail(QNT_E_GENERIC);
        }
    }
    qnt_log("qnt_set_so_sndbuf: SO_SNDBUF is set %d. desired:%d\n", size, QNT_SO_SNDBUF);
    return qnt_socket_ok(QNT_OK);
}

// Sets the mark without looking at the current one first, then reads it back and fails if it came
// out lower than asked.
int qnt_set_so_sndlowat(int s)
{
    if (qnt_set_int_option(s, SOL_SOCKET, SO_SNDLOWAT, QNT_SO_SNDLOWAT) != 0) {
        qnt_log("cannot setsockopt(SO_SNDLOWAT):%s\n", qnt_socket_error_string());
        return qnt_socket_fail(QNT_E_GENERIC);
    }
    int mark = 0;
    if (qnt_get_int_option(s, SOL_SOCKET, SO_SNDLOWAT, &mark) != 0) {
        qnt_log("cannot getsockopt(SO_SNDLOWAT):%s\n", qnt_socket_error_string());
        return qnt_socket_fail(QNT_E_GENERIC);
    }
    if (mark < QNT_SO_SNDLOWAT) {
        qnt_log("cannot set SO_SNDLOWAT to %d\n", QNT_SO_SNDLOWAT);
        return qnt_socket_fail(QNT_E_GENERIC);
    }
    return qnt_socket_ok(QNT_OK);
}

// Returns the byte count, 0 when the peer has closed its side (or size is 0), or SOCKET_ERROR. A
// nonblocking socket with no data also gives SOCKET_ERROR and QNT_E_IO, so qnt_tcp_would_block is
// needed to tell it from a broken connection.
[[gnu::hot]] int qnt_tcp_recv(int s, void* buffer, int size)
{
    if (!buffer || size < 0) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return SOCKET_ERROR;
    }
    int n = recv(qnt_os_socket(s), static_cast<char*>(buffer), size, 0);
    qnt_set_last_error(n < 0 ? QNT_E_IO : QNT_OK);
    return n;
}

// May accept fewer bytes than length on a nonblocking socket; the caller has to send the rest
// later.
[[gnu::hot]] int qnt_tcp_send(int s, const void* data, int length)
{
    if (!data || length < 0) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return SOCKET_ERROR;
    }
    int n = send(qnt_os_socket(s), static_cast<const char*>(data), length, 0);
    qnt_set_last_error(n < 0 ? QNT_E_IO : QNT_OK);
    return n;
}

// Looks at the thread's latest Winsock error, so it must be asked right after the failed call. It
// says nothing about a call that was turned down for its arguments, which did not reach Winsock.
int qnt_tcp_would_block(void)
{
    return WSAGetLastError() == WSAEWOULDBLOCK ? 1 : 0;
}

int qnt_udp_recvfrom(int s, void* buffer, int size, uint32_t* address, int* port)
{
    if (!buffer || size < 0) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return SOCKET_ERROR;
    }
    sockaddr_in from{};
    int from_length = sizeof(from);
    int n = recvfrom(qnt_os_socket(s), static_cast<char*>(buffer), size, 0, reinterpret_cast<sockaddr*>(&from),
                     &from_length);
    // 0 is a valid empty datagram, so the sender is filled in for it too. On an error, which in
    // Winsock includes a datagram larger than the buffer, both outputs keep their old values.
    if (n >= 0) {
        if (address)
            *address = ntohl(from.sin_addr.s_addr);
        if (port)
            *port = ntohs(from.sin_port);
    }
    qnt_set_last_error(n < 0 ? QNT_E_IO : QNT_OK);
    return n;
}

// Takes the address in host order, the form that qnt_udp_recvfrom delivers, so a reply can use
// those values directly.
int qnt_udp_sendto(int s, const void* data, int length, uint32_t address, int port)
{
    if (!data || length < 0) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return SOCKET_ERROR;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<u_short>(port));
    to.sin_addr.s_addr = htonl(address);
    int n = sendto(qnt_os_socket(s), static_cast<const char*>(data), length, 0, reinterpret_cast<const sockaddr*>(&to),
                   sizeof(to));
    qnt_set_last_error(n < 0 ? QNT_E_IO : QNT_OK);
    return n;
}

// Starts a round. The ready sets are emptied as well, so a query before the next qnt_select
// answers 0.
[[gnu::hot]] void qnt_fdset_clear(void)
{
    FD_ZERO(&g_qnt_read_wanted);
    FD_ZERO(&g_qnt_write_wanted);
    FD_ZERO(&g_qnt_read_ready);
    FD_ZERO(&g_qnt_write_ready);
}

// The set holds at most FD_SETSIZE sockets; FD_SET ignores a further one without reporting it.
[[gnu::hot]] void qnt_fdset_add_read(int s)
{
    FD_SET(qnt_os_socket(s), &g_qnt_read_wanted);
}

[[gnu::hot]] void qnt_fdset_add_write(int s)
{
    FD_SET(qnt_os_socket(s), &g_qnt_write_wanted);
}

void qnt_set_select_wait(int microseconds)
{
    g_qnt_select_wait = microseconds < 0 ? 0 : microseconds;
}

int qnt_get_select_wait(void)
{
    return g_qnt_select_wait;
}

// Selects for reading first, with the configured wait, and then for writing with none, so a round
// waits at most once. A writable socket does not cut the wait short, and with no socket to read
// there is no wait at all. The outputs get the raw results, the sum leaves errors out: -1 and 2
// return 2.
[[gnu::hot]] int qnt_select(int nfds, int* read_result, int* write_result)
{
    int readable = qnt_select_one(nfds, &g_qnt_read_ready, &g_qnt_read_wanted, false, g_qnt_select_wait);
    int writable = qnt_select_one(nfds, &g_qnt_write_ready, &g_qnt_write_wanted, true, 0);
    if (read_result)
        *read_result = readable;
    if (write_result)
        *write_result = writable;
    return (readable > 0 ? readable : 0) + (writable > 0 ? writable : 0);
}

// Answers from the snapshot of the last qnt_select, so it does not change when data arrives or is
// read afterwards.
[[gnu::hot]] int qnt_fdset_is_readable(int s)
{
    return FD_ISSET(qnt_os_socket(s), &g_qnt_read_ready) ? 1 : 0;
}

[[gnu::hot]] int qnt_fdset_is_writable(int s)
{
    return FD_ISSET(qnt_os_socket(s), &g_qnt_write_ready) ? 1 : 0;
}

const char* qnt_socket_error_string(void)
{
    // Both codes are fetched before the formatting, which might change them.
    int reason = errno;
    int code = WSAGetLastError();
    qnt_snprintf(g_qnt_socket_error, sizeof(g_qnt_socket_error), "errno:'%s' WSAGetLastError:%d", std::strerror(reason),
                 code);
    return g_qnt_socket_error;
}

// Does not call the callback; it logs and fails with QNT_E_NOT_SUPPORTED.
int qnt_scandir(const char*, int (*)(const char*, const char*))
{
    qnt_log("Fatal:1270 qnt_scandir is not supported on this operating system\n");
    return qnt_socket_fail(QNT_E_NOT_SUPPORTED);
}

// Always fails, so a caller has to carry on in the one process.
int qnt_fork(void)
{
    return qnt_socket_fail(QNT_E_GENERIC);
}

int qnt_osdep_value(void)
{
    return 0;
}

void qnt_osdep_poll(void)
{
}

int qnt_osdep_finalize(void)
{
    return 0;
}
