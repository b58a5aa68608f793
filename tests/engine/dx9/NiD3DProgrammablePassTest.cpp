// Programmable passes drawn for scene geometry: a vertex and a pixel program with a
// vertex declaration, the vertex program's constant map of every entry kind, and the
// device's vertex constant registers after the draw's commit.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DShader.h"
#include "engine/dx9/NiD3DShaderDeclaration.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiD3DVertexShaderConstantMap.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiSkinPartition.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiExtraData.h"

#include <d3dx9math.h>

#include <cmath>
#include <cstring>

namespace talveri::test {
namespace {

// Entry flags are built by joining one kind bit with one value type, as in CE::SCE_KIND_GLOBAL |
// CE::ATTRIB_TYPE_POINT4, and the short name keeps those expressions readable.
typedef NiD3DConstantEntry CE;

// The program copies the position through and reads no constant register. The constants therefore
// cannot be checked by what is drawn, and the tests read the simulated device's register state
// instead.
const char* const g_pcVertexAsm = "vs_2_0\ndcl_position v0\nmov oPos, v0\n";
const char* const g_pcPixelAsm = "ps_2_0\nmov oC0, c0\n";

// Both tests build a scene, give the shape a shader with one pass, draw it with RenderImmediate
// and then read what the simulated device recorded. The scene, camera and shape are members so
// that TearDown can let go of them even when an ASSERT leaves the test body early.
class NiD3DProgrammablePassTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
    }
    // The scene objects are released while the renderer still exists, so the base TearDown has to
    // come last. The global variable lives in a static registry, not in the fixture, and would
    // carry over into the next test if it were not released here. The skin test never sets it, so
    // the call also runs for an absent name.
    void TearDown() override
    {
        m_spScene = nullptr;
        m_spCamera = nullptr;
        m_spShape = nullptr;
        NiD3DShaderRegistry::ReleaseGlobalVariable("FogColor");
        DX9RendererFixture::TearDown();
    }

    // Returns a copy of uiCount registers of four floats, starting at register uiFirst.
    // Registers(4, 3) copies floats 16 to 27, which are c4 to c6. The range must lie inside the
    // device's float array, as nothing here checks it.
    std::vector<float> Registers(unsigned int uiFirst, unsigned int uiCount) const
    {
        const std::vector<float>& kFloats = sim::State(Device()).vertexFloats;
        return std::vector<float>(kFloats.begin() + 4 * uiFirst, kFloats.begin() + 4 * (uiFirst + uiCount));
    }

    NiNodePtr m_spScene;
    NiRefHandle<NiCamera> m_spCamera;
    NiRefHandle<NiTriShape> m_spShape;
};

// Walks the matrix from _11 in memory order, row by row, so one row lines up with one register.
// With uiRows at 3 the first 12 floats are returned; 4 is the largest value the 16 floats allow.
std::vector<float> MatrixFloats(const D3DMATRIX& kMatrix, unsigned int uiRows = 4)
{
    const float* pf = &kMatrix._11;
    return std::vector<float>(pf, pf + 4 * uiRows);
}

// The tolerance absorbs rounding, since the expected matrices are multiplied here separately from
// the renderer's own. The size check guards the indexing below; when it fails it leaves this
// helper, not the calling test.
void ExpectFloats(const std::vector<float>& kActual, const std::vector<float>& kExpected, const char* pcWhat)
{
    ASSERT_EQ(kActual.size(), kExpected.size()) << pcWhat;
    for (size_t i = 0; i < kActual.size(); ++i)
        EXPECT_NEAR(kActual[i], kExpected[i], 1e-4f) << pcWhat << " [" << i << "]";
}

