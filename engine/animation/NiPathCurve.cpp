/*
 * Turns a time into a place on a curve of position keys: PercentAt reads the percentage for the
 * time, Lookup turns it into a segment and a parameter in that segment, and PositionAt and FrameAt
 * evaluate the curve there. The arc-length table, the open flag and the largest curvature are
 * derived from the path keys, so Prepare has to run after the keys change and before the next
 * lookup. Lookup uses the table only while the constant velocity flag is set; otherwise it reads
 * the percentage against the key times.
 */
#include "engine/animation/NiPathCurve.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// Five-point Gauss-Legendre nodes and weights for the interval 0 to 1 instead of -1 to 1. The
// weights add up to 1, so ArcLength only has to scale by the width of its interval.
constexpr float PATH_GAUSS_NODES[5] = {0.046910077f, 0.23076534f, 0.5f, 0.76923466f, 0.95308992f};
constexpr float PATH_GAUSS_WEIGHTS[5] = {0.11846344f, 0.23931433f, 0.28444445f, 0.23931433f, 0.11846344f};
constexpr unsigned int PATH_NEWTON_STEPS = 32;
// In units of arc length, not of the parameter: Lookup compares it with a difference of two
// lengths.
constexpr float PATH_NEWTON_TOLERANCE = 0.0001f;

} // namespace

NiPathCurve::~NiPathCurve()
{
    NiFreeBytes(m_pfPartialLength);
}

// Keys are reached by the stride the data reports; plain indexing would step by the size of the
// base class. Needs path data to be set.
NiAnimationKey* NiPathCurve::PathKey(unsigned int ui) const
{
    return NiAnimationKey::KeyAt(m_spPathData->GetKeyArray(), ui, m_spPathData->GetKeySize());
}

// The curve counts as closed when its first and last key positions compare equal. FrameAt relies
// on this to smooth the normal across the seam.
void NiPathCurve::UpdateOpenFlag()
{
    unsigned int uiCount = PathKeyCount();
    if (uiCount == 0)
        return;
    const NiPoint3& kFirst = static_cast<NiPosKey*>(PathKey(0))->GetPos();
    const NiPoint3& kLast = static_cast<NiPosKey*>(PathKey(uiCount - 1))->GetPos();
    SetFlag(OPEN_MASK, !(kFirst == kLast));
}

void NiPathCurve::Prepare()
{
    // Marked stale first: BuildArcLengths clears the bit once the table is done. With constant
    // velocity off the bit stays set, so a later SetConstantVelocity(true) knows that it must
    // build.
    SetFlag(REBUILD_MASK, true);
    if (GetFlag(CONSTANT_VELOCITY_MASK))
        BuildArcLengths();
    unsigned int uiCount = PathKeyCount();
    if (uiCount > 0) {
        UpdateOpenFlag();
        if (auto pfnCurvature =
                NiAnimationKey::GetComputeMaxCurvature(NiAnimationKey::CONTENT_POSITION, m_spPathData->GetKeyType()))
            m_fMaxCurvature = pfnCurvature(m_spPathData->GetKeyArray(), uiCount);
    }
}

// Replaces the keys inside the data object already held, so another holder of the same NiPosData
// sees the new keys too. The search index goes back to 0 because it referred to the old keys.
void NiPathCurve::SetPathKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    if (!m_spPathData)
        m_spPathData = new NiPosData;
    m_spPathData->ReplaceKeys(pkKeys, uiCount, eType);
    m_uiLastPathIdx = 0;
    Prepare();
}

// Needs no Prepare, since the derived values depend on the path keys alone.
void NiPathCurve::SetPercentKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
{
    if (!m_spPctData)
        m_spPctData = new NiFloatData;
    m_spPctData->ReplaceKeys(pkKeys, uiCount, eType);
    m_uiLastPctIdx = 0;
}

void NiPathCurve::SetConstantVelocity(bool bOn)
{
    SetFlag(CONSTANT_VELOCITY_MASK, bOn);
    if (bOn && GetFlag(REBUILD_MASK))
        BuildArcLengths();
}

