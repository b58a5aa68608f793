#include "client/net/transport/qnt_switch.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_config.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_search.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/qnt_taskgroup.h"
#include "client/net/transport/qnt_vec.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

constexpr int kQntSwitchBuckets = 4096;
constexpr int kQntSwitchPortText = 20;

// The line reader's callback has no argument of its own; reads do not nest.
qnt_switchtable_load* g_qnt_switchtable_load = nullptr;

int qnt_switch_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

qnt_switchcontext* qnt_switch_of(const conn_t* conn)
{
    return static_cast<qnt_switchcontext*>(conn->switch_record);
}

// A decimal port from 1 to 65535 and nothing else, or -1.
int qnt_switch_parse_port(const char* text)
{
    if (!text[0])
        return -1;
    int port = 0;
    for (const char* at = text; *at; ++at) {
        if (*at < '0' || *at > '9')
            return -1;
        port = port * 10 + (*at - '0');
        if (port > 65535)
            return -1;
    }
    return port > 0 ? port : -1;
}

int qnt_switchtable_line_cb(const char* path, int line, const char* text)
{
    return qnt_switchtable_read_line(g_qnt_switchtable_load, path, line, text);
}

bool qnt_switch_online(const switchent_t* entry)
{
    return entry && entry->state == QNT_SWITCH_ONLINE && qnt_conn_is_valid(entry->conn);
}

switchent_t* qnt_switch_entry_by_port(const qnt_switchcontext* sw, int port)
{
    for (auto* entry = static_cast<switchent_t*>(qnt_get_array_object_top(sw->entry_array)); entry;
         entry = static_cast<switchent_t*>(qnt_get_array_object_next(sw->entry_array, entry))) {
        if (entry->port == port)
            return entry;
    }
    return nullptr;
}

switchent_t* qnt_switch_entry_by_link(const qnt_switchcontext* sw, qnt_conn_handle link)
{
    for (auto* entry = static_cast<switchent_t*>(qnt_get_array_object_top(sw->entry_array)); entry;
         entry = static_cast<switchent_t*>(qnt_get_array_object_next(sw->entry_array, entry))) {
        if (entry->state != QNT_SWITCH_OFFLINE && qnt_conn_equal(entry->conn, link))
            return entry;
    }
    return nullptr;
}

// The front-end client the address fields name: a live client of this switch that still has
// those addresses.
conn_t* qnt_switch_find_client(const qnt_switchcontext* sw, const void* record, const qnt_vec_addr* addr)
{
    conn_t* client = qnt_vec_find_conn(sw->clients, addr);
    if (!client || client->ctx != sw->frontend || client->switch_record != record)
        return nullptr;
    return client;
}

// Deletes the client's entry, only when it still names this client.
void qnt_switch_forget(const qnt_switchcontext* sw, conn_t* client)
{
    qnt_vec_addr addr;
    if (qnt_vec_addr_of(client, &addr) < 0)
        return;
    int keys[4];
    qnt_vec_addr_keys(&addr, keys);
    if (qnt_int4_search_find(sw->clients, keys[0], keys[1], keys[2], keys[3]) == client)
        qnt_int4_search_delete(sw->clients, keys[0], keys[1], keys[2], keys[3]);
}

// Closes a client that a back end has let go or that lost its back end: that back end is not
// told again by the close watcher.
void qnt_switch_drop(const qnt_switchcontext* sw, conn_t* client, const switchent_t* gone)
{
    if (!client->closed)
        qnt_conn_close(qnt_conn_handle_of(client));
    qnt_switch_forget(sw, client);
    if (client->switch_backend == gone)
        client->switch_backend = nullptr;
    if (client->switch_target == gone)
        client->switch_target = nullptr;
}

int qnt_switch_send(const switchent_t* entry, const qnt_vec_addr* addr, int command, const qnt_vec_part* parts,
                    int count, int piece)
{
    if (!entry)
        return qnt_switch_fail(QNT_E_INVALID_ARGUMENT);
    return qnt_vec_send(entry->conn, addr, command, parts, count, piece);
}

int qnt_switch_send_empty(const switchent_t* entry, const qnt_vec_addr* addr, int command)
{
    return qnt_switch_send(entry, addr, command, nullptr, 0, QNT_VEC_PIECE);
}

