#include "client/net/transport/qnt_monitor.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_cmdproto.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_logwriter.h"
#include "client/net/transport/qnt_monclient.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_stats.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/qnt_taskgroup.h"
#include "client/net/transport/transport_error.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kQntMonitorInterval = 1000000; // microseconds
constexpr int kQntMonitorRbufSize = 1024;
constexpr int kQntMonitorWbufSize = 32768;
constexpr int kQntMonitorTimeout = 600;
constexpr int kQntMonitorKeyLength = 16;
constexpr int kQntMonitorStatusSize = QNT_MONITOR_NETSTAT_LIMIT + 1;
constexpr int kQntMonitorTextSize = QNT_MON_OUTPUT_MAX + 1;
constexpr char kQntMonitorDefaultAddress[] = "127.0.0.1";

// The per-connection state buffer of a console connection.
struct QntMonitorSession
{
    int logged_in;
    int32_t request_id;
};

struct QntMonitorConsole
{
    bool running;
    int port;
    qnt_tcpcontext* context;
    qnt_taskgroup* group;
    qnt_taskcontext* task;
    char password[QNT_MONITOR_PASSWORD_SIZE];
};

QntMonitorConsole g_qnt_console{};
// Empty: the loopback address.
char g_qnt_console_address[QNT_MONITOR_ADDRESS_SIZE] = "";
int g_qnt_command_array = -1;

// Replies are built here: single-threaded, and a handler never runs inside another.
char g_qnt_console_status[kQntMonitorStatusSize];
char g_qnt_console_text[kQntMonitorTextSize];

int qnt_console_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

int qnt_console_idle_task(qnt_taskcontext*, void*, int)
{
    return 0;
}

QntMonitorSession* qnt_console_session(qnt_conn_handle handle)
{
    if (!g_qnt_console.running || !qnt_conn_is_valid(handle) || handle.conn->ctx != g_qnt_console.context)
        return nullptr;
    int length = 0;
    char* state = qnt_conn_get_state_buffer(handle, &length);
    if (!state || length < static_cast<int>(sizeof(QntMonitorSession)))
        return nullptr;
    return reinterpret_cast<QntMonitorSession*>(state);
}

const char* qnt_console_peer(qnt_conn_handle handle, char* buffer, int size)
{
    const char* text = qnt_conn_is_valid(handle) ? qnt_conn_get_remote_addr_string(handle.conn, buffer, size) : nullptr;
    return text ? text : "(unknown)";
}

// A session that is being closed answers nothing more: records already on their way after a
// refused login are dropped.
bool qnt_console_closing(qnt_conn_handle handle)
{
    return !qnt_conn_is_valid(handle) || handle.conn->closed;
}

bool qnt_console_password_matches(const char* received, int length)
{
    int n = length < QNT_MON_PASSWORD_MAX ? length : QNT_MON_PASSWORD_MAX;
    int stored = static_cast<int>(std::strlen(g_qnt_console.password));
    return n == stored && std::memcmp(received, g_qnt_console.password, static_cast<size_t>(n)) == 0;
}

int qnt_console_login(qnt_conn_handle handle, const char* password, int length)
{
    QntMonitorSession* session = qnt_console_session(handle);
    if (!session || qnt_console_closing(handle))
        return 0;
    if (qnt_console_password_matches(password, length)) {
        session->logged_in = 1;
        return qnt_monproto_console_send_login_result(handle, 0);
    }
    char peer[QNT_LISTING_ADDRESS_SIZE];
    qnt_log("monitor: login refused, closing session from %s\n", qnt_console_peer(handle, peer, sizeof(peer)));
    qnt_monproto_console_send_login_result(handle, -1);
    // Closed rather than left open for another guess; the refusal is flushed first.
    qnt_conn_close(handle);
    return 0;
}

const qnt_monitor_command* qnt_console_find(const char* name)
{
    if (g_qnt_command_array < 0)
        return nullptr;
    for (auto* command = static_cast<qnt_monitor_command*>(qnt_get_array_object_top(g_qnt_command_array)); command;
         command = static_cast<qnt_monitor_command*>(qnt_get_array_object_next(g_qnt_command_array, command))) {
        if (std::strcmp(command->name, name) == 0)
            return command;
    }
    return nullptr;
}

