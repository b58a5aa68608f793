/*
 * Loads several catalogue tables from records built in memory and checks that each value lands at
 * the byte offset its readers use. Every test pairs a binary with a schema, passes both to
 * LoadFromBuffers, where 1 means loaded and 0 refused, and then queries the table. Plain records
 * are filled by offset, while records with lists, maps or texts are written field by field in
 * schema order. Further checks cover the indexes built on load: by id, by group and by taught
 * skill.
 */
#include "client/data/RvCharacterTables.h"

#include "client/data/RvItemTables.h"
#include "client/data/RvWorldTables.h"
#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using catalogue_test::LoadFromBuffers;
using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;

namespace {

// Plain blocks alternate with four lists. A list member takes 12 bytes in the loaded record, so
// the blocks start at 0, 24, 56, 156 and 176, and the lists at 12, 44, 144 and 164. Changing the
// size of a block moves everything after it.
const char* const kSkillSchema = "ary\tu8\t12\thead\n"
                                 "list_begin\tRvConditionTbl\n"
                                 "mmb\ts32\tcondition\n"
                                 "list_end\n"
                                 "ary\tu8\t20\tbody\n"
                                 "list_begin\tRvCostTbl\n"
                                 "mmb\ts32\tkind\n"
                                 "mmb\ts32\tamount\n"
                                 "list_end\n"
                                 "ary\tu8\t88\tmiddle\n"
                                 "list_begin\tRvAddStatusTbl\n"
                                 "mma\tu8\t12\tstatus\n"
                                 "list_end\n"
                                 "ary\tu8\t8\tafter\n"
                                 "list_begin\tRvSkillTbl\n"
                                 "mmb\ts32\tskill\n"
                                 "list_end\n"
                                 "ary\tu8\t32\ttail\n";

// Appends one record in the exact order of kSkillSchema; each list is a 16-bit count followed by
// its items. A write left out or moved would make the loader take later bytes for the wrong field.
// The conditions go into the last list, not into the one the schema calls RvConditionTbl.
void AddSkillRecord(RvTableFileWriter& kWriter, int32_t iId, int32_t iGroup, std::vector<int32_t> kConditions)
{
    RawRecord kHead(12);
    kHead.Put<int32_t>(0, iId).Put<int32_t>(4, iId * 10);
    RawRecord kBody(20);
    // Offsets are given as record offset minus the block's start: the group at 32 and a byte at
    // 25, in the block that begins at 24. The values 0x25, 0x8080 and 0x1560 hint at their own
    // offsets, so a misplaced read is easy to recognise.
    kBody.Put<int32_t>(32 - 24, iGroup).Put<uint8_t>(25 - 24, 0x25);
    kWriter.BeginRecord();
    kWriter.AddBytes(kHead.Bytes().data(), 12);
    kWriter.AddCount(1);
    kWriter.AddInt32(iId + 1000);
    kWriter.AddBytes(kBody.Bytes().data(), 20);
    kWriter.AddCount(0);
    RawRecord kMiddle(88);
    kMiddle.Put<uint16_t>(80 - 56, 0x8080);
    kWriter.AddBytes(kMiddle.Bytes().data(), 88);
    kWriter.AddCount(1);
    // One status item of 12 equal bytes. Its last byte, at index 11, is read back later to show
    // that the whole item was copied.
    kWriter.AddBytes(std::string(12, '\x13').data(), 12);
    RawRecord kAfter(8);
    kAfter.Put<uint16_t>(0, 0x1560);
    kWriter.AddBytes(kAfter.Bytes().data(), 8);
    kWriter.AddCount(static_cast<int16_t>(kConditions.size()));
    for (int32_t iSkill : kConditions)
        kWriter.AddInt32(iSkill);
    kWriter.AddBytes(std::string(32, '\0').data(), 32);
}

} // namespace

