#include "client/net/transport/qnt_circ.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_search.h"
#include "client/net/transport/qnt_stats.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/qnt_vecp.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

int qnt_circ_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

qnt_circ_handle qnt_circ_empty_handle(void)
{
    qnt_circ_handle handle{};
    return handle;
}

// The context whose circuit array holds the element, in use or not; null for a pointer that
// is no circuit element, which is then never read.
qnt_tcpcontext* qnt_circ_context_of(const qnt_circ* circ)
{
    int contexts = qnt_tcpcontext_array_index();
    if (!circ || contexts < 0)
        return nullptr;
    for (auto* context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_top(contexts)); context;
         context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_next(contexts, context))) {
        if (qnt_tcpcontext_has_circ(context) && qnt_array_contains(context->circ_array, circ))
            return context;
    }
    return nullptr;
}

bool qnt_circ_live(const qnt_circ* circ)
{
    qnt_tcpcontext* context = qnt_circ_context_of(circ);
    return context && qnt_array_object_in_use(context->circ_array, circ) && circ->serial != 0;
}

qnt_conn_handle qnt_circ_parent(const qnt_circ* circ)
{
    qnt_conn_handle handle{};
    handle.conn = circ->parent;
    handle.serial = circ->parent_serial;
    return handle;
}

// The circuits of the context (of one connection when conn is set) with their serials, newest
// first; qnt_malloc'd, or null when there are none or no memory.
qnt_circ_serial* qnt_circ_snapshot(qnt_tcpcontext* context, const conn_t* conn, int* count)
{
    *count = 0;
    int used = qnt_get_array_usenum(context->circ_array);
    if (used <= 0)
        return nullptr;
    auto* pairs = static_cast<qnt_circ_serial*>(qnt_malloc(sizeof(qnt_circ_serial) * static_cast<size_t>(used)));
    if (!pairs)
        return nullptr;
    for (auto* circ = static_cast<qnt_circ*>(qnt_get_array_object_top(context->circ_array)); circ && *count < used;
         circ = static_cast<qnt_circ*>(qnt_get_array_object_next(context->circ_array, circ))) {
        if (circ->serial == 0 || (conn && circ->parent != conn))
            continue;
        pairs[*count].circ = circ;
        pairs[*count].serial = circ->serial;
        ++*count;
    }
    return pairs;
}

qnt_circ_handle qnt_circ_pair_handle(const qnt_circ_serial& pair)
{
    qnt_circ_handle handle{};
    handle.circ = pair.circ;
    handle.serial = pair.serial;
    return handle;
}

bool qnt_circ_pair_live(const qnt_circ_serial& pair)
{
    return qnt_circ_is_valid(qnt_circ_pair_handle(pair)) != 0;
}

// A write of head, data and tail bytes as client data, after the checks every write makes.
int qnt_circ_write_framed(qnt_circ_handle handle, const void* head, int head_length, const void* data, int n,
                          const void* tail, int tail_length)
{
    qnt_circ* circ = handle.circ;
    if (circ->transient)
        return qnt_circ_fail(QNT_E_CIRCUIT_TRANSIENT);
    qnt_conn_handle parent = qnt_circ_parent(circ);
    if (!qnt_conn_is_valid(parent))
        return qnt_circ_fail(QNT_E_NO_PARENT_CONN);
    int64_t total = static_cast<int64_t>(head_length) + n + tail_length;
    int room = qnt_conn_writable(parent);
    if (room < 0)
        return room;
    if (total > room)
        return qnt_circ_fail(QNT_E_WRITE_BUFFER_FULL);
    qnt_vec_addr addr;
    qnt_circ_addr(circ, &addr);
    qnt_vec_part parts[3] = {{head, head_length}, {data, n}, {tail, tail_length}};
    int result = qnt_vec_send(parent, &addr, QNT_VEC_DATA, parts, 3, QNT_VEC_PIECE);
    if (result < 0)
        return result;
    qnt_set_last_error(QNT_OK);
    return result;
}

