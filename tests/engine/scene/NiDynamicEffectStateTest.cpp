/*
 * Checks how effects attached to nodes are gathered into the state of each leaf below them, and
 * how nodes and effects keep track of each other. The first test attaches effects at two levels,
 * runs an update from the root and then reads the leaves' states. The second follows attach,
 * detach and node destruction through the light's reference count, then uses a state directly
 * without a scene.
 */
#include "engine/scene/NiDynamicEffectState.h"

#include "SceneTestObjects.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiTextureEffect.h"

#include <gtest/gtest.h>

#include <vector>

using namespace talveri::test;

namespace {

// Turns a typed effect list into a vector of base pointers, keeping its order, so one comparison
// checks both content and sequence. An empty list has a null head position and gives an empty
// vector.
template <class T> std::vector<NiDynamicEffect*> EffectStateList(const NiList<T>& kList)
{
    std::vector<NiDynamicEffect*> kItems;
    for (NiListPos kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos))
        kItems.push_back(kList.Get(kPos));
    return kItems;
}

NiTextureEffectPtr MakeStateEffect(NiTextureEffect::TextureType eType)
{
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spEffect->SetTextureType(eType);
    return spEffect;
}

} // namespace

TEST(NiDynamicEffectStateTest, EffectsAccumulateDownThePath)
{
    // root [ambient L1, env E1, projected light P1]
    //   inner [point L2, env E2, projected light P2, fog F, switched-off point L3]
    //     deep (leaf)
    //   side (leaf)
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spInner = new NiNode;
    NiRefHandle<SceneTestLeaf> spDeep = new SceneTestLeaf("deep");
    NiRefHandle<SceneTestLeaf> spSide = new SceneTestLeaf("side");
    spRoot->AttachChild(spInner);
    spRoot->AttachChild(spSide);
    spInner->AttachChild(spDeep);
    NiAmbientLightPtr spL1 = new NiAmbientLight;
    NiPointLightPtr spL2 = new NiPointLight;
    NiPointLightPtr spL3 = new NiPointLight;
    spL3->SetSwitch(false);
    NiTextureEffectPtr spE1 = MakeStateEffect(NiTextureEffect::ENVIRONMENT_MAP);
    NiTextureEffectPtr spE2 = MakeStateEffect(NiTextureEffect::ENVIRONMENT_MAP);
    NiTextureEffectPtr spP1 = MakeStateEffect(NiTextureEffect::PROJECTED_LIGHT);
    NiTextureEffectPtr spP2 = MakeStateEffect(NiTextureEffect::PROJECTED_LIGHT);
    NiTextureEffectPtr spS = MakeStateEffect(NiTextureEffect::PROJECTED_SHADOW);
    NiTextureEffectPtr spF = MakeStateEffect(NiTextureEffect::FOG_MAP);
    spRoot->AttachEffect(spL1);
    spRoot->AttachEffect(spE1);
    spRoot->AttachEffect(spP1);
    spInner->AttachEffect(spL2);
    spInner->AttachEffect(spE2);
    spInner->AttachEffect(spP2);
    spInner->AttachEffect(spS);
    spInner->AttachEffect(spF);
    spInner->AttachEffect(spL3);
    // An effect on two nodes of one path counts once.
    spInner->AttachEffect(spL1);

    // The leaves' states are built here, so the attachments above have to come first.
    spRoot->UpdateEffects();

    NiDynamicEffectState* pkDeep = spDeep->m_spEffectState;
    ASSERT_NE(pkDeep, nullptr);
    // Lights in the order met, root first; the switched-off one is left out.
    EXPECT_EQ(EffectStateList(pkDeep->GetLightList()), (std::vector<NiDynamicEffect*>{spL1, spL2}));
    // Projected lights add up along the path, P1 from the root and then P2 from the inner node,
    // whereas a nearer environment map replaces the farther one.
    EXPECT_EQ(EffectStateList(pkDeep->GetProjLightList()), (std::vector<NiDynamicEffect*>{spP1, spP2}));
    EXPECT_EQ(EffectStateList(pkDeep->GetProjShadowList()), (std::vector<NiDynamicEffect*>{spS}));
    // One environment map: the nearer node's.
    EXPECT_EQ(pkDeep->GetEnvironmentMap(), spE2.Get());
    EXPECT_EQ(pkDeep->GetFogMap(), spF.Get());

    // This leaf hangs directly under the root, so nothing attached to the inner node may reach it:
    // it gets L1 and E1 but no fog map or projected shadow.
    NiDynamicEffectState* pkSide = spSide->m_spEffectState;
    ASSERT_NE(pkSide, nullptr);
    EXPECT_EQ(EffectStateList(pkSide->GetLightList()), (std::vector<NiDynamicEffect*>{spL1}));
    EXPECT_EQ(pkSide->GetEnvironmentMap(), spE1.Get());
    EXPECT_EQ(pkSide->GetFogMap(), nullptr);
    EXPECT_TRUE(pkSide->GetProjShadowList().IsEmpty());

    // Switching a light on and refreshing from the leaf alone collects the path again.
    spL3->SetSwitch(true);
    spDeep->RefreshEffectState();
    // The state is read from the leaf again instead of through the earlier pointer, because a
    // refresh may replace the object. L3 comes last, after L2 on the same node, and L1 still
    // appears once.
    EXPECT_EQ(EffectStateList(spDeep->m_spEffectState->GetLightList()),
              (std::vector<NiDynamicEffect*>{spL1, spL2, spL3}));

    // Without any effect above, a leaf has no state.
    NiNodePtr spBare = new NiNode;
    NiRefHandle<SceneTestLeaf> spLonely = new SceneTestLeaf;
    spBare->AttachChild(spLonely);
    spBare->UpdateEffects();
    // The state pointer itself is null here, so code reading a leaf's state must check it before
    // use.
    EXPECT_EQ(spLonely->m_spEffectState, nullptr);

    // L1 is attached to both nodes, so each has to let go of its effects.
    spRoot->DetachAllEffects();
    spInner->DetachAllEffects();
}

