// Path animation: constant speed against arc lengths summed finely here, percentage wrapping
// and clamping, follow axes and flips, banking, short paths, the controller and the record.

#include "engine/animation/NiPathController.h"
#include "engine/animation/NiPathInterpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/scene/NiNode.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Key stands for NiAnimationKey and its nested content and type constants.
typedef NiAnimationKey Key;

// Position keys reached at evenly spread percentages (0 .. 1).
NiAnimationKey* PathKeys(const std::vector<NiPoint3>& kPoints, Key::KeyType eType)
{
    unsigned int uiCount = static_cast<unsigned int>(kPoints.size());
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_POSITION, eType)(uiCount);
    uint8_t ucSize = Key::GetKeySize(Key::CONTENT_POSITION, eType);
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiPosKey* pkKey = static_cast<NiPosKey*>(Key::KeyAt(pkKeys, ui, ucSize));
        // Four points get the times 0, 1/3, 2/3 and 1. A single point gets 0, which avoids
        // dividing zero by zero.
        pkKey->m_fTime = uiCount > 1 ? float(ui) / float(uiCount - 1) : 0.0f;
        pkKey->m_kPos = kPoints[ui];
    }
    // Key types that need derived values have a prepare function, others return null here. It runs
    // after the loop because such values depend on neighbouring keys.
    if (auto pfnPrepare = Key::GetPrepareKeys(Key::CONTENT_POSITION, eType))
        pfnPrepare(pkKeys, uiCount, ucSize);
    return pkKeys;
}

// Percentage = time over [-2, 2].
NiAnimationKey* PercentKeys()
{
    // The value of each key equals its time, so a test can pass a percentage directly as the time:
    // 1.25 gives 125 percent. The range reaches past 0 and 1 on purpose, to get at the wrapping
    // and clamping.
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(2);
    uint8_t ucSize = Key::GetKeySize(Key::CONTENT_FLOAT, Key::KEY_LINEAR);
    for (unsigned int ui = 0; ui < 2; ++ui) {
        NiFloatKey* pkKey = static_cast<NiFloatKey*>(Key::KeyAt(pkKeys, ui, ucSize));
        pkKey->m_fTime = ui ? 2.0f : -2.0f;
        pkKey->m_fValue = pkKey->m_fTime;
    }
    return pkKeys;
}

// An S-shaped path in the z = 0 plane. Its segments differ in length, about 4.1, 5.1 and 4.1 units
// as chords, so equal steps of percentage are not equal steps of distance.
const std::vector<NiPoint3> CURVE = {NiPoint3(0, 0, 0), NiPoint3(4, 1, 0), NiPoint3(5, 6, 0), NiPoint3(9, 7, 0)};

// Joins path keys and percentage keys into an interpolator where time and percentage are the same
// number. With bConstant the percentage counts arc length, without it the key times.
NiPathInterpolatorPtr MakePath(const std::vector<NiPoint3>& kPoints, Key::KeyType eType, bool bConstant)
{
    NiPathInterpolatorPtr spPath = new NiPathInterpolator;
    spPath->ReplacePathKeys(PathKeys(kPoints, eType), static_cast<unsigned int>(kPoints.size()), eType);
    spPath->ReplacePctKeys(PercentKeys(), 2, Key::KEY_LINEAR);
    spPath->SetConstVelocity(bConstant);
    return spPath;
}

// Evaluates without a target object. EXPECT is used because ASSERT can only stand in a function
// returning void; after a failure the translation is still returned and the caller's own check
// runs on it.
NiPoint3 PositionAt(NiPathInterpolator* pkPath, float fTime)
{
    NiQuatTransform kValue;
    EXPECT_TRUE(pkPath->UpdateTransform(fTime, nullptr, kValue)) << fTime;
    return kValue.GetTranslate();
}

// Compares each component on its own, so the tolerance bounds the error per axis and not the
// distance.
void ExpectNear(const NiPoint3& kA, const NiPoint3& kB, float fTolerance, const char* pcWhat)
{
    EXPECT_NEAR(kA.x, kB.x, fTolerance) << pcWhat;
    EXPECT_NEAR(kA.y, kB.y, fTolerance) << pcWhat;
    EXPECT_NEAR(kA.z, kB.z, fTolerance) << pcWhat;
}

} // namespace

