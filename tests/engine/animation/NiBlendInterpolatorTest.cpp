// Blend interpolators: normalised weights by priority, ease and threshold, the item array,
// the mixes of every value type, and the stream records (old priorities and bad single
// indexes included).

#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/animation/NiBlendColorInterpolator.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiBlendQuaternionInterpolator.h"
#include "engine/animation/NiBlendTransformInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Answers fixed values of every kind; an invalid value makes its update fail.
class FixedInterpolator : public NiInterpolator
{
public:
    NiObject* CreateCopy(NiCopyContext&) override
    {
        FixedInterpolator* pkCopy = new FixedInterpolator;
        pkCopy->m_kTransform = m_kTransform;
        pkCopy->m_bValue = m_bValue;
        pkCopy->m_kColor = m_kColor;
        return pkCopy;
    }
    bool UpdateTransform(float, NiObjectNET*, NiQuatTransform& kValue) override
    {
        if (m_kTransform.IsFullyInvalid())
            return false;
        kValue = m_kTransform;
        return true;
    }
    bool UpdateBool(float, NiObjectNET*, bool& bValue) override
    {
        bValue = m_bValue;
        return true;
    }
    bool UpdateColor(float, NiObjectNET*, NiColorA& kValue) override
    {
        kValue = m_kColor;
        return true;
    }
    bool SupportsTransform() const override { return true; }
    bool SupportsBool() const override { return true; }
    bool SupportsColor() const override { return true; }
    const NiClassInfo* GetClassInfo() const override { return &NiInterpolator::ms_kClassInfo; }

    NiQuatTransform m_kTransform;
    bool m_bValue = false;
    NiColorA m_kColor;
};

NiInterpolator* Fixed(const NiQuatTransform& kTransform)
{
    FixedInterpolator* pkInterp = new FixedInterpolator;
    pkInterp->m_kTransform = kTransform;
    return pkInterp;
}

struct Item
{
    float fWeight;
    int8_t cPriority;
    float fEase;
};

std::vector<float> Normalized(std::initializer_list<Item> kItems, float fThreshold = 0.0f, bool bHighest = false)
{
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(false, fThreshold, 0);
    spBlend->SetOnlyUseHighestWeight(bHighest);
    for (const Item& kItem : kItems)
        spBlend->AddItem(new NiFloatInterpolator(1.0f), kItem.fWeight, kItem.cPriority, kItem.fEase);
    spBlend->NormalizeWeights();
    std::vector<float> kWeights;
    for (uint8_t uc = 0; uc < kItems.size(); ++uc)
        kWeights.push_back(spBlend->GetNormalizedWeight(uc));
    return kWeights;
}

} // namespace

