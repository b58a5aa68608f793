// Model colours: the faders, the time-of-day window and the distance fade, each pushed into
// the "ModelColor" constant of the model's geometry; and the cameras on a 1024 x 768 back buffer.

#include "client/graphics/KvCharacterBase.h"

#include "client/graphics/KvCameraManager.h"
#include "client/graphics/KvColorFader.h"
#include "client/graphics/KvWorldClock.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiTriShape.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

#include <cmath>
#include <string>

using talveri::test::GraphicsTest;

namespace {

class TestModel : public KvCharacterBase
{
public:
    TestModel() : m_spRoot(new NiNode), m_spShape(new NiTriShape)
    {
        m_spShape->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1, 1, 1, 1)));
        m_spRoot->AttachChild(m_spShape);
        m_spRoot->Update(0.0f);
    }
    NiNode* GetRootNode() const override { return m_spRoot; }
    float GetDrawDistance() const override { return m_fDrawDistance; }
    bool GetWorldBound(NiBoundSphere& kBound) const override
    {
        kBound = NiBoundSphere(NiPoint3(0, 0, 0), 1.0f);
        return true;
    }
    NiColorA ModelColor() const
    {
        return static_cast<NiColorExtraData*>(m_spShape->GetExtraData("ModelColor"))->GetValue();
    }
    float m_fDrawDistance = 100.0f;
    NiNodePtr m_spRoot;
    NiTriShapePtr m_spShape;
};

NI_DECLARE_HANDLE(TestModel);

class KvCharacterBaseTest : public GraphicsTest
{
};

