/*
 * Checks both directions of the search boards' traffic. For incoming packets, a test adds the
 * fields in wire order, runs the packet through the fixture and compares the posted message field
 * by field, so the order of the Add calls is itself the format under test. For outgoing requests,
 * a connected fixture sends a message and its bytes are compared in hex. The kind, 0 to 11, ties
 * both together: it is the first Int of a packet, and it picks the base in BASES to which a
 * message's offset is added, so 303 for kind 3 posts 552 + 10 = 562. The closing tests cover the
 * records' defaults, copies and map order without any packet.
 */
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/net/RvGameSearchPackets.h"
#include "tests/client/net/RvSocialProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace rvsearchpackets_test {

using kvnet_test::StartPacket;
using rvsocial_test::SocialFixture;
using rvsocial_test::Squeeze;

// The first code of each kind's block, from the boards' thirty-code blocks (Party 537,
// PartyEntry 567, Clan 597, ClanEntry 627, Buy 657, Sell 687; even kind first).
const uint32_t BASES[RV_SEARCH_KINDS] = {567, 582, 537, 552, 627, 642, 597, 612, 687, 702, 657, 672};

// Adds nothing to SocialFixture; the separate class gives these tests a suite name of their own.
class RvGameSearchPacketsTest : public SocialFixture
{
};

// A packet of the id carrying the kind and the given Ints.
KvPacker KindPacket(uint16_t usId, int32_t iKind, std::initializer_list<int32_t> kInts)
{
    // The kind goes in ahead of the Ints because the reader picks the record's layout by it. A
    // short list of Ints gives a truncated packet, which some tests use on purpose; others go on
    // adding fields to the returned packet.
    KvPacker k = StartPacket(usId);
    k.AddInt(iKind);
    for (int32_t i : kInts)
        k.AddInt(i);
    return k;
}

TEST_F(RvGameSearchPacketsTest, EveryKindAndOffsetHasItsCode)
{
    // Filled in by the call below, and then the bound of the search through the table.
    size_t stCount = 0;
    const RvGameRequestEntry* pkTable = RvGetGameRequestTable(stCount);
    for (int iKind = 0; iKind < RV_SEARCH_KINDS; ++iKind) {
        SCOPED_TRACE(iKind);
        for (int iOffset = 0; iOffset < RV_SEARCH_BLOCK; ++iOffset)
            EXPECT_EQ(BASES[iKind] + iOffset, RvSearchCode(iKind, iOffset));
        // A case for each request offset.
        for (int iOffset = 0; iOffset <= 6; ++iOffset) {
            // Adds up the comparisons, each 0 or 1, over the whole table. Expecting exactly 1
            // catches a missing entry as well as two entries that share a code.
            int iCases = 0;
            for (size_t i = 0; i < stCount; ++i)
                iCases += pkTable[i].m_uiCode == BASES[iKind] + iOffset;
            EXPECT_EQ(1, iCases) << iOffset;
        }
        // The answers post under their offsets: 297 +7, 299 +8, 301 +9, 303 +10, 305 +11, 307 +12,
        // 308 +13, 310 +14.
        const std::pair<uint16_t, int> akAnswers[] = {{297, 7},  {299, 8},  {301, 9},  {303, 10},
                                                      {305, 11}, {307, 12}, {308, 13}, {310, 14}};
        // The same four Ints do for all eight packets because only the posted code is compared
        // here, not what the message holds.
        for (const auto& kAnswer : akAnswers) {
            auto kPosted = Run(KindPacket(kAnswer.first, iKind, {1, 2, 3, 4}));
            // An ASSERT, since the next line indexes the first element and must not run on an
            // empty list.
            ASSERT_EQ(1u, kPosted.size()) << kAnswer.first;
            EXPECT_EQ(BASES[iKind] + kAnswer.second, kPosted[0]->GetCode()) << kAnswer.first;
        }
    }
    // Kinds outside 0-11 post nothing.
    for (int32_t iKind : {-1, 12, 0x7FFFFFFF}) {
        // The loop above showed that these eight ids each post one message for a kind in range, so
        // an empty result here comes from the kind. 0x7FFFFFFF covers a value far beyond the
        // table, where adding an offset or indexing by it would go wrong.
        for (uint16_t usId : {297, 299, 301, 303, 305, 307, 308, 310})
            EXPECT_TRUE(Run(KindPacket(usId, iKind, {0, 0, 0, 0})).empty()) << usId << " kind " << iKind;
    }
    // 0 stands for "no block"; the lowest real base is 537, so the two cannot be confused.
    EXPECT_EQ(0u, RvSearchBaseCode(-1));
    EXPECT_EQ(0u, RvSearchBaseCode(12));
}

