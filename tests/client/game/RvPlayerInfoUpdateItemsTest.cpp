// The player's item containers in the player information update task: inventory and bank
// lists, loot stack merges on the fake clock, equipment ids, bank times, the own bazaar, the
// tank and the periodic item evaluation with its restrictions and shortcut lookups.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBazaarMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using catalogue_test::RawRecord;
using talveri::test::PlayerInfoUpdateTest;

// Item records for each restriction are built from a table of specs, and the tests then send the
// server's list, loot, bazaar and tank messages to the update task and read the result from the
// player's status and Data(). HeldStack builds a received item and List wraps such items into an
// inventory or bank message. Send delivers a message to the task, Pass runs the periodic
// evaluation, and Tick lets posted messages reach the chat and m_pkAll. ClearAll comes before a
// checked step so that earlier posts are not counted.
struct HeldItemSpec
{
    int32_t iId;
    uint8_t ucCategory;
    uint16_t usMaxStack;
    // 2 admits every gender; 0 and 1 admit only that one.
    uint8_t ucGender = 2;
    // 20 means from level 20 on, while 150 means up to level 50, the maximum being stored with 100
    // added. 0 sets no limit.
    uint8_t ucLevel = 0;
    // 3 asks for the law side, which begins at alignment 5000.
    uint8_t ucAlignment = 0;
    // A skill item is usable only together with this skill; 0 links none.
    int32_t iSkill = 0;
    // Stacks of sub-kind 39 can be worn, and a worn one takes no loot.
    uint8_t ucSubKind = 0;
};

// The defaults describe an intact item: 5000 thousandths are 5 points of durability, and value A
// is the maximum of 5. A zero in either one makes an item that is not worn unusable.
RvItemRecord HeldStack(uint32_t uiItemId, int64_t llObjectId, uint16_t usCount, uint16_t usDurability = 5000,
                   int8_t cValueA = 5)
{
    RvItemRecord kRecord;
    kRecord.m_itemId = uiItemId;
    kRecord.m_objectId = llObjectId;
    kRecord.m_count = usCount;
    kRecord.m_durabilityRaw = usDurability;
    kRecord.m_valueA = cValueA;
    return kRecord;
}

class RvPlayerInfoUpdateItemsTest : public PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        // The columns follow HeldItemSpec, and short rows fall back to its defaults. Items 1201 to
        // 1210 differ from one another mainly in a single restriction, so a wrong result points to
        // one rule.
        const HeldItemSpec akItems[] = {
            {900, 2, 50},                       // a potion
            {799, 2, 99},  {800, 2, 99},        // the two counted items
            {1201, 0, 1},                       // a sword for everyone
            {1202, 0, 1, 1},                    // for gender 1 only
            {1203, 0, 1, 2, 150},               // up to level 50
            {1204, 0, 1, 2, 0, 3},              // law side only
            {1205, 0, 1, 2, 20},                // from level 20
            {1206, 1, 1, 2, 0, 0, 5716},        // a skill item
            {1207, 1, 1, 0, 0, 0, 5716},        // a skill item for gender 0 only
            {1208, 2, 1, 1, 150, 3},            // restrictions that other kinds ignore
            {1209, 0, 60, 2, 0, 0, 0, 39},      // stackable equipment of sub-kind 39
            {1210, 0, 1, 2, 60},                // from level 60
        };
        for (const HeldItemSpec& kSpec : akItems) {
            RawRecord kItem(76);
            kItem.Put<int32_t>(0, kSpec.iId).Put<uint8_t>(RvItemField::CATEGORY, kSpec.ucCategory);
            kItem.Put<uint8_t>(RvItemField::SUB_KIND, kSpec.ucSubKind).Put<uint8_t>(RvItemField::GENDER, kSpec.ucGender);
            kItem.Put<uint8_t>(RvItemField::LEVEL, kSpec.ucLevel).Put<uint8_t>(RvItemField::ALIGNMENT, kSpec.ucAlignment);
            kItem.Put<uint16_t>(RvItemField::MAX_STACK, kSpec.usMaxStack).Put<int32_t>(RvItemField::LINKED_SKILL, kSpec.iSkill);
            ItemRecord(kItem);
            NamedRecord("CItemData", 1908, kSpec.iId, "I" + std::to_string(kSpec.iId));
        }
        // Item 1300 has a client record but no ItemData, so the tests can show that such items are
        // left out of the inventory, the bazaar and the tank.
        NamedRecord("CItemData", 1908, 1300, "NoItemData");
        RawRecord kSkill(208);
        kSkill.Put<int32_t>(0, 5716).Put<uint8_t>(RvSkillField::CLASS, 2).Put<uint8_t>(RvSkillField::PASSIVE, 1);
        SkillRecord(kSkill);
        AddRecord("CSkillData", 33300, RawRecord(33300).Put<int32_t>(0, 5716).PutText(4, "Equip"));
        // The placeholder takes the inserted text: the sale line for item 900 reads "s683I900"
        // because that item is named "I900".
        for (int32_t iId : {682, 683})
            SystemText(iId, "s" + std::to_string(iId) + "<R:1>");
        StartWorld();
        // Level 50 is exactly the highest level that item 1203 allows.
        Own().m_level = 50;
        Own().m_gender = 0;
    }
    // A flag of 0 makes a full list that replaces the container, and 1 a partial one that changes
    // only the slots it carries. Kind 0 is the inventory and kind 2 the bank, where the page picks
    // the box.
    RvTaskMessage263* List(int32_t iFlag, int8_t cKind, int64_t llPage, const std::vector<std::pair<int32_t, RvItemRecord>>& kItems)
    {
        RvTaskMessage263* pkList = new RvTaskMessage263(iFlag);
        pkList->m_listKind = cKind;
        pkList->m_listPage = llPage;
        for (const auto& kItem : kItems)
            pkList->m_items[kItem.first] = kItem.second;
        return pkList;
    }
    // Returns a reference, so assigning to it changes the container the task works on.
    std::map<int32_t, RvItemRecord>& Inventory() { return Own().m_items; }
    // Writes the skill entry straight into the player data, already marked usable, in place of a
    // learning message. Skill items depend on this entry.
    void LearnEquipSkill()
    {
        const RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID));
        RvSkillEntry& kEntry = Data().m_skills[5716];
        kEntry.m_skillId = 5716;
        kEntry.m_skillData = pkInfo->GetSkillData(5716);
        kEntry.m_clientSkillData = pkInfo->GetCSkillData(5716);
        kEntry.m_usable = 1;
        ASSERT_NE(kEntry.m_skillData, nullptr);
    }
};

