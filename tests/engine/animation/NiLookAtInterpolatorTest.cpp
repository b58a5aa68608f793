// Look-at animation: the aiming cases (coincident, straight up, general, flip, a rotated
// parent), roll, the translation part, the controller, and the record (loops refused).

#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiLookAtController.h"
#include "engine/animation/NiLookAtInterpolator.h"
#include "engine/scene/NiNode.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void ExpectNear(const NiPoint3& kA, const NiPoint3& kB, const char* pcWhat)
{
    EXPECT_NEAR(kA.x, kB.x, 1e-5f) << pcWhat;
    EXPECT_NEAR(kA.y, kB.y, 1e-5f) << pcWhat;
    EXPECT_NEAR(kA.z, kB.z, 1e-5f) << pcWhat;
}

struct Scene
{
    NiNodePtr m_spRoot = new NiNode;
    NiNode* m_pkParent = new NiNode;
    NiNode* m_pkDriven = new NiNode;
    NiNode* m_pkTarget = new NiNode;

    Scene()
    {
        m_spRoot->AttachChild(m_pkParent);
        m_pkParent->AttachChild(m_pkDriven);
        m_spRoot->AttachChild(m_pkTarget);
    }
    NiMatrix3 Aim(NiLookAtInterpolator* pkLook, float fTime = 0.0f)
    {
        m_spRoot->Update(0.0f);
        NiQuatTransform kValue;
        EXPECT_TRUE(pkLook->UpdateTransform(fTime, m_pkDriven, kValue));
        NiMatrix3 kRotation;
        kValue.GetRotate().ToRotation(kRotation);
        return kRotation;
    }
};

} // namespace

TEST(NiLookAtInterpolatorTest, AimingCases)
{
    struct Case
    {
        const char* pcWhat;
        NiPoint3 kTarget;
        NiLookAtInterpolator::Axis eAxis;
        bool bFlip;
        NiPoint3 kCol0, kCol1, kCol2;
    };
    const Case akCases[] = {
        // Straight up: Y is the up vector; without flip X points away from the target.
        {"up", NiPoint3(0, 0, 5), NiLookAtInterpolator::X, false, NiPoint3(0, 0, -1), NiPoint3(0, 1, 0),
         NiPoint3(1, 0, 0)},
        // (0.6, 0, 0.8) keeps Z as the up vector; with flip X points at the target.
        {"slanted", NiPoint3(3, 0, 4), NiLookAtInterpolator::X, true, NiPoint3(0.6f, 0, 0.8f),
         NiPoint3(-0.8f, 0, 0.6f), NiPoint3(0, -1, 0)},
        // The same aimed with Z: columns (W, U, D).
        {"slanted on Z", NiPoint3(3, 0, 4), NiLookAtInterpolator::Z, true, NiPoint3(0, 1, 0),
         NiPoint3(-0.8f, 0, 0.6f), NiPoint3(0.6f, 0, 0.8f)},
        // Aimed with Y: columns (W, D, -U).
        {"slanted on Y", NiPoint3(3, 0, 4), NiLookAtInterpolator::Y, true, NiPoint3(0, 1, 0),
         NiPoint3(0.6f, 0, 0.8f), NiPoint3(0.8f, 0, -0.6f)},
    };
    for (const Case& kCase : akCases) {
        Scene kScene;
        kScene.m_pkTarget->SetTranslate(kCase.kTarget);
        NiLookAtInterpolatorPtr spLook = new NiLookAtInterpolator(kScene.m_pkTarget, kCase.eAxis, kCase.bFlip);
        NiMatrix3 kRotation = kScene.Aim(spLook);
        ExpectNear(kRotation.GetCol(0), kCase.kCol0, kCase.pcWhat);
        ExpectNear(kRotation.GetCol(1), kCase.kCol1, kCase.pcWhat);
        ExpectNear(kRotation.GetCol(2), kCase.kCol2, kCase.pcWhat);
    }

    // Under a turned, moved parent the rotation is in the parent's space: in the world the
    // flipped X axis points at the target.
    Scene kScene;
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(0.7f);
    kScene.m_pkParent->SetRotate(kTurn);
    kScene.m_pkParent->SetTranslate(NiPoint3(1, 2, 0));
    kScene.m_pkDriven->SetTranslate(NiPoint3(1, 0, 0));
    kScene.m_pkTarget->SetTranslate(NiPoint3(-4, 6, 3));
    NiLookAtInterpolatorPtr spLook = new NiLookAtInterpolator(kScene.m_pkTarget, NiLookAtInterpolator::X, true);
    NiMatrix3 kLocal = kScene.Aim(spLook);
    NiPoint3 kWorldPos = kTurn * NiPoint3(1, 0, 0) + NiPoint3(1, 2, 0);
    ExpectNear(kTurn * kLocal.GetCol(0), (NiPoint3(-4, 6, 3) - kWorldPos).UnitVector(), "parent space");

    // On top of the target: identity, and no roll.
    Scene kOn;
    kOn.m_pkParent->SetTranslate(NiPoint3(0, 0, 0.01f));
    NiLookAtInterpolatorPtr spOn = new NiLookAtInterpolator(kOn.m_pkTarget, NiLookAtInterpolator::X, false);
    spOn->SetRollInterpolator(new NiFloatInterpolator(1.0f));
    NiMatrix3 kIdentity = kOn.Aim(spOn);
    ExpectNear(kIdentity.GetCol(0), NiPoint3(1, 0, 0), "coincident");
    ExpectNear(kIdentity.GetCol(1), NiPoint3(0, 1, 0), "coincident");
}

