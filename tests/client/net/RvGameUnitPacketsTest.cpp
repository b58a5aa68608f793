#include "client/net/RvGameUnitPackets.h"

#include "client/game/records/RvUnitMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "engine/system/NiRefObject.h"
#include "tests/client/net/KvTestServer.h"
#include "tests/client/net/RvPacketSamples.h"

#include <gtest/gtest.h>

#include <memory>

namespace rvgameunitpackets_test {

using kvnet_test::NetFixture;
using kvnet_test::RecordOf;
using kvnet_test::RunHandler;

class RvGameUnitPacketsTest : public NetFixture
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
    template <class Message> std::shared_ptr<Message> RunOne(const KvPacker& kPacker, uint32_t uiCode)
    {
        m_pkProbe->m_kMessages.clear();
        EXPECT_TRUE(RunHandler(*m_pkGame, RecordOf(kPacker)));
        auto kTyped = m_pkProbe->As<Message>(uiCode);
        EXPECT_EQ(1u, m_pkProbe->m_kMessages.size());
        return kTyped.empty() ? nullptr : kTyped.front();
    }

    std::unique_ptr<RvGameNetwork> m_pkGame;
};

KvPacker Start(uint16_t usId)
{
    KvPacker kPacker;
    kPacker.Init(usId, "");
    return kPacker;
}

void Placement(KvPacker& kPacker, bool bThird)
{
    kPacker.AddInt(8);
    kPacker.AddInt(301);
    kPacker.AddFloat(1.0f);
    kPacker.AddFloat(2.0f);
    if (bThird)
        kPacker.AddFloat(3.0f);
    kPacker.AddFloat(0.5f);
}

TEST_F(RvGameUnitPacketsTest, FieldDevilFillsStatusDevilAndEffects)
{
    KvPacker kPacker = Start(17);
    kPacker.AddInt(900);
    kPacker.AddInt(55);
    kPacker.AddShort(400);
    kPacker.AddShort(-1);
    kPacker.AddChar(30);
    Placement(kPacker, false);
    kPacker.AddUInt(3);
    // Effect 40 twice: the later entry holds.
    for (int32_t iValue : {100, 200}) {
        kPacker.AddUInt(40);
        kPacker.AddInt(iValue);
        kPacker.AddUChar(static_cast<uint8_t>(iValue / 100));
    }
    kPacker.AddUInt(801);
    kPacker.AddInt(-5);
    kPacker.AddUChar(9);
    auto spMessage = RunOne<RvTaskMessage226>(kPacker, 226);
    ASSERT_TRUE(spMessage);
    EXPECT_EQ(spMessage->GetUnitId(), 900);
    EXPECT_EQ(spMessage->GetZoneId(), 301);
    EXPECT_EQ(spMessage->GetX(), 1.0f);
    EXPECT_EQ(spMessage->GetY(), 2.0f);
    EXPECT_EQ(spMessage->GetDirection(), 0.5f);
    const RvUnitData& kData = *spMessage->GetUnitData();
    EXPECT_EQ(kData.m_mask, 0x51u);
    const RvUnitStatus& kStatus = *kData.m_status;
    EXPECT_EQ(kStatus.m_kind, 3);
    EXPECT_EQ(kStatus.m_unitId, 900);
    EXPECT_EQ(kStatus.m_maxHp, 400);
    EXPECT_EQ(kStatus.m_hp, -1);
    EXPECT_EQ(kStatus.m_level, 30);
    EXPECT_EQ(kStatus.m_zoneSubId, 8);
    EXPECT_EQ(kStatus.m_zoneId, 301);
    EXPECT_EQ(kData.m_devilInfo->m_devilId, 55);
    EXPECT_EQ(kData.m_npcInfo->m_npcType, 0);
    ASSERT_EQ(kStatus.m_statusEffects.size(), 2u);
    EXPECT_EQ(kStatus.m_statusEffects.at(40).m_duration, 200);
    EXPECT_EQ(kStatus.m_statusEffects.at(40).m_level, 2);
    EXPECT_EQ(kStatus.m_statusEffects.at(801).m_duration, -5);
    EXPECT_TRUE(kStatus.HasStatusEffect801());
}

