// D3DXMATRIX and the D3DX matrix functions (row vectors: v' = v * M).

#include <d3dx9math.h>

#include <cmath>
#include <cstring>

// Takes 16 floats, row by row, and relies on the elements lying in one unbroken run from _11, as
// the element loops below do.
D3DXMATRIX::D3DXMATRIX(const FLOAT* values)
{
    std::memcpy(&_11, values, sizeof(FLOAT) * 16);
}

D3DXMATRIX::D3DXMATRIX(FLOAT f11, FLOAT f12, FLOAT f13, FLOAT f14, FLOAT f21, FLOAT f22, FLOAT f23, FLOAT f24,
                       FLOAT f31, FLOAT f32, FLOAT f33, FLOAT f34, FLOAT f41, FLOAT f42, FLOAT f43, FLOAT f44)
{
    _11 = f11, _12 = f12, _13 = f13, _14 = f14;
    _21 = f21, _22 = f22, _23 = f23, _24 = f24;
    _31 = f31, _32 = f32, _33 = f33, _34 = f34;
    _41 = f41, _42 = f42, _43 = f43, _44 = f44;
}

// The matrix is both output and left operand here, which works because D3DXMatrixMultiply builds
// its product in a local first.
D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& other)
{
    D3DXMatrixMultiply(this, this, &other);
    return *this;
}

D3DXMATRIX& D3DXMATRIX::operator+=(const D3DXMATRIX& other)
{
    for (int i = 0; i < 16; ++i)
        (&_11)[i] += (&other._11)[i];
    return *this;
}

D3DXMATRIX& D3DXMATRIX::operator-=(const D3DXMATRIX& other)
{
    for (int i = 0; i < 16; ++i)
        (&_11)[i] -= (&other._11)[i];
    return *this;
}

D3DXMATRIX& D3DXMATRIX::operator*=(FLOAT f)
{
    for (int i = 0; i < 16; ++i)
        (&_11)[i] *= f;
    return *this;
}

D3DXMATRIX& D3DXMATRIX::operator/=(FLOAT f)
{
    for (int i = 0; i < 16; ++i)
        (&_11)[i] /= f;
    return *this;
}

D3DXMATRIX D3DXMATRIX::operator-() const
{
    return *this * -1.0f;
}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const
{
    D3DXMATRIX result;
    D3DXMatrixMultiply(&result, this, &other);
    return result;
}

D3DXMATRIX D3DXMATRIX::operator+(const D3DXMATRIX& other) const
{
    D3DXMATRIX result = *this;
    return result += other;
}

D3DXMATRIX D3DXMATRIX::operator-(const D3DXMATRIX& other) const
{
    D3DXMATRIX result = *this;
    return result -= other;
}

D3DXMATRIX D3DXMATRIX::operator*(FLOAT f) const
{
    D3DXMATRIX result = *this;
    return result *= f;
}

D3DXMATRIX D3DXMATRIX::operator/(FLOAT f) const
{
    D3DXMATRIX result = *this;
    return result /= f;
}

// Exact comparison with no tolerance: 0 equals -0, a NaN element makes a matrix unequal even to
// itself, and a product that is off by one rounding step does not match.
bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const
{
    for (int i = 0; i < 16; ++i) {
        if ((&_11)[i] != (&other._11)[i])
            return false;
    }
    return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* pOut)
{
    *pOut = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return pOut;
}

// True only for an exact identity, so a matrix multiplied by its computed inverse may well fail
// this test.
BOOL D3DXMatrixIsIdentity(const D3DXMATRIX* pM)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return *pM == identity ? TRUE : FALSE;
}

