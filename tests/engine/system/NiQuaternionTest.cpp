#include "engine/system/NiQuaternion.h"

#include "engine/system/NiMath.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Double-precision quaternions for the expected values, written from the definitions.
struct QuatTestRef
{
    double w, x, y, z;
};

QuatTestRef QuatTestRefOf(const NiQuaternion& kQ)
{
    return {kQ.w, kQ.x, kQ.y, kQ.z};
}

QuatTestRef QuatTestAdd(const QuatTestRef& p, const QuatTestRef& q)
{
    return {p.w + q.w, p.x + q.x, p.y + q.y, p.z + q.z};
}

QuatTestRef QuatTestScale(double s, const QuatTestRef& q)
{
    return {s * q.w, s * q.x, s * q.y, s * q.z};
}

double QuatTestDot(const QuatTestRef& p, const QuatTestRef& q)
{
    return p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
}

// The Hamilton product: (pw qw - pv.qv, pw qv + qw pv + pv x qv).
QuatTestRef QuatTestMul(const QuatTestRef& p, const QuatTestRef& q)
{
    return {p.w * q.w - (p.x * q.x + p.y * q.y + p.z * q.z), p.w * q.x + q.w * p.x + (p.y * q.z - p.z * q.y),
            p.w * q.y + q.w * p.y + (p.z * q.x - p.x * q.z), p.w * q.z + q.w * p.z + (p.x * q.y - p.y * q.x)};
}

QuatTestRef QuatTestConj(const QuatTestRef& q)
{
    return {q.w, -q.x, -q.y, -q.z};
}

QuatTestRef QuatTestExp(const QuatTestRef& q)
{
    double fAngle = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    double fFactor = std::fabs(std::sin(fAngle)) < 0.001 ? 1.0 : std::sin(fAngle) / fAngle;
    return {std::cos(fAngle), fFactor * q.x, fFactor * q.y, fFactor * q.z};
}

QuatTestRef QuatTestLog(const QuatTestRef& q)
{
    double fAngle = q.w >= 1 ? 0.0 : (q.w <= -1 ? M_PI : std::acos(q.w));
    double fFactor = std::fabs(std::sin(fAngle)) < 0.001 ? 1.0 : fAngle / std::sin(fAngle);
    return {0.0, fFactor * q.x, fFactor * q.y, fFactor * q.z};
}

// The fast normalisation, step by step as defined.
QuatTestRef QuatTestFastNormalize(const QuatTestRef& q)
{
    const double m0 = 0.959066;
    const double c0 = 1.000311017 / std::sqrt(m0);
    const double c1 = -0.5 * 1.000311017 / (m0 * std::sqrt(m0));
    double m = QuatTestDot(q, q);
    double s = c0 + c1 * (m - m0);
    if (m <= 0.915212)
        s = s * (c0 + c1 * (m * s * s - m0));
    if (m <= 0.6521197)
        s = s * (c0 + c1 * (m * s * s - m0));
    return QuatTestScale(s, q);
}

QuatTestRef QuatTestFastSlerp(double t, const QuatTestRef& p, const QuatTestRef& q)
{
    double k = std::pow(1 - 0.8227969 * QuatTestDot(p, q), 2) * 0.5854922;
    double tb;
    if (t <= 0.5)
        tb = t * (1 + k * (t * (2 * t - 3) + 1));
    else
        tb = 1 - (1 - t) * (1 + k * ((1 - t) * (2 * (1 - t) - 3) + 1));
    return QuatTestFastNormalize(QuatTestAdd(p, QuatTestScale(tb, QuatTestAdd(q, QuatTestScale(-1, p)))));
}

// The textbook slerp by angles.
QuatTestRef QuatTestTrigSlerp(double t, const QuatTestRef& p, const QuatTestRef& q)
{
    double fAngle = std::acos(std::fmin(1.0, QuatTestDot(p, q)));
    if (fAngle < 1e-9)
        return p;
    double a = std::sin((1 - t) * fAngle) / std::sin(fAngle);
    double b = std::sin(t * fAngle) / std::sin(fAngle);
    return QuatTestAdd(QuatTestScale(a, p), QuatTestScale(b, q));
}

NiQuaternion QuatTestAxisAngle(double fAngle, double x, double y, double z)
{
    double fLength = std::sqrt(x * x + y * y + z * z);
    double s = std::sin(fAngle / 2) / fLength;
    return NiQuaternion(static_cast<float>(std::cos(fAngle / 2)), static_cast<float>(s * x), static_cast<float>(s * y),
                        static_cast<float>(s * z));
}