TEST(NiDynamicEffectStateTest, EffectsAndNodesKnowEachOther)
{
    NiNodePtr spNode = new NiNode;
    NiDirectionalLightPtr spLight = new NiDirectionalLight;
    EXPECT_TRUE(spLight->AttachAffectedNode(spNode));
    // Attaching the same node again succeeds but adds nothing: the node lists the light once, and
    // the count is 2, one for this handle and one for the node.
    EXPECT_TRUE(spLight->AttachAffectedNode(spNode));
    EXPECT_EQ(spNode->GetEffectList().GetSize(), 1u);
    EXPECT_EQ(spLight->GetRefCount(), 2u);
    EXPECT_TRUE(spNode->DetachEffect(spLight));
    EXPECT_FALSE(spLight->IsAffectedNode(spNode));
    EXPECT_FALSE(spNode->DetachEffect(spLight));
    EXPECT_EQ(spLight->GetRefCount(), 1u);

    // A node that goes leaves the effects' lists.
    spNode->AttachEffect(spLight);
    // This handle is the node's only owner, as the light's list does not keep the node alive.
    // Clearing it destroys the node, which leaves the light's list and releases its reference,
    // taking the count from 2 back to 1.
    spNode = nullptr;
    EXPECT_TRUE(spLight->GetAffectedNodeList().IsEmpty());
    EXPECT_EQ(spLight->GetRefCount(), 1u);

    NiDynamicEffectState kState;
    EXPECT_TRUE(kState.IsEmpty());
    // A null effect is refused and the state stays empty.
    EXPECT_FALSE(kState.AddEffect(nullptr));
    EXPECT_TRUE(kState.AddEffect(spLight));
    NiDynamicEffectState kCopy(kState);
    // Equality compares the effects held, since these are two separate objects.
    EXPECT_TRUE(kCopy == kState);
    kCopy.RemoveEffect(spLight);
    EXPECT_TRUE(kCopy.IsEmpty());
}
