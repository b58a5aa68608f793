// Key data objects and the float, point and quaternion interpolators: posed, keyed and
// collapsed values, key time ranges, range copies, the stream records (old and bad ones
// included) and text keys.

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiQuaternionInterpolator.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiMath.h"
#include "engine/system/NiMatrix3.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

typedef NiAnimationKey Key;

NiAnimationKey* FloatKeys(std::initializer_list<std::pair<float, float>> kKeys, Key::KeyType eType = Key::KEY_LINEAR)
{
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_FLOAT, eType)(unsigned(kKeys.size()));
    unsigned int ui = 0;
    for (const auto& kKey : kKeys) {
        NiFloatKey* pkKey =
            static_cast<NiFloatKey*>(Key::KeyAt(pkKeys, ui++, Key::GetKeySize(Key::CONTENT_FLOAT, eType)));
        pkKey->m_fTime = kKey.first;
        pkKey->m_fValue = kKey.second;
    }
    return pkKeys;
}

NiFloatDataPtr FloatData(std::initializer_list<std::pair<float, float>> kKeys, Key::KeyType eType = Key::KEY_LINEAR)
{
    NiFloatDataPtr spData = new NiFloatData;
    spData->ReplaceKeys(FloatKeys(kKeys, eType), unsigned(kKeys.size()), eType);
    return spData;
}

template <class T>
NiRefHandle<T> RoundTrip(NiObject* pkObject, unsigned int uiVersion = NiObjectStream::CURRENT_VERSION)
{
    NiObjectStream kOut;
    kOut.SetSaveVersion(uiVersion);
    kOut.InsertObject(pkObject);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return nullptr;
    NiObjectStream kIn;
    bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    if (!bLoaded)
        return nullptr;
    return NiDynamicCast<T>(kIn.GetObjectAt(0));
}

// A saved file whose bytes at the end of the first object's record are replaced.
std::string SavedBytes(NiObject* pkObject)
{
    return NiTestSaveToBytes(pkObject);
}

// Holds one transform; an old-version save writes the validity bytes (1, 0, 1) as writers of
// that time did.
class QuatTransformHolder : public NiObject
{
    NI_DECLARE_CLASS(QuatTransformHolder);

public:
    static NiObject* Create() { return new QuatTransformHolder; }
    NiObject* CreateCopy(NiCopyContext&) override { return nullptr; }
    void LoadBinary(NiObjectStream& kStream) override
    {
        NiObject::LoadBinary(kStream);
        m_kValue.LoadBinary(kStream);
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        m_kValue.SaveBinary(kStream);
        if (kStream.GetSaveVersion() <= 0x0A01006D) {
            kStream.Write(uint8_t(1));
            kStream.Write(uint8_t(0));
            kStream.Write(uint8_t(1));
        }
    }
    NiQuatTransform m_kValue;
};
NI_DECLARE_HANDLE(QuatTransformHolder);
NI_DEFINE_CLASS(QuatTransformHolder, NiObject)

} // namespace

