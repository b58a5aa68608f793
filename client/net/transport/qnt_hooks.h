#pragma once
// Where the datagram link, the virtual circuits and the address filter plug into contexts,
// connections and the heartbeat. Each facility installs its table once; without it, datagram
// connections cannot be opened, contexts carry no circuits and every address is accepted.

#include "client/net/transport/qnt_tcpcontext.h"

struct qnt_datagram_hooks
{
    // The context's pool of link objects from the two values of qnt_tcpcontext_enable_p2p.
    void* (*pool_create)(int a, int b);
    void (*pool_destroy)(void* pool);
    // A link from the context's pool towards host:port through the context's relay, bound to
    // own_port; null when it cannot be made.
    void* (*open)(qnt_tcpcontext* context, const char* host, int port, int own_port);
    // Closes the link's socket and gives the link back to its pool.
    void (*close)(void* link);
    int (*get_socket)(void* link);
    int (*is_connecting)(void* link);
    int (*is_established)(void* link);
    int (*is_initiator)(void* link);
    int (*step)(void* link);
    // Received bytes, as many whole messages as fit in room: their count; 0 when none has
    // arrived; -1 when the link no longer carries data (the end of the stream).
    int (*recv)(void* link, char* buffer, int room);
    // The bytes the link took (0 when its window is full); -1 when it no longer carries data.
    int (*send)(void* link, const char* data, int length);
};

struct qnt_circuit_hooks
{
    // One circuit step of a context that carries circuits.
    int (*step)(qnt_tcpcontext* context);
    // Circuits of every connection of the process.
    int (*count_all)(void);
    int (*count)(qnt_tcpcontext* context);
    int (*list)(qnt_tcpcontext* context, qnt_circ_serial* pairs, int capacity);
    int (*foreach)(qnt_tcpcontext* context, qnt_circ_foreach_fn function);
    // A connection of a context that carries circuits is being freed: its circuits end with it.
    void (*conn_free)(conn_t* conn);
    // The context's circuit tables end (the context goes, or its buffer arrays end).
    void (*context_end)(qnt_tcpcontext* context);
};

// 0 lets a peer of a listening context in, a negative result refuses it.
typedef int (*qnt_conn_filter_fn)(qnt_tcpcontext* context, const unsigned char address[4]);

// Null removes a table; the tables are kept by pointer and must outlive their use.
void qnt_set_datagram_hooks(const qnt_datagram_hooks* hooks);
const qnt_datagram_hooks* qnt_get_datagram_hooks(void);
void qnt_set_circuit_hooks(const qnt_circuit_hooks* hooks);
const qnt_circuit_hooks* qnt_get_circuit_hooks(void);
void qnt_set_conn_filter(qnt_conn_filter_fn filter);
qnt_conn_filter_fn qnt_get_conn_filter(void);
