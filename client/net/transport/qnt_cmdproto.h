#pragma once
// The command protocols of the monitor console and the remote log writer: one record (2-byte
// length framing) carries one command, a command byte and its fields in the encoding of
// qnt_marshal.h. Three modules: the console side and the client side of the monitor protocol,
// and the writer side of the log protocol. Each has a receive function for the connection's
// record parser, one send function per command it sends, a counter per command sent and
// received, a version and the sender of the record being handled.
//
// Receiving: a record of length 0 or less is ignored, and so is one that ends inside a count
// or a counted field (QNT_E_TOO_SHORT: result 0, no handler). An unknown command reaches the
// error handler with QNT_E_GENERATOR_COMMAND, any other decoding error with its code (an i4
// cut short is QNT_E_FULL); the error handler's result is returned (the module's own logs a
// line and returns 0). Otherwise the command's
// counter goes up and its handler's result is returned (0 when it has none). Decoded texts
// are terminated after their length and live until the receive function returns.
//
// Sending: the counter goes up, the sender's limits are checked (QNT_E_FULL when exceeded:
// a text is refused whole, never cut), the record is encoded and written on the connection;
// the write's result or the encoding error.

#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdint>

enum
{
    // Monitor protocol commands.
    QNT_MON_LOGIN = 10,
    QNT_MON_LOGIN_RESULT = 11,
    QNT_MON_COMMAND = 20,
    QNT_MON_OUTPUT = 21,
    QNT_MON_LIST = 30,
    QNT_MON_COMMAND_LIST = 31,

    QNT_MON_PASSWORD_MAX = 32,
    QNT_MON_LINE_MAX = 1024,
    QNT_MON_OUTPUT_MAX = 32768,
    QNT_MON_RECORD_MAX = 16384, // the output and command-list records
    QNT_MON_LIST_MAX = 256,     // names, argument counts and help texts
    QNT_MON_NAME_SIZE = 1024,   // a name is shorter than this
    QNT_MON_HELP_SIZE = 256,    // a help text is shorter than this

    QNT_MONPROTO_VERSION = 10000,
    QNT_MONPROTO_CONSOLE_SIGNATURE = 0x16948499,
    QNT_MONPROTO_CLIENT_SIGNATURE = 0x383dddc9,

    // Log protocol commands.
    QNT_LOG_OPEN = 10,
    QNT_LOG_OPEN_RESULT = 11,
    QNT_LOG_ID = 100,
    QNT_LOG_DATA = 110,

    QNT_LOG_OPEN_FIRST_MAX = 32,
    QNT_LOG_OPEN_SECOND_MAX = 64,
    QNT_LOG_DATA_MAX = 65536,

    QNT_LOGPROTO_VERSION = 10001,
    QNT_LOGPROTO_WRITER_SIGNATURE = 0x351eb204,
};

typedef int (*qnt_cmdproto_error_fn)(qnt_conn_handle handle, int code);

// --- Monitor protocol, console side: receives 10, 20 and 30; sends 11, 21 and 31.

struct qnt_monproto_console_handlers
{
    int (*login)(qnt_conn_handle handle, const char* password, int length);
    int (*command)(qnt_conn_handle handle, int32_t request_id, const char* line, int length);
    int (*list)(qnt_conn_handle handle);
    // Null: "monitor:recv error. from <peer>" in the log.
    qnt_cmdproto_error_fn error;
};

// The table is kept by pointer; null removes it.
void qnt_monproto_console_set_handlers(const qnt_monproto_console_handlers* handlers);
int qnt_monproto_console_recv(qnt_conn_handle handle, const char* data, int length);
int qnt_monproto_console_send_login_result(qnt_conn_handle handle, int32_t result);
// text: at most 32768 bytes, and the whole record at most 16384.
int qnt_monproto_console_send_output(qnt_conn_handle handle, int32_t request_id, int32_t result, int32_t flag,
                                     const char* text, int length);
