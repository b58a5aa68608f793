#pragma once
// Virtual circuits: on a main server each client of a front end is a circuit carried by the
// front end's connection (qnt_vec.h), with the client's address, its own receive queue,
// parser, timer and idle timeout, written to and closed like a connection. Circuits are
// elements of the context's circuit array; callers name them by handles, valid while the
// circuit's serial equals the handle's.

#include "client/net/transport/qnt_sbuf.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "client/net/transport/qnt_vec.h"

#include <cstdint>
#include <ctime>

typedef int (*qnt_circ_timer_fn)(qnt_circ_handle handle);

struct qnt_circ
{
    conn_t* parent; // the main-server connection that carries the circuit
    uint32_t parent_serial;
    qnt_sbuf rbuf; // an element of the context's "vecrbmaster%d"
    unsigned char remote_addr[16];
    int remote_addr_len;
    int remote_port;
    unsigned char local_addr[16];
    int local_addr_len;
    int local_port;
    uint32_t serial; // 0 in a free element
    time_t last_access;
    time_t timer_due;
    qnt_circ_timer_fn timer;
    int user_value;
    char* statebuf; // an element of the parent's state-buffer array, or null
    int timeout;    // idle seconds
    int transient;  // being switched away
    int statebuf_array;
    qnt_tcpcontext* ctx;
};

int qnt_circ_is_valid(qnt_circ_handle handle);
// The circuit in that slot with its current serial, in use or not.
qnt_circ_handle qnt_circ_handle_from_index(qnt_tcpcontext* context, int index);
int qnt_circ_get_index(qnt_tcpcontext* context, qnt_circ* circ);
// {parent, its serial, 0}, or the empty handle for an invalid circuit handle.
qnt_conn_handle qnt_circ_get_conn_handle(qnt_circ_handle handle);
qnt_tcpcontext* qnt_circ_get_tcpcontext(qnt_circ* circ);
// The state buffer and the context's state-buffer length; null when the context keeps none.
char* qnt_circ_get_statebuf(qnt_circ_handle handle, int* length);
// Up to 4 (16) address bytes and the port: the bytes copied, or QNT_E_INVALID_ARGUMENT.
int qnt_circ_get_remote_ipv4(qnt_circ_handle handle, unsigned char* out, int* port);
int qnt_circ_get_remote_addr(qnt_circ* circ, unsigned char* out, int* port);
// "address:port": the text length; QNT_E_TOO_SHORT below 32 (IPv6: 50) bytes.
int qnt_circ_remote_addr_string(qnt_circ_handle handle, char* buffer, int size);
// Free room in the parent connection's send queue.
int qnt_circ_get_write_space(qnt_circ_handle handle);

// Writes to the client as DATA headers on the parent connection, all or nothing: the bytes
// sent with their framing (raw: n). QNT_E_TOO_LONG past 65535 (u16) or 0x40000000 (u32);
// QNT_E_WRITE_BUFFER_FULL when the send queue lacks room for the framed bytes;
// QNT_E_NEED_SEND_BUFFER when it lacks room for them and a header per piece;
// QNT_E_CIRCUIT_TRANSIENT while the circuit is being switched; QNT_E_CIRCUIT_SERIAL for a
// handle whose circuit has closed since; QNT_E_INVALID_ARGUMENT for one that names no circuit.
int qnt_circ_write_u16(qnt_circ_handle handle, const void* data, int n);
int qnt_circ_write_u32(qnt_circ_handle handle, const void* data, int n);
int qnt_circ_write_line(qnt_circ_handle handle, const void* data, int n);
int qnt_circ_write_raw(qnt_circ_handle handle, const void* data, int n);

// The heartbeat calls the callback once when qnt_now reaches now + seconds: returns qnt_now.
time_t qnt_circ_set_timer(qnt_circ_handle handle, int seconds, qnt_circ_timer_fn callback);
int qnt_circ_set_timeout(qnt_circ* circ, int seconds);
// The circuit, or null for an invalid handle.
qnt_circ* qnt_circ_set_user_value(qnt_circ_handle handle, int value);
int qnt_circ_get_user_value(qnt_circ_handle handle);

