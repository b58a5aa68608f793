#pragma once
// What the session tests share (and the packet families' tests after them): a game or lobby
// server on a listening transport context at 127.0.0.1, polled by the same transport step as
// the client; a probe task that copies every task message it is given; and a fixture that
// runs the program's task manager with the network task on the platform's fake clock.

#include "client/app/RvTask.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "platform/testing/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KvNetwork;

namespace kvnet_test {

// A server end: accepts one client at a time, keeps every record it receives and sends
// packets built with KvPacker.
class KvTestServer
{
public:
    struct Options
    {
        bool m_bEncrypt = false;
        bool m_bCompress = false;
    };

    KvTestServer() = default;
    ~KvTestServer();
    KvTestServer(const KvTestServer&) = delete;
    KvTestServer& operator=(const KvTestServer&) = delete;

    // The transport must be running. The port, or -1.
    int Start(const Options& kOptions);
    void Stop();
    int GetPort() const { return m_iPort; }

    bool HasClient() const;
    // The packets received so far, as their records.
    const std::vector<std::string>& GetRecords() const { return m_kRecords; }
    std::vector<uint16_t> GetPacketIds() const;
    // The first received record with that id ("" when none came).
    std::string FindRecord(uint16_t usPacketId) const;
    int CountRecords(uint16_t usPacketId) const;
    void ClearRecords() { m_kRecords.clear(); }
    int GetAcceptCount() const { return m_iAccepts; }
    // Connections of the listening context still open.
    int GetConnectionCount() const;

    // To the current client; false when it is not writable now.
    bool Send(const KvPacker& kPacker);
    bool SendBytes(const std::string& kBytes);
    // Closes the current client's connection.
    void CloseClient();

    // Transport callbacks.
    static int OnReceive(qnt_conn_handle kHandle, const char* pcData, int iLength);
    static int OnAccept(qnt_conn_handle kHandle);
    static int OnClose(qnt_conn_handle kHandle, int iReason);

private:
    qnt_tcpcontext* m_pkContext = nullptr;
    qnt_conn_handle m_kClient{};
    int m_iPort = -1;
    int m_iAccepts = 0;
    std::vector<std::string> m_kRecords;
};

// A copy of a task message: the base fields, and the payload for the classes the tests know.
std::shared_ptr<RvTaskMessage> CloneMessage(const RvTaskMessage& kMessage);

class ProbeTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 9001;
    ProbeTask();
    bool RecvMsg(RvTaskMessage* pkMessage) override;

    std::vector<std::shared_ptr<RvTaskMessage>> m_kMessages;
    std::vector<uint32_t> Codes() const;
    // The messages of one code, in order.
    std::vector<std::shared_ptr<RvTaskMessage>> Of(uint32_t uiCode) const;
    template <class T> std::vector<std::shared_ptr<T>> As(uint32_t uiCode) const
    {
        std::vector<std::shared_ptr<T>> kOut;
        for (const auto& spMessage : Of(uiCode)) {
            if (auto spTyped = std::dynamic_pointer_cast<T>(spMessage))
                kOut.push_back(spTyped);
        }
        return kOut;
    }
    int Count(uint32_t uiCode) const { return static_cast<int>(Of(uiCode).size()); }
};

// The packer's bytes as a record.
std::string RecordOf(const KvPacker& kPacker);
// Feeds one record through the handler registered for its id (header check first) and
// delivers what it posted; false when the header check refused it or no handler is there.
bool RunHandler(KvNetwork& kNetwork, const std::string& kRecord);

// The task manager of the program, active, with a probe task; the fake clock; the
// transport started by the network task; every option the tests set removed afterwards.
class NetFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One tick at the current task time (seconds).
    void Tick();
    // Moves the task clock and ticks.
    void TickAt(float fTime);
    // Ticks at the current time until the condition holds or a real-time bound passes.
    bool PumpUntil(const std::function<bool()>& kDone, int iBoundMs = 5000);
    // Ticks every fStep seconds of task time until fUntil.
    void RunUntil(float fUntil, float fStep = 0.5f);

    void SetOption(const char* pcKey);
    // A server on the running transport.
    int StartServer(const KvTestServer::Options& kOptions = {});

    plat::testing::FakeClockScope m_kClock;
    RvTaskManager* m_pkManager = nullptr;
    ProbeTask* m_pkProbe = nullptr;
    KvTestServer m_kServer;
    float m_fNow = 0.0f;
    std::vector<std::string> m_kOptions;
};

// A packet of the id with an empty tag, ready for its fields.
KvPacker StartPacket(uint16_t usId);

// The network fixture with a game session whose handlers the tests run.
class GameHandlerFixture : public NetFixture
{
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        m_pkGame = std::make_unique<RvGameNetwork>();
    }
    void TearDown() override
    {
        m_pkGame.reset();
        NetFixture::TearDown();
    }
    // Runs the packet through its handler, which must post exactly one message; that message
    // as the type asked for under the code, or null.
    template <class Message> std::shared_ptr<Message> RunOne(const KvPacker& kPacker, uint32_t uiCode)
    {
        m_pkProbe->m_kMessages.clear();
        EXPECT_TRUE(RunHandler(*m_pkGame, RecordOf(kPacker)));
        auto kTyped = m_pkProbe->template As<Message>(uiCode);
        EXPECT_EQ(1u, m_pkProbe->m_kMessages.size());
        return kTyped.empty() ? nullptr : kTyped.front();
    }

    std::unique_ptr<RvGameNetwork> m_pkGame;
};

} // namespace kvnet_test