// One piece of a client's queue to its back end as DATA, removed once it is sent: the bytes
// sent (0 for an empty queue) or the write's error.
int qnt_switch_send_piece(conn_t* client, qnt_sbuf* queue)
{
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(queue, &data, &available);
    if (available <= 0)
        return 0;
    qnt_vec_addr addr;
    int result = qnt_vec_addr_of(client, &addr);
    if (result < 0)
        return result;
    qnt_vec_part part = {data, available < QNT_VEC_PIECE ? available : QNT_VEC_PIECE};
    result = qnt_switch_send(client->switch_backend, &addr, QNT_VEC_DATA, &part, 1, QNT_VEC_PIECE);
    if (result < 0)
        return result;
    qnt_sbuf_shrink(queue, nullptr, part.length);
    return part.length;
}

// Command 3 from the client's back end.
void qnt_switch_request(const qnt_switchcontext* sw, switchent_t* origin, conn_t* client, const qnt_vec_header* header,
                        const char* payload)
{
    if (header->length < QNT_VEC_SWITCH_HEAD || client->switching)
        return;
    const auto* head = reinterpret_cast<const unsigned char*>(payload);
    int target_port = qnt_get_u16_be(head);
    uint32_t state_length = qnt_get_u32_be(head + 2);
    uint32_t data_length = qnt_get_u32_be(head + 6);
    if (static_cast<int64_t>(QNT_VEC_SWITCH_HEAD) + state_length + data_length != header->length)
        return;
    client->switching = 1;
    switchent_t* target = qnt_switch_entry_by_port(sw, target_port);
    int result = QNT_VEC_SWITCH_NO_TARGET;
    if (target) {
        client->switch_target = target;
        result = QNT_VEC_SWITCH_TARGET_OFFLINE;
        if (qnt_switch_online(target)) {
            unsigned char move[QNT_VEC_SWITCH_HEAD];
            std::memcpy(move, head, QNT_VEC_SWITCH_HEAD);
            qnt_put_u16_be(move, origin->port);
            if (qnt_vec_send_with_head(target->conn, &header->addr, QNT_VEC_SWITCH, move, QNT_VEC_SWITCH_HEAD,
                                       payload + QNT_VEC_SWITCH_HEAD,
                                       static_cast<int>(state_length + data_length)) >= 0)
                return;
        }
    }
    unsigned char reply[QNT_VEC_RESULT_HEAD];
    qnt_vec_put_result(reply, result, target_port, data_length);
    qnt_vec_send_with_head(origin->conn, &header->addr, QNT_VEC_SWITCH_RESULT_FORWARD, reply, QNT_VEC_RESULT_HEAD,
                           payload + QNT_VEC_SWITCH_HEAD + state_length, static_cast<int>(data_length));
}

// Command 5 from the back end the client is being moved to: the outcome goes to its origin.
void qnt_switch_result(const qnt_switchcontext* sw, switchent_t* target, conn_t* client, const qnt_vec_header* header,
                       const char* payload)
{
    if (header->length < QNT_VEC_RESULT_HEAD || !client->switching || client->switch_target != target)
        return;
    const auto* head = reinterpret_cast<const unsigned char*>(payload);
    uint32_t data_length = qnt_get_u32_be(head + 4);
    if (static_cast<int64_t>(QNT_VEC_RESULT_HEAD) + data_length > header->length)
        return;
    switchent_t* origin = qnt_switch_entry_by_port(sw, qnt_get_u16_be(head + 2));
    if (!origin || origin != client->switch_backend)
        return;
    unsigned char reply[QNT_VEC_RESULT_HEAD];
    qnt_vec_put_result(reply, qnt_get_u16_be(head), target->port, data_length);
    qnt_vec_send_with_head(origin->conn, &header->addr, QNT_VEC_SWITCH_RESULT_FORWARD, reply, QNT_VEC_RESULT_HEAD,
                           payload + QNT_VEC_RESULT_HEAD, static_cast<int>(data_length));
}