TEST(NiKeyedInterpolatorTest, PosedKeyedAndCachedValues)
{
    // Posed: the value at every time, and the time is recorded.
    NiFloatInterpolatorPtr spPosed = new NiFloatInterpolator(2.5f);
    float fValue = 0.0f;
    for (float fTime : {-3.0f, 0.0f, 7.0f}) {
        EXPECT_TRUE(spPosed->UpdateFloat(fTime, nullptr, fValue));
        EXPECT_EQ(fValue, 2.5f);
        EXPECT_EQ(spPosed->GetLastTime(), fTime);
    }
    // Invalid posed value: false, nothing written.
    NiFloatInterpolatorPtr spEmpty = new NiFloatInterpolator;
    fValue = 9.0f;
    EXPECT_FALSE(spEmpty->UpdateFloat(1.0f, nullptr, fValue));
    EXPECT_EQ(fValue, 9.0f);

    // Keyed: 0 -> 0, 1 -> 10; the same time again answers the cached value even after
    // the key data changed.
    NiFloatDataPtr spData = FloatData({{0.0f, 0.0f}, {1.0f, 10.0f}});
    NiFloatInterpolatorPtr spKeyed = new NiFloatInterpolator(spData);
    EXPECT_TRUE(spKeyed->UpdateFloat(0.5f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 5.0f);
    spData->ReplaceKeys(FloatKeys({{0.0f, 100.0f}, {1.0f, 100.0f}}), 2, Key::KEY_LINEAR);
    EXPECT_TRUE(spKeyed->UpdateFloat(0.5f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 5.0f);
    EXPECT_TRUE(spKeyed->UpdateFloat(0.6f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 100.0f);
    // Empty key data leaves the posed value standing.
    spData->ReplaceKeys(nullptr, 0, Key::KEY_LINEAR);
    EXPECT_TRUE(spKeyed->UpdateFloat(0.9f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 100.0f);

    // The point and quaternion kinds the same way.
    NiPoint3Interpolator kPoint(NiPoint3(1, 2, 3));
    NiPoint3 kPointValue;
    EXPECT_TRUE(kPoint.UpdatePoint3(4.0f, nullptr, kPointValue));
    EXPECT_EQ(kPointValue, NiPoint3(1, 2, 3));
    NiQuaternionInterpolatorPtr spQuat = new NiQuaternionInterpolator;
    NiQuaternion kQuat;
    EXPECT_FALSE(spQuat->UpdateQuaternion(0.0f, nullptr, kQuat));
    EXPECT_TRUE(spQuat->SupportsQuaternion());
    EXPECT_FALSE(spQuat->SupportsFloat());
}

TEST(NiKeyedInterpolatorTest, CollapseReplacesConstantKeys)
{
    struct Case
    {
        const char* pcWhat;
        Key::KeyType eType;
        float fFirst, fSecond;
        bool bCollapsed;
    };
    const Case akCases[] = {
        // Equal linear keys become the pose.
        {"equal linear", Key::KEY_LINEAR, 3.0f, 3.0f, true},
        // Differing keys stay.
        {"differing", Key::KEY_LINEAR, 3.0f, 3.5f, false},
        // Bezier keys stay even when equal.
        {"bezier", Key::KEY_BEZIER, 3.0f, 3.0f, false},
        {"equal step", Key::KEY_STEP, 3.0f, 3.0f, true},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        NiFloatInterpolatorPtr spInterp =
            new NiFloatInterpolator(FloatData({{0.0f, kCase.fFirst}, {1.0f, kCase.fSecond}}, kCase.eType));
        spInterp->Collapse();
        EXPECT_EQ(spInterp->GetData() == nullptr, kCase.bCollapsed);
        EXPECT_EQ(spInterp->IsKeyChannelPosed(0), kCase.bCollapsed);
        if (kCase.bCollapsed) {
            EXPECT_EQ(spInterp->GetPoseValue(), kCase.fFirst);
        }
    }
    // One key collapses to its value; none to the invalid pose.
    NiFloatInterpolatorPtr spOne = new NiFloatInterpolator(FloatData({{2.0f, 7.0f}}));
    spOne->Collapse();
    EXPECT_EQ(spOne->GetPoseValue(), 7.0f);
    NiFloatInterpolatorPtr spNone = new NiFloatInterpolator(new NiFloatData);
    spNone->Collapse();
    EXPECT_EQ(spNone->GetData(), nullptr);
    EXPECT_EQ(spNone->GetPoseValue(), -FLT_MAX);

    // A quaternion interpolator with one Euler key is not collapsed.
    NiRotDataPtr spRot = new NiRotData;
    spRot->ReplaceKeys(Key::GetCreateArray(Key::CONTENT_ROTATION, Key::KEY_EULER)(1), 1, Key::KEY_EULER);
    NiQuaternionInterpolatorPtr spEuler = new NiQuaternionInterpolator(spRot);
    spEuler->Collapse();
    EXPECT_NE(spEuler->GetData(), nullptr);
}

TEST(NiKeyedInterpolatorTest, KeyTimeRangesAndRangeCopies)
{
    float fBegin = -1, fEnd = -1;
    NiFloatInterpolatorPtr spPosed = new NiFloatInterpolator(1.0f);
    spPosed->GetKeyTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 0.0f);
    EXPECT_EQ(fEnd, 0.0f);
    NiFloatInterpolatorPtr spKeyed = new NiFloatInterpolator(FloatData({{0.0f, 0.0f}, {1.5f, 3.0f}, {3.0f, 6.0f}}));
    spKeyed->GetKeyTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, 0.0f);
    EXPECT_EQ(fEnd, 3.0f);

    // Euler keys: the range over the axes that have keys.
    NiRotDataPtr spRot = new NiRotData;
    NiAnimationKey* pkEuler = Key::GetCreateArray(Key::CONTENT_ROTATION, Key::KEY_EULER)(1);
    static_cast<NiEulerRotKey*>(pkEuler)->SetEulerAxisKeys(1, FloatKeys({{0.5f, 0}, {2.0f, 1}}), 2, Key::KEY_LINEAR);
    static_cast<NiEulerRotKey*>(pkEuler)->SetEulerAxisKeys(2, FloatKeys({{-1.0f, 0}, {1.0f, 1}}), 2, Key::KEY_LINEAR);
    spRot->ReplaceKeys(pkEuler, 1, Key::KEY_EULER);
    NiQuaternionInterpolatorPtr spQuat = new NiQuaternionInterpolator(spRot);
    spQuat->GetKeyTimeRange(fBegin, fEnd);
    EXPECT_EQ(fBegin, -1.0f);
    EXPECT_EQ(fEnd, 2.0f);

    // The range copy holds [1, 2] from time 0; the source keeps its keys.
    spKeyed->AddRangeBoundaryKeys(1.0f, 2.0f);
    EXPECT_EQ(spKeyed->GetKeyCount(0), 5u);
    NiInterpolatorPtr spCopy = spKeyed->CopyForRange(1.0f, 2.0f);
    NiFloatInterpolator* pkCopy = NiDynamicCast<NiFloatInterpolator>(spCopy.Get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(pkCopy->GetKeyCount(0), 3u);
    EXPECT_EQ(pkCopy->GetLastTime(), -FLT_MAX);
    float fValue = 0;
    EXPECT_TRUE(pkCopy->UpdateFloat(0.0f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 2.0f);
    EXPECT_TRUE(pkCopy->UpdateFloat(1.0f, nullptr, fValue));
    EXPECT_FLOAT_EQ(fValue, 4.0f);
    EXPECT_EQ(spKeyed->GetKeyCount(0), 5u);
    // Without key data the copy is an equal copy.
    NiInterpolatorPtr spPosedCopy = spPosed->CopyForRange(5.0f, 6.0f);
    EXPECT_TRUE(spPosedCopy->IsEqual(spPosed));
}

TEST(NiKeyedInterpolatorTest, StreamRecordsRoundTripAndRefuseBadInput)
{
    NiTestEngine kEngine;
    // Every key kind of each content in its key data, through the stream.
    struct KindCase
    {
        Key::KeyContent eContent;
        Key::KeyType eType;
    };
    const KindCase akKinds[] = {
        {Key::CONTENT_FLOAT, Key::KEY_LINEAR},    {Key::CONTENT_FLOAT, Key::KEY_BEZIER},
        {Key::CONTENT_FLOAT, Key::KEY_TCB},       {Key::CONTENT_FLOAT, Key::KEY_STEP},
        {Key::CONTENT_POSITION, Key::KEY_LINEAR}, {Key::CONTENT_POSITION, Key::KEY_BEZIER},
        {Key::CONTENT_POSITION, Key::KEY_TCB},    {Key::CONTENT_POSITION, Key::KEY_STEP},
        {Key::CONTENT_ROTATION, Key::KEY_LINEAR}, {Key::CONTENT_ROTATION, Key::KEY_BEZIER},
        {Key::CONTENT_ROTATION, Key::KEY_TCB},    {Key::CONTENT_ROTATION, Key::KEY_STEP},
        {Key::CONTENT_ROTATION, Key::KEY_EULER},
    };
    for (const KindCase& kKind : akKinds) {
        SCOPED_TRACE(testing::Message() << kKind.eContent << "," << kKind.eType);
        NiTransformDataPtr spData = new NiTransformData;
        unsigned int uiCount = kKind.eType == Key::KEY_EULER ? 1 : 3;
        NiAnimationKey* pkKeys = Key::GetCreateArray(kKind.eContent, kKind.eType)(uiCount);
        uint8_t ucSize = Key::GetKeySize(kKind.eContent, kKind.eType);
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            NiAnimationKey* pkKey = Key::KeyAt(pkKeys, ui, ucSize);
            pkKey->m_fTime = float(ui);
            if (kKind.eContent == Key::CONTENT_ROTATION)
                static_cast<NiRotKey*>(pkKey)->m_kQuat = NiQuaternion(1, 0, 0, 0);
            else if (kKind.eContent == Key::CONTENT_POSITION)
                static_cast<NiPosKey*>(pkKey)->m_kPos = NiPoint3(float(ui), 1, 2);
            else
                static_cast<NiFloatKey*>(pkKey)->m_fValue = float(ui * 2);
        }
        if (kKind.eType == Key::KEY_EULER)
            static_cast<NiEulerRotKey*>(pkKeys)->SetEulerAxisKeys(0, FloatKeys({{0, 0}, {1, 1}}, Key::KEY_TCB), 2,
                                                                  Key::KEY_TCB);
        NiKeyChannel& kChannel = kKind.eContent == Key::CONTENT_ROTATION   ? spData->GetRotChannel()
                                 : kKind.eContent == Key::CONTENT_POSITION ? spData->GetPosChannel()
                                                                           : spData->GetScaleChannel();
        kChannel.Replace(pkKeys, uiCount, kKind.eType);
        if (auto pfn = Key::GetPrepareKeys(kKind.eContent, kKind.eType))
            pfn(kChannel.GetKeys(), uiCount, ucSize);
        NiTransformDataPtr spBack = RoundTrip<NiTransformData>(spData);
        ASSERT_NE(spBack, nullptr);
        EXPECT_TRUE(spBack->IsEqual(spData));
    }

    // Interpolators with their data, and the data shared between two.
    NiFloatDataPtr spShared = FloatData({{0, 1}, {1, 2}});
    NiFloatInterpolatorPtr spFloat = new NiFloatInterpolator(spShared);
    NiRefHandle<NiFloatInterpolator> spBack = RoundTrip<NiFloatInterpolator>(spFloat);
    ASSERT_NE(spBack, nullptr);
    EXPECT_TRUE(spBack->IsEqual(spFloat));
    NiPoint3InterpolatorPtr spPoint = new NiPoint3Interpolator(NiPoint3(1, 2, 3));
    NiRefHandle<NiPoint3Interpolator> spPointBack = RoundTrip<NiPoint3Interpolator>(spPoint);
    ASSERT_NE(spPointBack, nullptr);
    EXPECT_EQ(spPointBack->GetPoseValue(), NiPoint3(1, 2, 3));

    // An NiFloatData with keys but key type 0 loads empty; a count of 0 is one word.
    NiFloatDataPtr spEmpty = new NiFloatData;
    EXPECT_EQ(spEmpty->GetNumKeys(), 0u);
    NiRefHandle<NiFloatData> spEmptyBack = RoundTrip<NiFloatData>(spEmpty);
    ASSERT_NE(spEmptyBack, nullptr);
    EXPECT_EQ(spEmptyBack->GetNumKeys(), 0u);

    // Bad input: the record's count and type words are rewritten.
    std::string kGood = SavedBytes(FloatData({{0, 1}, {1, 2}}));
    // The record: u32 count, u32 type, 2 x (time, value); it ends 4 bytes before the top list.
    size_t stRecord = kGood.size() - 8 - 24;
    struct BadCase
    {
        const char* pcWhat;
        uint32_t uiCount;
        uint32_t uiType;
        bool bLoads;
    };
    const BadCase akBad[] = {
        // The file as written.
        {"good", 2, 1, true},
        // Type 4 (Euler) is no float kind.
        {"euler float", 2, 4, false},
        // A type above 5 would select another content's row.
        {"type 7", 2, 7, false},
        {"type huge", 2, 0xFFFFFFF0u, false},
        // A count far beyond the record.
        {"huge count", 0x40000000u, 1, false},
        {"count past record", 3, 1, false},
    };
    for (const BadCase& kCase : akBad) {
        SCOPED_TRACE(kCase.pcWhat);
        std::string kBytes = kGood;
        std::memcpy(&kBytes[stRecord], &kCase.uiCount, 4);
        std::memcpy(&kBytes[stRecord + 4], &kCase.uiType, 4);
        NiObjectStream kIn;
        EXPECT_EQ(kIn.LoadFromMemory(kBytes.data(), kBytes.size()), kCase.bLoads);
    }

    // A link to an object of another class is refused.
    NiFloatInterpolatorPtr spWrong = new NiFloatInterpolator;
    NiObjectStream kOut;
    kOut.InsertObject(spWrong);
    NiPosDataPtr spPos = new NiPosData;
    kOut.InsertObject(spPos);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    std::string kWrong(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    // The float interpolator's link (null) is the last word of its record, object 0; object 1
    // is the NiPosData (a 4-byte record), then the top list of two ids.
    size_t stLink = kWrong.size() - 12 - 4 - 4;
    uint32_t uiNull = 0;
    std::memcpy(&uiNull, &kWrong[stLink], 4);
    ASSERT_EQ(uiNull, 0xFFFFFFFFu);
    uint32_t uiPosId = 1;
    std::memcpy(&kWrong[stLink], &uiPosId, 4);
    NiObjectStream kIn;
    EXPECT_FALSE(kIn.LoadFromMemory(kWrong.data(), kWrong.size()));
}

// Key arrays come back value for value whichever byte order the file was written in.
TEST(NiKeyedInterpolatorTest, KeyArraysLoadInEitherByteOrder)
{
    NiTestEngine kEngine;
    NiTransformDataPtr spData = new NiTransformData;
    uint8_t ucPos = Key::GetKeySize(Key::CONTENT_POSITION, Key::KEY_LINEAR);
    NiAnimationKey* pkPos = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(2);
    static_cast<NiPosKey*>(Key::KeyAt(pkPos, 0, ucPos))->m_kPos = NiPoint3(1.5f, -2.0f, 3.25f);
    Key::KeyAt(pkPos, 1, ucPos)->m_fTime = 2.0f;
    static_cast<NiPosKey*>(Key::KeyAt(pkPos, 1, ucPos))->m_kPos = NiPoint3(-4.0f, 5.5f, 6.0f);
    spData->ReplacePosKeys(pkPos, 2, Key::KEY_LINEAR);
    // Rotations a positive dot apart with |w| <= 1: preparing them changes nothing.
    uint8_t ucRot = Key::GetKeySize(Key::CONTENT_ROTATION, Key::KEY_LINEAR);
    NiAnimationKey* pkRot = Key::GetCreateArray(Key::CONTENT_ROTATION, Key::KEY_LINEAR)(2);
    static_cast<NiRotKey*>(Key::KeyAt(pkRot, 0, ucRot))->m_kQuat = NiQuaternion(0.5f, 0.5f, -0.5f, 0.5f);
    Key::KeyAt(pkRot, 1, ucRot)->m_fTime = 1.0f;
    static_cast<NiRotKey*>(Key::KeyAt(pkRot, 1, ucRot))->m_kQuat = NiQuaternion(0.6f, 0.0f, -0.8f, 0.0f);
    spData->ReplaceRotKeys(pkRot, 2, Key::KEY_LINEAR);
    uint8_t ucScale = Key::GetKeySize(Key::CONTENT_FLOAT, Key::KEY_BEZIER);
    NiAnimationKey* pkScale = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_BEZIER)(2);
    for (unsigned int ui = 0; ui < 2; ++ui) {
        NiBezFloatKey* pkKey = static_cast<NiBezFloatKey*>(Key::KeyAt(pkScale, ui, ucScale));
        pkKey->m_fTime = 0.5f * float(ui);
        pkKey->m_fValue = 1.0f + float(ui);
        pkKey->m_fInTan = -0.125f;
        pkKey->m_fOutTan = 0.375f * float(ui + 1);
    }
    spData->ReplaceScaleKeys(pkScale, 2, Key::KEY_BEZIER);

    for (bool bLittle : {true, false}) {
        SCOPED_TRACE(bLittle ? "little-endian" : "big-endian");
        NiObjectStream kOut;
        kOut.SetSaveLittleEndian(bLittle);
        kOut.InsertObject(spData);
        char* pcBuffer = nullptr;
        unsigned int uiSize = 0;
        ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
        NiObjectStream kIn;
        bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
        NiFreeBytes(pcBuffer);
        ASSERT_TRUE(bLoaded);
        NiTransformData* pkBack = NiDynamicCast<NiTransformData>(kIn.GetObjectAt(0));
        ASSERT_NE(pkBack, nullptr);
        EXPECT_TRUE(pkBack->IsEqual(spData));
        const NiKeyChannel& kPos = pkBack->GetPosChannel();
        ASSERT_EQ(kPos.GetNumKeys(), 2u);
        const NiPosKey* pkLast = static_cast<const NiPosKey*>(Key::KeyAt(kPos.GetKeys(), 1, ucPos));
        EXPECT_EQ(pkLast->m_fTime, 2.0f);
        EXPECT_EQ(pkLast->m_kPos, NiPoint3(-4.0f, 5.5f, 6.0f));
        const NiKeyChannel& kRot = pkBack->GetRotChannel();
        ASSERT_EQ(kRot.GetNumKeys(), 2u);
        EXPECT_EQ(static_cast<const NiRotKey*>(Key::KeyAt(kRot.GetKeys(), 0, ucRot))->m_kQuat,
                  NiQuaternion(0.5f, 0.5f, -0.5f, 0.5f));
        const NiKeyChannel& kScale = pkBack->GetScaleChannel();
        ASSERT_EQ(kScale.GetNumKeys(), 2u);
        const NiBezFloatKey* pkBez = static_cast<const NiBezFloatKey*>(Key::KeyAt(kScale.GetKeys(), 1, ucScale));
        EXPECT_EQ(pkBez->m_fValue, 2.0f);
        EXPECT_EQ(pkBez->m_fInTan, -0.125f);
        EXPECT_EQ(pkBez->m_fOutTan, 0.75f);
    }
}

// Loaded rotation keys are turned to their predecessors' side as they were read, then have w
// clamped, whichever way the file's bytes are taken (in place from memory, or through the
// byte stream for the other byte order): the keys' bytes against a plain pass over the keys.
TEST(NiKeyedInterpolatorTest, LoadedRotationKeysAreAlignedAsRead)
{
    NiTestEngine kEngine;
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const NiQuaternion akRead[] = {
        NiQuaternion(0.5f, 0.5f, 0.5f, 0.5f),
        // Opposite: turns.
        NiQuaternion(-0.5f, -0.5f, -0.5f, -0.5f),
        // Opposite to the turned predecessor, on the side of the one read: turns as well.
        NiQuaternion(-0.6f, -0.8f, 0.0f, 0.0f),
        // A dot of 0 never turns.
        NiQuaternion(0.0f, 0.0f, 0.6f, 0.8f),
        NiQuaternion(0.0f, 0.0f, -0.6f, -0.8f),
        // w above 1 after a dot of 0.
        NiQuaternion(1.5f, -1.0f, 0.0f, 0.0f),
        // 1.05 - 1 = 0.05 with the value read keeps this one; the clamped one would turn it.
        NiQuaternion(0.7f, 1.0f, 0.0f, 0.0f),
        // Turns, then clamps to 1.
        NiQuaternion(-2.0f, -0.5f, 0.0f, 0.0f),
        // A NaN never turns, nor does the key after it.
        NiQuaternion(fNaN, 0.0f, 0.0f, 1.0f),
        NiQuaternion(-1.0f, 0.0f, 0.0f, 0.0f),
        // w below -1 on the predecessor's side stays there, clamped.
        NiQuaternion(-1.25f, 0.5f, 0.0f, 0.0f),
        NiQuaternion(0.25f, -0.5f, 0.25f, -0.75f),
        // Keys on the side of turned predecessors turn too, past any group of four keys.
        NiQuaternion(0.3f, -0.5f, 0.2f, -0.8f),
        NiQuaternion(0.9f, 0.1f, 0.1f, 0.1f),
    };
    constexpr unsigned int uiCount = sizeof(akRead) / sizeof(akRead[0]);
    // The plain pass: each key on the side of its predecessor as turned, before any clamp.
    NiQuaternion akWant[uiCount];
    NiQuaternion kPrevious;
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiQuaternion kQuat = akRead[ui];
        if (ui > 0 && kPrevious.w * kQuat.w + kPrevious.x * kQuat.x + kPrevious.y * kQuat.y + kPrevious.z * kQuat.z < 0)
            kQuat = NiQuaternion(-kQuat.w, -kQuat.x, -kQuat.y, -kQuat.z);
        kPrevious = kQuat;
        kQuat.w = kQuat.w > 1.0f ? 1.0f : (kQuat.w < -1.0f ? -1.0f : kQuat.w);
        akWant[ui] = kQuat;
    }

    for (Key::KeyType eType : {Key::KEY_LINEAR, Key::KEY_STEP, Key::KEY_BEZIER}) {
        NiTransformDataPtr spData = new NiTransformData;
        uint8_t ucSize = Key::GetKeySize(Key::CONTENT_ROTATION, eType);
        NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_ROTATION, eType)(uiCount);
        for (unsigned int ui = 0; ui < uiCount; ++ui) {
            NiRotKey* pkKey = static_cast<NiRotKey*>(Key::KeyAt(pkKeys, ui, ucSize));
            pkKey->m_fTime = 0.25f * float(ui);
            pkKey->m_kQuat = akRead[ui];
        }
        spData->ReplaceRotKeys(pkKeys, uiCount, eType);
        for (bool bLittle : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << eType << (bLittle ? " little-endian" : " big-endian"));
            NiObjectStream kOut;
            kOut.SetSaveLittleEndian(bLittle);
            kOut.InsertObject(spData);
            char* pcBuffer = nullptr;
            unsigned int uiSize = 0;
            ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
            NiObjectStream kIn;
            bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
            NiFreeBytes(pcBuffer);
            ASSERT_TRUE(bLoaded);
            NiTransformData* pkBack = NiDynamicCast<NiTransformData>(kIn.GetObjectAt(0));
            ASSERT_NE(pkBack, nullptr);
            const NiKeyChannel& kRot = pkBack->GetRotChannel();
            ASSERT_EQ(kRot.GetNumKeys(), uiCount);
            ASSERT_EQ(kRot.GetType(), eType);
            for (unsigned int ui = 0; ui < uiCount; ++ui) {
                const NiRotKey* pkKey = static_cast<const NiRotKey*>(kRot.GetKeyAt(ui));
                EXPECT_EQ(pkKey->m_fTime, 0.25f * float(ui)) << "key " << ui;
                // Bit for bit: the signs of zeros and the NaN included.
                EXPECT_EQ(std::memcmp(&pkKey->m_kQuat, &akWant[ui], sizeof(NiQuaternion)), 0)
                    << "key " << ui << ": " << pkKey->m_kQuat.w << " " << pkKey->m_kQuat.x << " " << pkKey->m_kQuat.y
                    << " " << pkKey->m_kQuat.z;
            }
        }
    }
}

