#include "client/net/transport/qnt_monclient.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_cmdproto.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_monitor.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_stats.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/qnt_taskgroup.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

constexpr uint32_t kQntMonclientInterval = 10000; // microseconds
constexpr int kQntMonclientRbufSize = 32768;
constexpr int kQntMonclientWbufSize = 1024;
constexpr int kQntMonclientTimeout = 600;
constexpr int kQntMonclientKeyLength = 16;

struct QntMonitorClient
{
    bool running;
    qnt_tcpcontext* context;
    int entry_array;
    qnt_taskgroup* group;
    qnt_taskcontext* task;
    qnt_monitor_output_fn output;
};

QntMonitorClient g_qnt_monclient{false, nullptr, -1, nullptr, nullptr, nullptr};

int qnt_monclient_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

qnt_monitor_client_entry* qnt_monclient_first(void)
{
    return g_qnt_monclient.entry_array < 0
               ? nullptr
               : static_cast<qnt_monitor_client_entry*>(qnt_get_array_object_top(g_qnt_monclient.entry_array));
}

qnt_monitor_client_entry* qnt_monclient_next(qnt_monitor_client_entry* entry)
{
    return static_cast<qnt_monitor_client_entry*>(qnt_get_array_object_next(g_qnt_monclient.entry_array, entry));
}

qnt_monitor_client_entry* qnt_monclient_find(int id)
{
    for (qnt_monitor_client_entry* entry = qnt_monclient_first(); entry; entry = qnt_monclient_next(entry)) {
        if (entry->id == id)
            return entry;
    }
    return nullptr;
}

// Entries whose connection has ended forget it, so that a stale handle is never kept.
int qnt_monclient_walk_task(qnt_taskcontext*, void*, int)
{
    for (qnt_monitor_client_entry* entry = qnt_monclient_first(); entry; entry = qnt_monclient_next(entry)) {
        if (entry->conn.conn && !qnt_conn_is_valid(entry->conn)) {
            qnt_conn_clear_handle(&entry->conn);
            entry->logged_in = 0;
        }
    }
    return 0;
}

const char* qnt_monclient_peer(qnt_conn_handle handle, char* buffer, int size)
{
    const char* text = qnt_conn_is_valid(handle) ? qnt_conn_get_remote_addr_string(handle.conn, buffer, size) : nullptr;
    return text ? text : "(unknown)";
}

int qnt_monclient_login_result(qnt_conn_handle handle, int32_t result)
{
    if (result != 0) {
        qnt_log("monitor: login fail(%d)\n", result);
        if (qnt_conn_is_valid(handle) && !handle.conn->closed)
            qnt_conn_close(handle);
        return 0;
    }
    qnt_log_verbose("monitor: login ok\n");
    return 0;
}

int qnt_monclient_output(qnt_conn_handle handle, int32_t request_id, int32_t result, int32_t, const char* text,
                         int length)
{
    for (qnt_monitor_client_entry* entry = qnt_monclient_first(); entry; entry = qnt_monclient_next(entry)) {
        if (qnt_conn_equal(entry->conn, handle) && g_qnt_monclient.output)
            g_qnt_monclient.output(entry->id, request_id, result, text, length);
    }
    return 0;
}

// The client never asks for a console's command list and offers none to its caller: a list
// that arrives anyway is decoded by the protocol, then ignored, and the connection carries on.
int qnt_monclient_command_list(qnt_conn_handle, const qnt_monproto_command_list*)
{
    return 0;
}

int qnt_monclient_recv_error(qnt_conn_handle handle, int)
{
    char peer[QNT_LISTING_ADDRESS_SIZE];
    qnt_log("monitor:cannot receive data from %s\n", qnt_monclient_peer(handle, peer, sizeof(peer)));
    return 0;
}

const qnt_monproto_client_handlers kQntMonclientHandlers = {
    qnt_monclient_login_result,
    qnt_monclient_output,
    qnt_monclient_command_list,
    qnt_monclient_recv_error,
};

