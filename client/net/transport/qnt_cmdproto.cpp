#include "client/net/transport/qnt_cmdproto.h"

#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_marshal.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

// Records are encoded here one at a time: the largest is a log text with its command byte and
// its longest count.
constexpr int kQntCmdprotoSendSize = 1 + 5 + QNT_LOG_DATA_MAX;
char g_qnt_cmdproto_send[kQntCmdprotoSendSize];

// Decoded texts, kept until the receive function returns.
char g_qnt_cmdproto_password[QNT_MON_PASSWORD_MAX + 1];
char g_qnt_cmdproto_line[QNT_MON_LINE_MAX + 1];
char g_qnt_cmdproto_output[QNT_MON_OUTPUT_MAX + 1];
qnt_monproto_command_list g_qnt_cmdproto_list;

int qnt_cmdproto_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

// The peer's "address:port", or "unknown" for a handle that no longer names a connection.
const char* qnt_cmdproto_peer(qnt_conn_handle handle, char* buffer, int size)
{
    const char* text = qnt_conn_is_valid(handle) ? qnt_conn_get_remote_addr_string(handle.conn, buffer, size) : nullptr;
    return text ? text : "unknown";
}

// The size of a record that carries one counted field of up to n bytes after the given
// fixed bytes.
constexpr int qnt_cmdproto_size(int fixed, int n)
{
    return fixed + 5 + n;
}

int qnt_cmdproto_put_text(int at, int capacity, const void* text, int length)
{
    if (at < 0)
        return at;
    return qnt_put_bytes(g_qnt_cmdproto_send, at, capacity, text, length);
}

int qnt_cmdproto_finish(qnt_conn_handle handle, int length)
{
    if (length < 0)
        return length;
    return qnt_conn_write_record(handle, g_qnt_cmdproto_send, length);
}

// A counted text of a send function: QNT_E_INVALID_ARGUMENT for a negative length or missing
// text, QNT_E_FULL over the sender's limit.
int qnt_cmdproto_check_text(const void* text, int length, int limit)
{
    if (length < 0 || (length > 0 && !text))
        return qnt_cmdproto_fail(QNT_E_INVALID_ARGUMENT);
    if (length > limit)
        return qnt_cmdproto_fail(QNT_E_FULL);
    return QNT_OK;
}

// A counted text of a received record into out (room bytes and a terminator): the position
// after it, or a negative code.
int qnt_cmdproto_get_text(const char* data, int length, int at, char* out, int room, int* n)
{
    if (at < 0)
        return at;
    *n = room;
    at = qnt_get_bytes(data, length, at, out, n);
    if (at >= 0)
        out[*n] = '\0';
    return at;
}

int qnt_cmdproto_get_i4(const char* data, int length, int at, int32_t* out)
{
    return at < 0 ? at : qnt_get_i4(data, length, at, out);
}

// The shared steps of every receive function. decode returns 0 after the command's handler
// ran (its result in *handled) or a decoding error.
typedef int (*qnt_cmdproto_decode_fn)(qnt_conn_handle handle, const char* data, int length, int* handled);

int qnt_cmdproto_receive(qnt_conn_handle* current, qnt_conn_handle handle, const char* data, int length,
                         qnt_cmdproto_decode_fn decode, qnt_cmdproto_error_fn error)
{
    if (length <= 0 || !data)
        return 0;
    *current = handle;
    int handled = 0;
    int code = decode(handle, data, length, &handled);
    int result = handled;
    // A record cut short is dropped without a word: it can only come from a broken peer.
    if (code == QNT_E_TOO_SHORT)
        result = 0;
    else if (code < 0)
        result = error(handle, code);
    *current = qnt_conn_handle{};
    return result;
}

// --- Monitor protocol, console side.

const qnt_monproto_console_handlers* g_qnt_console_handlers = nullptr;
qnt_conn_handle g_qnt_console_sender{};
double g_qnt_console_recv_login = 0;
double g_qnt_console_recv_command = 0;
double g_qnt_console_recv_list = 0;
double g_qnt_console_send_login_result = 0;
double g_qnt_console_send_output = 0;
double g_qnt_console_send_command_list = 0;

int qnt_console_default_error(qnt_conn_handle handle, int)
{
    char peer[64];
    qnt_log("monitor:recv error. from %s\n", qnt_cmdproto_peer(handle, peer, sizeof(peer)));
    return 0;
}

