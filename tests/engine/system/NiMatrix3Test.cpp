#include "engine/system/NiMatrix3.h"

#include "engine/system/NiMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A double-precision 3 x 3 matrix for the expected values, built from the definitions.
struct Matrix3TestRef
{
    double m[3][3];
};

Matrix3TestRef Matrix3TestProduct(const Matrix3TestRef& kA, const Matrix3TestRef& kB)
{
    Matrix3TestRef kP{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                kP.m[r][c] += kA.m[r][k] * kB.m[k][c];
    return kP;
}

// The single-axis rotations by their rows.
Matrix3TestRef Matrix3TestRx(double t)
{
    return {{{1, 0, 0}, {0, std::cos(t), std::sin(t)}, {0, -std::sin(t), std::cos(t)}}};
}

Matrix3TestRef Matrix3TestRy(double t)
{
    return {{{std::cos(t), 0, -std::sin(t)}, {0, 1, 0}, {std::sin(t), 0, std::cos(t)}}};
}

Matrix3TestRef Matrix3TestRz(double t)
{
    return {{{std::cos(t), std::sin(t), 0}, {-std::sin(t), std::cos(t), 0}, {0, 0, 1}}};
}

void Matrix3TestExpectNear(const NiMatrix3& kActual, const Matrix3TestRef& kExpected, double fTolerance)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(kActual.m_pEntry[r][c], kExpected.m[r][c], fTolerance) << "entry " << r << "," << c;
}

void Matrix3TestExpectNear(const NiMatrix3& kActual, const NiMatrix3& kExpected, float fTolerance)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(kActual.m_pEntry[r][c], kExpected.m_pEntry[r][c], fTolerance) << "entry " << r << "," << c;
}

TEST(NiMatrix3Test, SingleAxisRotationsHaveTheEngineRows)
{
    const float fAngle = NI_PI / 6.0f;
    const float fC = std::sqrt(3.0f) / 2.0f;
    const float fS = 0.5f;
    NiMatrix3 kRotation;
    kRotation.MakeZRotation(fAngle);
    Matrix3TestExpectNear(kRotation, NiMatrix3(fC, fS, 0, -fS, fC, 0, 0, 0, 1), 1e-6f);
    kRotation.MakeXRotation(fAngle);
    Matrix3TestExpectNear(kRotation, NiMatrix3(1, 0, 0, 0, fC, fS, 0, -fS, fC), 1e-6f);
    kRotation.MakeYRotation(fAngle);
    Matrix3TestExpectNear(kRotation, NiMatrix3(fC, 0, -fS, 0, 1, 0, fS, 0, fC), 1e-6f);
    // Turning the x axis by +30 degrees about z this way goes towards -y.
    kRotation.MakeZRotation(fAngle);
    NiPoint3 kTurned = kRotation * NiPoint3::UNIT_X;
    EXPECT_NEAR(kTurned.y, -0.5f, 1e-6f);
}

