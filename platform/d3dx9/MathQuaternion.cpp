// D3DXQUATERNION and the D3DX quaternion functions. A unit quaternion (x, y, z, w) stands for
// the rotation that D3DXMatrixRotationQuaternion makes of it.

#include <d3dx9math.h>

#include <cmath>

// Passes this object as both output and operand, which works because D3DXQuaternionMultiply copies
// its operands before it writes. In a *= b, the rotation a is applied first, then b.
D3DXQUATERNION& D3DXQUATERNION::operator*=(const D3DXQUATERNION& q)
{
    D3DXQuaternionMultiply(this, this, &q);
    return *this;
}

D3DXQUATERNION D3DXQUATERNION::operator+(const D3DXQUATERNION& q) const
{
    return D3DXQUATERNION(x + q.x, y + q.y, z + q.z, w + q.w);
}

D3DXQUATERNION D3DXQUATERNION::operator-(const D3DXQUATERNION& q) const
{
    return D3DXQUATERNION(x - q.x, y - q.y, z - q.z, w - q.w);
}

D3DXQUATERNION D3DXQUATERNION::operator*(const D3DXQUATERNION& q) const
{
    D3DXQUATERNION result;
    D3DXQuaternionMultiply(&result, this, &q);
    return result;
}

FLOAT D3DXQuaternionLength(const D3DXQUATERNION* pQ)
{
    return std::sqrt(D3DXQuaternionLengthSq(pQ));
}

FLOAT D3DXQuaternionLengthSq(const D3DXQUATERNION* pQ)
{
    return D3DXQuaternionDot(pQ, pQ);
}

FLOAT D3DXQuaternionDot(const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2)
{
    return pQ1->x * pQ2->x + pQ1->y * pQ2->y + pQ1->z * pQ2->z + pQ1->w * pQ2->w;
}

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* pOut)
{
    *pOut = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
    return pOut;
}

// Compares exactly, with no tolerance, so a quaternion with slight rounding error is not the
// identity. Nor is (0, 0, 0, -1), although it stands for the same rotation.
BOOL D3DXQuaternionIsIdentity(const D3DXQUATERNION* pQ)
{
    return pQ->x == 0.0f && pQ->y == 0.0f && pQ->z == 0.0f && pQ->w == 1.0f ? TRUE : FALSE;
}

// For a unit quaternion this is already the inverse rotation; for other lengths use
// D3DXQuaternionInverse, which also divides by the squared length.
D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ)
{
    *pOut = D3DXQUATERNION(-pQ->x, -pQ->y, -pQ->z, pQ->w);
    return pOut;
}

// The result rotates by Q1 first and then by Q2, the same reading order as a product of row-vector
// matrices. Both operands are copied up front, so pOut may point to either of them.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2)
{
    // The Hamilton product a * b with a = Q2 and b = Q1.
    const D3DXQUATERNION a = *pQ2, b = *pQ1;
    *pOut = D3DXQUATERNION(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, //
                           a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, //
                           a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, //
                           a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    return pOut;
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ)
{
    // A zero quaternion has no direction to keep and yields zero rather than a division by zero.
    FLOAT length = D3DXQuaternionLength(pQ);
    *pOut = length > 0.0f ? *pQ / length : D3DXQUATERNION(0.0f, 0.0f, 0.0f, 0.0f);
    return pOut;
}

D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ)
{
    // Dividing the conjugate by the squared length makes the product with the input the identity
    // even when the input isn't a unit quaternion: (0, 0, 0, 2) gives (0, 0, 0, 0.5).
    FLOAT lengthSq = D3DXQuaternionLengthSq(pQ);
    if (lengthSq <= 0.0f) {
        *pOut = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 0.0f);
        return pOut;
    }
    D3DXQUATERNION conjugate;
    D3DXQuaternionConjugate(&conjugate, pQ);
    *pOut = conjugate / lengthSq;
    return pOut;
}

// The axis may have any nonzero length, since it is normalised here. The angle is in radians and
// is halved: a quarter turn about z gives about (0, 0, 0.7071, 0.7071). With a zero axis the
// vector part is zero and only the cosine remains in w.
D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* pOut, const D3DXVECTOR3* pV, FLOAT angle)
{
    D3DXVECTOR3 axis;
    D3DXVec3Normalize(&axis, pV);
    FLOAT s = std::sin(angle / 2.0f);
    *pOut = D3DXQUATERNION(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2.0f));
    return pOut;
}

