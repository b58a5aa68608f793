/*
 * Turns each request message into the packets the real sender code produces and logs them. RecvMsg
 * looks up the sender for the message's code, has Connect bring up the transport, a local server
 * and a session on first use, and runs the sender. It then sends a fence packet and polls in
 * WaitForFences until the server has it, so everything received before the fence belongs to that
 * request. One session serves all requests, and the server's records are cleared before each.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/RequestRecorder.h"

#include "client/net/KvNetwork.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/RvGameNetworkTables.h"
#include "client/net/RvGameServerNetworkTask.h"
#include "tests/client/net/KvTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace window_test {

namespace {

constexpr uint16_t FENCE_PACKET = 90; // the zone-entered packet: sent after each case to see where it ended

// A code the table lacks gives an entry with a null sender, which the caller tests for.
RvGameRequestEntry FindRequestCase(uint32_t uiCode)
{
    size_t stCount = 0;
    const RvGameRequestEntry* pkTable = RvGetGameRequestTable(stCount);
    for (size_t i = 0; i < stCount; ++i)
        if (pkTable[i].m_uiCode == uiCode)
            return pkTable[i];
    return RvGameRequestEntry{uiCode, nullptr};
}

} // namespace

// The log is borrowed and must outlive the recorder.
RequestRecorder::RequestRecorder(std::vector<RequestRecord>* pkLog) : m_pkLog(pkLog)
{
    SetName("WindowTestRequests");
    SetTypeId(RvGameServerNetworkTask::TYPE_ID);
}

RequestRecorder::~RequestRecorder()
{
    // The order matters: the session goes first, then its server, and the transport manager both
    // rely on goes last.
    m_pkNetwork.reset();
    if (m_pkServer)
        m_pkServer->Stop();
    m_pkServer.reset();
    if (m_bTransport)
        KvNetwork::FinalizeManager();
}

// The server's count is compared, so records must be cleared before the request is sent. Polling
// drives the transport; sleeping alone would not move any packets.
bool RequestRecorder::WaitForFences(int iCount)
{
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_pkServer->CountRecords(FENCE_PACKET) < iCount) {
        if (std::chrono::steady_clock::now() > kDeadline)
            return false;
        KvNetwork::Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool RequestRecorder::Connect()
{
    if (m_pkNetwork)
        return true;
    if (m_bFailed)
        return false;
    // Assumes failure until the end, so every early return leaves it set and later requests fail
    // at once instead of waiting another 5 seconds.
    m_bFailed = true;
    if (KvNetwork::InitializeManager(-1, -1, -1, -1, -1, -1, -1) < 0)
        return false;
    m_bTransport = true;
    m_pkServer = std::make_unique<kvnet_test::KvTestServer>();
    if (m_pkServer->Start({}) < 0)
        return false;
    auto pkNetwork = std::make_unique<RvGameNetwork>();
    pkNetwork->SetEncrypt(false);
    pkNetwork->SetCompress(false);
    if (pkNetwork->Connect("127.0.0.1", static_cast<uint16_t>(m_pkServer->GetPort())) < 0)
        return false;
    const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Both ends must be ready: the session able to write and the server holding its client.
    while (pkNetwork->GetWriteSpace() <= 0 || !m_pkServer->HasClient()) {
        if (std::chrono::steady_clock::now() > kDeadline)
            return false;
        KvNetwork::Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The member is set only for a usable session, so a non-null pointer means connected.
    m_pkNetwork = std::move(pkNetwork);
    m_bFailed = false;
    return true;
}

// Returns true on every path, and ignores null messages and codes outside the request range.
bool RequestRecorder::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || pkMessage->GetCode() < RV_GAME_REQUEST_FIRST || pkMessage->GetCode() > RV_GAME_REQUEST_LAST)
        return true;
    RequestRecord kRecord;
    kRecord.uiCode = pkMessage->GetCode();
    const RvGameRequestEntry kCase = FindRequestCase(kRecord.uiCode);
    if (!kCase.m_pfnSend) {
        m_pkLog->push_back(kRecord); // a request no sender sends
        return true;
    }
    if (!Connect()) {
        ADD_FAILURE() << "the request recorder could not reach its test server";
        return true;
    }
    m_pkServer->ClearRecords();
    kCase.m_pfnSend(*m_pkNetwork, *pkMessage);
    // A zone-entered packet behind the case shows where what it sent ends (the request 180 sends one itself).
    const int iFences = kRecord.uiCode == 180 ? 2 : 1;
    m_pkNetwork->SendZoneEntered();
    if (!WaitForFences(iFences)) {
        ADD_FAILURE() << "request " << kRecord.uiCode << ": the test server received nothing in 5 seconds";
        return true;
    }
    const std::vector<uint16_t> kIds = m_pkServer->GetPacketIds();
    const std::vector<std::string>& kReceived = m_pkServer->GetRecords();
    // The last record is the recorder's own fence and is left out: three records mean the sender
    // sent two packets. For request 180 its own zone-entered packet is thus kept.
    const size_t stSent = kReceived.size() - 1;
    // A sender that sent nothing still leaves an entry with just the code.
    if (stSent == 0)
        m_pkLog->push_back(kRecord);
    for (size_t i = 0; i < stSent; ++i) {
        RequestRecord kSent = kRecord;
        kSent.usPacketId = kIds[i];
        kSent.kRecord = kReceived[i];
        m_pkLog->push_back(kSent);
    }
    return true;
}

} // namespace window_test
