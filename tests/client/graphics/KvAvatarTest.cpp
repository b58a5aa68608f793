// Avatars dressed with part files named by the rules and written here: skinned parts take the
// avatar's bones by name, accessories hang under "H" + their name, tints come from "Color1",
// and parts hide at their distances.

#include "client/graphics/KvAvatar.h"

#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "engine/scene/NiTriShape.h"
#include "engine/system/NiExtraData.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"

#include <string>

using talveri::test::GraphicsTest;
using talveri::test::MakeCharacter;

namespace {


NiNode* NamedNode(const char* pcName)
{
    NiNode* pkNode = new NiNode;
    pkNode->SetName(pcName);
    return pkNode;
}

class KvAvatarTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        NiNodePtr spBody = MakeCharacter();
        spBody->AttachChild(NamedNode("HEyes"));
        spBody->AttachChild(NamedNode("HHandL"));
        spBody->AttachChild(NamedNode("HL"));
        ASSERT_TRUE(SaveNif("av/body.nif", {spBody}));

        // A skinned body part with bones of its own named like the avatar's.
        NiNodePtr spPart = new NiNode;
        NiNode* pkPartNode = NamedNode("M_01_Body_Skin_001");
        spPart->AttachChild(pkPartNode);
        NiNode* pkRootParent = NamedNode("Char");
        NiNode* pkBone = NamedNode("Bone03");
        spPart->AttachChild(pkRootParent);
        spPart->AttachChild(pkBone);
        NiTriShape* pkShape = new NiTriShape;
        pkShape->SetName("M_01_Body_Skin_001_geo");
        NiAVObject* apkBones[1] = {pkBone};
        pkShape->SetSkinInstance(
            new NiSkinInstance(new NiSkinData(1, new NiSkinData::BoneData[1], NiTransform()), pkRootParent, apkBones));
        pkPartNode->AttachChild(pkShape);
        ASSERT_TRUE(SaveNif("av/M_01_Body_Skin_001.nif", {spPart}));

        ASSERT_TRUE(SaveNif("av/M_01_Eyes_A_001.nif", {Accessory("M_01_Eyes_A_001", true)}));
        ASSERT_TRUE(SaveNif("av/M_01_HandL_H_010.nif", {Accessory("M_01_HandL_H_010", false)}));
        ASSERT_TRUE(SaveNif("av/M_01_L_A_001.nif", {Accessory("M_01_L_A_001", false)}));
        ASSERT_TRUE(SaveNif("av/M_01_Nope_A_001.nif", {Accessory("M_01_Nope_A_001", false)}));
        ASSERT_TRUE(SaveNif("av/M_01_FaceAcce_A_001.nif", {Accessory("M_01_FaceAcce_A_001", false)}));
    }
    static NiNodePtr Accessory(const char* pcName, bool bTint)
    {
        NiNodePtr spRoot = new NiNode;
        NiNode* pkNode = NamedNode(pcName);
        spRoot->AttachChild(pkNode);
        NiTriShape* pkShape = new NiTriShape;
        pkShape->SetName((std::string(pcName) + "_geo").c_str());
        if (bTint)
            pkShape->AddExtraData("Color1", new NiColorExtraData(NiColorA(0.2f, 0.4f, 0.6f, 1.0f)));
        pkNode->AttachChild(pkShape);
        return spRoot;
    }
    void Frame(float fTime)
    {
        UpdateLoadItemCache(fTime);
        m_kScene.Update(m_spCamera, fTime);
    }

    KvWorldRenderer m_kScene;
    // Looking along -x at the avatar from the positions the tests give it.
    NiCameraPtr m_spCamera = LookingBack();
    static NiCameraPtr LookingBack()
    {
        NiCameraPtr spCamera = new NiCamera;
        spCamera->SetViewFrustum(NiViewFrustum(-2.0f, 2.0f, 2.0f, -2.0f, 1.0f, 100000.0f, false));
        spCamera->SetRotate(NiMatrix3(NiPoint3(-1, 0, 0), NiPoint3(0, 0, 1), NiPoint3(0, 1, 0)));
        spCamera->Update(0.0f);
        return spCamera;
    }
};

