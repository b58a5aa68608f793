#include "client/net/transport/qnt_monitor.h"

#include "client/net/transport/qnt_cmdproto.h"
#include "client/net/transport/qnt_logtype.h"
#include "client/net/transport/qnt_stats.h"
#include "client/net/transport/qnt_string.h"
#include "platform/testing/clock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntMonitorPeers.h"
#include "tests/client/net/transport/QntTransportPeers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace qnt_monitor_test_cases {

using namespace qnt_test;

constexpr char kPassword[] = "Zebra-Secret-42";

// Joins the words a command receives, to show how the line was split.
int EchoWords(qnt_conn_handle handle, int argc, char** argv)
{
    std::string joined;
    for (int i = 0; i < argc; ++i)
        joined += std::string(i ? "|" : "") + argv[i];
    return qnt_monitor_reply(handle, 7, joined.c_str());
}

int CloseTheSession(qnt_conn_handle, int, char**)
{
    return -1;
}

// A reply larger than a record may carry; the session must survive it.
int ReplyTooMuch(qnt_conn_handle handle, int, char**)
{
    static const std::string big(20000, 'x');
    qnt_monitor_reply(handle, 0, big.c_str());
    return 0;
}

// What an operator's "suicide" does, taken from the console's own table.
void RunSuicideFromTheTable()
{
    QntTransport transport;
    qnt_monitor_init(FreeLoopbackPort(), 2, kPassword);
    qnt_monitor_add_default_commands();
    const qnt_monitor_command* commands[QNT_MONITOR_COMMANDS];
    int count = qnt_monitor_get_commands(commands, QNT_MONITOR_COMMANDS);
    for (int i = 0; i < count; ++i) {
        if (std::string(commands[i]->name) == "suicide" && commands[i]->argc == 1) {
            char name[] = "suicide";
            char* words[] = {name};
            commands[i]->handler(qnt_conn_handle{}, 1, words);
        }
    }
    std::exit(3);
}

class QntMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        qnt_update_time();
    }
    void TearDown() override
    {
        qnt_monitor_finalize();
        qnt_monitor_end_commands();
        qnt_monitor_set_address(nullptr);
        PumpTimes(3);
    }

    // The console with its built-in and log-mask commands on a free port.
    void Start()
    {
        m_port = FreeLoopbackPort();
        ASSERT_GT(m_port, 0);
        ASSERT_EQ(qnt_monitor_init(m_port, 4, kPassword), QNT_OK);
        ASSERT_EQ(qnt_monitor_add_default_commands(), 0);
        ASSERT_EQ(qnt_register_logmask_commands(), 0);
    }

    void LogIn()
    {
        ASSERT_TRUE(m_operator.Connect(m_port));
        ASSERT_EQ(m_operator.Login(kPassword) > 0, true);
        ASSERT_TRUE(m_operator.WaitLoginResult());
        ASSERT_EQ(m_operator.login_results, std::vector<int>{0});
    }

    plat::testing::FakeClockScope m_clock;
    QntTransport m_transport;
    QntLogLines m_log;
    MonitorOperator m_operator;
    int m_port = 0;
};

