/*
 * Runs a listening server in the same process as the client under test and records what each side
 * receives. The transport calls static functions with just a connection handle, so a map from
 * listening context to server leads each callback back to its object. Received records pile up in
 * the server, while task messages reach the probe task as copies. The fixture drives both ends by
 * ticking the task manager, so nothing arrives until a test ticks. A server has to start after the
 * fixture's set-up and stop before the manager shuts down.
 */
#include "tests/client/net/KvTestServer.h"

#include "client/app/OptionFiles.h"
#include "client/app/OptionStore.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/app/RvLobbyMessages.h"
#include "client/app/RvTaskMessage153.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskMessage220.h"
#include "client/app/RvTaskMessage214.h"
#include "client/app/RvTaskMessage246.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/net/KvNetwork.h"
#include "client/net/RvNetworkTask.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_socket.h"

#include <chrono>
#include <map>
#include <thread>

namespace kvnet_test {

namespace {

std::map<qnt_tcpcontext*, KvTestServer*>& Servers()
{
    static std::map<qnt_tcpcontext*, KvTestServer*> s_kServers;
    return s_kServers;
}

KvTestServer* ServerOf(qnt_conn_handle kHandle)
{
    // Finds nothing once Stop has erased the context, and the callbacks then return without
    // touching a server.
    auto kIt = Servers().find(qnt_conn_get_tcpcontext(kHandle));
    return kIt == Servers().end() ? nullptr : kIt->second;
}

template <class T> std::shared_ptr<RvTaskMessage> CopyAs(const RvTaskMessage& kMessage)
{
    // The cast also succeeds for classes derived from T, and the copy then keeps just the T part.
    if (const T* pkTyped = dynamic_cast<const T*>(&kMessage))
        return std::make_shared<T>(*pkTyped);
    return nullptr;
}

// A copy as the first of the classes the message is one of.
template <class... Ts> std::shared_ptr<RvTaskMessage> CopyFirst(const RvTaskMessage& kMessage)
{
    // The fold over || ends at the first class that yields a copy, so a derived class must be
    // listed before its base or its extra fields are lost.
    std::shared_ptr<RvTaskMessage> spCopy;
    (void)((spCopy = CopyAs<Ts>(kMessage)) || ...);
    return spCopy;
}

} // namespace

KvTestServer::~KvTestServer()
{
    Stop();
}

int KvTestServer::Start(const Options& kOptions)
{
    // Lets a running server be started again: the old context goes first, then records and accept
    // count begin afresh.
    Stop();
    m_kRecords.clear();
    m_iAccepts = 0;
    // Port 0 lets the system pick a free port, which is why the real one is read back from the
    // listening socket below.
    m_pkContext = qnt_tcpcontext_create(1, "127.0.0.1", 0, 8, 65536, 65536, 600, kOptions.m_bEncrypt ? 1 : 0,
                                        kOptions.m_bEncrypt ? 8 : 0, 0, 1, 0);
    if (!m_pkContext)
        return -1;
    qnt_tcpcontext_set_conn_parser(m_pkContext, qnt_parse_record, &OnReceive);
    qnt_tcpcontext_set_conn_acceptwatcher(m_pkContext, &OnAccept);
    qnt_tcpcontext_set_conn_closewatcher(m_pkContext, &OnClose);
    if (kOptions.m_bCompress)
        qnt_tcpcontext_enable_compression(m_pkContext, 819200);
    // Until this entry exists the callbacks can't find the server, and an accepted client would go
    // unnoticed.
    Servers()[m_pkContext] = this;
    unsigned char aucAddress[4];
    int iLength = 4;
    qnt_getsockname(m_pkContext->listen_socket, aucAddress, &iLength, &m_iPort);
    return m_iPort;
}

void KvTestServer::Stop()
{
    if (!m_pkContext)
        return;
    // The entry goes before the cleanup, so a close callback raised by the cleanup finds no
    // server. Records and the accept count stay readable after Stop; Start clears them.
    Servers().erase(m_pkContext);
    qnt_tcpcontext_cleanup(m_pkContext);
    m_pkContext = nullptr;
    m_kClient = qnt_conn_handle{};
}

bool KvTestServer::HasClient() const
{
    // A connected client that can't be written to at the moment counts as no client, so tests can
    // wait on this before sending.
    return qnt_conn_is_valid(m_kClient) && qnt_conn_writable(m_kClient) > 0;
}

std::vector<uint16_t> KvTestServer::GetPacketIds() const
{
    std::vector<uint16_t> kIds;
    for (const std::string& kRecord : m_kRecords) {
        KvUnPacker kPacket;
        // A record whose header check fails still gets an entry, 0xFFFF, so that the ids keep the
        // same positions as the records.
        kIds.push_back(kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())) ? kPacket.GetPacketId()
                                                                                             : 0xFFFF);
    }
    return kIds;
}

