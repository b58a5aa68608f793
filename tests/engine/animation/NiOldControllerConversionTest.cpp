// The conversion of older look-at, roll and path controllers into transform controllers with
// look-at and path interpolators, and that current files are left alone.

#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/animation/NiOldControllerConversion.h"
#include "engine/animation/NiPathController.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiRollController.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/animation/NiVisController.h"
#include "engine/scene/NiNode.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// NiAnimationKey is spelled Key here so that the nested content and key type constants read
// shortly.
typedef NiAnimationKey Key;

// Makes two linear keys at times 0 and 1. Position keys get x = 0 and x = 1 with y and z at 0,
// float keys get the values 1 and 2. Any content other than position is filled in as a float key,
// so only those two contents may be asked for.
NiAnimationKey* TwoKeys(Key::KeyContent eContent)
{
    NiAnimationKey* pkKeys = Key::GetCreateArray(eContent, Key::KEY_LINEAR)(2);
    // The array holds keys of a derived type, so plain indexing through the base pointer would
    // step by the wrong size; KeyAt steps by this size instead.
    uint8_t ucSize = Key::GetKeySize(eContent, Key::KEY_LINEAR);
    for (unsigned int ui = 0; ui < 2; ++ui) {
        NiAnimationKey* pkKey = Key::KeyAt(pkKeys, ui, ucSize);
        pkKey->m_fTime = float(ui);
        if (eContent == Key::CONTENT_POSITION)
            static_cast<NiPosKey*>(pkKey)->m_kPos = NiPoint3(float(ui), 0, 0);
        else
            static_cast<NiFloatKey*>(pkKey)->m_fValue = float(ui) + 1.0f;
    }
    return pkKeys;
}

// Sets a transform controller with position keys on the node. The tests keep the returned pointer
// to check that the conversion works on this very controller and does not put another in its
// place.
NiTransformController* KeyedTransform(NiNode* pkNode)
{
    NiTransformDataPtr spData = new NiTransformData;
    spData->ReplacePosKeys(TwoKeys(Key::CONTENT_POSITION), 2, Key::KEY_LINEAR);
    NiTransformController* pkController = new NiTransformController;
    pkController->SetInterpolator(new NiTransformInterpolator(spData));
    pkController->SetTarget(pkNode);
    return pkController;
}

NiRollController* Roll(NiNode* pkNode)
{
    NiRollController* pkRoll = new NiRollController;
    pkRoll->ReplaceKeys(2, TwoKeys(Key::CONTENT_FLOAT), Key::KEY_LINEAR);
    pkRoll->SetTarget(pkNode);
    return pkRoll;
}

// Sets a look-at controller on the node that aims at pkAt. After the conversion, LookAtAndRoll
// expects these flags to come back as flip set and the axis Y.
NiLookAtController* LookAt(NiNode* pkNode, NiAVObject* pkAt)
{
    NiLookAtController* pkLook = new NiLookAtController;
    pkLook->SetLookAt(pkAt);
    pkLook->SetLookAtFlags(0x0003);
    pkLook->SetTarget(pkNode);
    return pkLook;
}

// Lists the classes of the controllers from the head of the chain to its tail. Class infos are
// compared by address, so a test sees the number, the order and the exact class of the controllers
// at once.
std::vector<const NiClassInfo*> Chain(NiObjectNET* pkObject)
{
    std::vector<const NiClassInfo*> kChain;
    for (NiTimeController* pkWalk = pkObject->GetControllers(); pkWalk; pkWalk = pkWalk->GetNext())
        kChain.push_back(pkWalk->GetClassInfo());
    return kChain;
}

} // namespace

