#pragma once
// What the connection tests share: the transport started with small tables, a poll loop with
// a real-time upper bound, callbacks that record what the transport reports, and a raw peer
// on plain sockets that speaks to the transport from the other end of a loopback connection.

#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/qnt_poll.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "client/net/transport/transport_error.h"

#include <winsock.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace qnt_test {

// The library with a small connection table for the life of a scope.
class QntTransport
{
public:
    explicit QntTransport(int max_conn = 80)
    {
        qnt_init_params params;
        qnt_init_params_default(&params);
        params.max_conn = max_conn;
        m_started = qnt_initialize(&params);
    }
    ~QntTransport()
    {
        qnt_finalize();
        qnt_set_select_wait(0);
        qnt_set_adaptive_wait(0);
        qnt_set_write_round(1);
    }
    QntTransport(const QntTransport&) = delete;
    QntTransport& operator=(const QntTransport&) = delete;

    int Started() const { return m_started; }

private:
    int m_started = QNT_E_GENERIC;
};

// Polls the transport until done() holds or the bound passes (a generous real-time limit, not
// a measurement): whether done() held.
inline bool PumpUntil(const std::function<bool()>& done, int bound_ms = 5000)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(bound_ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        qnt_poll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

inline void PumpTimes(int n)
{
    for (int i = 0; i < n; ++i) {
        qnt_poll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// What the callbacks of the contexts under test saw.
struct QntEvents
{
    struct Record
    {
        qnt_conn_handle handle;
        std::string payload;
    };
    std::vector<Record> records;
    std::vector<int> close_reasons;
    std::vector<qnt_conn_handle> accepted;
    std::vector<int> hiwater_accepts; // connections in use passed to the high-water watcher
    int receive_result = 0;           // what the receive callback returns
    bool break_parse = false;         // the receive callback stops the parser loop
    int accept_result = 0;

    static QntEvents*& Current()
    {
        static QntEvents* current = nullptr;
        return current;
    }
    QntEvents() { Current() = this; }
    ~QntEvents() { Current() = nullptr; }
    QntEvents(const QntEvents&) = delete;
    QntEvents& operator=(const QntEvents&) = delete;

    std::string Payloads() const
    {
        std::string all;
        for (const Record& record : records)
            all += record.payload + "|";
        return all;
    }
};

inline int RecordReceive(qnt_conn_handle handle, const char* data, int length)
{
    QntEvents* events = QntEvents::Current();
    events->records.push_back({handle, std::string(data, static_cast<size_t>(length))});
    if (events->break_parse)
        qnt_conn_break_parse();
    return events->receive_result;
}

inline int RecordClose(qnt_conn_handle, int reason)
{
    QntEvents::Current()->close_reasons.push_back(reason);
    return 0;
}

inline int RecordAccept(qnt_conn_handle handle)
{
    QntEvents::Current()->accepted.push_back(handle);
    return QntEvents::Current()->accept_result;
}

inline int RecordHiwaterAccept(qnt_conn_handle handle, int in_use)
{
    QntEvents::Current()->accepted.push_back(handle);
    QntEvents::Current()->hiwater_accepts.push_back(in_use);
    return QntEvents::Current()->accept_result;
}

// The record parser with the recording callbacks on a context.
inline void WatchContext(qnt_tcpcontext* context)
{
    qnt_tcpcontext_set_conn_parser(context, qnt_parse_record, RecordReceive);
    qnt_tcpcontext_set_conn_closewatcher(context, RecordClose);
    qnt_tcpcontext_set_conn_acceptwatcher(context, RecordAccept);
}

inline int LocalPort(int s)
{
    unsigned char address[4];
    int length = 4;
    int port = -1;
    qnt_getsockname(s, address, &length, &port);
    return port;
}

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

inline std::string U32(uint32_t value)
{
    return Bytes({static_cast<int>(value >> 24) & 255, static_cast<int>(value >> 16) & 255,
                  static_cast<int>(value >> 8) & 255, static_cast<int>(value) & 255});
}

inline std::string Record16(const std::string& payload)
{
    return Bytes({static_cast<int>(payload.size() >> 8) & 255, static_cast<int>(payload.size()) & 255}) + payload;
}

// One end of a loopback connection on the platform's sockets, non-blocking; every wait polls
// the transport meanwhile, so that the transport at the other end moves.
class RawPeer
{
public:
    RawPeer() = default;
    ~RawPeer() { Close(); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    static sockaddr_in Loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<u_short>(port));
        address.sin_addr.s_addr = htonl(0x7f000001);
        return address;
    }

    static void NonBlocking(SOCKET s)
    {
        u_long on = 1;
        ioctlsocket(s, FIONBIO, &on);
    }

    // Connects to a listening socket on 127.0.0.1 (the backlog takes it at once).
    bool Connect(int port)
    {
        Close();
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        if (m_socket == INVALID_SOCKET)
            return false;
        sockaddr_in address = Loopback(port);
        if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            return false;
        NonBlocking(m_socket);
        return true;
    }

    // A listening socket on 127.0.0.1 and a free port, for the transport to connect to.
    int Listen()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_listener, 5) != 0)
            return -1;
        NonBlocking(m_listener);
        return LocalPort(static_cast<int>(m_listener));
    }

    bool Accept()
    {
        return PumpUntil([&] {
            SOCKET s = accept(m_listener, nullptr, nullptr);
            if (s == INVALID_SOCKET)
                return false;
            m_socket = s;
            NonBlocking(m_socket);
            return true;
        });
    }

    bool Send(const std::string& bytes)
    {
        size_t sent = 0;
        return PumpUntil([&] {
            int n = send(m_socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
            if (n > 0)
                sent += static_cast<size_t>(n);
            return sent == bytes.size();
        });
    }

    // Waits for n bytes (whatever came before the bound when fewer arrive).
    std::string Receive(size_t n, int bound_ms = 5000)
    {
        std::string got;
        PumpUntil(
            [&] {
                ReadAvailable(&got, n);
                return got.size() >= n;
            },
            bound_ms);
        return got;
    }

    // Whether the transport closed its end: the peer reads the end of the stream, or a reset.
    bool WaitClosed(int bound_ms = 5000)
    {
        std::string ignored;
        return PumpUntil(
            [&] {
                char buffer[4096];
                int n = recv(m_socket, buffer, sizeof(buffer), 0);
                if (n > 0)
                    return false;
                return n == 0 || WSAGetLastError() != WSAEWOULDBLOCK;
            },
            bound_ms);
    }

    void Close()
    {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
        if (m_listener != INVALID_SOCKET)
            closesocket(m_listener);
        m_socket = INVALID_SOCKET;
        m_listener = INVALID_SOCKET;
    }

    SOCKET Socket() const { return m_socket; }

private:
    void ReadAvailable(std::string* got, size_t n)
    {
        char buffer[8192];
        while (got->size() < n) {
            size_t want = n - got->size() < sizeof(buffer) ? n - got->size() : sizeof(buffer);
            int r = recv(m_socket, buffer, static_cast<int>(want), 0);
            if (r <= 0)
                return;
            got->append(buffer, static_cast<size_t>(r));
        }
    }

    SOCKET m_socket = INVALID_SOCKET;
    SOCKET m_listener = INVALID_SOCKET;
};

