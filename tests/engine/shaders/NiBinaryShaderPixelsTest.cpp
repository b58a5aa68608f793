// A material through a binary shader draws the same pixels as the same look through the fixed pipeline: the NSF
// source is compiled by the library's parser into an NSB file, its assembly programs are assembled by D3DX, and
// the stand-in device runs them.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DProgramCreator.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/system/NiEngine.h"
#include "platform/testing/d3dx9.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SkinnedQuad.h"

#include <cstring>
#include <filesystem>

namespace talveri::test {
namespace {

// The emissive colour as the vertex colour, the position through the transposed world-view-projection.
const char* const g_pcFlatNSF = R"(
NSFShader Flat
{
    "The material's emissive colour, unlit"
    PACKINGDEF Position
    {
        PDP_POSITION 0 PDT_FLOAT3
    }
    IMPLEMENTATION Main
    {
        "Vertex and pixel programs 2.0"
        PACKINGDEF Position
        REQUIREMENTS
        {
            VSVERSION = v2.0
            PSVERSION = v2.0
        }
        VS_CONSTANTMAP
        {
            CM_DEFINED WorldViewProjTranspose 0 0
            CM_DEFINED MaterialEmissive 4 0
        }
        PASS Single
        {
            VSPROGRAM Flat.vsh
            PSPROGRAM Flat.psh
        }
    }
}
)";
// Two bones a vertex: each bone's three rows (skin to world, a row a register) from c10, blended by the weights,
// then through the transposed view-projection.
const char* const g_pcSkinnedNSF = R"(
NSFShader Skinned
{
    "A palette of bones blended in the vertex program"
    PACKINGDEF Skin
    {
        PDP_POSITION 0 PDT_FLOAT3
        PDP_BLENDWEIGHTS 1 PDT_FLOAT3
        PDP_BLENDINDICES 2 PDT_UBYTE4
        PDP_NORMAL 3 PDT_FLOAT3
    }
    IMPLEMENTATION Main
    {
        "Vertex and pixel programs 2.0"
        PACKINGDEF Skin
        REQUIREMENTS
        {
            VSVERSION = v2.0
            PSVERSION = v2.0
            BONESPERPARTITION = 20
        }
        VS_CONSTANTMAP
        {
            CM_DEFINED ViewProjTranspose 0 0
            CM_DEFINED MaterialEmissive 4 0
            CM_DEFINED SkinBoneMatrix3 10 0 20
        }
        PASS Single
        {
            VSPROGRAM Skin.vsh
            PSPROGRAM Flat.psh
        }
    }
}
)";
const char* const g_pcSkinVertex = R"(vs_2_0
def c9, 3.0, 1.0, 0.0, 0.0
dcl_position v0
dcl_blendweight v1
dcl_blendindices v2
mul r0.xy, v2.xy, c9.x
mova a0.x, r0.x
dp4 r1.x, v0, c10[a0.x]
dp4 r1.y, v0, c11[a0.x]
dp4 r1.z, v0, c12[a0.x]
mova a0.x, r0.y
dp4 r2.x, v0, c10[a0.x]
dp4 r2.y, v0, c11[a0.x]
dp4 r2.z, v0, c12[a0.x]
mul r1.xyz, r1, v1.x
mad r1.xyz, r2, v1.y, r1
mov r1.w, c9.y
m4x4 oPos, r1, c0
mov oD0, c4
)";
const char* const g_pcFlatVertex = "vs_2_0\ndcl_position v0\nm4x4 oPos, v0, c0\nmov oD0, c4\n";
const char* const g_pcFlatPixel = "ps_2_0\ndcl v0\nmov oC0, v0\n";

class NiBinaryShaderPixelsTest : public DX9RendererFixture
{
protected:
    static void SetUpTestSuite() { NiEngineStartup(); }
    static void TearDownTestSuite() { NiEngineShutdown(); }

    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        plat::testing::d3dx9::Reset();
        ASSERT_NE(CreateWindowed(64, 64), nullptr);
        m_spRenderer->SetBackgroundColor(NiColor(0.0f, 0.0f, 0.0f));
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

