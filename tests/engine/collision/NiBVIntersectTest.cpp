// The moving tests and finds of the volume pairs and of volumes against triangles, against
// time stepping of a static distance written in the test; and the cases the pairs are known
// by.

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiContactTimeSolver.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"

#include "tests/engine/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace talveri::test;

namespace {

using BV = NiBoundingVolume;

// A span is cut into 100 steps and sampled at 101 times, both ends included. With the span of 2
// used below a step is 0.02, and the tolerances are derived from it, so a coarser value widens the
// band of cases that are skipped.
constexpr int STEPS = 100;

// One moving body: a volume and its velocity, with its static gap to a point (the distance to
// the body, 0 inside) once moved by an offset.
struct Body
{
    // Owned here, while m_kPointGap holds a plain pointer to the same object. Moving a Body leaves
    // the heap object where it is, so the pointer stays good; replacing the volume means setting a
    // new gap function too.
    std::unique_ptr<BV> m_pkVolume;
    NiPoint3 m_kVelocity;
    std::function<float(const NiPoint3& kOffset, const NiPoint3& kPoint)> m_kPointGap;
};

// Kinds other than sphere and box fall through to a capsule. The velocity is drawn first and the
// shape after it, and as the generator is shared, one more draw here changes the cases that follow
// in a seeded test.
Body RandomBody(CollisionRandom& kRandom, int iKind)
{
    Body kBody;
    kBody.m_kVelocity = kRandom.Point(3.0f);
    if (iKind == BV::SPHERE_BV) {
        auto* pkSphere = new NiSphereBV(kRandom.Uniform(0.3f, 1.5f), kRandom.Point(3.0f));
        kBody.m_pkVolume.reset(pkSphere);
        kBody.m_kPointGap = [pkSphere](const NiPoint3& kOffset, const NiPoint3& kP) {
            return std::max(0.0f, (kP - pkSphere->GetCenter() - kOffset).Length() - pkSphere->GetRadius());
        };
    } else if (iKind == BV::BOX_BV) {
        auto* pkBox = new NiBoxBV;
        pkBox->SetBox(kRandom.Box(3.0f, 0.3f, 1.5f));
        kBody.m_pkVolume.reset(pkBox);
        kBody.m_kPointGap = [pkBox](const NiPoint3& kOffset, const NiPoint3& kP) {
            // Moving the point back by the offset equals moving the box forward by it. The
            // reference helpers give squared distances, hence the root here and before each radius
            // is subtracted.
            return std::sqrt(RefPointBox(kP - kOffset, pkBox->GetBox()));
        };
    } else {
        // A capsule's extent counts from the centre to the tip, radius included, so the extent is
        // drawn as radius plus something. Radius 1 and extent 3 give a segment of half-length 2;
        // an extent below the radius would make the half-length negative.
        float fRadius = kRandom.Uniform(0.3f, 1.0f);
        auto* pkCapsule = new NiCapsuleBV(fRadius, fRadius + kRandom.Uniform(0.0f, 1.5f), kRandom.Point(3.0f),
                                          kRandom.Point(1.0f).UnitVector());
        kBody.m_pkVolume.reset(pkCapsule);
        kBody.m_kPointGap = [pkCapsule](const NiPoint3& kOffset, const NiPoint3& kP) {
            NiSegPrim kSegment = pkCapsule->GetSegment();
            float fD = std::sqrt(RefPointSegment(kP - kOffset, kSegment.m_kOrigin,
                                                 kSegment.m_kOrigin + kSegment.m_kDirection));
            return std::max(0.0f, fD - pkCapsule->GetRadius());
        };
    }
    return kBody;
}

// The static distance of two bodies (negative values are not needed: 0 is touching).
float PairDistance(const Body& kA, const Body& kB, float fT)
{
    NiPoint3 kOffA = kA.m_kVelocity * fT;
    NiPoint3 kOffB = kB.m_kVelocity * fT;
    // Whichever body is a sphere or capsule is measured as a segment (or point) plus radius.
    auto axisOf = [](const Body& kBody, NiPoint3& kP0, NiPoint3& kP1, float& fRadius) {
        if (kBody.m_pkVolume->Type() == BV::CAPSULE_BV) {
            auto& kCap = static_cast<NiCapsuleBV&>(*kBody.m_pkVolume);
            kP0 = kCap.GetSegment().m_kOrigin;
            kP1 = kP0 + kCap.GetSegment().m_kDirection;
            fRadius = kCap.GetRadius();
            return true;
        }
        if (kBody.m_pkVolume->Type() == BV::SPHERE_BV) {
            auto& kS = static_cast<NiSphereBV&>(*kBody.m_pkVolume);
            kP0 = kP1 = kS.GetCenter();
            fRadius = kS.GetRadius();
            return true;
        }
        // A box has no axis; the outputs stay unset and must not be read.
        return false;
    };
    NiPoint3 kA0, kA1, kB0, kB1;
    float fRA, fRB;
    // At least one body must be a sphere or capsule. Two boxes would fall through to the last
    // branch, which takes the second body for the one with an axis.
    bool bAxisA = axisOf(kA, kA0, kA1, fRA);
    bool bAxisB = axisOf(kB, kB0, kB1, fRB);
    if (bAxisA && bAxisB)
        return std::sqrt(RefSegmentSegment(kA0 + kOffA, kA1 + kOffA, kB0 + kOffB, kB1 + kOffB)) - fRA - fRB;
    const Body& kBoxBody = bAxisA ? kB : kA;
    NiBoxPrim kBox = static_cast<NiBoxBV&>(*kBoxBody.m_pkVolume).GetBox();
    kBox.m_kCenter += bAxisA ? kOffB : kOffA;
    NiPoint3 kP0 = bAxisA ? kA0 + kOffA : kB0 + kOffB;
    NiPoint3 kP1 = bAxisA ? kA1 + kOffA : kB1 + kOffB;
    // The distance is 0 once the axis enters the box, so the result bottoms out at minus the
    // radius. A capsule of radius 0.5 whose axis is 0.3 from the box gives -0.2, an overlap.
    return std::sqrt(RefSegmentBox(kP0, kP1, kBox)) - (bAxisA ? fRA : fRB);
}

struct Sampled
{
    float m_fMinimum = 1e30f;
    // Stays -1 when no sample touches; 0 means the bodies already touch at the start.
    float m_fFirstContact = -1.0f;
};

template <class Gap> Sampled SampleGap(Gap&& kGap, float fSpan)
{
    Sampled kResult;
    for (int i = 0; i <= STEPS; ++i) {
        float fT = fSpan * i / STEPS;
        float fGap = kGap(fT);
        kResult.m_fMinimum = std::min(kResult.m_fMinimum, fGap);
        // A gap of exactly 0 counts as contact, and only the first such sample is kept. A true
        // contact at 1.013 in a span of 2 is recorded at step 51, as 1.02, so the sampled time can
        // be up to one step late.
        if (fGap <= 0.0f && kResult.m_fFirstContact < 0.0f)
            kResult.m_fFirstContact = fT;
    }
    return kResult;
}

} // namespace