// Stays zero when the key type has no derivative function, which makes ArcLength zero as well.
NiPoint3 NiPathCurve::Derivative(unsigned int uiSegment, float fT) const
{
    NiPoint3 kD1(0.0f, 0.0f, 0.0f);
    if (auto pfnD1 = NiAnimationKey::GetInterpolateD1(NiAnimationKey::CONTENT_POSITION, m_spPathData->GetKeyType()))
        pfnD1(fT, PathKey(uiSegment), PathKey(uiSegment + 1), &kD1);
    return kD1;
}

// Integrates the speed from 0 to fT. The nodes are scaled by fT to fall into that range and the
// sum by fT for its width: a constant speed of 6 and fT = 0.5 give 3.
float NiPathCurve::ArcLength(unsigned int uiSegment, float fT) const
{
    float fSum = 0.0f;
    for (unsigned int ui = 0; ui < 5; ++ui)
        fSum += PATH_GAUSS_WEIGHTS[ui] * Derivative(uiSegment, fT * PATH_GAUSS_NODES[ui]).Length();
    return fT * fSum;
}

// Entry i holds the length from the first key to key i: segments of length 2 and 3 give {0, 2, 5}
// and a total of 5. Without keys there is no table and the total stays -1.
void NiPathCurve::BuildArcLengths()
{
    unsigned int uiCount = PathKeyCount();
    NiFreeBytes(m_pfPartialLength);
    // Nulled before the allocation, so that a throw does not leave the destructor a pointer that
    // was already freed.
    m_pfPartialLength = nullptr;
    m_fTotalLength = -1.0f;
    if (uiCount == 0)
        return;
    m_pfPartialLength = static_cast<float*>(NiAllocBytes(sizeof(float) * uiCount));
    if (!m_pfPartialLength)
        throw std::bad_alloc();
    m_pfPartialLength[0] = 0.0f;
    for (unsigned int ui = 0; ui + 1 < uiCount; ++ui)
        m_pfPartialLength[ui + 1] = m_pfPartialLength[ui] + ArcLength(ui, 1.0f);
    m_fTotalLength = m_pfPartialLength[uiCount - 1];
    SetFlag(REBUILD_MASK, false);
}

bool NiPathCurve::PercentAt(float fTime, float& fPercent)
{
    unsigned int uiCount = PercentKeyCount();
    if (uiCount == 0)
        return false;
    fPercent = NiAnimationKey::FloatValueAt(fTime, m_spPctData->GetKeyArray(), m_spPctData->GetKeyType(), uiCount,
                                            m_uiLastPctIdx, m_spPctData->GetKeySize());
    return true;
}