void qnt_monclient_take_down(bool delete_task = true)
{
    if (g_qnt_monclient.context)
        qnt_tcpcontext_cleanup(g_qnt_monclient.context);
    if (g_qnt_monclient.entry_array >= 0)
        qnt_end_array(g_qnt_monclient.entry_array);
    if (g_qnt_monclient.task && delete_task)
        qnt_taskcontext_delete(g_qnt_monclient.task);
    if (g_qnt_monclient.group)
        qnt_taskgroup_cleanup(g_qnt_monclient.group);
    qnt_monproto_client_set_handlers(nullptr);
    g_qnt_monclient = QntMonitorClient{false, nullptr, -1, nullptr, nullptr, nullptr};
}

} // namespace

int qnt_monitor_client_init(int n)
{
    if (g_qnt_monclient.running)
        return qnt_monclient_fail(QNT_E_ALREADY_DONE);
    qnt_monitor_output_fn output = g_qnt_monclient.output;
    g_qnt_monclient.context =
        qnt_tcpcontext_create(0, nullptr, 0, n, kQntMonclientRbufSize, kQntMonclientWbufSize, kQntMonclientTimeout,
                              QNT_CIPHER_RIJNDAEL, kQntMonclientKeyLength, 1, 0, 0);
    if (!g_qnt_monclient.context) {
        int code = qnt_get_last_error();
        qnt_monclient_take_down();
        return qnt_monclient_fail(code < 0 ? code : QNT_E_NO_MEMORY);
    }
    int entries = n > 0 ? init_array(sizeof(qnt_monitor_client_entry), n, "monitor_a") : QNT_E_INVALID_ARGUMENT;
    if (entries < 0) {
        qnt_monclient_take_down();
        return qnt_monclient_fail(QNT_E_NEED_ARRAY);
    }
    g_qnt_monclient.entry_array = entries;
    g_qnt_monclient.group = qnt_taskgroup_create(kQntMonclientInterval, 0, 1, 0, 1, "monitorcli");
    if (!g_qnt_monclient.group) {
        qnt_monclient_take_down();
        return qnt_monclient_fail(QNT_E_TASKGROUP);
    }
    g_qnt_monclient.task =
        qnt_taskcontext_create(g_qnt_monclient.group, kQntMonclientInterval, 0, qnt_monclient_walk_task, nullptr, 0);
    if (!g_qnt_monclient.task) {
        qnt_monclient_take_down();
        return qnt_monclient_fail(QNT_E_TASKCONTEXT);
    }
    qnt_tcpcontext_set_conn_parser(g_qnt_monclient.context, qnt_parse_record, qnt_monproto_client_recv);
    qnt_monproto_client_set_handlers(&kQntMonclientHandlers);
    g_qnt_monclient.output = output;
    g_qnt_monclient.running = true;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_monitor_client_entry_init(qnt_monitor_client_entry* entry, int id, const char* host, int port,
                                   const char* password)
{
    if (!entry)
        return;
    std::memset(entry, 0, sizeof(*entry));
    entry->id = id;
    entry->port = static_cast<uint16_t>(port == 0 ? QNT_MONITOR_DEFAULT_PORT : port);
    qnt_strlcpy(entry->host, sizeof(entry->host), host ? host : "");
    qnt_strlcpy(entry->password, sizeof(entry->password), password ? password : "");
    entry->logged_in = 0;
}

int qnt_monitor_client_add(const qnt_monitor_client_entry* entry)
{
    if (!g_qnt_monclient.running)
        return qnt_monclient_fail(QNT_E_NOT_READY);
    if (!entry)
        return qnt_monclient_fail(QNT_E_INVALID_ARGUMENT);
    if (qnt_monclient_find(entry->id))
        return qnt_monclient_fail(QNT_E_ALREADY_DONE);
    auto* slot = static_cast<qnt_monitor_client_entry*>(qnt_alloc_array_object(g_qnt_monclient.entry_array));
    if (!slot) {
        int code = qnt_get_last_error();
        return qnt_monclient_fail(code < 0 ? code : QNT_E_FULL);
    }
    *slot = *entry;
    slot->host[sizeof(slot->host) - 1] = '\0';
    slot->password[sizeof(slot->password) - 1] = '\0';
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_monitor_client_remove(int id)
{
    qnt_monitor_client_entry* entry = qnt_monclient_find(id);
    if (!entry)
        return;
    if (qnt_conn_is_valid(entry->conn) && !entry->conn.conn->closed)
        qnt_conn_close(entry->conn);
    qnt_free_array_object(g_qnt_monclient.entry_array, entry);
}

int qnt_monitor_client_connect(int id)
{
    qnt_monitor_client_entry* entry = qnt_monclient_find(id);
    if (!entry)
        return QNT_OK;
    if (qnt_conn_is_valid(entry->conn) && !entry->conn.conn->closed)
        qnt_conn_close(entry->conn);
    entry->conn = qnt_tcpcontext_connect(g_qnt_monclient.context, entry->host, entry->port);
    entry->logged_in = 0;
    if (!qnt_conn_is_valid(entry->conn)) {
        int code = qnt_get_last_error();
        return code < 0 ? code : QNT_E_CONNECT;
    }
    return QNT_OK;
}

int qnt_monitor_client_close(int id)
{
    qnt_monitor_client_entry* entry = qnt_monclient_find(id);
    if (!entry)
        return qnt_monclient_fail(QNT_E_NOT_FOUND);
    qnt_conn_handle handle = entry->conn;
    qnt_conn_clear_handle(&entry->conn);
    entry->logged_in = 0;
    if (!qnt_conn_is_valid(handle))
        return qnt_monclient_fail(QNT_E_INVALID_ARGUMENT);
    if (!handle.conn->closed)
        qnt_conn_close(handle);
    int code = qnt_get_last_error();
    qnt_conn_free(handle.conn);
    qnt_set_last_error(code);
    return code;
}

int qnt_monitor_client_is_connected(int id)
{
    qnt_monitor_client_entry* entry = qnt_monclient_find(id);
    return entry && qnt_conn_is_valid(entry->conn) ? 1 : 0;
}

int qnt_monitor_client_send(int id, int request_id, const char* line)
{
    qnt_monitor_client_entry* entry = qnt_monclient_find(id);
    if (!entry)
        return qnt_monclient_fail(QNT_E_NOT_FOUND);
    if (!entry->logged_in) {
        int result = qnt_monproto_client_send_login(entry->conn, entry->password,
                                                    static_cast<int>(std::strlen(entry->password)));
        if (result < 0)
            return result;
        entry->logged_in = 1;
    }
    const char* text = line ? line : "";
    return qnt_monproto_client_send_command(entry->conn, request_id, text, static_cast<int>(std::strlen(text)));
}

int qnt_monitor_client_get_write_space(int id)
{
    qnt_monitor_client_entry* entry = qnt_monclient_find(id);
    if (!entry)
        return 0;
    int room = qnt_conn_writable(entry->conn);
    return room > 0 ? static_cast<uint16_t>(room) : 0;
}

void qnt_monitor_client_set_output_callback(qnt_monitor_output_fn callback)
{
    g_qnt_monclient.output = callback;
}

void qnt_monitor_client_finalize(void)
{
    qnt_monclient_take_down();
    qnt_monitor_end_commands();
}

int qnt_monitor_client_is_running(void)
{
    return g_qnt_monclient.running ? 1 : 0;
}

void qnt_monitor_client_forget(void)
{
    if (g_qnt_monclient.context)
        qnt_monitor_drop_context(g_qnt_monclient.context);
    g_qnt_monclient.context = nullptr;
    qnt_monclient_take_down(false);
}
