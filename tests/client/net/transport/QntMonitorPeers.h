#pragma once
// What the console tests share: a free loopback port for a console (whose port 0 means 9099),
// and an operator that speaks the client side of the monitor protocol itself over an
// enciphered connection, recording every answer, so that a test sees exactly what the console
// sends and when it closes.

#include "client/net/transport/qnt_cmdproto.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <winsock.h>

#include <string>
#include <vector>

namespace qnt_test {

// A port that was free a moment ago on 127.0.0.1.
inline int FreeLoopbackPort()
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = RawPeer::Loopback(0);
    int port = -1;
    if (s != INVALID_SOCKET && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        port = LocalPort(static_cast<int>(s));
    if (s != INVALID_SOCKET)
        closesocket(s);
    return port;
}

class MonitorOperator
{
public:
    struct Output
    {
        int request_id;
        int result;
        std::string text;
    };

    // Operators nest: the newest one hears the answers until it goes.
    MonitorOperator() : m_previous(Current())
    {
        Current() = this;
        qnt_monproto_client_set_handlers(&kHandlers);
    }
    ~MonitorOperator()
    {
        if (m_context)
            qnt_tcpcontext_cleanup(m_context);
        PumpTimes(3);
        Current() = m_previous;
        if (!m_previous)
            qnt_monproto_client_set_handlers(nullptr);
    }
    MonitorOperator(const MonitorOperator&) = delete;
    MonitorOperator& operator=(const MonitorOperator&) = delete;

    // Connects and waits until the key agreement is done.
    bool Connect(int port)
    {
        if (!m_context) {
            m_context = qnt_tcpcontext_create(0, nullptr, 0, 2, 32768, 4096, 600, QNT_CIPHER_RIJNDAEL, 16, 1, 0, 0);
            if (!m_context)
                return false;
            qnt_tcpcontext_set_conn_parser(m_context, qnt_parse_record, qnt_monproto_client_recv);
            qnt_tcpcontext_set_conn_closewatcher(m_context, OnClose);
        }
        m_conn = qnt_tcpcontext_connect(m_context, "127.0.0.1", port);
        return m_conn.conn && PumpUntil([&] { return qnt_conn_writable(m_conn) > 0; });
    }

    int Login(const std::string& password)
    {
        return qnt_monproto_client_send_login(m_conn, password.data(), static_cast<int>(password.size()));
    }
    int Send(int request_id, const std::string& line)
    {
        return qnt_monproto_client_send_command(m_conn, request_id, line.data(), static_cast<int>(line.size()));
    }

    bool WaitLoginResult()
    {
        return PumpUntil([&] { return !login_results.empty(); });
    }
    bool WaitClosed()
    {
        return PumpUntil([&] { return !close_reasons.empty(); });
    }

    // Sends one line and waits for its answer.
    Output Run(int request_id, const std::string& line)
    {
        size_t before = outputs.size();
        if (Send(request_id, line) < 0 || !PumpUntil([&] { return outputs.size() > before; }))
            return {request_id, 999, "(no answer)"};
        return outputs.back();
    }

    qnt_conn_handle Conn() const { return m_conn; }

    std::vector<int> login_results;
    std::vector<Output> outputs;
    std::vector<int> close_reasons;
    std::vector<std::string> listed_names;
    std::vector<int> listed_counts;
    int lists = 0;

private:
    static MonitorOperator*& Current()
    {
        static MonitorOperator* current = nullptr;
        return current;
    }
    static int OnLoginResult(qnt_conn_handle, int32_t result)
    {
        Current()->login_results.push_back(result);
        return 0;
    }
    static int OnOutput(qnt_conn_handle, int32_t request_id, int32_t result, int32_t, const char* text, int length)
    {
        Current()->outputs.push_back({request_id, result, std::string(text, static_cast<size_t>(length))});
        return 0;
    }
    static int OnList(qnt_conn_handle, const qnt_monproto_command_list* list)
    {
        MonitorOperator* self = Current();
        self->lists += 1;
        self->listed_names.clear();
        self->listed_counts.clear();
        for (int i = 0; i < list->name_count; ++i)
            self->listed_names.emplace_back(list->names[i]);
        for (int i = 0; i < list->arg_count_count; ++i)
            self->listed_counts.push_back(list->arg_counts[i]);
        return 0;
    }
    static int OnClose(qnt_conn_handle, int reason)
    {
        if (Current())
            Current()->close_reasons.push_back(reason);
        return 0;
    }
    static constexpr qnt_monproto_client_handlers kHandlers = {OnLoginResult, OnOutput, OnList, nullptr};

    MonitorOperator* m_previous;
    qnt_tcpcontext* m_context = nullptr;
    qnt_conn_handle m_conn{};
};

} // namespace qnt_test
