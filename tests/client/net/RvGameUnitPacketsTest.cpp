/*
 * Builds game packets field by field, runs them through the game handler and checks the messages
 * that reach m_pkProbe. The order of the Add calls is the wire format under test, so moving one
 * shifts the fields read after it. Placement, OwnCharacter and DevilList write the longer or
 * shared stretches, and their fixed values are what the tests later compare against. Besides plain
 * values, the tests cover repeated ids, empty slots, truncated texts, counts larger than the
 * packet, and the release of unit data once messages are gone.
 */
#include "client/net/RvGameUnitPackets.h"

#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "engine/system/NiRefObject.h"
#include "tests/client/net/KvTestServer.h"
#include "tests/client/net/RvPacketSamples.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rvgameunitpackets_test {

using kvnet_test::GameHandlerFixture;
using kvnet_test::StartPacket;
using kvnet_test::RecordOf;
using kvnet_test::RunHandler;

using RvGameUnitPacketsTest = GameHandlerFixture;

// Appends the position block shared by many packets: the two ints read back as zone sub id 8 and
// zone id 301, then x 1.0, y 2.0, an optional third coordinate and the direction 0.5. Tests repeat
// these numbers as literals, so a change here has to be carried into their expectations.
void Placement(KvPacker& kPacker, bool bThird)
{
    kPacker.AddInt(8);
    kPacker.AddInt(301);
    kPacker.AddFloat(1.0f);
    kPacker.AddFloat(2.0f);
    // The third coordinate goes before the direction. A reader that left it out would report 3.0
    // as the direction instead of 0.5.
    if (bThird)
        kPacker.AddFloat(3.0f);
    kPacker.AddFloat(0.5f);
}

TEST_F(RvGameUnitPacketsTest, FieldDevilFillsStatusDevilAndEffects)
{
    KvPacker kPacker = StartPacket(17);
    kPacker.AddInt(900);
    kPacker.AddInt(55);
    kPacker.AddShort(400);
    // A negative current HP must survive the signed Short and come out as -1, not 65535.
    kPacker.AddShort(-1);
    kPacker.AddChar(30);
    Placement(kPacker, false);
    // The count is of wire entries, not of distinct ids: three are written, and the map ends up
    // with two because id 40 repeats.
    kPacker.AddUInt(3);
    // Effect 40 twice: the later entry holds.
    for (int32_t iValue : {100, 200}) {
        kPacker.AddUInt(40);
        kPacker.AddInt(iValue);
        // The level follows the duration, 100 / 100 = 1 and 200 / 100 = 2, so finding 200 together
        // with 2 shows that both fields come from the second entry.
        kPacker.AddUChar(static_cast<uint8_t>(iValue / 100));
    }
    kPacker.AddUInt(801);
    kPacker.AddInt(-5);
    kPacker.AddUChar(9);
    auto spMessage = RunOne<RvTaskMessage226>(kPacker, 226);
    // ASSERT rather than EXPECT, because the lines below dereference the message and a null one
    // must end the test here.
    ASSERT_TRUE(spMessage);
    EXPECT_EQ(spMessage->GetUnitId(), 900);
    EXPECT_EQ(spMessage->GetZoneId(), 301);
    EXPECT_EQ(spMessage->GetX(), 1.0f);
    EXPECT_EQ(spMessage->GetY(), 2.0f);
    EXPECT_EQ(spMessage->GetDirection(), 0.5f);
    // kData and kStatus are references into the data held through spMessage, so spMessage has to
    // stay alive while they are used.
    const RvUnitData& kData = *spMessage->GetUnitData();
    // 0x51 is 0x40 + 0x10 + 0x01, three bits for the three blocks read below: status, devil info
    // and npc info.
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
    // The packet supplies no npc type, yet the npc block is present and its type reads 0.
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
    // Classes 0, 1 and 2 become 6, 7 and 8, and the other values tried all become 9. The -1 row
    // matters because simply adding 6 would give 5, the kind that packet 18 produces.
    const Case akCases[] = {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {5, 9}, {-1, 9}, {127, 9}};
    for (const Case& kCase : akCases) {
        // Cast to int so that the trace prints a number; an int8_t would be streamed as a
        // character.
        SCOPED_TRACE(static_cast<int>(kCase.cClass));
        KvPacker kPacker = StartPacket(19);
        kPacker.AddInt(901);
        kPacker.AddInt(-7);
        kPacker.AddChar(kCase.cClass);
        // This packet has the third coordinate, so the checks on 3.0 and 0.5 together confirm that
        // it is read, and read before the direction.
        Placement(kPacker, true);
        auto spMessage = RunOne<RvTaskMessage227>(kPacker, 227);
        ASSERT_TRUE(spMessage);
        EXPECT_EQ(spMessage->GetKind(), kCase.cKind);
        // The kind is kept in two places, on the message and in the npc block, and both have to
        // agree.
        EXPECT_EQ(spMessage->GetUnitData()->m_npcInfo->m_npcType, static_cast<uint8_t>(kCase.cKind));
        EXPECT_EQ(spMessage->GetUnitData()->m_status->m_kind, 2);
        EXPECT_EQ(spMessage->GetValueA(), -7);
        EXPECT_EQ(spMessage->GetThird(), 3.0f);
        EXPECT_EQ(spMessage->GetDirection(), 0.5f);
    }
}

