// Squared distances of the shape records against brute-force references, and the parameters
// of the closest points (they must reproduce the distance they report).

#include "engine/collision/NiClosestPoints.h"

#include "tests/engine/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

using namespace talveri::test;

namespace {

// The sampled references find the minimum to within their spacing; with shapes of size ~4
// the slack below covers it.
float Slack(float fReference)
{
    return 2e-3f + 2e-3f * fReference;
}

NiTriPrim RandomTriangle(CollisionRandom& kRandom)
{
    return NiTriPrim::FromVertices(kRandom.Point(2.0f), kRandom.Point(2.0f), kRandom.Point(2.0f));
}

} // namespace

TEST(NiClosestPointsTest, RandomPairsMatchReferences)
{
    CollisionRandom kRandom(2024);
    for (int iCase = 0; iCase < 300; ++iCase) {
        NiSegPrim kSeg0{kRandom.Point(3.0f), kRandom.Point(2.0f)};
        NiSegPrim kSeg1{kRandom.Point(3.0f), kRandom.Point(2.0f)};
        NiPoint3 kP = kRandom.Point(3.0f);
        NiTriPrim kTri = RandomTriangle(kRandom);
        NiQuadPrim kQuad(kRandom.Point(2.0f), kRandom.Point(2.0f), kRandom.Point(2.0f));
        NiBoxPrim kBox = kRandom.Box(2.0f, 0.2f, 1.5f);
        NiPoint3 kV0 = kTri.m_kOrigin, kV1 = kTri.m_kOrigin + kTri.m_kEdge0, kV2 = kTri.m_kOrigin + kTri.m_kEdge1;
        NiPoint3 kS0End = kSeg0.m_kOrigin + kSeg0.m_kDirection;
        SCOPED_TRACE(iCase);

        float fU, fU1, fS, fT, fS1, fT1, fC0, fC1, fC2;
        // point-segment: exact
        float fRef = RefPointSegment(kP, kSeg0.m_kOrigin, kS0End);
        EXPECT_NEAR(NiClosestPoints::PointSegment(kP, kSeg0, fU), fRef, 1e-4f + 1e-5f * fRef);
        EXPECT_NEAR((kSeg0.GetPoint(fU) - kP).SqrLength(), fRef, 1e-4f + 1e-5f * fRef);

        // segment-segment
        fRef = RefSegmentSegment(kSeg0.m_kOrigin, kS0End, kSeg1.m_kOrigin, kSeg1.m_kOrigin + kSeg1.m_kDirection);
        float fGot = NiClosestPoints::SegmentSegment(kSeg0, kSeg1, fU, fU1);
        EXPECT_NEAR(fGot, fRef, Slack(fRef));
        EXPECT_LE(fGot, fRef + 1e-4f);
        EXPECT_NEAR((kSeg0.GetPoint(fU) - kSeg1.GetPoint(fU1)).SqrLength(), fGot, 1e-3f + 1e-4f * fGot);

        // point-triangle
        fRef = RefPointTriangle(kP, kV0, kV1, kV2);
        fGot = NiClosestPoints::PointTriangle(kP, kTri, fS, fT);
        EXPECT_NEAR(fGot, fRef, 1e-3f + 1e-4f * fRef);
        EXPECT_GE(fS, -1e-5f);
        EXPECT_GE(fT, -1e-5f);
        EXPECT_LE(fS + fT, 1.0f + 1e-5f);

        // point-parallelogram: sampled over the unit square
        fRef = RefMinimum1([&](float fA) {
            return RefPointSegment(kP, kQuad.GetPoint(fA, 0.0f), kQuad.GetPoint(fA, 1.0f));
        });
        fGot = NiClosestPoints::PointParallelogram(kP, kQuad, fS, fT);
        EXPECT_NEAR(fGot, fRef, Slack(fRef));
        EXPECT_NEAR((kQuad.GetPoint(fS, fT) - kP).SqrLength(), fGot, 1e-3f + 1e-4f * fGot);

        // segment-triangle
        fRef = RefSegmentTriangle(kSeg0.m_kOrigin, kS0End, kV0, kV1, kV2);
        fGot = NiClosestPoints::SegmentTriangle(kSeg0, kTri, fU, fS, fT);
        EXPECT_NEAR(fGot, fRef, Slack(fRef));
        EXPECT_NEAR((kSeg0.GetPoint(fU) - kTri.GetPoint(fS, fT)).SqrLength(), fGot, 1e-3f + 1e-4f * fGot);

        // segment-parallelogram: the parallelogram as two triangles
        NiPoint3 kQ0 = kQuad.m_kOrigin, kQ1 = kQuad.GetPoint(1, 0), kQ2 = kQuad.GetPoint(0, 1), kQ3 = kQuad.GetPoint(1, 1);
        fRef = std::min(RefSegmentTriangle(kSeg0.m_kOrigin, kS0End, kQ0, kQ1, kQ2),
                        RefSegmentTriangle(kSeg0.m_kOrigin, kS0End, kQ3, kQ2, kQ1));
        fGot = NiClosestPoints::SegmentParallelogram(kSeg0, kQuad, fU, fS, fT);
        EXPECT_NEAR(fGot, fRef, Slack(fRef));

        // triangle-parallelogram: the smallest of the sides against the other face
        float fTriQuad = NiClosestPoints::TriangleParallelogram(kTri, kQuad, fS, fT, fS1, fT1);
        float fSides = std::min({RefSegmentTriangle(kV0, kV1, kQ0, kQ1, kQ2), RefSegmentTriangle(kV0, kV1, kQ3, kQ2, kQ1),
                                 RefSegmentTriangle(kV1, kV2, kQ0, kQ1, kQ2), RefSegmentTriangle(kV1, kV2, kQ3, kQ2, kQ1),
                                 RefSegmentTriangle(kV2, kV0, kQ0, kQ1, kQ2), RefSegmentTriangle(kV2, kV0, kQ3, kQ2, kQ1),
                                 RefSegmentTriangle(kQ0, kQ1, kV0, kV1, kV2), RefSegmentTriangle(kQ1, kQ3, kV0, kV1, kV2),
                                 RefSegmentTriangle(kQ3, kQ2, kV0, kV1, kV2), RefSegmentTriangle(kQ2, kQ0, kV0, kV1, kV2)});
        EXPECT_NEAR(fTriQuad, fSides, Slack(fSides));
        EXPECT_NEAR((kTri.GetPoint(fS, fT) - kQuad.GetPoint(fS1, fT1)).SqrLength(), fTriQuad, 1e-3f + 1e-4f * fTriQuad);

        // point-box: exact
        fRef = RefPointBox(kP, kBox);
        EXPECT_NEAR(NiClosestPoints::PointBox(kP, kBox, fC0, fC1, fC2), fRef, 1e-4f + 1e-5f * fRef);
        EXPECT_NEAR((kBox.GetPoint(fC0, fC1, fC2) - kP).SqrLength(), fRef, 1e-3f + 1e-4f * fRef);

        // segment-box
        fRef = RefSegmentBox(kSeg0.m_kOrigin, kS0End, kBox);
        fGot = NiClosestPoints::SegmentBox(kSeg0, kBox, fU, fC0, fC1, fC2);
        EXPECT_NEAR(fGot, fRef, Slack(fRef));
        EXPECT_LE(fGot, fRef + 1e-4f);
        EXPECT_NEAR((kSeg0.GetPoint(fU) - kBox.GetPoint(fC0, fC1, fC2)).SqrLength(), fGot, 1e-3f + 1e-4f * fGot);
    }
}