TEST(NiBVIntersectTest, MovingPairsAgreeWithTimeStepping)
{
    // Kinds 0, 1 and 2 are sphere, box and capsule. A {1, 1} entry cannot be added, because
    // PairDistance needs an axis on one side; box pairs have their own test below.
    const int aaiPairs[][2] = {{0, 0}, {1, 0}, {1, 2}, {2, 0}, {2, 2}};
    CollisionRandom kRandom(77);
    int iChecked = 0;
    for (const auto& aiPair : aaiPairs) {
        for (int iCase = 0; iCase < 80; ++iCase) {
            Body kA = RandomBody(kRandom, aiPair[0]);
            Body kB = RandomBody(kRandom, aiPair[1]);
            const float fSpan = 2.0f;
            Sampled kRef = SampleGap([&](float fT) { return PairDistance(kA, kB, fT); }, fSpan);
            // The gap between two bodies cannot change faster than their relative speed, so this
            // bounds its change over one step. At relative speed 3 it is 0.02 * 3.01, about 0.06;
            // the added 0.01 keeps it above 0 for bodies at rest to each other.
            float fStep = fSpan / STEPS * ((kA.m_kVelocity - kB.m_kVelocity).Length() + 0.01f);
            SCOPED_TRACE(testing::Message() << aiPair[0] << "x" << aiPair[1] << " case " << iCase);
            bool bTest = BV::TestIntersect(fSpan, *kA.m_pkVolume, kA.m_kVelocity, *kB.m_pkVolume, kB.m_kVelocity);
            float fTime = -1.0f;
            NiPoint3 kPoint, kN0, kN1;
            bool bFind = BV::FindIntersect(fSpan, *kA.m_pkVolume, kA.m_kVelocity, *kB.m_pkVolume, kB.m_kVelocity,
                                           fTime, kPoint, true, kN0, kN1);
            // within one step of grazing either answer stands
            if (std::fabs(kRef.m_fMinimum) <= fStep + 2e-3f)
                continue;
            ++iChecked;
            bool bHit = kRef.m_fMinimum < 0.0f;
            EXPECT_EQ(bTest, bHit);
            EXPECT_EQ(bFind, bHit);
            if (!bHit || !bFind)
                continue;
            // the first contact within one step of the sampled one
            EXPECT_NEAR(fTime, kRef.m_fFirstContact, fSpan / STEPS + 2e-3f);
            if (kRef.m_fFirstContact > 0.0f) {
                // on both bodies at that time
                float fTol = 0.02f + 0.02f * fStep;
                // The velocity times the found time is the offset of the body at contact. The gap
                // is 0 anywhere inside a body, so this catches points that lie off the bodies, not
                // points too deep in them.
                EXPECT_LE(kA.m_kPointGap(kA.m_kVelocity * fTime, kPoint), fTol);
                EXPECT_LE(kB.m_kPointGap(kB.m_kVelocity * fTime, kPoint), fTol);
            }
        }
    }
    // Of 5 * 80 = 400 cases more than 250 must survive the grazing filter, so a change to the
    // random shapes cannot quietly leave the loop with little to check.
    EXPECT_GT(iChecked, 250);
}