// Three packets with similar layouts are told apart by message code, status kind and mask. Packet
// 18 shares code 227 with packet 19 but carries a devil id and has the fixed kind 5.
TEST_F(RvGameUnitPacketsTest, BodiesCharactersAndObjectsCarryTheirValues)
{
    KvPacker k18 = StartPacket(18);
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

    KvPacker k20 = StartPacket(20);
    k20.AddInt(903);
    // All bits set in the unsigned wire field come back as -1 through the signed GetValueA.
    k20.AddUInt(0xFFFFFFFFu);
    Placement(k20, false);
    auto sp228 = RunOne<RvTaskMessage228>(k20, 228);
    ASSERT_TRUE(sp228);
    EXPECT_EQ(sp228->GetValueA(), -1);
    // 0x45 is 0x40 + 0x04 + 0x01. Compared with the 0x51 of packet 17, bit 0x04 is set and the
    // devil bit 0x10 is not.
    EXPECT_EQ(sp228->GetUnitData()->m_mask, 0x45u);
    EXPECT_EQ(sp228->GetUnitData()->m_status->m_kind, 2);
    EXPECT_EQ(sp228->GetZoneId(), 301);

    KvPacker k21 = StartPacket(21);
    k21.AddInt(904);
    k21.AddUInt(42);
    // 250 does not fit a signed byte, so GetByteB returns the same bits as 250 - 256 = -6.
    k21.AddUChar(250);
    Placement(k21, false);
    auto sp229 = RunOne<RvTaskMessage229>(k21, 229);
    ASSERT_TRUE(sp229);
    EXPECT_EQ(sp229->GetValueA(), 42);
    EXPECT_EQ(sp229->GetByteB(), static_cast<int8_t>(250));
    // 0xC1 is 0x80 + 0x40 + 0x01; bit 0x80 does not appear in the masks of the other packets
    // tested here.
    EXPECT_EQ(sp229->GetUnitData()->m_mask, 0xC1u);
    EXPECT_EQ(sp229->GetUnitData()->m_status->m_kind, 4);
    EXPECT_EQ(sp229->GetUnitId(), 904);
}

// These packets yield bare messages with two parameters. The first is the id, and the second is
// the extra int where the packet has one, otherwise 0.
TEST_F(RvGameUnitPacketsTest, RemovalsPostTheirParameters)
{
    struct Case
    {
        uint16_t usPacket;
        uint32_t uiCode;
        // True when the packet carries a second int after the id. The expected second parameter is
        // then 3.
        bool bValue;
    };
    const Case akCases[] = {{24, 232, false}, {26, 233, false}, {27, 234, true}, {97, 236, true}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.usPacket);
        KvPacker kPacker = StartPacket(kCase.usPacket);
        kPacker.AddInt(-77);
        if (kCase.bValue)
            kPacker.AddInt(3);
        // The probe keeps collecting across rounds, so without this the counts below would include
        // the messages of earlier cases.
        m_pkProbe->m_kMessages.clear();
        ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(kPacker)));
        ASSERT_EQ(1, m_pkProbe->Count(kCase.uiCode));
        // Count looks at one code alone; the total size also rules out a second message under some
        // other code.
        EXPECT_EQ(m_pkProbe->m_kMessages.size(), 1u);
        EXPECT_EQ(m_pkProbe->Of(kCase.uiCode)[0]->GetParam1(), -77);
        EXPECT_EQ(m_pkProbe->Of(kCase.uiCode)[0]->GetParam2(), kCase.bValue ? 3 : 0);
    }
}

