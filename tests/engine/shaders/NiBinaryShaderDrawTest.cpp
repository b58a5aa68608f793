// A binary shader drawn on the stand-in device: the library is loaded from an NSB file in a
// shader folder, a geometry takes the shader by name, and one frame shows what reached the
// device: the pass's programs found by bare file name, render states in Direct3D's numbering,
// stage textures and sampler values from the geometry's maps, the time the shader's time
// constant reads and the alpha property the shader's states ask for.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DShaderProgram.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBImplementation.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBTextureStage.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceTexture.h"
#include "platform/testing/d3dx9.h"
#include "tests/support/ScratchFolder.h"

namespace talveri::test {
namespace {

// The time constant is an HLSL variable like any other: the program reads it by name, placed
// in c4.
const char* const g_pcSkinHLSL = "float4x4 WorldViewProj;\nfloat4 time : register(c4);\n"
                                 "float4 Main(float4 p : POSITION) : POSITION\n"
                                 "{ return mul(p, WorldViewProj) + time * 0.0; }\n";
const char* const g_pcGlowAsm = "ps_2_0\nmov oC0, c0\n";

// NSB sampler numbers: one below Direct3D's D3DSAMPLERSTATETYPE.
constexpr uint32_t NSB_SAMP_ADDRESSU = D3DSAMP_ADDRESSU - 1;
constexpr uint32_t NSB_SAMP_ADDRESSV = D3DSAMP_ADDRESSV - 1;
constexpr uint32_t NSB_SAMP_MAGFILTER = D3DSAMP_MAGFILTER - 1;
constexpr uint32_t NSB_SAMP_MINFILTER = D3DSAMP_MINFILTER - 1;
constexpr uint32_t NSB_SAMP_MIPFILTER = D3DSAMP_MIPFILTER - 1;

// One implementation, one pass: an HLSL vertex program in a subfolder name, an assembled pixel
// program, blending states, the time constant, and two stages bound from the geometry's maps.
NSBShaderPtr MakeGlassShader()
{
    NSBShaderPtr spShader = new NSBShader;
    spShader->SetName("Glass");
    NSBPackingDef* pkDef = spShader->GetPackingDef("Position", true);
    pkDef->AddPackingEntry(0, 0, 0, 2, 0, 0, 0); // stream 0, v0: position, FLOAT3

    NSBImplementation* pkImplementation = spShader->GetImplementation("Main", true, 0);
    pkImplementation->SetPackingDef("Position");
    pkImplementation->GetRequirements()->SetVSVersion(0xFFFE0200);
    pkImplementation->GetRequirements()->SetPSVersion(0xFFFF0200);
    uint32_t uiValue = 0;
    const uint32_t uiSrcBlend = NSBRenderStateNumber("SRCBLEND");
    EXPECT_TRUE(NSBRenderStateValue(uiSrcBlend, "INVSRCALPHA", uiValue));
    pkImplementation->GetRenderStateGroup()->SetState(uiSrcBlend, uiValue, false, false);
    pkImplementation->GetRenderStateGroup()->SetState(NSBRenderStateNumber("ALPHABLENDENABLE"), 1, false, false);

    NSBPass* pkPass = pkImplementation->GetPass(0, true);
    pkPass->SetName("Pass0");
    pkPass->SetVertexProgramFileDX9("Shaders/Skin.hlsl");
    pkPass->SetVertexEntryPoint("Main");
    pkPass->SetVertexShaderTarget("vs_2_0");
    pkPass->SetPixelProgramFileDX9("Shaders/Glow");
    pkPass->GetVertexConstantMap()->AddEntry("time", 0x20000000, 0, 4, 1, nullptr, 0, 0, nullptr, false);
    // Stage 0: the base map (engine map 2), its texture-coordinate index taken from the map.
    NSBTextureStage* pkBase = pkPass->GetStage(0, true);
    pkBase->SetTextureFlags(NSBTextureStage::TEX_USEMAPINDEX | (2u << NSBTextureStage::TEX_MAP_SHIFT));
    for (uint32_t uiSampler : {NSB_SAMP_ADDRESSU, NSB_SAMP_ADDRESSV, NSB_SAMP_MAGFILTER, NSB_SAMP_MINFILTER,
                               NSB_SAMP_MIPFILTER})
        pkBase->GetSamplerGroup()->SetState(uiSampler, 0, false, true);
    // Stage 1: shader map 0; only its U address follows the map.
    NSBTextureStage* pkDetail = pkPass->GetStage(1, true);
    pkDetail->SetTextureFlags(2u << NSBTextureStage::TEX_SOURCE_SHIFT);
    pkDetail->GetSamplerGroup()->SetState(NSB_SAMP_ADDRESSU, 0, false, true);
    return spShader;
}

NiSourceTexturePtr MakeTexture(unsigned int uiSize)
{
    NiPixelDataPtr spImage = new NiPixelData(uiSize, uiSize, NiPixelLayout::A8R8G8B8, 1, 1);
    for (unsigned int i = 0; i < uiSize * uiSize * 4; ++i)
        spImage->GetPixels()[i] = static_cast<unsigned char>(i);
    return NiSourceTexture::CreateFromPixelData(spImage);
}

UINT TextureWidth(IDirect3DBaseTexture9* pkTexture)
{
    D3DSURFACE_DESC kDesc = {};
    if (!pkTexture || static_cast<IDirect3DTexture9*>(pkTexture)->GetLevelDesc(0, &kDesc) != D3D_OK)
        return 0;
    return kDesc.Width;
}

class NiBinaryShaderDrawTest : public DX9RendererFixture
{
protected:
    // The engine runs for these tests only, as the renderer's own tests run it.
    static void SetUpTestSuite() { NiEngineStartup(); }
    static void TearDownTestSuite() { NiEngineShutdown(); }

    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        plat::testing::d3dx9::Reset();
        ASSERT_NE(CreateWindowed(), nullptr);
        NiD3DShaderProgramFactory::CreateInstance();
        NiD3DProgramCreator::SetRenderer(m_spRenderer);
        ASSERT_NE(NiD3DShaderRegistry::GetD3DInstance(), nullptr);
    }
    void TearDown() override
    {
        if (m_spShape)
            m_spShape->SetShader(nullptr);
        m_spScene = nullptr;
        m_spCamera = nullptr;
        m_spShape = nullptr;
        if (NiD3DShaderRegistry* pkRegistry = NiD3DShaderRegistry::GetD3DInstance()) {
            pkRegistry->RemoveAllShaders();
            pkRegistry->RemoveAllLibraries();
        }
        NiD3DProgramCreator::SetRenderer(nullptr);
        NiD3DShaderProgramFactory::DestroyInstance();
        plat::testing::d3dx9::Reset();
        DX9RendererFixture::TearDown();
    }