TEST(KvColorFaderTest, FadesColourAndAlphaApart)
{
    KvColorFader kFader;
    kFader.SetColor(NiColorA(0, 0, 0, 0), 10.0f, 2.0f);
    ASSERT_TRUE(kFader.Update(11.0f));
    EXPECT_FLOAT_EQ(kFader.GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(kFader.GetColor().a, 0.5f);
    // Asked for the colour it already targets: the fade goes on.
    kFader.SetColor(NiColorA(0, 0, 0, 0), 11.0f, 5.0f);
    EXPECT_FLOAT_EQ(kFader.m_fColorEnd, 12.0f);
    // A colour change during the alpha fade leaves the alpha fade running.
    kFader.SetRGB(1, 1, 1, 11.0f, 0.0f);
    EXPECT_EQ(kFader.m_uiFlags, KvColorFader::ALPHA_FADING);
    EXPECT_FLOAT_EQ(kFader.GetColor().g, 1.0f);
    kFader.Update(11.5f);
    EXPECT_FLOAT_EQ(kFader.GetColor().a, 0.25f);
    kFader.Update(12.0f);
    EXPECT_FLOAT_EQ(kFader.GetColor().a, 0.0f);
    EXPECT_EQ(kFader.m_uiFlags, 0u);
    EXPECT_FALSE(kFader.Update(13.0f));
}

TEST_F(KvCharacterBaseTest, VisibleTimeWindows)
{
    struct Case
    {
        float fStart, fEnd, fMinute;
        bool bHidden;
    } const akCases[] = {
        // A window across midnight: shown at 1300 and at 100, hidden at 600.
        {1200, 360, 1300, false},
        {1200, 360, 100, false},
        {1200, 360, 600, true},
        // (0, 0) hides the model at every time.
        {0, 0, 0, true},
        {0, 0, 720, true},
        // Values are clamped to the day.
        {-50, 2000, 1439, false},
        {360, 1080, 1080, false},
        {360, 1080, 1081, true},
    };
    for (const Case& kCase : akCases) {
        TestModelPtr spModel = new TestModel;
        SetTimeOfDay(kCase.fMinute);
        spModel->SetVisibleTime(kCase.fStart, kCase.fEnd);
        spModel->UpdateColor(1.0f);
        // A window change that hides the model acts at once.
        EXPECT_EQ(spModel->ModelColor().a == 0.0f, kCase.bHidden) << kCase.fStart << "-" << kCase.fEnd << " @" << kCase.fMinute;
        EXPECT_EQ(spModel->TestFlags(KvCharacterBase::FLAG_INVISIBLE), kCase.bHidden);
    }
    TestModelPtr spModel = new TestModel;
    spModel->SetVisibleTime(1200, 360);
    EXPECT_EQ(spModel->GetVisibleTimeStart(), 360.0f);
    EXPECT_TRUE(spModel->TestFlags(KvCharacterBase::FLAG_TIME_WRAPS));
    // Shown again: it fades in over five seconds.
    SetTimeOfDay(600);
    spModel->SetVisibleTime(1200, 360);
    spModel->UpdateColor(1.0f);
    SetTimeOfDay(100);
    spModel->UpdateColor(2.0f);
    spModel->UpdateColor(4.5f);
    EXPECT_FLOAT_EQ(spModel->ModelColor().a, 0.5f);
    spModel->UpdateColor(7.0f);
    EXPECT_FLOAT_EQ(spModel->ModelColor().a, 1.0f);
}

TEST_F(KvCharacterBaseTest, DistanceFadeAndColourProduct)
{
    NiCameraPtr spCamera = new NiCamera;
    struct Case
    {
        float fDistance, fCap;
        float fAlpha;
        bool bBeyond;
    } const akCases[] = {
        // Inside the last 30 %: (100 - 85) / 30.
        {85, 0, 0.5f, false},
        // Nearer: opaque.
        {60, 0, 1.0f, false},
        // At the distance: flagged beyond, the fader left as it was (opaque).
        {100, 0, 1.0f, true},
        // A cap of 50 lowers the draw distance; 0 leaves it.
        {40, 50, (50.0f - 40.0f) / 15.0f, false},
        {99, 0, 1.0f / 30.0f, false},
    };
    for (const Case& kCase : akCases) {
        TestModelPtr spModel = new TestModel;
        spModel->SetFlags(KvCharacterBase::FLAG_DISTANCE_TEST | KvCharacterBase::FLAG_DISTANCE_FADE);
        spCamera->SetTranslate(kCase.fDistance, 0, 0);
        spCamera->Update(0.0f);
        spModel->UpdateDistance(spCamera, kCase.fCap);
        spModel->UpdateColor(0.0f);
        EXPECT_EQ(spModel->TestFlags(KvCharacterBase::FLAG_BEYOND_DISTANCE), kCase.bBeyond) << kCase.fDistance;
        EXPECT_NEAR(spModel->ModelColor().a, kCase.fAlpha, 1e-5f) << kCase.fDistance;
    }
    // The final colour is distance x user, times occlusion and time alphas, times the base.
    TestModelPtr spModel = new TestModel;
    spModel->SetColor(NiColorA(0.5f, 1, 1, 0.5f), 0.0f);
    spModel->SetFadeColor(NiColorA(1, 0.5f, 1, 0.8f), 0.0f);
    spModel->SetBaseColor(NiColorA(1, 1, 0.25f, 0.5f));
    spModel->UpdateColor(0.0f);
    NiColorA kColor = spModel->ModelColor();
    EXPECT_FLOAT_EQ(kColor.r, 0.5f);
    EXPECT_FLOAT_EQ(kColor.g, 0.5f);
    EXPECT_FLOAT_EQ(kColor.b, 0.25f);
    EXPECT_FLOAT_EQ(kColor.a, 0.2f);
    // Alpha 0.01 is invisible, 0.02 is not.
    spModel->SetBaseColor(NiColorA(1, 1, 1, 0.025f));
    spModel->UpdateColor(0.0f);
    EXPECT_TRUE(spModel->TestFlags(KvCharacterBase::FLAG_INVISIBLE));
    spModel->SetBaseColor(NiColorA(1, 1, 1, 0.05f));
    spModel->UpdateColor(0.0f);
    EXPECT_FALSE(spModel->TestFlags(KvCharacterBase::FLAG_INVISIBLE));
    // A path of 300 characters keeps its first 259.
    spModel->SetFile(std::string(300, 'p').c_str(), 2, 0);
    EXPECT_EQ(std::string(spModel->GetPath()).size(), 259u);
    spModel->SetHitRadiusScale(0.0f);
    EXPECT_FLOAT_EQ(spModel->GetHitRadiusScale(), 0.001f);
}

class KvCameraTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(1024, 768, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer,
            false);
    }
    void TearDown() override
    {
        m_kRenderer.m_spDefaultGroup = nullptr;
        GraphicsTest::TearDown();
    }
    talveri::test::NiTestRenderer m_kRenderer;
};

