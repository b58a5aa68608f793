/*
 * Checks the character stat calculation, from base values and modifiers to the final value of each
 * parameter. The larger tests fill an array of RvStatParam, by formula or through
 * LoadDevilBaseStats from tables built in memory, run RvCalcCharacterStats and compare the finals
 * with precomputed arrays. The smaller ones pin down lower bounds and single modifier sums.
 * Parameters come as plain integers, reals and packed chances, and each sort has its own
 * arithmetic.
 */
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvStatCalc.h"

#include "tests/client/data/TableCatalogueSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace rvstatcalc_test {

using catalogue_test::RawRecord;

// Expected finals computed once, outside the code under test, from the formulas with the
// single-precision constants evaluated in double precision; real parameters as floats.
// clang-format off
const double kWithModifiers[117] = {
    545, 0, 82, 27, 38, 41, 889, 122, 24, 6,
    150.0f, 105.0f, 377, 32, 52, 109, 531, 1, 255, 34,
    68, 999, 99, 0, 0, 32, 100, 100, 100, -31,
    6, 43, 80, 100, -57, -20, 17, 54, 91, 100,
    -46, -9, 28, 65, 100, 100, -35, 2, 39, 2621510,
    25600, 12800, 1991680, 0, 0, 0, 0, 0, 0, 0,
    6579200, 0, 0, 0, 0, 0, 1792, 0, 0, 0,
    0, 0, 524288, 0, -6599, 10000, -10000, 57, 0.9399999976158142f, 1.309999942779541f,
    1.9410001039505005f, 0.0f, 0.3100000023841858f, 0.6800000071525574f, 1.0499999523162842f, 1.4199999570846558f, 0.0f, 0.04999999701976776f, 0.41999998688697815f, 0.7899999618530273f,
    0.5799999833106995f, 0.0f, 0.0f, 0.1599999964237213f, 53, 90, 100, -47, -10, 27,
    64, 100, 100, -36, 1, 38, 75, 100, 100, -25,
    12, 49, 86, 100, -51, -14, 23,
};
// Ten values stand in a row, so parameter 74 is the fifth value of the eighth row. No modifiers
// apply here, so the first six finals equal the loaded bases. Parameter 49 shows the packing: its
// base 62 is chance 6 with last digit 2, which puts 6 in the second byte, 6 x 256 = 1536.
const double kLoadedLevel99[117] = {
    58, 72, 49, 113, 105, 189, 106, 422, 26, 84,
    320.0f, 1.0f, 82, 59, 100, 72, 999, 15, 68, 40,
    2, 222, 0, 42, 0, 51, 7, 60, 16, 69,
    25, -19, 34, -10, 43, -1, 52, 8, 61, 17,
    70, 26, -18, 35, -9, 44, 0, 53, 9, 1536,
    0, 7, 0, 0, 0, 0, 0, 0, 0, 0,
    393216, 0, 1792, 0, 0, 0, 0, 0, 0, 0,
    1, 0, 0, 458752, -4321, -15, 38, -6, 0.4699999988079071f, 0.029999999329447746f,
    0.5600000023841858f, 0.11999999731779099f, 0.6499999761581421f, 0.20999999344348907f, 0.7400000095367432f, 0.29999998211860657f, 0.0f, 0.38999998569488525f, 0.0f, 0.47999998927116394f,
    0.03999999910593033f, 0.5699999928474426f, 0.12999999523162842f, 0.6599999666213989f, 22, 75, 31, -13, 40, -4,
    49, 5, 58, 14, 67, 23, 76, 32, -12, 41,
    -3, 50, 6, 59, 15, 68, 24,
};
// clang-format on

struct Mod
{
    uint8_t ucIndex;
    // Kind 0 adds a flat amount, kind 1 a percentage of the calculated value alone, and kind 2 a
    // percentage of that value with kinds 0 and 1 already added. For packed parameters, kinds 3, 4
    // and 5 add to the chance in the first, second and third byte, and kind 0 with value n sets
    // byte n to 100.
    uint8_t ucKind;
    int16_t sValue;
};