TEST(NiPathInterpolatorTest, ConstantVelocityFollowsArcLength)
{
    // The curve sampled densely by percentage (without constant velocity); the lengths of the
    // chords add up to the arc length.
    NiPathInterpolatorPtr spPlain = MakePath(CURVE, Key::KEY_TCB, false);
    // With three segments of equal percentage this puts 2000 chords on each, fine enough for the
    // tolerances below.
    const unsigned int uiSamples = 6000;
    std::vector<NiPoint3> kPoints;
    // Entry ui is the length from the start to sample ui. The leading 0 keeps this list in step
    // with kPoints, and double keeps thousands of small additions from drifting.
    std::vector<double> kLength = {0.0};
    for (unsigned int ui = 0; ui <= uiSamples; ++ui) {
        kPoints.push_back(PositionAt(spPlain, float(ui) / float(uiSamples)));
        if (ui > 0)
            kLength.push_back(kLength.back() + (kPoints[ui] - kPoints[ui - 1]).Length());
    }
    // Finds the point at a given share of the measured length: it looks for the first sample at or
    // past the target and interpolates along the chord that ends there. For 0 it stops at sample 1
    // with dPart 0, which gives the first point; for 1 it ends on the last point. Starting at 1
    // keeps ui - 1 valid.
    auto AtFraction = [&](double dFraction) {
        double dTarget = dFraction * kLength.back();
        unsigned int ui = 1;
        while (ui < uiSamples && kLength[ui] < dTarget)
            ++ui;
        double dPart = (dTarget - kLength[ui - 1]) / (kLength[ui] - kLength[ui - 1]);
        return kPoints[ui - 1] + (kPoints[ui] - kPoints[ui - 1]) * float(dPart);
    };

    NiPathInterpolatorPtr spConstant = MakePath(CURVE, Key::KEY_TCB, true);
    // The interpolator's own length may differ from the summed one by a thousandth of it.
    EXPECT_NEAR(spConstant->GetPath().m_fTotalLength, kLength.back(), 1e-3 * kLength.back());
    struct Case
    {
        const char* pcWhat;
        float fPercent;
        double dFraction;
    };
    const Case akCases[] = {
        {"a tenth", 0.1f, 0.1},
        {"a third", 1.0f / 3.0f, 1.0 / 3.0},
        {"most", 0.8f, 0.8},
        // Past 1 and below 0 wrap; exactly 1 is the end of the last segment.
        {"1.25", 1.25f, 0.25},
        {"-0.25", -0.25f, 0.75},
        {"1", 1.0f, 1.0},
        {"0", 0.0f, 0.0},
    };
    for (const Case& kCase : akCases)
        ExpectNear(PositionAt(spConstant, kCase.fPercent), AtFraction(kCase.dFraction), 2e-3f, kCase.pcWhat);

    // Without constant velocity the percentage clamps to the ends of the keys.
    ExpectNear(PositionAt(spPlain, -0.5f), CURVE.front(), 1e-5f, "below");
    // Both times lie within the percentage keys' range, so it is the path keys, not the percentage
    // keys, that do the clamping.
    ExpectNear(PositionAt(spPlain, 1.5f), CURVE.back(), 1e-5f, "above");

    // New keys rebuild the table for them.
    spConstant->ReplacePathKeys(PathKeys({NiPoint3(0, 0, 0), NiPoint3(3, 4, 0)}, Key::KEY_LINEAR), 2,
                                Key::KEY_LINEAR);
    // A 3-4-5 triangle gives the length 5, and 0.4 of the way is (1.2, 1.6). A table left from the
    // old curve would show here, as that curve's chords alone add up to more than 13.
    EXPECT_NEAR(spConstant->GetPath().m_fTotalLength, 5.0f, 1e-4f);
    ExpectNear(PositionAt(spConstant, 0.4f), NiPoint3(1.2f, 1.6f, 0), 1e-4f, "rebuilt");
}

