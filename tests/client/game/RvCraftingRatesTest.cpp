/*
 * Checks the chances for taking items apart, modifying them and synthesising them. The fixture
 * builds every table in memory, loads it through the normal table loader and binds it to the
 * module, whose free functions then read the bound tables. The record ids used in the tests
 * therefore all refer to rows written in SetUp(), and changing a row there can alter several
 * tests. TearDown() removes the bindings again, because the tables belong to the fixture.
 */
#include "client/game/RvCraftingRates.h"

#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace rvcraftingrates_test {

using catalogue_test::RawRecord;

struct Item
{
    int32_t iId;
    uint8_t ucKind;
    uint8_t ucFlag;
    uint8_t ucClass;
};

// Returns void because the ASSERT macros of GoogleTest can only be used in functions without a
// return value.
template <class Table> void LoadPlain(Table& kTable, size_t stSize, const std::vector<RawRecord>& kRecords)
{
    ASSERT_EQ(catalogue_test::LoadFromBuffers(kTable, catalogue_test::PlainFile(kRecords),
                                              catalogue_test::PlainSchema(stSize)),
              1);
}

// Builds a trigger record: the id, then one 16-bit percentage per tool position. With {10, 20,
// 150, 40, 50}, the tool at position 2 scales chances by 150%.
RawRecord Percentages(int32_t iId, std::vector<uint16_t> kPercentages)
{
    RawRecord kRecord(20);
    kRecord.Put<int32_t>(0, iId);
    for (size_t i = 0; i < kPercentages.size(); ++i)
        kRecord.Put<uint16_t>(RvCraftingField::TRIGGER_PERCENTAGES + 2 * i, kPercentages[i]);
    return kRecord;
}

class RvCraftingRatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ItemData carries two lists; they are written empty.
        RvTableFileWriter kItems(2);
        // Each row is id, kind, flag and modification class. Items 500 to 502 are taken apart, 700
        // to 703 are modified, and the ids from 42001 up are tools and catalysts. Tool 42005
        // deliberately has the disassembly kind 65 although it is listed among the modification
        // tools.
        const Item akItems[] = {{42001, 65, 0, 0}, {42003, 65, 0, 0}, {42025, 65, 0, 0}, {42005, 65, 0, 0},
                                {42006, 66, 0, 0}, {500, 1, 0, 0},    {501, 12, 0, 0},   {502, 13, 0, 0},
                                {700, 1, 0, 2},    {701, 1, 0, 0},    {702, 1, 1, 0},    {703, 1, 0, 1},
                                {42030, 1, 0, 0},  {42031, 1, 0, 0}};
        for (const Item& kItem : akItems) {
            RawRecord kRecord(sizeof(RvItemDataRecord));
            kRecord.Put<int32_t>(0, kItem.iId)
                .Put(RvCraftingField::ITEM_KIND, kItem.ucKind)
                .Put(RvCraftingField::ITEM_FLAG, kItem.ucFlag)
                .Put(RvCraftingField::ITEM_MODIFICATION_CLASS, kItem.ucClass);
            // The fields are placed at their in-memory offsets, but the file has a list count
            // where memory has a list object. Bytes 12 to 23 and 60 to 71 are therefore skipped,
            // and the file gets 12, 36 and 4 plain bytes with a zero count after each of the first
            // two parts.
            kItems.BeginRecord();
            kItems.AddBytes(kRecord.Bytes().data(), 12);
            kItems.AddCount(0);
            kItems.AddBytes(kRecord.Bytes().data() + 24, 36);
            kItems.AddCount(0);
            kItems.AddBytes(kRecord.Bytes().data() + 72, 4);
        }
        // The schema has to name the parts in the order they were written above: head, first list,
        // body, second list, tail.
        ASSERT_EQ(catalogue_test::LoadFromBuffers(
                      m_kItems, kItems.Bytes(),
                      "ary\tu8\t12\thead\nlist_begin\tRvCorrectTbl\nmma\tu8\t4\tb\nlist_end\n"
                      "ary\tu8\t36\tbody\nlist_begin\tRvSkillTbl\nmmb\ts32\tv\nlist_end\nary\tu8\t4\ttail\n"),
                  1);

        // Item 500 by its id; 501 by its kind byte 12, with an output whose trigger is missing.
        RawRecord kByItem(sizeof(RvDisassemblyDataRecord));
        kByItem.Put<int32_t>(0, 1).Put<uint32_t>(4, 500);
        // The third and fourth rows are unused outputs, one with item 0 and one with count 0, and
        // both must be skipped. Item 9001 appears twice so that the same trigger is also tried on
        // 333, a chance that does not scale to a whole number.
        const struct
        {
            uint32_t uiItem;
            uint16_t usCount;
            int16_t sChance;
        } akOutputs[] = {{9001, 1, 5000}, {9002, 2, 9000}, {0, 1, 100}, {9003, 0, 100}, {9001, 1, 333}};
        for (size_t i = 0; i < 5; ++i) {
            const size_t stAt = RvCraftingField::DISASSEMBLY_OUTPUTS + i * RvCraftingField::DISASSEMBLY_OUTPUT_SIZE;
            kByItem.Put(stAt, akOutputs[i].uiItem)
                .Put(stAt + 4, akOutputs[i].usCount)
                .Put(stAt + 6, akOutputs[i].sChance);
        }
        // This record has no item id, only kind 12 at byte 8. Its outputs lie 8 bytes apart, and
        // the one without a trigger (9009) sits in the middle, so the tests can tell stopping
        // there from skipping it.
        RawRecord kByKind(sizeof(RvDisassemblyDataRecord));
        kByKind.Put<int32_t>(0, 2).Put<uint8_t>(8, 12);
        kByKind.Put<uint32_t>(12, 9001).Put<uint16_t>(16, 1).Put<int16_t>(18, 1000);
        kByKind.Put<uint32_t>(20, 9009).Put<uint16_t>(24, 1).Put<int16_t>(26, 1000);
        kByKind.Put<uint32_t>(28, 9002).Put<uint16_t>(32, 1).Put<int16_t>(34, 1000);
        LoadPlain(m_kDisassembly, sizeof(RvDisassemblyDataRecord), {kByItem, kByKind});
        LoadPlain(m_kDisassemblyTriggers, sizeof(RvDisassemblyTriggerDataRecord),
                  {Percentages(9001, {10, 20, 150, 40, 50}), Percentages(9002, {0, 0, 150, 0, 0})});

        // Columns are id, class, group and stage. The classes do not follow the ids: effect 11 has
        // class 5 and effect 12 has class 2.
        const struct
        {
            uint8_t ucId;
            int8_t cClass;
            uint8_t ucGroup;
            int8_t cStage;
        } akEffects[] = {{10, 1, 3, 1}, {11, 5, 3, 2}, {12, 2, 3, 3}, {13, 3, 4, 1}, {14, 4, 3, 4}, {15, 6, 3, 1}};
        std::vector<RawRecord> kEffects;
        for (const auto& kEffect : akEffects) {
            RawRecord kRecord(sizeof(RvModifiedEffectDataRecord));
            kRecord.Put(0, kEffect.ucId)
                .Put(RvCraftingField::EFFECT_CLASS, kEffect.cClass)
                .Put(RvCraftingField::EFFECT_GROUP, kEffect.ucGroup)
                .Put(RvCraftingField::EFFECT_STAGE, kEffect.cStage);
            kEffects.push_back(kRecord);
        }
        LoadPlain(m_kEffects, sizeof(RvModifiedEffectDataRecord), kEffects);
        // Columns are id, effect and success chance. Effect 99 of modification 205 is left out of
        // the effect table on purpose, and only effects 10 and 11 get trigger records below.
        const struct
        {
            int32_t iId;
            uint8_t ucEffect;
            int16_t sSuccess;
        } akModifications[] = {{200, 10, 8000}, {201, 11, 5000}, {73, 10, 100},   {202, 12, 5000},
                               {203, 13, 5000}, {204, 14, 5000}, {205, 99, 5000}, {206, 15, 5000}};
        std::vector<RawRecord> kModifications;
        for (const auto& kModification : akModifications) {
            RawRecord kRecord(sizeof(RvModificationDataRecord));
            // The stored second chance, 1234, must never appear in a result: the tests expect that
            // slot to be worked out as 10000 minus the first chance.
            kRecord.Put<int32_t>(0, kModification.iId)
                .Put(RvCraftingField::MODIFICATION_EFFECT, kModification.ucEffect)
                .Put<int16_t>(RvCraftingField::MODIFICATION_CHANCES, kModification.sSuccess)
                .Put<int16_t>(RvCraftingField::MODIFICATION_CHANCES + 2, 1234)
                .Put<int16_t>(RvCraftingField::MODIFICATION_CHANCES + 4, 300)
                .Put<int16_t>(RvCraftingField::MODIFICATION_CHANCES + 6, 400);
            kModifications.push_back(kRecord);
        }
        LoadPlain(m_kModifications, sizeof(RvModificationDataRecord), kModifications);
        LoadPlain(m_kModificationTriggers, sizeof(RvModificationTriggerDataRecord),
                  {Percentages(10, {0, 150}), Percentages(11, {0, 100})});
        RawRecord kCatalyst(sizeof(RvModificationCatalystDataRecord));
        kCatalyst.Put<int32_t>(0, 42030);
        LoadPlain(m_kCatalysts, sizeof(RvModificationCatalystDataRecord), {kCatalyst});

        RawRecord kRecipe(sizeof(RvSynthesisDataRecord));
        kRecipe.Put<int32_t>(0, 300);
        // Slots 0 to 7 hold 100 to 800, so a returned chance tells which slot was read: 600 is
        // slot 5.
        for (int i = 0; i < 8; ++i)
            kRecipe.Put<int16_t>(RvCraftingField::SYNTHESIS_CHANCES + 2 * i, static_cast<int16_t>(100 * (i + 1)));
        LoadPlain(m_kSynthesis, sizeof(RvSynthesisDataRecord), {kRecipe});

        // Binding passes the addresses of the fixture's own tables, so they must stay alive while
        // bound. Item data serves both disassembly and modification.
        BindDisassemblyTables(&m_kItems, &m_kDisassembly, &m_kDisassemblyTriggers);
        BindModificationTables(&m_kItems, &m_kModifications, &m_kModificationTriggers, &m_kEffects, &m_kCatalysts);
        BindSynthesisTable(&m_kSynthesis);
    }
    void TearDown() override
    {
        // Clearing the bindings here comes before the fixture's members are destroyed, so no
        // pointer to a dead table is carried into the next test.
        BindDisassemblyTables(nullptr, nullptr, nullptr);
        BindModificationTables(nullptr, nullptr, nullptr, nullptr, nullptr);
        BindSynthesisTable(nullptr);
    }

    RvItemDataTable m_kItems;
    RvDisassemblyDataTable m_kDisassembly;
    RvDisassemblyTriggerDataTable m_kDisassemblyTriggers;
    RvModificationDataTable m_kModifications;
    RvModificationTriggerDataTable m_kModificationTriggers;
    RvModifiedEffectDataTable m_kEffects;
    RvModificationCatalystDataTable m_kCatalysts;
    RvSynthesisDataTable m_kSynthesis;
};

} // namespace rvcraftingrates_test