TEST(NiMatrix3Test, MakeRotationAboutAnAxis)
{
    struct Case
    {
        float fAngle;
        NiPoint3 kAxis;
    };
    const Case akCases[] = {
        // About the coordinate axes it matches the single-axis forms.
        {0.7f, NiPoint3::UNIT_X},
        {-1.2f, NiPoint3::UNIT_Y},
        {2.5f, NiPoint3::UNIT_Z},
        // A general unit axis.
        {1.0f, NiPoint3(1.0f, 2.0f, 2.0f) * (1.0f / 3.0f)},
        // Half a turn.
        {NI_PI, NiPoint3(0.0f, 0.6f, -0.8f)},
        // No turn is the identity whatever the axis.
        {0.0f, NiPoint3(0.6f, 0.0f, 0.8f)},
    };
    for (const Case& kCase : akCases) {
        NiMatrix3 kRotation;
        kRotation.MakeRotation(kCase.fAngle, kCase.kAxis);
        // Rodrigues' form of the turn by -angle (the engine's sense) applied to each basis
        // vector gives the columns.
        double k[3] = {kCase.kAxis.x, kCase.kAxis.y, kCase.kAxis.z};
        double c = std::cos(-static_cast<double>(kCase.fAngle));
        double s = std::sin(-static_cast<double>(kCase.fAngle));
        Matrix3TestRef kExpected{};
        for (int iCol = 0; iCol < 3; ++iCol) {
            double v[3] = {0, 0, 0};
            v[iCol] = 1;
            double kxv[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
            double kdv = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
            for (int r = 0; r < 3; ++r)
                kExpected.m[r][iCol] = v[r] * c + kxv[r] * s + k[r] * kdv * (1 - c);
        }
        Matrix3TestExpectNear(kRotation, kExpected, 1e-6);
    }
    NiMatrix3 kAxisForm;
    NiMatrix3 kSingle;
    kAxisForm.MakeRotation(0.7f, 1.0f, 0.0f, 0.0f);
    kSingle.MakeXRotation(0.7f);
    Matrix3TestExpectNear(kAxisForm, kSingle, 1e-7f);
}

TEST(NiMatrix3Test, EulerBuildersMultiplyInTheOrderOfTheirName)
{
    const float a = 0.3f;
    const float b = -1.1f;
    const float c = 2.2f;
    struct Case
    {
        const char* pcName;
        void (NiMatrix3::*pfnBuild)(float, float, float);
        Matrix3TestRef (*pfnFirst)(double);
        Matrix3TestRef (*pfnSecond)(double);
        Matrix3TestRef (*pfnThird)(double);
    };
    // Each form takes its angles in the order of its name: XZY(a, b, c) = Rx(a) Rz(b) Ry(c).
    const Case akCases[] = {
        {"XYZ", &NiMatrix3::FromEulerAnglesXYZ, Matrix3TestRx, Matrix3TestRy, Matrix3TestRz},
        {"XZY", &NiMatrix3::FromEulerAnglesXZY, Matrix3TestRx, Matrix3TestRz, Matrix3TestRy},
        {"YXZ", &NiMatrix3::FromEulerAnglesYXZ, Matrix3TestRy, Matrix3TestRx, Matrix3TestRz},
        {"YZX", &NiMatrix3::FromEulerAnglesYZX, Matrix3TestRy, Matrix3TestRz, Matrix3TestRx},
        {"ZXY", &NiMatrix3::FromEulerAnglesZXY, Matrix3TestRz, Matrix3TestRx, Matrix3TestRy},
        {"ZYX", &NiMatrix3::FromEulerAnglesZYX, Matrix3TestRz, Matrix3TestRy, Matrix3TestRx},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        NiMatrix3 kBuilt;
        (kBuilt.*kCase.pfnBuild)(a, b, c);
        Matrix3TestRef kExpected =
            Matrix3TestProduct(Matrix3TestProduct(kCase.pfnFirst(a), kCase.pfnSecond(b)), kCase.pfnThird(c));
        Matrix3TestExpectNear(kBuilt, kExpected, 1e-6);
    }
}

TEST(NiMatrix3Test, ProductsAndTransposes)
{
    NiMatrix3 kA(1, 2, 3, 4, 5, 6, 7, 8, 10);
    NiMatrix3 kB(1, 0, 2, 0, 1, 0, 3, 0, 1);
    // A B, worked by hand.
    EXPECT_EQ(kA * kB, NiMatrix3(10, 2, 5, 22, 5, 14, 37, 8, 24));
    // transpose(A) B.
    EXPECT_EQ(kA.TransposeTimes(kB), NiMatrix3(22, 4, 9, 26, 5, 12, 33, 6, 16));
    EXPECT_EQ(kA.Transpose(), NiMatrix3(1, 4, 7, 2, 5, 8, 3, 6, 10));
    EXPECT_EQ(kA * 2.0f, NiMatrix3(2, 4, 6, 8, 10, 12, 14, 16, 20));
    // The column constructor puts its vectors into columns.
    NiMatrix3 kColumns(NiPoint3(1, 4, 7), NiPoint3(2, 5, 8), NiPoint3(3, 6, 10));
    EXPECT_EQ(kColumns, kA);
    EXPECT_EQ(kA.GetRow(1), NiPoint3(4, 5, 6));
    EXPECT_EQ(kA.GetCol(1), NiPoint3(2, 5, 8));
    EXPECT_EQ(NiMatrix3(), NiMatrix3::ZERO);
}

TEST(NiMatrix3Test, InverseAndTheSingularCase)
{
    struct Case
    {
        NiMatrix3 kMatrix;
        bool bInvertible;
        NiMatrix3 kInverse;
    };
    const Case akCases[] = {
        // A general matrix of determinant 1 with an integer inverse.
        {NiMatrix3(1, 2, 3, 0, 1, 4, 5, 6, 0), true, NiMatrix3(-24, 18, 5, 20, -15, -4, -5, 4, 1)},
        // A rotation: its inverse is its transpose.
        {NiMatrix3(0, 1, 0, -1, 0, 0, 0, 0, 1), true, NiMatrix3(0, -1, 0, 1, 0, 0, 0, 0, 1)},
        // A small but regular scale (determinant 1e-12) still inverts.
        {NiMatrix3(1e-4f, 0, 0, 0, 1e-4f, 0, 0, 0, 1e-4f), true, NiMatrix3(1e4f, 0, 0, 0, 1e4f, 0, 0, 0, 1e4f)},
        // Dependent rows: singular, the zero matrix.
        {NiMatrix3(1, 2, 3, 2, 4, 6, 1, 1, 1), false, NiMatrix3::ZERO},
        // The zero matrix itself.
        {NiMatrix3::ZERO, false, NiMatrix3::ZERO},
        // A determinant too small for its reciprocal (1e-39) counts as singular.
        {NiMatrix3(1e-13f, 0, 0, 0, 1e-13f, 0, 0, 0, 1e-13f), false, NiMatrix3::ZERO},
    };
    for (const Case& kCase : akCases) {
        NiMatrix3 kInverse(9, 9, 9, 9, 9, 9, 9, 9, 9);
        EXPECT_EQ(kCase.kMatrix.Inverse(kInverse), kCase.bInvertible);
        float fScale = std::fabs(kCase.kInverse.m_pEntry[0][0]) + 1.0f;
        Matrix3TestExpectNear(kInverse, kCase.kInverse, 1e-5f * fScale);
        Matrix3TestExpectNear(kCase.kMatrix.Inverse(), kCase.kInverse, 1e-5f * fScale);
        if (kCase.bInvertible)
            Matrix3TestExpectNear(kCase.kMatrix * kInverse, NiMatrix3::IDENTITY, 1e-4f);
    }
}

// A symmetric matrix with known eigenvalues: Q^T diag(l) Q for a rotation Q.
struct Matrix3TestEigenCase
{
    const char* pcName;
    double afValues[3];
    double afAngles[3];
};

TEST(NiMatrix3Test, EigenSolveSymmetricGivesARightHandedEigenbasis)
{
    const Matrix3TestEigenCase akCases[] = {
        // Already diagonal: the eigenvectors are the axes.
        {"diagonal", {3, 1, 2}, {0, 0, 0}},
        // Distinct values in a turned frame, one negative.
        {"distinct", {5, 2, -1}, {0.3, 0.7, -0.4}},
        // Two equal values: any basis of their plane will do.
        {"double", {2, 2, 7}, {1.1, -0.2, 0.5}},
        // All equal: every vector is an eigenvector.
        {"triple", {4, 4, 4}, {0.4, 0.4, 0.4}},
        // The zero matrix.
        {"zero", {0, 0, 0}, {0, 0, 0}},
        // Rank one, as a covariance of points on a line gives it.
        {"rank one", {0, 0, 9}, {2.0, -0.9, 0.3}},
        // Widely spread values.
        {"spread", {1000, 10, 0.1}, {-0.6, 1.3, 2.9}},
        // A half turn about z (a frame with a negative trace).
        {"half turn", {1, 2, 3}, {0, 0, 3.14159265358979}},
    };
    for (const Matrix3TestEigenCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        Matrix3TestRef kQ =
            Matrix3TestProduct(Matrix3TestProduct(Matrix3TestRx(kCase.afAngles[0]), Matrix3TestRy(kCase.afAngles[1])),
                               Matrix3TestRz(kCase.afAngles[2]));
        Matrix3TestRef kDiagonal{{{kCase.afValues[0], 0, 0}, {0, kCase.afValues[1], 0}, {0, 0, kCase.afValues[2]}}};
        Matrix3TestRef kQt{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                kQt.m[r][c] = kQ.m[c][r];
        Matrix3TestRef kA = Matrix3TestProduct(Matrix3TestProduct(kQt, kDiagonal), kQ);
        NiMatrix3 kMatrix;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                kMatrix.m_pEntry[r][c] = static_cast<float>(0.5 * (kA.m[r][c] + kA.m[c][r]));

        NiPoint3 kValues;
        NiMatrix3 kVectors;
        kMatrix.EigenSolveSymmetric(kValues, kVectors);

        double fScale = 1.0;
        for (double fValue : kCase.afValues)
            fScale = std::max(fScale, std::fabs(fValue));
        const double fTolerance = 2e-6 * fScale;

        double afExpected[3] = {kCase.afValues[0], kCase.afValues[1], kCase.afValues[2]};
        double afFound[3] = {kValues.x, kValues.y, kValues.z};
        std::sort(afExpected, afExpected + 3);
        std::sort(afFound, afFound + 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(afFound[i], afExpected[i], fTolerance);

        for (int i = 0; i < 3; ++i) {
            NiPoint3 kVector = kVectors.GetRow(i);
            EXPECT_NEAR(kVector.Length(), 1.0f, 1e-6f);
            // A v = lambda v.
            NiPoint3 kImage = kMatrix * kVector;
            NiPoint3 kScaled = kVector * kValues[i];
            EXPECT_NEAR(kImage.x, kScaled.x, fTolerance);
            EXPECT_NEAR(kImage.y, kScaled.y, fTolerance);
            EXPECT_NEAR(kImage.z, kScaled.z, fTolerance);
            for (int j = i + 1; j < 3; ++j)
                EXPECT_NEAR(kVector.Dot(kVectors.GetRow(j)), 0.0f, 1e-6f);
        }
        // Right-handed: row 0 x row 1 = row 2, determinant +1.
        EXPECT_NEAR(kVectors.Determinant(), 1.0f, 1e-5f);
    }
}

} // namespace