TEST_F(RvPlayerInfoUpdateItemsTest, ContainerLists)
{
    m_pkManager->SendMessageToType(List(0, 0, 0, {{1, HeldStack(900, 11, 3, 1500)}, {2, HeldStack(1300, 12, 1)}, {3, HeldStack(1201, 13, 1)}}),
                                   RvPlayerInfoUpdateTask::TYPE_ID);
    ASSERT_EQ(Inventory().size(), 2u); // the record without ItemData is skipped
    const RvItemRecord& kPotion = Inventory().at(1);
    EXPECT_NE(kPotion.m_itemData, nullptr);
    EXPECT_NE(kPotion.m_clientItemData, nullptr);
    EXPECT_EQ(kPotion.m_durability, 2); // 1500 thousandths round up
    EXPECT_EQ(kPotion.m_state, 255);
    EXPECT_EQ(kPotion.m_time, -1.0f);
    EXPECT_EQ(kPotion.m_slot, 1);
    struct Case
    {
        // The table checks both containers after each message, so a list that lands in the wrong
        // one is noticed as well.
        const char* pcWhat;
        std::function<RvTaskMessage263*()> fnList;
        std::vector<int32_t> kInventory;
        std::vector<int32_t> kBox2;
        uint8_t ucLoaded2;
    };
    // Each case builds its message only when it runs. The index 0x100000002 has 2 in its low 32
    // bits, so cutting it to 32 bits before the range check would overwrite box 2.
    const Case akCases[] = {
        {"a partial list patches a slot", [&] { return List(1, 0, 0, {{4, HeldStack(900, 14, 2)}}); }, {1, 3, 4}, {7}, 0},
        {"a negative object id empties the slot", [&] { return List(1, 0, 0, {{1, HeldStack(900, -1, 0)}}); }, {3}, {7}, 0},
        {"a negative result changes nothing",
         [&] {
             // This is a full list with a new slot 5; if the negative result were ignored, slots 1
             // and 3 would be gone.
             RvTaskMessage263* pkList = List(0, 0, 0, {{5, HeldStack(900, 15, 1)}});
             pkList->m_result = -1;
             return pkList;
         },
         {1, 3},
         {7},
         0},
        {"a full bank list replaces box 2 and marks it loaded",
         [&] { return List(0, 2, 2, {{8, HeldStack(900, 18, 1)}}); },
         {1, 3},
         {8},
         1},
        {"box 5 changes nothing", [&] { return List(0, 2, 5, {{8, HeldStack(900, 18, 1)}}); }, {1, 3}, {7}, 0},
        {"a 64-bit box index above 4 changes nothing",
         [&] { return List(0, 2, 0x100000002LL, {{8, HeldStack(900, 18, 1)}}); },
         {1, 3},
         {7},
         0},
        {"another kind changes nothing", [&] { return List(0, 1, 0, {}); }, {1, 3}, {7}, 0},
        {"a full list empties the inventory", [&] { return List(0, 0, 0, {}); }, {}, {7}, 0},
    };
    // A copy, not a reference, so every case starts again from slots 1 and 3 whatever the one
    // before it did.
    const std::map<int32_t, RvItemRecord> kSaved = Inventory();
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Inventory() = kSaved;
        Data().m_bankBoxes[2].clear();
        // Slot 7 marks the untouched box: it stays in the cases that must leave box 2 alone and
        // gives way to slot 8 when the box is replaced.
        Data().m_bankBoxes[2][7] = HeldStack(900, 17, 1);
        Data().m_bankLoaded[2] = 0;
        Send(kCase.fnList());
        // The map runs in ascending key order, so the slots can be compared directly with the
        // sorted lists in the table.
        std::vector<int32_t> kSlots;
        for (const auto& kEntry : Inventory())
            kSlots.push_back(kEntry.first);
        EXPECT_EQ(kSlots, kCase.kInventory);
        std::vector<int32_t> kBox;
        for (const auto& kEntry : Data().m_bankBoxes[2])
            kBox.push_back(kEntry.first);
        EXPECT_EQ(kBox, kCase.kBox2);
        EXPECT_EQ(Data().m_bankLoaded[2], kCase.ucLoaded2);
    }
}

