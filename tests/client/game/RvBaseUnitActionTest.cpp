// Motion choice and action steps: walk, run and rate by segment kind and speed, the idle wait,
// the two steps of action 108, break on move, hold, the logged errors and motion sounds.

#include "client/game/RvBaseUnit.h"

#include "engine/system/NiLog.h"
#include "platform/testing/debug.h"
#include "tests/client/game/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace talveri::test {
namespace {

constexpr int REST = 500, WALK = 501, RUN = 502;

void MapMoves(RvBaseUnit& kUnit)
{
    kUnit.SetMotion(0, REST);
    kUnit.SetMotion(1, WALK);
    kUnit.SetMotion(2, RUN);
}

// The lines written to log channel 12 while the function runs (the capture keeps what earlier
// runs wrote, so only the new lines are returned).
template <class Run> std::vector<std::string> LogOf(Run&& kRun)
{
    NiLogSetChannel(12, true, -1, false);
    plat::testing::CaptureDebugOutput(true);
    const size_t stBefore = plat::testing::CapturedDebugOutput().size();
    kRun();
    std::vector<std::string> kLines = plat::testing::CapturedDebugOutput();
    plat::testing::CaptureDebugOutput(false);
    NiLogSetChannel(12, false, -1, true);
    kLines.erase(kLines.begin(), kLines.begin() + static_cast<std::ptrdiff_t>(std::min(stBefore, kLines.size())));
    return kLines;
}

TEST(RvBaseUnitActionTest, MoveMotionBySegmentKindAndSpeed)
{
    struct Case
    {
        int iKind;
        float fSpeed;    // of the segment, units per second
        float fRunSpeed; // the unit's speed entry 2
        int iMotion;
        float fRate;
    };
    const Case akCases[] = {
        {0, 100.0f, 300.0f, WALK, 1.0f}, // turning in place walks
        {1, 100.0f, 300.0f, WALK, 1.0f}, // kind 1 walks
        {2, 150.0f, 300.0f, WALK, 1.0f}, // kind 2 at 200 or below walks
        {2, 250.0f, 300.0f, RUN, 1.0f},  // above 200.1 runs
        {2, 250.0f, 400.0f, RUN, 1.0f},  // not above 300.1: no scaling
        {2, 450.0f, 300.0f, RUN, 1.0f},  // the default run speed never scales
        {2, 450.0f, 400.0f, RUN, 1.5f},  // 450 / 300 capped at 1.5
        {2, 360.0f, 400.0f, RUN, 1.2f},  // 360 / 300
        {3, 450.0f, 400.0f, REST, 1.0f}, // the eased slide rests
        {4, 100.0f, 300.0f, RUN, 2.0f},  // kind 4 runs at double rate
        {5, 450.0f, 400.0f, REST, 1.0f}, // corrections rest
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << "kind " << kCase.iKind << " speed " << kCase.fSpeed << " run "
                                        << kCase.fRunSpeed);
        TestUnitPtr spUnit = MakeUnit(1000);
        MapMoves(*spUnit);
        spUnit->SetMoveSpeed(2, kCase.fRunSpeed);
        spUnit->QueuePathPoint(NiPoint3(0.0f, kCase.fSpeed * 2.0f, 0.0f), kCase.iKind, 1000, 3000);
        EXPECT_TRUE(spUnit->UpdateMove(1100, true));
        EXPECT_NEAR(spUnit->GetCurrentSegment()->m_speed, kCase.fSpeed, 1e-3f);
        EXPECT_EQ(spUnit->Model()->Requested(), kCase.iMotion);
        EXPECT_NEAR(spUnit->Model()->Speed(), kCase.fRate, 1e-5f);
        EXPECT_EQ(spUnit->Model()->RequestedLoop(), 1);
        EXPECT_FLOAT_EQ(spUnit->GetMotionRate(), kCase.fRate);
    }
}

