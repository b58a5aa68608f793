/*
 * Turns short specs into raw records, loads them from memory through the table loader and
 * initialises the rules with the result. UnionTables::Load runs that whole path: the spec lists
 * become records, the records fill the three tables, and UnionRules::Initialize receives their
 * addresses. Source then looks devils up in the rules and not in a UnionTables object, so a Load
 * has to come first and the latest one counts. The standard lists at the end are tuned to the
 * expected numbers of the tests, so a changed level, flag or alignment there can change several
 * results.
 */
#pragma once
// DevilData, SkillData and TriUnionSpecialData records for the fusion rules' tests, written at the
// offsets the game code reads and loaded into tables the rules are initialised with.

#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/tasks/UnionRules.h"

#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/GameFieldTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace union_test {

using catalogue_test::RawRecord;

// Union flags.
constexpr uint8_t NEVER_SOURCE = 0x01;
// Puts the devil into its race's list, from which results are picked. It is independent of being a
// source: 101 has neither flag, so it can be fused but is not picked from a race list.
constexpr uint8_t RESULT = 0x02;

// Filled by position, so the field order matters and a late field needs all those before it
// written out, as 604 does to reach its innate skills.
struct DevilSpec
{
    int32_t iId;
    uint8_t ucRace;
    uint8_t ucFamily;
    // The base level: the race lists are sorted by it, and Source uses it when no level is given.
    uint8_t ucLevel;
    uint8_t ucFlags = RESULT;
    int16_t sAlignment = 6000; // outside the neutral band
    int32_t iBaseId = 0;       // 0: the devil's own id
    uint8_t ucDifficulty = 0;
    uint8_t ucInheritRow = 0;
    // Bit n lets skills of inheritance kind n through: 0x0103 has bits 0, 1 and 8.
    uint16_t usInheritMask = 0;
    // Skills the devil already has; as a fusion result it does not inherit them again.
    std::vector<int32_t> kInnate = {};
};

inline RawRecord DevilRecord(const DevilSpec& kSpec)
{
    RawRecord kRecord(sizeof(RvDevilDataRecord));
    kRecord.Put<int32_t>(0, kSpec.iId).PutText(RvDevilField::NAME, ("Devil" + std::to_string(kSpec.iId)).c_str());
    kRecord.Put<uint8_t>(RvDevilField::RACE, kSpec.ucRace).Put<uint8_t>(RvDevilField::FAMILY, kSpec.ucFamily);
    kRecord.Put<uint8_t>(RvDevilField::LEVEL, kSpec.ucLevel).Put<uint8_t>(RvDevilField::UNION_FLAGS, kSpec.ucFlags);
    kRecord.Put<int16_t>(RvDevilField::ALIGNMENT, kSpec.sAlignment);
    // Devils of one base id do not fuse with each other, so a plain devil needs its own id here.
    // 102 names 101 and so counts as a copy of it.
    kRecord.Put<int32_t>(RvDevilField::BASE_ID, kSpec.iBaseId ? kSpec.iBaseId : kSpec.iId);
    kRecord.Put<uint8_t>(RvDevilField::DIFFICULTY, kSpec.ucDifficulty);
    kRecord.Put<uint8_t>(RvDevilField::INHERIT_ROW, kSpec.ucInheritRow);
    kRecord.Put<uint16_t>(RvDevilField::INHERIT_MASK, kSpec.usInheritMask);
    // Stops at the record's number of skill slots, so a longer list is cut and does not run into
    // other fields. Each slot takes 4 bytes.
    for (size_t i = 0; i < kSpec.kInnate.size() && i < RvDevilField::SKILL_COUNT; ++i)
        kRecord.Put<int32_t>(RvDevilField::SKILLS + 4 * i, kSpec.kInnate[i]);
    return kRecord;
}

struct SkillSpec
{
    int32_t iId;
    uint8_t ucKind;
    uint8_t ucColumn;
    // Names the bonus that raises this skill's rate; 0 is for skills without one.
    int8_t cBonusKey = 0;
};

