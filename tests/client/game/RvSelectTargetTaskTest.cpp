/*
 * Drives RvSelectTargetTask through a real task manager: units are placed, a 71 message asks for a
 * target, and ticks let the task answer. Results are read from the task's getters, from the 70
 * messages caught by a probe, and from the recorded sounds. Reading the probe or the sounds also
 * empties them, so each expectation covers only what happened since the last read, and tests drain
 * them before the step they check.
 */
#include "client/game/RvSelectTargetTask.h"

#include "client/game/RvSkillRecordFields.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/game/records/RvPlayerData.h"

#include <cstring>
#include "tests/client/game/PlayerStateTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

namespace rvselecttargettask_test {

using namespace talveri::test;

// Turns a message into comparable text: a 70 carrying 1 and 50 becomes "70(1,50)".
std::string Describe(const RvTaskMessage& kMessage)
{
    if (const RvTaskMessage70* pk70 = dynamic_cast<const RvTaskMessage70*>(&kMessage))
        return "70(" + std::to_string(pk70->Get<0>()) + "," + std::to_string(pk70->Get<1>()) + ")";
    // Seen() drops this placeholder, so other message types cannot disturb an expected text.
    return "-";
}

class RvSelectTargetTaskTest : public UnitClassTest
{
protected:
    void SetUp() override
    {
        UnitClassTest::SetUp();
        ShowOwnPlayer();
        m_pkProbe = new PostProbe(&Describe);
        Register(m_pkProbe, "Probe", 1000);
        m_pkTask = new RvSelectTargetTask;
        Register(m_pkTask, RvSelectTargetTask::TASK_NAME, RvSelectTargetTask::RUN_ORDER);
        // The ticks come before the drains, so that nothing produced by the set-up shows up in a
        // test's first expectation.
        Tick();
        Tick();
        Seen();
        m_pkSound->Take();
    }
    // A unit at (x, 0, 0) whose status has the kind (3 field devil, 0 player, 2 NPC); only a
    // player is shown as one, the others as field devils with that status kind.
    void Place(int32_t iId, uint8_t ucKind, float fX)
    {
        RvUnitDataPtr spData = new RvUnitData(ucKind == 0 ? RV_MASK_OTHER_PLAYER : RV_MASK_FIELD_DEVIL);
        // For kind 2 the mask and unit kind are those of a field devil, so this status kind alone
        // tells the NPC from a selectable unit.
        spData->m_status->m_kind = ucKind;
        const int iUnitKind = ucKind == 0 ? RV_UNIT_OTHER_PLAYER : RV_UNIT_FIELD_DEVIL;
        ASSERT_NE(Show(iUnitKind, iId, spData, "unit", NiPoint3(fX, 0.0f, 0.0f)), nullptr);
    }
    // Posts the request and ticks once so that it is handled before returning. Side 1 sets the
    // target read by GetTarget(1), side 2 the one read by GetTarget(0), and side 0 follows
    // whichever is controlled.
    void Select(int32_t iId, int32_t iSide = 1)
    {
        m_pkManager->PostMessageToType(new RvTaskMessage71(iId, iSide), RvSelectTargetTask::TYPE_ID);
        Tick();
    }
    // The 70s seen since the last call, joined by spaces.
    std::string Seen()
    {
        std::string kText;
        for (const std::string& k : m_pkProbe->Take())
            if (k != "-")
                kText += (kText.empty() ? "" : " ") + k;
        return kText;
    }

