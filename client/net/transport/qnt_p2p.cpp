#include "client/net/transport/qnt_p2p.h"

#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "client/net/transport/transport_error.h"

#include <winsock.h>

#include <cstring>

namespace {

constexpr size_t kQntP2pAlign = 16;
constexpr int kQntP2pSynInterval = 500;
// Both peers fire their SYNs on their own timers; when the two timers fall together each
// answers the other's SYN and neither may take the other's answer, round after round. A
// random share of the interval lets the timers drift apart.
constexpr int kQntP2pSynJitter = 500;
constexpr int kQntP2pWindowInterval = 500;
constexpr int kQntP2pPingInterval = 5000;
constexpr int kQntP2pAckDelay = 20;
constexpr int kQntP2pPongSilence = 20; // seconds
constexpr int kQntP2pRtoRepeatData = 10;
constexpr int kQntP2pRtoRepeatAck = 5;
// Repeats only ever raise the interval; without a ceiling a peer's repeats would overflow it.
constexpr int kQntP2pRtoMax = 5000;
// The largest payload of one IPv4 datagram.
constexpr int kQntP2pMaxDatagram = 65507;

// Objects that hold pointers sit at the next 16-byte boundary of their run (the pool's blocks
// may have any size); the byte before the object keeps the distance to the run.
void* qnt_p2p_take_object(qnt_mempool* pool, size_t bytes)
{
    char* run = static_cast<char*>(qnt_mempool_alloc(pool, static_cast<int>(bytes + kQntP2pAlign)));
    if (!run)
        return nullptr;
    const uintptr_t after = reinterpret_cast<uintptr_t>(run) + 1;
    const size_t distance = (kQntP2pAlign - after % kQntP2pAlign) % kQntP2pAlign + 1;
    char* object = run + distance;
    object[-1] = static_cast<char>(distance);
    std::memset(object, 0, bytes);
    return object;
}

void qnt_p2p_give_object(qnt_mempool* pool, void* object)
{
    if (!object)
        return;
    char* bytes = static_cast<char*>(object);
    qnt_mempool_free(pool, bytes - static_cast<unsigned char>(bytes[-1]));
}

void qnt_p2p_give(qnt_p2p* link, char** block)
{
    if (*block)
        qnt_mempool_free(link->pool, *block);
    *block = nullptr;
}

void qnt_p2p_raise_rto(qnt_p2p* link, int amount)
{
    link->rto = link->rto + amount < kQntP2pRtoMax ? link->rto + amount : kQntP2pRtoMax;
}

void qnt_p2p_send_datagram(qnt_p2p* link, const void* data, int length)
{
    qnt_udp_sendto(link->socket, data, length, link->peer_addr, link->peer_port);
}

// The control buffer keeps two bytes in front of its items for the datagram's length.
void qnt_p2p_flush_control(qnt_p2p* link)
{
    if (link->control_fill <= 0)
        return;
    const uint16_t length = static_cast<uint16_t>(link->control_fill + 2);
    std::memcpy(link->control, &length, 2);
    qnt_p2p_send_datagram(link, link->control, length);
    link->control_fill = 0;
}

void qnt_p2p_append(qnt_p2p* link, const unsigned char* item, int n)
{
    if (2 + link->control_fill + n > QNT_P2P_CONTROL_SIZE)
        qnt_p2p_flush_control(link);
    std::memcpy(link->control + 2 + link->control_fill, item, static_cast<size_t>(n));
    link->control_fill += n;
}

void qnt_p2p_append_code(qnt_p2p* link, int code)
{
    const unsigned char item[1] = {static_cast<unsigned char>(code)};
    qnt_p2p_append(link, item, 1);
}

void qnt_p2p_append_byte(qnt_p2p* link, int code, int value)
{
    const unsigned char item[2] = {static_cast<unsigned char>(code), static_cast<unsigned char>(value)};
    qnt_p2p_append(link, item, 2);
}

void qnt_p2p_append_time(qnt_p2p* link, int code, uint32_t value)
{
    unsigned char item[5] = {static_cast<unsigned char>(code)};
    std::memcpy(item + 1, &value, 4);
    qnt_p2p_append(link, item, 5);
}

// The queued datagram of a slot, after the pending control items when there are any; the pair
// shares one length unless together they would not fit one datagram.
void qnt_p2p_transmit(qnt_p2p* link, const qnt_p2p_send_slot& slot)
{
    const int combined = 2 + link->control_fill + slot.length - 2;
    if (link->control_fill > 0 && combined <= kQntP2pMaxDatagram) {
        const uint16_t length = static_cast<uint16_t>(combined);
        std::memcpy(link->datagram, &length, 2);
        std::memcpy(link->datagram + 2, link->control + 2, static_cast<size_t>(link->control_fill));
        std::memcpy(link->datagram + 2 + link->control_fill, slot.data + 2, static_cast<size_t>(slot.length - 2));
        qnt_p2p_send_datagram(link, link->datagram, combined);
        link->control_fill = 0;
        return;
    }
    qnt_p2p_flush_control(link);
    qnt_p2p_send_datagram(link, slot.data, slot.length);
}

void qnt_p2p_relay_request(qnt_p2p* link, uint32_t code, int port)
{
    const uint32_t words[5] = {code, link->own_addr, static_cast<uint32_t>(link->own_port), link->peer_addr,
                               static_cast<uint32_t>(link->peer_port)};
    qnt_udp_sendto(link->socket, words, sizeof(words), link->relay_addr, port);
}

bool qnt_p2p_from_relay(const qnt_p2p* link, uint32_t address, int port)
{
    return link->relay_set && address == link->relay_addr && (port == link->relay_port1 || port == link->relay_port2);
}

// A relay reply: a datagram of zeros to each port where the peer may be reached, so that the
// address translation in front of this link lets the peer's datagrams in.
void qnt_p2p_punch(qnt_p2p* link)
{
    const unsigned char zeros[QNT_P2P_PUNCH_SIZE] = {};
    for (int i = 0; i < QNT_P2P_RELAY_PORTS; ++i) {
        uint16_t port = 0;
        std::memcpy(&port, link->datagram + 4 + 2 * i, 2);
        if (port != 0)
            qnt_udp_sendto(link->socket, zeros, sizeof(zeros), link->peer_addr, port);
    }
}

qnt_p2p_recv_entry* qnt_p2p_next_in_order(const qnt_p2p* link)
{
    if (link->recv_state[link->deliver_seq] != QNT_P2P_RECV_HELD)
        return nullptr;
    for (int i = 0; i < link->held; ++i) {
        if (link->recv_list[i].seq == link->deliver_seq)
            return &link->recv_list[i];
    }
    return nullptr;
}

// The next message in order is handed over: its block goes back and its entry leaves the list.
void qnt_p2p_delivered(qnt_p2p* link, qnt_p2p_recv_entry* entry)
{
    const int seq = entry->seq;
    link->delivered_bytes += entry->length;
    qnt_p2p_give(link, &entry->data);
    link->recv_state[seq] = QNT_P2P_RECV_DELIVERED;
    link->recv_state[(seq - QNT_P2P_WINDOW) & 255] = QNT_P2P_RECV_NONE;
    const int index = static_cast<int>(entry - link->recv_list);
    std::memmove(&link->recv_list[index], &link->recv_list[index + 1],
                 sizeof(qnt_p2p_recv_entry) * static_cast<size_t>(link->held - index - 1));
    link->held -= 1;
    std::memset(&link->recv_list[link->held], 0, sizeof(qnt_p2p_recv_entry));
    link->pending_window = QNT_P2P_WINDOW - link->held;
    link->deliver_seq = (link->deliver_seq + 1) & 255;
    link->deliver_offset = 0;
}

// Up to room bytes of the next message in order: their count, 0 when it has not arrived. A
// message longer than the room stays at the front with its rest.
int qnt_p2p_take_next(qnt_p2p* link, char* destination, int room)
{
    qnt_p2p_recv_entry* entry = qnt_p2p_next_in_order(link);
    if (!entry || room <= 0)
        return 0;
    const int remaining = entry->length - link->deliver_offset;
    const int n = remaining < room ? remaining : room;
    std::memcpy(destination, entry->data + link->deliver_offset, static_cast<size_t>(n));
    if (n < remaining)
        link->deliver_offset += n;
    else
        qnt_p2p_delivered(link, entry);
    return n;
}

// A DATA item of an established link: -1 when its block cannot be had (the step ends).
int qnt_p2p_take_data(qnt_p2p* link, int seq, const unsigned char* bytes, int n, int64_t t, int64_t s)
{
    // The sender never queues an empty message, and one held would read as "nothing arrived".
    if (n < 1 || n > QNT_P2P_MAX_MESSAGE)
        return 0;
    link->received_bytes += n;
    if (link->held >= QNT_P2P_WINDOW)
        return 0;
    if (link->recv_state[seq] != QNT_P2P_RECV_NONE) {
        qnt_p2p_raise_rto(link, kQntP2pRtoRepeatData);
    } else {
        // A sender keeps fewer than 64 messages unacknowledged, so a new one lies less than 64
        // numbers ahead of the next delivery; anything else is no message of this link.
        if (((seq - link->deliver_seq) & 255) >= QNT_P2P_WINDOW)
            return 0;
        char* block = static_cast<char*>(qnt_mempool_alloc(link->pool, n));
        if (!block)
            return -1;
        std::memcpy(block, bytes, static_cast<size_t>(n));
        link->recv_list[link->held] = {seq, n, block};
        link->held += 1;
        link->recv_state[seq] = QNT_P2P_RECV_HELD;
        if (link->rto > QNT_P2P_RTO_START)
            link->rto -= 1;
    }
    qnt_p2p_append_byte(link, QNT_P2P_ITEM_ACK, seq);
    if (t >= link->next_flush)
        link->next_flush = t + kQntP2pAckDelay;
    link->last_traffic = s;
    return 0;
}

void qnt_p2p_take_ack(qnt_p2p* link, int seq, int64_t s)
{
    link->last_traffic = s;
    // Only numbers sent and not yet passed by the window base are marked: a stale or foreign
    // number would otherwise let the base skip a message when the numbers come round again.
    const int outstanding = (link->send_seq - link->window_base) & 255;
    if (((seq - link->window_base) & 255) >= outstanding) {
        qnt_p2p_raise_rto(link, kQntP2pRtoRepeatAck);
        return;
    }
    if (link->acked[seq])
        qnt_p2p_raise_rto(link, kQntP2pRtoRepeatAck);
    for (int i = 0; i < link->slots_used; ++i) {
        qnt_p2p_send_slot& slot = link->slots[i];
        if (!slot.waiting || slot.seq != seq)
            continue;
        link->acked_bytes += slot.length - QNT_P2P_HEADER;
        qnt_p2p_give(link, &slot.data);
        std::memmove(&link->slots[i], &link->slots[i + 1],
                     sizeof(qnt_p2p_send_slot) * static_cast<size_t>(link->slots_used - i - 1));
        link->slots_used -= 1;
        std::memset(&link->slots[link->slots_used], 0, sizeof(qnt_p2p_send_slot));
        link->send_credit += 1;
        break;
    }
    link->acked[seq] = 1;
    while (link->acked[link->window_base]) {
        link->acked[link->window_base] = 0;
        link->window_base = (link->window_base + 1) & 255;
    }
}

// The items of one datagram of the peer (length already checked against what arrived): -1
// when the step has to end.
int qnt_p2p_parse(qnt_p2p* link, int length, int64_t t, int64_t s)
{
    const unsigned char* d = reinterpret_cast<const unsigned char*>(link->datagram);
    int at = 2;
    while (at < length) {
        switch (d[at]) {
        case QNT_P2P_ITEM_DATA:
            if (at + 2 > length || link->state != QNT_P2P_ESTABLISHED)
                return 0;
            return qnt_p2p_take_data(link, d[at + 1], d + at + 2, length - at - 2, t, s);
        case QNT_P2P_ITEM_ACK:
            if (at + 2 > length)
                return 0;
            if (link->state == QNT_P2P_ESTABLISHED)
                qnt_p2p_take_ack(link, d[at + 1], s);
            at += 2;
            break;
        case QNT_P2P_ITEM_SYN:
            if (link->state == QNT_P2P_CONNECTING) {
                qnt_p2p_append_code(link, QNT_P2P_ITEM_SYN_ACK);
                link->answered = 1;
                link->pending_window = QNT_P2P_WINDOW;
                link->last_pong = s;
            } else if (link->state == QNT_P2P_ESTABLISHED) {
                // The peer still connecting has lost the ESTABLISHED that would end its
                // handshake: it gets another.
                qnt_p2p_append_code(link, QNT_P2P_ITEM_ESTABLISHED);
            }
            at += 1;
            break;
        case QNT_P2P_ITEM_SYN_ACK:
            if (link->state == QNT_P2P_CONNECTING && !link->answered) {
                link->state = QNT_P2P_ESTABLISHED;
                link->initiator = 1;
                qnt_p2p_append_code(link, QNT_P2P_ITEM_ESTABLISHED);
                link->pending_window = QNT_P2P_WINDOW;
                link->last_pong = s;
            }
            at += 1;
            break;
        case QNT_P2P_ITEM_ESTABLISHED:
            if (link->state == QNT_P2P_CONNECTING) {
                link->state = QNT_P2P_ESTABLISHED;
                link->initiator = 0;
                link->last_pong = s;
            }
            at += 1;
            break;
        case QNT_P2P_ITEM_WINDOW:
            if (at + 2 > length)
                return 0;
            link->send_credit = d[at + 1];
            at += 2;
            break;
        case QNT_P2P_ITEM_PING:
        case QNT_P2P_ITEM_PONG: {
            if (at + 5 > length)
                return 0;
            uint32_t value = 0;
            std::memcpy(&value, d + at + 1, 4);
            if (d[at] == QNT_P2P_ITEM_PING) {
                qnt_p2p_append_time(link, QNT_P2P_ITEM_PONG, value);
            } else {
                link->rtt = static_cast<int>(static_cast<uint32_t>(t) - value);
                link->last_pong = s;
            }
            at += 5;
            break;
        }
        default:
            return 0;
        }
    }
    return 0;
}

void qnt_p2p_read(qnt_p2p* link, int64_t t, int64_t s)
{
    for (;;) {
        uint32_t from = 0;
        int port = 0;
        const int n = qnt_udp_recvfrom(link->socket, link->datagram, QNT_P2P_DATAGRAM_SIZE, &from, &port);
        if (n < 0) {
            // A datagram too long for the buffer is gone already; anything else ends the reading.
            if (WSAGetLastError() == WSAEMSGSIZE)
                continue;
            return;
        }
        if (qnt_p2p_from_relay(link, from, port)) {
            // Only a link still looking for its peer has asked; a reply at any other time must
            // not send datagrams to ports of the sender's choosing.
            uint32_t code = 0;
            if (link->state == QNT_P2P_CONNECTING && n == QNT_P2P_RELAY_REPLY_SIZE) {
                std::memcpy(&code, link->datagram, 4);
                if (code == QNT_P2P_RELAY_REPLY)
                    qnt_p2p_punch(link);
            }
            continue;
        }
        if (from != link->peer_addr)
            continue;
        if (port != link->peer_port) {
            link->prev_peer_port = link->peer_port;
            link->peer_port = port;
            continue;
        }
        if (n < 2)
            continue;
        uint16_t length = 0;
        std::memcpy(&length, link->datagram, 2);
        if (length < 2 || length > n)
            continue;
        if (qnt_p2p_parse(link, length, t, s) < 0)
            return;
    }
}

int qnt_p2p_resolve(const char* host, uint32_t* address)
{
    unsigned char bytes[4];
    if (!host || qnt_resolve_ipv4(bytes, host) < 0)
        return -1;
    *address = qnt_get_u32_be(bytes);
    return 0;
}

// The connection layer's view: messages become a byte stream.

void* qnt_p2p_hook_pool_create(int a, int b)
{
    return qnt_mempool_create(a, b);
}

void qnt_p2p_hook_pool_destroy(void* pool)
{
    qnt_mempool_destroy(static_cast<qnt_mempool*>(pool));
}

void* qnt_p2p_hook_open(qnt_tcpcontext* context, const char* host, int port, int own_port)
{
    qnt_mempool* pool = static_cast<qnt_mempool*>(context->p2p_pool);
    qnt_p2p* link = qnt_p2p_alloc(pool);
    if (!link)
        return nullptr;
    if (qnt_p2p_init(link, pool) < 0 ||
        (context->relay_name[0] &&
         qnt_p2p_set_relay(link, context->relay_name, context->relay_port1, context->relay_port2) < 0) ||
        qnt_p2p_connect(link, host, port, own_port) < 0) {
        qnt_p2p_free(link);
        return nullptr;
    }
    return link;
}

void qnt_p2p_hook_close(void* link)
{
    qnt_p2p_free(static_cast<qnt_p2p*>(link));
}

int qnt_p2p_hook_get_socket(void* link)
{
    return qnt_p2p_get_socket(static_cast<qnt_p2p*>(link));
}

int qnt_p2p_hook_is_connecting(void* link)
{
    return qnt_p2p_is_connecting(static_cast<qnt_p2p*>(link));
}

int qnt_p2p_hook_is_established(void* link)
{
    return qnt_p2p_is_established(static_cast<qnt_p2p*>(link));
}

int qnt_p2p_hook_is_initiator(void* link)
{
    return qnt_p2p_is_initiator(static_cast<qnt_p2p*>(link));
}

int qnt_p2p_hook_step(void* link)
{
    return qnt_p2p_step(static_cast<qnt_p2p*>(link));
}

// Whole messages as far as they fit; a message longer than the room is handed over in parts,
// so a peer's long message cannot stall a connection with a small receive buffer.
int qnt_p2p_hook_recv(void* opaque, char* buffer, int room)
{
    qnt_p2p* link = static_cast<qnt_p2p*>(opaque);
    if (!qnt_p2p_is_established(link))
        return -1;
    int total = 0;
    while (total < room) {
        const int n = qnt_p2p_take_next(link, buffer + total, room - total);
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

int qnt_p2p_hook_send(void* opaque, const char* data, int length)
{
    qnt_p2p* link = static_cast<qnt_p2p*>(opaque);
    if (!qnt_p2p_is_established(link))
        return -1;
    // From here on the link carries data, so a refusal is a full window or a pool that
    // acknowledgements and deliveries give back: the bytes wait. A link that has timed out
    // fails the check above at the next call.
    int total = 0;
    while (total < length) {
        const int piece = length - total < QNT_IO_MAX ? length - total : QNT_IO_MAX;
        if (qnt_p2p_send(link, data + total, piece) <= 0)
            break;
        total += piece;
    }
    return total;
}

const qnt_datagram_hooks kQntP2pHooks = {
    qnt_p2p_hook_pool_create, qnt_p2p_hook_pool_destroy,  qnt_p2p_hook_open,           qnt_p2p_hook_close,
    qnt_p2p_hook_get_socket,  qnt_p2p_hook_is_connecting, qnt_p2p_hook_is_established, qnt_p2p_hook_is_initiator,
    qnt_p2p_hook_step,        qnt_p2p_hook_recv,          qnt_p2p_hook_send,
};

} // namespace

qnt_p2p* qnt_p2p_alloc(qnt_mempool* pool)
{
    qnt_p2p* link = static_cast<qnt_p2p*>(qnt_p2p_take_object(pool, sizeof(qnt_p2p)));
    if (!link)
        return nullptr;
    link->pool = pool;
    link->socket = -1;
    return link;
}

int qnt_p2p_init(qnt_p2p* link, qnt_mempool* pool)
{
    if (!link || !pool)
        return -1;
    std::memset(link, 0, sizeof(*link));
    link->pool = pool;
    link->socket = -1;
    link->window = QNT_P2P_WINDOW;
    link->rto = QNT_P2P_RTO_START;
    link->timeout = QNT_P2P_DEFAULT_TIMEOUT;
    link->state = QNT_P2P_IDLE;
    link->recv_list =
        static_cast<qnt_p2p_recv_entry*>(qnt_p2p_take_object(pool, sizeof(qnt_p2p_recv_entry) * QNT_P2P_WINDOW));
    link->slots =
        static_cast<qnt_p2p_send_slot*>(qnt_p2p_take_object(pool, sizeof(qnt_p2p_send_slot) * QNT_P2P_WINDOW));
    link->datagram = static_cast<char*>(qnt_mempool_alloc(pool, QNT_P2P_DATAGRAM_SIZE));
    link->control = static_cast<char*>(qnt_mempool_alloc(pool, QNT_P2P_CONTROL_SIZE));
    if (!link->recv_list || !link->slots || !link->datagram || !link->control) {
        qnt_p2p_give_object(pool, link->recv_list);
        qnt_p2p_give_object(pool, link->slots);
        qnt_p2p_give(link, &link->datagram);
        qnt_p2p_give(link, &link->control);
        link->recv_list = nullptr;
        link->slots = nullptr;
        return -1;
    }
    return 0;
}

void qnt_p2p_free(qnt_p2p* link)
{
    if (!link)
        return;
    qnt_p2p_close_socket(link);
    if (link->slots) {
        for (int i = 0; i < QNT_P2P_WINDOW; ++i)
            qnt_p2p_give(link, &link->slots[i].data);
        qnt_p2p_give_object(link->pool, link->slots);
    }
    if (link->recv_list) {
        for (int i = 0; i < QNT_P2P_WINDOW; ++i)
            qnt_p2p_give(link, &link->recv_list[i].data);
        qnt_p2p_give_object(link->pool, link->recv_list);
    }
    qnt_p2p_give(link, &link->datagram);
    qnt_p2p_give(link, &link->control);
    qnt_p2p_give_object(link->pool, link);
}

int qnt_p2p_set_relay(qnt_p2p* link, const char* host, int port1, int port2)
{
    uint32_t address = 0;
    if (!link || qnt_p2p_resolve(host, &address) < 0)
        return -1;
    link->relay_addr = address;
    link->relay_port1 = static_cast<uint16_t>(port1);
    link->relay_port2 = static_cast<uint16_t>(port2);
    link->relay_set = 1;
    link->relay_time = qnt_get_time_msec();
    return 0;
}

int qnt_p2p_connect(qnt_p2p* link, const char* host, int port, int own_port)
{
    if (!link || !link->recv_list)
        return -1;
    qnt_p2p_close_socket(link);
    uint32_t peer = 0;
    if (qnt_p2p_resolve(host, &peer) < 0)
        return -1;
    int s = qnt_socket_udp();
    if (s < 0)
        return -1;
    if (qnt_bind(s, nullptr, own_port) < 0 || qnt_set_nonblock(s) < 0) {
        qnt_closesocket(s);
        return -1;
    }
    // Messages left from an earlier link go back before the numbers start again.
    for (int i = 0; i < QNT_P2P_WINDOW; ++i) {
        qnt_p2p_give(link, &link->slots[i].data);
        qnt_p2p_give(link, &link->recv_list[i].data);
    }
    std::memset(link->slots, 0, sizeof(qnt_p2p_send_slot) * QNT_P2P_WINDOW);
    std::memset(link->recv_list, 0, sizeof(qnt_p2p_recv_entry) * QNT_P2P_WINDOW);
    std::memset(link->acked, 0, sizeof(link->acked));
    std::memset(link->recv_state, 0, sizeof(link->recv_state));
    link->socket = s;
    link->own_addr = 0;
    link->own_port = own_port;
    link->peer_addr = peer;
    link->peer_port = port;
    link->prev_peer_port = 0;
    link->send_seq = 0;
    link->deliver_seq = 0;
    link->held = 0;
    link->window_base = 0;
    link->slots_used = 0;
    link->deliver_offset = 0;
    link->acked_bytes = 0;
    link->delivered_bytes = 0;
    link->sent_bytes = 0;
    link->received_bytes = 0;
    link->answered = 0;
    link->initiator = 0;
    link->control_fill = 0;
    link->rtt = 0;
    link->state = QNT_P2P_CONNECTING;
    const int64_t now_ms = qnt_get_time_msec();
    link->connect_time = now_ms;
    link->next_syn = now_ms;
    link->rto = QNT_P2P_RTO_START;
    link->timeout = QNT_P2P_DEFAULT_TIMEOUT;
    link->pending_window = 0;
    link->send_credit = 0;
    link->next_window = now_ms;
    link->next_flush = now_ms;
    link->next_ping = now_ms;
    link->last_traffic = qnt_now();
    link->last_pong = qnt_now();
    return 0;
}

void qnt_p2p_set_timeout(qnt_p2p* link, int seconds)
{
    if (!link)
        return;
    link->timeout = seconds;
    qnt_update_time();
    link->last_traffic = qnt_now();
}

int qnt_p2p_get_socket(const qnt_p2p* link)
{
    return link ? link->socket : -1;
}

void qnt_p2p_close_socket(qnt_p2p* link)
{
    if (!link)
        return;
    if (link->socket >= 0)
        qnt_closesocket(link->socket);
    link->socket = -1;
    link->state = QNT_P2P_IDLE;
}

int qnt_p2p_is_connecting(const qnt_p2p* link)
{
    return link && link->state == QNT_P2P_CONNECTING ? 1 : 0;
}

int qnt_p2p_is_established(const qnt_p2p* link)
{
    return link && link->state == QNT_P2P_ESTABLISHED ? 1 : 0;
}

int qnt_p2p_is_initiator(const qnt_p2p* link)
{
    return link && link->initiator ? 1 : 0;
}

int qnt_p2p_send(qnt_p2p* link, const void* data, int n)
{
    if (!qnt_p2p_is_established(link) || n < 0 || n > QNT_P2P_MAX_MESSAGE || (n > 0 && !data))
        return -1;
    if (n == 0)
        return 0;
    if (link->send_seq == ((link->window_base + QNT_P2P_WINDOW - 1) & 255) || link->slots_used >= QNT_P2P_WINDOW)
        return 0;
    qnt_p2p_send_slot& slot = link->slots[link->slots_used];
    qnt_p2p_give(link, &slot.data);
    char* block = static_cast<char*>(qnt_mempool_alloc(link->pool, n + QNT_P2P_HEADER));
    if (!block)
        return -1;
    const uint16_t length = static_cast<uint16_t>(n + QNT_P2P_HEADER);
    std::memcpy(block, &length, 2);
    block[2] = QNT_P2P_ITEM_DATA;
    block[3] = static_cast<char>(link->send_seq);
    std::memcpy(block + QNT_P2P_HEADER, data, static_cast<size_t>(n));
    slot.seq = link->send_seq;
    slot.waiting = 1;
    slot.length = n + QNT_P2P_HEADER;
    slot.data = block;
    slot.next_send = qnt_get_time_msec();
    link->send_seq = (link->send_seq + 1) & 255;
    link->slots_used += 1;
    return n;
}

int qnt_p2p_peek_len(const qnt_p2p* link)
{
    if (!qnt_p2p_is_established(link))
        return -1;
    const qnt_p2p_recv_entry* entry = qnt_p2p_next_in_order(link);
    return entry ? entry->length - link->deliver_offset : 0;
}

int qnt_p2p_recv(qnt_p2p* link, void* destination)
{
    if (!qnt_p2p_is_established(link))
        return -1;
    return qnt_p2p_take_next(link, static_cast<char*>(destination), QNT_P2P_MAX_MESSAGE);
}

int qnt_p2p_step(qnt_p2p* link)
{
    if (!link || link->socket < 0)
        return -1;
    const int64_t t = qnt_get_time_msec();
    const int64_t s = qnt_now();
    if (link->state == QNT_P2P_CONNECTING && t >= link->next_syn) {
        qnt_p2p_append_code(link, QNT_P2P_ITEM_SYN);
        link->answered = 0;
        link->next_syn = t + kQntP2pSynInterval + qnt_rand() % kQntP2pSynJitter;
        if (link->relay_set) {
            qnt_p2p_relay_request(link, QNT_P2P_RELAY_REQUEST_1, link->relay_port1);
            qnt_p2p_relay_request(link, QNT_P2P_RELAY_REQUEST_2, link->relay_port2);
        }
    }
    if (link->state == QNT_P2P_ESTABLISHED) {
        if ((s > link->last_pong + kQntP2pPongSilence && s > link->last_traffic + kQntP2pPongSilence) ||
            s > link->last_traffic + link->timeout) {
            qnt_p2p_close_socket(link);
            link->state = QNT_P2P_CLOSED;
            return -1;
        }
        if (link->pending_window > 0 || t >= link->next_window) {
            const int n = link->pending_window > 0 ? link->pending_window : QNT_P2P_WINDOW - link->held;
            qnt_p2p_append_byte(link, QNT_P2P_ITEM_WINDOW, n);
            link->pending_window = 0;
            link->next_window = t + kQntP2pWindowInterval;
        }
        if (t >= link->next_ping) {
            qnt_p2p_append_time(link, QNT_P2P_ITEM_PING, static_cast<uint32_t>(t));
            link->next_ping = t + kQntP2pPingInterval;
        }
        if (link->send_credit > 0) {
            for (int i = 0; i < link->slots_used; ++i) {
                qnt_p2p_send_slot& slot = link->slots[i];
                if (!slot.waiting || t < slot.next_send)
                    continue;
                qnt_p2p_transmit(link, slot);
                slot.next_send = t + link->rto;
                link->send_credit -= 1;
                link->sent_bytes += slot.length - QNT_P2P_HEADER;
                break;
            }
        }
    }
    if (link->control_fill > 0 && t >= link->next_flush)
        qnt_p2p_flush_control(link);
    qnt_p2p_read(link, t, s);
    return 0;
}

int qnt_p2p_runtime_start(void)
{
    qnt_set_datagram_hooks(&kQntP2pHooks);
    return QNT_OK;
}

int qnt_p2p_runtime_end(void)
{
    qnt_set_datagram_hooks(nullptr);
    return QNT_OK;
}
