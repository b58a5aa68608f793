#include "client/net/transport/qnt_vec.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_circ.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/qnt_ipfilter.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_search.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

constexpr int kQntVecSearchBuckets = 16384;

// A header and its piece, built here before they go to the send queue in one write.
char g_qnt_vec_work[QNT_VEC_WORK_SIZE];

int qnt_vec_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

int qnt_vec_make_array(int size, int num, const char* format, int port)
{
    char name[32];
    qnt_snprintf(name, sizeof(name), format, port);
    return init_array(size, num, name);
}

void qnt_vec_send_close(conn_t* conn, const qnt_vec_addr* addr)
{
    qnt_vec_send(qnt_conn_handle_of(conn), addr, QNT_VEC_CLOSE, nullptr, 0, QNT_VEC_PIECE);
}

// Close from the front end: the close watcher hears of it, nothing is sent back.
int qnt_vec_server_close(conn_t* conn, const qnt_vec_header* header, int reason)
{
    qnt_circ* circ = qnt_circ_find(conn, &header->addr);
    if (!circ)
        return qnt_vec_fail(QNT_E_NO_ENTRY);
    qnt_circ_close_notify(qnt_circ_handle_of(circ), 1, 0, reason);
    qnt_log_verbose("Note:10304 vec CLOSE OK on %x:%d\n", qnt_vec_addr_remote(&header->addr), header->addr.remote_port);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vec_dispatch(conn_t* conn, const qnt_vec_header* header, const char* payload)
{
    switch (header->command) {
    case QNT_VEC_DATA:
        return qnt_vec_server_recv_data(conn, header, payload);
    case QNT_VEC_ACCEPT:
        return qnt_vec_server_accept(conn, header);
    case QNT_VEC_CLOSE:
        return qnt_vec_server_close(conn, header, QNT_CLOSE_REASON_REMOTE);
    case QNT_VEC_SWITCH:
        return qnt_vec_server_switch_in(conn, header, payload);
    case QNT_VEC_SWITCH_RESULT_FORWARD:
        return qnt_vec_server_switch_result(conn, header, payload);
    case QNT_VEC_SWITCH_DONE:
        return qnt_vec_server_switch_done(conn, header, payload);
    case QNT_VEC_ROUTE_CLOSE:
        return qnt_vec_server_close(conn, header, QNT_CLOSE_REASON_ROUTE);
    default:
        return QNT_OK;
    }
}

} // namespace

int qnt_vec_make_addr(const unsigned char* remote, int remote_length, int remote_port, const unsigned char* local,
                      int local_length, int local_port, qnt_vec_addr* out)
{
    if (remote_length != 4 || local_length != 4) {
        qnt_log("Fatal: ipv6 is not supported now\n");
        return qnt_vec_fail(QNT_E_NOT_SUPPORTED);
    }
    std::memcpy(out->remote, remote, 4);
    out->remote_port = remote_port & 0xffff;
    std::memcpy(out->local, local, 4);
    out->local_port = local_port & 0xffff;
    return QNT_OK;
}

void qnt_vec_put_header(void* out, const qnt_vec_addr* addr, int command, int length)
{
    auto* bytes = static_cast<unsigned char*>(out);
    qnt_put_u16_be(bytes, QNT_VEC_MAGIC);
    qnt_put_u16_be(bytes + 2, QNT_VEC_VERSION);
    std::memcpy(bytes + 4, addr->remote, 4);
    qnt_put_u16_be(bytes + 8, static_cast<uint16_t>(addr->remote_port));
    std::memcpy(bytes + 10, addr->local, 4);
    qnt_put_u16_be(bytes + 14, static_cast<uint16_t>(addr->local_port));
    qnt_put_u16_be(bytes + 16, static_cast<uint16_t>(command));
    qnt_put_u16_be(bytes + 18, static_cast<uint16_t>(length));
}

