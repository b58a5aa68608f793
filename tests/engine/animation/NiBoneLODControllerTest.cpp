// Bone level of detail: levels built from tags, switching them, the reduced skins that hand the
// weights of inactive bones to active ancestors, the builder's reports, and the record.

#include "engine/animation/NiBoneLODController.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiDebug.h"
#include "engine/system/NiExtraData.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Weight
{
    unsigned int uiBone;
    uint16_t usVert;
    float fWeight;
};

NiNode* AddNode(NiNode* pkParent, const char* pcName, const char* pcTag = nullptr)
{
    NiNode* pkNode = new NiNode;
    pkNode->SetName(NiSharedString(pcName));
    if (pcTag)
        pkNode->AddExtraData(new NiStringExtraData(NiSharedString(pcTag)));
    if (pkParent)
        pkParent->AttachChild(pkNode);
    return pkNode;
}

// A shape of uiVerts vertices at (k, 0, 0), skinned to the bones with the weights given; each
// bone's skin-to-bone transform is a translation by (b + 1, 0, 0) so the bind data can be told apart.
NiTriShape* AddSkinnedShape(NiNode* pkParent, const char* pcName, uint16_t usVerts, std::vector<NiAVObject*> kBones,
                            const std::vector<Weight>& kWeights, NiAVObject* pkRootParent)
{
    NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(usVerts);
    uint16_t* pusTriangles = NiAllocGeometryArray<uint16_t>(3);
    for (uint16_t us = 0; us < usVerts; ++us)
        pkVertex[us] = NiPoint3(float(us), 0, 0);
    for (uint16_t us = 0; us < 3; ++us)
        pusTriangles[us] = static_cast<uint16_t>(us % usVerts);
    NiTriShape* pkShape = new NiTriShape(new NiTriShapeData(usVerts, pkVertex, nullptr, nullptr, nullptr, 0,
                                                            NiGeometryData::NBT_METHOD_NONE, 1, pusTriangles));
    pkShape->SetName(NiSharedString(pcName));
    NiSkinData::BoneData* pkBoneData = new NiSkinData::BoneData[kBones.size()];
    for (unsigned int b = 0; b < kBones.size(); ++b) {
        pkBoneData[b].m_kSkinToBone.m_Translate = NiPoint3(float(b + 1), 0, 0);
        std::vector<NiSkinData::BoneVertData> kMine;
        for (const Weight& kWeight : kWeights) {
            if (kWeight.uiBone == b)
                kMine.push_back({kWeight.usVert, kWeight.fWeight});
        }
        if (kMine.empty())
            continue;
        NiSkinData::BoneVertData* pkVert = NiAllocGeometryArray<NiSkinData::BoneVertData>(kMine.size());
        std::copy(kMine.begin(), kMine.end(), pkVert);
        pkBoneData[b].SetVertData(static_cast<uint16_t>(kMine.size()), pkVert);
    }
    NiSkinData* pkData = new NiSkinData(static_cast<unsigned int>(kBones.size()), pkBoneData, NiTransform());
    pkShape->SetSkinInstance(new NiSkinInstance(pkData, pkRootParent, kBones.data()));
    pkParent->AttachChild(pkShape);
    return pkShape;
}

// Scene -> Bip (bone root) -> Spine(2) -> Arm(1) -> Hand(0)
//                          -> Mid (untagged) -> Tail(2), Fringe(0)
//       -> Body (skin 0..2: Spine, Arm, Hand)
//       -> Group (skin 1..2 with trailing text) -> Cloak (Mid, Fringe, Hand)
struct Character
{
    NiNodePtr spScene;
    NiNode* pkBip;
    NiNode* pkSpine;
    NiNode* pkArm;
    NiNode* pkHand;
    NiNode* pkMid;
    NiNode* pkTail;
    NiNode* pkFringe;
    NiNode* pkGroup;
    NiTriShape* pkBody;
    NiTriShape* pkCloak;

