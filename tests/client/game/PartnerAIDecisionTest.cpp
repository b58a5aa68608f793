/*
 * These tests check which skill the partner AI picks when its inputs are fixed: the weight row of
 * its AI type, the skills it knows, unit health, status effects and distances. The fixture writes
 * skill and status rows first. Each field test then adds devils and weight rows, calls Start,
 * which writes the tables out, and makes the AI active with FadeIn. Most decisions are made by
 * calling the AI directly through Decide, while one test goes through messages and frames. Draws
 * are repeatable because the platform's rand is seeded and, where the draw itself matters,
 * predicted by a separate generator.
 */
#include "client/game/RvPartnerAITask.h"
#include "platform/testing/crt.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/PartnerAITestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using talveri::test::PartnerAIFieldTest;
using talveri::test::PartnerSkill;
using talveri::test::PartnerWeights;

constexpr int32_t STRIKE = 4001;
constexpr int32_t SLASH = 4002;
constexpr int32_t BASH = 4003;
constexpr int32_t HEAL = 4010;
constexpr int32_t CURE = 4011;
constexpr int32_t COUNTER = 4012;
constexpr int32_t REVIVE = 4013;
constexpr int32_t COUNTER_OF_56 = 4014;
constexpr int32_t CURE_56 = 4015;
// Must differ from the ids the field already uses: 5 for the player, 6 for the partner and 8 for
// the foe.
constexpr int32_t MEMBER = 20;

// The platform's rand, computed here on its own: state = state x 214013 + 2531011, the
// result bits 16-30 of the state.
class ClassicRand
{
public:
    explicit ClassicRand(uint32_t uiSeed) : m_uiState(uiSeed) {}
    int Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. Seed 1 gives state
        // 2745024, and its upper bits give 41.
        m_uiState = m_uiState * 214013u + 2531011u;
        return static_cast<int>((m_uiState >> 16) & 0x7FFF);
    }

private:
    uint32_t m_uiState;
};

class PartnerAIDecisionTest : public PartnerAIFieldTest
{
protected:
    void SetUp() override
    {
        PartnerAIFieldTest::SetUp();
        // The fields are id, AI category, target kind, target mode and effect list. These three
        // attacks are drawn by action categories 0, 1 and 2; the skills of AI category 11 below
        // are told apart by their other fields.
        Skill({STRIKE, 0, 0, 0, {}});
        Skill({SLASH, 1, 0, 0, {}});
        Skill({BASH, 2, 0, 0, {}});
        Skill({HEAL, 11, 8, 0, {}});
        Skill({CURE, 11, 8, 0, {51}});
        Skill({COUNTER, 11, 10, 0, {71}});
        Skill({REVIVE, 11, 8, 2, {}});
        Skill({COUNTER_OF_56, 11, 10, 0, {56}});
        Skill({CURE_56, 11, 8, 0, {56}});
        StatusEffect(0, 0, 0);   // harmful, id 0: the one effect a heal (category 7) is drawn for
        StatusEffect(51, 0, 0);  // harmful
        StatusEffect(56, 0, 0);  // harmful, without a counter effect
        StatusEffect(71, 0, 20); // kind 20: not harmful
        StatusEffect(90, 1, 0);  // flag byte set: not harmful
        // AI type 0 has no weight row in these tests, so a test has to switch the partner to
        // another devil before a choice can come out.
        Devil(PARTNER_DEVIL, 0);
    }
    // The partner becomes the devil of that AI type.
    void UseAIType(int32_t iDevil)
    {
        m_spPartner->m_devilInfo->m_devilId = iDevil;
        // Changing the devil id alone is not enough once a type has been read; the refresh makes
        // the AI take the new devil's type before the next decision.
        m_pkAI->RefreshDevilAIType();
    }
    // One decision as the idle partner makes it: the skill chosen.
    int32_t Decide()
    {
        // The conditions come first because the choice draws on them. Both calls return true even
        // when nothing is chosen; that outcome shows as skill id 0.
        EXPECT_TRUE(m_pkAI->EvaluateConditions());
        EXPECT_TRUE(m_pkAI->ChooseAction());
        return m_pkAI->GetChosenAction().m_skillId;
    }
    void TargetTheFoe()
    {
        // Needs an active AI, so FadeIn has to come before. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        m_pkAI->Reset();
        Post(new RvTaskMessage(126, FOE));
        ASSERT_EQ(m_pkAI->GetTargetId(), FOE);
    }
};

