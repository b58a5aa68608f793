/*
 * Carries many client connections over one main-server connection, each message tagged with the
 * client's address fields. Init comes first: it creates the search and records the server
 * connection, which the other calls share through one global state. Register announces a client
 * and enters it in the search, and send_data drains that client's receive queue towards the
 * server. In the other direction the parser takes the server's messages one by one and finds the
 * named client through the search, until unregister removes the entry.
 */
#include "client/net/transport/qnt_vecp.h"

#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_search.h"
#include "client/net/transport/qnt_vec.h"
#include "client/net/transport/transport_error.h"

namespace {

constexpr int kQntVecpBuckets = 16384;
constexpr int kQntVecpEntries = 65536;

struct qnt_vecp_state
{
    // Below 0 means not set up; the other functions test this before they use the search.
    int search = -1;
    qnt_tcpcontext* context = nullptr;
    qnt_conn_handle server{};
};

qnt_vecp_state g_qnt_vecp;

int qnt_vecp_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

void qnt_vecp_forget(const qnt_vec_addr* addr)
{
    int keys[4];
    qnt_vec_addr_keys(addr, keys);
    qnt_int4_search_delete(g_qnt_vecp.search, keys[0], keys[1], keys[2], keys[3]);
}

// The client and the main server both in order: 0, or the code to return.
int qnt_vecp_check(qnt_conn_handle client, qnt_vec_addr* addr)
{
    if (!qnt_conn_is_valid(client))
        return qnt_vecp_fail(QNT_E_INVALID_ARGUMENT);
    if (g_qnt_vecp.search < 0 || !qnt_conn_is_valid(g_qnt_vecp.server))
        return qnt_vecp_fail(QNT_E_VECTORIZER);
    return qnt_vec_addr_of(client.conn, addr);
}

} // namespace

