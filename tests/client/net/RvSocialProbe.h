#pragma once
// What the social and search-list packet tests share: a probe task that keeps a copy of every
// message of the classes these packets post (the common probe copies only the classes it
// knows), and a session connected to the test server for the request cases.

#include "client/game/records/RvSearchListMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/app/RvGameSessionMessages.h"
#include "client/net/RvGameNetworkTables.h"
#include "tests/client/net/KvTestServer.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rvsocial_test {

template <class T> void CopyIf(const RvTaskMessage& kMessage, std::shared_ptr<RvTaskMessage>& spCopy)
{
    if (spCopy)
        return;
    if (const T* pkTyped = dynamic_cast<const T*>(&kMessage))
        spCopy = std::make_shared<T>(*pkTyped);
}

template <class... Ts> std::shared_ptr<RvTaskMessage> CopyAs(const RvTaskMessage& kMessage)
{
    std::shared_ptr<RvTaskMessage> spCopy;
    (CopyIf<Ts>(kMessage, spCopy), ...);
    return spCopy;
}

template <int... Ks>
std::shared_ptr<RvTaskMessage> CopySearch(const RvTaskMessage& kMessage, std::integer_sequence<int, Ks...>)
{
    return CopyAs<RvSearchStateMessageOf<Ks>..., RvSearchPageMessage<Ks>..., RvSearchDetailMessage<Ks>...,
                  RvSearchRemovedMessage<Ks>..., RvSearchAnswerResultMessage<Ks>...>(kMessage);
}

inline std::shared_ptr<RvTaskMessage> CopySocial(const RvTaskMessage& kMessage)
{
    if (auto spCopy = CopySearch(kMessage, std::make_integer_sequence<int, RV_SEARCH_KINDS>()))
        return spCopy;
    auto spCopy = CopyAs<RvTaskMessage437, RvTaskMessage439, RvTaskMessage275, RvTaskMessage400, RvTaskMessage401,
                         RvTaskMessage403, RvTaskMessage404, RvTaskMessage407, RvTaskMessage340, RvTaskMessage341,
                         RvTaskMessage342, RvTaskMessage343, RvTaskMessage362, RvTaskMessage345, RvTaskMessage358,
                         RvTaskMessage359, RvTaskMessage360, RvTaskMessage361, RvTaskMessage371, RvTaskMessage372,
                         RvTaskMessage374, RvTaskMessage415, RvTaskMessage416, RvTaskMessage418, RvTaskMessage419,
                         RvTaskMessage420, RvTaskMessage492, RvTaskMessage493, RvTaskMessage500, RvTaskMessage504,
                         RvTaskMessage505, RvTaskMessage506, RvTaskMessage441, RvTaskMessage509, RvTaskMessage511,
                         RvTaskMessage290, RvTaskMessage291, RvTaskMessage293, RvTaskMessage309, RvTaskMessage334,
                         RvTaskMessage412, RvTaskMessage786, RvTaskMessage247>(kMessage);
    return spCopy ? spCopy : std::make_shared<RvTaskMessage>(kMessage);
}

class SocialProbe : public RvTask
{
public:
    SocialProbe()
    {
        SetName("SocialProbe");
        SetTypeId(9002);
    }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (pkMessage)
            m_kMessages.push_back(CopySocial(*pkMessage));
        return true;
    }
    std::vector<std::shared_ptr<RvTaskMessage>> m_kMessages;
};

// The bytes as lower-case hexadecimal, blanks left out of the expected side.
inline std::string Hex(const std::string& kBytes)
{
    std::string kHex;
    char acByte[3];
    for (unsigned char ucByte : kBytes) {
        snprintf(acByte, sizeof(acByte), "%02x", ucByte);
        kHex += acByte;
    }
    return kHex;
}
inline std::string Squeeze(const char* pcHex)
{
    std::string kOut;
    for (const char* pc = pcHex; *pc; ++pc) {
        if (*pc != ' ')
            kOut += *pc;
    }
    return kOut;
}

class SocialFixture : public kvnet_test::GameHandlerFixture
{
protected:
    void SetUp() override
    {
        GameHandlerFixture::SetUp();
        m_pkSocial = new SocialProbe;
        m_pkManager->RegisterTask(m_pkSocial, "SocialProbe", 2, 0.0f, true, true);
        Tick();
    }

    // Runs the packet through its handler; the messages it posted, in order.
    std::vector<std::shared_ptr<RvTaskMessage>> Run(const KvPacker& kPacker)
    {
        m_pkSocial->m_kMessages.clear();
        EXPECT_TRUE(kvnet_test::RunHandler(*m_pkGame, kvnet_test::RecordOf(kPacker)));
        return m_pkSocial->m_kMessages;
    }
    // The one message of the class the packet must post, or null.
    template <class Message> std::shared_ptr<Message> One(const KvPacker& kPacker)
    {
        auto kPosted = Run(kPacker);
        EXPECT_EQ(1u, kPosted.size());
        if (kPosted.size() != 1)
            return nullptr;
        auto spTyped = std::dynamic_pointer_cast<Message>(kPosted[0]);
        EXPECT_TRUE(spTyped) << "code " << kPosted[0]->GetCode();
        return spTyped;
    }

    // The game session connected to the test server, for the request cases.
    bool Connect()
    {
        if (StartServer() < 0)
            return false;
        m_pkGame->SetEncrypt(false);
        m_pkGame->SetCompress(false);
        if (m_pkGame->Connect("127.0.0.1", static_cast<uint16_t>(m_kServer.GetPort())) < 0)
            return false;
        return PumpUntil([&] { return m_pkGame->GetWriteSpace() > 0 && m_kServer.HasClient(); });
    }
    // The request case of the code run on the message; the packet it sent as hexadecimal ("" none).
    std::string Sent(const RvTaskMessage& kMessage)
    {
        size_t stCount = 0;
        const RvGameRequestEntry* pkTable = RvGetGameRequestTable(stCount);
        const RvGameRequestEntry* pkEntry = nullptr;
        for (size_t i = 0; i < stCount; ++i) {
            if (pkTable[i].m_uiCode == kMessage.GetCode())
                pkEntry = &pkTable[i];
        }
        EXPECT_NE(nullptr, pkEntry) << "no case for " << kMessage.GetCode();
        if (!pkEntry)
            return "";
        m_kServer.ClearRecords();
        const int iResult = m_pkGame->SendRequest(kMessage);
        // A zone-entered packet behind it shows that the case sent at most one packet.
        m_pkGame->SendZoneEntered();
        if (!PumpUntil([&] { return m_kServer.CountRecords(90) == 1; }))
            return "timeout";
        const auto& kRecords = m_kServer.GetRecords();
        const std::string kSent = kRecords.size() == 2 ? Hex(kRecords[0]) : "";
        // The session's result reaches the caller: a success exactly when a packet went out.
        EXPECT_EQ(iResult >= 0, !kSent.empty()) << "code " << kMessage.GetCode() << " answered " << iResult;
        return kSent;
    }

    SocialProbe* m_pkSocial = nullptr;
};

} // namespace rvsocial_test
