// The fusion result view on the Direct3D 9 stand-in: the set's camera and spot, the fade-in
// once the set is ready, the gradient behind the set, and the model scale table.

#include "client/graphics/KvUnionView.h"

#include <cstdio>

#include "client/app/TestDataPath.h"
#include "client/graphics/KvFieldData.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"
#include "tests/support/DX9RendererFixture.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace talveri::test {
namespace {

// Checks the scale lookup on its own, then drives a real view over a set and a character model
// that the fixture writes to a temporary data folder. Control passes from Initialize through
// SetModel to repeated Draw calls, and the fade and the view's clock move only after the set has
// loaded. ReleaseModel ends that cycle, and SetModel is refused afterwards. The remaining tests
// cover a set file that is gone, the colours of the background quad, and a start without a back
// buffer.
TEST(GetUnionModelScaleTest, KnowsItsRowsAndAnswersOneForTheRest)
{
    struct Case
    {
        int id;
        float scale;
    };
    const Case cases[] = {
        {88, 1.57f},
        {106, 0.3f},
        {269, 2.0f},
        {506, 2.39f},
        {1166, 0.25f},
        {1184, 0.92f},
        // not listed: below, between and above the rows, and the end mark itself
        {87, 1.0f},
        {107, 1.0f},
        {1185, 1.0f},
        {0, 1.0f},
        {-3, 1.0f},
    };
    // The comparison is exact, so a row's value must come back unrounded, and a neighbour such as
    // 107 must not pick up the 0.3 of 106.
    for (const Case& c : cases)
        EXPECT_EQ(GetUnionModelScale(c.id), c.scale) << c.id;
}

// Builds the data each test loads: one character and a set holding the spot "Union_View" and the
// camera "Camera01". The view looks both up by name, so the names here must match the ones it
// searches for.
class KvUnionViewTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        setenv("ZEV_TALVERI_TEST_DATA_PATH", m_kFolder.Path().c_str(), 1);
        // Paths already looked up would otherwise hide the variable just set; TearDown repeats
        // this after unsetting it, so the next test does not inherit this folder.
        ForgetEnvPaths();
        ASSERT_NE(CreateWindowed(800, 600), nullptr);
        m_pkShaders = new TestShaderLibrary;
        ASSERT_TRUE(SaveNif("Devil/bone/pixie.nif", {MakeCharacter()}));
        NiNodePtr spSet = new NiNode;
        spSet->SetName("set");
        m_pkSpot = new NiNode;
        m_pkSpot->SetName("Union_View");
        m_pkSpot->SetTranslate(10.0f, 20.0f, 30.0f);
        spSet->AttachChild(m_pkSpot);
        auto* pkCamera = new NiCamera;
        pkCamera->SetName("Camera01");
        // Half-width 0.4 to half-height 0.3 is 4:3, the same shape as the 800 by 600 window.
        pkCamera->SetViewFrustum(NiViewFrustum(-0.4f, 0.4f, 0.3f, -0.3f, 5.0f, 4000.0f, false));
        pkCamera->SetTranslate(0.0f, -500.0f, 100.0f);
        spSet->AttachChild(pkCamera);
        ASSERT_TRUE(SaveNif(KvUnionView::SET_MODEL, {spSet}));
    }
    void TearDown() override
    {
        // m_kView is a fixture member and is destroyed only after TearDown, so its model is let go
        // here, while the renderer still exists.
        m_kView.ReleaseModel();
        delete m_pkShaders;
        GetInsideOptions().Clear();
        m_spRenderer->SetPropertyState(nullptr);
        NiRenderer::PurgeMaterial(NiMaterialProperty::GetDefaultMaterial());
        unsetenv("ZEV_TALVERI_TEST_DATA_PATH");
        ForgetEnvPaths();
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }
    // Draws one complete frame. Only fDelta drives the view forward, as m_fClock is passed on
    // unchanged. A failed ASSERT leaves just this helper, not the calling test.
    void DrawFrame(float fDelta)
    {
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        m_kView.Draw(m_fClock, fDelta);
        ASSERT_TRUE(m_spRenderer->EndFrame());
        ASSERT_TRUE(m_spRenderer->PresentFrame());
    }

    // Owned by the fixture and deleted in TearDown; it stays null if SetUp stops before creating
    // it, which delete accepts.
    TestShaderLibrary* m_pkShaders = nullptr;
    NiNode* m_pkSpot = nullptr;
    KvUnionView m_kView;
};

