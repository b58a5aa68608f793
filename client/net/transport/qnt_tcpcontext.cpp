#include "client/net/transport/qnt_tcpcontext.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_cipher.h"
#include "client/net/transport/qnt_compress.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

int g_qnt_tcpctx_array = -1;

// Buffer sizes beyond this would overflow the raw queues' 16 extra bytes.
constexpr int kQntContextMaxBuffer = 1 << 30;

qnt_tcpcontext* qnt_tcpctx_fail(qnt_tcpcontext* context, int code)
{
    if (context)
        qnt_free_array_object(g_qnt_tcpctx_array, context);
    qnt_set_last_error(code);
    return nullptr;
}

void qnt_tcpctx_end_arrays(qnt_tcpcontext* context)
{
    const qnt_circuit_hooks* circuits = qnt_get_circuit_hooks();
    if (qnt_tcpcontext_has_circ(context) && circuits && circuits->context_end)
        circuits->context_end(context);
    int* arrays[] = {&context->statebuf_array, &context->rb_array, &context->erb_array, &context->wb_array,
                     &context->ewb_array};
    for (int* array : arrays) {
        if (*array >= 0)
            qnt_end_array(*array);
        *array = -1;
    }
}

int qnt_tcpctx_make_array(int size, int num, const char* format, int port)
{
    char name[32];
    qnt_snprintf(name, sizeof(name), format, port);
    return init_array(size, num, name);
}

// Steps 7 of creation: the listening socket, bound and listening. 0, or the failing code.
int qnt_tcpctx_listen(qnt_tcpcontext* context, const char* address, int port)
{
    const char* shown = address ? address : "";
    int s = qnt_socket_tcp();
    if (s < 0) {
        qnt_log("Fatal:1204 socket() fail addr:%s port:%d os_err:%s\n", shown, port, qnt_socket_error_string());
        return QNT_E_SOCKET;
    }
    if (qnt_socket_set_reuseaddr(s) < 0) {
        qnt_log("Fatal:1277 setsockopt(SO_REUSEADDR) fail:%s\n", qnt_socket_error_string());
        qnt_closesocket(s);
        return QNT_E_SETSOCKOPT;
    }
    if (qnt_socket_set_keepalive(s) < 0)
        qnt_log("warning: qnt_socket_set_keepalive fail (%s)\n", qnt_socket_error_string());
    if (qnt_bind(s, address && *address ? address : nullptr, port) < 0) {
        qnt_log("Fatal:1207 bind() error. os_err:%s addr:%s port:%d\n", qnt_socket_error_string(), shown, port);
        qnt_closesocket(s);
        return QNT_E_BIND;
    }
    qnt_log("qnt_tcpcontext bound to local port %d\n", port);
    unsigned char bound[4];
    int bound_length = 4;
    int bound_port = 0;
    if (qnt_getsockname(s, bound, &bound_length, &bound_port) == QNT_OK)
        std::memcpy(context->local_addr, bound, 4);
    if (qnt_listen(s) < 0) {
        qnt_log("Fatal:1208 listen() error. os_err:%s addr:%s port:%d\n", qnt_socket_error_string(), shown, port);
        qnt_closesocket(s);
        return QNT_E_LISTEN;
    }
    // Accepts run in the heartbeat: one that would wait must not hold it.
    if (qnt_set_nonblock(s) < 0) {
        qnt_closesocket(s);
        return QNT_E_SOCKET_FLAGS;
    }
    if (qnt_set_so_sndbuf(s) < 0)
        qnt_log("qnt_tcpcontext_create warning: cannot set SNDBUF size. ignoring.\n");
    context->listen_socket = s;
    return QNT_OK;
}

} // namespace

int qnt_tcpcontext_array_init(void)
{
    if (g_qnt_tcpctx_array >= 0)
        return QNT_OK;
    int max = qnt_get_init_params()->max_tcpcontext;
    if (max <= 0)
        return QNT_OK;
    int index = init_array(sizeof(qnt_tcpcontext), max, "tcpctx");
    if (index < 0) {
        qnt_set_last_error(QNT_E_NEED_ARRAY);
        return QNT_E_NEED_ARRAY;
    }
    g_qnt_tcpctx_array = index;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_tcpcontext_array_end(void)
{
    int result = QNT_OK;
    if (g_qnt_tcpctx_array >= 0) {
        for (auto* context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_top(g_qnt_tcpctx_array)); context;
             context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_next(g_qnt_tcpctx_array, context)))
            qnt_tcpctx_end_arrays(context);
        result = qnt_end_array(g_qnt_tcpctx_array);
    }
    g_qnt_tcpctx_array = -1;
    qnt_compress_end();
    qnt_set_last_error(result);
    return result;
}