// Command 7 from the client's back end: the client moves on (result 0) or stays.
void qnt_switch_finish(const qnt_switchcontext* sw, switchent_t* origin, conn_t* client, const qnt_vec_header* header,
                       const char* payload)
{
    if (header->length < QNT_VEC_RESULT_HEAD)
        return;
    const auto* head = reinterpret_cast<const unsigned char*>(payload);
    int result = qnt_get_u16_be(head);
    uint32_t data_length = qnt_get_u32_be(head + 4);
    if (static_cast<int64_t>(QNT_VEC_RESULT_HEAD) + data_length != header->length)
        return;
    switchent_t* target = qnt_switch_entry_by_port(sw, qnt_get_u16_be(head + 2));
    // Only the back end that took the client in may have it.
    bool moves = result == QNT_VEC_SWITCH_OK && target && target == client->switch_target && qnt_switch_online(target);
    switchent_t* arrival = client->switch_target;
    client->switching = 0;
    client->switch_target = nullptr;
    if (!moves) {
        if (result == QNT_VEC_SWITCH_OK) {
            // The origin has let the client go and no back end takes it: it ends here, and a
            // target that made a circuit for it is told.
            if (arrival)
                qnt_switch_send_empty(arrival, &header->addr, QNT_VEC_CLOSE);
            qnt_switch_drop(sw, client, origin);
        }
        return;
    }
    client->switch_backend = target;
    unsigned char done[QNT_VEC_DONE_HEAD];
    qnt_put_u16_be(done, origin->port);
    qnt_put_u32_be(done + 2, data_length);
    qnt_vec_send_with_head(target->conn, &header->addr, QNT_VEC_SWITCH_DONE, done, QNT_VEC_DONE_HEAD,
                           payload + QNT_VEC_RESULT_HEAD, static_cast<int>(data_length));
}

void qnt_switch_dispatch(const qnt_switchcontext* sw, const void* record, switchent_t* sender,
                         const qnt_vec_header* header, const char* payload)
{
    conn_t* client = qnt_switch_find_client(sw, record, &header->addr);
    if (!client)
        return;
    // A back end speaks for the clients placed on it; the one a client is moving to may also
    // write to it and close it.
    bool current = client->switch_backend == sender;
    bool arriving = client->switching && client->switch_target == sender;
    switch (header->command) {
    case QNT_VEC_DATA:
        if (!current && !arriving)
            return;
        if (qnt_conn_write(qnt_conn_handle_of(client), payload, header->length) < 0) {
            qnt_switch_drop(sw, client, sender);
            qnt_switch_send_empty(sender, &header->addr, QNT_VEC_CLOSE);
        }
        return;
    case QNT_VEC_CLOSE:
        if (current || arriving)
            qnt_switch_drop(sw, client, sender);
        return;
    case QNT_VEC_SWITCH_REQUEST:
        if (current)
            qnt_switch_request(sw, sender, client, header, payload);
        return;
    case QNT_VEC_SWITCH_RESULT:
        if (arriving)
            qnt_switch_result(sw, sender, client, header, payload);
        return;
    case QNT_VEC_SWITCH_FINISH:
        if (current)
            qnt_switch_finish(sw, sender, client, header, payload);
        return;
    case QNT_VEC_SWITCH_DATA:
        if (current && client->switching && qnt_sbuf_push(&client->switch_queue, payload, header->length) < 0)
            qnt_switch_drop(sw, client, nullptr);
        return;
    default:
        return;
    }
}

int qnt_switch_backend_closewatcher(qnt_conn_handle, int)
{
    return QNT_OK;
}

// The entry's step of the back-end task.
void qnt_switch_step_entry(const qnt_switchcontext* sw, switchent_t* entry)
{
    char address[48];
    qnt_ipv4_to_string(entry->address, entry->address_len, address, sizeof(address));
    if ((entry->state == QNT_SWITCH_CONNECTING || entry->state == QNT_SWITCH_ONLINE) &&
        !qnt_conn_is_valid(entry->conn)) {
        qnt_log("sw: Server offline (server:%d)\n", entry->port);
        entry->state = QNT_SWITCH_OFFLINE;
        entry->retry = qnt_now() + QNT_SWITCH_RETRY_SECONDS;
        qnt_conn_walk walk;
        qnt_conn_walk_begin(&walk);
        for (int i = 0; i < walk.count; ++i) {
            conn_t* client = qnt_conn_walk_get(&walk, i);
            if (!client || client->ctx != sw->frontend || client->switch_backend != entry)
                continue;
            char text[64];
            const char* remote = qnt_conn_get_remote_addr_string(client, text, sizeof(text));
            qnt_log_verbose("sw: close frontend(%s) caused by backend server down.\n", remote ? remote : "");
            qnt_switch_drop(sw, client, entry);
        }
        qnt_conn_walk_end(&walk);
        return;
    }
    switch (entry->state) {
    case QNT_SWITCH_NOT_CONNECTED: {
        // Only IPv4 back ends are connected; another address would be looked up as a name.
        if (entry->address_len != 4)
            break;
        qnt_log("sw: try connect %s\n", address);
        qnt_conn_handle conn = qnt_tcpcontext_connect(sw->backend, address, entry->port);
        if (qnt_conn_is_valid(conn)) {
            entry->conn = conn;
            entry->state = QNT_SWITCH_CONNECTING;
            entry->counter = 0;
        }
        break;
    }
    case QNT_SWITCH_CONNECTING:
        if (qnt_conn_writable(entry->conn) > 0) {
            entry->state = QNT_SWITCH_ONLINE;
            qnt_log("sw: Server online (server:%d)\n", entry->port);
        } else if (entry->counter >= QNT_SWITCH_CONNECT_POLLS && !entry->conn.conn->closed) {
            qnt_conn_close(entry->conn);
        }
        entry->counter += 1;
        break;
    case QNT_SWITCH_OFFLINE:
        if (qnt_now() >= entry->retry)
            entry->state = QNT_SWITCH_NOT_CONNECTED;
        break;
    default:
        break;
    }
}