TEST(NiBVIntersectTest, MovingVolumesAgainstTriangles)
{
    CollisionRandom kRandom(91);
    int iChecked = 0;
    // Spheres and capsules only: the gap below treats whatever is not a sphere as a capsule, so a
    // box kind here would be cast to the wrong type.
    for (int iKind : {0, 2}) {
        for (int iCase = 0; iCase < 100; ++iCase) {
            Body kA = RandomBody(kRandom, iKind);
            NiPoint3 akTri[3] = {kRandom.Point(3.0f), kRandom.Point(3.0f), kRandom.Point(3.0f)};
            NiPoint3 kTriVelocity = kRandom.Point(2.0f);
            const float fSpan = 2.0f;
            auto gap = [&](float fT) {
                NiPoint3 kOff = kA.m_kVelocity * fT;
                NiPoint3 kTri = kTriVelocity * fT;
                if (iKind == BV::SPHERE_BV) {
                    auto& kS = static_cast<NiSphereBV&>(*kA.m_pkVolume);
                    return std::sqrt(RefPointTriangle(kS.GetCenter() + kOff, akTri[0] + kTri, akTri[1] + kTri,
                                                      akTri[2] + kTri)) -
                           kS.GetRadius();
                }
                auto& kC = static_cast<NiCapsuleBV&>(*kA.m_pkVolume);
                NiPoint3 kP0 = kC.GetSegment().m_kOrigin + kOff;
                return std::sqrt(RefSegmentTriangle(kP0, kP0 + kC.GetSegment().m_kDirection, akTri[0] + kTri,
                                                    akTri[1] + kTri, akTri[2] + kTri)) -
                       kC.GetRadius();
            };
            Sampled kRef = SampleGap(gap, fSpan);
            float fStep = fSpan / STEPS * ((kA.m_kVelocity - kTriVelocity).Length() + 0.01f);
            SCOPED_TRACE(testing::Message() << iKind << " case " << iCase);
            bool bTest = BV::TestTriIntersect(fSpan, *kA.m_pkVolume, kA.m_kVelocity, akTri[0], akTri[1], akTri[2],
                                              kTriVelocity);
            float fTime = -1.0f;
            NiPoint3 kPoint, kN0, kN1;
            bool bFind = BV::FindTriIntersect(fSpan, *kA.m_pkVolume, kA.m_kVelocity, akTri[0], akTri[1], akTri[2],
                                              kTriVelocity, fTime, kPoint, true, kN0, kN1);
            if (std::fabs(kRef.m_fMinimum) <= fStep + 2e-3f)
                continue;
            ++iChecked;
            bool bHit = kRef.m_fMinimum < 0.0f;
            EXPECT_EQ(bTest, bHit);
            EXPECT_EQ(bFind, bHit);
            if (bHit && bFind) {
                EXPECT_NEAR(fTime, kRef.m_fFirstContact, fSpan / STEPS + 2e-3f);
                if (kRef.m_fFirstContact > 0.0f) {
                    NiPoint3 kTri = kTriVelocity * fTime;
                    // The triangle has to be moved to the contact time as well; kPoint is in world
                    // space at that time, not relative to the starting positions.
                    EXPECT_LE(std::sqrt(RefPointTriangle(kPoint, akTri[0] + kTri, akTri[1] + kTri, akTri[2] + kTri)),
                              0.02f);
                    EXPECT_LE(kA.m_kPointGap(kA.m_kVelocity * fTime, kPoint), 0.02f + 0.02f * fStep);
                }
            }
        }
    }
    EXPECT_GT(iChecked, 100);
}

TEST(NiBVIntersectTest, StaticBoxOverlapsAreExact)
{
    CollisionRandom kRandom(5);
    for (int iCase = 0; iCase < 400; ++iCase) {
        NiBoxBV kA, kB;
        kA.SetBox(kRandom.Box(1.5f, 0.2f, 1.2f));
        kB.SetBox(kRandom.Box(1.5f, 0.2f, 1.2f));
        NiPoint3 akTri[3] = {kRandom.Point(2.5f), kRandom.Point(2.5f), kRandom.Point(2.5f)};
        SCOPED_TRACE(iCase);
        // The pair functions are called directly, without the dispatch tables. With both
        // velocities zero the answer must equal the static overlap reference in all 400 cases,
        // with no grazing band.
        EXPECT_EQ(TestBoxBox(1.0f, kA, NiPoint3::ZERO, kB, NiPoint3::ZERO), RefBoxesOverlap(kA.GetBox(), kB.GetBox()));
        EXPECT_EQ(TestBoxTri(1.0f, kA, NiPoint3::ZERO, akTri[0], akTri[1], akTri[2], NiPoint3::ZERO),
                  RefBoxTriangleOverlap(kA.GetBox(), akTri[0], akTri[1], akTri[2]));
    }
}

