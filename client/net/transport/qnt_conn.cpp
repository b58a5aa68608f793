#include "client/net/transport/qnt_conn.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_keyex.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kQntConnWalkDepth = 4;
constexpr size_t kQntDatagramPrefix = 6; // "p2pip "
constexpr size_t kQntDatagramMinText = 8;

int g_qnt_conn_array = -1;
int g_qnt_conn_max = 0;
qnt_conn_walk_entry* g_qnt_conn_walk_buffers[kQntConnWalkDepth];
int g_qnt_conn_walk_depth = 0;

int qnt_conn_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

qnt_conn_handle qnt_conn_empty_handle(void)
{
    qnt_conn_handle handle{};
    return handle;
}

qnt_conn_handle qnt_conn_connect_fail(int code)
{
    qnt_set_last_error(code);
    return qnt_conn_empty_handle();
}

// The record's own pointer and serial, without logging a foreign pointer.
bool qnt_conn_live(const conn_t* conn)
{
    return conn && g_qnt_conn_array >= 0 && qnt_array_object_in_use(g_qnt_conn_array, conn) && conn->serial != 0;
}

// What connect and accept copy from the context into a fresh record.
void qnt_conn_fill(conn_t* conn, qnt_tcpcontext* context)
{
    conn->ctx = context;
    conn->cipher = context->cipher;
    conn->keylen = context->keylen;
    conn->server_side = 0;
    conn->decoder = context->decoder;
    conn->parser = context->parser;
    conn->encoder = context->encoder;
    conn->acceptwatcher = context->acceptwatcher;
    conn->hiwater_acceptwatcher = context->hiwater_acceptwatcher;
    conn->closewatcher = context->closewatcher;
    conn->circ_parser = context->circ_parser;
    conn->circ_acceptwatcher = context->circ_acceptwatcher;
    conn->circ_hiwater_acceptwatcher = context->circ_hiwater_acceptwatcher;
    conn->circ_closewatcher = context->circ_closewatcher;
    conn->receive = context->receive;
    conn->circ_receive = context->circ_receive;
    qnt_update_time();
    conn->last_access = qnt_now();
    conn->timeout = context->timeout;
    conn->keyex_state = QNT_KEYEX_NOT_STARTED;
    conn->serial = static_cast<uint32_t>(qnt_new_serial());
    conn->parse_count = context->parse_count;
    conn->max_record = context->max_record;
    conn->oversize_callback = context->oversize_callback;
    conn->compression = context->compression;
    conn->switch_record = context->switch_record;
    conn->delay = 0;
    conn->user_data = nullptr;
}

int qnt_conn_take_queues(conn_t* conn)
{
    qnt_tcpcontext* context = conn->ctx;
    if (qnt_sbuf_init(&conn->rbuf, context->rb_array) < 0 || qnt_sbuf_init(&conn->wbuf, context->wb_array) < 0 ||
        qnt_sbuf_init(&conn->erbuf, context->erb_array) < 0 || qnt_sbuf_init(&conn->ewbuf, context->ewb_array) < 0)
        return QNT_E_NO_MEMORY;
    return QNT_OK;
}

// A record for the context with the connections-in-use count taken: null when "conn" is full.
conn_t* qnt_conn_open_record(qnt_tcpcontext* context, int s)
{
    conn_t* conn = qnt_conn_alloc();
    if (!conn)
        return nullptr;
    context->conn_in_use += 1;
    conn->socket = s;
    qnt_conn_fill(conn, context);
    return conn;
}

// Failures after the record was taken: the record goes without its watcher, the socket
// with it.
qnt_conn_handle qnt_conn_abandon(conn_t* conn, int code)
{
    conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
    return qnt_conn_connect_fail(code);
}

int qnt_conn_delay_ms(const conn_t* conn)
{
    if (conn->delay_max <= conn->delay_min)
        return conn->delay_min;
    return qnt_rand() % (conn->delay_max - conn->delay_min) + conn->delay_min;
}