    Character()
    {
        spScene = AddNode(nullptr, "Scene");
        pkBip = AddNode(spScene, "Bip", "NiBoneLOD#BoneRoot#");
        pkSpine = AddNode(pkBip, "Spine", "NiBoneLOD#Bone#2");
        pkArm = AddNode(pkSpine, "Arm", "NiBoneLOD#Bone#1");
        pkHand = AddNode(pkArm, "Hand", "NiBoneLOD#Bone#0");
        pkMid = AddNode(pkBip, "Mid");
        pkTail = AddNode(pkMid, "Tail", "NiBoneLOD#Bone#2");
        pkFringe = AddNode(pkMid, "Fringe", "NiBoneLOD#Bone#0");
        pkBody = AddSkinnedShape(spScene, "Body", 4, {pkSpine, pkArm, pkHand},
                                 {{0, 0, 1.0f}, {0, 2, 0.5f}, {1, 1, 1.0f}, {2, 2, 0.5f}, {2, 3, 1.0f}}, spScene);
        pkBody->AddExtraData(new NiStringExtraData(NiSharedString("NiBoneLOD#Skin#0#2#")));
        pkGroup = AddNode(spScene, "Group", "NiBoneLOD#Skin#1#2#x");
        pkCloak = AddSkinnedShape(pkGroup, "Cloak", 3, {pkMid, pkFringe, pkHand},
                                  {{0, 0, 1.0f}, {1, 1, 1.0f}, {2, 2, 1.0f}}, spScene);
    }
};

// Bone name -> (vertex -> weight) of a skin instance.
std::map<std::string, std::map<uint16_t, float>> SkinWeights(const NiSkinInstance* pkSkin)
{
    std::map<std::string, std::map<uint16_t, float>> kOut;
    const NiSkinData* pkData = pkSkin->GetSkinData();
    for (unsigned int b = 0; b < pkSkin->GetBoneCount(); ++b) {
        auto& kBone = kOut[pkSkin->GetBone(b)->GetName().c_str()];
        const NiSkinData::BoneData& kData = pkData->GetBoneData()[b];
        for (unsigned int w = 0; w < kData.m_usVerts; ++w)
            kBone[kData.m_pkBoneVertData[w].m_usVert] += kData.m_pkBoneVertData[w].m_fWeight;
    }
    return kOut;
}

NiSkinInstance* PairSkin(const NiBoneLODController* pkLOD, unsigned int uiLOD, const NiTriBasedGeom* pkShape)
{
    const NiBoneLODController::SkinSet* pkSet = pkLOD->GetSkinSet(uiLOD);
    for (size_t st = 0; pkSet && st < pkSet->GetSize(); ++st) {
        if (pkSet->GetAt(st)->m_pkShape == pkShape)
            return pkSet->GetAt(st)->m_spSkinInstance;
    }
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> g_kReports;

int CatchReport(const char* pcText, const char* pcCaption, HWND)
{
    g_kReports.emplace_back(pcText, pcCaption);
    return 1;
}

class ReportHook
{
public:
    ReportHook() : m_pfnOld(NiMessageBoxHook)
    {
        g_kReports.clear();
        NiMessageBoxHook = &CatchReport;
    }
    ~ReportHook() { NiMessageBoxHook = m_pfnOld; }

private:
    NiMessageBoxFunction m_pfnOld;
};

bool HasTag(const NiObjectNET* pkObject, const char* pcTag)
{
    for (unsigned int ui = 0; ui < pkObject->GetExtraDataSize(); ++ui) {
        const NiStringExtraData* pkString = NiDynamicCast<NiStringExtraData>(pkObject->GetExtraDataAt(ui));
        if (pkString && pkString->GetValue() && std::string(pkString->GetValue()) == pcTag)
            return true;
    }
    return false;
}

} // namespace