// The HP pair comes before the placement, while the MP pair and the bond come after it. The
// neighbouring values differ, 500 and 499, 70 and 69, so a swapped pair would show.
TEST_F(RvGameUnitPacketsTest, OtherPlayersDevilReadsInItsOrder)
{
    KvPacker kPacker = StartPacket(23);
    kPacker.AddInt(907);
    kPacker.AddInt(120);
    kPacker.AddInt(44);
    kPacker.AddShort(500);
    kPacker.AddShort(499);
    kPacker.AddChar(-2);
    // An effect count of zero, with no entries after it; the server ids follow directly.
    kPacker.AddUInt(0);
    kPacker.AddLongLong(-9);
    // Bits are set at both ends of the 64-bit value, so cutting it to 32 bits or passing it
    // through a double would change it.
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
    // 0x13 is 0x10 + 0x02 + 0x01, for the devil info, the server ids and the status checked below.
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

// This packet has no zone ints, just an id and three floats, which is why Placement is not used.
// Both message parameters must stay 0.
TEST_F(RvGameUnitPacketsTest, PartnerPlacementCarriesItsFloats)
{
    KvPacker kPacker = StartPacket(89);
    kPacker.AddInt(906);
    // The float values in this test are exact in binary, so comparing them with EXPECT_EQ is sound
    // and needs no tolerance.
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
    // The first count is the largest positive signed int and the second is -1 when read as signed,
    // so both the oversized and the negative reading are exercised.
    for (uint32_t uiCount : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        KvPacker kPacker = StartPacket(17);
        kPacker.AddInt(905);
        kPacker.AddInt(1);
        kPacker.AddShort(1);
        kPacker.AddShort(1);
        kPacker.AddChar(1);
        Placement(kPacker, false);
        kPacker.AddUInt(uiCount);
        // The single complete entry behind the huge count. The packet ends after its level byte,
        // so reading must stop there.
        kPacker.AddUInt(12);
        kPacker.AddInt(1);
        kPacker.AddUChar(1);
        auto spMessage = RunOne<RvTaskMessage226>(kPacker, 226);
        ASSERT_TRUE(spMessage);
        // A count that does not fit is capped to what the packet holds: one entry.
        EXPECT_EQ(spMessage->GetUnitData()->m_status->m_statusEffects.size(), 1u);
        // Checking the key as well as the size shows that the surviving entry is the real one with
        // id 12, not a blank one.
        EXPECT_EQ(spMessage->GetUnitData()->m_status->m_statusEffects.count(12), 1u);
    }
}

TEST_F(RvGameUnitPacketsTest, UnitDataGoesOnceTheMessagesAndTheirHoldersAreGone)
{
    // The baseline is taken before the first packet runs, so the objects that the fixture already
    // owns are part of it and cancel out at the end.
    const unsigned int uiStart = NiRefObject::GetTotalObjectCount();
    RvUnitDataPtr spKept;
    // Every game packet, the ones whose messages hold unit data, skill results or item maps
    // among them.
    for (const auto& kSample : kvnet_test::RvPacketSamples()) {
        if (kSample.m_bLobby)
            continue;
        // Drops the messages of the previous sample, so that index 0 below belongs to the current
        // one.
        m_pkProbe->m_kMessages.clear();
        ASSERT_TRUE(RunHandler(*m_pkGame, kSample.m_kRecord));
        if (kSample.m_usPacketId == 15 || kSample.m_usPacketId == 19) {
            ASSERT_EQ(m_pkProbe->m_kMessages.size(), 1u);
            // Messages of packets 15 and 19 must derive from RvUnitPopMessage, since that base is
            // what gives access to their unit data.
            auto* pkPop = dynamic_cast<RvUnitPopMessage*>(m_pkProbe->m_kMessages[0].get());
            ASSERT_NE(pkPop, nullptr);
            if (kSample.m_usPacketId == 19)
                spKept = pkPop->GetUnitData();
        }
    }
    // The order matters: time first moves 1.5 past m_fNow, then the probe gives up its last
    // messages, and then the test drops spKept. Counting earlier would include objects that are
    // still held.
    RunUntil(m_fNow + 1.5f);
    m_pkProbe->m_kMessages.clear();
    ASSERT_TRUE(spKept);
    // Proves that the counter notices the kept unit data after its message is gone. Without this
    // check, a counter that never moved would also pass the equality below.
    EXPECT_GT(NiRefObject::GetTotalObjectCount(), uiStart);
    spKept = nullptr;
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiStart);
}

} // namespace rvgameunitpackets_test