    NiNodePtr m_spScene;
    NiRefHandle<NiCamera> m_spCamera;
    NiRefHandle<NiTriShape> m_spShape;
};

TEST_F(NiBinaryShaderDrawTest, OneFrameThroughALibraryShader)
{
    ScratchFolder kFolder;
    kFolder.Write("Skin.hlsl", g_pcSkinHLSL);
    kFolder.Write("Glow.psh", g_pcGlowAsm);
    ASSERT_TRUE(MakeGlassShader()->SaveBinary((kFolder / "Glass.NSB").c_str()));
    ASSERT_TRUE(NiD3DShaderProgramFactory::GetInstance()->AddProgramDirectory(kFolder.Path().c_str()));
    const std::string kDirectory = kFolder.Path() + "/";
    const char* apcDirectories[] = {kDirectory.c_str()};
    NiShaderLib* pkLibrary = nullptr;
    ASSERT_TRUE(NSBShaderLib_LoadShaderLibrary(m_spRenderer, 1, apcDirectories, false, &pkLibrary));
    NiD3DShaderRegistry::GetD3DInstance()->InsertLibrary(pkLibrary);

    // A triangle with a base map and a shader map of different sizes, clamps and filters.
    NiPoint3* pkVertices = NiAllocGeometryArray<NiPoint3>(3);
    pkVertices[0] = NiPoint3(0, 0, 5);
    pkVertices[1] = NiPoint3(1, 0, 5);
    pkVertices[2] = NiPoint3(0, 1, 5);
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t i = 0; i < 3; ++i)
        pusTriangles[i] = i;
    m_spShape = new NiTriShape(new NiTriShapeData(3, pkVertices, nullptr, nullptr, nullptr, 0,
                                                  NiGeometryData::NBT_METHOD_NONE, 1, pusTriangles));
    NiSourceTexturePtr spBase = MakeTexture(4);
    NiSourceTexturePtr spDetail = MakeTexture(8);
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetBaseMap(new NiTexturingProperty::Map(spBase, 1, NiTexturingProperty::CLAMP_S_WRAP_T,
                                                         NiTexturingProperty::FILTER_TRILERP));
    pkTexturing->SetShaderMap(0, new NiTexturingProperty::ShaderMap(spDetail, 0,
                                                                    NiTexturingProperty::WRAP_S_CLAMP_T,
                                                                    NiTexturingProperty::FILTER_NEAREST));
    m_spShape->AddProperty(pkTexturing);
    m_spScene = new NiNode;
    m_spScene->AttachChild(m_spShape);
    m_spCamera = new NiCamera;
    m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f, false));
    m_spScene->AttachChild(m_spCamera);

    ASSERT_TRUE(NiShaderRegistry::AttachShaderByName(m_spShape, "Glass", 0xFFFFFFFFu));
    auto* pkShader = NiDynamicCast<NiBinaryShader>(m_spShape->GetShader());
    ASSERT_NE(pkShader, nullptr);

    // The shader's blending state made the geometry an alpha property.
    auto* pkAlpha = static_cast<NiAlphaProperty*>(m_spShape->GetPropertyOfType(NiProperty::ALPHA));
    ASSERT_NE(pkAlpha, nullptr);
    EXPECT_TRUE(pkAlpha->GetFlags() & NiAlphaProperty::BLEND_MASK);

    m_spScene->UpdateProperties();
    m_spScene->UpdateEffects();
    m_spScene->Update(2.5f);

    // The pass's programs: named after the file as written, loaded from the bare file name.
    NiD3DRenderPass* pkPass = pkShader->GetPass(0);
    ASSERT_NE(pkPass, nullptr);
    NiD3DShaderProgram* pkVertex = pkPass->GetVertexShader();
    NiD3DShaderProgram* pkPixel = pkPass->GetPixelShader();
    ASSERT_NE(pkVertex, nullptr);
    ASSERT_NE(pkPixel, nullptr);
    EXPECT_STREQ(pkVertex->GetName(), "Shaders/Skin.hlsl##Main");
    EXPECT_STREQ(pkVertex->GetProgramFileName(), "Skin.hlsl");
    EXPECT_STREQ(pkPixel->GetName(), "Shaders/Glow");
    EXPECT_STREQ(pkPixel->GetProgramFileName(), "Glow.psh");

    sim::ClearLog();
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    NiSetCameraData(m_spRenderer, m_spCamera);
    const size_t stDraws = sim::Draws(Device()).size();
    m_spShape->RenderImmediate(m_spRenderer);
    const std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), stDraws + 1);
    const sim::DrawRecord& kDraw = kDraws.back();
    const sim::DeviceState kState = sim::State(Device());

    EXPECT_EQ(kDraw.vertexShader, static_cast<NiD3DVertexShader*>(pkVertex)->GetVertexShaderHandle());
    EXPECT_EQ(kDraw.pixelShader, static_cast<NiD3DPixelShader*>(pkPixel)->GetPixelShaderHandle());

    // INVSRCALPHA is 5 in the file and D3DBLEND_INVSRCALPHA (6) on the device.
    bool bSrcBlendSent = false;
    for (const sim::Call& kCall : sim::Calls(sim::Method::SetRenderState)) {
        if (kCall.args.size() >= 2 && kCall.args[0] == D3DRS_SRCBLEND)
            bSrcBlendSent = kCall.args[1] == 6;
    }
    EXPECT_TRUE(bSrcBlendSent);
    EXPECT_EQ(kState.renderStates[D3DRS_SRCBLEND], 6u);
    EXPECT_EQ(kState.renderStates[D3DRS_ALPHABLENDENABLE], 1u);

    // Stage 0 holds the base map's 4x4 texture, stage 1 the shader map's 8x8 one.
    EXPECT_EQ(TextureWidth(kDraw.textures[0]), 4u);
    EXPECT_EQ(TextureWidth(kDraw.textures[1]), 8u);
    // Sampler values from the maps: clamp S / wrap T, trilinear; wrap S, point.
    const auto& kBase = kState.samplerStates[sim::SamplerSlot(0)];
    EXPECT_EQ(kBase[D3DSAMP_ADDRESSU], static_cast<DWORD>(D3DTADDRESS_CLAMP));
    EXPECT_EQ(kBase[D3DSAMP_ADDRESSV], static_cast<DWORD>(D3DTADDRESS_WRAP));
    EXPECT_EQ(kBase[D3DSAMP_MINFILTER], static_cast<DWORD>(D3DTEXF_LINEAR));
    EXPECT_EQ(kBase[D3DSAMP_MAGFILTER], static_cast<DWORD>(D3DTEXF_LINEAR));
    EXPECT_EQ(kBase[D3DSAMP_MIPFILTER], static_cast<DWORD>(D3DTEXF_LINEAR));
    EXPECT_EQ(kState.samplerStates[sim::SamplerSlot(1)][D3DSAMP_ADDRESSU], static_cast<DWORD>(D3DTADDRESS_WRAP));

    // The time constant: the controller the shader added holds the last update's time, and the
    // vertex map sent it to the program's "time" variable, c4.
    auto* pkTime = NiDynamicCast<NiFloatExtraData>(m_spShape->GetExtraData(NiSharedString("WBT_UpdateTime")));
    ASSERT_NE(pkTime, nullptr);
    EXPECT_FLOAT_EQ(pkTime->GetValue(), 2.5f);
    EXPECT_NE(m_spShape->GetControllers(), nullptr);
    ASSERT_GE(kState.vertexFloats.size(), 20u);
    for (unsigned int i = 16; i < 20; ++i)
        EXPECT_FLOAT_EQ(kState.vertexFloats[i], 2.5f) << i;

    // Stage 0 takes the base map's coordinate set 1. With a vertex program Direct3D wants every
    // stage's index at its own number, so the device keeps 0; a pass without one reads set 1.
    unsigned int uiIndex = 0;
    bool bSave = false;
    ASSERT_NE(pkPass->GetStage(0), nullptr);
    ASSERT_TRUE(pkPass->GetStage(0)->GetStageStateGroup()->GetStageState(D3DTSS_TEXCOORDINDEX, uiIndex, bSave));
    EXPECT_EQ(uiIndex, 1u);
    EXPECT_EQ(kState.stageStates[0][D3DTSS_TEXCOORDINDEX], 0u);
    NiD3DShaderProgramPtr spVertex = pkVertex;
    pkPass->SetVertexShader(nullptr);
    m_spShape->RenderImmediate(m_spRenderer);
    ASSERT_EQ(sim::Draws(Device()).size(), stDraws + 2);
    EXPECT_EQ(sim::Draws(Device()).back().vertexShader, nullptr);
    EXPECT_EQ(sim::State(Device()).stageStates[0][D3DTSS_TEXCOORDINDEX], 1u);
    pkPass->SetVertexShader(spVertex);

    ASSERT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_spRenderer->EndFrame());
}

} // namespace
} // namespace talveri::test
