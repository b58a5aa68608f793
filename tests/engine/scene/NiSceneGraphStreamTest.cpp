// Stream records of the scene graph: a tree with every property kind, light and node variant
// saved and loaded back, and files whose links or values a scene object must refuse.

#include "SceneTestObjects.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiBillboardNode.h"
#include "engine/scene/NiDefaultAVObjectPalette.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiDitherProperty.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiLODNode.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiRangeLODData.h"
#include "engine/scene/NiShadeProperty.h"
#include "engine/scene/NiSortAdjustNode.h"
#include "engine/scene/NiSpotLight.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiSwitchNode.h"
#include "engine/scene/NiTextureEffect.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiWireframeProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSourceTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace talveri::test;

namespace {

std::string SaveSceneObjects(std::initializer_list<NiObject*> kObjects,
                             unsigned int uiVersion = NiObjectStream::CURRENT_VERSION)
{
    NiObjectStream kStream;
    kStream.SetSaveVersion(uiVersion);
    for (NiObject* pkObject : kObjects)
        kStream.InsertObject(pkObject);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kStream.SaveToMemory(pcBuffer, uiSize))
        return std::string();
    std::string kBytes(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    return kBytes;
}

// Where each object's record lies in a saved file (the layout of NiObjectStream.h).
struct SceneFileLayout
{
    size_t stSizeTable = 0;
    std::vector<size_t> kOffsets;
    std::vector<size_t> kSizes;
    std::vector<std::string> kClasses;
};

uint32_t SceneFileWord(const std::string& kBytes, size_t stAt)
{
    uint32_t uiValue = 0;
    std::memcpy(&uiValue, kBytes.data() + stAt, 4);
    return uiValue;
}

SceneFileLayout ReadSceneFileLayout(const std::string& kBytes)
{
    SceneFileLayout kLayout;
    size_t stAt = kBytes.find('\n') + 1 + 1;
    uint32_t uiVersion = SceneFileWord(kBytes, stAt);
    stAt += 4;
    uint32_t uiObjects = SceneFileWord(kBytes, stAt);
    uint32_t uiClasses = SceneFileWord(kBytes, stAt + 4);
    stAt += 8;
    std::vector<std::string> kNames;
    for (uint32_t i = 0; i < uiClasses; ++i) {
        uint32_t uiLength = SceneFileWord(kBytes, stAt);
        kNames.emplace_back(kBytes.substr(stAt + 4, uiLength));
        stAt += 4 + uiLength;
    }
    for (uint32_t i = 0; i < uiObjects; ++i) {
        uint16_t usClass = 0;
        std::memcpy(&usClass, kBytes.data() + stAt + 2 * i, 2);
        kLayout.kClasses.push_back(kNames.at(usClass));
    }
    stAt += 2 * uiObjects;
    kLayout.stSizeTable = stAt;
    for (uint32_t i = 0; i < uiObjects; ++i)
        kLayout.kSizes.push_back(SceneFileWord(kBytes, stAt + 4 * i));
    stAt += 4 * uiObjects;
    if (uiVersion > 0x14010000) {
        uint32_t uiStrings = SceneFileWord(kBytes, stAt);
        stAt += 4;
        for (uint32_t i = 0; i < uiStrings; ++i)
            stAt += 4 + SceneFileWord(kBytes, stAt);
    }
    for (uint32_t i = 0; i < uiObjects; ++i) {
        kLayout.kOffsets.push_back(stAt);
        stAt += kLayout.kSizes[i];
    }
    return kLayout;
}

bool LoadSceneBytes(const std::string& kBytes, NiObjectPtr* pspTop = nullptr)
{
    NiObjectStream kStream;
    if (!kStream.LoadFromMemory(kBytes.data(), kBytes.size()))
        return false;
    if (pspTop)
        *pspTop = kStream.GetObjectAt(0);
    return true;
}

template <class T> NiRefHandle<T> FindSceneObject(NiAVObject* pkRoot, const char* pcName)
{
    return NiDynamicCast<T>(pkRoot->GetObjectByName(pcName));
}

} // namespace

