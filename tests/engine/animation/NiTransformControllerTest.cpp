// The transform interpolator and the transform controllers on a scene graph built in code,
// saved and loaded back and driven by the scene graph's update; older records under the
// name "NiKeyframeController" with their key data link.

#include "engine/animation/NiBlendAccumTransformInterpolator.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiTransformController.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiMatrix3.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

typedef NiAnimationKey Key;

NiTransformDataPtr MovingData()
{
    NiTransformDataPtr spData = new NiTransformData;
    NiAnimationKey* pkPos = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(2);
    static_cast<NiPosKey*>(pkPos)[1].m_fTime = 2.0f;
    static_cast<NiPosKey*>(pkPos)[1].m_kPos = NiPoint3(4, 0, 0);
    spData->ReplacePosKeys(pkPos, 2, Key::KEY_LINEAR);
    NiAnimationKey* pkScale = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(2);
    static_cast<NiFloatKey*>(pkScale)[0].m_fValue = -1.0f;
    static_cast<NiFloatKey*>(pkScale)[1].m_fTime = 2.0f;
    static_cast<NiFloatKey*>(pkScale)[1].m_fValue = -3.0f;
    spData->ReplaceScaleKeys(pkScale, 2, Key::KEY_LINEAR);
    return spData;
}

// The record of files before 10.1.0.104 under the older class name.
class OldKeyframeWriter : public NiTransformController
{
public:
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        if (!NiTimeController::RegisterForSave(kStream))
            return false;
        m_spOldData->RegisterForSave(kStream);
        return true;
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiTimeController::SaveBinary(kStream);
        kStream.WriteLinkId(m_spOldData);
    }
    NiTransformDataPtr m_spOldData;
};

} // namespace

TEST(NiTransformControllerTest, InterpolatorPartsPosesAndCollapse)
{
    // Position keys only: rotation and scale stay the (invalid) pose; the call succeeds.
    NiTransformDataPtr spData = new NiTransformData;
    NiAnimationKey* pkPos = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(3);
    for (unsigned int ui = 0; ui < 3; ++ui) {
        static_cast<NiPosKey*>(pkPos)[ui].m_fTime = float(ui);
        static_cast<NiPosKey*>(pkPos)[ui].m_kPos = NiPoint3(1, 2, 3);
    }
    spData->ReplacePosKeys(pkPos, 3, Key::KEY_LINEAR);
    NiTransformInterpolatorPtr spInterp = new NiTransformInterpolator(spData);
    NiQuatTransform kValue;
    EXPECT_TRUE(spInterp->UpdateTransform(0.5f, nullptr, kValue));
    EXPECT_EQ(kValue.m_kTranslate, NiPoint3(1, 2, 3));
    EXPECT_FALSE(kValue.IsRotateValid());
    EXPECT_FALSE(kValue.IsScaleValid());
    // Constant linear keys collapse; the emptied data is released.
    spInterp->Collapse();
    EXPECT_EQ(spInterp->GetData(), nullptr);
    EXPECT_EQ(spInterp->GetPoseValue().m_kTranslate, NiPoint3(1, 2, 3));

    // No data and no pose: false, no time recorded.
    NiTransformInterpolatorPtr spEmpty = new NiTransformInterpolator;
    EXPECT_FALSE(spEmpty->UpdateTransform(1.0f, nullptr, kValue));
    EXPECT_EQ(spEmpty->GetLastTime(), -FLT_MAX);

    // Key time range over an Euler rotation (X 0..2, Z 1..3) and scale keys 0.5..1.
    NiTransformDataPtr spRange = new NiTransformData;
    NiAnimationKey* pkEuler = Key::GetCreateArray(Key::CONTENT_ROTATION, Key::KEY_EULER)(1);
    auto axis = [](float fFrom, float fTo) {
        NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(2);
        static_cast<NiFloatKey*>(pkKeys)[0].m_fTime = fFrom;
        static_cast<NiFloatKey*>(pkKeys)[1].m_fTime = fTo;
        return pkKeys;
    };
    static_cast<NiEulerRotKey*>(pkEuler)->SetEulerAxisKeys(0, axis(0, 2), 2, Key::KEY_LINEAR);
    static_cast<NiEulerRotKey*>(pkEuler)->SetEulerAxisKeys(2, axis(1, 3), 2, Key::KEY_LINEAR);
    spRange->ReplaceRotKeys(pkEuler, 1, Key::KEY_EULER);
    spRange->ReplaceScaleKeys(axis(0.5f, 1.0f), 2, Key::KEY_LINEAR);
    NiTransformInterpolatorPtr spRanged = new NiTransformInterpolator(spRange);
    float fBegin = 0, fEnd = 0;
    spRanged->GetKeyTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 0.0f);
    EXPECT_EQ(fEnd, 3.0f);
    // Bezier keys of equal values are not collapsed.
    NiTransformDataPtr spBez = new NiTransformData;
    NiAnimationKey* pkBez = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_BEZIER)(2);
    static_cast<NiBezPosKey*>(pkBez)[1].m_fTime = 1.0f;
    spBez->ReplacePosKeys(pkBez, 2, Key::KEY_BEZIER);
    NiTransformInterpolatorPtr spBezInterp = new NiTransformInterpolator(spBez);
    spBezInterp->Collapse();
    EXPECT_NE(spBezInterp->GetData(), nullptr);
}

