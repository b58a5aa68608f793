#include "client/net/transport/qnt_ipfilter.h"

#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_string.h"
#include "platform/testing/winsock.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qnt_ipfilter_test_cases {

using namespace qnt_test;

unsigned char g_filterAddress[4];

const unsigned char* Address(int a, int b, int c, int d)
{
    g_filterAddress[0] = static_cast<unsigned char>(a);
    g_filterAddress[1] = static_cast<unsigned char>(b);
    g_filterAddress[2] = static_cast<unsigned char>(c);
    g_filterAddress[3] = static_cast<unsigned char>(d);
    return g_filterAddress;
}

// The rules of a context that is only a record (no socket): the filter code touches nothing
// else of it. The transport runs for the resolver and the accept path.
class QntIpFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_transport.Started(), QNT_OK);
        m_context = std::make_unique<qnt_tcpcontext>();
    }

    void TearDown() override
    {
        plat::testing::ResetWinsockSteering();
        qnt_set_conn_filter(nullptr);
    }

    std::string WriteFile(const std::string& text)
    {
        std::string name = "filter" + std::to_string(m_files++) + ".txt";
        m_folder.Write(name, text);
        return m_folder / name;
    }

    // The verbose log written while f runs (the error log still goes to m_log).
    static std::string Verbose(const std::function<void()>& f)
    {
        qnt_set_verbose_mode(1);
        ::testing::internal::CaptureStderr();
        f();
        std::string log = ::testing::internal::GetCapturedStderr();
        qnt_set_verbose_mode(-1);
        return log;
    }

    qnt_tcpcontext* Context() { return m_context.get(); }

    std::vector<std::string> ConnRules()
    {
        std::vector<std::string> rules;
        for (int i = 0; i < m_context->conn_filter_count; ++i) {
            const qnt_ipfilter_rule& rule = m_context->conn_filters[i];
            char text[64];
            qnt_ipv4_to_string(&rule.network, 4, text, sizeof(text));
            rules.push_back(std::string(text) + "/" + std::to_string(rule.flags));
        }
        return rules;
    }

    QntTransport m_transport;
    QntLogLines m_log;
    talveri::test::ScratchFolder m_folder;
    int m_files = 0;
    std::unique_ptr<qnt_tcpcontext> m_context;
};

TEST_F(QntIpFilterTest, TheFirstMatchingRuleOfTheFileDecides)
{
    ASSERT_TRUE(plat::testing::AddResolverEntry("office-net", "192.168.1.0"));
    std::string path = WriteFile("# rules of the lobby port\n"
                                 "\n"
                                 "conn 10.0.0.0 255.0.0.0 deny log\r\n"
                                 "conn office-net 255.255.255.0 accept log #the-office\n"
                                 "conn 192.168.0.0 255.255.0.0 deny\n"
                                 "circ 172.16.0.0 255.240.0.0 accept log\n"
                                 "conn 0.0.0.0 0.0.0.0 accept\n");
    ASSERT_EQ(qnt_tcpcontext_use_filter_file(Context(), path.c_str()), QNT_OK);
    EXPECT_EQ(qnt_get_last_error(), QNT_OK);
    EXPECT_EQ(Context()->conn_filter_count, 4);
    EXPECT_EQ(Context()->circ_filter_count, 1);
    EXPECT_EQ(m_log.Take(), "set circ ipv4 filter: 172.16.0.0 255.240.0.0 3\n");

    struct Case
    {
        bool circ;
        const unsigned char* (*address)();
        int refused;
        const char* log;
    } cases[] = {
        // A logged deny rule.
        {false, [] { return Address(10, 1, 2, 3); }, 1, "IP filter: DENY conn 0302010a\n"},
        // The office rule comes before the wider deny of 192.168.
        {false, [] { return Address(192, 168, 1, 77); }, 0, "IP filter: ACCEPT conn 4d01a8c0\n"},
        {false, [] { return Address(192, 168, 2, 1); }, 1, ""}, // a deny rule without its log flag
        {false, [] { return Address(8, 8, 8, 8); }, 0, ""},     // the catch-all accepts quietly
        {true, [] { return Address(172, 31, 0, 1); }, 0, "IP filter: ACCEPT circ 01001fac\n"},
        {true, [] { return Address(172, 32, 0, 1); }, 1, ""}, // outside the circuit rule: no match
    };
    for (const Case& c : cases) {
        const unsigned char* address = c.address();
        int refused = c.circ ? qnt_tcpcontext_check_circ_filter(Context(), address, 4)
                             : qnt_tcpcontext_check_conn_filter(Context(), address, 4);
        EXPECT_EQ(refused, c.refused) << c.log;
        EXPECT_EQ(m_log.Take(), c.log);
    }
}

