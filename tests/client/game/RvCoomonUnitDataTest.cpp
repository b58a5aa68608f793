/*
 * Checks the static calculations of RvCoomon, along with the level tables and expert names,
 * against small hand-made inputs. The first tests call pure functions on records filled byte by
 * byte, so they need no running client. The fixture tests first add texts, records or files to the
 * test client, then call Start(), and only then ask RvCoomon for results. Output variables are
 * often given a stale value beforehand, so that a reset, or a value left alone, shows up in the
 * check.
 */
#include "client/game/RvCoomon.h"

#include "client/app/RvGameSystem.h"
#include "client/game/RvExpertNames.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvItemRecord.h"
#include "client/game/records/RvSkillRecords.h"
#include "client/game/records/RvUnitData.h"
#include "tests/client/game/CoomonTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using catalogue_test::RawRecord;
using talveri::test::CoomonTest;

// Copies exactly sizeof(T) bytes, so callers name T explicitly: a bare 5 would be an int and
// overwrite the three bytes after a one-byte field. memcpy also allows offsets that are not
// aligned for T. The offset has to stay within the plain fields, because the record also holds a
// condition list object that must not be overwritten.
template <class T> void Place(void* pvRecord, size_t stOffset, T kValue)
{
    std::memcpy(static_cast<unsigned char*>(pvRecord) + stOffset, &kValue, sizeof(kValue));
}

// A skill: id 5000, match value 77, type 5, attribute 3, match byte 9, first condition type 4.
struct TestSkill
{
    // All six values differ, so a comparison against the wrong field gives a wrong answer. For
    // example, the case of type 1 with value 4 fails if the condition type is read instead of the
    // attribute, and type 6 with value 5 fails if the skill type is read.
    TestSkill()
    {
        Place<int32_t>(&kRecord, 0, 5000);
        Place<int32_t>(&kRecord, RvSkillField::MATCH_VALUE, 77);
        Place<uint8_t>(&kRecord, RvSkillField::TYPE, 5);
        Place<uint8_t>(&kRecord, RvSkillField::ATTRIBUTE, 3);
        Place<uint8_t>(&kRecord, RvSkillField::MATCH_BYTE, 9);
        RvConditionTblItem kCondition{};
        kCondition.m_aucBytes[0] = 4;
        kRecord.m_kConditions.push_back(kCondition);
    }
    RvSkillDataRecord kRecord{};
};

