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

    sim::Image Frame()
    {
        EXPECT_TRUE(m_spRenderer->BeginFrame());
        EXPECT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
        NiSetCameraData(m_spRenderer, m_spCamera);
        m_spShape->RenderImmediate(m_spRenderer);
        EXPECT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
        EXPECT_TRUE(m_spRenderer->EndFrame());
        EXPECT_TRUE(m_spRenderer->PresentFrame());
        return sim::PresentedImage(Device());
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
    const std::string kDirectory = kFolder.Path() + "/";
    ASSERT_EQ(NSBShaderLib_RunShaderParser(kDirectory.c_str(), false), 1u);
    ASSERT_TRUE(NiD3DShaderProgramFactory::GetInstance()->AddProgramDirectory(kFolder.Path().c_str()));
    const char* apcDirectories[] = {kDirectory.c_str()};
    NiShaderLib* pkLibrary = nullptr;
    ASSERT_TRUE(NSBShaderLib_LoadShaderLibrary(m_spRenderer, 1, apcDirectories, false, &pkLibrary));
    NiD3DShaderRegistry::GetD3DInstance()->InsertLibrary(pkLibrary);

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

} // namespace
} // namespace talveri::test