TEST(RvBaseUnitActionTest, RateChangeOnTheSameMotionOnlyChangesTheSpeed)
{
    TestUnitPtr spUnit = MakeUnit(1000);
    MapMoves(*spUnit);
    spUnit->SetMoveSpeed(2, 400.0f);
    spUnit->QueuePathPoint(NiPoint3(0.0f, 250.0f, 0.0f), 2, 1000, 2000);
    spUnit->QueuePathPoint(NiPoint3(0.0f, 700.0f, 0.0f), 2, 2000, 3000);
    spUnit->UpdateMove(1500, true);
    EXPECT_EQ(spUnit->Model()->Requested(), RUN);
    spUnit->Model()->ForgetMotion();
    spUnit->UpdateMove(2500, true);
    // No new play request; the running motion's speed is 1.5.
    EXPECT_EQ(spUnit->Model()->Requested(), -1);
    EXPECT_FLOAT_EQ(spUnit->Model()->Speed(), 1.5f);
    EXPECT_FLOAT_EQ(spUnit->GetMotionRate(), 1.5f);
}

TEST(RvBaseUnitActionTest, ArrivalWaitsTheIdleDelayBeforeResting)
{
    TestUnitPtr spUnit = MakeUnit(1000);
    MapMoves(*spUnit);
    spUnit->QueuePathPoint(NiPoint3(0.0f, 50.0f, 0.0f), 1, 1000, 1500);
    spUnit->UpdateMove(1100, true);
    ASSERT_EQ(spUnit->Model()->Requested(), WALK);
    struct Step
    {
        uint32_t uiNow;
        int iMotion; // the model's base motion request after the update
    };
    const Step akSteps[] = {
        {1500, WALK}, // on the target, the segment still current
        {1600, WALK}, // still current: its end is not before the previous update
        {1700, WALK}, // idle now: the wait starts
        {1900, WALK}, // 1700 + 200 is not yet passed
        {1901, REST}, // the delay has passed
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.uiNow);
        spUnit->UpdateMove(kStep.uiNow, true);
        EXPECT_EQ(spUnit->Model()->Requested(), kStep.iMotion);
    }

    // A new move inside the wait keeps the walk running without a restart.
    TestUnitPtr spOther = MakeUnit(1000);
    MapMoves(*spOther);
    spOther->QueuePathPoint(NiPoint3(0.0f, 50.0f, 0.0f), 1, 1000, 1500);
    spOther->UpdateMove(1100, true);
    spOther->UpdateMove(1600, true);
    spOther->UpdateMove(1700, true);
    EXPECT_EQ(spOther->IdleWaitStart(), 1700u);
    spOther->Model()->ForgetMotion();
    spOther->QueuePathPoint(NiPoint3(0.0f, 100.0f, 0.0f), 1, 1750, 2250);
    spOther->UpdateMove(1800, true);
    EXPECT_EQ(spOther->Model()->Requested(), -1);
    EXPECT_EQ(spOther->GetCurrentMotion(), WALK);

    // A shorter delay rests sooner.
    TestUnitPtr spQuick = MakeUnit(1000);
    MapMoves(*spQuick);
    spQuick->SetIdleDelay(50);
    spQuick->QueuePathPoint(NiPoint3(0.0f, 50.0f, 0.0f), 1, 1000, 1500);
    for (uint32_t uiNow : {1100u, 1600u, 1700u, 1751u})
        spQuick->UpdateMove(uiNow, true);
    EXPECT_EQ(spQuick->Model()->Requested(), REST);
}

TEST(RvBaseUnitActionTest, RestingKeysFollowTheStatusBlock)
{
    struct Case
    {
        bool bRiding;
        int iVisualEffects;
        bool bResting;
        int iRestKey;
    };
    const Case akCases[] = {
        {false, 0, false, 0},  // plain
        {false, 0, true, 100}, // resting
        {false, 2, true, 120}, // visual effects before resting
        {true, 2, true, 5},    // status effect 801 (riding) before all
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iRestKey);
        TestUnitPtr spUnit = MakeUnit(1000);
        RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS);
        spData->m_status->m_effectCountVisual = kCase.iVisualEffects;
        spData->m_status->m_resting = kCase.bResting;
        if (kCase.bRiding) {
            RvStatusEffectEntry kEffect;
            kEffect.m_effectId = 801;
            spData->m_status->m_statusEffects[801] = kEffect;
        }
        spUnit->SetUnitData(spData);
        int iRest = -1, iWalk = -1, iRun = -1;
        EXPECT_TRUE(spUnit->GetMotionIds(iRest, iWalk, iRun));
        EXPECT_EQ(iRest, kCase.iRestKey);
        EXPECT_EQ(iWalk, kCase.bRiding ? 6 : 1);
        EXPECT_EQ(iRun, kCase.bRiding ? 6 : 2);
    }
}

