// Drawing on the software machine: a character, an effect quad and a weapon-trail ribbon,
// culled and drawn through the renderer, with a shader registry of the test's own made current
// so that the "ZEV_Effecter" implementations each geometry asks for can be read back.

#include "client/graphics/KvBlur.h"
#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvEffectNode.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiCuller.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiExtraData.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiVisibleArray.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"
#include "tests/support/DX9RendererFixture.h"

#include <map>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

// Answers every attach request with success and remembers which implementation of which
// shader each geometry asked for; nothing is attached, so the geometry draws with the
// renderer's own pipeline.
class RecordingShaderRegistry : public StubShaderRegistry
{
public:
    RecordingShaderRegistry() : m_pkPrevious(GetInstance()) { SetInstance(this); }
    ~RecordingShaderRegistry() override { SetInstance(m_pkPrevious); }

    bool Do_AttachShaderByName(NiGeometry* pkGeometry, const char* pcName, unsigned int uiImplementation) override
    {
        m_kAttached[pkGeometry] = std::string(pcName) + " " + std::to_string(uiImplementation);
        return true;
    }
    // "" for a geometry that asked for nothing.
    std::string Attached(NiGeometry* pkGeometry) const
    {
        auto kFound = m_kAttached.find(pkGeometry);
        return kFound == m_kAttached.end() ? std::string() : kFound->second;
    }

private:
    NiShaderRegistry* m_pkPrevious;
    std::map<NiGeometry*, std::string> m_kAttached;
};

template <class T> T* GeometryArray(unsigned int uiCount, const T& kValue)
{
    T* pkArray = NiAllocGeometryArray<T>(uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        pkArray[i] = kValue;
    return pkArray;
}

// A 4x4 image whose every byte is the value given, so that a bound texture tells which it is.
NiSourceTexturePtr FilledTexture(unsigned char ucValue)
{
    NiPixelDataPtr spImage = new NiPixelData(4, 4, NiPixelLayout::A8R8G8B8, 1, 1);
    for (unsigned int i = 0; i < 64; ++i)
        spImage->GetPixels()[i] = ucValue;
    return NiSourceTexture::CreateFromPixelData(spImage);
}

unsigned char FirstTexel(IDirect3DBaseTexture9* pkBound)
{
    auto* pkTexture = static_cast<IDirect3DTexture9*>(pkBound);
    D3DLOCKED_RECT kLocked{};
    if (!pkTexture || pkTexture->LockRect(0, &kLocked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return 0;
    unsigned char ucValue = *static_cast<const unsigned char*>(kLocked.pBits);
    pkTexture->UnlockRect(0);
    return ucValue;
}

// A triangle shape in front of the camera with the texture sets given, one triangle per
// three vertices of a square.
NiTriShape* MakeShape(unsigned int uiTextureSets, NiTexture* pkTexture)
{
    NiPoint3* pkPoints = NiAllocGeometryArray<NiPoint3>(4);
    pkPoints[0] = NiPoint3(50, -5, -5);
    pkPoints[1] = NiPoint3(50, 5, -5);
    pkPoints[2] = NiPoint3(50, 5, 5);
    pkPoints[3] = NiPoint3(50, -5, 5);
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    const uint16_t ausList[] = {0, 1, 2, 0, 2, 3};
    for (unsigned int i = 0; i < 6; ++i)
        pusList[i] = ausList[i];
    auto* pkData = new NiTriShapeData(4, pkPoints, GeometryArray(4, NiPoint3(-1, 0, 0)), nullptr,
                                      uiTextureSets ? GeometryArray(4 * uiTextureSets, NiPoint2(0.5f, 0.5f)) : nullptr,
                                      uiTextureSets, NiGeometryData::NBT_METHOD_NONE, 2, pusList);
    auto* pkShape = new NiTriShape(pkData);
    if (pkTexture) {
        auto* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetBaseMap(new NiTexturingProperty::Map(pkTexture, 0));
        pkShape->AddProperty(pkTexturing);
    }
    return pkShape;
}

NiColorA ModelColor(NiGeometry* pkGeometry)
{
    auto* pkData = NiDynamicCast<NiColorExtraData>(pkGeometry->GetExtraData("ModelColor"));
    return pkData ? pkData->GetValue() : NiColorA(-1, -1, -1, -1);
}

class KvDrawTest : public GraphicsTestOn<DX9RendererFixture>
{
protected:
    void SetUp() override
    {
        GraphicsTestOn<DX9RendererFixture>::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        m_spCamera = new NiCamera;
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 1000.0f, false));
        m_spCamera->Update(0.0f);
    }
    void TearDown() override
    {
        m_spCamera = nullptr;
        GraphicsTestOn<DX9RendererFixture>::TearDown();
    }

    struct Drawn
    {
        NiGeometry* pkGeometry;
        sim::DrawRecord kDraw;
    };

    // Culls the tree against the camera and draws what is visible, one frame: every drawn
    // geometry with the draw it made.
    std::vector<Drawn> DrawFrame(NiAVObject* pkTree)
    {
        std::vector<Drawn> kDrawn;
        NiCuller kCuller;
        NiVisibleArray kVisible;
        EXPECT_TRUE(m_spRenderer->BeginFrame());
        EXPECT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(NiRenderer::CLEAR_ALL));
        NiCullScene(m_spCamera, pkTree, kCuller, kVisible);
        NiSetCameraData(m_spRenderer, m_spCamera);
        // The device keeps the draws of its whole life: only those after the last one before
        // each geometry are that geometry's.
        for (unsigned int i = 0; i < kVisible.GetCount(); ++i) {
            const std::vector<sim::DrawRecord> kBefore = sim::Draws(Device());
            const uint64_t ullMark = kBefore.empty() ? 0 : kBefore.back().sequence;
            kVisible.GetAt(i)->RenderImmediate(m_spRenderer);
            for (const sim::DrawRecord& kDraw : sim::Draws(Device())) {
                if (kDraw.sequence > ullMark)
                    kDrawn.push_back({kVisible.GetAt(i), kDraw});
            }
        }
        EXPECT_TRUE(m_spRenderer->EndUsingRenderTargetGroup());
        EXPECT_TRUE(m_spRenderer->EndFrame());
        EXPECT_TRUE(m_spRenderer->PresentFrame());
        return kDrawn;
    }

    NiRefHandle<NiCamera> m_spCamera;
};

