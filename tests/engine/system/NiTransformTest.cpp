#include "engine/system/NiTransform.h"

#include "engine/system/NiMath.h"

#include <gtest/gtest.h>

namespace {

void TransformTestExpectNear(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance)
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

void TransformTestExpectNear(const NiTransform& kActual, const NiTransform& kExpected, float fTolerance)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(kActual.m_Rotate.m_pEntry[r][c], kExpected.m_Rotate.m_pEntry[r][c], fTolerance);
    TransformTestExpectNear(kActual.m_Translate, kExpected.m_Translate, fTolerance);
    EXPECT_NEAR(kActual.m_fScale, kExpected.m_fScale, fTolerance);
}

// A quarter turn about z (rows (0,1,0), (-1,0,0), (0,0,1)), translation (1,2,3), scale 2.
NiTransform TransformTestFirst()
{
    return NiTransform(NiMatrix3(0, 1, 0, -1, 0, 0, 0, 0, 1), NiPoint3(1, 2, 3), 2.0f);
}

// A quarter turn about x (rows (1,0,0), (0,0,1), (0,-1,0)), translation (4,5,6), scale 3.
NiTransform TransformTestSecond()
{
    return NiTransform(NiMatrix3(1, 0, 0, 0, 0, 1, 0, -1, 0), NiPoint3(4, 5, 6), 3.0f);
}

TEST(NiTransformTest, PointsGoThroughRotationScaleThenTranslation)
{
    NiTransform kT = TransformTestFirst();
    struct Case
    {
        NiPoint3 kPoint;
        NiPoint3 kExpected;
    };
    const Case akCases[] = {
        // The origin lands on the translation.
        {NiPoint3(0, 0, 0), NiPoint3(1, 2, 3)},
        // x turns to -y, is doubled, then moved.
        {NiPoint3(1, 0, 0), NiPoint3(1, 0, 3)},
        // y turns to x.
        {NiPoint3(0, 1, 0), NiPoint3(3, 2, 3)},
        // z is only scaled and moved.
        {NiPoint3(0, 0, -1), NiPoint3(1, 2, 1)},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(kT * kCase.kPoint, kCase.kExpected);
}

TEST(NiTransformTest, ProductAppliesTheRightOperandFirst)
{
    NiTransform kProduct = TransformTestFirst() * TransformTestSecond();
    // Rotation R1 R2, translation T1 + s1 R1 T2 = (1,2,3) + 2 (5,-4,6), scale 6; by hand.
    NiTransform kExpected(NiMatrix3(0, 0, 1, -1, 0, 0, 0, -1, 0), NiPoint3(11, -6, 15), 6.0f);
    EXPECT_EQ(kProduct, kExpected);
    // Applying the product is applying the second, then the first.
    const NiPoint3 akPoints[] = {NiPoint3(0, 0, 0), NiPoint3(1, -2, 0.5f), NiPoint3(-3, 7, 2)};
    for (const NiPoint3& kPoint : akPoints)
        TransformTestExpectNear(kProduct * kPoint, TransformTestFirst() * (TransformTestSecond() * kPoint), 1e-5f);
}

TEST(NiTransformTest, InverseUndoesTheTransform)
{
    // The inverse of the first: rotation transposed, scale 1/2, translation -(R^T t)/2.
    NiTransform kInverse;
    TransformTestFirst().Invert(kInverse);
    EXPECT_EQ(kInverse, NiTransform(NiMatrix3(0, -1, 0, 1, 0, 0, 0, 0, 1), NiPoint3(1, -0.5f, -1.5f), 0.5f));

    // For a general transform both products give the identity, and points come back.
    NiMatrix3 kRotation;
    kRotation.FromEulerAnglesZYX(0.3f, -1.2f, 2.0f);
    NiTransform kT(kRotation, NiPoint3(-4, 0.5f, 9), 0.25f);
    NiTransform kBack = kT.Inverse();
    TransformTestExpectNear(kT * kBack, NiTransform::IDENTITY, 1e-5f);
    TransformTestExpectNear(kBack * kT, NiTransform::IDENTITY, 1e-5f);
    const NiPoint3 akPoints[] = {NiPoint3(0, 0, 0), NiPoint3(1, 2, 3), NiPoint3(-50, 20, 0.1f)};
    for (const NiPoint3& kPoint : akPoints)
        TransformTestExpectNear(kBack * (kT * kPoint), kPoint, 1e-4f);
}

TEST(NiTransformTest, EqualityLooksAtEveryPart)
{
    NiTransform kBase = TransformTestFirst();
    NiTransform kRotation = kBase;
    kRotation.m_Rotate.m_pEntry[2][1] = 0.001f;
    NiTransform kTranslation = kBase;
    kTranslation.m_Translate.z += 1.0f;
    NiTransform kScale = kBase;
    kScale.m_fScale = 2.5f;
    // A change in any entry of the rotation, any component of the translation, or the scale.
    for (const NiTransform& kChanged : {kRotation, kTranslation, kScale}) {
        EXPECT_NE(kChanged, kBase);
        EXPECT_FALSE(kChanged == kBase);
    }
    EXPECT_EQ(kBase, TransformTestFirst());

    // The default and MakeIdentity give the identity.
    NiTransform kIdentity = kBase;
    kIdentity.MakeIdentity();
    EXPECT_EQ(kIdentity, NiTransform());
    EXPECT_EQ(kIdentity, NiTransform(NiMatrix3::IDENTITY, NiPoint3::ZERO, 1.0f));
}

TEST(NiTransformTest, BulkPointAndVectorTransforms)
{
    const NiTransform kT = TransformTestFirst();
    NiPoint3 akPoints[3] = {NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), NiPoint3(7, 7, 7)};
    NiPoint3 akOut[3] = {NiPoint3(9, 9, 9), NiPoint3(9, 9, 9), NiPoint3(9, 9, 9)};
    // Points: rotation, scale, translation; only the counted ones.
    NiTransformPoints(2, akPoints, akOut, kT);
    EXPECT_EQ(akOut[0], NiPoint3(1, 0, 3));
    EXPECT_EQ(akOut[1], NiPoint3(3, 2, 3));
    EXPECT_EQ(akOut[2], NiPoint3(9, 9, 9));
    // Vectors: rotation only, no scale, no translation; in place.
    NiTransformVectors(2, akPoints, akPoints, kT);
    EXPECT_EQ(akPoints[0], NiPoint3(0, -1, 0));
    EXPECT_EQ(akPoints[1], NiPoint3(1, 0, 0));
    EXPECT_EQ(akPoints[2], NiPoint3(7, 7, 7));
}

} // namespace