void qnt_vec_get_header(const void* bytes, qnt_vec_header* out)
{
    const auto* b = static_cast<const unsigned char*>(bytes);
    out->magic = qnt_get_u16_be(b);
    out->version = qnt_get_u16_be(b + 2);
    std::memcpy(out->addr.remote, b + 4, 4);
    out->addr.remote_port = qnt_get_u16_be(b + 8);
    std::memcpy(out->addr.local, b + 10, 4);
    out->addr.local_port = qnt_get_u16_be(b + 14);
    out->command = qnt_get_u16_be(b + 16);
    out->length = qnt_get_u16_be(b + 18);
}

int qnt_vec_peek_message(const qnt_sbuf* rbuf, qnt_vec_header* header, const char** payload)
{
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(rbuf, &data, &available);
    if (available < QNT_VEC_HEADER_SIZE)
        return QNT_VEC_WAIT;
    qnt_vec_get_header(data, header);
    if (header->magic != QNT_VEC_MAGIC)
        return QNT_VEC_BAD_MAGIC;
    if (header->version != QNT_VEC_VERSION)
        return QNT_VEC_BAD_VERSION;
    // A message that can never be queued whole would hold the connection forever.
    if (QNT_VEC_HEADER_SIZE + header->length > rbuf->capacity)
        return QNT_VEC_BAD_LENGTH;
    if (available < QNT_VEC_HEADER_SIZE + header->length)
        return QNT_VEC_WAIT;
    *payload = data + QNT_VEC_HEADER_SIZE;
    return QNT_VEC_READY;
}

void qnt_vec_addr_keys(const qnt_vec_addr* addr, int keys[4])
{
    keys[0] = static_cast<int>(qnt_vec_addr_remote(addr));
    keys[1] = addr->remote_port;
    keys[2] = static_cast<int>(qnt_vec_addr_local(addr));
    keys[3] = addr->local_port;
}

int qnt_vec_addr_of(const conn_t* conn, qnt_vec_addr* out)
{
    return qnt_vec_make_addr(conn->remote_addr, conn->remote_addr_len, conn->remote_port, conn->local_addr,
                             conn->local_addr_len, conn->local_port, out);
}

int qnt_vec_same_addr(const qnt_vec_addr* a, const qnt_vec_addr* b)
{
    bool same = std::memcmp(a->remote, b->remote, 4) == 0 && std::memcmp(a->local, b->local, 4) == 0 &&
                a->remote_port == b->remote_port && a->local_port == b->local_port;
    return same ? 1 : 0;
}

conn_t* qnt_vec_find_conn(int search, const qnt_vec_addr* addr)
{
    int keys[4];
    qnt_vec_addr_keys(addr, keys);
    auto* conn = static_cast<conn_t*>(qnt_int4_search_find(search, keys[0], keys[1], keys[2], keys[3]));
    if (!conn || !qnt_conn_is_valid(qnt_conn_handle_of(conn)))
        return nullptr;
    qnt_vec_addr now;
    if (qnt_vec_addr_of(conn, &now) < 0 || !qnt_vec_same_addr(&now, addr))
        return nullptr;
    return conn;
}

uint32_t qnt_vec_addr_remote(const qnt_vec_addr* addr)
{
    return qnt_get_u32_be(addr->remote);
}

uint32_t qnt_vec_addr_local(const qnt_vec_addr* addr)
{
    return qnt_get_u32_be(addr->local);
}