TEST(NiLookAtInterpolatorTest, RollTranslationAndFailures)
{
    Scene kScene;
    kScene.m_pkTarget->SetTranslate(NiPoint3(0, 0, 5));
    NiLookAtInterpolatorPtr spLook = new NiLookAtInterpolator(kScene.m_pkTarget, NiLookAtInterpolator::X, false);
    NiMatrix3 kPlain = kScene.Aim(spLook);
    // A roll of a quarter turn takes column 1 into column 0's place.
    spLook->SetRollInterpolator(new NiFloatInterpolator(1.5707964f));
    NiMatrix3 kRolled = kScene.Aim(spLook, 1.0f);
    ExpectNear(kRolled.GetCol(0), kPlain.GetCol(1), "roll");
    ExpectNear(kRolled.GetCol(1), -kPlain.GetCol(0), "roll");

    // Without a translation interpolator the translation part stays invalid.
    NiQuatTransform kValue;
    ASSERT_TRUE(spLook->UpdateTransform(2.0f, kScene.m_pkDriven, kValue));
    EXPECT_FALSE(kValue.IsTranslateValid());
    EXPECT_TRUE(kValue.IsRotateValid());
    // A failing sub-interpolator fails the whole and invalidates what is stored.
    spLook->SetScaleInterpolator(new NiFloatInterpolator);
    EXPECT_FALSE(spLook->UpdateTransform(3.0f, kScene.m_pkDriven, kValue));
    EXPECT_TRUE(spLook->GetTransform().IsFullyInvalid());
    // Nothing to look at.
    NiLookAtInterpolatorPtr spNone = new NiLookAtInterpolator;
    EXPECT_FALSE(spNone->UpdateTransform(0.0f, kScene.m_pkDriven, kValue));

    // Targets by name: detached into a name, found again through a palette-free path.
    kScene.m_pkTarget->SetName(NiSharedString("Head"));
    EXPECT_TRUE(spLook->SetUpTargets());
    EXPECT_EQ(spLook->GetLookAt(), nullptr);
    EXPECT_STREQ(spLook->GetLookAtName().c_str(), "Head");
}

