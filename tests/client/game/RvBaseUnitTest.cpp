// The unit base: construction, class record and live count, index guards, facing, gauge modes
// and timing, field attach and detach without a field, sounds, and the special motions.

#include "client/game/RvBaseUnit.h"

#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvHeadInfoManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "tests/client/game/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace talveri::test {
namespace {

// Drives a bare TestUnit directly and compares its getters, its model and a recording sound task
// with expected values. Each test makes its own units, most of them through MakeUnit with a start
// time in milliseconds, so the unit's clock moves only when SetPosition or UpdateMove hands it a
// new time. Gauge, refresh and detach results follow from that clock, while fades are read from
// the model in seconds. Many checks come in pairs, first without a model, field, status block or
// sound task and then with one, because the return value and the side effects differ.
constexpr float kBasePi = std::numbers::pi_v<float>;

TEST(RvBaseUnitTest, ConstructionAndLifetime)
{
    // The count is taken before anything is created and compared after the inner scope ends, so
    // the smart pointers must have let go by then. A reference cycle between the unit and its data
    // or model would leave the total higher.
    const unsigned int uiLive = NiRefObject::GetTotalObjectCount();
    {
        TestUnitPtr spUnit = new TestUnit(42);
        EXPECT_STREQ(spUnit->GetClassInfo()->GetName(), "RvBaseUnit");
        EXPECT_EQ(spUnit->GetClassInfo()->GetBase(), nullptr);
        EXPECT_EQ(spUnit->GetUnitId(), 42);
        EXPECT_EQ(spUnit->GetAliasId(), -1);
        EXPECT_EQ(spUnit->GetPopState(), 255);
        EXPECT_EQ(spUnit->GetHeadInfoId(), -1);
        EXPECT_EQ(spUnit->GetAction(), -1);
        EXPECT_EQ(spUnit->GetCharacterId(), -1);
        EXPECT_EQ(spUnit->GetStatusName(), nullptr);
        EXPECT_TRUE(spUnit->IsVisible());
        EXPECT_FLOAT_EQ(spUnit->GetAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(spUnit->GetDirection().y, 1.0f);
        // Speeds 0, 100, 300, 300; turn rates 1.2pi, 3pi, 10pi.
        const float afSpeeds[] = {0.0f, 100.0f, 300.0f, 300.0f};
        // Indices 2 and 3 both give 300, so a change to one of these defaults does not show in the
        // other.
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(spUnit->GetMoveSpeed(i), afSpeeds[i]);
        const float afRates[] = {1.2f * kBasePi, 3.0f * kBasePi, 10.0f * kBasePi};
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(spUnit->GetTurnRate(i), afRates[i]);
        RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS);
        std::strcpy(spData->m_status->m_name, "Pixie");
        spUnit->SetUnitData(spData);
        EXPECT_STREQ(spUnit->GetStatusName(), "Pixie");
        // The model is created so that the final count also covers an object the unit itself owns.
        spUnit->CreateModel();
    }
    // The unit, its data, status block and model are gone with the last reference.
    EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiLive);
}

// Move speeds accept indices 0 to 5 and turn rates 0 to 2. A write outside the range is dropped
// and a read there answers exactly 0, so a caller with a bad index gets a unit that does not move
// or turn rather than a stray value.
TEST(RvBaseUnitTest, IndexGuardsOfSpeedsAndTurnRates)
{
    TestUnitPtr spUnit = new TestUnit;
    spUnit->SetMoveSpeed(5, 77.0f);
    spUnit->SetMoveSpeed(6, 88.0f);
    spUnit->SetMoveSpeed(-1, 88.0f);
    spUnit->SetTurnRate(3, 99.0f);
    spUnit->SetTurnRate(2, 11.0f);
    EXPECT_FLOAT_EQ(spUnit->GetMoveSpeed(5), 77.0f);
    EXPECT_EQ(spUnit->GetMoveSpeed(6), 0.0f);
    EXPECT_EQ(spUnit->GetMoveSpeed(-1), 0.0f);
    EXPECT_EQ(spUnit->GetTurnRate(3), 0.0f);
    EXPECT_FLOAT_EQ(spUnit->GetTurnRate(2), 11.0f);
}

