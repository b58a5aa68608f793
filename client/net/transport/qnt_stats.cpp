/*
 * Turns the transport's live state into text for three readers: a statistics file, the log and the
 * buffer of a connection listing. Text for the file and the listing is built line by line through
 * one bounded append, which advances a shared position and stops the chain at the first line that
 * does not fit. Connections are reached through a walk that has to be ended after it was begun,
 * contexts through the array they are kept in, and circuits through a function installed from
 * outside, the one piece of state held here. Two monitor commands for the log mask use the same
 * reply path.
 */
#include "client/net/transport/qnt_stats.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_logtype.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/qnt_monitor.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The version, the mode, twenty counters and five settings, the log folder among them.
constexpr int kQntStatTextSize = 4096;
constexpr int kQntLogTypesTextSize = QNT_LOGTYPE_COUNT * QNT_LOGTYPE_NAME_SIZE + 1;

qnt_circ_describe_fn g_qnt_circ_describe = nullptr;

// Records the code as the last error and hands it back, so a caller can fail in one return
// statement.
int qnt_stats_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

// Appends formatted text at *position; false (the buffer kept as it was before) when it does
// not fit.
bool qnt_stats_append(char* buffer, int size, int* position, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// A successful print is shorter than the room it was given, so *position stays at most size - 1
// and the next call has room for at least the terminator. With size 16 and position 10, a text of
// 5 characters fits and moves the position to 15; one of 6 fails.
bool qnt_stats_append(char* buffer, int size, int* position, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = qnt_vsnprintf(buffer + *position, size - *position, format, args);
    va_end(args);
    // The failed print may have left the start of its text behind; terminating at the old position
    // drops that partial line, so a listing ends on a whole one.
    if (n < 0) {
        buffer[*position] = '\0';
        return false;
    }
    *position += n;
    return true;
}

// Gives the length of the finished text, or -1 when it outgrew size. The && chain and the loop
// condition stop at the first failed append, so a short item cannot slip in after a longer one was
// refused.
int qnt_stats_text(char* text, int size)
{
    int major = 0;
    int minor = 0;
    int release = 0;
    qnt_get_version(&major, &minor, &release);
    int position = 0;
    bool ok = qnt_stats_append(text, size, &position, "major_version_decimal=%d\n", major) &&
              qnt_stats_append(text, size, &position, "minor_version_decimal=%d\n", minor) &&
              qnt_stats_append(text, size, &position, "release_version_decimal=%d\n", release) &&
              qnt_stats_append(text, size, &position, "verbose_mode=%d\n", qnt_get_verbose_mode());
    for (int i = 0; ok && i < QNT_COUNTER_COUNT; ++i)
        ok = qnt_stats_append(text, size, &position, "%s=%lld\n", qnt_counter_name(i),
                              static_cast<long long>(qnt_get_counter(i)));
    ok = ok && qnt_stats_append(text, size, &position, "errout_dir=%s\n", qnt_get_log_dir()) &&
         qnt_stats_append(text, size, &position, "global_time_decimal=%u\n", static_cast<unsigned>(qnt_now())) &&
         qnt_stats_append(text, size, &position, "errout_rotate_count=%d\n", qnt_get_log_file_number()) &&
         qnt_stats_append(text, size, &position, "daily_output_dir=%s\n", "") &&
         qnt_stats_append(text, size, &position, "daily_interval=%u\n", QNT_STAT_DAILY_INTERVAL);
    return ok ? position : -1;
}

// Print the returned pointer rather than buffer: it is the empty text when the lookup gives null,
// which %s must not be handed.
const char* qnt_stats_remote(conn_t* conn, char* buffer, int size)
{
    const char* text = qnt_conn_get_remote_addr_string(conn, buffer, size);
    return text ? text : "";
}

const char* qnt_stats_local(conn_t* conn, char* buffer, int size)
{
    const char* text = qnt_conn_get_local_addr_string(conn, buffer, size);
    return text ? text : "";
}

// One line per connection; false when the buffer is full. The loop leaves through its ok condition
// instead of returning, so that the walk is ended on that path too.
bool qnt_stats_list_conns(char* buffer, int size, int* position)
{
    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    bool ok = true;
    for (int i = 0; ok && i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        // An entry of the walk can come back null; it is skipped and does not count as a failure.
        if (!conn)
            continue;
        // Two buffers are needed because both address texts are arguments of the same append.
        char remote[QNT_LISTING_ADDRESS_SIZE];
        char local[QNT_LISTING_ADDRESS_SIZE];
        ok = qnt_stats_append(
            buffer, size, position, "type=%s,r=%d,w=%d,er=%d,ew=%d,rem=%s,loc=%s,fd=%d,s=%u,last=%u,timeo=%u,nego=%d\n",
            qnt_tcpcontext_has_circ(conn->ctx) ? "conn_sw" : "conn", qnt_sbuf_len(&conn->rbuf),
            qnt_sbuf_len(&conn->wbuf), qnt_sbuf_len(&conn->erbuf), qnt_sbuf_len(&conn->ewbuf),
            qnt_stats_remote(conn, remote, sizeof(remote)), qnt_stats_local(conn, local, sizeof(local)), conn->socket,
            conn->serial, static_cast<unsigned>(conn->last_access), static_cast<unsigned>(conn->timeout),
            conn->keyex_state);
    }
    qnt_conn_walk_end(&walk);
    return ok;
}

// False only when a line did not fit. A missing describe function, a context without circuits and
// a failed allocation all give true, so the listing goes on without these lines.
bool qnt_stats_list_circs(qnt_tcpcontext* context, char* buffer, int size, int* position)
{
    if (!g_qnt_circ_describe || !qnt_tcpcontext_has_circ(context))
        return true;
    qnt_tcpcontext_stat stat;
    if (qnt_tcpcontext_get_stat(context, &stat) < 0 || stat.circ_count <= 0)
        return true;
    auto* pairs = static_cast<qnt_circ_serial*>(qnt_malloc(sizeof(qnt_circ_serial) * stat.circ_count));
    if (!pairs)
        return true;
    // The list is limited to the room allocated from circ_count. A negative result runs no loop
    // pass and still reaches the release of pairs.
    int count = qnt_tcpcontext_get_circ_list(context, pairs, stat.circ_count);
    bool ok = true;
    for (int i = 0; ok && i < count; ++i) {
        // Cleared on each pass, so a field the describe function leaves alone prints as zero or
        // empty and not as the previous circuit's value.
        qnt_circ_listing circ{};
        if (g_qnt_circ_describe(pairs[i].circ, pairs[i].serial, &circ) < 0)
            continue;
        // The describe function comes from outside this code; the last byte of each address is
        // forced to zero so that %s stays inside the array.
        circ.remote[sizeof(circ.remote) - 1] = '\0';
        circ.local[sizeof(circ.local) - 1] = '\0';
        ok = qnt_stats_append(buffer, size, position, "type=circ,r=%d,rem=%s,loc=%s,s=%u,last=%u\n", circ.unread,
                              circ.remote, circ.local, circ.serial, circ.last_access);
    }
    qnt_free(pairs);
    return ok;
}

// Each context's circuits follow directly after its own line, which is how a reader tells whose
// they are: the circuit lines do not name the context. A negative array index means there is
// nothing to list and counts as success.
bool qnt_stats_list_contexts(char* buffer, int size, int* position)
{
    int array = qnt_tcpcontext_array_index();
    if (array < 0)
        return true;
    bool ok = true;
    for (auto* context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_top(array)); ok && context;
         context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_next(array, context))) {
        if (!context->listening || context->cleaning)
            continue;
        char address[QNT_LISTING_ADDRESS_SIZE];
        qnt_ipv4_to_string(context->local_addr, 4, address, sizeof(address));
        ok = qnt_stats_append(buffer, size, position, "type=%s,loc=%s:%d,fd=%d\n",
                              qnt_tcpcontext_has_circ(context) ? "listen_circ" : "listen_conn", address,
                              qnt_listening_port(context), context->listen_socket) &&
             qnt_stats_list_circs(context, buffer, size, position);
    }
    return ok;
}