namespace rvgameunitpackets_test {

// Packet 15 with the given effects and skill ids; every other field from its position.
KvPacker OwnCharacter(const std::vector<uint32_t>& kEffects, const std::vector<uint32_t>& kSkills)
{
    KvPacker k = StartPacket(15);
    k.AddInt(910);
    // Deliberately longer than the name field: 120 characters go in and the test expects 96 back.
    k.AddString(std::string(120, 'n'));
    k.AddUInt(33);
    k.AddUChar(1);
    // Eight look bytes from 50 to 57. The first reads back as the body type 50 and the last as
    // m_lookBytes[1], which is 57.
    for (int i = 0; i < 8; ++i)
        k.AddUChar(static_cast<uint8_t>(50 + i));
    k.AddChar(0);
    for (int i = 0; i < 15; ++i)
        k.AddUInt(static_cast<uint32_t>(600 + i));
    // The order here is max HP, max MP, HP, MP, unlike packets 93 and 95, where each maximum is
    // followed by max MP and the currents in the same way but after a different head.
    k.AddShort(500);
    k.AddShort(200);
    k.AddShort(450);
    k.AddShort(150);
    k.AddInt(123456);
    k.AddInt(17);
    k.AddChar(42);
    k.AddShort(-5000);
    // Twenty-four Shorts make twelve pairs of first and second value, 100 and 101, 102 and 103, up
    // to 122 and 123.
    for (int i = 0; i < 24; ++i)
        k.AddShort(static_cast<int16_t>(100 + i));
    k.AddShort(-3);
    k.AddShort(4);
    // Each list is preceded by its own count, taken from the vector, so an empty vector writes a
    // zero and nothing more.
    k.AddUInt(static_cast<uint32_t>(kEffects.size()));
    for (uint32_t uiId : kEffects) {
        k.AddUInt(uiId);
        k.AddInt(9);
        k.AddUChar(1);
    }
    k.AddUInt(static_cast<uint32_t>(kSkills.size()));
    for (uint32_t uiId : kSkills)
        k.AddUInt(uiId);
    // Thirty-eight expert entries, with the points and rank derived from the index. Entry 37 gets
    // 1037 points and rank 37 % 10 = 7, and is the one with a flag byte other than 0.
    for (int i = 0; i < 38; ++i) {
        k.AddInt(1000 + i);
        k.AddChar(static_cast<int8_t>(i % 10));
        k.AddChar(static_cast<int8_t>(i == 37 ? 5 : 0));
    }
    for (int8_t c : {1, 0, 1, 0})
        k.AddChar(c);
    // The partner object id comes first, then the two server ids, -1 and 2.
    k.AddLongLong(0x1234567890LL);
    k.AddLongLong(-1);
    k.AddLongLong(2);
    Placement(k, false);
    k.AddChar(1);
    k.AddInt(77);
    k.AddFloat(9.0f);
    k.AddFloat(-9.0f);
    k.AddChar(15);
    k.AddChar(-2);
    return k;
}

TEST_F(RvGameUnitPacketsTest, OwnCharacterReadsEveryBlockInOrder)
{
    // The first round has empty lists and the second has filled ones. The fields after the lists
    // must read the same in both, which shows that the lists consume exactly their own bytes.
    for (bool bLists : {false, true}) {
        SCOPED_TRACE(bLists);
        const std::vector<uint32_t> kEffects = bLists ? std::vector<uint32_t>{801, 5} : std::vector<uint32_t>{};
        // The id list is keyed by unsigned ids: 0x80000001 sorts after 3002, and ids from 0x80000000 on stay
        // unsigned in their entries.
        const std::vector<uint32_t> kSkills =
            bLists ? std::vector<uint32_t>{3001, 0x80000001u, 3002, 0x80000000u} : std::vector<uint32_t>{};
        auto spMessage = RunOne<RvTaskMessage222>(OwnCharacter(kEffects, kSkills), 222);
        ASSERT_TRUE(spMessage);
        EXPECT_EQ(spMessage->GetUnitId(), 910);
        EXPECT_EQ(spMessage->GetZoneId(), 301);
        EXPECT_EQ(spMessage->GetPartnerObjectId(), 0x1234567890LL);
        const RvUnitData& kData = *spMessage->GetUnitData();
        EXPECT_EQ(kData.m_mask, 0x10Fu);
        const RvUnitStatus& kStatus = *kData.m_status;
        // The 120-character name is cut to 96, and the fields after it still match, so the whole
        // text was consumed from the packet.
        EXPECT_EQ(std::string(kStatus.m_name), std::string(96, 'n'));
        EXPECT_EQ(kStatus.m_kind, 0);
        EXPECT_EQ(kStatus.m_titleId, 33u);
        EXPECT_EQ(kStatus.m_gender, 1);
        EXPECT_EQ(kStatus.m_maxHp, 500);
        EXPECT_EQ(kStatus.m_maxMp, 200);
        EXPECT_EQ(kStatus.m_hp, 450);
        EXPECT_EQ(kStatus.m_mp, 150);
        EXPECT_EQ(kStatus.m_exp, 123456);
        EXPECT_EQ(kStatus.m_level, 42);
        EXPECT_EQ(kStatus.m_alignment, -5000);
        // Pairs 0-5, 12-15, 19-20 in order, first then second value.
        const int aiPairs[] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 19, 20};
        // For i = 6 the pair lands in parameter 12 with the values 112 and 113, because indices 6
        // to 11 are skipped on the wire.
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(kStatus.m_params[aiPairs[i]].m_value, 100 + 2 * i);
            EXPECT_EQ(kStatus.m_params[aiPairs[i]].m_secondValue, 101 + 2 * i);
        }
        // Index 6 lies in the gap between the pairs, so it must remain 0 rather than take the
        // seventh pair.
        EXPECT_EQ(kStatus.m_params[6].m_value, 0);
        EXPECT_EQ(kStatus.m_paramExtraA, -3);
        EXPECT_EQ(kStatus.m_paramExtraB, 4);
        EXPECT_EQ(kStatus.m_statusEffects.size(), kEffects.size());
        EXPECT_EQ(kStatus.HasStatusEffect801(), bLists);
        EXPECT_EQ(kStatus.m_zoneSubId, 8);
        EXPECT_TRUE(kStatus.m_headInfoFlag);
        const RvUnitAppearance& kLooks = *kData.m_appearance;
        EXPECT_EQ(kLooks.m_bodyType, 50);
        EXPECT_EQ(kLooks.m_lookBytes[1], 57);
        EXPECT_FALSE(kLooks.m_lookFlag);
        EXPECT_EQ(kLooks.m_equipment.at(0), 600u);
        EXPECT_EQ(kLooks.m_equipment.at(14), 614u);
        EXPECT_EQ(kLooks.m_privilege, 15);
        const RvPlayerData& kPlayer = *kData.m_playerData;
        EXPECT_EQ(kPlayer.m_freePoints, 17);
        ASSERT_EQ(kPlayer.m_skills.size(), kSkills.size());
        if (bLists) {
            std::vector<uint32_t> kOrder;
            for (const auto& kSkill : kPlayer.m_skills)
                kOrder.push_back(kSkill.first);
            EXPECT_EQ(kOrder, (std::vector<uint32_t>{3001, 3002, 0x80000000u, 0x80000001u}));
            // Widening to 64 bits exposes the signedness: a signed 0x80000000 would extend to
            // 0xFFFFFFFF80000000 and differ from the unsigned key.
            for (const auto& kSkill : kPlayer.m_skills)
                EXPECT_EQ(static_cast<uint64_t>(kSkill.second.m_skillId), static_cast<uint64_t>(kSkill.first));
            // The slot index is the position on the wire, counted from 0, not the place in the
            // sorted map, where 3002 comes second.
            EXPECT_EQ(kPlayer.m_skills.at(3002).m_slotIndex, 2);
            EXPECT_EQ(kPlayer.m_skills.at(3002).m_hpCostFactor, 1.0f);
        }
        ASSERT_EQ(kPlayer.m_experts.size(), 38u);
        EXPECT_EQ(kPlayer.m_experts.at(37).m_classId, 37);
        EXPECT_EQ(kPlayer.m_experts.at(37).m_points, 1037);
        EXPECT_EQ(kPlayer.m_experts.at(37).m_highestRank, 7);
        // The wire byte was 5, so this also shows that a nonzero flag is normalized to 1.
        EXPECT_EQ(kPlayer.m_experts.at(37).m_flag, 1);
        EXPECT_EQ(kPlayer.m_experts.at(36).m_flag, 0);
        EXPECT_TRUE(kPlayer.m_popFlags[0]);
        EXPECT_FALSE(kPlayer.m_popFlags[3]);
        EXPECT_EQ(kData.m_serverIds->m_serverIdA, -1);
        EXPECT_EQ(kData.m_serverIds->m_serverIdB, 2);
        EXPECT_EQ(kPlayer.m_mapPointZoneId, 77);
        EXPECT_EQ(kPlayer.m_mapPoint[0], 9.0f);
        EXPECT_EQ(kPlayer.m_mapPoint[1], -9.0f);
        EXPECT_EQ(kPlayer.m_bonus, -2);
    }
}

