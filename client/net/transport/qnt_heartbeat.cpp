#include "client/net/transport/qnt_heartbeat.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_cipher.h"
#include "client/net/transport/qnt_compress.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_keyex.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

constexpr int kQntHeartbeatCircuitDivisor = 20;

int g_qnt_hb_round_count = 1;
int g_qnt_hb_round = 0;
int g_qnt_hb_adaptive = 0;
bool g_qnt_hb_break_parse = false;
char g_qnt_hb_io[QNT_IO_MAX];

bool qnt_hb_negotiating(const conn_t* conn)
{
    return conn->cipher && conn->keyex_state != QNT_KEYEX_DONE;
}

bool qnt_hb_alive(conn_t* conn, uint32_t serial)
{
    qnt_conn_handle handle{conn, serial, 0};
    return qnt_conn_is_valid(handle) != 0;
}

// End of stream, read and write errors: a connection still negotiating goes silently.
void qnt_hb_close_remote(conn_t* conn)
{
    if (qnt_hb_negotiating(conn))
        conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
    else
        conn_free(conn, 1, QNT_CLOSE_REASON_REMOTE);
}

const char* qnt_hb_remote_text(conn_t* conn, char* buffer, int size)
{
    const char* text = qnt_conn_get_remote_addr_string(conn, buffer, size);
    return text ? text : "";
}

// The counting and logging of n bytes read, once they are queued.
[[gnu::hot]] void qnt_hb_count_read(conn_t* conn, const char* bytes, int n)
{
    qnt_tcpcontext* context = conn->ctx;
    if (context->refresh_on_read)
        conn->last_access = qnt_now();
    qnt_count(QNT_COUNTER_READ_SYSCALL, 1);
    qnt_count(QNT_COUNTER_READ_BYTE, n);
    context->counters.read_syscall += 1;
    context->counters.read_byte += n;
    conn->read_syscall += 1;
    conn->read_byte += n;
    if (qnt_get_read_write_log_mode()) {
        char address[64];
        qnt_log("\nread() %d bytes from %d (%s)\n", n, conn->socket,
                qnt_hb_remote_text(conn, address, sizeof(address)));
        qnt_log_hexdump(bytes, n);
    }
}

void qnt_hb_take_read(conn_t* conn, const char* bytes, int n)
{
    qnt_sbuf_push(&conn->erbuf, bytes, n);
    qnt_hb_count_read(conn, bytes, n);
}

// Whether the plain decoder would only move bytes read now from ER to R unchanged: no
// compression, nothing older waiting in ER, and room in R for all that the read may bring.
// The read then goes straight to R.
bool qnt_hb_reads_to_plain(const conn_t* conn, int room)
{
    return conn->decoder == qnt_decode_plain && !conn->compression && !qnt_hb_negotiating(conn) &&
           room <= QNT_PLAIN_MAX_READ && qnt_sbuf_len(&conn->erbuf) == 0 && qnt_sbuf_space(&conn->rbuf) >= room;
}

int qnt_hb_delay_ms(const conn_t* conn)
{
    if (conn->delay_max <= conn->delay_min)
        return conn->delay_min;
    return qnt_rand() % (conn->delay_max - conn->delay_min) + conn->delay_min;
}

// The first entry of a delay queue when it is due: its bytes and length.
bool qnt_hb_due_entry(qnt_sbuf* queue, const char** bytes, int* length)
{
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(queue, &data, &available);
    if (available < QNT_DELAY_ENTRY_HEADER)
        return false;
    int64_t due;
    int32_t n;
    std::memcpy(&due, data, 8);
    std::memcpy(&n, data + 8, 4);
    if (n < 0 || available < QNT_DELAY_ENTRY_HEADER + n || !(due < qnt_get_time_usec()))
        return false;
    *bytes = data + QNT_DELAY_ENTRY_HEADER;
    *length = n;
    return true;
}

