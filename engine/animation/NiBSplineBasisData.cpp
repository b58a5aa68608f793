/*
 * Computes the four cubic weights that blend neighbouring control points into a curve value, and
 * wraps them in a streamable object. Compute maps the time to a knot interval, raises the weights
 * from degree 0 to 3 and caches them with their parameter. The control point count alone is saved,
 * loaded and compared; the rest is derived from it and the time.
 */
#include "engine/animation/NiBSplineBasisData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>

NI_DEFINE_CLASS(NiBSplineBasisData, NiObject)

[[maybe_unused]] static const bool g_bNiBSplineBasisDataLibrary = NiAnimationLibraryRegister();

namespace {

// Knot j of the clamped uniform vector over n control points.
float ClampedKnot(int j, int n)
{
    if (j < 4)
        return 0.0f;
    if (j > n - 1)
        return float(n - 3);
    return float(j - 3);
}

} // namespace

void NiBSplineBasis::SetNumControlPoints(int iCount)
{
    m_iNumControlPoints = iCount;
    // Compute raises negative times to 0, so -1 matches no request and the next call recomputes
    // for the new count.
    m_fLastParam = -1.0f;
    m_iLastMin = 0;
    m_iLastMax = 3;
}

void NiBSplineBasis::Compute(float fTime, int& iMin, int& iMax)
{
    if (fTime < 0.0f)
        fTime = 0.0f;
    if (std::memcmp(&fTime, &m_fLastParam, sizeof(float)) == 0) {
        iMin = m_iLastMin;
        iMax = m_iLastMax;
        return;
    }
    int n = m_iNumControlPoints;
    // Leaves before the parameter is stored, so the cache still describes the last full
    // computation.
    if (n < 4) {
        iMin = 0;
        iMax = 3;
        return;
    }
    m_fLastParam = fTime;
    // With n = 7, t = 0.3 gives int(1.2) + 3 = 4, hence points 1 to 4. At t = 1 the formula would
    // give 7, one past the last point, so the last interval is used: points 3 to 6.
    int i = fTime < 1.0f ? int(fTime * float(n - 3)) + 3 : n - 1;
    m_iLastMin = iMin = i - 3;
    m_iLastMax = iMax = i;
    float u = fTime * float(n - 3);
    // Cox-de Boor from degree 0 up, on the interval [knot i, knot i + 1).
    float afN[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    // After pass d, afN[k] is the weight of control point i - d + k. With n = 4 and t = 0.5 the
    // passes give 0.5, 0.5, then 0.25, 0.5, 0.25, then 0.125, 0.375, 0.375, 0.125.
    for (int d = 1; d <= 3; ++d) {
        float afNext[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k <= d; ++k) {
            int j = i - d + k;
            float fValue = 0.0f;
            if (k > 0) {
                float fDenom = ClampedKnot(j + d, n) - ClampedKnot(j, n);
                if (fDenom != 0.0f)
                    fValue += (u - ClampedKnot(j, n)) / fDenom * afN[k - 1];
            }
            if (k < d) {
                float fDenom = ClampedKnot(j + d + 1, n) - ClampedKnot(j + 1, n);
                if (fDenom != 0.0f)
                    fValue += (ClampedKnot(j + d + 1, n) - u) / fDenom * afN[k];
            }
            afNext[k] = fValue;
        }
        std::memcpy(afN, afNext, sizeof(afN));
    }
    std::memcpy(m_afValues, afN, sizeof(afN));
}

NiBSplineBasisData::NiBSplineBasisData() = default;

NiBSplineBasisData::~NiBSplineBasisData() = default;

NiObject* NiBSplineBasisData::CreateCopy(NiCopyContext& kContext)
{
    NiBSplineBasisData* pkCopy = new NiBSplineBasisData;
    NiObject::CopyMembers(pkCopy, kContext);
    pkCopy->m_kBasis = m_kBasis;
    return pkCopy;
}

void NiBSplineBasisData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    uint32_t uiCount = 0;
    kStream.Read(uiCount);
    // A count beyond the int range becomes 0, which Compute answers without computing weights.
    m_kBasis.SetNumControlPoints(uiCount > 0x7FFFFFFFu ? 0 : int(uiCount));
}

void NiBSplineBasisData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.Write(static_cast<uint32_t>(m_kBasis.GetNumControlPoints()));
}

bool NiBSplineBasisData::IsEqual(const NiObject* pkOther) const
{
    return NiObject::IsEqual(pkOther) && static_cast<const NiBSplineBasisData*>(pkOther)->m_kBasis == m_kBasis;
}

void NiBSplineBasisData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBSplineBasisData"));
}
