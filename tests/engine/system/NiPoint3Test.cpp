#include "engine/system/NiPoint3.h"

#include "engine/system/NiMatrix3.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

void Point3TestExpectNear(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance)
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

TEST(NiPoint3Test, NormalizeReturnsTheOldLengthAndZeroesShortVectors)
{
    struct Case
    {
        NiPoint3 kInput;
        float fLength;
        NiPoint3 kUnit;
    };
    const Case akCases[] = {
        // An ordinary vector becomes unit length; the old length comes back.
        {NiPoint3(3.0f, 0.0f, -4.0f), 5.0f, NiPoint3(0.6f, 0.0f, -0.8f)},
        // Long vectors are scaled down the same way.
        {NiPoint3(0.0f, 1e6f, 0.0f), 1e6f, NiPoint3(0.0f, 1.0f, 0.0f)},
        // Just above the 1e-6 limit the vector is still normalised.
        {NiPoint3(0.0f, 0.0f, 2e-6f), 2e-6f, NiPoint3(0.0f, 0.0f, 1.0f)},
        // A length of exactly 1e-6 gives the zero vector and 0.
        {NiPoint3(1e-6f, 0.0f, 0.0f), 0.0f, NiPoint3(0.0f, 0.0f, 0.0f)},
        // Below the limit, whatever the direction: zero and 0.
        {NiPoint3(4e-7f, -4e-7f, 4e-7f), 0.0f, NiPoint3(0.0f, 0.0f, 0.0f)},
        // The zero vector stays zero.
        {NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, NiPoint3(0.0f, 0.0f, 0.0f)},
    };
    for (const Case& kCase : akCases) {
        NiPoint3 kPoint = kCase.kInput;
        float fLength = kPoint.Normalize();
        EXPECT_FLOAT_EQ(fLength, kCase.fLength);
        Point3TestExpectNear(kPoint, kCase.kUnit, 1e-6f);
        Point3TestExpectNear(kCase.kInput.UnitVector(), kCase.kUnit, 1e-6f);
    }
}

TEST(NiPoint3Test, CrossAndUnitCross)
{
    struct Case
    {
        NiPoint3 kA;
        NiPoint3 kB;
        NiPoint3 kCross;
        NiPoint3 kUnitCross;
    };
    const Case akCases[] = {
        // x cross y is z: the right-handed order.
        {NiPoint3::UNIT_X, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z, NiPoint3::UNIT_Z},
        // Swapping the operands flips the sign.
        {NiPoint3::UNIT_Y, NiPoint3::UNIT_X, -NiPoint3::UNIT_Z, -NiPoint3::UNIT_Z},
        // A general pair: (1,2,3) x (4,5,6) = (-3,6,-3), unit (-1,2,-1)/sqrt 6.
        {NiPoint3(1, 2, 3), NiPoint3(4, 5, 6), NiPoint3(-3, 6, -3),
         NiPoint3(-1.0f, 2.0f, -1.0f) * (1.0f / std::sqrt(6.0f))},
        // Parallel vectors have no cross product to normalise: zero.
        {NiPoint3(1, 2, 3), NiPoint3(2, 4, 6), NiPoint3(0, 0, 0), NiPoint3(0, 0, 0)},
        // A cross product of length 1e-8 (at most 1e-6) also gives zero.
        {NiPoint3(1e-4f, 0, 0), NiPoint3(0, 1e-4f, 0), NiPoint3(0, 0, 1e-8f), NiPoint3(0, 0, 0)},
    };
    for (const Case& kCase : akCases) {
        Point3TestExpectNear(kCase.kA.Cross(kCase.kB), kCase.kCross, 1e-6f);
        Point3TestExpectNear(kCase.kA.UnitCross(kCase.kB), kCase.kUnitCross, 1e-6f);
    }
}

TEST(NiPoint3Test, MultiplyTransposedIsTheRowVectorProduct)
{
    // Rows (1,2,3), (4,5,6), (7,8,10): the columns dotted with v = (1,-1,2).
    NiMatrix3 kMatrix(1, 2, 3, 4, 5, 6, 7, 8, 10);
    NiPoint3 kVector(1, -1, 2);
    NiPoint3 kExpected(1 - 4 + 14, 2 - 5 + 16, 3 - 6 + 20);
    EXPECT_EQ(NiPoint3::MultiplyTransposed(kMatrix, kVector), kExpected);
    EXPECT_EQ(kVector * kMatrix, kExpected);
    // The column form for comparison: the rows dotted with v.
    EXPECT_EQ(kMatrix * kVector, NiPoint3(1 - 2 + 6, 4 - 5 + 12, 7 - 8 + 20));
}

TEST(NiPoint3Test, AddWeightedTouchesOnlyTheCountedEntries)
{
    NiPoint3 akOut[3] = {NiPoint3(1, 1, 1), NiPoint3(2, 2, 2), NiPoint3(9, 9, 9)};
    const NiPoint3 akIn[3] = {NiPoint3(1, 2, 3), NiPoint3(-1, 0, 4), NiPoint3(5, 5, 5)};
    NiPoint3::AddWeighted(akOut, 0.5f, akIn, 2);
    EXPECT_EQ(akOut[0], NiPoint3(1.5f, 2.0f, 2.5f));
    EXPECT_EQ(akOut[1], NiPoint3(1.5f, 2.0f, 4.0f));
    // Past the count nothing changes.
    EXPECT_EQ(akOut[2], NiPoint3(9, 9, 9));
    // A zero count and null arrays do nothing.
    NiPoint3::AddWeighted(akOut, 2.0f, akIn, 0);
    NiPoint3::AddWeighted(nullptr, 2.0f, akIn, 3);
    EXPECT_EQ(akOut[0], NiPoint3(1.5f, 2.0f, 2.5f));
}

TEST(NiPoint3Test, ConstantsAndDefaults)
{
    EXPECT_EQ(NiPoint3(), NiPoint3::ZERO);
    EXPECT_EQ(NiPoint3::UNIT_X + NiPoint3::UNIT_Y + NiPoint3::UNIT_Z, NiPoint3::UNIT_ALL);
    // The invalid point is -FLT_MAX everywhere, so no real position equals it.
    EXPECT_EQ(NiPoint3::INVALID_POINT.x, -FLT_MAX);
    EXPECT_EQ(NiPoint3::INVALID_POINT.y, -FLT_MAX);
    EXPECT_EQ(NiPoint3::INVALID_POINT.z, -FLT_MAX);
    // Dot product through both spellings; lengths.
    NiPoint3 kA(1, 2, 2);
    EXPECT_FLOAT_EQ(kA * NiPoint3(2, -1, 3), 6.0f);
    EXPECT_FLOAT_EQ(kA.Length(), 3.0f);
    EXPECT_FLOAT_EQ(kA.SqrLength(), 9.0f);
    EXPECT_EQ(2.0f * kA - kA / 0.5f, NiPoint3::ZERO);
}

} // namespace
