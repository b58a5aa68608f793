// The world frame on the Direct3D 9 stand-in: the capability tiers of shadows, glow and lens
// flare, the order of a frame's passes, the post-pass constants, the screen quad's brightness,
// the model accumulator's sorting, lights and shadow map, the lens flare's occlusion answers,
// and an allocation failure inside the frame.

#include "client/app/ExtendedLighting.h"
#include "client/app/TextureLodBias.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/system/NiVisibleArray.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include "platform/testing/files.h"

#include <cmath>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

// A model of the test: a node holding shapes.
class TestModel : public KvCharacterBase
{
public:
    TestModel() : m_spRoot(new NiNode) { SetFlags(FLAG_ENABLED); }
    NiNode* GetRootNode() const override { return m_spRoot; }
    void Update(float fTime, NiCamera*, bool) override { m_spRoot->Update(fTime); }
    void OnDraw(void*, void*) override { ++m_iLateDraws; }
    NiNodePtr m_spRoot;
    int m_iLateDraws = 0;
};

// A shape whose draw first arms an allocation failure and allocates: a failure raised from
// inside whatever step draws it.
class FailingShape : public NiTriShape
{
public:
    explicit FailingShape(NiTriShapeData* pkData) : NiTriShape(pkData) {}
    void RenderImmediate(NiRenderer* pkRenderer) override
    {
        if (m_bArmed) {
            m_bArmed = false;
            NiMemorySetFailAfter(0);
            NiNodePtr spNode = new NiNode;
        }
        NiTriShape::RenderImmediate(pkRenderer);
    }
    bool m_bArmed = false;
};

// A shape with the shader, material, alpha and z-buffer state and "ModelColor" given.
NiTriShape* Decorate(NiTriShape* pkShape, const char* pcShader, unsigned int uiImpl, bool bBlend, float fShine,
                     float fMaterialAlpha, float fColorAlpha, bool bModelColor, bool bZWrite = true)
{
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(bBlend);
    pkShape->AddProperty(pkAlpha);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetShineness(fShine);
    pkMaterial->SetAlpha(fMaterialAlpha);
    pkShape->AddProperty(pkMaterial);
    auto* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetZBufferWrite(bZWrite);
    pkShape->AddProperty(pkZBuffer);
    pkShape->AddProperty(new NiTexturingProperty);
    if (bModelColor)
        pkShape->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1, 1, 1, fColorAlpha)));
    if (pcShader)
        NiShaderRegistry::AttachShaderByName(pkShape, pcShader, uiImpl);
    pkShape->Update(0.0f);
    pkShape->RefreshPropertyState();
    return pkShape;
}

KvWorldRenderer::InitParams ZoneParams(uint32_t uiShadowSize = 0)
{
    return KvWorldRenderer::InitParams{1, 0, 0, false, false, 128, true, true, false, false, uiShadowSize};
}

class KvWorldFrameTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(1024, 768), nullptr);
        m_pkShaders = new TestShaderLibrary;
        SetWorldOptions(true, true, true, false);
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 1000.0f, false));
        m_spCamera->Update(0.0f);
    }
    void TearDown() override
    {
        m_spCamera = nullptr;
        delete m_pkShaders;
        GetInsideOptions().Clear();
        SetExtendedLighting(false);
        NiMemorySetFailAfter(-1);
        // The renderer keeps the last drawn property state; its materials' device records must
        // go while the renderer is there to free them.
        m_spRenderer->SetPropertyState(nullptr);
        NiRenderer::PurgeMaterial(NiMaterialProperty::GetDefaultMaterial());
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }
    // Restarts on another machine with a window of the width given.
    void Restart(const sim::MachineProfile& kProfile, unsigned int uiWidth)
    {
        delete m_pkShaders;
        m_pkShaders = nullptr;
        StartMachine(kProfile);
        ASSERT_NE(CreateWindowed(uiWidth, 768), nullptr);
        m_pkShaders = new TestShaderLibrary;
    }
    void Frame(KvWorldRenderer& kScene, bool bSky, float fTime = 1.0f)
    {
        const NiColorA kClear(0.1f, 0.2f, 0.3f, 0.0f);
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        kScene.Update(m_spCamera, fTime);
        kScene.Render(KvWorldRenderer::RenderParams{m_spCamera, fTime, &kClear, bSky, 0.0f, false});
        ASSERT_TRUE(m_spRenderer->EndFrame());
        ASSERT_TRUE(m_spRenderer->PresentFrame());
    }

    TestShaderLibrary* m_pkShaders = nullptr;
    NiRefHandle<NiCamera> m_spCamera;
};