TEST(NiTransformControllerTest, InterpolatorKeepsItsLastResultAndAnswersItAgainAtThatTime)
{
    // Position (0,0,0) at 0 to (2,4,6) at 2, a constant quarter turn about z, scale 1 to 3.
    const float fHalf = std::sqrt(0.5f);
    NiTransformDataPtr spData = new NiTransformData;
    NiAnimationKey* pkPos = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(2);
    static_cast<NiPosKey*>(pkPos)[1].m_fTime = 2.0f;
    static_cast<NiPosKey*>(pkPos)[1].m_kPos = NiPoint3(2, 4, 6);
    spData->ReplacePosKeys(pkPos, 2, Key::KEY_LINEAR);
    NiAnimationKey* pkRot = Key::GetCreateArray(Key::CONTENT_ROTATION, Key::KEY_LINEAR)(2);
    for (unsigned int ui = 0; ui < 2; ++ui) {
        static_cast<NiRotKey*>(pkRot)[ui].m_fTime = 2.0f * float(ui);
        static_cast<NiRotKey*>(pkRot)[ui].m_kQuat = NiQuaternion(fHalf, 0, 0, fHalf);
    }
    spData->ReplaceRotKeys(pkRot, 2, Key::KEY_LINEAR);
    NiAnimationKey* pkScale = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(2);
    static_cast<NiFloatKey*>(pkScale)[0].m_fValue = 1.0f;
    static_cast<NiFloatKey*>(pkScale)[1].m_fTime = 2.0f;
    static_cast<NiFloatKey*>(pkScale)[1].m_fValue = 3.0f;
    spData->ReplaceScaleKeys(pkScale, 2, Key::KEY_LINEAR);

    NiTransformInterpolatorPtr spInterp = new NiTransformInterpolator(spData);
    NiQuatTransform kValue;
    ASSERT_TRUE(spInterp->UpdateTransform(0.5f, nullptr, kValue));
    EXPECT_NEAR(kValue.m_kTranslate.x, 0.5f, 1e-6f);
    EXPECT_NEAR(kValue.m_kTranslate.y, 1.0f, 1e-6f);
    EXPECT_NEAR(kValue.m_kTranslate.z, 1.5f, 1e-6f);
    // The engine's fast interpolation normalises to within a few parts in ten thousand.
    EXPECT_NEAR(kValue.m_kRotate.w, fHalf, 1e-3f);
    EXPECT_NEAR(kValue.m_kRotate.x, 0.0f, 1e-6f);
    EXPECT_NEAR(kValue.m_kRotate.y, 0.0f, 1e-6f);
    EXPECT_NEAR(kValue.m_kRotate.z, fHalf, 1e-3f);
    EXPECT_NEAR(kValue.m_fScale, 1.5f, 1e-6f);
    // The result is kept as the posed value.
    EXPECT_EQ(spInterp->GetPoseValue(), kValue);
    EXPECT_EQ(spInterp->GetLastTime(), 0.5f);

    // New keys (position 10 at every time): the same time still answers the kept result, the
    // next time the new keys.
    NiTransformDataPtr spOther = new NiTransformData;
    NiAnimationKey* pkFar = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(2);
    for (unsigned int ui = 0; ui < 2; ++ui) {
        static_cast<NiPosKey*>(pkFar)[ui].m_fTime = 2.0f * float(ui);
        static_cast<NiPosKey*>(pkFar)[ui].m_kPos = NiPoint3(10, 10, 10);
    }
    spOther->ReplacePosKeys(pkFar, 2, Key::KEY_LINEAR);
    NiQuatTransform kFirst = kValue;
    spInterp->SetData(spOther);
    NiQuatTransform kAgain;
    ASSERT_TRUE(spInterp->UpdateTransform(0.5f, nullptr, kAgain));
    EXPECT_EQ(kAgain, kFirst);
    // Later: the position from the new keys, rotation and scale (no keys now) as last posed.
    ASSERT_TRUE(spInterp->UpdateTransform(1.0f, nullptr, kAgain));
    EXPECT_EQ(kAgain.m_kTranslate, NiPoint3(10, 10, 10));
    EXPECT_EQ(kAgain.m_kRotate, kFirst.m_kRotate);
    EXPECT_EQ(kAgain.m_fScale, kFirst.m_fScale);
    EXPECT_EQ(spInterp->GetPoseValue(), kAgain);
}