// Splits the line in place at single spaces (two spaces make an empty word): the word count.
int qnt_console_split(char* line, char** words)
{
    int count = 0;
    char* word = line;
    while (count < QNT_MONITOR_MAX_WORDS) {
        words[count++] = word;
        char* space = std::strchr(word, ' ');
        if (!space)
            break;
        *space = '\0';
        word = space + 1;
    }
    return count;
}

bool qnt_console_authorized(QntMonitorSession* session)
{
    if (session->logged_in)
        return true;
    qnt_log("monitor:not authorized error.\n");
    return false;
}

int qnt_console_command(qnt_conn_handle handle, int32_t request_id, const char* text, int length)
{
    QntMonitorSession* session = qnt_console_session(handle);
    if (!session || qnt_console_closing(handle))
        return 0;
    if (!qnt_console_authorized(session))
        return -1;
    char line[QNT_MONITOR_LINE_SIZE];
    qnt_copy_bounded(line, sizeof(line), text, length);
    char* words[QNT_MONITOR_MAX_WORDS];
    int count = qnt_console_split(line, words);
    session->request_id = request_id;
    const qnt_monitor_command* command = qnt_console_find(words[0]);
    char reply[QNT_MONITOR_LINE_SIZE + 64];
    if (!command) {
        qnt_snprintf(reply, sizeof(reply), "monitor: cannot found monitor command '%s'", words[0]);
        qnt_monitor_reply(handle, -2, reply);
        return 0;
    }
    if (command->argc != QNT_MONITOR_ANY_ARGS && command->argc != count) {
        qnt_snprintf(reply, sizeof(reply), "'%s' expects %d args, but %d.", command->name, command->argc, count);
        qnt_monitor_reply(handle, -1, reply);
        return 0;
    }
    return command->handler ? command->handler(handle, count, words) : 0;
}

int qnt_console_list(qnt_conn_handle handle)
{
    QntMonitorSession* session = qnt_console_session(handle);
    if (!session || qnt_console_closing(handle))
        return 0;
    if (!qnt_console_authorized(session))
        return -1;
    const qnt_monitor_command* commands[QNT_MONITOR_COMMANDS];
    int count = qnt_monitor_get_commands(commands, QNT_MONITOR_COMMANDS);
    const char* names[QNT_MONITOR_COMMANDS];
    const char* helps[QNT_MONITOR_COMMANDS];
    int32_t counts[QNT_MONITOR_COMMANDS];
    for (int i = 0; i < count; ++i) {
        names[i] = commands[i]->name;
        helps[i] = commands[i]->help;
        counts[i] = commands[i]->argc;
    }
    int result = qnt_monproto_console_send_command_list(handle, count, names, count, counts, count, helps, count);
    if (result < 0)
        qnt_log("monitor: parser returns %d\n", result);
    return 0;
}

int qnt_console_recv_error(qnt_conn_handle handle, int)
{
    char peer[QNT_LISTING_ADDRESS_SIZE];
    qnt_log("monitor:recv error. from %s\n", qnt_console_peer(handle, peer, sizeof(peer)));
    return 0;
}

const qnt_monproto_console_handlers kQntConsoleHandlers = {
    qnt_console_login,
    qnt_console_command,
    qnt_console_list,
    qnt_console_recv_error,
};

// At the library's end the task may already be gone with its group's array; the group's
// cleanup checks for itself.
void qnt_console_take_down(bool delete_task = true)
{
    if (g_qnt_console.context)
        qnt_tcpcontext_cleanup(g_qnt_console.context);
    if (g_qnt_console.task && delete_task)
        qnt_taskcontext_delete(g_qnt_console.task);
    if (g_qnt_console.group)
        qnt_taskgroup_cleanup(g_qnt_console.group);
    qnt_monproto_console_set_handlers(nullptr);
    std::memset(&g_qnt_console, 0, sizeof(g_qnt_console));
}