TEST_F(KvAvatarTest, PartsBindByTheirFileNames)
{
    KvAvatarPtr spAvatar = new KvAvatar;
    ASSERT_TRUE(m_kScene.AddModel(spAvatar, Path("av/body").c_str(), false, 2));
    struct Case
    {
        std::string kFile;
        int iResult;
    } const akCases[] = {
        {Path("av/M_01_Missing_A_001.nif"), 3},
        // Token 2 names no part.
        {Path("av/M_01_Nope_A_001.nif"), 2},
        {Path("av/M_01_Body_Skin_001.nif"), 0},
        // The same file pending in its slot.
        {Path("av/M_01_Body_Skin_001.nif"), 1},
        {Path("av/M_01_Eyes_A_001.nif"), 0},
        {Path("av/M_01_HandL_H_010.nif"), 0},
        {Path("av/M_01_L_A_001.nif"), 0},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(spAvatar->SetPartFile(kCase.kFile.c_str(), true), kCase.iResult) << kCase.kFile;
    EXPECT_EQ(KvAvatar::PartNumberOfFile("x/M_01_HandL_H_010.nif"), 15);
    EXPECT_FALSE(spAvatar->SetPartColor(7, NiColorA(1, 0, 0, 1)));
    EXPECT_FALSE(spAvatar->SetPartColor(9, NiColorA(1, 1, 1, 1)));
    // Requested before the avatar's first full update, shown right after it.
    ASSERT_TRUE(StepUntil([&] {
        Frame(m_fClock);
        return !spAvatar->IsPartEmpty(1) && !spAvatar->IsPartEmpty(9) && !spAvatar->IsPartEmpty(15);
    }));
    Frame(m_fClock + 0.1f);
    EXPECT_TRUE(spAvatar->IsPartSkinFile(1));
    EXPECT_FALSE(spAvatar->IsPartSkinFile(9));
    NiNode* pkModel = spAvatar->GetModelRoot();
    // The skinned part hangs under the model root with the avatar's bones.
    NiAVObject* pkBodyNode = pkModel->GetObjectByName("M_01_Body_Skin_001");
    ASSERT_NE(pkBodyNode, nullptr);
    EXPECT_EQ(pkBodyNode->GetParent(), pkModel);
    NiGeometry* pkSkinned = NiDynamicCast<NiGeometry>(pkModel->GetObjectByName("M_01_Body_Skin_001_geo"));
    ASSERT_NE(pkSkinned, nullptr);
    EXPECT_EQ(pkSkinned->GetSkinInstance()->GetBone(0), pkModel->GetObjectByName("Bone03"));
    EXPECT_EQ(pkSkinned->GetSkinInstance()->GetRootParent(), pkModel);
    // The accessory hangs under "HEyes"; its tint is the model's own "Color1".
    EXPECT_EQ(pkModel->GetObjectByName("M_01_Eyes_A_001")->GetParent(), pkModel->GetObjectByName("HEyes"));
    EXPECT_TRUE(spAvatar->IsPartTintKnown(9));
    EXPECT_FLOAT_EQ(spAvatar->GetPartColor(9).g, 0.4f);
    // A new tint reaches "Color1" at the next update.
    EXPECT_TRUE(spAvatar->SetPartColor(9, NiColorA(1, 0, 0, 1)));
    EXPECT_FALSE(spAvatar->SetPartColor(9, NiColorA(1, 0, 0, 1)));
    Frame(m_fClock + 0.2f);
    NiColorExtraData* pkTint =
        NiDynamicCast<NiColorExtraData>(pkModel->GetObjectByName("M_01_Eyes_A_001_geo")->GetExtraData("Color1"));
    EXPECT_FLOAT_EQ(pkTint->GetValue().g, 0.0f);
    // A part that cannot be hung (no "HFaceAcce") stays failed.
    EXPECT_EQ(spAvatar->SetPartFile(Path("av/M_01_FaceAcce_A_001.nif").c_str(), false), 0);
    Frame(m_fClock + 0.3f);
    ASSERT_NE(spAvatar->GetCurrentPart(10), nullptr);
    EXPECT_TRUE(spAvatar->GetCurrentPart(10)->m_uiPartFlags & KvAvatarParts::PART_BIND_FAILED);
    // Removal detaches the part at the next update.
    EXPECT_EQ(spAvatar->RemovePart(28), 3);
    EXPECT_EQ(spAvatar->RemovePart(9), 0);
    Frame(m_fClock + 0.4f);
    EXPECT_TRUE(spAvatar->IsPartEmpty(9));
    EXPECT_EQ(pkModel->GetObjectByName("M_01_Eyes_A_001"), nullptr);
}

TEST_F(KvAvatarTest, PartsHideAtTheirDistances)
{
    KvAvatarPtr spAvatar = new KvAvatar;
    ASSERT_TRUE(m_kScene.AddModel(spAvatar, Path("av/body").c_str(), false, 2));
    Frame(1.0f);
    Frame(1.1f);
    ASSERT_EQ(spAvatar->SetPartFile(Path("av/M_01_HandL_H_010.nif").c_str(), false), 0);
    ASSERT_EQ(spAvatar->SetPartFile(Path("av/M_01_L_A_001.nif").c_str(), false), 0);
    m_spCamera->SetTranslate(1600, 0, 0);
    m_spCamera->Update(0.0f);
    Frame(1.2f);
    struct Case
    {
        int iPart;
        const char* pcNode;
        bool bShown;
    } const akCases[] = {
        // 1500: hidden at 1600; 3000: shown.
        {15, "M_01_HandL_H_010", false},
        {19, "M_01_L_A_001", true},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(spAvatar->IsPartShown(kCase.iPart), kCase.bShown) << kCase.iPart;
        EXPECT_EQ(spAvatar->GetModelRoot()->GetObjectByName(kCase.pcNode)->GetAppCulled(), !kCase.bShown);
    }
    // Nearer, and hidden on request.
    m_spCamera->SetTranslate(100, 0, 0);
    m_spCamera->Update(0.0f);
    spAvatar->SetPartVisible(19, false);
    Frame(1.3f);
    EXPECT_TRUE(spAvatar->IsPartShown(15));
    EXPECT_FALSE(spAvatar->IsPartShown(19));
}

} // namespace
