#pragma once
// A rotation quaternion of four floats in the order w, x, y, z; (1, 0, 0, 0) is the identity.
// A plain value, no virtual operations; default construction gives (0, 0, 0, 0).
//
// The rotation matrix of a quaternion follows the engine's matrix sense (NiMatrix3): the
// quaternion (cos a/2, 0, 0, sin a/2) gives the matrix of NiMatrix3::MakeZRotation(a), and
// the product p q gives the matrix of q times the matrix of p.

#include "engine/system/NiMath.h"
#include "engine/system/NiMatrix3.h"

#include <cmath>

class NiPoint3;

class NiQuaternion
{
public:
    float w = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr NiQuaternion() = default;
    constexpr NiQuaternion(float fW, float fX, float fY, float fZ) : w(fW), x(fX), y(fY), z(fZ) {}

    // The Hamilton product this q.
    NiQuaternion operator*(const NiQuaternion& kOther) const
    {
        const NiQuaternion& q = kOther;
        return NiQuaternion(w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                            w * q.y + y * q.w + z * q.x - x * q.z, w * q.z + z * q.w + x * q.y - y * q.x);
    }
    NiQuaternion operator*(float fScale) const { return NiQuaternion(w * fScale, x * fScale, y * fScale, z * fScale); }
    NiQuaternion operator+(const NiQuaternion& kOther) const
    {
        return NiQuaternion(w + kOther.w, x + kOther.x, y + kOther.y, z + kOther.z);
    }
    NiQuaternion operator-(const NiQuaternion& kOther) const
    {
        return NiQuaternion(w - kOther.w, x - kOther.x, y - kOther.y, z - kOther.z);
    }
    // All four components negated: the same rotation.
    NiQuaternion operator-() const { return NiQuaternion(-w, -x, -y, -z); }
    bool operator==(const NiQuaternion& kOther) const
    {
        return w == kOther.w && x == kOther.x && y == kOther.y && z == kOther.z;
    }
    bool operator!=(const NiQuaternion& kOther) const { return !(*this == kOther); }

    // (w, -x, -y, -z).
    NiQuaternion Conjugate() const { return NiQuaternion(w, -x, -y, -z); }
    static float Dot(const NiQuaternion& kP, const NiQuaternion& kQ)
    {
        return kP.w * kQ.w + kP.x * kQ.x + kP.y * kQ.y + kP.z * kQ.z;
    }

    // Each component times 1 / |q|; no zero check (callers normalise non-zero values).
    void Normalize();
    // Approximate normalisation without a square root: a polynomial in |q|^2, refined once
    // below |q|^2 = 0.915212 and twice below 0.6521197. Exact enough near unit length,
    // which is where blends of unit quaternions lie.
    void FastNormalize();

    // The fast normalisation takes 1/sqrt(m) to first order about m0, slightly scaled:
    // s = c0 + c1 (m - m0), with c0 = 1.000311017 / sqrt(m0) and c1 = -c0 / (2 m0) (the
    // float values of those expressions). Further from unit length it applies the same step
    // to the squared length already reached, m s^2.
    static constexpr float FAST_NORMALIZE_M0 = 0.959066f;
    static constexpr float FAST_NORMALIZE_C0 = 0x1.057cc6p+0f;
    static constexpr float FAST_NORMALIZE_C1 = -0x1.10a5e2p-1f;
    static constexpr float FAST_NORMALIZE_REFINE1 = 0.915212f;
    static constexpr float FAST_NORMALIZE_REFINE2 = 0.6521197f;
    // The weight of the cubic correction that bends the blend parameter towards a true slerp.
    static constexpr float SLERP_DOT_FACTOR = 0.8227969f;
    static constexpr float SLERP_WEIGHT = 0.5854922f;

    void FromAngleAxis(float fAngle, const NiPoint3& kAxis);
    void FromRotation(const NiMatrix3& kRotation);
    void ToRotation(NiMatrix3& kRotation) const;