int qnt_console_decode(qnt_conn_handle handle, const char* data, int length, int* handled)
{
    const qnt_monproto_console_handlers* h = g_qnt_console_handlers;
    switch (static_cast<unsigned char>(data[0])) {
    case QNT_MON_LOGIN: {
        int n = 0;
        int at = qnt_cmdproto_get_text(data, length, 1, g_qnt_cmdproto_password, QNT_MON_PASSWORD_MAX, &n);
        if (at < 0)
            return at;
        g_qnt_console_recv_login += 1;
        *handled = h && h->login ? h->login(handle, g_qnt_cmdproto_password, n) : 0;
        return QNT_OK;
    }
    case QNT_MON_COMMAND: {
        int32_t request_id = 0;
        int n = 0;
        int at = qnt_cmdproto_get_i4(data, length, 1, &request_id);
        at = qnt_cmdproto_get_text(data, length, at, g_qnt_cmdproto_line, QNT_MON_LINE_MAX, &n);
        if (at < 0)
            return at;
        g_qnt_console_recv_command += 1;
        *handled = h && h->command ? h->command(handle, request_id, g_qnt_cmdproto_line, n) : 0;
        return QNT_OK;
    }
    case QNT_MON_LIST:
        g_qnt_console_recv_list += 1;
        *handled = h && h->list ? h->list(handle) : 0;
        return QNT_OK;
    default:
        return QNT_E_GENERATOR_COMMAND;
    }
}

// --- Monitor protocol, client side.

const qnt_monproto_client_handlers* g_qnt_client_handlers = nullptr;
qnt_conn_handle g_qnt_client_sender{};
double g_qnt_client_recv_login_result = 0;
double g_qnt_client_recv_output = 0;
double g_qnt_client_recv_command_list = 0;
double g_qnt_client_send_login = 0;
double g_qnt_client_send_command = 0;
double g_qnt_client_send_list = 0;

int qnt_client_default_error(qnt_conn_handle handle, int)
{
    char peer[64];
    qnt_log("monitor:cannot receive data from %s\n", qnt_cmdproto_peer(handle, peer, sizeof(peer)));
    return 0;
}

int qnt_client_decode_list(const char* data, int length, qnt_monproto_command_list* list)
{
    int at = qnt_cmdproto_get_i4(data, length, 1, &list->command_count);
    if (at < 0)
        return at;
    list->name_count = QNT_MON_LIST_MAX;
    at = qnt_get_string_array(data, length, at, &list->names[0][0], &list->name_count, QNT_MON_NAME_SIZE);
    if (at < 0)
        return at;
    list->arg_count_count = QNT_MON_LIST_MAX;
    at = qnt_get_i4_array(data, length, at, list->arg_counts, &list->arg_count_count);
    if (at < 0)
        return at;
    list->help_count = QNT_MON_LIST_MAX;
    return qnt_get_string_array(data, length, at, &list->helps[0][0], &list->help_count, QNT_MON_HELP_SIZE);
}

int qnt_client_decode(qnt_conn_handle handle, const char* data, int length, int* handled)
{
    const qnt_monproto_client_handlers* h = g_qnt_client_handlers;
    switch (static_cast<unsigned char>(data[0])) {
    case QNT_MON_LOGIN_RESULT: {
        int32_t result = 0;
        int at = qnt_cmdproto_get_i4(data, length, 1, &result);
        if (at < 0)
            return at;
        g_qnt_client_recv_login_result += 1;
        *handled = h && h->login_result ? h->login_result(handle, result) : 0;
        return QNT_OK;
    }
    case QNT_MON_OUTPUT: {
        int32_t request_id = 0;
        int32_t result = 0;
        int32_t flag = 0;
        int n = 0;
        int at = qnt_cmdproto_get_i4(data, length, 1, &request_id);
        at = qnt_cmdproto_get_i4(data, length, at, &result);
        at = qnt_cmdproto_get_i4(data, length, at, &flag);
        at = qnt_cmdproto_get_text(data, length, at, g_qnt_cmdproto_output, QNT_MON_OUTPUT_MAX, &n);
        if (at < 0)
            return at;
        g_qnt_client_recv_output += 1;
        *handled = h && h->output ? h->output(handle, request_id, result, flag, g_qnt_cmdproto_output, n) : 0;
        return QNT_OK;
    }
    case QNT_MON_COMMAND_LIST: {
        int at = qnt_client_decode_list(data, length, &g_qnt_cmdproto_list);
        if (at < 0)
            return at;
        g_qnt_client_recv_command_list += 1;
        *handled = h && h->command_list ? h->command_list(handle, &g_qnt_cmdproto_list) : 0;
        return QNT_OK;
    }
    default:
        return QNT_E_GENERATOR_COMMAND;
    }
}