TEST_F(QntMonitorTest, RefusesToStartWithoutAPassword)
{
    const char* const passwords[] = {
        "",      // empty
        nullptr, // none at all
    };
    for (const char* password : passwords) {
        SCOPED_TRACE(password ? "empty" : "null");
        EXPECT_EQ(qnt_monitor_init(FreeLoopbackPort(), 4, password), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
        EXPECT_EQ(qnt_monitor_is_running(), 0);
        // Nothing listens and no command table was made.
        EXPECT_EQ(qnt_first_listening_context(), nullptr);
        EXPECT_EQ(qnt_monitor_add_command("x", 1, EchoWords, ""), -1);
    }
    EXPECT_NE(m_log.Take().find("monitor: refusing to start without a password"), std::string::npos);
}

TEST_F(QntMonitorTest, ListensOnLoopbackUnlessASettingNamesAnotherAddress)
{
    struct Case
    {
        const char* setting;
        unsigned char expected[4];
    };
    const Case cases[] = {
        {nullptr, {127, 0, 0, 1}},     // the default
        {"0.0.0.0", {0, 0, 0, 0}},     // every address, when asked for
        {"", {127, 0, 0, 1}},          // an empty setting restores the default
        {"127.0.0.1", {127, 0, 0, 1}}, // named explicitly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(default)");
        if (c.setting) {
            ASSERT_EQ(qnt_monitor_set_address(c.setting), QNT_OK);
        }
        int port = FreeLoopbackPort();
        ASSERT_EQ(qnt_monitor_init(port, 2, kPassword), QNT_OK);
        qnt_tcpcontext* context = qnt_monitor_get_context();
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(std::memcmp(context->local_addr, c.expected, 4), 0);
        EXPECT_EQ(qnt_listening_port(context), port);
        // The console's connections are enciphered with 16-byte Rijndael keys.
        EXPECT_EQ(context->cipher, QNT_CIPHER_RIJNDAEL);
        EXPECT_EQ(context->keylen, 16);
        qnt_monitor_finalize();
        EXPECT_EQ(qnt_monitor_get_context(), nullptr);
    }
    std::string too_long(QNT_MONITOR_ADDRESS_SIZE, '1');
    EXPECT_EQ(qnt_monitor_set_address(too_long.c_str()), QNT_E_NAME_TOO_LONG);
    EXPECT_STREQ(qnt_monitor_get_address(), "127.0.0.1");
}

TEST_F(QntMonitorTest, PortZeroMeansTheDefaultPort)
{
    int result = qnt_monitor_init(0, 2, kPassword);
    if (result == QNT_E_BIND) {
        GTEST_SKIP() << "port 9099 is taken on this machine";
    }
    ASSERT_EQ(result, QNT_OK);
    EXPECT_EQ(qnt_listening_port(qnt_monitor_get_context()), QNT_MONITOR_DEFAULT_PORT);
}

TEST_F(QntMonitorTest, ASecondStartIsRefusedAndAFailedStartLeavesNothing)
{
    Start();
    EXPECT_EQ(qnt_monitor_init(FreeLoopbackPort(), 2, kPassword), QNT_E_ALREADY_DONE);
    qnt_monitor_finalize();

    // The port is held by someone else: the bind fails and the start is taken down whole.
    RawPeer holder;
    int taken = holder.Listen();
    ASSERT_GT(taken, 0);
    EXPECT_EQ(qnt_monitor_init(taken, 2, kPassword), QNT_E_BIND);
    EXPECT_EQ(qnt_monitor_is_running(), 0);
    EXPECT_EQ(qnt_first_listening_context(), nullptr);
    // A later start on a free port works: the task group and its task were given back.
    EXPECT_EQ(qnt_monitor_init(FreeLoopbackPort(), 2, kPassword), QNT_OK);
}

TEST_F(QntMonitorTest, CommandTableAddsAreCheckedByNameAndRoom)
{
    EXPECT_EQ(qnt_monitor_add_command("ping", 2, EchoWords, ""), -1); // no table before the first start
    Start();
    EXPECT_EQ(qnt_monitor_add_command("ping", 2, EchoWords, ""), QNT_E_ALREADY_DONE);
    // Names are cut to 32 characters, so two names that differ only after that collide.
    std::string long_name(40, 'n');
    EXPECT_EQ(qnt_monitor_add_command(long_name.c_str(), 1, EchoWords, ""), QNT_OK);
    EXPECT_EQ(qnt_monitor_add_command((long_name + "x").c_str(), 1, EchoWords, ""), QNT_E_ALREADY_DONE);
    const qnt_monitor_command* commands[QNT_MONITOR_COMMANDS];
    int count = qnt_monitor_get_commands(commands, QNT_MONITOR_COMMANDS);
    ASSERT_EQ(count, 11);
    EXPECT_EQ(std::string(commands[0]->name), std::string(32, 'n')); // newest first
    for (int i = count; i < QNT_MONITOR_COMMANDS; ++i) {
        std::string name = "c" + std::to_string(i);
        ASSERT_EQ(qnt_monitor_add_command(name.c_str(), 1, EchoWords, ""), QNT_OK);
    }
    EXPECT_EQ(qnt_monitor_add_command("one-too-many", 1, EchoWords, ""), QNT_E_FULL);
    // The table outlives the console.
    qnt_monitor_finalize();
    EXPECT_EQ(qnt_monitor_add_command("ping", 2, EchoWords, ""), QNT_E_ALREADY_DONE);
}

TEST_F(QntMonitorTest, ALoggedInSessionRunsEachCommandOfItsSet)
{
    Start();
    ASSERT_EQ(qnt_monitor_add_command("echo", QNT_MONITOR_ANY_ARGS, EchoWords, "echo the words"), QNT_OK);
    qnt_logtype_init(nullptr);
    qnt_set_logtype_name(3, "chat");
    qnt_set_logtype_name(5, "trade");
    qnt_set_logmask_all(0xffffffffu);
    LogIn();
    std::string port = std::to_string(m_port);

    struct Case
    {
        std::string line;
        int result;
        std::string text;
    };
    const Case cases[] = {
        {"ping 5", 0, "5"},                                               // the second word comes back
        {"ping", -1, "'ping' expects 2 args, but 1."},                    // too few words
        {"ping  5", -1, "'ping' expects 2 args, but 3."},                 // two spaces make an empty word
        {"nosuch", -2, "monitor: cannot found monitor command 'nosuch'"}, // unknown name
        {"get_pid", 0, "0"},                                              // the platform has no process value
        {"get_port", 0, port},                                            // the first listening context is the console
        {"get_conn", 0, "1"},                                             // this session
        {"prof", -1, "fork failed"},                                      // no fork on this platform
        {"echo a  b", 7, "echo|a||b"},                                    // any number of words, split at single spaces
        {"echo", 7, "echo"},                                              // a single word
        {"set_logmask chat 0", 0, "set log mask chat 0 , ok"},            // switches one type off
        {"set_logmask chat", -1, "'set_logmask' expects 3 args, but 2."}, // its word count is checked
        {"get_log_types", 0, "chat trade"},                               // the names that are set
    };
    int request = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MonitorOperator::Output output = m_operator.Run(++request, c.line);
        EXPECT_EQ(output.request_id, request);
        EXPECT_EQ(output.result, c.result);
        EXPECT_EQ(output.text, c.text);
    }
    EXPECT_EQ(qnt_get_logmask() & (1u << 3), 0u);
    EXPECT_NE(qnt_get_logmask() & (1u << 5), 0u);
    // The session stays open through every answer, negative ones included.
    EXPECT_TRUE(m_operator.close_reasons.empty());
    qnt_set_logmask_all(0xffffffffu);
    qnt_logtype_init(nullptr);
}