TEST(NiBoneLODControllerTest, BuildsLevelsFromTags)
{
    Character kChar;
    ReportHook kHook;
    ASSERT_TRUE(NiBoneLODController::BuildFromTags(kChar.spScene));
    EXPECT_TRUE(g_kReports.empty());
    NiBoneLODController* pkLOD = NiDynamicCast<NiBoneLODController>(kChar.pkBip->GetControllers());
    ASSERT_NE(pkLOD, nullptr);
    EXPECT_EQ(pkLOD->GetNumberOfBoneLODs(), 3u);
    EXPECT_EQ(pkLOD->GetBoneLOD(), 0);

    // Exact tags are removed after use, the bone tags and a skin tag with more text stay.
    EXPECT_FALSE(HasTag(kChar.pkBip, "NiBoneLOD#BoneRoot#"));
    EXPECT_FALSE(HasTag(kChar.pkBody, "NiBoneLOD#Skin#0#2#"));
    EXPECT_TRUE(HasTag(kChar.pkGroup, "NiBoneLOD#Skin#1#2#x"));
    EXPECT_TRUE(HasTag(kChar.pkArm, "NiBoneLOD#Bone#1"));

    // Tagged bones go to their sets; the untagged Mid is in none.
    const std::vector<std::vector<NiNode*>> kSets = {
        {kChar.pkHand, kChar.pkFringe}, {kChar.pkArm}, {kChar.pkSpine, kChar.pkTail}};
    ASSERT_EQ(pkLOD->GetBoneSetCount(), 3u);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        const NiBoneLODController::NodeSet* pkSet = pkLOD->GetBoneSet(ui);
        ASSERT_NE(pkSet, nullptr);
        std::vector<NiNode*> kGot(pkSet->GetBase(), pkSet->GetBase() + pkSet->GetSize());
        std::sort(kGot.begin(), kGot.end());
        std::vector<NiNode*> kWant = kSets[ui];
        std::sort(kWant.begin(), kWant.end());
        EXPECT_EQ(kGot, kWant) << "set " << ui;
    }
    ASSERT_EQ(pkLOD->GetSkins().GetSize(), 2u);

    struct Case
    {
        const char* pcWhat;
        NiTriBasedGeom* pkShape;
        unsigned int uiLOD;
        std::map<std::string, std::map<uint16_t, float>> kWeights;
    };
    const Case akCases[] = {
        // LOD 0 keeps every bone with its own weights.
        {"body 0",
         kChar.pkBody,
         0,
         {{"Spine", {{0, 1.0f}, {2, 0.5f}}}, {"Arm", {{1, 1.0f}}}, {"Hand", {{2, 0.5f}, {3, 1.0f}}}}},
        // The inactive hand hands its weights to the arm.
        {"body 1", kChar.pkBody, 1, {{"Spine", {{0, 1.0f}, {2, 0.5f}}}, {"Arm", {{1, 1.0f}, {2, 0.5f}, {3, 1.0f}}}}},
        // Arm and hand both end on the spine.
        {"body 2", kChar.pkBody, 2, {{"Spine", {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {3, 1.0f}}}}},
        // Mid is active (LOD 2 from the tail below it); the hand's nearest active bone is the
        // body's arm, taken with no weights of its own in the cloak.
        {"cloak 1", kChar.pkCloak, 1, {{"Mid", {{0, 1.0f}, {1, 1.0f}}}, {"Arm", {{2, 1.0f}}}}},
        // At LOD 2 the hand goes past the arm to the spine.
        {"cloak 2", kChar.pkCloak, 2, {{"Mid", {{0, 1.0f}, {1, 1.0f}}}, {"Spine", {{2, 1.0f}}}}},
    };
    for (const Case& kCase : akCases) {
        NiSkinInstance* pkSkin = PairSkin(pkLOD, kCase.uiLOD, kCase.pkShape);
        ASSERT_NE(pkSkin, nullptr) << kCase.pcWhat;
        EXPECT_EQ(pkSkin->GetRootParent(), kChar.spScene.Get()) << kCase.pcWhat;
        EXPECT_EQ(pkSkin->GetSkinPartition(), nullptr) << kCase.pcWhat;
        EXPECT_EQ(SkinWeights(pkSkin), kCase.kWeights) << kCase.pcWhat;
    }
    // The cloak has no LOD 0 skin; the arm it borrows carries the body's bind data for the arm.
    EXPECT_EQ(PairSkin(pkLOD, 0, kChar.pkCloak), nullptr);
    NiSkinInstance* pkCloak1 = PairSkin(pkLOD, 1, kChar.pkCloak);
    for (unsigned int b = 0; b < pkCloak1->GetBoneCount(); ++b) {
        float fExpected = pkCloak1->GetBone(b) == kChar.pkArm ? 2.0f : 1.0f;
        EXPECT_FLOAT_EQ(pkCloak1->GetSkinData()->GetBoneData()[b].m_kSkinToBone.m_Translate.x, fExpected);
    }
    // The bound is made again from the vertices weighted: the spine at LOD 2 weights x = 0..3,
    // seen from bone space (x + 1).
    const NiBoundSphere& kBound = PairSkin(pkLOD, 2, kChar.pkBody)->GetSkinData()->GetBoneData()[0].m_kBound;
    EXPECT_NEAR(kBound.m_fRadius, 1.5f, 1e-4f);
}

