#include "client/net/transport/qnt_logwriter.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_cmdproto.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_monitor.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_stats.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

constexpr int kQntLogwriterQueueSize = 32768;
constexpr int kQntLogwriterTimeout = 3600;

int g_qnt_logwriter_array = -1;
qnt_tcpcontext* g_qnt_logwriter_context = nullptr;
// Set while a line is being sent: a line that an error sink forwards from the writer's own
// log lines would otherwise come back into the writer.
bool g_qnt_logwriter_busy = false;

int qnt_logwriter_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

void qnt_logwriter_connect(logwriter* writer, int64_t now)
{
    qnt_log("qntlog: start connect log to %s:%d\n", writer->host, writer->port);
    writer->conn = qnt_tcpcontext_connect(g_qnt_logwriter_context, writer->host, writer->port);
    writer->last_attempt = now;
    writer->id_sent = 0;
}

// The log id once per connection, then the buffered lines, then the line: 0 or the first
// failing write's code.
int qnt_logwriter_deliver(logwriter* writer, const char* line, int length)
{
    if (!writer->id_sent) {
        int result = qnt_logproto_writer_send_log_id(writer->conn, writer->log_id);
        if (result < 0)
            return result;
        writer->id_sent = 1;
        qnt_log("qntlog: set log id=%d\n", writer->log_id);
    }
    if (writer->buffered > 0) {
        if (qnt_logwriter_send_record(writer->conn, writer->buffer, writer->buffered) < 0)
            qnt_log("qntlog: write fail_buf failed.\n");
        else
            qnt_log("qntlog: send %d buffered lines.\n", writer->buffered_lines);
        writer->buffered = 0;
        writer->buffered_lines = 0;
    }
    int result = qnt_logwriter_send_record(writer->conn, line, length);
    return result < 0 ? result : QNT_OK;
}

} // namespace

int qnt_logwriter_init(int count)
{
    if (g_qnt_logwriter_array >= 0) {
        qnt_log("logwriter already initialized.\n");
        return qnt_logwriter_fail(QNT_E_ALREADY_DONE);
    }
    int array = count > 0 ? init_array(sizeof(logwriter), count, "logwriter_mi") : QNT_E_INVALID_ARGUMENT;
    if (array < 0)
        return QNT_OK;
    g_qnt_logwriter_context = qnt_tcpcontext_create(0, nullptr, 0, count, kQntLogwriterQueueSize,
                                                    kQntLogwriterQueueSize, kQntLogwriterTimeout, 0, 0, 1, 0, 0);
    if (!g_qnt_logwriter_context) {
        qnt_end_array(array);
        return qnt_logwriter_fail(QNT_E_FULL);
    }
    g_qnt_logwriter_array = array;
    qnt_tcpcontext_set_conn_parser(g_qnt_logwriter_context, qnt_parse_record, qnt_logproto_writer_recv);
    qnt_logproto_writer_set_error_handler(qnt_logwriter_protocol_error);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

logwriter* qnt_logwriter_new(const char* host, int port, int log_id)
{
    auto* writer =
        g_qnt_logwriter_array >= 0 ? static_cast<logwriter*>(qnt_alloc_array_object(g_qnt_logwriter_array)) : nullptr;
    if (!writer) {
        qnt_log("connot alloc logwriter.\n");
        return nullptr;
    }
    std::memset(writer, 0, sizeof(*writer));
    writer->log_id = log_id;
    qnt_strlcpy(writer->host, sizeof(writer->host), host ? host : "");
    writer->port = port;
    // The first poll connects at once.
    writer->last_attempt = qnt_get_time_usec() - QNT_LOGWRITER_RETRY_USEC;
    return writer;
}

int qnt_logwriter_poll(void)
{
    if (g_qnt_logwriter_array < 0)
        return qnt_logwriter_fail(QNT_E_NOT_READY);
    int64_t now = qnt_get_time_usec();
    for (auto* writer = static_cast<logwriter*>(qnt_get_array_object_top(g_qnt_logwriter_array)); writer;
         writer = static_cast<logwriter*>(qnt_get_array_object_next(g_qnt_logwriter_array, writer))) {
        if (!qnt_conn_is_valid(writer->conn)) {
            if (now - writer->last_attempt >= QNT_LOGWRITER_RETRY_USEC)
                qnt_logwriter_connect(writer, now);
        } else if (qnt_conn_writable(writer->conn) >= 1) {
            writer->last_attempt = now;
        } else if (now - writer->last_attempt > QNT_LOGWRITER_TIMEOUT_USEC) {
            qnt_log("qntlog: connection closed by timeout [%s:%d]\n", writer->host, writer->port);
            if (!writer->conn.conn->closed)
                qnt_conn_close(writer->conn);
            qnt_conn_clear_handle(&writer->conn);
        }
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_logwriter_vprintf(logwriter* writer, const char* format, va_list args)
{
    if (!writer || !format)
        return qnt_logwriter_fail(QNT_E_INVALID_ARGUMENT);
    if (g_qnt_logwriter_busy)
        return qnt_logwriter_fail(QNT_E_BUG);
    char line[QNT_LOGWRITER_LINE_SIZE];
    qnt_vsnprintf(line, sizeof(line), format, args);
    int length = static_cast<int>(std::strlen(line));
    g_qnt_logwriter_busy = true;
    int result = qnt_conn_writable(writer->conn) >= 1 ? qnt_logwriter_deliver(writer, line, length) : QNT_E_CONNECT;
    if (result < 0) {
        if (writer->buffered + length <= QNT_LOGWRITER_BUFFER_SIZE) {
            std::memcpy(writer->buffer + writer->buffered, line, static_cast<size_t>(length));
            writer->buffered += length;
        } else {
            qnt_log("qntlog: log buffer overflow.\n");
        }
        writer->buffered_lines += 1;
    }
    g_qnt_logwriter_busy = false;
    return qnt_logwriter_fail(result);
}

int qnt_logwriter_printf(logwriter* writer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = qnt_logwriter_vprintf(writer, format, args);
    va_end(args);
    return result;
}

int qnt_logwriter_send_record(qnt_conn_handle handle, const char* text, int length)
{
    return qnt_logproto_writer_send_log_data(handle, text, length);
}

int qnt_logwriter_protocol_error(qnt_conn_handle handle, int error)
{
    char peer[QNT_LISTING_ADDRESS_SIZE];
    const char* text =
        qnt_conn_is_valid(handle) ? qnt_conn_get_remote_addr_string(handle.conn, peer, sizeof(peer)) : nullptr;
    qnt_log("cannot receive data from. serial=%s, err=%d\n", text ? text : "(unknown)", error);
    return 0;
}

qnt_tcpcontext* qnt_logwriter_get_context(void)
{
    return g_qnt_logwriter_context;
}

void qnt_logwriter_finalize(void)
{
    if (g_qnt_logwriter_context)
        qnt_tcpcontext_cleanup(g_qnt_logwriter_context);
    g_qnt_logwriter_context = nullptr;
    if (g_qnt_logwriter_array >= 0)
        qnt_end_array(g_qnt_logwriter_array);
    g_qnt_logwriter_array = -1;
    qnt_logproto_writer_set_error_handler(nullptr);
}

void qnt_logwriter_forget(void)
{
    if (g_qnt_logwriter_context)
        qnt_monitor_drop_context(g_qnt_logwriter_context);
    g_qnt_logwriter_context = nullptr;
    qnt_logwriter_finalize();
}