TEST_F(NiD3DProgrammablePassTest, ConstantsReachTheDeviceRegisters)
{
    // The geometry: a triangle with a material, a tint, a time and a light.
    NiPoint3* pkVertices = NiAllocGeometryArray<NiPoint3>(3);
    pkVertices[0] = NiPoint3(0, 0, 5);
    pkVertices[1] = NiPoint3(1, 0, 5);
    pkVertices[2] = NiPoint3(0, 1, 5);
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3);
    pusTriangles[0] = 0;
    pusTriangles[1] = 1;
    pusTriangles[2] = 2;
    m_spShape = new NiTriShape(new NiTriShapeData(3, pkVertices, nullptr, nullptr, nullptr, 0,
                                                  NiGeometryData::NBT_METHOD_NONE, 1, pusTriangles));
    // A translation and a scale other than one make the world matrix differ from its inverse and
    // from the identity, so a mixed-up matrix shows in the registers.
    m_spShape->SetTranslate(NiPoint3(0.5f, -0.25f, 2.0f));
    m_spShape->SetScale(1.5f);
    const float afTint[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    m_spShape->AddExtraData(NiSharedString("Tint"), new NiFloatsExtraData(4, afTint));
    // The "time" constant is expected to come from this value. The scene is updated with time 0,
    // so 0.75 in the register cannot have come from the update.
    m_spShape->AddExtraData(NiSharedString("WBT_UpdateTime"), new NiFloatExtraData(0.75f));
    m_spScene = new NiNode;
    m_spScene->AttachChild(m_spShape);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetDiffuseColor(NiColor(0.5f, 0.25f, 1.0f));
    pkMaterial->SetAlpha(0.75f);
    // The material sits on the parent node, not on the shape. It reaches the shape's property
    // state through UpdateProperties below, without which the MaterialDiffuse entry would not see
    // these colors.
    m_spScene->AddProperty(pkMaterial);
    auto* pkLight = new NiDirectionalLight;
    pkLight->SetDiffuseColor(NiColor(1.0f, 0.5f, 0.25f));
    pkLight->SetDimmer(0.5f);
    m_spScene->AttachChild(pkLight);
    // Makes the light affect the whole subtree under the scene node; UpdateEffects then passes it
    // down to the shape. Attaching it as a child alone gives it a place in the scene, not an
    // affected node.
    pkLight->AttachAffectedNode(m_spScene);
    m_spCamera = new NiCamera;
    m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f, false));
    m_spScene->AttachChild(m_spCamera);
    m_spScene->Update(0.0f);
    m_spScene->UpdateProperties();
    m_spScene->UpdateEffects();
    m_spScene->Update(0.0f);

    // The programs, the declaration and the vertex map.
    NiD3DVertexShaderPtr spVertex = NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
        g_pcVertexAsm, static_cast<unsigned int>(strlen(g_pcVertexAsm)), "vsh", "PassVS", nullptr, nullptr, 0, 0,
        false);
    NiD3DPixelShaderPtr spPixel = NiD3DShaderProgramFactory::CreatePixelShaderFromBuffer(
        g_pcPixelAsm, static_cast<unsigned int>(strlen(g_pcPixelAsm)), "psh", "PassPS", nullptr, nullptr);
    ASSERT_NE(spVertex, nullptr);
    ASSERT_NE(spPixel, nullptr);
    NiD3DShaderDeclarationPtr spDeclaration = NiD3DShaderDeclaration::Create(m_spRenderer, 1, 1);
    ASSERT_NE(spDeclaration, nullptr);
    // The single element feeds v0, the one input that the vertex program declares.
    ASSERT_TRUE(spDeclaration->SetEntry(0, 0, NiShaderDeclaration::SHADERPARAM_NI_POSITION, D3DDECLTYPE_FLOAT3));

    // Entries are numbered in the order they are added, and the operator entry below names its
    // operands by those numbers. Inserting or moving an entry means renumbering the operands. An
    // add returns 0 when it succeeds.
    NiRefHandle<NiD3DVertexShaderConstantMap> spMap = new NiD3DVertexShaderConstantMap(m_spRenderer);
    const float afFog[4] = {0.9f, 0.8f, 0.7f, 0.6f};
    const float afFallback[4] = {4, 3, 2, 1};
    ASSERT_EQ(spMap->AddPredefinedEntry("WorldViewProj", 0, 0, nullptr), 0u);    // 0: c0-c3
    ASSERT_EQ(spMap->AddPredefinedEntry("WorldViewProj_3", 0, 4, nullptr), 0u);  // 1: c4-c6
    ASSERT_EQ(spMap->AddPredefinedEntry("InvWorld", 0, 8, nullptr), 0u);         // 2: c8-c11
    ASSERT_EQ(spMap->AddPredefinedEntry("ViewTranspose", 0, 12, nullptr), 0u);   // 3: c12-c15
    ASSERT_EQ(spMap->AddPredefinedEntry("MaterialDiffuse", 0, 16, nullptr), 0u); // 4: c16
    ASSERT_EQ(spMap->AddPredefinedEntry("time", 0, 17, nullptr), 0u);            // 5: c17
    // No default is given here: the value has to be found by name in the shape's extra data, where
    // "Tint" was attached above.
    ASSERT_EQ(spMap->AddEntry("Tint", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_POINT4, 0, 18, 1, nullptr, 0, 0, nullptr,
                              false),
              0u); // 6: c18
    // The shape has no extra data called "Fallback", so the draw must send the default floats
    // given with the entry.
    ASSERT_EQ(spMap->AddEntry("Fallback", CE::SCE_KIND_ATTRIBUTE | CE::ATTRIB_TYPE_POINT4, 0, 19, 1, nullptr, 16, 4,
                              afFallback, true),
              0u); // 7: c19
    ASSERT_EQ(spMap->AddEntry("FogColor", CE::SCE_KIND_GLOBAL | CE::ATTRIB_TYPE_POINT4, 0, 20, 1, nullptr, 16, 4, afFog,
                              true),
              0u); // 8: c20
    // The operands are packed into one number: entry 4 (MaterialDiffuse) in the low bits and entry
    // 6 (Tint) shifted up by 12, joined with the operator flag. The result goes to c21.
    ASSERT_EQ(spMap->AddOperatorEntry("TintedDiffuse", 0, 4 | (6u << 12) | CE::SCE_OPERATOR_ADD, 21, 1, nullptr),
              0u); // c21
    // The object is chosen by its type and index: here the first directional light. The test gives
    // the light no name, so "Sun" in the entry does not have to match anything in the scene.
    ASSERT_EQ(spMap->AddObjectEntry("Diffuse@@Sun", 22, nullptr, 0, NiD3DObjectType::DirectionalLight), 0u);
    // The scene has no point light at all, so index 3 finds nothing and the entry has to fall back
    // to a fixed value.
    ASSERT_EQ(spMap->AddObjectEntry("Diffuse@@Missing", 23, nullptr, 3, NiD3DObjectType::PointLight), 0u);

    NiRefHandle<NiD3DShader> spShader = new NiD3DShader;
    NiD3DRenderPass* pkPass = NiD3DRenderPass::CreateNewPass();
    pkPass->SetVertexShader(spVertex);
    pkPass->SetPixelShader(spPixel);
    pkPass->SetVertexConstantMap(spMap);
    spShader->AppendPass(pkPass);
    // CreateNewPass hands over one reference and the shader has taken its own in AppendPass, so
    // the test gives up the first one here. From now on the shader keeps the pass alive.
    pkPass->DecRefCount();
    spShader->SetShaderDeclaration(spDeclaration);
    ASSERT_TRUE(spShader->Initialize(m_spRenderer));
    m_spShape->SetShader(spShader);

    // The global changes after the map was made: the draw sends its current value.
    const float afNewFog[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    ASSERT_TRUE(NiD3DShaderRegistry::SetGlobalVariable("FogColor", sizeof(afNewFog), afNewFog));

    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    // Gives the renderer the camera's view and projection. The draw uses them, and the expected
    // matrices below are built from the same two, so this has to precede RenderImmediate.
    NiSetCameraData(m_spRenderer, m_spCamera);
    const size_t stDraws = sim::Draws(Device()).size();
    m_spShape->RenderImmediate(m_spRenderer);
    ASSERT_EQ(sim::Draws(Device()).size(), stDraws + 1);
    EXPECT_EQ(sim::State(Device()).vertexShader, spVertex->GetVertexShaderHandle());
    EXPECT_EQ(sim::State(Device()).pixelShader, spPixel->GetPixelShaderHandle());

    // Expected values from the scene itself.
    const NiTransform& kWorld = m_spShape->GetWorldTransform();
    D3DXMATRIX kW;
    D3DXMatrixIdentity(&kW);
    // The rotation is read with its indices swapped because the engine's matrix works on column
    // vectors and Direct3D's on row vectors. For the same reason the translation goes into the
    // fourth row. With the scene node at the identity, the diagonal is 1.5 and that row is (0.5,
    // -0.25, 2, 1).
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            kW.m[r][c] = kWorld.m_fScale * kWorld.m_Rotate.GetEntry(c, r);
    }
    kW._41 = kWorld.m_Translate.x;
    kW._42 = kWorld.m_Translate.y;
    kW._43 = kWorld.m_Translate.z;
    const D3DXMATRIX kV(m_spRenderer->GetViewMatrix());
    const D3DXMATRIX kP(m_spRenderer->GetProjectionMatrix());
    D3DXMATRIX kWV;
    D3DXMATRIX kWVP;
    // With row vectors the product reads left to right: world first, then view, then projection.
    D3DXMatrixMultiply(&kWV, &kW, &kV);
    D3DXMatrixMultiply(&kWVP, &kWV, &kP);
    D3DXMATRIX kInvW;
    // D3DXMatrixInverse returns null for a matrix that has no inverse. The scale of 1.5 rules that
    // out, and the inverse has 1 / 1.5, about 0.667, on its diagonal.
    ASSERT_NE(D3DXMatrixInverse(&kInvW, nullptr, &kW), nullptr);
    D3DXMATRIX kVT;
    D3DXMatrixTranspose(&kVT, &kV);

    ExpectFloats(Registers(0, 4), MatrixFloats(kWVP), "WorldViewProj");
    // The short form holds the first three rows of the same product, so c7 is not part of this
    // entry.
    ExpectFloats(Registers(4, 3), MatrixFloats(kWVP, 3), "WorldViewProj_3");
    ExpectFloats(Registers(8, 4), MatrixFloats(kInvW), "InvWorld");
    ExpectFloats(Registers(12, 4), MatrixFloats(kVT), "ViewTranspose");
    ExpectFloats(Registers(16, 1), {0.5f, 0.25f, 1.0f, 0.75f}, "MaterialDiffuse");
    // A single float is spread over all four components of its register.
    ExpectFloats(Registers(17, 1), {0.75f, 0.75f, 0.75f, 0.75f}, "time");
    ExpectFloats(Registers(18, 1), {0.2f, 0.4f, 0.6f, 0.8f}, "Tint");
    ExpectFloats(Registers(19, 1), {4, 3, 2, 1}, "Fallback");
    ExpectFloats(Registers(20, 1), {0.1f, 0.2f, 0.3f, 0.4f}, "FogColor");
    // Component by component, material plus tint: 0.5 + 0.2, 0.25 + 0.4, 1.0 + 0.6 and 0.75 + 0.8.
    // The last two stay above 1, so the sum must not be clamped.
    ExpectFloats(Registers(21, 1), {0.7f, 0.65f, 1.6f, 1.55f}, "TintedDiffuse");
    // The light's diffuse color is multiplied by its dimmer: (1, 0.5, 0.25) times 0.5, with 1 as
    // the fourth component.
    ExpectFloats(Registers(22, 1), {0.5f, 0.25f, 0.125f, 1.0f}, "Diffuse@@Sun");
    ExpectFloats(Registers(23, 1), {0.0f, 0.0f, 0.0f, 1.0f}, "Diffuse@@Missing");

    // The declaration's elements reached the device once.
    EXPECT_EQ(sim::CallCount(sim::Method::CreateVertexDeclaration), 1u);
    ASSERT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_spRenderer->EndFrame());
    m_spShape->SetShader(nullptr);
}

