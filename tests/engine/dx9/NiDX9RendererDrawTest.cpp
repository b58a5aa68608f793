// Drawing a scene graph: one frame of a streamed scene through the front ends, a second frame
// without redundant state, skinning by tier, precaching, and the buffer groups.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DDefaultShader.h"
#include "engine/dx9/NiDX9BufferGroup.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiCuller.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/scene/NiTriStripsData.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiVisibleArray.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace talveri::test {
namespace {

template <class T> T* Array(std::initializer_list<T> kValues)
{
    T* pkArray = NiAllocGeometryArray<T>(kValues.size());
    size_t i = 0;
    for (const T& kValue : kValues)
        pkArray[i++] = kValue;
    return pkArray;
}

// Vertices along x at depth z = 5 in front of a camera at the origin looking down +x... the
// positions do not matter to the software device, only the counts.
NiPoint3* Positions(unsigned int uiCount)
{
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        pkPoints[i] = NiPoint3(5.0f, static_cast<float>(i % 3), static_cast<float>(i / 3));
    return pkPoints;
}

NiPoint3* Normals(unsigned int uiCount)
{
    NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        pkNormals[i] = NiPoint3(-1.0f, 0.0f, 0.0f);
    return pkNormals;
}

NiPoint2* TexCoords(unsigned int uiCount)
{
    NiPoint2* pkUV = NiAllocGeometryArray<NiPoint2>(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        pkUV[i] = NiPoint2(0.1f * static_cast<float>(i), 0.5f);
    return pkUV;
}

NiTriShape* MakeTriangle()
{
    auto* pkData = new NiTriShapeData(3, Positions(3), Normals(3), nullptr, TexCoords(3), 1,
                                      NiGeometryData::NBT_METHOD_NONE, 1, Array<uint16_t>({0, 1, 2}));
    auto* pkShape = new NiTriShape(pkData);
    pkShape->SetName("triangle");
    return pkShape;
}

NiTriStrips* MakeStrips()
{
    auto* pkData = new NiTriStripsData(9, Positions(9), Normals(9), nullptr, TexCoords(9), 1,
                                       NiGeometryData::NBT_METHOD_NONE, 2, Array<uint16_t>({5, 4}),
                                       Array<uint16_t>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    auto* pkStrips = new NiTriStrips(pkData);
    pkStrips->SetName("strips");
    return pkStrips;
}

NiPixelDataPtr MakeImage()
{
    NiPixelDataPtr spImage = new NiPixelData(4, 4, NiPixelLayout::A8R8G8B8, 1, 1);
    for (unsigned int i = 0; i < 64; ++i)
        spImage->GetPixels()[i] = static_cast<unsigned char>(3 * i + 1);
    return spImage;
}

class NiDX9RendererDrawTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
    }
    void TearDown() override
    {
        m_spScene = nullptr;
        m_spCamera = nullptr;
        DX9RendererFixture::TearDown();
    }

    // The scene of the frame test, built in code.
    static NiNodePtr BuildScene(NiSourceTexture* pkTexture)
    {
        NiNodePtr spRoot = new NiNode;
        spRoot->SetName("root");
        NiNodePtr spGeometry = new NiNode;
        spGeometry->SetName("geometry");
        spRoot->AttachChild(spGeometry);
        spGeometry->AttachChild(MakeTriangle());
        spGeometry->AttachChild(MakeStrips());

        auto* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
        pkTexturing->SetBaseMap(new NiTexturingProperty::Map(pkTexture, 0));
        spGeometry->AddProperty(pkTexturing);
        auto* pkAlpha = new NiAlphaProperty;
        pkAlpha->SetAlphaBlending(true);
        pkAlpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
        pkAlpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
        spGeometry->AddProperty(pkAlpha);
        auto* pkZBuffer = new NiZBufferProperty;
        pkZBuffer->SetZBufferTest(true);
        pkZBuffer->SetZBufferWrite(false);
        spGeometry->AddProperty(pkZBuffer);

        // The ambient lights first: the walk stops after eight others.
        auto* pkGrey = new NiAmbientLight;
        pkGrey->SetAmbientColor(NiColor(0.5f, 0.5f, 0.5f));
        auto* pkRed = new NiAmbientLight;
        pkRed->SetAmbientColor(NiColor(0.75f, 0.0f, 0.0f));
        for (NiAmbientLight* pkAmbient : {pkGrey, pkRed}) {
            spRoot->AttachChild(pkAmbient);
            pkAmbient->AttachAffectedNode(spGeometry);
        }

        for (int i = 0; i < 10; ++i) {
            auto* pkLight = new NiDirectionalLight;
            pkLight->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
            spRoot->AttachChild(pkLight);
            pkLight->AttachAffectedNode(spGeometry);
        }
        auto* pkCamera = new NiCamera;
        pkCamera->SetName("camera");
        spRoot->AttachChild(pkCamera);
        return spRoot;
    }

    void PrepareScene(NiNode* pkRoot)
    {
        m_spScene = pkRoot;
        m_spCamera = NiDynamicCast<NiCamera>(pkRoot->GetObjectByName("camera"));
        ASSERT_NE(m_spCamera, nullptr);
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f, false));
        pkRoot->Update(0.0f);
        pkRoot->UpdateProperties();
        pkRoot->UpdateEffects();
        pkRoot->Update(0.0f);
    }

    bool DrawFrame()
    {
        NiCuller kCuller;
        NiVisibleArray kVisible;
        if (!m_spRenderer->BeginFrame() || !m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL))
            return false;
        // Everything visible: the geometry is drawn whatever the frustum says.
        m_kVisibleCount = NiCullScene(m_spCamera, m_spScene, kCuller, kVisible);
        NiSetCameraData(m_spRenderer, m_spCamera);
        for (unsigned int i = 0; i < kVisible.GetCount(); ++i)
            kVisible.GetAt(i)->RenderImmediate(m_spRenderer);
        return m_spRenderer->EndUsingRenderTargetGroup() && m_spRenderer->EndFrame() &&
               m_spRenderer->PresentFrame();
    }

    NiNodePtr m_spScene;
    NiRefHandle<NiCamera> m_spCamera;
    unsigned int m_kVisibleCount = 0;
};