TEST(RvBaseUnitActionTest, CastActionPlaysItsTwoSteps)
{
    RvActionTable kTable;
    RvActionEntryPtr spCast = new RvActionEntry;
    spCast->m_actionId = 108;
    spCast->AddStep(106, false);
    spCast->AddStep(107, true);
    kTable[108] = spCast;

    TestUnitPtr spUnit = MakeUnit(1000);
    MapMoves(*spUnit);
    spUnit->SetActionTable(&kTable);
    ASSERT_TRUE(spUnit->PlayCastMotion(60, 61));
    EXPECT_EQ(spUnit->GetAction(), 108);
    TestCharacter& kModel = *spUnit->Model();

    spUnit->UpdateMove(1100, true);
    EXPECT_EQ(kModel.Requested(), 60);
    EXPECT_EQ(kModel.RequestedLoop(), 0);
    spUnit->UpdateMove(1200, true);
    EXPECT_EQ(spUnit->GetCurrentMotion(), 60);
    // The end key of the first motion starts the looping second one in the same frame.
    kModel.Reach("end");
    spUnit->UpdateMove(1300, true);
    EXPECT_EQ(kModel.Requested(), 61);
    EXPECT_EQ(kModel.RequestedLoop(), 1);
    // A looping step never ends by itself.
    spUnit->UpdateMove(9000, true);
    EXPECT_EQ(spUnit->GetAction(), 108);
    EXPECT_EQ(spUnit->GetCurrentMotion(), 61);

    // Without a second motion the cast is action 109.
    TestUnitPtr spSingle = MakeUnit(1000);
    EXPECT_TRUE(spSingle->PlayCastMotion(60, 0));
    EXPECT_EQ(spSingle->GetAction(), 109);
    EXPECT_EQ(spSingle->GetMotion(107), -1);
}

TEST(RvBaseUnitActionTest, StepsEndByDurationAndChainOrRepeat)
{
    RvActionTable kTable;
    RvActionEntryPtr spFirst = new RvActionEntry;
    spFirst->m_actionId = 30;
    spFirst->m_nextAction = 31;
    spFirst->AddStep(40, false, false, 0.5f);
    kTable[30] = spFirst;
    RvActionEntryPtr spSecond = new RvActionEntry;
    spSecond->m_actionId = 31;
    spSecond->m_repeat = true;
    spSecond->AddStep(41, false, false, 0.2f);
    spSecond->AddStep(42, false, false, 0.2f);
    kTable[31] = spSecond;
    RvActionEntryPtr spLast = new RvActionEntry;
    spLast->m_actionId = 32;
    spLast->AddStep(40, false, false, 0.1f);
    kTable[32] = spLast;

    TestUnitPtr spUnit = MakeUnit(1000);
    MapMoves(*spUnit);
    spUnit->SetMotion(40, 70);
    spUnit->SetMotion(41, 71);
    spUnit->SetMotion(42, 72);
    spUnit->SetActionTable(&kTable);
    spUnit->SetAction(30);
    struct Step
    {
        uint32_t uiNow;
        int iAction;
        int iMotion;
    };
    const Step akSteps[] = {
        {1100, 30, 70},                 // first step starts
        {1600, 30, 70},                 // 500 ms is not over 500 ms
        {1601, 31, -1},                 // ended: next action set, its motion on the next frame
        {1700, 31, 71}, {1901, 31, 72}, // 200 ms passed: the second step starts at once
        {2102, 31, 72},                 // last step ended: back to the first step, started next frame
        {2200, 31, 71},
    };
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.uiNow);
        spUnit->UpdateMove(kStep.uiNow, true);
        EXPECT_EQ(spUnit->GetAction(), kStep.iAction);
        EXPECT_EQ(spUnit->GetCurrentMotion(), kStep.iMotion);
    }
    // Without a next action the unit returns to the movement motions.
    spUnit->SetAction(32);
    spUnit->UpdateMove(2300, true);
    spUnit->UpdateMove(2401, true);
    EXPECT_EQ(spUnit->GetAction(), -1);
    spUnit->UpdateMove(2500, true);
    EXPECT_EQ(spUnit->GetCurrentMotion(), REST);
}