TEST_F(QntMonitorTest, NetstatAndNetinfoDescribeTheConnections)
{
    Start();
    LogIn();
    std::string console = "127.0.0.1:" + std::to_string(m_port);

    MonitorOperator::Output netstat = m_operator.Run(1, "netstat");
    EXPECT_EQ(netstat.result, 0);
    // One line per connection and the listening context, its line ends escaped.
    EXPECT_EQ(netstat.text.find('\n'), std::string::npos);
    char unescaped[QNT_MON_OUTPUT_MAX];
    ASSERT_GT(qnt_unescape_string(unescaped, sizeof(unescaped), netstat.text.c_str()), 0);
    std::string lines = unescaped;
    EXPECT_NE(lines.find("type=listen_conn,loc=127.0.0.1:" + std::to_string(m_port) + ",fd="), std::string::npos);
    EXPECT_NE(lines.find("type=conn,"), std::string::npos);
    EXPECT_NE(lines.find("loc=" + console), std::string::npos); // the console's end of the session
    EXPECT_NE(lines.find("rem=" + console), std::string::npos); // the operator's end
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3);

    MonitorOperator::Output netinfo = m_operator.Run(2, "netinfo");
    EXPECT_EQ(netinfo.result, 0);
    // A group per connection: circuits flag, four queue lengths, local, remote, idle seconds.
    std::regex groups(R"(^(0 \d+ \d+ \d+ \d+ 127\.0\.0\.1:\d+ 127\.0\.0\.1:\d+ \d+ ){2}$)");
    EXPECT_TRUE(std::regex_match(netinfo.text, groups)) << netinfo.text;
    EXPECT_NE(netinfo.text.find(" " + console + " "), std::string::npos);
}

TEST_F(QntMonitorTest, TheListRequestNamesTheCommandsNewestFirst)
{
    Start();
    LogIn();
    ASSERT_GT(qnt_monproto_client_send_list(m_operator.Conn()), 0);
    ASSERT_TRUE(PumpUntil([&] { return m_operator.lists == 1; }));
    const std::vector<std::string> names = {"get_log_types", "set_logmask", "get_pid", "get_port", "get_conn",
                                            "prof",          "suicide",     "ping",    "netinfo",  "netstat"};
    EXPECT_EQ(m_operator.listed_names, names);
    EXPECT_EQ(m_operator.listed_counts, (std::vector<int>{1, 3, 1, 1, 1, 1, 1, 2, 1, 1}));
}

TEST_F(QntMonitorTest, AFailedLoginClosesTheSession)
{
    struct Case
    {
        std::string password;
        bool command_follows; // a command sent right behind the login, before its answer
    };
    const Case cases[] = {
        {"wrong", false},                      // a different password
        {std::string(kPassword) + "x", false}, // the right one with more after it
        {"Zebra-Secret-4", false},             // a prefix of the right one
        {"wrong", true},                       // the queued command gets no answer
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        MonitorOperator op;
        ASSERT_TRUE(op.Connect(m_port));
        ASSERT_GT(op.Login(c.password), 0);
        if (c.command_follows) {
            ASSERT_GT(op.Send(1, "ping 5"), 0);
        }
        ASSERT_TRUE(op.WaitClosed());
        // The refusal arrives before the console closes its end.
        EXPECT_EQ(op.login_results, std::vector<int>{-1});
        EXPECT_TRUE(op.outputs.empty());
        EXPECT_EQ(op.close_reasons, std::vector<int>{QNT_CLOSE_REASON_REMOTE});
        EXPECT_TRUE(PumpUntil([&] { return qnt_monitor_get_context()->conn_in_use == 0; }));
    }
}