TEST_F(RvGameSearchPacketsTest, RepliesCarryTheirValuesInParameters)
{
    // Kind 3 starts at 552. The first Int is the result and the second the new id, and they arrive
    // as parameters 1 and 2 in that order.
    auto kPosted = Run(KindPacket(303, 3, {0, 77}));
    ASSERT_EQ(1u, kPosted.size());
    EXPECT_EQ(0, kPosted[0]->GetParam1());
    EXPECT_EQ(77, kPosted[0]->GetParam2());
    // A failed registration carries no id: -1.
    kPosted = Run(KindPacket(303, 3, {-4}));
    // The packet ends after the -4, so the -1 in parameter 2 is supplied by the reader. at(0)
    // throws when nothing was posted, which fails the test without a separate size check.
    EXPECT_EQ(-4, kPosted.at(0)->GetParam1());
    EXPECT_EQ(-1, kPosted.at(0)->GetParam2());
    // Here the entry id comes first and the result second, the reverse of 303, and the parameters
    // follow the wire order again.
    kPosted = Run(KindPacket(305, 6, {12, -3}));
    EXPECT_EQ(12, kPosted.at(0)->GetParam1());
    EXPECT_EQ(-3, kPosted.at(0)->GetParam2());
    // The odd kinds' new-message notice is the board's +28.
    kPosted = Run(KindPacket(308, 1, {5, 9}));
    // The kind's own base gives the same number: 582 + 13 = 595 = 567 + 28.
    EXPECT_EQ(567u + 28, kPosted.at(0)->GetCode());
    EXPECT_EQ(5, kPosted.at(0)->GetParam1());
    EXPECT_EQ(9, kPosted.at(0)->GetParam2());
    // Kind 2 with offset 12 is 537 + 12 = 549. The Ints are 4, 0 and 1; the flag is the last of
    // them, not the one after the entry id.
    auto sp549 = One<RvTaskMessage549>(KindPacket(307, 2, {4, 0, 1}));
    ASSERT_TRUE(sp549);
    EXPECT_EQ(4, sp549->m_entryId);
    EXPECT_EQ(1, sp549->m_flag);
    // 702 + 14 = 716. The four Ints differ from one another, so a swapped pair of fields would
    // show.
    auto sp716 = One<RvTaskMessage716>(KindPacket(310, 9, {4, 5, 1, -2}));
    ASSERT_TRUE(sp716);
    EXPECT_EQ(5, sp716->m_requestId);
    EXPECT_EQ(1, sp716->m_answer);
    EXPECT_EQ(-2, sp716->m_result);
}

// Kind 0's own-state fields after the entry id.
void AddPartyState(KvPacker& k, uint8_t ucA, const char* pcText)
{
    // Only the first byte and the text vary between calls, and they are what tells one repetition
    // from another. The times are 600 and 720, with the lower bound first.
    k.AddUChar(ucA);
    k.AddUChar(2);
    k.AddUShort(600);
    k.AddUShort(720);
    k.AddString(pcText);
}