TEST_F(PartnerAIDecisionTest, WeightsOfTheRowAsTheDrawCountsThem)
{
    struct Case
    {
        float fWeight;
        int32_t iCounted;
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    // Converting a float outside the int32 range is undefined in C++, so such values need a
    // defined result. The limits are not symmetric: -2^31 is itself a valid int32, while 2^31 is
    // not, and floats just below 2^31 are 128 apart.
    const Case kCases[] = {
        {1.9f, 1},                   // truncated
        {-2.5f, -2},                 // towards zero
        {fNaN, 0},                   // not a number: 0
        {fInf, 0},                   // infinite: 0
        {-fInf, 0},                  //
        {3e9f, 0},                   // beyond the int32 range: 0
        {-3e9f, 0},                  //
        {2147483520.0f, 2147483520}, // the largest float below 2^31
        {-2147483648.0f, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : kCases) {
        // Condition 12, category 3: near weight float number 12 x 26 + 3 + 1, far + 13 more.
        catalogue_test::RawRecord kRow(1460);
        // Put takes a byte offset, hence the factor 4. The far weight stays at 7 in every case, so
        // a bad near value that affected its neighbour would show.
        kRow.Put<float>(316 * 4, c.fWeight).Put<float>(329 * 4, 7.0f);
        const unsigned char* pucRow = reinterpret_cast<const unsigned char*>(kRow.Bytes().data());
        EXPECT_EQ(RvPartnerAITask::Weight(pucRow, 12, 3, false), c.iCounted) << c.fWeight;
        EXPECT_EQ(RvPartnerAITask::Weight(pucRow, 12, 3, true), 7) << c.fWeight;
        EXPECT_EQ(RvPartnerAITask::Weight(pucRow, 12, 2, false), 0) << c.fWeight;
    }
}

TEST_F(PartnerAIDecisionTest, TheDrawCountsOnlyUsableWeights)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    Devil(201, 1);
    Weights({1, {{{12, 0, false}, fNaN}, {{12, 1, false}, 3e9f}, {{12, 2, false}, 1.0f}}});
    Devil(202, 2);
    Weights({2, {{{12, 0, false}, 3e9f}}});
    Devil(203, 3);
    // The sum of 4e9 would turn negative in a signed 32-bit total. rand returns at most 32767, far
    // below the first weight of 2e9, so every seed lands in category 0.
    Weights({3, {{{12, 0, false}, 2e9f}, {{12, 1, false}, 2e9f}}});
    Devil(204, 4); // no record of its own
    Devil(205, 5);
    // Each weight is truncated before it is added: 0.5 and 0.9 both count as 0 rather than adding
    // up to 1.4. The foe at x 230 is 200 from the partner at x 30, so the far weight stays out.
    Weights({5, {{{12, 0, false}, 0.5f}, {{12, 1, false}, 0.9f}, {{12, 0, true}, 1.0f}}});
    Devil(206, 6);
    // The player carries no status effect here, so the weight of condition 1 must not take part.
    // If it did, SLASH would turn up for some of the seeds.
    Weights({6, {{{12, 0, false}, 1.0f}, {{1, 1, false}, 1.0f}}});
    Start();
    Learn({STRIKE, SLASH, BASH});
    FadeIn();
    TargetTheFoe();
    struct Case
    {
        int32_t iDevil;
        uint16_t usSetting;
        int32_t iChosen;
    };
    const Case kCases[] = {
        {201, ALL_SWITCHES, BASH},     // NaN and 3e9 count as 0: only the weight 1 is drawn
        {202, ALL_SWITCHES, 0},        // only a weight out of range: nothing
        {203, ALL_SWITCHES, STRIKE},   // two weights of 2e9: the total holds 4e9 without overflow
        {204, ALL_SWITCHES, 0},        // a type without a record never chooses
        {205, ALL_SWITCHES, 0},        // weights below 1 never choose (the far weight is not used near)
        {206, ALL_SWITCHES, STRIKE},   //
        {206, ALL_SWITCHES & ~0x2, 0}, // the group 1 switch off
        {206, 0x1, 0},                 // every group off
    };
    for (const Case& c : kCases) {
        m_spPartner->m_partnerInfo->m_commandFlags = c.usSetting;
        ASSERT_TRUE(m_pkAI->ReadAISettings());
        UseAIType(c.iDevil);
        // A single seed could hit the expected skill by luck; a dozen make a wrongly counted
        // weight likely to show.
        for (unsigned int uiSeed = 1; uiSeed <= 12; ++uiSeed) {
            plat::testing::SetRandSeed(uiSeed);
            EXPECT_EQ(Decide(), c.iChosen) << c.iDevil << " seed " << uiSeed;
        }
    }
}

TEST_F(PartnerAIDecisionTest, WithAFixedSeedTheDrawFollowsTheWeights)
{
    Devil(207, 7);
    Weights({7, {{{12, 0, false}, 1.0f}, {{12, 1, false}, 3.0f}}});
    Start();
    Learn({STRIKE, SLASH});
    FadeIn();
    TargetTheFoe();
    UseAIType(207);
    // ChooseNearCategory is called directly below, so a full decision has to gather the candidates
    // first. Its own draws do no harm, since the loop seeds again before each call.
    Decide(); // the candidates
    int aiChosen[2] = {};
    for (unsigned int uiSeed = 1; uiSeed <= 40; ++uiSeed) {
        // Total 4: a first draw below 1 takes category 0, else category 1 (one skill each).
        ClassicRand kRand(uiSeed);
        // Seed 1 draws 41, and 41 % 4 = 1 gives SLASH; seed 3 draws 48, and 48 % 4 = 0 gives
        // STRIKE.
        const int32_t iExpected = kRand.Next() % 4 < 1 ? STRIKE : SLASH;
        plat::testing::SetRandSeed(uiSeed);
        const RvPartnerActionRecord kChosen = m_pkAI->ChooseNearCategory(RvPartnerAITask::FindActionLogicRow(7), 12, 0);
        EXPECT_EQ(kChosen.m_skillId, iExpected) << uiSeed;
        ++aiChosen[kChosen.m_skillId == STRIKE ? 0 : 1];
    }
    EXPECT_GT(aiChosen[0], 0);
    EXPECT_GT(aiChosen[1], aiChosen[0]);
}

TEST_F(PartnerAIDecisionTest, TheChosenSkillIsPreparedWithMessage82)
{
    Devil(201, 1);
    Weights({1, {{{12, 0, false}, 1.0f}, {{12, 1, false}, 1.0f}}});
    Start();
    m_spPartner->m_devilInfo->m_devilId = 201;
    Learn({STRIKE, SLASH});
    FadeIn();
    m_pkAI->RefreshDevilAIType();
    ClassicRand kRand(5);
    // Total 2: the first draw picks the category, the second the skill (one candidate).
    const int32_t iExpected = kRand.Next() % 2 < 1 ? STRIKE : SLASH;
    // Seeded after the setup frames and just before the message, so that the category draw is the
    // first one. Seed 5 draws 54, and 54 % 2 = 0 selects STRIKE.
    plat::testing::SetRandSeed(5);
    Post(new RvTaskMessage(126, FOE));
    Run(1000);
    std::vector<std::string> kUses;
    for (const std::string& kEntry : ToAll()) {
        if (kEntry.rfind("82:", 0) == 0)
            kUses.push_back(kEntry);
    }
    ASSERT_FALSE(kUses.empty());
    // The third field, the target id, is expected to be 0 and not the foe's id 8.
    EXPECT_EQ(kUses.front(), "82:" + std::to_string(iExpected) + ",1,0,1");
}

TEST_F(PartnerAIDecisionTest, AMemberExactly500AwayGivesNoChoice)
{
    Devil(208, 8);
    // Near and far carry the same weight, so distance alone decides whether the heal is chosen.
    Weights({8, {{{7, 7, false}, 1.0f}, {{7, 7, true}, 1.0f}}});
    Start();
    Learn({HEAL});
    RvUnitDataPtr spMember = Member(MEMBER, 530.0f);
    spMember->m_status->m_hp = 50;
    FadeIn();
    UseAIType(208);
    struct Case
    {
        float fDistance;
        int32_t iChosen;
    };
    const Case kCases[] = {
        {499.0f, HEAL},  // near weights
        {500.0f, 0},     // exactly at the border: neither near nor far
        {501.0f, HEAL},  // far weights
        {2500.0f, HEAL}, // the limit itself is within reach
        {2501.0f, 0},    // beyond reach
    };
    for (const Case& c : kCases) {
        m_pkAI->Reset();
        // The partner stands at x 30, so a distance of 500 puts the member at x 530.
        MoveUnit(MEMBER, 30.0f + c.fDistance);
        EXPECT_EQ(Decide(), c.iChosen) << c.fDistance;
        EXPECT_EQ(m_pkAI->GetSupportTargetId(), c.iChosen ? MEMBER : 0) << c.fDistance;
    }
}

TEST_F(PartnerAIDecisionTest, AcceptanceAndEffectLevelRules)
{
    // One AI type per rule: condition, action category, near.
    const struct
    {
        int32_t iDevil;
        int iCondition;
        int iCategory;
    } kTypes[] = {{211, 1, 7},   {212, 1, 8},  {213, 1, 10}, {214, 1, 0},  {215, 12, 7},
                  {216, 10, 10}, {217, 10, 8}, {218, 13, 9}, {219, 2, 10}, {220, 1, 9}};
    for (const auto& t : kTypes) {
        // The AI type is the devil id less 200, so devil 211 has type 11, matching the key of its
        // row. With a single weight of 1 the total is 1 and any draw selects it, so no seed is
        // needed.
        Devil(t.iDevil, static_cast<uint8_t>(t.iDevil - 200));
        Weights({t.iDevil - 200, {{{t.iCondition, t.iCategory, false}, 1.0f}}});
    }
    Start();
    FadeIn();
    struct Effect
    {
        uint32_t uiId;
        uint8_t ucLevel;
    };
    struct Case
    {
        const char* pcWhat;
        int32_t iDevil;
        int32_t iSkill;
        bool bTarget;
        // Health is out of a maximum of 100, so 50 means a ratio of 0.5.
        int16_t sOwnHp;
        std::vector<Effect> kOwnEffects;
        int16_t sPartnerHp;
        std::vector<Effect> kPartnerEffects;
        uint8_t ucOwnState;
        int32_t iChosen;
        int32_t iSupportTarget;
        bool bSupport;
    };
    // The pairs bracket the limits: a heal is accepted at 50 but not at 60, and a counter effect
    // may be renewed at level 3 but not at level 4. With a target, the heal goes to whichever of
    // player and partner is lower.
    const Case kCases[] = {
        {"heal, player at 0.5", 211, HEAL, false, 50, {{0, 1}}, 100, {}, 0, HEAL, OWN, true},
        {"heal, player at 0.6", 211, HEAL, false, 60, {{0, 1}}, 100, {}, 0, 0, 0, false},
        {"heal: not for an effect id", 211, HEAL, false, 50, {{51, 1}}, 100, {}, 0, 0, 0, false},
        {"cure of the effect", 212, CURE, false, 100, {{51, 1}}, 100, {}, 0, CURE, OWN, true},
        {"counter, no counter effect held", 213, COUNTER, false, 100, {{51, 1}}, 100, {}, 0, COUNTER, OWN, true},
        {"counter effect at level 3", 213, COUNTER, false, 100, {{51, 1}, {71, 3}}, 100, {}, 0, COUNTER, OWN, true},
        {"counter effect at level 4", 213, COUNTER, false, 100, {{51, 1}, {71, 4}}, 100, {}, 0, 0, 0, false},
        {"not harmful: no condition", 211, HEAL, false, 50, {{90, 1}, {71, 1}}, 100, {}, 0, 0, 0, false},
        {"an attack goes to the target", 214, STRIKE, true, 100, {{51, 1}}, 100, {}, 0, STRIKE, 0, false},
        {"revive: sub kind 9 needs no effect", 220, REVIVE, false, 100, {{51, 1}}, 100, {}, 0, 0, 0, false},
        {"target: both healthy", 215, HEAL, true, 90, {}, 90, {}, 0, 0, 0, false},
        {"target: the player lower", 215, HEAL, true, 50, {}, 90, {}, 0, HEAL, OWN, true},
        {"target: the partner lower", 215, HEAL, true, 90, {}, 40, {}, 0, HEAL, PARTNER, true},
        {"partner: effect without counter", 216, COUNTER_OF_56, false, 100, {}, 100, {{56, 1}}, 0, 0, 0, false},
        {"partner: its cure", 217, CURE_56, false, 100, {}, 100, {{56, 1}}, 0, CURE_56, PARTNER, true},
        {"player down: revive", 218, REVIVE, false, 100, {}, 100, {}, 6, REVIVE, OWN, true},
        {"low player: counter kept", 219, COUNTER, false, 50, {{71, 2}}, 100, {}, 0, COUNTER, OWN, true},
        {"low player: counter at level 4", 219, COUNTER, false, 50, {{71, 4}}, 100, {}, 0, 0, 0, false},
    };
    for (const Case& c : kCases) {
        if (c.bTarget)
            TargetTheFoe();
        else
            m_pkAI->Reset();
        Learn({c.iSkill});
        UseAIType(c.iDevil);
        // No frame runs from here until Decide, so the decision sees exactly the health, state and
        // effects set below.
        RvUnitStatus& kOwn = Status(OWN);
        RvUnitStatus& kPartner = Status(PARTNER);
        kOwn.m_hp = c.sOwnHp;
        kOwn.m_state = c.ucOwnState;
        // The cases share one field, so effects left from the previous case, such as 71 at level
        // 4, would otherwise block a later counter.
        kOwn.m_statusEffects.clear();
        for (const Effect& e : c.kOwnEffects)
            Afflict(kOwn, e.uiId, e.ucLevel);
        kPartner.m_hp = c.sPartnerHp;
        kPartner.m_statusEffects.clear();
        for (const Effect& e : c.kPartnerEffects)
            Afflict(kPartner, e.uiId, e.ucLevel);
        EXPECT_EQ(Decide(), c.iChosen) << c.pcWhat;
        if (c.iChosen) {
            EXPECT_EQ(m_pkAI->GetSupportTargetId(), c.iSupportTarget) << c.pcWhat;
        }
        EXPECT_EQ(m_pkAI->HasSupport(), c.bSupport) << c.pcWhat;
        // The next case may run frames in TargetTheFoe before it sets the state again; a player
        // still down with state 6 would be seen in them.
        kOwn.m_state = 0;
    }
}

} // namespace