// Rotation keys of one type saved in one byte order and loaded again: their quaternions as loaded.
std::vector<NiQuaternion> LoadedRotations(const std::vector<NiQuaternion>& kRead, Key::KeyType eType, bool bLittle)
{
    NiTransformDataPtr spData = new NiTransformData;
    const unsigned int uiCount = static_cast<unsigned int>(kRead.size());
    uint8_t ucSize = Key::GetKeySize(Key::CONTENT_ROTATION, eType);
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_ROTATION, eType)(uiCount);
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        NiRotKey* pkKey = static_cast<NiRotKey*>(Key::KeyAt(pkKeys, ui, ucSize));
        pkKey->m_fTime = 0.5f * float(ui);
        pkKey->m_kQuat = kRead[ui];
    }
    spData->ReplaceRotKeys(pkKeys, uiCount, eType);
    NiObjectStream kOut;
    kOut.SetSaveLittleEndian(bLittle);
    kOut.InsertObject(spData);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    std::vector<NiQuaternion> kLoaded;
    if (!kOut.SaveToMemory(pcBuffer, uiSize))
        return kLoaded;
    NiObjectStream kIn;
    bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    NiTransformData* pkBack = bLoaded ? NiDynamicCast<NiTransformData>(kIn.GetObjectAt(0)) : nullptr;
    if (!pkBack)
        return kLoaded;
    const NiKeyChannel& kRot = pkBack->GetRotChannel();
    for (unsigned int ui = 0; ui < kRot.GetNumKeys(); ++ui) {
        const NiRotKey* pkKey = static_cast<const NiRotKey*>(kRot.GetKeyAt(ui));
        EXPECT_EQ(pkKey->m_fTime, 0.5f * float(ui)) << "key " << ui;
        kLoaded.push_back(pkKey->m_kQuat);
    }
    return kLoaded;
}