TEST(NiPathInterpolatorTest, FollowAxesAndFlips)
{
    // A straight path along +X; the columns of the rotation are the local axes.
    struct Case
    {
        const char* pcWhat;
        int16_t sAxis;
        bool bFlip;
        NiPoint3 kX, kY, kZ;
    };
    const Case akCases[] = {
        {"X follows", 0, false, NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), NiPoint3(0, 0, 1)},
        {"Y follows", 1, false, NiPoint3(0, -1, 0), NiPoint3(1, 0, 0), NiPoint3(0, 0, 1)},
        // The local Z axis points along +X, the X axis along -Z.
        {"Z follows", 2, false, NiPoint3(0, 0, -1), NiPoint3(0, 1, 0), NiPoint3(1, 0, 0)},
        {"X flipped", 0, true, NiPoint3(-1, 0, 0), NiPoint3(0, -1, 0), NiPoint3(0, 0, 1)},
    };
    // Halfway along a straight line the direction is the same everywhere, so the result depends on
    // the axis and the flip alone. The flipped case turns two columns around and not one, as a
    // single one would make a mirror image, which a quaternion cannot hold.
    for (const Case& kCase : akCases) {
        NiPathInterpolatorPtr spPath = MakePath({NiPoint3(0, 0, 0), NiPoint3(10, 0, 0)}, Key::KEY_LINEAR, false);
        spPath->SetFollow(true);
        spPath->SetFollowAxis(kCase.sAxis);
        spPath->SetFlip(kCase.bFlip);
        NiQuatTransform kValue;
        ASSERT_TRUE(spPath->UpdateTransform(0.5f, nullptr, kValue));
        NiMatrix3 kRotation;
        // Compared as a matrix because a quaternion and its negative stand for the same rotation.
        kValue.GetRotate().ToRotation(kRotation);
        ExpectNear(kRotation.GetCol(0), kCase.kX, 1e-5f, kCase.pcWhat);
        ExpectNear(kRotation.GetCol(1), kCase.kY, 1e-5f, kCase.pcWhat);
        ExpectNear(kRotation.GetCol(2), kCase.kZ, 1e-5f, kCase.pcWhat);
    }

    // Without follow the caller's rotation stays.
    NiPathInterpolatorPtr spPath = MakePath({NiPoint3(0, 0, 0), NiPoint3(10, 0, 0)}, Key::KEY_LINEAR, false);
    NiQuatTransform kValue;
    // A half turn about X, in the order w, x, y, z. It serves as a mark: an interpolator that
    // wrote a rotation would replace the 1 in x.
    kValue.SetRotate(NiQuaternion(0, 1, 0, 0));
    ASSERT_TRUE(spPath->UpdateTransform(0.5f, nullptr, kValue));
    EXPECT_EQ(kValue.GetRotate().x, 1.0f);
    ExpectNear(kValue.GetTranslate(), NiPoint3(5, 0, 0), 1e-5f, "no follow");
}

TEST(NiPathInterpolatorTest, BankingByCurvature)
{
    NiPathInterpolatorPtr spPath = MakePath(CURVE, Key::KEY_TCB, false);
    NiPathCurve& kCurve = spPath->GetPath();
    kCurve.SetFlag(NiPathCurve::FOLLOW_MASK, true);
    NiPoint3 kTangent, kNormal, kBinormal;
    float fCurvature = 0.0f;
    // Takes the tangent and the curvature in the middle of the first segment, between keys 0 and
    // 1. FrameAt is asked for the same segment and position below, so the expected values belong
    // to the same point.
    NiAnimationKey::ComputePositionFrame(0.5f, kCurve.m_spPathData->GetKeyArray(),
                                         NiAnimationKey::KeyAt(kCurve.m_spPathData->GetKeyArray(), 1,
                                                               kCurve.m_spPathData->GetKeySize()),
                                         Key::KEY_TCB, kTangent, kNormal, kBinormal, fCurvature);
    // The maximum curvatures below are multiples of this one, so with 0 the cases would no longer
    // differ in their ratio.
    ASSERT_GT(fCurvature, 0.0f);
    // Taken before the bank flag is set, as the reference that each case turns.
    NiMatrix3 kFlat = kCurve.FrameAt(0, 0.5f);

    struct Case
    {
        const char* pcWhat;
        float fMaxCurvature;
        int32_t iDirection;
        float fAngle;
    };
    // In the scale (4 / pi) atan(ratio), a ratio of 1 gives exactly 1, since atan(1) is pi / 4. A
    // ratio of 1/2 gives about 0.59, so the half case expects about 0.295 radians of the 0.5. In
    // the second case the ratio is 2, is held at 1, and the direction only changes the sign.
    const float fPi = 3.14159265f;
    const Case akCases[] = {
        // At (or above) the maximum curvature the whole angle.
        {"at the maximum", fCurvature, 1, 0.5f},
        {"the other way, above the maximum", fCurvature * 0.5f, -1, -0.5f},
        // At half of it the angle scales by (4 / pi) atan(1/2).
        {"half", fCurvature * 2.0f, 1, 0.5f * (4.0f / fPi) * std::atan(0.5f)},
    };
    for (const Case& kCase : akCases) {
        kCurve.SetFlag(NiPathCurve::BANK_MASK, true);
        kCurve.m_fMaxBankAngle = 0.5f;
        kCurve.m_fMaxCurvature = kCase.fMaxCurvature;
        kCurve.m_iBankDir = kCase.iDirection;
        NiMatrix3 kBanked = kCurve.FrameAt(0, 0.5f);
        // The banked frame is the flat one turned about the tangent.
        NiMatrix3 kTurn;
        kTurn.MakeRotation(kCase.fAngle, kTangent);
        // The turn stands on the left because its axis, the tangent, is given in the space of the
        // path and not in the local axes of the frame.
        NiMatrix3 kExpected = kTurn * kFlat;
        for (int i = 0; i < 3; ++i)
            ExpectNear(kBanked.GetCol(i), kExpected.GetCol(i), 1e-4f, kCase.pcWhat);
        // The tangent itself does not move.
        ExpectNear(kBanked.GetCol(0), kFlat.GetCol(0), 1e-5f, kCase.pcWhat);
    }
}