TEST(NiTransformControllerTest, RotationAndPositionKeysWithOrWithoutTheSameTimes)
{
    // Rotation keys at 0, 1, 1, 2, 3 (a repeated time); the position keys either at the same
    // times or elsewhere. Each expected value comes from a plain scan of that channel's own keys:
    // the pair around the time (the earlier pair at a key's own time, the last key past the
    // end), its ratio, the engine's Slerp and a linear mix.
    const float afRotTimes[] = {0.0f, 1.0f, 1.0f, 2.0f, 3.0f};
    const unsigned int uiCount = 5;
    struct Case
    {
        const char* pcName;
        float afPosTimes[5];
        unsigned int uiPosCount;
    };
    const Case akCases[] = {
        {"same times", {0.0f, 1.0f, 1.0f, 2.0f, 3.0f}, 5},
        {"other times", {0.0f, 0.5f, 1.5f, 2.5f, 3.0f}, 5},
        {"one time apart", {0.0f, 1.0f, 1.0f, 2.25f, 3.0f}, 5},
        {"negative zero first", {-0.0f, 1.0f, 1.0f, 2.0f, 3.0f}, 5},
        {"fewer keys", {0.0f, 1.5f, 3.0f}, 3},
    };
    // In order (the search moves on from where it stood), then back to the start, past the end,
    // before the first key and at a repeated time reached from the key before.
    const float afTimes[] = {0.25f, 1.0f, 1.5f, 2.0f, 2.75f, 0.5f, 3.5f, -0.5f, 0.75f, 1.0f, 2.5f};

    auto kQuat = [](unsigned int ui) {
        float fHalf = 0.2f + 0.35f * float(ui);
        float fLength = std::sqrt(1.0f + 0.25f * float(ui * ui) + 0.04f);
        return NiQuaternion(std::cos(fHalf), std::sin(fHalf) / fLength, std::sin(fHalf) * 0.5f * float(ui) / fLength,
                            std::sin(fHalf) * 0.2f / fLength);
    };
    auto kPoint = [](unsigned int ui) { return NiPoint3(1.5f * float(ui), 2.0f - float(ui), 0.25f * float(ui * ui)); };
    // FindPair's contract restated over a channel's times: the first pair (i, i + 1) from the
    // last index on (from 0 when the time lies before it) whose later time is not before t.
    struct Pick
    {
        unsigned int i, j;
        bool bPair;
    };
    auto kScan = [](const float* pfTimes, unsigned int uiKeys, unsigned int& uiLast, float fTime) {
        unsigned int i = uiLast < uiKeys ? uiLast : 0;
        if (fTime < pfTimes[i])
            i = 0;
        for (;;) {
            if (i + 1 >= uiKeys) {
                uiLast = uiKeys - 1;
                return Pick{uiKeys - 1, uiKeys - 1, false};
            }
            if (!(pfTimes[i + 1] < fTime))
                break;
            ++i;
        }
        uiLast = i;
        return Pick{i, i + 1, true};
    };

    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        NiTransformDataPtr spData = new NiTransformData;
        NiAnimationKey* pkRot = Key::GetCreateArray(Key::CONTENT_ROTATION, Key::KEY_LINEAR)(uiCount);
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            static_cast<NiRotKey*>(pkRot)[ui].m_fTime = afRotTimes[ui];
            static_cast<NiRotKey*>(pkRot)[ui].m_kQuat = kQuat(ui);
        }
        spData->ReplaceRotKeys(pkRot, uiCount, Key::KEY_LINEAR);
        NiAnimationKey* pkPos = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(kCase.uiPosCount);
        for (unsigned int ui = 0; ui < kCase.uiPosCount; ++ui) {
            static_cast<NiPosKey*>(pkPos)[ui].m_fTime = kCase.afPosTimes[ui];
            static_cast<NiPosKey*>(pkPos)[ui].m_kPos = kPoint(ui);
        }
        spData->ReplacePosKeys(pkPos, kCase.uiPosCount, Key::KEY_LINEAR);

        NiTransformInterpolatorPtr spInterp = new NiTransformInterpolator(spData);
        unsigned int uiRotLast = 0, uiPosLast = 0;
        for (float fTime : afTimes) {
            SCOPED_TRACE(fTime);
            NiQuaternion kWantRot;
            Pick kRot = kScan(afRotTimes, uiCount, uiRotLast, fTime);
            float fRotSpan = afRotTimes[kRot.j] - afRotTimes[kRot.i];
            if (!kRot.bPair)
                kWantRot = kQuat(kRot.i);
            else if (fRotSpan == 0.0f)
                kWantRot = kQuat(kRot.j);
            else
                kWantRot = NiQuaternion::Slerp((fTime - afRotTimes[kRot.i]) / fRotSpan, kQuat(kRot.i), kQuat(kRot.j));
            NiPoint3 kWantPos;
            Pick kPos = kScan(kCase.afPosTimes, kCase.uiPosCount, uiPosLast, fTime);
            float fPosSpan = kCase.afPosTimes[kPos.j] - kCase.afPosTimes[kPos.i];
            if (!kPos.bPair) {
                kWantPos = kPoint(kPos.i);
            } else if (fPosSpan == 0.0f) {
                kWantPos = kPoint(kPos.j);
            } else {
                float fRatio = (fTime - kCase.afPosTimes[kPos.i]) / fPosSpan;
                kWantPos = kPoint(kPos.i) * (1.0f - fRatio) + kPoint(kPos.j) * fRatio;
            }

            NiQuatTransform kValue;
            ASSERT_TRUE(spInterp->UpdateTransform(fTime, nullptr, kValue));
            // Exactly: the same arithmetic on the same keys, bit for bit.
            EXPECT_EQ(std::memcmp(&kValue.m_kRotate, &kWantRot, sizeof(kWantRot)), 0)
                << kValue.m_kRotate.w << " " << kValue.m_kRotate.x << " " << kValue.m_kRotate.y << " "
                << kValue.m_kRotate.z << ", expected " << kWantRot.w << " " << kWantRot.x << " " << kWantRot.y << " "
                << kWantRot.z;
            EXPECT_EQ(std::memcmp(&kValue.m_kTranslate, &kWantPos, sizeof(kWantPos)), 0)
                << kValue.m_kTranslate.x << " " << kValue.m_kTranslate.y << " " << kValue.m_kTranslate.z
                << ", expected " << kWantPos.x << " " << kWantPos.y << " " << kWantPos.z;
        }
    }
}