void QuatTestExpectNear(const NiQuaternion& kActual, const QuatTestRef& kExpected, double fTolerance)
{
    EXPECT_NEAR(kActual.w, kExpected.w, fTolerance);
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

// Equal as rotations: q and -q are the same turn.
void QuatTestExpectSameRotation(const NiQuaternion& kActual, const NiQuaternion& kExpected, double fTolerance)
{
    QuatTestRef kRef = QuatTestRefOf(kExpected);
    if (QuatTestDot(QuatTestRefOf(kActual), kRef) < 0)
        kRef = QuatTestScale(-1, kRef);
    QuatTestExpectNear(kActual, kRef, fTolerance);
}

TEST(NiQuaternionTest, ArithmeticInWxyzOrder)
{
    NiQuaternion kP(1, 2, 3, 4);
    NiQuaternion kQ(5, 6, 7, 8);
    // (1 + 2i + 3j + 4k)(5 + 6i + 7j + 8k), worked by hand.
    EXPECT_EQ(kP * kQ, NiQuaternion(-60, 12, 30, 24));
    // The product does not commute: the cross part changes sign.
    EXPECT_EQ(kQ * kP, NiQuaternion(-60, 20, 14, 32));
    // i j = k, j i = -k, i i = -1.
    NiQuaternion kI(0, 1, 0, 0);
    NiQuaternion kJ(0, 0, 1, 0);
    EXPECT_EQ(kI * kJ, NiQuaternion(0, 0, 0, 1));
    EXPECT_EQ(kJ * kI, NiQuaternion(0, 0, 0, -1));
    EXPECT_EQ(kI * kI, NiQuaternion(-1, 0, 0, 0));
    EXPECT_EQ(NiQuaternion::IDENTITY * kQ, kQ);

    EXPECT_EQ(kP.Conjugate(), NiQuaternion(1, -2, -3, -4));
    EXPECT_EQ(-kP, NiQuaternion(-1, -2, -3, -4));
    EXPECT_FLOAT_EQ(NiQuaternion::Dot(kP, kQ), 70.0f);
    EXPECT_EQ(kP + kQ, NiQuaternion(6, 8, 10, 12));
    EXPECT_EQ(kQ - kP, NiQuaternion(4, 4, 4, 4));
    EXPECT_EQ(kP * 0.5f, NiQuaternion(0.5f, 1, 1.5f, 2));
    EXPECT_NE(kP, NiQuaternion(1, 2, 3, 4.5f));
    EXPECT_EQ(NiQuaternion(), NiQuaternion(0, 0, 0, 0));
    EXPECT_EQ(NiQuaternion::INVALID_QUATERNION.w, -FLT_MAX);
    EXPECT_EQ(NiQuaternion::INVALID_QUATERNION.z, -FLT_MAX);

    NiQuaternion kN(0, 3, 0, 4);
    kN.Normalize();
    QuatTestExpectNear(kN, {0, 0.6, 0, 0.8}, 1e-7);
}

TEST(NiQuaternionTest, ExpOfPureQuaternions)
{
    const NiQuaternion akCases[] = {
        // Zero: angle 0, |sin| below 0.001, so the factor is 1: the identity.
        NiQuaternion(0, 0, 0, 0),
        // A quarter-turn vector along x: (cos, sin) of pi/4.
        NiQuaternion(0, NI_PI / 4, 0, 0),
        // A general vector of length 0.5.
        NiQuaternion(0, 0.3f, 0.4f, 0),
        // Length 0.0005: the factor is taken as 1 (sin/angle would be 0.99999996).
        NiQuaternion(0, 0, 0.0005f, 0),
        // Length 0.002, just above the rule: the factor is sin(0.002)/0.002.
        NiQuaternion(0, 0, 0, 0.002f),
        // Length pi: sin is about -8.7e-8, so again factor 1 and the vector stays whole.
        NiQuaternion(0, 0, 0, NI_PI),
        // Length 2: past a quarter turn, w goes negative.
        NiQuaternion(0, -1.2f, 0, 1.6f),
    };
    for (const NiQuaternion& kCase : akCases) {
        SCOPED_TRACE(::testing::Message() << "(" << kCase.x << ", " << kCase.y << ", " << kCase.z << ")");
        QuatTestExpectNear(NiQuaternion::Exp(kCase), QuatTestExp(QuatTestRefOf(kCase)), 1e-6);
    }
    // Spot values written out: exp of (0, pi/4, 0, 0) and of a length-pi vector.
    QuatTestExpectNear(NiQuaternion::Exp(NiQuaternion(0, NI_PI / 4, 0, 0)), {M_SQRT1_2, M_SQRT1_2, 0, 0}, 1e-6);
    QuatTestExpectNear(NiQuaternion::Exp(NiQuaternion(0, 0, 0, NI_PI)), {-1, 0, 0, NI_PI}, 1e-6);
}

TEST(NiQuaternionTest, LogOfUnitQuaternions)
{
    const NiQuaternion akCases[] = {
        // The identity: angle 0, nothing to scale.
        NiQuaternion::IDENTITY,
        // A turn by 1 radian about (1, 2, 2)/3: the log is half the turn along the axis.
        QuatTestAxisAngle(1.0, 1, 2, 2),
        // w = 0: angle pi/2, factor pi/2.
        NiQuaternion(0, 1, 0, 0),
        // A tiny turn: |sin| below 0.001, factor 1.
        QuatTestAxisAngle(0.0008, 0, 1, 0),
        // A turn of nearly a full circle (w near -1).
        QuatTestAxisAngle(6.0, 0, 0, 1),
        // w above 1 (rounding): angle 0, factor 1, the vector as it is.
        NiQuaternion(1.5f, 0.3f, 0, 0),
        // w below -1: angle pi, |sin| below 0.001, factor 1.
        NiQuaternion(-1.5f, 0, 0.2f, 0),
    };
    for (const NiQuaternion& kCase : akCases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << kCase.w << ", " << kCase.x << ", " << kCase.y << ", " << kCase.z << ")");
        // acos of a float w near +-1 is only good to about 1e-4 relative.
        QuatTestExpectNear(NiQuaternion::Log(kCase), QuatTestLog(QuatTestRefOf(kCase)), 2e-5);
    }
    QuatTestExpectNear(NiQuaternion::Log(QuatTestAxisAngle(1.0, 1, 2, 2)), {0, 0.5 / 3, 1.0 / 3, 1.0 / 3}, 1e-6);
    QuatTestExpectNear(NiQuaternion::Log(NiQuaternion(-1.5f, 0, 0.2f, 0)), {0, 0, 0.2, 0}, 1e-7);

    // Exp undoes Log for unit quaternions away from the half-turn.
    const NiQuaternion kTurn = QuatTestAxisAngle(2.4, -1, 0.5, 2);
    QuatTestExpectNear(NiQuaternion::Exp(NiQuaternion::Log(kTurn)), QuatTestRefOf(kTurn), 1e-5);
}

