/*
 * Checks the arithmetic and the status codes of devil unions against small tables whose results
 * can be worked out by hand. The fixture loads the tables before each test; a test then hands over
 * the player and the sources, resets the result, calculates, and reads status, cost, loyalty and
 * rates from the same calculator. The status outlives a calculation, which makes the reset a part
 * of that order. The formulas are also called directly, so a wrong total can be traced to its
 * term.
 */
#include "client/tasks/UnionCalculator.h"

#include "tests/client/tasks/UnionTablesFixture.h"

#include <gtest/gtest.h>

namespace union_calculator_test {

using namespace union_test;

// Holds both 0 and -1, the two fillers the skill lists here use; neither turns up among the
// inherited skills.
constexpr int32_t NO_SKILLS[8] = {0, -1, 0, 0, 0, 0, 0, 0};

class UnionCalculatorTest : public ::testing::Test
{
protected:
    // Must run before any SetSlot, which refuses a devil that the tables lack.
    void SetUp() override { m_kTables.Load(StandardDevils(), StandardSkills(), StandardSpecials()); }

    // The union tasks' mode: assume-all, expert-18 class 3 rank 10.
    void Player(uint8_t ucLevel, uint32_t uiMoney, int iAssumeAll = 1, int32_t iExpert17Class = 0,
                int32_t iExpert17Rank = 0)
    {
        // The helper's order differs from SetPlayer's: assume-all comes before the expert-17 pair,
        // so that most calls can leave the pair out. A failed ASSERT ends this helper only, and
        // the test itself runs on.
        ASSERT_EQ(m_kCalculator.SetPlayer(ucLevel, uiMoney, iExpert17Class, iExpert17Rank, 3, 10, m_aucSkills,
                                          m_aucFlags, 0, iAssumeAll),
                  0);
    }
    // Sources 101 at level 95 (loyalty 10000, skills 100 and 104) and 201 at 35 (7000, skills 100 and 105):
    // the mean 65 lies above race 6's entries, so the result is 604 (level 60, difficulty 5, innate 105).
    void HighPair()
    {
        const int32_t aiFirst[8] = {100, 104, 0, 0, 0, 0, 0, 0};
        const int32_t aiSecond[8] = {100, -1, 105, 0, 0, 0, 0, 0};
        // Slots 0 and 1 are overwritten and slot 2 is left as it was, so a pair set after a
        // three-way union would still have its third source.
        ASSERT_EQ(m_kCalculator.SetSlot(0, 101, 95, aiFirst, 10000), 0);
        ASSERT_EQ(m_kCalculator.SetSlot(1, 201, 35, aiSecond, 7000), 0);
    }

