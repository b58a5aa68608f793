// The per-pass unit checks of the player information update task through the real task
// manager: the reach scan at the edges of each attack cone and range, the selected target
// before the scan and the highest id among those in reach, and the stale status effect
// report with its 15-second spacing and message 281.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvGameSystem.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvCharacterMessages.h"
#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using talveri::test::PlayerInfoUpdateTest;

// The fixture writes the skill and status records first, then starts the world, registers the game
// system and turns the player along the x axis. Each test puts the player or the partner into an
// attack, places enemies around them, and reads the id in reach from m_pkPlayer after a Pass. The
// last test moves m_fTime instead and collects the posted messages from m_pkAll. Records have to
// be in place before StartWorld, and Perform has to follow it, because it takes the skill data
// from the running info task.
constexpr int32_t REACH_SKILL = 100;
constexpr double REACH_DEGREE = 3.14159265358979323846 / 180.0;

class RvPlayerInfoUpdateChecksTest : public PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        // Skills 100 + area type: single-target attacks of range 1; 200: not single-target.
        for (uint8_t ucArea : {1, 3, 4, 5, 6})
            SkillRecord(catalogue_test::RawRecord(208)
                            .Put<int32_t>(0, REACH_SKILL + ucArea)
                            .Put<uint8_t>(RvSkillField::NEEDS_TARGET, 1)
                            .Put<uint8_t>(RvSkillField::AREA_TYPE, ucArea)
                            .Put<uint16_t>(RvSkillField::RANGE, 1));
        // Skill 200 sets no NEEDS_TARGET byte and otherwise matches skill 101, so only that byte
        // can explain a different scan result.
        SkillRecord(catalogue_test::RawRecord(208)
                        .Put<int32_t>(0, 200)
                        .Put<uint8_t>(RvSkillField::AREA_TYPE, 1)
                        .Put<uint16_t>(RvSkillField::RANGE, 1));
        // Byte 6 repeats the id, so ids 1 and 4 are also the two time kinds that the last test
        // attaches to a status effect.
        for (uint8_t ucTimeKind : {1, 4})
            StatusRecord(catalogue_test::RawRecord(48).Put<int32_t>(0, ucTimeKind).Put<uint8_t>(6, ucTimeKind));
        StartWorld();
        m_pkSystem = new RvGameSystem;
        Register(m_pkSystem, RvGameSystem::TASK_NAME, 1);
        Tick();
        // With the facing on the positive x axis, the angle AddEnemy passes to cos and sin is also
        // the angle from the facing.
        m_pkUnits->SetUnitFacing(OWN, NiPoint3(1.0f, 0.0f, 0.0f));
    }
    // The player performs the skill (action state 2).
    void Perform(int32_t iSkillId)
    {
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on with a
        // half prepared player.
        RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID));
        ASSERT_NE(pkInfo, nullptr);
        Data().m_skills[iSkillId].m_skillId = iSkillId;
        Data().m_skills[iSkillId].m_skillData = pkInfo->GetSkillData(iSkillId);
        ASSERT_NE(Data().m_skills[iSkillId].m_skillData, nullptr);
        Own().m_actionState = 2;
        Own().m_skillId = iSkillId;
    }
    // An enemy (a field devil) at a distance and an angle from the player's facing.
    void AddEnemy(int32_t iUnitId, float fDistance, double dDegrees, uint32_t uiRadius = 0)
    {
        // The position is computed from the origin, so distance and angle hold for the player only
        // while the player stands there. For example, 5 at 90 degrees gives (0, 5).
        RvUnitDataPtr spEnemy = new RvUnitData(RV_MASK_FIELD_DEVIL);
        spEnemy->m_status->m_bodyRadius = uiRadius;
        const float afAt[3] = {static_cast<float>(fDistance * std::cos(dDegrees * REACH_DEGREE)),
                               static_cast<float>(fDistance * std::sin(dDegrees * REACH_DEGREE)), 0.0f};
        ASSERT_TRUE(m_pkUnits->AddUnit(16, iUnitId, "", 0, afAt, 0.0f, spEnemy));
        // The id is kept only after the unit was added, so RemoveEnemies touches no id that failed
        // to go in.
        m_kEnemies.push_back(iUnitId);
    }
    // Clears the field between table cases; without it the next case would add id 30 again while
    // the old enemy is still standing.
    void RemoveEnemies()
    {
        for (int32_t iId : m_kEnemies)
            m_pkUnits->RemoveUnit(iId);
        m_kEnemies.clear();
    }
    RvGameSystem* m_pkSystem = nullptr;
    std::vector<int32_t> m_kEnemies;
};

