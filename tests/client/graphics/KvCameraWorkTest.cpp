// The camera work queue on cameras built in the test: the eased progress of a blend against its
// closed form, the blended pose of BlendCameraPose, close-ups and side views on a character's head,
// skipping, and commands without a duration.

#include "client/graphics/KvCameraWork.h"

#include "client/graphics/KvCharacter.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <cmath>

namespace talveri::test {
namespace {

constexpr float PI = 3.14159265f;

// A camera at a point looking along a heading (radians about +z) pitched down by an angle.
NiCameraPtr CameraAt(const NiPoint3& kAt, float fHeading, float fPitch = 0.0f,
                     const NiViewFrustum& kFrustum = NiViewFrustum(-0.5f, 0.5f, 0.4f, -0.4f, 10.0f, 20000.0f))
{
    NiCameraPtr spCamera = new NiCamera;
    const NiPoint3 kDir(cosf(fPitch) * cosf(fHeading), cosf(fPitch) * sinf(fHeading), -sinf(fPitch));
    const NiPoint3 kRight(sinf(fHeading), -cosf(fHeading), 0.0f);
    spCamera->SetRotate(NiMatrix3(kDir, kRight.Cross(kDir), kRight));
    spCamera->SetTranslate(kAt);
    spCamera->SetViewFrustum(kFrustum);
    spCamera->Update(0.0f);
    return spCamera;
}

void ExpectPoint(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance = 1e-3f)
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

// The camera looks along the direction with world +z as up. The blend's fast quaternion
// normalisation leaves the view column a little short of unit length.
void ExpectLevelView(const NiCamera* pkCamera, const NiPoint3& kDirection)
{
    ExpectPoint(pkCamera->GetWorldDirection(), kDirection, 2e-3f);
    ExpectPoint(pkCamera->GetWorldUpVector(), NiPoint3(0.0f, 0.0f, 1.0f), 1e-6f);
    ExpectPoint(pkCamera->GetWorldRightVector(), kDirection.Cross(NiPoint3(0.0f, 0.0f, 1.0f)), 2e-3f);
}

class KvCameraWorkTest : public GraphicsTest
{
protected:
    // Runs the queue at a fixed frame time until its front command changes; the time it took.
    float RunFrontCommand(float fDelta, int iMaxFrames = 100000)
    {
        KvCameraWorkCommand* pkFront = m_kWork.GetCurrentCommand();
        float fTime = 0.0f;
        for (int i = 0; i < iMaxFrames && pkFront && m_kWork.GetCurrentCommand() == pkFront; ++i) {
            m_kWork.Process(fDelta);
            fTime += fDelta;
        }
        return fTime;
    }
    // A character at a position whose head node sits at a height over it.
    KvCharacterPtr Character(const NiPoint3& kPosition, bool bHead)
    {
        KvCharacterPtr spCharacter = new KvCharacter;
        if (bHead) {
            NiNode* pkHead = new NiNode;
            pkHead->SetName("h_e_head");
            pkHead->SetTranslate(0.0f, 0.0f, 170.0f);
            spCharacter->GetRootNode()->AttachChild(pkHead);
        }
        spCharacter->SetPosition(kPosition);
        spCharacter->GetRootNode()->Update(0.0f);
        return spCharacter;
    }