TEST_F(KvWorldFrameTest, ShadowsGlowAndLensFlareFollowTheDevice)
{
    sim::MachineProfile kNoQueries = sim::ShaderModel2();
    kNoQueries.queryTypes = {D3DQUERYTYPE_EVENT};
    struct Case
    {
        const char* pcName;
        sim::MachineProfile kProfile;
        unsigned int uiWidth;
        bool bShadows;
        unsigned int uiShadowSize;
        bool bGlow;
        bool bFlare;
    };
    const Case akCases[] = {
        // Twice the back buffer's width, capped at 2048.
        {"sm2 1024", sim::ShaderModel2(), 1024, true, 2048, true, true},
        {"sm2 1280", sim::ShaderModel2(), 1280, true, 2048, true, true},
        // Without shader model 2 nothing of the three.
        {"sm1", sim::ShaderModel1(), 1024, false, 0, false, false},
        // Occlusion queries refused: glow without lens flare.
        {"no queries", kNoQueries, 1024, true, 2048, true, false},
    };
    for (const Case& kCase : akCases) {
        Restart(kCase.kProfile, kCase.uiWidth);
        KvWorldRenderer kScene;
        ASSERT_TRUE(kScene.Initialize(ZoneParams())) << kCase.pcName;
        EXPECT_FALSE(kScene.Initialize(ZoneParams())) << kCase.pcName;
        EXPECT_EQ(kScene.EnableShadows(0, 3.5f), kCase.bShadows) << kCase.pcName;
        EXPECT_EQ(kScene.IsGlowOn(), kCase.bGlow) << kCase.pcName;
        EXPECT_EQ(kScene.IsLensFlareOn(), kCase.bFlare) << kCase.pcName;
        EXPECT_EQ(kScene.GetTargetWidth(), kCase.uiWidth);
        if (kCase.bShadows) {
            ASSERT_NE(kScene.GetShadowMap().GetTexture(), nullptr);
            EXPECT_EQ(kScene.GetShadowMap().GetTexture()->GetWidth(), kCase.uiShadowSize) << kCase.pcName;
            EXPECT_EQ(kScene.GetAccumulator()->GetShadowTexture(), kScene.GetShadowMap().GetTexture());
            // A second call while on changes nothing.
            NiTexture* pkMap = kScene.GetShadowMap().GetTexture();
            EXPECT_TRUE(kScene.EnableShadows(512, 1.0f));
            EXPECT_EQ(kScene.GetShadowMap().GetTexture(), pkMap);
            kScene.DisableShadows();
            EXPECT_FALSE(kScene.AreShadowsOn());
            ASSERT_NE(kScene.GetAccumulator()->GetShadowTexture(), nullptr);
            EXPECT_EQ(kScene.GetAccumulator()->GetShadowTexture()->GetWidth(), 1u);
        }
        if (kCase.bGlow) {
            // Half-size textures; origins from the full size, divisors half the width.
            EXPECT_EQ(kScene.GetGlow().GetTextureA()->GetWidth(), kCase.uiWidth / 2);
            EXPECT_EQ(kScene.GetGlow().GetTextureA()->GetHeight(), 384u);
            EXPECT_FLOAT_EQ(kScene.GetGlow().GetKernel().m_fOriginU, 1.0f / kCase.uiWidth);
            EXPECT_FLOAT_EQ(kScene.GetGlow().GetKernel().m_fOriginV, 1.0f / 768.0f);
            EXPECT_FLOAT_EQ(kScene.GetGlow().GetKernel().m_fSizeV, kCase.uiWidth * 0.5f);
            EXPECT_FALSE(kScene.GetGlow().IsEnabled());
            EXPECT_LE(kScene.GetGlow().GetHorizontalWeights().size(), 16u);
            EXPECT_EQ(kScene.GetGlow().GetHorizontalWeights().size() % 2, 0u);
        }
        kScene.SetDrawDistanceScale(0.05f);
        EXPECT_FLOAT_EQ(kScene.GetDrawDistanceScale(), 0.1f);
        EXPECT_FLOAT_EQ(kScene.GetFog().GetScale(), 0.1f);
    }
}