// Loot merging takes two messages. A loot answer marks the slot as pending, and a partial
// inventory list that then brings a single entry for this slot makes the task post message 190 for
// each existing stack that takes a share.
TEST_F(RvPlayerInfoUpdateItemsTest, LootMergesIntoExistingStacks)
{
    // Unit 91 is a source whose NPC block is of type 7.
    RvUnitDataPtr spSource = new RvUnitData(RV_MASK_NPC);
    spSource->m_npcInfo->m_npcType = 7;
    const float afAt[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(m_pkUnits->AddUnit(128, 91, "", 0, afAt, 0.0f, spSource));
    // Builds the player loot answer. The taker must be the player, and the source decides too: 91
    // is the type 7 unit added above, while this test adds no unit 90.
    auto fnOwnLoot = [](int32_t iTaker, int8_t cSlot, int32_t iSource = 90) {
        RvTaskMessage267* pkLoot = new RvTaskMessage267();
        pkLoot->m_takerId = iTaker;
        pkLoot->m_chestId = iSource;
        pkLoot->m_taken[0] = cSlot;
        pkLoot->m_taken[1] = -1; // nothing taken into this one
        return pkLoot;
    };
    // The second kind of loot answer carries no taker, only a result, where 0 is success, and the
    // slot.
    auto fnLoot = [](int32_t iResult, int8_t cSlot) {
        RvTaskMessage782* pkLoot = new RvTaskMessage782();
        pkLoot->m_flag = iResult;
        pkLoot->m_values[0] = cSlot;
        return pkLoot;
    };
    struct Case
    {
        const char* pcWhat;
        std::function<RvTaskMessage*()> fnLoot;
        // Seconds between the loot answer and the inventory list.
        float fWait;
        bool bTwoEntries;
        // "7:10 >1" reads as 10 pieces from slot 7 into slot 1.
        std::vector<std::string> kMerges;
    };
    // The stack limit of item 900 is 50. Slot 1 holds 40 and takes 10 of the 30 looted, and the
    // remaining 20 fit into slot 2, which holds 25. Slot 3 is full and slot 4 holds another item,
    // so neither appears.
    const Case akCases[] = {
        {"30 looted: 10 into the first stack, 20 into the second", [&] { return fnOwnLoot(OWN, 7); }, 0.0f, false,
         {"7:10 >1", "7:20 >2"}},
        {"the other loot answer merges too", [&] { return fnLoot(0, 7); }, 0.0f, false, {"7:10 >1", "7:20 >2"}},
        {"a failed loot answer marks nothing", [&] { return fnLoot(1, 7); }, 0.0f, false, {}},
        {"another player's loot marks nothing", [&] { return fnOwnLoot(9, 7); }, 0.0f, false, {}},
        {"loot from a type 7 source marks nothing", [&] { return fnOwnLoot(OWN, 7, 91); }, 0.0f, false, {}},
        {"another slot was looted", [&] { return fnOwnLoot(OWN, 8); }, 0.0f, false, {}},
        {"a list of two entries never merges", [&] { return fnOwnLoot(OWN, 7); }, 0.0f, true, {}},
        {"still merged at 4.9 s", [&] { return fnOwnLoot(OWN, 7); }, 4.9f, false, {"7:10 >1", "7:20 >2"}},
        {"after 5 s the slot is no longer pending", [&] { return fnOwnLoot(OWN, 7); }, 5.2f, false, {}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Room 10, room 25, a full stack and another item.
        Send(List(0, 0, 0,
                  {{1, HeldStack(900, 11, 40)}, {2, HeldStack(900, 12, 25)}, {3, HeldStack(900, 13, 50)}, {4, HeldStack(1201, 14, 1)}}));
        // No mark may be left over from the case before, such as the one for slot 8 that no list
        // entry matched.
        ASSERT_TRUE(m_pkTask->GetPendingLoot().empty());
        Send(kCase.fnLoot());
        // Counts 0.1 seconds for each Pass. The margin of 0.05 absorbs float rounding, so 4.9
        // gives 49 passes, 5.2 gives 52 and 0 gives none.
        for (float fWaited = 0.0f; fWaited + 0.05f < kCase.fWait; fWaited += 0.1f)
            Pass();
        ClearAll();
        if (kCase.bTwoEntries)
            Send(List(1, 0, 0, {{7, HeldStack(900, 17, 30)}, {9, HeldStack(900, 19, 1)}}));
        else
            Send(List(1, 0, 0, {{7, HeldStack(900, 17, 30)}}));
        Tick();
        EXPECT_EQ(Seen(*m_pkAll, 190), kCase.kMerges);
    }
    // A merge consumes the pending slot.
    Send(List(0, 0, 0, {{1, HeldStack(900, 11, 40)}}));
    Send(fnOwnLoot(OWN, 7));
    // The 5 pieces fit into the room of 10 in slot 1, so the merge is complete and the mark must
    // be gone.
    Send(List(1, 0, 0, {{7, HeldStack(900, 17, 5)}}));
    EXPECT_TRUE(m_pkTask->GetPendingLoot().empty());
}

TEST_F(RvPlayerInfoUpdateItemsTest, EquippedSubKind39StacksTakeNoLoot)
{
    // Both stacks have room for 50 more, so without the rule for worn stacks the loot would go to
    // slot 1, the first one.
    Send(List(0, 0, 0, {{1, HeldStack(1209, 11, 10)}, {2, HeldStack(1209, 12, 10)}}));
    RvTaskMessage265* pkWorn = new RvTaskMessage265();
    pkWorn->m_values.assign(15, -1);
    // The worn list names objects, not slots: object 11 is the stack in slot 1.
    pkWorn->m_values[14] = 11;
    Send(pkWorn);
    // The list alone is not enough; m_equipped is set by the periodic evaluation, and the loot has
    // to come after it.
    Pass(); // marks slot 1 equipped
    ASSERT_EQ(Inventory().at(1).m_equipped, 1);
    RvTaskMessage782* pkLoot = new RvTaskMessage782();
    pkLoot->m_values[0] = 7;
    Send(pkLoot);
    ClearAll();
    Send(List(1, 0, 0, {{7, HeldStack(1209, 17, 5)}}));
    Tick();
    // All 5 pieces pass over the worn stack and go to slot 2.
    EXPECT_EQ(Seen(*m_pkAll, 190), std::vector<std::string>{"7:5 >2"});
}

TEST_F(RvPlayerInfoUpdateItemsTest, EquipmentObjectsAndBankTimes)
{
    RvUnitAppearance& kLooks = *m_spOwn->m_appearance;
    // Key 20 lies outside the 15 places of a list, so the size check after the full list shows
    // that the table is rebuilt and not just overwritten.
    kLooks.m_equipmentObjects[20] = 5;
    RvTaskMessage265* pkFull = new RvTaskMessage265();
    for (int64_t i = 0; i < 15; ++i)
        pkFull->m_values.push_back(100 + i);
    Send(pkFull);
    ASSERT_EQ(kLooks.m_equipmentObjects.size(), 15u);
    EXPECT_EQ(kLooks.m_equipmentObjects.at(0), 100);
    EXPECT_EQ(kLooks.m_equipmentObjects.at(14), 114);
    // A short list fills what it carries and leaves the rest empty.
    RvTaskMessage265* pkShort = new RvTaskMessage265();
    pkShort->m_values = {7, 8};
    Send(pkShort);
    EXPECT_EQ(kLooks.m_equipmentObjects, (std::map<int32_t, int64_t>{{0, 7}, {1, 8}}));

    RvTaskMessage279* pkRefused = new RvTaskMessage279();
    // Any entry is ignored once the result reports a refusal, so the received flag must stay 0.
    pkRefused->m_result = 1;
    pkRefused->m_entries.resize(1);
    pkRefused->m_entries[0].m_seconds = 60;
    Send(pkRefused);
    EXPECT_EQ(Data().m_bankTimesReceived, 0);
    RvTaskMessage279* pkTimes = new RvTaskMessage279();
    for (int32_t i = 0; i < 6; ++i) {
        RvBankRentalRecord kRecord;
        // Entry i runs for 100 * (i + 1) seconds: 100 for the first and 500 for index 4.
        kRecord.m_seconds = 100 * (i + 1);
        kRecord.m_valueA = i;
        kRecord.m_valueC = -i;
        pkTimes->m_entries.push_back(kRecord);
    }
    // The time is read before sending, because the end times are the task time on arrival plus the
    // rental seconds.
    const float fNow = m_pkTask->GetTaskTime();
    Send(pkTimes);
    EXPECT_EQ(Data().m_bankTimesReceived, 1);
    EXPECT_EQ(Data().m_bankTimes[0].m_seconds, 100);
    EXPECT_FLOAT_EQ(Data().m_bankTimes[4].m_endTime, fNow + 500.0f);
    EXPECT_EQ(Data().m_bankTimes[4].m_valueA, 4);
    EXPECT_EQ(Data().m_bankTimes[4].m_valueC, -4);
}

TEST_F(RvPlayerInfoUpdateItemsTest, OwnBazaar)
{
    // Restores one stall before every case: slot 1 offers object 21 for 500, and slot 2 is already
    // sold, with state 2, no object and 300 in proceeds. The timers are set to values other than
    // -1 so that resetting them can be seen.
    auto fnReset = [&] {
        Data().m_bazaarOpen = 1;
        Data().m_bazaarSettings.m_closeTime = 5.0f;
        Data().m_bazaarTimer = 3.0f;
        Data().m_bazaarStock.clear();
        RvItemRecord kOnSale = HeldStack(900, 21, 1);
        kOnSale.m_state = 0;
        kOnSale.m_amount = 500;
        Data().m_bazaarStock[1] = kOnSale;
        RvItemRecord kSold = HeldStack(900, -1, 1);
        kSold.m_state = 2;
        kSold.m_amount = 300;
        Data().m_bazaarStock[2] = kSold;
    };
    // The sale carries its own amount of 450, which replaces the asked 500, and a time of 30
    // seconds.
    auto fnSold = [](int8_t cSlot, int64_t llObject) {
        RvTaskMessage464* pkSold = new RvTaskMessage464();
        pkSold->m_value1 = cSlot;
        pkSold->m_value3 = 30.0f;
        pkSold->m_item = HeldStack(900, llObject, 1);
        pkSold->m_item.m_amount = 450;
        return pkSold;
    };
    struct Case
    {
        const char* pcWhat;
        std::function<RvTaskMessage*()> fnMessage;
        // Here closed means that m_bazaarOpen was cleared, which several messages do when they do
        // not fit the stock.
        bool bOpen;
        std::string kStock; // "slot:state/amount" each
        std::vector<std::string> kChat;
    };
    // A message that disagrees with the stock clears the open flag and leaves the stock as it was.
    // Taking proceeds shows the limits: 100 of 300 leaves 200, exactly 300 removes the slot, and
    // 301 is refused. A failed 462 or 465 leaves the stall open, unlike a failed 461. A successful
    // 458 turns state 0 into 1 but leaves the sold slot at 2.
    const Case akCases[] = {
        {"458 failure only closes", [] { return new RvTaskMessage(458, 1); }, false, "1:0/500 2:2/300 ", {}},
        {"458 closes the open bazaar", [] { return new RvTaskMessage(458, 0); }, true, "1:1/500 2:2/300 ", {"s682"}},
        {"460 sets a slot's amount", [] { return new RvTaskMessage460(1, 21, 700, 0); }, true, "1:0/700 2:2/300 ", {}},
        {"460 removes a slot", [] { return new RvTaskMessage460(2, 0, 0, 1); }, true, "1:0/500 ", {}},
        {"460 for another object changes nothing", [] { return new RvTaskMessage460(1, 99, 700, 0); }, true,
         "1:0/500 2:2/300 ", {}},
        {"460 for a missing slot closes", [] { return new RvTaskMessage460(5, 21, 700, 0); }, false,
         "1:0/500 2:2/300 ", {}},
        {"461 withdraws", [] { return new RvTaskMessage461(1, 21, 0, 0); }, true, "2:2/300 ", {}},
        {"461 another object closes", [] { return new RvTaskMessage461(1, 22, 0, 0); }, false, "1:0/500 2:2/300 ", {}},
        {"461 failure closes", [] { return new RvTaskMessage461(1, 21, 0, 3); }, false, "1:0/500 2:2/300 ", {}},
        {"462 new amount", [] { return new RvTaskMessage462(1, 21, 800, 0); }, true, "1:0/800 2:2/300 ", {}},
        {"462 failure", [] { return new RvTaskMessage462(1, 21, 800, 1); }, true, "1:0/500 2:2/300 ", {}},
        {"464 sold", [&] { return fnSold(1, 21); }, true, "1:2/450 2:2/300 ", {"s683I900"}},
        {"464 another object closes", [&] { return fnSold(1, 22); }, false, "1:0/500 2:2/300 ", {"s683I900"}},
        {"465 takes part of the proceeds", [] { return new RvTaskMessage465(2, 100, 0); }, true, "1:0/500 2:2/200 ", {}},
        {"465 takes all proceeds", [] { return new RvTaskMessage465(2, 300, 0); }, true, "1:0/500 ", {}},
        {"465 takes more than there is", [] { return new RvTaskMessage465(2, 301, 0); }, false, "1:0/500 2:2/300 ",
         {}},
        {"465 failure", [] { return new RvTaskMessage465(2, 300, 1); }, true, "1:0/500 2:2/300 ", {}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        fnReset();
        ClearAll();
        Send(kCase.fnMessage());
        Tick();
        EXPECT_EQ(Data().m_bazaarOpen != 0, kCase.bOpen);
        std::string kStock;
        for (const auto& kEntry : Data().m_bazaarStock)
            kStock += std::to_string(kEntry.first) + ":" + std::to_string(kEntry.second.m_state) + "/" +
                      std::to_string(kEntry.second.m_amount) + " ";
        EXPECT_EQ(kStock, kCase.kStock);
        std::vector<std::string> kChat;
        for (const std::string& kLine : m_pkChat->ChatLines())
            kChat.push_back(kLine.substr(kLine.find(':') + 1));
        EXPECT_EQ(kChat, kCase.kChat);
    }
    // The closed bazaar: 458 keeps its stock and the timers; a sale posts 972 and marks the time.
    fnReset();
    Send(new RvTaskMessage(458, 0));
    // -1 stands for no running time, in the settings as well as in the timer.
    EXPECT_EQ(Data().m_bazaarSettings.m_closeTime, -1.0f);
    EXPECT_EQ(Data().m_bazaarTimer, -1.0f);
    fnReset();
    ClearAll();
    const float fNow = m_pkTask->GetTaskTime();
    Send(fnSold(1, 21));
    Tick();
    // The sold slot loses its object id although the message named 21, just like the sold slot
    // that fnReset sets up.
    EXPECT_EQ(Data().m_bazaarStock.at(1).m_objectId, -1);
    EXPECT_FLOAT_EQ(Data().m_bazaarStock.at(1).m_time, fNow + 30.0f);
    ASSERT_EQ(Seen(*m_pkAll, 972).size(), 1u);
    // Message 972 is the last one seen, and its first parameter is 1, the slot that was sold.
    EXPECT_EQ(m_pkAll->m_kSeen.back().iParam1, 1);
}

// Settings message 471 describes the whole stall: a success replaces texts, numbers, times and
// stock together, and a failure only clears the open flag.
TEST_F(RvPlayerInfoUpdateItemsTest, BazaarSettingsRebuildTheStock)
{
    RvTaskMessage471* pkSettings = new RvTaskMessage471(0);
    std::snprintf(pkSettings->m_firstText, sizeof(pkSettings->m_firstText), "Shop");
    std::snprintf(pkSettings->m_secondText, sizeof(pkSettings->m_secondText), "Note");
    pkSettings->m_value = 3;
    pkSettings->m_valueF = 4;
    pkSettings->m_valueJ = 205;
    // The remaining seconds until closing, turned into a task time on arrival.
    pkSettings->m_valueK = 60;
    pkSettings->m_trailing = 12;
    RvStallItem kItem;
    kItem.m_item = HeldStack(900, 31, 2);
    kItem.m_item.m_state = 2;
    kItem.m_item.m_amount = 250;
    // The item's time is also relative: 40 seconds become the arrival time plus 40.
    kItem.m_item.m_time = 40.0f;
    pkSettings->m_items[3] = kItem;
    // The same item is stored a second time under another id, so slots 3 and 4 differ only in
    // whether ItemData exists.
    kItem.m_item.m_itemId = 1300; // no ItemData: left out
    pkSettings->m_items[4] = kItem;
    // Old stock in a slot the message does not carry; it must be gone afterwards.
    Data().m_bazaarStock[9] = HeldStack(900, 1, 1);
    const float fNow = m_pkTask->GetTaskTime();
    Send(pkSettings);
    EXPECT_EQ(Data().m_bazaarOpen, 1);
    EXPECT_EQ(Data().m_bazaarTextA, "Shop");
    EXPECT_EQ(Data().m_bazaarTextB, "Note");
    EXPECT_EQ(Data().m_bazaarSettings.m_byte, 3);
    EXPECT_EQ(Data().m_bazaarSettings.m_valueA, 4);
    EXPECT_FLOAT_EQ(Data().m_bazaarSettings.m_closeTime, fNow + 60.0f);
    EXPECT_EQ(Data().m_bazaarValue, 12);
    EXPECT_EQ(Data().m_bazaarClerkId, 205);
    ASSERT_EQ(Data().m_bazaarStock.size(), 1u);
    const RvItemRecord& kStock = Data().m_bazaarStock.at(3);
    EXPECT_EQ(kStock.m_state, 2);
    EXPECT_EQ(kStock.m_amount, 250);
    EXPECT_FLOAT_EQ(kStock.m_time, fNow + 40.0f);
    EXPECT_NE(kStock.m_itemData, nullptr);
    // No closing time below one second; a failure only closes.
    RvTaskMessage471* pkNoClose = new RvTaskMessage471(0);
    // This message carries no items either, so the stock built before is emptied.
    Send(pkNoClose);
    EXPECT_EQ(Data().m_bazaarSettings.m_closeTime, -1.0f);
    EXPECT_TRUE(Data().m_bazaarStock.empty());
    // Stock is put back so that the failure can be seen to leave it alone.
    Data().m_bazaarStock[9] = HeldStack(900, 1, 1);
    Send(RvTaskMessage471::NewFailure(2));
    EXPECT_EQ(Data().m_bazaarOpen, 0);
    EXPECT_EQ(Data().m_bazaarStock.size(), 1u);
}

TEST_F(RvPlayerInfoUpdateItemsTest, Tank)
{
    RvTaskMessage768* pkTank = new RvTaskMessage768();
    // Item 1300 stands in the middle on purpose. It is left out but still uses up a position, so
    // 799 gets order index 2 and not 1.
    for (uint32_t uiItem : {900u, 1300u, 799u}) {
        RvTankEntry kPair;
        kPair.m_itemId = uiItem;
        // The division cuts off the fraction: 900 gives a count of 9 and 799 gives 7.
        kPair.m_count = static_cast<int32_t>(uiItem / 100);
        pkTank->m_entries.push_back(kPair);
    }
    // An old entry that the new tank list does not name, so it has to disappear.
    Data().m_tank[5].m_itemId = 5;
    Send(pkTank);
    ASSERT_EQ(Data().m_tank.size(), 2u);
    const RvTankEntry& kPotion = Data().m_tank.at(900);
    EXPECT_EQ(kPotion.m_orderIndex, 0);
    EXPECT_EQ(kPotion.m_count, 9);
    EXPECT_EQ(kPotion.m_maxStack, 50);
    EXPECT_NE(kPotion.m_clientItemData, nullptr);
    EXPECT_EQ(Data().m_tank.at(799).m_orderIndex, 2);
    RvTaskMessage769* pkCounts = new RvTaskMessage769();
    // The counts message updates only items already in the tank, so 1300 must not come in this
    // way.
    pkCounts->m_entries = {{799, 40}, {1300, 3}};
    Send(pkCounts);
    EXPECT_EQ(Data().m_tank.at(799).m_count, 40);
    EXPECT_EQ(Data().m_tank.count(1300), 0u);
}

// One pass over fifteen slots sets the flags, the counts, the slot table and the shortcuts.
// Changes of level, durability and gender are then each followed by another pass, since the flags
// are computed only there.
TEST_F(RvPlayerInfoUpdateItemsTest, ItemEvaluation)
{
    // Without a usable skill 5716 the skill items in slots 7 and 8 could not show the effect of
    // gender alone.
    LearnEquipSkill();
    Own().m_alignment = 0;
    RvItemRecord kWornOut = HeldStack(1201, 41, 1, 0, 5); // equipped with no durability left
    kWornOut.m_enchantIds[0] = 0;
    Send(List(0, 0, 0,
              {{1, HeldStack(1201, 40, 1)},
               {2, kWornOut},
               {3, HeldStack(1202, 42, 1)},
               {4, HeldStack(1203, 43, 1)},
               {5, HeldStack(1204, 44, 1)},
               {6, HeldStack(1205, 45, 1)},
               {7, HeldStack(1206, 46, 1)},
               {8, HeldStack(1207, 47, 1)},
               {9, HeldStack(1208, 48, 1)},
               {10, HeldStack(1201, 49, 1, 0, 5)},
               {11, HeldStack(1201, 50, 1, 2000, 0)},
               {12, HeldStack(800, 51, 30)},
               {13, HeldStack(800, 52, 12)},
               {14, HeldStack(799, 53, 4)},
               {15, HeldStack(1210, 54, 1)}}));
    RvTaskMessage265* pkWorn = new RvTaskMessage265();
    pkWorn->m_values.assign(15, -1);
    // Objects 41 and 54 lie in slots 2 and 15: one is worn out and the other needs level 60, so
    // both test how being worn changes the result.
    pkWorn->m_values[3] = 41;
    pkWorn->m_values[4] = 54;
    Send(pkWorn);
    // Gender 1 fits item 1202 and rules out 1207; the end of the test turns this round.
    Own().m_gender = 1;
    Data().m_shortcutPage = 0;
    // A shortcut of kind 4 holds an item id and covers all its stacks, while kind 5 holds the
    // object id of one piece of equipment.
    Data().m_shortcuts[0][0].m_kind = 4;
    Data().m_shortcuts[0][0].m_contentId = 800;
    Data().m_shortcuts[0][1].m_kind = 5;
    Data().m_shortcuts[0][1].m_contentId = 41;
    Pass();
    struct Expected
    {
        int32_t iSlot;
        // Whether the item can be used as it is now.
        uint8_t ucUsable;
        // Tells equipment and skill items apart from the rest and may differ from ucUsable: plain
        // items show 0 here though they are usable.
        uint8_t ucKindUsable;
        uint8_t ucEquipped;
        const char* pcWhat;
    };
    // Worn items are treated more mildly. Slot 2 stays usable with no durability, while slot 10
    // with the same values does not. Slot 15 is too high for level 50 and not usable, yet its kind
    // flag stays 1. In slot 8 the wrong gender clears only the first flag.
    const Expected akExpected[] = {
        {1, 1, 1, 0, "a sword for everyone"},
        {2, 1, 1, 1, "equipped without durability stays usable"},
        {3, 1, 1, 0, "gender 1 item for a gender 1 player"},
        {4, 1, 1, 0, "level byte 150 at level 50"},
        {5, 0, 0, 0, "law side only at alignment 0"},
        {6, 1, 1, 0, "from level 20 at 50"},
        {7, 1, 1, 0, "a skill item whose skill is usable"},
        {8, 0, 1, 0, "a skill item for gender 0"},
        {9, 1, 0, 0, "another kind ignores its restrictions"},
        {10, 0, 0, 0, "unequipped without durability"},
        {11, 0, 0, 0, "unequipped with value A 0"},
        {12, 1, 0, 0, "a plain item"},
        {15, 0, 1, 1, "equipped below its level keeps kind usable"},
    };
    for (const Expected& kExpected : akExpected) {
        SCOPED_TRACE(kExpected.pcWhat);
        const RvItemRecord& kItem = Inventory().at(kExpected.iSlot);
        EXPECT_EQ(kItem.m_usable, kExpected.ucUsable);
        EXPECT_EQ(kItem.m_kindUsable, kExpected.ucKindUsable);
        EXPECT_EQ(kItem.m_equipped, kExpected.ucEquipped);
    }
    // The count adds up both stacks, 30 and 12.
    EXPECT_EQ(Own().m_itemCount800, 42);
    EXPECT_EQ(Own().m_itemCount799, 4);
    // The worn-out equipped item enters the slot table with its object id.
    RvUnitAppearance& kLooks = *m_spOwn->m_appearance;
    ASSERT_EQ(kLooks.m_slotValues.count(3), 1u);
    // The key 3 is the position in the worn list, and the value is the object id 41.
    EXPECT_EQ(kLooks.m_slotValues.at(3).m_valueA, 41);
    // The shortcut lookups: the item sums its stacks, the equipment shows its state.
    EXPECT_EQ(Data().m_shortcuts[0][0].m_counter, 42);
    EXPECT_EQ(Data().m_shortcuts[0][0].m_usable, 1);
    // The link is the inventory slot in which object 41 lies.
    EXPECT_EQ(Data().m_shortcuts[0][1].m_link, 2);
    EXPECT_EQ(Data().m_shortcuts[0][1].m_active, 1);
    // Equipment has no count to show, so the counter is -1 in place of a sum.
    EXPECT_EQ(Data().m_shortcuts[0][1].m_counter, -1);
    // The maximum comes from value A of the item, which is 5, not from its durability of 0.
    EXPECT_EQ(Data().m_shortcuts[0][1].m_maxDurability, 5);
    // Level 51 is beyond the level byte 150; repaired, the item leaves the slot table.
    Own().m_level = 51;
    // Writes the durability directly, as if repaired; the next pass must then take the entry for
    // place 3 out of the slot table.
    Inventory().at(2).m_durability = 3;
    Pass();
    EXPECT_EQ(Inventory().at(4).m_usable, 0);
    EXPECT_EQ(Inventory().at(4).m_kindUsable, 0);
    EXPECT_EQ(kLooks.m_slotValues.count(3), 0u);
    // Gender 0 may not use the gender 1 item at all.
    Own().m_gender = 0;
    Pass();
    EXPECT_EQ(Inventory().at(3).m_usable, 0);
    EXPECT_EQ(Inventory().at(3).m_kindUsable, 0);
    // Item 1207 is for gender 0 only, so the same change that blocks slot 3 makes this one usable.
    EXPECT_EQ(Inventory().at(8).m_usable, 1);
}

TEST_F(RvPlayerInfoUpdateItemsTest, AlignmentRestrictions)
{
    Send(List(0, 0, 0, {{1, HeldStack(1204, 40, 1)}}));
    struct Case
    {
        int16_t sAlignment;
        uint8_t ucKindUsable;
    };
    // The law side starts at exactly 5000, so 4999 is still refused, and -5000 shows that the sign
    // counts and not just the size.
    const Case akCases[] = {{4999, 0}, {5000, 1}, {-5000, 0}};
    for (const Case& kCase : akCases) {
        // The alignment is set directly, and the Pass after it is what recomputes the flag.
        Own().m_alignment = kCase.sAlignment;
        Pass();
        EXPECT_EQ(Inventory().at(1).m_kindUsable, kCase.ucKindUsable) << kCase.sAlignment;
    }
}

} // namespace
