/*
 * Implements the 3 x 3 matrix arithmetic, the rotation builders, the inverse and the eigenvector
 * solver for symmetric matrices. The Euler builders multiply single-axis rotations, so their sign
 * convention comes entirely from those three. The eigenvector solver works in double precision in
 * two stages that share the arrays v, d and e: the first reduces the matrix to tridiagonal form,
 * the second iterates that to a diagonal, and the results are then narrowed to float and stored as
 * rows.
 */
#include "engine/system/NiMatrix3.h"

#include <cfloat>
#include <cmath>

// Both use the constexpr constructor with constant arguments, so they are set before any dynamic
// initialisation runs and static constructors elsewhere can use them.
const NiMatrix3 NiMatrix3::ZERO(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
const NiMatrix3 NiMatrix3::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);

NiMatrix3::NiMatrix3(const NiPoint3& kCol0, const NiPoint3& kCol1, const NiPoint3& kCol2)
{
    SetCol(0, kCol0);
    SetCol(1, kCol1);
    SetCol(2, kCol2);
}

NiPoint3 NiMatrix3::GetRow(int iRow) const
{
    return NiPoint3(m_pEntry[iRow][0], m_pEntry[iRow][1], m_pEntry[iRow][2]);
}

void NiMatrix3::SetRow(int iRow, const NiPoint3& kRow)
{
    m_pEntry[iRow][0] = kRow.x;
    m_pEntry[iRow][1] = kRow.y;
    m_pEntry[iRow][2] = kRow.z;
}

NiPoint3 NiMatrix3::GetCol(int iCol) const
{
    return NiPoint3(m_pEntry[0][iCol], m_pEntry[1][iCol], m_pEntry[2][iCol]);
}

void NiMatrix3::SetCol(int iCol, const NiPoint3& kCol)
{
    m_pEntry[0][iCol] = kCol.x;
    m_pEntry[1][iCol] = kCol.y;
    m_pEntry[2][iCol] = kCol.z;
}

void NiMatrix3::MakeZero()
{
    *this = ZERO;
}

void NiMatrix3::MakeIdentity()
{
    *this = IDENTITY;
}

// A quarter turn gives c = 0 and s = 1 (rounding apart), so MultiplyVector takes (0, 1, 0) to (0,
// 0, -1).
void NiMatrix3::MakeXRotation(float fAngle)
{
    float c = std::cos(fAngle);
    float s = std::sin(fAngle);
    *this = NiMatrix3(1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c);
}

void NiMatrix3::MakeYRotation(float fAngle)
{
    float c = std::cos(fAngle);
    float s = std::sin(fAngle);
    *this = NiMatrix3(c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c);
}