namespace {

// The cofactors of a 4x4 matrix through its 2x2 minors, in double precision; the determinant
// is the first row times the first column of cofactors.
struct Cofactors
{
    // Already transposed and not yet divided by the determinant.
    double c[4][4];
    double determinant;
};

// Pairs 2x2 minors of the upper two rows with those of the lower two, so that the twelve minors
// serve both the sixteen cofactors and the determinant. Widening to double first keeps down the
// rounding error where products nearly cancel.
Cofactors CofactorsOf(const D3DXMATRIX& matrix)
{
    double a[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k)
            a[r][k] = matrix.m[r][k];
    }
    // Minors of the upper two rows (s) and of the lower two rows (t).
    double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    // The numbers 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in the t minors
    // too.
    double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    double t5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    double t4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    double t3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    double t2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    double t1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    double t0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    Cofactors out{};
    // out.c[i][j] is the (j, i) cofactor: the adjugate, ready to be divided by the determinant.
    out.c[0][0] = a[1][1] * t5 - a[1][2] * t4 + a[1][3] * t3;
    out.c[0][1] = -a[0][1] * t5 + a[0][2] * t4 - a[0][3] * t3;
    out.c[0][2] = a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3;
    out.c[0][3] = -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3;
    out.c[1][0] = -a[1][0] * t5 + a[1][2] * t2 - a[1][3] * t1;
    out.c[1][1] = a[0][0] * t5 - a[0][2] * t2 + a[0][3] * t1;
    out.c[1][2] = -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1;
    out.c[1][3] = a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1;
    out.c[2][0] = a[1][0] * t4 - a[1][1] * t2 + a[1][3] * t0;
    out.c[2][1] = -a[0][0] * t4 + a[0][1] * t2 - a[0][3] * t0;
    out.c[2][2] = a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0;
    out.c[2][3] = -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0;
    out.c[3][0] = -a[1][0] * t3 + a[1][1] * t1 - a[1][2] * t0;
    out.c[3][1] = a[0][0] * t3 - a[0][1] * t1 + a[0][2] * t0;
    out.c[3][2] = -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0;
    out.c[3][3] = a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0;
    // Each upper minor multiplies the lower minor of the two columns it leaves out, so s0 (columns
    // 0 and 1) goes with t5 (columns 2 and 3). For a diagonal of 2, 3, 4, 5 only s0 = 6 and t5 =
    // 20 are nonzero, giving 120.
    out.determinant = s0 * t5 - s1 * t4 + s2 * t3 + s3 * t2 - s4 * t1 + s5 * t0;
    return out;
}

} // namespace

FLOAT D3DXMatrixDeterminant(const D3DXMATRIX* pM)
{
    return static_cast<FLOAT>(CofactorsOf(*pM).determinant);
}

// With row vectors the result applies pM1 first and pM2 second. The product is built in a local,
// so pOut may be the same matrix as either operand.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2)
{
    D3DXMATRIX result;
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            result.m[r][k] = pM1->m[r][0] * pM2->m[0][k] + pM1->m[r][1] * pM2->m[1][k] + pM1->m[r][2] * pM2->m[2][k] +
                             pM1->m[r][3] * pM2->m[3][k];
        }
    }
    *pOut = result;
    return pOut;
}

D3DXMATRIX* D3DXMatrixMultiplyTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2)
{
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, pM1, pM2);
    return D3DXMatrixTranspose(pOut, &product);
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM)
{
    // Writing straight to pOut would overwrite elements still to be read when pOut and pM are the
    // same matrix.
    D3DXMATRIX result;
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k)
            result.m[r][k] = pM->m[k][r];
    }
    *pOut = result;
    return pOut;
}

// Divides the adjugate by the determinant. For a matrix with no inverse it returns null and leaves
// pOut untouched, so callers must check the result before using pOut.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pOut, FLOAT* pDeterminant, const D3DXMATRIX* pM)
{
    Cofactors cofactors = CofactorsOf(*pM);
    // Stored before the singular test, so the caller gets the determinant even when the call
    // returns null.
    if (pDeterminant)
        *pDeterminant = static_cast<FLOAT>(cofactors.determinant);
    // Only an exact zero or a non-finite value is refused; a nearly singular matrix still gets an
    // inverse, with very large elements.
    if (cofactors.determinant == 0.0 || !std::isfinite(cofactors.determinant))
        return nullptr;
    double scale = 1.0 / cofactors.determinant;
    D3DXMATRIX result;
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k)
            result.m[r][k] = static_cast<FLOAT>(cofactors.c[r][k] * scale);
    }
    *pOut = result;
    return pOut;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, FLOAT sx, FLOAT sy, FLOAT sz)
{
    *pOut = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return pOut;
}

// The offsets sit in the fourth row because vectors are rows: (0, 0, 0, 1) times this gives (x, y,
// z, 1).
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, FLOAT x, FLOAT y, FLOAT z)
{
    *pOut = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return pOut;
}

// The angle is in radians, as for the other rotations. A quarter turn takes +y to +z.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* pOut, FLOAT angle)
{
    FLOAT c = std::cos(angle), s = std::sin(angle);
    *pOut = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return pOut;
}