TEST(NiQuaternionTest, FastNormalizeFollowsItsPolynomial)
{
    // The step's constants are stored as the float values of their defining expressions.
    volatile float fM0 = 0.959066f;
    EXPECT_EQ(NiQuaternion::FAST_NORMALIZE_M0, fM0);
    EXPECT_EQ(NiQuaternion::FAST_NORMALIZE_C0, 1.000311017f / std::sqrt(fM0));
    EXPECT_EQ(NiQuaternion::FAST_NORMALIZE_C1, -0.5f * 1.000311017f / (fM0 * std::sqrt(fM0)));
    // Squared lengths across the three branches: no refinement above 0.915212, one
    // refinement down to 0.6521197, two below.
    const double afSquaredLengths[] = {1.2, 1.0, 0.959066, 0.93, 0.915212, 0.8, 0.6521197, 0.5, 0.4, 0.3};
    for (double fSquared : afSquaredLengths) {
        SCOPED_TRACE(fSquared);
        // A fixed direction scaled to the squared length.
        double s = std::sqrt(fSquared / (0.25 + 0.09 + 0.36 + 0.16));
        NiQuaternion kQ(static_cast<float>(0.5 * s), static_cast<float>(-0.3 * s), static_cast<float>(0.6 * s),
                        static_cast<float>(0.4 * s));
        QuatTestRef kExpected = QuatTestFastNormalize(QuatTestRefOf(kQ));
        NiQuaternion kNormalized = kQ;
        kNormalized.FastNormalize();
        QuatTestExpectNear(kNormalized, kExpected, 2e-6);
        // Between squared lengths 0.4 and 1 the result is unit to within 5e-4 (the worst
        // lies just above each refinement limit).
        double fLength = std::sqrt(QuatTestDot(QuatTestRefOf(kNormalized), QuatTestRefOf(kNormalized)));
        if (fSquared >= 0.4 && fSquared <= 1.0) {
            EXPECT_NEAR(fLength, 1.0, 5e-4);
        }
    }
}

