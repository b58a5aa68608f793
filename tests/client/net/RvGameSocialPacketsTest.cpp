/*
 * Checks the clan, friend, party, mail and quest packets in both directions. An incoming packet is
 * built field by field, run through the fixture and compared with the one message it should post;
 * many cases leave extra bytes behind a zero count, an empty mask or a failed result to show that
 * the reader stops there. Outgoing messages are sent by a connected fixture and compared with the
 * expected bytes in hex. Masks, counts and results decide which fields follow, so the fields a
 * test adds after one of these have to agree with it.
 */
#include "client/app/RvTaskMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/net/RvGameSocialPackets.h"
#include "tests/client/net/RvSocialProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rvsocialpackets_test {

using kvnet_test::StartPacket;
using rvsocial_test::SocialFixture;
using rvsocial_test::Squeeze;

// Adds nothing to SocialFixture; it only gives these tests their own suite name.
class RvGameSocialPacketsTest : public SocialFixture
{
};

TEST_F(RvGameSocialPacketsTest, ClanInformationFillsItsGroupsInWireOrder)
{
    KvPacker k = StartPacket(337);
    k.AddInt(70);
    k.AddString("Clan");
    // 12 is the clan's member count, while the Char 2 after it says how many member ids follow.
    // The two are independent, and only the second controls the reading.
    k.AddUInt(12);
    k.AddChar(2);
    k.AddInt(501);
    k.AddInt(502);
    k.AddChar(-3);
    // The bytes do not arrive part by part: byte 1 opens part 1, byte 2 opens part 2, then 3 to 5
    // complete part 1 and 6 to 8 complete part 2. Numbering them 1 to 8 makes each one's
    // destination visible.
    for (uint8_t uc = 1; uc <= 8; ++uc)
        k.AddUChar(uc);
    const uint8_t aucData[3] = {0xAA, 0xBB, 0xCC};
    k.AddVariable(aucData, 3);
    auto sp504 = One<RvTaskMessage504>(k);
    ASSERT_TRUE(sp504);
    EXPECT_EQ(70, sp504->m_clanId);
    EXPECT_EQ("Clan", sp504->m_clanName);
    EXPECT_EQ(12u, sp504->m_memberCount);
    EXPECT_EQ((std::vector<int32_t>{501, 502}), sp504->m_memberIds);
    EXPECT_EQ(-3, sp504->m_emblemLevel);
    EXPECT_EQ((std::vector<uint8_t>{1, 3, 4, 5}), std::vector<uint8_t>(sp504->m_emblemPart1, sp504->m_emblemPart1 + 4));
    EXPECT_EQ((std::vector<uint8_t>{2, 6, 7, 8}), std::vector<uint8_t>(sp504->m_emblemPart2, sp504->m_emblemPart2 + 4));
    EXPECT_EQ(0xBB, sp504->m_emblemBits[1]);
    // Only three bytes were sent, so index 3 must still hold the zero it started with.
    EXPECT_EQ(0, sp504->m_emblemBits[3]);

    // The emblem of 483 and 485 travels in the same order.
    KvPacker k483 = StartPacket(483);
    k483.AddInt(9);
    // This message has one array of eight instead of two parts, but the rearrangement is the same:
    // wire bytes 1, 3, 4, 5 fill the first half and 2, 6, 7, 8 the second.
    for (uint8_t uc = 1; uc <= 8; ++uc)
        k483.AddUChar(uc);
    auto sp509 = One<RvTaskMessage509>(k483);
    ASSERT_TRUE(sp509);
    EXPECT_EQ((std::vector<uint8_t>{1, 3, 4, 5, 2, 6, 7, 8}),
              std::vector<uint8_t>(sp509->m_emblem, sp509->m_emblem + 8));
}