TEST_F(RvGameUnitPacketsTest, OtherPlayerTakesItsTextsAndEmblemInWireOrder)
{
    KvPacker k = StartPacket(22);
    k.AddInt(911);
    k.AddString("Bo");
    k.AddUInt(5);
    // The partner's unit id sits between the title and the gender. It must turn up both on the
    // message and in the status.
    k.AddInt(912);
    k.AddUChar(2);
    for (int i = 0; i < 8; ++i)
        k.AddUChar(static_cast<uint8_t>(i));
    k.AddChar(1);
    for (int i = 0; i < 15; ++i)
        k.AddUInt(static_cast<uint32_t>(i));
    for (int16_t s : {10, 11, 12, 13})
        k.AddShort(s);
    k.AddChar(9);
    k.AddShort(4999);
    k.AddUInt(0);
    k.AddLongLong(1);
    k.AddLongLong(2);
    Placement(k, false);
    k.AddChar(0);
    k.AddChar(19);
    // Longer than the clan name field: 300 characters go in and 191 are kept, and the emblem bytes
    // behind the text must still line up.
    k.AddString(std::string(300, 'c'));
    // X9, ignored, X0, X1, X5, X2, X3, X4, X6, X7, X8.
    for (int8_t c : {99, 98, 90, 91, 95, 92, 93, 94, 96, 97, 88})
        k.AddChar(c);
    auto spMessage = RunOne<RvTaskMessage223>(k, 223);
    ASSERT_TRUE(spMessage);
    EXPECT_EQ(spMessage->GetPartnerUnitId(), 912);
    const RvUnitStatus& kStatus = *spMessage->GetUnitData()->m_status;
    EXPECT_EQ(spMessage->GetUnitData()->m_mask, 0x05u);
    EXPECT_STREQ(kStatus.m_name, "Bo");
    EXPECT_EQ(kStatus.m_partnerUnitId, 912);
    EXPECT_EQ(kStatus.m_level, 9);
    EXPECT_EQ(kStatus.m_alignment, 4999);
    EXPECT_EQ(kStatus.m_clanName, std::string(191, 'c'));
    // The byte values encode their targets, so 9x belongs to Xx. X8 is sent as 88 because 98 marks
    // the ignored byte.
    EXPECT_EQ(kStatus.m_markFlags, 99);
    EXPECT_EQ(kStatus.m_emblemLevel, 90);
    EXPECT_EQ((std::vector<int>{kStatus.m_emblemPart1[0], kStatus.m_emblemPart1[1], kStatus.m_emblemPart1[2],
                                kStatus.m_emblemPart1[3]}),
              (std::vector<int>{91, 92, 93, 94}));
    // The first byte of this part, 95, arrives before 92, 93 and 94 of the other part, so filling
    // the parts in plain wire order would fail here.
    EXPECT_EQ((std::vector<int>{kStatus.m_emblemPart2[0], kStatus.m_emblemPart2[1], kStatus.m_emblemPart2[2],
                                kStatus.m_emblemPart2[3]}),
              (std::vector<int>{95, 96, 97, 88}));
    EXPECT_EQ(spMessage->GetUnitData()->m_appearance->m_privilege, 19);
}

