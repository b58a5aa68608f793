#pragma once
// Remote log writers: each sends its log lines to one log server over a transport connection
// of the writers' shared client context, in the log protocol. A writer's connection is
// remade automatically; lines that cannot be sent meanwhile are kept (up to the buffer's
// size) and sent before the next line once the connection works again.

#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdarg>
#include <cstdint>

enum
{
    QNT_LOGWRITER_HOST_SIZE = 32, // 31 characters and the terminator
    QNT_LOGWRITER_BUFFER_SIZE = 8192,
    QNT_LOGWRITER_LINE_SIZE = 8192,
    QNT_LOGWRITER_RETRY_USEC = 1000000,
    QNT_LOGWRITER_TIMEOUT_USEC = 10000000,
};

struct logwriter
{
    int log_id;
    char host[QNT_LOGWRITER_HOST_SIZE];
    int port;
    qnt_conn_handle conn;
    int64_t last_attempt; // microseconds: the last connection attempt or writable poll
    int id_sent;
    char buffer[QNT_LOGWRITER_BUFFER_SIZE];
    int buffered; // bytes of buffer in use
    int buffered_lines;
};

// Room for count writers and their client context: 0; QNT_E_ALREADY_DONE (and a log line) on
// a second call; QNT_E_FULL when the context cannot be made. When the writers' array cannot
// be made nothing is set up and the result is 0.
int qnt_logwriter_init(int count);
// A writer for host (cut to 31 characters) and port, not yet connected; null ("connot alloc
// logwriter." in the log) when there is no room or before qnt_logwriter_init.
logwriter* qnt_logwriter_new(const char* host, int port, int log_id);
// Run once a poll step: (re)connects writers without a connection once a second and closes
// a connection that has not been writable for ten seconds. 0, or QNT_E_NOT_READY before
// qnt_logwriter_init.
int qnt_logwriter_poll(void);
// Sends one line (formatted, cut to 8191 characters): the buffered lines go first, and the
// writer's log id once per connection. 0; QNT_E_CONNECT when the connection is not writable,
// or the write's code, and the line is then buffered.
int qnt_logwriter_vprintf(logwriter* writer, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
int qnt_logwriter_printf(logwriter* writer, const char* format, ...) __attribute__((format(printf, 2, 3)));
// One log-text message of length bytes as one record on the connection: the write's result.
int qnt_logwriter_send_record(qnt_conn_handle handle, const char* text, int length);
// The log protocol's error handler: logs the peer and the code; 0.
int qnt_logwriter_protocol_error(qnt_conn_handle handle, int error);

// The writers' client context, or null before qnt_logwriter_init.
qnt_tcpcontext* qnt_logwriter_get_context(void);
// Ends the writers and their context (their connections are closed).
void qnt_logwriter_finalize(void);
// Forgets the writers when the library ends (qnt_monitor_runtime_end).
void qnt_logwriter_forget(void);
