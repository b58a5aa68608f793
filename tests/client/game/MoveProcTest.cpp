// The move processes through the real task manager and the game process manager: each opened
// from its start message, stepping on the fake clock over a zone whose collision map has one
// wall across x = 300, reporting to a probe.

#include "client/game/RvApproachProc.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvPartnerMoveProc.h"
#include "client/game/RvPlayerMoveProc.h"
#include "client/app/RvTaskMessage83.h"
#include "client/game/RvVec3.h"
#include "client/game/records/RvCollectRequestMessage.h"
#include "client/game/records/RvMapAutoRunMessage.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "tests/client/game/MoveProcTestSupport.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace moveproc_test {

using namespace talveri::test;

// The event play task as the open-loot process asks it.
class EventPlayDouble : public RvTask, public RvEventPlayAccess
{
public:
    EventPlayDouble() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    float GetLastEventTime() const override { return m_fLastEvent; }
    bool m_bPlaying = false;
    float m_fLastEvent = -1.0f;
};

TEST(RvVec3Test, ComparesEveryComponentExactly)
{
    EXPECT_TRUE(RvVec3::Equal(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(1.0f, 2.0f, 3.0f)));
    EXPECT_FALSE(RvVec3::Equal(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(1.0f, 2.0f, 3.0001f)));
    EXPECT_TRUE(RvVec3::NotEqual(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1e-30f, 0.0f)));
    EXPECT_FALSE(RvVec3::NotEqual(NiPoint3(-0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 0.0f)));
}