// Runs of keys that neither turn nor clamp (as smooth animation keys are) among keys that do, at
// every place in and across the groups of four keys the load works in: the loaded keys bit for
// bit against a plain pass over the keys.
TEST(NiKeyedInterpolatorTest, SmoothRotationKeyRunsLoadAsTheyWereAligned)
{
    NiTestEngine kEngine;
    // A turn about z by a small angle for each key: every key on the side of its predecessor.
    auto Smooth = [](unsigned int uiKey) {
        const float fHalf = 0.05f * float(uiKey);
        return NiQuaternion(std::cos(fHalf), 0.0f, 0.0f, std::sin(fHalf));
    };
    struct Case
    {
        const char* pcWhat;
        unsigned int uiCount;
        std::vector<unsigned int> kFlipped; // keys read on the other side
        std::vector<unsigned int> kLongW;   // keys read with w scaled past 1
        std::vector<unsigned int> kAcross;  // keys read at right angles to their predecessor
    };
    const Case akCases[] = {
        {"all smooth", 17, {}, {}, {}},
        {"fewer than four", 3, {}, {}, {}},
        {"one flip at the end of a group", 16, {3}, {}, {}},
        {"one flip at the start of a group", 13, {4}, {}, {}},
        {"flipped from the middle of a group on", 19, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {}, {}},
        {"flipped and back", 20, {5, 6, 7, 8, 9}, {}, {}},
        {"one long w in a smooth run", 16, {}, {9}, {}},
        {"a long w on a turned key", 12, {2}, {7}, {}},
        {"a right angle after turned keys", 16, {1, 2, 3, 4, 5}, {}, {6}},
        {"a right angle at a group's end", 12, {}, {}, {7}},
    };
    for (const Case& kCase : akCases) {
        std::vector<NiQuaternion> kRead;
        for (unsigned int ui = 0; ui < kCase.uiCount; ++ui) {
            NiQuaternion kQuat = Smooth(ui);
            if (std::find(kCase.kAcross.begin(), kCase.kAcross.end(), ui) != kCase.kAcross.end()) {
                // At right angles to the key before as read (both lie in the w-z plane): a dot of 0.
                const NiQuaternion kBefore = kRead.back();
                kQuat = NiQuaternion(-kBefore.z, 0.0f, 0.0f, kBefore.w);
            }
            if (std::find(kCase.kLongW.begin(), kCase.kLongW.end(), ui) != kCase.kLongW.end())
                kQuat.w = 1.5f;
            if (std::find(kCase.kFlipped.begin(), kCase.kFlipped.end(), ui) != kCase.kFlipped.end())
                kQuat = NiQuaternion(-kQuat.w, -kQuat.x, -kQuat.y, -kQuat.z);
            kRead.push_back(kQuat);
        }
        // The plain pass: each key on the side of its predecessor as turned, before any clamp.
        std::vector<NiQuaternion> kWant;
        NiQuaternion kPrevious;
        for (unsigned int ui = 0; ui < kCase.uiCount; ++ui) {
            NiQuaternion kQuat = kRead[ui];
            if (ui > 0 &&
                kPrevious.w * kQuat.w + kPrevious.x * kQuat.x + kPrevious.y * kQuat.y + kPrevious.z * kQuat.z < 0)
                kQuat = NiQuaternion(-kQuat.w, -kQuat.x, -kQuat.y, -kQuat.z);
            kPrevious = kQuat;
            kQuat.w = kQuat.w > 1.0f ? 1.0f : (kQuat.w < -1.0f ? -1.0f : kQuat.w);
            kWant.push_back(kQuat);
        }
        for (Key::KeyType eType : {Key::KEY_LINEAR, Key::KEY_BEZIER}) {
            for (bool bLittle : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << kCase.pcWhat << ", type " << eType << (bLittle ? " little-endian" : " big-endian"));
                std::vector<NiQuaternion> kLoaded = LoadedRotations(kRead, eType, bLittle);
                ASSERT_EQ(kLoaded.size(), kWant.size());
                for (unsigned int ui = 0; ui < kCase.uiCount; ++ui) {
                    EXPECT_EQ(std::memcmp(&kLoaded[ui], &kWant[ui], sizeof(NiQuaternion)), 0)
                        << "key " << ui << ": " << kLoaded[ui].w << " " << kLoaded[ui].x << " " << kLoaded[ui].y << " "
                        << kLoaded[ui].z << " against " << kWant[ui].w << " " << kWant[ui].x << " " << kWant[ui].y
                        << " " << kWant[ui].z;
                }
            }
        }
    }
}

