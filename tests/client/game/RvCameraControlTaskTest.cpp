#include "client/game/RvCameraControlTask.h"

#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "tests/client/game/UnitClassFixture.h"

#include <cmath>

namespace rvcameracontroltask_test {

using namespace talveri::test;

class RvCameraControlTaskTest : public UnitClassTest
{
protected:
    void SetUp() override
    {
        UnitClassTest::SetUp();
        ShowOwnPlayer(); // at the origin
        RvKeyConfig::GetInstance();
        m_pkTask = new RvCameraControlTask;
        Register(m_pkTask, RvCameraControlTask::TASK_NAME, RvCameraControlTask::RUN_ORDER);
        Tick();
        Tick();
    }
    void TearDown() override
    {
        RvKeyInputState::GetInstance()->Clear();
        RvKeyConfig::DestroyInstance();
        UnitClassTest::TearDown();
    }
    // Holds the key of the action for the frames (pressed in the first).
    void Hold(int iAction, int iFrames)
    {
        int iKey = 0;
        uint8_t ucModifiers = 0;
        ASSERT_TRUE(RvKeyConfig::GetDefaultBinding(iAction, iKey, ucModifiers));
        ASSERT_EQ(ucModifiers, 0);
        for (int i = 0; i < iFrames; ++i) {
            RvKeyInputState::GetInstance()->SetKeyState(iKey, true, i > 0);
            Tick(100);
        }
        RvKeyInputState::GetInstance()->SetKeyState(iKey, false, true);
        Tick(100);
    }
    NiPoint3 Eye() const { return static_cast<NiCamera*>(m_spController->GetCamera())->GetTranslate(); }

    RvCameraControlTask* m_pkTask = nullptr;
};

TEST_F(RvCameraControlTaskTest, TheEyeOrbitsThePlayerAtTheStartDistance)
{
    // Direction (1, 1, 1) normalised at 300; the look-at point 60 + 200 x 0.17777778 above the player.
    const float fSide = 300.0f / std::sqrt(3.0f);
    const NiPoint3 kEye = Eye();
    EXPECT_NEAR(kEye.x, fSide, 0.01f);
    EXPECT_NEAR(kEye.y, fSide, 0.01f);
    EXPECT_NEAR(kEye.z, 60.0f + 200.0f * 0.17777778f + fSide, 0.01f);
}

TEST_F(RvCameraControlTaskTest, ZoomStaysWithin50And500)
{
    Hold(12, 40); // zoom in: 100 a second
    EXPECT_FLOAT_EQ(m_pkTask->GetDistance(), 50.0f);
    Hold(13, 60);
    EXPECT_FLOAT_EQ(m_pkTask->GetDistance(), 500.0f);
    const NiPoint3 kEye = Eye();
    EXPECT_NEAR(std::sqrt(kEye.x * kEye.x + kEye.y * kEye.y + (kEye.z - 60.0f) * (kEye.z - 60.0f)), 500.0f, 0.05f);
}

TEST_F(RvCameraControlTaskTest, TheEyeStaysAtMost26DegreesBelowTheLookAtPoint)
{
    Hold(8, 40); // the first pitch key lowers the eye until it points almost straight down
    ASSERT_LT(m_pkTask->GetDirection().z, -0.9f);
    // The look-at point rises by tan(45 degrees) x 120 x 250 x 0.0022222222 for the low view.
    const float fLookAtZ = 60.0f + 200.0f * 0.17777778f + 120.0f * 250.0f * 0.0022222222f;
    const float fAngle = 3.14159265f * 0.35555556f; // 64 degrees from straight down
    const NiPoint3 kEye = Eye();
    EXPECT_NEAR(std::sqrt(kEye.x * kEye.x + kEye.y * kEye.y), std::sin(fAngle) * 300.0f, 0.05f);
    EXPECT_NEAR(kEye.z, fLookAtZ - std::cos(fAngle) * 300.0f, 0.05f);
}

TEST_F(RvCameraControlTaskTest, WheelDirectionAndTheReferenceDirection)
{
    struct Case
    {
        int32_t iSet;
        int32_t iExpected;
    };
    for (const Case& kCase : {Case{-1, -1}, Case{0, -1}, Case{2, -1}, Case{1, 1}}) {
        m_pkTask->SetWheelDirection(kCase.iSet);
        EXPECT_EQ(m_pkTask->GetWheelDirection(), kCase.iExpected) << kCase.iSet;
    }

    float afReference[3] = {};
    EXPECT_FALSE(m_pkTask->GetReferenceDirection(afReference));
    m_pkManager->PostMessage(new RvTaskMessage69(0.5f, 0));
    Tick();
    EXPECT_TRUE(m_pkTask->GetReferenceDirection(afReference));
    // The camera's view direction: from the eye towards the look-at point.
    const float fLength = std::sqrt(afReference[0] * afReference[0] + afReference[1] * afReference[1] +
                                    afReference[2] * afReference[2]);
    EXPECT_NEAR(fLength, 1.0f, 1e-4f);
    EXPECT_LT(afReference[0], 0.0f);
    EXPECT_LT(afReference[1], 0.0f);
    // Turning the camera by keys hands the reference back to the caller.
    Hold(10, 2);
    EXPECT_FALSE(m_pkTask->GetReferenceDirection(afReference));
    m_pkManager->PostMessage(new RvTaskMessage69(0.0f, 1));
    Tick();
    EXPECT_FALSE(m_pkTask->GetReferenceDirection(afReference));
}

TEST_F(RvCameraControlTaskTest, ControlPassingToThePartnerGlidesTheLookAtPoint)
{
    RvUnitDataPtr spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
    ASSERT_NE(Show(RV_UNIT_OWN_PARTNER, 2, spPartner, "Partner", NiPoint3(0.0f, 1000.0f, 0.0f)), nullptr);
    RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, 0x33);
    pkPop->SetUnitId(2);
    m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
    ASSERT_TRUE(m_pkPlayer->ToggleControl());

    // The eye keeps its orbit around the player; the view turns from the player's look-at
    // point to 60 above the partner.
    const float fSide = 300.0f / std::sqrt(3.0f);
    const NiPoint3 kEye(fSide, fSide, 60.0f + 200.0f * 0.17777778f + fSide);
    auto Towards = [&](const NiPoint3& kPoint) {
        NiPoint3 kDirection = kPoint - kEye;
        kDirection.Normalize();
        return kDirection;
    };
    const NiPoint3 kFromPlayer = Towards(NiPoint3(0.0f, 0.0f, 60.0f + 200.0f * 0.17777778f));
    const NiPoint3 kToPartner = Towards(NiPoint3(0.0f, 1000.0f, 60.0f));
    auto View = [&] { return static_cast<NiCamera*>(m_spController->GetCamera())->GetWorldRotate().GetCol(0); };
    auto Gap = [](const NiPoint3& a, const NiPoint3& b) { return (a - b).Length(); };

    Tick(100);
    Tick(100);
    EXPECT_GT(Gap(View(), kFromPlayer), 0.05f); // under way
    EXPECT_GT(Gap(View(), kToPartner), 0.05f);
    for (int i = 0; i < 3; ++i)
        Tick(100); // past 0.33 s
    EXPECT_LT(Gap(View(), kToPartner), 1e-3f);
    EXPECT_NEAR(Eye().x, kEye.x, 0.01f);
    EXPECT_NEAR(Eye().z, kEye.z, 0.01f);
}

} // namespace rvcameracontroltask_test
