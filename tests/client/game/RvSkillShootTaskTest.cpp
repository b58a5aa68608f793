// The skill shoot task through the real task manager on the fake clock: a shot of a skill whose
// tables the test writes, flown at a unit of the unit manager, straight or on an arc, with its
// arrival, its linger and pierce, and the missing pieces that end it.

#include "client/game/RvSkillShootTask.h"

#include "client/game/records/RvSkillTaskMessages.h"
#include "tests/client/game/SkillPresentationFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace talveri::test;
using namespace RvCSkillField;

namespace {

constexpr int32_t SHOT_CASTER = 10;
constexpr int32_t SHOT_TARGET = 20;
constexpr int32_t STRAIGHT = 300;
constexpr int32_t ARC = 301;
constexpr int32_t NO_CLIENT_RECORD = 302;

class RvSkillShootTaskTest : public SkillPresentationTest
{
protected:
    std::vector<int32_t> SkillIds() const override { return {STRAIGHT, ARC, NO_CLIENT_RECORD}; }
    std::vector<CSkillRecord> ClientSkills() const override
    {
        CSkillRecord kStraight(STRAIGHT);
        kStraight.Put<uint8_t>(SHOT, 1)
            .Text(SHOT_EFFECT, "S0")
            .Put<uint8_t>(SHOT_TRAIL, 1)
            .Put<uint8_t>(SHOT_TRAIL_LENGTH, 8)
            .Put<uint8_t>(SHOT_COLOUR, 255)
            .Put<uint8_t>(SHOT_COLOUR + 2, 51);
        CSkillRecord kArc(ARC);
        kArc.Put<uint8_t>(SHOT, 1).Put<uint8_t>(SHOT_ARC, 1);
        return {kStraight, kArc};
    }
    std::vector<std::string> EffectNames() const override { return {"S0"}; }
    void SetUp() override
    {
        SkillPresentationTest::SetUp();
        ASSERT_NE(ShowUnit(RV_UNIT_OTHER_PLAYER, SHOT_CASTER, RV_MASK_OTHER_PLAYER, 0, 1.0f), nullptr);
        ASSERT_NE(
            ShowUnit(RV_UNIT_OTHER_PARTNER, SHOT_TARGET, RV_MASK_OTHER_DEVIL, 2, 1.0f, NiPoint3(500.0f, 0.0f, 0.0f)),
            nullptr);
        Tick();
    }
    // A shot from the origin to (500, 0, 0) over 500 ms, registered as its creators do and
    // launched by the next tick.
    int32_t Shoot(int32_t iSkill, uint8_t ucPierce = 0, uint8_t ucTracking = 0, int32_t iTarget = SHOT_TARGET)
    {
        m_pkShot = new RvSkillShootTask(SHOT_CASTER, iSkill, iTarget, 0.0f, 0.0f, 0.0f, 500.0f, 0.0f, 0.0f, 500.0f,
                                        0.0f, 0.0f, 500, ucPierce, ucTracking, 0);
        const int32_t iSerial = m_pkManager->RegisterTask(m_pkShot, RvSkillShootTask::REGISTERED_NAME,
                                                          RvSkillShootTask::RUN_ORDER, 0.0f, true, false);
        Tick(0);
        return iSerial;
    }
    bool Alive(int32_t iSerial) const { return m_pkManager->TaskExistsBySerial(iSerial); }
    NiPoint3 Ball() const { return m_pkShot->GetBall()->GetPosition(); }
    RvSkillShootTask* m_pkShot = nullptr;
};

TEST_F(RvSkillShootTaskTest, StraightShotArrivesOnItsAimPointAtTheArrivalTick)
{
    const int32_t iSerial = Shoot(STRAIGHT);
    ASSERT_TRUE(Alive(iSerial));
    EXPECT_NE(ModelPeek::TrailTexture(*m_pkShot->GetBall()).find("E013_16_a1p00c0H_N.dds"), std::string::npos);
    // Uneven frames: the ball keeps to the schedule (x = elapsed ms) and faces its flight.
    for (uint32_t uiMs : {70u, 130u, 200u})
        Tick(uiMs);
    EXPECT_NEAR(Ball().x, 400.0f, 0.01f);
    EXPECT_EQ(m_pkShot->GetRotation().GetCol(1), NiPoint3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_pkShot->GetRotation().GetCol(0), NiPoint3(0.0f, 1.0f, 0.0f));
    Tick(100); // exactly the arrival tick
    EXPECT_EQ(Ball(), NiPoint3(500.0f, 0.0f, 0.0f));
    // Without pierce it stands 300 ms, then ends.
    Tick(300);
    EXPECT_EQ(Ball(), NiPoint3(500.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Alive(iSerial));
    Tick(10);
    Tick();
    EXPECT_FALSE(Alive(iSerial));
}

TEST_F(RvSkillShootTaskTest, PierceNoticeOfTheSameShotLetsItFlyOn)
{
    struct Case
    {
        int32_t iCaster, iSkill, iTarget;
        bool bPierce;
    } const akCases[] = {
        {SHOT_CASTER, STRAIGHT, SHOT_TARGET, true},
        {SHOT_CASTER + 1, STRAIGHT, SHOT_TARGET, false}, // another caster
        {SHOT_CASTER, ARC, SHOT_TARGET, false},          // another skill
        {SHOT_CASTER, STRAIGHT, SHOT_CASTER, false},     // another target
    };
    for (const Case& kCase : akCases) {
        const int32_t iSerial = Shoot(STRAIGHT);
        Tick(100);
        m_pkManager->SendMessageToType(new RvTaskMessage133(kCase.iCaster, kCase.iSkill, kCase.iTarget),
                                       RvSkillShootTask::TYPE_ID);
        EXPECT_EQ(m_pkShot->IsPiercing(), kCase.bPierce);
        Tick(400); // the arrival tick, with a step of 400
        Tick(100); // lingering: on by the last step when piercing
        EXPECT_NEAR(Ball().x, kCase.bPierce ? 900.0f : 500.0f, 0.01f);
        Tick(250);
        Tick();
        EXPECT_FALSE(Alive(iSerial));
    }
}

TEST_F(RvSkillShootTaskTest, ArcShotIsHighestHalfwayAndSinksWhilePiercing)
{
    Shoot(ARC, 1);
    EXPECT_TRUE(m_pkShot->IsArc());
    EXPECT_FLOAT_EQ(m_pkShot->GetArcHeight(), 50.0f);
    Tick(250);
    // sin(90 degrees of the slightly short degree) times the height; the path itself stays flat
    EXPECT_NEAR(Ball().z, 50.0f * std::sin(90.0f * 0.017444445f), 0.001f);
    EXPECT_NEAR(Ball().x, 250.0f, 0.01f);
    Tick(250);
    EXPECT_NEAR(Ball().z, 50.0f * std::sin(180.0f * 0.017444445f), 0.001f);
    // 150 ms after arrival: the sine of 225 degrees, below the path
    Tick(150);
    EXPECT_NEAR(Ball().z, 50.0f * std::sin(225.0f * 0.017444445f), 0.01f);
}

TEST_F(RvSkillShootTaskTest, MissingPiecesEndTheShot)
{
    struct Case
    {
        int32_t iSkill, iTarget;
        uint8_t ucTracking;
        bool bRemoveTarget; // after launch
    } const akCases[] = {
        {NO_CLIENT_RECORD, SHOT_TARGET, 0, false}, // no CSkillData record
        {999, SHOT_TARGET, 0, false},              // no SkillData record
        {STRAIGHT, 77, 0, false},                  // the target has no data
        {STRAIGHT, SHOT_TARGET, 1, true},          // a tracked target that leaves
    };
    for (const Case& kCase : akCases) {
        const int32_t iSerial = Shoot(kCase.iSkill, 0, kCase.ucTracking, kCase.iTarget);
        if (kCase.bRemoveTarget) {
            Tick(100);
            ASSERT_TRUE(Alive(iSerial));
            m_pkUnits->RemoveUnit(SHOT_TARGET);
            Tick(100);
        }
        Tick();
        EXPECT_FALSE(Alive(iSerial)) << kCase.iSkill << " " << kCase.iTarget;
    }
}

} // namespace