    // A frame of the shape; with bDefaultFirst the shape is drawn through the default shader first, in the same
    // frame.
    sim::Image Frame(bool bDefaultFirst = false)
    {
        EXPECT_TRUE(m_spRenderer->BeginFrame());
        EXPECT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
        NiSetCameraData(m_spRenderer, m_spCamera);
        if (bDefaultFirst) {
            NiShaderPtr spShader = m_spShape->GetShader();
            m_spShape->SetShader(nullptr);
            m_spShape->RenderImmediate(m_spRenderer);
            m_spShape->SetShader(spShader);
        }
        m_spShape->RenderImmediate(m_spRenderer);
        EXPECT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
        EXPECT_TRUE(m_spRenderer->EndFrame());
        EXPECT_TRUE(m_spRenderer->PresentFrame());
        return sim::PresentedImage(Device());
    }

    // Compiles the NSF files of the folder into NSB files and loads them as the registry's library.
    void LoadLibrary(const ScratchFolder& kFolder, unsigned int uiShaders)
    {
        const std::string kDirectory = kFolder.Path() + "/";
        ASSERT_EQ(NSBShaderLib_RunShaderParser(kDirectory.c_str(), false), uiShaders);
        ASSERT_TRUE(NiD3DShaderProgramFactory::GetInstance()->AddProgramDirectory(kFolder.Path().c_str()));
        const char* apcDirectories[] = {kDirectory.c_str()};
        NiShaderLib* pkLibrary = nullptr;
        ASSERT_TRUE(NSBShaderLib_LoadShaderLibrary(m_spRenderer, 1, apcDirectories, false, &pkLibrary));
        NiD3DShaderRegistry::GetD3DInstance()->InsertLibrary(pkLibrary);
    }

    NiNodePtr m_spScene;
    NiRefHandle<NiCamera> m_spCamera;
    NiRefHandle<NiTriShape> m_spShape;
};

TEST_F(NiBinaryShaderPixelsTest, AShadedMaterialDrawsTheFixedPipelinesPixels)
{
    ScratchFolder kFolder;
    kFolder.Write("Flat.nsf", g_pcFlatNSF);
    kFolder.Write("Flat.vsh", g_pcFlatVertex);
    kFolder.Write("Flat.psh", g_pcFlatPixel);
    ASSERT_NO_FATAL_FAILURE(LoadLibrary(kFolder, 1));

    // A triangle facing the camera (which looks along +x, y up, z to the right) with an emissive material.
    NiPoint3* pkVertices = NiAllocGeometryArray<NiPoint3>(3);
    pkVertices[0] = NiPoint3(5, 1.5f, -1.5f);
    pkVertices[1] = NiPoint3(5, -1.5f, -1.5f);
    pkVertices[2] = NiPoint3(5, -1.5f, 2.0f);
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t i = 0; i < 3; ++i)
        pusTriangles[i] = i;
    m_spShape = new NiTriShape(new NiTriShapeData(3, pkVertices, nullptr, nullptr, nullptr, 0,
                                                  NiGeometryData::NBT_METHOD_NONE, 1, pusTriangles));
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetDiffuseColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetEmittance(NiColor(0.25f, 0.5f, 0.75f));
    m_spShape->AddProperty(pkMaterial);
    m_spScene = new NiNode;
    m_spScene->AttachChild(m_spShape);
    m_spCamera = new NiCamera;
    m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f, false));
    m_spScene->AttachChild(m_spCamera);
    m_spScene->UpdateProperties();
    m_spScene->UpdateEffects();
    m_spScene->Update(0.0f);

    const sim::Image kFixed = Frame();
    ASSERT_TRUE(NiShaderRegistry::AttachShaderByName(m_spShape, "Flat", 0xFFFFFFFFu));
    ASSERT_NE(NiDynamicCast<NiBinaryShader>(m_spShape->GetShader()), nullptr);
    m_spScene->UpdateProperties();
    const sim::Image kShaded = Frame();
    EXPECT_NE(sim::Draws(Device()).back().vertexShader, nullptr);

    ASSERT_EQ(kFixed.width, 64u);
    ASSERT_EQ(kShaded.width, 64u);
    ASSERT_EQ(kFixed.height, kShaded.height);
    size_t uiCovered = 0, uiDiffering = 0;
    for (unsigned int y = 0; y < kFixed.height; ++y)
        for (unsigned int x = 0; x < kFixed.width; ++x) {
            uint32_t uiFixed, uiShaded;
            memcpy(&uiFixed, kFixed.bytes.data() + static_cast<size_t>(y) * kFixed.pitch + 4 * x, 4);
            memcpy(&uiShaded, kShaded.bytes.data() + static_cast<size_t>(y) * kShaded.pitch + 4 * x, 4);
            uiFixed &= 0xFFFFFFu;
            uiShaded &= 0xFFFFFFu;
            uiCovered += uiFixed != 0;
            uiDiffering += uiFixed != uiShaded;
        }
    // The triangle covers a good part of the frame, in the emissive colour, and the shader draws every pixel alike.
    EXPECT_GT(uiCovered, 500u);
    uint32_t uiCentre;
    memcpy(&uiCentre, kFixed.bytes.data() + static_cast<size_t>(40) * kFixed.pitch + 4 * 24, 4);
    EXPECT_EQ(uiCentre & 0xFFFFFFu, 0x4080BFu);
    EXPECT_EQ(uiDiffering, 0u);
}

