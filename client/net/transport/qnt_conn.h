#pragma once
// Connections: one TCP stream (or datagram link) of a context with its four byte queues, its
// cipher and key-agreement state, callbacks and counters. Records live in the fixed-size array
// "conn"; callers name them by handles (qnt_tcpcontext.h). Reading, decoding and parsing
// happen in the heartbeat (qnt_heartbeat.h).

#include "client/net/transport/qnt_blowfish.h"
#include "client/net/transport/qnt_rijndael.h"
#include "client/net/transport/qnt_sbuf.h"
#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdint>
#include <ctime>

struct switchent_t;
struct qnt_array_desc;

enum
{
    QNT_CODEC_STATE_SIZE = 8192,
    QNT_CONN_KEY_SIZE = 64,
    // Key-agreement texts with their terminator.
    QNT_KEYEX_GENERATOR_SIZE = 16,
    QNT_KEYEX_PRIVATE_SIZE = 128,
    QNT_KEYEX_PRIME_SIZE = 512,
    QNT_KEYEX_PUBLIC_SIZE = 512,

    QNT_KEYEX_NOT_STARTED = 0,
    QNT_KEYEX_WAITING = 1,
    QNT_KEYEX_DONE = 999,

    // A delayed-read or delayed-write entry: due time (64-bit microseconds), length (32-bit),
    // then the bytes.
    QNT_DELAY_ENTRY_HEADER = 12,
};

// The cipher state of one direction.
union qnt_codec_state {
    qnt_blowfish_state blowfish;
    struct
    {
        qnt_rijndael_key key;
        qnt_rijndael_cipher cipher;
    } rijndael;
    unsigned char raw[QNT_CODEC_STATE_SIZE];
};

struct conn_t
{
    int cipher;
    int socket;
    int p2p;
    void* p2p_link;
    int closed;
    int connected;
    unsigned char remote_addr[16];
    int remote_addr_len;
    int remote_port;
    unsigned char local_addr[16];
    int local_addr_len;
    int local_port;
    int keylen;
    unsigned char decoder_key[QNT_CONN_KEY_SIZE];
    unsigned char encoder_key[QNT_CONN_KEY_SIZE];
    int encoder_initialized;
    int decoder_initialized;
    qnt_codec_state encoder_state;
    qnt_codec_state decoder_state;
    char keyex_generator[QNT_KEYEX_GENERATOR_SIZE];
    char keyex_private[QNT_KEYEX_PRIVATE_SIZE];
    char keyex_prime[QNT_KEYEX_PRIME_SIZE];
    char keyex_public[QNT_KEYEX_PUBLIC_SIZE];
    char keyex_peer_public[QNT_KEYEX_PUBLIC_SIZE];
    time_t last_access; // seconds
    int timeout;        // seconds
    time_t timer_due;   // seconds
    qnt_sbuf rbuf;      // plain receive R
    qnt_sbuf wbuf;      // plain send W
    qnt_sbuf erbuf;     // raw receive ER
    qnt_sbuf ewbuf;     // raw send EW
    qnt_tcpcontext* ctx;
    int index; // in "conn": the connection id of the client
    int server_side;
    void* user_data;
    char* statebuf;
    int statebuf_len;
    int statebuf_array; // -1: none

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
    qnt_conn_timer_fn timer;

    int keyex_state;
    uint32_t serial; // 0 in a free record

    int switch_id;
    int circ_index;
    void* switch_state;

    qnt_oversize_fn oversize_callback;
    int max_record;

    int delay; // delayed reads and writes are on
    qnt_sbuf delay_rbuf;
    qnt_sbuf delay_wbuf;
    int delay_read_count;
    int delay_write_count;
    int delay_min; // ms
    int delay_max;
    int delay_rbuf_array;
    int delay_wbuf_array;
    int64_t next_parse; // microseconds

    int64_t read_byte;
    int64_t write_byte;
    int64_t conn_write;
    int64_t read_syscall;
    int64_t write_syscall;

    void* switch_record;         // the switch context (qnt_switch.h) of a front-end client or back-end link
    qnt_sbuf switch_queue;       // a front-end client's side queue: back-end data held while it is moved
    switchent_t* switch_backend; // the back end a front-end client is placed on
    switchent_t* switch_target;  // the back end it is being moved to
    int switching;

    int parse_count;
    int compression;
};

struct qnt_conn_stat
{
    int64_t read_byte;
    int64_t write_byte;
    int64_t conn_write;
    int64_t read_syscall;
    int64_t write_syscall;
};

// The "conn" array of max_conn records (none for 0): 0, or QNT_E_NEED_ARRAY. Making it again
// while it exists changes nothing.
int qnt_conn_array_init(void);
int qnt_conn_array_end(void);
// The "conn" array's index, -1 before it is made.
int qnt_conn_array_index(void);

// A record from "conn", or null (counts conn_alloc).
conn_t* qnt_conn_alloc(void);

// 1 when the handle names a live record with its serial; a pointer that is not an element of
// "conn" is written to the verbose log.
int qnt_conn_is_valid(qnt_conn_handle handle);
qnt_conn_handle qnt_conn_handle_of(conn_t* conn);
qnt_conn_handle qnt_conn_handle_from_id(int id);
// The index of the handle's record in "conn", negative when it is not an element.
int qnt_conn_check(qnt_conn_handle handle);