TEST(NiKeyedInterpolatorTest, QuatTransformChannelsAndOldValidityBytes)
{
    NiQuatTransform kInvalid;
    EXPECT_TRUE(kInvalid.IsFullyInvalid());
    NiQuaternion kTurn;
    kTurn.FromAngleAxis(NI_HALF_PI, NiPoint3(0, 0, 1));
    NiQuatTransform kA(NiPoint3(1, 0, 0), kTurn, 2.0f);
    NiQuatTransform kB(NiPoint3(1, 0, 0), NiQuaternion(1, 0, 0, 0), 3.0f);
    NiQuatTransform kAB = kA * kB;
    // t = tA + sA (RA tB).
    NiMatrix3 kRA;
    kTurn.ToRotation(kRA);
    NiPoint3 kExpected = NiPoint3(1, 0, 0) + (kRA * NiPoint3(1, 0, 0)) * 2.0f;
    EXPECT_NEAR(kAB.m_kTranslate.x, kExpected.x, 1e-6);
    EXPECT_NEAR(kAB.m_kTranslate.y, kExpected.y, 1e-6);
    EXPECT_NEAR(std::fabs(kAB.m_kTranslate.y), 2.0f, 1e-6);
    EXPECT_FLOAT_EQ(kAB.m_fScale, 6.0f);
    // An invalid rotation: rotation invalid, translation without rotation.
    NiQuatTransform kNoRot(NiPoint3(1, 0, 0), NiQuatTransform::INVALID_ROTATE, 2.0f);
    NiQuatTransform kComposed = kNoRot * kB;
    EXPECT_FALSE(kComposed.IsRotateValid());
    EXPECT_EQ(kComposed.m_kTranslate, NiPoint3(3, 0, 0));
    // The inverse undoes the composition.
    NiQuatTransform kBack = kA.HierInvert() * kAB;
    EXPECT_NEAR(kBack.m_kTranslate.x, 1.0f, 1e-5);
    EXPECT_NEAR(kBack.m_kTranslate.y, 0.0f, 1e-5);
    EXPECT_NEAR(kBack.m_fScale, 3.0f, 1e-5);

    // Validity bytes of 10.1.0.109 files: (1, 0, 1) leaves the rotation invalid; newer files
    // have no such bytes.
    NiTestEngine kEngine;
    ASSERT_TRUE(NiObjectStream::RegisterLoader("QuatTransformHolder", &QuatTransformHolder::Create));
    for (unsigned int uiVersion : {0x0A01006Du, 0x0A01006Eu}) {
        SCOPED_TRACE(uiVersion);
        QuatTransformHolderPtr spHolder = new QuatTransformHolder;
        spHolder->m_kValue = NiQuatTransform(NiPoint3(1, 2, 3), NiQuaternion(1, 0, 0, 0), 5.0f);
        NiRefHandle<QuatTransformHolder> spBack = RoundTrip<QuatTransformHolder>(spHolder, uiVersion);
        ASSERT_NE(spBack, nullptr);
        EXPECT_TRUE(spBack->m_kValue.IsTranslateValid());
        EXPECT_EQ(spBack->m_kValue.IsRotateValid(), uiVersion > 0x0A01006D);
        EXPECT_EQ(spBack->m_kValue.m_kRotate.w, 1.0f);
        EXPECT_EQ(spBack->m_kValue.m_fScale, 5.0f);
    }
    NiObjectStream::UnregisterLoader("QuatTransformHolder");
}

