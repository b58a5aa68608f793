#include "engine/scene/NiCamera.h"

#include "engine/scene/NiNode.h"
#include "engine/system/NiMath.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nicamera_test {

using talveri::test::GeometryTestFrame;
using talveri::test::TestBufferData;

constexpr float CAMERA_TEST_EPSILON = 1e-5f;

void ExpectNear(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance = CAMERA_TEST_EPSILON)
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

// A camera at the origin with the identity rotation: it looks along +x, up is +y, right +z.
NiCameraPtr MakeCamera(const NiViewFrustum& kFrustum = NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f))
{
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(kFrustum);
    spCamera->Update(0.0f);
    return spCamera;
}

TEST(NiCameraTest, ConstructsWithTheDocumentedFrustumAndViewport)
{
    NiCameraPtr spCamera = new NiCamera;
    EXPECT_EQ(spCamera->GetViewFrustum(), NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 2.0f, false));
    EXPECT_EQ(spCamera->GetViewPort().m_left, 0.0f);
    EXPECT_EQ(spCamera->GetViewPort().m_right, 1.0f);
    EXPECT_EQ(spCamera->GetViewPort().m_top, 1.0f);
    EXPECT_EQ(spCamera->GetViewPort().m_bottom, 0.0f);
    EXPECT_EQ(spCamera->GetMinNearPlaneDist(), 0.1f);
    EXPECT_EQ(spCamera->GetMaxFarNearRatio(), 10000.0f);
}

TEST(NiCameraTest, SetViewFrustumRaisesTheNearPlane)
{
    struct Case
    {
        const char* pcWhat;
        float fNear;
        float fFar;
        float fMinNear;
        float fRatio;
        bool bOrtho;
        float fExpectedNear;
    };
    const Case akCases[] = {
        // Within both limits the near plane stays.
        {"kept", 1.0f, 100.0f, 0.1f, 10000.0f, false, 1.0f},
        // Below the minimum distance it is raised to it.
        {"minimum distance", 0.001f, 100.0f, 0.1f, 10000.0f, false, 0.1f},
        // Exactly far / ratio is allowed.
        {"at the ratio", 1.0f, 10000.0f, 0.1f, 10000.0f, false, 1.0f},
        // Too deep a range raises near to far / ratio.
        {"ratio", 2.0f, 50000.0f, 0.1f, 10000.0f, false, 5.0f},
        // Both limits apply: the larger one wins.
        {"both, minimum larger", 0.01f, 500.0f, 0.1f, 10000.0f, false, 0.1f},
        // Changed limits are used.
        {"own limits", 0.1f, 1000.0f, 0.5f, 100.0f, false, 10.0f},
        // An orthographic frustum follows the same rule and keeps its flag.
        {"orthographic", 0.01f, 10.0f, 0.1f, 10000.0f, true, 0.1f},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiCameraPtr spCamera = new NiCamera;
        spCamera->SetMinNearPlaneDist(kCase.fMinNear);
        spCamera->SetMaxFarNearRatio(kCase.fRatio);
        spCamera->SetViewFrustum(NiViewFrustum(-0.3f, 0.4f, 0.2f, -0.1f, kCase.fNear, kCase.fFar, kCase.bOrtho));
        const NiViewFrustum& kFrustum = spCamera->GetViewFrustum();
        EXPECT_FLOAT_EQ(kFrustum.m_fNear, kCase.fExpectedNear);
        EXPECT_EQ(kFrustum.m_fFar, kCase.fFar);
        EXPECT_EQ(kFrustum.m_fLeft, -0.3f);
        EXPECT_EQ(kFrustum.m_fRight, 0.4f);
        EXPECT_EQ(kFrustum.m_fTop, 0.2f);
        EXPECT_EQ(kFrustum.m_fBottom, -0.1f);
        EXPECT_EQ(kFrustum.m_bOrtho, kCase.bOrtho);
    }
}