TEST_F(RvGameSearchPacketsTest, OwnStateKeepsTheLastRepetitionOrListsThemAll)
{
    // Kind 0, two repetitions: the second one's values.
    KvPacker k = KindPacket(297, 0, {0, 11});
    AddPartyState(k, 1, "first");
    // Each repetition starts with its id, so this Int opens the second one. The -1 further down
    // stands where a third id would be and ends the list.
    k.AddInt(12);
    AddPartyState(k, 3, "second");
    k.AddInt(-1);
    auto sp574 = One<RvTaskMessage574>(k);
    ASSERT_TRUE(sp574);
    EXPECT_EQ(0, sp574->m_result);
    EXPECT_EQ(12, sp574->m_record.m_postId);
    EXPECT_EQ(3, sp574->m_record.m_firstChoice);
    EXPECT_EQ(720, sp574->m_record.m_timeTo);
    EXPECT_EQ("second", sp574->m_record.m_text);
    // The flag is not among the fields sent; the reader sets it to 1 on a record it has filled,
    // which separates it from the empty records below.
    EXPECT_EQ(1, sp574->m_record.m_detailFlag);

    // First id -1, or a failed result: an empty record with post id -1 and detail flag 0.
    for (int32_t iResult : {0, -5}) {
        // 537 + 7 = 544. Both packets carry -1 as the id, once after a good result and once after
        // a failed one, and the record must look the same in both cases.
        auto sp544 = One<RvTaskMessage544>(KindPacket(297, 2, {iResult, -1}));
        ASSERT_TRUE(sp544);
        EXPECT_EQ(-1, sp544->m_record.m_postId);
        EXPECT_EQ(0, sp544->m_record.m_detailFlag);
    }

    // Kind 8: the milliseconds become whole seconds, rounded up; two repetitions list both.
    KvPacker k8 = KindPacket(297, 8, {0});
    for (uint16_t usMs : {2500, 2000, 0}) {
        // The ids become 2600, 2100 and 100, so each record can be told apart and matched with its
        // milliseconds.
        k8.AddInt(100 + usMs);
        k8.AddUChar(1);
        k8.AddUChar(2);
        // From here the wire order is not the order of the member numbers: values 5 and 6, the
        // article, value 8 as a signed Char, and only then value 7. A reader that goes by the
        // numbers would misplace everything after the article.
        k8.AddShort(-3);
        k8.AddShort(4);
        k8.AddUInt(5000);
        k8.AddChar(-6);
        k8.AddUInt(7);
        k8.AddUInt(8);
        k8.AddUInt(9);
        k8.AddString("sell");
        // 2500 must give 3, where plain integer division would give 2. 2000 stays 2 and 0 stays 0,
        // so rounding up must not simply add one.
        k8.AddUShort(usMs);
        k8.AddInt(1700000000);
        for (uint8_t uc : {10, 11, 12, 13, 14})
            k8.AddUChar(uc);
    }
    k8.AddInt(-1);
    auto sp694 = One<RvTaskMessage694>(k8);
    ASSERT_TRUE(sp694);
    // Kind 8 keeps its records in a list in packet order, unlike kind 0, where a later repetition
    // replaces the earlier one.
    ASSERT_EQ(3u, sp694->m_records.size());
    EXPECT_EQ(3, sp694->m_records[0].m_seconds);
    EXPECT_EQ(2, sp694->m_records[1].m_seconds);
    EXPECT_EQ(0, sp694->m_records[2].m_seconds);
    const RvTradeSearchRecord& kFirst = sp694->m_records[0];
    EXPECT_EQ(2600, kFirst.m_postId);
    EXPECT_EQ(-3, kFirst.m_value5);
    EXPECT_EQ(5000u, kFirst.m_article);
    EXPECT_EQ(-6, kFirst.m_value8);
    EXPECT_EQ(7u, kFirst.m_value7);
    EXPECT_EQ(9u, kFirst.m_value11);
    EXPECT_EQ("sell", kFirst.m_text);
    EXPECT_EQ(1700000000u, kFirst.m_registeredAt);
    EXPECT_EQ(14, kFirst.m_detailValues[4]);

    // Kind 7: the first text read is the third member.
    KvPacker k7 = KindPacket(297, 7, {0, 40, 41});
    // "clan" is sent before "name" but ends up in m_secondName. The two Ints before the texts are
    // the message id 40 and the post id 41.
    k7.AddString("clan");
    k7.AddString("name");
    k7.AddInt(-1);
    auto sp619 = One<RvTaskMessage619>(k7);
    ASSERT_TRUE(sp619);
    ASSERT_EQ(1u, sp619->m_records.size());
    EXPECT_EQ(40, sp619->m_records[0].m_messageId);
    EXPECT_EQ(41, sp619->m_records[0].m_postId);
    EXPECT_EQ("clan", sp619->m_records[0].m_secondName);
    EXPECT_EQ("name", sp619->m_records[0].m_name);
}