TEST(NiPathInterpolatorTest, ShortPathsAndTheController)
{
    // One key: its position and no rotation; no keys: nothing.
    NiPathInterpolatorPtr spOne = MakePath({NiPoint3(2, 3, 4)}, Key::KEY_LINEAR, true);
    // Follow is on, yet one point has no direction to follow, so the rotation set below must come
    // through unchanged.
    spOne->SetFollow(true);
    NiQuatTransform kValue;
    kValue.SetRotate(NiQuaternion(0, 0, 1, 0));
    ASSERT_TRUE(spOne->UpdateTransform(0.5f, nullptr, kValue));
    ExpectNear(kValue.GetTranslate(), NiPoint3(2, 3, 4), 0.0f, "one key");
    EXPECT_EQ(kValue.GetRotate().y, 1.0f);
    NiPathInterpolatorPtr spNone = new NiPathInterpolator;
    // Percentage keys alone are not enough: without path keys the update reports failure.
    spNone->ReplacePctKeys(PercentKeys(), 2, Key::KEY_LINEAR);
    EXPECT_FALSE(spNone->UpdateTransform(0.5f, nullptr, kValue));

    // The controller writes its target's translation along the same path.
    NiNodePtr spNode = new NiNode;
    NiRefHandle<NiPathController> spController = new NiPathController;
    spController->ReplacePathKeys(PathKeys({NiPoint3(0, 0, 0), NiPoint3(0, 8, 0)}, Key::KEY_LINEAR), 2,
                                  Key::KEY_LINEAR);
    spController->ReplacePctKeys(PercentKeys(), 2, Key::KEY_LINEAR);
    // The controller's time range comes from the percentage keys, -2 to 2, and not from the path
    // keys, whose times run from 0 to 1.
    EXPECT_EQ(spController->GetLoKeyTime(), -2.0f);
    EXPECT_EQ(spController->GetHiKeyTime(), 2.0f);
    spController->SetTarget(spNode);
    spController->Start(0.0f);
    // Time 0.25 reads the percentage 0.25, a quarter of the 8 units along Y.
    spController->Update(0.25f);
    ExpectNear(spNode->GetTranslate(), NiPoint3(0, 2, 0), 1e-5f, "controller");
}

TEST(NiPathInterpolatorTest, RecordRoundTrip)
{
    // Comes first so that it is destroyed after the interpolators and the stream.
    NiTestEngine kEngine;
    NiPathInterpolatorPtr spPath = MakePath(CURVE, Key::KEY_TCB, true);
    // Sets the options next to the keys, so that IsEqual compares more than key data after loading
    // and after copying.
    spPath->SetFollow(true);
    spPath->SetBank(true);
    spPath->SetMaxBankAngle(0.3f);
    spPath->SetSmoothing(0.1f);
    spPath->SetFollowAxis(1);
    std::string kBytes = NiTestSaveToBytes(spPath);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiPathInterpolator* pkBack = NiDynamicCast<NiPathInterpolator>(kIn.GetObjectAt(0));
    ASSERT_NE(pkBack, nullptr);
    EXPECT_TRUE(spPath->IsEqual(pkBack));
    // With constant velocity on, the loaded interpolator can only give the same position if it has
    // its arc lengths again.
    ExpectNear(PositionAt(pkBack, 0.6f), PositionAt(spPath, 0.6f), 1e-6f, "loaded");
    NiObjectPtr spCopy = spPath->Copy();
    EXPECT_TRUE(spPath->IsEqual(spCopy));
}