TEST(NiCameraTest, WorldToNormalizedScreenProjectsIntoTheViewport)
{
    struct Case
    {
        const char* pcWhat;
        NiPoint3 kPoint;
        bool bOrtho;
        NiRect<float> kPort;
        bool bExpected;
        float fX;
        float fY;
    };
    const NiRect<float> kFull(0.0f, 1.0f, 1.0f, 0.0f);
    const NiRect<float> kRightHalf(0.5f, 1.0f, 1.0f, 0.0f);
    const Case akCases[] = {
        // On the view axis: the viewport's centre.
        {"centre", NiPoint3(10, 0, 0), false, kFull, true, 0.5f, 0.5f},
        // The right edge of the frustum (right is +z) is accepted and maps to 1.
        {"right edge", NiPoint3(10, 0, 5), false, kFull, true, 1.0f, 0.5f},
        // The top edge (up is +y) maps to 1: y grows upwards.
        {"top edge", NiPoint3(10, 5, 0), false, kFull, true, 0.5f, 1.0f},
        // Half way to the left and down.
        {"left and down", NiPoint3(10, -2.5f, -2.5f), false, kFull, true, 0.25f, 0.25f},
        // Just past the right edge.
        {"outside across", NiPoint3(10, 0, 5.01f), false, kFull, false, 0, 0},
        // Just above the top edge.
        {"outside up", NiPoint3(10, 5.01f, 0), false, kFull, false, 0, 0},
        // Behind the camera.
        {"behind", NiPoint3(-10, 0, 0), false, kFull, false, 0, 0},
        // Exactly at the tolerance in front: still refused.
        {"at the tolerance", NiPoint3(1e-5f, 0, 0), false, kFull, false, 0, 0},
        // Just beyond the tolerance: accepted, although in front of the near plane.
        {"past the tolerance", NiPoint3(2e-5f, 0, 0), false, kFull, true, 0.5f, 0.5f},
        // Past the far plane still projects: only the sides and the tolerance decide.
        {"beyond far", NiPoint3(1000, 0, 0), false, kFull, true, 0.5f, 0.5f},
        // The viewport maps the unit square into its rectangle.
        {"viewport", NiPoint3(10, 0, -5), false, kRightHalf, true, 0.5f, 0.5f},
        // Orthographic: the frustum edges are distances, whatever the depth.
        {"orthographic", NiPoint3(50, 0.25f, 0.25f), true, kFull, true, 0.75f, 0.75f},
        // Orthographic, outside across.
        {"orthographic outside", NiPoint3(50, 0, 0.6f), true, kFull, false, 0, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiCameraPtr spCamera = MakeCamera(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f, kCase.bOrtho));
        spCamera->SetViewPort(kCase.kPort);
        float fX = -7.0f;
        float fY = -7.0f;
        EXPECT_EQ(spCamera->WorldToNormalizedScreen(kCase.kPoint, fX, fY, 1e-5f), kCase.bExpected);
        if (kCase.bExpected) {
            EXPECT_NEAR(fX, kCase.fX, CAMERA_TEST_EPSILON);
            EXPECT_NEAR(fY, kCase.fY, CAMERA_TEST_EPSILON);
        } else {
            // A refused point leaves the outputs alone.
            EXPECT_EQ(fX, -7.0f);
            EXPECT_EQ(fY, -7.0f);
        }
    }
}

TEST(NiCameraTest, ProjectionFollowsTheWorldTransformAfterAnUpdate)
{
    NiNodePtr spRig = new NiNode;
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f));
    spRig->AttachChild(spCamera);
    // The rig is turned a quarter about z (the camera then looks along -y) and moved.
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(NI_HALF_PI);
    spRig->SetRotate(kTurn);
    spRig->SetTranslate(NiPoint3(100, 0, 0));
    spRig->Update(0.0f);
    ExpectNear(spCamera->GetWorldDirection(), NiPoint3(0, -1, 0));

    float fX = 0.0f;
    float fY = 0.0f;
    EXPECT_TRUE(spCamera->WorldToNormalizedScreen(NiPoint3(100, -10, 0), fX, fY));
    EXPECT_NEAR(fX, 0.5f, CAMERA_TEST_EPSILON);
    EXPECT_NEAR(fY, 0.5f, CAMERA_TEST_EPSILON);
    // The old view axis is now across the view: out of sight.
    EXPECT_FALSE(spCamera->WorldToNormalizedScreen(NiPoint3(110, 0, 0), fX, fY));

    // A narrower frustum takes effect at once, without another update.
    spCamera->SetViewFrustum(NiViewFrustum(-0.1f, 0.1f, 0.1f, -0.1f, 1.0f, 100.0f));
    EXPECT_FALSE(spCamera->WorldToNormalizedScreen(NiPoint3(100, -10, 2), fX, fY));
}