using namespace rvcraftingrates_test;

// A tool needs both a place in the tool list and the right kind in ItemData, 65 for disassembly or
// 66 for modification. Positions come from the fixed list and do not close up: 42003 stays at 2
// even though 42002 has no item record.
TEST_F(RvCraftingRatesTest, ToolPositions)
{
    EXPECT_EQ(GetDisassemblyToolIndex(42001), 0);
    EXPECT_EQ(GetDisassemblyToolIndex(42003), 2);
    EXPECT_EQ(GetDisassemblyToolIndex(42025), -1); // kind 65 but not a listed tool
    EXPECT_EQ(GetDisassemblyToolIndex(42005), -1); // a listed modification tool of kind 65
    EXPECT_EQ(GetDisassemblyToolIndex(42002), -1); // not in ItemData
    EXPECT_EQ(GetModificationToolIndex(42006), 1);
    EXPECT_EQ(GetModificationToolIndex(42005), -1);
}

TEST_F(RvCraftingRatesTest, DisassemblyChances)
{
    // The -7 marks slots that are never written. It must survive for the two skipped outputs and
    // for those after the fifth.
    int16_t asChances[RV_DISASSEMBLY_OUTPUTS] = {-7, -7, -7, -7, -7, -7, -7, -7};
    ASSERT_TRUE(GetDisassemblyChances(42003, 500, asChances));
    // 150% of 5000 is 7500; 150% of 9000 stops at 10000; 150% of 333 lies
    // just below 499.5 with the single-precision hundredth.
    const int16_t asExpected[] = {7500, 10000, -7, -7, 499, -7, -7, -7};
    for (int i = 0; i < RV_DISASSEMBLY_OUTPUTS; ++i)
        EXPECT_EQ(asChances[i], asExpected[i]) << i;

    // By the kind byte; the second output has no trigger record: the first stays written.
    int16_t asByKind[RV_DISASSEMBLY_OUTPUTS] = {};
    EXPECT_EQ(FindDisassemblyRecord(501), m_kDisassembly.Find(2));
    EXPECT_FALSE(GetDisassemblyChances(42001, 501, asByKind));
    // Tool 42001 is at position 0, where item 9001 has 10%, so 1000 becomes 100. The third output
    // does have a trigger record, yet stays 0 because the work ends at the second one. A false
    // return can thus leave a partly filled array.
    EXPECT_EQ(asByKind[0], 100);
    EXPECT_EQ(asByKind[2], 0);
    EXPECT_EQ(FindDisassemblyRecord(502), nullptr);
    EXPECT_EQ(FindDisassemblyRecord(9999), nullptr);
    EXPECT_FALSE(GetDisassemblyChances(42025, 500, asByKind));

    BindDisassemblyTables(nullptr, nullptr, nullptr);
    EXPECT_FALSE(GetDisassemblyChances(42003, 500, asChances));
}