void NiMatrix3::MakeZRotation(float fAngle)
{
    float c = std::cos(fAngle);
    float s = std::sin(fAngle);
    *this = NiMatrix3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

// The axis must have unit length, as nothing here normalises it; otherwise the result is not a
// rotation. For a quarter turn about (0, 0, 1), c = 0, s = 1 and t = 1, which gives the rows (0,
// 1, 0), (-1, 0, 0), (0, 0, 1), the same as MakeZRotation.
void NiMatrix3::MakeRotation(float fAngle, float x, float y, float z)
{
    float c = std::cos(fAngle);
    float s = std::sin(fAngle);
    float t = 1.0f - c;
    m_pEntry[0][0] = c + t * x * x;
    m_pEntry[0][1] = t * x * y + z * s;
    m_pEntry[0][2] = t * x * z - y * s;
    m_pEntry[1][0] = t * x * y - z * s;
    m_pEntry[1][1] = c + t * y * y;
    m_pEntry[1][2] = t * y * z + x * s;
    m_pEntry[2][0] = t * x * z + y * s;
    m_pEntry[2][1] = t * y * z - x * s;
    m_pEntry[2][2] = c + t * z * z;
}

namespace {

enum class NiMatrixAxis
{
    X,
    Y,
    Z
};

NiMatrix3 NiMatrixAxisRotation(NiMatrixAxis eAxis, float fAngle)
{
    NiMatrix3 kRotation;
    if (eAxis == NiMatrixAxis::X)
        kRotation.MakeXRotation(fAngle);
    else if (eAxis == NiMatrixAxis::Y)
        kRotation.MakeYRotation(fAngle);
    else
        kRotation.MakeZRotation(fAngle);
    return kRotation;
}

// Multiplies from left to right, so with MultiplyVector the third rotation acts on the vector
// first and the first one last.
NiMatrix3 NiMatrixEulerProduct(NiMatrixAxis eFirst, float fFirst, NiMatrixAxis eSecond, float fSecond,
                               NiMatrixAxis eThird, float fThird)
{
    return NiMatrixAxisRotation(eFirst, fFirst) * NiMatrixAxisRotation(eSecond, fSecond) *
           NiMatrixAxisRotation(eThird, fThird);
}

} // namespace

void NiMatrix3::FromEulerAnglesXYZ(float fXAngle, float fYAngle, float fZAngle)
{
    *this = NiMatrixEulerProduct(NiMatrixAxis::X, fXAngle, NiMatrixAxis::Y, fYAngle, NiMatrixAxis::Z, fZAngle);
}

void NiMatrix3::FromEulerAnglesXZY(float fXAngle, float fZAngle, float fYAngle)
{
    *this = NiMatrixEulerProduct(NiMatrixAxis::X, fXAngle, NiMatrixAxis::Z, fZAngle, NiMatrixAxis::Y, fYAngle);
}

void NiMatrix3::FromEulerAnglesYXZ(float fYAngle, float fXAngle, float fZAngle)
{
    *this = NiMatrixEulerProduct(NiMatrixAxis::Y, fYAngle, NiMatrixAxis::X, fXAngle, NiMatrixAxis::Z, fZAngle);
}

void NiMatrix3::FromEulerAnglesYZX(float fYAngle, float fZAngle, float fXAngle)
{
    *this = NiMatrixEulerProduct(NiMatrixAxis::Y, fYAngle, NiMatrixAxis::Z, fZAngle, NiMatrixAxis::X, fXAngle);
}

void NiMatrix3::FromEulerAnglesZXY(float fZAngle, float fXAngle, float fYAngle)
{
    *this = NiMatrixEulerProduct(NiMatrixAxis::Z, fZAngle, NiMatrixAxis::X, fXAngle, NiMatrixAxis::Y, fYAngle);
}

// As in the other Euler builders, the parameters follow the order of the name. All are floats, so
// the compiler cannot catch angles passed in a different order.
void NiMatrix3::FromEulerAnglesZYX(float fZAngle, float fYAngle, float fXAngle)
{
    *this = NiMatrixEulerProduct(NiMatrixAxis::Z, fZAngle, NiMatrixAxis::Y, fYAngle, NiMatrixAxis::X, fXAngle);
}

NiMatrix3 NiMatrix3::operator+(const NiMatrix3& kOther) const
{
    NiMatrix3 kSum;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kSum.m_pEntry[r][c] = m_pEntry[r][c] + kOther.m_pEntry[r][c];
    return kSum;
}

NiMatrix3 NiMatrix3::operator-(const NiMatrix3& kOther) const
{
    NiMatrix3 kDifference;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kDifference.m_pEntry[r][c] = m_pEntry[r][c] - kOther.m_pEntry[r][c];
    return kDifference;
}

// The product is built in a separate matrix, so a = a * b works although a is read throughout.
NiMatrix3 NiMatrix3::operator*(const NiMatrix3& kOther) const
{
    NiMatrix3 kProduct;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kProduct.m_pEntry[r][c] = m_pEntry[r][0] * kOther.m_pEntry[0][c] + m_pEntry[r][1] * kOther.m_pEntry[1][c] +
                                      m_pEntry[r][2] * kOther.m_pEntry[2][c];
    return kProduct;
}

NiMatrix3 NiMatrix3::operator*(float fScale) const
{
    NiMatrix3 kScaled;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kScaled.m_pEntry[r][c] = m_pEntry[r][c] * fScale;
    return kScaled;
}

NiPoint3 NiMatrix3::MultiplyVector(const NiPoint3& kVector) const
{
    return NiPoint3(m_pEntry[0][0] * kVector.x + m_pEntry[0][1] * kVector.y + m_pEntry[0][2] * kVector.z,
                    m_pEntry[1][0] * kVector.x + m_pEntry[1][1] * kVector.y + m_pEntry[1][2] * kVector.z,
                    m_pEntry[2][0] * kVector.x + m_pEntry[2][1] * kVector.y + m_pEntry[2][2] * kVector.z);
}

// Exact comparison with no tolerance: 0 and -0 are equal, and a matrix holding a NaN is unequal
// even to itself.
bool NiMatrix3::operator==(const NiMatrix3& kOther) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_pEntry[r][c] != kOther.m_pEntry[r][c])
                return false;
    return true;
}

