#pragma once
// A rotation quaternion of four floats in the order w, x, y, z; (1, 0, 0, 0) is the identity.
// A plain value, no virtual operations; default construction gives (0, 0, 0, 0).
//
// The rotation matrix of a quaternion follows the engine's matrix sense (NiMatrix3): the
// quaternion (cos a/2, 0, 0, sin a/2) gives the matrix of NiMatrix3::MakeZRotation(a), and
// the product p q gives the matrix of q times the matrix of p.

class NiMatrix3;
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
    NiQuaternion operator*(const NiQuaternion& kOther) const;
    NiQuaternion operator*(float fScale) const { return NiQuaternion(w * fScale, x * fScale, y * fScale, z * fScale); }
    NiQuaternion operator+(const NiQuaternion& kOther) const;
    NiQuaternion operator-(const NiQuaternion& kOther) const;
    // All four components negated: the same rotation.
    NiQuaternion operator-() const { return NiQuaternion(-w, -x, -y, -z); }
    bool operator==(const NiQuaternion& kOther) const;
    bool operator!=(const NiQuaternion& kOther) const { return !(*this == kOther); }

    // (w, -x, -y, -z).
    NiQuaternion Conjugate() const { return NiQuaternion(w, -x, -y, -z); }
    static float Dot(const NiQuaternion& kP, const NiQuaternion& kQ);

    // Each component times 1 / |q|; no zero check (callers normalise non-zero values).
    void Normalize();
    // Approximate normalisation without a square root: a polynomial in |q|^2, refined once
    // below |q|^2 = 0.915212 and twice below 0.6521197. Exact enough near unit length,
    // which is where blends of unit quaternions lie.
    void FastNormalize();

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
