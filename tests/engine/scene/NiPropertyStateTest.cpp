#include "engine/scene/NiPropertyState.h"

#include "SceneTestObjects.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiZBufferProperty.h"

#include <gtest/gtest.h>

using namespace talveri::test;

TEST(NiPropertyStateTest, SlotsByTypeCode)
{
    NiPropertyState kState;
    for (int i = 0; i < NiProperty::MAX_TYPES; ++i)
        EXPECT_EQ(kState.GetProperty(i), nullptr) << i;
    NiAlphaPropertyPtr spAlpha = new NiAlphaProperty;
    NiAlphaPropertyPtr spAlpha2 = new NiAlphaProperty;
    NiZBufferPropertyPtr spZBuffer = new NiZBufferProperty;
    kState.SetProperty(spAlpha);
    kState.SetProperty(spZBuffer);
    kState.SetProperty(spAlpha2);
    kState.SetProperty(nullptr);
    EXPECT_EQ(kState.GetAlpha(), spAlpha2.Get());
    EXPECT_EQ(kState[NiProperty::ZBUFFER], spZBuffer.Get());
    EXPECT_EQ(kState.GetZBuffer(), spZBuffer.Get());
    EXPECT_EQ(kState.GetMaterial(), nullptr);
    EXPECT_EQ(kState.GetProperty(-1), nullptr);
    EXPECT_EQ(kState.GetProperty(NiProperty::MAX_TYPES), nullptr);
    EXPECT_EQ(spAlpha->GetRefCount(), 1u);

    NiPropertyState kCopy(kState);
    EXPECT_TRUE(kCopy == kState);
    kCopy.RemoveProperty(NiProperty::ALPHA);
    EXPECT_FALSE(kCopy == kState);
    EXPECT_EQ(kCopy.GetAlpha(), nullptr);
}

TEST(NiPropertyStateTest, NearerPropertiesOverrideTheAncestors)
{
    // root [alpha A, material M]
    //   inner [alpha B, fog F] -> deep (leaf) [z-buffer Z]
    //                          -> plain (leaf)
    //   side (leaf) [material N]
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spInner = new NiNode;
    NiRefHandle<SceneTestLeaf> spDeep = new SceneTestLeaf("deep");
    NiRefHandle<SceneTestLeaf> spPlain = new SceneTestLeaf("plain");
    NiRefHandle<SceneTestLeaf> spSide = new SceneTestLeaf("side");
    spRoot->AttachChild(spInner);
    spRoot->AttachChild(spSide);
    spInner->AttachChild(spDeep);
    spInner->AttachChild(spPlain);
    NiAlphaPropertyPtr spA = new NiAlphaProperty;
    NiAlphaPropertyPtr spB = new NiAlphaProperty;
    NiMaterialPropertyPtr spM = new NiMaterialProperty;
    NiMaterialPropertyPtr spN = new NiMaterialProperty;
    NiFogPropertyPtr spF = new NiFogProperty;
    NiZBufferPropertyPtr spZ = new NiZBufferProperty;
    spRoot->AddProperty(spA);
    spRoot->AddProperty(spM);
    spInner->AddProperty(spB);
    spInner->AddProperty(spF);
    spDeep->AddProperty(spZ);
    spSide->AddProperty(spN);

    spRoot->UpdateProperties();

    struct Case
    {
        const char* pcWhat;
        SceneTestLeaf* pkLeaf;
        NiProperty* pkAlpha;
        NiProperty* pkMaterial;
        NiProperty* pkFog;
        NiProperty* pkZBuffer;
    };
    const Case akCases[] = {
        // The inner node's alpha hides the root's; the material comes from the root.
        {"deep", spDeep, spB, spM, spF, spZ},
        // The same without a property of its own.
        {"plain", spPlain, spB, spM, spF, nullptr},
        // Another branch: the root's alpha, its own material, nothing of the inner node.
        {"side", spSide, spA, spN, nullptr, nullptr},
    };
    for (const Case& kCase : akCases) {
        NiPropertyState* pkState = kCase.pkLeaf->m_spPropertyState;
        ASSERT_NE(pkState, nullptr) << kCase.pcWhat;
        EXPECT_EQ(pkState->GetProperty(NiProperty::ALPHA), kCase.pkAlpha) << kCase.pcWhat;
        EXPECT_EQ(pkState->GetProperty(NiProperty::MATERIAL), kCase.pkMaterial) << kCase.pcWhat;
        EXPECT_EQ(pkState->GetProperty(NiProperty::FOG), kCase.pkFog) << kCase.pcWhat;
        EXPECT_EQ(pkState->GetProperty(NiProperty::ZBUFFER), kCase.pkZBuffer) << kCase.pcWhat;
        EXPECT_EQ(pkState->GetProperty(NiProperty::TEXTURING), nullptr) << kCase.pcWhat;
    }

    // Refreshing from the middle collects what lies above it.
    NiAlphaPropertyPtr spNewer = new NiAlphaProperty;
    spRoot->DetachProperty(NiProperty::MATERIAL);
    spInner->DetachProperty(NiProperty::ALPHA);
    spInner->AddProperty(spNewer);
    spInner->RefreshPropertyState();
    EXPECT_EQ(spDeep->m_spPropertyState->GetAlpha(), spNewer.Get());
    EXPECT_EQ(spDeep->m_spPropertyState->GetMaterial(), nullptr);
    // The side branch was not visited.
    EXPECT_EQ(spSide->m_spPropertyState->GetAlpha(), spA.Get());

    // A leaf refreshed alone gets the same as through its ancestors.
    spDeep->m_spPropertyState = nullptr;
    spDeep->UpdateProperties();
    EXPECT_EQ(spDeep->m_spPropertyState->GetAlpha(), spNewer.Get());
    EXPECT_EQ(spDeep->m_spPropertyState->GetFog(), spF.Get());
    EXPECT_EQ(spDeep->m_spPropertyState->GetZBuffer(), spZ.Get());
}

TEST(NiPropertyStateTest, DefaultPropertiesAreEngineWide)
{
    NiMaterialProperty* pkMaterial = NiMaterialProperty::GetDefaultMaterial();
    ASSERT_NE(pkMaterial, nullptr);
    EXPECT_EQ(NiMaterialProperty::GetDefaultMaterial(), pkMaterial);
    EXPECT_EQ(pkMaterial->GetDiffuseColor(), NiColor(0.5f, 0.5f, 0.5f));
    NiTexturingProperty* pkTexturing = NiTexturingProperty::GetDefault();
    ASSERT_NE(pkTexturing, nullptr);
    EXPECT_EQ(NiTexturingProperty::GetDefault(), pkTexturing);
    EXPECT_EQ(pkTexturing->GetBaseMap(), nullptr);
}