TEST(NiKeyedInterpolatorTest, TextKeysInBothStringForms)
{
    NiTestEngine kEngine;
    NiTextKey akKeys[] = {NiTextKey(0.0f, "start"), NiTextKey(1.5f, "hit"), NiTextKey(3.0f, "end")};
    NiTextKeyExtraDataPtr spKeys = new NiTextKeyExtraData(akKeys, 3);
    spKeys->SetName("keys");
    for (unsigned int uiVersion : {NiObjectStream::CURRENT_VERSION, 0x0A01006Au}) {
        SCOPED_TRACE(uiVersion);
        NiRefHandle<NiTextKeyExtraData> spBack = RoundTrip<NiTextKeyExtraData>(spKeys, uiVersion);
        ASSERT_NE(spBack, nullptr);
        EXPECT_TRUE(spBack->IsEqual(spKeys));
        unsigned int uiCount = 0;
        NiTextKey* pkKeys = spBack->GetKeys(uiCount);
        ASSERT_EQ(uiCount, 3u);
        EXPECT_STREQ(pkKeys[1].GetText().c_str(), "hit");
        EXPECT_EQ(pkKeys[1].GetTime(), 1.5f);
    }
    // Zero keys: no array.
    NiTextKeyExtraDataPtr spNone = new NiTextKeyExtraData;
    NiRefHandle<NiTextKeyExtraData> spNoneBack = RoundTrip<NiTextKeyExtraData>(spNone);
    ASSERT_NE(spNoneBack, nullptr);
    unsigned int uiCount = 7;
    EXPECT_EQ(spNoneBack->GetKeys(uiCount), nullptr);
    EXPECT_EQ(uiCount, 0u);
    // Equal whatever their names; the field strings have one TextKey line per key.
    NiTextKeyExtraDataPtr spOther = new NiTextKeyExtraData(akKeys, 3);
    spOther->SetName("other");
    EXPECT_TRUE(spOther->IsEqual(spKeys));
    NiStringArray kStrings;
    spKeys->AppendFieldStrings(kStrings);
    unsigned int uiLines = 0;
    for (size_t st = 0; st < kStrings.GetSize(); ++st)
        uiLines += kStrings.GetAt(st) && std::strncmp(kStrings.GetAt(st), "TextKey", 7) == 0;
    EXPECT_EQ(uiLines, 3u);
    // The library's shared names exist while it runs.
    EXPECT_STREQ(NiAnimationEndKeyName().c_str(), "end");
    EXPECT_STREQ(NiAnimationStartKeyName().c_str(), "start");
}

