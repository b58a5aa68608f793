// The zone field: a zone model written with the project's object-stream writer, loaded through
// the resource cache at once and in the background, and attached to a scene: its parts, their
// flags and windows, collision triangles, areas, portals, lights, cameras, gimmicks and the
// diagnostic lines.

#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvFieldDiagnostics.h"
#include "client/graphics/KvFieldPortal.h"
#include "client/graphics/KvFieldQuadTree.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiBillboardNode.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiLODNode.h"
#include "engine/scene/NiPointLight.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"

#include <cmath>
#include <map>
#include <string>

namespace talveri::test {
namespace {

void SetWords(NiAVObject* pkObject, const char* pcWords)
{
    pkObject->AddExtraData("UserPropBuffer", new NiStringExtraData(pcWords));
}

NiTriShape* Named(NiTriShape* pkShape, const char* pcName, const char* pcWords = nullptr)
{
    pkShape->SetName(pcName);
    if (pcWords)
        SetWords(pkShape, pcWords);
    return pkShape;
}

// The zone: every kind of node the level designers use.
NiNodePtr MakeZone()
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("zone");
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(100, 0, 0)), "_ground", "night long short [A"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(300, 0, 0)), "!wall", "day middle shadow"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(500, 0, 0)), "__double"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(700, 0, 0)), "#_occluder", "[Missing"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(900, 0, 0)), "&_helper"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(0, 0, 0), 100.0f), "[A"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(1000, 0, 0), 100.0f), "[B"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(50, 0, 0), 10.0f, 4), "(P4", "[B,[A"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(60, 0, 0), 10.0f, 6), "(P6", "[A [B"));
    spRoot->AttachChild(Named(MakeSquare(NiPoint3(70, 0, 0), 10.0f, 4), "(Lonely", "[A"));
    auto* pkGimmick = new NiNode;
    pkGimmick->SetName("@door");
    pkGimmick->SetTranslate(NiPoint3(5, 6, 7));
    SetWords(pkGimmick, "NiOptimizeKeep shadow day gate_b gate_a");
    spRoot->AttachChild(pkGimmick);
    auto* pkEmpty = new NiNode;
    pkEmpty->SetName("@nothing");
    SetWords(pkEmpty, "");
    spRoot->AttachChild(pkEmpty);
    auto* pkLod = new NiLODNode;
    pkLod->SetName("lod");
    pkLod->AttachChild(MakeSquare(NiPoint3(0, 500, 0)));
    spRoot->AttachChild(pkLod);
    auto* pkBoard = new NiBillboardNode;
    pkBoard->SetName("board");
    spRoot->AttachChild(pkBoard);
    auto* pkPoint = new NiPointLight;
    pkPoint->SetName("lamp");
    spRoot->AttachChild(pkPoint);
    auto* pkOff = new NiPointLight;
    pkOff->SetName("dark");
    pkOff->SetSwitch(false);
    spRoot->AttachChild(pkOff);
    spRoot->AttachChild(new NiDirectionalLight);
    spRoot->AttachChild(new NiAmbientLight);
    auto* pkCamera = new NiCamera;
    pkCamera->SetName("cam1");
    spRoot->AttachChild(pkCamera);
    auto* pkGroup = new NiNode;
    pkGroup->SetName("camgroup");
    pkGroup->AttachChild(new NiCamera);
    spRoot->AttachChild(pkGroup);
    return spRoot;
}

class KvFieldDataTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ClearFieldDiagnosticText();
        ASSERT_TRUE(SaveNif("zone.nif", {MakeZone()}));
    }
    void TearDown() override
    {
        ClearFieldDiagnosticText();
        GraphicsTest::TearDown();
    }

    static KvFieldParts* Part(KvFieldData* pkField, const char* pcName)
    {
        for (KvFieldParts* pkPart : pkField->GetParts())
            if (pkPart->GetNode() && pkPart->GetNode()->GetName() == pcName)
                return pkPart;
        return nullptr;
    }
};

