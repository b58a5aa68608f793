#include "client/net/transport/qnt_p2p.h"

#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_mempool.h"
#include "platform/testing/clock.h"
#include "platform/testing/winsock.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace qnt_p2p_test_cases {

using namespace qnt_test;
using plat::testing::AdvanceFakeClock;
using plat::testing::WinsockFault;
using plat::testing::WinsockFaultKind;

constexpr int kBlockSize = 512;
constexpr int kBlocks = 8192;

// A datagram of the link: the u16 total length in this machine's order, then the items.
std::string Datagram(const std::string& items)
{
    const uint16_t length = static_cast<uint16_t>(items.size() + 2);
    std::string datagram(2, '\0');
    std::memcpy(&datagram[0], &length, 2);
    return datagram + items;
}

std::string Data(int seq, const std::string& payload)
{
    return Bytes({QNT_P2P_ITEM_DATA, seq}) + payload;
}

std::string Code(int code)
{
    return Bytes({code});
}

std::string Timed(int code, uint32_t value)
{
    std::string item = Bytes({code});
    item.append(reinterpret_cast<const char*>(&value), 4);
    return item;
}

struct Item
{
    int code;
    uint32_t value; // sequence number, window, time
    std::string data;
};

// The items of the datagrams a link sent, in order.
std::vector<Item> Items(const std::vector<std::string>& datagrams)
{
    std::vector<Item> items;
    for (const std::string& d : datagrams) {
        uint16_t length = 0;
        if (d.size() < 2)
            continue;
        std::memcpy(&length, d.data(), 2);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(d.data());
        size_t at = 2;
        while (at < length && at < d.size()) {
            Item item{bytes[at], 0, {}};
            switch (item.code) {
            case QNT_P2P_ITEM_DATA:
                item.value = bytes[at + 1];
                item.data = d.substr(at + 2, length - at - 2);
                at = length;
                break;
            case QNT_P2P_ITEM_ACK:
            case QNT_P2P_ITEM_WINDOW:
                item.value = bytes[at + 1];
                at += 2;
                break;
            case QNT_P2P_ITEM_PING:
            case QNT_P2P_ITEM_PONG:
                std::memcpy(&item.value, bytes + at + 1, 4);
                at += 5;
                break;
            default:
                at += 1;
                break;
            }
            items.push_back(item);
        }
    }
    return items;
}

std::vector<uint32_t> Values(const std::vector<Item>& items, int code)
{
    std::vector<uint32_t> values;
    for (const Item& item : items) {
        if (item.code == code)
            values.push_back(item.value);
    }
    return values;
}

// The connection layer's calls of a link (the names are in parentheses, as the platform's
// socket header maps send and recv).
int HookSend(qnt_p2p* link, const char* data, int n)
{
    return (qnt_get_datagram_hooks()->send)(link, data, n);
}

int HookRecv(qnt_p2p* link, char* buffer, int room)
{
    return (qnt_get_datagram_hooks()->recv)(link, buffer, room);
}

// A plain UDP socket on a loopback address that speaks to links from outside.
class UdpPeer
{
public:
    explicit UdpPeer(uint32_t address = 0x7f000001)
    {
        m_socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(address);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
        RawPeer::NonBlocking(m_socket);
    }
    ~UdpPeer() { closesocket(m_socket); }
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    int Port() const { return LocalPort(static_cast<int>(m_socket)); }

    void Send(int port, const std::string& bytes)
    {
        sockaddr_in to = RawPeer::Loopback(port);
        EXPECT_EQ(sendto(m_socket, bytes.data(), static_cast<int>(bytes.size()), 0, reinterpret_cast<sockaddr*>(&to),
                         sizeof(to)),
                  static_cast<int>(bytes.size()));
    }

    // The next datagram that has arrived, and the port it came from; false when none has.
    bool Take(std::string* datagram, int* from)
    {
        static char buffer[65536];
        sockaddr_in source{};
        int length = sizeof(source);
        int n = recvfrom(m_socket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&source), &length);
        if (n < 0)
            return false;
        datagram->assign(buffer, static_cast<size_t>(n));
        *from = ntohs(source.sin_port);
        return true;
    }

    std::vector<std::string> Drain()
    {
        std::vector<std::string> all;
        std::string datagram;
        int from = 0;
        while (Take(&datagram, &from))
            all.push_back(datagram);
        return all;
    }

    SOCKET Socket() const { return m_socket; }

private:
    SOCKET m_socket = INVALID_SOCKET;
};

// Waits up to the bound (real time) for any of the sockets to become readable.
void WaitReadable(const std::vector<int>& sockets, int microseconds)
{
    fd_set reads;
    FD_ZERO(&reads);
    for (int s : sockets) {
        if (s >= 0)
            FD_SET(static_cast<SOCKET>(s), &reads);
    }
    timeval wait{0, microseconds};
    select(0, &reads, nullptr, nullptr, &wait);
}