// The handle of the new connection; the empty handle (all 0) with the last error on failure.
qnt_conn_handle qnt_tcpcontext_connect(qnt_tcpcontext* context, const char* host, int port);
qnt_conn_handle qnt_tcpcontext_connect_p2p(qnt_tcpcontext* context, const char* host, int port, int port2);
// Accepts one connection on a readable listening socket.
void tcpcontext_try_accept(qnt_tcpcontext* context);

// The bytes queued, or a negative code; nothing is queued on failure.
int qnt_conn_write(qnt_conn_handle handle, const void* data, int length);
int qnt_conn_write_checked(qnt_conn_handle handle, const void* data, int length);
// The room a write may use now; 0 while connecting or negotiating; QNT_E_INVALID_ARGUMENT.
int qnt_conn_writable(qnt_conn_handle handle);
int qnt_conn_writebuf_is_empty(qnt_conn_handle handle);
// The same two for a record whose handle the caller has just found valid (qnt_conn_is_valid)
// and a length that is not negative: without checking it again. The data must not be null.
int qnt_conn_write_valid(conn_t* conn, const void* data, int length);
int qnt_conn_writable_valid(const conn_t* conn);
// Marks the connection closed; the heartbeat flushes and frees it.
int qnt_conn_close(qnt_conn_handle handle);
void qnt_conn_close_tcpcontext_all(qnt_tcpcontext* context);
// Tells the close watcher (when notify is set) and frees the record.
void conn_free(conn_t* conn, int notify, int reason);
void qnt_conn_free(conn_t* conn);

// Delayed reads and writes of min to max milliseconds each: 0, or a negative code.
int set_delay(qnt_conn_handle handle, int min_ms, int max_ms);

int qnt_conn_set_timeout(qnt_conn_handle handle, int seconds);
int qnt_conn_set_user_data(qnt_conn_handle handle, void* data);
void* qnt_conn_get_user_data(qnt_conn_handle handle);
// The heartbeat calls the callback once when qnt_now reaches now + seconds; returns qnt_now.
time_t qnt_conn_set_timer(conn_t* conn, int seconds, qnt_conn_timer_fn callback);
void qnt_conn_set_parser(conn_t* conn, qnt_parser_fn parser, qnt_receive_fn receive);
char* qnt_conn_get_state_buffer(qnt_conn_handle handle, int* length);
qnt_tcpcontext* qnt_conn_get_tcpcontext(qnt_conn_handle handle);
void qnt_conn_get_stat(conn_t* conn, qnt_conn_stat* out);
void qnt_conn_get_buffers(conn_t* conn, char** rdata, int* rlength, char** wdata, int* wlength);
void qnt_conn_shrink_readbuf(conn_t* conn, int n);
int qnt_conn_equal(qnt_conn_handle a, qnt_conn_handle b);
void qnt_conn_clear_handle(qnt_conn_handle* handle);

// Up to 4 (16) address bytes into out and the port: the address length, or
// QNT_E_INVALID_ARGUMENT.
int qnt_conn_get_remote_ipv4_addr(conn_t* conn, unsigned char* out, int* port);
int qnt_conn_get_local_ipv4_addr(conn_t* conn, unsigned char* out, int* port);
int qnt_conn_get_remote_ipv6_addr(conn_t* conn, unsigned char* out, int* port);
int qnt_conn_get_local_ipv6_addr(conn_t* conn, unsigned char* out, int* port);
// "address:port" into buffer; null (QNT_E_TOO_SHORT) below 32 (IPv6: 50) bytes.
char* qnt_conn_get_remote_ipv4_addr_string(conn_t* conn, char* buffer, int size);
char* qnt_conn_get_local_ipv4_addr_string(conn_t* conn, char* buffer, int size);
char* qnt_conn_get_remote_ipv6_addr_string(conn_t* conn, char* buffer, int size);
char* qnt_conn_get_local_ipv6_addr_string(conn_t* conn, char* buffer, int size);
// By the address length; another length gives null and QNT_E_INVALID_ARGUMENT.
char* qnt_conn_get_remote_addr_string(conn_t* conn, char* buffer, int size);
char* qnt_conn_get_local_addr_string(conn_t* conn, char* buffer, int size);

// Whether the connection may carry application data: connected and, when enciphered, its
// key agreement done.
int qnt_conn_is_ready(const conn_t* conn);
// The records in use, newest first, with their serials, taken at the start of a walk so that
// the walk's callbacks may free any connection. Walks may nest four deep.
struct qnt_conn_walk_entry
{
    conn_t* conn;
    uint32_t serial;
    const qnt_array_desc* desc; // the record's element in "conn"
};
struct qnt_conn_walk
{
    qnt_conn_walk_entry* pairs;
    int count;
};
// The count, or QNT_E_FULL when walks nest too deep (the walk is then empty).
int qnt_conn_walk_begin(qnt_conn_walk* walk);
void qnt_conn_walk_end(qnt_conn_walk* walk);
// The entry's record when it still holds the serial it had, else null.
conn_t* qnt_conn_walk_get(const qnt_conn_walk* walk, int i);