int qnt_vec_send(qnt_conn_handle conn, const qnt_vec_addr* addr, int command, const qnt_vec_part* parts, int count,
                 int piece)
{
    if (!addr || piece < 1 || piece > QNT_VEC_CONTENT_MAX || count < 0 || (count > 0 && !parts))
        return qnt_vec_fail(QNT_E_INVALID_ARGUMENT);
    int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        if (parts[i].length < 0 || (parts[i].length > 0 && !parts[i].data))
            return qnt_vec_fail(QNT_E_INVALID_ARGUMENT);
        total += parts[i].length;
    }
    int room = qnt_conn_writable(conn);
    if (room < 0)
        return room;
    int64_t pieces = total == 0 ? 1 : (total + piece - 1) / piece;
    int per_piece = QNT_VEC_HEADER_SIZE + (conn.conn->delay ? QNT_DELAY_ENTRY_HEADER : 0);
    if (total + pieces * per_piece > room)
        return qnt_vec_fail(QNT_E_NEED_SEND_BUFFER);

    char* body = g_qnt_vec_work + QNT_VEC_HEADER_SIZE;
    int filled = 0;
    bool sent = false;
    auto flush = [&]() {
        qnt_vec_put_header(g_qnt_vec_work, addr, command, filled);
        int result = qnt_conn_write(conn, g_qnt_vec_work, QNT_VEC_HEADER_SIZE + filled);
        filled = 0;
        sent = true;
        return result;
    };
    for (int i = 0; i < count; ++i) {
        const char* data = static_cast<const char*>(parts[i].data);
        int left = parts[i].length;
        while (left > 0) {
            int n = piece - filled < left ? piece - filled : left;
            std::memcpy(body + filled, data, static_cast<size_t>(n));
            filled += n;
            data += n;
            left -= n;
            if (filled == piece) {
                int result = flush();
                if (result < 0)
                    return result;
            }
        }
    }
    if (filled > 0 || !sent) {
        int result = flush();
        if (result < 0)
            return result;
    }
    qnt_set_last_error(QNT_OK);
    return static_cast<int>(total);
}

int qnt_vec_send_with_head(qnt_conn_handle conn, const qnt_vec_addr* addr, int command, const unsigned char* head,
                           int head_length, const char* data, int length)
{
    qnt_vec_part parts[2] = {{head, head_length}, {data, length}};
    return qnt_vec_send(conn, addr, command, parts, 2, QNT_VEC_CONTENT_MAX);
}

void qnt_vec_put_result(unsigned char head[QNT_VEC_RESULT_HEAD], int result, int server, uint32_t length)
{
    qnt_put_u16_be(head, static_cast<uint16_t>(result));
    qnt_put_u16_be(head + 2, static_cast<uint16_t>(server));
    qnt_put_u32_be(head + 4, length);
}