TEST_F(RvGameSocialPacketsTest, ClanMembersAndTheirChanges)
{
    // A member list of n <= 0 reads no member.
    for (int8_t cCount : {0, -1}) {
        KvPacker k = StartPacket(339);
        k.AddInt(70);
        k.AddChar(cCount);
        // An id with no member behind it. A reader that took -1 as a large unsigned count would
        // try to read a member from it.
        k.AddInt(501);
        auto sp505 = One<RvTaskMessage505>(k);
        ASSERT_TRUE(sp505);
        EXPECT_TRUE(sp505->m_records.empty());
    }
    KvPacker k339 = StartPacket(339);
    k339.AddInt(70);
    k339.AddChar(1);
    k339.AddInt(501);
    k339.AddString("Aki");
    k339.AddString("long");
    k339.AddUChar(2);
    // This 5 is kept as 1 in m_valueA: the field is reduced to a flag, unlike the state after it,
    // which keeps its number.
    k339.AddChar(5);
    k339.AddChar(3);
    k339.AddChar(0);
    k339.AddChar(-2);
    k339.AddUInt(301);
    k339.AddInt(-9);
    k339.AddChar(-4);
    k339.AddInt(44);
    auto sp505 = One<RvTaskMessage505>(k339);
    ASSERT_TRUE(sp505);
    ASSERT_EQ(1u, sp505->m_records.size());
    const RvClanMemberRecord& kMember = sp505->m_records[0];
    EXPECT_EQ(501, kMember.m_memberId);
    EXPECT_EQ("long", kMember.m_comment);
    EXPECT_EQ(2, kMember.m_role);
    EXPECT_EQ(1, kMember.m_valueA);
    EXPECT_EQ(3, kMember.m_state);
    EXPECT_EQ(0, kMember.m_valueB);
    EXPECT_EQ(-2, kMember.m_worldId);
    EXPECT_EQ(301, kMember.m_zoneId);
    EXPECT_EQ(-9, kMember.m_value);
    EXPECT_EQ(-4, kMember.m_value2);
    EXPECT_EQ(44, kMember.m_value3);
    // Not part of the packet; the reader sets it on a member that came with the full list.
    EXPECT_EQ(1, kMember.m_detailsFlag);

    // Mask 0: a record holding only the member id.
    KvPacker k341 = StartPacket(341);
    k341.AddInt(70);
    k341.AddInt(502);
    k341.AddChar(0);
    // With no mask bit set this Int must stay unread. It would otherwise turn up in one of the
    // fields checked below.
    k341.AddInt(1234);
    auto sp506 = One<RvTaskMessage506>(k341);
    ASSERT_TRUE(sp506);
    EXPECT_EQ(502, sp506->m_record.m_memberId);
    EXPECT_EQ(0, sp506->m_record.m_value3);
    EXPECT_EQ(0, sp506->m_record.m_zoneId);
    // Every bit: the fields in bit order, values 2 and 3 by bits 32 and 16.
    KvPacker kAll = StartPacket(341);
    kAll.AddInt(70);
    kAll.AddInt(502);
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, so six fields follow. The last two are sent with their own
    // bit as the value, 16 and 32, which shows that bit 16 fills value 3 and bit 32 fills value 2.
    kAll.AddChar(63);
    kAll.AddChar(3);
    kAll.AddUInt(302);
    kAll.AddChar(4);
    kAll.AddString("c");
    kAll.AddInt(16);
    kAll.AddChar(32);
    auto spAll = One<RvTaskMessage506>(kAll);
    ASSERT_TRUE(spAll);
    EXPECT_EQ(3, spAll->m_record.m_state);
    EXPECT_EQ(302, spAll->m_record.m_zoneId);
    EXPECT_EQ(4, spAll->m_record.m_worldId);
    EXPECT_EQ("c", spAll->m_record.m_comment);
    EXPECT_EQ(16, spAll->m_record.m_value3);
    EXPECT_EQ(32, spAll->m_record.m_value2);

    // A new member: value -1, position 0, both flags 1.
    KvPacker k319 = StartPacket(319);
    k319.AddInt(70);
    k319.AddInt(503);
    k319.AddString("Bo");
    k319.AddChar(-1);
    k319.AddUInt(305);
    k319.AddChar(3);
    auto sp493 = One<RvTaskMessage493>(k319);
    ASSERT_TRUE(sp493);
    // The packet has no such value. Compare the member list above, where the value is read from
    // the packet; here the reader has to supply it.
    EXPECT_EQ(-1, sp493->m_record.m_value);
    EXPECT_EQ(-1, sp493->m_record.m_worldId);
    EXPECT_EQ(305, sp493->m_record.m_zoneId);
    EXPECT_EQ(3, sp493->m_record.m_state);
    EXPECT_EQ(1, sp493->m_record.m_valueA);
    EXPECT_EQ(1, sp493->m_record.m_valueB);

    // 321's first Char never reaches the message.
    KvPacker k321 = StartPacket(321);
    k321.AddInt(7);
    k321.AddChar(5);
    k321.AddChar(9);
    auto kPosted = Run(k321);
    ASSERT_EQ(1u, kPosted.size());
    EXPECT_EQ(494u, kPosted[0]->GetCode());
    // The 9 is the second Char. Finding 5 here would mean that the first Char had not been
    // skipped.
    EXPECT_EQ(9, kPosted[0]->GetParam2());
}