int qnt_tcpcontext_array_index(void)
{
    return g_qnt_tcpctx_array;
}

int qnt_check_key_length(int cipher, int keylen)
{
    if (cipher & QNT_CIPHER_BLOWFISH) {
        if (keylen < 4 || keylen > QNT_BLOWFISH_MAX_KEY)
            return QNT_E_INVALID_ARGUMENT;
    } else if (cipher & (QNT_CIPHER_RIJNDAEL | QNT_CIPHER_TWOFISH)) {
        if (keylen != 16 && keylen != 24 && keylen != 32)
            return QNT_E_INVALID_ARGUMENT;
    }
    return QNT_OK;
}

qnt_tcpcontext* qnt_tcpcontext_create(int listening, const char* local_address, int port, int max_conn, int rbuf_size,
                                      int wbuf_size, int timeout, int cipher, int keylen, int nonblock_connect,
                                      int nodelay, int statebuf_size)
{
    auto* context = static_cast<qnt_tcpcontext*>(qnt_alloc_array_object(g_qnt_tcpctx_array));
    if (!context) {
        qnt_set_last_error(QNT_E_FULL);
        return nullptr;
    }
    std::memset(context, 0, sizeof(*context));
    context->listening = listening;
    context->timeout = timeout;
    context->cipher = cipher;
    context->keylen = keylen;
    context->max_conn = max_conn;
    context->rbuf_size = rbuf_size;
    context->wbuf_size = wbuf_size;
    context->statebuf_size = statebuf_size;
    context->statebuf_array = -1;
    context->rb_array = context->wb_array = context->erb_array = context->ewb_array = -1;
    context->listen_socket = -1;
    context->nonblock_connect = nonblock_connect;
    context->nodelay = nodelay;
    context->accept_enabled = 1;
    context->hiwater_conn = QNT_HIWATER_UNLIMITED;
    context->hiwater_circ = QNT_HIWATER_UNLIMITED;
    context->read_delay_min = -1;
    context->parse_count = 1;
    context->refresh_on_read = 1;
    context->refresh_on_write = 0;
    context->circ_array = -1;
    context->circ_rb_array = -1;
    context->circ_search = -1;
    context->switch_id = -1;
    context->switch_queue_array = -1;
    qnt_put_u16_be(&context->local_port_n, static_cast<uint16_t>(port));

    if (cipher & QNT_CIPHER_BLOWFISH) {
        context->decoder = qnt_decode_blowfish;
        context->encoder = qnt_encode_blowfish;
    } else if (cipher & QNT_CIPHER_RIJNDAEL) {
        context->decoder = qnt_decode_rijndael;
        context->encoder = qnt_encode_rijndael;
    } else if (cipher & QNT_CIPHER_TWOFISH) {
        qnt_log("Fatal: Twofish algorithm is not supported now\n");
        return qnt_tcpctx_fail(context, QNT_E_NOT_SUPPORTED);
    } else {
        context->decoder = qnt_decode_plain;
        context->encoder = qnt_encode_plain;
    }
    if (qnt_check_key_length(cipher, keylen) < 0) {
        qnt_log("Fatal:1201 tcp: bad secret key length: %d\n", keylen);
        return qnt_tcpctx_fail(context, QNT_E_BAD_KEY_LENGTH);
    }
    int only = cipher & (QNT_BLOCK_CIPHER_ONLY_RECV | QNT_BLOCK_CIPHER_ONLY_SEND);
    if (only == QNT_BLOCK_CIPHER_ONLY_RECV) {
        context->encoder = qnt_encode_plain;
    } else if (only == QNT_BLOCK_CIPHER_ONLY_SEND) {
        context->decoder = qnt_decode_plain;
    } else if (only) {
        qnt_log("Fatal: cannot use QNT_BLOCK_CIPHER_ONLY_RECV and QNT_BLOCK_CIPHER_ONLY_SEND at the same time\n");
        return qnt_tcpctx_fail(context, QNT_E_INVALID_ARGUMENT);
    }
    context->index = qnt_get_array_index(g_qnt_tcpctx_array, context);

    if (max_conn <= 0 || rbuf_size <= 0 || wbuf_size <= 0 || rbuf_size > kQntContextMaxBuffer ||
        wbuf_size > kQntContextMaxBuffer)
        return qnt_tcpctx_fail(context, QNT_E_NEED_ARRAY);

    if (listening) {
        int result = qnt_tcpctx_listen(context, local_address, port);
        if (result < 0)
            return qnt_tcpctx_fail(context, result);
    }
    if (statebuf_size > 0) {
        context->statebuf_array = qnt_tcpctx_make_array(statebuf_size, max_conn, "stateb%d", port);
        if (context->statebuf_array < 0) {
            qnt_log("Fatal:1265 Memory shortage when creating tcpcontext state buffer\n");
            context->statebuf_array = -1;
            if (context->listen_socket >= 0)
                qnt_closesocket(context->listen_socket);
            return qnt_tcpctx_fail(context, QNT_E_NEED_ARRAY);
        }
        context->statebuf_num = max_conn;
        qnt_log("Note:10345 qnt_tcpcontext_create could allocate state buffer.\n");
    }
    struct
    {
        int* index;
        int size;
        const char* format;
    } buffers[] = {
        {&context->rb_array, rbuf_size, "rb%d"},
        {&context->erb_array, rbuf_size + 16, "erb%d"},
        {&context->wb_array, wbuf_size, "wb%d"},
        {&context->ewb_array, wbuf_size + 16, "ewb%d"},
    };
    for (auto& buffer : buffers) {
        *buffer.index = qnt_tcpctx_make_array(buffer.size, max_conn, buffer.format, port);
        if (*buffer.index < 0) {
            *buffer.index = -1;
            qnt_tcpctx_end_arrays(context);
            if (context->listen_socket >= 0)
                qnt_closesocket(context->listen_socket);
            return qnt_tcpctx_fail(context, QNT_E_NEED_ARRAY);
        }
    }
    qnt_count(QNT_COUNTER_TCPCONTEXT_CREATE, 1);
    qnt_set_last_error(QNT_OK);
    return context;
}