qnt_conn_handle qnt_conn_connect_datagram(qnt_tcpcontext* context, const char* text, int own_port)
{
    const qnt_datagram_hooks* hooks = qnt_get_datagram_hooks();
    if (!context->p2p || !hooks || !hooks->open)
        return qnt_conn_connect_fail(QNT_E_INVALID_ARGUMENT);
    const char* colon = std::strrchr(text, ':');
    if (!colon || colon == text)
        return qnt_conn_connect_fail(QNT_E_BAD_HOST_NAME);
    char host[QNT_RELAY_NAME_SIZE];
    qnt_memcpy_terminated(host, sizeof(host), text, static_cast<int>(colon - text));
    int peer_port = std::atoi(colon + 1);
    if (context->conn_in_use >= context->max_conn) {
        qnt_log("error: cannot over max conn, conn_in_use=%d, max_conn=%d\n", context->conn_in_use, context->max_conn);
        return qnt_conn_connect_fail(QNT_E_FULL);
    }
    void* link = hooks->open(context, host, peer_port, own_port);
    if (!link)
        return qnt_conn_connect_fail(QNT_E_SOCKET);
    conn_t* conn = qnt_conn_open_record(context, -1);
    if (!conn) {
        hooks->close(link);
        return qnt_conn_connect_fail(QNT_E_FULL);
    }
    conn->p2p = 1;
    conn->p2p_link = link;
    conn->socket = hooks->get_socket ? hooks->get_socket(link) : -1;
    if (qnt_conn_take_queues(conn) < 0) {
        qnt_log("connect: cannot allocate send/recv buf\n");
        return qnt_conn_abandon(conn, QNT_E_NO_MEMORY);
    }
    context->counters.tcpcontext_connect += 1;
    qnt_count(QNT_COUNTER_TCPCONTEXT_CONNECT, 1);
    qnt_set_last_error(QNT_OK);
    return qnt_conn_handle_of(conn);
}

// Step 3 of an accept: true when the rate lets the connection in.
bool qnt_conn_accept_rate_allows(qnt_tcpcontext* context)
{
    if (context->accept_rate <= 0)
        return true;
    int64_t now = qnt_get_time_usec();
    int64_t interval = 60000000 / context->accept_rate;
    if (interval <= 0)
        interval = 1;
    while (context->accept_next_refill < now) {
        context->accept_next_refill += interval;
        if (context->accept_tokens < context->accept_rate)
            context->accept_tokens += 1;
        if (context->accept_tokens >= context->accept_rate) {
            context->accept_next_refill = now + interval;
            break;
        }
    }
    if (context->accept_tokens < 0)
        return context->accept_rate_callback && context->accept_rate_callback(context) >= 0;
    context->accept_tokens -= 1;
    return true;
}

bool qnt_conn_denied(const qnt_tcpcontext* context, const unsigned char address[4])
{
    if (!context->deny_list)
        return false;
    uint32_t peer;
    std::memcpy(&peer, address, 4);
    for (const uint32_t* entry = context->deny_list; *entry; ++entry) {
        if (*entry == peer)
            return true;
    }
    return false;
}

// "a.b.c.d:port" of one end, into buffer.
char* qnt_conn_addr_string(const unsigned char* address, int length, int port, bool ipv6, char* buffer, int size)
{
    if (!buffer || size < (ipv6 ? 50 : 32)) {
        qnt_set_last_error(QNT_E_TOO_SHORT);
        return nullptr;
    }
    char text[48];
    if (ipv6)
        qnt_ipv6_to_string(address, 16, text, sizeof(text));
    else
        qnt_ipv4_to_string(address, length == 16 ? 4 : length, text, sizeof(text));
    qnt_snprintf(buffer, size, "%s:%d", text, port);
    qnt_set_last_error(QNT_OK);
    return buffer;
}

int qnt_conn_copy_addr(const unsigned char* address, int length, int port, int room, unsigned char* out, int* port_out)
{
    if (!out) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    int n = length < room ? length : room;
    if (n < 0)
        n = 0;
    std::memcpy(out, address, static_cast<size_t>(n));
    if (port_out)
        *port_out = port;
    qnt_set_last_error(QNT_OK);
    return n;
}

} // namespace