TEST(NiTransformControllerTest, ControllersMoveTheSceneGraph)
{
    NiTestEngine kEngine;
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("root");
    NiNodePtr spArm = new NiNode;
    spArm->SetName("arm");
    NiNodePtr spHand = new NiNode;
    spHand->SetName("Hand");
    spRoot->AttachChild(spArm);
    spArm->AttachChild(spHand);

    // The arm moves along x and its negative scale is written as its absolute value.
    NiTransformController* pkArm = new NiTransformController;
    pkArm->SetInterpolator(new NiTransformInterpolator(MovingData()));
    pkArm->SetTarget(spArm);
    pkArm->RefreshKeyTimeRange();
    EXPECT_TRUE(pkArm->ChangesTransform());

    // The root's multi-target controller drives the hand through its blend.
    NiMultiTargetTransformController* pkMulti = new NiMultiTargetTransformController;
    ASSERT_TRUE(pkMulti->SetInterpolatorCount(1));
    pkMulti->SetTarget(uint16_t(0), spHand);
    pkMulti->SetTarget(spRoot);

    std::string kBytes = NiTestSaveToBytes(spRoot);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiNode* pkRoot = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    NiAVObject* pkLoadedArm = pkRoot->GetObjectByName("arm");
    NiAVObject* pkLoadedHand = pkRoot->GetObjectByName("Hand");
    ASSERT_NE(pkLoadedArm, nullptr);
    ASSERT_NE(pkLoadedHand, nullptr);
    NiMultiTargetTransformController* pkLoadedMulti =
        NiDynamicCast<NiMultiTargetTransformController>(pkRoot->GetControllers());
    ASSERT_NE(pkLoadedMulti, nullptr);
    EXPECT_EQ(pkLoadedMulti->GetTarget(0), pkLoadedHand);
    // Names match with their case only.
    EXPECT_EQ(pkLoadedMulti->InterpolatorIndex("Hand"), 0);
    EXPECT_EQ(pkLoadedMulti->InterpolatorIndex("hand"), NiInterpController::INVALID_INDEX);
    EXPECT_STREQ(pkLoadedMulti->InterpolatorName(0), "Hand");
    pkLoadedMulti->RefreshKeyTimeRange();
    EXPECT_EQ(pkLoadedMulti->GetLoKeyTime(), 0.0f);
    EXPECT_EQ(pkLoadedMulti->GetHiKeyTime(), 0.0f);

    // A sequence's interpolator in the hand's blend: a rotation only.
    NiQuaternion kTurn;
    kTurn.FromAngleAxis(0.5f, NiPoint3(0, 0, 1));
    NiBlendInterpolator* pkBlend = NiDynamicCast<NiBlendInterpolator>(pkLoadedMulti->InterpolatorAt(0));
    ASSERT_NE(pkBlend, nullptr);
    NiQuatTransform kRotationOnly;
    kRotationOnly.m_kRotate = kTurn;
    NiTransformInterpolatorPtr spSequenceInterp = new NiTransformInterpolator(kRotationOnly);
    pkBlend->AddItem(spSequenceInterp, 1, 0, 1);
    pkLoadedHand->SetTranslate(NiPoint3(7, 7, 7));

    pkRoot->Update(1.0f);
    EXPECT_EQ(pkLoadedArm->GetTranslate(), NiPoint3(2, 0, 0));
    EXPECT_FLOAT_EQ(pkLoadedArm->GetScale(), 2.0f);
    // The selective-update bit is clear: the hand keeps its transform.
    EXPECT_FALSE(pkLoadedHand->GetSelectiveUpdate());
    NiMatrix3 kExpected;
    kTurn.ToRotation(kExpected);
    EXPECT_NE(pkLoadedHand->GetRotate(), kExpected);
    // With it set (SelUpdate), only the rotation changes.
    pkRoot->RecomputeSelectiveUpdateFlags();
    pkLoadedHand->SetSelectiveUpdate(true);
    pkRoot->Update(1.5f);
    EXPECT_EQ(pkLoadedHand->GetRotate(), kExpected);
    EXPECT_EQ(pkLoadedHand->GetTranslate(), NiPoint3(7, 7, 7));
    EXPECT_EQ(pkLoadedArm->GetTranslate(), NiPoint3(3, 0, 0));

    // A manager-controlled transform controller evaluates even at an unchanged time.
    NiTransformController* pkLoadedArmController = NiDynamicCast<NiTransformController>(pkLoadedArm->GetControllers());
    ASSERT_NE(pkLoadedArmController, nullptr);
    pkLoadedArmController->SetManagerControlled(true);
    pkRoot->Update(1.5f);
    EXPECT_EQ(pkLoadedArmController->GetLastScaledTime(), -FLT_MAX);
    pkLoadedArm->SetTranslate(NiPoint3(0, 0, 0));

    // Pose interpolators hold the target's transform; blends are transform blends.
    NiInterpolatorPtr spPose = pkLoadedArmController->MakePoseInterpolator(0);
    NiQuatTransform kPose;
    ASSERT_TRUE(spPose->UpdateTransform(0.0f, nullptr, kPose));
    EXPECT_EQ(kPose.m_kTranslate, NiPoint3(0, 0, 0));
    EXPECT_NE(NiDynamicCast<NiBlendTransformInterpolator>(
                  pkLoadedArmController->MakeBlendInterpolator(0, true, 0.0f, 2).Get()),
              nullptr);
}