inline RawRecord SkillRecord(const SkillSpec& kSpec)
{
    RawRecord kRecord(sizeof(RvSkillDataRecord));
    kRecord.Put<int32_t>(0, kSpec.iId).Put<uint8_t>(RvSkillField::INHERIT_KIND, kSpec.ucKind);
    kRecord.Put<uint8_t>(RvSkillField::INHERIT_COLUMN, kSpec.ucColumn);
    kRecord.Put<int8_t>(RvSkillField::BONUS_KEY, kSpec.cBonusKey);
    return kRecord;
}

struct Ingredient
{
    // 0 asks for a devil id, 1 for a base id, 2 for a race, 3 for a family, and 4 takes any devil.
    uint8_t ucKind;
    int32_t iValue;
};
struct Condition
{
    // 0 is no condition, 1 a range for the player's condition value, and 2 a set of moon phases.
    uint8_t ucType;
    // The lower bound for type 1, but a bit set for type 2: 1 << 3 stands for phase 3.
    int32_t iLow;
    int32_t iHigh;
};

// The ingredient order matters, because the main one chooses its source first and leaves the rest
// to the others.
inline RawRecord SpecialRecord(uint8_t ucKey, uint8_t ucEnabled, int32_t iResult, std::vector<uint8_t> kFlags,
                               Ingredient kMain, Ingredient kSecond, Ingredient kThird, Condition kFirst = {0, 0, 0},
                               Condition kSecondCondition = {0, 0, 0})
{
    namespace f = RvTriUnionSpecialField;
    RawRecord kRecord(sizeof(RvTriUnionSpecialDataRecord));
    kRecord.Put<uint8_t>(f::KEY, ucKey).Put<uint8_t>(f::ENABLED, ucEnabled).Put<int32_t>(f::RESULT, iResult);
    // The record takes at most four required flags; further ones are dropped.
    for (size_t i = 0; i < kFlags.size() && i < 4; ++i)
        kRecord.Put<uint8_t>(f::REQUIRED_FLAGS + i, kFlags[i]);
    const Ingredient akIngredients[3] = {kMain, kSecond, kThird};
    for (size_t i = 0; i < 3; ++i) {
        // An ingredient is a kind byte with its value 4 bytes further on, repeated at the stride.
        kRecord.Put<uint8_t>(f::INGREDIENTS + f::INGREDIENT_STRIDE * i, akIngredients[i].ucKind);
        kRecord.Put<int32_t>(f::INGREDIENTS + f::INGREDIENT_STRIDE * i + 4, akIngredients[i].iValue);
    }
    const Condition akConditions[2] = {kFirst, kSecondCondition};
    for (size_t i = 0; i < 2; ++i) {
        // A condition is a type byte, then the low value at 4 and the high value at 8.
        kRecord.Put<uint8_t>(f::CONDITIONS + f::CONDITION_STRIDE * i, akConditions[i].ucType);
        kRecord.Put<int32_t>(f::CONDITIONS + f::CONDITION_STRIDE * i + 4, akConditions[i].iLow);
        kRecord.Put<int32_t>(f::CONDITIONS + f::CONDITION_STRIDE * i + 8, akConditions[i].iHigh);
    }
    return kRecord;
}

// An empty list leaves the table without records.
template <class Table> void LoadTable(Table& kTable, const std::vector<RawRecord>& kRecords, size_t stSize)
{
    if (kRecords.empty())
        return;
    // ASSERT_EQ returns from this function alone, so the caller runs on after a failed load, with
    // the failure recorded. 1 is the loader's success value.
    ASSERT_EQ(catalogue_test::LoadFromBuffers(kTable, catalogue_test::PlainFile(kRecords),
                                              catalogue_test::PlainSchema(stSize)),
              1);
}