class QntP2pTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        ASSERT_NE(m_pool, nullptr);
    }

    void TearDown() override
    {
        plat::testing::ResetWinsockSteering();
        for (qnt_p2p* link : m_links)
            qnt_p2p_free(link);
        EXPECT_EQ(qnt_mempool_free_blocks(m_pool), kBlocks) << "every link gave all its blocks back";
        qnt_mempool_destroy(m_pool);
    }

    // A link towards 127.0.0.1:peer_port on a port of its own.
    qnt_p2p* Open(int peer_port)
    {
        qnt_p2p* link = qnt_p2p_alloc(m_pool);
        EXPECT_NE(link, nullptr);
        if (!link)
            return nullptr;
        EXPECT_EQ(qnt_p2p_init(link, m_pool), 0);
        EXPECT_EQ(qnt_p2p_connect(link, "127.0.0.1", peer_port, 0), 0);
        m_links.push_back(link);
        return link;
    }

    void Free(qnt_p2p* link)
    {
        m_links.erase(std::find(m_links.begin(), m_links.end(), link));
        qnt_p2p_free(link);
    }

    static int Port(const qnt_p2p* link) { return LocalPort(qnt_p2p_get_socket(link)); }

    // Steps every link with a socket, the clock 5 ms on each round, until done holds (at most
    // max_rounds rounds; each waits at most 0.2 ms of real time for arriving datagrams).
    bool Run(const std::function<bool()>& done, int max_rounds = 20000)
    {
        for (int i = 0; i < max_rounds; ++i) {
            if (done())
                return true;
            std::vector<int> sockets;
            for (qnt_p2p* link : m_links) {
                if (qnt_p2p_get_socket(link) >= 0)
                    qnt_p2p_step(link);
                sockets.push_back(qnt_p2p_get_socket(link));
            }
            WaitReadable(sockets, 200);
            AdvanceFakeClock(5);
        }
        return done();
    }

    // A link towards the peer, established by the peer's ESTABLISHED; what it sent so far is
    // drained.
    qnt_p2p* Establish(UdpPeer* peer)
    {
        qnt_p2p* link = Open(peer->Port());
        if (!link)
            return nullptr;
        peer->Send(Port(link), Datagram(Code(QNT_P2P_ITEM_ESTABLISHED)));
        EXPECT_TRUE(Run([&] { return qnt_p2p_is_established(link) != 0; }, 200));
        Run([] { return false; }, 2);
        peer->Drain();
        return link;
    }

    // What the link sends after the peer's datagram, over a few rounds of steps (enough for the
    // delayed acknowledgements).
    std::vector<Item> Answer(UdpPeer* peer, qnt_p2p* link, const std::string& datagram)
    {
        peer->Send(Port(link), datagram);
        WaitReadable({qnt_p2p_get_socket(link)}, 100000);
        Run([] { return false; }, 10);
        WaitReadable({static_cast<int>(peer->Socket())}, 10000);
        return Items(peer->Drain());
    }

    plat::testing::FakeClockScope m_clock;
    QntTransport m_transport;
    qnt_mempool* m_pool = qnt_mempool_create(kBlockSize, kBlocks);
    std::vector<qnt_p2p*> m_links;
};

// Messages one link sends and the other receives.
struct Stream
{
    qnt_p2p* from = nullptr;
    qnt_p2p* to = nullptr;
    std::vector<std::string> sent;
    size_t queued = 0;
    std::vector<std::string> received;

    void Move()
    {
        while (queued < sent.size() &&
               qnt_p2p_send(from, sent[queued].data(), static_cast<int>(sent[queued].size())) > 0)
            ++queued;
        static char buffer[QNT_P2P_MAX_MESSAGE];
        for (int n = qnt_p2p_peek_len(to); n > 0; n = qnt_p2p_peek_len(to)) {
            EXPECT_EQ(qnt_p2p_recv(to, buffer), n);
            received.emplace_back(buffer, static_cast<size_t>(n));
        }
    }

    bool Done() const { return received.size() >= sent.size(); }
};

std::vector<std::string> Messages(char tag, int count)
{
    std::vector<std::string> messages;
    for (int i = 0; i < count; ++i) {
        size_t size =
            i == count / 2 ? static_cast<size_t>(QNT_P2P_MAX_MESSAGE) : static_cast<size_t>(i * 37 % 1500 + 1);
        std::string message(size, tag);
        std::string number = std::to_string(i);
        message.replace(0, std::min(number.size(), size), number, 0, std::min(number.size(), size));
        messages.push_back(message);
    }
    return messages;
}

TEST_F(QntP2pTest, TheMillisecondClockRefreshesTheTransportClock)
{
    ASSERT_TRUE(plat::testing::SetFakeSystemTime(1234567890, 250));
    EXPECT_EQ(qnt_get_time_msec(), 1234567890250);
    EXPECT_EQ(qnt_now(), 1234567890);
    AdvanceFakeClock(1001);
    EXPECT_EQ(qnt_get_time_msec(), 1234567891251);
}