TEST_F(KvUnionViewTest, TheViewFadesInThroughTheSetCameraOnceTheSetIsReady)
{
    ASSERT_TRUE(m_kView.Initialize());
    EXPECT_EQ(m_kView.GetScene().GetTargetWidth(), 800u);
    EXPECT_TRUE(m_kView.GetScene().GetGlow().IsEnabled());
    ASSERT_TRUE(m_kView.SetModel(Path("Devil/bone/pixie").c_str(), 1.57f, true));
    EXPECT_TRUE(m_kView.GetModel()->TestFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE));
    EXPECT_FALSE(m_kView.GetModel()->TestFlags(KvCharacterBase::FLAG_DISTANCE_TEST));

    // nothing advances before the set is ready
    ASSERT_TRUE(StepUntil([&] {
        // Read before drawing because the set may become ready during the draw: even in that frame
        // the time must still be 0 afterwards.
        const bool bWasReady = m_kView.GetScene().IsFieldReady();
        DrawFrame(0.25f);
        if (!bWasReady) {
            EXPECT_EQ(m_kView.m_fTime, 0.0f);
        }
        return m_kView.m_fFadeIn > 0.0f;
    }));
    // The first step is this fixed small value and not the frame's 0.25, so the fade starts from
    // almost black whatever the frame time.
    EXPECT_EQ(m_kView.m_fFadeIn, 0.00001f);
    ASSERT_NE(m_kView.m_pkSetCamera, nullptr);

    struct Step
    {
        float delta;
        float fadeIn;
    };
    // from 0.00001 up by each frame's time, held at 1
    for (Step step : {Step{0.5f, 0.50001f}, Step{0.25f, 0.75001f}, Step{0.5f, 1.0f}, Step{0.5f, 1.0f}}) {
        // The third step would reach 0.75001 + 0.5 = 1.25001 and is cut to 1; the fourth shows
        // that it stays there.
        DrawFrame(step.delta);
        EXPECT_NEAR(m_kView.m_fFadeIn, step.fadeIn, 1e-6f);
        EXPECT_EQ(m_kView.GetScene().GetGammaScale(), m_kView.m_fFadeIn);
    }
    // the camera follows "Camera01", its frustum's height scaled by 1.33333 / aspect
    NiCamera* pkCamera = m_kView.GetCamera();
    EXPECT_EQ(pkCamera->GetWorldTranslate(), NiPoint3(0.0f, -500.0f, 100.0f));
    // At 800 by 600 the factor is 1.33333 / 1.333333, so the height stays at about 0.3; the
    // tolerance absorbs the shortened constant. The width is not scaled.
    EXPECT_NEAR(pkCamera->GetViewFrustum().m_fTop, 0.3f * 1.33333f / (800.0f / 600.0f), 1e-5f);
    EXPECT_EQ(pkCamera->GetViewFrustum().m_fLeft, -0.4f);

    // the devil stands on the spot and follows it
    EXPECT_EQ(m_kView.GetModel()->GetPosition(), NiPoint3(10.0f, 20.0f, 30.0f));
    // Looked up in the loaded scene, because the node made in SetUp only served to write the file.
    NiAVObject* pkSpot = m_kView.GetScene().GetField()->GetRootNode()->GetObjectByName("Union_View");
    pkSpot->SetTranslate(-5.0f, 0.0f, 0.0f);
    // SetTranslate changes the local transform only; without this update the spot's world position
    // would still be the old one when the frame is drawn.
    m_kView.GetScene().GetField()->GetRootNode()->Update(0.0f);
    DrawFrame(0.1f);
    EXPECT_EQ(m_kView.GetModel()->GetPosition(), NiPoint3(-5.0f, 0.0f, 0.0f));

    // a new devil resets the orbit values
    m_kView.m_fDistance = 123.0f;
    ASSERT_TRUE(m_kView.SetModel(Path("Devil/bone/pixie").c_str(), 1.0f, true));
    EXPECT_EQ(m_kView.m_fDistance, 500.0f);
    EXPECT_EQ(m_kView.m_fHeight, 90.0f);
    EXPECT_EQ(m_kView.m_fDistanceMax, 1000.0f);
    // The second model replaced the first instead of joining it in the scene.
    EXPECT_EQ(m_kView.GetScene().GetModels().size(), 1u);

    m_kView.ReleaseModel();
    EXPECT_FALSE(m_kView.IsInitialized());
    EXPECT_EQ(m_kView.m_fFadeIn, 0.0f);
    EXPECT_EQ(m_kView.m_pkSetCamera, nullptr);
    // Releasing goes back to 400, not to the 500 that SetModel sets.
    EXPECT_EQ(m_kView.m_fDistance, 400.0f);
    EXPECT_FALSE(m_kView.SetModel(Path("Devil/bone/pixie").c_str(), 1.0f, true));
}