// The built-in commands.

int qnt_console_netstat(qnt_conn_handle handle, int, char**)
{
    if (qnt_list_connections(g_qnt_console_status, sizeof(g_qnt_console_status)) < 0) {
        char text[64];
        qnt_snprintf(text, sizeof(text), "netstat buffer full: %d", QNT_MONITOR_NETSTAT_LIMIT);
        qnt_monitor_reply(handle, -2, text);
        return 0;
    }
    qnt_escape_string(g_qnt_console_text, sizeof(g_qnt_console_text), g_qnt_console_status,
                      static_cast<int>(std::strlen(g_qnt_console_status)));
    qnt_monitor_reply(handle, 0, g_qnt_console_text);
    return 0;
}

int qnt_console_netinfo(qnt_conn_handle handle, int, char**)
{
    int position = 0;
    g_qnt_console_text[0] = '\0';
    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    for (int i = 0; i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        if (!conn)
            continue;
        char local[QNT_LISTING_ADDRESS_SIZE];
        char remote[QNT_LISTING_ADDRESS_SIZE];
        const char* local_text = qnt_conn_get_local_addr_string(conn, local, sizeof(local));
        const char* remote_text = qnt_conn_get_remote_addr_string(conn, remote, sizeof(remote));
        int n = qnt_snprintf(g_qnt_console_text + position, sizeof(g_qnt_console_text) - position,
                             "%d %d %d %d %d %s %s %d ", qnt_tcpcontext_has_circ(conn->ctx), qnt_sbuf_len(&conn->rbuf),
                             qnt_sbuf_len(&conn->wbuf), qnt_sbuf_len(&conn->erbuf), qnt_sbuf_len(&conn->ewbuf),
                             local_text ? local_text : "", remote_text ? remote_text : "",
                             static_cast<int>(qnt_now() - conn->last_access));
        if (n < 0) {
            // Whole groups only.
            g_qnt_console_text[position] = '\0';
            break;
        }
        position += n;
    }
    qnt_conn_walk_end(&walk);
    qnt_monitor_reply(handle, 0, g_qnt_console_text);
    return 0;
}

int qnt_console_ping(qnt_conn_handle handle, int, char** words)
{
    qnt_monitor_reply(handle, 0, words[1]);
    return 0;
}

int qnt_console_suicide(qnt_conn_handle, int, char**)
{
    std::_Exit(0);
}

int qnt_console_prof(qnt_conn_handle handle, int, char**)
{
    int pid = qnt_fork();
    if (pid < 0) {
        qnt_log("monitor: fork() fail in prof.\n");
        qnt_monitor_reply(handle, -1, "fork failed");
        return 0;
    }
    if (pid == 0)
        std::_Exit(0);
    qnt_log_verbose("monitor: fork() success.\n");
    qnt_monitor_reply(handle, 0, "success.");
    return 0;
}

int qnt_console_get_conn(qnt_conn_handle handle, int, char**)
{
    int count = 0;
    qnt_tcpcontext_stat stat;
    qnt_tcpcontext* first = qnt_first_listening_context();
    if (first && qnt_tcpcontext_get_stat(first, &stat) == QNT_OK)
        count = stat.conn_count + stat.circ_count;
    char text[32];
    qnt_snprintf(text, sizeof(text), "%d", count);
    qnt_monitor_reply(handle, 0, text);
    return 0;
}

int qnt_console_get_port(qnt_conn_handle handle, int, char**)
{
    char text[32];
    qnt_snprintf(text, sizeof(text), "%d", qnt_listening_port(qnt_first_listening_context()));
    qnt_monitor_reply(handle, 0, text);
    return 0;
}

int qnt_console_get_pid(qnt_conn_handle handle, int, char**)
{
    char text[32];
    qnt_snprintf(text, sizeof(text), "%d", qnt_osdep_value());
    qnt_monitor_reply(handle, 0, text);
    return 0;
}

struct QntBuiltinCommand
{
    const char* name;
    int argc;
    qnt_monitor_command_fn handler;
    const char* help;
};