TEST_F(MoveProcTest, PlayerProcessesStepReportAndEnd)
{
    struct Case
    {
        const char* pcWhat;
        NiPoint3 kAt;
        float fSpeed;
        std::function<RvTaskMessage*()> fnStart;
        uint32_t uiRunMs;
        const char* pcSeen;
    };
    const Case akCases[] = {
        // A zero direction walks along the facing (+x): at once, then 250 ms later.
        {"zero direction", NiPoint3(0, 0, 0), 100.0f,
         [] {
             const float af[3] = {0, 0, 0};
             return new RvTaskMessage56(af);
         },
         300, "169(1:50,0<0,0 v100 d500) 169(1:100,0<50,0 v100 d500)"},
        // The next position would lie 5 units before the wall line ahead: the process stops,
        // and that step is not reported.
        {"wall margin", NiPoint3(245, 0, 0), 100.0f,
         [] {
             const float af[3] = {1, 0, 0};
             return new RvTaskMessage56(af);
         },
         300, "19(20,0)"},
        // A short step covers a quarter second's distance in one 250 ms segment, and ends.
        {"free short step", NiPoint3(0, 0, 0), 100.0f, [] { return new RvTaskMessage57(1.0f, 0.0f, 0.0f, 1); }, 600,
         "19(20,0) 169(1:25,0<0,0 v100 d250)"},
        // A blocked short step ends without a report.
        {"blocked short step", NiPoint3(280, 0, 0), 100.0f, [] { return new RvTaskMessage57(1.0f, 0.0f, 0.0f, 1); },
         600, "19(20,0)"},
        // 120 units at 100 per second: two half-second segments, then the last 20 units in
        // 200 ms, after which the process ends.
        {"destination", NiPoint3(0, 0, 0), 100.0f, [] { return new RvTaskMessage55(120.0f, 0.0f, 0.0f); }, 1200,
         "169(1:50,0<0,0 v100 d500) 169(1:100,0<50,0 v100 d500) 19(20,0) 169(1:120,0<100,0 v100 d200)"},
        // A map point behind the wall has no path: the run ends at once, and its end still
        // takes the marker away.
        {"unreachable map point", NiPoint3(0, 0, 0), 100.0f, [] { return new RvTaskMessage68(4, 600.0f, 0.0f, 0.0f); },
         300, "19(20,0) 101(0:600,0)"},
        // Mode 0 faces the vector in one report of no length.
        {"turn mode 0", NiPoint3(0, 0, 0), 100.0f, [] { return new RvTaskMessage60(0, 0.0f, 1.0f, 0.0f); }, 600,
         "19(20,0) 177(1:1.57 d0)"},
        // A speed of 0 cannot time a step: the process ends without a report.
        {"speed 0", NiPoint3(0, 0, 0), 0.0f,
         [] {
             const float af[3] = {1, 0, 0};
             return new RvTaskMessage56(af);
         },
         600, "19(20,0)"},
        {"speed 0 destination", NiPoint3(0, 0, 0), 0.0f, [] { return new RvTaskMessage55(120.0f, 0.0f, 0.0f); }, 600,
         "19(20,0)"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        PlaceOwn(kCase.kAt);
        m_pkOwn->SetMoveSpeed(2, kCase.fSpeed);
        Start(kCase.fnStart());
        EXPECT_EQ(Run(kCase.uiRunMs), kCase.pcSeen);
        Start(new RvTaskMessage(61)); // the stop replaces whatever still runs
        Run(100);
    }
}

TEST_F(MoveProcTest, ThreeBlockedAttemptsReportNothingButTheTimeBaseMovesOn)
{
    // On the wall line every attempt meets the wall: the slide along it never frees the step.
    PlaceOwn(NiPoint3(300, 0, 0));
    Start(new RvTaskMessage57(1.0f, 0.0f, 0.0f, 0));
    auto* pkProc = dynamic_cast<RvPlayerMoveProc_CameraDirection*>(Process(20));
    ASSERT_NE(pkProc, nullptr);
    const uint32_t uiBase = pkProc->GetTimeBase();
    EXPECT_EQ(Run(300), "");
    EXPECT_EQ(pkProc->GetPosition(), NiPoint3(300, 0, 0));
    EXPECT_EQ(pkProc->GetTimeBase(), uiBase + 500u); // the second step's 500 ms
}

TEST_F(MoveProcTest, FollowWaitsShortOfTheTargetAndPlansAgainWhenItMoves)
{
    ASSERT_NE(ShowNpc(50, 1, NiPoint3(0, 320, 0)), nullptr);
    Start(new RvTaskMessage58(50, 100.0f, -1));
    // 50 units per half second up to 100 units short of the target; the last 20 in 200 ms.
    EXPECT_EQ(Run(2600), "169(1:0,50<0,0 v100 d500) 169(1:0,100<0,50 v100 d500) 169(1:0,150<0,100 v100 d500) "
                         "169(1:0,200<0,150 v100 d500) 169(1:0,220<0,200 v100 d200)");
    auto* pkFollow = dynamic_cast<RvPlayerMoveProc_Follow*>(Process(20));
    ASSERT_NE(pkFollow, nullptr);
    // Within twice the stop distance of the last waypoint it waits, looking every 100 ms.
    EXPECT_TRUE(pkFollow->IsWaiting());
    EXPECT_EQ(pkFollow->GetStepTimer().GetInterval(), 100u);
    EXPECT_EQ(Run(1000), "");
    // The target moves away: the next look plans a new path and walks again.
    m_pkUnits->FindUnit(50)->SetPosition(NiPoint3(0, 700, 0), 0.0f, RvGameSystem::GetGameClock());
    EXPECT_EQ(Run(110), "169(1:0,270<0,220 v100 d500)");
    EXPECT_EQ(pkFollow->GetWaypoint(), NiPoint3(0, 700, 0));
}

// The server can give a unit any speed (the speed parameter, sitting down and standing up, a
// skill's speed after its cast): the following processes time their last step by it, so one that
// cannot time a step ends at its first one without a report.
TEST_F(MoveProcTest, FollowingProcessesEndWithoutAReportAtASpeedThatCannotTimeAStep)
{
    ASSERT_NE(ShowNpc(50, 1, NiPoint3(0, 320, 0)), nullptr);
    RvBaseUnit* pkPartner = ShowPartner(NiPoint3(0, -300, 0));
    ASSERT_NE(pkPartner, nullptr);
    Tick();
    struct Case
    {
        const char* pcWhat;
        bool bPartner;
        std::function<RvTaskMessage*()> fnStart;
        const char* pcSeen;
    };
    const Case akCases[] = {
        {"follow", false, [] { return new RvTaskMessage58(50, 100.0f, -1); }, "19(20,0)"},
        // The target is announced at the start; the end still tells the skill execution task.
        {"move to activate", false, [] { return new RvTaskMessage83(0, 77, 50, 100.0f); },
         "19(21,0) 297(1,50) 100(1,77,50)"},
        {"partner follow", true, [] { return new RvTaskMessage(66); }, "19(26,0)"},
    };
    const float afSpeeds[] = {0.0f, -100.0f, std::nanf(""), INFINITY};
    for (const Case& kCase : akCases) {
        for (float fSpeed : afSpeeds) {
            SCOPED_TRACE(std::string(kCase.pcWhat) + " at " + std::to_string(fSpeed));
            PlaceOwn(NiPoint3(0, 0, 0));
            pkPartner->SetPosition(NiPoint3(0, -300, 0), 0.0f, RvGameSystem::GetGameClock());
            (kCase.bPartner ? pkPartner : m_pkOwn)->SetMoveSpeed(2, fSpeed);
            Start(kCase.fnStart());
            EXPECT_EQ(Run(600), kCase.pcSeen);
            (kCase.bPartner ? pkPartner : m_pkOwn)->SetMoveSpeed(2, 100.0f);
            Start(new RvTaskMessage(61));
            Run(100);
        }
    }
}

TEST_F(MoveProcTest, MoveActivateReportsInRangeAtEveryStepAndItsEnd)
{
    ASSERT_NE(ShowNpc(50, 1, NiPoint3(0, 120, 0)), nullptr);
    // Range 100: the approach stops 50 short; 84 goes out at every step within range.
    Start(new RvTaskMessage83(0, 77, 50, 100.0f));
    EXPECT_EQ(Run(300), "169(1:0,50<0,0 v100 d500) 84(1,77,50) 297(1,50) 169(1:0,70<0,50 v100 d200) 84(1,77,50)");
    EXPECT_NE(Process(21), nullptr);
    // Whatever ends it, its end tells the skill execution task.
    Start(new RvTaskMessage(61));
    EXPECT_EQ(Run(50), "100(1,77,50) 173(1:0,0)");
}

TEST_F(MoveProcTest, OpenLootOpensTheInteractionOrIsRefused)
{
    EventPlayDouble* pkEvents = new EventPlayDouble;
    Register(pkEvents, "EventPlay", 21);
    RvBaseUnit* pkTarget = ShowNpc(50, 5, NiPoint3(0, 100, 0), RV_MASK_FIELD_OBJECT);
    ASSERT_NE(pkTarget, nullptr);
    RvUnitData* pkData = m_pkUnits->GetUnitData(50);
    ASSERT_TRUE(pkData->m_npcInfo && pkData->m_pickContents);
    pkData->m_pickContents->m_modelNumber = 4;
    RvPickEntry kEntry;
    kEntry.m_key = 3;
    pkData->m_pickContents->m_entries[3] = kEntry;
    RvPlayerData& kOwn = *m_spOwn->m_playerData;

    struct Case
    {
        const char* pcWhat;
        uint8_t ucNpcType;
        int32_t iPickState;
        bool bPlaying;
        float fLastEventAgo; // seconds before now; negative: no event yet
        float fBazaarTimerAhead;
        const char* pcSeen;
        const char* pcChat;
    };
    const Case akCases[] = {
        // An event scene plays: refused, the process ends.
        {"event playing", 5, 0, true, -1.0f, -100.0f, "19(20,0)", ""},
        // The last event came half a second ago: refused.
        {"event too recent", 5, 0, false, 0.5f, -100.0f, "19(20,0)", ""},
        {"loot", 5, 0, false, 2.0f, -100.0f, "846(7,50) 19(20,0)", ""},
        {"talk", 3, 0, false, -1.0f, -100.0f, "397(50,0) 19(20,0)", ""},
        // The own shop was closed less than 30 s ago: the waiting text instead of the stall.
        {"bazaar closing", 11, 0, false, -1.0f, 20.0f, "19(20,0)", "40(0,0)"},
        {"bazaar", 11, 0, false, -1.0f, -1.0f, "455(50,3) 19(20,0)", ""},
        // Picking point spot in state 0 collects; in state 3 the pick-item window opens.
        {"collect", 12, 0, false, -1.0f, -100.0f, "846(86,0) 19(20,0)", ""},
        {"pick item", 12, 3, false, -1.0f, -100.0f, "846(87,50) 19(20,0)", ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        pkData->m_npcInfo->m_npcType = kCase.ucNpcType;
        pkData->m_pickContents->m_entries[3].m_state = kCase.iPickState;
        pkEvents->m_bPlaying = kCase.bPlaying;
        pkEvents->m_fLastEvent = kCase.fLastEventAgo < 0.0f ? -1.0f : m_fTime - kCase.fLastEventAgo;
        kOwn.m_bazaarTimer = m_fTime + kCase.fBazaarTimerAhead;
        m_pkChat->Take();
        Start(new RvTaskMessage(59, 50, 3));
        EXPECT_EQ(Run(100), kCase.pcSeen);
        EXPECT_EQ(m_pkChat->Take(), kCase.pcChat);
    }
}

TEST_F(MoveProcTest, PartnerReportsAreLeftToThePlayersUnderEffect801)
{
    ASSERT_NE(ShowPartner(NiPoint3(0, -100, 0)), nullptr);
    Tick();
    Start(new RvTaskMessage64(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Run(100), "172(2:0,-50<0,-100 v100 d500)");
    m_spOwn->m_status->m_statusEffects[RvUnitStatus::FORM_CHANGE_EFFECT] = RvStatusEffectEntry();
    Start(new RvTaskMessage64(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Run(100), ""); // the player's own reports carry the partner now
    Start(new RvTaskMessage67(1.5f));
    EXPECT_EQ(Run(100), "");
    // The player's report is repeated for the partner.
    Start(new RvTaskMessage55(0.0f, 40.0f, 0.0f));
    EXPECT_EQ(Run(100), "19(20,0) 169(1:0,40<0,0 v100 d400) 172(2:0,40<0,0 v100 d400)");
}

TEST_F(MoveProcTest, PartnerFollowStopsShortOfTheFollowPointAndWaits)
{
    // The follow point: 150 units from the player, 0.555 half turns from its facing (+x).
    const float fAngle = 0.555f * 3.14159265f;
    const NiPoint3 kPoint(150.0f * std::cos(fAngle), 150.0f * std::sin(fAngle), 0.0f);
    RvBaseUnit* pkPartner = ShowPartner(kPoint + NiPoint3(0, 100, 0));
    ASSERT_NE(pkPartner, nullptr);
    Tick();
    Start(new RvTaskMessage(66));
    // About 80 units to 20 short of the point (the path's points are whole map units): 50 at
    // full speed, then the last 30 or so in one half-second segment at reduced speed.
    const std::string kSeen = Run(300);
    float afTo[2][2], afFrom[2][2], afSpeed[2], afMs[2];
    ASSERT_EQ(std::sscanf(kSeen.c_str(), "172(2:%f,%f<%f,%f v%f d%f) 172(2:%f,%f<%f,%f v%f d%f)", &afTo[0][0],
                          &afTo[0][1], &afFrom[0][0], &afFrom[0][1], &afSpeed[0], &afMs[0], &afTo[1][0], &afTo[1][1],
                          &afFrom[1][0], &afFrom[1][1], &afSpeed[1], &afMs[1]),
              12)
        << kSeen;
    // The report starts from the path's first point, a whole-unit rounding of the partner's place.
    EXPECT_NEAR(afSpeed[0], 100.0f, 3.0f);
    EXPECT_EQ(afMs[0], 500.0f);
    EXPECT_EQ(afMs[1], 500.0f);
    EXPECT_GT(afSpeed[1], 50.0f); // more than a quarter second's travel ...
    EXPECT_LT(afSpeed[1], 100.0f); // ... and less than half a second's
    EXPECT_NEAR(afTo[1][1], kPoint.y + 20.0f, 1.5f); // 20 short of the point
    pkPartner->SetPosition(NiPoint3(afTo[1][0], afTo[1][1], 0.0f), 0.0f, RvGameSystem::GetGameClock());
    EXPECT_EQ(Run(1500), "");
    auto* pkFollow = dynamic_cast<RvPartner_Follow*>(Process(26));
    ASSERT_NE(pkFollow, nullptr);
    EXPECT_TRUE(pkFollow->IsWaiting());
    EXPECT_EQ(pkFollow->GetStepTimer().GetInterval(), 100u);
    // The player moves: the follow point moves with it and the partner walks again.
    PlaceOwn(NiPoint3(0, 300, 0));
    // Within a step and a tick: the step is due once its interval has gone by.
    EXPECT_NE(Run(120).find("172(2:"), std::string::npos);
}

TEST_F(MoveProcTest, SummonPlacesThePartnerBeforeAWallOrOnThePlayer)
{
    struct Case
    {
        float fPlayerX;
        const char* pcSeen;
    };
    const Case akCases[] = {
        // Free: 200 units in front of the player, facing it.
        {0.0f, "179(2:200,0 a-3.14) 19(38,0)"},
        // The wall at 300: 10 units before it.
        {250.0f, "179(2:290,0 a-3.14) 19(38,0)"},
        // The wall within 10 units: on the player.
        {295.0f, "179(2:295,0 a-3.14) 19(38,0)"},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.fPlayerX);
        PlaceOwn(NiPoint3(kCase.fPlayerX, 0, 0));
        Start(new RvTaskMessage(235, 5, 1));
        EXPECT_EQ(Run(50), "181(0,0)");
        EXPECT_EQ(m_spOwn->m_playerData->m_partnerObjectId, (int64_t(1) << 32) | 5);
        RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, RV_MASK_OWN_PARTNER);
        pkPop->SetUnitId(PARTNER_ID);
        m_pkManager->PostMessageToType(pkPop, RvPartnerSummonTask::TYPE_ID);
        EXPECT_EQ(Run(50), kCase.pcSeen);
    }
}

} // namespace moveproc_test