// A quarter turn takes +z to +x, which is why the minus sign is in the first row here and not in a
// later one.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* pOut, FLOAT angle)
{
    FLOAT c = std::cos(angle), s = std::sin(angle);
    *pOut = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return pOut;
}

// A quarter turn takes +x to +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, FLOAT angle)
{
    FLOAT c = std::cos(angle), s = std::sin(angle);
    *pOut = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return pOut;
}

// The axis may have any length but zero, as it is normalized first. With the axis (0, 0, 1) the
// terms reduce to the matrix of D3DXMatrixRotationZ.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* pOut, const D3DXVECTOR3* pV, FLOAT angle)
{
    D3DXVECTOR3 axis;
    D3DXVec3Normalize(&axis, pV);
    FLOAT c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    FLOAT x = axis.x, y = axis.y, z = axis.z;
    *pOut = D3DXMATRIX(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0, //
                       t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0, //
                       t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0, //
                       0, 0, 0, 1);
    return pOut;
}

// Expects a unit quaternion and does not normalize it; another length would give a matrix that is
// no pure rotation. For (0, 0, 0.7071, 0.7071), 2 * z * w is about 1 and the diagonal starts with
// about 0, a quarter turn about z.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ)
{
    FLOAT x = pQ->x, y = pQ->y, z = pQ->z, w = pQ->w;
    *pOut = D3DXMATRIX(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0, //
                       2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0, //
                       2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0, //
                       0, 0, 0, 1);
    return pOut;
}

// Roll about z is applied first, then pitch about x, then yaw about y. Matrix products do not
// commute, so changing the order of the factors changes the result.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* pOut, FLOAT yaw, FLOAT pitch, FLOAT roll)
{
    D3DXMATRIX z, x, y;
    D3DXMatrixRotationZ(&z, roll);
    D3DXMatrixRotationX(&x, pitch);
    D3DXMatrixRotationY(&y, yaw);
    *pOut = z * x * y;
    return pOut;
}

namespace {

// Builds a view matrix whose columns are the camera axes, with the eye moved to the origin by the
// dot products in the last row. The eye must differ from the target, and up must not be parallel
// to forward, or the cross product leaves no x axis.
D3DXMATRIX* LookAt(D3DXMATRIX* pOut, const D3DXVECTOR3& eye, const D3DXVECTOR3& forward, const D3DXVECTOR3& up)
{
    D3DXVECTOR3 zaxis, xaxis, yaxis;
    D3DXVec3Normalize(&zaxis, &forward);
    D3DXVec3Cross(&xaxis, &up, &zaxis);
    D3DXVec3Normalize(&xaxis, &xaxis);
    // Needs no normalizing: zaxis and xaxis are already unit length and at right angles.
    D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
    *pOut = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0, //
                       xaxis.y, yaxis.y, zaxis.y, 0, //
                       xaxis.z, yaxis.z, zaxis.z, 0, //
                       -D3DXVec3Dot(&xaxis, &eye), -D3DXVec3Dot(&yaxis, &eye), -D3DXVec3Dot(&zaxis, &eye), 1);
    return pOut;
}

} // namespace

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp)
{
    return LookAt(pOut, *pEye, *pAt - *pEye, *pUp);
}

// The z axis points from the target back to the eye, so what the camera sees has negative view z.
D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp)
{
    return LookAt(pOut, *pEye, *pEye - *pAt, *pUp);
}

// Here w and h are the size of the view volume at the near plane. Depth maps zn to 0 and zf to 1
// after the divide by w: with zn = 1 and zf = 2, _33 is 2 and _43 is -2, so z = 1 gives 0 / 1 and
// z = 2 gives 2 / 2.
D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf)
{
    *pOut = D3DXMATRIX(2 * zn / w, 0, 0, 0, 0, 2 * zn / h, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, zn * zf / (zn - zf), 0);
    return pOut;
}

// The -1 in _34 makes the output w equal to -z, positive for points in front of a right-handed
// camera.
D3DXMATRIX* D3DXMatrixPerspectiveRH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf)
{
    *pOut =
        D3DXMATRIX(2 * zn / w, 0, 0, 0, 0, 2 * zn / h, 0, 0, 0, 0, zf / (zn - zf), -1, 0, 0, zn * zf / (zn - zf), 0);
    return pOut;
}