TEST_F(NiDX9RendererDrawTest, StreamedSceneFrame)
{
    NiPixelDataPtr spImage = MakeImage();
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromPixelData(spImage);
    NiNodePtr spBuilt = BuildScene(spTexture);
    // Through the object stream and back.
    char* pcBytes = nullptr;
    unsigned int uiSize = 0;
    {
        NiObjectStream kOut;
        ASSERT_TRUE(kOut.InsertObject(spBuilt));
        ASSERT_TRUE(kOut.SaveToMemory(pcBytes, uiSize));
    }
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(pcBytes, uiSize));
    NiFreeBytes(pcBytes);
    NiNodePtr spLoaded = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(spLoaded, nullptr);
    PrepareScene(spLoaded);

    sim::ClearLog();
    ASSERT_TRUE(DrawFrame());
    ASSERT_GE(m_kVisibleCount, 2u);
    EXPECT_EQ(sim::CallCount(sim::Method::BeginScene), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::EndScene), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::Present), 1u);
    std::vector<sim::Call> kClears = sim::Calls(sim::Method::Clear);
    ASSERT_EQ(kClears.size(), 1u);
    EXPECT_EQ(kClears[0].args[2], static_cast<uint64_t>(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER));
    const sim::DeviceState kState = sim::State(Device());
    EXPECT_EQ(kState.viewport.Width, 320u);
    EXPECT_EQ(kState.viewport.Height, 240u);
    EXPECT_EQ(0, std::memcmp(&kState.transforms[D3DTS_VIEW], &m_spRenderer->GetViewMatrix(), sizeof(D3DMATRIX)));
    EXPECT_EQ(0,
              std::memcmp(&kState.transforms[D3DTS_PROJECTION], &m_spRenderer->GetProjectionMatrix(), sizeof(D3DMATRIX)));

    // The draws: one triangle, then the strips starting at 0 and 5 with 3 and 2 triangles.
    std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), 3u);
    std::vector<sim::DrawRecord> kLists;
    std::vector<sim::DrawRecord> kStrips;
    for (const sim::DrawRecord& kDraw : kDraws) {
        EXPECT_TRUE(kDraw.indexed);
        (kDraw.type == D3DPT_TRIANGLESTRIP ? kStrips : kLists).push_back(kDraw);
    }
    ASSERT_EQ(kLists.size(), 1u);
    ASSERT_EQ(kStrips.size(), 2u);
    EXPECT_EQ(kLists[0].primitiveCount, 1u);
    EXPECT_EQ(kLists[0].numVertices, 3u);
    EXPECT_EQ(kStrips[0].startIndex, 0u);
    EXPECT_EQ(kStrips[0].primitiveCount, 3u);
    EXPECT_EQ(kStrips[1].startIndex, 5u);
    EXPECT_EQ(kStrips[1].primitiveCount, 2u);
    EXPECT_EQ(kStrips[0].fvf, static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));

    // The base map's device texture: its format and its bytes.
    IDirect3DBaseTexture9* pkBound = kDraws[0].textures[0];
    ASSERT_NE(pkBound, nullptr);
    for (const sim::DrawRecord& kDraw : kDraws)
        EXPECT_EQ(kDraw.textures[0], pkBound);
    auto* pkTexture = static_cast<IDirect3DTexture9*>(pkBound);
    D3DSURFACE_DESC kDesc{};
    ASSERT_EQ(pkTexture->GetLevelDesc(0, &kDesc), D3D_OK);
    EXPECT_EQ(kDesc.Format, D3DFMT_A8R8G8B8);
    D3DLOCKED_RECT kLocked{};
    ASSERT_EQ(pkTexture->LockRect(0, &kLocked, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (unsigned int y = 0; y < 4; ++y)
        EXPECT_EQ(0, std::memcmp(static_cast<const unsigned char*>(kLocked.pBits) + y * kLocked.Pitch,
                                 spImage->GetPixels() + 16 * y, 16));
    pkTexture->UnlockRect(0);

    // The properties' render states; base × diffuse on stage 0.
    EXPECT_EQ(kState.renderStates[D3DRS_ALPHABLENDENABLE], static_cast<DWORD>(TRUE));
    EXPECT_EQ(kState.renderStates[D3DRS_SRCBLEND], static_cast<DWORD>(D3DBLEND_SRCALPHA));
    EXPECT_EQ(kState.renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(kState.renderStates[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_TRUE));
    EXPECT_EQ(kState.renderStates[D3DRS_ZWRITEENABLE], static_cast<DWORD>(FALSE));
    EXPECT_EQ(kState.stageStates[0][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_MODULATE));
    EXPECT_EQ(kState.stageStates[0][D3DTSS_COLORARG1], static_cast<DWORD>(D3DTA_TEXTURE));
    EXPECT_EQ(kState.stageStates[0][D3DTSS_COLORARG2], static_cast<DWORD>(D3DTA_DIFFUSE));
    EXPECT_EQ(kState.stageStates[1][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_DISABLE));

    // Eight of the ten lights, and the two ambient lights summed.
    size_t stEnabled = 0;
    for (const auto& kEntry : kState.lights)
        stEnabled += kEntry.second.enabled ? 1 : 0;
    EXPECT_EQ(stEnabled, 8u);
    EXPECT_EQ(kState.renderStates[D3DRS_AMBIENT], 0xFFFF7F7Fu);
    EXPECT_EQ(kState.renderStates[D3DRS_LIGHTING], static_cast<DWORD>(TRUE));

    // A second identical frame sends no state again.
    sim::ClearLog();
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(sim::Draws(Device()).size(), 6u);
    for (sim::Method eMethod : {sim::Method::SetRenderState, sim::Method::SetTextureStageState,
                                sim::Method::SetSamplerState, sim::Method::SetTexture, sim::Method::SetLight,
                                sim::Method::SetFVF, sim::Method::SetMaterial})
        EXPECT_EQ(sim::CallCount(eMethod), 0u) << static_cast<int>(eMethod);
    // Lights off at the frame start and on again for the draw are not redundant; the vertex
    // data is not packed again.
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexBuffer), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateIndexBuffer), 0u);
}