    KvCameraWork m_kWork;
};

TEST_F(KvCameraWorkTest, EasedProgressSlowsAfterEightyPercent)
{
    const float fDelta = 0.0005f;
    m_kWork.SetPose(CameraAt(NiPoint3(0, 0, 0), 0.0f));
    ASSERT_TRUE(m_kWork.QueueReturn(2.0f));
    KvCameraWorkCommand* pkBlend = m_kWork.GetCurrentCommand();
    ASSERT_NE(pkBlend, nullptr);
    EXPECT_TRUE(pkBlend->IsEased());
    // Constant speed 1 / duration up to 80 %.
    for (int i = 0; i < 3200; ++i)
        m_kWork.Process(fDelta);
    EXPECT_NEAR(pkBlend->GetProgress(), 0.8f, 1e-3f);
    EXPECT_NEAR(pkBlend->GetElapsed(), 1.6f, 1e-3f);
    // Then x' = (1 - 4.75 x) / 2 over the last fifth: x = (1 - e^(-2.375 t)) / 4.75 reaches 0.2
    // after ln(20) / 2.375 s.
    for (int i = 0; i < 1500; ++i)
        m_kWork.Process(fDelta);
    EXPECT_NEAR(pkBlend->GetProgress(), 0.8f + (1.0f - expf(-2.375f * 0.75f)) / 4.75f, 2e-3f);
    // The duration only bounds the elapsed time.
    EXPECT_FLOAT_EQ(pkBlend->GetElapsed(), 2.0f);
    const float fRest = 0.75f + RunFrontCommand(fDelta);
    EXPECT_NEAR(fRest, logf(20.0f) / 2.375f, 0.01f);
    EXPECT_EQ(m_kWork.GetCommandCount(), 0u);
}

TEST_F(KvCameraWorkTest, UneasedAndZeroDurationCommands)
{
    NiCameraPtr spGoal = CameraAt(NiPoint3(100, 0, 0), PI / 2.0f);
    m_kWork.SetPose(spGoal);
    m_kWork.GetOutputCamera()->SetTranslate(0.0f, 0.0f, 0.0f);
    m_kWork.GetOutputCamera()->Update(0.0f);

    // The plain rule is elapsed / duration: done after exactly the duration.
    ASSERT_TRUE(m_kWork.QueueReturn(1.0f));
    m_kWork.GetCurrentCommand()->SetEased(false);
    EXPECT_NEAR(RunFrontCommand(0.01f), 1.0f, 0.011f);
    ExpectPoint(m_kWork.GetOutputCamera()->GetWorldTranslate(), NiPoint3(100, 0, 0));

    struct Case
    {
        bool bWait;
        float fDuration;
    } const akCases[] = {
        {false, 0.0f},  // a blend without a duration jumps to its goal
        {false, -1.0f}, // so does one with a negative duration
        {true, 0.0f},   // a wait without a duration ends at once
    };
    for (const Case& kCase : akCases) {
        m_kWork.GetOutputCamera()->SetTranslate(5.0f, 5.0f, 5.0f);
        m_kWork.GetOutputCamera()->Update(0.0f);
        ASSERT_TRUE(kCase.bWait ? m_kWork.QueueWait(kCase.fDuration) : m_kWork.QueueReturn(kCase.fDuration));
        m_kWork.Process(0.016f);
        EXPECT_EQ(m_kWork.GetCommandCount(), 0u) << kCase.fDuration;
        ExpectPoint(m_kWork.GetOutputCamera()->GetWorldTranslate(),
                    kCase.bWait ? NiPoint3(5, 5, 5) : NiPoint3(100, 0, 0));
    }
}

TEST_F(KvCameraWorkTest, BlendCameraPoseBlendsTheHeading)
{
    struct Case
    {
        float fHeadingA;
        float fPitchA;
        float fHeadingB;
        float fT;
        float fHeading; // expected heading of the blended, level view
    } const akCases[] = {
        {0.0f, 0.0f, PI / 2.0f, 0.0f, 0.0f},                     // t = 0 gives a
        {0.0f, 0.0f, PI / 2.0f, 1.0f, PI / 2.0f},                // t = 1 gives b
        {0.0f, 0.0f, PI / 2.0f, 0.5f, PI / 4.0f},                // halfway between the headings
        {0.0f, 0.6f, PI / 2.0f, 0.5f, PI / 4.0f},                // a's pitch is dropped: the view is level
        {170.0f * PI / 180, 0.0f, -170.0f * PI / 180, 0.5f, PI}, // the short way round, across 180
    };
    for (const Case& kCase : akCases) {
        NiCameraPtr spA = CameraAt(NiPoint3(0, 0, 0), kCase.fHeadingA, kCase.fPitchA,
                                   NiViewFrustum(-1.0f, 1.0f, 0.5f, -0.5f, 10.0f, 1000.0f));
        NiCameraPtr spB = CameraAt(NiPoint3(100, 200, -40), kCase.fHeadingB, 0.0f,
                                   NiViewFrustum(-3.0f, 3.0f, 1.5f, -1.5f, 30.0f, 3000.0f));
        NiCameraPtr spOut = new NiCamera;
        BlendCameraPose(spOut, spA, spB, kCase.fT);
        const float fT = kCase.fT;
        ExpectLevelView(spOut, NiPoint3(cosf(kCase.fHeading), sinf(kCase.fHeading), 0.0f));
        ExpectPoint(spOut->GetWorldTranslate(), NiPoint3(100, 200, -40) * fT);
        const NiViewFrustum& kF = spOut->GetViewFrustum();
        EXPECT_FLOAT_EQ(kF.m_fRight, 1.0f + 2.0f * fT);
        EXPECT_FLOAT_EQ(kF.m_fBottom, -0.5f - fT);
        EXPECT_FLOAT_EQ(kF.m_fNear, 10.0f + 20.0f * fT);
        EXPECT_FLOAT_EQ(kF.m_fFar, 1000.0f + 2000.0f * fT);
        EXPECT_FALSE(kF.m_bOrtho);
    }

    // CopyCameraPose takes the world pose as the local one.
    NiCameraPtr spSource = CameraAt(NiPoint3(1, 2, 3), 1.0f, 0.3f);
    NiCameraPtr spCopy = new NiCamera;
    CopyCameraPose(spCopy, spSource);
    ExpectPoint(spCopy->GetTranslate(), NiPoint3(1, 2, 3));
    ExpectPoint(spCopy->GetWorldDirection(), spSource->GetWorldDirection(), 1e-6f);
    EXPECT_EQ(spCopy->GetViewFrustum(), spSource->GetViewFrustum());
}

TEST_F(KvCameraWorkTest, CloseUpsAndSideViewsOnTheHead)
{
    // The head at 170 over (100, 200, 0), lowered by a tenth of the character's bound (400).
    const NiPoint3 kPosition(100, 200, 0);
    const NiPoint3 kHead(100, 200, 130);
    struct Case
    {
        bool bHead;
        bool bSideView;
        uint8_t ucStartFar;
        NiPoint3 kDirection;
        NiPoint3 kEye;    // where the move ends
        NiPoint3 kLookAt; // what the view ends on
    } const akCases[] = {
        // A direction with a vertical part is flattened: the eye is at the head's height.
        {true, false, 0, NiPoint3(2, 0, 1), kHead + NiPoint3(200, 0, 0), kHead},
        {true, false, 1, NiPoint3(0, -1, 0), kHead + NiPoint3(0, -200, 0), kHead},
        // Without a head node: 140 over the position.
        {false, false, 0, NiPoint3(1, 0, 0), kPosition + NiPoint3(200, 0, 140), kPosition + NiPoint3(0, 0, 140)},
        // Side view along +y: shifted 80 against d x up = +x, then 250 out along d.
        {true, true, 0, NiPoint3(0, 1, 0), kHead + NiPoint3(-80, 250, 0), kHead + NiPoint3(-80, 0, 0)},
        {false, true, 0, NiPoint3(0, 1, 0), kPosition + NiPoint3(-80, 250, 150), kPosition + NiPoint3(-80, 0, 150)},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.bHead << kCase.bSideView << int(kCase.ucStartFar));
        KvCharacterPtr spCharacter = Character(kPosition, kCase.bHead);
        NiCameraPtr spGame = CameraAt(NiPoint3(-500, 0, 300), 0.0f);
        m_kWork.SetPose(spGame);
        if (kCase.bSideView)
            ASSERT_TRUE(m_kWork.QueueSideView(spCharacter, &kCase.kDirection, 1.0f));
        else
            ASSERT_TRUE(m_kWork.QueueCloseUp(spCharacter, &kCase.kDirection, 1.0f, kCase.ucStartFar));
        NiPoint3 kFlat(kCase.kDirection.x, kCase.kDirection.y, 0.0f);
        kFlat.Normalize();
        // Start far: the view jumps to 300 units out at once, the rest camera with it.
        const NiPoint3 kStart = kCase.ucStartFar ? kHead + kFlat * 300.0f : NiPoint3(-500, 0, 300);
        ExpectPoint(m_kWork.GetOutputCamera()->GetWorldTranslate(), kStart);
        ExpectPoint(m_kWork.GetRestCamera()->GetWorldTranslate(), kStart);
        // The first frame starts from there.
        m_kWork.Process(0.1f);
        auto* pkBlend = static_cast<KvCameraBlendCommand*>(m_kWork.GetCurrentCommand());
        ASSERT_NE(pkBlend, nullptr);
        ExpectPoint(pkBlend->GetStart()->GetWorldTranslate(), kStart);
        RunFrontCommand(0.01f);
        ExpectPoint(m_kWork.GetOutputCamera()->GetWorldTranslate(), kCase.kEye, 0.01f);
        ExpectLevelView(m_kWork.GetOutputCamera(), (kCase.kLookAt - kCase.kEye).UnitVector());
    }