TEST(NiSceneGraphStreamTest, EveryKindRoundTrips)
{
    RegisterSceneTestLoaders();
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("root");
    spRoot->SetTranslate(1.0f, 2.0f, 3.0f);
    spRoot->SetScale(2.0f);
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(0.5f);
    spRoot->SetRotate(kTurn);
    spRoot->SetAppCulled(true);
    spRoot->AddExtraData(NiSharedString("weight"), new NiFloatExtraData(0.5f));

    NiAlphaPropertyPtr spAlpha = new NiAlphaProperty;
    spAlpha->SetAlphaBlending(true);
    spAlpha->SetTestRef(128);
    NiDitherPropertyPtr spDither = new NiDitherProperty;
    spDither->SetDithering(true);
    NiFogPropertyPtr spFog = new NiFogProperty;
    spFog->SetFog(true);
    spFog->SetDepth(0.25f);
    spFog->SetFogColor(NiColor(0.1f, 0.2f, 0.3f));
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    spMaterial->SetEmittance(NiColor(0.5f, 0.25f, 0.125f));
    spMaterial->SetAlpha(0.75f);
    NiShadePropertyPtr spShade = new NiShadeProperty;
    spShade->SetSmooth(false);
    NiSpecularPropertyPtr spSpecular = new NiSpecularProperty;
    spSpecular->SetSpecular(true);
    NiStencilPropertyPtr spStencil = new NiStencilProperty;
    spStencil->SetStencilOn(true);
    spStencil->SetStencilReference(7);
    spStencil->SetStencilMask(0x0F);
    spStencil->SetDrawMode(NiStencilProperty::DRAW_BOTH);
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromFile(NiSharedString("rock.dds"));
    spTexturing->SetBaseMapTexture(spTexture);
    spTexturing->GetBaseMap()->SetTextureTransform(
        new NiTextureTransform(NiPoint2(0.5f, 0.0f), 0.25f, NiPoint2(2.0f, 2.0f)));
    NiTexturingProperty::BumpMap* pkBump = new NiTexturingProperty::BumpMap(spTexture, 1);
    pkBump->SetLumaScale(3.0f);
    pkBump->SetBumpMat(1, 2, 3, 4);
    spTexturing->SetBumpMap(pkBump);
    spTexturing->SetDecalMap(1, new NiTexturingProperty::Map(nullptr, 2));
    spTexturing->SetShaderMap(2, new NiTexturingProperty::ShaderMap(spTexture, 0, NiTexturingProperty::CLAMP_S_CLAMP_T,
                                                                    NiTexturingProperty::FILTER_TRILERP, 42));
    NiVertexColorPropertyPtr spVertex = new NiVertexColorProperty;
    spVertex->SetSourceMode(NiVertexColorProperty::SOURCE_AMB_DIFF);
    NiWireframePropertyPtr spWire = new NiWireframeProperty;
    spWire->SetWireframe(true);
    NiZBufferPropertyPtr spZ = new NiZBufferProperty;
    spZ->SetZBufferWrite(false);
    NiProperty* apkProperties[] = {spAlpha,   spDither,    spFog,    spMaterial, spShade, spSpecular,
                                   spStencil, spTexturing, spVertex, spWire,     spZ};
    for (NiProperty* pkProperty : apkProperties)
        spRoot->AddProperty(pkProperty);

    NiSwitchNodePtr spSwitch = new NiSwitchNode;
    spSwitch->SetName("switch");
    spSwitch->SetIndex(1);
    NiLODNodePtr spLOD = new NiLODNode;
    spLOD->SetName("lod");
    NiRangeLODDataPtr spRanges = new NiRangeLODData;
    spRanges->SetCenter(NiPoint3(0, 1, 0));
    spRanges->SetNumRanges(2);
    spRanges->SetRange(0, 0.0f, 5.0f);
    spRanges->SetRange(1, 5.0f, 50.0f);
    spLOD->SetLODData(spRanges);
    NiBillboardNodePtr spBillboard = new NiBillboardNode;
    spBillboard->SetName("billboard");
    spBillboard->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    NiSortAdjustNodePtr spSort = new NiSortAdjustNode;
    spSort->SetName("sort");
    spSort->SetSortingMode(NiSortAdjustNode::SORTING_OFF);
    spRoot->AttachChild(spSwitch);
    spRoot->AttachChild(spLOD);
    spRoot->AttachChild(spBillboard);
    spRoot->AttachChild(spSort);

    NiRefHandle<SceneTestLeaf> spA = new SceneTestLeaf("a", 1.5f);
    NiRefHandle<SceneTestLeaf> spB = new SceneTestLeaf("b", 2.5f);
    NiMaterialPropertyPtr spShared = new NiMaterialProperty;
    spA->AddProperty(spShared);
    spB->AddProperty(spShared);
    spSwitch->AttachChild(spA);
    spSwitch->SetAt(2, spB);
    NiRefHandle<SceneTestCollision> spCollision = new SceneTestCollision(spA);
    spLOD->AttachChild(new SceneTestLeaf("near"));
    spLOD->AttachChild(new SceneTestLeaf("far"));

    NiAmbientLightPtr spAmbient = new NiAmbientLight;
    spAmbient->SetName("ambient");
    spAmbient->SetAmbientColor(NiColor(0.2f, 0.2f, 0.2f));
    NiDirectionalLightPtr spSun = new NiDirectionalLight;
    spSun->SetName("sun");
    spSun->SetDimmer(0.5f);
    NiPointLightPtr spLamp = new NiPointLight;
    spLamp->SetName("lamp");
    spLamp->SetQuadraticAttenuation(0.5f);
    spLamp->SetSwitch(false);
    NiSpotLightPtr spSpot = new NiSpotLight;
    spSpot->SetName("spot");
    spSpot->SetSpotAngle(20.0f);
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spEffect->SetName("effect");
    spEffect->SetEffectTexture(spTexture);
    spEffect->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    spEffect->SetTextureCoordGen(NiTextureEffect::SPHERE_MAP);
    spEffect->SetClippingPlaneEnable(true);
    spEffect->SetModelClippingPlane(NiPlane(NiPoint3(0, 1, 0), 2.0f));
    NiDynamicEffect* apkEffects[] = {spAmbient, spSun, spLamp, spSpot, spEffect};
    for (NiDynamicEffect* pkEffect : apkEffects) {
        spSort->AttachChild(pkEffect);
        spRoot->AttachEffect(pkEffect);
    }
    spSun->AttachAffectedNode(spSwitch);

    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(spRoot);
    spPalette->Fill();

    std::string kBytes = SaveSceneObjects({spRoot, spPalette});
    auto LoadAndCheck = [&]() {
        ASSERT_FALSE(kBytes.empty());
        NiObjectStream kStream;
        ASSERT_TRUE(kStream.LoadFromMemory(kBytes.data(), kBytes.size()));
        ASSERT_EQ(kStream.GetObjectCount(), 2u);
        NiNode* pkRoot = NiDynamicCast<NiNode>(kStream.GetObjectAt(0));
        ASSERT_NE(pkRoot, nullptr);
        EXPECT_TRUE(pkRoot->IsEqual(spRoot));
        EXPECT_TRUE(spRoot->IsEqual(pkRoot));

        // Saved again, the loaded tree gives the same bytes: every field came back.
        EXPECT_EQ(SaveSceneObjects({pkRoot, kStream.GetObjectAt(1)}), kBytes);

        // Links came back as links.
        NiAVObject* pkA = pkRoot->GetObjectByName("a");
        NiAVObject* pkB = pkRoot->GetObjectByName("b");
        ASSERT_NE(pkA, nullptr);
        ASSERT_NE(pkB, nullptr);
        EXPECT_EQ(pkA->GetPropertyOfType(NiProperty::MATERIAL), pkB->GetPropertyOfType(NiProperty::MATERIAL));
        EXPECT_EQ(pkA->GetCollisionObject()->GetSceneObject(), pkA);
        EXPECT_EQ(pkB->GetParent(), pkRoot->GetObjectByName("switch"));
        NiSwitchNode* pkSwitch = NiDynamicCast<NiSwitchNode>(pkRoot->GetObjectByName("switch"));
        EXPECT_EQ(pkSwitch->GetArrayCount(), 3u);
        EXPECT_EQ(pkSwitch->GetAt(1), nullptr);
        NiDynamicEffect* pkSun = NiDynamicCast<NiDynamicEffect>(pkRoot->GetObjectByName("sun"));
        ASSERT_NE(pkSun, nullptr);
        EXPECT_TRUE(pkSun->IsAffectedNode(pkRoot));
        EXPECT_TRUE(pkSun->IsAffectedNode(pkSwitch));
        EXPECT_EQ(pkRoot->GetEffectList().GetSize(), 5u);
        NiTexturingProperty* pkTexturing =
            static_cast<NiTexturingProperty*>(pkRoot->GetPropertyOfType(NiProperty::TEXTURING));
        ASSERT_NE(pkTexturing->GetBumpMap(), nullptr);
        EXPECT_EQ(pkTexturing->GetBumpMap()->GetTexture(), pkTexturing->GetBaseMapTexture());
        EXPECT_EQ(pkTexturing->GetShaderMap(2)->GetID(), 42u);
        NiDefaultAVObjectPalette* pkPalette = NiDynamicCast<NiDefaultAVObjectPalette>(kStream.GetObjectAt(1));
        ASSERT_NE(pkPalette, nullptr);
        EXPECT_EQ(pkPalette->GetScene(), pkRoot);
        EXPECT_EQ(pkPalette->GetAVObject("spot"), pkRoot->GetObjectByName("spot"));
        EXPECT_EQ(pkPalette->GetCount(), spPalette->GetCount());

        // Loaded, it updates like the original.
        pkRoot->Update(0.0f);
        spRoot->Update(0.0f);
        EXPECT_EQ(pkA->GetWorldTransform(), spA->GetWorldTransform());
        EXPECT_EQ(pkRoot->GetWorldBound(), spRoot->GetWorldBound());
        pkRoot->DetachAllEffects();
        pkSwitch->DetachAllEffects();
    };
    // The first load may leave pool blocks behind for the next; the second leaves nothing.
    LoadAndCheck();
    int64_t iBlocks = NiMemoryLiveBlocks();
    LoadAndCheck();
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
    spRoot->DetachAllEffects();
    spSwitch->DetachAllEffects();
}