TEST_F(KvWorldFrameTest, ScreenBrightTakesLevelFromVertexColourAndGammaFromMaterial)
{
    KvWorldRenderer kScene;
    EXPECT_EQ(kScene.DrawScreenBright(1.0f, 0, 0, 1, 1), 0);
    ASSERT_TRUE(kScene.Initialize(ZoneParams()));
    struct Case
    {
        float fLevel;
        float fGamma;
        float fColour;
        float fGrey;
    };
    const Case akCases[] = {{1.5f, 2.5f, 1.0f, 1.0f}, {0.5f, 0.25f, 0.5f, 0.125f}, {-1.0f, -2.0f, 0.0f, 0.0f}};
    for (const Case& kCase : akCases) {
        kScene.SetGammaScale(kCase.fGamma);
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
        kScene.DrawScreenBright(kCase.fLevel, 0.25f, 0.0f, 0.5f, 1.0f);
        m_spRenderer->EndUsingRenderTargetGroup();
        m_spRenderer->EndFrame();
        m_spRenderer->PresentFrame();
        NiColorA kColour;
        kScene.GetSceneQuad()->GetScreenElementsData()->GetColor(0, 0, kColour);
        EXPECT_FLOAT_EQ(kColour.r, kCase.fColour) << kCase.fLevel;
        EXPECT_FLOAT_EQ(kColour.a, 1.0f);
        auto* pkMaterial =
            static_cast<NiMaterialProperty*>(kScene.GetSceneQuad()->GetPropertyOfType(NiProperty::MATERIAL));
        EXPECT_FLOAT_EQ(pkMaterial->GetDiffuseColor().g, kCase.fGrey) << kCase.fGamma;
        float fL, fT, fW, fH;
        kScene.GetSceneQuad()->GetScreenElementsData()->GetRectangle(0, fL, fT, fW, fH);
        EXPECT_FLOAT_EQ(fL, 0.25f);
        EXPECT_FLOAT_EQ(fW, 0.5f);
    }
    // The quad uses the brightness shader.
    EXPECT_STREQ(kScene.GetSceneQuad()->GetShader()->GetName().c_str(), "ZEV_ScreenBright");
}