    PostProbe* m_pkProbe = nullptr;
    RvSelectTargetTask* m_pkTask = nullptr;
};

TEST_F(RvSelectTargetTaskTest, OnlyFieldDevilsWithin2000BecomeTargets)
{
    struct Case
    {
        const char* pcName;
        uint8_t ucKind;
        float fX;
        bool bTarget;
    };
    // The two devils stand one unit either side of the limit. The player and the NPC are well
    // inside it, so only their kind can rule them out.
    const Case akCases[] = {
        {"a field devil at 1999", 3, 1999.0f, true},
        {"a field devil at 2001", 3, 2001.0f, false},
        {"a player character", 0, 100.0f, false},
        {"an NPC", 2, 100.0f, false},
    };
    int32_t iId = 20;
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        // This 0 is a unit id, not a side. Whatever it causes is drained below, leaving only the
        // second Select to be judged.
        Select(0);
        Seen();
        m_pkSound->Take();
        Place(++iId, kCase.ucKind, kCase.fX);
        Select(iId);
        EXPECT_EQ(m_pkTask->GetTarget(1), kCase.bTarget ? iId : -1);
        EXPECT_EQ(Seen(), kCase.bTarget ? "70(1," + std::to_string(iId) + ")" : "");
        EXPECT_EQ(m_pkSound->Take(), kCase.bTarget ? "play 2018, position 100" : "");
        EXPECT_EQ(m_pkTask->GetPickSphereId() > 0, kCase.bTarget);
    }
}

TEST_F(RvSelectTargetTaskTest, ATargetBeyond5000IsDroppedWithinHalfASecond)
{
    Place(30, 3, 1500.0f);
    Select(30);
    ASSERT_EQ(m_pkTask->GetTarget(1), 30);
    Seen();
    // Still kept at 4999 (it left the select distance, not the keep distance).
    m_pkUnits->FindUnit(30)->SetPosition(NiPoint3(4999.0f, 0.0f, 0.0f), 0.0f, 2000);
    // Six ticks of 100 make 600 ms, longer than the half second in which a target has to be
    // dropped, so keeping it here is meaningful.
    for (int i = 0; i < 6; ++i)
        Tick(100);
    EXPECT_EQ(m_pkTask->GetTarget(1), 30);
    EXPECT_EQ(Seen(), "");
    m_pkUnits->FindUnit(30)->SetPosition(NiPoint3(5001.0f, 0.0f, 0.0f), 0.0f, 2600);
    for (int i = 0; i < 5; ++i)
        Tick(100);
    Tick(100); // delivers what the check sent
    EXPECT_EQ(m_pkTask->GetTarget(1), -1);
    EXPECT_EQ(Seen(), "70(1,-1)");
    EXPECT_EQ(m_pkTask->GetPickSphereId(), -1);
}

TEST_F(RvSelectTargetTaskTest, ADownTargetIsDroppedAndAClearAnnouncesNone)
{
    Place(40, 3, 300.0f);
    Select(40, 0); // the controlled side: the player
    ASSERT_EQ(m_pkTask->GetTarget(1), 40);
    Seen();
    // Only the state changes. The unit stays at 300, so distance cannot explain the drop.
    m_pkUnits->GetUnitStatus(40)->m_state = 6;
    for (int i = 0; i < 6; ++i)
        Tick(100);
    EXPECT_EQ(m_pkTask->GetTarget(1), -1);
    EXPECT_EQ(Seen(), "70(1,-1)");
    // The target is already -1, yet an explicit clear is announced again.
    Select(-1);
    EXPECT_EQ(Seen(), "70(1,-1)");
    Select(40, 7); // an unknown side is ignored
    EXPECT_EQ(Seen(), "");
}

} // namespace rvselecttargettask_test

namespace rvselecttargettask_test {

TEST_F(RvSelectTargetTaskTest, ThePartnerWithoutATargetTakesThePlayersOneSilently)
{
    RvUnitDataPtr spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
    ASSERT_NE(Show(RV_UNIT_OWN_PARTNER, 2, spPartner, "Partner", NiPoint3(0.0f, 50.0f, 0.0f)), nullptr);
    RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, 0x33);
    pkPop->SetUnitId(2);
    // Sent rather than posted: the partner id is read right after it, without a tick between.
    m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
    ASSERT_EQ(m_pkPlayer->GetPartnerUnitId(), 2);