std::string KvTestServer::FindRecord(uint16_t usPacketId) const
{
    for (const std::string& kRecord : m_kRecords) {
        KvUnPacker kPacket;
        // Records with a refused header are skipped here, so searching for 0xFFFF doesn't return
        // them, although CountRecords(0xFFFF) does count them.
        if (kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())) &&
            kPacket.GetPacketId() == usPacketId)
            return kRecord;
    }
    return "";
}

int KvTestServer::CountRecords(uint16_t usPacketId) const
{
    int iCount = 0;
    for (uint16_t usId : GetPacketIds())
        iCount += usId == usPacketId;
    return iCount;
}

int KvTestServer::GetConnectionCount() const
{
    int iConns = 0;
    int iCircs = 0;
    // Without a context the count stays 0, so this can be asked before Start and after Stop.
    if (m_pkContext)
        qnt_tcpcontext_count(m_pkContext, &iConns, &iCircs);
    return iConns;
}

bool KvTestServer::Send(const KvPacker& kPacker)
{
    return SendBytes(RecordOf(kPacker));
}

bool KvTestServer::SendBytes(const std::string& kBytes)
{
    if (!HasClient())
        return false;
    return qnt_conn_write_record(m_kClient, kBytes.data(), static_cast<int>(kBytes.size())) > 0;
}

void KvTestServer::CloseClient()
{
    // The handle isn't reset here; OnClose does that when the transport reports the close.
    if (qnt_conn_is_valid(m_kClient))
        qnt_conn_close(m_kClient);
}

int KvTestServer::OnReceive(qnt_conn_handle kHandle, const char* pcData, int iLength)
{
    if (KvTestServer* pkServer = ServerOf(kHandle))
        pkServer->m_kRecords.emplace_back(pcData, static_cast<size_t>(iLength));
    return 0;
}

int KvTestServer::OnAccept(qnt_conn_handle kHandle)
{
    if (KvTestServer* pkServer = ServerOf(kHandle)) {
        // The newest client takes over. An earlier connection isn't closed by this, but Send no
        // longer reaches it.
        pkServer->m_kClient = kHandle;
        ++pkServer->m_iAccepts;
    }
    return 0;
}

int KvTestServer::OnClose(qnt_conn_handle kHandle, int)
{
    KvTestServer* pkServer = ServerOf(kHandle);
    // With A accepted, then B, a late close of A must leave B as the client, hence the comparison.
    if (pkServer && qnt_conn_equal(pkServer->m_kClient, kHandle))
        pkServer->m_kClient = qnt_conn_handle{};
    return 0;
}

std::shared_ptr<RvTaskMessage> CloneMessage(const RvTaskMessage& kMessage)
{
    // A message class that tests read through ProbeTask::As has to be in this list. Otherwise the
    // copy is a plain RvTaskMessage, the cast in As fails and the message seems to be missing.
    std::shared_ptr<RvTaskMessage> spCopy = CopyFirst<
        RvTaskMessage150, RvTaskMessage153, RvTaskMessage154, RvTaskMessage155, RvTaskMessage158, RvTaskMessage163,
        RvChatSendMessage, RvTaskMessage214, RvTaskMessage219, RvTaskMessage220, RvTaskMessage246, RvTaskMessage247,
        RvTaskMessage248, RvTaskMessage222, RvTaskMessage223, RvTaskMessage224, RvTaskMessage225, RvTaskMessage226,
        RvTaskMessage227, RvTaskMessage228, RvTaskMessage229, RvTaskMessage230, RvTaskMessage231, RvTaskMessage97,
        RvUnitMoveMessage, RvUnitStopMessage, RvTaskMessage239, RvUnitFiveFloatsMessage, RvTaskMessage238,
        RvTaskMessage258, RvTaskMessage244, RvTaskMessage245, RvTaskMessage249, RvTaskMessage346, RvTaskMessage429,
        RvTaskMessage278, RvTaskMessage430, RvTaskMessage303, RvTaskMessage304, RvTaskMessage306, RvTaskMessage307,
        RvTaskMessage308, RvTaskMessage310, RvTaskMessage311, RvTaskMessage312, RvTaskMessage313, RvTaskMessage315,
        RvTaskMessage316, RvTaskMessage317, RvTaskMessage252, RvTaskMessage253, RvTaskMessage254,
        RvUnitParamTableMessage, RvTaskMessage257, RvTaskMessage272, RvTaskMessage425, RvTaskMessage426,
        RvTaskMessage427, RvTaskMessage428, RvTaskMessage273, RvTaskMessage720, RvTaskMessage721, RvTaskMessage722,
        RvTaskMessage723, RvTaskMessage725, RvTaskMessage724, RvTaskMessage726, RvTaskMessage727, RvTaskMessage728,
        RvTaskMessage729, RvTaskMessage777, RvGatherResultMessage, RvTaskMessage781, RvTaskMessage782, RvTaskMessage783,
        RvTaskMessage784, RvTaskMessage750, RvTaskMessage751, RvTaskMessage755, RvTaskMessage756, RvTaskMessage758,
        RvTaskMessage759, RvTaskMessage760, RvTaskMessage762>(kMessage);
    return spCopy ? spCopy : std::make_shared<RvTaskMessage>(kMessage);
}