TEST_F(QntP2pTest, TwoLinksDeliverEveryMessageOnceAndInOrderWhateverTheNetworkDoes)
{
    // Faults on the datagrams one side sends once both are established: `count` calls, every
    // `every` calls from the `first`.
    struct Fault
    {
        int side; // 0: the first link, 1: the second
        WinsockFaultKind kind;
        unsigned first;
        unsigned every;
        unsigned count;
    };
    struct Case
    {
        std::vector<Fault> faults;
        bool resends; // losses make the sender send again
        const char* what;
    };
    const Case cases[] = {
        {{}, false, "a clean network"},
        {{{0, WinsockFaultKind::DropDatagram, 1, 3, 40}}, true, "a third of the messages lost"},
        {{{1, WinsockFaultKind::DropDatagram, 0, 2, 40}}, true, "half the acknowledgements and advertisements lost"},
        {{{0, WinsockFaultKind::DuplicateDatagram, 0, 2, 60}}, false, "messages arriving twice"},
        {{{0, WinsockFaultKind::HoldBackDatagram, 1, 3, 40}, {1, WinsockFaultKind::HoldBackDatagram, 0, 4, 30}},
         false,
         "datagrams arriving out of order both ways"},
        {{{0, WinsockFaultKind::DropDatagram, 2, 5, 30},
          {0, WinsockFaultKind::HoldBackDatagram, 0, 5, 30},
          {1, WinsockFaultKind::DuplicateDatagram, 1, 3, 30},
          {1, WinsockFaultKind::DropDatagram, 3, 7, 20}},
         true,
         "everything at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first link learns the second's port from the second's first datagram.
        qnt_p2p* a = Open(0);
        qnt_p2p* b = Open(Port(a));
        ASSERT_TRUE(Run([&] { return qnt_p2p_is_established(a) && qnt_p2p_is_established(b); }));
        EXPECT_EQ(qnt_p2p_is_initiator(a) + qnt_p2p_is_initiator(b), 1) << "one side leads the handshake";
        EXPECT_EQ(a->peer_port, Port(b));

        for (const Fault& f : c.faults) {
            for (unsigned k = 0; k < f.count; ++k) {
                WinsockFault fault;
                fault.call = plat::testing::WinsockCall::SendTo;
                fault.kind = f.kind;
                fault.socket = static_cast<SOCKET>(qnt_p2p_get_socket(f.side == 0 ? a : b));
                fault.skip = f.first + k * f.every;
                fault.times = 1;
                ASSERT_TRUE(AddWinsockFault(fault));
            }
        }
        Stream ab{a, b, Messages('a', 100), 0, {}};
        Stream ba{b, a, Messages('b', 80), 0, {}};
        EXPECT_TRUE(Run([&] {
            ab.Move();
            ba.Move();
            return ab.Done() && ba.Done();
        }));
        EXPECT_EQ(ab.received, ab.sent);
        EXPECT_EQ(ba.received, ba.sent);
        int64_t bytes = 0;
        for (const std::string& message : ab.sent)
            bytes += static_cast<int64_t>(message.size());
        EXPECT_EQ(b->delivered_bytes, bytes);
        EXPECT_TRUE(Run([&] { return a->slots_used == 0; })) << "everything is acknowledged in the end";
        EXPECT_EQ(a->acked_bytes, bytes);
        if (c.resends) {
            EXPECT_GT(a->sent_bytes + b->sent_bytes, a->acked_bytes + b->acked_bytes) << "some went again";
        }
        if (c.faults.empty()) {
            EXPECT_EQ(a->sent_bytes, bytes) << "nothing went twice";
            EXPECT_EQ(b->sent_bytes, a->delivered_bytes) << "nothing went twice";
        }
        plat::testing::ResetWinsockSteering();
        Free(a);
        Free(b);
        EXPECT_EQ(qnt_mempool_free_blocks(m_pool), kBlocks);
    }
}

TEST_F(QntP2pTest, HandshakeItemsAnswerAsTheStateAllows)
{
    struct Case
    {
        std::vector<std::string> peer_sends;
        int state;
        int initiator;
        std::vector<int> answers; // items the link sends back, among others
        std::vector<int> never;   // items the link must not send back
        const char* what;
    };
    const std::string syn = Datagram(Code(QNT_P2P_ITEM_SYN));
    const std::string syn_ack = Datagram(Code(QNT_P2P_ITEM_SYN_ACK));
    const std::string established = Datagram(Code(QNT_P2P_ITEM_ESTABLISHED));
    const Case cases[] = {
        {{syn}, QNT_P2P_CONNECTING, 0, {QNT_P2P_ITEM_SYN_ACK}, {}, "a SYN is answered"},
        {{syn_ack},
         QNT_P2P_ESTABLISHED,
         1,
         {QNT_P2P_ITEM_ESTABLISHED, QNT_P2P_ITEM_WINDOW},
         {},
         "a SYN-ACK to a link that has not answered makes it the initiator"},
        {{syn, syn_ack}, QNT_P2P_CONNECTING, 0, {}, {QNT_P2P_ITEM_ESTABLISHED}, "a link that answered skips it"},
        {{established}, QNT_P2P_ESTABLISHED, 0, {QNT_P2P_ITEM_WINDOW, QNT_P2P_ITEM_PING}, {}, "ESTABLISHED ends it"},
        {{established, syn},
         QNT_P2P_ESTABLISHED,
         0,
         {QNT_P2P_ITEM_ESTABLISHED},
         {QNT_P2P_ITEM_SYN_ACK},
         "a peer still connecting gets the ESTABLISHED it lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UdpPeer peer;
        qnt_p2p* link = Open(peer.Port());
        Run([] { return false; }, 2);
        peer.Drain();
        std::vector<Item> items;
        for (const std::string& datagram : c.peer_sends) {
            std::vector<Item> answer = Answer(&peer, link, datagram);
            items.insert(items.end(), answer.begin(), answer.end());
        }
        EXPECT_EQ(link->state, c.state);
        EXPECT_EQ(qnt_p2p_is_initiator(link), c.initiator);
        std::vector<int> codes;
        for (const Item& item : items)
            codes.push_back(item.code);
        for (int code : c.answers)
            EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << "item " << code;
        for (int code : c.never)
            EXPECT_EQ(std::find(codes.begin(), codes.end(), code), codes.end()) << "item " << code;
        Free(link);
    }
}

TEST_F(QntP2pTest, ReceivedMessagesAreAcknowledgedAndDeliveredOnceInSequence)
{
    struct Case
    {
        std::vector<int> seqs; // DATA the peer sends, one datagram each, payload "m<seq>"
        const char* delivered;
        std::vector<uint32_t> acks;
        const char* what;
    };
    const Case cases[] = {
        {{0, 1, 2}, "m0|m1|m2|", {0, 1, 2}, "in order"},
        {{2, 0, 1}, "m0|m1|m2|", {2, 0, 1}, "out of order, delivered in sequence"},
        {{0, 0, 1}, "m0|m1|", {0, 0, 1}, "a repeat is acknowledged again and not delivered twice"},
        {{1, 2}, "", {1, 2}, "held until the first arrives"},
        {{100}, "", {}, "a number outside the window is no message of the link"},
        {{255}, "", {}, "nor is one just behind it that was never delivered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UdpPeer peer;
        qnt_p2p* link = Establish(&peer);
        ASSERT_NE(link, nullptr);
        std::vector<Item> items;
        for (int seq : c.seqs) {
            std::vector<Item> answer = Answer(&peer, link, Datagram(Data(seq, "m" + std::to_string(seq))));
            items.insert(items.end(), answer.begin(), answer.end());
        }
        EXPECT_EQ(Values(items, QNT_P2P_ITEM_ACK), c.acks);
        std::string delivered;
        char buffer[QNT_P2P_MAX_MESSAGE];
        for (int n = qnt_p2p_recv(link, buffer); n > 0; n = qnt_p2p_recv(link, buffer))
            delivered += std::string(buffer, static_cast<size_t>(n)) + "|";
        EXPECT_EQ(delivered, c.delivered);
        Free(link);
    }

    // A message already delivered comes again: acknowledged, not delivered again.
    UdpPeer peer;
    qnt_p2p* link = Establish(&peer);
    Answer(&peer, link, Datagram(Data(0, "once")));
    char buffer[QNT_P2P_MAX_MESSAGE];
    ASSERT_EQ(qnt_p2p_recv(link, buffer), 4);
    EXPECT_EQ(Values(Answer(&peer, link, Datagram(Data(0, "once"))), QNT_P2P_ITEM_ACK), std::vector<uint32_t>{0});
    EXPECT_EQ(qnt_p2p_peek_len(link), 0);
    EXPECT_EQ(link->rto, QNT_P2P_RTO_START + 10) << "a repeat means the peer retransmits too early";
}

TEST_F(QntP2pTest, TheConnectionReadsMessagesAsAStreamThroughItsRoom)
{
    UdpPeer peer;
    qnt_p2p* link = Establish(&peer);
    ASSERT_NE(link, nullptr);
    const char* messages[] = {"abcdef", "gh", "ij"};
    for (int seq = 0; seq < 3; ++seq)
        Answer(&peer, link, Datagram(Data(seq, messages[seq])));
    char buffer[QNT_P2P_MAX_MESSAGE];
    ASSERT_EQ(HookRecv(link, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd") << "a message longer than the room comes in parts";
    EXPECT_EQ(qnt_p2p_peek_len(link), 2) << "its rest stays first";
    ASSERT_EQ(qnt_p2p_recv(link, buffer), 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    ASSERT_EQ(HookRecv(link, buffer, 8), 4);
    EXPECT_EQ(std::string(buffer, 4), "ghij") << "whole messages run together";
    EXPECT_EQ(HookRecv(link, buffer, 8), 0);
    EXPECT_EQ(link->delivered_bytes, 10);
}

TEST_F(QntP2pTest, MessagesGoOnlyOnTheCreditAndADeliveryAdvertisesTheRoom)
{
    UdpPeer peer;
    qnt_p2p* link = Establish(&peer);
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(qnt_p2p_send(link, "one", 3), 3);
    ASSERT_EQ(qnt_p2p_send(link, "two", 3), 3);
    // Longer than a retransmission interval: without credit nothing goes, not even once.
    Run([] { return false; }, 100);
    EXPECT_TRUE(Values(Items(peer.Drain()), QNT_P2P_ITEM_DATA).empty());
    EXPECT_EQ(link->sent_bytes, 0);

    EXPECT_EQ(Values(Answer(&peer, link, Datagram(Bytes({QNT_P2P_ITEM_WINDOW, 1}))), QNT_P2P_ITEM_DATA),
              std::vector<uint32_t>{0})
        << "a credit of one lets one message go";
    EXPECT_EQ(link->send_credit, 0);
    EXPECT_EQ(Values(Answer(&peer, link, Datagram(Bytes({QNT_P2P_ITEM_ACK, 0}))), QNT_P2P_ITEM_DATA),
              std::vector<uint32_t>{1})
        << "an acknowledgement gives the credit back";

    // Two messages held; delivering one advertises the room at once.
    Answer(&peer, link, Datagram(Data(0, "a")));
    Answer(&peer, link, Datagram(Data(1, "b")));
    ASSERT_EQ(link->held, 2);
    char buffer[QNT_P2P_MAX_MESSAGE];
    ASSERT_EQ(qnt_p2p_recv(link, buffer), 1);
    qnt_p2p_step(link);
    WaitReadable({static_cast<int>(peer.Socket())}, 100000);
    EXPECT_EQ(Values(Items(peer.Drain()), QNT_P2P_ITEM_WINDOW), std::vector<uint32_t>{QNT_P2P_WINDOW - 1});
}

TEST_F(QntP2pTest, WithSixtyFourMessagesHeldWhatComesIsDroppedUnacknowledged)
{
    UdpPeer peer;
    qnt_p2p* link = Establish(&peer);
    ASSERT_NE(link, nullptr);
    for (int seq = 0; seq < QNT_P2P_WINDOW; ++seq)
        peer.Send(Port(link), Datagram(Data(seq, "m")));
    ASSERT_TRUE(Run([&] { return link->held == QNT_P2P_WINDOW; }, 200));
    Run([] { return false; }, 10);
    WaitReadable({static_cast<int>(peer.Socket())}, 10000);
    EXPECT_EQ(Values(Items(peer.Drain()), QNT_P2P_ITEM_ACK).size(), static_cast<size_t>(QNT_P2P_WINDOW));

    EXPECT_TRUE(Values(Answer(&peer, link, Datagram(Data(5, "m"))), QNT_P2P_ITEM_ACK).empty())
        << "not even a repeat is acknowledged";
    EXPECT_EQ(link->rto, QNT_P2P_RTO_START) << "nor counted as one";
    EXPECT_EQ(link->held, QNT_P2P_WINDOW);

    char buffer[QNT_P2P_MAX_MESSAGE];
    ASSERT_EQ(qnt_p2p_recv(link, buffer), 1);
    EXPECT_EQ(Values(Answer(&peer, link, Datagram(Data(5, "m"))), QNT_P2P_ITEM_ACK), std::vector<uint32_t>{5})
        << "with room again the repeat is acknowledged";
    EXPECT_EQ(link->rto, QNT_P2P_RTO_START + 10);
}

TEST_F(QntP2pTest, APongGivesTheRoundTripTimeAndKeepsTheLinkAlive)
{
    // The items carry the low 32 bits of the milliseconds since 1970, which wrap here.
    constexpr int64_t kWrap = int64_t{300} << 32;
    struct Case
    {
        int64_t start_ms; // the wall clock when the link starts
        bool at_wrap;     // the pong arrives 10 ms after the wrap, else 7 s after the start
        const char* what;
    };
    const Case cases[] = {
        {int64_t{1230768000} * 1000, false, "an ordinary time"},
        {kWrap - 8000, true, "the echoed time from before the 32-bit wrap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(plat::testing::SetFakeSystemTime(c.start_ms / 1000, static_cast<unsigned>(c.start_ms % 1000)));
        UdpPeer peer;
        qnt_p2p* link = Establish(&peer);
        ASSERT_NE(link, nullptr);
        const int64_t before = qnt_get_time_msec();
        const int64_t now = c.at_wrap ? kWrap + 10 : before + 7000;
        ASSERT_GT(now - before, 5000);
        AdvanceFakeClock(static_cast<uint64_t>(now - before));
        ASSERT_EQ(qnt_get_time_msec(), now);
        peer.Send(Port(link), Datagram(Timed(QNT_P2P_ITEM_PONG, static_cast<uint32_t>(now - 37))));
        WaitReadable({qnt_p2p_get_socket(link)}, 100000);
        ASSERT_EQ(qnt_p2p_step(link), 0);
        EXPECT_EQ(link->rtt, 37);
        EXPECT_EQ(link->last_pong, qnt_now());
        Free(link);
    }
}

TEST_F(QntP2pTest, OnlyAConnectingLinkHeedsTheRelaysReply)
{
    struct Case
    {
        bool established;
        int from; // 1, 2: the relay's ports; 0: another port at the relay's address
        size_t size;
        uint32_t code;
        int punches;
        const char* what;
    };
    const Case cases[] = {
        {false, 1, QNT_P2P_RELAY_REPLY_SIZE, QNT_P2P_RELAY_REPLY, QNT_P2P_RELAY_PORTS, "a reply to the first port"},
        {false, 2, QNT_P2P_RELAY_REPLY_SIZE, QNT_P2P_RELAY_REPLY, QNT_P2P_RELAY_PORTS, "or to the second"},
        {true, 1, QNT_P2P_RELAY_REPLY_SIZE, QNT_P2P_RELAY_REPLY, 0, "an established link asked for none"},
        {false, 1, QNT_P2P_RELAY_REPLY_SIZE - 1, QNT_P2P_RELAY_REPLY, 0, "a reply cut short"},
        {false, 1, QNT_P2P_RELAY_REPLY_SIZE + 1, QNT_P2P_RELAY_REPLY, 0, "a reply too long"},
        {false, 1, QNT_P2P_RELAY_REPLY_SIZE, QNT_P2P_RELAY_REQUEST_1, 0, "another code"},
        {false, 0, QNT_P2P_RELAY_REPLY_SIZE, QNT_P2P_RELAY_REPLY, 0, "a port that is not the relay's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UdpPeer peer;
        UdpPeer target; // where the reply sends the punches
        UdpPeer relay1(0x7f000002);
        UdpPeer relay2(0x7f000002);
        UdpPeer stranger(0x7f000002);
        qnt_p2p* link = c.established ? Establish(&peer) : Open(peer.Port());
        ASSERT_NE(link, nullptr);
        ASSERT_EQ(qnt_p2p_set_relay(link, "127.0.0.2", relay1.Port(), relay2.Port()), 0);

        std::string reply(c.size, '\0');
        std::memcpy(&reply[0], &c.code, 4);
        for (int i = 0; i < QNT_P2P_RELAY_PORTS && 4 + 2 * i + 2 <= static_cast<int>(c.size); ++i) {
            const uint16_t port = static_cast<uint16_t>(target.Port());
            std::memcpy(&reply[4 + 2 * static_cast<size_t>(i)], &port, 2);
        }
        (c.from == 1 ? relay1 : c.from == 2 ? relay2 : stranger).Send(Port(link), reply);
        WaitReadable({qnt_p2p_get_socket(link)}, 100000);
        qnt_p2p_step(link);
        WaitReadable({static_cast<int>(target.Socket())}, c.punches ? 100000 : 20000);
        const std::vector<std::string> punches = target.Drain();
        EXPECT_EQ(static_cast<int>(punches.size()), c.punches);
        for (const std::string& punch : punches)
            EXPECT_EQ(punch, std::string(QNT_P2P_PUNCH_SIZE, '\0'));
        EXPECT_EQ(link->peer_port, peer.Port());
        Free(link);
    }
}

TEST_F(QntP2pTest, ShortMalformedAndForeignDatagramsAreIgnored)
{
    struct Case
    {
        std::string datagram;
        bool foreign_address; // sent from 127.0.0.2
        int never;            // the item the link must not send in answer
        const char* what;
    };
    std::string length_zero = Datagram(Data(0, "x"));
    length_zero[0] = length_zero[1] = 0;
    std::string length_long = Datagram(Data(0, "x"));
    length_long[0] = static_cast<char>(length_long.size() + 1);
    const Case cases[] = {
        {"", false, QNT_P2P_ITEM_ACK, "an empty datagram"},
        {"\x05", false, QNT_P2P_ITEM_ACK, "a datagram shorter than its length"},
        {length_zero, false, QNT_P2P_ITEM_ACK, "a length below its own two bytes"},
        {length_long, false, QNT_P2P_ITEM_ACK, "a length beyond the datagram"},
        {Datagram(Code(QNT_P2P_ITEM_DATA)), false, QNT_P2P_ITEM_ACK, "DATA without its number"},
        {Datagram(Data(0, "")), false, QNT_P2P_ITEM_ACK, "DATA without bytes, which no sender of ours makes"},
        {Datagram(Data(0, std::string(QNT_P2P_MAX_MESSAGE + 1, 'x'))), false, QNT_P2P_ITEM_ACK,
         "a message longer than any the link sends"},
        {Datagram(Code(99) + Data(0, "x")), false, QNT_P2P_ITEM_ACK, "an unknown item ends the datagram"},
        {Datagram("") + Data(0, "x"), false, QNT_P2P_ITEM_ACK, "items past the length"},
        {Datagram(Bytes({QNT_P2P_ITEM_PING, 1, 2})), false, QNT_P2P_ITEM_PONG, "a PING cut short"},
        {Datagram(Data(0, "x")), true, QNT_P2P_ITEM_ACK, "a message from another address"},
        {Datagram(Timed(QNT_P2P_ITEM_PING, 7)), true, QNT_P2P_ITEM_PONG, "a PING from another address"},
    };
    UdpPeer peer;
    UdpPeer stranger(0x7f000002);
    qnt_p2p* link = Establish(&peer);
    ASSERT_NE(link, nullptr);
    const int peer_port = link->peer_port;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UdpPeer& from = c.foreign_address ? stranger : peer;
        from.Send(Port(link), c.datagram);
        WaitReadable({qnt_p2p_get_socket(link)}, 100000);
        Run([] { return false; }, 10);
        EXPECT_TRUE(Values(Items(peer.Drain()), c.never).empty());
        EXPECT_EQ(qnt_p2p_is_established(link), 1);
        EXPECT_EQ(link->held, 0);
        EXPECT_EQ(link->peer_port, peer_port);
    }
    // The link still works: a PING and a message in one datagram.
    std::vector<Item> answer = Answer(&peer, link, Datagram(Timed(QNT_P2P_ITEM_PING, 1234) + Data(0, "still here")));
    EXPECT_EQ(Values(answer, QNT_P2P_ITEM_PONG), std::vector<uint32_t>{1234});
    EXPECT_EQ(Values(answer, QNT_P2P_ITEM_ACK), std::vector<uint32_t>{0});
    EXPECT_EQ(qnt_p2p_peek_len(link), 10);
}

TEST_F(QntP2pTest, SendingStopsAtTheWindowAndItsLimits)
{
    UdpPeer peer;
    qnt_p2p* connecting = Open(peer.Port());
    EXPECT_EQ(qnt_p2p_send(connecting, "x", 1), -1) << "not established";
    EXPECT_EQ(qnt_p2p_recv(connecting, nullptr), -1);
    EXPECT_EQ(qnt_p2p_peek_len(connecting), -1);
    Free(connecting);

    qnt_p2p* link = Establish(&peer);
    ASSERT_NE(link, nullptr);
    const std::string too_long(QNT_P2P_MAX_MESSAGE + 1, 'x');
    EXPECT_EQ(qnt_p2p_send(link, too_long.data(), QNT_P2P_MAX_MESSAGE + 1), -1);
    EXPECT_EQ(qnt_p2p_send(link, too_long.data(), QNT_P2P_MAX_MESSAGE), QNT_P2P_MAX_MESSAGE);
    EXPECT_EQ(qnt_p2p_send(link, "x", 0), 0);
    for (int i = 1; i < 63; ++i)
        ASSERT_EQ(qnt_p2p_send(link, "message", 7), 7) << i;
    EXPECT_EQ(qnt_p2p_send(link, "message", 7), 0) << "63 messages unacknowledged fill the window";
    EXPECT_EQ(HookSend(link, "message", 7), 0) << "the connection's bytes wait for the window";

    Answer(&peer, link, Datagram(Bytes({QNT_P2P_ITEM_ACK, 1})));
    EXPECT_EQ(link->window_base, 0) << "the oldest is still unacknowledged";
    EXPECT_EQ(qnt_p2p_send(link, "message", 7), 0);
    Answer(&peer, link, Datagram(Bytes({QNT_P2P_ITEM_ACK, 0})));
    EXPECT_EQ(link->window_base, 2);
    EXPECT_EQ(qnt_p2p_send(link, "message", 7), 7);
    EXPECT_EQ(qnt_p2p_send(link, "message", 7), 7);
    EXPECT_EQ(qnt_p2p_send(link, "message", 7), 0);

    // An acknowledgement of a number not sent yet marks nothing: once everything sent is
    // acknowledged, the window starts at the next number to send.
    std::string acks;
    for (int seq = 2; seq < 65; ++seq)
        acks += Bytes({QNT_P2P_ITEM_ACK, seq});
    Answer(&peer, link, Datagram(Bytes({QNT_P2P_ITEM_ACK, 65})));
    Answer(&peer, link, Datagram(acks));
    EXPECT_EQ(link->window_base, 65);
    EXPECT_EQ(link->slots_used, 0);
    EXPECT_EQ(link->acked_bytes, QNT_P2P_MAX_MESSAGE + 64 * 7);

    qnt_p2p_close_socket(link);
    EXPECT_EQ(qnt_p2p_get_socket(link), -1);
    EXPECT_EQ(qnt_p2p_step(link), -1);
    EXPECT_EQ(qnt_p2p_send(link, "x", 1), -1);
    EXPECT_EQ(HookSend(link, "x", 1), -1) << "the connection ends";
    EXPECT_EQ(qnt_p2p_peek_len(link), -1);
}

TEST_F(QntP2pTest, ASmallPoolRefusesWhatItCannotHold)
{
    // Room for exactly one link and its buffers: what the init takes, plus a few blocks.
    qnt_mempool* probe = qnt_mempool_create(kBlockSize, kBlocks);
    qnt_p2p* measured = qnt_p2p_alloc(probe);
    ASSERT_EQ(qnt_p2p_init(measured, probe), 0);
    const int needed = kBlocks - qnt_mempool_free_blocks(probe);
    qnt_p2p_free(measured);
    qnt_mempool_destroy(probe);

    qnt_mempool* small = qnt_mempool_create(kBlockSize, needed - 1);
    qnt_p2p* link = qnt_p2p_alloc(small);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(qnt_p2p_init(link, small), -1);
    qnt_p2p_free(link);
    EXPECT_EQ(qnt_mempool_free_blocks(small), needed - 1) << "what the init took went back";
    qnt_mempool_destroy(small);

    small = qnt_mempool_create(kBlockSize, needed + 2);
    link = qnt_p2p_alloc(small);
    ASSERT_EQ(qnt_p2p_init(link, small), 0);
    UdpPeer peer;
    ASSERT_EQ(qnt_p2p_connect(link, "127.0.0.1", peer.Port(), 0), 0);
    peer.Send(Port(link), Datagram(Code(QNT_P2P_ITEM_ESTABLISHED)));
    WaitReadable({qnt_p2p_get_socket(link)}, 1000000);
    qnt_p2p_step(link);
    ASSERT_EQ(qnt_p2p_is_established(link), 1);
    const std::string message(3 * kBlockSize, 'x');
    EXPECT_EQ(qnt_p2p_send(link, message.data(), static_cast<int>(message.size())), -1) << "the pool is exhausted";
    EXPECT_EQ(qnt_p2p_send(link, message.data(), kBlockSize), kBlockSize);
    qnt_p2p_free(link);
    EXPECT_EQ(qnt_mempool_free_blocks(small), needed + 2);
    qnt_mempool_destroy(small);
}

TEST_F(QntP2pTest, ASilentPeerTimesTheLinkOut)
{
    struct Case
    {
        int timeout; // 0: the default
        int silence_ms;
        bool closes;
        const char* what;
    };
    const Case cases[] = {
        {0, 20000, false, "twenty seconds without a pong or a message are still allowed"},
        {0, 21000, true, "a second more closes the link"},
        {3, 3000, false, "a shorter idle time-out is still allowed"},
        {3, 4000, true, "and passed closes the link though pongs may still come"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UdpPeer peer;
        qnt_p2p* link = Establish(&peer);
        ASSERT_NE(link, nullptr);
        if (c.timeout)
            qnt_p2p_set_timeout(link, c.timeout);
        AdvanceFakeClock(static_cast<uint64_t>(c.silence_ms));
        EXPECT_EQ(qnt_p2p_step(link), c.closes ? -1 : 0);
        EXPECT_EQ(qnt_p2p_is_established(link), c.closes ? 0 : 1);
        if (c.closes) {
            EXPECT_EQ(link->state, QNT_P2P_CLOSED);
            EXPECT_EQ(qnt_p2p_get_socket(link), -1);
            EXPECT_EQ(qnt_p2p_step(link), -1);
            EXPECT_EQ(qnt_p2p_recv(link, nullptr), -1);
            char byte = 0;
            EXPECT_EQ(HookSend(link, "x", 1), -1) << "the connection's writes end";
            EXPECT_EQ(HookRecv(link, &byte, 1), -1) << "and its reads";
        }
        Free(link);
    }
}

// A relay of the test: two UDP ports; each request is answered from the first with the ports
// where the requests of the other peer came from.
class TestRelay
{
public:
    struct Request
    {
        int relay_port; // 1 or 2
        int from;
        uint32_t words[5];
    };

    int Port1() const { return m_first.Port(); }
    int Port2() const { return m_second.Port(); }

    void Serve()
    {
        for (UdpPeer* socket : {&m_first, &m_second}) {
            std::string datagram;
            int from = 0;
            while (socket->Take(&datagram, &from)) {
                if (datagram.size() != QNT_P2P_RELAY_REQUEST_SIZE)
                    continue;
                Request request{socket == &m_first ? 1 : 2, from, {}};
                std::memcpy(request.words, datagram.data(), sizeof(request.words));
                requests.push_back(request);
                if (std::find(m_peers.begin(), m_peers.end(), from) == m_peers.end())
                    m_peers.push_back(from);
                for (int other : m_peers) {
                    if (other != from && m_peers.size() == 2)
                        m_first.Send(from, Reply(other));
                }
            }
        }
    }

    std::vector<Request> requests;

private:
    static std::string Reply(int port)
    {
        std::string reply(QNT_P2P_RELAY_REPLY_SIZE, '\0');
        const uint32_t code = QNT_P2P_RELAY_REPLY;
        std::memcpy(&reply[0], &code, 4);
        for (int i = 0; i < QNT_P2P_RELAY_PORTS; ++i) {
            const uint16_t p = static_cast<uint16_t>(port);
            std::memcpy(&reply[4 + 2 * i], &p, 2);
        }
        return reply;
    }

    UdpPeer m_first;
    UdpPeer m_second;
    std::vector<int> m_peers;
};

TEST_F(QntP2pTest, ConnectionsMeetThroughARelayAndCarryRecords)
{
    QntEvents events;
    TestRelay relay;
    // The second side reads through a receive buffer smaller than the link's pieces.
    qnt_tcpcontext* a = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 65536, 65536, 600, 0, 0, 1, 0, 0);
    qnt_tcpcontext* b = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 4096, 65536, 600, 0, 0, 1, 0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (qnt_tcpcontext* context : {a, b}) {
        WatchContext(context);
        ASSERT_EQ(qnt_tcpcontext_enable_p2p(context, kBlockSize, 1024), 0);
        qnt_tcpcontext_set_p2p_relay(context, "127.0.0.1", relay.Port1(), relay.Port2());
    }
    // Neither knows where the other is: the relay tells them.
    qnt_conn_handle ha = qnt_tcpcontext_connect_p2p(a, "127.0.0.1", 0, 0);
    qnt_conn_handle hb = qnt_tcpcontext_connect_p2p(b, "127.0.0.1", 0, 0);
    ASSERT_NE(ha.conn, nullptr);
    ASSERT_NE(hb.conn, nullptr);
    auto pump = [&](const std::function<bool()>& done, uint64_t tick_ms = 5) {
        for (int i = 0; i < 20000; ++i) {
            if (done())
                return true;
            qnt_poll();
            relay.Serve();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            AdvanceFakeClock(tick_ms);
        }
        return done();
    };
    ASSERT_TRUE(pump([&] { return qnt_conn_writable(ha) > 0 && qnt_conn_writable(hb) > 0; }));

    ASSERT_GE(relay.requests.size(), 4u);
    for (const TestRelay::Request& request : relay.requests) {
        EXPECT_EQ(request.words[0], request.relay_port == 1 ? 10001u : 10002u);
        EXPECT_EQ(request.words[1], 0u) << "own address: any";
        EXPECT_EQ(request.words[2], 0u) << "own port as asked";
        EXPECT_EQ(request.words[3], 0x7f000001u) << "peer address in host order";
    }

    std::vector<std::string> from_a;
    std::vector<std::string> from_b;
    for (int i = 0; i < 12; ++i) {
        from_a.push_back(std::string(i * 331 % 4000 + 1, static_cast<char>('a' + i)));
        from_b.push_back("b" + std::to_string(i));
    }
    for (size_t i = 0; i < from_a.size(); ++i) {
        ASSERT_TRUE(pump([&] { return qnt_conn_writable(ha) >= static_cast<int>(from_a[i].size()) + 2; }));
        ASSERT_EQ(qnt_conn_write(ha, Record16(from_a[i]).data(), static_cast<int>(from_a[i].size()) + 2),
                  static_cast<int>(from_a[i].size()) + 2);
        ASSERT_EQ(qnt_conn_write(hb, Record16(from_b[i]).data(), static_cast<int>(from_b[i].size()) + 2),
                  static_cast<int>(from_b[i].size()) + 2);
    }
    std::vector<std::string> at_a;
    std::vector<std::string> at_b;
    ASSERT_TRUE(pump([&] {
        at_a.clear();
        at_b.clear();
        for (const QntEvents::Record& record : events.records)
            (record.handle.conn == ha.conn ? at_a : at_b).push_back(record.payload);
        return at_a.size() == from_b.size() && at_b.size() == from_a.size();
    }));
    EXPECT_EQ(at_a, from_b);
    EXPECT_EQ(at_b, from_a);

    // One side closes: its link and all its blocks go back; the other hears nothing more and
    // ends its connection as closed by the remote side.
    auto* pool_a = static_cast<qnt_mempool*>(a->p2p_pool);
    ASSERT_EQ(qnt_conn_close(ha), 0);
    EXPECT_TRUE(pump([&] { return qnt_mempool_free_blocks(pool_a) == 1024; }));
    EXPECT_TRUE(pump([&] { return !events.close_reasons.empty() && events.close_reasons.back() == 1; }, 100));
    EXPECT_EQ(qnt_mempool_free_blocks(static_cast<qnt_mempool*>(b->p2p_pool)), 1024);
    qnt_tcpcontext_cleanup(a);
    qnt_tcpcontext_cleanup(b);
}

} // namespace qnt_p2p_test_cases