// One frame each: the character, the effect quad and the ribbon, which draws only its active
// triangles (two per segment) out of the hundred its index list holds.
TEST_F(KvDrawTest, CharacterQuadAndRibbonDrawWithTheirTexturesAndColours)
{
    RecordingShaderRegistry kRegistry;
    ASSERT_EQ(NiShaderRegistry::GetInstance(), &kRegistry);
    NiSourceTexturePtr spCharacterTexture = FilledTexture(0x11);
    NiSourceTexturePtr spQuadTexture = FilledTexture(0x22);
    NiSourceTexturePtr spTrailTexture = FilledTexture(0x33);

    // The character: a model file with one textured shape carrying its colour constant.
    NiNodePtr spModel = new NiNode;
    spModel->SetName("Char");
    NiTriShape* pkBody = MakeShape(1, spCharacterTexture);
    pkBody->SetName("body");
    pkBody->AddExtraData("ModelColor", new NiColorExtraData(NiColorA(1, 1, 1, 1)));
    spModel->AttachChild(pkBody);
    ASSERT_TRUE(SaveNif("chr/d.nif", {spModel}));
    KvWorldRenderer kScene;
    KvCharacterPtr spCharacter = new KvCharacter;
    std::string kPath = Path("chr/d");
    ASSERT_TRUE(kScene.AddModel(spCharacter, kPath.c_str(), false, 2));
    spCharacter->SetColor(NiColorA(0.5f, 0.25f, 1.0f, 0.75f), 0.0f);
    UpdateLoadItemCache(1.0f);
    kScene.Update(SceneCamera(), 1.0f);
    ASSERT_TRUE(spCharacter->IsReady());

    // The effect quad: two triangles, mode 2, hidden until shown.
    KvEffectNode kQuad;
    const uint16_t ausList[] = {0, 1, 2, 0, 2, 3};
    uint16_t* pusList = NiAllocGeometryArray<uint16_t>(6);
    for (unsigned int i = 0; i < 6; ++i)
        pusList[i] = ausList[i];
    NiPoint3* pkCorners = NiAllocGeometryArray<NiPoint3>(4);
    pkCorners[0] = NiPoint3(50, -5, -5);
    pkCorners[1] = NiPoint3(50, 5, -5);
    pkCorners[2] = NiPoint3(50, 5, 5);
    pkCorners[3] = NiPoint3(50, -5, 5);
    ASSERT_TRUE(kQuad.BuildQuad(4, pkCorners, GeometryArray(4, NiPoint3(-1, 0, 0)),
                                GeometryArray(4, NiColorA(1, 1, 1, 1)), GeometryArray(4, NiPoint2(0.5f, 0.5f)), 1, 2,
                                pusList, spQuadTexture, 2, false, nullptr, nullptr, nullptr, false));
    NiNodePtr spQuad = kQuad.GetNode();
    ASSERT_NE(spQuad, nullptr);
    auto* pkQuadShape = NiDynamicCast<NiTriShape>(spQuad->GetAt(0));
    ASSERT_NE(pkQuadShape, nullptr);

    // The ribbon: four samples 10 apart give three segments.
    KvBlurPtr spTrail = new KvBlur(spTrailTexture);
    KvBlurPtr spPlainTrail = new KvBlur(nullptr);
    for (int i = 0; i < 4; ++i)
        spTrail->BuildRibbon(NiPoint3(50, 10.0f * static_cast<float>(i), 0), NiPoint3(50, 10.0f * static_cast<float>(i), 20));
    spTrail->UpdateColors();
    ASSERT_TRUE(spTrail->Commit());
    spTrail->SetColor(NiColorA(0.25f, 0.5f, 0.75f, 1.0f), 0.0f);
    spTrail->UpdateColor(0.0f);

    // Each geometry asked for the implementation of its kind: the quad 1 for mode 2, the
    // textured ribbon 1, the untextured one 39; the character asks for none.
    EXPECT_EQ(kRegistry.Attached(pkQuadShape), "ZEV_Effecter 1");
    EXPECT_EQ(kRegistry.Attached(spTrail->GetShape()), "ZEV_Effecter 1");
    EXPECT_EQ(kRegistry.Attached(spPlainTrail->GetShape()), "ZEV_Effecter 39");
    ASSERT_NE(spCharacter->GetModelRoot(), nullptr);
    auto* pkLoadedBody = NiDynamicCast<NiTriShape>(spCharacter->GetModelRoot()->GetObjectByName("body"));
    ASSERT_NE(pkLoadedBody, nullptr);
    EXPECT_EQ(kRegistry.Attached(pkLoadedBody), "");

    // A hidden quad is culled: nothing is drawn. Shown, it draws its two triangles.
    EXPECT_TRUE(DrawFrame(spQuad).empty());
    spQuad->SetAppCulled(false);
    spQuad->Update(0.0f);

    struct Case
    {
        const char* pcName;
        NiAVObject* pkTree;
        NiGeometry* pkGeometry;
        unsigned int uiTriangles;
        unsigned char ucTexel;
        NiColorA kModelColor;
    } const akCases[] = {
        {"character", spCharacter->GetRootNode(), pkLoadedBody, 2, 0x11, NiColorA(0.5f, 0.25f, 1.0f, 0.75f)},
        {"quad", spQuad, pkQuadShape, 2, 0x22, NiColorA(1, 1, 1, 1)},
        {"ribbon", spTrail->GetRootNode(), spTrail->GetShape(), 2 * 3, 0x33, NiColorA(0.25f, 0.5f, 0.75f, 1.0f)},
    };
    for (const Case& kCase : akCases) {
        std::vector<Drawn> kDrawn = DrawFrame(kCase.pkTree);
        ASSERT_EQ(kDrawn.size(), 1u) << kCase.pcName;
        EXPECT_EQ(kDrawn[0].pkGeometry, kCase.pkGeometry) << kCase.pcName;
        EXPECT_EQ(kDrawn[0].kDraw.type, D3DPT_TRIANGLELIST) << kCase.pcName;
        EXPECT_EQ(kDrawn[0].kDraw.primitiveCount, kCase.uiTriangles) << kCase.pcName;
        EXPECT_EQ(FirstTexel(kDrawn[0].kDraw.textures[0]), kCase.ucTexel) << kCase.pcName;
        NiColorA kColor = ModelColor(kCase.pkGeometry);
        EXPECT_FLOAT_EQ(kColor.r, kCase.kModelColor.r) << kCase.pcName;
        EXPECT_FLOAT_EQ(kColor.g, kCase.kModelColor.g) << kCase.pcName;
        EXPECT_FLOAT_EQ(kColor.b, kCase.kModelColor.b) << kCase.pcName;
        EXPECT_FLOAT_EQ(kColor.a, kCase.kModelColor.a) << kCase.pcName;
    }

    // The ribbon's first frame has no segment: its shape is hidden and nothing is drawn.
    KvBlurPtr spFresh = new KvBlur(spTrailTexture);
    spFresh->BuildRibbon(NiPoint3(50, 0, 0), NiPoint3(50, 0, 20));
    EXPECT_FALSE(spFresh->Commit());
    EXPECT_TRUE(DrawFrame(spFresh->GetRootNode()).empty());
    EXPECT_TRUE(kScene.RemoveModel(spCharacter));
}