TEST_F(QntIpFilterTest, AnAddressNoRuleMatchesIsRefused)
{
    std::string path = WriteFile("conn 192.168.0.0 255.255.0.0 accept\n");
    ASSERT_EQ(qnt_tcpcontext_use_filter_file(Context(), path.c_str()), QNT_OK);
    int refused = 0;
    std::string verbose =
        Verbose([&] { refused = qnt_tcpcontext_check_conn_filter(Context(), Address(10, 0, 0, 1), 4); });
    EXPECT_EQ(refused, 1);
    EXPECT_NE(verbose.find("ipv4filter_check: no match: 0100000a\n"), std::string::npos) << verbose;

    // Only four-byte addresses are checked; an empty list accepts anything.
    unsigned char v6[16] = {};
    EXPECT_EQ(qnt_tcpcontext_check_conn_filter(Context(), v6, 16), 1);
    EXPECT_EQ(m_log.Take(), "ipv4filter_check: fatal: only ipv4 is supported\n");
    EXPECT_EQ(qnt_tcpcontext_check_circ_filter(Context(), v6, 16), 0);
    EXPECT_EQ(qnt_tcpcontext_check_circ_filter(Context(), Address(1, 2, 3, 4), 4), 0);
    EXPECT_EQ(m_log.Take(), "");
}

