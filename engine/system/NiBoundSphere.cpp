#include "engine/system/NiBoundSphere.h"

#include <cmath>

void NiBoundSphere::ComputeFromData(unsigned int uiCount, const NiPoint3* pkPoints)
{
    if (uiCount == 0 || !pkPoints) {
        m_kCenter = NiPoint3::ZERO;
        m_fRadius = 0.0f;
        return;
    }

    NiPoint3 kMin = pkPoints[0];
    NiPoint3 kMax = pkPoints[0];
    for (unsigned int i = 1; i < uiCount; ++i) {
        const NiPoint3& kPoint = pkPoints[i];
        kMin.x = std::fmin(kMin.x, kPoint.x);
        kMin.y = std::fmin(kMin.y, kPoint.y);
        kMin.z = std::fmin(kMin.z, kPoint.z);
        kMax.x = std::fmax(kMax.x, kPoint.x);
        kMax.y = std::fmax(kMax.y, kPoint.y);
        kMax.z = std::fmax(kMax.z, kPoint.z);
    }
    m_kCenter = (kMin + kMax) * 0.5f;

    float fMaxSqr = 0.0f;
    for (unsigned int i = 0; i < uiCount; ++i)
        fMaxSqr = std::fmax(fMaxSqr, (pkPoints[i] - m_kCenter).SqrLength());
    m_fRadius = std::sqrt(fMaxSqr);
}

void NiBoundSphere::Merge(const NiBoundSphere& kOther)
{
    NiPoint3 kDelta = kOther.m_kCenter - m_kCenter;
    float fDistance = kDelta.Length();
    if (fDistance + kOther.m_fRadius <= m_fRadius)
        return;
    if (fDistance + m_fRadius <= kOther.m_fRadius) {
        *this = kOther;
        return;
    }
    // Neither holds the other, so the centres are apart: the new sphere spans from the far
    // side of this one to the far side of the other.
    float fRadius = 0.5f * (fDistance + m_fRadius + kOther.m_fRadius);
    m_kCenter += kDelta * ((fRadius - m_fRadius) / fDistance);
    m_fRadius = fRadius;
}

bool NiBoundSphere::operator==(const NiBoundSphere& kOther) const
{
    return m_kCenter == kOther.m_kCenter && m_fRadius == kOther.m_fRadius;
}

// In both moving tests B is taken relative to A: V = vB - vA, D = cB - cA, and they touch
// at t when |D + tV| <= rA + rB.
bool NiBoundSphere::TestMovingIntersect(float fTime, const NiBoundSphere& kA, const NiPoint3& kVelocityA,
                                        const NiBoundSphere& kB, const NiPoint3& kVelocityB)
{
    NiPoint3 kV = kVelocityB - kVelocityA;
    NiPoint3 kD = kB.m_kCenter - kA.m_kCenter;
    float a = kV.Dot(kV);
    float d = kD.Dot(kD);
    float b = kV.Dot(kD);
    float fSum = kA.m_fRadius + kB.m_fRadius;
    float c = fSum * fSum;

    if (a > 0.0f && b <= 0.0f) {
        // Approaching: the nearest distance is reached at -b/a, within the span or after it.
        if (b >= -a * fTime)
            return a * c >= a * d - b * b;
        return d + fTime * (a * fTime + 2.0f * b) <= c;
    }
    return d <= c;
}

bool NiBoundSphere::FindMovingIntersect(float fTime, const NiBoundSphere& kA, const NiPoint3& kVelocityA,
                                        const NiBoundSphere& kB, const NiPoint3& kVelocityB, float& fContactTime,
                                        NiPoint3& kContactPoint, bool bCalcNormals, NiPoint3& kNormalA,
                                        NiPoint3& kNormalB)
{
    NiPoint3 kV = kVelocityB - kVelocityA;
    NiPoint3 kD = kB.m_kCenter - kA.m_kCenter;
    float a = kV.Dot(kV);
    float d = kD.Dot(kD);
    float b = kV.Dot(kD);
    float fSum = kA.m_fRadius + kB.m_fRadius;
    float c = fSum * fSum;

    if (a > 0.0f && b <= 0.0f) {
        if (b < -a * fTime && d + fTime * (a * fTime + 2.0f * b) > c + 0.00001f)
            return false;
        float g = b * b - a * (d - c);
        if (g < 0.0f)
            return false;

        if (d - c <= 0.0f) {
            // Already overlapping at the start.
            fContactTime = 0.0f;
            kContactPoint = (kA.m_kCenter + kB.m_kCenter) * 0.5f;
            if (bCalcNormals) {
                kNormalA = d > 1.1920929e-7f ? kD * (1.0f / std::sqrt(d)) : NiPoint3::UNIT_X;
                kNormalB = -kNormalA;
            }
            return true;
        }

        float t = -(b + std::sqrt(g)) / a;
        if (t < 0.0f)
            t = 0.0f;
        else if (t > fTime)
            t = fTime;
        fContactTime = t;
        // The point that divides the moved centres in the ratio of the radii.
        NiPoint3 kApart = kD + kV * t;
        float fRatio = fSum > 0.0f ? kA.m_fRadius / fSum : 0.5f;
        kContactPoint = (kA.m_kCenter + kVelocityA * t) + kApart * fRatio;
        if (bCalcNormals) {
            kNormalA = kApart;
            kNormalA.Normalize();
            kNormalB = -kNormalA;
        }
        return true;
    }

    // Not approaching: only an overlap at the start counts, and the contact is put on the
    // surface of the slower sphere.
    if (d > c)
        return false;
    fContactTime = 0.0f;
    if (kVelocityA.SqrLength() < kVelocityB.SqrLength()) {
        kNormalA = kD.UnitVector();
        kContactPoint = kA.m_kCenter + kNormalA * kA.m_fRadius;
        kNormalB = -kNormalA;
    } else {
        kNormalB = (-kD).UnitVector();
        kContactPoint = kB.m_kCenter + kNormalB * kB.m_fRadius;
        kNormalA = -kNormalB;
    }
    return true;
}