TEST(RvBaseUnitActionTest, BreakOnMoveAfterTheGrace)
{
    RvActionTable kTable;
    RvActionEntryPtr spEmote = new RvActionEntry;
    spEmote->m_actionId = 20;
    spEmote->m_breakOnMove = true;
    spEmote->AddStep(40, true);
    kTable[20] = spEmote;
    struct Case
    {
        uint32_t uiMoveStart;
        int iKind;
        uint8_t ucActionState;
        int iAction; // after the update
    };
    const Case akCases[] = {
        {1200, 1, 0, 20}, // 1000 + 250 is not before 1200: survives
        {1300, 1, 0, -1}, // abandoned
        {1300, 3, 0, 20}, // slides do not break
        {1300, 5, 1, 20}, // nor corrections
        {1300, 2, 7, -1}, // action state 7 allows the break
        {1300, 2, 3, 20}, // action state 3 does not
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.uiMoveStart << " kind " << kCase.iKind);
        TestUnitPtr spUnit = MakeUnit(900);
        MapMoves(*spUnit);
        spUnit->SetMotion(40, 70);
        RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS);
        spData->m_status->m_actionState = kCase.ucActionState;
        spUnit->SetUnitData(spData);
        spUnit->SetActionTable(&kTable);
        spUnit->SetAction(20);
        spUnit->UpdateMove(1000, true);
        ASSERT_EQ(spUnit->GetCurrentMotion(), 70);
        spUnit->QueuePathPoint(NiPoint3(0.0f, 500.0f, 0.0f), kCase.iKind, kCase.uiMoveStart, 3000);
        spUnit->UpdateMove(1400, true);
        EXPECT_EQ(spUnit->GetAction(), kCase.iAction);
        if (kCase.iAction == -1) {
            EXPECT_NE(spUnit->GetCurrentMotion(), 70);
        }
    }
}

TEST(RvBaseUnitActionTest, ErrorsAreLoggedEveryFrameAndHoldFreezes)
{
    RvActionTable kTable;
    RvActionEntryPtr spEmpty = new RvActionEntry;
    spEmpty->m_actionId = 21;
    kTable[21] = spEmpty;
    RvActionEntryPtr spUnmapped = new RvActionEntry;
    spUnmapped->m_actionId = 22;
    spUnmapped->AddStep(99, true);
    kTable[22] = spUnmapped;
    struct Case
    {
        int iAction;
        const char* pcLine;
    };
    const Case akCases[] = {
        {999, "Not ActionID![999]"}, // no entry
        {21, "Not AnimationInfo!"},  // an entry without steps
        {22, "Not Animation![99]"},  // a step whose key the motion map lacks
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcLine);
        TestUnitPtr spUnit = MakeUnit(1000);
        MapMoves(*spUnit);
        spUnit->SetActionTable(&kTable);
        spUnit->SetAction(kCase.iAction);
        std::vector<std::string> kLines = LogOf([&] {
            EXPECT_FALSE(spUnit->PlayAction(1100, true));
            EXPECT_FALSE(spUnit->PlayAction(1200, false));
        });
        ASSERT_EQ(kLines.size(), 2u);
        EXPECT_EQ(kLines[0], kCase.pcLine);
        EXPECT_EQ(kLines[1], kCase.pcLine);
        EXPECT_EQ(spUnit->GetAction(), kCase.iAction);
        EXPECT_EQ(spUnit->Model()->Requested(), -1);
    }

    // Hold keeps whatever was playing, also while the unit walks.
    TestUnitPtr spUnit = MakeUnit(1000);
    MapMoves(*spUnit);
    spUnit->UpdateMove(1100, true);
    ASSERT_EQ(spUnit->Model()->Requested(), REST);
    spUnit->SetAction(256);
    spUnit->Model()->ForgetMotion();
    spUnit->QueuePathPoint(NiPoint3(0.0f, 500.0f, 0.0f), 1, 1100, 2000);
    EXPECT_TRUE(spUnit->UpdateMove(1500, true));
    EXPECT_EQ(spUnit->Model()->Requested(), -1);
    EXPECT_TRUE(spUnit->ClearAction());
    EXPECT_EQ(spUnit->GetAction(), -1);
}