// A skin partition drawn through a shader's declaration: the device declaration holds the
// elements in order, and the packed vertices take positions and normals through the
// partition's vertex map and the weights in the partition's own order.
TEST_F(NiD3DProgrammablePassTest, SkinPartitionDrawnThroughTheDeclaration)
{
    auto* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    auto* pkNormals = NiAllocGeometryArray<NiPoint3>(4);
    // The values encode the vertex index, so a packed vertex tells which source vertex it came
    // from: index 3 has position (3, 13, 23) and normal (1.5, 1, -3).
    for (unsigned int i = 0; i < 4; ++i) {
        pkPoints[i] = NiPoint3(static_cast<float>(i), 10.0f + i, 20.0f + i);
        pkNormals[i] = NiPoint3(0.5f * i, 1.0f, -1.0f * i);
    }
    auto* pkTris = NiAllocGeometryArray<uint16_t>(3);
    pkTris[0] = 0;
    pkTris[1] = 1;
    pkTris[2] = 2;
    m_spShape = new NiTriShape(
        new NiTriShapeData(4, pkPoints, pkNormals, nullptr, nullptr, 0, NiGeometryData::NBT_METHOD_NONE, 1, pkTris));
    m_spScene = new NiNode;
    NiNodePtr spBone = new NiNode;
    m_spScene->AttachChild(spBone);
    // The skin instance takes an array of plain object pointers. The address of this local serves
    // as an array of one, which the smart pointer could not provide directly.
    NiAVObject* pkBone = spBone;
    NiSkinInstancePtr spSkin =
        new NiSkinInstance(new NiSkinData(1, new NiSkinData::BoneData[1], NiTransform()), m_spScene, &pkBone);
    auto* pkParts = new NiSkinPartition::Partition[1];
    NiSkinPartition::Partition& kPart = pkParts[0];
    // Maps partition vertices to shape vertices: 0 to 3, 1 to 0 and 2 to 2. The order is shuffled
    // and shape vertex 1 is left out, so packing that ignored the map would give different
    // positions.
    const uint16_t ausMap[3] = {3, 0, 2};
    kPart.m_usVertices = 3;
    kPart.m_usTriangles = 1;
    kPart.m_usBones = 1;
    // Two weights per vertex give 3 * 2 = 6 weights and 6 palette bytes below, although there is
    // just one bone. Both influences of a vertex point to bone 0.
    kPart.m_usBonesPerVertex = 2;
    kPart.m_pusBones = NiAllocGeometryArray<uint16_t>(1);
    kPart.m_pusBones[0] = 0;
    kPart.m_pfWeights = NiAllocGeometryArray<float>(6);
    kPart.m_pucBonePalette = NiAllocGeometryArray<uint8_t>(6);
    kPart.m_pusVertexMap = NiAllocGeometryArray<uint16_t>(3);
    for (unsigned int v = 0; v < 3; ++v) {
        kPart.m_pusVertexMap[v] = ausMap[v];
        // The weight pairs are (0.25, 0.75), (0.5, 0.5) and (0.75, 0.25). Each pair adds up to 1,
        // and they differ by partition vertex, so sending them through the vertex map would be
        // noticed.
        kPart.m_pfWeights[2 * v] = 0.25f * (v + 1);
        kPart.m_pfWeights[2 * v + 1] = 1.0f - 0.25f * (v + 1);
        kPart.m_pucBonePalette[2 * v] = 0;
        kPart.m_pucBonePalette[2 * v + 1] = 0;
    }
    // These indices count within the partition, not within the shape: 0, 1, 2 stand for shape
    // vertices 3, 0, 2.
    kPart.m_pusTriList = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t i = 0; i < 3; ++i)
        kPart.m_pusTriList[i] = i;
    NiSkinPartitionPtr spPartition = new NiSkinPartition;
    spPartition->SetPartitions(1, pkParts);
    spSkin->SetSkinPartition(spPartition);
    m_spShape->SetSkinInstance(spSkin);
    m_spScene->AttachChild(m_spShape);
    m_spScene->Update(0.0f);
    m_spScene->UpdateProperties();
    m_spScene->UpdateEffects();

    NiD3DVertexShaderPtr spVertex = NiD3DShaderProgramFactory::CreateVertexShaderFromBuffer(
        g_pcVertexAsm, static_cast<unsigned int>(strlen(g_pcVertexAsm)), "vsh", "SkinVS", nullptr, nullptr, 0, 0,
        false);
    ASSERT_NE(spVertex, nullptr);
    NiD3DShaderDeclarationPtr spDeclaration = NiD3DShaderDeclaration::Create(m_spRenderer, 3, 1);
    ASSERT_NE(spDeclaration, nullptr);
    ASSERT_TRUE(spDeclaration->SetEntry(0, 0, NiShaderDeclaration::SHADERPARAM_NI_POSITION, D3DDECLTYPE_FLOAT3));
    // The one-float type asked for here is not what reaches the device. Weights are widened to
    // three floats, so the normal starts at 12 + 12 = 24 and not at 16.
    ASSERT_TRUE(spDeclaration->SetEntry(1, 1, NiShaderDeclaration::SHADERPARAM_NI_BLENDWEIGHT, D3DDECLTYPE_FLOAT1));
    ASSERT_TRUE(spDeclaration->SetEntry(2, 2, NiShaderDeclaration::SHADERPARAM_NI_NORMAL, D3DDECLTYPE_FLOAT3));
    NiRefHandle<NiD3DShader> spShader = new NiD3DShader;
    NiD3DRenderPass* pkPass = NiD3DRenderPass::CreateNewPass();
    pkPass->SetVertexShader(spVertex);
    spShader->AppendPass(pkPass);
    pkPass->DecRefCount();
    spShader->SetShaderDeclaration(spDeclaration);
    ASSERT_TRUE(spShader->Initialize(m_spRenderer));
    m_spShape->SetShader(spShader);

    ASSERT_TRUE(m_spRenderer->BeginFrame());
    ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
    const size_t stDraws = sim::Draws(Device()).size();
    m_spShape->RenderImmediate(m_spRenderer);
    // The list is copied, so kDraw below refers to the test's own record and not to the device's
    // list. The size check also makes back() valid.
    const std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), stDraws + 1);
    const sim::DrawRecord& kDraw = kDraws.back();
    EXPECT_EQ(kDraw.primitiveCount, 1u);
    EXPECT_EQ(kDraw.vertexShader, spVertex->GetVertexShaderHandle());

    // The elements of the device declaration.
    ASSERT_NE(kDraw.declaration, nullptr);
    D3DVERTEXELEMENT9 akElements[8];
    // On input this is the room in the array. On return it counts the end marker too: three
    // elements plus one make 4.
    UINT uiElements = 8;
    ASSERT_EQ(kDraw.declaration->GetDeclaration(akElements, &uiElements), D3D_OK);
    ASSERT_EQ(uiElements, 4u);
    struct Element
    {
        WORD m_usOffset;
        BYTE m_ucType;
        BYTE m_ucUsage;
    };
    const Element akExpected[3] = {{0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION},
                                   {12, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BLENDWEIGHT},
                                   {24, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL}};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(akElements[i].Stream, 0u) << i;
        EXPECT_EQ(akElements[i].Offset, akExpected[i].m_usOffset) << i;
        EXPECT_EQ(akElements[i].Type, akExpected[i].m_ucType) << i;
        EXPECT_EQ(akElements[i].Usage, akExpected[i].m_ucUsage) << i;
        EXPECT_EQ(akElements[i].UsageIndex, 0u) << i;
    }
    EXPECT_EQ(akElements[3].Stream, 0xFFu);

    // The packed vertices: 36 bytes each (weights always take three floats: the partition's two,
    // then 0), positions and normals through the vertex map, weights in the partition's order.
    ASSERT_NE(kDraw.streams[0].buffer, nullptr);
    EXPECT_EQ(kDraw.streams[0].stride, 36u);
    const std::vector<BYTE> kBytes = sim::Bytes(kDraw.streams[0].buffer);
    // The vertices may start anywhere in the buffer, so the first one is found from the stream
    // offset plus the draw's base vertex times the stride. The size check that follows keeps the
    // copies of 3 * 36 = 108 bytes inside the buffer.
    const size_t stStart = kDraw.streams[0].offset + 36u * static_cast<unsigned int>(kDraw.baseVertexIndex);
    ASSERT_GE(kBytes.size(), stStart + 3 * 36);
    for (unsigned int v = 0; v < 3; ++v) {
        const unsigned int uiData = ausMap[v];
        // The floats follow the declaration: position, weights, normal. For v = 0 the map gives
        // shape vertex 3 and the list is 3, 13, 23, 0.25, 0.75, 0, 1.5, 1, -3. These numbers are
        // exact in a float, which is why plain equality works below.
        const std::vector<float> kExpected = {static_cast<float>(uiData),
                                              10.0f + uiData,
                                              20.0f + uiData,
                                              0.25f * (v + 1),
                                              1.0f - 0.25f * (v + 1),
                                              0.0f,
                                              0.5f * uiData,
                                              1.0f,
                                              -1.0f * uiData};
        std::vector<float> kVertex(9);
        memcpy(kVertex.data(), kBytes.data() + stStart + 36 * v, 36);
        EXPECT_EQ(kVertex, kExpected) << v;
    }
    ASSERT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
    ASSERT_TRUE(m_spRenderer->EndFrame());
    m_spShape->SetShader(nullptr);
}

} // namespace
} // namespace talveri::test
