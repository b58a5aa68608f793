#include "engine/system/NiQuaternion.h"

#include "engine/system/NiMath.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"

#include <cfloat>
#include <cmath>

const NiQuaternion NiQuaternion::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);
const NiQuaternion NiQuaternion::INVALID_QUATERNION(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);

namespace {

// The fast normalisation takes 1/sqrt(m) to first order about m0 = 0.959066, slightly
// scaled: s = c0 + c1 (m - m0). Further from unit length it applies the same step to the
// squared length already reached, m s^2. The constants are computed once at start-up.
const float NI_QUAT_FAST_NORMALIZE_M0 = 0.959066f;
const float NI_QUAT_FAST_NORMALIZE_C0 = 1.000311017f / std::sqrt(NI_QUAT_FAST_NORMALIZE_M0);
const float NI_QUAT_FAST_NORMALIZE_C1 =
    -0.5f * 1.000311017f / (NI_QUAT_FAST_NORMALIZE_M0 * std::sqrt(NI_QUAT_FAST_NORMALIZE_M0));
const float NI_QUAT_FAST_NORMALIZE_REFINE1 = 0.915212f;
const float NI_QUAT_FAST_NORMALIZE_REFINE2 = 0.6521197f;

// The weight of the cubic correction that bends the blend parameter towards a true slerp.
const float NI_QUAT_SLERP_DOT_FACTOR = 0.8227969f;
const float NI_QUAT_SLERP_WEIGHT = 0.5854922f;

// Below this |sin| Exp and Log take the factor as 1.
const float NI_QUAT_SIN_EPSILON = 0.001f;

} // namespace

NiQuaternion NiQuaternion::operator*(const NiQuaternion& kOther) const
{
    const NiQuaternion& q = kOther;
    return NiQuaternion(w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                        w * q.y + y * q.w + z * q.x - x * q.z, w * q.z + z * q.w + x * q.y - y * q.x);
}

NiQuaternion NiQuaternion::operator+(const NiQuaternion& kOther) const
{
    return NiQuaternion(w + kOther.w, x + kOther.x, y + kOther.y, z + kOther.z);
}

NiQuaternion NiQuaternion::operator-(const NiQuaternion& kOther) const
{
    return NiQuaternion(w - kOther.w, x - kOther.x, y - kOther.y, z - kOther.z);
}

bool NiQuaternion::operator==(const NiQuaternion& kOther) const
{
    return w == kOther.w && x == kOther.x && y == kOther.y && z == kOther.z;
}

float NiQuaternion::Dot(const NiQuaternion& kP, const NiQuaternion& kQ)
{
    return kP.w * kQ.w + kP.x * kQ.x + kP.y * kQ.y + kP.z * kQ.z;
}

void NiQuaternion::Normalize()
{
    float fInverse = 1.0f / std::sqrt(w * w + x * x + y * y + z * z);
    w *= fInverse;
    x *= fInverse;
    y *= fInverse;
    z *= fInverse;
}

void NiQuaternion::FastNormalize()
{
    const float m0 = NI_QUAT_FAST_NORMALIZE_M0;
    const float c0 = NI_QUAT_FAST_NORMALIZE_C0;
    const float c1 = NI_QUAT_FAST_NORMALIZE_C1;
    float m = w * w + x * x + y * y + z * z;
    float s = c0 + c1 * (m - m0);
    if (m <= NI_QUAT_FAST_NORMALIZE_REFINE1) {
        s = s * (c0 + c1 * (m * s * s - m0));
        if (m <= NI_QUAT_FAST_NORMALIZE_REFINE2)
            s = s * (c0 + c1 * (m * s * s - m0));
    }
    w *= s;
    x *= s;
    y *= s;
    z *= s;
}

void NiQuaternion::FromAngleAxis(float fAngle, const NiPoint3& kAxis)
{
    float fHalf = 0.5f * fAngle;
    float fSin = std::sin(fHalf);
    w = std::cos(fHalf);
    x = fSin * kAxis.x;
    y = fSin * kAxis.y;
    z = fSin * kAxis.z;
}