// Expects a pure rotation, without scale. It first derives one component from the diagonal, then
// gets the other three by dividing sums or differences of mirrored elements by s. The branches
// choose a component that is well away from zero, so s never becomes a tiny divisor.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* pOut, const D3DXMATRIX* pM)
{
    const D3DXMATRIX& m = *pM;
    FLOAT trace = m._11 + m._22 + m._33;
    D3DXQUATERNION q;
    // For a rotation the trace equals 4w² - 1, so a positive trace means w is above one half in
    // size. A half turn about z has the diagonal (-1, -1, 1) and trace -1; it reaches the last
    // branch, where s is 4 and z is 1.
    if (trace > 0.0f) {
        FLOAT s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        q = D3DXQUATERNION((m._23 - m._32) / s, (m._31 - m._13) / s, (m._12 - m._21) / s, s / 4.0f);
    } else if (m._11 >= m._22 && m._11 >= m._33) {
        FLOAT s = std::sqrt(1.0f + m._11 - m._22 - m._33) * 2.0f; // 4x
        q = D3DXQUATERNION(s / 4.0f, (m._12 + m._21) / s, (m._13 + m._31) / s, (m._23 - m._32) / s);
    } else if (m._22 >= m._33) {
        FLOAT s = std::sqrt(1.0f + m._22 - m._11 - m._33) * 2.0f; // 4y
        q = D3DXQUATERNION((m._12 + m._21) / s, s / 4.0f, (m._23 + m._32) / s, (m._31 - m._13) / s);
    } else {
        FLOAT s = std::sqrt(1.0f + m._33 - m._11 - m._22) * 2.0f; // 4z
        q = D3DXQUATERNION((m._13 + m._31) / s, (m._23 + m._32) / s, s / 4.0f, (m._12 - m._21) / s);
    }
    *pOut = q;
    return pOut;
}

D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* pOut, FLOAT yaw, FLOAT pitch, FLOAT roll)
{
    // Roll, then pitch, then yaw, as D3DXMatrixRotationYawPitchRoll.
    D3DXVECTOR3 xAxis(1, 0, 0), yAxis(0, 1, 0), zAxis(0, 0, 1);
    D3DXQUATERNION qRoll, qPitch, qYaw;
    D3DXQuaternionRotationAxis(&qRoll, &zAxis, roll);
    D3DXQuaternionRotationAxis(&qPitch, &xAxis, pitch);
    D3DXQuaternionRotationAxis(&qYaw, &yAxis, yaw);
    D3DXQUATERNION result;
    // D3DXQuaternionMultiply applies its first operand first, so swapping arguments in either call
    // would change the rotation order.
    D3DXQuaternionMultiply(&result, &qRoll, &qPitch);
    D3DXQuaternionMultiply(pOut, &result, &qYaw);
    return pOut;
}

// Either output pointer may be null. The axis is the raw vector part, not normalised: for a unit
// quaternion its length is the sine of half the angle, so it is zero for the identity.
void D3DXQuaternionToAxisAngle(const D3DXQUATERNION* pQ, D3DXVECTOR3* pAxis, FLOAT* pAngle)
{
    if (pAxis)
        *pAxis = D3DXVECTOR3(pQ->x, pQ->y, pQ->z);
    // Rounding can push w just past 1 or -1, where acos would return NaN, hence the clamp.
    if (pAngle)
        *pAngle = 2.0f * std::acos(pQ->w < -1.0f ? -1.0f : (pQ->w > 1.0f ? 1.0f : pQ->w));
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2, FLOAT t)
{
    D3DXQUATERNION to = *pQ2;
    double cosine = D3DXQuaternionDot(pQ1, pQ2);
    // A quaternion and its negative stand for the same rotation. Flipping the target when the dot
    // product is negative makes the blend take the shorter arc.
    if (cosine < 0.0) {
        cosine = -cosine;
        to = -to;
    }
    double from = 1.0 - t, toWeight = t;
    // As the inputs draw together the sine nears zero and the division loses its meaning, so the
    // plain linear weights stay in place. Otherwise the weights follow the arc: at right angles
    // with t = 0.5, both are about 0.7071, which keeps unit length.
    if (cosine < 0.9999) {
        double angle = std::acos(cosine);
        double sine = std::sin(angle);
        from = std::sin((1.0 - t) * angle) / sine;
        toWeight = std::sin(t * angle) / sine;
    }
    *pOut = *pQ1 * static_cast<FLOAT>(from) + to * static_cast<FLOAT>(toWeight);
    return pOut;
}