TEST_F(KvUnionViewTest, AMissingSetOrModelShowsNothingAndKeepsRunning)
{
    // A result of 0 also proves that SetUp had really written the set under this path.
    ASSERT_EQ(std::remove(Path(KvUnionView::SET_MODEL).c_str()), 0);
    ASSERT_TRUE(m_kView.Initialize());
    EXPECT_FALSE(m_kView.SetModel(nullptr, 1.0f, true));
    m_kView.SetModel(Path("Devil/bone/nobody").c_str(), 1.0f, true);
    // Eight frames of 0.25 make 2 s, twice what a full fade needs, so a fade that had started
    // would show.
    for (int i = 0; i < 8; ++i)
        DrawFrame(0.25f);
    EXPECT_FALSE(m_kView.GetScene().IsFieldReady());
    EXPECT_EQ(m_kView.m_pkSetCamera, nullptr);
    EXPECT_EQ(m_kView.m_fFadeIn, 0.0f) << "the picture never fades in";
    EXPECT_EQ(m_kView.m_fTime, 0.0f);
}

TEST_F(KvUnionViewTest, TheGradientIsDrawnBehindTheSet)
{
    ASSERT_TRUE(m_kView.Initialize());
    NiScreenElements* pkQuad = m_kView.GetBackground();
    ASSERT_NE(pkQuad, nullptr);
    NiScreenElementsData* pkData = pkQuad->GetScreenElementsData();
    const NiColorA* pkColors = pkData->GetColors();
    ASSERT_NE(pkColors, nullptr);
    // corners in vertex order: top left, bottom left, bottom right, top right
    EXPECT_EQ(pkColors[0], NiColorA(0.0f, 0.0376471f, 0.1631373f, 1.0f));
    EXPECT_EQ(pkColors[1], NiColorA(0.2164706f, 0.2698039f, 0.4454902f, 1.0f));
    // Equal colours along the bottom and along the top mean the gradient runs only vertically.
    EXPECT_EQ(pkColors[2], pkColors[1]);
    EXPECT_EQ(pkColors[3], pkColors[0]);
    // The cast keeps a null result null, so the checks below still catch a missing property.
    auto* pkVertexColor = static_cast<NiVertexColorProperty*>(pkQuad->GetPropertyOfType(NiProperty::VERTEX_COLOR));
    auto* pkDepth = static_cast<NiZBufferProperty*>(pkQuad->GetPropertyOfType(NiProperty::ZBUFFER));
    ASSERT_NE(pkVertexColor, nullptr);
    ASSERT_NE(pkDepth, nullptr);
    EXPECT_EQ(pkVertexColor->GetFlags(), 0x18);
    EXPECT_EQ(pkDepth->GetFlags(), 12);
    EXPECT_FALSE(m_kView.Initialize()); // once
}

// Uses the plain graphics fixture and creates no window, so Initialize finds no back buffer to
// size the view from.
class KvUnionViewWithoutRendererTest : public GraphicsTest
{
};

TEST_F(KvUnionViewWithoutRendererTest, NoBackBufferNoView)
{
    KvUnionView kView;
    EXPECT_FALSE(kView.Initialize());
    EXPECT_FALSE(kView.IsInitialized());
}

} // namespace
} // namespace talveri::test