// Callers must deal with zero or one path key first, because uiCount - 2 would wrap around.
void NiPathCurve::Lookup(float fPercent, unsigned int& uiSegment, float& fT)
{
    unsigned int uiCount = PathKeyCount();
    if (GetFlag(CONSTANT_VELOCITY_MASK) && m_pfPartialLength) {
        if (fPercent == 0.0f) {
            uiSegment = 0;
            fT = 0.0f;
            return;
        }
        // Constant velocity wraps percentages instead of clamping them: -0.25 becomes 0.75 and,
        // further down, 1.25 becomes 0.25. -1 becomes 1 here, so this has to come before the test
        // for 1.
        if (fPercent < 0.0f)
            fPercent = std::fmod(fPercent, 1.0f) + 1.0f;
        if (fPercent == 1.0f) {
            uiSegment = uiCount - 2;
            fT = 1.0f;
            m_uiLastPathIdx = uiSegment;
            return;
        }
        if (fPercent > 1.0f)
            fPercent = std::fmod(fPercent, 1.0f);
        // With the table {0, 2, 5}, a percentage of 0.5 gives length 2.5, hence segment 1 with 0.5
        // of its 3 units covered. The ratio 0.1667 is only a first guess for fT, as the parameter
        // need not grow evenly with distance.
        float fLength = fPercent * m_fTotalLength;
        unsigned int uiD = uiCount - 2;
        float fLocal = fLength - m_pfPartialLength[uiD];
        float fSpan = m_pfPartialLength[uiD + 1] - m_pfPartialLength[uiD];
        for (unsigned int ui = 0; ui + 1 < uiCount; ++ui) {
            if (fLength <= m_pfPartialLength[ui + 1]) {
                uiD = ui;
                fLocal = fLength - m_pfPartialLength[ui];
                fSpan = m_pfPartialLength[ui + 1] - m_pfPartialLength[ui];
                break;
            }
        }
        fT = fSpan > 0.0f ? fLocal / fSpan : 0.0f;
        // Newton's method on ArcLength(fT) = fLocal. The derivative of arc length by the parameter
        // is the speed, so each step divides the length error by it.
        for (unsigned int uiStep = 0; uiStep < PATH_NEWTON_STEPS; ++uiStep) {
            float fDelta = ArcLength(uiD, fT) - fLocal;
            if (std::fabs(fDelta) <= PATH_NEWTON_TOLERANCE)
                break;
            float fSpeed = Derivative(uiD, fT).Length();
            // Written as a negation so that NaN ends the loop as well as zero speed.
            if (!(fSpeed > 0.0f))
                break;
            fT -= fDelta / fSpeed;
        }
        uiSegment = uiD;
        m_uiLastPathIdx = uiD;
        return;
    }

    // Here the percentage is in the units of the path keys' m_fTime and is clamped at both ends.
    // With keys at 0, 0.4 and 1, a percentage of 0.7 gives segment 1 and fT = 0.5.
    float fFirst = PathKey(0)->m_fTime;
    float fLast = PathKey(uiCount - 1)->m_fTime;
    if (fPercent <= fFirst) {
        uiSegment = 0;
        fT = 0.0f;
        return;
    }
    if (fPercent >= fLast) {
        uiSegment = uiCount - 2;
        fT = 1.0f;
        return;
    }
    unsigned int ui = m_uiLastPathIdx < uiCount - 1 ? m_uiLastPathIdx : 0;
    bool bRestarted = false;
    for (;;) {
        float fA = PathKey(ui)->m_fTime;
        float fB = PathKey(ui + 1)->m_fTime;
        if (fPercent == fA || (fPercent > fA && fPercent < fB))
            break;
        // The search starts at the last segment found and may restart at 0 once, which still finds
        // a percentage that moved backwards. Running off the end a second time settles on the last
        // segment, so the loop ends even if no comparison holds.
        if (++ui >= uiCount - 1) {
            if (bRestarted) {
                ui = uiCount - 2;
                break;
            }
            ui = 0;
            bRestarted = true;
        }
    }
    m_uiLastPathIdx = ui;
    uiSegment = ui;
    float fA = PathKey(ui)->m_fTime;
    float fB = PathKey(ui + 1)->m_fTime;
    fT = fB > fA ? (fPercent - fA) / (fB - fA) : 0.0f;
}

NiPoint3 NiPathCurve::PositionAt(unsigned int uiSegment, float fT) const
{
    NiPoint3 kPosition(0.0f, 0.0f, 0.0f);
    if (auto pfnValue = NiAnimationKey::GetInterpolate(NiAnimationKey::CONTENT_POSITION, m_spPathData->GetKeyType()))
        pfnValue(fT, PathKey(uiSegment), PathKey(uiSegment + 1), &kPosition);
    return kPosition;
}

void NiPathCurve::CurveFrame(unsigned int uiSegment, float fT, NiPoint3& kTangent, NiPoint3& kNormal,
                             float& fCurvature) const
{
    NiPoint3 kBinormal;
    NiAnimationKey::ComputePositionFrame(fT, PathKey(uiSegment), PathKey(uiSegment + 1), m_spPathData->GetKeyType(),
                                         kTangent, kNormal, kBinormal, fCurvature);
}