// The angle is the full vertical one in radians, hence the halving, and aspect is width over
// height. A fovy of 90 degrees gives a yScale of 1; an aspect of 2 then gives an xScale of 0.5.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, FLOAT fovy, FLOAT aspect, FLOAT zn, FLOAT zf)
{
    FLOAT yScale = 1.0f / std::tan(fovy / 2.0f);
    FLOAT xScale = yScale / aspect;
    *pOut = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, -zn * zf / (zf - zn), 0);
    return pOut;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* pOut, FLOAT fovy, FLOAT aspect, FLOAT zn, FLOAT zf)
{
    FLOAT yScale = 1.0f / std::tan(fovy / 2.0f);
    FLOAT xScale = yScale / aspect;
    *pOut = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zf / (zn - zf), -1, 0, 0, zn * zf / (zn - zf), 0);
    return pOut;
}

// Takes the edges of the near plane rectangle. The third-row shifts are multiplied by z and so
// survive the divide by w; they vanish when l = -r and b = -t, leaving the matrix of
// D3DXMatrixPerspectiveLH.
D3DXMATRIX* D3DXMatrixPerspectiveOffCenterLH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn, FLOAT zf)
{
    *pOut = D3DXMATRIX(2 * zn / (r - l), 0, 0, 0, 0, 2 * zn / (t - b), 0, 0, (l + r) / (l - r), (t + b) / (b - t),
                       zf / (zf - zn), 1, 0, 0, zn * zf / (zn - zf), 0);
    return pOut;
}

// The shifts have the opposite sign to the left-handed ones, because z is negative in front of the
// camera.
D3DXMATRIX* D3DXMatrixPerspectiveOffCenterRH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn, FLOAT zf)
{
    *pOut = D3DXMATRIX(2 * zn / (r - l), 0, 0, 0, 0, 2 * zn / (t - b), 0, 0, (l + r) / (r - l), (t + b) / (t - b),
                       zf / (zn - zf), -1, 0, 0, zn * zf / (zn - zf), 0);
    return pOut;
}

// The output w stays 1, so depth is linear: with zn = 1 and zf = 5, z = 3 gives 3 / 4 - 1 / 4 =
// 0.5.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf)
{
    *pOut = D3DXMATRIX(2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1 / (zf - zn), 0, 0, 0, zn / (zn - zf), 1);
    return pOut;
}

D3DXMATRIX* D3DXMatrixOrthoRH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf)
{
    *pOut = D3DXMATRIX(2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1 / (zn - zf), 0, 0, 0, zn / (zn - zf), 1);
    return pOut;
}

// The shifts stand in the fourth row, not the third as in the perspective form, since there is no
// divide by z. With l = 0 and r = 10, x = 0 maps to 0 * 0.2 - 1 = -1 and x = 10 to 1.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn, FLOAT zf)
{
    *pOut = D3DXMATRIX(2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, 1 / (zf - zn), 0, (l + r) / (l - r),
                       (t + b) / (b - t), zn / (zn - zf), 1);
    return pOut;
}

// Differs from the left-handed form only in the sign of _33, so z = -zn maps to 0 and z = -zf to
// 1.
D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn, FLOAT zf)
{
    *pOut = D3DXMATRIX(2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, 1 / (zn - zf), 0, (l + r) / (l - r),
                       (t + b) / (b - t), zn / (zn - zf), 1);
    return pOut;
}

// Moves each point by twice its signed distance to the plane, against the normal. For the plane
// (0, 1, 0, -3), which is y = 3, _22 is -1 and _42 is 6, so y = 5 becomes 1.
D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* pOut, const D3DXPLANE* pPlane)
{
    D3DXPLANE p;
    // The formula holds only for a unit normal, and d must be scaled along with it. Working on a
    // copy leaves the caller's plane unchanged.
    D3DXPlaneNormalize(&p, pPlane);
    *pOut = D3DXMATRIX(1 - 2 * p.a * p.a, -2 * p.b * p.a, -2 * p.c * p.a, 0, //
                       -2 * p.a * p.b, 1 - 2 * p.b * p.b, -2 * p.c * p.b, 0, //
                       -2 * p.a * p.c, -2 * p.b * p.c, 1 - 2 * p.c * p.c, 0, //
                       -2 * p.a * p.d, -2 * p.b * p.d, -2 * p.c * p.d, 1);
    return pOut;
}