// The tables of the rules' tests, with the rules initialised over them.
class UnionTables
{
public:
    // Needs at least one devil, since Initialize refuses an empty devil table; skills and specials
    // may be empty.
    void Load(const std::vector<DevilSpec>& kDevils, const std::vector<SkillSpec>& kSkills,
              const std::vector<RawRecord>& kSpecials)
    {
        std::vector<RawRecord> kDevilRecords;
        for (const DevilSpec& kSpec : kDevils)
            kDevilRecords.push_back(DevilRecord(kSpec));
        LoadTable(m_kDevils, kDevilRecords, sizeof(RvDevilDataRecord));
        // Skill records go through their own writer and schema and not through LoadTable. Without
        // skills the table stays empty, but its address is still passed on.
        if (!kSkills.empty()) {
            RvTableFileWriter kWriter(4);
            for (const SkillSpec& kSpec : kSkills)
                talveri::test::AddSkillDataRecord(kWriter, SkillRecord(kSpec).Bytes());
            ASSERT_EQ(catalogue_test::LoadFromBuffers(m_kSkills, kWriter.Bytes(), talveri::test::kSkillDataSchema), 1);
        }
        LoadTable(m_kSpecials, kSpecials, sizeof(RvTriUnionSpecialDataRecord));
        // Comes last, because the race lists are made from the loaded devils. An empty special
        // list is passed as null, which means no special fusions.
        ASSERT_EQ(UnionRules::Initialize(&m_kDevils, &m_kSkills, kSpecials.empty() ? nullptr : &m_kSpecials), 0);
    }

    // Public so that a test can hand single tables to Initialize itself.
    RvDevilDataTable m_kDevils;
    RvSkillDataTable m_kSkills;
    RvTriUnionSpecialDataTable m_kSpecials;
};

// A source as the rules read it: the record, the id and the current level (0: the base level).
inline UnionSlot Source(int32_t iDevilId, int iLevel = 0)
{
    UnionSlot kSlot;
    // Null for an unknown id, which then gives the slot id -1 and, without an explicit level,
    // level 0.
    kSlot.m_pkRecord = UnionRules::FindDevil(iDevilId);
    kSlot.m_iDevilId = kSlot.m_pkRecord ? iDevilId : -1;
    // Source(101) gets the base level 30 and Source(101, 12) gets 12. The level is stored in one
    // byte, so it has to stay within 255.
    kSlot.m_ucLevel = static_cast<uint8_t>(iLevel             ? iLevel
                                           : kSlot.m_pkRecord ? kSlot.m_pkRecord->Get<uint8_t>(RvDevilField::LEVEL)
                                                              : 0);
    return kSlot;
}

} // namespace union_test