ProbeTask::ProbeTask()
{
    SetName("Probe");
    SetTypeId(TYPE_ID);
}

bool ProbeTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // Keeps a clone rather than the pointer, so tests can look at the message after its delivery
    // is over. Null is ignored.
    if (pkMessage)
        m_kMessages.push_back(CloneMessage(*pkMessage));
    return true;
}

std::vector<uint32_t> ProbeTask::Codes() const
{
    std::vector<uint32_t> kCodes;
    for (const auto& spMessage : m_kMessages)
        kCodes.push_back(spMessage->GetCode());
    return kCodes;
}

std::vector<std::shared_ptr<RvTaskMessage>> ProbeTask::Of(uint32_t uiCode) const
{
    std::vector<std::shared_ptr<RvTaskMessage>> kOut;
    for (const auto& spMessage : m_kMessages) {
        // Hands out the stored copies themselves, which stay alive even if m_kMessages is cleared
        // later.
        if (spMessage->GetCode() == uiCode)
            kOut.push_back(spMessage);
    }
    return kOut;
}

std::string RecordOf(const KvPacker& kPacker)
{
    return std::string(reinterpret_cast<const char*>(kPacker.GetBuffer()), kPacker.GetSize());
}

bool RunHandler(KvNetwork& kNetwork, const std::string& kRecord)
{
    KvUnPacker kPacket;
    if (!kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())))
        return false;
    KvPacketHandler* pkHandler = kNetwork.FindHandler(kPacket.GetPacketId());
    if (!pkHandler)
        return false;
    // A wrong result fails the test but doesn't stop the run: messages are still delivered and the
    // function returns true.
    EXPECT_EQ(0, pkHandler->Handle(0, kPacket));
    EXPECT_LE(kPacket.GetRemaining(), static_cast<int>(kRecord.size()));
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    // Ticks at the manager's present time, so posted messages reach the probe before the return
    // without moving the task clock.
    pkManager->Tick(pkManager->GetTime());
    return true;
}

void NetFixture::SetUp()
{
    m_pkManager = RvTaskManager::GetInstance();
    m_pkManager->SetActive(true);
    m_pkProbe = new ProbeTask;
    // The fixture doesn't delete either task; after registration it just keeps a plain pointer to
    // the probe.
    m_pkManager->RegisterTask(m_pkProbe, "Probe", 1, 0.0f, true, true);
    m_pkManager->RegisterTask(new RvNetworkTask, RvNetworkTask::TASK_NAME, RvNetworkTask::RUN_ORDER, 0.0f, true, true);
    TickAt(0.0f);
}

void NetFixture::TearDown()
{
    // The server's context lives on the transport that the network task started, so it is cleaned
    // up before the manager shuts down. The server's destructor then finds nothing left to stop.
    m_kServer.Stop();
    m_pkManager->Shutdown();
    for (const std::string& kKey : m_kOptions)
        GetOutsideOptions().Remove(kKey.c_str());
}

void NetFixture::Tick()
{
    m_pkManager->Tick(m_fNow);
}

void NetFixture::TickAt(float fTime)
{
    m_fNow = fTime;
    Tick();
}

bool NetFixture::PumpUntil(const std::function<bool()>& kDone, int iBoundMs)
{
    // The bound uses real time because task time stands still while pumping; a bound in task time
    // would not run out.
    auto kDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iBoundMs);
    while (!kDone()) {
        if (std::chrono::steady_clock::now() > kDeadline)
            return false;
        Tick();
        // The short sleep gives the sockets time to move data between polls.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void NetFixture::RunUntil(float fUntil, float fStep)
{
    // The small margin keeps float rounding from dropping the last tick. From 0 to 1.2 by 0.5 it
    // ticks at 0.5 and 1.0 and stops there, with no shorter final step. fStep must be above zero
    // or the loop doesn't end.
    while (m_fNow + fStep <= fUntil + 1e-4f)
        TickAt(m_fNow + fStep);
}

void NetFixture::SetOption(const char* pcKey)
{
    GetOutsideOptions().Set(pcKey, "1");
    // Remembered so that TearDown can remove it; the option store is outside the fixture and would
    // carry the value into the next test.
    m_kOptions.push_back(pcKey);
}

int NetFixture::StartServer(const KvTestServer::Options& kOptions)
{
    return m_kServer.Start(kOptions);
}

KvPacker StartPacket(uint16_t usId)
{
    KvPacker kPacker;
    kPacker.Init(usId, "");
    return kPacker;
}

} // namespace kvnet_test