// Gives back the side queues taken from "rejectbuf" and unties every connection from the switch.
void qnt_switch_detach(qnt_switchcontext* sw)
{
    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    for (int i = 0; i < walk.count; ++i) {
        conn_t* conn = qnt_conn_walk_get(&walk, i);
        if (!conn || conn->switch_record != sw)
            continue;
        qnt_sbuf_free(&conn->switch_queue);
        conn->switch_record = nullptr;
        conn->switch_backend = nullptr;
        conn->switch_target = nullptr;
        conn->switching = 0;
    }
    qnt_conn_walk_end(&walk);
    qnt_tcpcontext* contexts[2] = {sw->frontend, sw->backend};
    for (qnt_tcpcontext* context : contexts) {
        if (context && context->switch_record == sw) {
            context->switch_record = nullptr;
            context->switch_queue_array = -1;
        }
    }
}

} // namespace

int qnt_switchtable_read_line(qnt_switchtable_load* load, const char* path, int line, const char* text)
{
    if (!load || !text)
        return qnt_switch_fail(QNT_E_INVALID_ARGUMENT);
    size_t length = std::strlen(text);
    if (text[0] == '#' || length < 2)
        return QNT_OK;
    int error = QNT_OK;
    if (length > QNT_SWITCHTABLE_LINE_MAX) {
        qnt_log("sw: %s:%d: line longer than %d characters, skipped\n", path, line, QNT_SWITCHTABLE_LINE_MAX);
        error = QNT_E_BAD_STRING;
    } else if (qnt_strncasecmp(text, "server", 6) != 0) {
        char name[QNT_SWITCH_ADDRESS_MAX + 1];
        qnt_copy_until(name, text, '=', sizeof(name));
        qnt_log("sw: switchtable_read: bad parameter name: %s\n", name);
        return qnt_switch_fail(QNT_E_BAD_STRING);
    } else if (load->count + 1 >= load->capacity) {
        qnt_log("sw: %s:%d: switchtable buffer full\n", path, line);
        return qnt_switch_fail(QNT_E_FULL);
    } else {
        const char* equals = std::strchr(text, '=');
        const char* value = equals ? equals + 1 : "";
        char address[QNT_SWITCH_ADDRESS_MAX + 2];
        char port_text[kQntSwitchPortText + 2];
        int address_size = qnt_get_token(value, ',', 0, address, sizeof(address));
        int port_size = qnt_get_token(value, ',', 1, port_text, sizeof(port_text));
        unsigned char resolved[4];
        int port = port_size < 0 || port_size > kQntSwitchPortText ? -1 : qnt_switch_parse_port(port_text);
        if (address_size < 0 || port_size < 0) {
            qnt_log("sw: %s:%d bad format\n", path, line);
            error = QNT_E_BAD_STRING;
        } else if (address_size <= 1 || address_size > QNT_SWITCH_ADDRESS_MAX + 1 ||
                   qnt_resolve_ipv4(resolved, address) < 0) {
            qnt_log("sw: %s:%d: bad IP address: %s\n", path, line, address);
            error = QNT_E_BAD_STRING;
        } else if (port < 0) {
            qnt_log("sw: %s:%d: bad port number: %s\n", path, line, port_text);
            error = QNT_E_BAD_STRING;
        } else {
            switchent_t* entry = &load->entries[load->count++];
            std::memset(entry, 0, sizeof(*entry));
            std::memcpy(entry->address, resolved, 4);
            entry->address_len = 4;
            entry->port = static_cast<uint16_t>(port);
            entry->state = QNT_SWITCH_NOT_CONNECTED;
        }
    }
    if (error < 0 && load->first_error == QNT_OK)
        load->first_error = error;
    return QNT_OK;
}