TEST_F(RvGameSearchPacketsTest, ListsCutAfterARecordKeepWhatWasRead)
{
    // 297 kind 9: one state record, then the packet ends where the next id would be.
    KvPacker k297 = KindPacket(297, 9, {0, 50, 51});
    k297.AddString("to");
    k297.AddUInt(600);
    auto sp709 = One<RvTaskMessage709>(k297);
    ASSERT_TRUE(sp709);
    // The missing -1 does not discard the list: the message is still posted with the one complete
    // record.
    ASSERT_EQ(1u, sp709->m_records.size());
    EXPECT_EQ(600u, sp709->m_records[0].m_article);

    // 299 kind 1: one page record, then the end of the packet; the trailing value stays -1.
    KvPacker k299 = KindPacket(299, 1, {0, 7, 60});
    k299.AddString("sender");
    k299.AddChar(-2);
    k299.AddInt(33);
    auto sp590 = One<RvTaskMessage590>(k299);
    ASSERT_TRUE(sp590);
    // The page's first value, 7, comes between the result and the first record id, 60. It is
    // therefore known even when the packet is cut after a record.
    EXPECT_EQ(7, sp590->m_firstValue);
    EXPECT_EQ(-1, sp590->m_trailingValue);
    ASSERT_EQ(1u, sp590->m_records.size());
    EXPECT_EQ("sender", sp590->m_records.at(60).m_senderName);
    EXPECT_EQ(-2, sp590->m_records.at(60).m_value1);
    EXPECT_EQ(33, sp590->m_records.at(60).m_value2);
}

TEST_F(RvGameSearchPacketsTest, PagesIterateNewestFirstAndKeepTheLaterOfARepeatedId)
{
    // 0 is the result and 99 the page's first value; the record ids start in the loop below.
    KvPacker k = KindPacket(299, 2, {0, 99});
    for (const auto& kEntry : {std::pair<int32_t, const char*>{5, "x"}, {12, "earlier"}, {9, "x"}, {12, "later"}}) {
        k.AddInt(kEntry.first);
        k.AddUChar(static_cast<uint8_t>(kEntry.first));
        k.AddUChar(1);
        k.AddString(kEntry.second);
    }
    // This -1 ends the list and the -7 after it is the trailing value. Without the terminator the
    // -7 would be read as a record id.
    k.AddInt(-1);
    k.AddInt(-7);
    auto sp545 = One<RvTaskMessage545>(k);
    ASSERT_TRUE(sp545);
    EXPECT_EQ(99, sp545->m_firstValue);
    EXPECT_EQ(-7, sp545->m_trailingValue);
    // Collects the keys in the map's own order. The ids went in as 5, 12, 9, 12 and come out as
    // 12, 9, 5, so the order comes from the map's comparison and not from arrival, and the
    // repeated 12 appears once.
    std::vector<int32_t> kIds;
    for (const auto& kEntry : sp545->m_records)
        kIds.push_back(kEntry.first);
    EXPECT_EQ((std::vector<int32_t>{12, 9, 5}), kIds);
    EXPECT_EQ("later", sp545->m_records.at(12).m_posterName);
    // The record holds its id as well as being stored under it, and both must agree.
    EXPECT_EQ(12, sp545->m_records.at(12).m_postId);

    // A negative first id: no records, both page values.
    KvPacker kEmpty = KindPacket(299, 6, {0, 3, -1, 4});
    auto sp605 = One<RvTaskMessage605>(kEmpty);
    ASSERT_TRUE(sp605);
    EXPECT_TRUE(sp605->m_records.empty());
    EXPECT_EQ(3, sp605->m_firstValue);
    EXPECT_EQ(4, sp605->m_trailingValue);
    // A clan page's value B is signed.
    KvPacker kClan = KindPacket(299, 6, {0, 3, 70});
    kClan.AddUChar(1);
    kClan.AddString("clan");
    kClan.AddInt(-3);
    kClan.AddString("short");
    kClan.AddUChar(2);
    kClan.AddInt(-1);
    kClan.AddInt(4);
    auto spClan = One<RvTaskMessage605>(kClan);
    ASSERT_TRUE(spClan);
    ASSERT_EQ(1u, spClan->m_records.size());
    EXPECT_EQ(-3, spClan->m_records.at(70).m_memberCount);
    EXPECT_EQ("short", spClan->m_records.at(70).m_shortText);
    // A failed result: nothing more is read.
    auto sp665 = One<RvTaskMessage665>(KindPacket(299, 10, {-1, 3, -1, 4}));
    ASSERT_TRUE(sp665);
    EXPECT_EQ(-1, sp665->m_result);
    // These are the message's starting values, and they differ: 0 for the first value but -1 for
    // the trailing one. The 3 and the 4 in the packet must not show up in them.
    EXPECT_EQ(0, sp665->m_firstValue);
    EXPECT_EQ(-1, sp665->m_trailingValue);
}