    // Declared before the calculator and therefore destroyed after it.
    UnionTables m_kTables;
    UnionCalculator m_kCalculator;
    // Both arrays start at zero for each test, as the fixture is built anew. A test changes them
    // before it calls Player.
    uint8_t m_aucSkills[UnionRules::SKILL_SET_BYTES] = {};
    uint8_t m_aucFlags[UnionRules::SPECIAL_FLAG_BYTES] = {};
};

TEST_F(UnionCalculatorTest, TwoWayStatusCostAndRate)
{
    const struct
    {
        uint8_t ucLevel;
        uint32_t uiMoney;
        int32_t iStatus;
        const char* pcWhy;
    } akCases[] = {
        {70, 1800, 0, "cost floor(60 x 60 / 2) = 1800 is affordable"},
        {70, 1799, 1, "one short of the cost"},
        {59, 5000, 2, "the result's level 60 is above the player's"},
        {59, 0, 2, "too low a level wins over too little money"},
    };
    for (const auto& k : akCases) {
        Player(k.ucLevel, k.uiMoney);
        HighPair();
        // Without this reset, the status 1 of the second row would be the least that any later row
        // could return.
        m_kCalculator.ResetResult();
        EXPECT_EQ(m_kCalculator.Calculate(false, true), k.iStatus) << k.pcWhy;
        // A refused union has kind 3 here, whether money or level is the reason.
        EXPECT_EQ(m_kCalculator.GetResultKind(), k.iStatus == 0 ? 0 : 3) << k.pcWhy;
        EXPECT_EQ(m_kCalculator.GetCost(), 1800) << k.pcWhy;
    }
    const RvDevilDataRecord* pkRecord = nullptr;
    int32_t iId = 0;
    // These checks read the state left by the last row, whose status is 2: result, rates and cost
    // can be read although the player may not perform the union.
    ASSERT_TRUE(m_kCalculator.GetResult(pkRecord, iId));
    EXPECT_EQ(iId, 604);
    EXPECT_EQ(pkRecord, UnionRules::FindDevil(604));
    // Skill 100 counts 3100 for each of its two sources, hence 6200.
    EXPECT_EQ(m_kCalculator.GetAverageLoyalty(), 4250) << "(10000 + 7000) / 4";
    // Skill 100 from both sources, 104 once; 105 is the result's own.
    EXPECT_EQ(m_kCalculator.GetInheritRates(), (UnionRules::RateMap{{100, 6200}, {104, 3100}}));

    // X = 140 - 5 - 60 - 30 = 45; + 0.2 x 10 + 2 x 3; race 6 loses 24 and its skill gives 24 back;
    // loyalty: 1.5 x 0.75 (level 35, 7000) + 6 x 1.2 (level 95, 10000) = 8.325.
    EXPECT_NEAR(m_kCalculator.GetLoyaltyBonus(), 8.325, 1e-9);
    // 45 + 2 + 6 - 24 + 24 + 8.325 = 61.325. The argument is added before the clamp: 50 makes
    // 111.325 and -70 makes -8.675.
    EXPECT_EQ(m_kCalculator.GetSuccessRate(0), 61);
    EXPECT_EQ(m_kCalculator.GetSuccessRate(50), 100) << "clamped above";
    EXPECT_EQ(m_kCalculator.GetSuccessRate(-70), 0) << "clamped below";

    // Without assume-all: expert-17 class 4 rank 3 and no race skill: 48 + 8 - 24 + 8.325.
    Player(70, 1800, 0, 4, 3);
    HighPair();
    m_kCalculator.ResetResult();
    ASSERT_EQ(m_kCalculator.Calculate(false, true), 0);
    // The sum is 40.325. The penalty of 24 stays, because assume-all is off and the given skill
    // set is still empty.
    EXPECT_EQ(m_kCalculator.GetSuccessRate(0), 40);

    // Assume-all ignores the given expert-17 values and skill set (5711 would add 40 to skill 104).
    UnionRules::AddSkill(m_aucSkills, 5711);
    Player(70, 1800, 1, 9, 9);
    HighPair();
    m_kCalculator.ResetResult();
    ASSERT_EQ(m_kCalculator.Calculate(false, true), 0);
    EXPECT_EQ(m_kCalculator.GetSuccessRate(0), 61);
    EXPECT_EQ(m_kCalculator.GetInheritRates(), (UnionRules::RateMap{{100, 6200}, {104, 3100}}));
    // The calculator reports a set of its own in this mode: the race skills are in it, the
    // caller's 5711 is not.
    EXPECT_FALSE(UnionRules::HasSkill(m_kCalculator.GetSkillSet(), 5711));
    for (int32_t iRaceSkill : {5706, 5707, 5708, 5709, 5710, 5719, 5720})
        EXPECT_TRUE(UnionRules::HasSkill(m_kCalculator.GetSkillSet(), iRaceSkill)) << iRaceSkill;
}

TEST_F(UnionCalculatorTest, StatusOnlyRisesUntilReset)
{
    Player(99, 0);
    HighPair();
    m_kCalculator.ResetResult();
    // The level suffices and the cost of 1800 does not, so the status is 1.
    ASSERT_EQ(m_kCalculator.Calculate(false, false), 1);
    Player(99, 100000);
    // The new player can pay, yet the old status holds. The sources were not set again, so they
    // outlast SetPlayer.
    EXPECT_EQ(m_kCalculator.Calculate(false, false), 1) << "kept without a reset";
    m_kCalculator.ResetResult();
    EXPECT_EQ(m_kCalculator.Calculate(false, false), 0);
    EXPECT_TRUE(m_kCalculator.GetInheritRates().empty()) << "calculated without skills";
}

TEST_F(UnionCalculatorTest, ElementAndMissingResults)
{
    // Two race-5 devils give element 583 (level 7): cost 24; the element race's penalty of 80 is given back.
    Player(50, 1000);
    // Levels 20 and 22 do not enter the cost, which comes from the result's level: 7 x 7 / 2 =
    // 24.5, cut to 24.
    ASSERT_EQ(m_kCalculator.SetSlot(0, 501, 20, NO_SKILLS, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(1, 502, 22, NO_SKILLS, 0), 0);
    m_kCalculator.ResetResult();
    EXPECT_EQ(m_kCalculator.Calculate(false, true), 0);
    EXPECT_TRUE(m_kCalculator.IsElementResult());
    EXPECT_EQ(m_kCalculator.GetResultKind(), 1);
    EXPECT_EQ(m_kCalculator.GetCost(), 24);
    // The 3 is half of level 7, cut to a whole number. The sum before the bonus is 138, so a bonus
    // of -40 is needed to see it below the clamp at 100.
    EXPECT_EQ(m_kCalculator.GetSuccessRate(-40), 98) << "140 - 7 - 3 + 2 + 6 - 40";
    Player(5, 1000);
    m_kCalculator.ResetResult();
    EXPECT_EQ(m_kCalculator.Calculate(false, true), 2);
    // An element that is refused has kind 4, where an ordinary result has 3.
    EXPECT_EQ(m_kCalculator.GetResultKind(), 4);

    // Two race-1 devils give nothing.
    ASSERT_EQ(m_kCalculator.SetSlot(0, 101, 30, NO_SKILLS, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(1, 103, 30, NO_SKILLS, 0), 0);
    m_kCalculator.ResetResult();
    // The player is still at level 5, but with no result there is no level to compare, so the
    // status is 4 and not 2.
    EXPECT_EQ(m_kCalculator.Calculate(false, true), 4);
    EXPECT_EQ(m_kCalculator.GetResultKind(), 2);
    EXPECT_EQ(m_kCalculator.GetCost(), -1);
    EXPECT_EQ(m_kCalculator.GetSuccessRate(0), -1);
    const RvDevilDataRecord* pkRecord = nullptr;
    int32_t iId = 0;
    // True means that the calculation was completed, not that a devil came out: the id is -1 and
    // the record null. After a stopped calculation the call returns false.
    ASSERT_TRUE(m_kCalculator.GetResult(pkRecord, iId));
    EXPECT_EQ(iId, -1);
    EXPECT_EQ(pkRecord, nullptr);

    // A special result DevilData lacks stops the calculation.
    Player(50, 1000);
    ASSERT_EQ(m_kCalculator.SetSlot(0, 1301, 10, NO_SKILLS, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(1, 201, 20, NO_SKILLS, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(2, 909, 10, NO_SKILLS, 0), 0);
    m_kCalculator.ResetResult();
    // The first argument asks for the special search, which needs all three slots filled.
    EXPECT_EQ(m_kCalculator.Calculate(true, true), -1);
    EXPECT_EQ(m_kCalculator.GetStatus(), -1);
    EXPECT_FALSE(m_kCalculator.GetResult(pkRecord, iId));
    EXPECT_EQ(m_kCalculator.GetCost(), -1);
}

TEST_F(UnionCalculatorTest, ThreeWayFusion)
{
    // Families 2 and 3 with 4, all neutral: 1081 (level 20): cost trunc(400 x 1.5) = 600.
    Player(50, 600);
    // Participants 0 and 1 are the other two players; the classes 3 + 1 + 2 and the ranks 10 + 20
    // + 30 give the 6 and the 60 in the sum below.
    ASSERT_EQ(m_kCalculator.SetParticipant(0, 1, 20), 0);
    ASSERT_EQ(m_kCalculator.SetParticipant(1, 2, 30), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(0, 2111, 30, NO_SKILLS, 3000), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(1, 2112, 20, NO_SKILLS, 4000), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(2, 2113, 7, NO_SKILLS, 6000), 0);
    m_kCalculator.ResetResult();
    ASSERT_EQ(m_kCalculator.Calculate(false, true), 0);
    EXPECT_EQ(m_kCalculator.GetResultId(), 1081);
    // The player's money is exactly 600, so this also shows that an exact amount is enough.
    EXPECT_EQ(m_kCalculator.GetCost(), 600);
    EXPECT_EQ(m_kCalculator.GetAverageLoyalty(), 2600) << "13000 / 5";
    EXPECT_EQ(m_kCalculator.GetLoyaltyBonus(), 3.0) << "floor(13000 / 4000)";
    // 52 + (100 - 20) - 10 - 0 + 3 + 0.04 x 60 + 0.4 x 6 = 129.8, then the bonus.
    EXPECT_EQ(m_kCalculator.GetSuccessRate(-30), 99);
    // The fraction is dropped, not rounded: 129.8 - 100 = 29.8 gives 29.
    EXPECT_EQ(m_kCalculator.GetSuccessRate(-100), 29);
    EXPECT_EQ(m_kCalculator.GetSuccessRate(-129), 0) << "0.8 truncates to 0";

    // The special search needs the third source; flag 9 lets 101, race 2 and any give 702.
    m_aucFlags[1] = 0x02;
    Player(50, 100000);
    // Flag 9 is bit 1 of byte 1 (9 = 8 + 1), counted from the lowest bit.
    ASSERT_EQ(m_kCalculator.SetSlot(0, 101, 30, NO_SKILLS, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(1, 201, 20, NO_SKILLS, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(2, 909, 10, NO_SKILLS, 0), 0);
    m_kCalculator.ResetResult();
    EXPECT_EQ(m_kCalculator.Calculate(true, false), 0);
    EXPECT_EQ(m_kCalculator.GetResultId(), 702);
    m_kCalculator.ClearSlot(2);
    m_kCalculator.ResetResult();
    EXPECT_EQ(m_kCalculator.Calculate(true, false), 4) << "no special fusion of two";
}

TEST_F(UnionCalculatorTest, RefusedInputs)
{
    // A null skill set is refused, whereas the expert test below passes null flags and is
    // accepted.
    EXPECT_EQ(m_kCalculator.SetPlayer(50, 100, 0, 0, 0, 0, nullptr, m_aucFlags, 0, 1), -1);
    EXPECT_EQ(m_kCalculator.SetParticipant(2, 0, 0), -1);
    EXPECT_EQ(m_kCalculator.SetParticipant(-1, 0, 0), -1);
    // Slots run from 0 to 2 and participants from 0 to 1; an index outside is refused with -1.
    EXPECT_EQ(m_kCalculator.SetSlot(3, 101, 30, NO_SKILLS, 0), -1);
    EXPECT_EQ(m_kCalculator.SetSlot(0, 101, 30, NO_SKILLS, 0), 0);
    EXPECT_EQ(m_kCalculator.SetSlot(1, 201, 20, NO_SKILLS, 0), 0);
    EXPECT_EQ(m_kCalculator.Calculate(false, false), -1) << "the refused player left the level at 0";

    Player(50, 100);
    // Slot 1 held devil 201 until now. The refused call empties it instead of keeping the old
    // source, so the calculation that follows has one source and fails.
    EXPECT_EQ(m_kCalculator.SetSlot(1, 424242, 20, NO_SKILLS, 0), -1);
    EXPECT_TRUE(m_kCalculator.GetSlot(1).IsEmpty()) << "a devil DevilData lacks leaves the slot empty";
    EXPECT_EQ(m_kCalculator.Calculate(false, false), -1);
    EXPECT_EQ(m_kCalculator.GetStatus(), -1);
    EXPECT_EQ(m_kCalculator.GetSuccessRate(0), -1);
    EXPECT_EQ(m_kCalculator.GetResultKind(), -1);
    EXPECT_EQ(m_kCalculator.FindSpecial(m_kCalculator.GetSlot(0), m_kCalculator.GetSlot(1), UnionSlot()), -1);
}

TEST_F(UnionCalculatorTest, Formulas)
{
    EXPECT_EQ(UnionRules::TwoWayCostOf(30), 450);
    // 99 x 99 / 2 = 4900.5 and 99 x 99 x 1.5 = 14701.5; both lose the half.
    EXPECT_EQ(UnionRules::TwoWayCostOf(99), 4900);
    EXPECT_EQ(UnionRules::ThreeWayCostOfLevel(30), 1350);
    EXPECT_EQ(UnionRules::ThreeWayCostOfLevel(99), 14701);
    EXPECT_EQ(UnionRules::ThreeWayCostOf(604), 5400);
    EXPECT_EQ(UnionRules::ThreeWayCostOf(424242), -1);

    const struct
    {
        int iLevel;
        uint16_t usLoyalty;
        double dExpected;
    } akLoyalty[] = {
        {5, 4000, 0.0},   {0, 4001, 0.5},   {10, 6000, 0.5},  {11, 6001, 0.9},
        {55, 8001, 2.55}, {99, 10000, 7.2}, {150, 9999, 3.6}, {75, 65535, 6.0},
    };
    // The rows sit on the edges of the bands: loyalty 4000 gives nothing and 4001 gives 0.5, and
    // the step from level 10 with 6000 to level 11 with 6001 raises 0.5 to 0.9.
    for (const auto& k : akLoyalty)
        EXPECT_NEAR(UnionRules::LoyaltyMultiplier(k.iLevel, k.usLoyalty), k.dExpected, 1e-9)
            << k.iLevel << " " << k.usLoyalty;

    const int32_t aiClasses[3] = {1, 2, 3};
    const int32_t aiRanks[3] = {10, 20, 30};
    const uint16_t ausLoyalty[3] = {3000, 4000, 6000};
    // 52 + 40 - 30 - 10 + 3 + 2.4 + 2.4 = 59.8.
    EXPECT_EQ(UnionRules::ThreeWayRate(60, 10, 4, 0, aiClasses, aiRanks, ausLoyalty, 0), 59);
    // 1.3 x 5 + 13 x 1 = 19.5 in place of 52: 27.3.
    EXPECT_EQ(UnionRules::ThreeWayRate(60, 10, 1, 5, aiClasses, aiRanks, ausLoyalty, 0), 27);
    // 59.8 - 60 is below zero and is clamped.
    EXPECT_EQ(UnionRules::ThreeWayRate(60, 10, 4, 0, aiClasses, aiRanks, ausLoyalty, -60), 0);
    // The sum 196605 does not fit into 16 bits, so it has to be formed in a wider type; 196605 /
    // 4000 = 49.15.
    EXPECT_EQ(UnionRules::ThreeWayLoyaltyBonus(65535, 65535, 65535), 49);

    // Has to be read before 5706 is added, since the set is shared by all the checks that follow.
    EXPECT_EQ(UnionRules::RaceSkillBonus(55, m_aucSkills), 0);
    UnionRules::AddSkill(m_aucSkills, 5706);
    EXPECT_EQ(UnionRules::RaceSkillBonus(55, m_aucSkills), 80);
    EXPECT_EQ(UnionRules::RacePenalty(108), 24);
    EXPECT_EQ(UnionRules::RacePenalty(1), 0);
    UnionRules::AddSkill(m_aucSkills, 6024);
    EXPECT_FALSE(UnionRules::HasSkill(m_aucSkills, 6024)) << "outside the set";
}

TEST_F(UnionCalculatorTest, ExpertGains)
{
    // Rolls are random in between, so just the certain ends are tested: 0 or less never succeeds,
    // 100 always does.
    EXPECT_FALSE(UnionRules::RollPercent(0));
    EXPECT_FALSE(UnionRules::RollPercent(-5));
    EXPECT_TRUE(UnionRules::RollPercent(100));
    // Chances of 100 % or more make the gains certain.
    EXPECT_EQ(UnionRules::ExpertGainChecked(0, 0, 10, 0, 0, 3, 1), 0) << "g set";
    EXPECT_EQ(UnionRules::ExpertGainChecked(0, 0, -1, 0, 0, 3, 0), -1) << "c negative";
    EXPECT_EQ(UnionRules::ExpertGainChecked(0, 0, 0, 0, 0, 2, 0), 5000) << "2 x 5000 / 2";
    // 5000 / 16 = 312.5 is cut to 312 before the last halving.
    EXPECT_EQ(UnionRules::ExpertGainChecked(1, 30, 0, 1, 1, 1, 0), 156) << "trunc(5000 / 2 / 2 / 4) / 2";
    EXPECT_EQ(UnionRules::ExpertGainChecked(0, -100, 0, 0, 0, 1, 0), 0) << "no chance";

    ASSERT_EQ(m_kCalculator.SetPlayer(50, 0, 0, 0, 0, 4, m_aucSkills, nullptr, 0, 1), 0);
    // No slot is filled yet, which counts as two-way; filling slot 2 below switches to the
    // three-way gain.
    EXPECT_EQ(m_kCalculator.ExpertGain(0, 0), 500) << "two-way, class 0: 5000 / 5 / 2";
    EXPECT_EQ(m_kCalculator.ExpertGain(1, 0), 125) << "1000 / 4 / 2";
    ASSERT_EQ(m_kCalculator.SetParticipant(0, 0, 1), 0);
    ASSERT_EQ(m_kCalculator.SetParticipant(1, 25, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(0, 2111, 30, NO_SKILLS, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(1, 2112, 20, NO_SKILLS, 0), 0);
    ASSERT_EQ(m_kCalculator.SetSlot(2, 2113, 7, NO_SKILLS, 0), 0);
    // The second argument counts the player as 0, so participant 1 is the one set at index 0. 2500
    // / 3 x 0.7 = 583.3, cut to 583.
    EXPECT_EQ(m_kCalculator.ExpertGain(1, 1), 583) << "three-way, participant 1: 2500 / 3 x 0.7";
    // Participant 2 is the one set at index 1, with class 25.
    EXPECT_EQ(m_kCalculator.ExpertGain(0, 2), 0) << "class 25 has no chance";
}

} // namespace union_calculator_test