TEST(RvBaseUnitTest, FacingInDegreesAndTheModelRotation)
{
    // A new unit faces +y, so turning it to 0 degrees has to change the direction to +x even
    // though the call answers false.
    TestUnitPtr spUnit = new TestUnit;
    // Without a model only the direction changes.
    EXPECT_FALSE(spUnit->SetFacingDegrees(0));
    EXPECT_NEAR(spUnit->GetDirection().x, 1.0f, 1e-6f);
    spUnit->CreateModel();
    EXPECT_TRUE(spUnit->SetFacingDegrees(90));
    EXPECT_NEAR(spUnit->GetDirection().x, 0.0f, 1e-6f);
    EXPECT_NEAR(spUnit->GetDirection().y, 1.0f, 1e-6f);
    // The angle goes through a float direction and back to whole degrees, so 90 may come back a
    // hair low and be cut to 89.
    const int iDegrees = spUnit->GetFacingDegrees();
    EXPECT_TRUE(iDegrees == 90 || iDegrees == 89) << iDegrees;
    // The model looks along -y: facing +y turns it by pi, rows (cos d, sin d, 0), (-sin d, cos d, 0).
    const NiMatrix3& kRotation = spUnit->Model()->Placement().m_Rotate;
    EXPECT_NEAR(kRotation.GetEntry(0, 0), -1.0f, 1e-6f);
    EXPECT_NEAR(kRotation.GetEntry(1, 1), -1.0f, 1e-6f);
    EXPECT_NEAR(kRotation.GetEntry(2, 2), 1.0f, 1e-6f);

    // Angles are signed: atan2(-1, -1) is -3pi/4, which gives -135 and not 225.
    const float afDirection[2] = {-1.0f, -1.0f};
    EXPECT_EQ(RvBaseUnit::AngleToDegrees(afDirection), -135);
    NiPoint3 kDirection;
    RvBaseUnit::DirectionFromDegrees(180, kDirection);
    EXPECT_NEAR(kDirection.x, -1.0f, 1e-6f);
    EXPECT_NEAR(kDirection.y, 0.0f, 1e-6f);
    // The vector has length 3, so this also shows that the caller need not normalize it to get
    // -90.
    EXPECT_TRUE(spUnit->FaceDirection(NiPoint3(0.0f, -3.0f, 0.0f)));
    EXPECT_EQ(spUnit->GetFacingDegrees(), -90);
}

TEST(RvBaseUnitTest, GaugeModesAndTimedGauge)
{
    TestUnitPtr spUnit = new TestUnit;
    // Starting at -1, three steps up give 0, 1, 1 and three steps down from there give 0, -1, -1:
    // the mode stops at either end and does not wrap.
    spUnit->SetGaugeMode(-1);
    for (int iExpected : {0, 1, 1}) {
        spUnit->StepGaugeMode(true);
        EXPECT_EQ(spUnit->GetGaugeMode(), iExpected);
    }
    for (int iExpected : {0, -1, -1}) {
        spUnit->StepGaugeMode(false);
        EXPECT_EQ(spUnit->GetGaugeMode(), iExpected);
    }

    struct Case
    {
        // Mode 0 leaves the gauge to its timer, -1 keeps it off and 1 keeps it on whatever the
        // timer says.
        int8_t cMode;
        bool bShort;
        uint32_t uiAt; // update time after the request at 10000
        bool bShown;
    };
    const Case akCases[] = {
        {0, true, 10499, true},    // short: 500 ms
        {0, true, 10500, false},   // ends at 10500
        {0, false, 14999, true},   // long: 5000 ms
        {0, false, 15000, false},  // ends at 15000
        {-1, false, 10000, false}, // forced off
        {1, true, 99999, true},    // forced on
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << int(kCase.cMode) << " " << kCase.uiAt);
        TestUnitPtr spGauge = MakeUnit(10000);
        spGauge->SetGaugeMode(kCase.cMode);
        spGauge->ShowGaugeFor(kCase.bShort);
        // SetPosition is used here to move the unit's clock without an update. The end time is
        // exclusive: a short request at 10000 ends at 10000 + 500 = 10500, so 10499 still shows
        // the gauge and 10500 does not.
        spGauge->SetPosition(NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, kCase.uiAt);
        EXPECT_TRUE(spGauge->RefreshHeadInfo(false));
        EXPECT_EQ(spGauge->IsGaugeShown(), kCase.bShown);
    }
}