int qnt_vec_init_mainserv(qnt_tcpcontext* context, int circuits, int rbuf_size)
{
    if (!context)
        return qnt_vec_fail(QNT_E_INVALID_ARGUMENT);
    if (qnt_tcpcontext_has_circ(context))
        return qnt_vec_fail(QNT_E_ALREADY_DONE);
    // The state-buffer array is made again below: connections that hold elements of it would
    // keep pointers into the array that is ended.
    if (context->statebuf_size > 0 && context->statebuf_array >= 0 && qnt_get_array_usenum(context->statebuf_array) > 0)
        return qnt_vec_fail(QNT_E_ALREADY_DONE);
    int port = qnt_get_u16_be(&context->local_port_n);
    context->circ_array = qnt_vec_make_array(sizeof(qnt_circ), circuits, "circ%d", port);
    if (context->circ_array < 0) {
        context->circ_array = -1;
        qnt_log("Fatal:1252 cannot allocate circuit array\n");
        return qnt_vec_fail(QNT_E_NEED_ARRAY);
    }
    context->circ_rb_array = qnt_vec_make_array(rbuf_size, circuits, "vecrbmaster%d", port);
    if (context->circ_rb_array < 0) {
        context->circ_rb_array = -1;
        qnt_log_verbose("vec: cannot initialize circ rb master array\n");
        qnt_circ_end_tables(context);
        return qnt_vec_fail(QNT_E_NEED_ARRAY);
    }
    char name[32];
    qnt_snprintf(name, sizeof(name), "vpaddr%d", port);
    int search = qnt_init_int4_search(kQntVecSearchBuckets, circuits, name);
    if (search < 0) {
        qnt_log("Fatal:1253 cannot initialize int4 search engine:%s\n", qnt_strerror(search));
        qnt_circ_end_tables(context);
        return qnt_vec_fail(search);
    }
    context->circ_search = search;
    if (context->statebuf_size > 0) {
        // Circuits take their state buffers from the context: one per circuit instead of one
        // per connection.
        int states = qnt_vec_make_array(context->statebuf_size, circuits, "statebvec%d", port);
        if (states < 0) {
            qnt_log("Fatal:1268 Cannot reallocate vec's state buffer array. (%s)", qnt_strerror(qnt_get_last_error()));
            qnt_circ_end_tables(context);
            return qnt_vec_fail(QNT_E_NEED_ARRAY);
        }
        if (context->statebuf_array >= 0)
            qnt_end_array(context->statebuf_array);
        context->statebuf_array = states;
        context->statebuf_num = circuits;
        qnt_log_verbose("Note:10340 vec: reallocated state buffer size:%d\n", circuits);
    }
    context->circ_count = circuits;
    context->circ_cursor = 0;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_protocol_parser_vecmain_server(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_vec_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = handle.conn;
    if (!qnt_tcpcontext_has_circ(conn->ctx))
        return qnt_vec_fail(QNT_E_VECTORIZER);
    for (;;) {
        qnt_vec_header header;
        const char* payload = nullptr;
        int state = qnt_vec_peek_message(&conn->rbuf, &header, &payload);
        if (state == QNT_VEC_WAIT)
            break;
        if (state == QNT_VEC_BAD_MAGIC) {
            qnt_log_verbose("Warning:4207 vecsv: bad protocol magic on vp connection\n");
            return qnt_vec_fail(QNT_E_PROTOCOL);
        }
        if (state == QNT_VEC_BAD_VERSION) {
            qnt_log_verbose("Warning:4208 vecsv: bad version number on vp connection\n");
            return qnt_vec_fail(QNT_E_PROTOCOL);
        }
        if (state == QNT_VEC_BAD_LENGTH) {
            qnt_log_verbose("vecsv: content length %d does not fit the receive buffer\n", header.length);
            return qnt_vec_fail(QNT_E_PROTOCOL);
        }
        int result = qnt_vec_dispatch(conn, &header, payload);
        // A callback may have freed the connection.
        if (!qnt_conn_is_valid(handle))
            return QNT_OK;
        // A finished switch waits, unread, until the client's data has gone to the front end.
        if (header.command == QNT_VEC_SWITCH_RESULT_FORWARD && result == QNT_E_NEED_SEND_BUFFER) {
            qnt_conn_break_parse();
            break;
        }
        qnt_sbuf_shrink(&conn->rbuf, nullptr, QNT_VEC_HEADER_SIZE + header.length);
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vec_server_recv_data(conn_t* conn, const qnt_vec_header* header, const char* payload)
{
    qnt_circ* circ = qnt_circ_find(conn, &header->addr);
    if (!circ) {
        qnt_vec_send_close(conn, &header->addr);
        return qnt_vec_fail(QNT_E_NO_ENTRY);
    }
    qnt_circ_handle handle = qnt_circ_handle_of(circ);
    qnt_update_time();
    circ->last_access = qnt_now();
    int rest = qnt_sbuf_space(&circ->rbuf);
    if (rest < header->length) {
        qnt_log("vec: buffer full! r:%x:%d l:%x:%d rest:%d datalen:%d\n", qnt_vec_addr_remote(&header->addr),
                header->addr.remote_port, qnt_vec_addr_local(&header->addr), header->addr.local_port, rest,
                header->length);
        qnt_circ_close_notify(handle, 1, 1, QNT_CLOSE_REASON_FULL);
        return qnt_vec_fail(QNT_E_FULL);
    }
    int pushed = qnt_sbuf_push(&circ->rbuf, payload, header->length);
    if (pushed != header->length) {
        qnt_log_verbose("Warning:4211 vecsv: cannot write to circuit buffer. ret:%d content:%d start:%d end:%d "
                        "len:%d\n",
                        pushed, header->length, circ->rbuf.rofs, circ->rbuf.wofs, circ->rbuf.capacity);
        qnt_circ_close_notify(handle, 1, 1, QNT_CLOSE_REASON_INTERNAL);
        return qnt_vec_fail(QNT_E_FULL);
    }
    if (!conn->circ_parser && !circ->transient) {
        qnt_log_verbose("Warning:4301 qnt_protocol_parser_vecmain_server: circ does not have parser function. use "
                        "qnt_tcpcontext_set_circ_parser\n");
        qnt_set_last_error(QNT_OK);
        return QNT_OK;
    }
    for (;;) {
        if (circ->transient) {
            qnt_circ_pass_on(circ);
            break;
        }
        int before = qnt_sbuf_space(&circ->rbuf);
        int result = conn->circ_parser(handle);
        if (!qnt_circ_is_valid(handle))
            break;
        if (result < 0) {
            qnt_circ_close_notify(handle, 1, 1, QNT_CLOSE_REASON_PARSER);
            break;
        }
        if (qnt_sbuf_space(&circ->rbuf) == before)
            break;
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vec_server_accept(conn_t* conn, const qnt_vec_header* header)
{
    const qnt_vec_addr* addr = &header->addr;
    if (qnt_tcpcontext_check_circ_filter(conn->ctx, addr->remote, 4) != 0) {
        qnt_vec_send_close(conn, addr);
        return qnt_vec_fail(QNT_E_INVALID_ARGUMENT);
    }
    qnt_circ* circ = qnt_circ_alloc(conn, addr->remote, addr->remote_port, addr->local, addr->local_port);
    if (!circ) {
        int error = qnt_get_last_error();
        qnt_vec_send_close(conn, addr);
        return qnt_vec_fail(error);
    }
    qnt_circ_handle handle = qnt_circ_handle_of(circ);
    int in_use = qnt_get_array_usenum(conn->ctx->circ_array);
    int result = 0;
    if (in_use < conn->ctx->hiwater_circ) {
        if (conn->circ_acceptwatcher)
            result = conn->circ_acceptwatcher(handle);
    } else if (conn->circ_hiwater_acceptwatcher) {
        result = conn->circ_hiwater_acceptwatcher(handle, in_use);
    }
    if (result < 0) {
        if (qnt_circ_is_valid(handle))
            qnt_circ_close_notify(handle, 0, 1, QNT_CLOSE_REASON_NONE);
        return qnt_vec_fail(result);
    }
    qnt_log_verbose("Note:10303 vec ACCEPT OK on %x:%d\n", qnt_vec_addr_remote(addr), addr->remote_port);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vec_server_switch_in(conn_t* conn, const qnt_vec_header* header, const char* payload)
{
    if (header->length < QNT_VEC_SWITCH_HEAD)
        return qnt_vec_fail(QNT_E_PROTOCOL_ARGUMENT);
    const auto* head = reinterpret_cast<const unsigned char*>(payload);
    int origin = qnt_get_u16_be(head);
    uint32_t state_length = qnt_get_u32_be(head + 2);
    uint32_t data_length = qnt_get_u32_be(head + 6);
    if (static_cast<int64_t>(QNT_VEC_SWITCH_HEAD) + state_length + data_length > header->length)
        return qnt_vec_fail(QNT_E_PROTOCOL_ARGUMENT);
    const char* state = payload + QNT_VEC_SWITCH_HEAD;
    const char* data = state + state_length;
    int length = static_cast<int>(data_length);
    qnt_vec_addr addr = header->addr;
    qnt_tcpcontext* context = conn->ctx;
    int result = QNT_VEC_SWITCH_OK;
    qnt_circ* circ = qnt_circ_alloc(conn, addr.remote, addr.remote_port, addr.local, addr.local_port);
    int expected = context->statebuf_size > 0 ? context->statebuf_size : 0;
    if (!circ) {
        result = QNT_VEC_SWITCH_NO_CIRCUIT;
    } else if (static_cast<int64_t>(state_length) != expected || (expected > 0 && !circ->statebuf)) {
        qnt_circ_close(circ);
        result = QNT_VEC_SWITCH_BAD_STATE;
    } else {
        if (expected > 0)
            std::memcpy(circ->statebuf, state, static_cast<size_t>(expected));
        qnt_circ_handle handle = qnt_circ_handle_of(circ);
        qnt_conn_handle parent = qnt_conn_handle_of(conn);
        if (context->switch_callback && context->switch_callback(handle, origin, data, length) < 0) {
            if (qnt_circ_is_valid(handle))
                qnt_circ_close(circ);
            result = QNT_VEC_SWITCH_REFUSED;
        } else if (!qnt_circ_is_valid(handle)) {
            // The callback closed the circuit itself: nobody here has the client.
            result = QNT_VEC_SWITCH_REFUSED;
        }
        if (!qnt_conn_is_valid(parent))
            return qnt_vec_fail(QNT_E_NO_PARENT_CONN);
    }
    unsigned char reply[QNT_VEC_RESULT_HEAD];
    qnt_vec_put_result(reply, result, origin, data_length);
    qnt_vec_send_with_head(qnt_conn_handle_of(conn), &addr, QNT_VEC_SWITCH_RESULT, reply, sizeof(reply), data, length);
    qnt_set_last_error(QNT_OK);
    return result;
}

int qnt_vec_server_switch_result(conn_t* conn, const qnt_vec_header* header, const char* payload)
{
    if (header->length < QNT_VEC_RESULT_HEAD)
        return qnt_vec_fail(QNT_E_PROTOCOL_ARGUMENT);
    const auto* head = reinterpret_cast<const unsigned char*>(payload);
    int result = qnt_get_u16_be(head);
    int target = qnt_get_u16_be(head + 2);
    uint32_t data_length = qnt_get_u32_be(head + 4);
    if (static_cast<int64_t>(QNT_VEC_RESULT_HEAD) + data_length > header->length)
        return qnt_vec_fail(QNT_E_PROTOCOL_ARGUMENT);
    const char* data = payload + QNT_VEC_RESULT_HEAD;
    int length = static_cast<int>(data_length);
    qnt_circ* circ = qnt_circ_find(conn, &header->addr);
    // An outcome nobody asked for changes nothing.
    if (!circ || !circ->transient)
        return qnt_vec_fail(QNT_E_NO_ENTRY);
    // Data still queued goes to the front end ahead of the finish, or it would end with the
    // circuit: until the send queue has room for it, the outcome waits.
    if (result == QNT_VEC_SWITCH_OK && qnt_sbuf_len(&circ->rbuf) > 0) {
        qnt_circ_pass_on(circ);
        if (qnt_sbuf_len(&circ->rbuf) > 0)
            return qnt_vec_fail(QNT_E_NEED_SEND_BUFFER);
    }
    qnt_vec_addr addr = header->addr;
    qnt_circ_handle handle = qnt_circ_handle_of(circ);
    qnt_conn_handle parent = qnt_conn_handle_of(conn);
    qnt_switch_finish_fn finish = conn->ctx->switch_finish_callback;
    if (finish)
        finish(handle, result, target, data, length);
    if (!qnt_conn_is_valid(parent))
        return qnt_vec_fail(QNT_E_NO_PARENT_CONN);
    if (qnt_circ_is_valid(handle)) {
        if (result != QNT_VEC_SWITCH_OK)
            circ->transient = 0;
        else
            qnt_circ_close_notify(handle, 0, 0, QNT_CLOSE_REASON_NONE);
    }
    unsigned char reply[QNT_VEC_RESULT_HEAD];
    qnt_vec_put_result(reply, result, target, data_length);
    qnt_vec_send_with_head(qnt_conn_handle_of(conn), &addr, QNT_VEC_SWITCH_FINISH, reply, sizeof(reply), data, length);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vec_server_switch_done(conn_t* conn, const qnt_vec_header* header, const char* payload)
{
    if (header->length < QNT_VEC_DONE_HEAD)
        return qnt_vec_fail(QNT_E_PROTOCOL_ARGUMENT);
    uint32_t data_length = qnt_get_u32_be(payload + 2);
    if (static_cast<int64_t>(QNT_VEC_DONE_HEAD) + data_length > header->length)
        return qnt_vec_fail(QNT_E_PROTOCOL_ARGUMENT);
    if (!qnt_circ_find(conn, &header->addr))
        return qnt_vec_fail(QNT_E_NO_ENTRY);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}