int qnt_conn_array_init(void)
{
    if (g_qnt_conn_array >= 0)
        return QNT_OK;
    int max = qnt_get_init_params()->max_conn;
    if (max <= 0)
        return QNT_OK;
    int index = init_array(sizeof(conn_t), max, "conn");
    if (index < 0)
        return qnt_conn_fail(QNT_E_NEED_ARRAY);
    for (int i = 0; i < kQntConnWalkDepth; ++i) {
        g_qnt_conn_walk_buffers[i] =
            static_cast<qnt_conn_walk_entry*>(qnt_malloc(sizeof(qnt_conn_walk_entry) * static_cast<size_t>(max)));
        if (!g_qnt_conn_walk_buffers[i]) {
            for (int j = 0; j < i; ++j) {
                qnt_free(g_qnt_conn_walk_buffers[j]);
                g_qnt_conn_walk_buffers[j] = nullptr;
            }
            qnt_end_array(index);
            return qnt_conn_fail(QNT_E_NEED_ARRAY);
        }
    }
    g_qnt_conn_array = index;
    g_qnt_conn_max = max;
    g_qnt_conn_walk_depth = 0;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_conn_array_end(void)
{
    int result = QNT_OK;
    if (g_qnt_conn_array >= 0)
        result = qnt_end_array(g_qnt_conn_array);
    for (auto*& buffer : g_qnt_conn_walk_buffers) {
        qnt_free(buffer);
        buffer = nullptr;
    }
    g_qnt_conn_array = -1;
    g_qnt_conn_max = 0;
    g_qnt_conn_walk_depth = 0;
    qnt_set_last_error(result);
    return result;
}

int qnt_conn_array_index(void)
{
    return g_qnt_conn_array;
}

conn_t* qnt_conn_alloc(void)
{
    auto* conn = static_cast<conn_t*>(qnt_alloc_array_object(g_qnt_conn_array));
    if (!conn)
        return nullptr;
    std::memset(conn, 0, sizeof(*conn));
    conn->socket = -1;
    conn->index = qnt_get_array_index(g_qnt_conn_array, conn);
    conn->statebuf_array = -1;
    conn->delay_rbuf_array = -1;
    conn->delay_wbuf_array = -1;
    conn->circ_index = -1;
    qnt_count(QNT_COUNTER_CONN_ALLOC, 1);
    return conn;
}

[[gnu::hot]] int qnt_conn_is_valid(qnt_conn_handle handle)
{
    if (handle.serial == 0 || !handle.conn)
        return 0;
    int state = g_qnt_conn_array < 0 ? -1 : qnt_array_object_state(g_qnt_conn_array, handle.conn);
    if (state < 0) {
        qnt_log_verbose("conn : bad pointer %p\n", static_cast<void*>(handle.conn));
        return 0;
    }
    return state > 0 && handle.conn->serial != 0 && handle.conn->serial == handle.serial ? 1 : 0;
}

qnt_conn_handle qnt_conn_handle_of(conn_t* conn)
{
    qnt_conn_handle handle{};
    if (conn) {
        handle.conn = conn;
        handle.serial = conn->serial;
    }
    return handle;
}

qnt_conn_handle qnt_conn_handle_from_id(int id)
{
    auto* conn = static_cast<conn_t*>(qnt_get_array_object_by_index(g_qnt_conn_array, id));
    return qnt_conn_handle_of(conn);
}

int qnt_conn_check(qnt_conn_handle handle)
{
    return qnt_get_array_index(g_qnt_conn_array, handle.conn);
}

[[gnu::hot]] int qnt_conn_is_ready(const conn_t* conn)
{
    return conn->connected && (!conn->cipher || conn->keyex_state == QNT_KEYEX_DONE) ? 1 : 0;
}

qnt_conn_handle qnt_tcpcontext_connect(qnt_tcpcontext* context, const char* host, int port)
{
    if (!context || !host)
        return qnt_conn_connect_fail(QNT_E_INVALID_ARGUMENT);
    if (std::strncmp(host, "p2pip ", kQntDatagramPrefix) == 0 && std::strlen(host) >= kQntDatagramMinText)
        return qnt_conn_connect_datagram(context, host + kQntDatagramPrefix, port);

    int s = qnt_socket_tcp();
    if (s < 0)
        return qnt_conn_connect_fail(QNT_E_SOCKET);
    if (context->nonblock_connect && qnt_set_nonblock(s) < 0) {
        qnt_closesocket(s);
        return qnt_conn_connect_fail(QNT_E_SETSOCKOPT);
    }
    if (qnt_socket_set_keepalive(s) < 0)
        qnt_log("warning: failed to set KEEPALIVE socket option\n");
    if (context->conn_in_use >= context->max_conn) {
        qnt_closesocket(s);
        qnt_log("error: cannot over max conn, conn_in_use=%d, max_conn=%d\n", context->conn_in_use, context->max_conn);
        return qnt_conn_connect_fail(QNT_E_FULL);
    }
    unsigned char remote[16] = {};
    unsigned char local[16] = {};
    int remote_length = sizeof(remote);
    int local_length = sizeof(local);
    int local_port = 0;
    int result =
        qnt_tcp_connect(s, host, port, remote, &remote_length, local, &local_length, &local_port, &context->counters);
    if (result < 0) {
        // The socket layer has closed the socket already.
        qnt_log("tcp : connect: returning null_ct %p, %d\n", static_cast<void*>(nullptr), result);
        return qnt_conn_connect_fail(result == QNT_E_IP_ADDRESS ? QNT_E_IP_ADDRESS : QNT_E_CONNECT);
    }
    // A connect that was allowed to wait is done: from here on the socket never waits either.
    if (!context->nonblock_connect && qnt_set_nonblock(s) < 0) {
        qnt_closesocket(s);
        return qnt_conn_connect_fail(QNT_E_SETSOCKOPT);
    }
    qnt_log("Note:10202 connect ok on %d\n", s);
    conn_t* conn = qnt_conn_open_record(context, s);
    if (!conn) {
        qnt_closesocket(s);
        return qnt_conn_connect_fail(QNT_E_FULL);
    }
    if (context->statebuf_array >= 0) {
        conn->statebuf = static_cast<char*>(qnt_alloc_array_object(context->statebuf_array));
        if (!conn->statebuf) {
            qnt_log("Bug:7112 connect: statebuf shortage\n");
            return qnt_conn_abandon(conn, QNT_E_NO_MEMORY);
        }
        conn->statebuf_array = context->statebuf_array;
        conn->statebuf_len = context->statebuf_size;
        std::memset(conn->statebuf, 0, static_cast<size_t>(conn->statebuf_len));
    }
    std::memcpy(conn->remote_addr, remote, sizeof(remote));
    conn->remote_addr_len = remote_length;
    conn->remote_port = port;
    std::memcpy(conn->local_addr, local, sizeof(local));
    conn->local_addr_len = local_length;
    conn->local_port = local_port;
    conn->connected = context->nonblock_connect ? 0 : 1;
    if (qnt_conn_take_queues(conn) < 0) {
        qnt_log("connect: cannot allocate send/recv buf\n");
        return qnt_conn_abandon(conn, QNT_E_NO_MEMORY);
    }
    if (context->nodelay && qnt_set_nodelay(s) < 0) {
        qnt_log("Fatal:1213 setsockopt() fail: %s\n", qnt_socket_error_string());
        return qnt_conn_abandon(conn, QNT_E_SETSOCKOPT);
    }
    if (qnt_set_so_sndbuf(s) < 0)
        qnt_log("tcpcontext_connect: cannot set so_sndbuf. ignoring.\n");
    if (qnt_set_so_sndlowat(s) < 0)
        qnt_log("tcpcontext_connect: cannot set so_sndlowat. ignoring.\n");
    if (conn->cipher) {
        result = keyex_start_client(conn);
        if (result < 0) {
            qnt_log("Fatal:1214 keyex_start_client fail on fd:%d\n", s);
            return qnt_conn_abandon(conn, result);
        }
    }
    context->counters.tcpcontext_connect += 1;
    qnt_count(QNT_COUNTER_TCPCONTEXT_CONNECT, 1);
    qnt_set_last_error(QNT_OK);
    return qnt_conn_handle_of(conn);
}

qnt_conn_handle qnt_tcpcontext_connect_p2p(qnt_tcpcontext* context, const char* host, int port, int port2)
{
    char text[QNT_RELAY_NAME_SIZE + 32];
    qnt_snprintf(text, sizeof(text), "p2pip %s:%d", host ? host : "", port);
    return qnt_tcpcontext_connect(context, text, port2);
}

void tcpcontext_try_accept(qnt_tcpcontext* context)
{
    unsigned char remote[16] = {};
    unsigned char local[16] = {};
    int remote_length = sizeof(remote);
    int local_length = sizeof(local);
    int remote_port = 0;
    int local_port = 0;
    int s = qnt_tcp_accept(context->listen_socket, remote, &remote_length, &remote_port, local, &local_length,
                           &local_port, &context->counters);
    if (s < 0)
        return;
    // The heartbeat serves every connection in turn: a send to a peer that stopped reading must
    // leave its bytes for the next beat, never wait for that peer.
    if (qnt_set_nonblock(s) < 0) {
        qnt_closesocket(s);
        return;
    }
    if (qnt_conn_denied(context, remote)) {
        qnt_closesocket(s);
        return;
    }
    if (!qnt_conn_accept_rate_allows(context)) {
        qnt_log("Warning:4312 tcpcontext_try_accept: no more accept\n");
        qnt_closesocket(s);
        return;
    }
    if (!context->accept_enabled) {
        qnt_log("Warning:4312 tcpcontext_try_accept: no more accept\n");
        qnt_closesocket(s);
        return;
    }
    if (context->conn_in_use >= context->max_conn) {
        qnt_log("Warning:4225 qnt_tcpcontext_create: reached max connection num %d\n", context->max_conn);
        qnt_closesocket(s);
        return;
    }
    qnt_conn_filter_fn filter = qnt_get_conn_filter();
    if (filter && filter(context, remote) < 0) {
        qnt_closesocket(s);
        return;
    }
    conn_t* conn = qnt_conn_open_record(context, s);
    if (!conn) {
        qnt_log("Warning:4102 tcp: conn_alloc fail no more accept. max:%d port:%d\n", context->max_conn,
                qnt_get_u16_be(&context->local_port_n));
        qnt_closesocket(s);
        return;
    }
    if (qnt_tcpcontext_has_circ(context)) {
        conn->statebuf_array = context->statebuf_array;
        conn->statebuf_len = context->statebuf_size;
    } else if (context->statebuf_array >= 0) {
        conn->statebuf = static_cast<char*>(qnt_alloc_array_object(context->statebuf_array));
        if (!conn->statebuf) {
            qnt_log("Bug:7109 state buffer is full.(accept)\n");
            conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
            return;
        }
        conn->statebuf_array = context->statebuf_array;
        conn->statebuf_len = context->statebuf_size;
        std::memset(conn->statebuf, 0, static_cast<size_t>(conn->statebuf_len));
        qnt_log("Note:10342 allocated state buffer for conn.\n");
    }
    conn->server_side = context->listening;
    conn->timer_due = qnt_now();
    conn->timer = nullptr;
    conn->connected = 1;
    std::memcpy(conn->remote_addr, remote, sizeof(remote));
    conn->remote_addr_len = remote_length;
    conn->remote_port = remote_port;
    std::memcpy(conn->local_addr, local, sizeof(local));
    conn->local_addr_len = local_length;
    conn->local_port = local_port;
    if (qnt_conn_take_queues(conn) < 0 || (context->switch_record && context->switch_queue_array >= 0 &&
                                           qnt_sbuf_init(&conn->switch_queue, context->switch_queue_array) < 0)) {
        qnt_log("accept: cannot allocate send/recv buf\n");
        conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
        return;
    }
    qnt_log("Note:10200 new connection fd:%d I:%d sbuflen:%d\n", s, conn->index, conn->rbuf.capacity);
    if (context->nodelay && qnt_set_nodelay(s) < 0)
        qnt_log("Fatal:1209 setsockopt() fail. os_err:%s\n", qnt_socket_error_string());
    if (qnt_set_so_sndlowat(s) < 0)
        qnt_log("try_accept: cannot set sndlowat. ignoring.\n");
    if (conn->statebuf)
        std::memset(conn->statebuf, 0, static_cast<size_t>(conn->statebuf_len));

    // Enciphered connections are announced when their key agreement is done.
    if (conn->cipher || !conn->acceptwatcher)
        return;
    qnt_conn_handle handle = qnt_conn_handle_of(conn);
    if (context->conn_in_use < context->hiwater_conn - 1) {
        if (conn->acceptwatcher(handle) < 0 && qnt_conn_is_valid(handle)) {
            qnt_log("Warning:4103 tcp: acceptwatcher fail fd:%d\n", s);
            conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
        }
    } else {
        qnt_log("try_accept: hiwater (now:%d hiw:%d)\n", context->conn_in_use, context->hiwater_conn);
        if (conn->hiwater_acceptwatcher && conn->hiwater_acceptwatcher(handle, context->conn_in_use) < 0 &&
            qnt_conn_is_valid(handle)) {
            qnt_log("Warning: 4106 tcp: hiwater acceptwatcher fail fd:%d\n", s);
            conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
        }
    }
}

[[gnu::hot]] int qnt_conn_write(qnt_conn_handle handle, const void* data, int length)
{
    conn_t* conn = handle.conn;
    if (!conn || !data || length < 0 || g_qnt_conn_array < 0 || !qnt_array_contains(g_qnt_conn_array, conn))
        return qnt_conn_fail(QNT_E_INVALID_ARGUMENT);
    if (handle.serial == 0 || conn->serial != handle.serial)
        return qnt_conn_fail(QNT_E_CONN_SERIAL);
    return qnt_conn_write_valid(conn, data, length);
}

[[gnu::hot]] int qnt_conn_write_valid(conn_t* conn, const void* data, int length)
{
    if (conn->cipher && conn->keyex_state != QNT_KEYEX_DONE)
        return qnt_conn_fail(QNT_E_ENCRYPTION_NEGOTIATION);
    if (conn->delay) {
        if (qnt_sbuf_space(&conn->delay_wbuf) < QNT_DELAY_ENTRY_HEADER + length)
            return qnt_conn_fail(QNT_E_FULL);
        unsigned char header[QNT_DELAY_ENTRY_HEADER];
        int64_t due = qnt_get_time_usec() + static_cast<int64_t>(qnt_conn_delay_ms(conn)) * 1000;
        int32_t n = length;
        std::memcpy(header, &due, 8);
        std::memcpy(header + 8, &n, 4);
        qnt_sbuf_push(&conn->delay_wbuf, header, sizeof(header));
        qnt_sbuf_push(&conn->delay_wbuf, data, length);
        conn->delay_write_count += 1;
        qnt_set_last_error(QNT_OK);
        return length;
    }
    if (!conn->connected)
        return qnt_conn_fail(QNT_E_NOT_READY);
    if (conn->closed)
        return qnt_conn_fail(QNT_E_ALREADY_CLOSED);
    qnt_count(QNT_COUNTER_CONN_WRITE, 1);
    conn->ctx->counters.conn_write += 1;
    conn->conn_write += 1;
    if (qnt_get_read_write_log_mode())
        qnt_log("\nconn_write(serial:%d len:%d)\n", static_cast<int>(conn->serial), length);
    if (qnt_sbuf_push(&conn->wbuf, data, length) < 0)
        return qnt_conn_fail(QNT_E_FULL);
    qnt_set_last_error(QNT_OK);
    return length;
}

int qnt_conn_write_checked(qnt_conn_handle handle, const void* data, int length)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_conn_fail(QNT_E_INVALID_ARGUMENT);
    return qnt_conn_write(handle, data, length);
}