// Builds a skill record from modifiers, each packed as index, kind and a 16-bit value in bytes 2
// and 3. The skill map holds pointers to m_kRecord, so the object must live until the calculation
// is done.
class SkillRecord
{
public:
    explicit SkillRecord(std::initializer_list<Mod> kMods)
    {
        for (const Mod& kMod : kMods) {
            RvConditionTblItem kItem;
            kItem.m_aucBytes[0] = kMod.ucIndex;
            kItem.m_aucBytes[1] = kMod.ucKind;
            std::memcpy(kItem.m_aucBytes + 2, &kMod.sValue, 2);
            m_kRecord.m_kConditions.push_back(kItem);
        }
    }
    RvSkillDataRecord m_kRecord{};
};

std::list<RvStatModifier> Modifiers(std::initializer_list<Mod> kMods)
{
    std::list<RvStatModifier> kList;
    for (const Mod& kMod : kMods)
        kList.push_back(RvStatModifier{kMod.ucIndex, kMod.ucKind, kMod.sValue});
    return kList;
}

// Reals are compared exactly, after the expected double is narrowed to float. The modifier lists
// must be empty afterwards, so that nothing carries over into another calculation on the same
// array.
void ExpectFinals(const RvStatParam* pkParams, const double* pdExpected)
{
    for (int i = 0; i < RV_STAT_PARAM_COUNT; ++i) {
        if (RvStatParam::IsReal(i))
            EXPECT_EQ(pkParams[i].GetFinalReal(), static_cast<float>(pdExpected[i])) << "parameter " << i;
        else
            EXPECT_EQ(pkParams[i].m_final, static_cast<int32_t>(pdExpected[i])) << "parameter " << i;
        EXPECT_TRUE(pkParams[i].m_modifiers.empty()) << "parameter " << i;
    }
}

} // namespace rvstatcalc_test

using namespace rvstatcalc_test;

TEST(RvStatCalcTest, ComputesAllParametersWithSkillAndEffectModifiers)
{
    RvStatParam akParams[RV_STAT_PARAM_COUNT];
    // The formula spreads the bases between -60 and 150; index 12, for example, gives 455 % 211 -
    // 60 = -27.
    for (int i = 0; i < RV_STAT_PARAM_COUNT; ++i)
        akParams[i].m_base = ((i * 37 + 11) % 211) - 60;
    const std::pair<int, int32_t> akOverrides[] = {
        {0, 45},    {1, 30},  {2, 52},   {3, 27},    {4, 38},     {5, 41},     {6, 100},    {7, 80},   {8, 5},
        {9, 3},     {10, 12}, {11, 7},   {17, 0},    {18, 300},   {49, 1001},  {50, 0},     {51, 502}, {52, 303},
        {53, 1004}, {54, 10}, {55, -21}, {60, 2502}, {74, -6000}, {75, 12000}, {76, -12000}};
    // The overrides add values the formula cannot reach, so that limits are met: 300 in parameter
    // 18 ends at 255, and 12000 in parameter 75 ends at 10000.
    for (const auto& kOverride : akOverrides)
        akParams[kOverride.first].m_base = kOverride.second;

    // Index 117 and 255 name no parameter and are skipped; kind 9 does nothing.
    SkillRecord kSkill100({{12, 2, 50},
                           {12, 0, 10},
                           {6, 1, 15},
                           {6, 0, 120},
                           {0, 0, 500},
                           {1, 2, -200},
                           {10, 0, 5},
                           {10, 2, 20},
                           {80, 0, 250},
                           {80, 1, 30},
                           {49, 3, -30},
                           {50, 0, 2},
                           {52, 4, 70},
                           {52, 4, 60},
                           {26, 2, 100},
                           {7, 1, -40},
                           {117, 0, 5},
                           {255, 0, 9}});
    SkillRecord kSkill300(
        {{6, 2, 25}, {2, 0, 30}, {16, 9, 99}, {90, 2, -50}, {11, 1, 50}, {49, 5, 40}, {74, 1, 10}, {21, 0, 1000}});
    // Modifiers for one parameter may come from several skills. Parameter 6 is calculated as 515,
    // gets 120 and 15% (77) from skill 100, making 712, then 25% from skill 300. That product lies
    // just below 178 and is cut to 177, so the final is 889.
    const RvStatSkillMap kSkills = {{300, &kSkill300.m_kRecord}, {100, &kSkill100.m_kRecord}};
    RvStatEffectList kEffects(2);
    // If this effect were not skipped, parameter 6 would be far above the expected 889.
    kEffects.front().m_modifiers = Modifiers({{6, 0, 9999}}); // id -1: skipped
    kEffects.back().m_effectId = 5;
    kEffects.back().m_modifiers = Modifiers({{8, 0, 7}, {60, 0, 3}, {200, 0, 1}});

    RvCalcCharacterStats(akParams, kSkills, kEffects, 37);

    ExpectFinals(akParams, kWithModifiers);
    EXPECT_EQ(akParams[6].m_calculated, 515);
    // The base of 12 counts tenfold here. The final then takes 5 flat and 20% of 125, which gives
    // 150.
    EXPECT_FLOAT_EQ(akParams[10].GetCalculatedReal(), 120.0f);
    EXPECT_EQ(akParams[49].m_calculated, 1001);
}