// The dirty flag is a pending request: it survives a refresh that has no status block to read, and
// the next update after the data arrives settles it.
TEST(RvBaseUnitTest, RefreshWithAStatusBlockClearsTheDirtyFlag)
{
    TestUnitPtr spUnit = MakeUnit(1000);
    EXPECT_TRUE(spUnit->RefreshHeadInfo(true));
    // Without a status block the refresh stays due.
    EXPECT_TRUE(spUnit->IsHeadInfoDirty());
    EXPECT_FALSE(spUnit->UpdateHeadInfoMode());
    spUnit->SetUnitData(new RvUnitData(RV_UNIT_STATUS));
    // The time must be later than the 1000 the unit was made with, because an update at the same
    // or an earlier time answers false and does nothing.
    EXPECT_TRUE(spUnit->UpdateMove(1100, true));
    EXPECT_FALSE(spUnit->IsHeadInfoDirty());
    EXPECT_TRUE(spUnit->UpdateHeadInfoMode());
    spUnit->MarkHeadInfoDirty();
    EXPECT_TRUE(spUnit->IsHeadInfoDirty());
}

TEST(RvBaseUnitTest, FieldAttachAndDetachWithoutAField)
{
    TestUnitPtr spUnit = new TestUnit;
    EXPECT_FALSE(spUnit->SetFieldSystem(nullptr));
    // No field: nothing is created.
    EXPECT_FALSE(spUnit->AddFieldSystem(0.5f));
    EXPECT_EQ(spUnit->GetModel(), nullptr);
    // No model: only the log lines.
    EXPECT_TRUE(spUnit->DelFieldSystem(0.0f));
    // With no model there is nothing to delete later, so the delay is ignored and the delete time
    // stays 0.
    EXPECT_TRUE(spUnit->DelFieldSystem(2.0f));
    EXPECT_EQ(spUnit->GetDeleteTime(), 0u);
    EXPECT_FALSE(spUnit->StopFieldEffect());
    EXPECT_FALSE(spUnit->PlayFieldEffect(501, "effect/eff/x.eff"));
    NiPoint3 kPoint(1.0f, 2.0f, 3.0f);
    EXPECT_FALSE(spUnit->ProbeGround(kPoint, 10000.0f, 20000.0f));
    EXPECT_FLOAT_EQ(kPoint.z, 3.0f);
    // Unlike ProbeGround, placement succeeds without a field and keeps the height of the given
    // point.
    EXPECT_TRUE(spUnit->PlaceOnGround(kPoint, true));
    EXPECT_FLOAT_EQ(spUnit->GetPosition().z, 3.0f);
    // With a model, an immediate detach deletes it.
    spUnit->CreateModel();
    EXPECT_TRUE(spUnit->DelFieldSystem(0.0f));
    EXPECT_EQ(spUnit->GetModel(), nullptr);
    EXPECT_STREQ(spUnit->GetLastError(), "");
}