bool qnt_circ_write_args_ok(qnt_circ_handle handle, const void* data, int n)
{
    return qnt_circ_is_valid(handle) && n >= 0 && (n == 0 || data);
}

// Writes tell a stale handle from a bad one, as connection writes do: QNT_E_INVALID_ARGUMENT
// for what is no circuit or bad bytes, QNT_E_CIRCUIT_SERIAL for a circuit that has closed or
// been taken again since the handle was made.
int qnt_circ_write_check(qnt_circ_handle handle, const void* data, int n)
{
    if (!qnt_circ_context_of(handle.circ) || n < 0 || (n > 0 && !data))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    if (handle.serial == 0 || handle.circ->serial != handle.serial)
        return qnt_circ_fail(QNT_E_CIRCUIT_SERIAL);
    return QNT_OK;
}

// A big-endian length of prefix bytes (2 or 4), at most max, before the bytes.
int qnt_circ_write_prefixed(qnt_circ_handle handle, const void* data, int n, int prefix, int max)
{
    int check = qnt_circ_write_check(handle, data, n);
    if (check < 0)
        return check;
    if (n > max)
        return qnt_circ_fail(QNT_E_TOO_LONG);
    unsigned char head[4];
    if (prefix == 2)
        qnt_put_u16_be(head, static_cast<uint16_t>(n));
    else
        qnt_put_u32_be(head, static_cast<uint32_t>(n));
    return qnt_circ_write_framed(handle, head, prefix, data, n, nullptr, 0);
}

// Hands a record to the circuit receive callback. Its bytes leave the queue first, so that a
// callback that switches the circuit passes on only what follows the record; they stay where
// they are while the callback reads them, as nothing is queued meanwhile.
int qnt_circ_deliver(qnt_circ_handle handle, const char* data, int length, int consumed)
{
    qnt_circ* circ = handle.circ;
    conn_t* parent = circ->parent;
    qnt_sbuf_shrink(&circ->rbuf, nullptr, consumed);
    int result = parent && parent->circ_receive ? parent->circ_receive(handle, data, length) : 0;
    qnt_set_last_error(QNT_OK);
    return result;
}

// The length-prefixed parsers: prefix bytes of big-endian length, at most max.
int qnt_circ_parse_prefixed(qnt_circ_handle handle, int prefix, int64_t max)
{
    if (!qnt_circ_is_valid(handle))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    qnt_sbuf* rbuf = &handle.circ->rbuf;
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(rbuf, &data, &available);
    if (available < prefix)
        return 0;
    int64_t n = prefix == 2 ? qnt_get_u16_be(data) : qnt_get_u32_be(data);
    // A record that can never fit in the queue would hold the circuit forever.
    if (n > max || n + prefix > rbuf->capacity)
        return qnt_circ_fail(QNT_E_DATA_TOO_LONG);
    if (available < n + prefix)
        return 0;
    return qnt_circ_deliver(handle, data + prefix, static_cast<int>(n), static_cast<int>(n) + prefix);
}

// A main-server connection goes: so do its circuits, each with its close watcher.
void qnt_circ_conn_free(conn_t* conn)
{
    int count = 0;
    qnt_circ_serial* pairs = qnt_circ_snapshot(conn->ctx, conn, &count);
    for (int i = 0; i < count; ++i) {
        if (qnt_circ_pair_live(pairs[i]))
            qnt_circ_close_notify(qnt_circ_pair_handle(pairs[i]), 1, 0, QNT_CLOSE_REASON_REMOTE);
    }
    qnt_free(pairs);
}

int qnt_circ_count_of(qnt_tcpcontext* context)
{
    return qnt_tcpcontext_has_circ(context) ? qnt_get_array_usenum(context->circ_array) : 0;
}

