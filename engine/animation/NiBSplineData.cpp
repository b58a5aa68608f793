/*
 * Stores the control points of many channels in two growing arrays, one of floats and one of
 * 16-bit values, and evaluates cubic curves from them. Appending returns the index of the
 * channel's first value, and that handle is later used to check, fetch and evaluate the channel.
 * Evaluation asks the basis for four weights at a time, then blends the four points they apply to.
 * The fetch and evaluate methods do no range checks, so HasControlPoints or its compact twin must
 * have succeeded first.
 */
#include "engine/animation/NiBSplineData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiQuantize.h"

#include <cstring>

NI_DEFINE_CLASS(NiBSplineData, NiObject)

[[maybe_unused]] static const bool g_bNiBSplineDataLibrary = NiAnimationLibraryRegister();

namespace {

// A copy of the old values followed by the new ones; null when no storage could be had.
template <class T> T* AppendValues(const T* pkOld, unsigned int uiOld, const T* pkNew, unsigned int uiNew)
{
    // Widening before the addition keeps the sum from wrapping at 32 bits where size_t is wider.
    T* pkValues = static_cast<T*>(NiAllocBytes((size_t(uiOld) + uiNew) * sizeof(T)));
    if (!pkValues)
        return nullptr;
    // The old array is null while the store is empty, and memcpy must not be given a null pointer
    // even for zero bytes.
    if (uiOld)
        std::memcpy(pkValues, pkOld, uiOld * sizeof(T));
    if (uiNew)
        std::memcpy(pkValues + uiOld, pkNew, uiNew * sizeof(T));
    return pkValues;
}

bool FitsIn(unsigned int uiHandle, unsigned int uiPoints, unsigned int uiDimension, unsigned int uiCount)
{
    // The sum is done in 64 bits so that a large handle or count cannot wrap round and pass. With
    // handle 12, 5 points of 3 values need 12 + 15 = 27, so a store of 27 values passes and one of
    // 26 fails.
    return uiHandle != NiBSplineData::INVALID_HANDLE && uiPoints > 0 &&
           uint64_t(uiHandle) + uint64_t(uiPoints) * uiDimension <= uiCount;
}

// The values of a point lie next to each other, so component k of point j is at j * uiDimension +
// k. For dimension 3 and k = 1 the blend reads elements 1, 4, 7 and 10. pfOut must not overlap
// pfPoints, as it is written while points are still being read.
void CombineDegree3(float* pfOut, const float* pfPoints, unsigned int uiDimension, const NiBSplineBasis& kBasis)
{
    for (unsigned int k = 0; k < uiDimension; ++k) {
        pfOut[k] = kBasis.GetValue(0) * pfPoints[k];
        for (unsigned int j = 1; j < 4; ++j)
            pfOut[k] += kBasis.GetValue(int(j)) * pfPoints[j * uiDimension + k];
    }
}

} // namespace

NiBSplineData::NiBSplineData()
    : m_pfControlPoints(nullptr), m_psCompactControlPoints(nullptr), m_uiControlPointCount(0),
      m_uiCompactControlPointCount(0)
{
}

NiBSplineData::~NiBSplineData()
{
    NiFreeBytes(m_pfControlPoints);
    NiFreeBytes(m_psCompactControlPoints);
}

unsigned int NiBSplineData::AppendControlPoints(const float* pfValues, unsigned int uiPoints, unsigned int uiDimension)
{
    unsigned int uiNew = uiPoints * uiDimension;
    // The new array is complete before the old one is freed, so a failed allocation leaves the
    // store and its handles as they were.
    float* pfAll = AppendValues(m_pfControlPoints, m_uiControlPointCount, pfValues, uiNew);
    if (!pfAll)
        return INVALID_HANDLE;
    // The old count is the new channel's first index: a store of 12 floats that gets 5 points of 3
    // returns 12 and grows to 27. Existing handles stay valid because they are indices, but
    // pointers from GetControlPoint do not survive the append.
    unsigned int uiHandle = m_uiControlPointCount;
    NiFreeBytes(m_pfControlPoints);
    m_pfControlPoints = pfAll;
    m_uiControlPointCount += uiNew;
    return uiHandle;
}

unsigned int NiBSplineData::AppendCompactControlPoints(const float* pfValues, unsigned int uiPoints,
                                                       unsigned int uiDimension, float& fOffset, float& fHalfRange)
{
    unsigned int uiNew = uiPoints * uiDimension;
    // The whole channel is quantised in one go, which is why a single offset and half-range cover
    // all its components.
    NiQuantizedShorts kShorts = QuantizeToShorts(pfValues, uiNew);
    // Both outputs are written even when the append then fails, so the caller has to look at the
    // handle before using them.
    fOffset = kShorts.m_fOffset;
    fHalfRange = kShorts.m_fHalfRange;
    // A count other than uiNew means the quantising did not deliver every value, and is handled
    // like missing storage.
    int16_t* psAll = kShorts.m_uiCount == uiNew ? AppendValues(m_psCompactControlPoints, m_uiCompactControlPointCount,
                                                               kShorts.m_psValues, uiNew)
                                                : nullptr;
    // The temporary shorts belong to this method and are released on success and failure alike.
    NiFreeBytes(kShorts.m_psValues);
    if (!psAll)
        return INVALID_HANDLE;
    unsigned int uiHandle = m_uiCompactControlPointCount;
    NiFreeBytes(m_psCompactControlPoints);
    m_psCompactControlPoints = psAll;
    m_uiCompactControlPointCount += uiNew;
    return uiHandle;
}

