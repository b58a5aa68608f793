#include <winsock.h>

#include "platform/testing/winsock.h"
#include "tests/platform/winsock/WinsockFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace plat::testing;
using talveri::test::WinsockTest;

class ResolverTest : public WinsockTest
{
protected:
    // The addresses of an entry as dotted text, in order.
    static std::vector<std::string> Addresses(const hostent* entry)
    {
        std::vector<std::string> texts;
        for (char** address = entry->h_addr_list; *address; ++address) {
            in_addr value{};
            std::memcpy(&value, *address, sizeof(value));
            texts.push_back(inet_ntoa(value));
        }
        return texts;
    }
};

TEST_F(ResolverTest, AnswersWhatTheSystemKnows)
{
    struct Case
    {
        const char* name;
        const char* first;
        const char* what;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1", "a dotted address is its own answer"},
        {"10.1.2.3", "10.1.2.3", "without asking anyone"},
        {"localhost", "127.0.0.1", "the machine's own name, IPv4 only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostent* entry = gethostbyname(c.name);
        ASSERT_NE(entry, nullptr) << WSAGetLastError();
        EXPECT_EQ(entry->h_addrtype, AF_INET);
        EXPECT_EQ(entry->h_length, 4);
        std::vector<std::string> addresses = Addresses(entry);
        ASSERT_FALSE(addresses.empty());
        EXPECT_EQ(addresses[0], c.first);
    }
}

TEST_F(ResolverTest, TableAnswersBeforeTheSystem)
{
    ASSERT_TRUE(AddResolverEntry("login.talveri.test", "127.0.0.2"));
    ASSERT_TRUE(AddResolverEntry("login.talveri.test", "127.0.0.3"));
    ASSERT_TRUE(AddResolverEntry("localhost", "127.0.0.9"));
    ASSERT_TRUE(AddResolverEntry("gone.talveri.test", "127.0.0.4"));
    FailResolverName("gone.talveri.test", WSAHOST_NOT_FOUND);
    FailResolverName("busy.talveri.test", WSATRY_AGAIN);
    EXPECT_FALSE(AddResolverEntry("bad.talveri.test", "127.0.0"));

    struct Case
    {
        std::string name;
        std::vector<std::string> addresses;
        int error;
        const char* what;
    } cases[] = {
        {"LOGIN.Talveri.test", {"127.0.0.2", "127.0.0.3"}, 0, "entries add up, names ignore case"},
        {"localhost", {"127.0.0.9"}, 0, "the table wins over the system"},
        {"gone.talveri.test", {}, WSAHOST_NOT_FOUND, "a failure wins over an entry"},
        {"busy.talveri.test", {}, WSATRY_AGAIN, "the failure's own code"},
        {std::string(300, 'a'), {}, WSAHOST_NOT_FOUND, "a name longer than any host name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostent* entry = gethostbyname(c.name.c_str());
        if (c.error != 0) {
            EXPECT_EQ(entry, nullptr);
            EXPECT_EQ(WSAGetLastError(), c.error);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(Addresses(entry), c.addresses);
    }

    ResetWinsockSteering();
    hostent* entry = gethostbyname("localhost");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Addresses(entry)[0], "127.0.0.1") << "the system's answer again";
}

TEST_F(ResolverTest, EachThreadHasItsOwnEntry)
{
    ASSERT_TRUE(AddResolverEntry("other.talveri.test", "127.0.0.7"));
    hostent* mine = gethostbyname("127.0.0.1");
    ASSERT_NE(mine, nullptr);
    std::vector<std::string> theirs;
    std::thread([&] {
        hostent* entry = gethostbyname("other.talveri.test");
        if (entry)
            theirs = Addresses(entry);
    }).join();
    EXPECT_EQ(theirs, std::vector<std::string>{"127.0.0.7"});
    EXPECT_EQ(Addresses(mine), std::vector<std::string>{"127.0.0.1"});
    EXPECT_STREQ(mine->h_name, "127.0.0.1");
}

TEST_F(ResolverTest, AddressTextAndHostName)
{
    sockaddr_in address{};
    address.sin_addr.s_addr = inet_addr("192.168.10.20");
    EXPECT_EQ(address.sin_addr.S_un.S_un_b.s_b1, 192) << "network order";
    EXPECT_EQ(address.sin_addr.S_un.S_un_b.s_b4, 20);
    EXPECT_STREQ(inet_ntoa(address.sin_addr), "192.168.10.20");
    EXPECT_EQ(inet_addr("300.1.1.1"), INADDR_NONE);

    char name[256] = {};
    ASSERT_EQ(gethostname(name, sizeof(name)), 0);
    EXPECT_GT(std::strlen(name), 0u);
    char tiny[1];
    EXPECT_EQ(gethostname(tiny, sizeof(tiny)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
}

} // namespace