TEST(NiCameraTest, PixelToWorldRayGoesThroughThePixel)
{
    struct Case
    {
        const char* pcWhat;
        float fX;
        float fY;
        bool bOrtho;
        NiRect<float> kPort;
        bool bExpected;
    };
    const NiRect<float> kFull(0.0f, 1.0f, 1.0f, 0.0f);
    const NiRect<float> kLeftHalf(0.0f, 0.5f, 1.0f, 0.0f);
    const Case akCases[] = {
        // The target's centre.
        {"centre", 400, 300, false, kFull, true},
        // Next to the top-right corner.
        {"corner", 799, 1, false, kFull, true},
        // Somewhere off the axes.
        {"off axis", 123, 456, false, kFull, true},
        // Orthographic: parallel rays from points across the view.
        {"orthographic", 200, 100, true, kFull, true},
        // Past the target's right edge.
        {"outside the target", 801, 0, false, kFull, false},
        // Above the target.
        {"negative y", 10, -1, false, kFull, false},
        // On the target but outside the camera's port.
        {"outside the port", 600, 300, false, kLeftHalf, false},
        // Inside a port that covers part of the target.
        {"inside the port", 100, 300, false, kLeftHalf, true},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiCameraPtr spCamera = MakeCamera(NiViewFrustum(-0.5f, 0.5f, 0.4f, -0.4f, 1.0f, 100.0f, kCase.bOrtho));
        spCamera->SetViewPort(kCase.kPort);
        NiPoint3 kOrigin(-9, -9, -9);
        NiPoint3 kDir(-9, -9, -9);
        ASSERT_EQ(spCamera->PixelToWorldRay(kCase.fX, kCase.fY, 800, 600, kOrigin, kDir), kCase.bExpected);
        if (!kCase.bExpected) {
            EXPECT_EQ(kOrigin, NiPoint3(-9, -9, -9));
            EXPECT_EQ(kDir, NiPoint3(-9, -9, -9));
            continue;
        }
        EXPECT_NEAR(kDir.Length(), 1.0f, CAMERA_TEST_EPSILON);
        // A point on the ray projects back onto the same pixel.
        float fNX = 0.0f;
        float fNY = 0.0f;
        ASSERT_TRUE(spCamera->WorldToNormalizedScreen(kOrigin + kDir * 10.0f, fNX, fNY));
        EXPECT_NEAR(fNX * 800.0f, kCase.fX, 1e-2f);
        EXPECT_NEAR((1.0f - fNY) * 600.0f, kCase.fY, 1e-2f);
    }
}

TEST(NiCameraTest, PixelToWorldRayReadsTheRendererTarget)
{
    NiCameraPtr spCamera = MakeCamera();
    NiPoint3 kOrigin;
    NiPoint3 kDir;
    // No renderer, nothing to measure the pixel against.
    EXPECT_FALSE(spCamera->PixelToWorldRay(10, 10, kOrigin, kDir));

    GeometryTestFrame kFrame;
    // The renderer has no group of either kind yet.
    EXPECT_FALSE(spCamera->PixelToWorldRay(10, 10, kOrigin, kDir));

    kFrame.m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::CreateEmpty(1, &kFrame.m_kRenderer);
    kFrame.m_kRenderer.m_spDefaultGroup->AttachBuffer(
        Ni2DBuffer::Create(640, 480, new TestBufferData(&NiPixelLayout::A8R8G8B8)), 0);
    ASSERT_TRUE(spCamera->PixelToWorldRay(320, 240, kOrigin, kDir));
    ExpectNear(kDir, NiPoint3(1, 0, 0));
    EXPECT_FALSE(spCamera->PixelToWorldRay(641, 240, kOrigin, kDir));

    // A group given explicitly is used instead.
    NiRenderTargetGroupPtr spSmall = NiRenderTargetGroup::CreateEmpty(1, &kFrame.m_kRenderer);
    spSmall->AttachBuffer(Ni2DBuffer::Create(64, 48, new TestBufferData(&NiPixelLayout::A8R8G8B8)), 0);
    EXPECT_FALSE(spCamera->PixelToWorldRay(320, 240, kOrigin, kDir, spSmall));
    EXPECT_TRUE(spCamera->PixelToWorldRay(32, 24, kOrigin, kDir, spSmall));
}