TEST_F(KvCameraTest, FrustumFollowsTheBackBuffer)
{
    NiPoint3 kUp(0, 0, 1);
    KvCameraControllerPtr spController = new KvCameraController(40.0f * 3.14159265f / 180.0f, 0.05f, 1000.0f, &kUp);
    const NiViewFrustum& kFrustum = spController->GetCamera()->GetViewFrustum();
    EXPECT_NEAR(kFrustum.GetRight(), 0.8391f, 1e-4f);
    EXPECT_NEAR(kFrustum.GetTop(), 0.6293f, 1e-4f);
    EXPECT_FLOAT_EQ(kFrustum.GetNear(), 0.05f);
    EXPECT_FLOAT_EQ(spController->GetCamera()->GetMinNearPlaneDist(), 0.05f);
    EXPECT_FLOAT_EQ(spController->GetCamera()->GetMaxFarNearRatio(), 20000.0f);
    // Straight along the up vector fails; one degree off it succeeds.
    EXPECT_FALSE(spController->LookAlong(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1)));
    float fOff = 3.14159265f / 180.0f;
    EXPECT_TRUE(spController->LookAlong(NiPoint3(0, 0, 0), NiPoint3(sinf(fOff), 0, cosf(fOff))));
    EXPECT_FALSE(spController->LookAt(NiPoint3(1, 2, 3), NiPoint3(1, 2, 3)));
    ASSERT_TRUE(spController->LookAt(NiPoint3(500, 500, 500), NiPoint3(0, 0, 0)));
    NiPoint3 kDirection = spController->GetCamera()->GetWorldDirection();
    EXPECT_NEAR(kDirection.x, -1.0f / sqrtf(3.0f), 1e-4f);
}

TEST_F(KvCameraTest, ManagerKeepsItsCurrentIndex)
{
    KvCameraManagerPtr spManager = new KvCameraManager;
    for (int i = 0; i < 3; ++i)
        spManager->AddCamera(new KvCameraController(0.5f, 1, 100, nullptr), i == 2);
    KvCameraControllerPtr spLast = spManager->GetController(2);
    ASSERT_TRUE(spManager->RemoveCamera(0));
    EXPECT_EQ(spManager->GetController(0), spLast);
    // The current index 2 is now past the used size: no current camera.
    EXPECT_EQ(spManager->GetCurrentIndex(), 2);
    EXPECT_EQ(spManager->GetCurrentCamera(), nullptr);
    NiNodePtr spScene = new NiNode;
    NiNode* pkInner = new NiNode;
    spScene->AttachChild(pkInner);
    spScene->AttachChild(new NiCamera);
    pkInner->AttachChild(new NiCamera);
    EXPECT_EQ(spManager->AddCamerasFromScene(spScene), 2);
    EXPECT_EQ(spManager->GetUsedSize(), 4);
    EXPECT_EQ(spManager->GetCurrentIndex(), 2);
    EXPECT_EQ(spManager->RemoveAllCameras(), 4);
    EXPECT_EQ(spManager->GetCurrentIndex(), -1);
}

} // namespace