NiMatrix3 NiPathCurve::FrameAt(unsigned int uiSegment, float fT) const
{
    NiMatrix3 kFrame;
    kFrame.MakeIdentity();
    unsigned int uiCount = PathKeyCount();
    if (uiCount < 2)
        return kFrame;
    NiPoint3 kTangent, kNormal;
    float fCurvature = 0.0f;
    CurveFrame(uiSegment, fT, kTangent, kNormal, fCurvature);

    float fSmooth = m_fSmoothing;
    if (GetFlag(CURVE_NORMAL_MASK) && fSmooth != 0.0f) {
        bool bClosed = !GetFlag(OPEN_MASK);
        NiPoint3 kT1, kN1, kT2, kN2;
        float fK1 = 0.0f, fK2 = 0.0f;
        bool bBlend = false;
        float fW1 = 1.0f;
        // Within fSmooth of a key, normal and curvature are blended with those of the neighbouring
        // segment. With fSmooth = 0.1, this segment weighs 0.75 at fT = 0.95 and 0.5 at fT = 1;
        // the other branch also gives 0.5 at fT = 0, so both sides meet at the key.
        if (fT >= 1.0f - fSmooth) {
            unsigned int uiNext = uiSegment + 1;
            // On a closed curve the last key lies on the first, so segment 0 follows the last
            // segment. An open curve has no neighbour there and keeps its own normal.
            if (bClosed && uiNext == uiCount - 1)
                uiNext = 0;
            if (uiNext < uiCount - 1) {
                CurveFrame(uiSegment, 1.0f - fSmooth, kT1, kN1, fK1);
                CurveFrame(uiNext, fSmooth, kT2, kN2, fK2);
                fW1 = (1.0f - fT + fSmooth) / (2.0f * fSmooth);
                bBlend = true;
            }
        } else if (fT <= fSmooth) {
            unsigned int uiPrev = uiSegment;
            if (bClosed && uiPrev == 0)
                uiPrev = uiCount - 1;
            if (uiPrev >= 1) {
                CurveFrame(uiSegment, fSmooth, kT1, kN1, fK1);
                CurveFrame(uiPrev - 1, 1.0f - fSmooth, kT2, kN2, fK2);
                fW1 = 1.0f - (fSmooth - fT) / (2.0f * fSmooth);
                bBlend = true;
            }
        }
        if (bBlend) {
            float fW2 = 1.0f - fW1;
            kNormal = (kN1 * fW1 + kN2 * fW2).UnitVector();
            fCurvature = fW1 * fK1 + fW2 * fK2;
        }
    }
    // Taken after the blend so that it fits the blended normal; this is why CurveFrame drops the
    // binormal it computes.
    NiPoint3 kBinormal = kTangent.Cross(kNormal);

    NiPoint3 akCols[3];
    if (GetFlag(CURVE_NORMAL_MASK)) {
        akCols[0] = kTangent;
        akCols[1] = -kNormal;
        akCols[2] = -kBinormal;
    } else {
        NiPoint3 kUp = NiPoint3(0.0f, 0.0f, 1.0f).Cross(kTangent);
        float fLength = kUp.Length();
        kUp = fLength > 1e-6f ? kUp * (1.0f / fLength) : NiPoint3(0.0f, 0.0f, 0.0f);
        akCols[0] = kTangent;
        akCols[1] = kUp;
        akCols[2] = kTangent.Cross(kUp);
    }
    // Negating two columns is a half turn about the third, which keeps the handedness.
    if (GetFlag(FLIP_MASK)) {
        akCols[0] = -akCols[0];
        akCols[1] = -akCols[1];
    }
    // A quarter turn moves the tangent into column 1 or 2; the negated column keeps the
    // handedness. Other values leave it in column 0.
    if (m_sFollowAxis == 1) {
        NiPoint3 kOld0 = akCols[0];
        akCols[0] = -akCols[1];
        akCols[1] = kOld0;
    } else if (m_sFollowAxis == 2) {
        NiPoint3 kOld0 = akCols[0];
        akCols[0] = -akCols[2];
        akCols[2] = kOld0;
    }
    kFrame = NiMatrix3(akCols[0], akCols[1], akCols[2]);
    if (GetFlag(BANK_MASK)) {
        float fAngle = static_cast<float>(m_iBankDir) * m_fMaxBankAngle;
        // The angle grows with curvature and reaches its full value at the largest one, as atan(1)
        // is pi / 4. Half the largest curvature gives about 0.59 of the angle.
        if (fCurvature < m_fMaxCurvature) {
            const float fPi = 4.0f * std::atan(1.0f);
            fAngle *= (4.0f / fPi) * std::atan(fCurvature / m_fMaxCurvature);
        }
        NiMatrix3 kBank;
        kBank.MakeRotation(fAngle, kTangent);
        kFrame = kBank * kFrame;
    }
    return kFrame;
}

