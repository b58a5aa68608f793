// Path movement and turning of a unit without a field: segment timing, the eased slide, queue
// replacement, turn durations and rates, position corrections and the delayed deletion.

#include "client/game/RvBaseUnit.h"

#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "tests/client/game/FlatZoneSupport.h"
#include "tests/client/game/UnitTestSupport.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace talveri::test {
namespace {

constexpr float kPathPi = std::numbers::pi_v<float>;

float FacingAngle(const RvBaseUnit& kUnit)
{
    return std::atan2(kUnit.GetDirection().y, kUnit.GetDirection().x);
}

TEST(RvBaseUnitPathTest, EdgeCases)
{
    struct Case
    {
        const char* pcWhat;
        std::function<void(TestUnit&)> kRun;
    };
    const Case akCases[] = {
        // A segment whose end time is 0 puts the unit on its target at the first step.
        {"end time 0",
         [](TestUnit& kUnit) {
             kUnit.QueuePathPoint(NiPoint3(300.0f, 40.0f, 9.0f), 1, 0, 0);
             EXPECT_TRUE(kUnit.UpdateMove(1016, true));
             EXPECT_FLOAT_EQ(kUnit.GetPosition().x, 300.0f);
             EXPECT_FLOAT_EQ(kUnit.GetPosition().y, 40.0f);
             // The height never comes from the segment.
             EXPECT_FLOAT_EQ(kUnit.GetPosition().z, 0.0f);
         }},
        // Half the time of a straight segment is half its way; after its end the unit is on it.
        {"straight segment timing",
         [](TestUnit& kUnit) {
             kUnit.QueuePathPoint(NiPoint3(300.0f, 0.0f, 0.0f), 1, 1000, 2000);
             kUnit.UpdateMove(1500, true);
             EXPECT_NEAR(kUnit.GetPosition().x, 150.0f, 1e-3f);
             EXPECT_FLOAT_EQ(kUnit.GetCurrentSegment()->m_speed, 300.0f);
             kUnit.UpdateMove(2100, true);
             EXPECT_FLOAT_EQ(kUnit.GetPosition().x, 300.0f);
             EXPECT_FLOAT_EQ(kUnit.Model()->GetPosition().x, 300.0f);
         }},
        // Two segments in one update: the unit stops at the first target, then walks on.
        {"sub-steps across a segment boundary",
         [](TestUnit& kUnit) {
             kUnit.QueuePathPoint(NiPoint3(100.0f, 0.0f, 0.0f), 1, 1000, 1500);
             kUnit.QueuePathPoint(NiPoint3(100.0f, 100.0f, 0.0f), 1, 1500, 2000);
             kUnit.UpdateMove(1750, true);
             EXPECT_NEAR(kUnit.GetPosition().x, 100.0f, 1e-3f);
             EXPECT_NEAR(kUnit.GetPosition().y, 50.0f, 1e-3f);
             EXPECT_TRUE(kUnit.GetPathQueue().empty());
         }},
        // Kind 3 eases: 1 - 0.5^3 of the way at half time; a remaining 4 % snaps onto the target.
        {"eased slide",
         [](TestUnit& kUnit) {
             kUnit.QueuePathPoint(NiPoint3(100.0f, 0.0f, 0.0f), 3, 1000, 2000);
             kUnit.UpdateMove(1500, true);
             EXPECT_NEAR(kUnit.GetPosition().x, 87.5f, 1e-3f);
             // A slide keeps the facing.
             EXPECT_NEAR(FacingAngle(kUnit), kPathPi / 2.0f, 1e-6f);
             kUnit.UpdateMove(1900, true);
             EXPECT_NEAR(kUnit.GetPosition().x, 99.9f, 1e-3f);
             kUnit.UpdateMove(1960, true);
             EXPECT_FLOAT_EQ(kUnit.GetPosition().x, 100.0f);
         }},
        // A segment starting before the queue's last one replaces it.
        {"queue replacement",
         [](TestUnit& kUnit) {
             kUnit.QueuePathPoint(NiPoint3(10.0f, 0.0f, 0.0f), 1, 2000, 2500);
             kUnit.QueuePathPoint(NiPoint3(20.0f, 0.0f, 0.0f), 1, 3000, 3500);
             kUnit.QueuePathPoint(NiPoint3(30.0f, 0.0f, 0.0f), 1, 2500, 2600);
             ASSERT_EQ(kUnit.GetPathQueue().size(), 2u);
             EXPECT_FLOAT_EQ(kUnit.GetPathQueue()[0]->m_target.x, 10.0f);
             EXPECT_FLOAT_EQ(kUnit.GetPathQueue()[1]->m_target.x, 30.0f);
             // Equal start times do not replace.
             kUnit.QueuePathPoint(NiPoint3(40.0f, 0.0f, 0.0f), 1, 2500, 2700);
             EXPECT_EQ(kUnit.GetPathQueue().size(), 3u);
         }},
        // A half turn at rate index 0 lasts pi / 1.2pi s, truncated to 833 ms, and ends facing -y.
        {"turn in place",
         [](TestUnit& kUnit) {
             EXPECT_TRUE(kUnit.QueueTurnRadians(-kPathPi / 2.0f, 1000, 0));
             ASSERT_EQ(kUnit.GetPathQueue().size(), 1u);
             const RvPathSegment& kTurn = *kUnit.GetPathQueue()[0];
             EXPECT_EQ(kTurn.m_kind, 0);
             EXPECT_EQ(kTurn.m_endTime - kTurn.m_startTime, 833u);
             // Rate index 2 (10pi rad/s) lasts 100 ms; index 3 queues nothing.
             EXPECT_TRUE(kUnit.QueueTurnDegrees(-90.0f, 900, 2));
             EXPECT_EQ(kUnit.GetPathQueue()[0]->m_endTime, 1000u);
             EXPECT_FALSE(kUnit.QueueTurnDegrees(0.0f, 5000, 3));
             EXPECT_EQ(kUnit.GetPathQueue().size(), 1u);
             // The turn itself always runs at rate index 0: 1.2pi rad/s, 0.06pi in 50 ms.
             kUnit.SetPath(1000, 1500, NiPoint3(1.0f, 0.0f, 0.0f), 0);
             kUnit.UpdateMove(1050, true);
             EXPECT_NEAR(FacingAngle(kUnit), kPathPi / 2.0f - 0.06f * kPathPi, 1e-5f);
         }},
        // Walking turns at 3pi rad/s toward the line, the last half radian at 1.2pi rad/s.
        {"turn rate while walking",
         [](TestUnit& kUnit) {
             kUnit.QueuePathPoint(NiPoint3(-1000.0f, 0.0f, 0.0f), 1, 1000, 5000);
             kUnit.UpdateMove(1100, true);
             EXPECT_NEAR(FacingAngle(kUnit), kPathPi / 2.0f + 0.3f * kPathPi, 1e-4f);
             kUnit.UpdateMove(1150, true);
             EXPECT_NEAR(FacingAngle(kUnit), kPathPi / 2.0f + 0.45f * kPathPi, 1e-4f);
             // 0.05 pi rad is left: under half a radian, so 1.2pi rad/s for 10 ms.
             kUnit.UpdateMove(1160, true);
             EXPECT_NEAR(FacingAngle(kUnit), kPathPi / 2.0f + 0.462f * kPathPi, 1e-4f);
         }},
        // A step time before the previous time does not turn.
        {"turn with the previous time after the step",
         [](TestUnit& kUnit) {
             EXPECT_TRUE(kUnit.TurnTowards(NiPoint3(1.0f, 0.0f, 0.0f), 1000, 1100, 2));
             EXPECT_NEAR(FacingAngle(kUnit), kPathPi / 2.0f, 1e-6f);
         }},
        // 40 units away: x and y are replaced at once; 60 units: a 300 ms kind-5 slide.
        {"corrections",
         [](TestUnit& kUnit) {
             EXPECT_TRUE(kUnit.CorrectPosition(500, NiPoint3(40.0f, 0.0f, 7.0f)));
             EXPECT_FLOAT_EQ(kUnit.GetPosition().x, 40.0f);
             EXPECT_FLOAT_EQ(kUnit.GetPosition().z, 0.0f);
             EXPECT_EQ(kUnit.GetCurrentSegment(), nullptr);
             EXPECT_TRUE(kUnit.GetPathQueue().empty());
             // An older stamp changes nothing.
             EXPECT_FALSE(kUnit.CorrectPosition(499, NiPoint3(45.0f, 0.0f, 0.0f)));
             EXPECT_FLOAT_EQ(kUnit.GetPosition().x, 40.0f);
             EXPECT_TRUE(kUnit.CorrectPosition(600, NiPoint3(100.0f, 0.0f, 0.0f)));
             EXPECT_FLOAT_EQ(kUnit.GetPosition().x, 40.0f);
             ASSERT_EQ(kUnit.GetPathQueue().size(), 1u);
             const RvPathSegment& kSlide = *kUnit.GetPathQueue()[0];
             EXPECT_EQ(kSlide.m_kind, 5);
             EXPECT_EQ(kSlide.m_startTime, 1000u);
             EXPECT_EQ(kSlide.m_endTime, 1300u);
             EXPECT_EQ(kUnit.LastCorrectionTime(), 600u);
             kUnit.UpdateMove(1150, true);
             EXPECT_NEAR(kUnit.GetPosition().x, 70.0f, 1e-3f);
             kUnit.UpdateMove(1300, true);
             EXPECT_FLOAT_EQ(kUnit.GetPosition().x, 100.0f);
         }},
        // The second update at the same time answers false and changes nothing.
        {"same time twice",
         [](TestUnit& kUnit) {
             kUnit.QueuePathPoint(NiPoint3(300.0f, 0.0f, 0.0f), 1, 1000, 2000);
             EXPECT_TRUE(kUnit.UpdateMove(1500, true));
             const NiPoint3 kAt = kUnit.GetPosition();
             EXPECT_FALSE(kUnit.UpdateMove(1500, true));
             EXPECT_FALSE(kUnit.UpdateMove(1400, true));
             EXPECT_EQ(kUnit.GetPosition().x, kAt.x);
             EXPECT_EQ(kUnit.GetLastUpdateTime(), 1500u);
         }},
        // A segment that ended before the previous update is released; the unit is idle.
        {"arrived segment released later",
         [](TestUnit& kUnit) {
             kUnit.QueuePathPoint(NiPoint3(100.0f, 0.0f, 0.0f), 1, 1000, 1500);
             kUnit.UpdateMove(1500, true);
             kUnit.UpdateMove(1600, true);
             EXPECT_NE(kUnit.GetCurrentSegment(), nullptr);
             kUnit.UpdateMove(1700, true);
             EXPECT_EQ(kUnit.GetCurrentSegment(), nullptr);
         }},
        // Deletion due at 11500 happens in the update at 11501, not at 11500.
        {"delayed deletion",
         [](TestUnit& kUnit) {
             kUnit.SetPosition(NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, 10000);
             EXPECT_TRUE(kUnit.DelFieldSystem(1.5f));
             EXPECT_EQ(kUnit.GetDeleteTime(), 11500u);
             EXPECT_TRUE(kUnit.UpdateMove(11500, false));
             EXPECT_NE(kUnit.GetModel(), nullptr);
             EXPECT_TRUE(kUnit.UpdateMove(11501, false));
             EXPECT_EQ(kUnit.GetModel(), nullptr);
             // Without a model the unit is inert.
             EXPECT_FALSE(kUnit.UpdateMove(11600, false));
         }},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        TestUnitPtr spUnit = MakeUnit(1000);
        kCase.kRun(*spUnit);
    }
}

TEST(RvBaseUnitPathTest, OutOfViewUnitsStepWithoutTheModelsMotion)
{
    TestUnitPtr spUnit = MakeUnit(1000);
    spUnit->QueuePathPoint(NiPoint3(0.0f, 300.0f, 0.0f), 1, 1000, 2000);
    spUnit->SetMotion(1, 77);
    EXPECT_TRUE(spUnit->UpdateMove(1500, false));
    EXPECT_NEAR(spUnit->GetPosition().y, 150.0f, 1e-3f);
    EXPECT_EQ(spUnit->Model()->Requested(), -1);
    EXPECT_FALSE(spUnit->IsInView());
    EXPECT_TRUE(spUnit->UpdateMove(1600, true));
    EXPECT_EQ(spUnit->Model()->Requested(), 77);
    EXPECT_TRUE(spUnit->IsInView());
}

TEST(RvBaseUnitPathTest, SetPositionEmptiesThePathOnlyWithAModel)
{
    TestUnitPtr spUnit = new TestUnit;
    spUnit->QueuePathPoint(NiPoint3(10.0f, 0.0f, 0.0f), 1, 2000, 2500);
    spUnit->SetPosition(NiPoint3(5.0f, 6.0f, 7.0f), 0.0f, 1000);
    EXPECT_EQ(spUnit->GetPathQueue().size(), 1u);
    // Without a model nothing moves.
    EXPECT_FALSE(spUnit->UpdateMove(3000, true));
    spUnit->CreateModel();
    spUnit->SetPosition(NiPoint3(5.0f, 6.0f, 7.0f), 0.0f, 1000);
    EXPECT_TRUE(spUnit->GetPathQueue().empty());
    EXPECT_FLOAT_EQ(spUnit->Model()->GetPosition().z, 7.0f);
}

class RvBaseUnitGroundTest : public GraphicsTest
{
};

TEST_F(RvBaseUnitGroundTest, InViewProbesEveryStepOutOfViewEveryFiveSeconds)
{
    ASSERT_TRUE(SaveNif("zone.nif", {MakeFlatZone()}));
    KvWorldRenderer kField;
    ASSERT_TRUE(kField.LoadField(Path("zone.nif").c_str(), false, false));
    ASSERT_TRUE(kField.IsFieldReady());

    TestUnitPtr spUnit = MakeUnit(1000);
    ASSERT_TRUE(spUnit->SetFieldSystem(&kField));
    NiPoint3 kPoint(10.0f, 10.0f, -300.0f);
    ASSERT_TRUE(spUnit->ProbeGround(kPoint, 10000.0f, 20000.0f));
    EXPECT_NEAR(kPoint.z, 50.0f, 1e-3f);
    // Outside the ground nothing is hit and the point stays.
    NiPoint3 kOutside(5000.0f, 0.0f, 7.0f);
    EXPECT_FALSE(spUnit->ProbeGround(kOutside, 10000.0f, 20000.0f));
    EXPECT_FLOAT_EQ(kOutside.z, 7.0f);

    struct Step
    {
        uint32_t uiNow;
        bool bInView;
        float fZ;
    };
    const Step akSteps[] = {
        {2000, false, 0.0f},  // out of view, 1000 ms after the last probe: none
        {6000, false, 0.0f},  // 1000 + 5000 is not before 6000
        {6001, false, 50.0f}, // now it probes
        {6100, false, 50.0f},
    };
    spUnit->QueuePathPoint(NiPoint3(1000.0f, 0.0f, 0.0f), 1, 1000, 20000);
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.uiNow);
        spUnit->UpdateMove(kStep.uiNow, kStep.bInView);
        EXPECT_NEAR(spUnit->GetPosition().z, kStep.fZ, 1e-3f);
    }
    // In view: every step probes, and coming into view snaps to the ground.
    TestUnitPtr spSeen = MakeUnit(1000);
    spSeen->SetFieldSystem(&kField);
    spSeen->QueuePathPoint(NiPoint3(1000.0f, 0.0f, 0.0f), 1, 1000, 20000);
    spSeen->UpdateMove(1100, true);
    EXPECT_NEAR(spSeen->GetPosition().z, 50.0f, 1e-3f);
    EXPECT_NEAR(spSeen->Model()->GetPosition().z, 50.0f, 1e-3f);
    TestUnitPtr spIdle = MakeUnit(1000);
    spIdle->SetFieldSystem(&kField);
    spIdle->UpdateMove(1100, false);
    EXPECT_FLOAT_EQ(spIdle->GetPosition().z, 0.0f);
    spIdle->UpdateMove(1200, true);
    EXPECT_NEAR(spIdle->GetPosition().z, 50.0f, 1e-3f);
    // Placement on the ground.
    EXPECT_TRUE(spIdle->PlaceOnGround(NiPoint3(100.0f, 100.0f, 900.0f), true));
    EXPECT_NEAR(spIdle->GetPosition().z, 50.0f, 1e-3f);
}

} // namespace
} // namespace talveri::test