TEST(NiSceneGraphStreamTest, MalformedFilesFailCleanly)
{
    // root [property P] -> C -> G, root -> D [texturing] -> sort, effect, LOD [ranges]. Saved
    // depth first: root 0, P 1, C 2, G 3, D 4, ...
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spC = new NiNode;
    NiNodePtr spG = new NiNode;
    NiNodePtr spD = new NiNode;
    spRoot->AddProperty(new NiAlphaProperty);
    spRoot->AttachChild(spC);
    spRoot->AttachChild(spD);
    spC->AttachChild(spG);
    NiSortAdjustNodePtr spSort = new NiSortAdjustNode;
    spSort->SetSortingMode(NiSortAdjustNode::SORTING_OFF);
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spEffect->SetTextureType(NiTextureEffect::FOG_MAP);
    NiLODNodePtr spLOD = new NiLODNode;
    NiRangeLODDataPtr spRanges = new NiRangeLODData;
    spRanges->SetNumRanges(1);
    spLOD->SetLODData(spRanges);
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    spD->AttachChild(spSort);
    spD->AttachChild(spEffect);
    spD->AttachChild(spLOD);
    spD->AddProperty(spTexturing);
    std::string kGood = SaveSceneObjects({spRoot});
    SceneFileLayout kLayout = ReadSceneFileLayout(kGood);
    ASSERT_TRUE(LoadSceneBytes(kGood));

    auto RecordOf = [&](const char* pcClass, unsigned int uiNth = 0) {
        for (size_t i = 0; i < kLayout.kClasses.size(); ++i) {
            if (kLayout.kClasses[i] == pcClass && uiNth-- == 0)
                return i;
        }
        return static_cast<size_t>(-1);
    };
    // Node records: the object part (12 bytes), the spatial part (54), the property list, the
    // collision link, then the child list.
    auto ChildSlot = [&](size_t stObject, unsigned int uiProperties, unsigned int uiChild) {
        return kLayout.kOffsets.at(stObject) + 12 + 54 + 4 + 4 * uiProperties + 4 + 4 + 4 * uiChild;
    };
    ASSERT_EQ(kLayout.kClasses.at(0), "NiNode");
    ASSERT_EQ(kLayout.kClasses.at(1), "NiAlphaProperty");
    ASSERT_EQ(kLayout.kClasses.at(2), "NiNode");
    ASSERT_EQ(SceneFileWord(kGood, ChildSlot(0, 1, 0)), 2u);
    ASSERT_EQ(SceneFileWord(kGood, ChildSlot(2, 0, 0)), 3u);
    ASSERT_EQ(kLayout.kClasses.at(4), "NiNode");
    ASSERT_EQ(SceneFileWord(kGood, ChildSlot(4, 1, 0)), static_cast<uint32_t>(RecordOf("NiSortAdjustNode")));
    size_t stSort = RecordOf("NiSortAdjustNode");
    size_t stEffect = RecordOf("NiTextureEffect");
    size_t stRanges = RecordOf("NiRangeLODData");
    size_t stTexturing = RecordOf("NiTexturingProperty");
    ASSERT_NE(stSort, static_cast<size_t>(-1));
    // The words the cases below overwrite hold what the tree put there.
    ASSERT_EQ(SceneFileWord(kGood, kLayout.kOffsets[0] + 12 + 54 + 4), 1u);
    ASSERT_EQ(SceneFileWord(kGood, kLayout.kOffsets[stSort] + kLayout.kSizes[stSort] - 4), 1u);
    ASSERT_EQ(SceneFileWord(kGood, kLayout.kOffsets[stEffect] + kLayout.kSizes[stEffect] - 29), 3u);
    ASSERT_EQ(SceneFileWord(kGood, kLayout.kOffsets[stRanges] + 12), 1u);
    ASSERT_EQ(SceneFileWord(kGood, kLayout.kOffsets[stTexturing] + 12 + 2), 0u);

    struct Case
    {
        const char* pcWhat;
        size_t stAt;
        uint32_t uiValue;
    };
    const Case akCases[] = {
        // A node that is its own child.
        {"root holds itself", ChildSlot(0, 1, 0), 0},
        {"inner node holds itself", ChildSlot(2, 0, 0), 2},
        // A node that holds its own ancestor.
        {"inner node holds the root", ChildSlot(2, 0, 0), 0},
        // One child under two nodes.
        {"child of two nodes", ChildSlot(4, 1, 0), 3},
        // One child twice under one node.
        {"child twice", ChildSlot(0, 1, 1), 2},
        // Ids in a child list and a property list one past the last object.
        {"child past the objects", ChildSlot(0, 1, 1), static_cast<uint32_t>(kLayout.kClasses.size())},
        {"property past the objects", kLayout.kOffsets[0] + 12 + 54 + 4,
         static_cast<uint32_t>(kLayout.kClasses.size())},
        // A property where a child goes, a node where a property goes.
        {"property as child", ChildSlot(0, 1, 0), 1},
        {"node as property", kLayout.kOffsets[0] + 12 + 54 + 4, 2},
        // A sorting mode past the enumeration.
        {"sorting mode", kLayout.kOffsets[stSort] + kLayout.kSizes[stSort] - 4, 2},
        // A texture type past the enumeration (the texture link, the plane and the clipping
        // byte, then the coordinate mode come before it from the end).
        {"texture type", kLayout.kOffsets[stEffect] + kLayout.kSizes[stEffect] - 29, 4},
        // More ranges than the record holds.
        {"range count", kLayout.kOffsets[stRanges] + 12, 0x40000000},
        // More maps than the record holds (after the object part and the flags word).
        {"map count", kLayout.kOffsets[stTexturing] + 12 + 2, 0x00FFFFFF},
    };
    int64_t iBlocks = NiMemoryLiveBlocks();
    for (const Case& kCase : akCases) {
        std::string kBad = kGood;
        std::memcpy(kBad.data() + kCase.stAt, &kCase.uiValue, 4);
        EXPECT_FALSE(LoadSceneBytes(kBad)) << kCase.pcWhat;
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks) << kCase.pcWhat;
    }
}