TEST(KvFieldDataPrefixTest, NamePrefixesAreReadOnceEach)
{
    struct Case
    {
        const char* pcName;
        uint32_t uiFlags;
    };
    const Case akCases[] = {
        {"_a", 0x03},   // ground and camera
        {"!a", 0x02},   // camera only
        {"&_a", 0x0B},  // effect helper and collision
        {"__a", 0x03},  // the second underscore stops the parse
        {"#@[(", 0xD4}, // occluder, gimmick, area and portal
        {"(!&", 0x8A},  // any order
        {"a_", 0x00},   // only leading characters count
        {"", 0x00},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(KvFieldData::ParsePrefix(kCase.pcName), kCase.uiFlags) << kCase.pcName;
    EXPECT_EQ(KvFieldData::ParsePrefix(nullptr), 0u);
}

TEST_F(KvFieldDataTest, AttachedZoneBecomesPartsAreasPortalsLightsCamerasAndGimmicks)
{
    KvWorldRenderer kScene;
    ASSERT_TRUE(kScene.LoadField(Path("zone.nif").c_str(), false, false));
    ASSERT_TRUE(kScene.IsFieldReady());
    KvFieldData* pkField = kScene.GetField();

    struct PartCase
    {
        const char* pcName;
        uint32_t uiBaseFlags;
        int32_t iPartFlags;
        float fStart;
        float fEnd;
    };
    const PartCase akParts[] = {
        // Short wins over long; night wraps midnight; ground and camera collision.
        {"_ground", 0x1 | 0x2 | 0x8 | 0x500 | 0x800000, 0x100, 360.0f, 1080.0f},
        // Camera collision, day, middle, shadow caster.
        {"!wall", 0x1 | 0x8 | 0x500 | 0x1000000, 0x200, 360.0f, 1080.0f},
        {"__double", 0x1 | 0x2 | 0x8, 0, 0.0f, 1440.0f},
        {"#_occluder", 0x1 | 0x2 | 0x8 | 0x80, 0, 0.0f, 1440.0f},
        {"&_helper", 0x1 | 0x2 | 0x8, 0, 0.0f, 1440.0f},
        {"lod", 0x1, 0, 0.0f, 1440.0f},
        {"board", 0x1, 0, 0.0f, 1440.0f},
        // A point light: hidden as a model, flagged as a light.
        {"lamp", 0x1 | 0x2000, 0x20, 0.0f, 1440.0f},
    };
    for (const PartCase& kCase : akParts) {
        KvFieldParts* pkPart = Part(pkField, kCase.pcName);
        ASSERT_NE(pkPart, nullptr) << kCase.pcName;
        const uint32_t uiShown = 0x1 | 0x2 | 0x4 | 0x8 | 0x80 | 0x500 | 0x2000 | 0x800000 | 0x1000000;
        EXPECT_EQ(pkPart->GetFlags() & uiShown, kCase.uiBaseFlags) << kCase.pcName;
        EXPECT_EQ(pkPart->GetPartFlags(), kCase.iPartFlags) << kCase.pcName;
        EXPECT_EQ(pkPart->GetVisibleTimeStart(), kCase.fStart) << kCase.pcName;
        EXPECT_EQ(pkPart->GetVisibleTimeEnd(), kCase.fEnd) << kCase.pcName;
        EXPECT_EQ(pkPart->GetOwner(), &kScene);
    }
    // Parts: the eight above, the switched-off light, the two area shapes and the three portal
    // shapes.
    EXPECT_EQ(pkField->GetParts().size(), 14u);
    EXPECT_EQ(Part(pkField, "dark")->GetPartFlags(), 0x20);
    EXPECT_EQ(Part(pkField, "_ground")->GetDrawDistance(), 5000.0f);
    EXPECT_EQ(Part(pkField, "!wall")->GetDrawDistance(), 10000.0f);
    EXPECT_EQ(Part(pkField, "lod")->GetDrawDistance(), 0.0f);
    EXPECT_EQ(Part(pkField, "_ground")->GetAreaTags(), std::vector<std::string>{"[A"});

    // Collision triangles: mask 2 meets the ground, not the camera-only wall; mask 8 both.
    KvFieldQuadTree* pkTree = kScene.GetRenderContext().GetQuadTree();
    ASSERT_NE(pkTree, nullptr);
    NiPoint3 kPoint, kNormal;
    // (The squares face +x: the segments run towards -x.)
    EXPECT_TRUE(pkTree->TestSegment(NiPoint3(150, 1, 1), NiPoint3(-100, 0, 0), 2, kPoint, kNormal));
    EXPECT_NEAR(kPoint.x, 100.0f, 1e-3f);
    EXPECT_FALSE(pkTree->TestSegment(NiPoint3(350, 1, 1), NiPoint3(-100, 0, 0), 2, kPoint, kNormal));
    EXPECT_TRUE(pkTree->TestSegment(NiPoint3(350, 1, 1), NiPoint3(-100, 0, 0), 8, kPoint, kNormal));
    EXPECT_TRUE(pkTree->TestSegment(NiPoint3(950, 1, 1), NiPoint3(-100, 0, 0), 2, kPoint, kNormal));
    // The scene's camera segment query (mask 8) and the ground query straight down (no
    // upward-facing triangle in this zone).
    const NiPoint3 kStart(350, 1, 1), kAlong(-100, 0, 0);
    NiPoint3 kHit;
    EXPECT_TRUE(kScene.TestFieldSegment(&kStart, &kAlong, &kHit, nullptr));
    EXPECT_NEAR(kHit.x, 300.0f, 1e-3f);
    EXPECT_FALSE(kScene.RaycastDown(&kStart, 1000.0f, &kHit, nullptr));

    // Areas and portals: four- and six-vertex portals join their two areas; one without two
    // areas is reported.
    const auto& kAreas = kScene.GetRenderContext().GetAreaManager().GetAreas();
    EXPECT_EQ(kAreas.size(), 2u);
    ASSERT_TRUE(kAreas.count("[A"));
    EXPECT_NEAR(kAreas.at("[A")->GetBound().m_fRadius, 100.0f * std::sqrt(2.0f), 1e-2f);
    KvFieldPortalManager& kPortals = kScene.GetRenderContext().GetPortalManager();
    EXPECT_EQ(kPortals.GetPortals().size(), 2u);
    for (const char* pcName : {"(P4", "(P6"}) {
        KvFieldPortal* pkPortal = kPortals.FindPortal(pcName);
        ASSERT_NE(pkPortal, nullptr) << pcName;
        EXPECT_EQ(pkPortal->GetAreaName(0), "[A");
        EXPECT_EQ(pkPortal->GetAreaName(1), "[B");
        // Corners around the square: neighbours 20 apart, the normal along the x axis.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR((pkPortal->GetCorner(i) - pkPortal->GetCorner((i + 1) % 4)).Length(), 20.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(pkPortal->GetNormal().x), 1.0f, 1e-5f);
    }
    const std::string& kText = GetFieldDiagnosticText();
    EXPECT_NE(kText.find("エラー：ポータル (Lonely に接続エリアが設定されていません!\n"), std::string::npos);
    EXPECT_NE(kText.find("フィールドオブジェクト :#_occluder -> area :[Missing ！見つかりません!!\n"), std::string::npos);
    EXPECT_EQ(kText.find("_ground -> area"), std::string::npos);
    EXPECT_TRUE(kAreas.at("[A")->GetModels().count(Part(pkField, "_ground")));

    // Lights: the switched-on point light is listed and lights the scene's models.
    ASSERT_EQ(pkField->GetPointLights().size(), 1u);
    EXPECT_EQ(pkField->GetPointLights()[0]->GetName(), "lamp");
    EXPECT_EQ(kScene.GetAccumulator()->GetPointLights().size(), 1u);
    EXPECT_NE(pkField->GetDirectionalLight(), nullptr);
    EXPECT_NE(pkField->GetAmbientLight(), nullptr);
    // Cameras, named and named after their parent.
    EXPECT_NE(pkField->FindCamera("cam1"), nullptr);
    EXPECT_NE(pkField->FindCamera("camgroup"), nullptr);
    EXPECT_EQ(pkField->FindCamera("nope"), nullptr);
    // The effect helper without an effect word makes no effect but is listed.
    EXPECT_TRUE(pkField->GetFieldEffects().empty());
    EXPECT_NE(pkField->FindEffectNode("&_helper"), nullptr);
    EXPECT_NE(pkField->FindNode("lod"), nullptr);
    // The gimmick: its model name is the first word left, placed at its node, in the scene.
    KvNPC* pkGimmick = pkField->FindGimmick("@door");
    ASSERT_NE(pkGimmick, nullptr);
    EXPECT_EQ(pkField->GetGimmicks().size(), 1u);
    EXPECT_TRUE(pkGimmick->TestFlags(0x1000000));
    EXPECT_EQ(pkGimmick->GetVisibleTimeStart(), 360.0f);
    EXPECT_TRUE(kScene.GetModels().count(pkGimmick));
    EXPECT_EQ(pkField->FindGimmick("@nothing"), nullptr);

    // A second attach changes nothing.
    const size_t stParts = pkField->GetParts().size();
    EXPECT_FALSE(pkField->AttachToScene(&kScene.GetRenderContext(), false));
    EXPECT_EQ(pkField->GetParts().size(), stParts);
    EXPECT_TRUE(kScene.ReleaseField());
    EXPECT_EQ(kScene.GetField(), nullptr);
    EXPECT_FALSE(kScene.TestFieldSegment(&kStart, &kAlong, &kHit, nullptr));
    EXPECT_TRUE(kScene.GetAccumulator()->GetPointLights().empty());
}

TEST_F(KvFieldDataTest, BackgroundLoadAttachesOnALaterUpdate)
{
    KvWorldRenderer kScene;
    NiCameraPtr spCamera = new NiCamera;
    ASSERT_TRUE(kScene.LoadField(Path("zone.nif").c_str(), true, false));
    EXPECT_FALSE(kScene.IsFieldReady());
    EXPECT_TRUE(StepUntil([&] {
        kScene.Update(spCamera, m_fClock);
        return kScene.IsFieldReady();
    }));
    EXPECT_EQ(kScene.GetField()->GetParts().size(), 14u);
    // A new load releases the field first, even when it then fails.
    EXPECT_FALSE(kScene.LoadField(Path("none.nif").c_str(), false, false));
    EXPECT_FALSE(kScene.IsFieldReady());
    EXPECT_TRUE(kScene.GetRenderContext().GetAreaManager().GetAreas().empty());
}

} // namespace
} // namespace talveri::test
