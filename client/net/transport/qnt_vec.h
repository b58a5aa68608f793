#pragma once
// The circuit header protocol between a front end and a main server, and the main server's
// side of it. A front end keeps one connection to a main server and carries all its clients
// over it; every message is a 20-byte header (big-endian fields) naming the client by its
// four address fields, a command and a content length, followed by that many bytes. On the
// main server each client is a virtual circuit (qnt_circ.h).

#include "client/net/transport/qnt_sbuf.h"
#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdint>

enum
{
    QNT_VEC_MAGIC = 1909,
    QNT_VEC_VERSION = 2,
    QNT_VEC_HEADER_SIZE = 20,
    QNT_VEC_CONTENT_MAX = 65535, // the content length is 16 bits
    // Client data travels in pieces of at most this many bytes, one header each.
    QNT_VEC_PIECE = 8192,
    QNT_VEC_WORK_SIZE = 262144,
    // The fixed heads of the switch commands' payloads: u16 server, u32 S, u32 D before the
    // state and data of commands 3 and 4; u16 result, u16 server, u32 D before the data of
    // commands 5 to 7; u16 origin, u32 D before the data of command 8.
    QNT_VEC_SWITCH_HEAD = 10,
    QNT_VEC_RESULT_HEAD = 8,
    QNT_VEC_DONE_HEAD = 6,
};

// Commands (F: front end or switch server, M: main server).
enum
{
    QNT_VEC_DATA = 0,                  // F -> M, M -> F: client data
    QNT_VEC_ACCEPT = 1,                // F -> M: a client connected
    QNT_VEC_CLOSE = 2,                 // both ways: the client left / close the client
    QNT_VEC_SWITCH_REQUEST = 3,        // M -> F: u16 target, u32 S, u32 D, state, data
    QNT_VEC_SWITCH = 4,                // F -> target M: u16 origin, u32 S, u32 D, state, data
    QNT_VEC_SWITCH_RESULT = 5,         // target M -> F: u16 result, u16 origin, u32 D, data
    QNT_VEC_SWITCH_RESULT_FORWARD = 6, // F -> origin M: u16 result, u16 target, u32 D, data
    QNT_VEC_SWITCH_FINISH = 7,         // origin M -> F: u16 result, u16 target, u32 D, data
    QNT_VEC_SWITCH_DONE = 8,           // F -> target M: u16 origin, u32 D, data
    QNT_VEC_SWITCH_DATA = 9,           // M -> F: client data that arrived during a switch
    QNT_VEC_ROUTE_CLOSE = 10,          // F -> M: close the circuit with reason ROUTE
};

// Results of commands 5, 6 and 7.
enum
{
    QNT_VEC_SWITCH_OK = 0,
    QNT_VEC_SWITCH_NO_TARGET = 1,
    QNT_VEC_SWITCH_TARGET_OFFLINE = 2,
    QNT_VEC_SWITCH_BAD_STATE = 3,
    QNT_VEC_SWITCH_NO_CIRCUIT = 4,
    QNT_VEC_SWITCH_REFUSED = 5,
};

// A circuit's name on the wire: the client's address and port, and the front end's address
// and port that the client reached. Addresses are their four bytes as stored (network order),
// ports in host order.
struct qnt_vec_addr
{
    unsigned char remote[4];
    int remote_port;
    unsigned char local[4];
    int local_port;
};

struct qnt_vec_header
{
    int magic;
    int version;
    qnt_vec_addr addr;
    int command;
    int length; // content bytes after the header
};

// One part of a payload that is sent gathered.
struct qnt_vec_part
{
    const void* data;
    int length;
};

// Only IPv4 is carried: 0, or QNT_E_NOT_SUPPORTED with "Fatal: ipv6 is not supported now\n"
// for another address length.
int qnt_vec_make_addr(const unsigned char* remote, int remote_length, int remote_port, const unsigned char* local,
                      int local_length, int local_port, qnt_vec_addr* out);