// The table of "ZEV_Effecter" implementations: by texture sets and blend mode, the variant of
// the shader a geometry already has kept for two and three sets; four sets ask for nothing
// but still carry "ModelColor". A quad built with mode 0 asks for nothing.
TEST_F(KvDrawTest, EffectGeometryGetsTheImplementationOfItsTextureSetsAndMode)
{
    RecordingShaderRegistry kRegistry;
    struct Case
    {
        unsigned int uiSets;
        uint8_t ucMode;
        const char* pcExpected;
    } const akCases[] = {
        {1, 1, "ZEV_Effecter 0"}, {1, 2, "ZEV_Effecter 1"}, {1, 3, "ZEV_Effecter 2"},
        {2, 1, "ZEV_Effecter 3"}, {2, 2, "ZEV_Effecter 6"}, {2, 3, "ZEV_Effecter 9"},
        {3, 1, "ZEV_Effecter 12"}, {3, 2, "ZEV_Effecter 21"}, {3, 3, "ZEV_Effecter 30"},
        {4, 3, ""}, {1, 0, ""}, {2, 4, ""},
    };
    // Every case's tree lives to the end: the registry knows shapes by their address, which a freed shape would
    // hand on to the next case's.
    std::vector<NiNodePtr> kRoots;
    for (const Case& kCase : akCases) {
        NiNodePtr spRoot = new NiNode;
        kRoots.push_back(spRoot);
        NiTriShape* pkShape = MakeShape(kCase.uiSets, nullptr);
        spRoot->AttachChild(pkShape);
        KvEffectNode kNode;
        ASSERT_TRUE(kNode.AttachModel(spRoot, kCase.ucMode, false, false));
        EXPECT_EQ(kRegistry.Attached(pkShape), kCase.pcExpected) << kCase.uiSets << "/" << int(kCase.ucMode);
        EXPECT_NE(pkShape->GetExtraData("ModelColor"), nullptr) << kCase.uiSets << "/" << int(kCase.ucMode);
        // Models start hidden.
        EXPECT_TRUE(spRoot->GetAppCulled());
    }
    // The variant of an implementation already there is kept: 7 is variant 1 of mode 2.
    EXPECT_EQ(KvEffectNode::ChooseImplementation(2, 3, 7), 10);
    EXPECT_EQ(KvEffectNode::ChooseImplementation(3, 1, 38), 20);
    EXPECT_EQ(KvEffectNode::ChooseImplementation(1, 3, 7), 2);

    KvEffectNode kQuad;
    uint16_t* pusList = GeometryArray<uint16_t>(3, 0);
    pusList[1] = 1;
    pusList[2] = 2;
    ASSERT_TRUE(kQuad.BuildQuad(3, GeometryArray(3, NiPoint3(50, 0, 0)), nullptr, nullptr,
                                GeometryArray(3, NiPoint2(0, 0)), 1, 1, pusList, nullptr, 0, false, nullptr, nullptr,
                                nullptr, false));
    NiNodePtr spQuad = kQuad.GetNode();
    auto* pkShape = NiDynamicCast<NiGeometry>(spQuad->GetAt(0));
    ASSERT_NE(pkShape, nullptr);
    EXPECT_EQ(kRegistry.Attached(pkShape), "");
    EXPECT_NE(pkShape->GetPropertyOfType(NiProperty::ALPHA), nullptr);
    EXPECT_NE(pkShape->GetPropertyOfType(NiProperty::ZBUFFER), nullptr);
}

} // namespace
} // namespace talveri::test
