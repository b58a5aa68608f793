// The controller manager on a character built here, saved with the object stream and loaded
// back together with two KF files: binding through one shared multi-target controller,
// cross-fades, blends from the current pose, removal and saving, and root motion.

#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/scene/NiNode.h"
#include "tests/engine/system/NiStreamTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using talveri::test::ScratchFolder;

namespace {

typedef NiControllerSequence Seq;
using talveri::test::BONES;
using talveri::test::BoneName;
using talveri::test::MakeCharacter;
using talveri::test::MakeSequence;
using talveri::test::SaveObjects;

} // namespace

class NiControllerManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SaveObjects(m_kFolder / "char.nif", {MakeCharacter()}));
        ASSERT_TRUE(SaveObjects(m_kFolder / "walk.kf", {MakeSequence("walk", NiPoint3(1, 0, 0), 2.0f)}));
        ASSERT_TRUE(SaveObjects(m_kFolder / "run.kf", {MakeSequence("run", NiPoint3(0, 1, 0), 4.0f)}));
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.Load((m_kFolder / "char.nif").c_str()));
        m_spRoot = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
        ASSERT_NE(m_spRoot, nullptr);
        m_spManager = new NiControllerManager(m_spRoot, true);
        m_pkWalk = m_spManager->AddSequenceFromFile((m_kFolder / "walk.kf").c_str(), 0);
        m_pkRun = m_spManager->AddSequenceFromFile((m_kFolder / "run.kf").c_str(), 0);
        ASSERT_NE(m_pkWalk, nullptr);
        ASSERT_NE(m_pkRun, nullptr);
    }

    NiAVObject* Bone(unsigned int ui) const { return m_spRoot->GetObjectByName(NiSharedString(BoneName(ui).c_str())); }
    NiAVObject* Bip() const { return m_spRoot->GetObjectByName(NiSharedString("Bip01")); }

    NiTestEngine m_kEngine;
    ScratchFolder m_kFolder;
    NiNodePtr m_spRoot;
    NiControllerManagerPtr m_spManager;
    Seq* m_pkWalk = nullptr;
    Seq* m_pkRun = nullptr;
};


TEST_F(NiControllerManagerTest, BindingSharesOneMultiTargetController)
{
    NiMultiTargetTransformController* pkMulti = static_cast<NiMultiTargetTransformController*>(
        m_spRoot->GetControllerOfType(&NiMultiTargetTransformController::ms_kClassInfo));
    ASSERT_NE(pkMulti, nullptr);
    // The manager runs first, the controller it added right behind it.
    EXPECT_EQ(m_spRoot->GetControllers(), m_spManager.Get());
    EXPECT_EQ(m_spManager->GetNext(), pkMulti);
    EXPECT_TRUE(pkMulti->GetManagerControlled());

    for (Seq* pkSeq : {m_pkWalk, m_pkRun}) {
        uintptr_t uLast = 0;
        unsigned int uiOnMulti = 0;
        for (unsigned int ui = 0; ui < pkSeq->GetBindingCount(); ++ui) {
            const Seq::Binding& kBinding = pkSeq->GetBindingAt(ui);
            // Sorted by blend interpolator.
            EXPECT_GE(reinterpret_cast<uintptr_t>(kBinding.m_pkBlendInterp), uLast);
            uLast = reinterpret_cast<uintptr_t>(kBinding.m_pkBlendInterp);
            if (kBinding.m_spController == pkMulti)
                ++uiOnMulti;
        }
        EXPECT_EQ(uiOnMulti, BONES);
    }
    // Both sequences mix on the same per-bone blend.
    auto BlendOf = [](Seq* pkSeq, const char* pcName) -> NiBlendInterpolator* {
        for (unsigned int ui = 0; ui < pkSeq->GetBindingCount(); ++ui) {
            if (pkSeq->GetBindingTagAt(ui).m_kObjectName == NiSharedString(pcName))
                return pkSeq->GetBindingAt(ui).m_pkBlendInterp;
        }
        return nullptr;
    };
    EXPECT_NE(BlendOf(m_pkWalk, "Bone07"), nullptr);
    EXPECT_EQ(BlendOf(m_pkWalk, "Bone07"), BlendOf(m_pkRun, "Bone07"));
    // The accumulation root keeps a transform controller of its own with an accumulating blend.
    NiTransformController* pkRootController = static_cast<NiTransformController*>(
        Bip()->GetControllerOfType(&NiTransformController::ms_kClassInfo));
    ASSERT_NE(pkRootController, nullptr);
    EXPECT_NE(NiDynamicCast<NiBlendAccumTransformInterpolator>(pkRootController->InterpolatorAt(0)), nullptr);
    EXPECT_EQ(BlendOf(m_pkWalk, "Bip01"), BlendOf(m_pkRun, "Bip01"));
    EXPECT_EQ(m_spManager->GetAccumRoot(), Bip());
}

