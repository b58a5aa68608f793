#include "client/net/transport/qnt_cmdproto.h"

#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_record.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qnt_cmdproto_test_cases {

using namespace qnt_test;

// What the handlers saw, one line per call, and whether each ran with its record's sender as
// the current sender.
std::vector<std::string> g_protoCalls;
bool g_protoSenderSeen = true;
int g_protoHandlerResult = 0;
qnt_conn_handle g_protoReplyTo{};

bool SameHandle(qnt_conn_handle a, qnt_conn_handle b)
{
    return a.conn == b.conn && a.serial == b.serial;
}

void Called(qnt_conn_handle handle, qnt_conn_handle current, const std::string& call)
{
    g_protoSenderSeen = g_protoSenderSeen && SameHandle(handle, current);
    g_protoCalls.push_back(call);
}

int ConsoleLogin(qnt_conn_handle h, const char* password, int length)
{
    Called(h, qnt_monproto_console_current_sender(), "login " + std::string(password, static_cast<size_t>(length)));
    if (g_protoReplyTo.conn)
        qnt_monproto_console_send_login_result(h, std::string(password) == "secret" ? 0 : -1);
    return g_protoHandlerResult;
}

int ConsoleCommand(qnt_conn_handle h, int32_t id, const char* line, int length)
{
    Called(h, qnt_monproto_console_current_sender(),
           "command " + std::to_string(id) + " " + std::string(line, static_cast<size_t>(length)));
    if (g_protoReplyTo.conn) {
        std::string text = std::string(line).substr(5); // "ping N" answers N
        qnt_monproto_console_send_output(h, id, 0, 1, text.data(), static_cast<int>(text.size()));
    }
    return g_protoHandlerResult;
}

int ConsoleList(qnt_conn_handle h)
{
    Called(h, qnt_monproto_console_current_sender(), "list");
    if (g_protoReplyTo.conn) {
        const char* names[] = {"ping", "netstat"};
        const int32_t counts[] = {2, 1};
        const char* helps[] = {"usage: ping [tick_int]\nreply pong", "display QNT netword status."};
        qnt_monproto_console_send_command_list(h, 2, names, 2, counts, 2, helps, 2);
    }
    return g_protoHandlerResult;
}

int ProtoError(qnt_conn_handle h, int code)
{
    g_protoCalls.push_back("error " + std::to_string(code));
    (void)h;
    return 0;
}

int ClientLoginResult(qnt_conn_handle h, int32_t result)
{
    Called(h, qnt_monproto_client_current_sender(), "login_result " + std::to_string(result));
    return 0;
}

int ClientOutput(qnt_conn_handle h, int32_t id, int32_t result, int32_t flag, const char* text, int length)
{
    Called(h, qnt_monproto_client_current_sender(),
           "output " + std::to_string(id) + " " + std::to_string(result) + " " + std::to_string(flag) + " " +
               std::string(text, static_cast<size_t>(length)));
    return 0;
}

int ClientCommandList(qnt_conn_handle h, const qnt_monproto_command_list* list)
{
    std::string call = "command_list " + std::to_string(list->command_count);
    for (int i = 0; i < list->name_count; ++i)
        call += std::string(" ") + list->names[i] + "/" + std::to_string(list->arg_counts[i]) + "/" + list->helps[i];
    Called(h, qnt_monproto_client_current_sender(), call);
    return 0;
}

const qnt_monproto_console_handlers kConsoleHandlers = {ConsoleLogin, ConsoleCommand, ConsoleList, ProtoError};
const qnt_monproto_client_handlers kClientHandlers = {ClientLoginResult, ClientOutput, ClientCommandList, ProtoError};

class QntCmdprotoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        g_protoCalls.clear();
        g_protoSenderSeen = true;
        g_protoHandlerResult = 0;
        g_protoReplyTo = {};
        qnt_monproto_console_set_handlers(&kConsoleHandlers);
        qnt_monproto_client_set_handlers(&kClientHandlers);
    }

    void TearDown() override
    {
        qnt_monproto_console_set_handlers(nullptr);
        qnt_monproto_client_set_handlers(nullptr);
        qnt_logproto_writer_set_error_handler(nullptr);
    }

    static std::string Text(int n, char c = 't') { return std::string(static_cast<size_t>(n), c); }

    QntTransport m_transport;
    QntLogLines m_log;
    // A handle that names no connection: enough for decoding and for encoding failures.
    const qnt_conn_handle m_nobody{nullptr, 77, 0};
};