// Each bad line is skipped with its line in the error log; the good rules around it load.
TEST_F(QntIpFilterTest, MalformedAndOverlongLinesAreSkippedWithALogLine)
{
    plat::testing::FailResolverName("no-such-host", WSAHOST_NOT_FOUND);
    const std::string long_line = "conn 10.0.0.0 255.0.0.0 accept #" + std::string(300, 'x');
    struct Case
    {
        std::string line;
        std::string log; // after "qnt_tcpcontext_use_filter_file: in <path>:2 "
    } cases[] = {
        {"conn 10.0.0.0 255.0.0.0 accept verbose", "bad option: 'verbose'\n"},
        {"cxx 10.0.0.0 255.0.0.0 accept", "bad command: cxx\n"},
        {"connect 10.0.0.0 255.0.0.0 accept", "bad command: connect\n"},
        {"conn", "need network address as the second token\n"},
        {"conn  10.0.0.0 255.0.0.0 accept", "need network address as the second token\n"}, // two blanks
        {"conn 10.0.0.0", "need netmask as the third token\n"},
        {"conn 10.0.0.0 255.0.0.0", "need base policy token as the fourth token\n"},
        {"conn 10.0.0.0 255.0.0.0 maybe", "bad base policy string: maybe\n"},
        {"conn no-such-host 255.0.0.0 accept", "cannot resolve network or netmask: no-such-host 255.0.0.0\n"},
        {"conn 1.0.0.0 255.0.0.0 deny", "the rule for 1.0.0.0 255.0.0.0 is already given\n"},
        {long_line, "line longer than 255 characters\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        std::string path = WriteFile("conn 1.0.0.0 255.0.0.0 accept\n" + c.line + "\nconn 2.0.0.0 255.0.0.0 deny\n");
        m_log.Take();
        EXPECT_EQ(qnt_tcpcontext_use_filter_file(Context(), path.c_str()), QNT_OK);
        std::string log = m_log.Take();
        std::string expected = "qnt_tcpcontext_use_filter_file: in " + path + ":2 " + c.log;
        EXPECT_NE(log.find(expected), std::string::npos) << log;
        EXPECT_EQ(ConnRules(), (std::vector<std::string>{"1.0.0.0/1", "2.0.0.0/0"}));
    }

    // Tokens that begin with neither a letter nor a digit are comments.
    std::string path = WriteFile("conn 10.0.0.0 255.0.0.0 accept #note\nconn 11.0.0.0 255.0.0.0 deny - log\n");
    EXPECT_EQ(qnt_tcpcontext_use_filter_file(Context(), path.c_str()), QNT_OK);
    EXPECT_EQ(ConnRules(), (std::vector<std::string>{"10.0.0.0/1", "11.0.0.0/2"}));
    EXPECT_EQ(m_log.Take(), "");
}

TEST_F(QntIpFilterTest, AFileHoldsAtMost31Rules)
{
    auto rules = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += (i % 2 ? "circ 10." : "conn 10.") + std::to_string(i) + ".0.0 255.255.0.0 accept\n";
        return text;
    };
    ASSERT_EQ(qnt_tcpcontext_add_conn_filter(Context(), "9.9.9.9", "255.255.255.255", 0), QNT_OK);

    std::string too_many = WriteFile(rules(32));
    EXPECT_EQ(qnt_tcpcontext_use_filter_file(Context(), too_many.c_str()), QNT_E_BAD_STRING);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_BAD_STRING);
    EXPECT_EQ(m_log.Take(), "qnt_tcpcontext_use_filter_file: too large input file: " + too_many + "\n");
    EXPECT_EQ(ConnRules(), (std::vector<std::string>{"9.9.9.9/0"})) << "a refused file changes nothing";
    EXPECT_EQ(Context()->circ_filter_count, 0);

    std::string enough = WriteFile(rules(31));
    EXPECT_EQ(qnt_tcpcontext_use_filter_file(Context(), enough.c_str()), QNT_OK);
    EXPECT_EQ(Context()->conn_filter_count, 16);
    EXPECT_EQ(Context()->circ_filter_count, 15);

    // Comment lines do not count.
    std::string commented = WriteFile("# a\n# b\n" + rules(31) + "# c\n");
    EXPECT_EQ(qnt_tcpcontext_use_filter_file(Context(), commented.c_str()), QNT_OK);

    EXPECT_EQ(qnt_tcpcontext_use_filter_file(Context(), (m_folder / "missing.txt").c_str()), QNT_E_FILE_ACCESS);
    EXPECT_EQ(qnt_tcpcontext_use_filter_file(nullptr, enough.c_str()), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(Context()->conn_filter_count, 16);
}