// --- Log protocol, writer side.

qnt_cmdproto_error_fn g_qnt_writer_error = nullptr;
qnt_conn_handle g_qnt_writer_sender{};
double g_qnt_writer_recv_open_result = 0;
double g_qnt_writer_send_open = 0;
double g_qnt_writer_send_log_id = 0;
double g_qnt_writer_send_log_data = 0;

int qnt_writer_default_error(qnt_conn_handle handle, int code)
{
    char peer[64];
    qnt_log("cannot receive data from. serial=%s, err=%d\n", qnt_cmdproto_peer(handle, peer, sizeof(peer)), code);
    return 0;
}

int qnt_writer_decode(qnt_conn_handle, const char* data, int length, int* handled)
{
    if (static_cast<unsigned char>(data[0]) != QNT_LOG_OPEN_RESULT)
        return QNT_E_GENERATOR_COMMAND;
    int32_t value = 0;
    int at = qnt_cmdproto_get_i4(data, length, 1, &value);
    if (at < 0)
        return at;
    g_qnt_writer_recv_open_result += 1;
    *handled = 0;
    return QNT_OK;
}

} // namespace

void qnt_monproto_console_set_handlers(const qnt_monproto_console_handlers* handlers)
{
    g_qnt_console_handlers = handlers;
}

int qnt_monproto_console_recv(qnt_conn_handle handle, const char* data, int length)
{
    const qnt_monproto_console_handlers* h = g_qnt_console_handlers;
    return qnt_cmdproto_receive(&g_qnt_console_sender, handle, data, length, qnt_console_decode,
                                h && h->error ? h->error : qnt_console_default_error);
}

int qnt_monproto_console_send_login_result(qnt_conn_handle handle, int32_t result)
{
    g_qnt_console_send_login_result += 1;
    constexpr int kSize = 1 + 4;
    int at = qnt_put_i1(g_qnt_cmdproto_send, 0, kSize, QNT_MON_LOGIN_RESULT);
    at = at < 0 ? at : qnt_put_i4(g_qnt_cmdproto_send, at, kSize, result);
    return qnt_cmdproto_finish(handle, at);
}

int qnt_monproto_console_send_output(qnt_conn_handle handle, int32_t request_id, int32_t result, int32_t flag,
                                     const char* text, int length)
{
    g_qnt_console_send_output += 1;
    int checked = qnt_cmdproto_check_text(text, length, QNT_MON_OUTPUT_MAX);
    if (checked < 0)
        return checked;
    constexpr int kSize = QNT_MON_RECORD_MAX;
    int at = qnt_put_i1(g_qnt_cmdproto_send, 0, kSize, QNT_MON_OUTPUT);
    at = at < 0 ? at : qnt_put_i4(g_qnt_cmdproto_send, at, kSize, request_id);
    at = at < 0 ? at : qnt_put_i4(g_qnt_cmdproto_send, at, kSize, result);
    at = at < 0 ? at : qnt_put_i4(g_qnt_cmdproto_send, at, kSize, flag);
    at = qnt_cmdproto_put_text(at, kSize, text, length);
    return qnt_cmdproto_finish(handle, at);
}