// Entry (r, c) is column r of this matrix dotted with column c of kOther, which avoids building
// the transpose. For a rotation R, R.TransposeTimes(R) is the identity up to rounding.
NiMatrix3 NiMatrix3::TransposeTimes(const NiMatrix3& kOther) const
{
    NiMatrix3 kProduct;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kProduct.m_pEntry[r][c] = m_pEntry[0][r] * kOther.m_pEntry[0][c] + m_pEntry[1][r] * kOther.m_pEntry[1][c] +
                                      m_pEntry[2][r] * kOther.m_pEntry[2][c];
    return kProduct;
}

NiMatrix3 NiMatrix3::Transpose() const
{
    NiMatrix3 kTransposed;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            kTransposed.m_pEntry[r][c] = m_pEntry[c][r];
    return kTransposed;
}

float NiMatrix3::Determinant() const
{
    const float(*m)[3] = m_pEntry;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// kInverse may be this same matrix: it is written only after the adjugate and the determinant have
// been taken from the entries.
bool NiMatrix3::Inverse(NiMatrix3& kInverse) const
{
    const float(*m)[3] = m_pEntry;
    // The adjugate: cofactors, transposed.
    NiMatrix3 kAdjugate(m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2],
                        m[0][1] * m[1][2] - m[0][2] * m[1][1], m[1][2] * m[2][0] - m[1][0] * m[2][2],
                        m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][2] * m[1][0] - m[0][0] * m[1][2],
                        m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
                        m[0][0] * m[1][1] - m[0][1] * m[1][0]);
    // Expands along the first row. The first column of the adjugate already holds the cofactors
    // needed, so Determinant() is not called.
    float fDet =
        m[0][0] * kAdjugate.m_pEntry[0][0] + m[0][1] * kAdjugate.m_pEntry[1][0] + m[0][2] * kAdjugate.m_pEntry[2][0];
    // Written as a negated >= so that a NaN determinant also counts as singular.
    if (!(std::fabs(fDet) >= FLT_MIN)) {
        kInverse = ZERO;
        return false;
    }
    kInverse = kAdjugate * (1.0f / fDet);
    return true;
}

NiMatrix3 NiMatrix3::Inverse() const
{
    NiMatrix3 kInverse;
    // The result can be ignored because the other overload stores the zero matrix on failure.
    Inverse(kInverse);
    return kInverse;
}