TEST_F(RvGameUnitPacketsTest, OwnPartnerLeavesAnEmptySlotEmpty)
{
    KvPacker k = StartPacket(16);
    k.AddInt(913);
    k.AddChar(3);
    k.AddLongLong(444);
    k.AddInt(81);
    for (int16_t s : {300, 100, 290, 90})
        k.AddShort(s);
    k.AddInt(5000);
    k.AddChar(15);
    k.AddShort(10);
    for (int i = 0; i < 24; ++i)
        k.AddShort(static_cast<int16_t>(i));
    k.AddUInt(0);
    // Slot 6 holds a skill id above the signed range.
    for (int i = 0; i < 8; ++i)
        k.AddUInt(i == 3 ? 0xFFFFFFFFu : i == 6 ? 0x80000006u : static_cast<uint32_t>(2000 + i));
    // The reserve and learning lists have counts of their own, unlike the eight active slots
    // above, which are always written in full.
    k.AddUInt(2);
    k.AddUInt(2100);
    k.AddUInt(2101);
    k.AddUInt(1);
    k.AddUInt(2200);
    // The value exceeds 16 bits on purpose: keeping the low half of 0x00012345 gives 0x2345.
    k.AddUInt(0x00012345u);
    k.AddLongLong(21);
    k.AddLongLong(22);
    Placement(k, false);
    k.AddChar(1);
    // Above 0x7FFF, so a signed reading of the command flags would come out negative.
    k.AddUShort(0xBEEF);
    k.AddUChar(4);
    k.AddUShort(800);
    auto spMessage = RunOne<RvTaskMessage224>(k, 224);
    ASSERT_TRUE(spMessage);
    const RvUnitData& kData = *spMessage->GetUnitData();
    EXPECT_EQ(kData.m_mask, 0x33u);
    EXPECT_EQ(kData.m_status->m_kind, 1);
    EXPECT_EQ(kData.m_partnerInfo->m_slot, 3);
    EXPECT_EQ(kData.m_partnerInfo->m_objectId, 444);
    const RvUnitDevilInfo& kDevil = *kData.m_devilInfo;
    EXPECT_EQ(kDevil.m_devilId, 81);
    // Slot 3 was sent as 0xFFFFFFFF and gets no entry, leaving 8 - 1 = 7. The later slots keep
    // their numbers, so slot 7 still holds 2007.
    EXPECT_EQ(kDevil.m_skillSlots.size(), 7u);
    EXPECT_EQ(kDevil.m_skillSlots.count(3), 0u);
    EXPECT_EQ(kDevil.m_skillSlots.at(7), 2007u);
    EXPECT_EQ(kDevil.m_activeSkills.at(2007).m_slotIndex, 7);
    // The slot keeps the wire's unsigned id, read as a value and not only as bits.
    EXPECT_EQ(int64_t{kDevil.m_skillSlots.at(6)}, int64_t{0x80000006LL});
    // Looks the skill up through the id stored in the slot, so both maps must use the same
    // unsigned key.
    EXPECT_EQ(kDevil.m_activeSkills.at(kDevil.m_skillSlots.at(6)).m_slotIndex, 6);
    EXPECT_EQ(kDevil.m_reserveSkills.at(2101).m_slotIndex, 1);
    // The UInt progress is kept as a Short.
    EXPECT_EQ(kDevil.m_learningSkills.at(2200).m_learningProgress, 0x2345);
    EXPECT_EQ(kData.m_serverIds->m_serverIdB, 22);
    EXPECT_EQ(kData.m_partnerInfo->m_commandFlags, 0xBEEF);
    EXPECT_EQ(kData.m_partnerInfo->m_listByte, 4);
    EXPECT_EQ(kDevil.m_bond, 800);
    EXPECT_EQ(spMessage->GetDirection(), 0.5f);
}