TEST_F(RvGameUnitPacketsTest, DropObjectClassesBecomeKinds)
{
    struct Case
    {
        int8_t cClass;
        int8_t cKind;
    };
    const Case akCases[] = {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {5, 9}, {-1, 9}, {127, 9}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(static_cast<int>(kCase.cClass));
        KvPacker kPacker = Start(19);
        kPacker.AddInt(901);
        kPacker.AddInt(-7);
        kPacker.AddChar(kCase.cClass);
        Placement(kPacker, true);
        auto spMessage = RunOne<RvTaskMessage227>(kPacker, 227);
        ASSERT_TRUE(spMessage);
        EXPECT_EQ(spMessage->GetKind(), kCase.cKind);
        EXPECT_EQ(spMessage->GetUnitData()->m_npcInfo->m_npcType, static_cast<uint8_t>(kCase.cKind));
        EXPECT_EQ(spMessage->GetUnitData()->m_status->m_kind, 2);
        EXPECT_EQ(spMessage->GetValueA(), -7);
        EXPECT_EQ(spMessage->GetThird(), 3.0f);
        EXPECT_EQ(spMessage->GetDirection(), 0.5f);
    }
}

TEST_F(RvGameUnitPacketsTest, BodiesCharactersAndObjectsCarryTheirValues)
{
    KvPacker k18 = Start(18);
    k18.AddInt(902);
    k18.AddInt(11);
    k18.AddInt(66);
    Placement(k18, false);
    auto sp227 = RunOne<RvTaskMessage227>(k18, 227);
    ASSERT_TRUE(sp227);
    EXPECT_EQ(sp227->GetKind(), 5);
    EXPECT_EQ(sp227->GetValueA(), 11);
    EXPECT_EQ(sp227->GetUnitData()->m_npcInfo->m_npcType, 5);
    EXPECT_EQ(sp227->GetUnitData()->m_devilInfo->m_devilId, 66);

    KvPacker k20 = Start(20);
    k20.AddInt(903);
    k20.AddUInt(0xFFFFFFFFu);
    Placement(k20, false);
    auto sp228 = RunOne<RvTaskMessage228>(k20, 228);
    ASSERT_TRUE(sp228);
    EXPECT_EQ(sp228->GetValueA(), -1);
    EXPECT_EQ(sp228->GetUnitData()->m_mask, 0x45u);
    EXPECT_EQ(sp228->GetUnitData()->m_status->m_kind, 2);
    EXPECT_EQ(sp228->GetZoneId(), 301);

    KvPacker k21 = Start(21);
    k21.AddInt(904);
    k21.AddUInt(42);
    k21.AddUChar(250);
    Placement(k21, false);
    auto sp229 = RunOne<RvTaskMessage229>(k21, 229);
    ASSERT_TRUE(sp229);
    EXPECT_EQ(sp229->GetValueA(), 42);
    EXPECT_EQ(sp229->GetByteB(), static_cast<int8_t>(250));
    EXPECT_EQ(sp229->GetUnitData()->m_mask, 0xC1u);
    EXPECT_EQ(sp229->GetUnitData()->m_status->m_kind, 4);
    EXPECT_EQ(sp229->GetUnitId(), 904);
}

TEST_F(RvGameUnitPacketsTest, RemovalsPostTheirParameters)
{
    struct Case
    {
        uint16_t usPacket;
        uint32_t uiCode;
        bool bValue;
    };
    const Case akCases[] = {{24, 232, false}, {26, 233, false}, {27, 234, true}, {97, 236, true}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.usPacket);
        KvPacker kPacker = Start(kCase.usPacket);
        kPacker.AddInt(-77);
        if (kCase.bValue)
            kPacker.AddInt(3);
        m_pkProbe->m_kMessages.clear();
        ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(kPacker)));
        ASSERT_EQ(1, m_pkProbe->Count(kCase.uiCode));
        EXPECT_EQ(m_pkProbe->m_kMessages.size(), 1u);
        EXPECT_EQ(m_pkProbe->Of(kCase.uiCode)[0]->GetParam1(), -77);
        EXPECT_EQ(m_pkProbe->Of(kCase.uiCode)[0]->GetParam2(), kCase.bValue ? 3 : 0);
    }
}