// Closes the circuit with the close watcher (reason APPLICATION) and tells the front end:
// 0; QNT_E_CIRCUIT_TRANSIENT while it is being switched.
int qnt_circ_shutdown(qnt_circ_handle handle);
// Asks the front end to move the client, with its state buffer and the data, to the main
// server numbered target: 0; QNT_E_ALREADY_DONE while a switch is running; QNT_E_FULL when
// the request does not fit one message. The circuit is transient until the outcome arrives.
int qnt_circ_switch(qnt_circ_handle handle, int target, const void* data, int length);

// The connection's circuits, newest first, at most capacity: their number,
// QNT_E_INVALID_ARGUMENT when the connection's context carries no circuits, or QNT_E_NO_MEMORY.
int qnt_conn_get_circ_list(conn_t* conn, qnt_circ_handle* out, int capacity);
// Every circuit of the context to the log, with a hex dump of what its queue holds.
void qnt_circ_show_stat(qnt_tcpcontext* context);
int qnt_circ_handle_equal(qnt_circ_handle a, qnt_circ_handle b);
void qnt_circ_handle_clear(qnt_circ_handle* handle);

// Circuit parsers: one record from the circuit's queue to the circuit receive callback per
// call, whose result they return (0 while no whole record is queued). u16 and u32: a
// big-endian length and that many bytes (QNT_E_DATA_TOO_LONG for a record that can never fit
// the queue, or past 0x40000000); raw: everything queued; text: one line without its "\n" or
// "\r\n".
int qnt_circ_parser_u16(qnt_circ_handle handle);
int qnt_circ_parser_u32(qnt_circ_handle handle);
int qnt_circ_parser_raw(qnt_circ_handle handle);
int qnt_circ_parser_text(qnt_circ_handle handle);

// Callbacks that do nothing: accept (0), refuse above the high-water mark (-1), close (0).
int qnt_circ_default_acceptwatcher(qnt_circ_handle handle);
int qnt_circ_default_hiwater_acceptwatcher(qnt_circ_handle handle, int circ_in_use);
int qnt_circ_default_closewatcher(qnt_circ_handle handle, int reason);

// The library's side of the life cycle. A new circuit on the connection for the address
// fields, or null with the last error (an address already in use is refused).
qnt_circ* qnt_circ_alloc(conn_t* conn, const unsigned char* remote, int remote_port, const unsigned char* local,
                         int local_port);
// Calls the finalizer and gives back everything the circuit holds: 0.
int qnt_circ_close(qnt_circ* circ);
// Closing with options: the close watcher first (when notify is set), then a CLOSE header
// to the front end (when send_close is set), then qnt_circ_close. 0, or
// QNT_E_INVALID_ARGUMENT for an invalid handle.
int qnt_circ_close_notify(qnt_circ_handle handle, int notify, int send_close, int reason);
// The circuit of the connection with these address fields, or null.
qnt_circ* qnt_circ_find(conn_t* conn, const qnt_vec_addr* addr);
void qnt_circ_addr(const qnt_circ* circ, qnt_vec_addr* out);
qnt_circ_handle qnt_circ_handle_of(qnt_circ* circ);
// Passes the data queued during a switch on to the front end (command 9) when the send queue
// has room for all of it: the bytes passed, 0 when it waits (the heartbeat tries again).
int qnt_circ_pass_on(qnt_circ* circ);
// Ends the context's circuit tables without calling anybody (its connections are gone, or
// the runtime ends).
void qnt_circ_end_tables(qnt_tcpcontext* context);
// One circuit step of the heartbeat: the next slot's timer and idle timeout.
int qnt_circ_poll(qnt_tcpcontext* context);

// The runtime start and end: the circuit hooks and the listing of circuits are installed;
// the end takes down every circuit table and the front end's table.
int qnt_circ_runtime_start(void);
int qnt_circ_runtime_end(void);