// A listening context on 127.0.0.1 with a free port and a client context that connects to it,
// both with the recording callbacks.
struct QntPair
{
    qnt_tcpcontext* server = nullptr;
    qnt_tcpcontext* client = nullptr;
    qnt_conn_handle client_conn{};
    int port = 0;

    struct Options
    {
        int cipher = 0;
        int keylen = 0;
        int server_keylen = -1; // -1: as keylen
        int client_rbuf = 819200;
        int client_wbuf = 4096;
        int server_rbuf = 65536;
        int server_wbuf = 65536;
        int client_compress = 0; // work size, 0: off
        int server_compress = 0;
        int timeout = 600;
    };

    bool Open(const Options& options)
    {
        int server_keylen = options.server_keylen < 0 ? options.keylen : options.server_keylen;
        server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 8, options.server_rbuf, options.server_wbuf, options.timeout,
                                       options.cipher, server_keylen, 0, 1, 0);
        client = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, options.client_rbuf, options.client_wbuf, options.timeout,
                                       options.cipher, options.keylen, 1, 1, 0);
        if (!server || !client)
            return false;
        WatchContext(server);
        WatchContext(client);
        if (options.server_compress)
            qnt_tcpcontext_enable_compression(server, options.server_compress);
        if (options.client_compress)
            qnt_tcpcontext_enable_compression(client, options.client_compress);
        port = LocalPort(server->listen_socket);
        client_conn = qnt_tcpcontext_connect(client, "127.0.0.1", port);
        return client_conn.conn != nullptr;
    }

    // Both ends ready to carry records.
    bool WaitReady()
    {
        return PumpUntil([&] {
            return QntEvents::Current()->accepted.size() == 1 && qnt_conn_writable(client_conn) > 0 &&
                   qnt_conn_writable(ServerConn()) > 0;
        });
    }

    qnt_conn_handle ServerConn() const
    {
        const auto& accepted = QntEvents::Current()->accepted;
        return accepted.empty() ? qnt_conn_handle{} : accepted.front();
    }
};

} // namespace qnt_test