int qnt_circ_count_all(void)
{
    int contexts = qnt_tcpcontext_array_index();
    if (contexts < 0)
        return 0;
    int count = 0;
    for (auto* context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_top(contexts)); context;
         context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_next(contexts, context)))
        count += qnt_circ_count_of(context);
    return count;
}

int qnt_circ_list_of(qnt_tcpcontext* context, qnt_circ_serial* pairs, int capacity)
{
    int count = 0;
    for (auto* circ = static_cast<qnt_circ*>(qnt_get_array_object_top(context->circ_array));
         circ && pairs && count < capacity;
         circ = static_cast<qnt_circ*>(qnt_get_array_object_next(context->circ_array, circ))) {
        pairs[count].circ = circ;
        pairs[count].serial = circ->serial;
        ++count;
    }
    qnt_set_last_error(QNT_OK);
    return count;
}

int qnt_circ_foreach_of(qnt_tcpcontext* context, qnt_circ_foreach_fn function)
{
    int count = 0;
    qnt_circ_serial* pairs = qnt_circ_snapshot(context, nullptr, &count);
    for (int i = 0; i < count; ++i) {
        if (!qnt_circ_pair_live(pairs[i]))
            continue;
        if (function(qnt_circ_pair_handle(pairs[i])) < 0)
            break;
    }
    qnt_free(pairs);
    return QNT_OK;
}

int qnt_circ_describe(qnt_circ* circ, uint32_t serial, qnt_circ_listing* out)
{
    qnt_circ_handle handle{};
    handle.circ = circ;
    handle.serial = serial;
    if (!qnt_circ_is_valid(handle))
        return QNT_E_INVALID_ARGUMENT;
    char address[QNT_LISTING_ADDRESS_SIZE];
    out->unread = qnt_sbuf_len(&circ->rbuf);
    qnt_ipv4_to_string(circ->remote_addr, 4, address, sizeof(address));
    qnt_snprintf(out->remote, sizeof(out->remote), "%s:%d", address, circ->remote_port);
    qnt_ipv4_to_string(circ->local_addr, 4, address, sizeof(address));
    qnt_snprintf(out->local, sizeof(out->local), "%s:%d", address, circ->local_port);
    out->serial = circ->serial;
    out->last_access = static_cast<uint32_t>(circ->last_access);
    return QNT_OK;
}

const qnt_circuit_hooks kQntCircuitHooks = {
    qnt_circ_poll,       qnt_circ_count_all, qnt_circ_count_of,   qnt_circ_list_of,
    qnt_circ_foreach_of, qnt_circ_conn_free, qnt_circ_end_tables,
};

} // namespace

int qnt_circ_is_valid(qnt_circ_handle handle)
{
    return handle.serial != 0 && qnt_circ_live(handle.circ) && handle.circ->serial == handle.serial ? 1 : 0;
}

qnt_circ_handle qnt_circ_handle_of(qnt_circ* circ)
{
    qnt_circ_handle handle{};
    if (circ) {
        handle.circ = circ;
        handle.serial = circ->serial;
    }
    return handle;
}

qnt_circ_handle qnt_circ_handle_from_index(qnt_tcpcontext* context, int index)
{
    if (!qnt_tcpcontext_has_circ(context)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return qnt_circ_empty_handle();
    }
    return qnt_circ_handle_of(static_cast<qnt_circ*>(qnt_get_array_object_by_index(context->circ_array, index)));
}

int qnt_circ_get_index(qnt_tcpcontext* context, qnt_circ* circ)
{
    if (!qnt_tcpcontext_has_circ(context))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    return qnt_get_array_index(context->circ_array, circ);
}

qnt_conn_handle qnt_circ_get_conn_handle(qnt_circ_handle handle)
{
    if (!qnt_circ_is_valid(handle)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        qnt_conn_handle empty{};
        return empty;
    }
    qnt_set_last_error(QNT_OK);
    return qnt_circ_parent(handle.circ);
}