TEST(RvCoomonCostModifierTest, MatchesBySkillFields)
{
    TestSkill kSkill;
    RvSkillDataRecord kBare{};
    struct Case
    {
        const RvSkillDataRecord* pkSkill;
        int32_t iType;
        int32_t iValue;
        bool bMatches;
    };
    // The bare skill is asked for value 0 on purpose: an absent first condition must not be taken
    // for a condition of type 0. In the same way a null skill fails even for match type 0, which
    // otherwise accepts every skill.
    const Case akCases[] = {
        {&kSkill.kRecord, 0, 12345, true}, // every skill
        {&kSkill.kRecord, 1, 3, true},     // attribute
        {&kSkill.kRecord, 1, 4, false},
        {&kSkill.kRecord, 2, 5000, true}, // skill id
        {&kSkill.kRecord, 3, 77, true},   // 32-bit match field
        {&kSkill.kRecord, 4, 9, true},    // 8-bit match field
        {&kSkill.kRecord, 5, 5, true},    // type
        {&kSkill.kRecord, 6, 4, true},    // the first condition's type
        {&kSkill.kRecord, 6, 5, false},
        {&kBare, 6, 0, false},          // no conditions at all
        {&kSkill.kRecord, 7, 0, false}, // an unknown match type
        {nullptr, 0, 0, false},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(RvCoomon::MatchesCostModifier(kCase.pkSkill, kCase.iType, kCase.iValue), kCase.bMatches)
            << kCase.iType << "/" << kCase.iValue;
}

TEST(RvCoomonCostModifierTest, MultipliesTheMatchingPercentages)
{
    TestSkill kSkill;
    // Each row holds match type, match value, HP percentage and MP percentage. The matching rows
    // multiply as fractions: HP 0.5 * 0.5 = 0.25 and MP 2.0 * 0.5 = 1.0. If the middle row counted
    // too, HP would fall to 0.025.
    const RvCoomon::CostModifierList kModifiers = {
        {0, 0, 50, 200},   // matches
        {2, 4999, 10, 10}, // another skill: ignored
        {1, 3, 50, 50},    // matches
    };
    float fHp = 0.0f, fMp = 0.0f;
    RvCoomon::CalcSkillCostFactors(&kSkill.kRecord, kModifiers, fHp, fMp);
    EXPECT_FLOAT_EQ(fHp, 0.25f);
    EXPECT_FLOAT_EQ(fMp, 1.0f);
    // The outputs still hold the previous results here, so an HP factor of 1 proves that a null
    // skill resets the factor and does not just return early.
    RvCoomon::CalcSkillCostFactors(nullptr, kModifiers, fHp, fMp);
    EXPECT_EQ(fHp, 1.0f);
    EXPECT_EQ(fMp, 1.0f);

    RvCoomon::SkillTable kTable;
    // The table keeps a pointer to the record inside kSkill, so kSkill has to live as long as the
    // table is used.
    kTable[5000].m_skillData = &kSkill.kRecord;
    kTable[6000].m_hpCostFactor = 9.0f; // no skill data: back to 1
    EXPECT_TRUE(RvCoomon::UpdateSkillTableCostFactors(kTable, kModifiers));
    EXPECT_FLOAT_EQ(kTable[5000].m_hpCostFactor, 0.25f);
    EXPECT_FLOAT_EQ(kTable[5000].m_mpCostFactor, 1.0f);
    EXPECT_EQ(kTable[6000].m_hpCostFactor, 1.0f);
}

TEST(RvCoomonUnitValuesTest, DerivesRanksDurabilityAndSummonCost)
{
    struct Expert
    {
        int32_t iPoints;
        int8_t cHighestBefore;
        int32_t iRank, iSubRank, iRemainder, iHighest;
    };
    // Points split by decimal places: 1234567 gives rank 12 (hundred thousands), sub-rank 3 (ten
    // thousands) and remainder 4567. The highest rank combines the first two as 12 * 10 + 3 = 123
    // and replaces the stored one only when larger, so 99999 points raise 5 to 9.
    const Expert akExperts[] = {
        {1234567, 0, 12, 3, 4567, 123},
        {1234567, 125, 12, 3, 4567, 125}, // the highest rank is never lowered
        {0, 0, 0, 0, 0, 0},
        {99999, 5, 0, 9, 9999, 9},
    };
    for (const Expert& kCase : akExperts) {
        RvExpertRecord kExpert;
        kExpert.m_points = kCase.iPoints;
        kExpert.m_highestRank = kCase.cHighestBefore;
        EXPECT_TRUE(RvCoomon::UpdateExpertRanks(kExpert));
        EXPECT_EQ(kExpert.m_rank, kCase.iRank);
        EXPECT_EQ(kExpert.m_subRank, kCase.iSubRank);
        EXPECT_EQ(kExpert.m_remainder, kCase.iRemainder);
        EXPECT_EQ(kExpert.m_highestRank, kCase.iHighest);
        EXPECT_EQ(kExpert.m_highestTens, kCase.iHighest / 10);
        EXPECT_EQ(kExpert.m_highestUnits, kCase.iHighest % 10);
    }

    // The raw value counts thousandths of a durability point and is rounded up: 1001 shows as 2
    // and a single remaining unit still shows as 1, so 0 appears only when nothing is left.
    const uint16_t ausRaw[] = {1001, 1000, 0, 1};
    const uint8_t aucWhole[] = {2, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        RvItemRecord kItem;
        kItem.m_durabilityRaw = ausRaw[i];
        EXPECT_TRUE(RvCoomon::UpdateItemDurability(kItem));
        EXPECT_EQ(kItem.m_durability, aucWhole[i]) << ausRaw[i];
    }

    struct Cost
    {
        int32_t iLevel, iFactor;
        int16_t sOwn, sDevil;
        int64_t llCost;
    };
    // Expected values worked out apart: L B (d^2 / 18e6 + 0.25) for c = 0, else
    // L |c|^-0.06 B (c - d)^2 / 18e6 + L B / 4, rounded half away from zero.
    const Cost akCosts[] = {
        {10, 3, 0, 3000, 23},     // 22.5 rounds up
        {1, 2, 0, 0, 1},          // 0.5 rounds up
        {20, 2, 1000, -2000, 23}, // 13.21 + 10
        {20, 2, -1000, 2000, 23}, // the own value counts by its size
        {50, 7, -3000, 3000, 520}, {99, 12, 5000, -5000, 4256},
    };
    for (const Cost& kCase : akCosts)
        EXPECT_EQ(RvCoomon::CalcFormulaPow006(kCase.iLevel, kCase.iFactor, kCase.sOwn, kCase.sDevil), kCase.llCost)
            << kCase.iLevel << "/" << kCase.sOwn << "/" << kCase.sDevil;
}

TEST(RvLevelTablesTest, ExperienceAndLevelGroups)
{
    // Levels outside the table, below 1 or above 91, give 0 and not an error. The values do not
    // rise steadily: level 31 needs less than level 30, so nothing may rely on the table being
    // sorted.
    const std::pair<int32_t, int32_t> akExp[] = {{-5, 0},      {0, 0},          {1, 0},  {2, 40}, {30, 1699400},
                                                 {31, 840000}, {91, 999999999}, {92, 0}, {99, 0}, {1000, 0}};
    for (const auto& kCase : akExp)
        EXPECT_EQ(GetExpForLevel(kCase.first), kCase.second) << kCase.first;
    // The value grows by 1000 per group of levels, but the borders are uneven: the first step
    // comes at 10, later ones at 99 and 109. A plain 17000 + 1000 * (level / 10) would give 26000
    // for level 99, not 27000.
    const std::pair<int32_t, int32_t> akGroups[] = {{0, 17000},  {9, 17000},   {10, 18000},  {98, 26000},
                                                    {99, 27000}, {100, 27000}, {108, 27000}, {109, 28000}};
    for (const auto& kCase : akGroups)
        EXPECT_EQ(LevelGroupValue(kCase.first), kCase.second) << kCase.first;
    EXPECT_EQ(MultiplyToFloat(20, 300), 6000);
    EXPECT_EQ(MultiplyToFloat(-3, 7), -21);
}

class RvCoomonUnitDataTest : public CoomonTest
{
};

TEST_F(RvCoomonUnitDataTest, ExpertNamesComeFromTheClientTexts)
{
    ClientText(10070, "first");
    ClientText(10128, "last");
    ClientText(10129, "other");
    Start(false);
    // The index is added to text id 10070, so 58 reaches 10128. Indexes beyond that and negative
    // ones all fall back to text 10129, and the old content of the string is replaced in every
    // case.
    const std::pair<int32_t, const char*> akCases[] = {{0, "first"}, {58, "last"}, {59, "other"}, {-1, "other"}};
    for (const auto& kCase : akCases) {
        std::string kName = "old";
        GetExpertName(kName, kCase.first);
        EXPECT_EQ(kName, kCase.second) << kCase.first;
    }
}

TEST_F(RvCoomonUnitDataTest, ZoneMapModesAndMapPositions)
{
    const uint8_t aucTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (uint8_t ucType : aucTypes) {
        RawRecord kZone(sizeof(RvZoneDataRecord));
        kZone.Put<int32_t>(0, 100 + ucType).Put<uint8_t>(RvZoneField::TYPE, ucType);
        AddRecord("ZoneData", sizeof(RvZoneDataRecord), kZone);
    }
    RawRecord kMap(sizeof(RvCMapDataRecord));
    kMap.Put<int32_t>(0, 3).Put<float>(RvCMapField::ORIGIN_X, 10.0f).Put<float>(RvCMapField::ORIGIN_Y, 20.0f);
    catalogue_test::RawRecord akMaps[] = {kMap};
    m_kPlainFiles["BinaryData/Client/CMapData.bin"] = catalogue_test::PlainFile({akMaps[0]});
    m_kPlainFiles["BinaryData/Client/CMapDataFormat.txt"] = catalogue_test::PlainSchema(sizeof(RvCMapDataRecord));
    Start();
    // Indexed by zone type, so types 0, 1, 5 and 6 share mode 1. The last entry equals the
    // starting value -7: an unknown type still returns true because the zone exists, whereas zone
    // 99 below has no record and returns false.
    const int32_t aiModes[] = {1, 1, 0, 3, 2, 1, 1, 2, -7};
    for (uint8_t ucType : aucTypes) {
        int32_t iMode = -7;
        EXPECT_TRUE(RvCoomon::GetZoneMapMode(100 + ucType, iMode));
        EXPECT_EQ(iMode, aiModes[ucType]) << int(ucType); // type 8 leaves the value as it was
    }
    int32_t iMode = -7;
    EXPECT_FALSE(RvCoomon::GetZoneMapMode(99, iMode));

    float fX = 0.0f, fY = 0.0f;
    // World units are divided by 100 and the y axis is turned round: x = 10 + 150 / 100 = 11.5 and
    // y = 20 - 300 / 100 = 17.
    EXPECT_TRUE(RvCoomon::GetMapPosition(3, 150.0f, 300.0f, fX, fY));
    EXPECT_FLOAT_EQ(fX, 11.5f);
    EXPECT_FLOAT_EQ(fY, 17.0f);
    // A map without a record has its origin at 0, 0.
    EXPECT_TRUE(RvCoomon::GetMapPosition(4, 150.0f, 300.0f, fX, fY));
    EXPECT_FLOAT_EQ(fX, 1.5f);
    EXPECT_FLOAT_EQ(fY, -3.0f);
    // Without the unit manager no unit has a position.
    EXPECT_FALSE(RvCoomon::GetUnitMapPosition(3, 7, fX, fY));
}

TEST_F(RvCoomonUnitDataTest, LinksSkillAndStatusRecords)
{
    RawRecord kSkill(208);
    kSkill.Put<int32_t>(0, 5000);
    SkillRecord(kSkill);
    NamedRecord("CSkillData", 33300, 5000, "Fire");
    NamedRecord("CSkillData", 33300, 6000, "Ice"); // no SkillData record
    // Status 10: a timed effect of 90 s; 11: a calendar end time; 12: no CStatusData.
    StatusRecord(RawRecord(48).Put<int32_t>(0, 10).Put<uint8_t>(RvStatusField::FLAGS, 0x11));
    StatusRecord(RawRecord(48)
                     .Put<int32_t>(0, 11)
                     .Put<uint8_t>(RvStatusField::TIME_KIND, 1)
                     .Put<uint8_t>(RvStatusField::FLAGS, 0x02));
    StatusRecord(RawRecord(48).Put<int32_t>(0, 12));
    AddRecord("CStatusData", 1020, RawRecord(1020).Put<int32_t>(0, 10).Put<uint8_t>(RvCStatusField::POSE, 1));
    AddRecord("CStatusData", 1020, RawRecord(1020).Put<int32_t>(0, 11));
    Start();

    RvCoomon::SkillTable kTable;
    // Both flags start at 1 to show that resolving clears them even for skill 6000, which has
    // client data but no SkillData record.
    kTable[5000].m_flag = 1;
    kTable[6000].m_flag = 1;
    EXPECT_TRUE(RvCoomon::ResolveSkillTable(kTable));
    EXPECT_NE(kTable[5000].m_skillData, nullptr);
    ASSERT_NE(kTable[5000].m_clientSkillData, nullptr);
    EXPECT_EQ(kTable[5000].m_clientSkillData->TextAt(4), "Fire");
    EXPECT_EQ(kTable[5000].m_flag, 0);
    EXPECT_EQ(kTable[6000].m_skillData, nullptr);
    EXPECT_EQ(kTable[6000].m_flag, 0);

    RvUnitStatusPtr spStatus = new RvUnitStatus;
    // Without the server clock nothing is linked.
    EXPECT_FALSE(RvCoomon::ResolveStatusEffects(spStatus));
    EXPECT_FALSE(RvCoomon::ResolveStatusEffects(nullptr));
    Register(new RvGameSystem, "GameSystem", 0);
    Tick();
    RvGameSystem* pkClock = RvGameSystem::Find();
    ASSERT_NE(pkClock, nullptr);
    const float fNow = pkClock->GetServerTime();
    const int32_t iCalendarEnd = static_cast<int32_t>(std::time(nullptr)) + 600;
    // Ordinary durations are milliseconds cut to whole seconds, so 90500 adds 90 and not 90.5.
    // Status 11 has time kind 1, so its number is a calendar time in seconds that must be
    // converted to server time.
    spStatus->m_statusEffects[10].m_duration = 90500;
    spStatus->m_statusEffects[11].m_duration = iCalendarEnd;
    spStatus->m_statusEffects[12].m_duration = 1000;
    spStatus->m_statusEffects[13].m_duration = 0;
    EXPECT_TRUE(RvCoomon::ResolveStatusEffects(spStatus));
    EXPECT_FLOAT_EQ(spStatus->m_statusEffects[10].m_endTime, fNow + 90.0f);
    // The calendar clock is read once here and again while resolving, so a second may pass in
    // between; hence the tolerance of 2.
    EXPECT_NEAR(spStatus->m_statusEffects[11].m_endTime, fNow + 600.0f, 2.0f);
    EXPECT_EQ(spStatus->m_statusEffects[12].m_endTime, -1.0f);
    EXPECT_EQ(spStatus->m_statusEffects[12].m_statusPresentation, nullptr); // no end time, not counted
    EXPECT_EQ(spStatus->m_effectCountVisual, 1);
    EXPECT_EQ(spStatus->m_effectCountBit1, 1);
    EXPECT_EQ(spStatus->m_effectCountBit2, 1);
    EXPECT_EQ(spStatus->m_effectCountBit16, 1);
    EXPECT_EQ(spStatus->m_effectCountBit4, 0);
}

} // namespace