// The words are the command name, the type and the value. atoi turns a word that is no number into
// 0, so "set_logmask x abc" passes 0 on as the mask value.
int qnt_stats_set_logmask(qnt_conn_handle handle, int, char** words)
{
    int value = std::atoi(words[2]);
    qnt_set_logmask(words[1], value);
    char text[QNT_LOGTYPE_NAME_SIZE + 64];
    // The result can be ignored: a type name too long for the buffer is cut, but the reply is
    // still terminated.
    qnt_snprintf(text, sizeof(text), "set log mask %s %d , ok", words[1], value);
    return qnt_monitor_reply(handle, 0, text);
}

int qnt_stats_get_log_types(qnt_conn_handle handle, int, char**)
{
    char text[kQntLogTypesTextSize];
    qnt_get_log_types(text, sizeof(text));
    return qnt_monitor_reply(handle, 0, text);
}

} // namespace

// The text is built before the file is opened, but opening empties the file even when the text did
// not fit. That case has length -1, skips fwrite and is reported as a failed write. A null path
// takes the same way out as a file that cannot be opened.
int qnt_write_stat_file(const char* path)
{
    char text[kQntStatTextSize];
    int length = qnt_stats_text(text, sizeof(text));
    FILE* file = path ? fopen(path, "w") : nullptr;
    if (!file) {
        qnt_log("Fatal:1230 cannot write data in %s\n", path ? path : "");
        return qnt_stats_fail(QNT_E_FILE_ACCESS);
    }
    bool written = length >= 0 && fwrite(text, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    // A full device only shows when the buffered bytes are flushed.
    written = fflush(file) == 0 && written;
    // fclose stands left of && so that the file is closed even when an earlier step failed; with
    // the operands swapped, a failed write would leave it open.
    written = fclose(file) == 0 && written;
    if (!written) {
        qnt_log("Fatal:1231 cannot write data in %s\n", path);
        return qnt_stats_fail(QNT_E_FILE_ACCESS);
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

// A null out is ignored. The counters are fetched by one call each, in index order.
void qnt_get_stat(qnt_stat* out)
{
    if (!out)
        return;
    out->start_time = qnt_get_start_time();
    for (int i = 0; i < QNT_COUNTER_COUNT; ++i)
        out->counters[i] = qnt_get_counter(i);
}

void qnt_show_connection_stat(void)
{
    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    bool any = false;
    for (int i = 0; i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        if (!conn)
            continue;
        // The header waits for the first connection that is really there, because walk.count may
        // be above zero while the entries come back null.
        if (!any)
            qnt_log("=== SHOW CONNECTION STATISTICS ===\n");
        any = true;
        char address[QNT_LISTING_ADDRESS_SIZE];
        qnt_ipv4_to_string(conn->remote_addr, 4, address, sizeof(address));
        // The ER, EW, R and W columns show the addresses of the four buffers inside the
        // connection, not their fill; qnt_list_connections gives the lengths.
        qnt_log("A:%8p Enc:%1d IP:%s:%05d Lst:%09u I:%04d Sv:%1d ER:%8p EW:%8p R:%8p W:%8p St:%d\n",
                static_cast<void*>(conn), conn->cipher, address, conn->remote_port,
                static_cast<unsigned>(conn->last_access), conn->index, conn->server_side,
                static_cast<void*>(&conn->erbuf), static_cast<void*>(&conn->ewbuf), static_cast<void*>(&conn->rbuf),
                static_cast<void*>(&conn->wbuf), conn->keyex_state);
    }
    qnt_conn_walk_end(&walk);
    if (any)
        qnt_log("=== END ===\n");
}

int qnt_list_connections(char* buffer, int size)
{
    if (!buffer || size < 1)
        return qnt_stats_fail(QNT_E_FULL);
    // With nothing to list no append runs, so the empty text has to be terminated here.
    buffer[0] = '\0';
    int position = 0;
    // Both parts share the position, so contexts continue where the connections ended; when the
    // connections already fill the buffer, the contexts are not tried.
    if (!qnt_stats_list_conns(buffer, size, &position) || !qnt_stats_list_contexts(buffer, size, &position))
        return qnt_stats_fail(QNT_E_FULL);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_set_circ_describe(qnt_circ_describe_fn describe)
{
    g_qnt_circ_describe = describe;
}

qnt_tcpcontext* qnt_first_listening_context(void)
{
    int array = qnt_tcpcontext_array_index();
    if (array < 0)
        return nullptr;
    // The walk runs newest first: the last listening context it meets is the oldest.
    qnt_tcpcontext* first = nullptr;
    for (auto* context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_top(array)); context;
         context = static_cast<qnt_tcpcontext*>(qnt_get_array_object_next(array, context))) {
        // A context being cleaned up is passed over, as in the listing, even if it is still marked
        // as listening.
        if (context->listening && !context->cleaning)
            first = context;
    }
    return first;
}

// The stored port is in network order: the bytes 0x1F 0x90 give 8080. A stored 0 means the system
// chose the port, so the socket itself is asked. The result stays 0 for a null context, without a
// socket, or when that query fails.
int qnt_listening_port(qnt_tcpcontext* context)
{
    if (!context)
        return 0;
    int port = qnt_get_u16_be(&context->local_port_n);
    if (port == 0 && context->listen_socket >= 0) {
        unsigned char address[4];
        int length = 4;
        int bound = 0;
        if (qnt_getsockname(context->listen_socket, address, &length, &bound) == QNT_OK)
            port = bound;
    }
    return port;
}

int qnt_register_logmask_commands(void)
{
    // Both commands are added before either result is looked at, so a failure of the first does
    // not keep the second from being available.
    int a = qnt_monitor_add_command("set_logmask", 3, qnt_stats_set_logmask,
                                    "usage: set_logmask [type] 0|1\nset log mask. 0=off, 1=on");
    int b = qnt_monitor_add_command("get_log_types", 1, qnt_stats_get_log_types, "get log types string");
    return a < 0 || b < 0 ? -1 : 0;
}
