/*
 * Tests a network session from registering handlers to sending, receiving, closing and listening,
 * and also its traffic counters, packet statistics and transport log. Most tests connect a
 * TestSession to the fixture's server over loopback and let PumpUntil drive the network until a
 * condition holds. Others hand records straight to OnReceive, for which a session in client mode
 * is enough and no connection is needed. The exact byte counts rest on PacketOf, which builds
 * packets of a known size.
 */
#include "client/net/KvNetwork.h"

#include "client/net/KvNetworkManager.h"
#include "client/net/KvPacketStatistics.h"
#include "client/net/packet/KvPacketLog.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_runtime.h"
#include "tests/client/net/KvTestServer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kvnetwork_test {

using kvnet_test::NetFixture;
using kvnet_test::RecordOf;

// The log writer is installed as a plain function, which cannot carry a pointer to the test, so
// the captured lines sit in one static list.
std::vector<std::string>& LogLines()
{
    static std::vector<std::string> s_kLines;
    return s_kLines;
}

void CaptureLog(const char* pcLine)
{
    LogLines().push_back(pcLine);
}

// Records what the session tells it and what its handlers saw.
class TestSession : public KvNetwork
{
public:
    struct Handler : public KvPacketHandler
    {
        // The flag is written from the destructor, so it must outlive the handler, and with it the
        // session that owns the handler.
        explicit Handler(TestSession* pkOwner, bool* pbDeleted = nullptr) : m_pkSession(pkOwner), m_pbDeleted(pbDeleted)
        {
        }
        ~Handler() override
        {
            if (m_pbDeleted)
                *m_pbDeleted = true;
        }
        int Handle(int, KvUnPacker& kPacket) override
        {
            // The id is noted in the owning session. The result 7 differs from the 0 of a dropped
            // packet, so a test can see that OnReceive passes the handler's answer on.
            m_pkSession->m_kHandled.push_back(kPacket.GetPacketId());
            return 7;
        }
        TestSession* m_pkSession;
        bool* m_pbDeleted;
    };
    struct Listener : public KvRawListener
    {
        explicit Listener(std::vector<int>* pkLengths) : m_pkLengths(pkLengths) {}
        int OnRecord(int, const unsigned char*, int iLength) override
        {
            // The length alone is enough to tell which records came through and in what order.
            m_pkLengths->push_back(iLength);
            return 0;
        }
        std::vector<int>* m_pkLengths;
    };

    int OnConnected(int) override { return 0; }
    int OnDisconnected(int iConnectionId, const char* pcReason) override
    {
        // A null reason is stored as an empty string, so the number of entries is the number of
        // closes reported.
        m_kReasons.push_back(pcReason ? pcReason : "");
        // The queue is measured inside the callback, because a look after it could not tell
        // whether the queue was emptied before or after the session was told.
        m_kQueuedAtClose.push_back(GetQueuedBytes(iConnectionId));
        return 0;
    }
    std::vector<uint16_t> m_kHandled;
    std::vector<std::string> m_kReasons;
    std::vector<int> m_kQueuedAtClose;
};

// A packet is its payload plus a 4-byte header, so PacketOf(1, 36) is 40 bytes long. The payload
// counts up from 0 and wraps after 255.
KvPacker PacketOf(uint16_t usId, int iPayloadBytes)
{
    KvPacker kPacker;
    kPacker.Init(usId, "");
    for (int i = 0; i < iPayloadBytes; ++i)
        kPacker.AddUChar(static_cast<uint8_t>(i), "");
    return kPacker;
}

class KvNetworkTest : public NetFixture
{
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        // The list is static and would otherwise still hold the lines of an earlier test.
        LogLines().clear();
    }

    // The session connected to the test server, both ends writable.
    bool ConnectSession(TestSession& kSession, const kvnet_test::KvTestServer::Options& kOptions = {})
    {
        // A server that is already running is kept, so a second call in one test reconnects to it
        // and the server options of that call are not applied.
        if (m_kServer.GetPort() < 0 && StartServer(kOptions) < 0)
            return false;
        // Both settings are made before Connect and match the server's, so that the two ends agree
        // on the form of the records.
        kSession.SetEncrypt(kOptions.m_bEncrypt);
        kSession.SetCompress(kOptions.m_bCompress);
        if (kSession.Connect("127.0.0.1", static_cast<uint16_t>(m_kServer.GetPort())) < 0)
            return false;
        // Write space shows that the client's end is open, and HasClient that the server has
        // accepted. Tests that act on either end need both.
        return PumpUntil([&] { return kSession.GetWriteSpace() > 0 && m_kServer.HasClient(); });
    }
};