TEST_F(RvGameSearchPacketsTest, DetailsReadTheKindsFields)
{
    // Kind 8: durability in thousandths becomes whole units rounded up.
    for (const auto& kCase : {std::pair<uint16_t, int>{2500, 3}, {2000, 2}, {0, 0}, {1, 1}}) {
        // A detail packet sends the entry id before the result, so 21 is the id and 0 the result;
        // in 297 and 299 the result comes first.
        KvPacker k = KindPacket(301, 8, {21, 0});
        k.AddUInt(1);
        k.AddUInt(2);
        k.AddString("comment");
        k.AddString("owner");
        k.AddInt(3);
        k.AddShort(-4);
        k.AddShort(5);
        k.AddChar(-6);
        k.AddUShort(kCase.first);
        k.AddUInt(7);
        for (uint8_t uc : {1, 2, 3, 4, 5})
            k.AddUChar(uc);
        auto sp696 = One<RvTaskMessage696>(k);
        ASSERT_TRUE(sp696);
        const RvTradeSearchRecord& kRecord = sp696->m_record;
        // The case 1 gives 1: the smallest non-zero amount must not fall to 0, which would look
        // the same as having nothing left.
        EXPECT_EQ(kCase.second, kRecord.m_seconds) << kCase.first;
        EXPECT_EQ(21, kRecord.m_postId);
        EXPECT_EQ(2u, kRecord.m_value11);
        EXPECT_EQ("owner", kRecord.m_posterName);
        EXPECT_EQ(3u, kRecord.m_registeredAt);
        EXPECT_EQ(-4, kRecord.m_value5);
        EXPECT_EQ(-6, kRecord.m_value8);
        EXPECT_EQ(7u, kRecord.m_value7);
        EXPECT_EQ(5, kRecord.m_detailValues[4]);
    }
    // Kind 2 reads the party value between the detail values and the times.
    KvPacker k2 = KindPacket(301, 2, {8, 0});
    k2.AddString("text");
    k2.AddString("poster");
    for (uint8_t uc : {1, 2, 3, 4, 5})
        k2.AddUChar(uc);
    // Kind 8 has no field like this. If the Char were skipped, both times and the two UInts after
    // them would be read one byte early.
    k2.AddChar(-9);
    k2.AddUShort(60);
    k2.AddUShort(120);
    k2.AddUInt(10);
    k2.AddUInt(11);
    auto sp546 = One<RvTaskMessage546>(k2);
    ASSERT_TRUE(sp546);
    EXPECT_EQ(1, sp546->m_record.m_detailFlag);
    EXPECT_EQ(-9, sp546->m_record.m_partyValue);
    EXPECT_EQ(120, sp546->m_record.m_timeTo);
    EXPECT_EQ(11u, sp546->m_record.m_detailValueB);
    // A failed detail carries the entry id and result and an empty record.
    auto sp711 = One<RvTaskMessage711>(KindPacket(301, 9, {8, -10, 1, 1}));
    ASSERT_TRUE(sp711);
    EXPECT_EQ(8, sp711->m_entryId);
    EXPECT_EQ(-10, sp711->m_result);
    // The Ints after the result -10 are leftovers and must stay unread; taken as fields, the first
    // 1 would show up in the record.
    EXPECT_EQ(0, sp711->m_record.m_messageId);
    EXPECT_TRUE(sp711->m_record.m_text.empty());
}

