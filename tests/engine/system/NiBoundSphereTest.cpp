#include "engine/system/NiBoundSphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void BoundTestExpectNear(const NiPoint3& kActual, const NiPoint3& kExpected, float fTolerance)
{
    EXPECT_NEAR(kActual.x, kExpected.x, fTolerance);
    EXPECT_NEAR(kActual.y, kExpected.y, fTolerance);
    EXPECT_NEAR(kActual.z, kExpected.z, fTolerance);
}

TEST(NiBoundSphereTest, SphereFromPointsEnclosesThemAllAndTouchesOne)
{
    struct Case
    {
        const char* pcName;
        std::vector<NiPoint3> kPoints;
    };
    const Case akCases[] = {
        // One point: radius 0 at the point.
        {"single", {NiPoint3(3, -2, 5)}},
        // Two points: the segment's middle and half its length.
        {"pair", {NiPoint3(-1, 0, 0), NiPoint3(3, 0, 0)}},
        // The corners of a box.
        {"box", {NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(0, 4, 0), NiPoint3(0, 0, 6), NiPoint3(2, 4, 6)}},
        // A lopsided cloud: most points on one side.
        {"cloud",
         {NiPoint3(10, 10, 10), NiPoint3(10.5f, 10, 10), NiPoint3(10, 10.5f, 10), NiPoint3(10, 10, 10.5f),
          NiPoint3(-20, 3, 1), NiPoint3(4, -7, 30)}},
        // Repeated points.
        {"repeated", {NiPoint3(1, 1, 1), NiPoint3(1, 1, 1), NiPoint3(1, 1, 1)}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        NiBoundSphere kSphere;
        kSphere.ComputeFromData(static_cast<unsigned int>(kCase.kPoints.size()), kCase.kPoints.data());
        float fFarthest = 0.0f;
        for (const NiPoint3& kPoint : kCase.kPoints) {
            float fDistance = (kPoint - kSphere.m_kCenter).Length();
            EXPECT_LE(fDistance, kSphere.m_fRadius * (1.0f + 1e-6f));
            fFarthest = std::fmax(fFarthest, fDistance);
        }
        // Not larger than it needs to be about its centre.
        EXPECT_NEAR(kSphere.m_fRadius, fFarthest, 1e-5f * (1.0f + fFarthest));
    }

    NiBoundSphere kPair;
    const NiPoint3 akPair[] = {NiPoint3(-1, 0, 0), NiPoint3(3, 0, 0)};
    kPair.ComputeFromData(2, akPair);
    EXPECT_EQ(kPair, NiBoundSphere(NiPoint3(1, 0, 0), 2.0f));

    // No points give radius 0 at the origin.
    NiBoundSphere kEmpty(NiPoint3(5, 5, 5), 3.0f);
    kEmpty.ComputeFromData(0, akPair);
    EXPECT_EQ(kEmpty, NiBoundSphere());
}

TEST(NiBoundSphereTest, MergeGrowsToEncloseBoth)
{
    struct Case
    {
        const char* pcName;
        NiBoundSphere kA;
        NiBoundSphere kB;
        NiBoundSphere kExpected;
    };
    const Case akCases[] = {
        // Apart: from the far side of one to the far side of the other.
        {"apart", NiBoundSphere(NiPoint3(0, 0, 0), 1), NiBoundSphere(NiPoint3(10, 0, 0), 2),
         NiBoundSphere(NiPoint3(5.5f, 0, 0), 6.5f)},
        // Overlapping but neither inside the other.
        {"overlapping", NiBoundSphere(NiPoint3(0, 0, 0), 3), NiBoundSphere(NiPoint3(0, 4, 0), 3),
         NiBoundSphere(NiPoint3(0, 2, 0), 5)},
        // The other lies inside: nothing changes.
        {"inside", NiBoundSphere(NiPoint3(1, 1, 1), 10), NiBoundSphere(NiPoint3(2, 3, 1), 1),
         NiBoundSphere(NiPoint3(1, 1, 1), 10)},
        // This one lies inside the other: it becomes the other.
        {"enclosed", NiBoundSphere(NiPoint3(2, 3, 1), 1), NiBoundSphere(NiPoint3(1, 1, 1), 10),
         NiBoundSphere(NiPoint3(1, 1, 1), 10)},
        // Inside and touching from within.
        {"inner tangent", NiBoundSphere(NiPoint3(0, 0, 0), 5), NiBoundSphere(NiPoint3(0, 0, 3), 2),
         NiBoundSphere(NiPoint3(0, 0, 0), 5)},
        // The same centre: the larger radius.
        {"concentric", NiBoundSphere(NiPoint3(4, 4, 4), 1), NiBoundSphere(NiPoint3(4, 4, 4), 3),
         NiBoundSphere(NiPoint3(4, 4, 4), 3)},
        // A point-sized sphere outside a sphere.
        {"point", NiBoundSphere(NiPoint3(0, 0, 0), 2), NiBoundSphere(NiPoint3(0, -6, 0), 0),
         NiBoundSphere(NiPoint3(0, -2, 0), 4)},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        NiBoundSphere kMerged = kCase.kA;
        kMerged.Merge(kCase.kB);
        BoundTestExpectNear(kMerged.m_kCenter, kCase.kExpected.m_kCenter, 1e-5f);
        EXPECT_NEAR(kMerged.m_fRadius, kCase.kExpected.m_fRadius, 1e-5f);
        // Both spheres lie inside the result.
        for (const NiBoundSphere* pkPart : {&kCase.kA, &kCase.kB})
            EXPECT_LE((pkPart->m_kCenter - kMerged.m_kCenter).Length() + pkPart->m_fRadius, kMerged.m_fRadius + 1e-5f);
    }
}

TEST(NiBoundSphereTest, MovingSpheres)
{
    const NiBoundSphere kUnitAtOrigin(NiPoint3(0, 0, 0), 1);
    const NiBoundSphere kUnitAtThree(NiPoint3(3, 0, 0), 1);
    const NiPoint3 kStill(0, 0, 0);
    const NiPoint3 kLeft(-1, 0, 0);

    struct Case
    {
        const char* pcName;
        float fTime;
        NiBoundSphere kA;
        NiPoint3 kVelocityA;
        NiBoundSphere kB;
        NiPoint3 kVelocityB;
        bool bTouch;
    };
    const Case akCases[] = {
        // 3 apart closing at speed 1: still 2.5 apart after 0.5.
        {"too short", 0.5f, kUnitAtOrigin, kStill, kUnitAtThree, kLeft, false},
        // They touch at t = 1 when the span reaches it.
        {"long enough", 2.0f, kUnitAtOrigin, kStill, kUnitAtThree, kLeft, true},
        // Touching exactly at the end of the span.
        {"at the end", 1.0f, kUnitAtOrigin, kStill, kUnitAtThree, kLeft, true},
        // Moving apart: no contact ever.
        {"separating", 5.0f, kUnitAtOrigin, kStill, kUnitAtThree, NiPoint3(1, 0, 0), false},
        // Passing by 2.5 apart sideways: the closest approach misses.
        {"passing", 10.0f, kUnitAtOrigin, kStill, NiBoundSphere(NiPoint3(3, 2.5f, 0), 1), kLeft, false},
        // Passing by 1.5 apart: they graze in the middle of the span.
        {"grazing", 10.0f, kUnitAtOrigin, kStill, NiBoundSphere(NiPoint3(3, 1.5f, 0), 1), kLeft, true},
        // Overlapping and still.
        {"overlapping", 0.0f, kUnitAtOrigin, kStill, NiBoundSphere(NiPoint3(1, 0, 0), 1), kStill, true},
        // Both moving the same way: only the relative motion counts.
        {"same drift", 1.0f, kUnitAtOrigin, NiPoint3(5, 0, 0), kUnitAtThree, NiPoint3(5, 0, 0), false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        EXPECT_EQ(
            NiBoundSphere::TestMovingIntersect(kCase.fTime, kCase.kA, kCase.kVelocityA, kCase.kB, kCase.kVelocityB),
            kCase.bTouch);
        float fContactTime = -7.0f;
        NiPoint3 kPoint(-7, -7, -7);
        NiPoint3 kNormalA(-7, -7, -7);
        NiPoint3 kNormalB(-7, -7, -7);
        EXPECT_EQ(NiBoundSphere::FindMovingIntersect(kCase.fTime, kCase.kA, kCase.kVelocityA, kCase.kB,
                                                     kCase.kVelocityB, fContactTime, kPoint, true, kNormalA, kNormalB),
                  kCase.bTouch);
        if (!kCase.bTouch) {
            // A miss writes nothing.
            EXPECT_EQ(fContactTime, -7.0f);
            EXPECT_EQ(kPoint, NiPoint3(-7, -7, -7));
        }
    }

    // The first contact: t = 1, halfway between the moved centres (0,0,0) and (2,0,0),
    // normal A from A towards B.
    float fContactTime = 0.0f;
    NiPoint3 kPoint;
    NiPoint3 kNormalA;
    NiPoint3 kNormalB;
    ASSERT_TRUE(NiBoundSphere::FindMovingIntersect(2.0f, kUnitAtOrigin, kStill, kUnitAtThree, kLeft, fContactTime,
                                                   kPoint, true, kNormalA, kNormalB));
    EXPECT_NEAR(fContactTime, 1.0f, 1e-6f);
    BoundTestExpectNear(kPoint, NiPoint3(1, 0, 0), 1e-6f);
    BoundTestExpectNear(kNormalA, NiPoint3(1, 0, 0), 1e-6f);
    BoundTestExpectNear(kNormalB, NiPoint3(-1, 0, 0), 1e-6f);

    // Radii divide the contact point: a sphere of radius 3 meeting one of radius 1.
    ASSERT_TRUE(NiBoundSphere::FindMovingIntersect(10.0f, NiBoundSphere(NiPoint3(0, 0, 0), 3), kStill,
                                                   NiBoundSphere(NiPoint3(0, 10, 0), 1), NiPoint3(0, -2, 0),
                                                   fContactTime, kPoint, false, kNormalA, kNormalB));
    EXPECT_NEAR(fContactTime, 3.0f, 1e-5f);
    BoundTestExpectNear(kPoint, NiPoint3(0, 3, 0), 1e-5f);

    // Overlapping and approaching: t = 0 at the middle of the centres.
    ASSERT_TRUE(NiBoundSphere::FindMovingIntersect(1.0f, kUnitAtOrigin, kStill, NiBoundSphere(NiPoint3(1, 0, 0), 1),
                                                   kLeft, fContactTime, kPoint, true, kNormalA, kNormalB));
    EXPECT_EQ(fContactTime, 0.0f);
    BoundTestExpectNear(kPoint, NiPoint3(0.5f, 0, 0), 1e-6f);
    BoundTestExpectNear(kNormalA, NiPoint3(1, 0, 0), 1e-6f);

    // Overlapping with the same centre while approaching: the fallback normal (1, 0, 0).
    ASSERT_TRUE(NiBoundSphere::FindMovingIntersect(1.0f, kUnitAtOrigin, kStill, kUnitAtOrigin, kLeft, fContactTime,
                                                   kPoint, true, kNormalA, kNormalB));
    BoundTestExpectNear(kNormalA, NiPoint3(1, 0, 0), 0.0f);
    BoundTestExpectNear(kNormalB, NiPoint3(-1, 0, 0), 0.0f);

    // Overlapping without approaching: on the surface of the slower sphere; with equal
    // speeds that is B. The normals are written even when not asked for.
    const NiBoundSphere kNear(NiPoint3(1.5f, 0, 0), 1);
    kNormalA = kNormalB = NiPoint3(-7, -7, -7);
    ASSERT_TRUE(NiBoundSphere::FindMovingIntersect(1.0f, kUnitAtOrigin, kStill, kNear, kStill, fContactTime, kPoint,
                                                   false, kNormalA, kNormalB));
    EXPECT_EQ(fContactTime, 0.0f);
    BoundTestExpectNear(kPoint, NiPoint3(0.5f, 0, 0), 1e-6f);
    BoundTestExpectNear(kNormalA, NiPoint3(1, 0, 0), 1e-6f);
    BoundTestExpectNear(kNormalB, NiPoint3(-1, 0, 0), 1e-6f);
    // A slower than B (B moving away): on A's surface.
    ASSERT_TRUE(NiBoundSphere::FindMovingIntersect(1.0f, kUnitAtOrigin, kStill, kNear, NiPoint3(1, 0, 0), fContactTime,
                                                   kPoint, false, kNormalA, kNormalB));
    BoundTestExpectNear(kPoint, NiPoint3(1, 0, 0), 1e-6f);
}

} // namespace
