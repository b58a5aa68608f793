/*
 * Checks how the game session's handlers turn dungeon, picking and enchant packets into task
 * messages. Each test writes a packet field by field, runs it through the handler registered for
 * its id and compares the message the probe task caught. The order and width of the Add calls are
 * therefore the wire layout the handler expects. Many cases send counts that disagree with the
 * data, or cut the data short, to pin down where reading ends and which defaults remain.
 */
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/net/KvPacketHandler.h"
#include "client/net/RvGameNetwork.h"
#include "client/net/packet/KvPacker.h"
#include "tests/client/net/KvTestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rvgamefieldevent_test {

using kvnet_test::GameHandlerFixture;
using kvnet_test::StartPacket;
using kvnet_test::RecordOf;
using kvnet_test::RunHandler;

// Adds a way to see how far a handler read. RunHandler keeps its unpacker to itself, so Unread
// runs the handler again on an unpacker of its own. The packet's id must have a handler, since the
// lookup result is used directly.
class RvGameFieldEventTest : public GameHandlerFixture
{
protected:
    // The bytes of the record the handler left unread.
    int Unread(const KvPacker& kPacker)
    {
        const std::string kRecord = RecordOf(kPacker);
        KvUnPacker kPacket;
        EXPECT_TRUE(kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())));
        m_pkGame->FindHandler(kPacket.GetPacketId())->Handle(0, kPacket);
        // Delivers the message now. Left waiting, it would arrive during the next RunOne and break
        // its check for exactly one message.
        Tick();
        return kPacket.GetRemaining();
    }
};