TEST(NiClosestPointsTest, EdgeCases)
{
    float fU, fU1, fS, fT, fC0, fC1, fC2;
    NiSegPrim kX{NiPoint3(0, 0, 0), NiPoint3(4, 0, 0)};

    // a point beyond the end gets u = 1 exactly and the distance to the end
    EXPECT_FLOAT_EQ(NiClosestPoints::PointSegment(NiPoint3(6, 1, 0), kX, fU), 5.0f);
    EXPECT_EQ(fU, 1.0f);

    // parallel, same way, the second starting inside the first
    EXPECT_FLOAT_EQ(NiClosestPoints::SegmentSegment(kX, NiSegPrim{NiPoint3(1, 2, 0), NiPoint3(8, 0, 0)}, fU, fU1), 4.0f);
    EXPECT_EQ(fU1, 0.0f);
    EXPECT_FLOAT_EQ(fU, 0.25f);

    // a zero-length segment is measured as a point against the other segment
    EXPECT_FLOAT_EQ(NiClosestPoints::SegmentSegment(NiSegPrim{NiPoint3(2, 3, 0), NiPoint3::ZERO}, kX, fU, fU1), 9.0f);
    EXPECT_FLOAT_EQ(fU1, 0.5f);

    // a segment crossing a triangle: distance 0 and the crossing parameters
    NiTriPrim kTri(NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(0, 2, 0));
    EXPECT_EQ(NiClosestPoints::SegmentTriangle(NiSegPrim{NiPoint3(0.5f, 0.5f, -1), NiPoint3(0, 0, 4)}, kTri, fU, fS, fT),
              0.0f);
    EXPECT_FLOAT_EQ(fU, 0.25f);
    EXPECT_FLOAT_EQ(fS, 0.25f);
    EXPECT_FLOAT_EQ(fT, 0.25f);

    // a triangle of zero area is measured as its longest edge
    NiTriPrim kFlat(NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(3, 0, 0));
    EXPECT_FLOAT_EQ(NiClosestPoints::PointTriangle(NiPoint3(2, 1, 0), kFlat, fS, fT), 1.0f);

    // a flat parallelogram falls back to its longer edge
    NiQuadPrim kThin(NiPoint3(0, 0, 0), NiPoint3(4, 0, 0), NiPoint3(1e-4f, 0, 0));
    EXPECT_NEAR(NiClosestPoints::PointParallelogram(NiPoint3(2, 1, 0), kThin, fS, fT), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(fS, 0.5f);
    EXPECT_EQ(fT, 0.0f);

    NiBoxPrim kBox;
    // a segment whose line passes the box only beyond its end is measured from its end
    EXPECT_FLOAT_EQ(NiClosestPoints::SegmentBox(NiSegPrim{NiPoint3(-5, 0, 0), NiPoint3(2, 0, 0)}, kBox, fU, fC0, fC1, fC2),
                    4.0f);
    EXPECT_EQ(fU, 1.0f);
    // a zero-length segment is the point-to-box distance of its origin
    EXPECT_FLOAT_EQ(NiClosestPoints::SegmentBox(NiSegPrim{NiPoint3(3, 3, 0), NiPoint3::ZERO}, kBox, fU, fC0, fC1, fC2),
                    8.0f);
    EXPECT_EQ(fC0, 1.0f);
    EXPECT_EQ(fC1, 1.0f);
}