// Step 3: false when the connection was freed.
[[gnu::hot]] bool qnt_hb_read(conn_t* conn, const qnt_datagram_hooks* hooks)
{
    int room = qnt_sbuf_space(&conn->erbuf);
    if (room > QNT_IO_MAX)
        room = QNT_IO_MAX;
    if (conn->delay) {
        int delay_room = qnt_sbuf_space(&conn->delay_rbuf) - QNT_DELAY_ENTRY_HEADER;
        if (delay_room < room)
            room = delay_room;
    }
    if (room <= 0)
        return true;
    // Without delays the bytes are read in place: at the end of ER, or of R when decoding
    // them would only move them there.
    qnt_sbuf* queue = nullptr;
    char* into = g_qnt_hb_io;
    if (!conn->delay) {
        queue = qnt_hb_reads_to_plain(conn, room) ? &conn->rbuf : &conn->erbuf;
        into = qnt_sbuf_reserve(queue, room);
        if (!into) {
            queue = nullptr;
            into = g_qnt_hb_io;
        }
    }
    int n;
    bool end_of_stream;
    if (conn->p2p) {
        n = hooks && hooks->recv ? hooks->recv(conn->p2p_link, into, room) : -1;
        if (n == 0)
            return true;
        end_of_stream = n < 0;
    } else {
        n = qnt_tcp_recv(conn->socket, into, room);
        end_of_stream = n == 0;
    }
    if (n <= 0) {
        char address[64];
        if (end_of_stream)
            qnt_log("Note:10320 conn_t detected EOF on fd %d addr:%s\n", conn->socket,
                    qnt_hb_remote_text(conn, address, sizeof(address)));
        else
            qnt_log("Note:10321 conn_t detected read error on fd %d addr:%s\n", conn->socket,
                    qnt_hb_remote_text(conn, address, sizeof(address)));
        qnt_count(QNT_COUNTER_READ_SYSCALL_E, 1);
        conn->ctx->counters.read_syscall_e += 1;
        qnt_hb_close_remote(conn);
        return false;
    }
    if (conn->delay) {
        unsigned char header[QNT_DELAY_ENTRY_HEADER];
        int64_t due = qnt_get_time_usec() + static_cast<int64_t>(qnt_hb_delay_ms(conn)) * 1000;
        int32_t length = n;
        std::memcpy(header, &due, 8);
        std::memcpy(header + 8, &length, 4);
        qnt_sbuf_push(&conn->delay_rbuf, header, sizeof(header));
        qnt_sbuf_push(&conn->delay_rbuf, g_qnt_hb_io, n);
        conn->delay_read_count += 1;
        return true;
    }
    if (queue) {
        qnt_sbuf_commit(queue, n);
        qnt_hb_count_read(conn, into, n);
    } else {
        qnt_hb_take_read(conn, into, n);
    }
    return true;
}

// Steps 4 and 5: one due entry each way.
void qnt_hb_delayed(conn_t* conn)
{
    const char* bytes = nullptr;
    int n = 0;
    if (conn->delay_read_count > 0 && qnt_hb_due_entry(&conn->delay_rbuf, &bytes, &n) &&
        qnt_sbuf_space(&conn->erbuf) >= n) {
        qnt_hb_take_read(conn, bytes, n);
        qnt_sbuf_shrink(&conn->delay_rbuf, nullptr, QNT_DELAY_ENTRY_HEADER + n);
        conn->delay_read_count -= 1;
    }
    if (conn->delay_write_count > 0 && qnt_hb_due_entry(&conn->delay_wbuf, &bytes, &n) &&
        qnt_sbuf_space(&conn->wbuf) >= n) {
        qnt_count(QNT_COUNTER_CONN_WRITE, 1);
        conn->ctx->counters.conn_write += 1;
        conn->conn_write += 1;
        if (qnt_get_read_write_log_mode())
            qnt_log("\nconn_write(serial:%d len:%d)\n", static_cast<int>(conn->serial), n);
        qnt_sbuf_push(&conn->wbuf, bytes, n);
        qnt_sbuf_shrink(&conn->delay_wbuf, nullptr, QNT_DELAY_ENTRY_HEADER + n);
        conn->delay_write_count -= 1;
    }
}