TEST_F(KvNetworkTest, RegistrationKeepsTheFirstHandlerOfAnId)
{
    // The flags outlive the session, whose end deletes the first handler.
    bool bFirstDeleted = false;
    // Declared ahead of the session for the reason given above: locals are destroyed in reverse
    // order, so the flags are still there when the session deletes its handler.
    bool bSecondDeleted = false;
    TestSession kSession;
    EXPECT_EQ(0, kSession.RegisterHandler(5, new TestSession::Handler(&kSession, &bFirstDeleted)));
    // A second handler for the id is refused and deleted; the first stays.
    EXPECT_EQ(-1, kSession.RegisterHandler(5, new TestSession::Handler(&kSession, &bSecondDeleted)));
    EXPECT_TRUE(bSecondDeleted);
    EXPECT_FALSE(bFirstDeleted);
    // Neither the null handler nor the refused one is counted, which leaves one.
    EXPECT_EQ(-1, kSession.RegisterHandler(6, nullptr));
    EXPECT_EQ(1, kSession.GetHandlerCount());
    ASSERT_NE(nullptr, kSession.FindHandler(5));
    EXPECT_EQ(5, kSession.FindHandler(5)->GetPacketId());
    EXPECT_EQ(&kSession, kSession.FindHandler(5)->GetOwner());
    EXPECT_EQ(-1, kSession.AddRawListener(nullptr));
}

TEST_F(KvNetworkTest, ReceivedRecordsReachTheirHandlerOrAreDropped)
{
    TestSession kSession;
    kSession.RegisterHandler(5, new TestSession::Handler(&kSession));
    const std::string kKnown = RecordOf(PacketOf(5, 3));
    // Before any connection the session has no mode and takes nothing.
    EXPECT_EQ(-103, kSession.OnReceive(0, reinterpret_cast<const unsigned char*>(kKnown.data()),
                                       static_cast<int>(kKnown.size())));
    kSession.Connect("", 0); // client mode, without a connection
    KvSetPacketLogWriter(&CaptureLog);

    // The two counts are running totals over the whole table, not figures for one row. The second
    // row still expects 1 handled packet, the one from the first row, so the order of the rows
    // matters.
    struct Case
    {
        const char* m_pcWhat;
        std::string m_kRecord;
        int m_iResult;
        size_t m_stHandled;
        size_t m_stLogLines;
    };
    // The first byte belongs to the size in the header. Raising it by one makes the header
    // disagree with the record, whose real length stays the same.
    std::string kMismatch = kKnown;
    kMismatch[0] = static_cast<char>(kMismatch[0] + 1);
    const Case akCases[] = {
        {"a registered id reaches its handler, whose result comes back", kKnown, 7, 1, 0},
        {"an id without handler is dropped without a log line", RecordOf(PacketOf(9, 3)), 0, 1, 0},
        {"a header whose size differs from the record is logged and dropped", kMismatch, 0, 1, 1},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        EXPECT_EQ(kCase.m_iResult, kSession.OnReceive(0, reinterpret_cast<const unsigned char*>(kCase.m_kRecord.data()),
                                                      static_cast<int>(kCase.m_kRecord.size())));
        EXPECT_EQ(kCase.m_stHandled, kSession.m_kHandled.size());
        EXPECT_EQ(kCase.m_stLogLines, LogLines().size());
    }
    ASSERT_EQ(1u, LogLines().size());
    EXPECT_NE(std::string::npos, LogLines()[0].find("Invalid Packet Size"));

    // In raw mode every record goes to the listeners, a broken one too, and no handler runs.
    std::vector<int> kLengths;
    // The listener is added before raw mode is switched on, so it gets both records that follow.
    kSession.AddRawListener(new TestSession::Listener(&kLengths));
    kSession.SetRawMode(true);
    kSession.OnReceive(0, reinterpret_cast<const unsigned char*>(kMismatch.data()), static_cast<int>(kMismatch.size()));
    kSession.OnReceive(0, reinterpret_cast<const unsigned char*>(kKnown.data()), static_cast<int>(kKnown.size()));
    EXPECT_EQ((std::vector<int>{static_cast<int>(kMismatch.size()), static_cast<int>(kKnown.size())}), kLengths);
    // Still the one packet from the table. The total below is five records of equal size: three
    // from the table and two in raw mode. The record refused with -103 before client mode is not
    // among them.
    EXPECT_EQ(1u, kSession.m_kHandled.size());
    // Every record taken in client mode is counted, whatever became of it.
    EXPECT_EQ(static_cast<int64_t>(5 * kKnown.size()), kSession.GetCounters().m_allTotal[KvTrafficCounters::RECEIVED]);
}