int switchtable_read(const char* path, switchent_t* entries, int* count)
{
    if (!path || !entries || !count)
        return qnt_switch_fail(QNT_E_INVALID_ARGUMENT);
    qnt_switchtable_load load{entries, *count, 0, QNT_OK};
    g_qnt_switchtable_load = &load;
    int result = qnt_read_lines(path, qnt_switchtable_line_cb);
    g_qnt_switchtable_load = nullptr;
    *count = load.count;
    if (result == QNT_E_FILE_ACCESS)
        return qnt_switch_fail(result);
    int first = load.first_error != QNT_OK ? load.first_error : result;
    qnt_set_last_error(first);
    return first;
}

void qnt_switchtable_dump(const switchent_t* entries, int count)
{
    for (int i = 0; entries && i < count; ++i) {
        const switchent_t& entry = entries[i];
        char text[48];
        if (entry.address_len == 4) {
            qnt_ipv4_to_string(entry.address, 4, text, sizeof(text));
            qnt_log("entry %d ipv4=%s port=%d\n", i, text, entry.port);
        } else if (entry.address_len == 16) {
            qnt_ipv6_to_string(entry.address, 16, text, sizeof(text));
            qnt_log("entry %d ipv6=%s port=%d\n", i, text, entry.port);
        } else {
            qnt_log("entry %d bad IP address: corrupted info\n", i);
        }
    }
}

qnt_switchcontext* qnt_switchcontext_create(const switchent_t* entries, int count, qnt_tcpcontext* frontend,
                                            qnt_tcpcontext* backend, int reject_size, int policy)
{
    if (!entries || !frontend || !backend) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    auto* sw = static_cast<qnt_switchcontext*>(qnt_malloc(sizeof(qnt_switchcontext)));
    if (!sw) {
        qnt_set_last_error(QNT_E_NO_MEMORY);
        return nullptr;
    }
    std::memset(sw, 0, sizeof(*sw));
    sw->clients = -1;
    sw->reject_array = -1;
    sw->frontend = frontend;
    sw->backend = backend;
    sw->policy = policy;
    int error = QNT_OK;
    sw->entry_array = init_array(sizeof(switchent_t), count, "switchent_t");
    if (sw->entry_array < 0) {
        error = QNT_E_NEED_ARRAY;
    } else {
        for (int i = 0; i < count; ++i)
            std::memcpy(qnt_alloc_array_object(sw->entry_array), &entries[i], sizeof(switchent_t));
        sw->clients = qnt_init_int4_search(kQntSwitchBuckets, frontend->max_conn, "ipport_cli");
        if (sw->clients < 0)
            error = sw->clients;
    }
    if (error == QNT_OK) {
        sw->reject_array = init_array(reject_size, frontend->max_conn, "rejectbuf");
        if (sw->reject_array < 0)
            error = QNT_E_NEED_ARRAY;
    }
    if (error == QNT_OK) {
        sw->group = qnt_taskgroup_create(0, 0, 1, sizeof(qnt_switchcontext), 1, "swcontext");
        if (!sw->group)
            error = QNT_E_TASKGROUP;
    }
    if (error == QNT_OK) {
        sw->task = qnt_taskcontext_create(sw->group, 0, 0, qnt_switch_task, sw, sizeof(qnt_switchcontext));
        if (!sw->task)
            error = QNT_E_TASKCONTEXT;
    }
    if (error < 0) {
        qnt_switchcontext_destroy(sw);
        qnt_set_last_error(error);
        return nullptr;
    }
    qnt_tcpcontext_set_conn_parser(frontend, qnt_switch_frontend_parser, nullptr);
    qnt_tcpcontext_set_conn_acceptwatcher(frontend, frontend_acceptwatcher);
    qnt_tcpcontext_set_conn_closewatcher(frontend, qnt_switch_frontend_closewatcher);
    qnt_tcpcontext_set_conn_parser(backend, qnt_switch_backend_parser, nullptr);
    qnt_tcpcontext_set_conn_closewatcher(backend, qnt_switch_backend_closewatcher);
    frontend->switch_record = sw;
    frontend->switch_queue_array = sw->reject_array;
    backend->switch_record = sw;
    qnt_set_last_error(QNT_OK);
    return sw;
}