TEST(RvCatalogueTablesTest, SkillRecordsKeepTheirOffsetsAndGroups)
{
    // The 4 is the number of list fields and has to agree with the schema, or the load is refused.
    RvTableFileWriter kWriter(4);
    AddSkillRecord(kWriter, 1, 0, {7, 8});
    AddSkillRecord(kWriter, 2, 40, {});
    AddSkillRecord(kWriter, 3, 0, {9});
    RvSkillDataTable kTable;
    ASSERT_EQ(LoadFromBuffers(kTable, kWriter.Bytes(), kSkillSchema), 1);

    const RvSkillDataRecord* pkFirst = kTable.Find(1);
    ASSERT_NE(pkFirst, nullptr);
    // The id times 10, as AddSkillRecord stored it at offset 4.
    EXPECT_EQ(RvRecordValue<int32_t>(*pkFirst, 4), 10);
    EXPECT_EQ(RvRecordValue<uint8_t>(*pkFirst, 25), 0x25);
    EXPECT_EQ(RvRecordValue<uint16_t>(*pkFirst, 80), 0x8080);
    EXPECT_EQ(RvRecordValue<uint16_t>(*pkFirst, 156), 0x1560);
    EXPECT_EQ(pkFirst->m_kHeadList.items(), (std::vector<int32_t>{1001}));
    ASSERT_EQ(pkFirst->m_kAddStatus.size(), 1u);
    EXPECT_EQ(pkFirst->m_kAddStatus[0].Get<uint8_t>(11), 0x13);
    // The condition list the skill code reads is the 4-byte list at 164.
    ASSERT_EQ(pkFirst->m_kConditions.size(), 2u);
    EXPECT_EQ(pkFirst->m_kConditions[0].Get<int32_t>(0), 7);
    EXPECT_EQ(pkFirst->m_kConditions[1].Get<int32_t>(0), 8);
    EXPECT_TRUE(pkFirst->m_kCosts.empty());

    // Group key 0 is a group like any other; groups keep file order.
    const RvSkillDataTable::Group* pkZero = kTable.FindGroup(0);
    ASSERT_NE(pkZero, nullptr);
    ASSERT_EQ(pkZero->size(), 2u);
    // Groups hold pointers to the table's own records, so they are compared by address. The record
    // of group 40 lies between these two in the file and must not appear here.
    EXPECT_EQ((*pkZero)[0], kTable.GetRecord(0));
    EXPECT_EQ((*pkZero)[1], kTable.GetRecord(2));
    ASSERT_NE(kTable.FindGroup(40), nullptr);
    EXPECT_EQ(kTable.FindGroup(41), nullptr);
}

