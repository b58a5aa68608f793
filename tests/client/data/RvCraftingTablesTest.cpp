/*
 * Covers the crafting tables' extra indexes: second and third keys, groups, key lists and distinct
 * totals. Each test builds fixed-size records by byte offset, loads them and compares results with
 * GetRecord(n), the record at file position n, so the checks show which of several matching
 * records wins. Duplicate and zero keys are placed on purpose, since the indexes differ in how
 * they treat them.
 */
#include "client/data/RvCraftingTables.h"

#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using catalogue_test::LoadFromBuffers;
using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;

namespace {

// The schema takes its size from the record type, while the tests write sizes such as 76 or 6464
// as literals. If a record type changes size, its literals have to change too.
template <class Record> std::string CraftingSchema()
{
    return PlainSchema(sizeof(Record));
}

} // namespace

TEST(RvCraftingTablesTest, DisassemblyKeysNeverOverlap)
{
    RvDisassemblyDataTable kTable;
    std::vector<RawRecord> kRecords;
    // Has a second key: the third key (3) is not indexed.
    kRecords.push_back(RawRecord(76).Put<int32_t>(0, 1).Put<int32_t>(4, 12).Put<uint8_t>(8, 3));
    // No second key: indexed by its byte 3.
    kRecords.push_back(RawRecord(76).Put<int32_t>(0, 2).Put<int32_t>(4, 0).Put<uint8_t>(8, 3));
    // Neither key: found by id only.
    kRecords.push_back(RawRecord(76).Put<int32_t>(0, 3));
    ASSERT_EQ(LoadFromBuffers(kTable, PlainFile(kRecords), CraftingSchema<RvDisassemblyDataRecord>()), 1);

    EXPECT_EQ(kTable.FindByKey2(12), kTable.GetRecord(0));
    // Record 0 also holds 3 in its third key but is passed over, because its second key of 12 is
    // the one indexed.
    EXPECT_EQ(kTable.FindByKey3(3), kTable.GetRecord(1));
    EXPECT_EQ(kTable.FindByKey3(0x103), kTable.GetRecord(1)); // low 8 bits only
    // Zero means that a record has no second key, so it is not indexed, although records 1 and 2
    // both hold it.
    EXPECT_EQ(kTable.FindByKey2(0), nullptr);
    // Nothing is found for second key 0, so the third key decides.
    EXPECT_EQ(kTable.FindByKey2OrKey3(0, 3), kTable.GetRecord(1));
    // Both keys match a record here, 12 the first and 3 the second; the second key takes
    // precedence.
    EXPECT_EQ(kTable.FindByKey2OrKey3(12, 3), kTable.GetRecord(0));
    EXPECT_EQ(kTable.FindByKey2OrKey3(13, 4), nullptr);
    EXPECT_EQ(kTable.Find(3), kTable.GetRecord(2));
}

TEST(RvCraftingTablesTest, EnchantKeysMapToTheFirstRecordOfTheirId)
{
    RvEnchantDataTable kTable;
    std::vector<RawRecord> kRecords;
    // The int16 id is at offset 0, the second key at 4 and the third at 8.
    kRecords.push_back(RawRecord(6464).Put<int16_t>(0, -1).Put<int32_t>(4, 50).Put<int32_t>(8, 60));
    // Same second key: the first record keeps it.
    kRecords.push_back(RawRecord(6464).Put<int16_t>(0, 2).Put<int32_t>(4, 50).Put<int32_t>(8, 61));
    // Same id as the first, own keys: its keys lead to the first record.
    kRecords.push_back(RawRecord(6464).Put<int16_t>(0, -1).Put<int32_t>(4, 70).Put<int32_t>(8, 71));
    ASSERT_EQ(LoadFromBuffers(kTable, PlainFile(kRecords), CraftingSchema<RvEnchantDataRecord>()), 1);

    EXPECT_EQ(kTable.Find(-1), kTable.GetRecord(0)); // the int16 id widens with its sign
    // 0xFFFF has the same 16 bits as the stored -1, but the lookup compares full ints, 65535
    // against -1.
    EXPECT_EQ(kTable.Find(0xFFFF), nullptr);
    EXPECT_EQ(kTable.FindByKey2(50), kTable.GetRecord(0));
    // Record 1 lost key 50 to record 0 but is still reached through its own third key.
    EXPECT_EQ(kTable.FindByKey3(61), kTable.GetRecord(1));
    // Key 70 is written only in record 2. It leads to id -1, and that id belongs to record 0, so
    // record 0 is returned.
    EXPECT_EQ(kTable.FindByKey2(70), kTable.GetRecord(0));
    EXPECT_EQ(kTable.FindByKey3(99), nullptr);
}

