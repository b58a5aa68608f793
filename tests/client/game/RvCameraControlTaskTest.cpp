#include "client/game/RvCameraControlTask.h"

#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "client/data/RvTaskMessage137.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/graphics/KvInputState.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "platform/testing/dinput.h"
#include "platform/testing/windowing.h"
#include "tests/client/game/FlatZoneSupport.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <array>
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

TEST_F(RvCameraControlTaskTest, AWallBetweenTheLookAtPointAndTheEyeHoldsTheEyeInFrontOfIt)
{
    NiNodePtr spZone = new NiNode;
    spZone->SetName("zone");
    spZone->AttachChild(MakeWallFacingDownX(100.0f));
    ASSERT_TRUE(SaveNif("zone.nif", {spZone}));
    ASSERT_TRUE(Scene()->LoadField(Path("zone.nif").c_str(), false, false));
    Tick();
    // The line from the look-at point (0, 0, 60 + 200 x 0.17777778) along (1, 1, 1) meets the
    // wall at x = 100; the eye stands 10 in front of it along the wall's normal (-1, 0, 0).
    const NiPoint3 kEye = Eye();
    EXPECT_NEAR(kEye.x, 90.0f, 0.01f);
    EXPECT_NEAR(kEye.y, 100.0f, 0.01f);
    EXPECT_NEAR(kEye.z, 60.0f + 200.0f * 0.17777778f + 100.0f, 0.01f);
}

// Riding on the partner the look-at point follows the seat node at distance 500 and the rider's
// face node at 50; the heights are read again each frame for 10 s after mounting, and while the
// nodes are missing.
TEST_F(RvCameraControlTaskTest, RidingHeightsComeFromTheMountsSeatAndFaceNodes)
{
    RvUnitDataPtr spPartner = new RvUnitData(RV_MASK_OWN_PARTNER);
    RvBaseUnit* pkMount = Show(RV_UNIT_OWN_PARTNER, 2, spPartner, "Partner", NiPoint3(0.0f, 50.0f, 10.0f));
    ASSERT_NE(pkMount, nullptr);
    RvUnitPopMessage* pkPop = new RvUnitPopMessage(224, 0x33);
    pkPop->SetUnitId(2);
    m_pkManager->SendMessageToType(pkPop, RvPlayerInfo::TYPE_ID);
    Tick();
    ASSERT_EQ(m_pkUnits->GetPartnerUnitIdOfOwn(), 2);
    ASSERT_NE(pkMount->GetModel(), nullptr);
    NiNode* pkRoot = pkMount->GetModel()->GetRootNode();
    NiNodePtr spSeat = new NiNode;
    NiNodePtr spFace = new NiNode;
    // Nodes at world heights: the mount's root stands at the unit's position.
    auto PlaceNodes = [&](float fSeatZ, float fFaceZ) {
        pkRoot->SetTranslate(NiPoint3(0.0f, 50.0f, 10.0f));
        pkRoot->SetScale(1.0f);
        spSeat->SetTranslate(NiPoint3(0.0f, 0.0f, fSeatZ - 10.0f));
        spFace->SetTranslate(NiPoint3(0.0f, 0.0f, fFaceZ - 10.0f));
        pkRoot->Update(0.0f);
    };
    auto Ride = [&](int32_t iRider, uint8_t ucMount) {
        m_pkManager->PostMessageToType(new RvTaskMessage137(iRider, 2, ucMount, 0), RvCameraControlTask::TYPE_ID);
        Tick();
    };

    Ride(1, 1); // no nodes yet: the heights stay
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightOffset(), 60.0f);
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightSlope(), 0.17777778f);
    Tick(9000); // still missing 9 s later: another 10 s of retries from here
    spSeat->SetName("h_e_ride");
    spFace->SetName("HFaceAcce");
    pkRoot->AttachChild(spSeat);
    pkRoot->AttachChild(spFace);
    PlaceNodes(130.0f, 220.0f);
    Tick(9000);
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightOffset(), 120.0f);                   // 130 - 10
    EXPECT_NEAR(m_pkTask->GetHeightSlope(), 90.0f * 0.0022222223f, 1e-6f); // (220 - 130) / 450

    PlaceNodes(150.0f, 220.0f);
    Tick(500);
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightOffset(), 140.0f);
    Tick(1000); // 10 s after the last miss
    PlaceNodes(170.0f, 220.0f);
    Tick();
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightOffset(), 140.0f); // kept

    Ride(7, 0); // another rider is no matter of this camera
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightOffset(), 140.0f);
    Ride(1, 1); // a new mount reads at once
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightOffset(), 160.0f);
    EXPECT_NEAR(m_pkTask->GetHeightSlope(), 50.0f * 0.0022222223f, 1e-6f);
    Ride(1, 0);
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightOffset(), 60.0f);
    EXPECT_FLOAT_EQ(m_pkTask->GetHeightSlope(), 0.17777778f);
}