TEST(NiBVIntersectTest, MovingBoxesAgainstTimeStepping)
{
    CollisionRandom kRandom(6);
    int iChecked = 0;
    for (int iCase = 0; iCase < 150; ++iCase) {
        NiBoxBV kA, kB;
        kA.SetBox(kRandom.Box(3.0f, 0.3f, 1.2f));
        kB.SetBox(kRandom.Box(3.0f, 0.3f, 1.2f));
        NiPoint3 kVA = kRandom.Point(2.0f), kVB = kRandom.Point(2.0f);
        const float fSpan = 2.0f;
        // The most the boxes can shift against each other in one step, plus 1e-3 for rounding. At
        // relative speed 2 this is 0.02 * 2 + 0.001 = 0.041.
        float fMargin = fSpan / STEPS * (kVA - kVB).Length() + 1e-3f;
        // The boxes grown and shrunk by a step: the exact answer lies between.
        auto overlapAt = [&](float fT, float fGrow) {
            NiBoxPrim kMovedA = kA.GetBox(), kMovedB = kB.GetBox();
            kMovedA.m_kCenter += kVA * fT;
            kMovedB.m_kCenter += kVB * fT;
            for (int i = 0; i < 3; ++i) {
                kMovedA.m_afExtent[i] = std::max(0.0f, kMovedA.m_afExtent[i] + fGrow);
                kMovedB.m_afExtent[i] = std::max(0.0f, kMovedB.m_afExtent[i] + fGrow);
            }
            return RefBoxesOverlap(kMovedA, kMovedB);
        };
        // Shrunk boxes that overlap at a sample prove a hit. Grown boxes that never overlap prove
        // a miss, even between samples, because the growth covers the motion of a whole step. Only
        // cases where the two agree have a known answer.
        bool bSureHit = false, bMayHit = false;
        float fFirst = -1.0f;
        for (int i = 0; i <= STEPS; ++i) {
            float fT = fSpan * i / STEPS;
            if (overlapAt(fT, -fMargin))
                bSureHit = true;
            if (overlapAt(fT, fMargin))
                bMayHit = true;
            if (fFirst < 0.0f && overlapAt(fT, 0.0f))
                fFirst = fT;
        }
        if (bSureHit != bMayHit)
            continue;
        ++iChecked;
        SCOPED_TRACE(iCase);
        EXPECT_EQ(TestBoxBox(fSpan, kA, kVA, kB, kVB), bSureHit);
        float fTime;
        NiPoint3 kPoint, kN0, kN1;
        bool bFind = FindBoxBox(fSpan, kA, kVA, kB, kVB, fTime, kPoint, true, kN0, kN1);
        // the find reports every contact; its time never comes after the first one
        if (bSureHit) {
            // fFirst is set whenever bSureHit is, since boxes that overlap when shrunk also
            // overlap at full size at that sample. The time is bounded from above only, so an
            // earlier one passes.
            EXPECT_TRUE(bFind);
            EXPECT_LE(fTime, fFirst + fSpan / STEPS + 1e-3f);
        }
    }
    EXPECT_GT(iChecked, 100);
}