    // For a pure quaternion (0, v): (cos |v|, f v) with f = sin |v| / |v|, or 1 when
    // |sin |v|| < 0.001.
    static NiQuaternion Exp(const NiQuaternion& kQ);
    // For a unit quaternion: (0, f v) with angle acos(w) (0 for w >= 1, pi for w <= -1) and
    // f = angle / sin(angle), or 1 when |sin(angle)| < 0.001.
    static NiQuaternion Log(const NiQuaternion& kQ);
    // The engine's fast spherical interpolation: p at t = 0, q at t = 1, no trigonometry.
    // The blend p + t'(q - p) with t bent by a cubic correction, then FastNormalize. The
    // sign of q is taken as given (no flip for a negative dot product).
    static NiQuaternion Slerp(float fT, const NiQuaternion& kP, const NiQuaternion& kQ);
    // The same interpolation in the form that writes its result.
    static void SlerpApprox(NiQuaternion& kResult, float fT, const NiQuaternion& kP, const NiQuaternion& kQ);
    static NiQuaternion SlerpApprox(float fT, const NiQuaternion& kP, const NiQuaternion& kQ);
    // The inner control quaternion of q between p and n: q Exp(-(Log(q* n) + Log(q* p)) / 4).
    static NiQuaternion Intermediate(const NiQuaternion& kP, const NiQuaternion& kQ, const NiQuaternion& kN);
    // Slerp(2t(1 - t), Slerp(t, p, q), Slerp(t, a, b)).
    static NiQuaternion Squad(float fT, const NiQuaternion& kP, const NiQuaternion& kA, const NiQuaternion& kB,
                              const NiQuaternion& kQ);

    static const NiQuaternion IDENTITY;
    // The marker of a rotation that was never set: every component -FLT_MAX.
    static const NiQuaternion INVALID_QUATERNION;
};

inline NiQuaternion operator*(float fScale, const NiQuaternion& kQ)
{
    return kQ * fScale;
}

static_assert(sizeof(NiQuaternion) == 16, "four packed floats, w first");

// The operations of every animation update, inline so that bone loops keep them in registers.

NI_HOT_INLINE void NiQuaternion::Normalize()
{
    float m = w * w + x * x + y * y + z * z;
    float fInverse = 1.0f / std::sqrt(m);
    w *= fInverse;
    x *= fInverse;
    y *= fInverse;
    z *= fInverse;
}

NI_HOT_INLINE void NiQuaternion::FastNormalize()
{
    const float m0 = FAST_NORMALIZE_M0;
    const float c0 = FAST_NORMALIZE_C0;
    const float c1 = FAST_NORMALIZE_C1;
    float m = w * w + x * x + y * y + z * z;
    float s = c0 + c1 * (m - m0);
    if (m <= FAST_NORMALIZE_REFINE1) {
        s = s * (c0 + c1 * (m * s * s - m0));
        if (m <= FAST_NORMALIZE_REFINE2)
            s = s * (c0 + c1 * (m * s * s - m0));
    }
    w *= s;
    x *= s;
    y *= s;
    z *= s;
}

NI_HOT_INLINE void NiQuaternion::ToRotation(NiMatrix3& kRotation) const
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

NI_HOT_INLINE NiQuaternion NiQuaternion::Slerp(float fT, const NiQuaternion& kP, const NiQuaternion& kQ)
{
    float fDot = Dot(kP, kQ);
    float fBase = 1.0f - SLERP_DOT_FACTOR * fDot;
    float fK = fBase * fBase * SLERP_WEIGHT;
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

inline void NiQuaternion::SlerpApprox(NiQuaternion& kResult, float fT, const NiQuaternion& kP, const NiQuaternion& kQ)
{
    kResult = Slerp(fT, kP, kQ);
}

inline NiQuaternion NiQuaternion::SlerpApprox(float fT, const NiQuaternion& kP, const NiQuaternion& kQ)
{
    return Slerp(fT, kP, kQ);
}