TEST(NiBoneLODControllerTest, ApplyLOD)
{
    Character kChar;
    ASSERT_TRUE(NiBoneLODController::BuildFromTags(kChar.spScene));
    NiBoneLODController* pkLOD = NiDynamicCast<NiBoneLODController>(kChar.pkBip->GetControllers());
    ASSERT_NE(pkLOD, nullptr);
    NiNode* apkBones[] = {kChar.pkHand, kChar.pkFringe, kChar.pkArm, kChar.pkSpine, kChar.pkTail};
    struct Case
    {
        const char* pcWhat;
        int iLOD;
        bool bResult;
        int iInForce;
        // Selective-update bits of Hand, Fringe, Arm, Spine, Tail.
        std::vector<bool> kActive;
        bool bBodyShown, bCloakShown;
    };
    const Case akCases[] = {
        // Built at LOD 0: every bone active, the body shown.
        {"in force", 0, false, 0, {true, true, true, true, true}, true, false},
        {"past the count", 3, false, 0, {true, true, true, true, true}, true, false},
        {"below -1", -2, false, 0, {true, true, true, true, true}, true, false},
        // Only the bones of set 2 stay active.
        {"coarsest", 2, true, 2, {false, false, false, true, true}, true, true},
        {"middle", 1, true, 1, {false, false, true, true, true}, true, true},
        // -1 clears every bone and culls every shape.
        {"none", -1, true, -1, {false, false, false, false, false}, false, false},
        {"none again", -1, false, -1, {false, false, false, false, false}, false, false},
        {"finest", 0, true, 0, {true, true, true, true, true}, true, false},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(pkLOD->ApplyLOD(kCase.iLOD), kCase.bResult) << kCase.pcWhat;
        EXPECT_EQ(pkLOD->GetBoneLOD(), kCase.iInForce) << kCase.pcWhat;
        for (unsigned int ui = 0; ui < 5; ++ui)
            EXPECT_EQ(apkBones[ui]->GetSelectiveUpdate(), kCase.kActive[ui]) << kCase.pcWhat << " bone " << ui;
        EXPECT_EQ(!kChar.pkBody->GetAppCulled(), kCase.bBodyShown) << kCase.pcWhat;
        EXPECT_EQ(kChar.pkBody->GetSelectiveUpdate(), kCase.bBodyShown) << kCase.pcWhat;
        EXPECT_EQ(!kChar.pkCloak->GetAppCulled(), kCase.bCloakShown) << kCase.pcWhat;
        if (kCase.iInForce >= 0 && kCase.bBodyShown) {
            EXPECT_EQ(kChar.pkBody->GetSkinInstance(), PairSkin(pkLOD, kCase.iInForce, kChar.pkBody)) << kCase.pcWhat;
        }
    }

    // A forced LOD past the count is clamped to the coarsest; -1 leaves the controller alone.
    NiBoneLODController::ms_iForcedBoneLOD = 7;
    pkLOD->Update(0.0f);
    EXPECT_EQ(pkLOD->GetBoneLOD(), 2);
    NiBoneLODController::ms_iForcedBoneLOD = -1;
    pkLOD->Update(1.0f);
    EXPECT_EQ(pkLOD->GetBoneLOD(), 2);

    // Listing, then dropping the body from every set.
    NiBoneLODController::ShapeArray kShapes;
    NiBoneLODController::SkinInstanceArray kSkins;
    pkLOD->ListSkinPairs(kShapes, kSkins);
    ASSERT_EQ(kShapes.GetSize(), 5u);
    EXPECT_EQ(kShapes.GetAt(0), kChar.pkBody);
    EXPECT_EQ(kSkins.GetAt(4), PairSkin(pkLOD, 2, kShapes.GetAt(4)));
    pkLOD->DropSkin(kChar.pkBody);
    pkLOD->ListSkinPairs(kShapes, kSkins);
    ASSERT_EQ(kShapes.GetSize(), 2u);
    EXPECT_EQ(kShapes.GetAt(0), kChar.pkCloak);
    EXPECT_EQ(pkLOD->GetSkinSet(0), nullptr);
    ASSERT_EQ(pkLOD->GetSkins().GetSize(), 1u);
    EXPECT_EQ(pkLOD->GetSkins().GetAt(0), kChar.pkCloak);
}