TEST_F(RvCraftingRatesTest, ModificationChancesAndApplicability)
{
    struct Case
    {
        int32_t iItem;
        int32_t iModification;
        int32_t iCatalyst;
        bool bOk;
        int16_t asChances[4];
    };
    // Tool 42006 is at position 1, so effect 10 scales by 150% and effect 11 by 100%. For
    // modification 200 this makes 8000 into 12000, cut to 9999, which leaves 1 for the second
    // chance. Modification 73 ignores its stored chance of 100, the tool and the catalyst.
    const Case akCases[] = {
        {700, 200, 0, true, {9999, 1, 300, 400}},        // 12000 stops at 9999
        {700, 201, 42030, true, {5000, 5000, 300, 0}},   // a catalyst clears the fourth chance
        {700, 201, 42031, true, {5000, 5000, 300, 400}}, // only in ItemData: not a catalyst
        {700, 73, 42030, true, {10000, 0, 0, 0}},        // always succeeds
        {700, 202, 0, false, {}},                        // class 2 effects: items of class 0 only
        {701, 202, 0, false, {}},                        // applies, but has no trigger record
        {702, 200, 0, false, {}},                        // item flag set
        {700, 205, 0, false, {}},                        // effect not in ModifiedEffectData
        {700, 999, 0, false, {}},
    };
    for (const Case& kCase : akCases) {
        int16_t asChances[4] = {};
        EXPECT_EQ(GetModificationChances(42006, kCase.iItem, kCase.iModification, kCase.iCatalyst, asChances),
                  kCase.bOk)
            << kCase.iItem << "/" << kCase.iModification;
        // The chances are compared only on success; a failed call makes no promise here about the
        // array.
        if (kCase.bOk) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(asChances[i], kCase.asChances[i]) << kCase.iModification << " " << i;
        }
    }
    int16_t asChances[4] = {};
    EXPECT_FALSE(GetModificationChances(42005, 700, 200, 0, asChances));

    // Which effect classes each modification class accepts (effects 10-15: classes 1-6).
    const struct
    {
        int32_t iItem;
        bool abApplies[6];
    } akApplies[] = {{701, {true, false, true, false, true, false}},
                     {703, {true, false, false, true, true, false}},
                     {700, {true, true, false, false, false, false}}};
    const int32_t aiModifications[] = {200, 201, 202, 203, 204, 206};
    for (const auto& kItem : akApplies)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(FindApplicableModification(kItem.iItem, aiModifications[i]) != nullptr, kItem.abApplies[i])
                << kItem.iItem << " " << aiModifications[i];
    EXPECT_TRUE(IsModificationCatalyst(42030));
    EXPECT_FALSE(IsModificationCatalyst(42031));
}

TEST_F(RvCraftingRatesTest, StackingOfModifiedEffects)
{
    // Effects 10-14 of group 3 have stages 1, 2, 3, -, 4; 13 is group 4 stage 1.
    const struct
    {
        uint8_t ucCurrent;
        int32_t iNew;
        bool bStacks;
    } akCases[] = {{255, 10, true}, {255, 11, false}, {0, 10, false},  {11, 12, true},  {11, 14, false},
                   {12, 14, true},  {11, 13, true},   {13, 11, false}, {11, 99, false}, {99, 10, false}};
    for (const auto& kCase : akCases)
        EXPECT_EQ(CanStackModifiedEffect(kCase.ucCurrent, kCase.iNew), kCase.bStacks)
            << int(kCase.ucCurrent) << "->" << kCase.iNew;
}

TEST_F(RvCraftingRatesTest, SynthesisChanceByCatalyst)
{
    // Catalyst -1 and catalyst 0 are different cases: -1 reads the first slot (100) and 0 the last
    // (800). Items 42009, 42010 and 42023 read slots 1, 5 and 6, so the slot cannot be derived
    // from the item id by subtraction. An unknown catalyst or recipe returns false.
    const struct
    {
        int32_t iRecipe;
        int32_t iCatalyst;
        bool bOk;
        int16_t sChance;
    } akCases[] = {{300, -1, true, 100}, {300, 42009, true, 200}, {300, 42010, true, 600}, {300, 42023, true, 700},
                   {300, 0, true, 800},  {300, 42099, false, 0},  {301, -1, false, 0}};
    for (const auto& kCase : akCases) {
        int16_t sChance = -1;
        EXPECT_EQ(GetSynthesisChance(kCase.iRecipe, kCase.iCatalyst, sChance), kCase.bOk) << kCase.iCatalyst;
        if (kCase.bOk) {
            EXPECT_EQ(sChance, kCase.sChance) << kCase.iCatalyst;
        }
    }
}