void qnt_vec_put_header(void* out, const qnt_vec_addr* addr, int command, int length);
// Reads the 20 header bytes; checks nothing.
void qnt_vec_get_header(const void* bytes, qnt_vec_header* out);
// The address fields as the four keys of an int4 search.
void qnt_vec_addr_keys(const qnt_vec_addr* addr, int keys[4]);
// A connection's address fields: the address it came from and the one it reached. 0, or
// QNT_E_NOT_SUPPORTED for an address that is not IPv4.
int qnt_vec_addr_of(const conn_t* conn, qnt_vec_addr* out);
// 1 when the two name the same circuit.
int qnt_vec_same_addr(const qnt_vec_addr* a, const qnt_vec_addr* b);
// The connection an int4 search of address fields maps them to, when it is live and still has
// those addresses (an entry left behind by a freed connection names nobody); otherwise null.
conn_t* qnt_vec_find_conn(int search, const qnt_vec_addr* addr);
// What the first message of a receive queue looks like.
enum
{
    QNT_VEC_WAIT = 0,  // not whole yet
    QNT_VEC_READY = 1, // header and payload queued
    QNT_VEC_BAD_MAGIC = -1,
    QNT_VEC_BAD_VERSION = -2,
    QNT_VEC_BAD_LENGTH = -3, // more content than the queue can ever hold
};
// The first message queued: its header, and its payload when it is whole.
int qnt_vec_peek_message(const qnt_sbuf* rbuf, qnt_vec_header* header, const char** payload);
// The client's and the front end's address as 32-bit numbers, as the log lines show them.
uint32_t qnt_vec_addr_remote(const qnt_vec_addr* addr);
uint32_t qnt_vec_addr_local(const qnt_vec_addr* addr);

// Queues the parts, one after another, on the connection as headers of the command, each with
// at most piece bytes (1 to 65535; an empty payload is one header): all or nothing. The
// payload length; QNT_E_NEED_SEND_BUFFER when the send queue lacks room for the payload and
// a header per piece; QNT_E_INVALID_ARGUMENT for bad parts; or the connection's write error.
int qnt_vec_send(qnt_conn_handle conn, const qnt_vec_addr* addr, int command, const qnt_vec_part* parts, int count,
                 int piece);
// One header whose payload is a fixed head and the data, as qnt_vec_send sends it.
int qnt_vec_send_with_head(qnt_conn_handle conn, const qnt_vec_addr* addr, int command, const unsigned char* head,
                           int head_length, const char* data, int length);
// The head of commands 5 to 7: u16 result, u16 server, u32 data length.
void qnt_vec_put_result(unsigned char head[QNT_VEC_RESULT_HEAD], int result, int server, uint32_t length);

// Makes a listening context a main server of circuits: the circuit array "circ%d" of
// circuits elements, their receive queues "vecrbmaster%d" of rbuf_size bytes each, the
// address search "vpaddr%d" and, when the context keeps state buffers, its state-buffer array
// again as "statebvec%d" with one element per circuit. 0; QNT_E_NEED_ARRAY when an array cannot
// be made; the search engine's error; QNT_E_ALREADY_DONE when the context carries circuits
// already, or when its connections hold state buffers that the new array would replace;
// QNT_E_INVALID_ARGUMENT for a null context. Install
// qnt_protocol_parser_vecmain_server as the context's connection parser.
int qnt_vec_init_mainserv(qnt_tcpcontext* context, int circuits, int rbuf_size);

// The connection parser of a main server: handles every complete message queued. 0;
// QNT_E_PROTOCOL for a bad magic, version or a content length that cannot fit the receive
// queue (the connection is then closed); QNT_E_VECTORIZER when the context carries no
// circuits.
int qnt_protocol_parser_vecmain_server(qnt_conn_handle handle);

// The handlers of one message from the front end on conn; the payload holds header->length
// bytes. Errors of one circuit close only that circuit. A successful switch result for a
// circuit whose queued data cannot be passed on yet gives QNT_E_NEED_SEND_BUFFER and changes
// nothing: the parser then leaves the message queued and tries it again later.
int qnt_vec_server_recv_data(conn_t* conn, const qnt_vec_header* header, const char* payload);
int qnt_vec_server_accept(conn_t* conn, const qnt_vec_header* header);
int qnt_vec_server_switch_in(conn_t* conn, const qnt_vec_header* header, const char* payload);
int qnt_vec_server_switch_result(conn_t* conn, const qnt_vec_header* header, const char* payload);
int qnt_vec_server_switch_done(conn_t* conn, const qnt_vec_header* header, const char* payload);