TEST(RvCatalogueTablesTest, ListMembersAreMatchedByItemSizeNotTypeName)
{
    // Which list type names a member is the schema's choice: any type whose items have the
    // member's size fills it.
    auto Swap = [](std::string kText, const std::string& kFirst, const std::string& kSecond) {
        // Both positions are found before anything changes, and the later name is replaced first.
        // The names differ in length, so replacing the earlier one first would shift the text and
        // make stSecond wrong. This needs kFirst to stand before kSecond, and both to be present.
        const size_t stFirst = kText.find(kFirst);
        const size_t stSecond = kText.find(kSecond);
        kText.replace(stSecond, kSecond.size(), kFirst);
        kText.replace(stFirst, kFirst.size(), kSecond);
        return kText;
    };
    const std::string kSwapped = Swap(kSkillSchema, "RvConditionTbl", "RvSkillTbl");
    // Confirms that the swap took place; without it the load below would only repeat the normal
    // schema.
    ASSERT_LT(kSwapped.find("RvSkillTbl"), kSwapped.find("RvConditionTbl"));
    RvTableFileWriter kWriter(4);
    AddSkillRecord(kWriter, 1, 5, {7, 8});
    AddSkillRecord(kWriter, 2, 5, {});
    RvSkillDataTable kSkills;
    ASSERT_EQ(LoadFromBuffers(kSkills, kWriter.Bytes(), kSwapped), 1);
    ASSERT_NE(kSkills.Find(1), nullptr);
    // The values still follow position: 1001 is in the first list and 7, 8 in the last, although
    // the two type names changed places.
    EXPECT_EQ(kSkills.Find(1)->m_kHeadList.items(), (std::vector<int32_t>{1001}));
    ASSERT_EQ(kSkills.Find(1)->m_kConditions.size(), 2u);
    EXPECT_EQ(kSkills.Find(1)->m_kConditions[1].Get<int32_t>(0), 8);
    ASSERT_NE(kSkills.FindGroup(5), nullptr);
    EXPECT_EQ(kSkills.FindGroup(5)->size(), 2u);

    // The world table's int32 list named as another 4-byte list type.
    const std::string kWorldSchema = "ary\tu8\t8\thead\n"
                                     "list_begin\tRvExpertGrowthTbl\nmmb\ts32\tarea\nlist_end\n"
                                     "list_begin\tRvChannelTbl\nmma\tu8\t108\tchannel\nlist_end\n";
    // Two list fields: one area id, then a channel list with a count of 0 and therefore no item
    // bytes.
    RvTableFileWriter kWorld(2);
    kWorld.BeginRecord();
    kWorld.AddInt32(1);
    kWorld.AddInt32(0);
    kWorld.AddCount(1);
    kWorld.AddInt32(10);
    kWorld.AddCount(0);
    RvWorldDataTable kWorldTable;
    ASSERT_EQ(LoadFromBuffers(kWorldTable, kWorld.Bytes(), kWorldSchema), 1);
    EXPECT_EQ(kWorldTable.GetRecord(0)->m_kAreaIds.items(), (std::vector<int32_t>{10}));

    // A list whose items have another size than the member's is still refused.
    std::string kWrongSize = kSkillSchema;
    // The first list now has items of two int32 values, 8 bytes against the member's 4. The binary
    // is the one that loaded above, so the schema is the only reason for the refusal.
    kWrongSize.replace(kWrongSize.find("list_begin\tRvConditionTbl\nmmb\ts32\tcondition\n"),
                       std::string("list_begin\tRvConditionTbl\nmmb\ts32\tcondition\n").size(),
                       "list_begin\tRvUnionTbl\nmmb\ts32\tcondition\nmmb\ts32\textra\n");
    RvSkillDataTable kRefused;
    EXPECT_EQ(LoadFromBuffers(kRefused, kWriter.Bytes(), kWrongSize), 0);
}

TEST(RvCatalogueTablesTest, ExpertClassSkillIndexKeepsTheFirstPlace)
{
    const size_t stSize = sizeof(RvExpertClassDataRecord);
    std::vector<RawRecord> kRecords;
    // Rank 2, slot 3, value 1 of class 5 teaches skill 77.
    kRecords.push_back(RawRecord(stSize).Put<int32_t>(0, 5).Put<int32_t>(16 + 204 * 2 + 20 * 3 + 4, 77));
    // Class 6 teaches 77 again (ignored) and 78 at the last rank and slot.
    kRecords.push_back(
        RawRecord(stSize).Put<int32_t>(0, 6).Put<int32_t>(16, 77).Put<int32_t>(16 + 204 * 10 + 20 * 9 + 12, 78));
    RvExpertClassDataTable kTable;
    ASSERT_EQ(LoadFromBuffers(kTable, PlainFile(kRecords), PlainSchema(stSize)), 1);

    const RvExpertClassDataTable::SkillEntry* pkEntry = kTable.FindSkill(77);
    ASSERT_NE(pkEntry, nullptr);
    // Still class 5: the entry from the earlier record is not overwritten when class 6 names the
    // same skill.
    EXPECT_EQ(pkEntry->iExpertClassId, 5);
    EXPECT_EQ(pkEntry->iRank, 2);
    EXPECT_EQ(pkEntry->iSlot, 3);
    ASSERT_NE(kTable.FindSkill(78), nullptr);
    EXPECT_EQ(kTable.FindSkill(78)->iExpertClassId, 6);
    EXPECT_EQ(kTable.FindSkill(78)->iRank, 10);
    EXPECT_EQ(kTable.FindSkill(0), nullptr); // an empty value is never a skill
}