TEST(RvCraftingTablesTest, SynthesisGroupsAndKeyListsKeepFileOrder)
{
    RvSynthesisDataTable kTable;
    std::vector<RawRecord> kRecords;
    // The current record count is part of the id, which keeps the ids distinct: 10 + 2 + 0 = 12,
    // 10 + 2 + 1 = 13 and 10 + 9 + 2 = 21.
    for (int32_t iValue : {2, 2, 9})
        kRecords.push_back(RawRecord(128)
                               .Put<int32_t>(0, 10 + iValue + static_cast<int32_t>(kRecords.size()))
                               .Put<int32_t>(4, 7)
                               .Put<int32_t>(8, iValue));
    ASSERT_EQ(LoadFromBuffers(kTable, PlainFile(kRecords), CraftingSchema<RvSynthesisDataRecord>()), 1);

    const RvSynthesisDataTable::KeyList* pkList = kTable.FindKeyList(7);
    ASSERT_NE(pkList, nullptr);
    // The list for the key at offset 4 collects the values at offset 8 and keeps the repeated 2.
    EXPECT_EQ(pkList->kEntries, (std::vector<int32_t>{2, 2, 9}));
    const RvSynthesisDataTable::Group* pkGroup = kTable.FindGroup(2);
    ASSERT_NE(pkGroup, nullptr);
    EXPECT_EQ(pkGroup->iKey, 2);
    ASSERT_EQ(pkGroup->kEntries.size(), 2u);
    EXPECT_EQ(pkGroup->kEntries[0], kTable.GetRecord(0));
    EXPECT_EQ(pkGroup->kEntries[1], kTable.GetRecord(1));
    // A key no record carries has no group at all.
    EXPECT_EQ(kTable.FindGroup(3), nullptr);
    // 2 occurs only at offset 8, which keys the groups; key lists go by offset 4.
    EXPECT_EQ(kTable.FindKeyList(2), nullptr);
}

TEST(RvCraftingTablesTest, ByteKeyedTablesTakeTheLowByte)
{
    RvModificationTriggerDataTable kTrigger;
    // The 0xEE beside the key would turn it into 0xEE05 if more than one byte were read.
    ASSERT_EQ(LoadFromBuffers(kTrigger, PlainFile({RawRecord(20).Put<uint8_t>(0, 5).Put<uint8_t>(1, 0xEE)}),
                              CraftingSchema<RvModificationTriggerDataRecord>()),
              1);
    // 261 is 0x105, and its low byte is 5.
    EXPECT_EQ(kTrigger.Find(261), kTrigger.GetRecord(0));
    EXPECT_EQ(kTrigger.Find(6), nullptr);

    RvModifiedEffectDataTable kEffect;
    std::vector<RawRecord> kRecords;
    kRecords.push_back(RawRecord(8).Put<uint8_t>(0, 200).Put<uint8_t>(2, 4));
    kRecords.push_back(RawRecord(8).Put<uint8_t>(0, 201).Put<uint8_t>(2, 4));
    ASSERT_EQ(LoadFromBuffers(kEffect, PlainFile(kRecords), CraftingSchema<RvModifiedEffectDataRecord>()), 1);
    EXPECT_EQ(kEffect.Find(200), kEffect.GetRecord(0));
    // 0x304 is cut to 4, the group byte at offset 2 that both records share.
    ASSERT_NE(kEffect.FindGroup(0x304), nullptr);
    EXPECT_EQ(kEffect.FindGroup(4)->kEntries.size(), 2u);
    EXPECT_EQ(kEffect.FindGroup(5), nullptr);
}

TEST(RvCraftingTablesTest, DevilBookCountsDistinctEntriesAndDevils)
{
    struct Case
    {
        const char* pcWhat;
        std::vector<std::array<uint32_t, 4>> kRows; // id, entry, devil, counted
        int32_t iEntries;
        int32_t iDevils;
    };
    // Worked example for "repeats": entries 3, 3, 9 give 2 distinct, and devils 100, 101, 100 give
    // 2 distinct. In "repeated id" the entry 4 counts once, while devils 8 and 9 make 2.
    const Case akCases[] = {
        // Repeated entry and devil numbers count once each.
        {"repeats", {{1, 3, 100, 1}, {2, 3, 101, 1}, {3, 9, 100, 1}}, 2, 2},
        // An entry number beyond the set is ignored, its devil still counts.
        {"out of range", {{1, 5000, 7, 1}}, 0, 1},
        // An uncounted record adds to neither total.
        {"uncounted", {{1, 4, 8, 0}}, 0, 0},
        // A repeated id still counts its devil.
        {"repeated id", {{1, 4, 8, 1}, {1, 4, 9, 1}}, 1, 2},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        std::vector<RawRecord> kRecords;
        for (const auto& kRow : kCase.kRows)
            kRecords.push_back(RawRecord(28)
                                   .Put<int32_t>(0, static_cast<int32_t>(kRow[0]))
                                   .Put<uint32_t>(4, kRow[1])
                                   .Put<uint32_t>(8, kRow[2])
                                   .Put<uint8_t>(14, static_cast<uint8_t>(kRow[3])));
        // A new table for each case starts its totals at zero and takes over the instance pointer;
        // it is destroyed at the end of the pass, which is why the pointer is null after the loop.
        RvDevilBookDataTable kTable;
        EXPECT_EQ(RvDevilBookDataTable::GetInstance(), &kTable);
        ASSERT_EQ(LoadFromBuffers(kTable, PlainFile(kRecords), CraftingSchema<RvDevilBookDataRecord>()), 1);
        EXPECT_EQ(kTable.GetEntryTotal(), kCase.iEntries);
        EXPECT_EQ(kTable.GetDevilTotal(), kCase.iDevils);
        // For the repeated id this also shows that the first record keeps the id, even though the
        // second one added to the devil total.
        EXPECT_EQ(kTable.Find(static_cast<int32_t>(kCase.kRows[0][0])), kTable.GetRecord(0));
    }
    EXPECT_EQ(RvDevilBookDataTable::GetInstance(), nullptr);
}
