#pragma once
// A 3 x 3 matrix of floats, row-major: m_pEntry[row][column]. A plain value, no virtual
// operations; default construction gives the zero matrix.
//
// The engine's rotations turn the other way from the textbook column-vector form: the
// rotation by a about z has the rows (cos a, sin a, 0), (-sin a, cos a, 0), (0, 0, 1).
// MultiplyVector still takes a column vector (M x v).

#include "engine/system/NiPoint3.h"

class NiMatrix3
{
public:
    float m_pEntry[3][3] = {};

    constexpr NiMatrix3() = default;
    // From three column vectors: kCol0 becomes the first column, and so on.
    NiMatrix3(const NiPoint3& kCol0, const NiPoint3& kCol1, const NiPoint3& kCol2);
    // Nine entries row by row.
    constexpr NiMatrix3(float f00, float f01, float f02, float f10, float f11, float f12, float f20, float f21,
                        float f22)
        : m_pEntry{{f00, f01, f02}, {f10, f11, f12}, {f20, f21, f22}}
    {
    }

    float GetEntry(int iRow, int iCol) const { return m_pEntry[iRow][iCol]; }
    void SetEntry(int iRow, int iCol, float fValue) { m_pEntry[iRow][iCol] = fValue; }
    NiPoint3 GetRow(int iRow) const;
    void SetRow(int iRow, const NiPoint3& kRow);
    NiPoint3 GetCol(int iCol) const;
    void SetCol(int iCol, const NiPoint3& kCol);

    void MakeZero();
    void MakeIdentity();
    // Rotations about one axis by an angle in radians:
    //   x: rows (1, 0, 0), (0, c, s), (0, -s, c)
    //   y: rows (c, 0, -s), (0, 1, 0), (s, 0, c)
    //   z: rows (c, s, 0), (-s, c, 0), (0, 0, 1)
    void MakeXRotation(float fAngle);
    void MakeYRotation(float fAngle);
    void MakeZRotation(float fAngle);
    // Rotation by an angle about a unit axis, in the same sense as the single-axis forms.
    void MakeRotation(float fAngle, float fX, float fY, float fZ);
    void MakeRotation(float fAngle, const NiPoint3& kAxis) { MakeRotation(fAngle, kAxis.x, kAxis.y, kAxis.z); }

    // The Euler builders: the product of the single-axis rotations in the order of the
    // name, each angle (radians) given in that order, e.g. XZY(x, z, y) = Rx(x) Rz(z) Ry(y).
    void FromEulerAnglesXYZ(float fXAngle, float fYAngle, float fZAngle);
    void FromEulerAnglesXZY(float fXAngle, float fZAngle, float fYAngle);
    void FromEulerAnglesYXZ(float fYAngle, float fXAngle, float fZAngle);
    void FromEulerAnglesYZX(float fYAngle, float fZAngle, float fXAngle);
    void FromEulerAnglesZXY(float fZAngle, float fXAngle, float fYAngle);
    void FromEulerAnglesZYX(float fZAngle, float fYAngle, float fXAngle);

    NiMatrix3 operator+(const NiMatrix3& kOther) const;
    NiMatrix3 operator-(const NiMatrix3& kOther) const;
    NiMatrix3 operator*(const NiMatrix3& kOther) const;
    NiMatrix3 operator*(float fScale) const;
    // M x v with v a column vector.
    NiPoint3 operator*(const NiPoint3& kVector) const { return MultiplyVector(kVector); }
    NiPoint3 MultiplyVector(const NiPoint3& kVector) const;
    bool operator==(const NiMatrix3& kOther) const;
    bool operator!=(const NiMatrix3& kOther) const { return !(*this == kOther); }

    // transpose(this) x kOther.
    NiMatrix3 TransposeTimes(const NiMatrix3& kOther) const;
    NiMatrix3 Transpose() const;
    float Determinant() const;
    // The inverse; false and the zero matrix when the matrix is singular (|det| below
    // FLT_MIN, where the reciprocal of the determinant would overflow).
    bool Inverse(NiMatrix3& kInverse) const;
    // The inverse, or the zero matrix when singular.
    NiMatrix3 Inverse() const;

    // For a symmetric matrix: the three eigenvalues (in no particular order) and, in the
    // rows of kEigenvectors in the same order, the unit eigenvectors. The rows form a
    // right-handed basis: the third is negated when the decomposition gives a reflection.
    // Householder reduction to tridiagonal form, then QL iteration with implicit shifts.
    void EigenSolveSymmetric(NiPoint3& kEigenvalues, NiMatrix3& kEigenvectors) const;

    static const NiMatrix3 ZERO;
    static const NiMatrix3 IDENTITY;
};

inline NiMatrix3 operator*(float fScale, const NiMatrix3& kMatrix)
{
    return kMatrix * fScale;
}

// The row vector kVector times kMatrix, the same as NiPoint3::MultiplyTransposed.
NiPoint3 operator*(const NiPoint3& kVector, const NiMatrix3& kMatrix);

static_assert(sizeof(NiMatrix3) == 36, "nine packed floats, row by row");