TEST(NiTransformControllerTest, KeyframeControllerOfOlderFiles)
{
    NiTestEngine kEngine;
    NiNodePtr spRoot = new NiNode;
    NiRefHandle<OldKeyframeWriter> spOld = new OldKeyframeWriter;
    spOld->m_spOldData = MovingData();
    spOld->SetTarget(spRoot);
    spOld->SetLoKeyTime(0.0f);
    spOld->SetHiKeyTime(2.0f);
    NiObjectStream kOut;
    kOut.SetSaveVersion(0x0A010067);
    kOut.InsertObject(spRoot);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    std::string kBytes(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    // The file names the class by its older name, of the same length as "NiTransformController".
    size_t stName = kBytes.find("NiTransformController");
    ASSERT_NE(stName, std::string::npos);
    const char acOld[] = "NiKeyframeController";
    uint32_t uiLength = sizeof(acOld) - 1;
    std::string kRenamed = kBytes.substr(0, stName - 4) + std::string(reinterpret_cast<char*>(&uiLength), 4) + acOld +
                           kBytes.substr(stName + std::strlen("NiTransformController"));
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kRenamed.data(), kRenamed.size()));
    NiNode* pkRoot = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    NiTransformController* pkController = NiDynamicCast<NiTransformController>(pkRoot->GetControllers());
    ASSERT_NE(pkController, nullptr);
    EXPECT_EQ(pkController->GetClassInfo(), &NiTransformController::ms_kClassInfo);
    NiTransformInterpolator* pkInterp = NiDynamicCast<NiTransformInterpolator>(pkController->GetInterpolator());
    ASSERT_NE(pkInterp, nullptr);
    ASSERT_NE(pkInterp->GetData(), nullptr);
    pkRoot->Update(1.0f);
    EXPECT_EQ(pkRoot->GetTranslate(), NiPoint3(2, 0, 0));
}