namespace {

// Householder reduction of the symmetric matrix held in v to tridiagonal form: on return
// d holds the diagonal, e the sub-diagonal in e[1], e[2] (e[0] = 0) and v the orthogonal
// transformation.
void NiEigenTridiagonalize(double v[3][3], double d[3], double e[3])
{
    const int n = 3;
    for (int j = 0; j < n; ++j)
        d[j] = v[n - 1][j];

    // Each pass clears the entries of row i left of the sub-diagonal, last row first. On entry
    // d[0..i-1] holds that row's part left of the diagonal. Only the lower triangle of the input
    // is ever read.
    for (int i = n - 1; i > 0; --i) {
        double fScale = 0.0;
        double h = 0.0;
        for (int k = 0; k < i; ++k)
            fScale += std::fabs(d[k]);
        // The row part is already zero, so no reflection is needed. h stays 0, which tells the
        // accumulation below to skip this step.
        if (fScale == 0.0) {
            e[i] = d[i - 1];
            for (int j = 0; j < i; ++j) {
                d[j] = v[i - 1][j];
                v[i][j] = 0.0;
                v[j][i] = 0.0;
            }
        } else {
            // Dividing by the sum of magnitudes keeps the squares from overflowing or
            // underflowing. For a row part (3, 4), fScale = 7, h = 25/49 and g = -5/7, so e[i] =
            // -5: the length of the row part, with its sign flipped.
            for (int k = 0; k < i; ++k) {
                d[k] /= fScale;
                h += d[k] * d[k];
            }
            double f = d[i - 1];
            double g = std::sqrt(h);
            // g takes the sign opposite to f, so that f - g below adds magnitudes and does not
            // cancel.
            if (f > 0.0)
                g = -g;
            e[i] = fScale * g;
            // d becomes the reflection vector u, and h half its squared length. In the example u =
            // (3/7, 9/7) and h = 45/49.
            h -= f * g;
            d[i - 1] = f - g;
            for (int j = 0; j < i; ++j)
                e[j] = 0.0;
            for (int j = 0; j < i; ++j) {
                f = d[j];
                // Keeps u in column i, above the diagonal, where the accumulation step finds it.
                v[j][i] = f;
                g = e[j] + v[j][j] * f;
                // Forms the matrix times u in e. Each entry below the diagonal is used twice, once
                // for itself and once for its mirror image, since the upper triangle is not kept
                // up to date.
                for (int k = j + 1; k <= i - 1; ++k) {
                    g += v[k][j] * d[k];
                    e[k] += v[k][j] * f;
                }
                e[j] = g;
            }
            f = 0.0;
            for (int j = 0; j < i; ++j) {
                e[j] /= h;
                f += e[j] * d[j];
            }
            // Turns e into the vector q for which the two-sided reflection is simply A - u q^T - q
            // u^T, so the loop below needs to update only the lower triangle.
            double hh = f / (h + h);
            for (int j = 0; j < i; ++j)
                e[j] -= hh * d[j];
            for (int j = 0; j < i; ++j) {
                f = d[j];
                g = e[j];
                for (int k = j; k <= i - 1; ++k)
                    v[k][j] -= (f * e[k] + g * d[k]);
                d[j] = v[i - 1][j];
                v[i][j] = 0.0;
            }
        }
        // d[i] carries h to the accumulation; the true diagonal stays in v until then.
        d[i] = h;
    }

    // Accumulate the transformations.
    for (int i = 0; i < n - 1; ++i) {
        // Parks the diagonal entry in the last row before v[i][i] is overwritten with 1; the loop
        // at the end collects these into d.
        v[n - 1][i] = v[i][i];
        v[i][i] = 1.0;
        double h = d[i + 1];
        if (h != 0.0) {
            for (int k = 0; k <= i; ++k)
                d[k] = v[k][i + 1] / h;
            for (int j = 0; j <= i; ++j) {
                double g = 0.0;
                for (int k = 0; k <= i; ++k)
                    g += v[k][i + 1] * v[k][j];
                for (int k = 0; k <= i; ++k)
                    v[k][j] -= g * d[k];
            }
        }
        for (int k = 0; k <= i; ++k)
            v[k][i + 1] = 0.0;
    }
    for (int j = 0; j < n; ++j) {
        d[j] = v[n - 1][j];
        v[n - 1][j] = 0.0;
    }
    v[n - 1][n - 1] = 1.0;
    e[0] = 0.0;
}

// QL iteration with implicit shifts on the tridiagonal matrix (d, e): on return d holds
// the eigenvalues and the columns of v the eigenvectors.
void NiEigenQLIterate(double v[3][3], double d[3], double e[3])
{
    const int n = 3;
    // Enough for any finite input (two or three sweeps per value are usual); the cap keeps
    // a NaN input from looping.
    const int iMaxSweeps = 64;
    const double fEpsilon = DBL_EPSILON;

    // Moves the sub-diagonal down one index, so that e[i] now couples d[i] with d[i + 1].
    for (int i = 1; i < n; ++i)
        e[i - 1] = e[i];
    e[n - 1] = 0.0;

    double f = 0.0;
    double fNorm = 0.0;
    for (int l = 0; l < n; ++l) {
        // The largest size seen so far sets the scale below which an off-diagonal entry counts as
        // zero.
        fNorm = std::fmax(fNorm, std::fabs(d[l]) + std::fabs(e[l]));
        int m = l;
        // Finds the end of the coupled block that starts at l. If m equals l, d[l] is already an
        // eigenvalue apart from the shift. The bound on m ends the search even for a NaN.
        while (m < n - 1 && !(std::fabs(e[m]) <= fEpsilon * fNorm))
            ++m;

        if (m > l) {
            for (int iSweep = 0; iSweep < iMaxSweeps; ++iSweep) {
                // Takes as the shift h an eigenvalue of the 2 x 2 block at l and subtracts it from
                // the diagonal to speed convergence. With d = (2, 2, 5) and e[0] = 1, p = 0 and r
                // = 1, so h = 1 and d becomes (1, 1, 4).
                double g = d[l];
                double p = (d[l + 1] - g) / (2.0 * e[l]);
                double r = std::hypot(p, 1.0);
                // Giving r the sign of p keeps p + r away from zero.
                if (p < 0.0)
                    r = -r;
                d[l] = e[l] / (p + r);
                d[l + 1] = e[l] * (p + r);
                double dl1 = d[l + 1];
                double h = g - d[l];
                for (int i = l + 2; i < n; ++i)
                    d[i] -= h;
                // f sums the shifts over all values of l and is never reset, because the later
                // diagonal entries have had them subtracted too.
                f += h;

                p = d[m];
                double c = 1.0;
                double c2 = c;
                double c3 = c;
                double el1 = e[l + 1];
                double s = 0.0;
                double s2 = 0.0;
                // Sweeps plane rotations from the bottom of the block up to l. In the example the
                // single rotation has c = s = 0.7071 and leaves d = (0, 2, 4) with e[0] = 0.
                for (int i = m - 1; i >= l; --i) {
                    c3 = c2;
                    c2 = c;
                    s2 = s;
                    g = c * e[i];
                    h = c * p;
                    r = std::hypot(p, e[i]);
                    e[i + 1] = s * r;
                    s = e[i] / r;
                    c = p / r;
                    p = c * d[i] - s * g;
                    d[i + 1] = h + s * (c * g + s * d[i]);
                    // Applies the same rotation to columns i and i + 1 of v, which keeps each
                    // column paired with its entry of d.
                    for (int k = 0; k < n; ++k) {
                        h = v[k][i + 1];
                        v[k][i + 1] = s * v[k][i] + c * h;
                        v[k][i] = c * v[k][i] - s * h;
                    }
                }
                p = -s * s2 * c3 * el1 * e[l] / dl1;
                e[l] = s * p;
                d[l] = c * p;
                // Negated so that a NaN also leaves the loop.
                if (!(std::fabs(e[l]) > fEpsilon * fNorm))
                    break;
            }
        }
        // Puts the shifts back: with f = 1 the example ends with the eigenvalues 1, 3 and 5.
        d[l] += f;
        e[l] = 0.0;
    }
}

} // namespace