TEST_F(KvNetworkTest, SendsWithoutAUsableConnectionAreRefused)
{
    TestSession kSession;
    const KvPacker kPacket = PacketOf(3, 4);
    // Disconnect answers -1 here because the session was never a client. Further down, a client
    // session whose connection is gone gets -103 instead.
    EXPECT_EQ(-1, kSession.Disconnect()); // not a client session
    EXPECT_EQ(-103, kSession.Send(kPacket));
    EXPECT_EQ(-1, kSession.GetWriteSpace());
    EXPECT_EQ(-103, kSession.QueueTo(-1, kPacket));
    // A connection being opened has no write space yet: the packet is refused, not queued.
    ASSERT_GE(StartServer(), 0);
    // Nothing may pump the network between Connect and the checks below, or the connection could
    // finish opening and have write space.
    ASSERT_GE(kSession.Connect("127.0.0.1", static_cast<uint16_t>(m_kServer.GetPort())), 0);
    EXPECT_EQ(0, kSession.GetWriteSpace());
    EXPECT_EQ(-103, kSession.Send(kPacket));
    // Zero bytes waiting proves that the refused packet was not kept for later.
    EXPECT_EQ(0, kSession.GetQueuedBytes(kSession.GetConnectionId()));
    // Closing it gives its id back; afterwards there is no connection to close.
    const int iId = kSession.GetConnectionId();
    EXPECT_EQ(iId, kSession.Disconnect());
    EXPECT_EQ(-103, kSession.Disconnect());
    EXPECT_EQ(-103, kSession.Send(kPacket));
}

TEST_F(KvNetworkTest, PacketsThatDoNotFitWaitInOrderAcrossPolls)
{
    TestSession kSession;
    // Set before connecting, so that the new connection gets the small send buffer. The 64 bytes
    // of write space checked below confirm it.
    kSession.SetBufferSizes(64, 4096);
    ASSERT_TRUE(ConnectSession(kSession));
    const int iId = kSession.GetConnectionId();
    ASSERT_EQ(64, kSession.GetWriteSpace());

    // 40 bytes leave as a 42-byte record; 30 more do not fit the 22 left and wait; 4 bytes
    // would fit but wait behind them.
    EXPECT_EQ(42, kSession.Send(PacketOf(1, 36)));
    EXPECT_EQ(22, kSession.GetWriteSpace());
    EXPECT_EQ(30, kSession.Send(PacketOf(2, 26)));
    EXPECT_EQ(4, kSession.Send(PacketOf(3, 0)));
    // The queue counts packets without the 2 bytes each gains as a record: 30 + 4 = 34. Send
    // likewise returns 42, the record size, for a packet that left at once, and the bare packet
    // size for one that waits.
    EXPECT_EQ(34, kSession.GetQueuedBytes(iId));
    // A packet the send buffer could never hold is refused outright.
    EXPECT_EQ(-1, kSession.Send(PacketOf(4, 59)));
    // 59 payload bytes make a packet of 63 and a record of 65, one more than the whole buffer
    // holds. Waiting could never help, so QueueTo refuses it as well.
    EXPECT_EQ(-1, kSession.QueueTo(iId, PacketOf(4, 59)));

    // Polling frees buffer space and lets the waiting packets go. The ids arrive as 1, 2, 3,
    // although the third would have fitted before the second.
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.GetRecords().size() == 3; }));
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 3}), m_kServer.GetPacketIds());
    EXPECT_EQ(0, kSession.GetQueuedBytes(iId));
    // Sent bytes are counted as records: 40, 30 and 4 bytes with 2 more each give 80. The queued
    // total only grows, so it still reads 34 after the queue has drained.
    EXPECT_EQ(42 + 32 + 6, kSession.GetCounters().m_allTotal[KvTrafficCounters::SENT]);
    EXPECT_EQ(34, kSession.GetCounters().m_allTotal[KvTrafficCounters::QUEUED]);
}