TEST_F(RvGameSocialPacketsTest, NoticesOfTheClanEmblemDetailsPrizesAndQuakes)
{
    KvPacker k485 = StartPacket(485);
    k485.AddInt(70);
    k485.AddChar(0);
    auto sp511 = One<RvTaskMessage511>(k485);
    ASSERT_TRUE(sp511);
    EXPECT_TRUE(sp511->m_setBits.empty());
    EXPECT_TRUE(sp511->m_clearBits.empty());
    EXPECT_EQ(0, sp511->m_emblem[7]);
    // With mask 0 the clan byte keeps 255, while the emblem stays all zero. A real clan byte
    // therefore cannot be told from "not sent" by testing for 0.
    EXPECT_EQ(255, sp511->m_clanByte);
    KvPacker kBits = StartPacket(485);
    kBits.AddInt(70);
    kBits.AddChar(2 | 8);
    // Two counted lists follow: 2 entries, 255 and 0, then 1 entry, 200. They keep their packet
    // order, and an entry of 0 is ordinary data and ends nothing.
    kBits.AddUChar(2);
    kBits.AddUChar(255);
    kBits.AddUChar(0);
    kBits.AddUChar(1);
    kBits.AddUChar(200);
    kBits.AddChar(-5);
    auto spBits = One<RvTaskMessage511>(kBits);
    ASSERT_TRUE(spBits);
    EXPECT_EQ((std::vector<uint8_t>{255, 0}), spBits->m_setBits);
    EXPECT_EQ((std::vector<uint8_t>{200}), spBits->m_clearBits);
    // The Char -5 is kept as an unsigned byte: 256 - 5 = 251.
    EXPECT_EQ(251, spBits->m_clanByte);

    // 522: bit 14 is not read; mask 0 gives no details.
    for (uint16_t usMask : {uint16_t{0x4001}, uint16_t{0}}) {
        KvPacker k = StartPacket(522);
        k.AddInt(9);
        k.AddUShort(usMask);
        // One detail takes nine bytes: two Shorts and five UChars. The packet always holds exactly
        // one, so the mask alone decides whether it is read.
        k.AddShort(-1);
        k.AddShort(2);
        for (uint8_t uc : {1, 2, 3, 4, 5})
            k.AddUChar(uc);
        auto sp290 = One<RvTaskMessage290>(k);
        ASSERT_TRUE(sp290);
        // The mask is stored as received, bit 14 included, although that bit brings no detail. The
        // number of set bits in it can therefore be larger than the list of details.
        EXPECT_EQ(usMask, sp290->m_slotMask);
        ASSERT_EQ(usMask ? 1u : 0u, sp290->m_details.size());
        if (usMask) {
            EXPECT_EQ(0, sp290->m_details[0].m_slot);
            EXPECT_EQ(-1, sp290->m_details[0].m_enchantIds[0]);
            EXPECT_EQ(5, sp290->m_details[0].m_values[4]);
        }
    }

    // A mask naming more slots than the packet holds: only the details that are there.
    KvPacker kShort = StartPacket(522);
    kShort.AddInt(9);
    // Bits 1 and 2 ask for slots 1 and 2, but only nine bytes follow. Slot 1 gets its detail, and
    // slot 2 gets no entry at all, not one filled with zeros.
    kShort.AddUShort(0x0006);
    kShort.AddShort(3);
    kShort.AddShort(4);
    for (uint8_t uc : {1, 2, 3, 4, 5})
        kShort.AddUChar(uc);
    auto spShort = One<RvTaskMessage290>(kShort);
    ASSERT_TRUE(spShort);
    ASSERT_EQ(1u, spShort->m_details.size());
    EXPECT_EQ(1, spShort->m_details[0].m_slot);

    // 534 with count 0: an empty list.
    KvPacker k534 = StartPacket(534);
    k534.AddUChar(0);
    k534.AddUChar(0);
    // Stays unread because the count before it is 0.
    k534.AddInt(1);
    auto sp412 = One<RvTaskMessage412>(k534);
    ASSERT_TRUE(sp412);
    EXPECT_TRUE(sp412->m_values.empty());

    // 533: first key -1 gives an empty map; a repeated key keeps the later entry; a cut after
    // an entry keeps what was read.
    KvPacker kNone = StartPacket(533);
    kNone.AddInt(4);
    // The key -1 is the end mark. It comes right after the leading Int, so no entry is started.
    kNone.AddInt(-1);
    auto spNone = One<RvTaskMessage334>(kNone);
    ASSERT_TRUE(spNone);
    EXPECT_TRUE(spNone->m_entries.empty());
    KvPacker k533 = StartPacket(533);
    k533.AddInt(4);
    // Both rounds use the key 10 and differ only in the flag. The second sends 2, so a false flag
    // below shows that the later entry won; had the first been kept, the flag would be true.
    for (int8_t cFlag : {1, 2}) {
        k533.AddInt(10);
        // The whole text has to be consumed even though 191 characters are kept, or the fields
        // after it would be read from the middle of the text.
        k533.AddString(std::string(300, 'p'));
        k533.AddChar(-1);
        k533.AddInt(20);
        k533.AddChar(cFlag);
        k533.AddChar(3);
        k533.AddUInt(40);
    }
    auto sp334 = One<RvTaskMessage334>(k533);
    ASSERT_TRUE(sp334);
    ASSERT_EQ(1u, sp334->m_entries.size());
    EXPECT_EQ(std::string(191, 'p'), sp334->m_entries.at(10).m_text);
    EXPECT_FALSE(sp334->m_entries.at(10).m_flag); // only 1 is true
    EXPECT_EQ(40u, sp334->m_entries.at(10).m_value4);

    // 458: with a non-zero result the last three values are -1; the name keeps 31 characters.
    for (int32_t iResult : {0, 4}) {
        KvPacker k = StartPacket(458);
        k.AddString(std::string(40, 'n'));
        // The result decides whether the three values below are used. They are in the packet in
        // both rounds, so the -1 for result 4 shows that they are ignored and not merely absent.
        k.AddInt(iResult);
        k.AddInt(5);
        k.AddInt(6);
        k.AddChar(7);
        auto sp441 = One<RvTaskMessage441>(k);
        ASSERT_TRUE(sp441);
        EXPECT_EQ(std::string(31, 'n'), sp441->m_name);
        EXPECT_EQ(iResult ? -1 : 5, sp441->m_value1);
        EXPECT_EQ(iResult ? -1 : 6, sp441->m_value2);
        EXPECT_EQ(iResult ? -1 : 7, sp441->m_value3);
    }
}