TEST(NiKeyedInterpolatorTest, LibraryStartUpRegistersTheClassesOnce)
{
    {
        NiTestEngine kEngine;
        // The older names create current classes.
        struct Case
        {
            const char* pcName;
            const NiClassInfo* pkClass;
        };
        const Case akCases[] = {
            {"NiKeyframeController", &NiTransformController::ms_kClassInfo},
            {"NiKeyframeData", &NiTransformData::ms_kClassInfo},
            {"NiVisData", &NiBoolData::ms_kClassInfo},
            {"NiFloatInterpolator", &NiFloatInterpolator::ms_kClassInfo},
        };
        for (const Case& kCase : akCases) {
            SCOPED_TRACE(kCase.pcName);
            NiObjectStream::CreateFunction pfnCreate = NiObjectStream::GetLoader(kCase.pcName);
            ASSERT_NE(pfnCreate, nullptr);
            NiObjectPtr spObject = pfnCreate();
            EXPECT_EQ(spObject->GetClassInfo(), kCase.pkClass);
        }
        // A second start-up changes nothing.
        NiAnimationLibraryInit();
        EXPECT_NE(NiObjectStream::GetLoader("NiTransformInterpolator"), nullptr);
    }
    // After shut-down the names are gone, and a second shut-down does nothing.
    EXPECT_EQ(NiObjectStream::GetLoader("NiTransformInterpolator"), nullptr);
    EXPECT_EQ(NiAnimationEndKeyName().c_str(), nullptr);
    NiAnimationLibraryShutdown();
    EXPECT_EQ(NiObjectStream::GetLoader("NiVisData"), nullptr);
}

