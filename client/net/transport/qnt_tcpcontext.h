#pragma once
// Transport contexts: one endpoint configuration, either a client side that opens connections
// or a listening side bound to a local port. A context fixes the buffer sizes, idle timeout,
// cipher, callbacks and limits of its connections; each connection copies them when it is
// made, so a later change reaches only later connections.

#include "client/net/transport/qnt_counters.h"

#include <cstdint>

struct conn_t;
struct qnt_circ;
struct qnt_tcpcontext;

enum
{
    QNT_CIPHER_BLOWFISH = 0x1,
    QNT_CIPHER_RIJNDAEL = 0x2,
    QNT_CIPHER_TWOFISH = 0x4, // refused at creation
    QNT_BLOCK_CIPHER_ONLY_RECV = 0x2000,
    QNT_BLOCK_CIPHER_ONLY_SEND = 0x4000,

    QNT_IPFILTER_RULES = 32,
    QNT_RELAY_NAME_SIZE = 256,
    QNT_HIWATER_UNLIMITED = 999999999,
};

// A connection as callers name it, passed by value: valid while the record's serial equals
// the handle's (a freed and reused record gets a new serial). The spare word is always 0.
struct qnt_conn_handle
{
    conn_t* conn;
    uint32_t serial;
    uint32_t spare;
};

// A virtual circuit as callers name it; the circuits themselves live with the circuit code.
struct qnt_circ_handle
{
    qnt_circ* circ;
    uint32_t serial;
    uint32_t spare;
};

// A record and its serial, as the listing calls hand them out.
struct qnt_conn_serial
{
    conn_t* conn;
    uint32_t serial;
};

struct qnt_circ_serial
{
    qnt_circ* circ;
    uint32_t serial;
};

typedef int (*qnt_codec_fn)(conn_t* conn);
typedef int (*qnt_parser_fn)(qnt_conn_handle handle);
typedef int (*qnt_receive_fn)(qnt_conn_handle handle, const char* data, int length);
typedef int (*qnt_acceptwatcher_fn)(qnt_conn_handle handle);
typedef int (*qnt_hiwater_acceptwatcher_fn)(qnt_conn_handle handle, int conn_in_use);
typedef int (*qnt_closewatcher_fn)(qnt_conn_handle handle, int reason);
typedef void (*qnt_conn_finalizer_fn)(conn_t* conn, uint32_t serial, int zero);
typedef int (*qnt_oversize_fn)(qnt_conn_handle handle);
typedef int (*qnt_accept_rate_fn)(qnt_tcpcontext* context);
typedef int (*qnt_conn_timer_fn)(qnt_conn_handle handle);
typedef int (*qnt_conn_foreach_fn)(qnt_conn_handle handle);

typedef int (*qnt_circ_parser_fn)(qnt_circ_handle handle);
typedef int (*qnt_circ_receive_fn)(qnt_circ_handle handle, const char* data, int length);
typedef int (*qnt_circ_acceptwatcher_fn)(qnt_circ_handle handle);
typedef int (*qnt_circ_hiwater_acceptwatcher_fn)(qnt_circ_handle handle, int circ_in_use);
typedef int (*qnt_circ_closewatcher_fn)(qnt_circ_handle handle, int reason);
typedef void (*qnt_circ_finalizer_fn)(qnt_circ* circ, uint32_t serial, int zero);
typedef int (*qnt_circ_foreach_fn)(qnt_circ_handle handle);
// A client arriving from another main server with its state (origin: that server's number).
typedef int (*qnt_switch_fn)(qnt_circ_handle handle, int origin, const char* data, int length);
// The outcome of a switch this server asked for (result 0: the client has moved on).
typedef int (*qnt_switch_finish_fn)(qnt_circ_handle handle, int result, int target, const char* data, int length);

// One address rule of a listening context: bit 0 of flags accepts (clear: denies), bit 1 logs.
// Network and netmask are IPv4 addresses as stored (network byte order).
struct qnt_ipfilter_rule
{
    uint32_t flags;
    uint32_t network;
    uint32_t netmask;
};

struct qnt_tcpcontext
{
    int listening;
    int timeout; // seconds
    int cipher;
    int keylen;
    int max_conn;
    int conn_in_use;
    int rbuf_size;
    int wbuf_size;
    int statebuf_size;
    int statebuf_array; // -1: none
    int statebuf_num;
    int p2p;
    void* p2p_pool;
    int rb_array;  // plain receive, rbuf_size
    int wb_array;  // plain send, wbuf_size
    int erb_array; // raw receive, rbuf_size + 16
    int ewb_array; // raw send, wbuf_size + 16
    qnt_context_counters counters;
    unsigned char local_addr[4];
    uint16_t local_port_n; // network byte order
    int accept_tokens;
    int accept_rate;            // per minute; 0: no limit
    int64_t accept_next_refill; // microseconds
    qnt_accept_rate_fn accept_rate_callback;
    void* user_data;
    char relay_name[QNT_RELAY_NAME_SIZE];
    int relay_port1;
    int relay_port2;
    int accept_enabled;
    int listen_socket; // -1: none
    int index;
    int nonblock_connect;
    int nodelay;