TEST_F(RvPlayerInfoUpdateChecksTest, ReachScanConeEdges)
{
    struct Case
    {
        // Shown through SCOPED_TRACE, since all cases share the same expectation line.
        const char* pcWhat;
        int32_t iSkill;
        float fDistance;
        double dDegrees;
        bool bInReach;
    };
    // Every skill has range 1, which reaches a distance of 10. Area types 1 and 3 also hit behind
    // the player, while types 4, 5 and 6 stop at 90, 60 and 45 degrees to either side. The angles
    // sit one degree inside or outside each limit, and the negative ones cover the other side of
    // the facing.
    const Case akCases[] = {
        {"range 1 reaches 10 ahead", REACH_SKILL + 4, 10.0f, 0.0, true},
        {"just beyond the range", REACH_SKILL + 4, 10.05f, 0.0, false},
        {"behind: a full circle", REACH_SKILL + 1, 10.0f, 180.0, true},
        {"behind: type 3", REACH_SKILL + 3, 5.0f, 180.0, true},
        {"behind: type 4", REACH_SKILL + 4, 5.0f, 180.0, false},
        {"behind: type 5", REACH_SKILL + 5, 5.0f, 180.0, false},
        {"behind: type 6", REACH_SKILL + 6, 5.0f, 180.0, false},
        {"type 4 inside 90 degrees", REACH_SKILL + 4, 5.0f, 89.0, true},
        {"type 4 beyond 90 degrees", REACH_SKILL + 4, 5.0f, -91.0, false},
        {"type 5 inside 60 degrees", REACH_SKILL + 5, 5.0f, 59.0, true},
        {"type 5 beyond 60 degrees", REACH_SKILL + 5, 5.0f, 61.0, false},
        {"type 6 inside 45 degrees", REACH_SKILL + 6, 5.0f, -44.0, true},
        {"type 6 beyond 45 degrees", REACH_SKILL + 6, 5.0f, 46.0, false},
        {"not a single-target skill", 200, 5.0f, 0.0, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Perform(kCase.iSkill);
        AddEnemy(30, kCase.fDistance, kCase.dDegrees);
        Pass();
        // -1 is the id reported when nobody is in reach.
        EXPECT_EQ(m_pkPlayer->GetPlayerTargetInReach(), kCase.bInReach ? 30 : -1);
        RemoveEnemies();
    }
}

TEST_F(RvPlayerInfoUpdateChecksTest, ReachScanPicksTheSelectedTargetElseTheHighestId)
{
    // Area type 1 covers the full circle, so enemy 31 at 90 degrees counts and only distance,
    // radius, state and id decide.
    Perform(REACH_SKILL + 1);
    AddEnemy(30, 5.0f, 0.0);
    AddEnemy(31, 5.0f, 90.0);
    AddEnemy(32, 30.0f, 0.0);     // too far for its radius of 0 ...
    AddEnemy(33, 30.0f, 0.0, 20); // ... but the radius widens the reach
    Pass();
    EXPECT_EQ(m_pkPlayer->GetPlayerTargetInReach(), 33);
    // Message 70 selects unit 30. It now wins over the higher id 33, which shows that the selected
    // target is tried before the scan.
    m_pkManager->SendMessageToType(new RvTaskMessage70(1, 30), RvPlayerInfo::TYPE_ID);
    Pass();
    EXPECT_EQ(m_pkPlayer->GetPlayerTargetInReach(), 30);
    // A selected target that is down is skipped; so are units down in the scan.
    m_pkUnits->GetUnitStatus(30)->m_state = 6;
    // With 30 and 33 both down and 32 too far away, 31 is the only candidate left.
    m_pkUnits->GetUnitStatus(33)->m_state = 6;
    Pass();
    EXPECT_EQ(m_pkPlayer->GetPlayerTargetInReach(), 31);
    // Not attacking: nothing is in reach.
    Own().m_actionState = 0;
    Pass();
    EXPECT_EQ(m_pkPlayer->GetPlayerTargetInReach(), -1);
    // The partner was never put into an attack in this test, so it has no target either.
    EXPECT_EQ(m_pkPlayer->GetPartnerTargetInReach(), -1);
}

// The partner's attack is read from its own data: action state 3 and a skill among the devil's
// active skills, where the player uses state 2 and the skills in Data().
TEST_F(RvPlayerInfoUpdateChecksTest, PartnerReachIgnoresTheRadiusInTheScan)
{
    RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID));
    RvUnitDevilInfo& kDevil = *m_spPartner->m_devilInfo;
    kDevil.m_activeSkills[REACH_SKILL + 1].m_skillId = REACH_SKILL + 1;
    kDevil.m_activeSkills[REACH_SKILL + 1].m_skillData = pkInfo->GetSkillData(REACH_SKILL + 1);
    m_spPartner->m_status->m_actionState = 3;
    m_spPartner->m_status->m_skillId = REACH_SKILL + 1;
    AddEnemy(30, 5.0f, 0.0);
    // Unit 33 has the higher id and would win if the scan added its radius, as the player's scan
    // does. The expected 30 proves that it does not.
    AddEnemy(33, 30.0f, 0.0, 20);
    Pass();
    EXPECT_EQ(m_pkPlayer->GetPartnerTargetInReach(), 30);
    // The player itself performs no skill, so the partner's attack must not fill the player's
    // result.
    EXPECT_EQ(m_pkPlayer->GetPlayerTargetInReach(), -1);
    // The player's target stands in for the partner's, tested with its radius.
    m_pkManager->SendMessageToType(new RvTaskMessage70(1, 33), RvPlayerInfo::TYPE_ID);
    Pass();
    EXPECT_EQ(m_pkPlayer->GetPartnerTargetInReach(), 33);
}