const QntBuiltinCommand kQntBuiltinCommands[] = {
    {"netstat", 1, qnt_console_netstat, "display QNT netword status."},
    {"netinfo", 1, qnt_console_netinfo, "display QNT netword status numbers."},
    {"ping", 2, qnt_console_ping, "usage: ping [tick_int]\nreply pong"},
    {"suicide", 1, qnt_console_suicide, "kill process immediatry\n"},
    {"prof", 1, qnt_console_prof, "output profile file(gmon.out)"},
    {"get_conn", 1, qnt_console_get_conn, "display count of connection and circit."},
    {"get_port", 1, qnt_console_get_port, "display a port of qnt."},
    {"get_pid", 1, qnt_console_get_pid, "display pid."},
};

} // namespace

int qnt_monitor_set_address(const char* address)
{
    if (!address || !*address) {
        g_qnt_console_address[0] = '\0';
        return QNT_OK;
    }
    if (qnt_strnlen(address, QNT_MONITOR_ADDRESS_SIZE) < 0)
        return qnt_console_fail(QNT_E_NAME_TOO_LONG);
    qnt_strlcpy(g_qnt_console_address, sizeof(g_qnt_console_address), address);
    return QNT_OK;
}

const char* qnt_monitor_get_address(void)
{
    return g_qnt_console_address[0] ? g_qnt_console_address : kQntMonitorDefaultAddress;
}

