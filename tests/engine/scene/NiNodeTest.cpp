#include "engine/scene/NiNode.h"

#include "SceneTestObjects.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiSourceTexture.h"

#include <gtest/gtest.h>

using namespace talveri::test;

TEST(NiNodeTest, ChildrenHaveOneParent)
{
    NiNodePtr spA = new NiNode;
    NiNodePtr spB = new NiNode;
    NiRefHandle<SceneTestLeaf> spLeaf = new SceneTestLeaf;

    EXPECT_TRUE(spA->AttachChild(spLeaf));
    EXPECT_EQ(spLeaf->GetParent(), spA.Get());
    EXPECT_EQ(spLeaf->GetRefCount(), 2u);
    // Attaching to another node moves it.
    EXPECT_TRUE(spB->AttachChild(spLeaf));
    EXPECT_EQ(spLeaf->GetParent(), spB.Get());
    EXPECT_EQ(spA->GetChildCount(), 0u);
    EXPECT_EQ(spLeaf->GetRefCount(), 2u);

    // A node never holds itself or an ancestor.
    EXPECT_TRUE(spA->AttachChild(spB));
    EXPECT_FALSE(spB->AttachChild(spA));
    EXPECT_FALSE(spA->AttachChild(spA));
    EXPECT_FALSE(spB->AttachChild(nullptr));
    EXPECT_EQ(spA->GetParent(), nullptr);

    NiAVObjectPtr spDetached = spB->DetachChild(spLeaf);
    EXPECT_EQ(spDetached, spLeaf.Get());
    EXPECT_EQ(spLeaf->GetParent(), nullptr);
    EXPECT_EQ(spB->DetachChild(spLeaf), nullptr);
}

TEST(NiNodeTest, SlotsStayWhereTheyAre)
{
    NiNodePtr spNode = new NiNode;
    NiRefHandle<SceneTestLeaf> aspLeaves[4] = {new SceneTestLeaf, new SceneTestLeaf, new SceneTestLeaf,
                                               new SceneTestLeaf};
    for (int i = 0; i < 3; ++i)
        spNode->AttachChild(aspLeaves[i]);
    spNode->DetachChildAt(1);
    // An empty slot is kept and skipped; appending goes after the last slot.
    EXPECT_EQ(spNode->GetArrayCount(), 3u);
    EXPECT_EQ(spNode->GetChildCount(), 2u);
    EXPECT_EQ(spNode->GetAt(1), nullptr);
    // The first free slot when asked for.
    spNode->AttachChild(aspLeaves[3], true);
    EXPECT_EQ(spNode->GetAt(1), aspLeaves[3].Get());

    // SetAt answers the child it replaced, which loses its parent.
    NiAVObjectPtr spOld = spNode->SetAt(0, aspLeaves[1]);
    EXPECT_EQ(spOld, aspLeaves[0].Get());
    EXPECT_EQ(aspLeaves[0]->GetParent(), nullptr);
    EXPECT_EQ(aspLeaves[1]->GetParent(), spNode.Get());
    EXPECT_EQ(spNode->SetAt(0, spNode), nullptr);
    EXPECT_EQ(spNode->GetAt(0), aspLeaves[1].Get());
    // Moving a child to another slot of the same node empties its old slot.
    spNode->SetAt(5, aspLeaves[1]);
    EXPECT_EQ(spNode->GetAt(0), nullptr);
    EXPECT_EQ(spNode->GetAt(5), aspLeaves[1].Get());
    EXPECT_EQ(aspLeaves[1]->GetParent(), spNode.Get());
    EXPECT_EQ(aspLeaves[1]->GetRefCount(), 2u);
    spNode->SetAt(0, aspLeaves[1]);
    EXPECT_EQ(spNode->GetAt(5), nullptr);
    EXPECT_EQ(spNode->GetArrayCount(), 3u);

    spNode->DetachAllChildren();
    EXPECT_EQ(spNode->GetChildCount(), 0u);
    for (auto& spLeaf : aspLeaves)
        EXPECT_EQ(spLeaf->GetParent(), nullptr);
}

TEST(NiNodeTest, NameSearchIsDepthFirstInChildOrder)
{
    // root
    //   a (node) -> twin (leaf, first), deep (node) -> x (leaf)
    //   b (node, unnamed) -> twin (leaf, second)
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("root");
    NiNodePtr spA = new NiNode;
    spA->SetName("a");
    NiNodePtr spDeep = new NiNode;
    spDeep->SetName("deep");
    NiNodePtr spB = new NiNode;
    NiRefHandle<SceneTestLeaf> spTwin1 = new SceneTestLeaf("twin");
    NiRefHandle<SceneTestLeaf> spTwin2 = new SceneTestLeaf("twin");
    NiRefHandle<SceneTestLeaf> spX = new SceneTestLeaf("x");
    spRoot->AttachChild(spA);
    spRoot->AttachChild(spB);
    spA->AttachChild(spTwin1);
    spA->AttachChild(spDeep);
    spDeep->AttachChild(spX);
    spB->AttachChild(spTwin2);
    // An empty slot on the way is skipped.
    spB->SetAt(3, spTwin2);

    struct Case
    {
        const char* pcName;
        NiAVObject* pkExpected;
    };
    const Case akCases[] = {
        // The object itself first.
        {"root", spRoot},
        // Deep below the first child.
        {"x", spX},
        // Two objects of one name: the first in child order wins.
        {"twin", spTwin1},
        {"deep", spDeep},
        // No such name.
        {"missing", nullptr},
        // The null name matches nothing, not even the unnamed node.
        {nullptr, nullptr},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(spRoot->GetObjectByName(NiSharedString(kCase.pcName)), kCase.pkExpected)
            << (kCase.pcName ? kCase.pcName : "(null)");
    }
    EXPECT_EQ(spDeep->GetObjectByName("twin"), nullptr);
    EXPECT_EQ(spB->FindObjectByName(NiSharedString("twin")), spTwin2.Get());
}