TEST(RvBaseUnitTest, FieldAttachFadesInOnceAndDetachFadesOut)
{
    // The field is declared outside the loop so that it outlives each unit and model attached to
    // it.
    KvWorldRenderer kField;
    struct Case
    {
        float fFade;
        float fAlphaAtStart;
        float fAlphaHalfway;
    };
    // Halfway through the 0.5 s fade the opacity is 0.1 + (0.8 - 0.1) * 0.25 / 0.5 = 0.45.
    const Case akCases[] = {
        {0.0f, 0.8f, 0.8f},  // at once at the unit's opacity
        {0.5f, 0.1f, 0.45f}, // from 0.1 to 0.8 over 0.5 s
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.fFade);
        TestUnitPtr spUnit = new TestUnit;
        ASSERT_TRUE(spUnit->SetFieldSystem(&kField));
        // This also sets the clock to 1000, from which the later detach counts: 1000 + 1500 =
        // 2500.
        spUnit->SetPosition(NiPoint3(10.0f, 20.0f, 30.0f), 0.0f, 1000);
        // The opacity is set before the attach because the fade-in ends at the unit's own value,
        // not at 1.
        spUnit->SetAlpha(0.8f, 0.0f);
        ASSERT_TRUE(spUnit->AddFieldSystem(kCase.fFade));
        TestCharacter* pkModel = spUnit->Model();
        ASSERT_NE(pkModel, nullptr);
        EXPECT_EQ(pkModel->GetOwner(), &kField);
        EXPECT_NEAR(pkModel->UserAlpha(0.0f), kCase.fAlphaAtStart, 1e-5f);
        EXPECT_NEAR(pkModel->UserAlpha(0.25f), kCase.fAlphaHalfway, 1e-5f);
        EXPECT_NEAR(pkModel->UserAlpha(0.5f), 0.8f, 1e-5f);
        // Placed where the unit stands (no collision under it) and shown.
        EXPECT_FLOAT_EQ(pkModel->GetPosition().z, 30.0f);
        EXPECT_TRUE(pkModel->KvCharacterBase::IsVisible());
        // A second attach changes nothing.
        EXPECT_TRUE(spUnit->AddFieldSystem(0.5f));
        EXPECT_EQ(spUnit->Model(), pkModel);
        EXPECT_NEAR(pkModel->UserAlpha(1.0f), 0.8f, 1e-5f);
        // A delayed detach fades to 0.1 and keeps the model until the update after its time.
        EXPECT_TRUE(spUnit->DelFieldSystem(1.5f));
        EXPECT_EQ(spUnit->GetDeleteTime(), 2500u);
        // This reading lies 1.5 s after the one at 1.0, the full length of the fade-out.
        EXPECT_NEAR(pkModel->UserAlpha(2.5f), 0.1f, 1e-5f);
        EXPECT_EQ(spUnit->GetModel(), pkModel);
        // An immediate detach does not wait for the pending delayed one; the model goes at once.
        EXPECT_TRUE(spUnit->DelFieldSystem(0.0f));
        EXPECT_EQ(spUnit->GetModel(), nullptr);
    }
    // The manager is a singleton, so it is destroyed here to keep its state from reaching later
    // tests.
    KvHeadInfoManager::DestroyInstance();
}