void qnt_switchcontext_destroy(qnt_switchcontext* sw)
{
    if (!sw)
        return;
    qnt_switch_detach(sw);
    if (sw->entry_array >= 0)
        qnt_end_array(sw->entry_array);
    // The task goes before its group, whose array holds it.
    if (sw->task)
        qnt_taskcontext_delete(sw->task);
    if (sw->group)
        qnt_taskgroup_cleanup(sw->group);
    if (sw->clients >= 0)
        qnt_end_search(sw->clients);
    if (sw->reject_array >= 0)
        qnt_end_array(sw->reject_array);
    qnt_free(sw);
}

int qnt_switch_frontend_parser(qnt_conn_handle client)
{
    if (!qnt_conn_is_valid(client))
        return qnt_switch_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = client.conn;
    if (!qnt_switch_of(conn))
        return qnt_switch_fail(QNT_E_SWITCH_NOT_READY);
    // A closed client only flushes what it was sent.
    if (conn->closed) {
        qnt_sbuf_shrink(&conn->rbuf, nullptr, qnt_sbuf_len(&conn->rbuf));
        return QNT_OK;
    }
    if (conn->switching || qnt_sbuf_len(&conn->switch_queue) > 0)
        return QNT_OK;
    int result = qnt_switch_send_piece(conn, &conn->rbuf);
    return result < 0 ? result : QNT_OK;
}