// A skinned quad through a binary shader whose vertex program blends the bone palette the renderer sends
// (SkinBoneMatrix3): at rest, and with bone 1 moved 2 to the right, which takes the quad's right edge, half bone
// 1's, 1 to the right. The pictures are the ones the fixed pipeline's blending gives. The quad was drawn through the
// default shader in an earlier frame (its streams packed for that layout), and in the second frame it is drawn so
// again before the shader's draw (its palette made in that layout): the shader's draws get their own.
TEST_F(NiBinaryShaderPixelsTest, ASkinnedMeshFollowsItsBonesThroughTheSkinningProgram)
{
    ScratchFolder kFolder;
    kFolder.Write("Skinned.nsf", g_pcSkinnedNSF);
    kFolder.Write("Skin.vsh", g_pcSkinVertex);
    kFolder.Write("Flat.psh", g_pcFlatPixel);
    ASSERT_NO_FATAL_FAILURE(LoadLibrary(kFolder, 1));
    FacingSkinnedQuad kQuad;
    m_spScene = kQuad.spRoot;
    m_spCamera = kQuad.spCamera;
    m_spShape = kQuad.spShape;
    Frame();
    ASSERT_TRUE(NiShaderRegistry::AttachShaderByName(kQuad.spShape, "Skinned", 0xFFFFFFFFu));
    ASSERT_NE(NiDynamicCast<NiBinaryShader>(kQuad.spShape->GetShader()), nullptr);
    kQuad.spRoot->UpdateProperties();
    struct Case
    {
        float move;        // bone 1's translation along z
        float right;       // where the quad's right edge then is, in z
        bool defaultFirst; // drawn through the default shader first in the same frame
    };
    const Case akCases[] = {{0.0f, 1.0f, false}, {2.0f, 2.0f, true}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.move);
        kQuad.kBones[1]->SetTranslate(0.0f, 0.0f, kCase.move);
        kQuad.spRoot->Update(0.0f);
        const sim::Image kShown = Frame(kCase.defaultFirst);
        const sim::DrawRecord kDraw = sim::Draws(Device()).back();
        EXPECT_NE(kDraw.vertexShader, nullptr);
        ASSERT_EQ(kShown.width, 64u);
        EXPECT_TRUE(ShowsTheQuad(kShown, kCase.right));
    }
}

} // namespace
} // namespace talveri::test