TEST_F(RvGameSearchPacketsTest, RegistrationsAndUpdatesGoOutInTheirKindsForms)
{
    // Everything below compares bytes that were sent, so the test stops here if the connection
    // fails.
    ASSERT_TRUE(Connect());
    RvSearchListRecord kParty;
    kParty.m_firstChoice = 1;
    kParty.m_secondChoice = 2;
    // The two bytes of each time differ, so 0x0102 has to appear as 02 01 and a wrong byte order
    // cannot pass.
    kParty.m_timeFrom = 0x0102;
    kParty.m_timeTo = 0x0304;
    kParty.m_text = "hi";
    RvRequestRecord kClan;
    kClan.m_value1 = 5;
    kClan.m_lowValue = 6;
    kClan.m_highValue = 7;
    kClan.m_detailValues[0] = 8;
    kClan.m_detailValues[1] = 9;
    kClan.m_detailValues[2] = 10;
    kClan.m_text = "c";
    kClan.m_shortText = "s";
    kClan.m_value2 = 11;
    // One record serves kinds 8 and 10, which send different parts of it. Value 3, set to 9, goes
    // out for kind 10 only; values 5, 6 and 8, the seconds and the detail values go out for kind 8
    // only.
    RvTradeSearchRecord kTrade;
    kTrade.m_value1 = 1;
    kTrade.m_value2 = 2;
    kTrade.m_value5 = -1;
    kTrade.m_value6 = 3;
    kTrade.m_article = 4;
    kTrade.m_value8 = -2;
    kTrade.m_value7 = 5;
    kTrade.m_value10 = 6;
    kTrade.m_value11 = 7;
    kTrade.m_text = "t";
    kTrade.m_seconds = 3;
    kTrade.m_value3 = 9;
    for (int i = 0; i < 5; ++i)
        kTrade.m_detailValues[i] = static_cast<uint8_t>(0x10 + i);
    struct Case
    {
        const char* m_pcWhat;
        // Each case owns the message it creates with new, and the loop below deletes it after use.
        RvTaskMessage* m_pkMessage;
        // The leading size counts the whole packet, header included, and a text is a UShort length
        // that counts the terminator, then the characters and a zero byte. For "hi" that is 5
        // bytes, so the first case has 4 + 4 + 1 + 1 + 2 + 2 + 5 = 19 bytes, 0x13.
        const char* m_pcHex;
    };
    // u16 size, u16 id 302 (2e01), Int kind, then the form's fields little-endian.
    const Case akCases[] = {
        {"kinds 0 and 2", new RvSearchRegisterMessage<RvSearchListRecord>(540, kParty),
         "13002e01 02000000 01 02 0201 0403 0300686900"},
        {"kind 4", new RvSearchRegisterMessage<RvRequestRecord>(630, kClan),
         "14002e01 04000000 05 0600 0700 08 09 0200 6300 0a"},
        {"kind 6: the short text and value 2 after", new RvSearchRegisterMessage<RvRequestRecord>(600, kClan),
         "19002e01 06000000 05 0600 0700 08 09 0200 6300 0a 0200 7300 0b"},
        {"kind 10", new RvSearchRegisterMessage<RvTradeSearchRecord>(660, kTrade),
         "1f002e01 0a000000 01 02 04000000 05000000 06000000 07000000 0200 7400 09"},
        {"kind 8: the seconds in thousandths", new RvSearchRegisterMessage<RvTradeSearchRecord>(690, kTrade),
         "2a002e01 08000000 01 02 ffff 0300 04000000 fe 05000000 06000000 07000000 0200 7400 b80b 10 11 12 13 14"},
        {"odd kinds: the text and the post id", new RvSearchSendMessage(555, "m", 77),
         "10002e01 03000000 0200 6d00 4d000000"},
        {"a record of another kind sends nothing", new RvSearchRegisterMessage<RvRequestRecord>(540, kClan), ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        // An EXPECT lets the loop go on after a mismatch, so the message is still deleted and the
        // remaining cases still run.
        EXPECT_EQ(Squeeze(kCase.m_pcHex), Sent(*kCase.m_pkMessage));
        delete kCase.m_pkMessage;
    }

    // 66 seconds and more do not fit the UShort of thousandths: its largest value goes out.
    kTrade.m_seconds = 70;
    const std::string kLong = Sent(RvSearchRegisterMessage<RvTradeSearchRecord>(690, kTrade));
    // The UShort starts at byte 35: 8 for header and kind, 6 for values 1, 2, 5 and 6, 4 for the
    // article, 1 for value 8, 12 for three UInts and 4 for the text "t". A byte is two hex digits,
    // hence 2 * 35 and a length of 4.
    EXPECT_EQ("ffff", kLong.substr(2 * 35, 4));
    kTrade.m_seconds = 65;
    // 65 seconds are 65000 thousandths, 0xFDE8, sent as e8 fd. It is the largest whole second that
    // fits below 65535.
    EXPECT_EQ("e8fd", Sent(RvSearchRegisterMessage<RvTradeSearchRecord>(690, kTrade)).substr(2 * 35, 4));

    // An empty change mask: the kind, the entry id and one Char 0 per group.
    RvClanPostUpdateMessage kClanEmpty(601);
    kClanEmpty.m_postId = 3;
    EXPECT_EQ(Squeeze("13003001 06000000 03000000 00 00 00 00 00 00 00"), Sent(kClanEmpty));
    RvSearchUpdateMessage kPartyEmpty(541);
    kPartyEmpty.m_postId = 3;
    EXPECT_EQ(Squeeze("0f003001 02000000 03000000 00 00 00"), Sent(kPartyEmpty));
    // 586 is 582 + 4, the update of kind 1. No change bit is set, yet the text goes out with its
    // flag at 1: an odd kind does not consult the mask.
    RvSearchUpdateMessage kOdd(571 + 15);
    kOdd.m_postId = 3;
    kOdd.m_text = "u";
    EXPECT_EQ(Squeeze("11003001 01000000 03000000 01 0200 7500"), Sent(kOdd));
    RvSearchUpdateMessage kTradeAll(691);
    kTradeAll.m_postId = 3;
    // Bits 1, 2 and 4 turn on all three groups. The first sends value 0 as four bytes, the second
    // sends value 1 as only two bytes and values 2 and 3 as four each, and the third sends the
    // text.
    kTradeAll.m_changeBits = 7;
    kTradeAll.m_values[0] = 1;
    kTradeAll.m_values[1] = 2;
    kTradeAll.m_values[2] = 3;
    kTradeAll.m_values[3] = 4;
    kTradeAll.m_text = "v";
    EXPECT_EQ(Squeeze("21003001 08000000 03000000 01 01000000 01 0200 03000000 04000000 01 0200 7600"),
              Sent(kTradeAll));
    RvClanPostUpdateMessage kClanSome(631);
    kClanSome.m_postId = 3;
    kClanSome.m_changeBits = 0x08 | 0x40; // kind 4 has no bit 64
    // Bit 8 is the fourth group, and it sends the third detail before the second, hence 01 01 02
    // after three zero flags. Kind 4 ends with its fifth group, so bit 64 adds no byte.
    kClanSome.m_thirdDetail = 1;
    kClanSome.m_secondDetail = 2;
    EXPECT_EQ(Squeeze("13003001 04000000 03000000 00 00 00 01 01 02 00"), Sent(kClanSome));

    // Own state, detail and removal of every kind: the packet starts with the case's own kind.
    for (int iKind = 0; iKind < RV_SEARCH_KINDS; ++iKind) {
        SCOPED_TRACE(iKind);
        // Two digits for the kind, six zeros and the terminator make nine characters. Kinds stay
        // below 256, so the low byte alone holds the kind in the little-endian Int.
        char acKind[9];
        snprintf(acKind, sizeof(acKind), "%02x000000", iKind);
        EXPECT_EQ(std::string("08002801") + acKind, Sent(RvTaskMessage(BASES[iKind])));
        EXPECT_EQ(std::string("0c002c01") + acKind + "05000000", Sent(RvTaskMessage(BASES[iKind] + 2, 5)));
        EXPECT_EQ(std::string("0c003201") + acKind + "05000000", Sent(RvTaskMessage(BASES[iKind] + 5, 5)));
    }

    // The other requests: own state, pages, detail, removal and answers.
    EXPECT_EQ(Squeeze("08002801 05000000"), Sent(RvTaskMessage(642)));
    // The page request has three forms by kind. Here the last value is a Char, so 0x102 goes out
    // as 02. Kind 10 below adds an Int after that Char, and kind 11 sends its value as a full Int
    // with no Char.
    EXPECT_EQ(Squeeze("11002a01 00000000 ffffff7f 00000000 02"),
              Sent(RvSearchPageRequestMessage(568, 0x7FFFFFFF, 0, 0x102)));
    EXPECT_EQ(Squeeze("15002a01 0a000000 01000000 00000000 03 04000000"),
              Sent(RvSearchPageRequestMessage(658, 1, 0, 3, 4)));
    EXPECT_EQ(Squeeze("14002a01 0b000000 01000000 00000000 09000000"), Sent(RvSearchPageRequestMessage(673, 1, 0, 9)));
    EXPECT_EQ(Squeeze("0c002c01 07000000 2a000000"), Sent(RvTaskMessage(614, 42)));
    EXPECT_EQ(Squeeze("0c003201 03000000 2a000000"), Sent(RvTaskMessage(557, 42)));
    EXPECT_EQ(Squeeze("18003501 06000000 01000000 02000000 03000000 0200 7700"),
              Sent(RvSearchAnswerMessage(603, 1, 2, 3, "w")));
    // Kind 4 leaves the text out: the same arguments that give 24 bytes for kind 6 give 20 here,
    // and the "w" is dropped.
    EXPECT_EQ(Squeeze("14003501 04000000 01000000 02000000 03000000"), Sent(RvSearchAnswerMessage(633, 1, 2, 3, "w")));
}

TEST(RvSearchRecordsTest, RecordsStartEmptyAndCopyEveryField)
{
    const RvRequestRecord kFresh;
    EXPECT_EQ(0, kFresh.m_postId);
    EXPECT_EQ(0, kFresh.m_memberCount);
    EXPECT_EQ(0, kFresh.m_spare[2]);
    EXPECT_EQ(0.0f, kFresh.m_remainingTime);
    EXPECT_EQ(0u, kFresh.m_draftValue);
    EXPECT_EQ(0, RvTradeSearchRecord().m_draftFlag);
    EXPECT_EQ(0u, RvReceivedMessageRecord().m_article);
    EXPECT_EQ(0u, RvSentMessageRecord().m_article);
    EXPECT_EQ(0, RvSearchListRecord().m_endOfList);

    RvRequestRecord kRecord;
    kRecord.m_clanName = "clan";
    kRecord.m_shortText = "short";
    kRecord.m_text = "text";
    kRecord.m_posterName = "poster";
    kRecord.m_spare[0] = 1;
    kRecord.m_spare[1] = 2;
    kRecord.m_spare[2] = 3;
    // A whole number that a float holds exactly, so the comparison below can ask for equality
    // without a tolerance.
    kRecord.m_remainingTime = 864000.0f;
    RvRequestRecord kCopy(kRecord);
    // Assigned after construction, so the assignment operator is tested apart from the copy
    // constructor above. A member added to the record has to be carried by both.
    RvRequestRecord kAssigned;
    kAssigned = kRecord;
    for (const RvRequestRecord* pkOut : {&kCopy, &kAssigned}) {
        EXPECT_EQ("clan", pkOut->m_clanName);
        EXPECT_EQ("short", pkOut->m_shortText);
        EXPECT_EQ("text", pkOut->m_text);
        EXPECT_EQ("poster", pkOut->m_posterName);
        EXPECT_EQ(3, pkOut->m_spare[2]);
        EXPECT_EQ(864000.0f, pkOut->m_remainingTime);
    }
}

TEST(RvSearchRecordsTest, PlayerDataStartsWithoutPostsAndIteratesBoardsNewestFirst)
{
    NiRefHandle<RvPlayerData> spData(new RvPlayerData);
    // A fresh clan record has post id 0, as the test above shows, so the player data must itself
    // set -1 to mean that there is no post.
    EXPECT_EQ(-1, spData->m_ownPartyPost.m_postId);
    EXPECT_EQ(-1, spData->m_ownPartyEntryPost.m_postId);
    EXPECT_EQ(-1, spData->m_ownClanPost.m_postId);
    EXPECT_EQ(-1, spData->m_ownClanEntryPost.m_postId);
    // -1 rather than 0, because 0 is a valid kind.
    EXPECT_EQ(-1, spData->m_searchRequestKind);
    EXPECT_EQ(-1.0f, spData->m_searchRequestTime);
    EXPECT_EQ(2, spData->m_receivedListTab);
    EXPECT_TRUE(spData->m_ownBuyPosts.empty());
    EXPECT_TRUE(spData->m_partyBoard.empty());
    EXPECT_TRUE(spData->m_friends.empty());
    EXPECT_TRUE(spData->m_party.empty());
    // operator[] creates the missing record. The ids go in neither rising nor falling, so the
    // order found below can only come from the map.
    for (int32_t iId : {5, 12, 9})
        spData->m_partyBoard[iId].m_postId = iId;
    std::vector<int32_t> kIds;
    for (const auto& kEntry : spData->m_partyBoard)
        kIds.push_back(kEntry.first);
    EXPECT_EQ((std::vector<int32_t>{12, 9, 5}), kIds);
    for (int32_t iSlot : {3, 0, 5})
        spData->m_latestSent[iSlot].m_postId = iSlot;
    // Slots run upward, from 0 to 5, whereas the board above runs from the highest id down. Code
    // that takes begin() as the newest entry would be wrong for this map.
    EXPECT_EQ(0, spData->m_latestSent.begin()->first);
    EXPECT_EQ(5, spData->m_latestSent.rbegin()->first);
}

} // namespace rvsearchpackets_test