TEST_F(KvWorldFrameTest, ScreenBrightTakesEachFramesRectangleAndItsBound)
{
    KvWorldRenderer kScene;
    ASSERT_TRUE(kScene.Initialize(ZoneParams()));
    struct Case
    {
        float fLeft, fTop, fWidth, fHeight;
    };
    // The same rectangle twice, then others; the bound's centre is the rectangle's middle.
    const Case akCases[] = {{0.25f, 0.0f, 0.5f, 1.0f}, {0.25f, 0.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 0.5f, 0.5f},
                            {0.0f, 0.0f, 1.0f, 1.0f}};
    for (const Case& kCase : akCases) {
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
        kScene.DrawScreenBright(0.5f, kCase.fLeft, kCase.fTop, kCase.fWidth, kCase.fHeight);
        m_spRenderer->EndUsingRenderTargetGroup();
        m_spRenderer->EndFrame();
        m_spRenderer->PresentFrame();
        NiScreenElementsData* pkData = kScene.GetSceneQuad()->GetScreenElementsData();
        NiPoint2 kTopLeft, kBottomRight;
        ASSERT_TRUE(pkData->GetVertex(0, 0, kTopLeft));
        ASSERT_TRUE(pkData->GetVertex(0, 2, kBottomRight));
        EXPECT_FLOAT_EQ(kTopLeft.x, kCase.fLeft);
        EXPECT_FLOAT_EQ(kTopLeft.y, kCase.fTop);
        EXPECT_FLOAT_EQ(kBottomRight.x, kCase.fLeft + kCase.fWidth);
        EXPECT_FLOAT_EQ(kBottomRight.y, kCase.fTop + kCase.fHeight);
        EXPECT_FLOAT_EQ(pkData->GetBound().m_kCenter.x, kCase.fLeft + kCase.fWidth / 2);
        EXPECT_FLOAT_EQ(pkData->GetBound().m_kCenter.y, kCase.fTop + kCase.fHeight / 2);
    }
}