[[gnu::hot]] int qnt_conn_writable(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_conn_fail(QNT_E_INVALID_ARGUMENT);
    qnt_set_last_error(QNT_OK);
    return qnt_conn_writable_valid(handle.conn);
}

[[gnu::hot]] int qnt_conn_writable_valid(const conn_t* conn)
{
    if (!qnt_conn_is_ready(conn))
        return 0;
    if (conn->delay) {
        // Room for the bytes of one more entry, so that a record passes in one write.
        int room = qnt_sbuf_space(&conn->delay_wbuf) - QNT_DELAY_ENTRY_HEADER;
        return room > 0 ? room : 0;
    }
    return qnt_sbuf_space(&conn->wbuf);
}

int qnt_conn_writebuf_is_empty(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle) || !qnt_conn_is_ready(handle.conn))
        return 1;
    return qnt_sbuf_len(&handle.conn->wbuf) == 0 && qnt_sbuf_len(&handle.conn->ewbuf) == 0 ? 1 : 0;
}

int qnt_conn_close(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_conn_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = handle.conn;
    if (conn->closed) {
        qnt_log("qnt_conn_close: already closed serial: %d\n", static_cast<int>(conn->serial));
        return qnt_conn_fail(QNT_E_ALREADY_DONE);
    }
    conn->closed = 1;
    qnt_count(QNT_COUNTER_CONN_CLOSE, 1);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_conn_close_tcpcontext_all(qnt_tcpcontext* context)
{
    int closed = 0;
    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    for (int i = 0; i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        if (!conn || conn->ctx != context || conn->closed)
            continue;
        if (qnt_conn_close(qnt_conn_handle_of(conn)) == QNT_OK) {
            qnt_log("qnt_conn_close_tcpcontext_all: closed serial %d\n", static_cast<int>(conn->serial));
            ++closed;
        }
    }
    qnt_conn_walk_end(&walk);
    qnt_log("qnt_conn_close_tcpcontext_all: closed %d connections\n", closed);
}

void conn_free(conn_t* conn, int notify, int reason)
{
    if (!conn)
        return;
    if (g_qnt_conn_array < 0 || !qnt_array_contains(g_qnt_conn_array, conn)) {
        qnt_log("conn : bad pointer %p\n", static_cast<void*>(conn));
        return;
    }
    if (conn->serial == 0 || !qnt_conn_live(conn))
        return;
    if (notify && conn->closewatcher) {
        qnt_conn_handle handle = qnt_conn_handle_of(conn);
        conn->closewatcher(handle, reason);
        // The watcher may have freed the record itself.
        if (!qnt_conn_is_valid(handle))
            return;
    }
    qnt_conn_free(conn);
}

void qnt_conn_free(conn_t* conn)
{
    if (!qnt_conn_live(conn))
        return;
    qnt_tcpcontext* context = conn->ctx;
    uint32_t serial = conn->serial;
    if (context && context->conn_finalizer) {
        qnt_log("qnt_conn_free: calling finalizer serial: %d\n", static_cast<int>(serial));
        context->conn_finalizer(conn, serial, 0);
        if (!qnt_conn_live(conn) || conn->serial != serial)
            return;
    }
    const qnt_circuit_hooks* circuits = qnt_get_circuit_hooks();
    if (qnt_tcpcontext_has_circ(context) && circuits && circuits->conn_free) {
        circuits->conn_free(conn);
        if (!qnt_conn_live(conn) || conn->serial != serial)
            return;
    }
    const qnt_datagram_hooks* hooks = qnt_get_datagram_hooks();
    if (conn->p2p) {
        if (conn->p2p_link && hooks && hooks->close)
            hooks->close(conn->p2p_link);
    } else if (conn->socket >= 0) {
        qnt_shutdown(conn->socket);
        qnt_closesocket(conn->socket);
    }
    qnt_sbuf_free(&conn->rbuf);
    qnt_sbuf_free(&conn->wbuf);
    qnt_sbuf_free(&conn->erbuf);
    qnt_sbuf_free(&conn->ewbuf);
    qnt_sbuf_free(&conn->switch_queue);
    if (conn->delay) {
        qnt_sbuf_free(&conn->delay_rbuf);
        qnt_sbuf_free(&conn->delay_wbuf);
        qnt_end_array(conn->delay_rbuf_array);
        qnt_end_array(conn->delay_wbuf_array);
    }
    conn->serial = 0;
    qnt_free_array_object(g_qnt_conn_array, conn);
    conn->encoder_initialized = 0;
    conn->decoder_initialized = 0;
    if (conn->statebuf) {
        if (!qnt_tcpcontext_has_circ(context))
            std::memset(conn->statebuf, 0, static_cast<size_t>(conn->statebuf_len));
        if (conn->statebuf_array >= 0) {
            qnt_free_array_object(conn->statebuf_array, conn->statebuf);
            qnt_log("Note:10347 freed state buffer for conn\n");
        }
    }
    if (context)
        context->conn_in_use -= 1;
    std::memset(conn, 0, sizeof(*conn));
    qnt_count(QNT_COUNTER_CONN_FREE, 1);
    if (context && context->cleaning && context->conn_in_use <= 0) {
        if (context->p2p_pool && hooks && hooks->pool_destroy)
            hooks->pool_destroy(context->p2p_pool);
        context->p2p_pool = nullptr;
        qnt_tcpcontext_release(context);
    }
}

int set_delay(qnt_conn_handle handle, int min_ms, int max_ms)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_conn_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = handle.conn;
    if (!conn->delay) {
        int size = conn->ctx->rbuf_size;
        int read_array = init_array(size, 1, "delayreadbuffer");
        int write_array = read_array >= 0 ? init_array(size, 1, "delaywritebuffer") : -1;
        if (read_array < 0 || write_array < 0) {
            if (read_array >= 0)
                qnt_end_array(read_array);
            return qnt_conn_fail(QNT_E_NEED_ARRAY);
        }
        if (qnt_sbuf_init(&conn->delay_rbuf, read_array) < 0 || qnt_sbuf_init(&conn->delay_wbuf, write_array) < 0) {
            qnt_log("set_delay: cannot allocate send/recv buf\n");
            qnt_sbuf_free(&conn->delay_rbuf);
            qnt_end_array(read_array);
            qnt_end_array(write_array);
            return qnt_conn_fail(QNT_E_NO_MEMORY);
        }
        conn->delay_rbuf_array = read_array;
        conn->delay_wbuf_array = write_array;
        conn->delay_read_count = 0;
        conn->delay_write_count = 0;
        conn->delay = 1;
    } else if (max_ms <= 0) {
        qnt_set_last_error(QNT_OK);
        return QNT_OK;
    }
    conn->delay_min = min_ms;
    conn->delay_max = max_ms;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_conn_set_timeout(qnt_conn_handle handle, int seconds)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_conn_fail(QNT_E_INVALID_ARGUMENT);
    handle.conn->timeout = seconds;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_conn_set_user_data(qnt_conn_handle handle, void* data)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_conn_fail(QNT_E_INVALID_ARGUMENT);
    handle.conn->user_data = data;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void* qnt_conn_get_user_data(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    return handle.conn->user_data;
}

time_t qnt_conn_set_timer(conn_t* conn, int seconds, qnt_conn_timer_fn callback)
{
    conn->timer_due = qnt_now() + seconds;
    conn->timer = callback;
    return qnt_now();
}

void qnt_conn_set_parser(conn_t* conn, qnt_parser_fn parser, qnt_receive_fn receive)
{
    conn->parser = parser;
    conn->receive = receive;
}

char* qnt_conn_get_state_buffer(qnt_conn_handle handle, int* length)
{
    if (!qnt_conn_is_valid(handle)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    if (length)
        *length = handle.conn->statebuf ? handle.conn->statebuf_len : 0;
    return handle.conn->statebuf;
}

qnt_tcpcontext* qnt_conn_get_tcpcontext(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    return handle.conn->ctx;
}

void qnt_conn_get_stat(conn_t* conn, qnt_conn_stat* out)
{
    out->read_byte = conn->read_byte;
    out->write_byte = conn->write_byte;
    out->conn_write = conn->conn_write;
    out->read_syscall = conn->read_syscall;
    out->write_syscall = conn->write_syscall;
}

void qnt_conn_get_buffers(conn_t* conn, char** rdata, int* rlength, char** wdata, int* wlength)
{
    qnt_sbuf_peek(&conn->rbuf, rdata, rlength);
    qnt_sbuf_peek(&conn->wbuf, wdata, wlength);
}

void qnt_conn_shrink_readbuf(conn_t* conn, int n)
{
    qnt_sbuf_shrink(&conn->rbuf, nullptr, n);
}

int qnt_conn_equal(qnt_conn_handle a, qnt_conn_handle b)
{
    return a.conn == b.conn && a.serial == b.serial ? 1 : 0;
}

void qnt_conn_clear_handle(qnt_conn_handle* handle)
{
    if (handle)
        *handle = qnt_conn_empty_handle();
}

int qnt_conn_get_remote_ipv4_addr(conn_t* conn, unsigned char* out, int* port)
{
    return qnt_conn_copy_addr(conn->remote_addr, conn->remote_addr_len, conn->remote_port, 4, out, port);
}

int qnt_conn_get_local_ipv4_addr(conn_t* conn, unsigned char* out, int* port)
{
    return qnt_conn_copy_addr(conn->local_addr, conn->local_addr_len, conn->local_port, 4, out, port);
}

int qnt_conn_get_remote_ipv6_addr(conn_t* conn, unsigned char* out, int* port)
{
    return qnt_conn_copy_addr(conn->remote_addr, conn->remote_addr_len, conn->remote_port, 16, out, port);
}

int qnt_conn_get_local_ipv6_addr(conn_t* conn, unsigned char* out, int* port)
{
    return qnt_conn_copy_addr(conn->local_addr, conn->local_addr_len, conn->local_port, 16, out, port);
}

char* qnt_conn_get_remote_ipv4_addr_string(conn_t* conn, char* buffer, int size)
{
    return qnt_conn_addr_string(conn->remote_addr, 4, conn->remote_port, false, buffer, size);
}

char* qnt_conn_get_local_ipv4_addr_string(conn_t* conn, char* buffer, int size)
{
    return qnt_conn_addr_string(conn->local_addr, 4, conn->local_port, false, buffer, size);
}

char* qnt_conn_get_remote_ipv6_addr_string(conn_t* conn, char* buffer, int size)
{
    return qnt_conn_addr_string(conn->remote_addr, 16, conn->remote_port, true, buffer, size);
}

char* qnt_conn_get_local_ipv6_addr_string(conn_t* conn, char* buffer, int size)
{
    return qnt_conn_addr_string(conn->local_addr, 16, conn->local_port, true, buffer, size);
}

char* qnt_conn_get_remote_addr_string(conn_t* conn, char* buffer, int size)
{
    if (conn->remote_addr_len == 4)
        return qnt_conn_get_remote_ipv4_addr_string(conn, buffer, size);
    if (conn->remote_addr_len == 16)
        return qnt_conn_get_remote_ipv6_addr_string(conn, buffer, size);
    qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
    return nullptr;
}

char* qnt_conn_get_local_addr_string(conn_t* conn, char* buffer, int size)
{
    if (conn->local_addr_len == 4)
        return qnt_conn_get_local_ipv4_addr_string(conn, buffer, size);
    if (conn->local_addr_len == 16)
        return qnt_conn_get_local_ipv6_addr_string(conn, buffer, size);
    qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
    return nullptr;
}

[[gnu::hot]] int qnt_conn_walk_begin(qnt_conn_walk* walk)
{
    walk->pairs = nullptr;
    walk->count = 0;
    if (g_qnt_conn_array < 0)
        return 0;
    if (g_qnt_conn_walk_depth >= kQntConnWalkDepth)
        return qnt_conn_fail(QNT_E_FULL);
    walk->pairs = g_qnt_conn_walk_buffers[g_qnt_conn_walk_depth++];
    // Nothing is freed while the list is taken: the descriptors' own links will do.
    for (const qnt_array_desc* desc = qnt_get_array_top_desc(g_qnt_conn_array);
         desc && walk->count < g_qnt_conn_max; desc = desc->older) {
        auto* conn = reinterpret_cast<conn_t*>(desc->data);
        walk->pairs[walk->count] = qnt_conn_walk_entry{conn, conn->serial, desc};
        ++walk->count;
    }
    return walk->count;
}

[[gnu::hot]] void qnt_conn_walk_end(qnt_conn_walk* walk)
{
    if (walk->pairs && g_qnt_conn_walk_depth > 0)
        --g_qnt_conn_walk_depth;
    walk->pairs = nullptr;
    walk->count = 0;
}

[[gnu::hot]] conn_t* qnt_conn_walk_get(const qnt_conn_walk* walk, int i)
{
    if (i < 0 || i >= walk->count)
        return nullptr;
    // The element's own descriptor says whether it is in use, as qnt_conn_live would find.
    const qnt_conn_walk_entry& entry = walk->pairs[i];
    if (g_qnt_conn_array < 0 || !entry.desc->inuse)
        return nullptr;
    return entry.conn->serial != 0 && entry.conn->serial == entry.serial ? entry.conn : nullptr;
}
