// Extra-data controllers (binding by name and class, copies, records) and the roll
// controller over its float keys, with and without data.

#include "engine/animation/NiColorExtraDataController.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiFloatExtraDataController.h"
#include "engine/animation/NiFloatsExtraDataController.h"
#include "engine/animation/NiFloatsExtraDataPoint3Controller.h"
#include "engine/animation/NiRollController.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiMath.h"
#include "engine/system/NiMatrix3.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

typedef NiAnimationKey Key;

NiObjectPtr RoundTrip(NiObject* pkObject)
{
    std::string kBytes = NiTestSaveToBytes(pkObject);
    NiObjectStream kIn;
    if (!kIn.LoadFromMemory(kBytes.data(), kBytes.size()))
        return nullptr;
    return kIn.GetObjectAt(0);
}

} // namespace

TEST(NiExtraDataControllerTest, BindsByNameAndClassOnly)
{
    NiNodePtr spNode = new NiNode;
    NiColorExtraData* pkTint = new NiColorExtraData(NiColorA(0, 0, 0, 1));
    spNode->AddExtraData(NiSharedString("Glow"), new NiColorExtraData(NiColorA(1, 1, 1, 1)));
    spNode->AddExtraData(NiSharedString("Tint"), pkTint);
    // A float extra data under the name a colour controller drives.
    NiFloatExtraData* pkWrongClass = new NiFloatExtraData(0.25f);
    spNode->AddExtraData(NiSharedString("Shade"), pkWrongClass);

    struct Case
    {
        const char* pcWhat;
        const char* pcName;
        bool bAccepted;
    };
    const Case akCases[] = {
        // The name picks the second of two colours.
        {"tint", "Tint", true},
        // No extra data of that name.
        {"missing", "Missing", false},
        // Another class under the name: refused and never written.
        {"float under a colour name", "Shade", false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiRefHandle<NiColorExtraDataController> spController =
            new NiColorExtraDataController(NiSharedString(kCase.pcName));
        spController->SetInterpolator(new NiColorInterpolator(NiColorA(0.5f, 0.25f, 0, 1)));
        EXPECT_EQ(spController->AcceptsTarget(spNode), kCase.bAccepted);
        spController->SetTarget(spNode);
        spController->RefreshKeyTimeRange();
        EXPECT_EQ(spController->GetExtraData() != nullptr, kCase.bAccepted);
        spController->Update(1.0f);
        spController->SetTarget(nullptr);
    }
    EXPECT_EQ(pkTint->GetValue(), NiColorA(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(pkWrongClass->GetValue(), 0.25f);

    // A new target drops the old extra data first.
    NiNodePtr spOther = new NiNode;
    NiRefHandle<NiColorExtraDataController> spMoving = new NiColorExtraDataController(NiSharedString("Tint"));
    spMoving->SetInterpolator(new NiColorInterpolator(NiColorA(1, 0, 0, 1)));
    spMoving->SetTarget(spNode);
    spMoving->RefreshKeyTimeRange();
    EXPECT_EQ(spMoving->GetExtraData(), pkTint);
    spMoving->SetTarget(spOther);
    EXPECT_EQ(spMoving->GetExtraData(), nullptr);
    spMoving->Update(2.0f);
    EXPECT_EQ(pkTint->GetValue(), NiColorA(0.5f, 0.25f, 0, 1));
    EXPECT_STREQ(spMoving->ControllerName(), "Tint");
}

TEST(NiExtraDataControllerTest, FloatsControllersAndCopies)
{
    NiTestEngine kEngine;
    NiNodePtr spNode = new NiNode;
    const float afValues[] = {1, 2, 3, 4, 5};
    NiFloatsExtraData* pkFloats = new NiFloatsExtraData(5, afValues);
    spNode->AddExtraData(NiSharedString("weights"), pkFloats);
    spNode->AddExtraData(NiSharedString("single"), new NiFloatExtraData(0.0f));

    // Index 7 of 5: nothing written; the id text names it.
    NiFloatsExtraDataController* pkOutside = new NiFloatsExtraDataController(NiSharedString("weights"));
    pkOutside->SetFloatsExtraDataIndex(7);
    pkOutside->SetInterpolator(new NiFloatInterpolator(9.0f));
    pkOutside->SetTarget(spNode);
    pkOutside->RefreshKeyTimeRange();
    EXPECT_STREQ(pkOutside->ControllerName(), "weights[7]");
    // Index 3 of 5 as a point: elements 3 and 4 written, 5 ignored.
    NiFloatsExtraDataPoint3Controller* pkPoint = new NiFloatsExtraDataPoint3Controller(NiSharedString("weights"));
    pkPoint->SetFloatsExtraDataIndex(3);
    pkPoint->SetInterpolator(new NiPoint3Interpolator(NiPoint3(7, 8, 9)));
    pkPoint->SetTarget(spNode);
    pkPoint->RefreshKeyTimeRange();
    NiFloatExtraDataController* pkSingle = new NiFloatExtraDataController(NiSharedString("single"));
    pkSingle->SetInterpolator(new NiFloatInterpolator(0.75f));
    pkSingle->SetTarget(spNode);
    pkSingle->RefreshKeyTimeRange();

    // Saved and loaded back: the controllers bind their extra data after linking.
    NiObjectPtr spLoaded = RoundTrip(spNode);
    NiNode* pkNode = NiDynamicCast<NiNode>(spLoaded.Get());
    ASSERT_NE(pkNode, nullptr);
    EXPECT_TRUE(pkNode->IsEqual(spNode));
    pkNode->Update(1.0f);
    NiFloatsExtraData* pkLoadedFloats =
        NiDynamicCast<NiFloatsExtraData>(pkNode->GetExtraData(NiSharedString("weights")));
    ASSERT_NE(pkLoadedFloats, nullptr);
    const float afExpected[] = {1, 2, 3, 7, 8};
    for (unsigned int ui = 0; ui < 5; ++ui)
        EXPECT_EQ(pkLoadedFloats->GetValue(ui), afExpected[ui]) << ui;
    NiFloatExtraData* pkLoadedSingle = NiDynamicCast<NiFloatExtraData>(pkNode->GetExtraData(NiSharedString("single")));
    ASSERT_NE(pkLoadedSingle, nullptr);
    EXPECT_EQ(pkLoadedSingle->GetValue(), 0.75f);

    // A copy of the subtree refers to the copied extra data.
    NiObjectPtr spCopy = spNode->Copy();
    NiNode* pkCopy = NiDynamicCast<NiNode>(spCopy.Get());
    ASSERT_NE(pkCopy, nullptr);
    NiExtraData* pkCopiedSingle = pkCopy->GetExtraData(NiSharedString("single"));
    NiFloatExtraDataController* pkCopiedController = nullptr;
    for (NiTimeController* pkWalk = pkCopy->GetControllers(); pkWalk; pkWalk = pkWalk->GetNext()) {
        if (auto* pkFound = NiDynamicCast<NiFloatExtraDataController>(pkWalk))
            pkCopiedController = pkFound;
    }
    ASSERT_NE(pkCopiedController, nullptr);
    EXPECT_EQ(pkCopiedController->GetExtraData(), pkCopiedSingle);
    EXPECT_NE(pkCopiedSingle, pkSingle->GetExtraData());
}

TEST(NiExtraDataControllerTest, RollControllerWithAndWithoutData)
{
    NiTestEngine kEngine;
    NiNodePtr spNode = new NiNode;
    NiRollController* pkRoll = new NiRollController;
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(2);
    static_cast<NiFloatKey*>(pkKeys)[1].m_fTime = 1.0f;
    static_cast<NiFloatKey*>(pkKeys)[1].m_fValue = NI_HALF_PI;
    pkRoll->ReplaceKeys(2, pkKeys, Key::KEY_LINEAR);
    pkRoll->SetTarget(spNode);
    EXPECT_EQ(pkRoll->GetHiKeyTime(), 1.0f);
    // Two updates each turn further: the roll adds up.
    spNode->Update(0.5f);
    spNode->Update(1.0f);
    // pi/4 then pi/2 about Z: 3 pi / 4 in all, Z(a) rows (cos a, -sin a, 0), (sin a, cos a, 0).
    float fAngle = 0.75f * NI_PI;
    EXPECT_NEAR(spNode->GetRotate().GetEntry(0, 0), std::cos(fAngle), 1e-5);
    EXPECT_NEAR(spNode->GetRotate().GetEntry(0, 1), -std::sin(fAngle), 1e-5);

    // Without data (a null data link): saves a null link, equals only one without data,
    // copies without data, and never moves its target.
    NiNodePtr spBare = new NiNode;
    NiRollController* pkBare = new NiRollController;
    pkBare->SetTarget(spBare);
    NiObjectPtr spLoaded = RoundTrip(spBare);
    NiNode* pkLoaded = NiDynamicCast<NiNode>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    NiRollController* pkLoadedRoll = NiDynamicCast<NiRollController>(pkLoaded->GetControllers());
    ASSERT_NE(pkLoadedRoll, nullptr);
    EXPECT_EQ(pkLoadedRoll->GetData(), nullptr);
    EXPECT_TRUE(pkLoadedRoll->IsEqual(pkBare));
    EXPECT_FALSE(pkLoadedRoll->IsEqual(pkRoll));
    EXPECT_FALSE(pkRoll->IsEqual(pkLoadedRoll));
    NiObjectPtr spCopy = spBare->Copy();
    NiNode* pkCopy = NiDynamicCast<NiNode>(spCopy.Get());
    ASSERT_NE(pkCopy, nullptr);
    NiRollController* pkCopiedRoll = NiDynamicCast<NiRollController>(pkCopy->GetControllers());
    ASSERT_NE(pkCopiedRoll, nullptr);
    EXPECT_EQ(pkCopiedRoll->GetData(), nullptr);
    NiMatrix3 kBefore = pkLoaded->GetRotate();
    pkLoaded->Update(0.5f);
    EXPECT_EQ(pkLoaded->GetRotate(), kBefore);
}