TEST(NiTransformControllerTest, AccumulatedBlendLoopsAndStaysContinuous)
{
    // One item looping from (0, 0, 0) at 0 to (0, 0, 10) at 1.
    auto Loop = []() {
        NiTransformDataPtr spData = new NiTransformData;
        NiAnimationKey* pkPos = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(2);
        static_cast<NiPosKey*>(pkPos)[1].m_fTime = 1.0f;
        static_cast<NiPosKey*>(pkPos)[1].m_kPos = NiPoint3(0, 0, 10);
        spData->ReplacePosKeys(pkPos, 2, Key::KEY_LINEAR);
        return new NiTransformInterpolator(spData);
    };
    NiTransformControllerPtr spController = new NiTransformController;
    NiBlendInterpolatorPtr spBlend = spController->MakeBlendInterpolator(0, false, true, 0.0f, 2);
    NiBlendAccumTransformInterpolator* pkAccum = NiDynamicCast<NiBlendAccumTransformInterpolator>(spBlend.Get());
    ASSERT_NE(pkAccum, nullptr);
    pkAccum->AddItem(Loop(), 1, 0, 1);
    struct Step
    {
        float fTime;
        float fExpectedZ;
    };
    // The first update is the identity; 5 and 10 on the way; after the wrap at 0.2: 12.
    const Step akSteps[] = {{0.0f, 0.0f}, {0.5f, 5.0f}, {1.0f, 10.0f}, {0.2f, 12.0f}};
    NiQuatTransform kValue;
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.fTime);
        ASSERT_TRUE(pkAccum->UpdateTransform(kStep.fTime, nullptr, kValue));
        EXPECT_NEAR(kValue.m_kTranslate.z, kStep.fExpectedZ, 1e-4);
    }

    // A second item: the blend adds blended motion; removing it keeps the output where it was.
    uint8_t ucSecond = pkAccum->AddItem(Loop(), 1, 0, 1);
    ASSERT_TRUE(pkAccum->UpdateTransform(0.4f, nullptr, kValue));
    ASSERT_TRUE(pkAccum->UpdateTransform(0.6f, nullptr, kValue));
    NiQuatTransform kBeforeRemoval = kValue;
    pkAccum->RemoveItem(ucSecond);
    ASSERT_TRUE(pkAccum->UpdateTransform(0.6f, nullptr, kValue));
    EXPECT_NEAR(kValue.m_kTranslate.z, kBeforeRemoval.m_kTranslate.z, 1e-4);
    // And the remaining item's motion continues from there.
    ASSERT_TRUE(pkAccum->UpdateTransform(0.8f, nullptr, kValue));
    EXPECT_NEAR(kValue.m_kTranslate.z, kBeforeRemoval.m_kTranslate.z + 2.0f, 1e-4);
}