    qnt_codec_fn decoder;
    qnt_parser_fn parser;
    qnt_codec_fn encoder;
    qnt_acceptwatcher_fn acceptwatcher;
    qnt_hiwater_acceptwatcher_fn hiwater_acceptwatcher;
    qnt_closewatcher_fn closewatcher;
    qnt_circ_parser_fn circ_parser;
    qnt_circ_acceptwatcher_fn circ_acceptwatcher;
    qnt_circ_hiwater_acceptwatcher_fn circ_hiwater_acceptwatcher;
    qnt_circ_closewatcher_fn circ_closewatcher;
    qnt_receive_fn receive;
    qnt_circ_receive_fn circ_receive;
    qnt_switch_fn switch_callback;               // not copied into connections
    qnt_switch_finish_fn switch_finish_callback; // not copied into connections
    qnt_conn_finalizer_fn conn_finalizer;
    qnt_circ_finalizer_fn circ_finalizer;
    int hiwater_conn;
    int hiwater_circ;

    // Circuits and the switch: owned by the circuit code; circ_array -1 means no circuits.
    int switch_id;
    int circ_array;
    int circ_count;
    int circ_rb_array; // the circuits' receive queues; -1: none
    int circ_search;   // circuits by their address fields; -1: none
    int circ_cursor;   // the slot the circuit step visits next
    void* circ_state;
    uint32_t switch_addr;
    int switch_port;

    int conn_filter_count;
    int circ_filter_count;
    qnt_ipfilter_rule conn_filters[QNT_IPFILTER_RULES];
    qnt_ipfilter_rule circ_filters[QNT_IPFILTER_RULES];
    const uint32_t* deny_list; // zero-terminated, network byte order

    int safety_read;    // free room of W needed before records are parsed
    int read_delay_min; // ms; -1: off
    int read_delay_max;
    int read_delay_distrib;
    qnt_oversize_fn oversize_callback;
    int max_record; // 0: no limit
    // The switch context (qnt_switch.h) that speaks through the context, and the array from
    // which its accepted connections take their switch queue (-1: none).
    void* switch_record;
    int switch_queue_array;
    int parse_count;
    int refresh_on_read;
    int refresh_on_write;
    int compression;

    // Set by a cleanup that still had connections to flush: the context goes away with the
    // last of them.
    int cleaning;
};

// Per-context figures: connections and circuits of the context, then its counters.
struct qnt_tcpcontext_stat
{
    int conn_count;
    int circ_count;
    qnt_context_counters counters;
};

// The "tcpctx" array of max_tcpcontext contexts (none for 0): 0, or QNT_E_NEED_ARRAY. Making
// it again while it exists changes nothing.
int qnt_tcpcontext_array_init(void);
// Ends the array and the shared compression streams.
int qnt_tcpcontext_array_end(void);

// The context, or null with the last error. The port is the local port of a listening
// context (0: any); local_address null or "" means any address.
qnt_tcpcontext* qnt_tcpcontext_create(int listening, const char* local_address, int port, int max_conn, int rbuf_size,
                                      int wbuf_size, int timeout, int cipher, int keylen, int nonblock_connect,
                                      int nodelay, int statebuf_size);
// 0 or QNT_E_INVALID_ARGUMENT: Blowfish takes 4 to 56 bytes, Rijndael and Twofish 16, 24 or 32,
// no cipher any length.
int qnt_check_key_length(int cipher, int keylen);
// Closes every connection and the listening socket. Connections still flushing keep the
// context's buffers until the heartbeat frees the last of them; the caller must not use the
// context afterwards.
int qnt_tcpcontext_cleanup(qnt_tcpcontext* context);

void qnt_tcpcontext_set_conn_parser(qnt_tcpcontext* context, qnt_parser_fn parser, qnt_receive_fn receive);
void qnt_tcpcontext_set_circ_parser(qnt_tcpcontext* context, qnt_circ_parser_fn parser, qnt_circ_receive_fn receive);
void qnt_tcpcontext_set_conn_acceptwatcher(qnt_tcpcontext* context, qnt_acceptwatcher_fn watcher);
void qnt_tcpcontext_set_conn_hiwater_acceptwatcher(qnt_tcpcontext* context, int count,
                                                   qnt_hiwater_acceptwatcher_fn watcher);