// The matrix must be symmetric: the entries above the diagonal are ignored, and the lower ones are
// taken for both halves. With E the matrix returned in kEigenvectors, E x M x transpose(E) is
// diagonal, with kEigenvalues on the diagonal.
void NiMatrix3::EigenSolveSymmetric(NiPoint3& kEigenvalues, NiMatrix3& kEigenvectors) const
{
    // A working copy in double, which both stages overwrite; it also lets kEigenvectors be this
    // same matrix.
    double v[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            v[r][c] = m_pEntry[r][c];
    double d[3];
    double e[3];
    NiEigenTridiagonalize(v, d, e);
    NiEigenQLIterate(v, d, e);

    kEigenvalues = NiPoint3(static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2]));
    for (int i = 0; i < 3; ++i) {
        // Eigenvectors are the columns of v but become rows here. Normalising again removes the
        // length error from narrowing to float.
        NiPoint3 kVector(static_cast<float>(v[0][i]), static_cast<float>(v[1][i]), static_cast<float>(v[2][i]));
        kVector.Normalize();
        kEigenvectors.SetRow(i, kVector);
    }
    NiPoint3 kRow0 = kEigenvectors.GetRow(0);
    NiPoint3 kRow1 = kEigenvectors.GetRow(1);
    NiPoint3 kRow2 = kEigenvectors.GetRow(2);
    // The triple product is the determinant of the rows, negative for a mirrored basis. A negated
    // eigenvector still belongs to the same eigenvalue, so kEigenvalues needs no change.
    if (kRow0.Cross(kRow1).Dot(kRow2) < 0.0f)
        kEigenvectors.SetRow(2, -kRow2);
}

// Equals transpose(kMatrix) x kVector, so for a rotation it undoes kMatrix * kVector.
NiPoint3 operator*(const NiPoint3& kVector, const NiMatrix3& kMatrix)
{
    return NiPoint3::MultiplyTransposed(kMatrix, kVector);
}