int frontend_acceptwatcher(qnt_conn_handle client)
{
    qnt_log_verbose("frontend_acceptwatcher is called\n");
    if (!qnt_conn_is_valid(client))
        return qnt_switch_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = client.conn;
    qnt_switchcontext* sw = qnt_switch_of(conn);
    if (!sw)
        return qnt_switch_fail(QNT_E_SWITCH_NOT_READY);
    switchent_t* entry = qnt_switch_choose_backend(sw);
    if (!qnt_switch_online(entry))
        return qnt_switch_fail(QNT_E_SERVER_DOWN);
    qnt_vec_addr addr;
    int result = qnt_vec_addr_of(conn, &addr);
    if (result < 0)
        return result;
    result = qnt_switch_send_empty(entry, &addr, QNT_VEC_ACCEPT);
    if (result < 0)
        return result;
    int keys[4];
    qnt_vec_addr_keys(&addr, keys);
    result = qnt_int4_search_add(sw->clients, keys[0], keys[1], keys[2], keys[3], conn);
    if (result < 0) {
        // The back end would keep a circuit for a client that never comes.
        qnt_switch_send_empty(entry, &addr, QNT_VEC_CLOSE);
        return qnt_switch_fail(result);
    }
    conn->switch_backend = entry;
    conn->switch_target = nullptr;
    conn->switching = 0;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_switch_frontend_closewatcher(qnt_conn_handle client, int)
{
    if (!qnt_conn_is_valid(client))
        return QNT_OK;
    conn_t* conn = client.conn;
    qnt_switchcontext* sw = qnt_switch_of(conn);
    if (!sw)
        return QNT_OK;
    qnt_switch_forget(sw, conn);
    qnt_vec_addr addr;
    if (qnt_vec_addr_of(conn, &addr) < 0)
        return QNT_OK;
    if (conn->switch_backend)
        qnt_switch_send_empty(conn->switch_backend, &addr, QNT_VEC_CLOSE);
    if (conn->switching && conn->switch_target)
        qnt_switch_send_empty(conn->switch_target, &addr, QNT_VEC_CLOSE);
    return QNT_OK;
}

int qnt_switch_backend_parser(qnt_conn_handle link)
{
    if (!qnt_conn_is_valid(link))
        return qnt_switch_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = link.conn;
    qnt_switchcontext* sw = qnt_switch_of(conn);
    switchent_t* sender = sw ? qnt_switch_entry_by_link(sw, link) : nullptr;
    if (!sender)
        return qnt_switch_fail(QNT_E_SWITCH_NOT_READY);
    int handled = 0;
    for (;;) {
        qnt_vec_header header;
        const char* payload = nullptr;
        int state = qnt_vec_peek_message(&conn->rbuf, &header, &payload);
        if (state == QNT_VEC_WAIT)
            break;
        if (state == QNT_VEC_BAD_MAGIC) {
            char* rest = nullptr;
            int available = 0;
            qnt_sbuf_peek(&conn->rbuf, &rest, &available);
            qnt_log("sw: bad MAGIC on server(%d) : %d proc_so_far:%d\n", sender->port, header.magic, handled);
            qnt_log_hexdump(rest, available);
            return qnt_switch_fail(QNT_E_PROTOCOL);
        }
        if (state == QNT_VEC_BAD_VERSION) {
            qnt_log("sw: bad VERSION on server(%d) : %d\n", sender->port, header.version);
            return qnt_switch_fail(QNT_E_PROTOCOL);
        }
        if (state == QNT_VEC_BAD_LENGTH) {
            qnt_log("sw: content length %d on server(%d) does not fit the receive buffer\n", header.length,
                    sender->port);
            return qnt_switch_fail(QNT_E_PROTOCOL);
        }
        qnt_switch_dispatch(sw, sw, sender, &header, payload);
        if (!qnt_conn_is_valid(link))
            return QNT_OK;
        qnt_sbuf_shrink(&conn->rbuf, nullptr, QNT_VEC_HEADER_SIZE + header.length);
        handled += QNT_VEC_HEADER_SIZE + header.length;
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_switch_task(qnt_taskcontext*, void* work, int work_size)
{
    if (!work || work_size < static_cast<int>(sizeof(qnt_switchcontext)))
        return QNT_OK;
    qnt_switchcontext sw;
    std::memcpy(&sw, work, sizeof(sw));
    for (auto* entry = static_cast<switchent_t*>(qnt_get_array_object_top(sw.entry_array)); entry;
         entry = static_cast<switchent_t*>(qnt_get_array_object_next(sw.entry_array, entry)))
        qnt_switch_step_entry(&sw, entry);
    qnt_conn_walk walk;
    qnt_conn_walk_begin(&walk);
    for (int i = 0; i < walk.count; ++i) {
        conn_t* client = qnt_conn_walk_get(&walk, i);
        if (client && client->ctx == sw.frontend && client->switch_record && !client->closed)
            qnt_switch_flush_frontend(qnt_conn_handle_of(client));
    }
    qnt_conn_walk_end(&walk);
    return QNT_OK;
}

int qnt_switch_flush_frontend(qnt_conn_handle client)
{
    if (!qnt_conn_is_valid(client))
        return qnt_switch_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = client.conn;
    if (conn->switching || !conn->switch_backend)
        return QNT_OK;
    return qnt_switch_send_piece(conn, &conn->switch_queue);
}

switchent_t* qnt_switch_choose_backend(qnt_switchcontext* sw)
{
    if (!sw)
        return nullptr;
    int array = sw->entry_array;
    int num = qnt_get_array_usenum(array);
    if (num <= 0)
        return nullptr;
    if (sw->policy == QNT_SWITCH_POLICY_FIRST)
        return static_cast<switchent_t*>(qnt_get_array_used_object_by_index(array, 0));
    int online = 0;
    for (auto* entry = static_cast<switchent_t*>(qnt_get_array_object_top(array)); entry;
         entry = static_cast<switchent_t*>(qnt_get_array_object_next(array, entry)))
        online += entry->state == QNT_SWITCH_ONLINE ? 1 : 0;
    if (online == 0)
        return nullptr;
    if (sw->policy == QNT_SWITCH_POLICY_RANDOM) {
        int pick = qnt_rand() % online + 1;
        for (auto* entry = static_cast<switchent_t*>(qnt_get_array_object_top(array)); entry;
             entry = static_cast<switchent_t*>(qnt_get_array_object_next(array, entry))) {
            if (entry->state == QNT_SWITCH_ONLINE && --pick == 0)
                return entry;
        }
        return nullptr;
    }
    if (sw->policy == QNT_SWITCH_POLICY_ROUND_ROBIN) {
        for (int tries = 0; tries < num; ++tries) {
            int at = sw->cursor % num;
            sw->cursor = (at + 1) % num;
            auto* entry = static_cast<switchent_t*>(qnt_get_array_used_object_by_index(array, at));
            if (entry && entry->state == QNT_SWITCH_ONLINE)
                return entry;
        }
    }
    return nullptr;
}