TEST(RvBaseUnitTest, SoundsNeedAShownUnit)
{
    {
        // The task lives only in this block, so the lookup after it finds no sound service.
        ScopedSoundTask kSound;
        struct Case
        {
            bool bVisible;
            float fAlpha;
            bool bPositional;
            int iHandle;
            size_t stCalls;
        };
        const Case akCases[] = {
            {true, 1.0f, true, 41, 3},  // played, placed and oriented
            {true, 1.0f, false, 41, 1}, // not positional: only played
            {false, 1.0f, true, -1, 0}, // hidden
            {true, 0.05f, true, -1, 0}, // faded out
            {true, 0.06f, true, 41, 3}, // just above the fade limit
        };
        for (const Case& kCase : akCases) {
            SCOPED_TRACE(testing::Message() << kCase.bVisible << " " << kCase.fAlpha);
            // The recorder is shared by all cases, so its calls and next channel are reset before
            // each one.
            kSound->m_kCalls.clear();
            kSound->m_iNextChannel = 41;
            TestUnitPtr spUnit = new TestUnit;
            spUnit->SetVisible(kCase.bVisible);
            // Opacity 0.05 counts as faded out and 0.06 does not, so a nearly invisible unit stays
            // silent even while its visible flag is set.
            spUnit->SetAlpha(kCase.fAlpha, 0.0f);
            EXPECT_EQ(spUnit->PlayUnitSound(12, 0, kCase.bPositional, true), kCase.iHandle);
            EXPECT_EQ(kSound->m_kCalls.size(), kCase.stCalls);
        }
    }
    // Without a sound task nothing plays.
    ASSERT_EQ(FindSoundService(), nullptr);
    TestUnitPtr spUnit = new TestUnit;
    EXPECT_EQ(spUnit->PlayUnitSound(12, 0, true, true), -1);
}

TEST(RvBaseUnitTest, SpecialMotions)
{
    // Without a model each of these calls answers false.
    TestUnitPtr spBare = new TestUnit;
    EXPECT_FALSE(spBare->PlayCastMotion(1, 2));
    EXPECT_FALSE(spBare->SetRideMotions(1, 2));
    EXPECT_FALSE(spBare->PlayAttackMotion(1, false, false, false, false));
    EXPECT_FALSE(spBare->PlayIdleOrDeath());
    EXPECT_FALSE(spBare->ClearAction());

    TestUnitPtr spUnit = MakeUnit(1000);
    EXPECT_TRUE(spUnit->SetRideMotions(80, 81));
    EXPECT_EQ(spUnit->GetMotion(5), 80);
    EXPECT_EQ(spUnit->GetMotion(6), 81);
    struct Attack
    {
        bool bVariantA, bVariantB;
        int iAction;
    };
    // Variant B alone gives action 111, but with variant A also set the action is 115. The motion
    // itself is stored under 110 in every case, whichever action is chosen.
    for (const Attack& kCase : {Attack{false, false, 110}, Attack{false, true, 111}, Attack{true, true, 115}}) {
        EXPECT_TRUE(spUnit->PlayAttackMotion(90, false, kCase.bVariantA, false, kCase.bVariantB));
        EXPECT_EQ(spUnit->GetAction(), kCase.iAction);
        EXPECT_EQ(spUnit->GetMotion(110), 90);
    }

    // Alive: the resting motion loops; dead: motion 13 once from its last pose.
    RvUnitDataPtr spData = new RvUnitData(RV_UNIT_STATUS);
    spUnit->SetUnitData(spData);
    // The test has filled neither motion 0 nor motion 13 yet, and the call answers false.
    EXPECT_FALSE(spUnit->PlayIdleOrDeath());
    spUnit->SetMotion(0, 500);
    spUnit->SetMotion(13, 513);
    // The unit shares this data object, so a change made through spData reaches it without another
    // SetUnitData. With 5 hit points motion 0 is requested as 500; with 0 it is motion 13 as 513.
    spData->m_status->m_hp = 5;
    EXPECT_TRUE(spUnit->PlayIdleOrDeath());
    EXPECT_EQ(spUnit->Model()->Requested(), 500);
    EXPECT_EQ(spUnit->Model()->RequestedLoop(), 1);
    spData->m_status->m_hp = 0;
    EXPECT_TRUE(spUnit->PlayIdleOrDeath());
    EXPECT_EQ(spUnit->Model()->Requested(), 513);
    EXPECT_EQ(spUnit->Model()->RequestedLoop(), 0);
    // The start lies at 10 and not at 0, so a unit already dead is shown lying there instead of
    // falling again.
    EXPECT_FLOAT_EQ(spUnit->Model()->GetMotionSlot(0).m_fStart, 10.0f);
}

} // namespace
} // namespace talveri::test