    Place(50, 3, 800.0f);
    Select(50, 1);
    EXPECT_EQ(m_pkTask->GetTarget(1), 50);
    EXPECT_EQ(m_pkTask->GetTarget(0), 50);
    EXPECT_EQ(Seen(), "70(1,50)"); // nothing for the partner
    EXPECT_EQ(m_pkSound->Take(), "play 2018, position 100");

    // A partner target announced to the player information task is kept.
    Select(50, 2);
    EXPECT_EQ(Seen(), "70(0,50)");
    // One more tick before RvPlayerInfo is asked for the partner's target.
    Tick();
    ASSERT_EQ(m_pkPlayer->GetPartnerTargetId(false), 50);
    // The partner now has a target of its own, so the player's change to 51 must leave it at 50.
    Place(51, 3, 900.0f);
    Select(51, 1);
    EXPECT_EQ(m_pkTask->GetTarget(1), 51);
    EXPECT_EQ(m_pkTask->GetTarget(0), 50);
}

// A prepared skill of range 45 with a ranged range type reaches 450 plus both body radii; other
// range types always reach, and a skill missing from the table never does.
TEST_F(RvSelectTargetTaskTest, APreparedSkillReachesItsRangeTimesTenPlusBothRadii)
{
    // The skill entry keeps a pointer to this local record, so the range type rewritten in the
    // loop is what the task reads on its next call.
    RvSkillDataRecord kRecord{};
    const uint16_t usRange = 45;
    std::memcpy(reinterpret_cast<unsigned char*>(&kRecord) + RvSkillField::RANGE, &usRange, 2);
    m_spOwn->m_playerData->m_skills[700].m_skillId = 700;
    m_spOwn->m_playerData->m_skills[700].m_skillData = &kRecord;
    m_spOwn->m_status->m_actionState = 2;
    m_spOwn->m_status->m_skillId = 700;
    m_spOwn->m_status->m_bodyRadius = 0;
    Place(20, 3, 450.0f);
    Place(21, 3, 451.0f);
    Place(22, 3, 431.0f);
    // With the units' radii at zero, only the player's radius can extend the reach.
    m_pkUnits->GetUnitStatus(20)->m_bodyRadius = 0;
    m_pkUnits->GetUnitStatus(21)->m_bodyRadius = 0;
    m_pkUnits->GetUnitStatus(22)->m_bodyRadius = 0;
    struct Case { int8_t cRangeType; uint32_t uiOwnRadius; int32_t iUnit; bool bInRange; };
    // The range gives 45 * 10 = 450. Unit 21 at 451 is out of reach with zero radii, but a player
    // radius of 1 makes it 450 + 1 + 0 = 451, which just reaches. Types 0 and 2 accept the same
    // unit without any radius.
    const Case akCases[] = {{1, 0, 20, true}, {1, 0, 21, false}, {3, 0, 21, false}, {4, 0, 20, true},
                            {11, 0, 21, false}, {11, 20, 22, true}, {1, 1, 21, true}, {0, 0, 21, true},
                            {2, 0, 21, true}};
    for (const Case& k : akCases) {
        std::memcpy(reinterpret_cast<unsigned char*>(&kRecord) + RvSkillField::RANGE_TYPE, &k.cRangeType, 1);
        m_spOwn->m_status->m_bodyRadius = k.uiOwnRadius;
        EXPECT_EQ(m_pkTask->IsTargetInSkillRange(k.iUnit, 1), k.bInRange) << int(k.cRangeType) << " " << k.iUnit;
    }
    // No entry was made for 701. Unit 20 was reachable with 700, so the missing skill alone causes
    // the refusal.
    m_spOwn->m_status->m_skillId = 701;
    EXPECT_FALSE(m_pkTask->IsTargetInSkillRange(20, 1));
}

} // namespace rvselecttargettask_test