void NiPathCurve::LoadFields(NiObjectStream& kStream)
{
    kStream.Read(m_iBankDir);
    kStream.Read(m_fMaxBankAngle);
    kStream.Read(m_fSmoothing);
    kStream.Read(m_sFollowAxis);
    // The ids are queued in the order path, percentage, and ResolveLinks must take them in the
    // same order.
    kStream.ReadLinkId();
    kStream.ReadLinkId();
}

void NiPathCurve::ResolveLinks(NiObjectStream& kStream)
{
    m_spPathData = kStream.ReadObjectLinkAs<NiPosData>();
    m_spPctData = kStream.ReadObjectLinkAs<NiFloatData>();
    Prepare();
}

void NiPathCurve::SaveFields(NiObjectStream& kStream) const
{
    // Written here, though LoadFields does not read them: the loading class reads the flags before
    // calling it.
    kStream.Write(m_usFlags);
    kStream.Write(m_iBankDir);
    kStream.Write(m_fMaxBankAngle);
    kStream.Write(m_fSmoothing);
    kStream.Write(m_sFollowAxis);
    kStream.WriteLinkId(m_spPathData);
    kStream.WriteLinkId(m_spPctData);
}

void NiPathCurve::RegisterForSave(NiObjectStream& kStream) const
{
    if (m_spPathData)
        m_spPathData->RegisterForSave(kStream);
    if (m_spPctData)
        m_spPctData->RegisterForSave(kStream);
}

bool NiPathCurve::IsEqual(const NiPathCurve& kOther) const
{
    auto bSame = [](const NiObject* pkA, const NiObject* pkB) { return pkA ? pkB && pkA->IsEqual(pkB) : !pkB; };
    if (!bSame(m_spPathData, kOther.m_spPathData) || !bSame(m_spPctData, kOther.m_spPctData))
        return false;
    if ((m_pfPartialLength != nullptr) != (kOther.m_pfPartialLength != nullptr))
        return false;
    // The counts are compared first so that memcmp stays inside both tables.
    if (m_pfPartialLength &&
        (PathKeyCount() != kOther.PathKeyCount() ||
         std::memcmp(m_pfPartialLength, kOther.m_pfPartialLength, sizeof(float) * PathKeyCount()) != 0))
        return false;
    return m_fTotalLength == kOther.m_fTotalLength && (m_usFlags & 0x7F) == (kOther.m_usFlags & 0x7F) &&
           m_iBankDir == kOther.m_iBankDir && m_fMaxBankAngle == kOther.m_fMaxBankAngle &&
           m_fSmoothing == kOther.m_fSmoothing && m_sFollowAxis == kOther.m_sFollowAxis;
}

void NiPathCurve::CopyInto(NiPathCurve& kDest) const
{
    kDest.m_usFlags = m_usFlags;
    kDest.m_iBankDir = m_iBankDir;
    kDest.m_fMaxBankAngle = m_fMaxBankAngle;
    kDest.m_fSmoothing = m_fSmoothing;
    kDest.m_sFollowAxis = m_sFollowAxis;
    kDest.m_fMaxCurvature = m_fMaxCurvature;
    NiCopyContext kContext;
    if (m_spPathData)
        kDest.m_spPathData = static_cast<NiPosData*>(m_spPathData->CreateCopy(kContext));
    if (m_spPctData)
        kDest.m_spPctData = static_cast<NiFloatData*>(m_spPctData->CreateCopy(kContext));
    if (GetFlag(CONSTANT_VELOCITY_MASK) && GetFlag(REBUILD_MASK))
        kDest.BuildArcLengths();
    // The floats are copied, not the pointer, because each curve frees its own table on
    // destruction.
    if (m_pfPartialLength && PathKeyCount() > 0) {
        NiFreeBytes(kDest.m_pfPartialLength);
        kDest.m_pfPartialLength = static_cast<float*>(NiAllocBytes(sizeof(float) * PathKeyCount()));
        if (!kDest.m_pfPartialLength)
            throw std::bad_alloc();
        std::memcpy(kDest.m_pfPartialLength, m_pfPartialLength, sizeof(float) * PathKeyCount());
    }
    kDest.m_fTotalLength = m_fTotalLength;
}

void NiPathCurve::FixupCopy(NiCopyContext& kContext)
{
    if (m_spPathData)
        m_spPathData->FixupCopy(kContext);
    if (m_spPctData)
        m_spPctData->FixupCopy(kContext);
}
