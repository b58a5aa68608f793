// The model viewer on the Direct3D 9 stand-in: its setup, the orbit camera's commands, wheel
// and limits, the camera frame it builds, the model shown on its second ready frame and drawn lit into the texture.

#include "client/graphics/KvModelViewer.h"


#include "engine/scene/NiMaterialProperty.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"
#include "tests/support/DX9RendererFixture.h"

#include <cmath>
#include <cstring>
#include <vector>
#include <string>

namespace talveri::test {
namespace {

class KvModelViewerTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(1024, 768), nullptr);
        m_pkShaders = new TestShaderLibrary;
        ASSERT_TRUE(SaveNif("av/body.nif", {MakeCharacter()}));
    }
    void TearDown() override
    {
        m_kViewer.ReleaseModel();
        delete m_pkShaders;
        GetInsideOptions().Clear();
        m_spRenderer->SetPropertyState(nullptr);
        NiRenderer::PurgeMaterial(NiMaterialProperty::GetDefaultMaterial());
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }
    void DrawFrame(float fTime)
    {
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        m_kViewer.Draw(fTime);
        ASSERT_TRUE(m_spRenderer->EndFrame());
        ASSERT_TRUE(m_spRenderer->PresentFrame());
    }

    TestShaderLibrary* m_pkShaders = nullptr;
    KvModelViewer m_kViewer;
};

TEST_F(KvModelViewerTest, InitializeOnceMakesTheCameraOfTheTarget)
{
    EXPECT_FALSE(m_kViewer.SetAvatar(true, Path("av/body").c_str(), false)); // before Initialize
    ASSERT_TRUE(m_kViewer.Initialize(400, 200, 10000.0f, nullptr));
    NiCamera* pkCamera = m_kViewer.GetCamera();
    ASSERT_NE(pkCamera, nullptr);
    // aspect 2, t = tan(20 degrees)
    const float fT = std::tan(20.0f * 3.14159265f / 180.0f);
    const NiViewFrustum& kFrustum = pkCamera->GetViewFrustum();
    EXPECT_NEAR(kFrustum.m_fLeft, -2.0f * fT, 1e-5f);
    EXPECT_NEAR(kFrustum.m_fRight, 2.0f * fT, 1e-5f);
    EXPECT_NEAR(kFrustum.m_fTop, fT, 1e-5f);
    EXPECT_NEAR(kFrustum.m_fBottom, -fT, 1e-5f);
    EXPECT_EQ(kFrustum.m_fFar, 10000.0f);
    EXPECT_EQ(m_kViewer.GetScene().GetTargetWidth(), 400u);
    EXPECT_NE(m_kViewer.GetRenderTexture(), nullptr);
    // a second Initialize fails and leaves the first setup
    EXPECT_FALSE(m_kViewer.Initialize(64, 64, 50.0f, nullptr));
    EXPECT_EQ(m_kViewer.GetCamera(), pkCamera);
    EXPECT_TRUE(m_kViewer.IsInitialized());
    m_kViewer.ReleaseModel();
    EXPECT_FALSE(m_kViewer.IsInitialized());
    EXPECT_EQ(m_kViewer.GetCamera(), nullptr);
    EXPECT_TRUE(m_kViewer.Initialize(64, 64, 50.0f, nullptr));
}