TEST(NiQuaternionTest, SlerpIsTheFastApproximation)
{
    struct Case
    {
        double fTurn; // the angle of the rotation from p to q, radians
        double fT;
    };
    const Case akCases[] = {
        // The ends: p and q up to the fast normalisation's 4e-4 at unit length.
        {1.0, 0.0},
        {1.0, 1.0},
        // The middle and the quarter points of a one-radian turn.
        {1.0, 0.5},
        {1.0, 0.25},
        {1.0, 0.75},
        // A quarter turn, on both sides of t = 0.5 (the mirrored branch).
        {NI_HALF_PI, 0.3},
        {NI_HALF_PI, 0.7},
        // A small turn.
        {0.05, 0.4},
    };
    const NiQuaternion kP = QuatTestAxisAngle(0.4, 1, 1, 0);
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(::testing::Message() << "turn " << kCase.fTurn << " t " << kCase.fT);
        const NiQuaternion kQ = QuatTestAxisAngle(kCase.fTurn, 0.2, -0.5, 1) * kP;
        NiQuaternion kResult = NiQuaternion::Slerp(static_cast<float>(kCase.fT), kP, kQ);
        // Exactly the defined blend.
        QuatTestExpectNear(kResult, QuatTestFastSlerp(kCase.fT, QuatTestRefOf(kP), QuatTestRefOf(kQ)), 2e-6);
        // And within its known error of the true slerp for turns up to a quarter turn.
        QuatTestExpectNear(kResult, QuatTestTrigSlerp(kCase.fT, QuatTestRefOf(kP), QuatTestRefOf(kQ)), 6e-4);
        // The result-writing form agrees.
        NiQuaternion kWritten;
        NiQuaternion::SlerpApprox(kWritten, static_cast<float>(kCase.fT), kP, kQ);
        EXPECT_EQ(kWritten, kResult);
    }

    // No sign flip: with q's sign turned (dot < 0) the blend runs the long way round, the
    // midpoint lying on the far side from the flipped path.
    const NiQuaternion kNear = QuatTestAxisAngle(0.5, 0, 0, 1);
    NiQuaternion kLong = NiQuaternion::Slerp(0.5f, NiQuaternion::IDENTITY, -kNear);
    QuatTestExpectNear(kLong, QuatTestFastSlerp(0.5, {1, 0, 0, 0}, QuatTestRefOf(-kNear)), 2e-6);
    EXPECT_LT(kLong.z, 0.0f);
    EXPECT_GT(NiQuaternion::Slerp(0.5f, NiQuaternion::IDENTITY, kNear).z, 0.0f);
}

TEST(NiQuaternionTest, IntermediateAndSquad)
{
    struct Case
    {
        const char* pcName;
        NiQuaternion kP, kQ, kN;
    };
    const Case akCases[] = {
        // Three keys turning about different axes.
        {"mixed", QuatTestAxisAngle(0.2, 1, 0, 0), QuatTestAxisAngle(0.6, 0, 1, 1), QuatTestAxisAngle(1.1, 1, -1, 2)},
        // Neighbours on one side only (the first key of a track uses itself as p).
        {"first key", QuatTestAxisAngle(0.3, 0, 0, 1), QuatTestAxisAngle(0.3, 0, 0, 1),
         QuatTestAxisAngle(0.9, 0, 1, 0)},
        // Larger turns between the keys.
        {"wide", QuatTestAxisAngle(-1.0, 1, 1, 1), QuatTestAxisAngle(0.5, 2, 0, 1), QuatTestAxisAngle(1.8, 0, 1, -1)},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        QuatTestRef p = QuatTestRefOf(kCase.kP);
        QuatTestRef q = QuatTestRefOf(kCase.kQ);
        QuatTestRef n = QuatTestRefOf(kCase.kN);
        // q Exp(-(Log(q* n) + Log(q* p)) / 4).
        QuatTestRef kSum =
            QuatTestAdd(QuatTestLog(QuatTestMul(QuatTestConj(q), n)), QuatTestLog(QuatTestMul(QuatTestConj(q), p)));
        QuatTestRef kIntermediate = QuatTestMul(q, QuatTestExp(QuatTestScale(-0.25, kSum)));
        NiQuaternion kA = NiQuaternion::Intermediate(kCase.kP, kCase.kQ, kCase.kN);
        QuatTestExpectNear(kA, kIntermediate, 1e-5);

        // Squad between q and n with the intermediates of both, at several t.
        NiQuaternion kB = NiQuaternion::Intermediate(kCase.kQ, kCase.kN, kCase.kN);
        QuatTestRef a = QuatTestRefOf(kA);
        QuatTestRef b = QuatTestRefOf(kB);
        for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
            QuatTestRef kExpected =
                QuatTestFastSlerp(2 * t * (1 - t), QuatTestFastSlerp(t, q, n), QuatTestFastSlerp(t, a, b));
            QuatTestExpectNear(NiQuaternion::Squad(static_cast<float>(t), kCase.kQ, kA, kB, kCase.kN), kExpected, 1e-5);
        }
    }

    // Keys evenly spaced on one great circle: the logs cancel and the intermediate is the
    // middle key itself, so squad runs along the same circle as slerp.
    NiQuaternion kP = QuatTestAxisAngle(0.2, 1, 2, 3);
    NiQuaternion kQ = QuatTestAxisAngle(0.7, 1, 2, 3);
    NiQuaternion kN = QuatTestAxisAngle(1.2, 1, 2, 3);
    QuatTestExpectNear(NiQuaternion::Intermediate(kP, kQ, kN), QuatTestRefOf(kQ), 1e-6);
}