TEST_F(KvNetworkTest, ACloseDropsTheQueueBeforeTheSessionHearsOfIt)
{
    TestSession kSession;
    ASSERT_TRUE(ConnectSession(kSession));
    const int iId = kSession.GetConnectionId();
    // QueueTo leaves the packet waiting even though the connection has space, which gives the
    // close something to drop. Its 8 bytes are the 4-byte header and 4 of payload.
    EXPECT_EQ(8, kSession.QueueTo(iId, PacketOf(1, 4)));
    EXPECT_EQ(8, kSession.GetQueuedBytes(iId));
    // The close callback is called directly, without the transport closing anything. The
    // connection itself is still up, so the server's close below is reported as a second one.
    KvNetworkManager::OnConnClose(kSession.GetConnectionHandle(), 0);
    ASSERT_EQ(1u, kSession.m_kQueuedAtClose.size());
    EXPECT_EQ(0, kSession.m_kQueuedAtClose[0]);
    EXPECT_EQ(0, kSession.GetQueuedBytes(iId));

    // A close from the server reaches the session with the transport's reason.
    m_kServer.CloseClient();
    ASSERT_TRUE(PumpUntil([&] { return kSession.m_kReasons.size() == 2; }));
    EXPECT_FALSE(kSession.m_kReasons[1].empty());
    // A closed connection reports negative write space, unlike the 0 of one that is still opening.
    EXPECT_LT(kSession.GetWriteSpace(), 0);
}

TEST_F(KvNetworkTest, AReconnectFreesTheOldContextAndIgnoresItsClose)
{
    TestSession kSession;
    ASSERT_TRUE(ConnectSession(kSession));
    // Kept for comparison, since the session holds only the new handle after the second connect.
    const qnt_conn_handle kOld = kSession.GetConnectionHandle();
    // The server is still running, so this connects the same session to it again without a
    // Disconnect in between.
    ASSERT_TRUE(ConnectSession(kSession));
    EXPECT_FALSE(qnt_conn_equal(kOld, kSession.GetConnectionHandle()));
    // The server sees the first connection go; the session hears nothing of it.
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.GetConnectionCount() == 1; }));
    // Two accepted and one left shows that a new connection was really made and the old one ended.
    // The empty list of reasons shows that the session was not told.
    EXPECT_EQ(2, m_kServer.GetAcceptCount());
    EXPECT_TRUE(kSession.m_kReasons.empty());
    EXPECT_GT(kSession.GetWriteSpace(), 0);
    EXPECT_EQ(kSession.GetContext() != nullptr, true);
    // Releasing the context also clears the connection id, so both must read as absent afterwards.
    EXPECT_TRUE(kSession.ReleaseContext());
    EXPECT_EQ(-1, kSession.GetConnectionId());
    EXPECT_EQ(nullptr, kSession.GetContext());
}

TEST_F(KvNetworkTest, EncryptedAndCompressedRecordsFlowAfterTheKeyAgreement)
{
    TestSession kSession;
    kvnet_test::KvTestServer::Options kOptions;
    // The same options go to the server and, through ConnectSession, to the session.
    kOptions.m_bEncrypt = true;
    kOptions.m_bCompress = true;
    ASSERT_TRUE(ConnectSession(kSession, kOptions));
    // Only a positive result is expected, as the size on the wire depends on compression and
    // encryption.
    EXPECT_GT(kSession.Send(PacketOf(21, 100)), 0);
    ASSERT_TRUE(PumpUntil([&] { return !m_kServer.GetRecords().empty(); }));
    // The server's copy equals the plain record, so the encryption and compression were fully
    // undone on arrival.
    EXPECT_EQ(RecordOf(PacketOf(21, 100)), m_kServer.GetRecords()[0]);
    KvEndpointInfo kInfo;
    ASSERT_TRUE(kSession.GetEndpointInfo(kInfo));
    EXPECT_EQ(m_kServer.GetPort(), kInfo.m_usPeerPort);
    EXPECT_EQ(127, kInfo.m_aucPeerAddress[0]);
}

