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

// A crowd-like scene: characters of many bones (more than the sequence update looks ahead), each bone
// played by two keyed sequences blended half and half. Each bone turns about an axis of its own in both
// sequences, so the expected pose is exact: at a key the mean of the two key angles, halfway between keys
// the mean of all four (the engine's interpolation is exact at the halves), positions the mean of the
// two linear interpolations. Every bone of every character is compared at each step.
TEST(NiControllerManagerPoseTest, TwoBlendedKeyedSequencesPoseEveryBone)
{
    NiTestEngine kEngine;
    constexpr unsigned int uiBones = 20;
    constexpr unsigned int uiKeys = 5;
    constexpr unsigned int uiCharacters = 3;
    auto Angle = [](unsigned int s, unsigned int b, unsigned int k) {
        return 0.2f * float(k) + 0.03f * float(b) + 0.4f * float(s);
    };
    auto Axis = [](unsigned int b) { return NiPoint3(std::sin(0.7f * b), std::cos(0.3f * b), 0.5f).UnitVector(); };
    auto Position = [](unsigned int s, unsigned int b, unsigned int k) {
        return NiPoint3(0.1f * k + b, 0.2f * s - 0.05f * k, 0.01f * b * k);
    };
    std::vector<NiTransformDataPtr> aspData;
    for (unsigned int s = 0; s < 2; ++s) {
        for (unsigned int b = 0; b < uiBones; ++b) {
            NiAnimationKey* pkRot =
                NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_ROTATION, NiAnimationKey::KEY_LINEAR)(uiKeys);
            uint8_t ucRot = NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_ROTATION, NiAnimationKey::KEY_LINEAR);
            NiAnimationKey* pkPos =
                NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR)(uiKeys);
            uint8_t ucPos = NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_POSITION, NiAnimationKey::KEY_LINEAR);
            for (unsigned int k = 0; k < uiKeys; ++k) {
                NiRotKey* pkR = static_cast<NiRotKey*>(NiAnimationKey::KeyAt(pkRot, k, ucRot));
                pkR->m_fTime = float(k);
                pkR->m_kQuat.FromAngleAxis(Angle(s, b, k), Axis(b));
                NiPosKey* pkP = static_cast<NiPosKey*>(NiAnimationKey::KeyAt(pkPos, k, ucPos));
                pkP->m_fTime = float(k);
                pkP->m_kPos = Position(s, b, k);
            }
            NiTransformDataPtr spData = new NiTransformData;
            spData->ReplaceRotKeys(pkRot, uiKeys, NiAnimationKey::KEY_LINEAR);
            spData->ReplacePosKeys(pkPos, uiKeys, NiAnimationKey::KEY_LINEAR);
            aspData.push_back(spData);
        }
    }
    struct Character
    {
        NiNodePtr spRoot;
        std::vector<NiNode*> apkBones;
        NiControllerManagerPtr spManager;
        NiTimeController* pkMulti = nullptr;
    };
    std::vector<Character> akCharacters(uiCharacters);
    NiSharedString kType("NiTransformController"), kNone;
    for (Character& kCharacter : akCharacters) {
        kCharacter.spRoot = new NiNode;
        for (unsigned int b = 0; b < uiBones; ++b) {
            NiNode* pkBone = new NiNode;
            pkBone->SetName(NiSharedString(BoneName(b).c_str()));
            kCharacter.spRoot->AttachChild(pkBone);
            kCharacter.apkBones.push_back(pkBone);
        }
        kCharacter.spManager = new NiControllerManager(kCharacter.spRoot, false);
        for (unsigned int s = 0; s < 2; ++s) {
            NiControllerSequencePtr spSeq = new Seq(NiSharedString(s ? "B" : "A"), uiBones, 4);
            spSeq->SetBeginKeyTime(0.0f);
            spSeq->SetEndKeyTime(float(uiKeys - 1));
            spSeq->SetCycleType(NiTimeController::LOOP);
            for (unsigned int b = 0; b < uiBones; ++b)
                spSeq->AddBinding(new NiTransformInterpolator(aspData[s * uiBones + b]),
                                  NiSharedString(BoneName(b).c_str()), kNone, kType, kNone, kNone);
            ASSERT_TRUE(kCharacter.spManager->AddSequence(spSeq, NiSharedString(), true));
            ASSERT_TRUE(kCharacter.spManager->ActivateSequence(spSeq, 0, true, 1.0f, 0.0f, nullptr));
        }
        kCharacter.pkMulti = kCharacter.spRoot->GetControllerOfType(&NiMultiTargetTransformController::ms_kClassInfo);
        ASSERT_NE(kCharacter.pkMulti, nullptr);
        kCharacter.spRoot->Update(0.0f);
        // Bones straight under the root: marked as a full character's accumulation root would mark them.
        for (NiNode* pkBone : kCharacter.apkBones)
            pkBone->SetFlags(static_cast<uint16_t>(pkBone->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK));
    }
    struct Step
    {
        float fTime;
        unsigned int uiKey; // the key at or before the time in the loop
        bool bHalf;         // halfway to the next key
    };
    const Step akSteps[] = {
        {1.0f, 1, false}, // on a key
        {1.5f, 1, true},  // halfway between keys
        {3.5f, 3, true},  // the last span
        {2.0f, 2, false}, // back in time: the cached key indexes start again
        {5.5f, 1, true},  // in the second loop
    };
    for (const Step& kStep : akSteps) {
        for (Character& kCharacter : akCharacters)
            kCharacter.spManager->Update(kStep.fTime);
        for (Character& kCharacter : akCharacters)
            kCharacter.pkMulti->Update(kStep.fTime);
        const unsigned int k = kStep.uiKey;
        for (unsigned int c = 0; c < uiCharacters; ++c) {
            for (unsigned int b = 0; b < uiBones; ++b) {
                SCOPED_TRACE(::testing::Message() << "time " << kStep.fTime << " character " << c << " bone " << b);
                float fAngle = 0.0f;
                NiPoint3 kPosition(0, 0, 0);
                for (unsigned int s = 0; s < 2; ++s) {
                    const unsigned int n = kStep.bHalf ? k + 1 : k;
                    fAngle += 0.25f * (Angle(s, b, k) + Angle(s, b, n));
                    kPosition += (Position(s, b, k) + Position(s, b, n)) * 0.25f;
                }
                NiMatrix3 kExpected;
                kExpected.MakeRotation(fAngle, Axis(b));
                const NiNode* pkBone = akCharacters[c].apkBones[b];
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        EXPECT_NEAR(pkBone->GetRotate().GetEntry(i, j), kExpected.GetEntry(i, j), 2e-5f);
                EXPECT_NEAR(pkBone->GetTranslate().x, kPosition.x, 1e-5f);
                EXPECT_NEAR(pkBone->GetTranslate().y, kPosition.y, 1e-5f);
                EXPECT_NEAR(pkBone->GetTranslate().z, kPosition.z, 1e-5f);
            }
        }
    }
}