TEST_F(KvModelViewerTest, CommandsWheelAndLimitsMoveTheOrbit)
{
    ASSERT_TRUE(m_kViewer.Initialize(256, 256, 10000.0f, nullptr));
    // without a model input is ignored and the mode kept
    m_kViewer.UpdateInput(0.016f, 240, 1);
    EXPECT_EQ(m_kViewer.m_fDistance, 400.0f);
    EXPECT_EQ(m_kViewer.m_ucInputMode, 0);
    ASSERT_TRUE(m_kViewer.SetAvatar(true, Path("av/body").c_str(), true));
    EXPECT_EQ(m_kViewer.m_fDistance, 260.0f);
    EXPECT_EQ(m_kViewer.m_fHeight, 90.0f);

    // the first frame has a delta of 0: a command given before it moves nothing
    m_kViewer.m_fHeightCommand = 1.0f;
    DrawFrame(5.0f);
    EXPECT_EQ(m_kViewer.m_fFrameDelta, 0.0f);
    EXPECT_EQ(m_kViewer.m_fHeight, 90.0f);
    EXPECT_EQ(m_kViewer.m_fHeightCommand, 0.0f);

    struct Case
    {
        const char* what;
        float panCmd, yawCmd, heightCmd, zoomCmd;
        int wheel;
        float frame; // seconds since the previous frame
        float height, distance, yaw;
    };
    const Case cases[] = {
        {"height up for half a second", 0, 0, 1, 0, 0, 0.5f, 140, 260, 0},
        {"height is held at its maximum", 0, 0, 1, 0, 0, 0.5f, 160, 260, 0},
        {"a notch of the wheel, doubled, zooms in 24", 0, 0, 0, 0, 240, 0.1f, 160, 236, 0},
        {"zoom out command, 50 a second", 0, 0, 0, -1, 0, 0.2f, 160, 246, 0},
        {"the wheel stops at the minimum distance", 0, 0, 0, 0, 5000, 0.1f, 160, 70, 0},
        {"yaw command 2 for 0.1 s", 0, 2, 0, 0, 0, 0.1f, 160, 70, -1.7453278f * 0.1f * 2 * 1.5f},
    };
    float fTime = 5.0f;
    for (const Case& c : cases) {
        m_kViewer.m_fPanCommand = c.panCmd;
        m_kViewer.m_fYawCommand = c.yawCmd;
        m_kViewer.m_fHeightCommand = c.heightCmd;
        m_kViewer.m_fZoomCommand = c.zoomCmd;
        m_kViewer.UpdateInput(c.frame, c.wheel, 0);
        DrawFrame(fTime += c.frame);
        EXPECT_NEAR(m_kViewer.m_fHeight, c.height, 1e-3f) << c.what;
        EXPECT_NEAR(m_kViewer.m_fDistance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(m_kViewer.m_fYaw, c.yaw, 1e-5f) << c.what;
    }
    // ResetCamera takes the defaults back but keeps the pan
    m_kViewer.m_fPan = 30.0f;
    m_kViewer.ResetCamera();
    EXPECT_EQ(m_kViewer.m_fHeight, 90.0f);
    EXPECT_EQ(m_kViewer.m_fDistance, 260.0f);
    EXPECT_EQ(m_kViewer.m_fYaw, 0.0f);
    EXPECT_EQ(m_kViewer.m_fPan, 30.0f);
    m_kViewer.SetCameraParams(1.2f, 0.5f, 300, 200, 400, 50, 10, 60, 5, -20, 20);
    EXPECT_EQ(m_kViewer.m_fPitch, 1.2f); // no clamping
    m_kViewer.m_fPitch = 0.0f;
    m_kViewer.ResetCamera();
    EXPECT_EQ(m_kViewer.m_fPitch, 1.2f);
    EXPECT_EQ(m_kViewer.m_fDistance, 300.0f);
}

TEST_F(KvModelViewerTest, MouseTurningClampsThePitchAndWrapsTheYaw)
{
    struct Case
    {
        float startPitch, startYaw, dx, dy;
        float pitch, yaw;
    };
    const Case cases[] = {
        {0, 0, 10, 20, 0.14f, 0.105f},                   // 20 x 0.007, 10 x 0.0105
        {0, 0, 500, 500, 0.7f, 1.05f},                   // each delta clamped to 100 first
        {0.8f, 0, 0, 100, 0.8726639f, 0},                // at most 50 degrees
        {-0.4f, 0, 0, -100, -0.5235984f, 0},             // at least -30 degrees
        {0, 6.28f, 100, 0, 0, 6.28f + 1.05f - 6.28318f}, // past a full turn
        {0, -6.28f, -100, 0, 0, -6.28f - 1.05f + 6.28318f},
    };
    for (const Case& c : cases) {
        m_kViewer.SetRotation(c.startPitch, c.startYaw);
        m_kViewer.Rotate(c.dx, c.dy);
        EXPECT_NEAR(m_kViewer.m_fPitch, c.pitch, 1e-5f);
        EXPECT_NEAR(m_kViewer.m_fYaw, c.yaw, 1e-4f);
    }
}

TEST_F(KvModelViewerTest, TheCameraLooksAtTheHeightFromTheOrbit)
{
    ASSERT_TRUE(m_kViewer.Initialize(256, 256, 10000.0f, nullptr));
    ASSERT_TRUE(m_kViewer.SetAvatar(true, Path("av/body").c_str(), true));
    // yaw 90 degrees, pitch 30: the direction to the camera is (-cos 30, 0, sin 30)
    m_kViewer.SetRotation(0.5235988f, 1.5707963f);
    DrawFrame(1.0f);
    const NiPoint3 kAt = m_kViewer.GetCamera()->GetWorldTranslate();
    EXPECT_NEAR(kAt.x, -260.0f * 0.8660254f, 1e-2f);
    EXPECT_NEAR(kAt.y, 0.0f, 1e-2f);
    EXPECT_NEAR(kAt.z, 90.0f + 260.0f * 0.5f, 1e-2f);
    EXPECT_NEAR(m_kViewer.GetCamera()->GetWorldDirection().x, 0.8660254f, 1e-4f);

    // straight down is refused: the camera keeps its frame
    EXPECT_FALSE(m_kViewer.SetCameraFrame(NiPoint3(0, 0, 500), NiPoint3(0, 0, 0), NiPoint3(0, 0, -1)));
    EXPECT_EQ(m_kViewer.GetCamera()->GetWorldTranslate(), kAt);

    // in mode 1 the pan slides look-at point and camera sideways
    m_kViewer.SetRotation(0.0f, 0.0f);
    m_kViewer.m_fPan = 40.0f;
    m_kViewer.UpdateInput(0.0f, 0, 1);
    DrawFrame(1.1f);
    // view along +y, side = y x z = (1, 0, 0): the look-at point moves to x = -40
    EXPECT_NEAR(m_kViewer.GetCamera()->GetWorldTranslate().x, -40.0f, 1e-2f);
    EXPECT_NEAR(m_kViewer.GetCamera()->GetWorldTranslate().y, -260.0f, 1e-2f);
}

TEST_F(KvModelViewerTest, TheModelShowsOnItsSecondReadyFrame)
{
    ASSERT_TRUE(m_kViewer.Initialize(256, 256, 10000.0f, nullptr));
    ASSERT_TRUE(m_kViewer.SetAvatar(true, Path("av/body").c_str(), true));
    KvAvatar* pkModel = m_kViewer.GetModel();
    EXPECT_TRUE(pkModel->TestFlags(KvCharacterBase::FLAG_HIDDEN));
    ASSERT_TRUE(StepUntil([&] {
        DrawFrame(m_fClock);
        return pkModel->IsReady();
    }));
    // the frame in which it became ready counted nothing: readiness is asked before the update
    EXPECT_EQ(m_kViewer.m_iReadyFrames, 0);
    DrawFrame(m_fClock + 0.1f);
    EXPECT_EQ(m_kViewer.m_iReadyFrames, 1);
    EXPECT_TRUE(pkModel->TestFlags(KvCharacterBase::FLAG_HIDDEN));
    DrawFrame(m_fClock + 0.2f);
    EXPECT_EQ(m_kViewer.m_iReadyFrames, 2);
    EXPECT_FALSE(pkModel->TestFlags(KvCharacterBase::FLAG_HIDDEN));
    // a new model is hidden again until it is ready twice
    ASSERT_TRUE(m_kViewer.SetAvatar(false, Path("av/body").c_str(), true));
    EXPECT_EQ(m_kViewer.m_iReadyFrames, 0);
    EXPECT_EQ(m_kViewer.m_fDistance, 260.0f); // the limits stay without a reset
    EXPECT_EQ(m_kViewer.GetScene().GetModels().size(), 1u);
}

TEST_F(KvModelViewerTest, TheShownModelIsDrawnLitIntoTheTextureAndTheHiddenOneIsNot)
{
    // A white square of 120 units facing the camera, centred at the look-at height 90, lit only by the scene's own
    // lights (no emittance).
    NiNodePtr spBody = MakeCharacter();
    NiNode* pkTurn = new NiNode;
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(1.5707964f);
    pkTurn->SetRotate(kTurn);
    NiTriShape* pkSquare = MakeSquare(NiPoint3(0, 0, 90), 60.0f);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor(NiColor(1, 1, 1));
    pkMaterial->SetAmbientColor(NiColor(1, 1, 1));
    pkSquare->AddProperty(pkMaterial);
    pkTurn->AttachChild(pkSquare);
    spBody->AttachChild(pkTurn);
    ASSERT_TRUE(SaveNif("av/square.nif", {spBody}));

    ASSERT_TRUE(m_kViewer.Initialize(320, 640, 10000.0f, nullptr));
    ASSERT_TRUE(m_kViewer.SetAvatar(true, Path("av/square").c_str(), true));
    m_kViewer.ResetCamera();
    KvAvatar* pkModel = m_kViewer.GetModel();
    ASSERT_TRUE(StepUntil([&] {
        DrawFrame(m_fClock);
        return pkModel->IsReady();
    }));
    const auto LitRows = [&](std::vector<uint32_t>& kPixels, UINT& uiWidth) {
        kPixels = RenderedTexturePixels(Device(), m_kViewer.GetRenderTexture(), uiWidth);
        int iRows = 0;
        for (size_t y = 0; uiWidth && y < kPixels.size() / uiWidth; ++y)
            iRows += (kPixels[y * uiWidth + uiWidth / 2] & 0xFFFFFFu) != 0;
        return iRows;
    };
    std::vector<uint32_t> kPixels;
    UINT uiWidth = 0;
    // Ready once: still hidden, so the texture holds only the clear.
    DrawFrame(m_fClock + 0.1f);
    EXPECT_EQ(LitRows(kPixels, uiWidth), 0);
    ASSERT_EQ(uiWidth, 320u);
    DrawFrame(m_fClock + 0.2f);
    ASSERT_FALSE(pkModel->TestFlags(KvCharacterBase::FLAG_HIDDEN));
    // The camera stands 260 units off with a 40-degree view: the target's 640 rows span 2 x 260 x tan 20 degrees =
    // 189.3 units, so the square's 120 fill 640 x 120 / 189.3 = 405.7 rows about the middle row, and its width
    // more than the target's (320 columns span 94.6 units).
    const int iRows = LitRows(kPixels, uiWidth);
    EXPECT_NEAR(iRows, 406, 2);
    EXPECT_NE(kPixels[320u * 320u + 160u] & 0xFFFFFFu, 0u);
    EXPECT_NE(kPixels[320u * 320u + 2u] & 0xFFFFFFu, 0u);
    EXPECT_EQ(kPixels[320u * 20u + 160u] & 0xFFFFFFu, 0u);
}

} // namespace
} // namespace talveri::test