// A failed write: its log lines and count, then the connection goes.
void qnt_hb_write_failed(conn_t* conn, int n)
{
    const char* os_error = qnt_socket_error_string();
    char address[64];
    qnt_log("conn: os error is '%s' writelen is %d\n", os_error, n);
    qnt_log("Note:10322 conn_t detected write error on fd %d (%s) addr:%s\n", conn->socket, os_error,
            qnt_hb_remote_text(conn, address, sizeof(address)));
    qnt_count(QNT_COUNTER_WRITE_SYSCALL_E, 1);
    conn->ctx->counters.write_syscall_e += 1;
    qnt_hb_close_remote(conn);
}

void qnt_hb_log_write(conn_t* conn, const char* data, int n, int sent)
{
    if (!qnt_get_read_write_log_mode())
        return;
    char address[64];
    qnt_log("\nwrite(%d,...,%d) returns %d (%s)\n", conn->socket, n, sent,
            qnt_hb_remote_text(conn, address, sizeof(address)));
    qnt_log_hexdump(data, sent);
}

[[gnu::hot]] void qnt_hb_count_write(conn_t* conn, int sent)
{
    qnt_tcpcontext* context = conn->ctx;
    if (context->refresh_on_write)
        conn->last_access = qnt_now();
    qnt_count(QNT_COUNTER_WRITE_SYSCALL, 1);
    qnt_count(QNT_COUNTER_WRITE_BYTE, sent);
    context->counters.write_syscall += 1;
    context->counters.write_byte += sent;
    conn->write_syscall += 1;
    conn->write_byte += sent;
}

// Step 6: false when the connection was freed. Every socket of the transport is non-blocking:
// when its send buffer is full (an eager write, see qnt_hb_flush, goes to a socket that select
// did not report writable) the bytes simply wait for the next beat.
bool qnt_hb_write(conn_t* conn, const qnt_datagram_hooks* hooks)
{
    if (!conn->connected) {
        conn->connected = 1;
        int length = sizeof(conn->local_addr);
        qnt_getsockname(conn->socket, conn->local_addr, &length, &conn->local_port);
        conn->local_addr_len = length;
        return true;
    }
    char* data = nullptr;
    int pending = 0;
    qnt_sbuf_peek(&conn->ewbuf, &data, &pending);
    if (pending <= 0)
        return true;
    int n = pending < QNT_IO_MAX ? pending : QNT_IO_MAX;
    int sent;
    bool failed;
    if (conn->p2p) {
        sent = hooks && hooks->send ? hooks->send(conn->p2p_link, data, n) : -1;
        if (sent == 0)
            return true;
        failed = sent < 0;
    } else {
        sent = qnt_tcp_send(conn->socket, data, n);
        if (sent < 0 && qnt_tcp_would_block())
            return true;
        failed = sent <= 0;
    }
    if (failed) {
        qnt_hb_write_failed(conn, n);
        return false;
    }
    qnt_hb_log_write(conn, data, n, sent);
    qnt_sbuf_shrink(&conn->ewbuf, nullptr, sent);
    qnt_hb_count_write(conn, sent);
    return true;
}

// The plain encoder and the eager write in one, for the first n bytes of W that the encoder
// would move into an empty EW: they go to the socket straight from W, and EW takes only what
// the socket did not. Queues, calls, counters and log lines end as the two steps leave them.
// False when the connection was freed.
[[gnu::hot]] bool qnt_hb_flush_plain(conn_t* conn, int n)
{
    char* data = nullptr;
    int pending = 0;
    qnt_sbuf_peek(&conn->wbuf, &data, &pending);
    int length = n < QNT_IO_MAX ? n : QNT_IO_MAX;
    int sent = qnt_tcp_send(conn->socket, data, length);
    bool blocked = sent < 0 && qnt_tcp_would_block();
    int taken = sent > 0 ? sent : 0;
    if (taken > 0)
        qnt_hb_log_write(conn, data, length, sent);
    if (taken < n)
        qnt_sbuf_push(&conn->ewbuf, data + taken, n - taken);
    qnt_sbuf_shrink(&conn->wbuf, nullptr, n);
    if (blocked)
        return true;
    if (sent <= 0) {
        qnt_hb_write_failed(conn, length);
        return false;
    }
    qnt_hb_count_write(conn, sent);
    return true;
}