int qnt_monitor_init(int port, int limit, const char* password)
{
    if (g_qnt_console.running)
        return qnt_console_fail(QNT_E_ALREADY_DONE);
    if (!password || !*password) {
        qnt_log("monitor: refusing to start without a password\n");
        return qnt_console_fail(QNT_E_INVALID_ARGUMENT);
    }
    g_qnt_console.port = QNT_MONITOR_DEFAULT_PORT;
    qnt_strlcpy(g_qnt_console.password, sizeof(g_qnt_console.password), password);
    if (port != 0)
        g_qnt_console.port = port;

    g_qnt_console.group = qnt_taskgroup_create(kQntMonitorInterval, 0, 1, 0, 1, "monitor");
    if (!g_qnt_console.group) {
        qnt_console_take_down();
        return qnt_console_fail(QNT_E_TASKGROUP);
    }
    g_qnt_console.task =
        qnt_taskcontext_create(g_qnt_console.group, kQntMonitorInterval, 0, qnt_console_idle_task, nullptr, 0);
    if (!g_qnt_console.task) {
        qnt_console_take_down();
        return qnt_console_fail(QNT_E_TASKCONTEXT);
    }
    g_qnt_console.context =
        qnt_tcpcontext_create(1, qnt_monitor_get_address(), g_qnt_console.port, limit, kQntMonitorRbufSize,
                              kQntMonitorWbufSize, kQntMonitorTimeout, QNT_CIPHER_RIJNDAEL, kQntMonitorKeyLength, 0, 0,
                              static_cast<int>(sizeof(QntMonitorSession)));
    if (!g_qnt_console.context) {
        int code = qnt_get_last_error();
        qnt_console_take_down();
        return qnt_console_fail(code < 0 ? code : QNT_E_GENERIC);
    }
    qnt_tcpcontext_set_conn_acceptwatcher(g_qnt_console.context, qnt_monitor_on_accept);
    qnt_tcpcontext_set_conn_parser(g_qnt_console.context, qnt_parse_record, qnt_monproto_console_recv);
    qnt_monproto_console_set_handlers(&kQntConsoleHandlers);

    if (g_qnt_command_array < 0) {
        qnt_log_verbose("monitor: init monitor command\n");
        int index = init_array(sizeof(qnt_monitor_command), QNT_MONITOR_COMMANDS, "command_mi");
        if (index < 0) {
            qnt_console_take_down();
            return qnt_console_fail(QNT_E_NEED_ARRAY);
        }
        g_qnt_command_array = index;
    }
    g_qnt_console.running = true;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_monitor_add_command(const char* name, int argc, qnt_monitor_command_fn handler, const char* help)
{
    if (g_qnt_command_array < 0)
        return qnt_console_fail(QNT_E_GENERIC);
    char cut[QNT_MONITOR_NAME_SIZE];
    qnt_strlcpy(cut, sizeof(cut), name ? name : "");
    if (qnt_console_find(cut))
        return qnt_console_fail(QNT_E_ALREADY_DONE);
    auto* command = static_cast<qnt_monitor_command*>(qnt_alloc_array_object(g_qnt_command_array));
    if (!command)
        return qnt_console_fail(QNT_E_FULL);
    std::memcpy(command->name, cut, sizeof(cut));
    command->argc = argc;
    command->handler = handler;
    qnt_strlcpy(command->help, sizeof(command->help), help ? help : "");
    qnt_log_verbose("monitor: monitor command '%s' added.\n", command->name);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_monitor_add_default_commands(void)
{
    int result = QNT_OK;
    for (const QntBuiltinCommand& builtin : kQntBuiltinCommands) {
        if (qnt_monitor_add_command(builtin.name, builtin.argc, builtin.handler, builtin.help) < 0)
            result = -1;
    }
    return result;
}

int qnt_monitor_reply(qnt_conn_handle handle, int result, const char* text)
{
    QntMonitorSession* session = qnt_console_session(handle);
    if (!session)
        return 0;
    const char* shown = text ? text : "";
    int written = qnt_monproto_console_send_output(handle, session->request_id, result, 1, shown,
                                                   static_cast<int>(std::strlen(shown)));
    if (written < 0)
        qnt_log("monitor: parser returns %d\n", written);
    return written;
}

void qnt_monitor_finalize(void)
{
    qnt_console_take_down();
}

int qnt_monitor_on_accept(qnt_conn_handle handle)
{
    int length = 0;
    char* state = qnt_conn_get_state_buffer(handle, &length);
    if (state && length >= static_cast<int>(sizeof(QntMonitorSession))) {
        auto* session = reinterpret_cast<QntMonitorSession*>(state);
        session->logged_in = 0;
        session->request_id = -1;
    }
    char peer[QNT_LISTING_ADDRESS_SIZE];
    qnt_log_verbose("monitor: accepted new session from %s\n", qnt_console_peer(handle, peer, sizeof(peer)));
    return 0;
}

int qnt_monitor_is_running(void)
{
    return g_qnt_console.running ? 1 : 0;
}

qnt_tcpcontext* qnt_monitor_get_context(void)
{
    return g_qnt_console.running ? g_qnt_console.context : nullptr;
}

int qnt_monitor_get_commands(const qnt_monitor_command** commands, int capacity)
{
    if (g_qnt_command_array < 0 || !commands)
        return 0;
    int count = 0;
    for (auto* command = static_cast<qnt_monitor_command*>(qnt_get_array_object_top(g_qnt_command_array));
         command && count < capacity;
         command = static_cast<qnt_monitor_command*>(qnt_get_array_object_next(g_qnt_command_array, command)))
        commands[count++] = command;
    return count;
}

void qnt_monitor_end_commands(void)
{
    if (g_qnt_command_array >= 0)
        qnt_end_array(g_qnt_command_array);
    g_qnt_command_array = -1;
}

void qnt_monitor_drop_context(qnt_tcpcontext* context)
{
    // Without the context table the context and its connections' links to it are gone.
    if (!context || qnt_tcpcontext_array_index() < 0)
        return;
    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    for (int i = 0; i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        if (conn && conn->ctx == context)
            qnt_conn_free(conn);
    }
    qnt_conn_walk_end(&walk);
    qnt_tcpcontext_cleanup(context);
}

int qnt_monitor_runtime_start(void)
{
    return QNT_OK;
}

int qnt_monitor_runtime_end(void)
{
    // The tables these live in end right after this; only sockets would outlive them.
    if (g_qnt_console.context)
        qnt_monitor_drop_context(g_qnt_console.context);
    g_qnt_console.context = nullptr;
    qnt_console_take_down(false);
    qnt_monitor_end_commands();
    qnt_monitor_client_forget();
    qnt_logwriter_forget();
    return QNT_OK;
}