TEST_F(RvGameFieldEventTest, DungeonRecordsOnlyWithResultZero)
{
    struct Case
    {
        int8_t cResult;
        int8_t cCount;
        size_t stRecords;
    };
    // Result 0 is paired with a normal, an empty and a negative count; the nonzero results come
    // with count 2, so there it is the result that must suppress the records.
    for (const Case& kCase : {Case{0, 2, 2}, Case{0, 0, 0}, Case{0, -1, 0}, Case{1, 2, 0}, Case{-1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << int(kCase.cResult) << " " << int(kCase.cCount));
        KvPacker k453 = StartPacket(453);
        k453.AddChar(kCase.cResult);
        // With a nonzero result this packet ends after its first byte, and the expected dungeon
        // and time are then 0.
        if (kCase.cResult == 0) {
            k453.AddChar(7);
            k453.AddUShort(300);
            k453.AddChar(kCase.cCount);
            k453.AddUShort(40);
            k453.AddUShort(0xFFFF);
        }
        auto sp724 = RunOne<RvTaskMessage724>(k453, 724);
        ASSERT_TRUE(sp724);
        EXPECT_EQ(sp724->m_result, kCase.cResult);
        EXPECT_EQ(sp724->m_dungeonId, kCase.cResult == 0 ? 7 : 0);
        EXPECT_EQ(sp724->m_time, kCase.cResult == 0 ? 300 : 0);
        ASSERT_EQ(sp724->m_records.size(), kCase.stRecords);
        if (kCase.stRecords) {
            // Records are signed 16-bit values, so the 0xFFFF sent above comes out as -1.
            EXPECT_EQ(sp724->m_records, (std::vector<int16_t>{40, -1}));
        }

        // Unlike 453, this packet carries its count and records whatever the result. For results 1
        // and -1 the data is there and must still be ignored.
        KvPacker k455 = StartPacket(455);
        k455.AddInt(88);
        k455.AddChar(kCase.cResult);
        k455.AddChar(kCase.cCount);
        k455.AddUShort(40);
        k455.AddUShort(0xFFFF);
        auto sp725 = RunOne<RvTaskMessage725>(k455, 725);
        ASSERT_TRUE(sp725);
        EXPECT_EQ(sp725->m_unitId, 88);
        EXPECT_EQ(sp725->m_dungeonId, 0);
        EXPECT_EQ(sp725->m_records.size(), kCase.stRecords);
    }
}

TEST_F(RvGameFieldEventTest, TimeLimitAnswersAndTheNoticeText)
{
    for (int8_t cResult : {0, 1, 2}) {
        KvPacker k506 = StartPacket(506);
        k506.AddChar(cResult);
        // The float follows result 1 alone; for 0 and 2 the message must hold -1 as its limit.
        if (cResult == 1)
            k506.AddFloat(45.5f);
        auto sp729 = RunOne<RvTaskMessage729>(k506, 729);
        ASSERT_TRUE(sp729);
        EXPECT_EQ(sp729->m_timeLimit, cResult == 1 ? 45.5f : -1.0f);
    }
    // The text is cut to 191 characters: 191 is the longest that arrives whole, and 300 comes out
    // as 191.
    for (size_t stLength : {size_t{0}, size_t{10}, size_t{191}, size_t{300}}) {
        KvPacker k456 = StartPacket(456);
        k456.AddString(std::string(stLength, 't'));
        auto sp726 = RunOne<RvTaskMessage726>(k456, 726);
        ASSERT_TRUE(sp726);
        EXPECT_EQ(sp726->m_text, std::string(std::min<size_t>(stLength, 191), 't'));
    }
}

TEST_F(RvGameFieldEventTest, PickingPointKeepsTheLaterOfTwoEntriesWithOneKey)
{
    // Both entries are written for every count, so with 0 or -1 the bytes are present and the map
    // must stay empty all the same.
    for (int8_t cCount : {2, 0, -1}) {
        SCOPED_TRACE(int(cCount));
        KvPacker k = StartPacket(490);
        k.AddInt(6000);
        k.AddUInt(3);
        k.AddUInt(301);
        k.AddFloat(1.0f);
        k.AddFloat(2.0f);
        k.AddFloat(0.5f);
        k.AddChar(-4);
        k.AddUChar(5);
        k.AddUChar(6);
        k.AddUShort(0xFFFF);
        k.AddChar(cCount);
        for (int32_t iState : {1, 2}) {
            // Both entries use key 9 and differ in state and first coordinate, which shows which
            // one was kept.
            k.AddChar(9);
            k.AddInt(iState);
            k.AddFloat(10.0f * static_cast<float>(iState));
            k.AddFloat(11.0f);
            k.AddFloat(12.0f);
        }
        auto sp777 = RunOne<RvTaskMessage777>(k, 777);
        ASSERT_TRUE(sp777);
        EXPECT_EQ(sp777->m_unitId, 6000);
        EXPECT_EQ(sp777->m_zoneSubId, 3u);
        EXPECT_EQ(sp777->m_zoneId, 301u);
        EXPECT_EQ(sp777->m_direction, 0.5f);
        const RvUnitData& kData = *sp777->GetUnitData();
        EXPECT_EQ(kData.m_mask, 0xC1u);
        EXPECT_EQ(kData.m_status->m_kind, 4);
        EXPECT_EQ(kData.m_status->m_unitId, 6000);
        EXPECT_EQ(kData.m_status->m_zoneId, 301);
        const RvUnitPickContents& kContents = *kData.m_pickContents;
        EXPECT_EQ(kContents.m_modelNumber, -4);
        EXPECT_EQ(kContents.m_byteC, 6);
        EXPECT_EQ(kContents.m_value, 0xFFFF);
        if (cCount <= 0) {
            EXPECT_TRUE(kContents.m_entries.empty());
            continue;
        }
        // Count 2 gives one entry, the second: its state is 2 and its first coordinate 10 * 2 =
        // 20. The last float, 12, is the facing.
        ASSERT_EQ(kContents.m_entries.size(), 1u);
        const RvPickEntry& kEntry = kContents.m_entries.at(9);
        EXPECT_EQ(kEntry.m_state, 2);
        EXPECT_EQ(kEntry.m_position[0], 20.0f);
        EXPECT_EQ(kEntry.m_facing, 12.0f);
        // The packet has no contents for an entry, so these are the values an entry holds before
        // any contents are known.
        EXPECT_EQ(kEntry.m_contentsValue, -1.0f);
        EXPECT_TRUE(kEntry.m_items.empty());
    }
}

// Builds packet 498. No item count is written, so the handler has to find the end by itself: at
// eight items, at an id of -1 or where the data stops.
KvPacker Contents(int32_t iFlag, const std::vector<uint32_t>& kItems)
{
    KvPacker k = StartPacket(498);
    k.AddInt(6000);
    k.AddChar(2);
    k.AddInt(iFlag);
    // A nonzero flag ends the packet here, and the items passed in are not written.
    if (iFlag != 0)
        return k;
    k.AddFloat(33.0f);
    uint16_t usCount = 1;
    for (uint32_t uiId : kItems) {
        k.AddUInt(uiId);
        // Counts run from 1 in step with the list, so the pair at index 7 has count 8.
        k.AddUShort(usCount++);
    }
    return k;
}

TEST_F(RvGameFieldEventTest, PickContentsReadAtMostEightItemsAndEndAtMinusOne)
{
    const std::vector<uint32_t> kNine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto spEight = RunOne<RvTaskMessage781>(Contents(0, kNine), 781);
    ASSERT_TRUE(spEight);
    ASSERT_EQ(spEight->m_items.size(), 8u);
    EXPECT_EQ(spEight->m_time, 33.0f);
    // Slots count from 0 in reading order: slot 7 holds the eighth pair, id 8 and count 8. The
    // fields checked after that aren't in the packet and must be zero.
    const RvItemRecord& kLast = spEight->m_items.at(7);
    EXPECT_EQ(kLast.m_slot, 7);
    EXPECT_EQ(kLast.m_itemId, 8u);
    EXPECT_EQ(kLast.m_count, 8);
    EXPECT_EQ(kLast.m_objectId, 0);
    EXPECT_EQ(kLast.m_state, 0);
    EXPECT_EQ(kLast.m_time, 0.0f);
    // The ninth pair is left unread.
    EXPECT_EQ(Unread(Contents(0, kNine)), 6);

    // 0xFFFFFFFF is -1 as an unsigned id. Standing first, it ends the list before any item is
    // stored.
    auto spNone = RunOne<RvTaskMessage781>(Contents(0, {0xFFFFFFFFu, 5}), 781);
    ASSERT_TRUE(spNone);
    EXPECT_TRUE(spNone->m_items.empty());
    // The count after -1 is consumed, the pair after it is not.
    EXPECT_EQ(Unread(Contents(0, {0xFFFFFFFFu, 5})), 6);

    // With flag 1 neither time nor items are sent, so the time must read -1.
    auto spEmpty = RunOne<RvTaskMessage781>(Contents(1, kNine), 781);
    ASSERT_TRUE(spEmpty);
    EXPECT_EQ(spEmpty->m_emptyFlag, 1);
    EXPECT_EQ(spEmpty->m_time, -1.0f);
    EXPECT_TRUE(spEmpty->m_items.empty());

    // Cut after the second item (and inside the third): two items.
    KvPacker kCut = Contents(0, {1, 2});
    // Adds a third id without its count. The incomplete pair must be dropped and the two whole
    // ones kept.
    kCut.AddUInt(3);
    auto spCut = RunOne<RvTaskMessage781>(kCut, 781);
    ASSERT_TRUE(spCut);
    EXPECT_EQ(spCut->m_items.size(), 2u);
}

TEST_F(RvGameFieldEventTest, PickPairsValuesAndEntriesByKey)
{
    KvPacker k500 = StartPacket(500);
    k500.AddInt(6000);
    k500.AddChar(1);
    k500.AddInt(0);
    k500.AddChar(3);
    // Three pairs, (1, 10), (2, 20) and (1, -1). The last replaces the first because the key is
    // the same, and its -1 is stored as a value, not taken as an end mark.
    for (int8_t c : {1, 10, 2, 20, 1, -1})
        k500.AddChar(c);
    auto sp782 = RunOne<RvTaskMessage782>(k500, 782);
    ASSERT_TRUE(sp782);
    EXPECT_EQ(sp782->m_values, (std::map<int8_t, int8_t>{{1, -1}, {2, 20}}));

    KvPacker k501 = StartPacket(501);
    k501.AddInt(6000);
    // Announces 127 pairs while one follows, key 4 with value -9. Reading must end with the data
    // and keep that one pair.
    k501.AddChar(0x7F);
    k501.AddChar(4);
    k501.AddInt(-9);
    auto sp783 = RunOne<RvTaskMessage783>(k501, 783);
    ASSERT_TRUE(sp783);
    EXPECT_EQ(sp783->m_values, (std::map<int8_t, int32_t>{{4, -9}}));

    KvPacker k502 = StartPacket(502);
    k502.AddInt(6000);
    // A negative count must give no entries, as a count of zero would.
    k502.AddChar(-1);
    auto sp784 = RunOne<RvTaskMessage784>(k502, 784);
    ASSERT_TRUE(sp784);
    EXPECT_TRUE(sp784->m_entries.empty());
}

} // namespace rvgamefieldevent_test