TEST(NiLookAtInterpolatorTest, ControllerAndRecord)
{
    NiTestEngine kEngine;
    Scene kScene;
    kScene.m_pkTarget->SetTranslate(NiPoint3(0, 0, 5));
    NiRefHandle<NiLookAtController> spController = new NiLookAtController;
    EXPECT_FALSE(spController->GetSkipUnchangedTime());
    spController->SetLookAt(kScene.m_pkTarget);
    spController->SetTarget(kScene.m_pkDriven);
    kScene.m_spRoot->Update(0.0f);
    // Inactive: nothing changes.
    spController->SetActive(false);
    spController->Update(1.0f);
    ExpectNear(kScene.m_pkDriven->GetRotate().GetCol(0), NiPoint3(1, 0, 0), "inactive");
    spController->SetActive(true);
    spController->Update(1.0f);
    ExpectNear(kScene.m_pkDriven->GetRotate().GetCol(0), NiPoint3(0, 0, -1), "active");

    NiLookAtInterpolatorPtr spLook = new NiLookAtInterpolator(kScene.m_pkTarget, NiLookAtInterpolator::Y, true);
    spLook->SetRollInterpolator(new NiFloatInterpolator(0.25f));
    spLook->SetTransform(NiQuatTransform(NiPoint3(1, 2, 3), NiQuaternion(1, 0, 0, 0), 2.0f));
    // The object looked at belongs to the scene; saved alone the interpolator keeps its name.
    kScene.m_pkTarget->SetName(NiSharedString("Head"));
    spLook->SetUpTargets();
    std::string kBytes = NiTestSaveToBytes(spLook);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiLookAtInterpolator* pkBack = NiDynamicCast<NiLookAtInterpolator>(kIn.GetObjectAt(0));
    ASSERT_NE(pkBack, nullptr);
    EXPECT_TRUE(spLook->IsEqual(pkBack));
    EXPECT_EQ(pkBack->GetAxis(), NiLookAtInterpolator::Y);
    EXPECT_TRUE(pkBack->GetFlip());
    EXPECT_STREQ(pkBack->GetLookAtName().c_str(), "Head");
}

// A look-at interpolator holds its translation, roll and scale interpolators: a file in which
// they lead back to it, directly, through another look-at or through a blend, is refused and
// leaves nothing behind; a blend over a look-at without a loop still loads.
TEST(NiLookAtInterpolatorTest, LoopsThroughHeldInterpolatorsAreRefused)
{
    NiTestEngine kEngine;
    enum Shape
    {
        SELF,
        TWO_LOOK_ATS,
        THROUGH_A_BLEND,
        BLEND_WITHOUT_LOOP,
    };
    const struct
    {
        const char* pcWhat;
        Shape eShape;
        bool bLoads;
    } akCases[] = {
        {"translation is itself", SELF, false},
        {"two look-ats holding each other", TWO_LOOK_ATS, false},
        {"a blend holding the look-at that holds it", THROUGH_A_BLEND, false},
        {"a blend over a look-at with a plain roll", BLEND_WITHOUT_LOOP, true},
    };
    for (const auto& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        const int64_t iBlocks = NiMemoryLiveBlocks();
        const unsigned int uiObjects = NiRefObject::GetTotalObjectCount();
        {
            NiLookAtInterpolatorPtr spLook = new NiLookAtInterpolator;
            NiLookAtInterpolatorPtr spOther = new NiLookAtInterpolator;
            NiBlendTransformInterpolatorPtr spBlend = new NiBlendTransformInterpolator;
            NiObject* pkTop = spLook;
            spLook->SetRollInterpolator(new NiFloatInterpolator(0.25f));
            if (kCase.eShape == SELF) {
                spLook->SetTranslateInterpolator(spLook);
            } else if (kCase.eShape == TWO_LOOK_ATS) {
                spLook->SetScaleInterpolator(spOther);
                spOther->SetRollInterpolator(spLook);
            } else {
                ASSERT_EQ(spBlend->AddItem(spLook, 1, 0, 1), 0);
                if (kCase.eShape == THROUGH_A_BLEND)
                    spLook->SetTranslateInterpolator(spBlend);
                pkTop = spBlend;
            }
            std::string kBytes = NiTestSaveToBytes(pkTop);
            spLook->SetTranslateInterpolator(nullptr);
            spOther->SetRollInterpolator(nullptr);
            NiObjectStream kIn;
            EXPECT_EQ(kIn.LoadFromMemory(kBytes.data(), kBytes.size()), kCase.bLoads);
            if (kCase.bLoads) {
                NiBlendTransformInterpolator* pkBlend = NiDynamicCast<NiBlendTransformInterpolator>(kIn.GetObjectAt(0));
                ASSERT_NE(pkBlend, nullptr);
                NiLookAtInterpolator* pkLook = NiDynamicCast<NiLookAtInterpolator>(pkBlend->GetInterpolator(0));
                ASSERT_NE(pkLook, nullptr);
                EXPECT_NE(pkLook->GetRollInterpolator(), nullptr);
            }
        }
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
        EXPECT_EQ(NiRefObject::GetTotalObjectCount(), uiObjects);
    }
}