TEST(NiOldControllerConversionTest, LookAtAndRoll)
{
    struct Case
    {
        const char* pcWhat;
        bool bRollAfterLookAt;
    };
    // Chains are built back to front: the last controller set on a target comes first.
    const Case akCases[] = {{"roll after the look-at", true}, {"roll before the look-at", false}};
    for (const Case& kCase : akCases) {
        NiNodePtr spRoot = new NiNode;
        NiNode* pkNode = new NiNode;
        NiNode* pkAt = new NiNode;
        spRoot->AttachChild(pkNode);
        spRoot->AttachChild(pkAt);
        // Set first, so it ends up last in the chain, behind both the look-at and the roll
        // controller.
        NiTransformController* pkTransform = KeyedTransform(pkNode);
        // The first branch gives the chain look-at, roll, transform, the second gives roll,
        // look-at, transform.
        if (kCase.bRollAfterLookAt) {
            Roll(pkNode);
            LookAt(pkNode, pkAt);
        } else {
            LookAt(pkNode, pkAt);
            Roll(pkNode);
        }
        NiOldControllerConversion::ConvertTree(spRoot);

        // One transform controller, the one that was there, with a look-at interpolator.
        ASSERT_EQ(Chain(pkNode), std::vector<const NiClassInfo*>{&NiTransformController::ms_kClassInfo})
            << kCase.pcWhat;
        // Read through the pointer taken before the conversion, which ties the new interpolator to
        // the controller that was already there.
        NiLookAtInterpolator* pkLook = NiDynamicCast<NiLookAtInterpolator>(pkTransform->InterpolatorAt(0));
        ASSERT_NE(pkLook, nullptr) << kCase.pcWhat;
        EXPECT_EQ(pkLook->GetLookAt(), pkAt);
        EXPECT_TRUE(pkLook->GetFlip());
        EXPECT_EQ(pkLook->GetAxis(), NiLookAtInterpolator::Y);
        // The position keys moved into the translation interpolator.
        NiPoint3Interpolator* pkTranslate = NiDynamicCast<NiPoint3Interpolator>(pkLook->GetTranslateInterpolator());
        ASSERT_NE(pkTranslate, nullptr);
        NiPoint3 kAt;
        // The keys run from x = 0 at time 0 to x = 1 at time 1, so halfway gives 0.5.
        EXPECT_TRUE(pkTranslate->UpdatePoint3(0.5f, pkNode, kAt));
        EXPECT_FLOAT_EQ(kAt.x, 0.5f);
        // A roll controller is taken over only when it comes after the look-at in the chain. In
        // the other order its keys do not reach the interpolator, though the controller itself is
        // gone from the chain as well.
        EXPECT_EQ(pkLook->GetRollInterpolator() != nullptr, kCase.bRollAfterLookAt) << kCase.pcWhat;
    }
}

TEST(NiOldControllerConversionTest, PathTakesThePlaceOfItsController)
{
    NiNodePtr spNode = new NiNode;
    // The visibility controllers on either side show that the new controller lands in the middle
    // and that both neighbours stay linked.
    NiVisController* pkAfter = new NiVisController;
    pkAfter->SetTarget(spNode);
    NiPathController* pkPath = new NiPathController;
    pkPath->ReplacePathKeys(TwoKeys(Key::CONTENT_POSITION), 2, Key::KEY_LINEAR);
    pkPath->ReplacePctKeys(TwoKeys(Key::CONTENT_FLOAT), 2, Key::KEY_LINEAR);
    pkPath->GetPath().SetFlag(NiPathCurve::FOLLOW_MASK, true);
    pkPath->GetPath().SetConstantVelocity(true);
    pkPath->SetFrequency(2.0f);
    pkPath->SetTarget(spNode);
    NiVisController* pkBefore = new NiVisController;
    pkBefore->SetTarget(spNode);

    // The node is the root of the converted tree itself, so this also covers controllers set
    // directly on the root.
    NiOldControllerConversion::ConvertTree(spNode);
    ASSERT_EQ(Chain(spNode), (std::vector<const NiClassInfo*>{&NiVisController::ms_kClassInfo,
                                                              &NiTransformController::ms_kClassInfo,
                                                              &NiVisController::ms_kClassInfo}));
    // The list compared above has the transform controller second, so the cast of the head's
    // successor holds.
    NiTransformController* pkNew = NiDynamicCast<NiTransformController>(pkBefore->GetNext());
    EXPECT_EQ(pkNew->GetFrequency(), 2.0f);
    EXPECT_EQ(pkNew->GetTarget(), spNode.Get());
    NiPathInterpolator* pkInterp = NiDynamicCast<NiPathInterpolator>(pkNew->InterpolatorAt(0));
    ASSERT_NE(pkInterp, nullptr);
    EXPECT_TRUE(pkInterp->GetPath().GetFlag(NiPathCurve::FOLLOW_MASK));
    EXPECT_TRUE(pkInterp->GetPath().GetFlag(NiPathCurve::CONSTANT_VELOCITY_MASK));
    // The path is one unit long, from x = 0 to x = 1. A length of 0 would mean that the constant
    // velocity setting came across without the arc lengths it works with.
    EXPECT_GT(pkInterp->GetPath().m_fTotalLength, 0.0f);
}

TEST(NiOldControllerConversionTest, CurrentFilesAreLeftAlone)
{
    // Declared first so that it is destroyed last, after the nodes and the stream.
    NiTestEngine kEngine;
    NiNodePtr spRoot = new NiNode;
    NiNode* pkAt = new NiNode;
    spRoot->AttachChild(pkAt);
    LookAt(spRoot, pkAt);
    std::string kBytes = NiTestSaveToBytes(spRoot);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiNode* pkBack = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkBack, nullptr);
    // The look-at controller is still of its own class after a save and load at the default
    // version, so loading did not convert it.
    EXPECT_EQ(Chain(pkBack), std::vector<const NiClassInfo*>{&NiLookAtController::ms_kClassInfo});
}