TEST(NiBoneLODControllerTest, BuilderReports)
{
    const std::string kLongName(3000, 'n');
    struct Case
    {
        const char* pcWhat;
        // Builds the failing scene; answers the bone root.
        NiNode* (*pfnMake)(NiNode* pkScene, const std::string& kLong);
        std::string kText;
    };
    const std::string kNotActive = "\"B\" is not active at Bone LOD 1. It must have a bone above it that\nis active "
                                   "at Bone LOD 1 and that controls at least one vertex in a skin that is\nactive at "
                                   "Bone LOD 1.\n\nFix this problem in the art package and export again. No Bone "
                                   "LODs will be\ncreated at this time.";
    const Case akCases[] = {
        // A bone root without skins.
        {"no skin",
         [](NiNode* pkScene, const std::string&) {
             NiNode* pkRoot = AddNode(pkScene, "Bip", "NiBoneLOD#BoneRoot#");
             AddNode(pkRoot, "A", "NiBoneLOD#Bone#0");
             return pkRoot;
         },
         "No skin geometry has been defined for use with Bone LOD.\n\nFix this problem in the art package and "
         "export again. No Bone\nLODs will be created at this time."},
        // A weighting bone outside the bone root; names from the file are longer than the
        // message buffer, which keeps its first 1023 characters.
        {"outside",
         [](NiNode* pkScene, const std::string& kLong) {
             NiNode* pkRoot = AddNode(pkScene, "Bip", "NiBoneLOD#BoneRoot#");
             NiNode* pkA = AddNode(pkRoot, "A", "NiBoneLOD#Bone#0");
             NiNode* pkOut = AddNode(pkScene, kLong.c_str());
             NiTriShape* pkShape =
                 AddSkinnedShape(pkScene, "S", 2, {pkA, pkOut}, {{0, 0, 1.0f}, {1, 1, 1.0f}}, pkScene);
             pkShape->AddExtraData(new NiStringExtraData(NiSharedString("NiBoneLOD#Skin#0#0#")));
             return pkRoot;
         },
         ("Bone \"" + kLongName + "\" affecting skin \"S\" is outside").substr(0, 1023)},
        // B is inactive at LOD 1 and no active bone of any skin is above it.
        {"not active",
         [](NiNode* pkScene, const std::string&) {
             NiNode* pkRoot = AddNode(pkScene, "Bip", "NiBoneLOD#BoneRoot#");
             NiNode* pkA = AddNode(pkRoot, "A", "NiBoneLOD#Bone#1");
             NiNode* pkB = AddNode(pkA, "B", "NiBoneLOD#Bone#0");
             NiTriShape* pkShape = AddSkinnedShape(pkScene, "S", 1, {pkB}, {{0, 0, 1.0f}}, pkScene);
             pkShape->AddExtraData(new NiStringExtraData(NiSharedString("NiBoneLOD#Skin#0#1#")));
             return pkRoot;
         },
         kNotActive},
    };
    for (const Case& kCase : akCases) {
        ReportHook kHook;
        NiNodePtr spScene = AddNode(nullptr, "Scene");
        NiNode* pkRoot = kCase.pfnMake(spScene, kLongName);
        EXPECT_FALSE(NiBoneLODController::BuildFromTags(spScene)) << kCase.pcWhat;
        ASSERT_EQ(g_kReports.size(), 1u) << kCase.pcWhat;
        EXPECT_EQ(g_kReports[0].first, kCase.kText) << kCase.pcWhat;
        EXPECT_EQ(g_kReports[0].second, "Bone LOD Creation Error") << kCase.pcWhat;
        EXPECT_EQ(pkRoot->GetControllers(), nullptr) << kCase.pcWhat;
    }
    // Without a bone root there is nothing to build and nothing to report.
    ReportHook kHook;
    NiNodePtr spScene = AddNode(nullptr, "Scene");
    EXPECT_FALSE(NiBoneLODController::BuildFromTags(spScene));
    EXPECT_TRUE(g_kReports.empty());
}

