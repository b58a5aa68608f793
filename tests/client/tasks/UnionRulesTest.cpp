/*
 * Runs the fusion rules over small hand-made tables and compares each answer with one worked out
 * by hand. The rules are static functions over shared tables, so SetUp loads the standard tables
 * and initialises the rules before a test body starts, and a later Load in the same test replaces
 * them for the calls that follow. The cases are largely table rows: ids and levels become slots
 * through Source, the slots go to a rule, and -1 stands for no result.
 */
#include "client/tasks/UnionRules.h"

#include "client/tasks/UnionCalculator.h"

#include "tests/client/tasks/UnionTablesFixture.h"

#include <gtest/gtest.h>

namespace union_rules_test {

using namespace union_test;

class UnionRulesTest : public ::testing::Test
{
protected:
    // A fatal failure while loading makes googletest skip the test body, so no case runs over
    // half-loaded tables.
    void SetUp() override { m_kTables.Load(StandardDevils(), StandardSkills(), StandardSpecials()); }

    // The rules are initialised with the addresses of these tables, so the object has to live as
    // long as the test calls them.
    UnionTables m_kTables;
};

struct TwoWayCase
{
    int32_t iA;
    // 0 takes the devil's base level, as in Source; another value is its current level.
    int iLevelA;
    int32_t iB;
    int iLevelB;
    int32_t iExpected;
    const char* pcWhy;
};

TEST_F(UnionRulesTest, TwoWayResults)
{
    // Race 6 has levels 10, 20, 30 and 60, so levels 12 and 18, mean 15, pick 602 at 20. Element
    // rows move along race 9's list 901, 902, 903 instead: 902 with 583 goes down to 901. 909 has
    // race 9 but no result flag, so that list does not hold it.
    const TwoWayCase akCases[] = {
        {101, 12, 201, 18, 602, "races 1 and 2 give race 6; mean level 15, first above it is level 20"},
        {201, 18, 101, 12, 602, "the pair reads the same both ways round"},
        {101, 20, 201, 20, 603, "mean 20: the entry at 20 is not above it, level 30 is"},
        {101, 70, 201, 71, 604, "a mean above every entry gives the highest devil"},
        {101, 0, 102, 0, -1, "two devils of one base id never fuse"},
        {101, 0, 103, 0, -1, "race 1 is not in the same-race table"},
        {501, 0, 502, 0, 583, "two devils of race 5 give element 583"},
        {581, 0, 582, 0, -1, "two element devils give nothing"},
        {581, 0, 902, 0, 903, "element 581 steps race 9 up"},
        {902, 0, 583, 0, 901, "element 583 steps race 9 down, either side"},
        {581, 0, 903, 0, 903, "a step up from the highest stays"},
        {583, 0, 901, 0, 901, "a step down from the lowest stays"},
        {582, 0, 603, 0, 602, "race 6 is not in the step table: one down"},
        {581, 0, 909, 0, -1, "a devil missing from its race list has no step"},
        {581, 0, 2001, 0, -1, "a race outside the known races has no step"},
        {111, 0, 201, 0, -1, "a devil that is never a source"},
        {301, 0, 401, 0, -1, "races 3 and 4 give race 110, whose list is empty"},
        {1401, 0, 101, 0, -1, "race 14 has no pairs"},
        {2001, 0, 101, 0, -1, "a race outside the known races"},
    };
    for (const TwoWayCase& k : akCases) {
        EXPECT_EQ(UnionRules::TwoWayResult(Source(k.iA, k.iLevelA), Source(k.iB, k.iLevelB)), k.iExpected) << k.pcWhy;
        // An empty third slot has to lead ResultFor to the same two-way answer, -1 included.
        EXPECT_EQ(UnionRules::ResultFor(Source(k.iA, k.iLevelA), Source(k.iB, k.iLevelB), UnionSlot()), k.iExpected)
            << k.pcWhy;
    }
    // No devil has id -5, so Source gives a slot with a null record, id -1 and level 0.
    EXPECT_EQ(UnionRules::TwoWayResult(Source(101), Source(-5)), -1) << "an empty source";
}

struct ThreeWayCase
{
    int32_t aiIds[3];
    // An empty list in a row zeroes all three, so Source uses the base levels.
    int aiLevels[3];
    int32_t iExpected;
    const char* pcWhy;
};

TEST_F(UnionRulesTest, ThreeWayResults)
{
    // Three plain sources average their levels: (30 + 20 + 7) / 3 = 19 picks 1081 at 20, and the
    // offset +4 gives 23, which picks 1082 at 30. A chain averages the intermediate with the last
    // devil: (30 + 10) / 2 = 20 picks 703, and the step-up makes it 704. With three family-10
    // sources two races are tried and the lower level wins: at target 28, level 30 beats level 40.
    const ThreeWayCase akCases[] = {
        {{2111, 2112, 2113}, {}, 1081, "families 2 and 3 with 4 give race 108; all neutral, offset 0, target 19"},
        {{2111, 2112, 2103}, {}, 1082, "one source outside the neutral band: offset +4, target 23"},
        {{2113, 2111, 2112}, {}, 1081, "the sources are ordered by base level first"},
        {{2121, 2122, 2113}, {}, 1081, "the two highest families read the table either way round"},
        {{2111, 2112, 2114}, {}, -1, "a third family outside 2-9"},
        {{3107, 3101, 3141},
         {},
         603,
         "equal levels order by race: 14, 1, 7 give families 4 and 2 with 3, race 6, target 24"},
        {{131, 122, 909}, {}, 704, "chain step-up: 6 at 30 with race 9 gives race 7 at target 20 (703), one above"},
        {{131, 122, 919}, {}, 703, "all neutral: the intermediate drops to 22, target 16 gives 702, one above"},
        {{131, 122, 581}, {}, -1, "the chain step-up refuses an element"},
        {{101, 201, 910}, {}, 703, "one family-10 source: chain of the other two (603), then with it: target 20"},
        {{1010, 201, 911}, {0, 0, 2}, 703, "two: offset +4 lifts the intermediate to 38, target 20"},
        {{1010, 1011, 910}, {}, 10301, "three: target 28; race 103 gives level 30, race 101 level 40"},
        {{1020, 1021, 920}, {}, 10101, "three, all neutral: target 24; race 101's level 28 is lower"},
        {{101, 201, 581}, {12, 18, 0}, 603, "one element: the pair gives race 6, target 15 + 5"},
        {{131, 132, 581}, {12, 18, 0}, 602, "one element, all neutral: target 15 - 4 + 5"},
        {{581, 583, 1301}, {}, 88, "elements 581 and 583 with race 13"},
        {{1301, 583, 581}, {}, 88, "the element pair in any order"},
        {{582, 583, 909}, {}, 182, "elements 582 and 583 with race 9"},
        {{581, 583, 909}, {}, -1, "race 9 is not a race of the 581-583 pair"},
        {{581, 5811, 1301}, {}, -1, "two elements of one base id"},
        {{581, 582, 583}, {}, -1, "three elements"},
        {{111, 201, 909}, {}, -1, "a devil that is never a source"},
    };
    for (const ThreeWayCase& k : akCases) {
        UnionSlot akSlots[3];
        for (int i = 0; i < 3; ++i)
            akSlots[i] = Source(k.aiIds[i], k.aiLevels[i]);
        EXPECT_EQ(UnionRules::ThreeWayResult(akSlots[0], akSlots[1], akSlots[2]), k.iExpected) << k.pcWhy;
        // With three filled slots ResultFor has to take the three-way path.
        EXPECT_EQ(UnionRules::ResultFor(akSlots[0], akSlots[1], akSlots[2]), k.iExpected) << k.pcWhy;
    }
}

TEST_F(UnionRulesTest, RacesAndRaceLists)
{
    // Ids run in blocks: 51 to 62 lie 36 above their index and 101 to 112 lie 74 above it. An
    // unknown id gives index 0 and order 127, but order 127 alone does not mean unknown, since
    // race 56 has it with index 20.
    const int aaiRaces[][3] = {
        // race id, race index, race order
        {1, 1, 2},     {14, 14, 1},   {51, 15, 20}, {55, 19, 11}, {56, 20, 127}, {62, 26, 7},
        {101, 27, 36}, {112, 38, 18}, {0, 0, 127},  {15, 0, 127}, {113, 0, 127},
    };
    for (const auto& a : aaiRaces) {
        EXPECT_EQ(UnionRules::RaceIndexOf(a[0]), a[1]) << a[0];
        EXPECT_EQ(UnionRules::RaceOrderOf(a[0]), a[2]) << a[0];
        // Several unknown ids share index 0, so it cannot be turned back into one id.
        if (a[1] != 0) {
            EXPECT_EQ(UnionRules::RaceIdOf(a[1]), a[0]) << a[0];
        }
    }
    EXPECT_EQ(UnionRules::RaceIdOf(39), 0);

    // The target first picks the lowest level above it, then the step moves along the list and
    // stops at its ends. Target 10 picks 602 and step 1 gives 603; step 5 stops at 604. Target 99
    // with step -1 still gives 604, so a target above every level does not step down to 603.
    const struct
    {
        int iRace;
        int iTarget;
        int8_t cStep;
        int32_t iExpected;
    } akPicks[] = {
        {6, 15, 0, 602},  {6, -3, 0, 601},  {6, 60, 0, 604},  {6, 10, 1, 603}, {6, 10, 5, 604},
        {6, 20, -1, 602}, {6, 10, -9, 601}, {6, 99, -1, 604}, {110, 0, 0, -1}, {200, 0, 0, -1},
    };
    // The step is printed as int because an int8_t would stream as a character.
    for (const auto& k : akPicks)
        EXPECT_EQ(UnionRules::PickInRace(k.iRace, k.iTarget, k.cStep), k.iExpected)
            << k.iRace << " " << k.iTarget << " " << int(k.cStep);

    // A later record of one race and level replaces the earlier; records without the result flag stay out.
    UnionTables kOther;
    // This initialises the rules anew over kOther, so the fixture's devils are out of reach from
    // here on.
    kOther.Load({{11, 6, 0, 10}, {12, 6, 0, 10}, {13, 6, 0, 20, 0}}, {}, {});
    ASSERT_NE(UnionRules::GetRaceList(6), nullptr);
    // Entries are pairs of level and id: 12 has taken the place of 11 at level 10, and 13 has
    // flags 0.
    EXPECT_EQ(*UnionRules::GetRaceList(6), (UnionRules::RaceList{{10, 12}}));
    EXPECT_EQ(UnionRules::PickInRace(9, 0, 0), -1) << "a new table leaves nothing of the old lists";
}

TEST_F(UnionRulesTest, InitializeNeedsTheTables)
{
    // Devils and skills are required; the special table may be null, as Load passes it for an
    // empty list.
    EXPECT_EQ(UnionRules::Initialize(nullptr, &m_kTables.m_kSkills, nullptr), -1);
    EXPECT_EQ(UnionRules::Initialize(&m_kTables.m_kDevils, nullptr, nullptr), -1);
    RvDevilDataTable kEmpty;
    EXPECT_EQ(UnionRules::Initialize(&kEmpty, &m_kTables.m_kSkills, nullptr), -1);
    // The refused call has still replaced the devil table, so a caller cannot go on with the old
    // one after this -1.
    EXPECT_EQ(UnionRules::FindDevil(601), nullptr) << "the empty table was stored";
}

TEST_F(UnionRulesTest, SpecialResults)
{
    uint8_t aucSkills[UnionRules::SKILL_SET_BYTES] = {};
    uint8_t aucFlags[UnionRules::SPECIAL_FLAG_BYTES] = {};
    const struct
    {
        int32_t aiIds[3];
        // 0 sets no flag at all, so a row cannot ask for bit 0.
        int iFlagBit;
        int32_t iCondition;
        int iPhase;
        int32_t iExpected;
        const char* pcWhy;
    } akCases[] = {
        {{101, 201, 909}, 0, 0, 0, -1, "no record matches"},
        {{101, 201, 909}, 9, 0, 0, 702, "with flag 9 set: 101, then race 2 and any"},
        {{909, 121, 101}, 0, 15, 0, 703, "base id 909 first, family 5 and race 1 in the other order"},
        {{909, 121, 101}, 0, 21, 0, 704, "condition 21 is outside 10..20; main family 5 is 121, then 101"},
        {{101, 121, 909}, 0, 21, 0, -1, "main family 5 is taken by source 0, leaving no 101 for the second"},
        {{101, 201, 909}, 0, 0, 3, 601, "moon phase 3 is in the type-2 condition's bits"},
        {{111, 201, 909}, 9, 0, 3, -1, "a devil that is never a source"},
    };
    for (const auto& k : akCases) {
        // Clears the bit of the row before, which would otherwise let the flag-9 record match
        // again.
        std::fill(std::begin(aucFlags), std::end(aucFlags), 0);
        // Flag 9 is bit 1 of byte 1, so that byte becomes 2.
        if (k.iFlagBit)
            aucFlags[k.iFlagBit / 8] = static_cast<uint8_t>(1 << (k.iFlagBit % 8));
        UnionCalculator kCalculator;
        ASSERT_EQ(kCalculator.SetPlayer(50, 0, 0, 0, 0, 0, aucSkills, aucFlags, k.iCondition, 1), 0);
        // In the third row records 3 and 5 both match and the earlier one wins, giving 703.
        // Ingredients take the first source that fits and do not try again, which is why 101
        // before 121 fails. In the last row the phase-3 record would accept any devils, so the -1
        // comes from 111's flag.
        EXPECT_EQ(UnionRules::SpecialResult(Source(k.aiIds[0]), Source(k.aiIds[1]), Source(k.aiIds[2]), kCalculator,
                                            k.iPhase),
                  k.iExpected)
            << k.pcWhy;
    }

    UnionTables kWithout;
    kWithout.Load(StandardDevils(), StandardSkills(), {});
    UnionCalculator kCalculator;
    ASSERT_EQ(kCalculator.SetPlayer(50, 0, 0, 0, 0, 0, aucSkills, nullptr, 0, 1), 0);
    // Phase 3 would give 601 with the standard special records.
    EXPECT_EQ(UnionRules::SpecialResult(Source(101), Source(201), Source(909), kCalculator, 3), -1)
        << "without the special table nothing matches";
}

TEST_F(UnionRulesTest, InheritanceRates)
{
    const RvDevilDataRecord* pkResult = UnionRules::FindDevil(604); // row 0, kinds 0, 1 and 8, innate 105
    ASSERT_NE(pkResult, nullptr);
    uint8_t aucNone[UnionRules::SKILL_SET_BYTES] = {};
    uint8_t aucBonus[UnionRules::SKILL_SET_BYTES] = {};
    UnionRules::AddSkill(aucBonus, 5711);

    // The entry 999 must be gone afterwards, because a successful call replaces the map's
    // contents.
    UnionRules::RateMap kRates{{999, 1}};
    // Expert-17 class 4 rank 0: trunc(40 / 3) = 13, so (13 + 2 t t) x 100.
    ASSERT_EQ(UnionRules::InheritRates(pkResult, {100, 101, 102, 103, 104, 105, 106, 107, 108, 100, 100, 555}, kRates,
                                       4, 0, aucNone),
              0);
    // Weight 3 gives (13 + 18) x 100 = 3100, and weight 7 gives 11100, cut to 10000. Repeated ids
    // add up.
    EXPECT_EQ(kRates, (UnionRules::RateMap{{100, 9300}, {101, 1500}, {104, 3100}, {106, 10000}}))
        << "100 three times 3100; 101 weight 1; 106 weight 7 capped; 102, 103, 105, 107, 108 and 555 out";

    // Class 2 rank 5: trunc(25 / 3) = 8; the bonus skill adds 40 to key 8.
    ASSERT_EQ(UnionRules::InheritRates(pkResult, {100, 104}, kRates, 2, 5, aucBonus), 0);
    // Weight 3 gives 8 + 18 = 26; the bonus is added before the multiplication, so 104 gets (26 +
    // 40) x 100.
    EXPECT_EQ(kRates, (UnionRules::RateMap{{100, 2600}, {104, 6600}}));

    EXPECT_EQ(UnionRules::InheritRates(nullptr, {100}, kRates, 4, 0, aucNone), -1);
    EXPECT_EQ(UnionRules::InheritRates(pkResult, {101}, kRates, 4, 0, nullptr), -1);
    EXPECT_EQ(kRates, (UnionRules::RateMap{{100, 2600}, {104, 6600}})) << "a refused call leaves the map";

    EXPECT_EQ(UnionRules::InheritSkillBonus(8, aucBonus), 40);
    // The bonus belongs to key 8 alone; its neighbours stay at 0.
    EXPECT_EQ(UnionRules::InheritSkillBonus(9, aucBonus), 0);
    EXPECT_EQ(UnionRules::InheritSkillBonus(7, aucBonus), 0);
}

} // namespace union_rules_test