// A link that timed out has closed its socket: its number must not reach select again.
void qnt_hb_datagram_socket(conn_t* conn, const qnt_datagram_hooks* hooks)
{
    conn->socket = hooks->get_socket ? hooks->get_socket(conn->p2p_link) : -1;
}

// Step 2 for datagram links: false when the step ends here.
bool qnt_hb_datagram(conn_t* conn, const qnt_datagram_hooks* hooks)
{
    if (!hooks)
        return false;
    void* link = conn->p2p_link;
    if (hooks->is_connecting(link)) {
        hooks->step(link);
        qnt_hb_datagram_socket(conn, hooks);
        conn->connected = hooks->is_established(link) ? 1 : 0;
        return false;
    }
    if (conn->cipher && conn->keyex_state == QNT_KEYEX_NOT_STARTED) {
        if (hooks->is_initiator(link)) {
            conn->server_side = 1;
        } else if (keyex_start_client(conn) < 0) {
            qnt_log("Fatal:1214 keyex_start_client fail on fd:%d\n", conn->socket);
            conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
            return false;
        }
    }
    hooks->step(link);
    qnt_hb_datagram_socket(conn, hooks);
    return true;
}

// Step 9: records to the application. False when the connection was freed.
[[gnu::hot]] bool qnt_hb_parse(conn_t* conn, uint32_t serial)
{
    if (!conn->parser) {
        qnt_log("Warning:4300 qnt_conn_io: conn does not have parser function. use qnt_tcpcontext_set_conn_parser\n");
        return true;
    }
    qnt_tcpcontext* context = conn->ctx;
    if (qnt_sbuf_space(&conn->wbuf) < context->safety_read)
        return true;
    if (context->read_delay_min >= 0) {
        int64_t now = qnt_get_time_usec();
        if (now < conn->next_parse)
            return true;
        int64_t base = static_cast<int64_t>(context->read_delay_max) - context->read_delay_min;
        for (int i = 0; i < context->read_delay_distrib; ++i)
            base = base * (qnt_rand() % 100) / 100;
        conn->next_parse = now + (context->read_delay_min + base) * 1000;
    }
    g_qnt_hb_break_parse = false;
    qnt_conn_handle handle{conn, serial, 0};
    for (int i = 0; i < conn->parse_count; ++i) {
        int result = conn->parser(handle);
        if (!qnt_hb_alive(conn, serial))
            return false;
        if (result < 0) {
            qnt_log("Note:10326 conn_t detected protocol error on fd %d error code: %d\n", conn->socket, result);
            conn_free(conn, 1, QNT_CLOSE_REASON_PARSER);
            return false;
        }
        if (g_qnt_hb_break_parse || qnt_sbuf_len(&conn->rbuf) == 0)
            break;
    }
    return true;
}

// Steps 7 and 8 of the plain queue: the encoder when W holds bytes and EW has room for them.
// False when the connection was freed.
[[gnu::hot]] bool qnt_hb_encode(conn_t* conn)
{
    int pending = qnt_sbuf_len(&conn->wbuf);
    if (pending > 0 && qnt_sbuf_space(&conn->ewbuf) >= pending + QNT_UNIT_HEADER) {
        int result = conn->encoder(conn);
        if (result < 0) {
            qnt_log("Note:10325 conn_t detected encoding error on fd %d error code: %d\n", conn->socket, result);
            conn_free(conn, 1, QNT_CLOSE_REASON_ENCODER);
            return false;
        }
    }
    return true;
}