    // Nothing is queued for no model, or for a direction with nothing horizontal in it.
    const NiPoint3 kUp(0, 0, 1);
    KvCharacterPtr spCharacter = Character(kPosition, true);
    EXPECT_FALSE(m_kWork.QueueCloseUp(nullptr, &kUp, 1.0f, 0));
    EXPECT_FALSE(m_kWork.QueueSideView(nullptr, &kUp, 1.0f));
    EXPECT_FALSE(m_kWork.QueueCloseUp(spCharacter, &kUp, 1.0f, 1));
    EXPECT_FALSE(m_kWork.QueueSideView(spCharacter, nullptr, 1.0f));
    EXPECT_EQ(m_kWork.GetCommandCount(), 0u);
}

TEST_F(KvCameraWorkTest, SkipsLeaveTheViewWhereTheCommandWas)
{
    m_kWork.SetPose(CameraAt(NiPoint3(0, 0, 0), 0.0f));
    NiCameraPtr spFar = CameraAt(NiPoint3(1000, 0, 0), 0.0f);

    // SkipAll with several queued: the running command's pose stays, the queue empties.
    m_kWork.SetPose(spFar);
    m_kWork.GetOutputCamera()->SetTranslate(0.0f, 0.0f, 0.0f);
    m_kWork.GetOutputCamera()->Update(0.0f);
    ASSERT_TRUE(m_kWork.QueueReturn(1.0f));
    ASSERT_TRUE(m_kWork.QueueWait(5.0f));
    ASSERT_TRUE(m_kWork.QueueReturn(1.0f));
    for (int i = 0; i < 25; ++i)
        m_kWork.Process(0.01f);
    const NiPoint3 kRunning = m_kWork.GetCurrentCommand()->GetCamera()->GetWorldTranslate();
    EXPECT_NEAR(kRunning.x, 250.0f, 1.0f);
    EXPECT_TRUE(m_kWork.SkipAll());
    EXPECT_EQ(m_kWork.GetCommandCount(), 0u);
    ExpectPoint(m_kWork.GetOutputCamera()->GetWorldTranslate(), kRunning);
    EXPECT_TRUE(m_kWork.SkipAll());
    EXPECT_TRUE(m_kWork.SkipCurrent());

    // SkipCurrent drops the front only; the next command starts from the pose left behind.
    ASSERT_TRUE(m_kWork.QueueReturn(1.0f));
    ASSERT_TRUE(m_kWork.QueueWait(1.0f));
    for (int i = 0; i < 50; ++i)
        m_kWork.Process(0.01f);
    const NiPoint3 kHalf = m_kWork.GetCurrentCommand()->GetCamera()->GetWorldTranslate();
    EXPECT_TRUE(m_kWork.SkipCurrent());
    EXPECT_EQ(m_kWork.GetCommandCount(), 1u);
    m_kWork.Process(0.5f);
    ExpectPoint(m_kWork.GetOutputCamera()->GetWorldTranslate(), kHalf);
    // Waits ease too: 0.3 s more to 80 %, then ln(20) / 4.75 s for the rest.
    EXPECT_NEAR(RunFrontCommand(0.01f), 0.3f + logf(20.0f) / 4.75f, 0.02f);
    ExpectPoint(m_kWork.GetOutputCamera()->GetWorldTranslate(), kHalf);

    // Clear drops everything and leaves the view alone.
    ASSERT_TRUE(m_kWork.QueueWait(1.0f));
    m_kWork.Clear();
    EXPECT_EQ(m_kWork.GetCommandCount(), 0u);
    EXPECT_TRUE(m_kWork.Process(0.1f));
    ExpectPoint(m_kWork.GetOutputCamera()->GetWorldTranslate(), kHalf);
}

} // namespace
} // namespace talveri::test