TEST_F(QntCmdprotoTest, TheConsoleSideDecodesEachCommandOrRefusesIt)
{
    struct Case
    {
        std::string record;
        std::string call; // "" when nothing is called
    } cases[] = {
        {Bytes({10, 6}) + "secret", "login secret"},
        {Bytes({10, 32}) + Text(32), "login " + Text(32)}, // the receive limit
        {Bytes({10, 33}) + Text(33), "error -2"},          // one byte over it
        {Bytes({20}) + U32(7) + Bytes({6}) + "ping 5", "command 7 ping 5"},
        {Bytes({20}) + U32(0xffffffff) + Bytes({0}), "command -1 "},                 // an empty line
        {Bytes({20}) + U32(7) + Bytes({6}) + "pin", ""},                             // cut inside the line: dropped
        {Bytes({20}) + U32(7), ""},                                                  // cut before the line's count
        {Bytes({20, 0, 0}), "error -2"},                                             // cut inside the request id
        {Bytes({20}) + U32(7) + Bytes({0xff}), "error -26"},                         // an unused count form
        {Bytes({20}) + U32(7) + Bytes({0xfe, 0, 0, 0, 1, 0, 0, 0, 0}), "error -26"}, // a high word
        {Bytes({30}), "list"},
        {Bytes({30}) + "trailing", "list"},  // bytes after the fields are ignored
        {Bytes({99}), "error -65"},          // no such command
        {Bytes({11}) + U32(0), "error -65"}, // a command of the other side
    };
    for (const Case& c : cases) {
        g_protoCalls.clear();
        std::vector<char> record(c.record.begin(), c.record.end());
        EXPECT_EQ(qnt_monproto_console_recv(m_nobody, record.data(), static_cast<int>(record.size())), 0);
        EXPECT_EQ(g_protoCalls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << testing::PrintToString(c.record);
        EXPECT_TRUE(SameHandle(qnt_monproto_console_current_sender(), qnt_conn_handle{}));
    }
    EXPECT_TRUE(g_protoSenderSeen) << "handlers run with their record's sender as the current sender";
    // Records of no length are ignored.
    g_protoCalls.clear();
    EXPECT_EQ(qnt_monproto_console_recv(m_nobody, "", 0), 0);
    EXPECT_EQ(qnt_monproto_console_recv(m_nobody, "\x1e", -1), 0);
    EXPECT_TRUE(g_protoCalls.empty());
}

TEST_F(QntCmdprotoTest, HandlerResultsAndCountersFollowTheDecodedCommands)
{
    double logins = qnt_monproto_console_recv_login_count();
    double commands = qnt_monproto_console_recv_command_count();
    double lists = qnt_monproto_console_recv_list_count();
    g_protoHandlerResult = -1; // a refusing handler: the parser closes the connection on it
    std::string login = Bytes({10, 2}) + "pw";
    std::string cut = Bytes({10, 3}) + "pw";
    EXPECT_EQ(qnt_monproto_console_recv(m_nobody, login.data(), static_cast<int>(login.size())), -1);
    EXPECT_EQ(qnt_monproto_console_recv(m_nobody, cut.data(), static_cast<int>(cut.size())), 0);
    EXPECT_EQ(qnt_monproto_console_recv(m_nobody, "\x1e", 1), -1);
    EXPECT_EQ(qnt_monproto_console_recv_login_count(), logins + 1) << "the cut record is not counted";
    EXPECT_EQ(qnt_monproto_console_recv_command_count(), commands);
    EXPECT_EQ(qnt_monproto_console_recv_list_count(), lists + 1);

    // Without a handler a decoded command gives 0; without an error handler the module logs.
    qnt_monproto_console_set_handlers(nullptr);
    EXPECT_EQ(qnt_monproto_console_recv(m_nobody, login.data(), static_cast<int>(login.size())), 0);
    EXPECT_EQ(qnt_monproto_console_recv(m_nobody, "\x63", 1), 0);
    EXPECT_EQ(m_log.Take(), "monitor:recv error. from unknown\n");
    qnt_monproto_client_set_handlers(nullptr);
    EXPECT_EQ(qnt_monproto_client_recv(m_nobody, "\x0a", 1), 0);
    EXPECT_EQ(m_log.Take(), "monitor:cannot receive data from unknown\n");
    EXPECT_EQ(qnt_logproto_writer_recv(m_nobody, "\x63", 1), 0);
    EXPECT_EQ(m_log.Take(), "cannot receive data from. serial=unknown, err=-65\n");
}

TEST_F(QntCmdprotoTest, TheClientSideDecodesOutputsAndCommandLists)
{
    const std::string list = Bytes({31}) + U32(2) + Bytes({2, 1}) + "a" + Bytes({2}) + "bc" + Bytes({2}) + U32(1) +
                             U32(0xffffffff) + Bytes({2, 0, 1}) + "h";
    struct Case
    {
        std::string record;
        std::string call;
    } cases[] = {
        {Bytes({11}) + U32(0xffffffff), "login_result -1"},
        {Bytes({11, 0}), "error -2"},
        {Bytes({21}) + U32(9) + U32(0) + U32(1) + Bytes({1}) + "5", "output 9 0 1 5"},
        {Bytes({21}) + U32(9) + U32(0) + U32(1) + Bytes({0xfd, 0, 0, 0x80, 1}) + Text(32769), "error -2"},
        {Bytes({21}) + U32(9) + U32(0) + U32(1) + Bytes({0xfd, 0, 0, 0x80, 0}) + Text(100), ""}, // lies: dropped
        {list, "command_list 2 a/1/ bc/-1/h"},
        // Names of 1023 characters are received, 1024 are not.
        {Bytes({31}) + U32(1) + Bytes({1, 0xfd, 0, 0, 3, 0xff}) + Text(1023, 'n') + Bytes({1}) + U32(0) + Bytes({0}),
         "command_list 1 " + Text(1023, 'n') + "/0/"},
        {Bytes({31}) + U32(1) + Bytes({1, 0xfd, 0, 0, 4, 0}) + Text(1024, 'n') + Bytes({1}) + U32(0) + Bytes({0}),
         "error -2"},
        // 257 argument counts are more than the receive limit.
        {Bytes({31}) + U32(0) + Bytes({0, 0xfd, 0, 0, 1, 1}) + std::string(257 * 4, '\0') + Bytes({0}), "error -2"},
        {Bytes({20}) + U32(1) + Bytes({0}), "error -65"},
    };
    for (const Case& c : cases) {
        g_protoCalls.clear();
        std::vector<char> record(c.record.begin(), c.record.end());
        EXPECT_EQ(qnt_monproto_client_recv(m_nobody, record.data(), static_cast<int>(record.size())), 0);
        EXPECT_EQ(g_protoCalls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << testing::PrintToString(c.record.substr(0, 40));
    }
    EXPECT_TRUE(g_protoSenderSeen);
}

// Every limit is checked before anything is written; the counter counts the attempt.
TEST_F(QntCmdprotoTest, SendersRefuseWhatPassesTheirLimitsWhole)
{
    const std::string big = Text(70000);
    std::vector<std::string> many(257, "n");
    std::vector<const char*> names;
    for (const std::string& name : many)
        names.push_back(name.c_str());
    std::vector<int32_t> counts(257, 1);
    const std::string name1024 = Text(1024, 'n');
    const std::string help256 = Text(256, 'h');
    const char* long_name[] = {name1024.c_str()};
    const char* long_help[] = {help256.c_str()};
    struct Case
    {
        const char* what;
        std::function<int()> call;
        std::function<double()> counter;
        int result;
    } cases[] = {
        {"an output of 20000 bytes passes the record's 16384",
         [&] { return qnt_monproto_console_send_output(m_nobody, 1, 0, 1, big.data(), 20000); },
         qnt_monproto_console_send_output_count, QNT_E_FULL},
        {"an output over 32768 bytes",
         [&] { return qnt_monproto_console_send_output(m_nobody, 1, 0, 1, big.data(), 32769); },
         qnt_monproto_console_send_output_count, QNT_E_FULL},
        {"a fitting output reaches the write, which refuses the handle",
         [&] { return qnt_monproto_console_send_output(m_nobody, 1, 0, 1, big.data(), 16000); },
         qnt_monproto_console_send_output_count, QNT_E_INVALID_ARGUMENT},
        {"257 names",
         [&] {
             return qnt_monproto_console_send_command_list(m_nobody, 1, names.data(), 257, counts.data(), 1,
                                                           names.data(), 1);
         },
         qnt_monproto_console_send_command_list_count, QNT_E_FULL},
        {"257 argument counts",
         [&] {
             return qnt_monproto_console_send_command_list(m_nobody, 1, names.data(), 1, counts.data(), 257,
                                                           names.data(), 1);
         },
         qnt_monproto_console_send_command_list_count, QNT_E_FULL},
        {"a name of 1024 characters",
         [&] {
             return qnt_monproto_console_send_command_list(m_nobody, 1, long_name, 1, counts.data(), 1, names.data(),
                                                           1);
         },
         qnt_monproto_console_send_command_list_count, QNT_E_FULL},
        {"a help text of 256 characters",
         [&] {
             return qnt_monproto_console_send_command_list(m_nobody, 1, names.data(), 1, counts.data(), 1, long_help,
                                                           1);
         },
         qnt_monproto_console_send_command_list_count, QNT_E_FULL},
        {"a password of 33 bytes", [&] { return qnt_monproto_client_send_login(m_nobody, big.data(), 33); },
         qnt_monproto_client_send_login_count, QNT_E_FULL},
        {"a command line of 1025 bytes",
         [&] { return qnt_monproto_client_send_command(m_nobody, 1, big.data(), 1025); },
         qnt_monproto_client_send_command_count, QNT_E_FULL},
        {"a negative length", [&] { return qnt_monproto_client_send_command(m_nobody, 1, big.data(), -1); },
         qnt_monproto_client_send_command_count, QNT_E_INVALID_ARGUMENT},
        {"a first open field of 33 bytes",
         [&] { return qnt_logproto_writer_send_open(m_nobody, big.data(), 33, "b", 1); },
         qnt_logproto_writer_send_open_count, QNT_E_FULL},
        {"a second open field of 65 bytes",
         [&] { return qnt_logproto_writer_send_open(m_nobody, "a", 1, big.data(), 65); },
         qnt_logproto_writer_send_open_count, QNT_E_FULL},
        {"a log text over 65536 bytes", [&] { return qnt_logproto_writer_send_log_data(m_nobody, big.data(), 65537); },
         qnt_logproto_writer_send_log_data_count, QNT_E_FULL},
    };
    for (const Case& c : cases) {
        double before = c.counter();
        EXPECT_EQ(c.call(), c.result) << c.what;
        EXPECT_EQ(qnt_get_last_error(), c.result) << c.what;
        EXPECT_EQ(c.counter(), before + 1) << c.what;
    }
}

// The console side against a raw peer: the exact bytes of each request and response.
TEST_F(QntCmdprotoTest, TheConsoleAnswersInTheWireForm)
{
    QntEvents events;
    qnt_tcpcontext* console = qnt_tcpcontext_create(1, "127.0.0.1", 0, 2, 4096, 32768, 30, 0, 0, 0, 1, 0);
    ASSERT_NE(console, nullptr);
    WatchContext(console);
    qnt_tcpcontext_set_conn_parser(console, qnt_parse_record, qnt_monproto_console_recv);
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(LocalPort(console->listen_socket)));
    ASSERT_TRUE(PumpUntil([&] { return !events.accepted.empty(); }));
    g_protoReplyTo = events.accepted.front();

    struct Case
    {
        std::string request;
        std::string response;
    } cases[] = {
        {Bytes({10, 6}) + "secret", Bytes({11}) + U32(0)},
        {Bytes({10, 5}) + "wrong", Bytes({11}) + U32(0xffffffff)},
        {Bytes({20}) + U32(0x01020304) + Bytes({6}) + "ping 5",
         Bytes({21}) + U32(0x01020304) + U32(0) + U32(1) + Bytes({1}) + "5"},
        {Bytes({30}), Bytes({31}) + U32(2) + Bytes({2, 4}) + "ping" + Bytes({7}) + "netstat" + Bytes({2}) + U32(2) +
                          U32(1) + Bytes({2, 33}) + "usage: ping [tick_int]\nreply pong" + Bytes({27}) +
                          "display QNT netword status."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(peer.Send(Record16(c.request)));
        EXPECT_EQ(peer.Receive(c.response.size() + 2), Record16(c.response)) << testing::PrintToString(c.request);
    }
    EXPECT_EQ(g_protoCalls,
              (std::vector<std::string>{"login secret", "login wrong", "command 16909060 ping 5", "list"}));
    EXPECT_TRUE(g_protoSenderSeen);
    qnt_tcpcontext_cleanup(console);
}

// The client side and the console side talking to each other over the transport.
TEST_F(QntCmdprotoTest, AClientLogsInRunsACommandAndListsTheCommands)
{
    QntEvents events;
    QntPair pair;
    ASSERT_TRUE(pair.Open({}));
    qnt_tcpcontext_set_conn_parser(pair.server, qnt_parse_record, qnt_monproto_console_recv);
    qnt_conn_set_parser(pair.client_conn.conn, qnt_parse_record, qnt_monproto_client_recv);
    ASSERT_TRUE(pair.WaitReady());
    g_protoReplyTo = pair.ServerConn();

    double sent_logins = qnt_monproto_client_send_login_count();
    double received_outputs = qnt_monproto_client_recv_output_count();
    EXPECT_GT(qnt_monproto_client_send_login(pair.client_conn, "secret", 6), 0);
    EXPECT_GT(qnt_monproto_client_send_command(pair.client_conn, 9, "ping 42", 7), 0);
    EXPECT_GT(qnt_monproto_client_send_list(pair.client_conn), 0);
    EXPECT_TRUE(PumpUntil([&] { return g_protoCalls.size() >= 6; }));
    // Each side sees its commands in order; how the two sides interleave is up to the polls.
    std::vector<std::string> console;
    std::vector<std::string> client;
    for (const std::string& call : g_protoCalls) {
        bool at_console = call.rfind("login ", 0) == 0 || call.rfind("command ", 0) == 0 || call == "list";
        (at_console ? console : client).push_back(call);
    }
    EXPECT_EQ(console, (std::vector<std::string>{"login secret", "command 9 ping 42", "list"}));
    EXPECT_EQ(client, (std::vector<std::string>{"login_result 0", "output 9 0 1 42",
                                                "command_list 2 ping/2/usage: ping [tick_int]\nreply pong "
                                                "netstat/1/display QNT netword status."}));
    EXPECT_TRUE(g_protoSenderSeen);
    EXPECT_EQ(qnt_monproto_client_send_login_count(), sent_logins + 1);
    EXPECT_EQ(qnt_monproto_client_recv_output_count(), received_outputs + 1);
}

// The log writer side against a raw log server.
TEST_F(QntCmdprotoTest, TheLogWriterSendsItsCommandsInTheWireForm)
{
    QntEvents events;
    RawPeer server;
    int port = server.Listen();
    ASSERT_GT(port, 0);
    qnt_tcpcontext* writers = qnt_tcpcontext_create(0, nullptr, 0, 1, 32768, 131072, 30, 0, 0, 1, 0, 0);
    ASSERT_NE(writers, nullptr);
    qnt_tcpcontext_set_conn_parser(writers, qnt_parse_record, qnt_logproto_writer_recv);
    qnt_conn_handle writer = qnt_tcpcontext_connect(writers, "127.0.0.1", port);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil([&] { return qnt_conn_writable(writer) > 0; }));

    const std::string line(300, 'L');
    EXPECT_GT(qnt_logproto_writer_send_open(writer, "user", 4, "key", 3), 0);
    EXPECT_GT(qnt_logproto_writer_send_log_id(writer, 12), 0);
    EXPECT_GT(qnt_logproto_writer_send_log_data(writer, line.data(), static_cast<int>(line.size())), 0);
    // The largest text the limit allows does not fit in a record.
    const std::string largest(65536, 'x');
    EXPECT_EQ(qnt_logproto_writer_send_log_data(writer, largest.data(), 65536), QNT_E_TOO_LONG);
    const std::string expected = Record16(Bytes({10, 4}) + "user" + Bytes({3}) + "key") +
                                 Record16(Bytes({100}) + U32(12)) + Record16(Bytes({110, 0xfd, 0, 0, 1, 0x2c}) + line);
    EXPECT_EQ(server.Receive(expected.size()), expected);

    // The server's answer is taken and ignored; anything else reaches the error handler.
    double answers = qnt_logproto_writer_recv_open_result_count();
    qnt_logproto_writer_set_error_handler(ProtoError);
    ASSERT_TRUE(server.Send(Record16(Bytes({11}) + U32(0)) + Record16(Bytes({12}))));
    EXPECT_TRUE(PumpUntil([&] { return qnt_logproto_writer_recv_open_result_count() == answers + 1; }));
    EXPECT_TRUE(PumpUntil([&] { return g_protoCalls == std::vector<std::string>{"error -65"}; }));
    qnt_tcpcontext_cleanup(writers);
}

TEST_F(QntCmdprotoTest, ModulesTellTheirVersionAndSignature)
{
    struct Case
    {
        int (*version)(uint32_t*);
        int expected;
        uint32_t signature;
    } cases[] = {
        {qnt_monproto_console_version, 10000, 0x16948499u},
        {qnt_monproto_client_version, 10000, 0x383dddc9u},
        {qnt_logproto_writer_version, 10001, 0x351eb204u},
    };
    for (const Case& c : cases) {
        uint32_t signature = 0;
        EXPECT_EQ(c.version(&signature), c.expected);
        EXPECT_EQ(signature, c.signature);
        EXPECT_EQ(c.version(nullptr), c.expected);
    }
}

} // namespace qnt_cmdproto_test_cases