TEST_F(QntIpFilterTest, RulesAreAddedAndRemovedInPlace)
{
    ASSERT_EQ(qnt_tcpcontext_add_conn_filter(Context(), "1.0.0.0", "255.0.0.0", 1), QNT_OK);
    ASSERT_EQ(qnt_tcpcontext_add_conn_filter(Context(), "2.0.0.0", "255.0.0.0", 0), QNT_OK);
    ASSERT_EQ(qnt_tcpcontext_add_conn_filter(Context(), "3.0.0.0", "255.0.0.0", 3), QNT_OK);
    plat::testing::FailResolverName("gone", WSAHOST_NOT_FOUND);
    struct Case
    {
        std::function<int()> call;
        int result;
        std::vector<std::string> after;
    } cases[] = {
        // The same network with another mask is another rule.
        {[&] { return qnt_tcpcontext_add_conn_filter(Context(), "1.0.0.0", "255.255.0.0", 0); },
         QNT_OK,
         {"1.0.0.0/1", "2.0.0.0/0", "3.0.0.0/3", "1.0.0.0/0"}},
        {[&] { return qnt_tcpcontext_add_conn_filter(Context(), "2.0.0.0", "255.0.0.0", 1); },
         QNT_E_ALREADY_DONE,
         {"1.0.0.0/1", "2.0.0.0/0", "3.0.0.0/3", "1.0.0.0/0"}},
        // Removing the second keeps the others in their order.
        {[&] { return qnt_tcpcontext_del_conn_filter(Context(), "2.0.0.0", "255.0.0.0"); },
         QNT_OK,
         {"1.0.0.0/1", "3.0.0.0/3", "1.0.0.0/0"}},
        {[&] { return qnt_tcpcontext_del_conn_filter(Context(), "2.0.0.0", "255.0.0.0"); },
         QNT_E_NO_ENTRY,
         {"1.0.0.0/1", "3.0.0.0/3", "1.0.0.0/0"}},
        {[&] { return qnt_tcpcontext_add_conn_filter(Context(), "gone", "255.0.0.0", 1); },
         QNT_E_INVALID_ARGUMENT,
         {"1.0.0.0/1", "3.0.0.0/3", "1.0.0.0/0"}},
        {[&] { return qnt_tcpcontext_del_conn_filter(Context(), "1.0.0.0", "gone"); },
         QNT_E_INVALID_ARGUMENT,
         {"1.0.0.0/1", "3.0.0.0/3", "1.0.0.0/0"}},
        {[&] { return qnt_tcpcontext_add_conn_filter(nullptr, "1.0.0.0", "255.0.0.0", 1); },
         QNT_E_INVALID_ARGUMENT,
         {"1.0.0.0/1", "3.0.0.0/3", "1.0.0.0/0"}},
        {[&] { return qnt_tcpcontext_del_conn_filter(Context(), "1.0.0.0", "255.0.0.0"); },
         QNT_OK,
         {"3.0.0.0/3", "1.0.0.0/0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(qnt_get_last_error(), c.result);
        EXPECT_EQ(ConnRules(), c.after);
    }
    EXPECT_EQ(Context()->circ_filter_count, 0) << "the circuit rules are a list of their own";

    // A list holds 32 rules.
    for (int i = 0; i < 32; ++i) {
        std::string network = "10." + std::to_string(i) + ".0.0";
        EXPECT_EQ(qnt_tcpcontext_add_circ_filter(Context(), network.c_str(), "255.255.0.0", 1), QNT_OK) << i;
    }
    EXPECT_EQ(qnt_tcpcontext_add_circ_filter(Context(), "11.0.0.0", "255.0.0.0", 1), QNT_E_FULL);
    EXPECT_EQ(qnt_tcpcontext_del_circ_filter(Context(), "10.31.0.0", "255.255.0.0"), QNT_OK);
    EXPECT_EQ(qnt_tcpcontext_add_circ_filter(Context(), "11.0.0.0", "255.0.0.0", 1), QNT_OK);
    qnt_tcpcontext_clear_circ_filter(Context());
    qnt_tcpcontext_clear_conn_filter(Context());
    EXPECT_EQ(Context()->circ_filter_count, 0);
    EXPECT_EQ(qnt_tcpcontext_check_conn_filter(Context(), Address(3, 1, 1, 1), 4), 0);
}

// A listening context refuses a peer that its connection rules deny, at accept.
TEST_F(QntIpFilterTest, TheAcceptPathClosesARefusedPeer)
{
    QntEvents events;
    qnt_tcpcontext* server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 4, 4096, 4096, 30, 0, 0, 0, 1, 0);
    ASSERT_NE(server, nullptr);
    WatchContext(server);
    int port = LocalPort(server->listen_socket);

    std::string deny = WriteFile("conn 127.0.0.0 255.0.0.0 deny log\nconn 0.0.0.0 0.0.0.0 accept\n");
    ASSERT_EQ(qnt_tcpcontext_use_filter_file(server, deny.c_str()), QNT_OK);
    RawPeer refused;
    ASSERT_TRUE(refused.Connect(port));
    EXPECT_TRUE(refused.WaitClosed());
    EXPECT_TRUE(events.accepted.empty());
    EXPECT_NE(m_log.Take().find("IP filter: DENY conn 0100007f\n"), std::string::npos);

    std::string allow = WriteFile("conn 127.0.0.1 255.255.255.255 accept\n");
    ASSERT_EQ(qnt_tcpcontext_use_filter_file(server, allow.c_str()), QNT_OK);
    RawPeer admitted;
    ASSERT_TRUE(admitted.Connect(port));
    EXPECT_TRUE(PumpUntil([&] { return events.accepted.size() == 1; }));
    qnt_tcpcontext_cleanup(server);
}

} // namespace qnt_ipfilter_test_cases