// Packet 93 with its entries' slots, then the capacity (none when the result is negative).
KvPacker DevilList(int32_t iResult, const std::vector<int8_t>& kSlots, uint8_t ucCapacity)
{
    KvPacker k = StartPacket(93);
    k.AddChar(1);
    k.AddInt(iResult);
    // With a negative result the packet stops here, so neither the entries nor the capacity
    // argument are written.
    if (iResult < 0)
        return k;
    k.AddInt(7200);
    k.AddInt(static_cast<int32_t>(kSlots.size()));
    // Numbers the entries by wire position, which tells them apart whatever their slot: the second
    // one has object id 101 and devil id 81.
    int iOrder = 0;
    for (int8_t cSlot : kSlots) {
        k.AddChar(cSlot);
        k.AddLongLong(100 + iOrder);
        k.AddUInt(static_cast<uint32_t>(80 + iOrder));
        for (int16_t s : {100, 50, 90, 40})
            k.AddShort(s);
        k.AddChar(10);
        // The effects in this list are bare ids without duration or level, so both are expected to
        // read 0.
        k.AddInt(2);
        k.AddUInt(41);
        k.AddUInt(42);
        ++iOrder;
    }
    k.AddUChar(ucCapacity);
    return k;
}

TEST_F(RvGameUnitPacketsTest, DevilListCapacityAndResults)
{
    struct Case
    {
        int32_t iResult;
        uint8_t ucCapacity;
        uint8_t ucExpected;
        size_t stDevils;
    };
    // Capacities 6 and 10 come through, while 5 and 11, just outside them, give 6. In the last row
    // the 10 is never sent because the result is negative, so 6 is what the message reports
    // without a capacity byte.
    const Case akCases[] = {{0, 6, 6, 2}, {0, 10, 10, 2}, {0, 11, 6, 2}, {0, 5, 6, 2}, {-1, 10, 6, 0}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.iResult << " " << int(kCase.ucCapacity));
        auto spMessage = RunOne<RvTaskMessage230>(DevilList(kCase.iResult, {2, 5}, kCase.ucCapacity), 230);
        ASSERT_TRUE(spMessage);
        EXPECT_EQ(spMessage->GetUpdateFlag(), 0);
        EXPECT_EQ(spMessage->GetListKind(), 1);
        EXPECT_EQ(spMessage->GetResult(), kCase.iResult);
        EXPECT_EQ(spMessage->GetCapacity(), kCase.ucExpected);
        ASSERT_EQ(spMessage->GetDevils().size(), kCase.stDevils);
        // A negative result leaves the devil map empty, and at(5) below would throw.
        if (!kCase.stDevils)
            continue;
        EXPECT_EQ(spMessage->GetBankSeconds(), 7200);
        const RvUnitData& kDevil = *spMessage->GetDevils().at(5);
        // 0x31 is 0x20 + 0x10 + 0x01, for partner info, devil info and status; the server id bit
        // 0x02 seen in packet 16 is not set.
        EXPECT_EQ(kDevil.m_mask, 0x31u);
        EXPECT_EQ(kDevil.m_partnerInfo->m_objectId, 101);
        EXPECT_EQ(kDevil.m_devilInfo->m_devilId, 81);
        EXPECT_EQ(kDevil.m_status->m_mp, 40);
        ASSERT_EQ(kDevil.m_status->m_statusEffects.size(), 2u);
        EXPECT_EQ(kDevil.m_status->m_statusEffects.at(42).m_duration, 0);
        EXPECT_EQ(kDevil.m_status->m_statusEffects.at(42).m_level, 0);
    }
    // A slot given twice keeps the later entry.
    auto spMessage = RunOne<RvTaskMessage230>(DevilList(0, {4, 4}, 6), 230);
    ASSERT_TRUE(spMessage);
    ASSERT_EQ(spMessage->GetDevils().size(), 1u);
    // Both entries name slot 4. The first has object id 100 and the second 101, so 101 identifies
    // the survivor.
    EXPECT_EQ(spMessage->GetDevils().at(4)->m_partnerInfo->m_objectId, 101);
}