TEST_F(KvWorldFrameTest, FrameRunsItsPassesInOrder)
{
    KvWorldRenderer kScene;
    ASSERT_TRUE(kScene.Initialize(ZoneParams(1024)));
    ASSERT_TRUE(kScene.AreShadowsOn());
    kScene.GetGlow().Enable();
    kScene.GetFog().SetEnabled(true);
    TestModel kModel;
    kModel.SetFlags(KvShadowMap::FLAG_SHADOW_CASTER);
    kModel.m_spRoot->AttachChild(Decorate(MakeSquare(NiPoint3(50, 0, 0)), "ZEV_BlenderS", 3, false, 4.0f, 1.0f, 1.0f,
                                          true));
    kModel.m_spRoot->Update(0.0f);
    ASSERT_TRUE(kScene.AddModel(&kModel, nullptr, false, 2));
    // Two sky layers with a model each, through the cache from files the test wrote.
    NiNodePtr spSky = new NiNode;
    spSky->AttachChild(Decorate(MakeSquare(NiPoint3(50, 0, 0)), "ZEV_Sky", 0, false, 4.0f, 1.0f, 1.0f, true));
    ASSERT_TRUE(SaveNif("tenkyu.nif", {spSky}));
    ASSERT_TRUE(SaveNif("star.nif", {spSky}));
    KvSkyLayerSet& kSky = kScene.GetSkyLayerSet();
    ASSERT_TRUE(kSky.LoadLayerModel(Path("tenkyu.nif").c_str(), 0, false));
    ASSERT_TRUE(kSky.LoadLayerModel(Path("star.nif").c_str(), 1, false));
    ASSERT_TRUE(kSky.SetLayerModel("tenkyu", 0, 0.0f));
    ASSERT_TRUE(kSky.SetLayerModel("star", 1, 0.0f));

    sim::ClearLog();
    Frame(kScene, true);
    // The clears of the frame, in order, by their flags.
    std::vector<uint64_t> kClears;
    for (const sim::Call& kCall : sim::Calls(sim::Method::Clear))
        kClears.push_back(kCall.args[2]);
    const uint64_t T = D3DCLEAR_TARGET, Z = D3DCLEAR_ZBUFFER, S = D3DCLEAR_STENCIL;
    const std::vector<uint64_t> kExpected = {
        T,         // the shadow map (a colour target without a depth buffer of its own)
        T | Z | S, // the sky dome's fog map target
        T | Z | S, // the scene target
        Z,         // a fresh depth buffer after the dome layer
        Z,         // and after the star layer
        T | Z | S, // glow: extract into A
        T | Z | S, // copy into B
        T | Z | S, // horizontal blur into C
        T | Z | S, // vertical blur into A
    };
    EXPECT_EQ(kClears, kExpected);
    EXPECT_EQ(kScene.GetDrawnCount(), 3u);
    EXPECT_EQ(kModel.m_iLateDraws, 1);

    // The shadow constants: the depth scale and offset of near 30000 and far 50000.
    std::vector<float> kDepth = TestShaderLibrary::Global("ZEV_DepthValue");
    ASSERT_EQ(kDepth.size(), 4u);
    EXPECT_NEAR(kDepth[0], 0.00006f, 1e-9f);
    EXPECT_NEAR(kDepth[1], -1.125f, 1e-6f);
    EXPECT_EQ(kDepth[2], 30000.0f);
    EXPECT_EQ(TestShaderLibrary::Global("ZEV_ShadowWVP").size(), 16u);
    EXPECT_NEAR(TestShaderLibrary::Global("ZEV_FogValue")[1], -1.0f / 30000.0f, 1e-9f);
    EXPECT_TRUE(kScene.GetShadowMap().GetFocus() == NiPoint3(2000.0f, 0.0f, 0.0f));
    // The grey-scale constants the zone starts with, and the last blur group's taps.
    EXPECT_EQ(TestShaderLibrary::Global("ZEV_GlayScale_Coefficient"), (std::vector<float>{1, 1, 1, 0}));
    EXPECT_EQ(TestShaderLibrary::Global("ZEV_GlayScale_Coefficient_Under"), (std::vector<float>{0, 0, 0, 0}));
    const auto& kWeights = kScene.GetGlow().GetVerticalWeights();
    ASSERT_FALSE(kWeights.empty());
    const size_t stLast = (kWeights.size() - 1) / 8 * 8;
    EXPECT_EQ(TestShaderLibrary::Global("ZEV_Glow_Weight1")[0], kWeights[stLast].m_afValue[0]);

    // The fade is drawn only in the glow branch: its material takes the fade alpha there.
    struct FadeCase
    {
        bool bGlow;
        float fFade;
        float fMaterialAlpha;
    };
    const FadeCase akFades[] = {{false, 0.25f, 0.5f}, {true, 0.25f, 0.25f}, {true, 1.0f, 0.25f}};
    float fTime = 2.0f;
    for (const FadeCase& kCase : akFades) {
        GetInsideOptions().SetBool("Glow", kCase.bGlow);
        kScene.SetFadeAlpha(kCase.fFade);
        Frame(kScene, true, fTime += 1.0f);
        auto* pkMaterial =
            static_cast<NiMaterialProperty*>(kScene.GetFadeQuad()->GetPropertyOfType(NiProperty::MATERIAL));
        EXPECT_EQ(pkMaterial->GetAlpha(), kCase.fMaterialAlpha) << kCase.bGlow << " " << kCase.fFade;
    }
    // Without the sky flag: no sky layer, fog map or lens flare, the models still drawn.
    sim::ClearLog();
    Frame(kScene, false, 10.0f);
    EXPECT_EQ(kScene.GetDrawnCount(), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateQuery), 0u);
    // "DrawSky" off: only the dome layer of the sky.
    GetInsideOptions().SetBool("DrawSky", false);
    Frame(kScene, true, 11.0f);
    EXPECT_EQ(kScene.GetDrawnCount(), 2u);
    EXPECT_EQ(kSky.DrawLayer(m_spCamera, 1), 0u);
    kScene.RemoveModel(&kModel);
}