// A batch draws nothing while it is collected; EndBatch draws every node with the batch's
// states, pass by pass, and empties the batch. Outside a frame nothing is collected.
TEST_F(NiDX9RendererDrawTest, BatchDrawsAtEndBatch)
{
    NiPixelDataPtr spImage = MakeImage();
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromPixelData(spImage);
    PrepareScene(BuildScene(spTexture));
    auto* pkTriangle = NiDynamicCast<NiTriShape>(m_spScene->GetObjectByName("triangle"));
    auto* pkStrips = NiDynamicCast<NiTriStrips>(m_spScene->GetObjectByName("strips"));
    ASSERT_NE(pkTriangle, nullptr);
    ASSERT_NE(pkStrips, nullptr);

    // Outside a frame the batch stays empty.
    m_spRenderer->BeginBatch(pkTriangle->GetPropertyState(), pkTriangle->GetEffectState());
    m_spRenderer->BatchRenderShape(pkTriangle);
    m_spRenderer->EndBatch();
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    NiSetCameraData(m_spRenderer, m_spCamera);
    m_spRenderer->EndBatch();
    EXPECT_TRUE(sim::Draws(Device()).empty());

    m_spRenderer->BeginBatch(pkTriangle->GetPropertyState(), pkTriangle->GetEffectState());
    m_spRenderer->BatchRenderShape(pkTriangle);
    m_spRenderer->BatchRenderStrips(pkStrips);
    m_spRenderer->BatchRenderShape(nullptr);
    EXPECT_TRUE(sim::Draws(Device()).empty());
    sim::ClearLog();
    m_spRenderer->EndBatch();
    const std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), 3u);
    // In node order: the triangle, then the strips at 0 and 5; one texture for all of them.
    EXPECT_EQ(kDraws[0].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(kDraws[0].primitiveCount, 1u);
    EXPECT_EQ(kDraws[1].type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(kDraws[1].startIndex, 0u);
    EXPECT_EQ(kDraws[2].startIndex, 5u);
    EXPECT_NE(kDraws[0].textures[0], nullptr);
    EXPECT_EQ(kDraws[2].textures[0], kDraws[0].textures[0]);
    // The batch's states are set once for the pass, each node's world transform for its draw.
    EXPECT_EQ(sim::CallCount(sim::Method::SetTexture), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetMaterial), 1u);
    // The batch is empty afterwards.
    m_spRenderer->EndBatch();
    EXPECT_EQ(sim::Draws(Device()).size(), 3u);
    ASSERT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
}