// Which channels the bone updates read at fixed strides: linear position and rotation keys, two
// at least; the note follows every change of the channel (replaced, cleared, extended, loaded).
TEST(NiKeyedInterpolatorTest, PlainLinearChannelsAreNotedThroughEveryChange)
{
    NiTestEngine kEngine;
    auto keys = [](Key::KeyContent eContent, Key::KeyType eType, unsigned int uiCount) {
        NiAnimationKey* pkKeys = Key::GetCreateArray(eContent, eType)(uiCount);
        uint8_t ucSize = Key::GetKeySize(eContent, eType);
        for (unsigned int ui = 0; ui < uiCount; ++ui)
            Key::KeyAt(pkKeys, ui, ucSize)->m_fTime = float(ui);
        return pkKeys;
    };
    struct Case
    {
        Key::KeyContent eContent;
        Key::KeyType eType;
        unsigned int uiCount;
        bool bPlain;
    };
    const Case akCases[] = {
        {Key::CONTENT_POSITION, Key::KEY_LINEAR, 2, true},  {Key::CONTENT_POSITION, Key::KEY_LINEAR, 1, false},
        {Key::CONTENT_POSITION, Key::KEY_BEZIER, 3, false}, {Key::CONTENT_ROTATION, Key::KEY_LINEAR, 3, true},
        {Key::CONTENT_ROTATION, Key::KEY_TCB, 3, false},    {Key::CONTENT_FLOAT, Key::KEY_LINEAR, 3, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.eContent << " " << kCase.eType << " " << kCase.uiCount);
        NiTransformDataPtr spData = new NiTransformData;
        NiKeyChannel& kChannel = kCase.eContent == Key::CONTENT_ROTATION   ? spData->GetRotChannel()
                                 : kCase.eContent == Key::CONTENT_POSITION ? spData->GetPosChannel()
                                                                           : spData->GetScaleChannel();
        EXPECT_FALSE(kChannel.HasPlainLinearKeys());
        kChannel.Replace(keys(kCase.eContent, kCase.eType, kCase.uiCount), kCase.uiCount, kCase.eType);
        if (auto pfn = Key::GetPrepareKeys(kCase.eContent, kCase.eType))
            pfn(kChannel.GetKeys(), kCase.uiCount, kChannel.GetKeySize());
        EXPECT_EQ(kChannel.HasPlainLinearKeys(), kCase.bPlain);
        NiTransformDataPtr spBack = RoundTrip<NiTransformData>(spData);
        ASSERT_NE(spBack, nullptr);
        const NiKeyChannel& kLoaded = kCase.eContent == Key::CONTENT_ROTATION   ? spBack->GetRotChannel()
                                      : kCase.eContent == Key::CONTENT_POSITION ? spBack->GetPosChannel()
                                                                                : spBack->GetScaleChannel();
        EXPECT_EQ(kLoaded.HasPlainLinearKeys(), kCase.bPlain);
        kChannel.Clear();
        EXPECT_FALSE(kChannel.HasPlainLinearKeys());
    }
    // One linear key widened to a range gains a second: plain from then on.
    NiTransformDataPtr spData = new NiTransformData;
    spData->ReplacePosKeys(keys(Key::CONTENT_POSITION, Key::KEY_LINEAR, 1), 1, Key::KEY_LINEAR);
    EXPECT_FALSE(spData->GetPosChannel().HasPlainLinearKeys());
    spData->ExtendKeysToRange(1.0f, 4.0f);
    ASSERT_GE(spData->GetPosChannel().GetNumKeys(), 2u);
    EXPECT_TRUE(spData->GetPosChannel().HasPlainLinearKeys());
}
