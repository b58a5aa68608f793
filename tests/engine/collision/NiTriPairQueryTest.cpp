// Moving triangle pairs against time stepping of the static distance of the two triangles.

#include "engine/collision/NiTriPairQuery.h"

#include "tests/engine/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

using namespace talveri::test;

namespace {

float TriangleDistance(const NiPoint3* akA, const NiPoint3* akB)
{
    float fBest = 1e30f;
    for (int i = 0; i < 3; ++i) {
        fBest = std::min(fBest, RefSegmentTriangle(akA[i], akA[(i + 1) % 3], akB[0], akB[1], akB[2]));
        fBest = std::min(fBest, RefSegmentTriangle(akB[i], akB[(i + 1) % 3], akA[0], akA[1], akA[2]));
    }
    return std::sqrt(fBest);
}

struct MovingPair
{
    NiPoint3 m_akA[3], m_akB[3];
    NiPoint3 m_kVA, m_kVB;

    void At(float fT, NiPoint3* akA, NiPoint3* akB) const
    {
        for (int i = 0; i < 3; ++i) {
            akA[i] = m_akA[i] + m_kVA * fT;
            akB[i] = m_akB[i] + m_kVB * fT;
        }
    }
};

void Query(const MovingPair& kPair, NiTriPairQuery& kQuery)
{
    const NiPoint3* apkA[3] = {&kPair.m_akA[0], &kPair.m_akA[1], &kPair.m_akA[2]};
    const NiPoint3* apkB[3] = {&kPair.m_akB[0], &kPair.m_akB[1], &kPair.m_akB[2]};
    kQuery.Set(apkA, kPair.m_kVA, apkB, kPair.m_kVB);
}

} // namespace

TEST(NiTriPairQueryTest, MovingPairsAgreeWithTimeStepping)
{
    constexpr int iSteps = 40;
    CollisionRandom kRandom(31);
    int iChecked = 0, iHits = 0;
    for (int iCase = 0; iCase < 60; ++iCase) {
        MovingPair kPair;
        for (int i = 0; i < 3; ++i) {
            kPair.m_akA[i] = kRandom.Point(1.5f);
            kPair.m_akB[i] = kRandom.Point(1.5f) + NiPoint3(2, 0, 0);
        }
        // every other pair at rest: then the axes decide exactly
        bool bResting = (iCase & 1) != 0;
        kPair.m_kVA = bResting ? NiPoint3::ZERO : kRandom.Point(1.0f);
        kPair.m_kVB = bResting ? NiPoint3::ZERO : kRandom.Point(1.0f) - NiPoint3(1.5f, 0, 0);
        if (bResting) {
            for (NiPoint3& kV : kPair.m_akB)
                kV -= NiPoint3(kRandom.Uniform(1.0f, 3.0f), 0, 0);
        }
        const float fSpan = 2.0f;
        float fMinimum = 1e30f, fFirst = -1.0f;
        for (int s = 0; s <= iSteps; ++s) {
            float fT = fSpan * s / iSteps;
            NiPoint3 akA[3], akB[3];
            kPair.At(fT, akA, akB);
            float fD = TriangleDistance(akA, akB);
            fMinimum = std::min(fMinimum, fD);
            if (fD <= 1e-4f && fFirst < 0.0f)
                fFirst = fT;
        }
        float fStep = fSpan / iSteps * (kPair.m_kVA - kPair.m_kVB).Length();
        if (fMinimum > 1e-4f && fMinimum <= fStep + 1e-3f)
            continue;
        if (fMinimum <= 1e-4f && fFirst > 0.0f) {
            // a contact that only just happens: skip when the step before was within a step
            NiPoint3 akA[3], akB[3];
            kPair.At(fFirst - fSpan / iSteps, akA, akB);
            if (TriangleDistance(akA, akB) <= 1e-3f)
                continue;
        }
        ++iChecked;
        bool bHit = fMinimum <= 1e-4f;
        NiTriPairQuery kQuery;
        Query(kPair, kQuery);
        SCOPED_TRACE(iCase);
        // Moving pairs are tested on the faces' and edges' axes only, so a miss may be
        // reported as a meeting; a meeting never as a miss, and its time is never late.
        bool bTest = kQuery.Test(fSpan);
        float fTime = -1.0f;
        NiPoint3 kPoint, kNA, kNB;
        Query(kPair, kQuery);
        bool bFind = kQuery.Find(fSpan, fTime, kPoint, true, kNA, kNB);
        if (bResting || bHit) {
            EXPECT_EQ(bTest, bHit);
            EXPECT_EQ(bFind, bHit);
        }
        if (bHit && bFind) {
            ++iHits;
            EXPECT_LE(fTime, fFirst + fSpan / iSteps + 1e-3f);
            // already meeting at time 0 the point is a centroid, on one triangle only
            if (fTime < fFirst - fSpan / iSteps - 1e-3f || fFirst == 0.0f)
                continue;
            NiPoint3 akA[3], akB[3];
            kPair.At(fTime, akA, akB);
            EXPECT_LE(std::sqrt(RefPointTriangle(kPoint, akA[0], akA[1], akA[2])), 0.05f);
            EXPECT_LE(std::sqrt(RefPointTriangle(kPoint, akB[0], akB[1], akB[2])), 0.05f);
            EXPECT_NEAR(kNA.Length(), 1.0f, 1e-5f);
        }
    }
    EXPECT_GT(iChecked, 30);
    EXPECT_GT(iHits, 5);
}

TEST(NiTriPairQueryTest, KnownCases)
{
    NiTriPairQuery kQuery;
    float fTime;
    NiPoint3 kPoint, kNA, kNB;
    // parallel planes closing: tested in the plane where they meet, contact at time 2
    MovingPair kParallel{{NiPoint3(0, 0, 0), NiPoint3(2, 0, 0), NiPoint3(0, 2, 0)},
                         {NiPoint3(0.5f, 0.5f, 2), NiPoint3(1.5f, 0.5f, 2), NiPoint3(0.5f, 1.5f, 2)},
                         NiPoint3::ZERO,
                         NiPoint3(0, 0, -1)};
    Query(kParallel, kQuery);
    EXPECT_TRUE(kQuery.Test(3.0f));
    Query(kParallel, kQuery);
    ASSERT_TRUE(kQuery.Find(3.0f, fTime, kPoint, true, kNA, kNB));
    EXPECT_FLOAT_EQ(fTime, 2.0f);
    EXPECT_NEAR(kPoint.z, 0.0f, 1e-5f);
    EXPECT_EQ(kNA, NiPoint3(0, 0, 1));
    // the same but offset sideways: never meet in the plane
    MovingPair kBeside = kParallel;
    for (NiPoint3& kV : kBeside.m_akB)
        kV += NiPoint3(5, 0, 0);
    Query(kBeside, kQuery);
    EXPECT_FALSE(kQuery.Test(3.0f));
    // too short a span
    Query(kParallel, kQuery);
    EXPECT_FALSE(kQuery.Test(1.0f));
    // crossing already: time 0
    MovingPair kCrossing{{NiPoint3(-1, -1, 0), NiPoint3(1, -1, 0), NiPoint3(0, 1, 0)},
                         {NiPoint3(0, 0, -1), NiPoint3(0, 0, 1), NiPoint3(0, 2, 0)},
                         NiPoint3(1, 0, 0),
                         NiPoint3::ZERO};
    Query(kCrossing, kQuery);
    ASSERT_TRUE(kQuery.Find(1.0f, fTime, kPoint, false, kNA, kNB));
    EXPECT_EQ(fTime, 0.0f);
}