TEST(NiBVIntersectTest, KnownPairCases)
{
    // These outputs are reused by call after call, so each check reads what the latest find wrote;
    // a call inserted in between changes what the checks below it see.
    float fTime = -1.0f;
    NiPoint3 kPoint, kN0, kN1;

    // two unit spheres 3 apart closing at speed 1: apart over 0.5, touching at 1
    NiSphereBV kS0(1.0f, NiPoint3(0, 0, 0)), kS1(1.0f, NiPoint3(3, 0, 0));
    NiPoint3 kClose(-1, 0, 0);
    EXPECT_FALSE(TestSphereSphere(0.5f, kS0, NiPoint3::ZERO, kS1, kClose));
    EXPECT_TRUE(TestSphereSphere(2.0f, kS0, NiPoint3::ZERO, kS1, kClose));
    EXPECT_TRUE(FindSphereSphere(2.0f, kS0, NiPoint3::ZERO, kS1, kClose, fTime, kPoint, true, kN0, kN1));
    EXPECT_FLOAT_EQ(fTime, 1.0f);
    EXPECT_NEAR((kPoint - NiPoint3(1, 0, 0)).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(kN0, NiPoint3(1, 0, 0));
    // overlapping at rest: the point on the slower sphere's surface (sphere 1 when equal)
    NiSphereBV kS2(1.0f, NiPoint3(1.5f, 0, 0));
    EXPECT_TRUE(FindSphereSphere(1.0f, kS0, NiPoint3::ZERO, kS2, NiPoint3::ZERO, fTime, kPoint, false, kN0, kN1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_EQ(kPoint, NiPoint3(0.5f, 0, 0));
    // overlapping and approaching: the midpoint
    EXPECT_TRUE(FindSphereSphere(1.0f, kS0, NiPoint3::ZERO, kS2, kClose, fTime, kPoint, false, kN0, kN1));
    EXPECT_EQ(kPoint, NiPoint3(0.75f, 0, 0));

    // a centre inside the box decides at once
    NiBoxBV kBox;
    EXPECT_TRUE(TestBoxSphere(1.0f, kBox, NiPoint3::ZERO, kS0, NiPoint3(50, 0, 0)));
    // Radius 0.1 and extent 5 give an axis from y = -4.9 to 4.9: both ends are outside the box,
    // only the middle is in it.
    NiCapsuleBV kInside(0.1f, 5.0f, NiPoint3(0.5f, 0, 0), NiPoint3::UNIT_Y);
    EXPECT_TRUE(TestBoxCapsule(1.0f, kBox, NiPoint3::ZERO, kInside, NiPoint3::ZERO));

    // two unit boxes 3 apart along x, box 1 closing at speed 1
    NiBoxBV kB1;
    kB1.SetCenter(NiPoint3(3, 0, 0));
    EXPECT_TRUE(TestBoxBox(2.0f, kBox, NiPoint3::ZERO, kB1, kClose));
    EXPECT_TRUE(FindBoxBox(2.0f, kBox, NiPoint3::ZERO, kB1, kClose, fTime, kPoint, true, kN0, kN1));
    // The default box reaches 1 from its centre, so the faces are at x = 1 and x = 2 and the gap
    // of 1 closes at time 1.
    EXPECT_FLOAT_EQ(fTime, 1.0f);
    EXPECT_EQ(kN0, NiPoint3(1, 0, 0));
    EXPECT_EQ(kN1, NiPoint3(-1, 0, 0));
    EXPECT_NEAR((kPoint - NiPoint3(1, 0, 0)).Length(), 0.0f, 1e-5f);
    EXPECT_FALSE(TestBoxBox(0.5f, kBox, NiPoint3::ZERO, kB1, kClose));
    EXPECT_FALSE(FindBoxBox(0.5f, kBox, NiPoint3::ZERO, kB1, kClose, fTime, kPoint, true, kN0, kN1));
    // overlapping at rest: time 0, the midpoint, the normal along the centres ((1,0,0) when equal)
    NiBoxBV kB2;
    kB2.SetCenter(NiPoint3(0, 1, 0));
    EXPECT_TRUE(FindBoxBox(1.0f, kBox, NiPoint3::ZERO, kB2, NiPoint3::ZERO, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_EQ(kPoint, NiPoint3(0, 0.5f, 0));
    EXPECT_EQ(kN0, NiPoint3(0, 1, 0));
    EXPECT_TRUE(FindBoxBox(1.0f, kBox, NiPoint3::ZERO, kBox, NiPoint3::ZERO, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(kN0, NiPoint3(1, 0, 0));

    // a box at rest and a triangle at x = 3 facing it, closing at speed 1
    NiPoint3 kQ0(3, -1, -1), kQ1(3, 0, 1), kQ2(3, 1, -1);
    EXPECT_TRUE(TestBoxTri(3.0f, kBox, NiPoint3::ZERO, kQ0, kQ1, kQ2, kClose));
    EXPECT_TRUE(FindBoxTri(3.0f, kBox, NiPoint3::ZERO, kQ0, kQ1, kQ2, kClose, fTime, kPoint, true, kN0, kN1));
    // From x = 3 to the box face at x = 1 there are 2 units to cover at speed 1, so a span of 1
    // finds nothing further down.
    EXPECT_FLOAT_EQ(fTime, 2.0f);
    EXPECT_EQ(kPoint, NiPoint3(1, 0, 0));
    // The normal follows the cross product of the edges: (0, 1, 2) x (0, 2, 0) = (-4, 0, 0), which
    // points to -x. Swapping kQ1 and kQ2 negates it, as the next find shows.
    EXPECT_EQ(kN1, NiPoint3(-1, 0, 0));
    EXPECT_EQ(kN0, NiPoint3(1, 0, 0));
    EXPECT_FALSE(TestBoxTri(1.0f, kBox, NiPoint3::ZERO, kQ0, kQ1, kQ2, kClose));
    // the normals follow the vertex order
    EXPECT_TRUE(FindBoxTri(3.0f, kBox, NiPoint3::ZERO, kQ0, kQ2, kQ1, kClose, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(kN1, NiPoint3(1, 0, 0));
    // without normals asked for, the outputs stay
    NiPoint3 kKeep0(7, 7, 7), kKeep1(8, 8, 8);
    EXPECT_TRUE(FindBoxTri(3.0f, kBox, NiPoint3::ZERO, kQ0, kQ1, kQ2, kClose, fTime, kPoint, false, kKeep0, kKeep1));
    EXPECT_EQ(kKeep0, NiPoint3(7, 7, 7));
    // a triangle through the box: time 0, halfway between centre and centroid
    NiPoint3 kC0(0, -1, -1), kC1(0, 0, 2), kC2(0, 1, -1);
    EXPECT_TRUE(FindBoxTri(1.0f, kBox, NiPoint3::ZERO, kC0, kC1, kC2, NiPoint3::ZERO, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(fTime, 0.0f);
    // The centroid is the origin, with z = (-1 + 2 - 1) / 3 = 0, and so is the box centre, so the
    // point halfway has z = 0 too.
    EXPECT_NEAR(kPoint.z, 0.0f, 1e-6f);

    // the sphere against a triangle: moving away or parallel in front finds nothing
    NiPoint3 kT0(0, 0, 0), kT1(1, 0, 0), kT2(0, 1, 0);
    NiSphereBV kAbove(0.5f, NiPoint3(0.2f, 0.2f, 2));
    EXPECT_FALSE(FindSphereTri(5.0f, kAbove, NiPoint3(0, 0, 1), kT0, kT1, kT2, NiPoint3::ZERO, fTime, kPoint, true,
                               kN0, kN1));
    EXPECT_FALSE(FindSphereTri(5.0f, kAbove, NiPoint3(1, 0, 0), kT0, kT1, kT2, NiPoint3::ZERO, fTime, kPoint, true,
                               kN0, kN1));
    NiSphereBV kCutting(0.5f, NiPoint3(0.2f, 0.2f, 0.1f));
    EXPECT_TRUE(FindSphereTri(5.0f, kCutting, NiPoint3::ZERO, kT0, kT1, kT2, NiPoint3::ZERO, fTime, kPoint, true, kN0,
                              kN1));
    EXPECT_EQ(fTime, 0.0f);
    EXPECT_NEAR((kPoint - NiPoint3(0.2f, 0.2f, 0)).Length(), 0.0f, 1e-6f);
    EXPECT_EQ(kN1, NiPoint3(0, 0, 1));

    // capsules: touching at exactly the sum of radii counts; tiny motion without overlap answers false
    NiCapsuleBV kCapA(1.0f, 2.0f, NiPoint3(0, 0, 0), NiPoint3::UNIT_X);
    NiCapsuleBV kCapB(1.0f, 2.0f, NiPoint3(0, 2, 0), NiPoint3::UNIT_X);
    EXPECT_TRUE(TestCapsuleCapsule(1.0f, kCapA, NiPoint3::ZERO, kCapB, NiPoint3::ZERO));
    NiCapsuleBV kFar(0.5f, 1.0f, NiPoint3(0.2f, 0.2f, 3), NiPoint3::UNIT_X);
    EXPECT_FALSE(FindCapsuleTri(1.0f, kFar, NiPoint3(0, 0, -1e-3f), kT0, kT1, kT2, NiPoint3::ZERO, fTime, kPoint, true,
                                kN0, kN1));
}

TEST(NiBVIntersectTest, HalfSpaces)
{
    // The solid side is the one the normal points to, here y >= 0, so the spheres below come from
    // negative y.
    NiHalfSpaceBV kPlane(NiPoint3::ZERO, NiPoint3(0, 1, 0));
    float fTime = -1.0f;
    NiPoint3 kPoint, kN0, kN1;
    struct SphereCase
    {
        NiPoint3 m_kCenter;
        NiPoint3 m_kVelocity;
        float m_fSpan;
        bool m_bHit;
        float m_fTime;
        NiPoint3 m_kPoint;
    };
    // With radius 1 and centre y = -3 the top is at -2, so at speed 1 it needs a span of 2. Time
    // and point are read for hits only and mean nothing in the other rows.
    const SphereCase akCases[] = {
        // overlapping: time 0, the centre on the plane
        {NiPoint3(0, -0.5f, 0), NiPoint3::ZERO, 1.0f, true, 0.0f, NiPoint3(0, 0, 0)},
        // approaching, too short a span
        {NiPoint3(0, -3, 0), NiPoint3(0, 1, 0), 1.0f, false, 0.0f, NiPoint3()},
        // approaching, reached at time 2
        {NiPoint3(0, -3, 0), NiPoint3(0, 1, 0), 2.0f, true, 2.0f, NiPoint3(0, 0, 0)},
        // moving away never hits
        {NiPoint3(0, -3, 0), NiPoint3(0, -1, 0), 10.0f, false, 0.0f, NiPoint3()},
    };
    for (const SphereCase& kCase : akCases) {
        NiSphereBV kSphere(1.0f, kCase.m_kCenter);
        EXPECT_EQ(TestHalfSpaceSphere(kCase.m_fSpan, kPlane, NiPoint3::ZERO, kSphere, kCase.m_kVelocity), kCase.m_bHit);
        bool bFind = FindHalfSpaceSphere(kCase.m_fSpan, kPlane, NiPoint3::ZERO, kSphere, kCase.m_kVelocity, fTime,
                                         kPoint, true, kN0, kN1);
        ASSERT_EQ(bFind, kCase.m_bHit);
        if (bFind) {
            EXPECT_FLOAT_EQ(fTime, kCase.m_fTime);
            EXPECT_NEAR((kPoint - kCase.m_kPoint).Length(), 0.0f, 1e-6f);
            // Normal 0 points out of the half-space towards the sphere, against the plane's own
            // normal (0, 1, 0).
            EXPECT_EQ(kN0, NiPoint3(0, -1, 0));
        }
    }
    // half-spaces whose normals are not opposite always overlap
    NiHalfSpaceBV kTilted(NiPoint3(0, 5, 0), NiPoint3(1, 0, 0));
    EXPECT_TRUE(FindHalfSpaceHalfSpace(1.0f, kPlane, NiPoint3::ZERO, kTilted, NiPoint3::ZERO, fTime, kPoint, true, kN0,
                                       kN1));
    EXPECT_EQ(fTime, 0.0f);
    // equal normals: a point of the first plane
    NiHalfSpaceBV kParallel(NiPoint3(0, 3, 0), NiPoint3(0, 1, 0));
    EXPECT_TRUE(FindHalfSpaceHalfSpace(1.0f, kParallel, NiPoint3::ZERO, kPlane, NiPoint3::ZERO, fTime, kPoint, true,
                                       kN0, kN1));
    EXPECT_EQ(kPoint, NiPoint3(0, 3, 0));
    // y >= 1 and y <= -1 closing at speed 1 meet at time 2
    NiHalfSpaceBV kUp(NiPoint3(0, 1, 0), NiPoint3(0, 1, 0));
    NiHalfSpaceBV kDown(NiPoint3(0, -1, 0), NiPoint3(0, -1, 0));
    EXPECT_FALSE(TestHalfSpaceHalfSpace(1.5f, kUp, NiPoint3::ZERO, kDown, NiPoint3(0, 1, 0)));
    EXPECT_TRUE(FindHalfSpaceHalfSpace(3.0f, kUp, NiPoint3::ZERO, kDown, NiPoint3(0, 1, 0), fTime, kPoint, true, kN0,
                                       kN1));
    EXPECT_FLOAT_EQ(fTime, 2.0f);
    // a triangle vertex on the plane: time 0 at that vertex (p0 first)
    EXPECT_TRUE(FindHalfSpaceTri(1.0f, kPlane, NiPoint3::ZERO, NiPoint3(0, -1, 0), NiPoint3(1, 0, 0),
                                 NiPoint3(2, -1, 0), NiPoint3::ZERO, fTime, kPoint, true, kN0, kN1));
    EXPECT_EQ(fTime, 0.0f);
    // The other two vertices are 1 below the plane; one vertex at distance 0 is enough for a
    // contact at once.
    EXPECT_EQ(kPoint, NiPoint3(1, 0, 0));
    // boxes and capsules: against the exact reach along the normal
    CollisionRandom kRandom(3);
    for (int iCase = 0; iCase < 100; ++iCase) {
        NiBoxBV kBox;
        kBox.SetBox(kRandom.Box(3.0f, 0.2f, 1.0f));
        NiPoint3 kV = kRandom.Point(2.0f);
        float fLowest = 1e30f, fHighest = -1e30f;
        for (int i = 0; i < 8; ++i) {
            fLowest = std::min(fLowest, BoxCorner(kBox.GetBox(), i).y);
            fHighest = std::max(fHighest, BoxCorner(kBox.GetBox(), i).y);
        }
        // The motion is linear, so the highest corner is highest at one end of the span. Starting
        // at -1 with a y speed of 0.75 it ends at -1 + 2 * 0.75 = 0.5, a hit.
        float fReach = std::max(fHighest, fHighest + 2.0f * kV.y);
        if (std::fabs(fReach) < 1e-3f)
            continue;
        EXPECT_EQ(TestHalfSpaceBox(2.0f, kPlane, NiPoint3::ZERO, kBox, kV), fReach >= 0.0f) << iCase;
        bool bFind = FindHalfSpaceBox(2.0f, kPlane, NiPoint3::ZERO, kBox, kV, fTime, kPoint, true, kN0, kN1);
        EXPECT_EQ(bFind, fReach >= 0.0f) << iCase;
        // Only boxes that start clear of the plane have a time to solve for. A hit then implies
        // kV.y > 0, so the division cannot be by zero; from -1 at 0.75 the time is 1 / 0.75 =
        // 1.333.
        if (bFind && fHighest < 0.0f) {
            EXPECT_NEAR(fTime, -fHighest / kV.y, 1e-4f) << iCase;
        }
    }
}

TEST(NiBVIntersectTest, Solvers)
{
    // Radius 1 and extent 2 put its axis between (-1, 0, 0) and (1, 0, 0). The solvers below share
    // it, except for the two box ones at the end.
    NiCapsuleBV kCapsule(1.0f, 2.0f, NiPoint3::ZERO, NiPoint3::UNIT_X);
    // overlapping deeper than the tolerance: status 3, time 0, midpoint of the closest points
    NiSphereBV kDeep(1.0f, NiPoint3(0, 1, 0));
    NiCapsuleSphereSolver kOverlap(kCapsule, kDeep, 1.0f, 0.001f, 0.0001f, 32);
    kOverlap.Solve(NiPoint3::ZERO, NiPoint3::ZERO);
    EXPECT_EQ(kOverlap.GetStatus(), NiContactTimeSolver::OVERLAPPING);
    EXPECT_EQ(kOverlap.GetContactTime(), 0.0f);
    EXPECT_EQ(kOverlap.GetContactPoint(), NiPoint3(0, 0.5f, 0));
    // exactly touching: status 2 at time 0
    NiSphereBV kTouch(1.0f, NiPoint3(0, 2, 0));
    NiCapsuleSphereSolver kTouching(kCapsule, kTouch, 1.0f, 0.001f, 0.0001f, 32);
    // The sphere slides along the capsule, so the distance does not shrink, yet touching at the
    // start is still a contact.
    kTouching.Solve(NiPoint3::ZERO, NiPoint3(1, 0, 0));
    EXPECT_EQ(kTouching.GetStatus(), NiContactTimeSolver::CONTACT);
    EXPECT_EQ(kTouching.GetContactTime(), 0.0f);
    // equal velocities, apart: no contact
    NiSphereBV kApart(1.0f, NiPoint3(0, 5, 0));
    NiCapsuleSphereSolver kSame(kCapsule, kApart, 10.0f, 0.001f, 0.0001f, 32);
    kSame.Solve(NiPoint3(1, 1, 0), NiPoint3(1, 1, 0));
    EXPECT_EQ(kSame.GetStatus(), NiContactTimeSolver::NO_CONTACT);
    // moving apart: no contact
    NiCapsuleSphereSolver kAway(kCapsule, kApart, 10.0f, 0.001f, 0.0001f, 32);
    kAway.Solve(NiPoint3::ZERO, NiPoint3(0, 1, 0));
    EXPECT_EQ(kAway.GetStatus(), NiContactTimeSolver::NO_CONTACT);
    // The largest finite float stands for no contact, so it loses any comparison for the earliest
    // time; check the status before calculating with it.
    EXPECT_EQ(kAway.GetContactTime(), 3.4028235e38f);
    // still approaching at the end of the span: no contact
    NiCapsuleSphereSolver kShort(kCapsule, kApart, 1.0f, 0.001f, 0.0001f, 32);
    // The gap is 5 - 2 = 3 and closes at speed 1: a span of 1 leaves 2, while the span of 5 below
    // reaches it at time 3.
    kShort.Solve(NiPoint3::ZERO, NiPoint3(0, -1, 0));
    EXPECT_EQ(kShort.GetStatus(), NiContactTimeSolver::NO_CONTACT);
    // reaching within the span: contact at 3
    NiCapsuleSphereSolver kReach(kCapsule, kApart, 5.0f, 0.001f, 0.0001f, 32);
    kReach.Solve(NiPoint3::ZERO, NiPoint3(0, -1, 0));
    EXPECT_EQ(kReach.GetStatus(), NiContactTimeSolver::CONTACT);
    EXPECT_NEAR(kReach.GetContactTime(), 3.0f, 1e-3f);
    // a single iteration that does not get within the tolerance reports its iterate
    NiCapsuleSphereSolver kOne(kCapsule, kApart, 5.0f, 0.001f, 0.0001f, 1);
    kOne.Solve(NiPoint3::ZERO, NiPoint3(0, -1, 0));
    // CONTACT does not prove that the tolerance was met: when the iteration limit runs out, the
    // time is an estimate that here still lies before the true 3.
    EXPECT_EQ(kOne.GetStatus(), NiContactTimeSolver::CONTACT);
    EXPECT_LT(kOne.GetContactTime(), 3.0f);
    // coincident closest points of two overlapping capsules: normal (0, 0, 1)
    NiCapsuleBV kAcross(1.0f, 2.0f, NiPoint3::ZERO, NiPoint3::UNIT_Y);
    NiCapsuleCapsuleSolver kCross(kCapsule, kAcross, 1.0f, 0.001f, 0.0001f, 32);
    kCross.Solve(NiPoint3::ZERO, NiPoint3::ZERO);
    EXPECT_EQ(kCross.GetStatus(), NiContactTimeSolver::OVERLAPPING);
    // The axes cross at the origin, so the closest points give no direction and a fixed normal
    // takes its place.
    EXPECT_EQ(kCross.GetContactNormal(), NiPoint3(0, 0, 1));
    // a radius of 0 has no scale: touching at 0 overlaps, else nothing
    NiSphereBV kPoint0(0.0f, NiPoint3(0.5f, 0.5f, 0));
    NiBoxBV kBox;
    NiBoxSphereSolver kZero(kBox, kPoint0, 1.0f, 0.001f, 0.0001f, 32);
    kZero.Solve(NiPoint3::ZERO, NiPoint3::ZERO);
    EXPECT_EQ(kZero.GetStatus(), NiContactTimeSolver::OVERLAPPING);
    NiSphereBV kPoint1(0.0f, NiPoint3(5, 0, 0));
    NiBoxSphereSolver kZeroApart(kBox, kPoint1, 10.0f, 0.001f, 0.0001f, 32);
    kZeroApart.Solve(NiPoint3::ZERO, NiPoint3(-1, 0, 0));
    // The point would reach the box face at x = 1 after 4, well within the span of 10, but with
    // radius 0 only a start at distance 0 is reported.
    EXPECT_EQ(kZeroApart.GetStatus(), NiContactTimeSolver::NO_CONTACT);
}