void qnt_tcpcontext_set_conn_closewatcher(qnt_tcpcontext* context, qnt_closewatcher_fn watcher);
void qnt_tcpcontext_set_circ_acceptwatcher(qnt_tcpcontext* context, qnt_circ_acceptwatcher_fn watcher);
void qnt_tcpcontext_set_circ_hiwater_acceptwatcher(qnt_tcpcontext* context, int count,
                                                   qnt_circ_hiwater_acceptwatcher_fn watcher);
void qnt_tcpcontext_set_circ_closewatcher(qnt_tcpcontext* context, qnt_circ_closewatcher_fn watcher);
void qnt_tcpcontext_set_conn_finalizer(qnt_tcpcontext* context, qnt_conn_finalizer_fn finalizer);
void qnt_tcpcontext_set_circ_finalizer(qnt_tcpcontext* context, qnt_circ_finalizer_fn finalizer);
// 0, or QNT_E_INVALID_ARGUMENT for a null context.
int qnt_tcpcontext_set_switch_callback(qnt_tcpcontext* context, qnt_switch_fn callback);
int qnt_tcpcontext_set_switch_finish_callback(qnt_tcpcontext* context, qnt_switch_finish_fn callback);
void qnt_tcpcontext_set_conn_timeout_refresh(qnt_tcpcontext* context, int on_read, int on_write);
void qnt_tcpcontext_set_parse_count(qnt_tcpcontext* context, int count);
// The result of starting the shared compression streams: 1, or 0 when they cannot start.
int qnt_tcpcontext_enable_compression(qnt_tcpcontext* context, int work_size);
void qnt_tcpcontext_disable_compression(qnt_tcpcontext* context);
// 0, or -1 when the datagram pool cannot be made.
int qnt_tcpcontext_enable_p2p(qnt_tcpcontext* context, int a, int b);
// 1.
int qnt_tcpcontext_set_p2p_relay(qnt_tcpcontext* context, const char* name, int port1, int port2);
void qnt_tcpcontext_set_max_record(qnt_tcpcontext* context, int length, qnt_oversize_fn callback);
void qnt_tcpcontext_set_accept_rate(qnt_tcpcontext* context, int per_minute, qnt_accept_rate_fn callback);
// The caller keeps the list alive while the context uses it.
void qnt_tcpcontext_set_deny_list(qnt_tcpcontext* context, const uint32_t* list);
void qnt_tcpcontext_set_user_data(qnt_tcpcontext* context, void* data);
void* qnt_tcpcontext_get_user_data(qnt_tcpcontext* context);
void qnt_tcpcontext_enable_accept(qnt_tcpcontext* context, int flag);
// 0, or QNT_E_INVALID_ARGUMENT for a percentage outside 0..100.
int qnt_tcpcontext_set_conn_safety_read(qnt_tcpcontext* context, int percent);
void qnt_tcpcontext_set_read_delay(qnt_tcpcontext* context, int min_ms, int max_ms, int distribution);

// The number of pairs filled, newest connection first; QNT_E_INVALID_ARGUMENT for a null
// context.
int qnt_tcpcontext_get_conn_list(qnt_tcpcontext* context, qnt_conn_serial* pairs, int capacity);
// QNT_E_INVALID_ARGUMENT when the context carries no circuits.
int qnt_tcpcontext_get_circ_list(qnt_tcpcontext* context, qnt_circ_serial* pairs, int capacity);
// Connections of the context, circuits of the whole process: 0, or QNT_E_INVALID_ARGUMENT.
int qnt_tcpcontext_count(qnt_tcpcontext* context, int* conns, int* circs);
int qnt_tcpcontext_has_circ(qnt_tcpcontext* context);
int qnt_tcpcontext_get_stat(qnt_tcpcontext* context, qnt_tcpcontext_stat* out);
// Newest first, stopping at the first negative result: 0, or QNT_E_INVALID_ARGUMENT for a
// null context or function.
int qnt_tcpcontext_foreach_conn(qnt_tcpcontext* context, qnt_conn_foreach_fn function);
int qnt_tcpcontext_foreach_circ(qnt_tcpcontext* context, qnt_circ_foreach_fn function);

// The "tcpctx" array's index, -1 before it is made.
int qnt_tcpcontext_array_index(void);
// Gives the element back and ends the buffer arrays of a context whose connections are gone.
void qnt_tcpcontext_release(qnt_tcpcontext* context);