// Bytes just encoded go out in the same beat rather than waiting a beat for select to report
// the socket writable: once per beat, only when step 6 wrote nothing, for an open TCP
// connection whose write round this is. False when the connection was freed.
// Whether this beat is the connection's write round (every beat while there is one round).
bool qnt_hb_write_round(const conn_t* conn)
{
    return g_qnt_hb_round_count == 1 || conn->index % g_qnt_hb_round_count == g_qnt_hb_round;
}

bool qnt_hb_eager(const conn_t* conn)
{
    return !conn->p2p && !conn->delay && !conn->closed && conn->connected && conn->socket >= 0 &&
           qnt_hb_write_round(conn);
}

[[gnu::hot]] bool qnt_hb_flush(conn_t* conn, bool* wrote)
{
    if (qnt_sbuf_len(&conn->ewbuf) == 0 || *wrote || !qnt_hb_eager(conn))
        return true;
    *wrote = true;
    return qnt_hb_write(conn, nullptr);
}

// The encoder, then the eager write; in one step when the plain encoder would only move W
// whole into an empty EW. False when the connection was freed.
[[gnu::hot]] bool qnt_hb_encode_flush(conn_t* conn, bool* wrote)
{
    int pending = qnt_sbuf_len(&conn->wbuf);
    // Nothing to encode: the encoder would not run.
    if (pending == 0)
        return qnt_hb_flush(conn, wrote);
    if (!*wrote && conn->encoder == qnt_encode_plain && !conn->compression &&
        !qnt_hb_negotiating(conn) && qnt_sbuf_len(&conn->ewbuf) == 0 && qnt_hb_eager(conn) &&
        qnt_sbuf_space(&conn->ewbuf) >= pending + QNT_UNIT_HEADER) {
        *wrote = true;
        int room = qnt_sbuf_space(&conn->ewbuf);
        int n = pending < room ? pending : room;
        return qnt_hb_flush_plain(conn, n < QNT_PLAIN_MAX_UNIT ? n : QNT_PLAIN_MAX_UNIT);
    }
    return qnt_hb_encode(conn) && qnt_hb_flush(conn, wrote);
}

// The encoder and an eager write ahead of the beat's select, for a connection that has
// finished negotiating. False when the connection was freed.
[[gnu::hot]] bool qnt_hb_send_written(conn_t* conn)
{
    if (qnt_hb_negotiating(conn) || !qnt_hb_eager(conn))
        return true;
    bool wrote = false;
    qnt_reset_compress_stat();
    bool alive = qnt_hb_encode_flush(conn, &wrote);
    qnt_reset_compress_stat();
    return alive;
}

[[gnu::hot]] void qnt_hb_conn_io(conn_t* conn, int readable, int writable)
{
    uint32_t serial = conn->serial;
    const qnt_datagram_hooks* hooks = qnt_get_datagram_hooks();
    if (conn->p2p) {
        if (!qnt_hb_datagram(conn, hooks))
            return;
        readable = 1;
        writable = 1;
    }
    if (readable && qnt_sbuf_space(&conn->erbuf) > 0 && !qnt_hb_read(conn, hooks))
        return;
    if (conn->delay)
        qnt_hb_delayed(conn);
    bool wrote = writable && qnt_sbuf_len(&conn->ewbuf) > 0;
    if (writable && !qnt_hb_write(conn, hooks))
        return;
    if (qnt_sbuf_len(&conn->erbuf) > 0) {
        if (qnt_hb_negotiating(conn)) {
            int result = conn->server_side ? keyex_server_step(conn) : keyex_client_step(conn);
            if (!qnt_hb_alive(conn, serial))
                return;
            if (result < 0) {
                qnt_log("Note:10323 conn_t detected encryption negotiation error on fd %d error code:%d\n",
                        conn->socket, result);
                conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
                return;
            }
        } else {
            for (int i = 0; i <= conn->parse_count; ++i) {
                int result = conn->decoder(conn);
                if (result < 0) {
                    qnt_log("Note:10324 conn_t detected decoding error on fd %d error code: %d\n", conn->socket,
                            result);
                    conn_free(conn, 1, QNT_CLOSE_REASON_DECODER);
                    return;
                }
                if (qnt_sbuf_len(&conn->erbuf) == 0)
                    break;
            }
        }
    }
    if (!qnt_hb_encode_flush(conn, &wrote))
        return;
    if (qnt_sbuf_len(&conn->rbuf) > 0) {
        if (!qnt_hb_parse(conn, serial))
            return;
        // What the records' handlers wrote (a reply) is encoded and sent in this beat too.
        if (qnt_sbuf_len(&conn->wbuf) > 0 && qnt_hb_alive(conn, serial))
            qnt_hb_encode_flush(conn, &wrote);
    }
}