void qnt_tcpcontext_release(qnt_tcpcontext* context)
{
    if (!context || !qnt_array_object_in_use(g_qnt_tcpctx_array, context))
        return;
    qnt_tcpctx_end_arrays(context);
    qnt_free_array_object(g_qnt_tcpctx_array, context);
}

int qnt_tcpcontext_cleanup(qnt_tcpcontext* context)
{
    if (!context || !qnt_array_object_in_use(g_qnt_tcpctx_array, context) || context->cleaning) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    qnt_conn_close_tcpcontext_all(context);
    if (context->listening && context->listen_socket >= 0) {
        qnt_closesocket(context->listen_socket);
        context->listen_socket = -1;
    }
    // A flushing connection still reads its queues and its context: both stay until the
    // heartbeat frees the last connection (qnt_conn_free finishes the release then).
    context->accept_enabled = 0;
    context->cleaning = 1;
    if (context->conn_in_use <= 0) {
        const qnt_datagram_hooks* hooks = qnt_get_datagram_hooks();
        if (context->p2p_pool && hooks && hooks->pool_destroy)
            hooks->pool_destroy(context->p2p_pool);
        context->p2p_pool = nullptr;
        qnt_tcpcontext_release(context);
    }
    qnt_count(QNT_COUNTER_TCPCONTEXT_CLEANUP, 1);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_tcpcontext_set_conn_parser(qnt_tcpcontext* context, qnt_parser_fn parser, qnt_receive_fn receive)
{
    context->parser = parser;
    context->receive = receive;
}

void qnt_tcpcontext_set_circ_parser(qnt_tcpcontext* context, qnt_circ_parser_fn parser, qnt_circ_receive_fn receive)
{
    context->circ_parser = parser;
    context->circ_receive = receive;
}

void qnt_tcpcontext_set_conn_acceptwatcher(qnt_tcpcontext* context, qnt_acceptwatcher_fn watcher)
{
    context->acceptwatcher = watcher;
}

void qnt_tcpcontext_set_conn_hiwater_acceptwatcher(qnt_tcpcontext* context, int count,
                                                   qnt_hiwater_acceptwatcher_fn watcher)
{
    context->hiwater_conn = count;
    context->hiwater_acceptwatcher = watcher;
}

void qnt_tcpcontext_set_conn_closewatcher(qnt_tcpcontext* context, qnt_closewatcher_fn watcher)
{
    context->closewatcher = watcher;
}

void qnt_tcpcontext_set_circ_acceptwatcher(qnt_tcpcontext* context, qnt_circ_acceptwatcher_fn watcher)
{
    context->circ_acceptwatcher = watcher;
}

void qnt_tcpcontext_set_circ_hiwater_acceptwatcher(qnt_tcpcontext* context, int count,
                                                   qnt_circ_hiwater_acceptwatcher_fn watcher)
{
    context->hiwater_circ = count;
    context->circ_hiwater_acceptwatcher = watcher;
}

void qnt_tcpcontext_set_circ_closewatcher(qnt_tcpcontext* context, qnt_circ_closewatcher_fn watcher)
{
    context->circ_closewatcher = watcher;
}

void qnt_tcpcontext_set_conn_finalizer(qnt_tcpcontext* context, qnt_conn_finalizer_fn finalizer)
{
    context->conn_finalizer = finalizer;
}

void qnt_tcpcontext_set_circ_finalizer(qnt_tcpcontext* context, qnt_circ_finalizer_fn finalizer)
{
    context->circ_finalizer = finalizer;
}

int qnt_tcpcontext_set_switch_callback(qnt_tcpcontext* context, qnt_switch_fn callback)
{
    if (!context) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    context->switch_callback = callback;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_tcpcontext_set_switch_finish_callback(qnt_tcpcontext* context, qnt_switch_finish_fn callback)
{
    if (!context) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    context->switch_finish_callback = callback;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_tcpcontext_set_conn_timeout_refresh(qnt_tcpcontext* context, int on_read, int on_write)
{
    context->refresh_on_read = on_read;
    context->refresh_on_write = on_write;
}

void qnt_tcpcontext_set_parse_count(qnt_tcpcontext* context, int count)
{
    context->parse_count = count;
}

int qnt_tcpcontext_enable_compression(qnt_tcpcontext* context, int work_size)
{
    context->compression = 1;
    return qnt_compress_init(work_size);
}

void qnt_tcpcontext_disable_compression(qnt_tcpcontext* context)
{
    context->compression = 0;
}

int qnt_tcpcontext_enable_p2p(qnt_tcpcontext* context, int a, int b)
{
    // The links of the context's datagram connections live in its pool: while there are any
    // (closed ones still flushing included), the pool stays.
    qnt_conn_walk walk;
    bool links = qnt_conn_walk_begin(&walk) < 0;
    for (int i = 0; i < walk.count && !links; ++i) {
        const conn_t* conn = qnt_conn_walk_get(&walk, i);
        links = conn && conn->ctx == context && conn->p2p;
    }
    qnt_conn_walk_end(&walk);
    if (links)
        return QNT_E_GENERIC;
    const qnt_datagram_hooks* hooks = qnt_get_datagram_hooks();
    void* pool = hooks && hooks->pool_create ? hooks->pool_create(a, b) : nullptr;
    if (!pool)
        return -1;
    if (context->p2p_pool && hooks->pool_destroy)
        hooks->pool_destroy(context->p2p_pool);
    context->p2p_pool = pool;
    context->p2p = 1;
    return 0;
}

int qnt_tcpcontext_set_p2p_relay(qnt_tcpcontext* context, const char* name, int port1, int port2)
{
    qnt_strlcpy(context->relay_name, sizeof(context->relay_name), name ? name : "");
    context->relay_port1 = port1;
    context->relay_port2 = port2;
    return 1;
}

void qnt_tcpcontext_set_max_record(qnt_tcpcontext* context, int length, qnt_oversize_fn callback)
{
    context->max_record = length;
    context->oversize_callback = callback;
}

void qnt_tcpcontext_set_accept_rate(qnt_tcpcontext* context, int per_minute, qnt_accept_rate_fn callback)
{
    context->accept_rate = per_minute;
    context->accept_tokens = per_minute;
    context->accept_next_refill = qnt_get_time_usec();
    context->accept_rate_callback = callback;
}

void qnt_tcpcontext_set_deny_list(qnt_tcpcontext* context, const uint32_t* list)
{
    context->deny_list = list;
}

void qnt_tcpcontext_set_user_data(qnt_tcpcontext* context, void* data)
{
    context->user_data = data;
}

void* qnt_tcpcontext_get_user_data(qnt_tcpcontext* context)
{
    return context->user_data;
}

void qnt_tcpcontext_enable_accept(qnt_tcpcontext* context, int flag)
{
    context->accept_enabled = flag;
    qnt_log("qnt_tcpcontext_enable_accept: set flag %d to %p\n", flag, static_cast<void*>(context));
}

int qnt_tcpcontext_set_conn_safety_read(qnt_tcpcontext* context, int percent)
{
    if (percent < 0 || percent > 100) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    if (percent == 0)
        context->safety_read = 0;
    else if (percent == 100)
        context->safety_read = context->wbuf_size;
    else
        context->safety_read = static_cast<int>(static_cast<int64_t>(percent) * context->wbuf_size / 100);
    qnt_log("Note: qnt_tcpcontext_set_conn_safety_read: set %d(rblen:%d)\n", context->safety_read, context->rbuf_size);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_tcpcontext_set_read_delay(qnt_tcpcontext* context, int min_ms, int max_ms, int distribution)
{
    context->read_delay_min = min_ms;
    context->read_delay_max = max_ms;
    context->read_delay_distrib = distribution;
    if (distribution < 0 || distribution > 3)
        qnt_log("qnt_tcpcontext_set_read_delay: warning: distrib %d may be not suitable to your purpose\n",
                distribution);
    if (max_ms < min_ms)
        qnt_log("qnt_tcpcontext_set_read_delay: warning: min_delay_ms is larger than max_delay_ms\n");
}

int qnt_tcpcontext_get_conn_list(qnt_tcpcontext* context, qnt_conn_serial* pairs, int capacity)
{
    if (!context) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    int count = 0;
    int array = qnt_conn_array_index();
    for (auto* conn = static_cast<conn_t*>(qnt_get_array_object_top(array)); conn && count < capacity && pairs;
         conn = static_cast<conn_t*>(qnt_get_array_object_next(array, conn))) {
        if (conn->ctx != context || conn->serial == 0)
            continue;
        pairs[count].conn = conn;
        pairs[count].serial = conn->serial;
        ++count;
    }
    qnt_set_last_error(QNT_OK);
    return count;
}

int qnt_tcpcontext_get_circ_list(qnt_tcpcontext* context, qnt_circ_serial* pairs, int capacity)
{
    const qnt_circuit_hooks* hooks = qnt_get_circuit_hooks();
    if (!qnt_tcpcontext_has_circ(context) || !hooks || !hooks->list) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    return hooks->list(context, pairs, capacity);
}

int qnt_tcpcontext_count(qnt_tcpcontext* context, int* conns, int* circs)
{
    if (!context) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    const qnt_circuit_hooks* hooks = qnt_get_circuit_hooks();
    if (conns)
        *conns = context->conn_in_use;
    if (circs)
        *circs = hooks && hooks->count_all ? hooks->count_all() : 0;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_tcpcontext_has_circ(qnt_tcpcontext* context)
{
    return context && context->circ_array >= 0 ? 1 : 0;
}

int qnt_tcpcontext_get_stat(qnt_tcpcontext* context, qnt_tcpcontext_stat* out)
{
    if (!context || !out) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    const qnt_circuit_hooks* hooks = qnt_get_circuit_hooks();
    out->conn_count = context->conn_in_use;
    out->circ_count = qnt_tcpcontext_has_circ(context) && hooks && hooks->count ? hooks->count(context) : 0;
    out->counters = context->counters;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_tcpcontext_foreach_conn(qnt_tcpcontext* context, qnt_conn_foreach_fn function)
{
    if (!context || !function) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    for (int i = 0; i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        if (!conn || conn->ctx != context)
            continue;
        if (function(qnt_conn_handle_of(conn)) < 0)
            break;
    }
    qnt_conn_walk_end(&walk);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_tcpcontext_foreach_circ(qnt_tcpcontext* context, qnt_circ_foreach_fn function)
{
    if (!context || !function) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    const qnt_circuit_hooks* hooks = qnt_get_circuit_hooks();
    if (qnt_tcpcontext_has_circ(context) && hooks && hooks->foreach)
        hooks->foreach (context, function);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}