int qnt_monproto_console_send_command_list(qnt_conn_handle handle, int32_t command_count, const char* const* names,
                                           int name_count, const int32_t* arg_counts, int arg_count_count,
                                           const char* const* helps, int help_count)
{
    g_qnt_console_send_command_list += 1;
    if (name_count < 0 || arg_count_count < 0 || help_count < 0)
        return qnt_cmdproto_fail(QNT_E_INVALID_ARGUMENT);
    if (name_count > QNT_MON_LIST_MAX || arg_count_count > QNT_MON_LIST_MAX || help_count > QNT_MON_LIST_MAX)
        return qnt_cmdproto_fail(QNT_E_FULL);
    constexpr int kSize = QNT_MON_RECORD_MAX;
    int at = qnt_put_i1(g_qnt_cmdproto_send, 0, kSize, QNT_MON_COMMAND_LIST);
    at = at < 0 ? at : qnt_put_i4(g_qnt_cmdproto_send, at, kSize, command_count);
    at = at < 0 ? at : qnt_put_string_array(g_qnt_cmdproto_send, at, kSize, names, name_count, QNT_MON_NAME_SIZE);
    at = at < 0 ? at : qnt_put_i4_array(g_qnt_cmdproto_send, at, kSize, arg_counts, arg_count_count);
    at = at < 0 ? at : qnt_put_string_array(g_qnt_cmdproto_send, at, kSize, helps, help_count, QNT_MON_HELP_SIZE);
    return qnt_cmdproto_finish(handle, at);
}

double qnt_monproto_console_recv_login_count(void)
{
    return g_qnt_console_recv_login;
}

double qnt_monproto_console_recv_command_count(void)
{
    return g_qnt_console_recv_command;
}

double qnt_monproto_console_recv_list_count(void)
{
    return g_qnt_console_recv_list;
}

double qnt_monproto_console_send_login_result_count(void)
{
    return g_qnt_console_send_login_result;
}

double qnt_monproto_console_send_output_count(void)
{
    return g_qnt_console_send_output;
}

double qnt_monproto_console_send_command_list_count(void)
{
    return g_qnt_console_send_command_list;
}

int qnt_monproto_console_version(uint32_t* signature)
{
    if (signature)
        *signature = QNT_MONPROTO_CONSOLE_SIGNATURE;
    return QNT_MONPROTO_VERSION;
}

qnt_conn_handle qnt_monproto_console_current_sender(void)
{
    return g_qnt_console_sender;
}

void qnt_monproto_client_set_handlers(const qnt_monproto_client_handlers* handlers)
{
    g_qnt_client_handlers = handlers;
}

int qnt_monproto_client_recv(qnt_conn_handle handle, const char* data, int length)
{
    const qnt_monproto_client_handlers* h = g_qnt_client_handlers;
    return qnt_cmdproto_receive(&g_qnt_client_sender, handle, data, length, qnt_client_decode,
                                h && h->error ? h->error : qnt_client_default_error);
}

int qnt_monproto_client_send_login(qnt_conn_handle handle, const char* password, int length)
{
    g_qnt_client_send_login += 1;
    int checked = qnt_cmdproto_check_text(password, length, QNT_MON_PASSWORD_MAX);
    if (checked < 0)
        return checked;
    constexpr int kSize = qnt_cmdproto_size(1, QNT_MON_PASSWORD_MAX);
    int at = qnt_put_i1(g_qnt_cmdproto_send, 0, kSize, QNT_MON_LOGIN);
    at = qnt_cmdproto_put_text(at, kSize, password, length);
    return qnt_cmdproto_finish(handle, at);
}

int qnt_monproto_client_send_command(qnt_conn_handle handle, int32_t request_id, const char* line, int length)
{
    g_qnt_client_send_command += 1;
    int checked = qnt_cmdproto_check_text(line, length, QNT_MON_LINE_MAX);
    if (checked < 0)
        return checked;
    constexpr int kSize = qnt_cmdproto_size(1 + 4, QNT_MON_LINE_MAX);
    int at = qnt_put_i1(g_qnt_cmdproto_send, 0, kSize, QNT_MON_COMMAND);
    at = at < 0 ? at : qnt_put_i4(g_qnt_cmdproto_send, at, kSize, request_id);
    at = qnt_cmdproto_put_text(at, kSize, line, length);
    return qnt_cmdproto_finish(handle, at);
}

int qnt_monproto_client_send_list(qnt_conn_handle handle)
{
    g_qnt_client_send_list += 1;
    return qnt_cmdproto_finish(handle, qnt_put_i1(g_qnt_cmdproto_send, 0, 1, QNT_MON_LIST));
}

double qnt_monproto_client_recv_login_result_count(void)
{
    return g_qnt_client_recv_login_result;
}

