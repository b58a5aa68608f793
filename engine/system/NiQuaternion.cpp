/*
 * Converts between rotations and quaternions and builds smooth curves through rotation keys.
 * Intermediate uses Log and Exp to derive a control quaternion at a key, and Squad blends such
 * controls with the keys by three nested Slerp calls.
 */
#include "engine/system/NiQuaternion.h"

#include "engine/system/NiMath.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"

#include <cfloat>
#include <cmath>

const NiQuaternion NiQuaternion::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);
const NiQuaternion NiQuaternion::INVALID_QUATERNION(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);

namespace {

// Below this |sin| Exp and Log take the factor as 1.
const float NI_QUAT_SIN_EPSILON = 0.001f;

} // namespace

void NiQuaternion::FromAngleAxis(float fAngle, const NiPoint3& kAxis)
{
    // The half angle goes in because a quaternion acts twice on a vector; kAxis must be unit
    // length for a unit result.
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
    // For a unit quaternion the trace is 4w² - 1, so a positive one means |w| > 0.5 and the
    // division by the root is well conditioned.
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
    // i, j, k stay in cyclic order, which keeps the sign of the difference used for w right in
    // each case. A half turn about z has diagonal (-1, -1, 1): i = 2, the root is 2, z = 1 and w =
    // 0.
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

NiQuaternion NiQuaternion::Exp(const NiQuaternion& kQ)
{
    float fAngle = std::sqrt(kQ.x * kQ.x + kQ.y * kQ.y + kQ.z * kQ.z);
    float fSin = std::sin(fAngle);
    // The threshold also covers a zero vector part, where the quotient would be 0 / 0.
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

NiQuaternion NiQuaternion::Intermediate(const NiQuaternion& kP, const NiQuaternion& kQ, const NiQuaternion& kN)
{
    // The conjugate is the inverse only for a unit kQ.
    NiQuaternion kInverse = kQ.Conjugate();
    NiQuaternion kSum = Log(kInverse * kN) + Log(kInverse * kP);
    return kQ * Exp(kSum * -0.25f);
}

NiQuaternion NiQuaternion::Squad(float fT, const NiQuaternion& kP, const NiQuaternion& kA, const NiQuaternion& kB,
                                 const NiQuaternion& kQ)
{
    // The outer parameter is 0 at both ends and 0.5 at fT = 0.5, so the curve meets kP and kQ
    // while kA and kB shape only the middle.
    return Slerp(2.0f * fT * (1.0f - fT), Slerp(fT, kP, kQ), Slerp(fT, kA, kB));
}