TEST(RvStatCalcTest, LoadsDevilBasesWithLevelIncrementsAndComputesThem)
{
    RawRecord kDevil(sizeof(RvDevilDataRecord));
    kDevil.Put<int32_t>(0, 501).Put<int16_t>(RvDevilField::LNC, -4321).Put<uint8_t>(RvDevilField::LEVEL_UP_RATE, 7);
    for (int i = 0; i < RV_STAT_PARAM_COUNT; ++i)
        kDevil.Put<int16_t>(RvDevilField::BASE_PARAMS + 2 * i, static_cast<int16_t>(((i * 53 + 7) % 97) - 20));
    // Parameter 74 takes its base from the LNC field, so this 1234 must not show up; -4321 is
    // expected further down.
    kDevil.Put<int16_t>(RvDevilField::BASE_PARAMS + 2 * 74, 1234);
    RawRecord kOther(sizeof(RvDevilDataRecord));
    kOther.Put<int32_t>(0, 502).Put<uint8_t>(RvDevilField::LEVEL_UP_RATE, 8).Put<int16_t>(RvDevilField::BASE_PARAMS, 9);
    RvDevilDataTable kDevils;
    ASSERT_EQ(catalogue_test::LoadFromBuffers(kDevils, catalogue_test::PlainFile({kDevil, kOther}),
                                              catalogue_test::PlainSchema(sizeof(RvDevilDataRecord))),
              1);
    RawRecord kRate(sizeof(RvDevilLVUpRateDataRecord));
    kRate.Put<int32_t>(0, 7);
    // Row g is an increment group and column j the parameter it raises. The record's key 7 is the
    // LEVEL_UP_RATE of devil 501.
    const uint8_t aaucGroups[4][6] = {{1, 2, 3, 4, 5, 6}, {2, 1, 0, 3, 1, 2}, {3, 3, 3, 3, 3, 3}, {4, 0, 2, 1, 5, 7}};
    for (int g = 0; g < 4; ++g)
        for (int j = 0; j < 6; ++j)
            kRate.Put<uint8_t>(RvDevilLevelUpField::GROUPS + g * RvDevilLevelUpField::GROUP_STRIDE + j,
                               aaucGroups[g][j]);
    RvDevilLVUpRateDataTable kRates;
    ASSERT_EQ(catalogue_test::LoadFromBuffers(kRates, catalogue_test::PlainFile({kRate}),
                                              catalogue_test::PlainSchema(sizeof(RvDevilLVUpRateDataRecord))),
              1);

    RvStatCalc kCalc;
    RvStatParam akParams[RV_STAT_PARAM_COUNT];
    ASSERT_TRUE(kCalc.LoadDevilBaseStats(akParams, 501, 99, &kDevils, &kRates));
    // 26 increments: six of group 1, five of groups 2 and 3, ten of group 4 (i = 64 .. 96 and 98).
    const int32_t aiBases[6] = {58, 72, 49, 113, 105, 189};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(akParams[j].m_base, aiBases[j]) << j;
    EXPECT_EQ(akParams[74].m_base, -4321);
    RvCalcCharacterStats(akParams, {}, {}, 99);
    ExpectFinals(akParams, kLoadedLevel99);

    // Level 0 and below: no increments. A missing level-up record skips them.
    ASSERT_TRUE(kCalc.LoadDevilBaseStats(akParams, 501, 0, &kDevils, &kRates));
    EXPECT_EQ(akParams[0].m_base, -13);
    ASSERT_TRUE(kCalc.LoadDevilBaseStats(akParams, 501, -3, &kDevils, &kRates));
    EXPECT_EQ(akParams[5].m_base, 58);
    // Devil 502 names rate 8, which the rate table does not hold, so its base of 9 stays as stored
    // and the load still succeeds.
    ASSERT_TRUE(kCalc.LoadDevilBaseStats(akParams, 502, 50, &kDevils, &kRates));
    EXPECT_EQ(akParams[0].m_base, 9);
    // An unknown devil writes nothing.
    akParams[0].m_base = 77;
    EXPECT_FALSE(kCalc.LoadDevilBaseStats(akParams, 999, 10, &kDevils, &kRates));
    EXPECT_FALSE(kCalc.LoadDevilBaseStats(akParams, 501, 10, nullptr, &kRates));
    EXPECT_EQ(akParams[0].m_base, 77);
}