TEST(RvCatalogueTablesTest, ModelTablesAreIndependentObjects)
{
    const std::string kSchema = "ary\tu8\t156\thead\n"
                                "map_begin\tRvCModelMotionMap\n"
                                "mma\tu8\t32\tmotion\n"
                                "map_end\n";
    // Builds a file with one model and one motion whose first int32 is 9, the key it is later
    // found by. The lambda returns the bytes by value, so they outlive the local writer.
    auto MakeFile = [](int32_t iId) {
        RvTableFileWriter kWriter(1);
        kWriter.BeginRecord();
        kWriter.AddBytes(RawRecord(156).Put<int32_t>(0, iId).Put<int32_t>(140, 0x140).Bytes().data(), 156);
        kWriter.AddCount(1);
        kWriter.AddBytes(RawRecord(32).Put<int32_t>(0, 9).Bytes().data(), 32);
        return kWriter.Bytes();
    };
    RvCModelDataTable kFirst;
    RvCModelDataTable kSecond;
    // Both tables are filled before either is queried, so storage or an index shared between them
    // would show up as an id found in the wrong one.
    ASSERT_EQ(LoadFromBuffers(kFirst, MakeFile(100), kSchema), 1);
    ASSERT_EQ(LoadFromBuffers(kSecond, MakeFile(200), kSchema), 1);
    ASSERT_NE(kFirst.Find(100), nullptr);
    EXPECT_EQ(kFirst.Find(200), nullptr);
    EXPECT_EQ(kSecond.Find(100), nullptr);
    EXPECT_EQ(RvRecordValue<int32_t>(*kFirst.Find(100), 140), 0x140);
    ASSERT_NE(kSecond.Find(200)->m_kMotions.find(9), nullptr);
}

TEST(RvCatalogueTablesTest, QuestTextsSitAtTheirOffsets)
{
    // The gaps make the spacing uneven. With 28 bytes for a text member, t0 sits at 4, t1 at 36
    // and t2 at 76, and the rest follow without gaps up to t9 at 272. GetText therefore can't use
    // one fixed stride for all ten.
    std::string kSchema = "ind\ts32\tid\nstring\tt0\nary\tu8\t4\tgap\nstring\tt1\nary\tu8\t12\tgap\n";
    for (int i = 2; i < 10; ++i)
        kSchema += "string\tt" + std::to_string(i) + "\n";
    // Texts don't count as list fields, hence 0.
    RvTableFileWriter kWriter(0);
    kWriter.BeginRecord();
    kWriter.AddInt32(31);
    kWriter.AddText("text0");
    // The length is passed separately because the bytes are all NUL and would otherwise read as an
    // empty string.
    kWriter.AddBytes("\0\0\0\0", 4);
    kWriter.AddText("text1");
    kWriter.AddBytes(std::string(12, '\0').data(), 12);
    for (int i = 2; i < 10; ++i)
        kWriter.AddText("text" + std::to_string(i));
    RvCQuestDataTable kTable;
    ASSERT_EQ(LoadFromBuffers(kTable, kWriter.Bytes(), kSchema), 1);
    const RvCQuestDataRecord* pkRecord = kTable.Find(31);
    ASSERT_NE(pkRecord, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pkRecord->GetText(i)->str(), "text" + std::to_string(i));
    EXPECT_EQ(pkRecord->GetText(10), nullptr);
}

TEST(RvCatalogueTablesTest, FortuneKeepsEveryRecordOfAnId)
{
    // Ids 4, 5, 4: the repeated id is not adjacent, so FindAll has to gather records across the
    // one between them. The int32 at offset 4 numbers the records and shows the order.
    std::vector<RawRecord> kRecords;
    kRecords.push_back(RawRecord(12).Put<uint16_t>(0, 4).Put<int32_t>(4, 1).Put<uint8_t>(8, 1));
    kRecords.push_back(RawRecord(12).Put<uint16_t>(0, 5).Put<int32_t>(4, 2));
    kRecords.push_back(RawRecord(12).Put<uint16_t>(0, 4).Put<int32_t>(4, 3));
    RvCFortuneDataTable kTable;
    ASSERT_EQ(LoadFromBuffers(kTable, PlainFile(kRecords), PlainSchema(12)), 1);
    EXPECT_EQ(kTable.Find(4), kTable.GetRecord(0));
    std::vector<const RvCFortuneDataRecord*> kPrizes = kTable.FindAll(4);
    ASSERT_EQ(kPrizes.size(), 2u);
    EXPECT_EQ(kPrizes[0]->Get<int32_t>(4), 1);
    EXPECT_EQ(kPrizes[1]->Get<int32_t>(4), 3);
    EXPECT_TRUE(kTable.FindAll(6).empty());
}