TEST(NiQuaternionTest, RotationMatrixRoundTrip)
{
    struct Case
    {
        double fAngle;
        NiPoint3 kAxis;
    };
    const Case akCases[] = {
        // No turn.
        {0.0, NiPoint3::UNIT_X},
        // A small turn about x (positive trace).
        {0.3, NiPoint3::UNIT_X},
        // A third of a turn about the diagonal.
        {2.0943951, NiPoint3(1, 1, 1)},
        // Nearly half turns about each axis: negative trace, largest diagonal x, y, z in turn.
        {3.0, NiPoint3::UNIT_X},
        {3.0, NiPoint3::UNIT_Y},
        {3.0, NiPoint3::UNIT_Z},
        // An exact half turn about a general axis (w = 0).
        {M_PI, NiPoint3(1, -2, 2)},
        // A negative angle.
        {-1.3, NiPoint3(0, 3, -4)},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(::testing::Message() << kCase.fAngle << " about (" << kCase.kAxis.x << ", " << kCase.kAxis.y
                                          << ", " << kCase.kAxis.z << ")");
        NiPoint3 kAxis = kCase.kAxis.UnitVector();
        NiQuaternion kQ;
        kQ.FromAngleAxis(static_cast<float>(kCase.fAngle), kAxis);
        NiMatrix3 kMatrix;
        kQ.ToRotation(kMatrix);
        // The same matrix as the axis-angle builder.
        NiMatrix3 kExpected;
        kExpected.MakeRotation(static_cast<float>(kCase.fAngle), kAxis);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(kMatrix.m_pEntry[r][c], kExpected.m_pEntry[r][c], 2e-6f);
        NiQuaternion kBack;
        kBack.FromRotation(kMatrix);
        QuatTestExpectSameRotation(kBack, kQ, 2e-6);
    }
}

TEST(NiQuaternionTest, ProductOrderMatchesTheMatrices)
{
    // The rotation of an Euler channel: (about z)(about y)(about x), built from the half
    // angles, is the matrix product Rx Ry Rz of the XYZ builder.
    const double x = 0.4;
    const double y = -0.9;
    const double z = 1.7;
    double cx = std::cos(x / 2), sx = std::sin(x / 2);
    double cy = std::cos(y / 2), sy = std::sin(y / 2);
    double cz = std::cos(z / 2), sz = std::sin(z / 2);
    NiQuaternion kEuler(
        static_cast<float>(cx * cy * cz + sx * sy * sz), static_cast<float>(sx * cy * cz - cx * sy * sz),
        static_cast<float>(cx * sy * cz + sx * cy * sz), static_cast<float>(cx * cy * sz - sx * sy * cz));
    NiQuaternion kProduct =
        QuatTestAxisAngle(z, 0, 0, 1) * QuatTestAxisAngle(y, 0, 1, 0) * QuatTestAxisAngle(x, 1, 0, 0);
    QuatTestExpectNear(kProduct, QuatTestRefOf(kEuler), 1e-6);

    NiMatrix3 kFromQuaternion;
    kProduct.ToRotation(kFromQuaternion);
    NiMatrix3 kFromAngles;
    kFromAngles.FromEulerAnglesXYZ(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(kFromQuaternion.m_pEntry[r][c], kFromAngles.m_pEntry[r][c], 2e-6f);

    // And the single-axis z rotation is the quaternion (cos a/2, 0, 0, sin a/2).
    NiMatrix3 kZ;
    kZ.MakeZRotation(0.8f);
    NiQuaternion kFromZ;
    kFromZ.FromRotation(kZ);
    QuatTestExpectNear(kFromZ, {std::cos(0.4), 0, 0, std::sin(0.4)}, 1e-6);
}

} // namespace