TEST_F(RvGameUnitPacketsTest, OneDevilDropsSkippedIdsAndSlotsPastEight)
{
    KvPacker k = StartPacket(95);
    k.AddChar(0);
    k.AddChar(6);
    k.AddLongLong(55);
    k.AddUInt(83);
    for (int16_t s : {100, 50, 90, 40})
        k.AddShort(s);
    k.AddInt(777);
    k.AddChar(12);
    for (int i = 0; i < 24; ++i)
        k.AddShort(static_cast<int16_t>(i));
    // The active skills are counted here, and the ten sent are more than the eight slots. The
    // surplus must still be read, or the lists after it would start too early.
    k.AddInt(10);
    for (int i = 0; i < 10; ++i)
        k.AddUInt(i == 1 ? 0xFFFFFFFFu : static_cast<uint32_t>(3000 + i));
    k.AddInt(2);
    k.AddUInt(0xFFFFFFFFu);
    k.AddUInt(3100);
    k.AddInt(2);
    // An empty learning entry carries no progress Short.
    k.AddUInt(0xFFFFFFFFu);
    k.AddUInt(3200);
    // The progress of 3200 alone. Packet 16 sends this value as a UInt, so the two layouts cannot
    // share one reader unchanged.
    k.AddShort(-2);
    k.AddUShort(9);
    k.AddUChar(8);
    k.AddUShort(7);
    auto spMessage = RunOne<RvTaskMessage231>(k, 231);
    ASSERT_TRUE(spMessage);
    EXPECT_EQ(spMessage->GetListKind(), 0);
    const RvUnitData& kData = *spMessage->GetUnitData();
    const RvUnitDevilInfo& kDevil = *kData.m_devilInfo;
    EXPECT_EQ(kData.m_partnerInfo->m_slot, 6);
    EXPECT_EQ(kData.m_status->m_exp, 777);
    // Of ten ids, index 1 is empty and indices 8 and 9 are past the last slot, which leaves 10 - 1
    // - 2 = 7.
    EXPECT_EQ(kDevil.m_skillSlots.size(), 7u);
    EXPECT_EQ(kDevil.m_skillSlots.count(1), 0u);
    EXPECT_EQ(kDevil.m_skillSlots.at(7), 3007u);
    EXPECT_EQ(kDevil.m_activeSkills.count(3008), 0u);
    ASSERT_EQ(kDevil.m_reserveSkills.size(), 1u);
    // The skipped first entry still counts as a position, so 3100 has index 1 rather than 0.
    EXPECT_EQ(kDevil.m_reserveSkills.at(3100).m_slotIndex, 1);
    ASSERT_EQ(kDevil.m_learningSkills.size(), 1u);
    EXPECT_EQ(kDevil.m_learningSkills.at(3200).m_learningProgress, -2);
    EXPECT_EQ(kDevil.m_learningSkills.at(3200).m_slotIndex, 1);
    EXPECT_EQ(kData.m_partnerInfo->m_commandFlags, 9);
    EXPECT_EQ(kData.m_partnerInfo->m_listByte, 8);
    EXPECT_EQ(kDevil.m_bond, 7);
}

TEST_F(RvGameUnitPacketsTest, PartnerSummonSplitsTheObjectIdIntoHalves)
{
    KvPacker k = StartPacket(96);
    // The low half 0x00000003 becomes the first parameter, 3, and the high half 0xFFFFFFFE becomes
    // the second, -2 as a signed int. The cast is there because the literal exceeds the signed
    // 64-bit range.
    k.AddLongLong(static_cast<int64_t>(0xFFFFFFFE00000003ULL));
    m_pkProbe->m_kMessages.clear();
    ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(k)));
    ASSERT_EQ(1, m_pkProbe->Count(235));
    EXPECT_EQ(m_pkProbe->Of(235)[0]->GetParam1(), 3);
    EXPECT_EQ(m_pkProbe->Of(235)[0]->GetParam2(), -2);
}

TEST_F(RvGameUnitPacketsTest, HugeCountsOfTheFullRecordsEndWithThePacket)
{
    for (uint32_t uiCount : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(uiCount);
        // A list packet whose count says more than it holds.
        KvPacker kHuge = StartPacket(93);
        kHuge.AddChar(1);
        kHuge.AddInt(0);
        kHuge.AddInt(7200);
        kHuge.AddInt(static_cast<int32_t>(uiCount));
        // A single byte remains after the count, too little for an entry that starts with a slot
        // byte and a 64-bit id, so no devil may be created.
        kHuge.AddUChar(8);
        auto spMessage = RunOne<RvTaskMessage230>(kHuge, 230);
        ASSERT_TRUE(spMessage);
        EXPECT_TRUE(spMessage->GetDevils().empty());
        // Packet 16's second list with a huge count takes the one id there is.
        KvPacker k16 = StartPacket(16);
        k16.AddInt(1);
        k16.AddChar(0);
        k16.AddLongLong(0);
        k16.AddInt(0);
        for (int i = 0; i < 4; ++i)
            k16.AddShort(0);
        k16.AddInt(0);
        k16.AddChar(0);
        k16.AddShort(0);
        for (int i = 0; i < 24; ++i)
            k16.AddShort(0);
        k16.AddUInt(0);
        // All eight active slots are sent as empty, which keeps them out of the way of the reserve
        // list tested here.
        for (int i = 0; i < 8; ++i)
            k16.AddUInt(0xFFFFFFFFu);
        k16.AddUInt(uiCount);
        // The packet ends after this id, before the learning list and the placement. The handler
        // must still post its message, holding this one reserve skill.
        k16.AddUInt(2100);
        auto sp224 = RunOne<RvTaskMessage224>(k16, 224);
        ASSERT_TRUE(sp224);
        EXPECT_EQ(sp224->GetUnitData()->m_devilInfo->m_reserveSkills.size(), 1u);
    }
}

} // namespace rvgameunitpackets_test