TEST(NiCameraTest, AimAtPointTurnsTheCameraOrRefuses)
{
    struct Case
    {
        const char* pcWhat;
        NiPoint3 kTarget;
        NiPoint3 kUp;
        bool bParentTurned;
        bool bExpected;
        NiPoint3 kDirection;
        NiPoint3 kUpAfter;
    };
    const Case akCases[] = {
        // Along +y with z up: right is direction x up = +x.
        {"plain", NiPoint3(0, 10, 0), NiPoint3(0, 0, 1), false, true, NiPoint3(0, 1, 0), NiPoint3(0, 0, 1)},
        // An up vector that leans into the view keeps only its part across it.
        {"leaning up", NiPoint3(0, 10, 0), NiPoint3(0, 3, 2), false, true, NiPoint3(0, 1, 0), NiPoint3(0, 0, 1)},
        // Under a turned parent the world frame comes out the same.
        {"turned parent", NiPoint3(0, 10, 0), NiPoint3(0, 0, 1), true, true, NiPoint3(0, 1, 0), NiPoint3(0, 0, 1)},
        // The point is where the camera is.
        {"too close", NiPoint3(0, 0, 0), NiPoint3(0, 0, 1), false, false, NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)},
        // The up vector lies along the view.
        {"up along the view", NiPoint3(0, 0, 10), NiPoint3(0, 0, 1), false, false, NiPoint3(1, 0, 0),
         NiPoint3(0, 1, 0)},
        // No up vector at all.
        {"no up", NiPoint3(0, 10, 0), NiPoint3(0, 0, 0), false, false, NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiNodePtr spParent = new NiNode;
        NiCameraPtr spCamera = new NiCamera;
        spParent->AttachChild(spCamera);
        NiMatrix3 kTurn = NiMatrix3::IDENTITY;
        if (kCase.bParentTurned)
            kTurn.MakeXRotation(0.7f);
        spParent->SetRotate(kTurn);
        // Without a turned parent the camera starts with the identity world rotation.
        if (kCase.bParentTurned)
            spCamera->SetRotate(kTurn.Transpose());
        spParent->Update(0.0f);
        EXPECT_EQ(spCamera->AimAtPoint(kCase.kTarget, kCase.kUp), kCase.bExpected);
        spParent->Update(0.0f);
        ExpectNear(spCamera->GetWorldDirection(), kCase.kDirection);
        ExpectNear(spCamera->GetWorldUpVector(), kCase.kUpAfter);
        ExpectNear(spCamera->GetWorldRightVector(), kCase.kDirection.Cross(kCase.kUpAfter));
        if (kCase.bExpected) {
            float fX = 0.0f;
            float fY = 0.0f;
            EXPECT_TRUE(spCamera->WorldToNormalizedScreen(kCase.kTarget, fX, fY));
            EXPECT_NEAR(fX, 0.5f, CAMERA_TEST_EPSILON);
            EXPECT_NEAR(fY, 0.5f, CAMERA_TEST_EPSILON);
        }
    }
}

TEST(NiCameraTest, RoundTripsThroughTheStream)
{
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetName("GameCamera");
    spCamera->SetMinNearPlaneDist(0.25f);
    spCamera->SetMaxFarNearRatio(500.0f);
    spCamera->SetViewFrustum(NiViewFrustum(-0.6f, 0.7f, 0.4f, -0.3f, 2.0f, 900.0f, true));
    spCamera->SetViewPort(NiRect<float>(0.1f, 0.9f, 0.8f, 0.2f));
    spCamera->SetTranslate(NiPoint3(1, 2, 3));

    NiObjectPtr spLoaded = spCamera->CopyThroughStream();
    ASSERT_NE(spLoaded, nullptr);
    NiCamera* pkLoaded = NiDynamicCast<NiCamera>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(pkLoaded->IsEqual(spCamera));
    EXPECT_EQ(pkLoaded->GetViewFrustum(), spCamera->GetViewFrustum());
    EXPECT_EQ(pkLoaded->GetViewPort().m_top, 0.8f);
    EXPECT_EQ(pkLoaded->GetMaxFarNearRatio(), 500.0f);

    // Equality looks at the camera's own values.
    pkLoaded->SetViewPort(NiRect<float>(0.1f, 0.9f, 0.8f, 0.25f));
    EXPECT_FALSE(pkLoaded->IsEqual(spCamera));
}

} // namespace nicamera_test