TEST_F(KvNetworkTest, HandshakePacketsAreQueuedAndTheVersionCompared)
{
    TestSession kSession;
    kSession.SetProtocolVersion("talveri", 1, 207);
    EXPECT_TRUE(kSession.CheckVersion("talveri", 1, 207));
    EXPECT_FALSE(kSession.CheckVersion("talveri", 1, 206));
    EXPECT_FALSE(kSession.CheckVersion("other", 1, 207));
    EXPECT_FALSE(kSession.CheckVersion(nullptr, 1, 207));
    // A null name is replaced by "unknown". That name is what the comparison below matches and
    // what the version packet carries later in the test.
    kSession.SetProtocolVersion(nullptr, 0, 0);
    EXPECT_TRUE(kSession.CheckVersion("unknown", 0, 0));

    ASSERT_TRUE(ConnectSession(kSession));
    const int iId = kSession.GetConnectionId();
    // The three packets are expected at the server in the order of these calls, as ids 0xFFEB,
    // 0xFFEC and 0xFFED.
    EXPECT_GT(kSession.SendVersionRequest(iId), 0);
    EXPECT_GT(kSession.SendVersion(iId), 0);
    EXPECT_GT(kSession.SendVersionResult(iId, 1), 0);
    // Bytes are waiting although the connection is writable, so handshake packets take the queue
    // and leave with a later poll.
    EXPECT_GT(kSession.GetQueuedBytes(iId), 0);
    ASSERT_TRUE(PumpUntil([&] { return m_kServer.GetRecords().size() == 3; }));
    EXPECT_EQ((std::vector<uint16_t>{0xFFEB, 0xFFEC, 0xFFED}), m_kServer.GetPacketIds());
    KvUnPacker kVersion;
    // Index 1 is the version packet, sent second. Its first string is the protocol name.
    const std::string& kRecord = m_kServer.GetRecords()[1];
    ASSERT_TRUE(kVersion.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
    char acName[32];
    kVersion.ReadString(acName, sizeof(acName));
    EXPECT_STREQ("unknown", acName);
}

TEST_F(KvNetworkTest, StatisticsCountPacketsAndDumpThemInIdOrder)
{
    talveri::test::ScratchFolder kFolder;
    TestSession kSession;
    // Dumping before enabling writes no file.
    EXPECT_FALSE(kSession.DumpReceiveStatistics((kFolder / "none.csv").c_str()));
    EXPECT_FALSE(std::ifstream(kFolder / "none.csv").good());
    // Statistics must be on before the packets come in. The failed dump above shows that a session
    // starts without them.
    EXPECT_TRUE(kSession.EnableStatistics());
    kSession.RegisterHandler(5, new TestSession::Handler(&kSession));
    kSession.Connect("", 0);
    // The largest packet is neither first nor last, so the maximum cannot come from simply keeping
    // one end. The row reads 3 packets, 60 bytes in total, 30 the largest and 10 the smallest.
    for (int iPayload : {6, 26, 16}) { // packets of 10, 30 and 20 bytes
        const std::string kRecord = RecordOf(PacketOf(5, iPayload));
        kSession.OnReceive(0, reinterpret_cast<const unsigned char*>(kRecord.data()), static_cast<int>(kRecord.size()));
    }
    // Id 2 has no handler, so this record must leave no row in the file.
    const std::string kOther = RecordOf(PacketOf(2, 0));
    kSession.OnReceive(0, reinterpret_cast<const unsigned char*>(kOther.data()), static_cast<int>(kOther.size()));
    ASSERT_TRUE(kSession.DumpReceiveStatistics((kFolder / "recv.csv").c_str()));
    std::ifstream kFile(kFolder / "recv.csv");
    std::stringstream kText;
    kText << kFile.rdbuf();
    // Unknown ids are not counted.
    EXPECT_EQ("[PID],[NAME],[COUNT],[TOTAL],[MAX],[MIN]\r\n5,,3,60,30,10\r\n", kText.str());
    // Sending has its own dump, which succeeds although this session has sent nothing. A path
    // whose folder does not exist fails.
    EXPECT_TRUE(kSession.DumpSendStatistics((kFolder / "send.csv").c_str()));
    EXPECT_FALSE(kSession.DumpSendStatistics((kFolder / "no/such/folder.csv").c_str()));
    EXPECT_TRUE(kSession.DisableStatistics());
    // The same path worked a moment ago, so the failure comes from switching the statistics off.
    EXPECT_FALSE(kSession.DumpSendStatistics((kFolder / "send.csv").c_str()));
}

TEST_F(KvNetworkTest, AListeningSessionTakesConnectionsAndAnswersThem)
{
    // A port that was free a moment ago.
    const int iPort = StartServer();
    // Stopped so that the listening session can take over its port.
    m_kServer.Stop();
    TestSession kServer;
    kServer.RegisterHandler(5, new TestSession::Handler(&kServer));
    ASSERT_EQ(0, kServer.Listen(static_cast<uint16_t>(iPort), 4));
    EXPECT_EQ(KvNetwork::MODE_LISTEN, kServer.GetMode());
    TestSession kClient;
    kClient.RegisterHandler(6, new TestSession::Handler(&kClient));
    ASSERT_GE(kClient.Connect("127.0.0.1", static_cast<uint16_t>(iPort)), 0);
    // Both sessions live in this process, so one pump moves the client and the listening side
    // along together.
    ASSERT_TRUE(PumpUntil([&] { return kClient.GetWriteSpace() > 0; }));
    EXPECT_GT(kClient.Send(PacketOf(5, 2)), 0);
    ASSERT_TRUE(PumpUntil([&] { return kServer.m_kHandled.size() == 1; }));
    // The listening side answers the connection it heard from.
    int iAccepted = -1;
    // OnConnected does not note the accepted id, so it is searched for among the first 1000. Both
    // ends of the connection share one range of ids, so the client's own is skipped. The id wanted
    // is writable and its context leads back to kServer.
    for (int iId = 0; iId < 1000 && iAccepted < 0; ++iId) {
        if (iId != kClient.GetConnectionId() && kServer.GetWriteSpaceOf(iId) > 0 &&
            KvNetworkManager::FindSession(qnt_conn_get_tcpcontext(qnt_conn_handle_from_id(iId))) == &kServer)
            iAccepted = iId;
    }
    ASSERT_GE(iAccepted, 0);
    EXPECT_GT(kServer.SendTo(iAccepted, PacketOf(6, 1)), 0);
    ASSERT_TRUE(PumpUntil([&] { return kClient.m_kHandled.size() == 1; }));
    // A second listener on the same port cannot be made.
    TestSession kOther;
    // The port is still held by kServer, and both ways of listening report that with the same
    // code.
    EXPECT_EQ(-102, kOther.Listen(static_cast<uint16_t>(iPort), 4));
    EXPECT_EQ(-102, kOther.ListenSwp(static_cast<uint16_t>(iPort), 4));
    // The close returns the id it was given, as Disconnect does, and the client at the other end
    // hears of it through OnDisconnected.
    EXPECT_EQ(iAccepted, kServer.CloseConnection(iAccepted, 0));
    ASSERT_TRUE(PumpUntil([&] { return !kClient.m_kReasons.empty(); }));
}

// A plain test without the network fixture, because it starts and ends the manager itself and
// requires that none is running yet.
TEST(KvNetworkManagerLogTest, TheTransportsLinesGoIntoTheWorkingFoldersQntlogFolderAndNotToTheConsole)
{
    talveri::test::ScratchFolder kFolder;
    const std::filesystem::path kOld = std::filesystem::current_path();
    // The log folder is named relative to the working folder, so the change has to come before the
    // manager starts. The old folder is restored at the end.
    std::filesystem::current_path(kFolder.Path());
    ASSERT_FALSE(KvNetworkManager::IsInitialized());
    ASSERT_GE(KvNetwork::InitializeManager(-1, -1, -1, -1, -1, -1, -1), 0);
    // Capturing begins after the manager has started, so the captured text covers the logging call
    // and not the start.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    qnt_log("Warning:4105 connection timeout. fd:%d sec:%d\n", 7, 30);
    const std::string kConsole = testing::internal::GetCapturedStderr();
    const std::string kPacketLog = testing::internal::GetCapturedStdout();
    // The packet log on the standard output has the line once, ended by one line break (the transport's line
    // brings its own).
    const std::string kLine = "mode0 : Warning:4105 connection timeout. fd:7 sec:30\n";
    ASSERT_GE(kPacketLog.size(), kLine.size()) << kPacketLog;
    // Only the end of the output is compared, so other text may stand before the line. The search
    // for two line breaks in a row catches a second one added to the transport's own.
    EXPECT_EQ(kPacketLog.substr(kPacketLog.size() - kLine.size()), kLine) << kPacketLog;
    EXPECT_EQ(kPacketLog.find("\n\n"), std::string::npos) << kPacketLog;
    // The process id and log file number are part of the file name, so it is built at run time.
    // The path is relative, so the file must be opened before the working folder is restored.
    const std::string kFile = "qntlog/stderr." + std::to_string(qnt_get_process_id()) + "." +
                              std::to_string(qnt_get_log_file_number());
    std::ifstream kIn(kFile, std::ios::binary);
    std::stringstream kText;
    kText << kIn.rdbuf();
    KvNetwork::FinalizeManager();
    std::filesystem::current_path(kOld);
    EXPECT_NE(kText.str().find("Warning:4105 connection timeout. fd:7 sec:30"), std::string::npos) << kFile;
    EXPECT_EQ(kConsole.find("4105"), std::string::npos) << kConsole;
}

TEST(KvPacketStatisticsTest, ARecordTakesTheFirstNameItIsGiven)
{
    // Registering with an empty name leaves the name open. The first count that brings one,
    // "PING", fills it, and "OTHER" then changes only the figures: 12 + 4 = 16 in two packets.
    KvPacketStatistics kStatistics;
    kStatistics.Register(7, "");
    kStatistics.Count(7, "PING", 12);
    kStatistics.Count(7, "OTHER", 4);
    kStatistics.Count(9, "", 1);
    const KvPacketStatistics::Record* pkRecord = kStatistics.Find(7);
    ASSERT_NE(nullptr, pkRecord);
    EXPECT_EQ("PING", pkRecord->m_kName);
    EXPECT_EQ(2, pkRecord->m_iCount);
    EXPECT_EQ(16, pkRecord->m_llTotal);
    EXPECT_EQ(12, pkRecord->m_iLargest);
    EXPECT_EQ(4, pkRecord->m_iSmallest);
    // Counting id 9 made a record although it was never registered. Leaving out unknown ids is
    // therefore the session's doing, not this class's.
    EXPECT_EQ(2u, kStatistics.GetSize());
}

TEST(KvTrafficCountersTest, TheRollOverKeepsLastSecondInBits)
{
    KvTrafficCounters kCounters;
    kCounters.Add(KvTrafficCounters::SENT, 10);
    // A negative amount is ignored, as the total of 13 from 10 and 3 shows at the end.
    kCounters.Add(KvTrafficCounters::SENT, -5);
    // Moves the 10 bytes into the previous second, where they read as 80 bits. The 3 bytes added
    // next are held back until the second changes to 101, and then read as 24.
    kCounters.Roll(100);
    kCounters.Add(KvTrafficCounters::SENT, 3);
    kCounters.Roll(100); // the same second: nothing moves
    EXPECT_EQ(80, kCounters.GetPreviousBits(KvTrafficCounters::SENT));
    kCounters.Roll(101);
    EXPECT_EQ(24, kCounters.GetPreviousBits(KvTrafficCounters::SENT));
    EXPECT_EQ(13, kCounters.m_allTotal[KvTrafficCounters::SENT]);
    // There is no counter 7, and asking for one gives 0.
    EXPECT_EQ(0, kCounters.GetPreviousBits(7));

    // A second's figure stops at INT_MAX; the total goes on.
    for (int i = 0; i < 3; ++i)
        kCounters.Add(KvTrafficCounters::RECEIVED, INT_MAX - 1);
    // The sum is almost three times INT_MAX, so the figure for the second has stopped at that
    // limit. Multiplying by 8 exceeds 32 bits, which is why the expected value is computed in 64.
    kCounters.Roll(102);
    EXPECT_EQ(int64_t(INT_MAX) * 8, kCounters.GetPreviousBits(KvTrafficCounters::RECEIVED));
    EXPECT_EQ(3 * int64_t(INT_MAX - 1), kCounters.m_allTotal[KvTrafficCounters::RECEIVED]);
}

} // namespace kvnetwork_test