TEST(NiBoneLODControllerTest, RecordKeepsLODAndCopies)
{
    NiTestEngine kEngine;
    Character kChar;
    ASSERT_TRUE(NiBoneLODController::BuildFromTags(kChar.spScene));
    NiBoneLODController* pkLOD = NiDynamicCast<NiBoneLODController>(kChar.pkBip->GetControllers());
    ASSERT_TRUE(pkLOD->ApplyLOD(1));

    // Loaded, the LOD in force at saving is applied once every link is resolved.
    std::string kBytes = NiTestSaveToBytes(kChar.spScene);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiNode* pkScene = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkScene, nullptr);
    EXPECT_TRUE(kChar.spScene->IsEqual(pkScene));
    NiNode* pkBip = NiDynamicCast<NiNode>(pkScene->GetAt(0));
    NiBoneLODController* pkBack = NiDynamicCast<NiBoneLODController>(pkBip->GetControllers());
    ASSERT_NE(pkBack, nullptr);
    EXPECT_EQ(pkBack->GetBoneLOD(), 1);
    EXPECT_TRUE(pkLOD->IsEqual(pkBack));
    NiTriShape* pkCloak = NiDynamicCast<NiTriShape>(NiDynamicCast<NiNode>(pkScene->GetAt(2))->GetAt(0));
    ASSERT_NE(pkCloak, nullptr);
    EXPECT_FALSE(pkCloak->GetAppCulled());
    EXPECT_EQ(pkCloak->GetSkinInstance(), PairSkin(pkBack, 1, pkCloak));

    // A copy switches its own nodes and shapes with skin instances of its own.
    NiNodePtr spCopy = NiDynamicCast<NiNode>(kChar.spScene->Copy().Get());
    ASSERT_TRUE(spCopy);
    NiNode* pkCopyBip = NiDynamicCast<NiNode>(spCopy->GetAt(0));
    NiBoneLODController* pkCopyLOD = NiDynamicCast<NiBoneLODController>(pkCopyBip->GetControllers());
    ASSERT_NE(pkCopyLOD, nullptr);
    EXPECT_EQ(pkCopyLOD->GetBoneLOD(), 1);
    EXPECT_EQ(pkCopyLOD->GetBoneSet(1)->GetAt(0), NiDynamicCast<NiNode>(pkCopyBip->GetAt(0))->GetAt(0));
    NiTriBasedGeom* pkCopyBody = NiDynamicCast<NiTriBasedGeom>(spCopy->GetAt(1));
    NiSkinInstance* pkCopySkin = PairSkin(pkCopyLOD, 1, pkCopyBody);
    ASSERT_NE(pkCopySkin, nullptr);
    EXPECT_NE(pkCopySkin, PairSkin(pkLOD, 1, kChar.pkBody));
    EXPECT_EQ(pkCopyBody->GetSkinInstance(), pkCopySkin);
    EXPECT_EQ(pkCopySkin->GetBone(1), pkCopyLOD->GetBoneSet(1)->GetAt(0));
    pkCopyLOD->ApplyLOD(-1);
    EXPECT_TRUE(pkCopyBody->GetAppCulled());
    EXPECT_FALSE(kChar.pkBody->GetAppCulled());
}