[[gnu::hot]] void qnt_hb_adapt_wait(bool activity)
{
    if (!g_qnt_hb_adaptive) {
        qnt_set_select_wait(0);
        return;
    }
    int wait = qnt_get_select_wait();
    if (activity) {
        if (wait > 0)
            wait /= 2;
        wait -= 10;
        if (wait <= 0)
            wait = 1;
    } else if (wait < QNT_ADAPTIVE_WAIT_MAX) {
        wait += 1;
    }
    qnt_set_select_wait(wait);
}

} // namespace

[[gnu::hot]] void qnt_conn_io(conn_t* conn, int readable, int writable)
{
    qnt_reset_compress_stat();
    if (conn && conn->serial != 0)
        qnt_hb_conn_io(conn, readable, writable);
    qnt_reset_compress_stat();
}

[[gnu::hot]] void qnt_heartbeat(void)
{
    g_qnt_hb_round = (g_qnt_hb_round + 1) % g_qnt_hb_round_count;
    qnt_fdset_clear();
    int largest = 0;
    bool activity = false;
    int contexts = qnt_tcpcontext_array_index();
    for (const qnt_array_desc* desc = qnt_get_array_top_desc(contexts); desc;
         desc = qnt_get_array_next_desc(contexts, desc)) {
        auto* context = reinterpret_cast<qnt_tcpcontext*>(desc->data);
        if (context->listening && context->listen_socket >= 0) {
            qnt_fdset_add_read(context->listen_socket);
            if (context->listen_socket > largest)
                largest = context->listen_socket;
        }
    }

    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    for (int i = 0; i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        if (!conn)
            continue;
        if (conn->socket > largest)
            largest = conn->socket;
        if (conn->timer && qnt_now() >= conn->timer_due) {
            qnt_conn_timer_fn timer = conn->timer;
            conn->timer = nullptr;
            timer(qnt_conn_handle_of(conn));
            if (!qnt_conn_walk_get(&walk, i))
                continue;
        }
        // Records written since the last beat go out before select, so that a reply to them
        // can be read in this very beat.
        if (qnt_sbuf_len(&conn->wbuf) > 0 && qnt_sbuf_len(&conn->ewbuf) == 0 && !qnt_hb_send_written(conn))
            continue;
        bool has_socket = conn->socket >= 0;
        if (!conn->closed) {
            if (qnt_sbuf_len(&conn->ewbuf) > 0 || !conn->connected) {
                activity = true;
                if (has_socket && qnt_hb_write_round(conn))
                    qnt_fdset_add_write(conn->socket);
            }
            if (has_socket && qnt_sbuf_space(&conn->erbuf) > 0)
                qnt_fdset_add_read(conn->socket);
        } else if (qnt_sbuf_len(&conn->wbuf) > 0 || qnt_sbuf_len(&conn->ewbuf) > 0) {
            if (qnt_now() - conn->last_access > conn->timeout) {
                qnt_log("tcp: absolute close_timeout for ser:%d! calling closewatcher 2.\n",
                        static_cast<int>(conn->serial));
                conn_free(conn, 1, QNT_CLOSE_REASON_TIMEOUT);
                qnt_log("tcp: conn_free(c,1) and continue 2.\n");
            } else if (qnt_sbuf_len(&conn->ewbuf) > 0) {
                qnt_log("tcp: check if I can write/read some data to client while closed_flag is true.. ser:%d.\n",
                        static_cast<int>(conn->serial));
                if (has_socket) {
                    qnt_fdset_add_read(conn->socket);
                    qnt_fdset_add_write(conn->socket);
                }
                activity = true;
            }
        } else if (!qnt_hb_negotiating(conn)) {
            conn_free(conn, 1, QNT_CLOSE_REASON_APPLICATION);
            qnt_log("tcp: conn_free(c,1) and continue 1.\n");
        } else {
            conn_free(conn, 0, QNT_CLOSE_REASON_NONE);
            qnt_log("tcp: conn_free(c,0) and continue 1.\n");
        }
    }
    qnt_conn_walk_end(&walk);

    int read_result = 0;
    int write_result = 0;
    qnt_select(largest + 1, &read_result, &write_result);

    qnt_conn_walk_begin(&walk);
    for (int i = 0; i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        if (!conn)
            continue;
        if (!conn->closed && qnt_now() - conn->last_access > conn->timeout) {
            qnt_log("Warning:4105 connection timeout. fd:%d sec:%d\n", conn->socket, conn->timeout);
            qnt_conn_close(qnt_conn_handle_of(conn));
            qnt_count(QNT_COUNTER_CONN_TIMEOUT, 1);
            conn->ctx->counters.conn_timeout += 1;
            continue;
        }
        int readable = read_result > 0 && conn->socket >= 0 && qnt_fdset_is_readable(conn->socket);
        int writable = write_result > 0 && conn->socket >= 0 && qnt_fdset_is_writable(conn->socket);
        if (readable)
            activity = true;
        qnt_conn_io(conn, readable, writable);
    }
    qnt_conn_walk_end(&walk);

    if (read_result > 0) {
        for (const qnt_array_desc* desc = qnt_get_array_top_desc(contexts); desc;
             desc = qnt_get_array_next_desc(contexts, desc)) {
            auto* context = reinterpret_cast<qnt_tcpcontext*>(desc->data);
            if (context->listening && context->listen_socket >= 0 && qnt_fdset_is_readable(context->listen_socket)) {
                tcpcontext_try_accept(context);
                activity = true;
            }
        }
    }

    const qnt_circuit_hooks* circuits = qnt_get_circuit_hooks();
    if (circuits && circuits->step) {
        for (const qnt_array_desc* desc = qnt_get_array_top_desc(contexts); desc;
             desc = qnt_get_array_next_desc(contexts, desc)) {
            auto* context = reinterpret_cast<qnt_tcpcontext*>(desc->data);
            if (!qnt_tcpcontext_has_circ(context))
                continue;
            // A twentieth of the circuits per beat, but at least one: a small server's circuit
            // timers must run too.
            int steps = context->circ_count / kQntHeartbeatCircuitDivisor;
            if (steps < 1)
                steps = 1;
            for (int i = 0; i < steps; ++i)
                circuits->step(context);
        }
    }
    qnt_hb_adapt_wait(activity);
}

const char* qnt_close_reason_string(int reason)
{
    static const char* const kQntCloseReasons[] = {
        "CLOSE_REASON_NONE",     "CLOSE_REASON_UNKNOWN", "CLOSE_REASON_REMOTE",  "CLOSE_REASON_APPLICATION",
        "CLOSE_REASON_TIMEOUT",  "CLOSE_REASON_DECODER", "CLOSE_REASON_ENCODER", "CLOSE_REASON_PARSER",
        "CLOSE_REASON_INTERNAL", "CLOSE_REASON_FULL",    "CLOSE_REASON_ROUTE",
    };
    if (reason < QNT_CLOSE_REASON_NONE || reason > QNT_CLOSE_REASON_ROUTE)
        return "CLOSE_REASON_?????";
    return kQntCloseReasons[reason + 1];
}

void qnt_set_adaptive_wait(int flag)
{
    g_qnt_hb_adaptive = flag;
}

void qnt_set_write_round(int n)
{
    if (n > 0) {
        g_qnt_hb_round_count = n;
        g_qnt_hb_round %= n;
    }
}

void qnt_conn_break_parse(void)
{
    g_qnt_hb_break_parse = true;
}