// At most 256 names (each shorter than 1024 characters), 256 argument counts and 256 help
// texts (each shorter than 256 characters), the whole record at most 16384 bytes.
int qnt_monproto_console_send_command_list(qnt_conn_handle handle, int32_t command_count, const char* const* names,
                                           int name_count, const int32_t* arg_counts, int arg_count_count,
                                           const char* const* helps, int help_count);
double qnt_monproto_console_recv_login_count(void);
double qnt_monproto_console_recv_command_count(void);
double qnt_monproto_console_recv_list_count(void);
double qnt_monproto_console_send_login_result_count(void);
double qnt_monproto_console_send_output_count(void);
double qnt_monproto_console_send_command_list_count(void);
// 10000; the signature through the pointer when it is not null.
int qnt_monproto_console_version(uint32_t* signature);
// The sender of the record being handled; the empty handle outside a handler.
qnt_conn_handle qnt_monproto_console_current_sender(void);

// --- Monitor protocol, client side: sends 10, 20 and 30; receives 11, 21 and 31.

// A received command list; names and help texts terminated.
struct qnt_monproto_command_list
{
    int32_t command_count;
    int name_count;
    int arg_count_count;
    int help_count;
    char names[QNT_MON_LIST_MAX][QNT_MON_NAME_SIZE];
    int32_t arg_counts[QNT_MON_LIST_MAX];
    char helps[QNT_MON_LIST_MAX][QNT_MON_HELP_SIZE];
};

struct qnt_monproto_client_handlers
{
    int (*login_result)(qnt_conn_handle handle, int32_t result);
    int (*output)(qnt_conn_handle handle, int32_t request_id, int32_t result, int32_t flag, const char* text,
                  int length);
    int (*command_list)(qnt_conn_handle handle, const qnt_monproto_command_list* list);
    // Null: "monitor:cannot receive data from <peer>" in the log.
    qnt_cmdproto_error_fn error;
};

void qnt_monproto_client_set_handlers(const qnt_monproto_client_handlers* handlers);
int qnt_monproto_client_recv(qnt_conn_handle handle, const char* data, int length);
// password: at most 32 bytes; line: at most 1024 bytes.
int qnt_monproto_client_send_login(qnt_conn_handle handle, const char* password, int length);
int qnt_monproto_client_send_command(qnt_conn_handle handle, int32_t request_id, const char* line, int length);
int qnt_monproto_client_send_list(qnt_conn_handle handle);
double qnt_monproto_client_recv_login_result_count(void);
double qnt_monproto_client_recv_output_count(void);
double qnt_monproto_client_recv_command_list_count(void);
double qnt_monproto_client_send_login_count(void);
double qnt_monproto_client_send_command_count(void);
double qnt_monproto_client_send_list_count(void);
int qnt_monproto_client_version(uint32_t* signature);
qnt_conn_handle qnt_monproto_client_current_sender(void);

// --- Log protocol, writer side: sends 10, 100 and 110; receives 11, which it accepts and
// ignores.

// Null: "cannot receive data from. serial=<peer>, err=<code>" in the log.
void qnt_logproto_writer_set_error_handler(qnt_cmdproto_error_fn handler);
int qnt_logproto_writer_recv(qnt_conn_handle handle, const char* data, int length);
// Two counted fields of at most 32 and 64 bytes.
int qnt_logproto_writer_send_open(qnt_conn_handle handle, const void* first, int first_length, const void* second,
                                  int second_length);
int qnt_logproto_writer_send_log_id(qnt_conn_handle handle, int32_t log_id);
// text: at most 65536 bytes (a record carries at most 65535, so the write refuses the
// largest texts with QNT_E_TOO_LONG).
int qnt_logproto_writer_send_log_data(qnt_conn_handle handle, const char* text, int length);
double qnt_logproto_writer_recv_open_result_count(void);
double qnt_logproto_writer_send_open_count(void);
double qnt_logproto_writer_send_log_id_count(void);
double qnt_logproto_writer_send_log_data_count(void);
int qnt_logproto_writer_version(uint32_t* signature);
qnt_conn_handle qnt_logproto_writer_current_sender(void);