bool NiBSplineData::HasControlPoints(unsigned int uiHandle, unsigned int uiPoints, unsigned int uiDimension) const
{
    return FitsIn(uiHandle, uiPoints, uiDimension, m_uiControlPointCount);
}

bool NiBSplineData::HasCompactControlPoints(unsigned int uiHandle, unsigned int uiPoints,
                                            unsigned int uiDimension) const
{
    return FitsIn(uiHandle, uiPoints, uiDimension, m_uiCompactControlPointCount);
}

const float* NiBSplineData::GetControlPoint(unsigned int uiHandle, unsigned int uiIndex, unsigned int uiDimension) const
{
    // uiIndex counts points, not values: handle 12, index 2 and dimension 3 give element 18.
    return m_pfControlPoints + uiHandle + uiIndex * uiDimension;
}

const int16_t* NiBSplineData::GetCompactControlPoint(unsigned int uiHandle, unsigned int uiIndex,
                                                     unsigned int uiDimension) const
{
    return m_psCompactControlPoints + uiHandle + uiIndex * uiDimension;
}

void NiBSplineData::EvaluateDegree3(float fTime, float* pfOut, unsigned int uiDimension, NiBSplineBasisData* pkBasis,
                                    unsigned int uiHandle) const
{
    NiBSplineBasis& kBasis = pkBasis->GetDegree3Basis();
    int iMin = 0, iMax = 0;
    // Compute leaves the weights inside the basis object, where CombineDegree3 picks them up. The
    // basis may be shared, so no other evaluation on it may come between the two calls. iMin is
    // the first of the four points that the weights belong to.
    kBasis.Compute(fTime, iMin, iMax);
    CombineDegree3(pfOut, GetControlPoint(uiHandle, unsigned(iMin), uiDimension), uiDimension, kBasis);
}

void NiBSplineData::EvaluateCompactDegree3(float fTime, float* pfOut, unsigned int uiDimension,
                                           NiBSplineBasisData* pkBasis, unsigned int uiHandle, float fOffset,
                                           float fHalfRange) const
{
    NiBSplineBasis& kBasis = pkBasis->GetDegree3Basis();
    int iMin = 0, iMax = 0;
    kBasis.Compute(fTime, iMin, iMax);
    // Room for four points of at most four values; a larger dimension would overrun it.
    float afPoints[16];
    // Only the four points in use are expanded to floats, not the whole channel.
    DequantizeShorts(GetCompactControlPoint(uiHandle, unsigned(iMin), uiDimension), fOffset, fHalfRange, afPoints,
                     4 * uiDimension);
    CombineDegree3(pfOut, afPoints, uiDimension, kBasis);
}

NiObject* NiBSplineData::CreateCopy(NiCopyContext&)
{
    // Copies share the store.
    return this;
}

void NiBSplineData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    // The old content goes first, and each count is set only once its array exists, so an early
    // return never leaves a count without storage.
    NiFreeBytes(m_pfControlPoints);
    NiFreeBytes(m_psCompactControlPoints);
    m_pfControlPoints = nullptr;
    m_psCompactControlPoints = nullptr;
    m_uiControlPointCount = m_uiCompactControlPointCount = 0;
    unsigned int uiCount = 0;
    if (!kStream.ReadCount(uiCount, sizeof(float)))
        return;
    // Zero floats is a normal case, for a store with compact points only; the pointer stays null
    // and reading goes on with the compact count.
    if (uiCount) {
        m_pfControlPoints = static_cast<float*>(NiAllocBytes(uiCount * sizeof(float)));
        if (!m_pfControlPoints) {
            kStream.SetFailed();
            return;
        }
        m_uiControlPointCount = uiCount;
        kStream.ReadArray(m_pfControlPoints, uiCount);
    }
    if (!kStream.ReadCount(uiCount, sizeof(int16_t)) || !uiCount)
        return;
    m_psCompactControlPoints = static_cast<int16_t*>(NiAllocBytes(uiCount * sizeof(int16_t)));
    if (!m_psCompactControlPoints) {
        kStream.SetFailed();
        return;
    }
    m_uiCompactControlPointCount = uiCount;
    kStream.ReadArray(m_psCompactControlPoints, uiCount);
}

void NiBSplineData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    // Both counts are written even when zero, since LoadBinary expects each of them.
    kStream.Write(static_cast<uint32_t>(m_uiControlPointCount));
    kStream.WriteArray(m_pfControlPoints, m_uiControlPointCount);
    kStream.Write(static_cast<uint32_t>(m_uiCompactControlPointCount));
    kStream.WriteArray(m_psCompactControlPoints, m_uiCompactControlPointCount);
}

bool NiBSplineData::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiBSplineData* pkData = static_cast<const NiBSplineData*>(pkOther);
    return pkData->m_uiControlPointCount == m_uiControlPointCount &&
           pkData->m_uiCompactControlPointCount == m_uiCompactControlPointCount;
}

void NiBSplineData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiControlPointCount", m_uiControlPointCount));
    kStrings.Append(NiMakeFieldStringUInt("m_uiCompactControlPointCount", m_uiCompactControlPointCount));
}