TEST_F(KvWorldFrameTest, FogMapBlendsShowAsVertexAlphaAndRefusesNonArchiveFiles)
{
    NiSourceTexture::SetUsePreloading(true);
    m_kFolder.Write("a.dds", SmallDds());
    m_kFolder.Write("b.dds", SmallDds());
    m_kFolder.Write("c.dds", SmallDds());
    plat::testing::OverrideFileAttributes(Path("c.dds").c_str(), 0, FILE_ATTRIBUTE_ARCHIVE);
    KvFogMap kMap;
    // Before any element the output is cleared every frame.
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    EXPECT_TRUE(kMap.Update(10.0f));
    ASSERT_NE(kMap.GetOutputTexture(), nullptr);
    EXPECT_EQ(kMap.GetOutputTexture()->GetWidth(), 64u);
    EXPECT_EQ(kMap.GetOutputTexture()->GetHeight(), 256u);
    EXPECT_TRUE(kMap.AddTexture(Path("a.dds").c_str(), true));
    EXPECT_TRUE(kMap.AddTexture(Path("b.dds").c_str(), false));
    // A file without the archive attribute, a missing file and a folder are refused.
    EXPECT_FALSE(kMap.AddTexture(Path("c.dds").c_str(), false));
    EXPECT_FALSE(kMap.AddTexture(Path("none.dds").c_str(), false));
    EXPECT_FALSE(kMap.AddTexture(m_kFolder.Path().c_str(), false));
    EXPECT_EQ(kMap.GetElements().size(), 2u);
    EXPECT_EQ(kMap.GetCurrentName(), "a");
    EXPECT_FALSE(kMap.SetElement("zzz", 2.0f));
    EXPECT_TRUE(kMap.SetElement("b", 2.0f));
    struct Case
    {
        float fTime;
        float fAlpha;
        bool bBlending;
        const char* pcCurrent;
    };
    const Case akCases[] = {{11.0f, 0.5f, true, "a"}, {12.0f, 0.5f, false, "b"}, {13.0f, 0.5f, false, "b"}};
    for (const Case& kCase : akCases) {
        EXPECT_TRUE(kMap.Update(kCase.fTime));
        NiColorA kColour;
        kMap.GetBlendQuad()->GetScreenElementsData()->GetColor(0, 0, kColour);
        EXPECT_FLOAT_EQ(kColour.a, kCase.fAlpha) << kCase.fTime;
        EXPECT_EQ(kMap.IsBlending(), kCase.bBlending) << kCase.fTime;
        EXPECT_EQ(kMap.GetCurrentName(), kCase.pcCurrent) << kCase.fTime;
    }
    EXPECT_STREQ(kMap.GetBlendQuad()->GetShader()->GetName().c_str(), "ZEV_Fogmap");
    m_spRenderer->EndFrame();
    m_spRenderer->PresentFrame();
}

TEST_F(KvWorldFrameTest, AllocationFailureInTheAccumulatorsFinishNamesStep29)
{
    KvWorldRenderer kScene;
    ASSERT_TRUE(kScene.Initialize(ZoneParams()));
    TestModel kModel;
    NiTriShape* pkSquare = MakeSquare(NiPoint3(50, 0, 0));
    auto* pkShape = new FailingShape(static_cast<NiTriShapeData*>(pkSquare->GetModelData()));
    NiTriShapePtr spDrop = pkSquare;
    kModel.m_spRoot->AttachChild(Decorate(pkShape, nullptr, 0, false, 4.0f, 1.0f, 1.0f, false));
    kModel.m_spRoot->Update(0.0f);
    ASSERT_TRUE(kScene.AddModel(&kModel, nullptr, false, 2));
    pkShape->m_bArmed = true;
    const NiColorA kClear(0, 0, 0, 0);
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    kScene.Update(m_spCamera, 1.0f);
    std::string kText;
    try {
        kScene.Render(KvWorldRenderer::RenderParams{m_spCamera, 1.0f, &kClear, false, 0.0f, false});
    } catch (const std::bad_alloc& kFailure) {
        kText = kFailure.what();
    }
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(kText, "Drt[29]");
    m_spRenderer->SetSorter(nullptr);
    if (m_spRenderer->IsRenderTargetGroupActive())
        m_spRenderer->EndUsingRenderTargetGroup();
    m_spRenderer->EndFrame();
    kScene.RemoveModel(&kModel);
}

} // namespace
} // namespace talveri::test