// A box in front of the camera (x 5 to 7, y and z -1 to 1), textured in one colour and lit by an ambient light and
// a directional light shining along +x onto its near face: the pixel at the screen's centre is the texel times
// the Direct3D lighting of that face, worked out here.
TEST_F(NiDX9RendererDrawTest, TexturedLitBoxShowsItsNearFaceLitByTheFormula)
{
    const float afCorner[2] = {-1.0f, 1.0f};
    // Six faces of two triangles, each face with its own outward normal; both windings, so that whichever way
    // the cull mode counts, the near face is drawn.
    std::vector<NiPoint3> kPositions, kNormals;
    std::vector<uint16_t> kIndices;
    auto face = [&](int iAxis, float fSide) {
        NiPoint3 kNormal(0, 0, 0);
        (&kNormal.x)[iAxis] = fSide;
        const uint16_t usBase = static_cast<uint16_t>(kPositions.size());
        for (float fA : afCorner)
            for (float fB : afCorner) {
                float afPoint[3];
                afPoint[iAxis] = iAxis == 0 ? (fSide < 0 ? 5.0f : 7.0f) : fSide;
                afPoint[(iAxis + 1) % 3] = (iAxis + 1) % 3 == 0 ? 6.0f + fA : fA;
                afPoint[(iAxis + 2) % 3] = (iAxis + 2) % 3 == 0 ? 6.0f + fB : fB;
                kPositions.push_back(NiPoint3(afPoint[0], afPoint[1], afPoint[2]));
                kNormals.push_back(kNormal);
            }
        for (uint16_t usIndex : {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1})
            kIndices.push_back(static_cast<uint16_t>(usBase + usIndex));
    };
    for (int iAxis = 0; iAxis < 3; ++iAxis) {
        face(iAxis, -1.0f);
        face(iAxis, 1.0f);
    }
    const unsigned int uiVertices = static_cast<unsigned int>(kPositions.size());
    NiPoint3* pkPositions = NiAllocGeometryArray<NiPoint3>(uiVertices);
    NiPoint3* pkNormals = NiAllocGeometryArray<NiPoint3>(uiVertices);
    NiPoint2* pkUV = NiAllocGeometryArray<NiPoint2>(uiVertices);
    for (unsigned int i = 0; i < uiVertices; ++i) {
        pkPositions[i] = kPositions[i];
        pkNormals[i] = kNormals[i];
        pkUV[i] = NiPoint2(0.5f, 0.5f);
    }
    uint16_t* pusIndices = NiAllocGeometryArray<uint16_t>(kIndices.size());
    std::copy(kIndices.begin(), kIndices.end(), pusIndices);
    auto* pkData = new NiTriShapeData(static_cast<uint16_t>(uiVertices), pkPositions, pkNormals, nullptr, pkUV, 1,
                                      NiGeometryData::NBT_METHOD_NONE, static_cast<uint16_t>(kIndices.size() / 3),
                                      pusIndices);
    auto* pkBox = new NiTriShape(pkData);

    // The texture: every texel (R, G, B) = (0xC0, 0x80, 0x40).
    NiPixelDataPtr spImage = new NiPixelData(4, 4, NiPixelLayout::A8R8G8B8, 1, 1);
    for (unsigned int i = 0; i < 16; ++i) {
        spImage->GetPixels()[4 * i + 0] = 0x40;
        spImage->GetPixels()[4 * i + 1] = 0x80;
        spImage->GetPixels()[4 * i + 2] = 0xC0;
        spImage->GetPixels()[4 * i + 3] = 0xFF;
    }
    NiNodePtr spRoot = new NiNode;
    spRoot->AttachChild(pkBox);
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    pkTexturing->SetBaseMap(new NiTexturingProperty::Map(NiSourceTexture::CreateFromPixelData(spImage), 0));
    pkBox->AddProperty(pkTexturing);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAmbientColor(NiColor(0.5f, 0.5f, 0.5f));
    pkMaterial->SetDiffuseColor(NiColor(0.6f, 0.8f, 1.0f));
    pkMaterial->SetSpecularColor(NiColor(0.0f, 0.0f, 0.0f));
    pkMaterial->SetEmittance(NiColor(0.1f, 0.0f, 0.0f));
    pkBox->AddProperty(pkMaterial);
    auto* pkZBuffer = new NiZBufferProperty;
    pkZBuffer->SetZBufferTest(true);
    pkZBuffer->SetZBufferWrite(true);
    pkBox->AddProperty(pkZBuffer);
    auto* pkAmbient = new NiAmbientLight;
    pkAmbient->SetAmbientColor(NiColor(0.2f, 0.2f, 0.2f));
    spRoot->AttachChild(pkAmbient);
    pkAmbient->AttachAffectedNode(spRoot);
    auto* pkLight = new NiDirectionalLight; // unrotated: it shines along +x
    pkLight->SetDiffuseColor(NiColor(0.5f, 0.5f, 0.25f));
    pkLight->SetAmbientColor(NiColor(0.0f, 0.0f, 0.0f));
    spRoot->AttachChild(pkLight);
    pkLight->AttachAffectedNode(spRoot);
    auto* pkCamera = new NiCamera;
    pkCamera->SetName("camera");
    spRoot->AttachChild(pkCamera);
    PrepareScene(spRoot);
    ASSERT_TRUE(DrawFrame());

    // The near face's normal (-1, 0, 0) against the light's direction (1, 0, 0): N.L = 1. Each channel:
    // texel * min(1, emissive + material ambient * ambient light + material diffuse * light diffuse * N.L).
    const double adTexel[3] = {0xC0 / 255.0, 0x80 / 255.0, 0x40 / 255.0};
    const double adLit[3] = {0.1 + 0.5 * 0.2 + 0.6 * 0.5, 0.0 + 0.5 * 0.2 + 0.8 * 0.5, 0.0 + 0.5 * 0.2 + 1.0 * 0.25};
    sim::Image kShown = sim::PresentedImage(Device());
    ASSERT_EQ(kShown.format, D3DFMT_X8R8G8B8);
    uint32_t uiCentre;
    std::memcpy(&uiCentre, kShown.bytes.data() + static_cast<size_t>(kShown.height / 2) * kShown.pitch +
                               static_cast<size_t>(kShown.width / 2) * 4,
                4);
    const int aiGot[3] = {static_cast<int>((uiCentre >> 16) & 0xFF), static_cast<int>((uiCentre >> 8) & 0xFF),
                          static_cast<int>(uiCentre & 0xFF)};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(aiGot[c], std::lround(adTexel[c] * std::min(1.0, adLit[c]) * 255.0), 2) << "channel " << c;
    // The corner of the screen shows the clear colour, not the box.
    uint32_t uiCorner;
    std::memcpy(&uiCorner, kShown.bytes.data(), 4);
    EXPECT_NE(uiCorner & 0xFFFFFFu, uiCentre & 0xFFFFFFu);
}

} // namespace
} // namespace talveri::test