TEST(NiNodeTest, CopyKeepsSharedPropertiesShared)
{
    int64_t iBlocks = NiMemoryLiveBlocks();
    {
        NiNodePtr spRoot = new NiNode;
        spRoot->SetName("root");
        NiNodePtr spArm = new NiNode;
        NiRefHandle<SceneTestLeaf> spLeft = new SceneTestLeaf("left");
        NiRefHandle<SceneTestLeaf> spRight = new SceneTestLeaf("right");
        spRoot->AttachChild(spArm);
        spArm->AttachChild(spLeft);
        spArm->AttachChild(spRight);
        spArm->SetTranslate(1.0f, 2.0f, 3.0f);
        NiMaterialPropertyPtr spShared = new NiMaterialProperty;
        spShared->SetAlpha(0.25f);
        NiMaterialPropertyPtr spOwn = new NiMaterialProperty;
        spLeft->AddProperty(spShared);
        spRight->AddProperty(spShared);
        spRoot->AddProperty(spOwn);
        NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
        NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromFile(NiSharedString("stone.dds"));
        spTexturing->SetBaseMapTexture(spTexture);
        spRight->AddProperty(spTexturing);
        // A light inside the tree lighting the tree, and one outside it.
        NiPointLightPtr spInside = new NiPointLight;
        spRoot->AttachChild(spInside);
        spInside->AttachAffectedNode(spRoot);
        NiPointLightPtr spOutside = new NiPointLight;
        spOutside->AttachAffectedNode(spArm);

        NiObjectPtr spCopyObject = spRoot->Copy();
        NiNode* pkRootCopy = NiDynamicCast<NiNode>(spCopyObject.Get());
        ASSERT_NE(pkRootCopy, nullptr);
        EXPECT_NE(pkRootCopy, spRoot.Get());
        EXPECT_TRUE(pkRootCopy->IsEqual(spRoot));

        NiNode* pkArmCopy = NiDynamicCast<NiNode>(pkRootCopy->GetAt(0));
        ASSERT_NE(pkArmCopy, nullptr);
        EXPECT_EQ(pkArmCopy->GetParent(), pkRootCopy);
        EXPECT_EQ(pkArmCopy->GetTranslate(), NiPoint3(1, 2, 3));
        NiAVObject* pkLeftCopy = pkArmCopy->GetAt(0);
        NiAVObject* pkRightCopy = pkArmCopy->GetAt(1);
        EXPECT_EQ(pkLeftCopy->GetParent(), pkArmCopy);
        EXPECT_NE(pkLeftCopy, spLeft.Get());

        // One copy of the shared material, held by both leaf copies.
        NiProperty* pkLeftMaterial = pkLeftCopy->GetPropertyOfType(NiProperty::MATERIAL);
        NiProperty* pkRightMaterial = pkRightCopy->GetPropertyOfType(NiProperty::MATERIAL);
        EXPECT_EQ(pkLeftMaterial, pkRightMaterial);
        EXPECT_NE(pkLeftMaterial, spShared.Get());
        EXPECT_FLOAT_EQ(static_cast<NiMaterialProperty*>(pkLeftMaterial)->GetAlpha(), 0.25f);
        EXPECT_NE(pkRootCopy->GetPropertyOfType(NiProperty::MATERIAL), pkLeftMaterial);
        // Textures are shared data.
        NiTexturingProperty* pkTexturingCopy =
            static_cast<NiTexturingProperty*>(pkRightCopy->GetPropertyOfType(NiProperty::TEXTURING));
        EXPECT_NE(pkTexturingCopy, spTexturing.Get());
        EXPECT_EQ(pkTexturingCopy->GetBaseMapTexture(), spTexture.Get());

        // The inside light's copy lights the root's copy; the outside light lights both arms.
        NiDynamicEffect* pkLightCopy = NiDynamicCast<NiDynamicEffect>(pkRootCopy->GetAt(1));
        ASSERT_NE(pkLightCopy, nullptr);
        EXPECT_TRUE(pkLightCopy->IsAffectedNode(pkRootCopy));
        EXPECT_FALSE(pkLightCopy->IsAffectedNode(spRoot));
        EXPECT_EQ(pkRootCopy->GetEffectList().GetHead(), pkLightCopy);
        EXPECT_TRUE(spOutside->IsAffectedNode(pkArmCopy));
        EXPECT_TRUE(spOutside->IsAffectedNode(spArm));
        spCopyObject = nullptr;
        // The copy took itself out of the outside light's list when it went.
        EXPECT_EQ(spOutside->GetAffectedNodeList().GetSize(), 1u);
        spRoot->DetachAllEffects();
        spArm->DetachAllEffects();
    }
    EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
}