namespace di = plat::testing::dinput;

// The camera with the mouse and keyboard of the input stand-in.
class RvCameraMouseTest : public WithInputTestUi<RvCameraControlTaskTest>
{
protected:
    void SetUp() override
    {
        WithInputTestUi::SetUp();
        m_kOver = m_pkUi->PointOver();
        ASSERT_GE(m_kOver.x, 0);
        di::ResetInput();
        m_hWindow = CreateInputTestWindow("CameraMouseTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        m_pkInput = static_cast<NiDI8InputSystem*>(m_spInput.Get());
        ASSERT_NE(m_pkInput, nullptr);
        m_pkInput->OpenKeyboard();
        m_pkInput->OpenMouse();
        InitInputState(m_spRenderer, m_hWindow, nullptr);
        MoveTo(320, 240);
        Frame();
    }
    void TearDown() override
    {
        ShutdownInputState();
        m_pkInput = nullptr;
        m_spInput = nullptr;
        WithInputTestUi::TearDown();
    }
    void MoveTo(int iX, int iY)
    {
        POINT kPoint{iX, iY};
        ClientToScreen(m_hWindow, &kPoint);
        plat::testing::MoveCursor(kPoint.x, kPoint.y);
    }
    void Frame()
    {
        m_pkInput->UpdateAllDevices();
        m_fInputTime += 0.1f;
        UpdateInputState(m_pkInput, m_fInputTime);
        Tick(100);
    }
    void Shift(bool bDown)
    {
        std::array<BYTE, 256> aucKeys{};
        aucKeys[0x2A] = bDown ? 0x80 : 0;
        di::QueueKeyboardState(di::DefaultKeyboard(), aucKeys);
    }
    // The cursor over the interface's test window.
    void MoveOverUi(int iDX = 0, int iDY = 0) { MoveTo(m_kOver.x + 20 + iDX, m_kOver.y + 20 + iDY); }

    HWND m_hWindow = nullptr;
    NiInputSystemPtr m_spInput;
    NiDI8InputSystem* m_pkInput = nullptr;
    float m_fInputTime = 0.0f;
    POINT m_kOver{-1, -1}; // a point of the screen over the window
};

// A notch (120) moves the eye 60 nearer, or farther with the wheel direction -1; nothing while
// Shift is held or the cursor lies over a window.
TEST_F(RvCameraMouseTest, TheWheelZoomsOutsideTheInterfaceWithoutShift)
{
    struct Step
    {
        int iWheel;
        int32_t iDirection;
        bool bShift;
        bool bOverUi;
        float fDistance; // after the step, from 300
    };
    const Step akSteps[] = {
        {120, 1, false, false, 240.0f},  {-240, 1, false, false, 360.0f}, {120, -1, false, false, 420.0f},
        {120, 1, true, false, 420.0f},   {120, 1, false, true, 420.0f},   {-600, 1, false, false, 500.0f},
        {2400, 1, false, false, 50.0f},
    };
    for (const Step& k : akSteps) {
        SCOPED_TRACE(&k - akSteps);
        m_pkTask->SetWheelDirection(k.iDirection);
        Shift(k.bShift);
        if (k.bOverUi)
            MoveOverUi();
        else
            MoveTo(320, 240);
        Frame();
        ASSERT_EQ(KvUI_GFCManager::GetWindowHandleAtPoint(GetMouseX(), GetMouseY()) != 0, k.bOverUi);
        di::QueueMouseMove(di::DefaultMouse(), 0, 0, k.iWheel);
        Frame();
        EXPECT_FLOAT_EQ(m_pkTask->GetDistance(), k.fDistance);
    }
}

// A right-button drag turns the camera; it cannot start over a window but goes on over one.
TEST_F(RvCameraMouseTest, ADragStartsOnlyOutsideTheInterface)
{
    const NiPoint3 kStart = m_pkTask->GetDirection();
    MoveOverUi();
    di::QueueMouseButton(di::DefaultMouse(), 1, true);
    Frame();
    MoveOverUi(20, 10);
    Frame();
    EXPECT_LT((m_pkTask->GetDirection() - kStart).Length(), 1e-6f); // began over the window
    di::QueueMouseButton(di::DefaultMouse(), 1, false);
    Frame();

    MoveTo(320, 240);
    di::QueueMouseButton(di::DefaultMouse(), 1, true);
    Frame();
    MoveOverUi(); // onto the window while held
    Frame();
    EXPECT_GT((m_pkTask->GetDirection() - kStart).Length(), 0.1f);
    di::QueueMouseButton(di::DefaultMouse(), 1, false);
    Frame();
}

} // namespace rvcameracontroltask_test