TEST_F(RvGameSocialPacketsTest, FriendsAndParty)
{
    // 199 with mask 0: five bytes, a record with only the friend id.
    KvPacker k199 = StartPacket(199);
    k199.AddInt(88);
    k199.AddChar(0);
    // Four bytes of header, for size and id, plus the Int and the Char of the mask.
    EXPECT_EQ(4 + 5, k199.GetSize());
    auto sp345 = One<RvTaskMessage345>(k199);
    ASSERT_TRUE(sp345);
    EXPECT_EQ(88, sp345->m_record.m_friendId);
    EXPECT_EQ(0, sp345->m_record.m_state);
    EXPECT_TRUE(sp345->m_record.m_comment.empty());
    KvPacker kAll = StartPacket(199);
    kAll.AddInt(88);
    // 31 sets all five bits: state, zone, world, comment, and a last group of five bytes. That
    // last group fills the four values and the signed value 5.
    kAll.AddChar(31);
    kAll.AddChar(3);
    kAll.AddInt(301);
    kAll.AddChar(-2);
    kAll.AddString("hey");
    for (uint8_t uc : {1, 2, 3, 4})
        kAll.AddUChar(uc);
    kAll.AddChar(-5); // byte G is signed
    auto spAll = One<RvTaskMessage345>(kAll);
    ASSERT_TRUE(spAll);
    EXPECT_EQ(31, spAll->m_mask);
    EXPECT_EQ(3, spAll->m_record.m_state);
    EXPECT_EQ(301, spAll->m_record.m_zoneId);
    EXPECT_EQ(-2, spAll->m_record.m_worldId);
    EXPECT_EQ("hey", spAll->m_record.m_comment);
    EXPECT_EQ(4, spAll->m_record.m_values[3]);
    EXPECT_EQ(-5, spAll->m_record.m_value5);

    // 197: k = 0 posts 344; k = 1 a friend with int A -1; k = 2 consumes its byte, posts nothing.
    KvPacker k0 = StartPacket(197);
    k0.AddChar(0);
    k0.AddInt(77);
    auto kPosted = Run(k0);
    ASSERT_EQ(1u, kPosted.size());
    EXPECT_EQ(344u, kPosted[0]->GetCode());
    // The byte 0 selects this short form, in which the one Int left becomes parameter 1.
    EXPECT_EQ(77, kPosted[0]->GetParam1());
    KvPacker k1 = StartPacket(197);
    k1.AddChar(1);
    k1.AddInt(88);
    k1.AddString("Aki");
    // In this packet the five bytes come right after the name and before the state, whereas 199
    // sends them last. The two readers fill the same record but cannot share one field order.
    for (uint8_t uc : {1, 2, 3, 4})
        k1.AddUChar(uc);
    k1.AddChar(-3);
    k1.AddChar(3);
    k1.AddInt(301);
    k1.AddChar(2);
    k1.AddString("hi");
    auto sp341 = One<RvTaskMessage341>(k1);
    ASSERT_TRUE(sp341);
    EXPECT_EQ(0, sp341->m_count);
    // The packet carries no order index, so -1 marks a friend that has no place in the list yet.
    EXPECT_EQ(-1, sp341->m_record.m_orderIndex);
    EXPECT_EQ(88, sp341->m_record.m_friendId);
    EXPECT_EQ("Aki", sp341->m_record.m_name);
    EXPECT_EQ(-3, sp341->m_record.m_value5);
    EXPECT_EQ(3, sp341->m_record.m_state);
    EXPECT_EQ(301, sp341->m_record.m_zoneId);
    EXPECT_EQ(2, sp341->m_record.m_worldId);
    EXPECT_EQ("hi", sp341->m_record.m_comment);
    KvPacker k2 = StartPacket(197);
    k2.AddChar(2);
    k2.AddInt(77);
    EXPECT_TRUE(Run(k2).empty());

    // 215: the pairs second member first; a count <= 0 gives an empty status set.
    for (int8_t cCount : {2, 0, -1}) {
        KvPacker k = StartPacket(215);
        k.AddInt(5001);
        k.AddString("Bo");
        k.AddChar(1);
        k.AddUChar(7);
        for (uint16_t us : {100, 200, 30, 40})
            k.AddUShort(us);
        k.AddChar(cCount);
        // The id 801 appears twice, so the count 2 still yields a single entry. With a count of 0
        // or -1 the two Ints remain in the packet behind the member's data, which is why this loop
        // checks nothing about the partner.
        for (int32_t iId : {801, 801})
            k.AddInt(iId);
        auto sp361 = One<RvTaskMessage361>(k);
        ASSERT_TRUE(sp361);
        const RvPartyMemberRecord& kMember = sp361->m_record;
        EXPECT_EQ(5001, kMember.m_unitId);
        EXPECT_EQ(1, kMember.m_leaderFlag);
        // The four UShorts arrive as current HP, maximum HP, current MP and maximum MP.
        EXPECT_EQ(100, kMember.m_hp);
        EXPECT_EQ(200, kMember.m_maxHp);
        EXPECT_EQ(30, kMember.m_mp);
        EXPECT_EQ(40, kMember.m_maxMp);
        EXPECT_EQ(cCount > 0 ? 1u : 0u, kMember.m_statusEffects.size());
    }
    KvPacker k215 = StartPacket(215);
    k215.AddInt(5001);
    k215.AddString("Bo");
    k215.AddChar(0);
    k215.AddUChar(7);
    for (uint16_t us : {100, 200, 30, 40})
        k215.AddUShort(us);
    k215.AddChar(1);
    k215.AddInt(801);
    k215.AddInt(5002);
    // All bits set must come back as the same unsigned number; passing it through a signed or
    // narrower field would change it.
    k215.AddUInt(0xFFFFFFFFu);
    k215.AddUShort(50);
    k215.AddUShort(60);
    k215.AddInt(301);
    for (uint8_t uc : {1, 2, 3, 4})
        k215.AddUChar(uc);
    k215.AddChar(-1);
    auto sp361 = One<RvTaskMessage361>(k215);
    ASSERT_TRUE(sp361);
    const RvPartyMemberRecord& kMember = sp361->m_record;
    EXPECT_EQ(1u, kMember.m_statusEffects.count(801));
    // The packet names only the effect's id. The array stored under that id starts at zero.
    EXPECT_EQ(0, kMember.m_statusEffects.at(801)[5]);
    EXPECT_EQ(5002, kMember.m_partnerUnitId);
    EXPECT_EQ(0xFFFFFFFFu, kMember.m_partnerDevilId);
    EXPECT_EQ(50, kMember.m_partnerHp);
    EXPECT_EQ(60, kMember.m_partnerMaxHp);
    EXPECT_EQ(301, kMember.m_zoneId);
    EXPECT_EQ(4, kMember.m_partnerValues[3]);
    EXPECT_EQ(-1, kMember.m_partnerValue4);
    // Only the zone id 301 is sent, so the name has to be looked up elsewhere.
    EXPECT_TRUE(kMember.m_zoneName.empty());

    for (int8_t cCount : {0, -1}) {
        KvPacker k = StartPacket(231);
        k.AddInt(5001);
        k.AddChar(-4);
        for (uint16_t us : {1, 2, 3, 4})
            k.AddUShort(us);
        k.AddChar(cCount);
        // Left over behind a count of 0 or -1. If it were read, the effect set below would not be
        // empty.
        k.AddInt(801);
        auto sp371 = One<RvTaskMessage371>(k);
        ASSERT_TRUE(sp371);
        EXPECT_EQ(5001, sp371->GetParam1()); // the party information looks the member up by it
        EXPECT_EQ(-4, sp371->m_value);
        EXPECT_EQ(1, sp371->m_hp);
        EXPECT_EQ(2, sp371->m_maxHp);
        EXPECT_EQ(4, sp371->m_maxMp);
        EXPECT_TRUE(sp371->m_statusEffects.empty());
    }

    // 232, a member's partner: the member's unit id is the parameter as well.
    KvPacker k232 = StartPacket(232);
    k232.AddInt(5001);
    k232.AddInt(7002);
    k232.AddUInt(33);
    k232.AddUShort(40);
    k232.AddUShort(90);
    auto sp372 = One<RvTaskMessage372>(k232);
    ASSERT_TRUE(sp372);
    EXPECT_EQ(5001, sp372->GetParam1());
    // The remaining fields are numbered from 1 in wire order: partner unit id, UInt, current HP
    // and maximum HP.
    EXPECT_EQ(7002, sp372->Get<1>());
    EXPECT_EQ(33u, sp372->Get<2>());
    EXPECT_EQ(40, sp372->Get<3>());
    EXPECT_EQ(90, sp372->Get<4>());
}