namespace union_test {

// Skills of the inheritance cases: (id, inheritance kind, inherit column, bonus key).
inline std::vector<SkillSpec> StandardSkills()
{
    // 105 has the same kind and column as 100, so being innate is the one thing that keeps it out.
    // 102's kind is in 604's mask, which shows that the mask alone does not let kind 8 through.
    return {
        {100, 0, 8},    // row 0 column 8: weight 3
        {101, 1, 11},   // weight 1
        {102, 8, 2},    // kind 8 is never inherited
        {103, 2, 8},    // kind 2 is not in the mask
        {104, 0, 8, 8}, // bonus key 8 (skill 5711)
        {105, 0, 8},    // innate of the result
        {106, 0, 2},    // weight 7
        {107, 0, 30},   // a column outside the table
        {108, 16, 2},   // kinds above 15 are never inherited
    };
}

// Race lists (devils with the result flag) and sources; levels and families picked per case.
inline std::vector<DevilSpec> StandardDevils()
{
    // Several sources come in pairs that differ in alignment alone, such as 101 and 131, 201 and
    // 132, 909 and 919, or 2103 and 2113, so a changed result shows the level offset by itself.
    // Sources carry flags 0 to stay out of the race lists; with the result flag, 909 would add a
    // level 10 entry to race 9. No devil has race 110, which keeps its list empty.
    std::vector<DevilSpec> k = {
        // Race 6: 10, 20, 30, 60.
        {601, 6, 0, 10},
        {602, 6, 0, 20},
        {603, 6, 0, 30},
        {604, 6, 0, 60, RESULT, 6000, 0, 5, 0, 0x0103, {105}},
        // Race 9: 15, 25, 35.
        {901, 9, 0, 15},
        {902, 9, 0, 25},
        {903, 9, 0, 35},
        // Race 7: 10, 17, 25, 40.
        {701, 7, 0, 10},
        {702, 7, 0, 17},
        {703, 7, 0, 25},
        {704, 7, 0, 40},
        {1081, 108, 0, 20},
        {1082, 108, 0, 30},
        {10301, 103, 0, 30},
        {10101, 101, 0, 28},
        {10102, 101, 0, 40},
        // The element devils.
        {581, 55, 0, 5, RESULT, 0},
        {582, 55, 0, 6, RESULT, 0},
        {583, 55, 0, 7, RESULT, 0},
        {584, 55, 0, 8, RESULT, 0},
        {5811, 55, 0, 5, 0, 0, 581},
        // Sources.
        {101, 1, 5, 30, 0},
        {102, 1, 5, 30, 0, 6000, 101}, // a copy of 101
        {103, 1, 5, 31, 0},
        {111, 1, 5, 30, NEVER_SOURCE},
        {121, 2, 5, 20, 0},
        {131, 1, 5, 30, 0, 0},
        {122, 2, 5, 20, 0, 0},
        {132, 2, 3, 20, 0, 0},
        {201, 2, 3, 20, 0},
        {301, 3, 3, 20, 0},
        {401, 4, 3, 20, 0},
        {501, 5, 3, 20, 0},
        {502, 5, 3, 22, 0},
        {909, 9, 6, 10, 0},
        {919, 9, 6, 10, 0, 0},
        {910, 9, 10, 10, 0},
        {911, 9, 11, 10, 0},
        {920, 9, 10, 10, 0, 0},
        {1010, 1, 10, 30, 0},
        {1011, 2, 11, 20, 0},
        {1020, 1, 10, 30, 0, 0},
        {1021, 2, 11, 20, 0, 0},
        {1301, 13, 0, 10, 0},
        {1401, 14, 0, 20, 0},
        {2001, 200, 0, 20, 0},
        {2103, 4, 4, 7, 0},
        {2111, 1, 2, 30, 0, 0},
        {2112, 3, 3, 20, 0, 0},
        {2113, 4, 4, 7, 0, 0},
        {2114, 4, 12, 7, 0, 0},
        {2121, 1, 3, 30, 0, 0},
        {2122, 3, 2, 20, 0, 0},
        {3141, 14, 4, 20, 0},
        {3101, 1, 2, 20, 0},
        {3107, 7, 3, 20, 0},
    };
    return k;
}

inline std::vector<RawRecord> StandardSpecials()
{
    // Records are tried in this order. Record 0 with enabled 0, record 6 with ingredient kind 9
    // and record 8 with condition type 7 would otherwise accept any three devils, so a row that
    // expects -1 also shows that these are passed over. Record 7 accepts any three as well, but in
    // phase 3 alone.
    return {
        SpecialRecord(0, 0, 701, {}, {4, 0}, {4, 0}, {4, 0}),
        SpecialRecord(1, 1, 702, {9}, {0, 101}, {2, 2}, {4, 0}),
        SpecialRecord(3, 1, 703, {}, {1, 909}, {3, 5}, {2, 1}, {1, 10, 20}),
        SpecialRecord(5, 1, 704, {}, {3, 5}, {0, 101}, {4, 0}),
        SpecialRecord(6, 1, 703, {}, {9, 0}, {4, 0}, {4, 0}),
        SpecialRecord(7, 1, 601, {}, {4, 0}, {4, 0}, {4, 0}, {2, 1 << 3, 0}),
        SpecialRecord(8, 1, 602, {}, {4, 0}, {4, 0}, {4, 0}, {0, 0, 0}, {7, 0, 0}),
        SpecialRecord(9, 1, 99999, {}, {0, 1301}, {4, 0}, {4, 0}),
    };
}

} // namespace union_test