TEST_F(RvGameUnitPacketsTest, OtherPlayersDevilReadsInItsOrder)
{
    KvPacker kPacker = Start(23);
    kPacker.AddInt(907);
    kPacker.AddInt(120);
    kPacker.AddInt(44);
    kPacker.AddShort(500);
    kPacker.AddShort(499);
    kPacker.AddChar(-2);
    kPacker.AddUInt(0);
    kPacker.AddLongLong(-9);
    kPacker.AddLongLong(0x7000000000000001LL);
    Placement(kPacker, false);
    kPacker.AddChar(1);
    kPacker.AddShort(70);
    kPacker.AddShort(69);
    kPacker.AddUShort(12);
    auto spMessage = RunOne<RvTaskMessage225>(kPacker, 225);
    ASSERT_TRUE(spMessage);
    EXPECT_EQ(spMessage->GetOwnerUnitId(), 44);
    EXPECT_EQ(spMessage->GetZoneId(), 301);
    const RvUnitData& kData = *spMessage->GetUnitData();
    EXPECT_EQ(kData.m_mask, 0x13u);
    EXPECT_EQ(kData.m_status->m_kind, 1);
    EXPECT_EQ(kData.m_status->m_maxHp, 500);
    EXPECT_EQ(kData.m_status->m_hp, 499);
    EXPECT_EQ(kData.m_status->m_level, -2);
    EXPECT_TRUE(kData.m_status->m_statusEffects.empty());
    EXPECT_TRUE(kData.m_status->m_headInfoFlag);
    EXPECT_EQ(kData.m_status->m_maxMp, 70);
    EXPECT_EQ(kData.m_status->m_mp, 69);
    EXPECT_EQ(kData.m_devilInfo->m_devilId, 120);
    EXPECT_EQ(kData.m_devilInfo->m_ownerId, 44);
    EXPECT_EQ(kData.m_devilInfo->m_bond, 12);
    EXPECT_EQ(kData.m_serverIds->m_serverIdA, -9);
    EXPECT_EQ(kData.m_serverIds->m_serverIdB, 0x7000000000000001LL);
}

TEST_F(RvGameUnitPacketsTest, PartnerPlacementCarriesItsFloats)
{
    KvPacker kPacker = Start(89);
    kPacker.AddInt(906);
    kPacker.AddFloat(-12.5f);
    kPacker.AddFloat(40.0f);
    kPacker.AddFloat(-1.25f);
    auto spMessage = RunOne<RvTaskMessage97>(kPacker, 97);
    ASSERT_TRUE(spMessage);
    EXPECT_EQ(spMessage->GetUnitId(), 906);
    EXPECT_EQ(spMessage->GetX(), -12.5f);
    EXPECT_EQ(spMessage->GetY(), 40.0f);
    EXPECT_EQ(spMessage->GetDirection(), -1.25f);
    EXPECT_EQ(spMessage->GetParam1(), 0);
    EXPECT_EQ(spMessage->GetParam2(), 0);
}

TEST_F(RvGameUnitPacketsTest, HugeEffectCountsEndWithThePacket)
{
    for (uint32_t uiCount : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        KvPacker kPacker = Start(17);
        kPacker.AddInt(905);
        kPacker.AddInt(1);
        kPacker.AddShort(1);
        kPacker.AddShort(1);
        kPacker.AddChar(1);
        Placement(kPacker, false);
        kPacker.AddUInt(uiCount);
        kPacker.AddUInt(12);
        kPacker.AddInt(1);
        kPacker.AddUChar(1);
        auto spMessage = RunOne<RvTaskMessage226>(kPacker, 226);
        ASSERT_TRUE(spMessage);
        // A count that does not fit is capped to what the packet holds: one entry.
        EXPECT_EQ(spMessage->GetUnitData()->m_status->m_statusEffects.size(), 1u);
        EXPECT_EQ(spMessage->GetUnitData()->m_status->m_statusEffects.count(12), 1u);
    }
}

TEST_F(RvGameUnitPacketsTest, UnitDataGoesOnceTheMessagesAndTheirHoldersAreGone)
{
    const unsigned int uiStart = NiRefObject::GetTotalObjectCount();
    RvUnitDataPtr spKept;
    for (const auto& kSample : kvnet_test::RvPacketSamples()) {
        if (kSample.m_bLobby || kSample.m_usPacketId < 17 || kSample.m_usPacketId > 23)
            continue;
        m_pkProbe->m_kMessages.clear();
        ASSERT_TRUE(RunHandler(*m_pkGame, kSample.m_kRecord));
        ASSERT_EQ(m_pkProbe->m_kMessages.size(), 1u);
        auto* pkPop = dynamic_cast<RvUnitPopMessage*>(m_pkProbe->m_kMessages[0].get());
        ASSERT_NE(pkPop, nullptr);
        if (kSample.m_usPacketId == 19)
            spKept = pkPop->GetUnitData();
    }
    m_pkProbe->m_kMessages.clear();
    ASSERT_TRUE(spKept);
    EXPECT_GT(NiRefObject::GetTotalObjectCount(), uiStart);
    spKept = nullptr;
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiStart);
}

} // namespace rvgameunitpackets_test