TEST_F(RvGameSocialPacketsTest, MailShortcutsEventsAndQuests)
{
    // 161 with a non-zero result is two Ints long.
    KvPacker k161 = StartPacket(161);
    k161.AddInt(3);
    k161.AddInt(2);
    // These fields follow a result of 2 and must not be read, so the message keeps 0 and an empty
    // text.
    k161.AddChar(9);
    k161.AddString("title");
    auto sp439 = One<RvTaskMessage439>(k161);
    ASSERT_TRUE(sp439);
    EXPECT_EQ(0, sp439->m_value);
    EXPECT_TRUE(sp439->m_text1.empty());
    KvPacker kMail = StartPacket(161);
    kMail.AddInt(3);
    kMail.AddInt(0);
    kMail.AddChar(9);
    // Both texts are longer than what is kept, 194 of 300 and 602 of 700. The second can only be
    // right if the first was consumed to its end.
    kMail.AddString(std::string(300, 'a'));
    kMail.AddString(std::string(700, 'b'));
    auto spMail = One<RvTaskMessage439>(kMail);
    ASSERT_TRUE(spMail);
    EXPECT_EQ(std::string(194, 'a'), spMail->m_text1);
    EXPECT_EQ(std::string(602, 'b'), spMail->m_text2);

    // 163 with a non-zero result: no slots, the result's low byte.
    KvPacker k163 = StartPacket(163);
    k163.AddChar(4);
    // 0x1FF is 511, and the message keeps 0xFF, that is 255. The reader judges the result by the
    // full Int and stores just one byte of it.
    k163.AddInt(0x1FF);
    k163.AddChar(1);
    k163.AddLongLong(5);
    auto sp275 = One<RvTaskMessage275>(k163);
    ASSERT_TRUE(sp275);
    EXPECT_EQ(4, sp275->m_page);
    EXPECT_EQ(0xFF, sp275->m_result);
    EXPECT_EQ(0, sp275->m_slots[0].m_kind);
    EXPECT_EQ(0, sp275->m_slots[0].m_value);

    // 185 keeps the whole 32-byte flag set (its last byte too), no more.
    for (int iLength : {40, 32, 10}) {
        // 40 bytes are more than the set holds, 32 fill it exactly, and 10 leave bytes 10 to 31 at
        // zero. The filler 0xEE cannot be mistaken for that zero.
        std::vector<uint8_t> kBytes(static_cast<size_t>(iLength), 0xEE);
        KvPacker k = StartPacket(185);
        k.AddVariable(kBytes.data(), static_cast<uint16_t>(kBytes.size()));
        auto sp404 = One<RvTaskMessage404>(k);
        ASSERT_TRUE(sp404);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(i < std::min(iLength, 32) ? 0xEE : 0, sp404->m_flags[i]) << iLength << " at " << i;
    }

    // 172 with n <= 0: no pairs.
    for (int32_t iCount : {0, -1}) {
        KvPacker k = StartPacket(172);
        k.AddInt(5001);
        k.AddInt(2);
        k.AddInt(iCount);
        // One complete pair lies ready behind the count, so a reader that handled -1 as "at least
        // one" would return it.
        k.AddInt(1);
        k.AddInt(2);
        auto sp401 = One<RvTaskMessage401>(k);
        ASSERT_TRUE(sp401);
        EXPECT_TRUE(sp401->m_pairs.empty());
    }

    // 269, 273 and 274 with a negative count: empty; 273 keeps a repeated id once.
    for (uint16_t usId : {269, 273, 274}) {
        KvPacker k = StartPacket(usId);
        k.AddChar(-1);
        k.AddShort(1);
        auto kPosted = Run(k);
        ASSERT_EQ(1u, kPosted.size());
        // Each of the three ids posts its own message type, so the casts pick the member to check;
        // 274 reaches the last branch. A further id in the list would need its own branch, since
        // that last cast does not test the type.
        if (auto* pk415 = dynamic_cast<RvTaskMessage415*>(kPosted[0].get()))
            EXPECT_TRUE(pk415->m_records.empty());
        else if (auto* pk419 = dynamic_cast<RvTaskMessage419*>(kPosted[0].get()))
            EXPECT_TRUE(pk419->m_ids.empty());
        else
            EXPECT_TRUE(static_cast<RvTaskMessage420&>(*kPosted[0]).m_ids.empty());
    }
    KvPacker k273 = StartPacket(273);
    k273.AddChar(3);
    for (int16_t s : {7, -2, 7})
        k273.AddShort(s);
    auto sp419 = One<RvTaskMessage419>(k273);
    ASSERT_TRUE(sp419);
    // The set sorts by signed value, so -2 comes before 7, and the second 7 adds nothing.
    EXPECT_EQ((std::set<int16_t>{-2, 7}), sp419->m_ids);
    KvPacker k269 = StartPacket(269);
    k269.AddChar(1);
    k269.AddShort(12);
    k269.AddChar(-3);
    for (int i = 0; i < 8; ++i)
        k269.AddInt(100 + i);
    auto sp415 = One<RvTaskMessage415>(k269);
    ASSERT_TRUE(sp415);
    ASSERT_EQ(1u, sp415->m_records.size());
    EXPECT_EQ(12, sp415->m_records[0].m_id);
    // The record is an id, a Char and eight Ints, here 100 to 107, so the last value shows that
    // all eight were read in step.
    EXPECT_EQ(107, sp415->m_records[0].m_values[7]);
    EXPECT_EQ(0, sp415->m_records[0].m_dataValues[1]);
}