TEST(NiBlendInterpolatorTest, WeightsByPriorityEaseAndThreshold)
{
    struct Case
    {
        const char* pcWhat;
        std::vector<Item> kItems;
        float fThreshold;
        bool bHighest;
        std::vector<float> kExpected;
    };
    const Case akCases[] = {
        // Equal priorities share by weight.
        {"equal priority", {{1, 0, 1}, {3, 0, 1}}, 0, false, {0.25f, 0.75f}},
        // The top level's ease splits with the level below.
        {"two levels", {{1, 10, 0.5f}, {1, 5, 0.5f}}, 0, false, {0.5f, 0.5f}},
        // Top ease exactly 1 takes everything.
        {"top eased in", {{1, 10, 1.0f}, {1, 5, 0.5f}}, 0, false, {1.0f, 0.0f}},
        // Only the two highest levels take part.
        {"three levels", {{1, 10, 0.5f}, {1, 5, 1}, {1, 0, 1}}, 0, false, {1.0f / 3, 2.0f / 3, 0}},
        // Weights below the threshold are dropped and the rest renormalised.
        {"threshold", {{1, 0, 1}, {1, 0, 1}, {2, 0, 1}}, 0.3f, false, {0, 0, 1}},
        // Only the heaviest; a tie goes to the lower slot.
        {"highest tie", {{0.5f, 0, 1}, {0.5f, 0, 1}}, 0, true, {1, 0}},
        {"highest of three", {{1, 0, 1}, {3, 0, 1}, {2, 0, 1}}, 0, true, {0, 1, 0}},
        // Two items, one under the threshold: the other takes all.
        {"two threshold", {{1, 0, 1}, {9, 0, 1}}, 0.2f, false, {0, 1}},
        // No weight at all.
        {"zero weights", {{0, 0, 1}, {0, 0, 1}}, 0, false, {0, 0}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(false, kCase.fThreshold, 0);
        spBlend->SetOnlyUseHighestWeight(kCase.bHighest);
        for (const Item& kItem : kCase.kItems)
            spBlend->AddItem(new NiFloatInterpolator(1.0f), kItem.fWeight, kItem.cPriority, kItem.fEase);
        spBlend->NormalizeWeights();
        for (uint8_t uc = 0; uc < kCase.kExpected.size(); ++uc)
            EXPECT_NEAR(spBlend->GetNormalizedWeight(uc), kCase.kExpected[uc], 1e-6) << int(uc);
    }
    EXPECT_NEAR(Normalized({{1, 0, 1}, {3, 0, 1}})[1], 0.75f, 1e-6);
}

TEST(NiBlendInterpolatorTest, ItemArrayGrowsAndSingleItemFollows)
{
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(false, 0.0f, 2);
    NiFloatInterpolatorPtr spA = new NiFloatInterpolator(1.0f);
    NiFloatInterpolatorPtr spB = new NiFloatInterpolator(3.0f);
    NiFloatInterpolatorPtr spC = new NiFloatInterpolator(5.0f);
    EXPECT_EQ(spBlend->AddItem(spA, 1, 0, 1), 0);
    EXPECT_EQ(spBlend->GetSingleIdx(), 0);
    EXPECT_EQ(spBlend->AddItem(spB, 1, 2, 1), 1);
    EXPECT_EQ(spBlend->GetSingleIdx(), NiBlendInterpolator::INVALID_INDEX);
    EXPECT_EQ(spBlend->GetHighPriority(), 2);
    EXPECT_EQ(spBlend->GetNextHighPriority(), 0);
    // A third item grows the full array of 2 to 4.
    EXPECT_EQ(spBlend->AddItem(spC, 1, 1, 1), 2);
    EXPECT_EQ(spBlend->GetArraySize(), 4);
    EXPECT_EQ(spBlend->GetNextHighPriority(), 1);
    // Not a float: refused.
    NiPoint3InterpolatorPtr spPoint = new NiPoint3Interpolator(NiPoint3(1, 1, 1));
    EXPECT_EQ(spBlend->AddItem(spPoint, 1, 0, 1), NiBlendInterpolator::INVALID_INDEX);
    // Removing down to one makes it single with its update time.
    spBlend->SetTime(7.0f, 2);
    EXPECT_EQ(spBlend->RemoveItem(1), spB);
    EXPECT_EQ(spBlend->GetHighPriority(), 1);
    EXPECT_EQ(spBlend->RemoveItem(0), spA);
    EXPECT_EQ(spBlend->GetSingleIdx(), 2);
    EXPECT_EQ(spBlend->GetSingleInterpolator(), spC.Get());
    EXPECT_EQ(spBlend->GetTime(2), 7.0f);
    float fValue = 0;
    EXPECT_TRUE(spBlend->UpdateFloat(1.0f, nullptr, fValue));
    EXPECT_EQ(fValue, 5.0f);
    // No growth allowed: full means 255.
    uint8_t ucGrowBy = NiBlendInterpolator::GetArrayGrowBy();
    NiBlendInterpolator::SetArrayGrowBy(0);
    NiBlendFloatInterpolatorPtr spSmall = new NiBlendFloatInterpolator(false, 0.0f, 1);
    EXPECT_EQ(spSmall->AddItem(spA, 1, 0, 1), 0);
    EXPECT_EQ(spSmall->AddItem(spB, 1, 0, 1), NiBlendInterpolator::INVALID_INDEX);
    NiBlendInterpolator::SetArrayGrowBy(ucGrowBy);
}

TEST(NiBlendInterpolatorTest, MixesOfEveryValueType)
{
    // Floats: 1 and 3 at 0.25 / 0.75.
    NiBlendFloatInterpolatorPtr spFloat = new NiBlendFloatInterpolator;
    spFloat->AddItem(new NiFloatInterpolator(1.0f), 1, 0, 1);
    spFloat->AddItem(new NiFloatInterpolator(3.0f), 3, 0, 1);
    float fValue = 0;
    EXPECT_TRUE(spFloat->UpdateFloat(0.0f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 2.5f);
    // All items failing: false, -FLT_MAX kept.
    NiBlendFloatInterpolatorPtr spFailing = new NiBlendFloatInterpolator;
    spFailing->AddItem(new NiFloatInterpolator, 1, 0, 1);
    spFailing->AddItem(new NiFloatInterpolator, 1, 0, 1);
    EXPECT_FALSE(spFailing->UpdateFloat(0.0f, nullptr, fValue));
    EXPECT_FALSE(spFailing->UpdateFloat(1.0f, nullptr, fValue));
    EXPECT_EQ(spFailing->GetLastTime(), 1.0f);

    // Points: the failing item's weight leaves the total.
    NiBlendPoint3InterpolatorPtr spPoint = new NiBlendPoint3Interpolator;
    spPoint->AddItem(new NiPoint3Interpolator(NiPoint3(2, 0, 0)), 1, 0, 1);
    spPoint->AddItem(new NiPoint3Interpolator, 1, 0, 1);
    NiPoint3 kPoint;
    EXPECT_TRUE(spPoint->UpdatePoint3(0.0f, nullptr, kPoint));
    EXPECT_EQ(kPoint, NiPoint3(2, 0, 0));

    // Colours (1,0,0,1) and (0,0,1,1) at 0.5 each.
    NiBlendColorInterpolatorPtr spColor = new NiBlendColorInterpolator;
    FixedInterpolator* pkRed = new FixedInterpolator;
    pkRed->m_kColor = NiColorA(1, 0, 0, 1);
    FixedInterpolator* pkBlue = new FixedInterpolator;
    pkBlue->m_kColor = NiColorA(0, 0, 1, 1);
    spColor->AddItem(pkRed, 1, 0, 1);
    spColor->AddItem(pkBlue, 1, 0, 1);
    NiColorA kColor;
    EXPECT_TRUE(spColor->UpdateColor(0.0f, nullptr, kColor));
    EXPECT_EQ(kColor, NiColorA(0.5f, 0, 0.5f, 1));

    // Bools: true at one half wins; at 0.4 against 0.6 it loses.
    for (float fTrueWeight : {0.5f, 0.4f}) {
        NiBlendBoolInterpolatorPtr spBool = new NiBlendBoolInterpolator;
        FixedInterpolator* pkTrue = new FixedInterpolator;
        pkTrue->m_bValue = true;
        spBool->AddItem(pkTrue, fTrueWeight, 0, 1);
        spBool->AddItem(new FixedInterpolator, 1.0f - fTrueWeight, 0, 1);
        bool bValue = false;
        EXPECT_TRUE(spBool->UpdateBool(0.0f, nullptr, bValue));
        EXPECT_EQ(bValue, fTrueWeight >= 0.5f);
    }

    // Quaternions q and -q blend to q.
    NiQuaternion kQ;
    kQ.FromAngleAxis(0.7f, NiPoint3(0, 1, 0));
    NiBlendQuaternionInterpolatorPtr spQuat = new NiBlendQuaternionInterpolator;
    spQuat->AddItem(new NiQuaternionInterpolator(kQ), 1, 0, 1);
    spQuat->AddItem(new NiQuaternionInterpolator(-kQ), 1, 0, 1);
    NiQuaternion kOut;
    EXPECT_TRUE(spQuat->UpdateQuaternion(0.0f, nullptr, kOut));
    EXPECT_NEAR(kOut.w, kQ.w, 1e-6);
    EXPECT_NEAR(kOut.y, kQ.y, 1e-6);

    // Transforms: only the first has a valid scale 2 (weights 0.5): scale 2; translations
    // are divided by the total of the items that had one.
    NiQuatTransform kFirst(NiPoint3(2, 0, 0), NiQuaternion(1, 0, 0, 0), 2.0f);
    NiQuatTransform kSecond(NiPoint3(4, 0, 0), kQ, NiQuatTransform::INVALID_SCALE);
    NiBlendTransformInterpolatorPtr spTransform = new NiBlendTransformInterpolator;
    spTransform->AddItem(Fixed(kFirst), 1, 0, 1);
    spTransform->AddItem(Fixed(kSecond), 1, 0, 1);
    NiQuatTransform kMixed;
    EXPECT_TRUE(spTransform->UpdateTransform(0.0f, nullptr, kMixed));
    EXPECT_FLOAT_EQ(kMixed.m_fScale, 2.0f);
    EXPECT_FLOAT_EQ(kMixed.m_kTranslate.x, 3.0f);
    // A failing item: the others' translations are divided by 1 minus its weight.
    NiBlendTransformInterpolatorPtr spWithFailure = new NiBlendTransformInterpolator;
    spWithFailure->AddItem(Fixed(kFirst), 1, 0, 1);
    spWithFailure->AddItem(Fixed(NiQuatTransform()), 1, 0, 1);
    EXPECT_TRUE(spWithFailure->UpdateTransform(0.0f, nullptr, kMixed));
    EXPECT_FLOAT_EQ(kMixed.m_kTranslate.x, 2.0f);
    // Nothing at all: false.
    NiBlendTransformInterpolatorPtr spEmpty = new NiBlendTransformInterpolator;
    EXPECT_FALSE(spEmpty->UpdateTransform(0.0f, nullptr, kMixed));
}

TEST(NiBlendInterpolatorTest, ManagerControlledItemsUseTheirOwnTimes)
{
    NiFloatDataPtr spData = new NiFloatData;
    NiAnimationKey* pkKeys =
        NiAnimationKey::GetCreateArray(NiAnimationKey::CONTENT_FLOAT, NiAnimationKey::KEY_LINEAR)(2);
    static_cast<NiFloatKey*>(pkKeys)[1].m_fTime = 1.0f;
    static_cast<NiFloatKey*>(pkKeys)[1].m_fValue = 10.0f;
    spData->ReplaceKeys(pkKeys, 2, NiAnimationKey::KEY_LINEAR);
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(true, 0.0f, 2);
    uint8_t ucA = spBlend->AddItem(new NiFloatInterpolator(spData), 1, 0, 1);
    uint8_t ucB = spBlend->AddItem(new NiFloatInterpolator(spData), 1, 0, 1);
    spBlend->SetTime(0.2f, ucA);
    spBlend->SetTime(0.6f, ucB);
    float fValue = 0;
    EXPECT_TRUE(spBlend->UpdateFloat(100.0f, nullptr, fValue));
    EXPECT_NEAR(fValue, 4.0f, 1e-5);
    // An item without a time does not count.
    spBlend->SetTime(-FLT_MAX, ucB);
    EXPECT_TRUE(spBlend->UpdateFloat(101.0f, nullptr, fValue));
    EXPECT_NEAR(fValue, 2.0f, 1e-5);
}

namespace {

// Key data for the two-item transform blends: linear position and rotation keys (times and
// values as given), optionally linear scale keys.
struct KeyedChannels
{
    std::vector<float> kTimes;
    std::vector<NiPoint3> kPositions;
    std::vector<NiQuaternion> kRotations;
    std::vector<float> kScales;
};

NiTransformDataPtr MakeTransformData(const KeyedChannels& kChannels)
{
    using Key = NiAnimationKey;
    unsigned int uiCount = unsigned(kChannels.kTimes.size());
    NiAnimationKey* pkPos = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(uiCount);
    NiAnimationKey* pkRot = Key::GetCreateArray(Key::CONTENT_ROTATION, Key::KEY_LINEAR)(uiCount);
    uint8_t ucPos = Key::GetKeySize(Key::CONTENT_POSITION, Key::KEY_LINEAR);
    uint8_t ucRot = Key::GetKeySize(Key::CONTENT_ROTATION, Key::KEY_LINEAR);
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiPosKey* pkP = static_cast<NiPosKey*>(Key::KeyAt(pkPos, ui, ucPos));
        pkP->m_fTime = kChannels.kTimes[ui];
        pkP->m_kPos = kChannels.kPositions[ui];
        NiRotKey* pkR = static_cast<NiRotKey*>(Key::KeyAt(pkRot, ui, ucRot));
        pkR->m_fTime = kChannels.kTimes[ui];
        pkR->m_kQuat = kChannels.kRotations[ui];
    }
    NiTransformDataPtr spData = new NiTransformData;
    spData->ReplacePosKeys(pkPos, uiCount, Key::KEY_LINEAR);
    spData->ReplaceRotKeys(pkRot, uiCount, Key::KEY_LINEAR);
    if (!kChannels.kScales.empty()) {
        NiAnimationKey* pkScale = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(uiCount);
        uint8_t ucScale = Key::GetKeySize(Key::CONTENT_FLOAT, Key::KEY_LINEAR);
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            NiFloatKey* pkS = static_cast<NiFloatKey*>(Key::KeyAt(pkScale, ui, ucScale));
            pkS->m_fTime = kChannels.kTimes[ui];
            pkS->m_fValue = kChannels.kScales[ui];
        }
        spData->ReplaceScaleKeys(pkScale, uiCount, Key::KEY_LINEAR);
    }
    return spData;
}

NiQuaternion Turn(float fAngle, const NiPoint3& kAxis)
{
    NiQuaternion kQ;
    kQ.FromAngleAxis(fAngle, kAxis.UnitVector());
    return kQ;
}

bool SameBits(float fA, float fB)
{
    return std::memcmp(&fA, &fB, sizeof(float)) == 0;
}

::testing::AssertionResult SameTransform(const NiQuatTransform& kA, const NiQuatTransform& kB)
{
    const float afA[] = {kA.m_kTranslate.x, kA.m_kTranslate.y, kA.m_kTranslate.z, kA.m_kRotate.w,
                         kA.m_kRotate.x,    kA.m_kRotate.y,    kA.m_kRotate.z,    kA.m_fScale};
    const float afB[] = {kB.m_kTranslate.x, kB.m_kTranslate.y, kB.m_kTranslate.z, kB.m_kRotate.w,
                         kB.m_kRotate.x,    kB.m_kRotate.y,    kB.m_kRotate.z,    kB.m_fScale};
    for (int i = 0; i < 8; ++i) {
        if (!SameBits(afA[i], afB[i]))
            return ::testing::AssertionFailure() << "float " << i << ": " << afA[i] << " against " << afB[i];
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(NiBlendInterpolatorTest, TwoKeyedTransformItemsGiveTheGeneralMixToTheBit)
{
    // Two blends with the same two key-based items: one of exactly two slots (the usual blend of
    // two sequences) and one of three slots, the third empty, which goes the general way. Both
    // must give the same bits at every time, and leave their items in the same state.
    const NiPoint3 kAxisA(0.3f, 1.0f, 0.2f);
    const NiPoint3 kAxisB(-0.8f, 0.1f, 0.6f);
    const KeyedChannels kWalk = {{0.0f, 1.0f, 2.0f, 3.5f},
                                 {NiPoint3(0, 0, 0), NiPoint3(1, 2, -1), NiPoint3(3, 2.5f, 0.25f), NiPoint3(-2, 4, 1)},
                                 {Turn(0.1f, kAxisA), Turn(0.9f, kAxisA), Turn(1.7f, kAxisB), Turn(2.9f, kAxisB)},
                                 {}};
    // The opposite hemisphere (its dot with the walk's rotations is negative), and a zero span
    // between its middle keys.
    const KeyedChannels kTurned = {
        {0.0f, 1.5f, 1.5f, 3.0f},
        {NiPoint3(5, 0, 1), NiPoint3(4, -1, 2), NiPoint3(-3, 0.5f, 2), NiPoint3(0.5f, 0.5f, 0.5f)},
        {-Turn(0.3f, kAxisB), -Turn(1.1f, kAxisB), -Turn(0.4f, kAxisA), -Turn(2.2f, kAxisA)},
        {}};
    KeyedChannels kScaled = kWalk;
    kScaled.kScales = {1.0f, 2.0f, 0.5f, 3.0f};

    struct Case
    {
        const char* pcName;
        const KeyedChannels* pkA;
        const KeyedChannels* pkB;
        float fWeightA;
        float fWeightB;
        float fPoseScaleA; // -FLT_MAX: no posed scale
        float fPoseScaleB;
        bool bManagerControlled;
        bool bPacked; // both items are of the kind the two-slot blend serves directly
    };
    const Case akCases[] = {
        {"two walks", &kWalk, &kWalk, 1.0f, 1.0f, -FLT_MAX, -FLT_MAX, false, true},
        {"opposite signs, zero span", &kWalk, &kTurned, 1.0f, 3.0f, -FLT_MAX, -FLT_MAX, false, true},
        {"both posed scales", &kTurned, &kWalk, 2.0f, 1.0f, 2.0f, 0.5f, false, true},
        {"one posed scale", &kWalk, &kTurned, 1.0f, 1.0f, 2.0f, -FLT_MAX, false, true},
        {"each item its own time", &kWalk, &kTurned, 1.0f, 2.0f, -FLT_MAX, -FLT_MAX, true, true},
        {"scale keys", &kScaled, &kWalk, 1.0f, 1.0f, -FLT_MAX, -FLT_MAX, false, false},
    };
    const float afTimes[] = {-0.5f, 0.0f, 0.25f, 0.25f, 1.0f, 1.5f, 1.2f, 1.75f, 3.0f, 3.5f, 9.0f, 0.6f};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        NiTransformDataPtr spDataA = MakeTransformData(*kCase.pkA);
        NiTransformDataPtr spDataB = MakeTransformData(*kCase.pkB);
        NiBlendTransformInterpolatorPtr aspBlends[2];
        NiTransformInterpolator* apkItems[2][2];
        for (int iBlend = 0; iBlend < 2; ++iBlend) {
            aspBlends[iBlend] = new NiBlendTransformInterpolator(kCase.bManagerControlled, 0.0f, uint8_t(2 + iBlend));
            for (int iItem = 0; iItem < 2; ++iItem) {
                NiTransformInterpolator* pkItem = new NiTransformInterpolator(iItem ? spDataB : spDataA);
                float fPoseScale = iItem ? kCase.fPoseScaleB : kCase.fPoseScaleA;
                // (Posing the scale empties the scale channel: these data have no scale keys.)
                if (fPoseScale != -FLT_MAX)
                    pkItem->SetPoseScale(fPoseScale);
                apkItems[iBlend][iItem] = pkItem;
                EXPECT_EQ(aspBlends[iBlend]->AddItem(pkItem, iItem ? kCase.fWeightB : kCase.fWeightA, 0, 1.0f),
                          iItem);
            }
            EXPECT_EQ(aspBlends[iBlend]->GetArraySize(), 2 + iBlend);
        }
        EXPECT_EQ(apkItems[0][0]->IsPackedLinear() && apkItems[0][1]->IsPackedLinear(), kCase.bPacked);
        for (float fTime : afTimes) {
            SCOPED_TRACE(fTime);
            NiQuatTransform akValues[2];
            bool abResults[2];
            for (int iBlend = 0; iBlend < 2; ++iBlend) {
                if (kCase.bManagerControlled) {
                    aspBlends[iBlend]->SetTime(fTime, 0);
                    aspBlends[iBlend]->SetTime(2.0f * fTime + 0.3f, 1);
                }
                abResults[iBlend] = aspBlends[iBlend]->UpdateTransform(fTime, nullptr, akValues[iBlend]);
            }
            EXPECT_TRUE(abResults[0]);
            EXPECT_EQ(abResults[0], abResults[1]);
            EXPECT_TRUE(SameTransform(akValues[0], akValues[1]));
            for (int iItem = 0; iItem < 2; ++iItem) {
                EXPECT_TRUE(SameTransform(apkItems[0][iItem]->GetPoseValue(), apkItems[1][iItem]->GetPoseValue()));
                EXPECT_TRUE(SameBits(apkItems[0][iItem]->GetLastTime(), apkItems[1][iItem]->GetLastTime()));
            }
        }
        // The mix itself, against the weights: translation at the first keys' time (before
        // the first key a linear look-up extends the first span).
        NiQuatTransform kAtStart;
        NiBlendTransformInterpolatorPtr spFresh = new NiBlendTransformInterpolator(false, 0.0f, 2);
        spFresh->AddItem(new NiTransformInterpolator(spDataA), kCase.fWeightA, 0, 1.0f);
        spFresh->AddItem(new NiTransformInterpolator(spDataB), kCase.fWeightB, 0, 1.0f);
        ASSERT_TRUE(spFresh->UpdateTransform(0.0f, nullptr, kAtStart));
        float fTotal = kCase.fWeightA + kCase.fWeightB;
        NiPoint3 kExpected =
            kCase.pkA->kPositions[0] * (kCase.fWeightA / fTotal) + kCase.pkB->kPositions[0] * (kCase.fWeightB / fTotal);
        EXPECT_NEAR(kAtStart.m_kTranslate.x, kExpected.x, 1e-5f);
        EXPECT_NEAR(kAtStart.m_kTranslate.y, kExpected.y, 1e-5f);
        EXPECT_NEAR(kAtStart.m_kTranslate.z, kExpected.z, 1e-5f);
        EXPECT_NEAR(kAtStart.m_kRotate.w * kAtStart.m_kRotate.w + kAtStart.m_kRotate.x * kAtStart.m_kRotate.x +
                        kAtStart.m_kRotate.y * kAtStart.m_kRotate.y + kAtStart.m_kRotate.z * kAtStart.m_kRotate.z,
                    1.0f, 1e-5f);
    }
}

TEST(NiBlendInterpolatorTest, StreamRecords)
{
    NiTestEngine kEngine;
    // A blend with two items round-trips; a manager-controlled one stores only its head.
    NiBlendFloatInterpolatorPtr spBlend = new NiBlendFloatInterpolator(false, 0.1f, 3);
    spBlend->AddItem(new NiFloatInterpolator(1.0f), 1, 4, 1);
    spBlend->AddItem(new NiFloatInterpolator(2.0f), 2, 3, 0.5f);
    std::string kBytes = NiTestSaveToBytes(spBlend);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    EXPECT_TRUE(kIn.GetObjectAt(0)->IsEqual(spBlend));

    NiBlendFloatInterpolatorPtr spManaged = new NiBlendFloatInterpolator(true, 0.0f, 2);
    spManaged->AddItem(new NiFloatInterpolator(1.0f), 1, 0, 1);
    std::string kManaged = NiTestSaveToBytes(spManaged);
    NiObjectStream kManagedIn;
    ASSERT_TRUE(kManagedIn.LoadFromMemory(kManaged.data(), kManaged.size()));
    // One object only: the item was not saved.
    EXPECT_EQ(kManagedIn.GetObjectCount(), 1u);
    NiBlendFloatInterpolator* pkManaged = NiDynamicCast<NiBlendFloatInterpolator>(kManagedIn.GetObjectAt(0));
    ASSERT_NE(pkManaged, nullptr);
    EXPECT_EQ(pkManaged->GetInterpCount(), 0);
    EXPECT_EQ(pkManaged->GetArraySize(), 2);

    // One item: the single index must be its slot. The head of the record: flags, size,
    // threshold, count, single index.
    NiBlendFloatInterpolatorPtr spOne = new NiBlendFloatInterpolator(false, 0.0f, 2);
    spOne->AddItem(new NiFloatInterpolator(1.0f), 1, 0, 1);
    NiObjectStream kOut;
    kOut.InsertObject(spOne);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    std::string kOne(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    // Find the record of the blend (object 0): it starts with flags, then size 2, threshold 0.
    const char acHead[] = {4, 2, 0, 0, 0, 0, 1, 0};
    size_t stHead = kOne.find(std::string(acHead, sizeof(acHead)));
    ASSERT_NE(stHead, std::string::npos);
    struct Case
    {
        const char* pcWhat;
        uint8_t ucCount, ucSingle;
        bool bLoads;
    };
    const Case akCases[] = {
        {"as written", 1, 0, true},
        // The single index names an empty slot.
        {"single on empty slot", 1, 1, false},
        // The single index past the array.
        {"single past array", 1, 200, false},
        // The count disagrees with the occupied slots.
        {"count 2", 2, 255, false},
        {"count 0", 0, 255, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        std::string kBad = kOne;
        kBad[stHead + 6] = char(kCase.ucCount);
        kBad[stHead + 7] = char(kCase.ucSingle);
        NiObjectStream kBadIn;
        EXPECT_EQ(kBadIn.LoadFromMemory(kBad.data(), kBad.size()), kCase.bLoads);
    }
}

namespace {

// The blend record of 10.1.0.109 files: u16 sizes and counts, i32 priorities, the flags as
// bytes after the items, then the float blend's value.
class OldBlendWriter : public NiBlendFloatInterpolator
{
public:
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiInterpolator::SaveBinary(kStream);
        kStream.Write(uint16_t(m_ucArraySize));
        kStream.Write(uint16_t(0));
        for (uint8_t uc = 0; uc < m_ucArraySize; ++uc) {
            kStream.WriteLinkId(m_pkItems[uc].m_spInterp);
            kStream.Write(m_pkItems[uc].m_fWeight);
            kStream.Write(m_pkItems[uc].m_fNormWeight);
            kStream.Write(int32_t(uc == 0 ? INT32_MIN : 0x1205));
            kStream.Write(m_pkItems[uc].m_fEaseSpinner);
        }
        kStream.Write(uint8_t(0));
        kStream.Write(m_fWeightThreshold);
        kStream.Write(uint8_t(0));
        kStream.Write(uint16_t(m_ucInterpCount));
        kStream.Write(uint16_t(m_ucSingleIdx));
        kStream.WriteLinkId(nullptr);
        kStream.Write(-FLT_MAX);
        kStream.Write(int32_t(0x105));
        kStream.Write(int32_t(INT32_MIN));
        kStream.Write(m_fFloatValue);
    }
};

} // namespace

TEST(NiBlendInterpolatorTest, OlderRecordsWithWidePriorities)
{
    NiTestEngine kEngine;
    NiRefHandle<OldBlendWriter> spOld = new OldBlendWriter;
    spOld->AddItem(new NiFloatInterpolator(1.0f), 1, 0, 1);
    spOld->AddItem(new NiFloatInterpolator(3.0f), 1, 0, 1);
    NiObjectStream kOut;
    kOut.SetSaveVersion(0x0A01006D);
    kOut.InsertObject(spOld);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    NiObjectStream kIn;
    bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    ASSERT_TRUE(bLoaded);
    NiBlendFloatInterpolator* pkBlend = NiDynamicCast<NiBlendFloatInterpolator>(kIn.GetObjectAt(0));
    ASSERT_NE(pkBlend, nullptr);
    // -2147483648 reads as -128; other values keep their low byte.
    EXPECT_EQ(pkBlend->GetPriority(0), -128);
    EXPECT_EQ(pkBlend->GetPriority(1), 5);
    EXPECT_EQ(pkBlend->GetHighPriority(), 5);
    EXPECT_EQ(pkBlend->GetNextHighPriority(), -128);
    EXPECT_EQ(pkBlend->GetInterpCount(), 2);
    float fValue = 0;
    EXPECT_TRUE(pkBlend->UpdateFloat(0.0f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 3.0f);
}

namespace {

// Writes whatever items it is given, loops included, as a float blend's record.
class RiggedBlend : public NiBlendFloatInterpolator
{
public:
    RiggedBlend() : NiBlendFloatInterpolator(false, 0.0f, 2) {}
    // Puts the interpolator into the slot, past every check, keeping the count right.
    void ForceItem(uint8_t ucIndex, NiInterpolator* pkInterpolator)
    {
        if (!m_pkItems[ucIndex].m_spInterp && pkInterpolator)
            ++m_ucInterpCount;
        else if (m_pkItems[ucIndex].m_spInterp && !pkInterpolator)
            --m_ucInterpCount;
        m_pkItems[ucIndex].SetInterpolator(pkInterpolator);
        m_pkItems[ucIndex].m_fWeight = 1.0f;
        m_pkItems[ucIndex].m_fEaseSpinner = 1.0f;
        m_ucSingleIdx = m_ucInterpCount == 1 ? (m_pkItems[0].m_spInterp ? 0 : 1) : INVALID_INDEX;
    }
};

} // namespace

// A blend that holds itself, directly or through others, or nests past the walks' bounds is
// refused at load (and leaves nothing behind) and by AddItem.
TEST(NiBlendInterpolatorTest, LoopsAndDeepNestingAreRefused)
{
    NiTestEngine kEngine;
    struct Shape
    {
        const char* pcWhat;
        // Blend i holds blend kFirst[i] and kSecond[i] (-1: a float interpolator, -2: none).
        std::vector<int> kFirst, kSecond;
        bool bLoads;
    };
    auto chain = [](int iBlends) {
        std::vector<int> kNext;
        for (int i = 1; i < iBlends; ++i)
            kNext.push_back(i);
        kNext.push_back(-1);
        return kNext;
    };
    std::vector<int> kDiamond10 = chain(10), kDiamond11 = chain(11);
    const Shape akShapes[] = {
        {"holds itself", {0}, {-1}, false},
        {"loop of two", {1, 0}, {-2, -1}, false},
        {"loop of three behind a plain blend", {1, 2, 3, 1}, {-1, -1, -2, -2}, false},
        {"17 nested", chain(17), std::vector<int>(17, -2), true},
        {"18 nested", chain(18), std::vector<int>(18, -2), false},
        // Every blend holds the next twice: 2^n paths.
        {"diamonds of 10", kDiamond10, kDiamond10, true},
        {"diamonds of 11", kDiamond11, kDiamond11, false},
    };
    for (const Shape& kShape : akShapes) {
        SCOPED_TRACE(kShape.pcWhat);
        int64_t iBlocks = NiMemoryLiveBlocks();
        {
            std::vector<NiRefHandle<RiggedBlend>> kBlends;
            for (size_t i = 0; i < kShape.kFirst.size(); ++i)
                kBlends.push_back(new RiggedBlend);
            auto item = [&](int iWhat) -> NiInterpolator* {
                if (iWhat >= 0)
                    return kBlends[iWhat].Get();
                return iWhat == -1 ? new NiFloatInterpolator(2.0f) : nullptr;
            };
            for (size_t i = 0; i < kBlends.size(); ++i) {
                kBlends[i]->ForceItem(0, item(kShape.kFirst[i]));
                kBlends[i]->ForceItem(1, item(kShape.kSecond[i]));
            }
            std::string kBytes = NiTestSaveToBytes(kBlends[0]);
            for (NiRefHandle<RiggedBlend>& spBlend : kBlends) {
                spBlend->ForceItem(0, nullptr);
                spBlend->ForceItem(1, nullptr);
            }
            NiObjectStream kIn;
            EXPECT_EQ(kIn.LoadFromMemory(kBytes.data(), kBytes.size()), kShape.bLoads);
            if (kShape.bLoads) {
                NiBlendFloatInterpolator* pkTop = NiDynamicCast<NiBlendFloatInterpolator>(kIn.GetObjectAt(0));
                ASSERT_NE(pkTop, nullptr);
                float fValue = 0.0f;
                EXPECT_TRUE(pkTop->UpdateFloat(0.0f, nullptr, fValue));
                EXPECT_FLOAT_EQ(fValue, 2.0f);
                pkTop->Collapse();
            }
        }
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks);
    }

    NiBlendFloatInterpolatorPtr spOuter = new NiBlendFloatInterpolator(false, 0.0f, 2);
    NiBlendFloatInterpolatorPtr spInner = new NiBlendFloatInterpolator(false, 0.0f, 2);
    EXPECT_EQ(spOuter->AddItem(spOuter, 1, 0, 1), NiBlendInterpolator::INVALID_INDEX);
    EXPECT_EQ(spOuter->AddItem(spInner, 1, 0, 1), 0);
    EXPECT_EQ(spInner->AddItem(spOuter, 1, 0, 1), NiBlendInterpolator::INVALID_INDEX);
    EXPECT_EQ(spInner->GetInterpCount(), 0);
    EXPECT_EQ(spOuter->RemoveItem(0), spInner);
}