TEST_F(NiControllerManagerTest, CrossFadeAndBlendFromPose)
{
    ASSERT_TRUE(m_spManager->ActivateSequence(NiSharedString("walk"), 0, true, 1.0f, 0.0f));
    m_spRoot->Update(0.0f);
    EXPECT_FLOAT_EQ(Bone(5)->GetTranslate().x, 1.0f);
    ASSERT_TRUE(m_spManager->CrossFade(NiSharedString("walk"), NiSharedString("run"), 1.0f, 0, true, 1.0f));
    // Unknown names change nothing.
    EXPECT_FALSE(m_spManager->CrossFade(NiSharedString("walk"), NiSharedString("swim"), 1.0f, 0, true, 1.0f));
    for (float fTime : {0.5f, 0.75f, 1.25f}) {
        m_spRoot->Update(fTime);
        float fRun = fTime - 0.5f;
        EXPECT_NEAR(Bone(5)->GetTranslate().x, 1.0f - fRun, 1e-5f) << fTime;
        EXPECT_NEAR(Bone(5)->GetTranslate().y, fRun, 1e-5f) << fTime;
    }
    m_spRoot->Update(1.5f);
    EXPECT_EQ(m_pkWalk->GetState(), Seq::SEQ_INACTIVE);
    EXPECT_NEAR(Bone(5)->GetTranslate().y, 1.0f, 1e-5f);

    // From the current pose (run) back to walk over 0.5: a pooled temporary sequence.
    ASSERT_TRUE(m_spManager->BlendFromPose(NiSharedString("walk"), 0.0f, 0.5f, 0));
    ASSERT_EQ(m_spManager->GetTempBlendPoolCount(), 1u);
    Seq* pkTemp = m_spManager->GetTempBlendPoolAt(0);
    EXPECT_EQ(pkTemp->GetOwner(), m_spManager.Get());
    EXPECT_EQ(m_spManager->GetSequence(NiSharedString(NiControllerManager::TEMP_BLEND_NAME)), pkTemp);
    m_spManager->DeactivateSequence(m_pkRun, 0.0f);
    for (float fTime : {1.75f, 2.0f, 2.5f})
        m_spRoot->Update(fTime);
    EXPECT_EQ(pkTemp->GetState(), Seq::SEQ_INACTIVE);
    EXPECT_NEAR(Bone(5)->GetTranslate().x, 1.0f, 1e-5f);
    // Large enough and inactive: taken again.
    ASSERT_TRUE(m_spManager->BlendFromPose(m_pkRun, 0.0f, 0.5f, 0, nullptr));
    EXPECT_EQ(m_spManager->GetTempBlendPoolAt(0), pkTemp);
    for (float fTime : {3.0f, 3.5f})
        m_spRoot->Update(fTime);

    // A filter of one slot makes a small one, which a later full blend replaces.
    NiControllerSequencePtr spFilter = new Seq(NiSharedString("filter"), 1, 0);
    spFilter->AddBinding(new NiTransformInterpolator, NiSharedString(), NiSharedString(), NiSharedString(),
                         NiSharedString(), NiSharedString());
    spFilter->SetControllerAt(m_pkRun->GetBindingAt(m_pkRun->GetBindingCount() - 1).m_spController, 0);
    NiNodePtr spOtherRoot = MakeCharacter();
    NiControllerManagerPtr spOther = new NiControllerManager(spOtherRoot, false);
    Seq* pkSmall = spOther->GetTempBlendSequence(m_pkRun, spFilter);
    ASSERT_NE(pkSmall, nullptr);
    EXPECT_EQ(pkSmall->GetBindingCount(), 1u);
    Seq* pkLarge = spOther->GetTempBlendSequence(m_pkRun, nullptr);
    ASSERT_EQ(spOther->GetTempBlendPoolCount(), 1u);
    EXPECT_EQ(spOther->GetTempBlendPoolAt(0), pkLarge);
    EXPECT_EQ(pkLarge->GetBindingCount(), BONES + 1);
}