TEST_F(RvGameSocialPacketsTest, RequestsGoOutAsTheirPackets)
{
    // The cases below compare sent bytes, so nothing after this makes sense without a connection.
    ASSERT_TRUE(Connect());
    // 130 is just over the 127 ids that fit in one packet. Each id equals its position, so the cut
    // falls after id 126.
    std::vector<int32_t> kIds(130);
    for (size_t i = 0; i < kIds.size(); ++i)
        kIds[i] = static_cast<int32_t>(i);
    RvTaskMessage485 k485(70);
    k485.m_memberIds = {1, 2};
    RvTaskMessage485 kMany(70);
    kMany.m_memberIds = kIds;
    RvTaskMessage486 k486;
    k486.m_value = 5;
    // Bits 1, 2 and 4 switch on the byte, the text and the pair of flags. The first flag is set to
    // 4 below and goes out as 01; the second keeps its default and goes out as 00.
    k486.m_mask = 7;
    k486.m_byte = 9;
    k486.m_text = "t";
    k486.m_flag1 = 4;
    RvTaskMessage487 k487(70);
    // Numbered by position in memory, the bytes go out as 1, 5, 2, 3, 4, 6, 7, 8. This is the
    // exact inverse of how 483 is read, so an emblem that is sent and read back ends up unchanged.
    for (int i = 0; i < 8; ++i)
        k487.m_emblem[i] = static_cast<uint8_t>(i + 1);
    RvTaskMessage200 k200(2);
    // The last of the sixteen slots is the one filled, so a loop that stops early or shifts the
    // slots would show. The value's two low bytes differ to reveal the byte order.
    k200.m_slots[15].m_kind = 3;
    k200.m_slots[15].m_value = 0x0102;
    struct Case
    {
        const char* m_pcWhat;
        // A reference keeps the derived type, which a copy into RvTaskMessage would cut off. The
        // messages created inside the list stay alive as long as akCases because Case is an
        // aggregate initialised with braces; with a constructor they would be destroyed at the end
        // of the declaration.
        const RvTaskMessage& m_kMessage;
        // A std::string, because the slots case puts its text together at run time. Texts count
        // their terminator, so "Bo" is 0300 426f00; the promotion code is the exception, with
        // length 2 and no zero byte.
        std::string m_kHex;
    };
    // The arguments are the code, the value and the unit id. Code 392 sends the unit id 9 before
    // the value 7, the reverse of the argument order; another code, such as 174 below, selects
    // packet 183.
    const RvEventReplyMessage k395(392, 7, 9);
    const RvEventReplyMessage k183(174, 0);
    // The defaults go out in full: the second field is -1, seen as ff, and the empty text still
    // takes three bytes, a length of 1 and its terminator.
    const RvProfileUpdateMessage k198;
    const RvProfileUpdateMessage k198b(3, 1, "c", 2, 4);
    const Case akCases[] = {
        {"395 kind 392: packet 392 with the unit id, then the value", k395, "0c008801 09000000 07000000"},
        {"395 other kinds: packet 183 with the value", k183, "0800b700 00000000"},
        {"339 with its defaults: five fields", k198, "0b00c600 00 ff 0100 00 00 00"},
        {"339", k198b, "0c00c600 03 01 0200 6300 02 04"},
        {"485: the clan id and the counted ids", k485, "11005201 46000000 02 01000000 02000000"},
        {"486: the mask's groups in order, flags as 0 or 1", k486, "10005401 05000000 07 09 0200 7400 01 00"},
        {"487: the emblem in wire order", k487, "1000e101 46000000 01 05 02 03 04 06 07 08"},
        {"200: the page and its sixteen slots", k200,
         std::string("9500a400 02") +
             [] {
                 // Fifteen empty slots of nine bytes each, a kind and an eight-byte value, come
                 // before the filled one. With the page and the header that gives 4 + 1 + 16 * 9 =
                 // 149 bytes, 0x95.
                 std::string k;
                 for (int i = 0; i < 15; ++i)
                     k += "00 0000000000000000";
                 return k + "03 0201000000000000";
             }()},
        {"433: Int", RvTaskMessage(433, 20), "08009c00 14000000"},
        {"199: the page as a Char", RvTaskMessage(199, 0x105), "0500a200 05"},
        {"212: Int and UShort", RvTaskMessage(212, 9, 0x10003), "0a000902 09000000 0300"},
        {"353: UChar", RvTaskMessage(353, 300), "0500e300 2c"},
        {"396: nothing", RvTaskMessage(396), "0400b800"},
        {"337: name and value", RvTaskMessage337("Bo", -6), "0d00c300 0300426f00 faffffff"},
        {"348: name and UInt", RvTaskMessage348("Bo", 5), "0d00d500 0300426f00 05000000"},
        {"349: name and UInt", RvTaskMessage349("Bo", 0), "0d00d800 0300426f00 00000000"},
        {"477: two Ints, a Char and the name", RvTaskMessage477(1, 2, 0x103, "Bo"),
         "12003e01 01000000 02000000 03 0300426f00"},
        {"478", RvTaskMessage478(1, -1, 3, "Bo", 4), "13004001 01000000 ff 03000000 0300426f00 04"},
        {"483: clan chat", RvTaskMessage483(70, "yo"), "0d004e01 46000000 0300796f00"},
        {"299: Int, Char, String", RvTaskMessage299(1, 2, "x"), "0d005601 01000000 02 0200 7800"},
        {"436: the promotion code's bytes without a terminator", RvTaskMessage436("Bo"), "0800c901 0200426f"},
        {"785: the object id and the index", RvTaskMessage785(-2, 3), "0d001002 feffffffffffffff 03"},
        {"a message of another class sends nothing", RvTaskMessage(339), ""},
    };
    // Several cases pass a number wider than its field to fix which part goes out: the page 0x105
    // becomes 05, 300 becomes 2c and 0x10003 becomes 0300, the low bytes each time.
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        EXPECT_EQ(Squeeze(kCase.m_kHex.c_str()), Sent(kCase.m_kMessage));
    }
    // 338 writes at most 127 ids, and the count says how many went out.
    const std::string kHex = Sent(kMany);
    // Header, clan id, count byte and 127 ids make 517 bytes, at two hex digits each. An ASSERT
    // comes first because substr below needs a text of at least that reach.
    ASSERT_EQ(2u * (4 + 4 + 1 + 127 * 4), kHex.size());
    // The count sits at byte 8, after the header and the clan id. 7f is 127, the number of ids
    // written and not the 130 that were given.
    EXPECT_EQ("7f", kHex.substr(2 * 8, 2));
}

} // namespace rvsocialpackets_test