double qnt_monproto_client_recv_output_count(void)
{
    return g_qnt_client_recv_output;
}

double qnt_monproto_client_recv_command_list_count(void)
{
    return g_qnt_client_recv_command_list;
}

double qnt_monproto_client_send_login_count(void)
{
    return g_qnt_client_send_login;
}

double qnt_monproto_client_send_command_count(void)
{
    return g_qnt_client_send_command;
}

double qnt_monproto_client_send_list_count(void)
{
    return g_qnt_client_send_list;
}

int qnt_monproto_client_version(uint32_t* signature)
{
    if (signature)
        *signature = QNT_MONPROTO_CLIENT_SIGNATURE;
    return QNT_MONPROTO_VERSION;
}

qnt_conn_handle qnt_monproto_client_current_sender(void)
{
    return g_qnt_client_sender;
}

void qnt_logproto_writer_set_error_handler(qnt_cmdproto_error_fn handler)
{
    g_qnt_writer_error = handler;
}

int qnt_logproto_writer_recv(qnt_conn_handle handle, const char* data, int length)
{
    return qnt_cmdproto_receive(&g_qnt_writer_sender, handle, data, length, qnt_writer_decode,
                                g_qnt_writer_error ? g_qnt_writer_error : qnt_writer_default_error);
}

int qnt_logproto_writer_send_open(qnt_conn_handle handle, const void* first, int first_length, const void* second,
                                  int second_length)
{
    g_qnt_writer_send_open += 1;
    int checked = qnt_cmdproto_check_text(first, first_length, QNT_LOG_OPEN_FIRST_MAX);
    if (checked == QNT_OK)
        checked = qnt_cmdproto_check_text(second, second_length, QNT_LOG_OPEN_SECOND_MAX);
    if (checked < 0)
        return checked;
    constexpr int kSize = qnt_cmdproto_size(1 + 5 + QNT_LOG_OPEN_FIRST_MAX, QNT_LOG_OPEN_SECOND_MAX);
    int at = qnt_put_i1(g_qnt_cmdproto_send, 0, kSize, QNT_LOG_OPEN);
    at = qnt_cmdproto_put_text(at, kSize, first, first_length);
    at = qnt_cmdproto_put_text(at, kSize, second, second_length);
    return qnt_cmdproto_finish(handle, at);
}

int qnt_logproto_writer_send_log_id(qnt_conn_handle handle, int32_t log_id)
{
    g_qnt_writer_send_log_id += 1;
    constexpr int kSize = 1 + 4;
    int at = qnt_put_i1(g_qnt_cmdproto_send, 0, kSize, QNT_LOG_ID);
    at = at < 0 ? at : qnt_put_i4(g_qnt_cmdproto_send, at, kSize, log_id);
    return qnt_cmdproto_finish(handle, at);
}

int qnt_logproto_writer_send_log_data(qnt_conn_handle handle, const char* text, int length)
{
    g_qnt_writer_send_log_data += 1;
    int checked = qnt_cmdproto_check_text(text, length, QNT_LOG_DATA_MAX);
    if (checked < 0)
        return checked;
    constexpr int kSize = qnt_cmdproto_size(1, QNT_LOG_DATA_MAX);
    static_assert(kSize <= kQntCmdprotoSendSize, "the send buffer holds the largest record");
    int at = qnt_put_i1(g_qnt_cmdproto_send, 0, kSize, QNT_LOG_DATA);
    at = qnt_cmdproto_put_text(at, kSize, text, length);
    return qnt_cmdproto_finish(handle, at);
}

double qnt_logproto_writer_recv_open_result_count(void)
{
    return g_qnt_writer_recv_open_result;
}

double qnt_logproto_writer_send_open_count(void)
{
    return g_qnt_writer_send_open;
}

double qnt_logproto_writer_send_log_id_count(void)
{
    return g_qnt_writer_send_log_id;
}

double qnt_logproto_writer_send_log_data_count(void)
{
    return g_qnt_writer_send_log_data;
}

int qnt_logproto_writer_version(uint32_t* signature)
{
    if (signature)
        *signature = QNT_LOGPROTO_WRITER_SIGNATURE;
    return QNT_LOGPROTO_VERSION;
}

qnt_conn_handle qnt_logproto_writer_current_sender(void)
{
    return g_qnt_writer_sender;
}