TEST_F(NiControllerManagerTest, RemovalLeavesASlotAndSavesTheRest)
{
    // Another manager's sequence is refused.
    NiNodePtr spOtherRoot = MakeCharacter();
    NiControllerManagerPtr spOther = new NiControllerManager(spOtherRoot, false);
    EXPECT_FALSE(spOther->AddSequence(m_pkWalk));
    EXPECT_EQ(m_pkWalk->GetOwner(), m_spManager.Get());

    NiControllerSequencePtr spWalk = m_spManager->RemoveSequence(NiSharedString("walk"));
    ASSERT_EQ(spWalk, m_pkWalk);
    EXPECT_EQ(spWalk->GetOwner(), nullptr);
    EXPECT_EQ(m_spManager->GetSequenceAt(0), nullptr);
    EXPECT_EQ(m_spManager->GetSequenceCount(), 2u);
    EXPECT_EQ(m_spManager->GetSequence(NiSharedString("walk")), nullptr);

    // The root with its manager, saved now, holds only "run".
    ASSERT_TRUE(SaveObjects(m_kFolder / "after.nif", {m_spRoot}));
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.Load((m_kFolder / "after.nif").c_str()));
    NiNode* pkRoot = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    NiControllerManager* pkLoaded = static_cast<NiControllerManager*>(
        pkRoot->GetControllerOfType(&NiControllerManager::ms_kClassInfo));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetSequenceCount(), 1u);
    ASSERT_NE(pkLoaded->GetSequence(NiSharedString("run")), nullptr);
    EXPECT_EQ(pkLoaded->GetSequence(NiSharedString("run"))->GetOwner(), pkLoaded);
    EXPECT_TRUE(pkLoaded->GetCumulative());

    // The next sequence fills the empty slot under its new name.
    ASSERT_TRUE(m_spManager->AddSequence(spWalk, NiSharedString("idle")));
    EXPECT_EQ(m_spManager->GetSequenceAt(0), spWalk.Get());
    EXPECT_EQ(m_spManager->GetSequence(NiSharedString("idle")), spWalk.Get());

    // An inactive manager does not advance its sequences.
    m_spManager->ActivateSequence(spWalk, 0, true, 1, 0, nullptr);
    m_spManager->SetActive(false);
    m_spManager->Update(3.0f);
    EXPECT_EQ(spWalk->GetLastTime(), -FLT_MAX);
}

TEST_F(NiControllerManagerTest, RootMotionContinuesAcrossLoops)
{
    ASSERT_TRUE(m_spManager->ActivateSequence(m_pkWalk, 0, true, 1.0f, 0.0f, nullptr));
    struct Step
    {
        float fTime;
        float fX;
    };
    // Two units per loop of one second, added up over the loops (updates less than a loop apart).
    const Step akSteps[] = {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.75f, 1.5f}, {1.25f, 2.5f}, {1.75f, 3.5f}, {2.5f, 5.0f}};
    for (const Step& kStep : akSteps) {
        m_spRoot->Update(kStep.fTime);
        EXPECT_NEAR(Bip()->GetTranslate().x, kStep.fX, 1e-4f) << kStep.fTime;
    }
    // Clearing starts the accumulation again at the next update, which moves on from there.
    m_spManager->ClearCumulativeTransform();
    m_spRoot->Update(2.75f);
    EXPECT_NEAR(Bip()->GetTranslate().x, 0.0f, 1e-4f);
    m_spRoot->Update(3.0f);
    EXPECT_NEAR(Bip()->GetTranslate().x, 0.5f, 1e-4f);
}
