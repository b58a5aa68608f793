/*
 * Checks the monitor console's command table, the registry of monitor clients and the state of the
 * log writer before it is opened. The console needs a port and a successful Start before it takes
 * commands, so that test borrows a port from the fixture's server. The other two tests look at
 * state that belongs to the class rather than to one object.
 */
#include "client/net/KvNetworkMonitorClient.h"
#include "client/net/KvNetworkMonitorConsole.h"

#include "client/net/KvNetworkManager.h"
#include "tests/client/net/KvTestServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvnetworkmonitor_test {

using kvnet_test::NetFixture;

// Appends the words it is given to a list owned by the test and returns a fixed number, which
// tells the test which recorder answered.
class Recorder : public KvNetworkMonitorCallback
{
public:
    explicit Recorder(int iResult, std::vector<std::string>* pkSeen) : m_iResult(iResult), m_pkSeen(pkSeen) {}
    int OnCommand(int, const std::vector<std::string>& kArguments) override
    {
        m_pkSeen->insert(m_pkSeen->end(), kArguments.begin(), kArguments.end());
        return m_iResult;
    }
    int m_iResult;
    std::vector<std::string>* m_pkSeen;
};

class KvNetworkMonitorTest : public NetFixture
{
};

TEST_F(KvNetworkMonitorTest, ConsoleCommandsAreFoundByTheirFirstWord)
{
    KvNetworkMonitorConsole kConsole;
    std::vector<std::string> kSeen;
    // With no command at all, and for a name never registered, the answer is 0.
    EXPECT_EQ(0, kConsole.OnCommand(1, {"stat"}));
    // Commands are registered with a running monitor, on a port that was free a moment ago.
    EXPECT_FALSE(kConsole.AddCommand("stat", new Recorder(5, &kSeen)));
    // The server is started only to learn a port number, and stopped so that the console can
    // listen there.
    const int iPort = StartServer();
    m_kServer.Stop();
    ASSERT_EQ(0, kConsole.Start(static_cast<uint16_t>(iPort), 2, "pw"));
    EXPECT_EQ(&kConsole, KvNetworkMonitorConsole::GetCurrent());
    // While the first console runs, a second one cannot start on the same port.
    KvNetworkMonitorConsole kSecond;
    EXPECT_EQ(-1, kSecond.Start(static_cast<uint16_t>(iPort), 2, "pw"));
    EXPECT_TRUE(kConsole.AddCommand("stat", new Recorder(5, &kSeen)));
    // Had this replaced the first recorder, the call below would return 7 instead of 5. Empty and
    // null names and a null callback are refused too, which leaves a count of 1.
    EXPECT_FALSE(kConsole.AddCommand("stat", new Recorder(7, &kSeen)));
    EXPECT_FALSE(kConsole.AddCommand("", new Recorder(6, &kSeen)));
    EXPECT_FALSE(kConsole.AddCommand(nullptr, new Recorder(6, &kSeen)));
    EXPECT_FALSE(kConsole.AddCommand("none", nullptr));
    EXPECT_EQ(1u, kConsole.GetCommandCount());
    EXPECT_EQ(0, kConsole.OnCommand(1, {"unknown", "x"}));
    EXPECT_EQ(0, kConsole.OnCommand(1, {}));
    EXPECT_EQ(5, kConsole.OnCommand(1, {"stat", "all"}));
    EXPECT_EQ((std::vector<std::string>{"stat", "all"}), kSeen);

    EXPECT_EQ(0, kConsole.SendText(-1, "x", 1));
    EXPECT_EQ(-1, kConsole.SendText(2, "", 0));
    EXPECT_EQ(-1, kConsole.CloseConnection(-1));
    // Stopping also empties the command table, so commands have to be added again after a new
    // start.
    kConsole.Stop();
    EXPECT_EQ(0u, kConsole.GetCommandCount());
}

TEST_F(KvNetworkMonitorTest, MonitorClientsAreRegisteredByIdForTheirLife)
{
    // The registry is shared by all clients, so leftovers would upset the counts below.
    KvNetworkMonitorClient::ClearAll();
    int iFirstId = 0;
    {
        KvNetworkMonitorClient kFirst("127.0.0.1", 9099, "stats");
        KvNetworkMonitorClient kSecond("127.0.0.1", 9099, "logs");
        iFirstId = kFirst.GetId();
        EXPECT_EQ(iFirstId + 1, kSecond.GetId());
        EXPECT_EQ(2u, KvNetworkMonitorClient::GetRegisteredCount());
        // Not connected: nothing is sent.
        EXPECT_FALSE(kFirst.IsConnected());
        EXPECT_EQ(0, kFirst.Send("line"));
        EXPECT_EQ(0, kFirst.OnOutput(0, "x"));
    }
    EXPECT_EQ(0u, KvNetworkMonitorClient::GetRegisteredCount());
}

TEST_F(KvNetworkMonitorTest, TheLogWriterIsOffUntilOpened)
{
    // Asked before and after the write, to show that writing a line does not open a writer by
    // itself.
    EXPECT_FALSE(KvNetworkManager::HasLogWriter());
    // Without a writer a line goes nowhere.
    KvNetworkManager::WriteLogLine(0, "a", "b", "c", "%d", 1);
    EXPECT_FALSE(KvNetworkManager::HasLogWriter());
}

} // namespace kvnetworkmonitor_test