namespace rvgamefieldevent_test {

// An item record with Char modifiers and the given durability.
void AddItem(KvPacker& k, uint16_t usDurability)
{
    k.AddLongLong(-3);
    k.AddUInt(7001);
    k.AddUShort(12);
    // The tests expect durability in whole thousands, rounded up: 1001 gives 2, 1000 gives 1 and 0
    // stays 0.
    k.AddUShort(usDurability);
    k.AddChar(40);
    k.AddUShort(0xFFFF);
    k.AddChar(-1);
    k.AddShort(5);
    k.AddShort(-6);
    // Five modifiers of one byte each; the last, -1, must come out as 255, so they are read as
    // unsigned.
    for (int8_t c : {1, 2, 3, 4, -1})
        k.AddChar(c);
}

TEST_F(RvGameFieldEventTest, EnchantItemsTakeTheirSlotsAndWholeDurability)
{
    KvPacker k442 = StartPacket(442);
    AddItem(k442, 1001);
    k442.AddInt(9);
    k442.AddUInt(10);
    auto sp756 = RunOne<RvTaskMessage756>(k442, 756);
    ASSERT_TRUE(sp756);
    // Packet 442 names no slot, so the item's slot must stay -1.
    EXPECT_EQ(sp756->m_item.m_slot, -1);
    EXPECT_EQ(sp756->m_item.m_objectId, -3);
    EXPECT_EQ(sp756->m_item.m_durability, 2);
    EXPECT_EQ(sp756->m_item.m_valueA, 40);
    EXPECT_EQ(sp756->m_item.m_enchantIds[1], -6);
    EXPECT_EQ(sp756->m_item.m_modifiers[4], 255);
    EXPECT_EQ(sp756->m_value, 9);
    EXPECT_EQ(sp756->m_value2, 10u);

    KvPacker k448 = StartPacket(448);
    AddItem(k448, 1000);
    // The slot comes after the item here, so it can be put into the item once the item has been
    // read; both the message and its item must show 4.
    k448.AddInt(4);
    k448.AddShort(-2);
    k448.AddInt(5);
    k448.AddUInt(6);
    k448.AddInt(7);
    auto sp760 = RunOne<RvTaskMessage760>(k448, 760);
    ASSERT_TRUE(sp760);
    EXPECT_EQ(sp760->m_slot, 4);
    EXPECT_EQ(sp760->m_item.m_slot, 4);
    EXPECT_EQ(sp760->m_item.m_durability, 1);
    EXPECT_EQ(sp760->m_short, -2);
    EXPECT_EQ(sp760->m_value3, 7);

    KvPacker k433 = StartPacket(433);
    k433.AddInt(1);
    // Here the slot comes before the item, and the item must take it just the same.
    k433.AddInt(3);
    AddItem(k433, 0);
    auto sp751 = RunOne<RvTaskMessage751>(k433, 751);
    ASSERT_TRUE(sp751);
    EXPECT_EQ(sp751->m_slot, 3);
    EXPECT_EQ(sp751->m_item.m_slot, 3);
    EXPECT_EQ(sp751->m_item.m_durability, 0);
    EXPECT_EQ(sp751->m_item.m_itemId, 7001u);
}

TEST_F(RvGameFieldEventTest, EnchantRepliesCarryTheirValuesInParameters)
{
    struct Case
    {
        uint16_t usPacket;
        uint32_t uiCode;
        bool bChar;
        int iValues;
    };
    // Each row gives the packet id, the message code, whether the first value is a Char instead of
    // an Int, and how many values follow the header.
    const Case akCases[] = {{427, 747, false, 1}, {428, 748, false, 2}, {430, 749, false, 1}, {435, 752, true, 2},
                            {437, 753, false, 1}, {439, 754, false, 1}, {444, 757, false, 1}, {450, 761, false, 1}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.usPacket);
        KvPacker k = StartPacket(kCase.usPacket);
        // -7 is sent in one byte or in four and must arrive as -7 either way, so the byte has to
        // be read with its sign.
        if (kCase.bChar)
            k.AddChar(-7);
        else
            k.AddInt(-7);
        if (kCase.iValues == 2)
            k.AddInt(12);
        // The probe is cleared by hand because RunOne isn't used: these values travel in the base
        // message's two parameters, so no typed message is needed.
        m_pkProbe->m_kMessages.clear();
        ASSERT_TRUE(RunHandler(*m_pkGame, RecordOf(k)));
        ASSERT_EQ(1, m_pkProbe->Count(kCase.uiCode));
        EXPECT_EQ(m_pkProbe->Of(kCase.uiCode)[0]->GetParam1(), -7);
        // A packet with a single value must leave the second parameter at 0.
        EXPECT_EQ(m_pkProbe->Of(kCase.uiCode)[0]->GetParam2(), kCase.iValues == 2 ? 12 : 0);
    }
}

} // namespace rvgamefieldevent_test