qnt_tcpcontext* qnt_circ_get_tcpcontext(qnt_circ* circ)
{
    if (!circ) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    return circ->ctx;
}

char* qnt_circ_get_statebuf(qnt_circ_handle handle, int* length)
{
    if (!qnt_circ_is_valid(handle)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    qnt_circ* circ = handle.circ;
    if (length)
        *length = circ->statebuf ? circ->ctx->statebuf_size : 0;
    qnt_set_last_error(QNT_OK);
    return circ->statebuf;
}

int qnt_circ_get_remote_ipv4(qnt_circ_handle handle, unsigned char* out, int* port)
{
    if (!qnt_circ_is_valid(handle) || !out)
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    qnt_circ* circ = handle.circ;
    int n = circ->remote_addr_len < 4 ? circ->remote_addr_len : 4;
    std::memcpy(out, circ->remote_addr, static_cast<size_t>(n));
    if (port)
        *port = circ->remote_port;
    qnt_set_last_error(QNT_OK);
    return n;
}

int qnt_circ_get_remote_addr(qnt_circ* circ, unsigned char* out, int* port)
{
    if (!circ || !out)
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    int n = circ->remote_addr_len < 16 ? circ->remote_addr_len : 16;
    std::memcpy(out, circ->remote_addr, static_cast<size_t>(n));
    if (port)
        *port = circ->remote_port;
    qnt_set_last_error(QNT_OK);
    return n;
}

int qnt_circ_remote_addr_string(qnt_circ_handle handle, char* buffer, int size)
{
    if (!qnt_circ_is_valid(handle) || !buffer)
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    qnt_circ* circ = handle.circ;
    char text[48];
    if (circ->remote_addr_len == 4) {
        if (size < 32)
            return qnt_circ_fail(QNT_E_TOO_SHORT);
        qnt_ipv4_to_string(circ->remote_addr, 4, text, sizeof(text));
    } else if (circ->remote_addr_len == 16) {
        if (size < 50)
            return qnt_circ_fail(QNT_E_TOO_SHORT);
        qnt_ipv6_to_string(circ->remote_addr, 16, text, sizeof(text));
    } else {
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    }
    int n = qnt_snprintf(buffer, size, "%s:%d", text, circ->remote_port);
    qnt_set_last_error(QNT_OK);
    return n;
}

int qnt_circ_get_write_space(qnt_circ_handle handle)
{
    if (!qnt_circ_is_valid(handle))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    qnt_conn_handle parent = qnt_circ_parent(handle.circ);
    if (!qnt_conn_is_valid(parent))
        return qnt_circ_fail(QNT_E_NO_PARENT_CONN);
    return qnt_conn_writable(parent);
}

int qnt_circ_write_u16(qnt_circ_handle handle, const void* data, int n)
{
    return qnt_circ_write_prefixed(handle, data, n, 2, QNT_RECORD_MAX);
}

int qnt_circ_write_u32(qnt_circ_handle handle, const void* data, int n)
{
    return qnt_circ_write_prefixed(handle, data, n, 4, QNT_RECORD32_MAX);
}

int qnt_circ_write_line(qnt_circ_handle handle, const void* data, int n)
{
    int check = qnt_circ_write_check(handle, data, n);
    return check < 0 ? check : qnt_circ_write_framed(handle, nullptr, 0, data, n, "\n", 1);
}

int qnt_circ_write_raw(qnt_circ_handle handle, const void* data, int n)
{
    int check = qnt_circ_write_check(handle, data, n);
    return check < 0 ? check : qnt_circ_write_framed(handle, nullptr, 0, data, n, nullptr, 0);
}

time_t qnt_circ_set_timer(qnt_circ_handle handle, int seconds, qnt_circ_timer_fn callback)
{
    if (!qnt_circ_is_valid(handle))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    handle.circ->timer_due = qnt_now() + seconds;
    handle.circ->timer = callback;
    qnt_set_last_error(QNT_OK);
    return qnt_now();
}

int qnt_circ_set_timeout(qnt_circ* circ, int seconds)
{
    if (!circ)
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    circ->timeout = seconds;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

qnt_circ* qnt_circ_set_user_value(qnt_circ_handle handle, int value)
{
    if (!qnt_circ_is_valid(handle)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    handle.circ->user_value = value;
    qnt_set_last_error(QNT_OK);
    return handle.circ;
}

int qnt_circ_get_user_value(qnt_circ_handle handle)
{
    if (!qnt_circ_is_valid(handle)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return 0;
    }
    qnt_set_last_error(QNT_OK);
    return handle.circ->user_value;
}

int qnt_circ_shutdown(qnt_circ_handle handle)
{
    if (!qnt_circ_is_valid(handle))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    if (handle.circ->transient)
        return qnt_circ_fail(QNT_E_CIRCUIT_TRANSIENT);
    return qnt_circ_close_notify(handle, 1, 1, QNT_CLOSE_REASON_APPLICATION);
}

int qnt_circ_switch(qnt_circ_handle handle, int target, const void* data, int length)
{
    if (!qnt_circ_write_args_ok(handle, data, length))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    qnt_circ* circ = handle.circ;
    if (circ->transient)
        return qnt_circ_fail(QNT_E_ALREADY_DONE);
    qnt_conn_handle parent = qnt_circ_parent(circ);
    if (!qnt_conn_is_valid(parent))
        return qnt_circ_fail(QNT_E_NO_PARENT_CONN);
    int state_length = circ->statebuf ? circ->ctx->statebuf_size : 0;
    int64_t content = 10 + static_cast<int64_t>(state_length) + length;
    if (content > QNT_VEC_CONTENT_MAX || QNT_VEC_HEADER_SIZE + content > QNT_VEC_WORK_SIZE)
        return qnt_circ_fail(QNT_E_FULL);
    unsigned char head[10];
    qnt_put_u16_be(head, static_cast<uint16_t>(target));
    qnt_put_u32_be(head + 2, static_cast<uint32_t>(state_length));
    qnt_put_u32_be(head + 6, static_cast<uint32_t>(length));
    qnt_vec_addr addr;
    qnt_circ_addr(circ, &addr);
    qnt_vec_part parts[3] = {{head, 10}, {circ->statebuf, state_length}, {data, length}};
    int result = qnt_vec_send(parent, &addr, QNT_VEC_SWITCH_REQUEST, parts, 3, QNT_VEC_CONTENT_MAX);
    if (result < 0)
        return result;
    circ->transient = 1;
    // What the client sent before the request and no record has taken yet moves with it.
    qnt_circ_pass_on(circ);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_conn_get_circ_list(conn_t* conn, qnt_circ_handle* out, int capacity)
{
    if (!conn || !qnt_tcpcontext_has_circ(conn->ctx))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    int count = 0;
    qnt_circ_serial* pairs = qnt_circ_snapshot(conn->ctx, conn, &count);
    if (!pairs && qnt_get_array_usenum(conn->ctx->circ_array) > 0)
        return qnt_circ_fail(QNT_E_NO_MEMORY);
    int listed = 0;
    for (; out && listed < count && listed < capacity; ++listed)
        out[listed] = qnt_circ_pair_handle(pairs[listed]);
    qnt_free(pairs);
    qnt_set_last_error(QNT_OK);
    return listed;
}

void qnt_circ_show_stat(qnt_tcpcontext* context)
{
    qnt_log("qnt_circ_show_stat:\n");
    if (!qnt_tcpcontext_has_circ(context))
        return;
    for (auto* circ = static_cast<qnt_circ*>(qnt_get_array_object_top(context->circ_array)); circ;
         circ = static_cast<qnt_circ*>(qnt_get_array_object_next(context->circ_array, circ))) {
        int used = qnt_sbuf_len(&circ->rbuf);
        qnt_log("serial:%d remote_port:%d buf_use:%d last_access:%d\n", static_cast<int>(circ->serial),
                circ->remote_port, used, static_cast<int>(circ->last_access));
        if (used > 0) {
            char* data = nullptr;
            qnt_sbuf_peek(&circ->rbuf, &data, &used);
            qnt_log("Buffer:\n");
            qnt_log_hexdump(data, used);
        }
    }
}

int qnt_circ_handle_equal(qnt_circ_handle a, qnt_circ_handle b)
{
    return a.circ == b.circ && a.serial == b.serial ? 1 : 0;
}

void qnt_circ_handle_clear(qnt_circ_handle* handle)
{
    if (handle)
        *handle = qnt_circ_empty_handle();
}

int qnt_circ_parser_u16(qnt_circ_handle handle)
{
    return qnt_circ_parse_prefixed(handle, 2, QNT_RECORD_MAX);
}

int qnt_circ_parser_u32(qnt_circ_handle handle)
{
    return qnt_circ_parse_prefixed(handle, 4, QNT_RECORD32_MAX);
}

int qnt_circ_parser_raw(qnt_circ_handle handle)
{
    if (!qnt_circ_is_valid(handle))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(&handle.circ->rbuf, &data, &available);
    if (available <= 0)
        return 0;
    return qnt_circ_deliver(handle, data, available, available);
}

int qnt_circ_parser_text(qnt_circ_handle handle)
{
    if (!qnt_circ_is_valid(handle))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(&handle.circ->rbuf, &data, &available);
    const char* end = available > 0 ? static_cast<const char*>(std::memchr(data, '\n', available)) : nullptr;
    if (!end)
        return 0;
    int line = static_cast<int>(end - data);
    int consumed = line + 1;
    if (line > 0 && data[line - 1] == '\r')
        --line;
    return qnt_circ_deliver(handle, data, line, consumed);
}

int qnt_circ_default_acceptwatcher(qnt_circ_handle)
{
    return 0;
}

int qnt_circ_default_hiwater_acceptwatcher(qnt_circ_handle, int)
{
    return -1;
}

int qnt_circ_default_closewatcher(qnt_circ_handle, int)
{
    return 0;
}

qnt_circ* qnt_circ_alloc(conn_t* conn, const unsigned char* remote, int remote_port, const unsigned char* local,
                         int local_port)
{
    if (!conn || !remote || !local || !qnt_tcpcontext_has_circ(conn->ctx)) {
        qnt_set_last_error(QNT_E_VECTORIZER);
        return nullptr;
    }
    qnt_tcpcontext* context = conn->ctx;
    qnt_vec_addr addr;
    qnt_vec_make_addr(remote, 4, remote_port, local, 4, local_port, &addr);
    int keys[4];
    qnt_vec_addr_keys(&addr, keys);
    // One address names one circuit: a second one would hide the first from the front end.
    if (qnt_int4_search_find(context->circ_search, keys[0], keys[1], keys[2], keys[3])) {
        qnt_set_last_error(QNT_E_SEARCH);
        return nullptr;
    }
    qnt_log_verbose("qnt_circ_alloc: c->statebuf_mi is %d\n", conn->statebuf_array);
    char* statebuf = nullptr;
    if (conn->statebuf_array >= 0) {
        statebuf = static_cast<char*>(qnt_alloc_array_object(conn->statebuf_array));
        if (!statebuf) {
            int error = qnt_get_last_error();
            qnt_log_verbose("qnt_circ_alloc: cannot get statebuf!(%s)\n", qnt_strerror(error));
            qnt_set_last_error(error < 0 ? error : QNT_E_FULL);
            return nullptr;
        }
        std::memset(statebuf, 0, static_cast<size_t>(context->statebuf_size));
    }
    qnt_sbuf rbuf{};
    int result = qnt_sbuf_init(&rbuf, context->circ_rb_array);
    qnt_circ* circ = nullptr;
    if (result == QNT_OK) {
        circ = static_cast<qnt_circ*>(qnt_alloc_array_object(context->circ_array));
        result =
            circ ? qnt_int4_search_add(context->circ_search, keys[0], keys[1], keys[2], keys[3], circ) : QNT_E_FULL;
    }
    // Only a whole success goes on: a buffer that could not be had with no error set must not leave a
    // circuit record unset.
    if (result != QNT_OK || !circ) {
        if (circ)
            qnt_free_array_object(context->circ_array, circ);
        qnt_sbuf_free(&rbuf);
        if (statebuf)
            qnt_free_array_object(conn->statebuf_array, statebuf);
        qnt_set_last_error(result < 0 ? result : QNT_E_FULL);
        return nullptr;
    }
    std::memset(circ, 0, sizeof(*circ));
    circ->parent = conn;
    circ->parent_serial = conn->serial;
    circ->rbuf = rbuf;
    std::memcpy(circ->remote_addr, remote, 4);
    circ->remote_addr_len = 4;
    circ->remote_port = addr.remote_port;
    std::memcpy(circ->local_addr, local, 4);
    circ->local_addr_len = 4;
    circ->local_port = addr.local_port;
    circ->serial = static_cast<uint32_t>(qnt_new_serial());
    qnt_update_time();
    circ->last_access = qnt_now();
    circ->statebuf = statebuf;
    circ->statebuf_array = statebuf ? conn->statebuf_array : -1;
    circ->timeout = context->timeout;
    circ->ctx = context;
    qnt_set_last_error(QNT_OK);
    return circ;
}

int qnt_circ_close(qnt_circ* circ)
{
    if (!qnt_circ_live(circ))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    qnt_tcpcontext* context = circ->ctx;
    uint32_t serial = circ->serial;
    if (context->circ_finalizer) {
        qnt_log_verbose("qnt_circ_close: calling finalizer serial: %d\n", static_cast<int>(serial));
        context->circ_finalizer(circ, serial, 0);
        if (!qnt_circ_live(circ) || circ->serial != serial)
            return QNT_OK;
    }
    qnt_vec_addr addr;
    qnt_circ_addr(circ, &addr);
    int keys[4];
    qnt_vec_addr_keys(&addr, keys);
    if (qnt_int4_search_delete(context->circ_search, keys[0], keys[1], keys[2], keys[3]) < 0)
        qnt_log_verbose("Bug:7106 vecsv: qnt_circ_close fail\n");
    if (circ->statebuf) {
        qnt_free_array_object(circ->statebuf_array, circ->statebuf);
        qnt_log_verbose("Note:10349: vec: freed state buffer for a circ\n");
    }
    qnt_sbuf_free(&circ->rbuf);
    int index = qnt_get_array_index(context->circ_array, circ);
    std::memset(circ, 0, sizeof(*circ));
    if (qnt_free_array_object(context->circ_array, circ) < 0)
        qnt_log_verbose("vec: cannot free circ array ind:%d\n", index);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_circ_close_notify(qnt_circ_handle handle, int notify, int send_close, int reason)
{
    if (!qnt_circ_is_valid(handle))
        return qnt_circ_fail(QNT_E_INVALID_ARGUMENT);
    qnt_circ* circ = handle.circ;
    qnt_conn_handle parent = qnt_circ_parent(circ);
    if (notify && qnt_conn_is_valid(parent) && parent.conn->circ_closewatcher) {
        parent.conn->circ_closewatcher(handle, reason);
        // The watcher may have closed the circuit itself.
        if (!qnt_circ_is_valid(handle))
            return QNT_OK;
    }
    if (send_close && qnt_conn_is_valid(parent)) {
        qnt_vec_addr addr;
        qnt_circ_addr(circ, &addr);
        qnt_vec_send(parent, &addr, QNT_VEC_CLOSE, nullptr, 0, QNT_VEC_PIECE);
    }
    return qnt_circ_close(circ);
}

qnt_circ* qnt_circ_find(conn_t* conn, const qnt_vec_addr* addr)
{
    if (!conn || !addr || !qnt_tcpcontext_has_circ(conn->ctx))
        return nullptr;
    int keys[4];
    qnt_vec_addr_keys(addr, keys);
    auto* circ =
        static_cast<qnt_circ*>(qnt_int4_search_find(conn->ctx->circ_search, keys[0], keys[1], keys[2], keys[3]));
    // A front end speaks only for the clients it carries.
    if (!circ || circ->parent != conn || circ->parent_serial != conn->serial)
        return nullptr;
    return circ;
}

void qnt_circ_addr(const qnt_circ* circ, qnt_vec_addr* out)
{
    std::memcpy(out->remote, circ->remote_addr, 4);
    out->remote_port = circ->remote_port;
    std::memcpy(out->local, circ->local_addr, 4);
    out->local_port = circ->local_port;
}

int qnt_circ_pass_on(qnt_circ* circ)
{
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(&circ->rbuf, &data, &available);
    if (available <= 0)
        return 0;
    qnt_vec_addr addr;
    qnt_circ_addr(circ, &addr);
    qnt_vec_part part = {data, available};
    int result = qnt_vec_send(qnt_circ_parent(circ), &addr, QNT_VEC_SWITCH_DATA, &part, 1, QNT_VEC_PIECE);
    if (result < 0)
        return 0;
    qnt_sbuf_shrink(&circ->rbuf, nullptr, available);
    return available;
}

int qnt_circ_poll(qnt_tcpcontext* context)
{
    if (!qnt_tcpcontext_has_circ(context) || context->circ_count <= 0)
        return 0;
    context->circ_cursor = (context->circ_cursor + 1) % context->circ_count;
    auto* circ = static_cast<qnt_circ*>(qnt_get_array_used_object_by_index(context->circ_array, context->circ_cursor));
    if (!circ || circ->serial == 0)
        return 0;
    qnt_circ_handle handle = qnt_circ_handle_of(circ);
    time_t now = qnt_now();
    if (circ->timer && circ->timer_due <= now) {
        qnt_circ_timer_fn timer = circ->timer;
        circ->timer = nullptr;
        timer(handle);
        if (!qnt_circ_is_valid(handle))
            return 0;
    }
    // Data held back during a switch goes on once the send queue has room for it.
    if (circ->transient)
        qnt_circ_pass_on(circ);
    if (circ->last_access < now - circ->timeout)
        qnt_circ_close_notify(handle, 1, 1, QNT_CLOSE_REASON_TIMEOUT);
    return 0;
}

void qnt_circ_end_tables(qnt_tcpcontext* context)
{
    if (context->circ_search >= 0)
        qnt_end_search(context->circ_search);
    if (context->circ_rb_array >= 0)
        qnt_end_array(context->circ_rb_array);
    if (context->circ_array >= 0)
        qnt_end_array(context->circ_array);
    context->circ_search = -1;
    context->circ_rb_array = -1;
    context->circ_array = -1;
    context->circ_count = 0;
    context->circ_cursor = 0;
}

int qnt_circ_runtime_start(void)
{
    qnt_set_circuit_hooks(&kQntCircuitHooks);
    qnt_set_circ_describe(qnt_circ_describe);
    return QNT_OK;
}

int qnt_circ_runtime_end(void)
{
    int contexts = qnt_tcpcontext_array_index();
    if (contexts >= 0) {
        for (auto* context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_top(contexts)); context;
             context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_next(contexts, context))) {
            if (qnt_tcpcontext_has_circ(context))
                qnt_circ_end_tables(context);
        }
    }
    qnt_vecp_runtime_end();
    qnt_set_circ_describe(nullptr);
    qnt_set_circuit_hooks(nullptr);
    return QNT_OK;
}