TEST(RvCatalogueTablesTest, UnindexedTablesFindNothing)
{
    const std::string kSchema = "ary\tu8\t8\thead\n"
                                "list_begin\tRvCreateAreaIdTbl\nmmb\ts32\tarea\nlist_end\n"
                                "list_begin\tRvChannelTbl\nmma\tu8\t108\tchannel\nlist_end\n";
    RvTableFileWriter kWriter(2);
    kWriter.BeginRecord();
    kWriter.AddInt32(1);
    kWriter.AddInt32(0);
    kWriter.AddCount(2);
    kWriter.AddInt32(10);
    kWriter.AddInt32(11);
    kWriter.AddCount(1);
    kWriter.AddBytes(std::string(108, 'c').data(), 108);
    RvWorldDataTable kTable;
    ASSERT_EQ(LoadFromBuffers(kTable, kWriter.Bytes(), kSchema), 1);
    // The record does begin with 1, but this table keeps no id index, so its records are reached
    // by position only.
    EXPECT_EQ(kTable.Find(1), nullptr);
    ASSERT_EQ(kTable.GetCount(), 1);
    EXPECT_EQ(kTable.GetRecord(0)->m_kAreaIds.items(), (std::vector<int32_t>{10, 11}));
    // Index 107 is the last byte of the 108-byte channel item.
    EXPECT_EQ(kTable.GetRecord(0)->m_kChannels[0].Get<char>(107), 'c');
}

TEST(RvCatalogueTablesTest, CurrentInstancePointersFollowTheLastTable)
{
    {
        // The inner scope matters: the tables register themselves when constructed and are
        // destroyed at its closing brace, which must set the pointers back to null before the
        // checks that follow.
        RvDevilDataTable kDevils;
        RvCItemDataTable kItems;
        RvExpertTitleDataTable kTitles;
        EXPECT_EQ(RvDevilDataTable::GetInstance(), &kDevils);
        EXPECT_EQ(RvCItemDataTable::GetInstance(), &kItems);
        EXPECT_EQ(RvExpertTitleDataTable::GetInstance(), &kTitles);
    }
    EXPECT_EQ(RvDevilDataTable::GetInstance(), nullptr);
    EXPECT_EQ(RvCItemDataTable::GetInstance(), nullptr);
    EXPECT_EQ(RvExpertTitleDataTable::GetInstance(), nullptr);
}

TEST(RvCatalogueTablesTest, PlainRecordsReadTheirFieldsAtTheirOffsets)
{
    RvDevilDataTable kTable;
    RawRecord kRecord(sizeof(RvDevilDataRecord));
    // The values echo their offsets, and the negative one at 1952 also shows that the sign is
    // kept.
    kRecord.Put<int32_t>(0, 42).PutText(4, "Pixie").Put<uint16_t>(104, 0x104).Put<int32_t>(1952, -1952);
    ASSERT_EQ(LoadFromBuffers(kTable, PlainFile({kRecord}), PlainSchema(sizeof(RvDevilDataRecord))), 1);
    const RvDevilDataRecord* pkDevil = kTable.Find(42);
    ASSERT_NE(pkDevil, nullptr);
    EXPECT_EQ(pkDevil->TextAt(4), "Pixie");
    EXPECT_EQ(pkDevil->Get<uint16_t>(104), 0x104);
    EXPECT_EQ(pkDevil->Get<int32_t>(1952), -1952);
    // A schema of another record size is refused.
    RvZoneDataTable kZones;
    EXPECT_EQ(LoadFromBuffers(kZones, PlainFile({RawRecord(1380)}), PlainSchema(1380)), 0);
    EXPECT_EQ(kZones.Find(0), nullptr);
}