void NiQuaternion::FromRotation(const NiMatrix3& kRotation)
{
    const float(*m)[3] = kRotation.m_pEntry;
    float fTrace = m[0][0] + m[1][1] + m[2][2];
    if (fTrace > 0.0f) {
        float fRoot = std::sqrt(fTrace + 1.0f);
        w = 0.5f * fRoot;
        fRoot = 0.5f / fRoot;
        x = (m[1][2] - m[2][1]) * fRoot;
        y = (m[2][0] - m[0][2]) * fRoot;
        z = (m[0][1] - m[1][0]) * fRoot;
        return;
    }

    // Start from the largest diagonal entry, so the root stays well away from 0.
    static const int aiNext[3] = {1, 2, 0};
    int i = 0;
    if (m[1][1] > m[0][0])
        i = 1;
    if (m[2][2] > m[i][i])
        i = 2;
    int j = aiNext[i];
    int k = aiNext[j];
    float afVector[3];
    float fRoot = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
    afVector[i] = 0.5f * fRoot;
    fRoot = 0.5f / fRoot;
    w = (m[j][k] - m[k][j]) * fRoot;
    afVector[j] = (m[i][j] + m[j][i]) * fRoot;
    afVector[k] = (m[i][k] + m[k][i]) * fRoot;
    x = afVector[0];
    y = afVector[1];
    z = afVector[2];
}

void NiQuaternion::ToRotation(NiMatrix3& kRotation) const
{
    float fTx = 2.0f * x;
    float fTy = 2.0f * y;
    float fTz = 2.0f * z;
    float fTwx = fTx * w;
    float fTwy = fTy * w;
    float fTwz = fTz * w;
    float fTxx = fTx * x;
    float fTxy = fTy * x;
    float fTxz = fTz * x;
    float fTyy = fTy * y;
    float fTyz = fTz * y;
    float fTzz = fTz * z;
    float(*m)[3] = kRotation.m_pEntry;
    m[0][0] = 1.0f - (fTyy + fTzz);
    m[0][1] = fTxy + fTwz;
    m[0][2] = fTxz - fTwy;
    m[1][0] = fTxy - fTwz;
    m[1][1] = 1.0f - (fTxx + fTzz);
    m[1][2] = fTyz + fTwx;
    m[2][0] = fTxz + fTwy;
    m[2][1] = fTyz - fTwx;
    m[2][2] = 1.0f - (fTxx + fTyy);
}

NiQuaternion NiQuaternion::Exp(const NiQuaternion& kQ)
{
    float fAngle = std::sqrt(kQ.x * kQ.x + kQ.y * kQ.y + kQ.z * kQ.z);
    float fSin = std::sin(fAngle);
    float fFactor = std::fabs(fSin) < NI_QUAT_SIN_EPSILON ? 1.0f : fSin / fAngle;
    return NiQuaternion(std::cos(fAngle), fFactor * kQ.x, fFactor * kQ.y, fFactor * kQ.z);
}

NiQuaternion NiQuaternion::Log(const NiQuaternion& kQ)
{
    float fAngle = NiACos(kQ.w);
    float fSin = std::sin(fAngle);
    float fFactor = std::fabs(fSin) < NI_QUAT_SIN_EPSILON ? 1.0f : fAngle / fSin;
    return NiQuaternion(0.0f, fFactor * kQ.x, fFactor * kQ.y, fFactor * kQ.z);
}

NiQuaternion NiQuaternion::Slerp(float fT, const NiQuaternion& kP, const NiQuaternion& kQ)
{
    float fDot = Dot(kP, kQ);
    float fBase = 1.0f - NI_QUAT_SLERP_DOT_FACTOR * fDot;
    float fK = fBase * fBase * NI_QUAT_SLERP_WEIGHT;
    float fBent;
    if (fT <= 0.5f) {
        fBent = fT * (1.0f + fK * (fT * (2.0f * fT - 3.0f) + 1.0f));
    } else {
        float fU = 1.0f - fT;
        fBent = 1.0f - fU * (1.0f + fK * (fU * (2.0f * fU - 3.0f) + 1.0f));
    }
    NiQuaternion kResult = kP + (kQ - kP) * fBent;
    kResult.FastNormalize();
    return kResult;
}

void NiQuaternion::SlerpApprox(NiQuaternion& kResult, float fT, const NiQuaternion& kP, const NiQuaternion& kQ)
{
    kResult = Slerp(fT, kP, kQ);
}

NiQuaternion NiQuaternion::SlerpApprox(float fT, const NiQuaternion& kP, const NiQuaternion& kQ)
{
    return Slerp(fT, kP, kQ);
}

NiQuaternion NiQuaternion::Intermediate(const NiQuaternion& kP, const NiQuaternion& kQ, const NiQuaternion& kN)
{
    NiQuaternion kInverse = kQ.Conjugate();
    NiQuaternion kSum = Log(kInverse * kN) + Log(kInverse * kP);
    return kQ * Exp(kSum * -0.25f);
}

NiQuaternion NiQuaternion::Squad(float fT, const NiQuaternion& kP, const NiQuaternion& kA, const NiQuaternion& kB,
                                 const NiQuaternion& kQ)
{
    return Slerp(2.0f * fT * (1.0f - fT), Slerp(fT, kP, kQ), Slerp(fT, kA, kB));
}