int qnt_vecp_init(qnt_tcpcontext* context, qnt_conn_handle server)
{
    // A repeated init ends the earlier search first. The reset that follows leaves search at -1 if
    // the new one cannot be created.
    if (g_qnt_vecp.search >= 0)
        qnt_end_search(g_qnt_vecp.search);
    g_qnt_vecp = qnt_vecp_state{};
    int search = qnt_init_int4_search(kQntVecpBuckets, kQntVecpEntries, "vpaddr");
    if (search < 0) {
        qnt_log("Fatal:1250 cannot init vpaddr search engine\n");
        return qnt_vecp_fail(search);
    }
    g_qnt_vecp.search = search;
    g_qnt_vecp.context = context;
    g_qnt_vecp.server = server;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vecp_register(qnt_conn_handle client)
{
    qnt_vec_addr addr;
    int result = qnt_vecp_check(client, &addr);
    if (result < 0)
        return result;
    // ACCEPT is queued before the search entry is made, so a full queue leaves no entry to take
    // back. Without parts it is a bare 20-byte header with content length 0.
    if (qnt_vec_send(g_qnt_vecp.server, &addr, QNT_VEC_ACCEPT, nullptr, 0, QNT_VEC_PIECE) < 0) {
        qnt_log_verbose("Warning:4201 vecp buffer full. closing client connection.\n");
        return qnt_vecp_fail(QNT_E_FULL);
    }
    int keys[4];
    qnt_vec_addr_keys(&addr, keys);
    if (qnt_int4_search_add(g_qnt_vecp.search, keys[0], keys[1], keys[2], keys[3], client.conn) < 0) {
        qnt_log_verbose("Warning:4202 vecp cannot update search engine on fd:%d\n", client.conn->socket);
        // The main server would keep a circuit that nothing is routed to.
        qnt_vec_send(g_qnt_vecp.server, &addr, QNT_VEC_CLOSE, nullptr, 0, QNT_VEC_PIECE);
        return qnt_vecp_fail(QNT_E_SEARCH);
    }
    qnt_log_verbose("Note:10300 vec REGISTERED remoteport:%d\n", addr.remote_port);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vecp_unregister(qnt_conn_handle client)
{
    if (!qnt_conn_is_valid(client))
        return qnt_vecp_fail(QNT_E_INVALID_ARGUMENT);
    qnt_vec_addr addr;
    if (g_qnt_vecp.search < 0)
        return qnt_vecp_fail(QNT_E_VECTORIZER);
    int result = qnt_vec_addr_of(client.conn, &addr);
    if (result < 0)
        return result;
    int keys[4];
    qnt_vec_addr_keys(&addr, keys);
    // The entry is deleted before the server connection is checked, so the client is forgotten
    // even when CLOSE cannot be sent. A failed delete is only logged, and CLOSE still goes out.
    if (qnt_int4_search_delete(g_qnt_vecp.search, keys[0], keys[1], keys[2], keys[3]) < 0)
        qnt_log_verbose("Bug:7100 vecp: cannot delete search entry\n");
    qnt_log_verbose("Note:10301 vec UNREGISTERED remoteaddr:%x:%d\n", qnt_vec_addr_remote(&addr), addr.remote_port);
    if (!qnt_conn_is_valid(g_qnt_vecp.server))
        return qnt_vecp_fail(QNT_E_VECTORIZER);
    if (qnt_vec_send(g_qnt_vecp.server, &addr, QNT_VEC_CLOSE, nullptr, 0, QNT_VEC_PIECE) < 0) {
        qnt_log_verbose("Warning:4203 vecp buffer full. closing client connection.\n");
        return qnt_vecp_fail(QNT_E_FULL);
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vecp_send_data(qnt_conn_handle client)
{
    qnt_vec_addr addr;
    int result = qnt_vecp_check(client, &addr);
    if (result < 0)
        return result;
    qnt_sbuf* rbuf = &client.conn->rbuf;
    for (;;) {
        char* data = nullptr;
        int available = 0;
        qnt_sbuf_peek(rbuf, &data, &available);
        if (available <= 0)
            break;
        // If one peek offers 20000 bytes, the rounds send 8192, 8192 and 3616 bytes, each under
        // its own header.
        qnt_vec_part part = {data, available < QNT_VEC_PIECE ? available : QNT_VEC_PIECE};
        if (qnt_vec_send(g_qnt_vecp.server, &addr, QNT_VEC_DATA, &part, 1, QNT_VEC_PIECE) < 0) {
            qnt_log_verbose("Warning:4200 vecp buffer full. closing client connection.\n");
            return qnt_vecp_fail(QNT_E_FULL);
        }
        // Bytes leave the client's queue only once their send has succeeded. On QNT_E_FULL the
        // refused piece is still queued, while earlier pieces are already on their way.
        qnt_sbuf_shrink(rbuf, nullptr, part.length);
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_vecp_parser(qnt_conn_handle server)
{
    if (!qnt_conn_is_valid(server))
        return qnt_vecp_fail(QNT_E_INVALID_ARGUMENT);
    if (g_qnt_vecp.search < 0)
        return qnt_vecp_fail(QNT_E_VECTORIZER);
    qnt_sbuf* rbuf = &server.conn->rbuf;
    for (;;) {
        qnt_vec_header header;
        const char* payload = nullptr;
        int state = qnt_vec_peek_message(rbuf, &header, &payload);
        if (state == QNT_VEC_WAIT)
            break;
        if (state == QNT_VEC_BAD_MAGIC) {
            qnt_log("Warning:4204 vecp: bad protocol magic\n");
            return qnt_vecp_fail(QNT_E_PROTOCOL);
        }
        if (state == QNT_VEC_BAD_VERSION) {
            qnt_log("Warning:4205 vecp: bad version number\n");
            return qnt_vecp_fail(QNT_E_PROTOCOL);
        }
        // What is left here is a content length the queue can never hold, so waiting for the rest
        // would never end.
        if (state != QNT_VEC_READY)
            return qnt_vecp_fail(QNT_E_PROTOCOL);
        const qnt_vec_addr* addr = &header.addr;
        qnt_log("VEC_ADDR: R=%x:%d L=%x:%d command=%d\n", qnt_vec_addr_remote(addr), addr->remote_port,
                qnt_vec_addr_local(addr), addr->local_port, header.command);
        if (header.command == QNT_VEC_ACCEPT)
            return qnt_vecp_fail(QNT_E_PROTOCOL);
        if (header.command == QNT_VEC_DATA) {
            // Null drops this one message and the loop goes on, so a client that has left does not
            // stop traffic for the others.
            conn_t* client = qnt_vec_find_conn(g_qnt_vecp.search, addr);
            if (!client) {
                qnt_log("Bug:7101 vecp: cannot find client connection\n");
            } else if (qnt_conn_write(qnt_conn_handle_of(client), payload, header.length) < 0) {
                // A failed write ends this client's connection, not the server's. The test avoids
                // closing a connection already marked closed.
                if (!client->closed)
                    qnt_conn_close(qnt_conn_handle_of(client));
                qnt_vecp_forget(addr);
            }
        } else if (header.command == QNT_VEC_CLOSE) {
            conn_t* client = qnt_vec_find_conn(g_qnt_vecp.search, addr);
            if (!client) {
                qnt_log("Bug:7102 vecp: cannot find client connection\n");
            } else {
                qnt_log("Note:10302 vec CLOSE command from server\n");
                if (!client->closed)
                    qnt_conn_close(qnt_conn_handle_of(client));
            }
        }
        // Header and payload go together, after the payload has been used: DATA with 100 content
        // bytes removes 120. Unknown clients and commands not handled above pass here too, so the
        // next peek starts at a header.
        qnt_sbuf_shrink(rbuf, nullptr, QNT_VEC_HEADER_SIZE + header.length);
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_vecp_runtime_end(void)
{
    if (g_qnt_vecp.search >= 0)
        qnt_end_search(g_qnt_vecp.search);
    // Puts search back to -1, so a second call ends nothing and the front end stays off until the
    // next init.
    g_qnt_vecp = qnt_vecp_state{};
}