TEST(RvBaseUnitActionTest, MotionInformationGivesSpeedSoundAndHeldItems)
{
    // Motion 501 (walk): speed factor 1.25, sound 3003 after 0.1 s; motion 70: sound 3004 after
    // 0.3 s, starting 0.1 s into the motion.
    RvCModelDataRecord kRecord{};
    auto Item = [](int32_t iMotion, float fSpeed, int32_t iSound, float fDelay) {
        RvCModelMotionMapItem kItem{};
        std::memcpy(kItem.m_aucBytes + 0, &iMotion, 4);
        std::memcpy(kItem.m_aucBytes + RvMotionInfo::SPEED_FACTOR_OFFSET, &fSpeed, 4);
        std::memcpy(kItem.m_aucBytes + RvMotionInfo::SOUND_ID_OFFSET, &iSound, 4);
        std::memcpy(kItem.m_aucBytes + RvMotionInfo::SOUND_DELAY_OFFSET, &fDelay, 4);
        return kItem;
    };
    kRecord.m_kMotions.insert(WALK, Item(WALK, 1.25f, 3003, 0.1f));
    kRecord.m_kMotions.insert(70, Item(70, 0.0f, 3004, 0.3f));
    RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS);
    spData->m_modelData = &kRecord;
    ScopedSoundTask kSound;
    kSound->m_iNextChannel = 41;

    TestUnitPtr spUnit = MakeUnit(1000);
    MapMoves(*spUnit);
    spUnit->SetUnitData(spData);
    spUnit->QueuePathPoint(NiPoint3(0.0f, 500.0f, 0.0f), 1, 1000, 2000);
    spUnit->UpdateMove(1050, true);
    EXPECT_FLOAT_EQ(spUnit->Model()->Speed(), 1.25f);
    EXPECT_EQ(spUnit->SoundTime(), 1150u);
    EXPECT_TRUE(kSound->m_kCalls.empty());
    spUnit->UpdateMove(1150, true);
    ASSERT_EQ(kSound->m_kCalls.size(), 3u);
    EXPECT_EQ(kSound->m_kCalls[0].m_what, "play");
    EXPECT_EQ(kSound->m_kCalls[0].m_channel, 3003);
    EXPECT_EQ(kSound->m_kCalls[1].m_what, "position");
    EXPECT_NEAR(kSound->m_kCalls[1].m_values[1], 75.0f, 1e-3f);
    EXPECT_EQ(kSound->m_kCalls[2].m_what, "orientation");
    EXPECT_FLOAT_EQ(kSound->m_kCalls[2].m_values[4], 1.0f);
    EXPECT_EQ(spUnit->GetSoundHandle(), 41);

    RvActionTable kTable;
    RvActionEntryPtr spEntry = new RvActionEntry;
    spEntry->m_actionId = 20;
    spEntry->AddStep(40, true, false, 0.0f, 0.1f);
    kTable[20] = spEntry;
    spUnit->SetMotion(40, 70);
    spUnit->SetActionTable(&kTable);
    spUnit->SetAction(20);
    spUnit->UpdateMove(1200, true);
    EXPECT_EQ(spUnit->SoundId(), 3004);
    EXPECT_EQ(spUnit->SoundTime(), 1400u);
    // A hidden unit plays no sound.
    spUnit->SetVisible(false);
    spUnit->UpdateMove(1400, true);
    EXPECT_EQ(kSound->m_kCalls.size(), 3u);
    EXPECT_EQ(spUnit->GetSoundHandle(), -1);
}

} // namespace
} // namespace talveri::test
