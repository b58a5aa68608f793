#pragma once
// A reliable, ordered message link over one UDP socket between two peers that find each other
// through a relay: messages of up to 65000 bytes, a window of 64 messages, acknowledgements,
// retransmission, window advertisements and keep-alive pings. The link object and all its
// buffers come from the context's block pool; the connection layer drives it through the
// datagram hooks (qnt_hooks.h), which qnt_p2p_runtime_start fills.
//
// A datagram between the peers is a u16 total length (this machine's byte order, as both
// peers use) followed by items: DATA (1, seq, bytes to the end), ACK (2, seq), SYN (3),
// SYN-ACK (4), ESTABLISHED (5), window (10, n), PING (20, u32 ms) and PONG (21, u32 ms).

#include "client/net/transport/qnt_mempool.h"

#include <cstdint>

enum
{
    QNT_P2P_MAX_MESSAGE = 65000,
    QNT_P2P_WINDOW = 64,
    QNT_P2P_CONTROL_SIZE = 4096,
    QNT_P2P_DATAGRAM_SIZE = 65536,
    QNT_P2P_HEADER = 4, // u16 length, 1, seq in front of a queued message
    QNT_P2P_RTO_START = 250,
    QNT_P2P_DEFAULT_TIMEOUT = 60, // seconds

    QNT_P2P_ITEM_DATA = 1,
    QNT_P2P_ITEM_ACK = 2,
    QNT_P2P_ITEM_SYN = 3,
    QNT_P2P_ITEM_SYN_ACK = 4,
    QNT_P2P_ITEM_ESTABLISHED = 5,
    QNT_P2P_ITEM_WINDOW = 10,
    QNT_P2P_ITEM_PING = 20,
    QNT_P2P_ITEM_PONG = 21,

    // Relay requests: five u32 (code, own address, own port, peer address, peer port); the
    // reply: u32 code and ten u16 ports where the peer may be reached.
    QNT_P2P_RELAY_REQUEST_1 = 10001,
    QNT_P2P_RELAY_REQUEST_2 = 10002,
    QNT_P2P_RELAY_REPLY = 10010,
    QNT_P2P_RELAY_REQUEST_SIZE = 20,
    QNT_P2P_RELAY_REPLY_SIZE = 44,
    QNT_P2P_RELAY_PORTS = 10,
    QNT_P2P_PUNCH_SIZE = 64,
};

enum
{
    QNT_P2P_IDLE = 0,
    QNT_P2P_CONNECTING = 1,
    QNT_P2P_ESTABLISHED = 2,
    QNT_P2P_CLOSED = 3,
};

// Receive states by sequence number.
enum
{
    QNT_P2P_RECV_NONE = 0,
    QNT_P2P_RECV_HELD = 1,
    QNT_P2P_RECV_DELIVERED = 2,
};

struct qnt_p2p_recv_entry
{
    int seq;
    int length;
    char* data;
};

struct qnt_p2p_send_slot
{
    int seq;
    int waiting;
    int length; // the whole datagram: header and message
    char* data;
    int64_t next_send; // ms
};

struct qnt_p2p
{
    qnt_mempool* pool;
    int socket;        // -1: none
    int send_seq;      // low byte of the messages queued
    int deliver_seq;   // low byte of the messages delivered
    int held;          // messages waiting for delivery
    uint32_t own_addr; // 0: any
    int own_port;
    uint32_t peer_addr; // host order
    int peer_port;
    int prev_peer_port;
    qnt_p2p_recv_entry* recv_list; // QNT_P2P_WINDOW entries, the first `held` in use
    int window_base;               // oldest sequence number not acknowledged
    unsigned char acked[256];
    unsigned char recv_state[256];
    int window;
    int rto; // retransmission interval, ms
    int state;
    int answered;
    int64_t next_syn; // ms
    int timeout;      // seconds
    int64_t last_traffic;
    char* control;
    int control_fill;
    char* datagram;
    int64_t connect_time; // ms
    int initiator;
    int pending_window; // 0: none pending
    int send_credit;
    int64_t next_window; // ms
    int64_t next_flush;  // ms
    int64_t next_ping;   // ms
    int64_t last_pong;   // seconds
    int rtt;             // ms
    uint32_t relay_addr; // host order
    uint16_t relay_port1;
    uint16_t relay_port2;
    int relay_set;
    int64_t relay_time;       // ms
    qnt_p2p_send_slot* slots; // QNT_P2P_WINDOW slots, the first `slots_used` in use
    int slots_used;
    int64_t acked_bytes;
    int64_t delivered_bytes;
    int64_t sent_bytes; // retransmissions included
    int64_t received_bytes;
    int deliver_offset; // bytes of the next message already handed to a connection
};

qnt_p2p* qnt_p2p_alloc(qnt_mempool* pool);
// 0, or -1 when a buffer cannot be taken from the pool (what was taken is given back).
int qnt_p2p_init(qnt_p2p* link, qnt_mempool* pool);
// Closes the socket and gives the messages, buffers and the link back to the pool.
void qnt_p2p_free(qnt_p2p* link);

// 0; -1 (and no relay) when the host does not resolve.
int qnt_p2p_set_relay(qnt_p2p* link, const char* host, int port1, int port2);
// A UDP socket bound to own_port (0: any), non-blocking, and the handshake towards the peer
// begins: 0, or -1 when the socket cannot be made or bound or the peer does not resolve.
int qnt_p2p_connect(qnt_p2p* link, const char* host, int port, int own_port);
// The idle time-out in seconds; the last traffic time becomes now.
void qnt_p2p_set_timeout(qnt_p2p* link, int seconds);
int qnt_p2p_get_socket(const qnt_p2p* link);
void qnt_p2p_close_socket(qnt_p2p* link);
int qnt_p2p_is_connecting(const qnt_p2p* link);
int qnt_p2p_is_established(const qnt_p2p* link);
int qnt_p2p_is_initiator(const qnt_p2p* link);

// n when queued; 0 when n is 0 or the window is full (try later); -1 when not established,
// n is negative or above 65000, or the pool is exhausted.
int qnt_p2p_send(qnt_p2p* link, const void* data, int n);
// The length of the next message in order when it has arrived, else 0; -1 when not
// established.
int qnt_p2p_peek_len(const qnt_p2p* link);
// Copies the next message in order (destination: room for 65000 bytes) and returns its
// length; 0 when it has not arrived; -1 when not established.
int qnt_p2p_recv(qnt_p2p* link, void* destination);
// One step: handshake, time-outs, advertisements, pings, at most one data message out, every
// waiting datagram in. 0; -1 when there is no socket or the link has just timed out.
int qnt_p2p_step(qnt_p2p* link);

// The library's start puts the link behind the datagram hooks of contexts and connections;
// its end takes it away again. Both 0.
int qnt_p2p_runtime_start(void);
int qnt_p2p_runtime_end(void);