TEST(NiSceneGraphStreamTest, NestingDeeperThanTheLimitIsRefused)
{
    struct Case
    {
        const char* pcWhat;
        unsigned int uiDepth;
        bool bLoads;
    };
    const Case akCases[] = {
        // A deep but ordinary chain.
        {"at the limit", NiNode::MAX_LOAD_DEPTH, true},
        // One more level than the limit.
        {"past the limit", NiNode::MAX_LOAD_DEPTH + 1, false},
    };
    for (const Case& kCase : akCases) {
        NiNodePtr spRoot = new NiNode;
        NiNode* pkTip = spRoot;
        for (unsigned int i = 1; i < kCase.uiDepth; ++i) {
            NiNode* pkChild = new NiNode;
            pkTip->AttachChild(pkChild);
            pkTip = pkChild;
        }
        std::string kBytes = SaveSceneObjects({spRoot});
        EXPECT_EQ(LoadSceneBytes(kBytes), kCase.bLoads) << kCase.pcWhat;
        // Taken apart from the tip, so a failed test does not recurse deeply either.
        while (pkTip != spRoot.Get()) {
            NiNode* pkParent = pkTip->GetParent();
            pkParent->DetachChild(pkTip);
            pkTip = pkParent;
        }
    }
}

TEST(NiSceneGraphStreamTest, CopyAndLoadSurviveEveryAllocationFailure)
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("root");
    NiSwitchNodePtr spSwitch = new NiSwitchNode;
    NiLODNodePtr spLOD = new NiLODNode;
    NiRangeLODDataPtr spRanges = new NiRangeLODData;
    spRanges->SetNumRanges(2);
    spLOD->SetLODData(spRanges);
    spRoot->AttachChild(spSwitch);
    spRoot->AttachChild(spLOD);
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    spTexturing->SetBaseMapTexture(NiSourceTexture::CreateFromFile(NiSharedString("wall.dds")));
    spTexturing->GetBaseMap()->SetTextureTransform(new NiTextureTransform);
    spTexturing->SetBumpMap(new NiTexturingProperty::BumpMap);
    spTexturing->SetShaderMap(0, new NiTexturingProperty::ShaderMap);
    NiMaterialPropertyPtr spShared = new NiMaterialProperty;
    spSwitch->AddProperty(spTexturing);
    spSwitch->AddProperty(spShared);
    spLOD->AddProperty(spShared);
    NiPointLightPtr spLight = new NiPointLight;
    spSwitch->AttachChild(spLight);
    spRoot->AttachEffect(spLight);
    spLOD->AttachEffect(spLight);
    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(spRoot);
    spPalette->Fill();
    std::string kBytes = SaveSceneObjects({spRoot, spPalette});
    ASSERT_FALSE(kBytes.empty());

    // Warm the pools and count the allocations of each operation; then each of them fails
    // in turn. The operation either raises or gives a whole result, and nothing leaks.
    spRoot->Copy();
    ASSERT_TRUE(LoadSceneBytes(kBytes));
    uint64_t uiBefore = NiMemoryAllocationCount();
    spRoot->Copy();
    uint64_t uiCopyAllocations = NiMemoryAllocationCount() - uiBefore;
    uiBefore = NiMemoryAllocationCount();
    ASSERT_TRUE(LoadSceneBytes(kBytes));
    uint64_t uiLoadAllocations = NiMemoryAllocationCount() - uiBefore;
    ASSERT_GT(uiCopyAllocations, 20u);
    ASSERT_GT(uiLoadAllocations, 20u);

    int64_t iBlocks = NiMemoryLiveBlocks();
    for (uint64_t uiFail = 0; uiFail < uiCopyAllocations; ++uiFail) {
        NiMemorySetFailAfter(static_cast<long>(uiFail));
        try {
            NiObjectPtr spCopy = spRoot->Copy();
            NiMemorySetFailAfter(-1);
            ASSERT_NE(spCopy, nullptr) << "copy, failing allocation " << uiFail;
            EXPECT_TRUE(spCopy->IsEqual(spRoot)) << "copy, failing allocation " << uiFail;
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        ASSERT_EQ(NiMemoryLiveBlocks(), iBlocks) << "copy, failing allocation " << uiFail;
    }
    for (uint64_t uiFail = 0; uiFail < uiLoadAllocations; ++uiFail) {
        NiMemorySetFailAfter(static_cast<long>(uiFail));
        try {
            NiObjectPtr spLoaded;
            if (LoadSceneBytes(kBytes, &spLoaded)) {
                NiMemorySetFailAfter(-1);
                EXPECT_TRUE(spLoaded->IsEqual(spRoot)) << "load, failing allocation " << uiFail;
            }
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        ASSERT_EQ(NiMemoryLiveBlocks(), iBlocks) << "load, failing allocation " << uiFail;
    }
    spRoot->DetachAllEffects();
    spLOD->DetachAllEffects();
}

TEST(NiSceneGraphStreamTest, OldFilesCarryTheirCollisionData)
{
    RegisterSceneTestLoaders();
    NiNodePtr spRoot = new NiNode;
    NiRefHandle<SceneTestLeaf> spLeaf = new SceneTestLeaf("x");
    spRoot->AttachChild(spLeaf);
    new SceneTestCollision(spLeaf);

    struct Case
    {
        const char* pcWhat;
        unsigned int uiVersion;
        unsigned int uiConverted;
    };
    const Case akCases[] = {
        // The current layout: the collision object as it was.
        {"current", NiObjectStream::CURRENT_VERSION, 0},
        // Before 10.0.1.6 the collision data's combined mode is converted after linking.
        {"10.0.1.0", 0x0A000100, 0x0A000100},
        // 10.0.1.6 is the first version without the conversion.
        {"10.0.1.6", 0x0A000106, 0},
    };
    for (const Case& kCase : akCases) {
        NiObjectPtr spTop;
        ASSERT_TRUE(LoadSceneBytes(SaveSceneObjects({spRoot}, kCase.uiVersion), &spTop)) << kCase.pcWhat;
        NiAVObject* pkLeaf = NiDynamicCast<NiNode>(spTop.Get())->GetAt(0);
        SceneTestCollision* pkCollision = NiDynamicCast<SceneTestCollision>(pkLeaf->GetCollisionObject());
        ASSERT_NE(pkCollision, nullptr) << kCase.pcWhat;
        EXPECT_EQ(pkCollision->GetSceneObject(), pkLeaf) << kCase.pcWhat;
        EXPECT_EQ(pkCollision->m_uiConvertedVersion, kCase.uiConverted) << kCase.pcWhat;
    }

    // Up to 5.0.0.18 the record holds a byte, then the old mode and a has-volume byte, and the
    // collision data is made by its class name.
    std::string kBytes = SaveSceneObjects({spRoot}, 0x05000012);
    SceneFileLayout kLayout = ReadSceneFileLayout(kBytes);
    ASSERT_EQ(kLayout.kClasses.at(1), "SceneTestLeaf");
    // Written without collision data: the flag byte sits before the leaf's model bound.
    size_t stFlag = kLayout.kOffsets[1] + kLayout.kSizes[1] - 16 - 1;
    ASSERT_EQ(kBytes.at(stFlag), '\0');
    kBytes[stFlag] = 1;
    const char acOld[5] = {7, 0, 0, 0, 0};
    kBytes.insert(stFlag + 1, acOld, 5);
    uint32_t uiSize = kLayout.kSizes[1] + 5;
    std::memcpy(kBytes.data() + kLayout.stSizeTable + 4, &uiSize, 4);
    // Without a loader for the collision data the record cannot be read.
    EXPECT_FALSE(LoadSceneBytes(kBytes));
    NiObjectStream::RegisterLoader("NiCollisionData", &NiCreateStreamObject<SceneTestCollision>);
    NiObjectPtr spTop;
    bool bLoaded = LoadSceneBytes(kBytes, &spTop);
    NiObjectStream::UnregisterLoader("NiCollisionData");
    ASSERT_TRUE(bLoaded);
    NiAVObject* pkLeaf = NiDynamicCast<NiNode>(spTop.Get())->GetAt(0);
    SceneTestCollision* pkCollision = NiDynamicCast<SceneTestCollision>(pkLeaf->GetCollisionObject());
    ASSERT_NE(pkCollision, nullptr);
    EXPECT_TRUE(pkCollision->m_bLoadedOld);
    EXPECT_EQ(pkCollision->m_uiOldMode, 7u);
    EXPECT_EQ(pkCollision->GetSceneObject(), pkLeaf);
    EXPECT_EQ(pkCollision->m_uiConvertedVersion, 0x05000012u);
}

TEST(NiSceneLibraryTest, ClassesLoadWhileTheEngineRunsWhicheverTheProgramNames)
{
    // Registered by the library as a whole, including classes no test file names.
    for (const char* pcName : {"NiNode", "NiTriStripsData", "NiScreenElementsData", "NiSkinPartition"})
        EXPECT_NE(NiObjectStream::GetLoader(pcName), nullptr) << pcName;
    NiEngineShutdown();
    EXPECT_EQ(NiObjectStream::GetLoader("NiNode"), nullptr);
    NiEngineStartup();
    EXPECT_NE(NiObjectStream::GetLoader("NiNode"), nullptr);
}