TEST(RvStatCalcTest, MaximumHpAtLevelZeroAndLowerBounds)
{
    RvStatParam akParams[RV_STAT_PARAM_COUNT];
    for (int i = 0; i < 6; ++i)
        akParams[i].m_base = -5;
    akParams[6].m_base = 100;
    RvCalcCharacterStats(akParams, {}, {}, 0);
    // Negative bases are raised to 0 in the finals of the first six parameters.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(akParams[i].m_final, 0) << i;
    // (0 + 0 + 100) x 100 x 0.01 lies just below 100.
    EXPECT_EQ(akParams[6].m_final, 99);
    // Parameters 7, 10 and 17 stop at 1 instead of 0.
    EXPECT_EQ(akParams[7].m_final, 1);
    EXPECT_FLOAT_EQ(akParams[10].GetFinalReal(), 1.0f);
    EXPECT_EQ(akParams[17].m_final, 1);
}

TEST(RvStatCalcTest, ModifierEvaluations)
{
    struct Case
    {
        int iIndex;
        int32_t iBase;
        int32_t iCalculated;
        std::initializer_list<Mod> kMods;
        int32_t iExpected;
    };
    // In the first case the flat 10 counts before the percentage, although it is listed second:
    // 50% of 211 is cut to 105, plus 10 makes 115. In the seventh, 503 puts chance 50 in the third
    // byte; -80 takes that to 0, not below, and kind 4 puts 20 in the second. A last digit of 4,
    // as in 1004, fills no byte.
    const Case akCases[] = {
        {12, 0, 201, {{12, 2, 50}, {12, 0, 10}}, 115}, // final 201 + 115 = 316
        {12, 0, 33, {{12, 1, 15}}, 4},
        {12, 0, 50, {{12, 7, 15}}, 0},
        {49, 1001, 0, {{49, 3, -30}}, 70},
        {49, 0, 0, {{49, 0, 2}}, 100 << 8},
        {49, 1001, 0, {{49, 0, 1}, {49, 3, 5}}, 100},
        {49, 503, 0, {{49, 5, -80}, {49, 4, 20}}, 20 << 8},
        {49, 1004, 0, {}, 0},
    };
    for (const Case& kCase : akCases) {
        RvStatParam kParam;
        kParam.m_base = kCase.iBase;
        kParam.m_calculated = kCase.iCalculated;
        kParam.m_modifiers = Modifiers(kCase.kMods);
        // The two functions return different things: RvModifierSum gives only the change to add to
        // the calculated value, RvPackedChanceSum the whole packed result.
        const int32_t iGot = RvStatParam::IsPacked(kCase.iIndex) ? RvPackedChanceSum(kParam) : RvModifierSum(kParam);
        EXPECT_EQ(iGot, kCase.iExpected) << kCase.iIndex << " " << kCase.iBase << " " << kCase.iCalculated;
    }
    RvStatParam kReal;
    kReal.SetCalculatedReal(2.0f);
    kReal.m_modifiers = Modifiers({{80, 0, 50}, {80, 2, 100}});
    // A flat 50 counts as 0.5 here and as 50 in the next check. The change is 0.5 plus 100% of
    // 2.5, so 3; with whole units it is 50 plus 52, so 102.
    EXPECT_FLOAT_EQ(RvModifierSumHundredths(kReal), 2.0f + 2 * 0.5f);
    EXPECT_FLOAT_EQ(RvModifierSumReal(kReal), 2.0f + 2 * 50.0f);
}