TEST_F(RvPlayerInfoUpdateChecksTest, StaleStatusEffectAsksForARefreshEveryFifteenSeconds)
{
    // Runs a Tick so that posted messages arrive, then returns the unit ids of the 207 messages.
    // It empties the list afterwards, so each step sees only its own requests.
    auto kPosted = [&]() {
        Tick();
        std::vector<int32_t> kUnits;
        for (const talveri::test::SeenMessage& kSeen : m_pkAll->m_kSeen)
            if (kSeen.uiCode == 207)
                kUnits.push_back(kSeen.iParam1);
        m_pkAll->m_kSeen.clear();
        return kUnits;
    };
    // The server clock runs from its start; move it well past the grace time.
    plat::testing::AdvanceFakeClock(30000);
    Tick();
    // More than 20 seconds on the server clock keep an end time 11 seconds back well above zero.
    ASSERT_GT(m_pkSystem->GetServerTime(), 20.0f);
    RvStatusEffectEntry kEffect;
    kEffect.m_effectId = 5;
    kEffect.m_endTime = m_pkSystem->GetServerTime() - 11.0f;
    Own().m_statusEffects[5] = kEffect;
    RvStatusEffectEntry kFresh = kEffect;
    // An end 9 seconds ago is still within the grace time, while 11 seconds is past it. The
    // partner's effect must therefore cause no request, and only OWN is expected below.
    kFresh.m_endTime = m_pkSystem->GetServerTime() - 9.0f;
    m_spPartner->m_status->m_statusEffects[6] = kFresh;
    ClearAll();
    struct Step
    {
        const char* pcWhat;
        float fSeconds;
        // When set, message 281 for the player arrives before the pass.
        bool bRefreshed;
        std::vector<int32_t> kPosted;
    };
    // The first request goes out at once. Ten seconds later the 15-second spacing still holds it
    // back. Message 281 lifts the wait, so the next pass asks again without any added time, and 16
    // seconds after that the spacing has run out by itself.
    const Step akSteps[] = {
        {"ended 11 s ago", 0.0f, false, {OWN}},
        {"10 s later", 10.0f, false, {}},
        {"after the answer", 0.0f, true, {OWN}},
        {"16 s later", 16.0f, false, {OWN}},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        m_fTime += kStep.fSeconds;
        if (kStep.bRefreshed) {
            RvTaskMessage281* pkAnswer = new RvTaskMessage281();
            pkAnswer->m_valueA = OWN;
            Send(pkAnswer);
        }
        Pass();
        EXPECT_EQ(kPosted(), kStep.kPosted);
    }
    // Effects whose end is a calendar time never count as stale.
    RvGameInfoTask* pkInfo = dynamic_cast<RvGameInfoTask*>(m_pkManager->FindTask(RvGameInfoTask::TYPE_ID));
    for (int32_t iKind : {1, 4}) {
        SCOPED_TRACE(iKind);
        Own().m_statusEffects[5].m_statusData = pkInfo->GetStatusData(iKind);
        ASSERT_NE(Own().m_statusEffects[5].m_statusData, nullptr);
        // The step of 16 seconds passes the spacing, so the silence can only come from the
        // effect's time kind.
        m_fTime += 16.0f;
        Pass();
        EXPECT_EQ(kPosted(), std::vector<int32_t>{});
    }
}

} // namespace