TEST_F(QntMonitorTest, ACommandOrListBeforeLoginClosesTheSession)
{
    Start();
    for (bool list : {false, true}) {
        SCOPED_TRACE(list ? "list" : "command");
        MonitorOperator op;
        ASSERT_TRUE(op.Connect(m_port));
        m_log.Take();
        ASSERT_GT(list ? qnt_monproto_client_send_list(op.Conn()) : op.Send(1, "get_pid"), 0);
        ASSERT_TRUE(op.WaitClosed());
        EXPECT_TRUE(op.outputs.empty());
        EXPECT_EQ(op.lists, 0);
        EXPECT_NE(m_log.Take().find("monitor:not authorized error."), std::string::npos);
    }
}

TEST_F(QntMonitorTest, AHandlerFailureClosesTheSession)
{
    Start();
    ASSERT_EQ(qnt_monitor_add_command("drop", 1, CloseTheSession, ""), QNT_OK);
    LogIn();
    ASSERT_GT(m_operator.Send(1, "drop"), 0);
    ASSERT_TRUE(m_operator.WaitClosed());
    EXPECT_TRUE(m_operator.outputs.empty());
}

TEST_F(QntMonitorTest, ARecordThatCannotBeDecodedIsLoggedWithThePeer)
{
    Start();
    LogIn();
    m_log.Take();
    const char unknown[] = {99};
    ASSERT_GT(qnt_conn_write_record(m_operator.Conn(), unknown, 1), 0);
    std::string expected = "monitor:recv error. from 127.0.0.1:";
    ASSERT_TRUE(PumpUntil([&] {
        for (const std::string& line : m_log.Lines())
            if (line.find(expected) != std::string::npos)
                return true;
        return false;
    }));
    // The session goes on.
    EXPECT_EQ(m_operator.Run(2, "ping 9").text, "9");
}

TEST_F(QntMonitorTest, ThePasswordNeverReachesTheLog)
{
    talveri::test::ScratchFolder folder;
    qnt_set_log_dir(folder.Path().c_str(), 0);
    qnt_set_verbose_mode(1);
    Start();
    LogIn();
    EXPECT_EQ(m_operator.Run(1, "ping 1").text, "1");
    {
        MonitorOperator wrong;
        ASSERT_TRUE(wrong.Connect(m_port));
        ASSERT_GT(wrong.Login(std::string(kPassword) + "!"), 0);
        ASSERT_TRUE(wrong.WaitClosed());
    }
    qnt_monitor_finalize();
    EXPECT_EQ(qnt_monitor_init(FreeLoopbackPort(), 2, ""), QNT_E_INVALID_ARGUMENT);
    qnt_set_verbose_mode(-1);
    qnt_set_log_dir(nullptr, 0);

    std::string logged = m_log.Take();
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        logged += bytes.str();
    }
    // The log did record the session's life, only never the password.
    EXPECT_NE(logged.find("monitor: accepted new session from 127.0.0.1:"), std::string::npos);
    EXPECT_NE(logged.find("monitor: login refused"), std::string::npos);
    EXPECT_EQ(logged.find("Zebra-Secret"), std::string::npos);
}

TEST_F(QntMonitorTest, ARepliedTextPastTheRecordLimitIsNotSent)
{
    Start();
    ASSERT_EQ(qnt_monitor_add_command("big", 1, ReplyTooMuch, ""), QNT_OK);
    LogIn();
    m_log.Take();
    ASSERT_GT(m_operator.Send(1, "big"), 0);
    EXPECT_EQ(m_operator.Run(2, "ping 3").text, "3");
    EXPECT_EQ(m_operator.outputs.size(), 1u);
    EXPECT_NE(m_log.Take().find("monitor: parser returns -2"), std::string::npos);
    // A connection of another context has no session: nothing is sent.
    EXPECT_EQ(qnt_monitor_reply(m_operator.Conn(), 0, "x"), 0);
}

TEST(QntMonitorSuicideTest, TheSuicideCommandEndsTheProcessAtOnce)
{
    EXPECT_EXIT(RunSuicideFromTheTable(), ::testing::ExitedWithCode(0), "");
}

} // namespace qnt_monitor_test_cases
