// Ray picks into small scenes built in code, against plane intersection and barycentric
// tests of every triangle written here; and the ordering rules of the results.

#include "engine/collision/NiPickQuery.h"
#include "engine/collision/NiRayPick.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSwitchNode.h"

#include "tests/engine/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace talveri::test;

namespace {

// A ray against a triangle by its plane and the barycentric weights of the crossing.
bool RefRayTriangle(const NiPoint3& kO, const NiPoint3& kD, const NiPoint3& kV0, const NiPoint3& kV1,
                    const NiPoint3& kV2, bool bFrontOnly, float& fT)
{
    // Not normalised, so its length is twice the triangle's area. Between two points, * is the dot
    // product.
    NiPoint3 kN = (kV1 - kV0).Cross(kV2 - kV0);
    // Divided by both lengths this is the cosine of the angle between ray and normal. Scaling the
    // limit below by the lengths keeps it the same for small and large triangles: a ray almost
    // parallel to the plane is a miss.
    float fDN = kD * kN;
    // the ray's direction must point against the normal for a front face
    if (std::fabs(fDN) < 1e-4f * kN.Length() * kD.Length())
        return false;
    if (bFrontOnly && fDN > 0.0f)
        return false;
    // The result is in multiples of kD, which is a length only if kD is a unit vector. From z = 10
    // straight down to a plane at z = 8 it is -2 / -1 = 2. A negative value means the plane lies
    // behind the origin.
    fT = ((kV0 - kO) * kN) / fDN;
    if (fT < 0.0f)
        return false;
    float fA, fB, fC;
    // The three weights add up to 1, and the crossing is outside the triangle as soon as one of
    // them is negative.
    NiBarycentricWeights(kV0, kV1, kV2, kO + kD * fT, fA, fB, fC);
    return fA >= 0.0f && fB >= 0.0f && fC >= 0.0f;
}

// A one-triangle shape in the plane z = fZ facing up.
NiTriShapePtr FlatTriangle(float fZ, float fSize = 1.0f)
{
    // The vertex order makes the normal point to +z: for fSize 1 the edges (2, 0, 0) and (1, 2, 0)
    // have the cross product (0, 0, 4). The z axis passes through the inside, so the vertical rays
    // of the tests hit.
    return MakeMesh({NiPoint3(-fSize, -fSize, fZ), NiPoint3(fSize, -fSize, fZ), NiPoint3(0, fSize, fZ)}, {0, 1, 2});
}

const NiPoint3 DOWN(0, 0, -1);
const NiPoint3 HIGH(0, 0, 10);

} // namespace

TEST(NiPickQueryTest, RayTriangleMatchesReference)
{
    // A fixed seed gives the same cases in each run, so the case number printed on failure is
    // enough to find it again.
    CollisionRandom kRandom(11);
    int iHits = 0;
    for (int iCase = 0; iCase < 2000; ++iCase) {
        NiPoint3 kV0 = kRandom.Point(2.0f), kV1 = kRandom.Point(2.0f), kV2 = kRandom.Point(2.0f);
        NiPoint3 kO = kRandom.Point(4.0f);
        // aimed at a point of the triangle's plane near it
        float fWa = kRandom.Uniform(-0.3f, 1.0f), fWb = kRandom.Uniform(-0.3f, 1.0f);
        // kD ends at the target and is not of unit length, so the plane is met at parameter 1. The
        // weights add up to at most 1, because the second is scaled by 1 - fWa. Misses come from
        // the weights below 0.
        NiPoint3 kD = (kV0 + (kV1 - kV0) * fWa + (kV2 - kV0) * fWb * (1.0f - fWa)) - kO;
        // Odd cases accept front faces only, even cases accept both sides.
        bool bFront = (iCase & 1) != 0;
        float fRefT = 0.0f;
        bool bRef = RefRayTriangle(kO, kD, kV0, kV1, kV2, bFront, fRefT);
        NiPoint3 kPoint;
        float fT, fU, fV;
        bool bHit = NiRayPick::RayTriangle(kO, kD, kV0, kV1, kV2, bFront, kPoint, fT, fU, fV);
        // near an edge or edge-on either answer stands
        float fA, fB, fC;
        NiPoint3 kN = (kV1 - kV0).Cross(kV2 - kV0);
        // This limit is ten times the one in RefRayTriangle, so no compared case depends on how
        // the reference judges an edge-on ray.
        if (std::fabs(kD * kN) > 1e-3f * kN.Length() * kD.Length()) {
            float fPlaneT = ((kV0 - kO) * kN) / (kD * kN);
            NiBarycentricWeights(kV0, kV1, kV2, kO + kD * fPlaneT, fA, fB, fC);
            // The smallest weight tells how near the crossing is to an edge. Within 1e-3 of zero,
            // rounding alone can turn a hit into a miss, so the case is left out.
            if (std::min({fA, fB, fC}) > -1e-3f && std::min({fA, fB, fC}) < 1e-3f)
                continue;
            // With the origin almost on the plane, the sign of the parameter is down to rounding.
            if (std::fabs(fPlaneT) < 1e-3f)
                continue;
        } else {
            continue;
        }
        ASSERT_EQ(bHit, bRef) << iCase;
        if (bHit) {
            ++iHits;
            // The tolerance grows with the distance, as the float error does.
            EXPECT_NEAR(fT, fRefT, 1e-3f * (1.0f + fRefT));
            EXPECT_NEAR((kPoint - (kO + kD * fRefT)).Length(), 0.0f, 1e-3f * (1.0f + fRefT));
            // fU is the weight of kV1 and fV that of kV2. kV0 gets what is left to 1.
            EXPECT_NEAR(((kV0 * (1 - fU - fV) + kV1 * fU + kV2 * fV) - kPoint).Length(), 0.0f, 1e-3f);
            EXPECT_GT(fU, -1e-6f);
            EXPECT_GT(fV, -1e-6f);
        }
    }
    // Makes sure that enough hits were compared. If every ray missed, the loop would agree without
    // testing anything.
    EXPECT_GT(iHits, 50);
}

TEST(NiPickQueryTest, TraversalMatchesEveryTriangle)
{
    CollisionRandom kRandom(12);
    int iHits = 0;
    for (int iScene = 0; iScene < 20; ++iScene) {
        NiNodePtr spRoot = new NiNode;
        std::vector<NiTriShapePtr> kShapes;
        for (int i = 0; i < 4; ++i) {
            std::vector<NiPoint3> kVertices;
            std::vector<uint16_t> kIndices;
            // Twelve vertices make four triangles that share none.
            for (int k = 0; k < 12; ++k)
                kVertices.push_back(kRandom.Point(2.0f));
            for (uint16_t k = 0; k < 12; k += 3)
                kIndices.insert(kIndices.end(), {k, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 2)});
            NiTriShapePtr spShape = MakeMesh(kVertices, kIndices);
            spShape->SetTranslate(kRandom.Point(2.0f));
            spShape->SetRotate(kRandom.Rotation());
            spShape->SetScale(kRandom.Uniform(0.5f, 2.0f));
            spRoot->AttachChild(spShape);
            kShapes.push_back(spShape);
        }
        // World transforms and bounds are valid only after this update. The aim below and the
        // reference both read them.
        spRoot->Update(0.0f);
        NiPoint3 kO = kRandom.Point(6.0f);
        // Aimed near the centre of one shape's bound, a different shape in each scene, so that a
        // good part of the rays hit. The direction has unit length, so the distances are lengths
        // in world space.
        NiPoint3 kD = (kShapes[iScene % 4]->GetWorldBound().m_kCenter + kRandom.Point(0.5f) - kO).UnitVector();
        for (bool bFront : {true, false}) {
            std::vector<float> kExpected;
            for (const NiTriShapePtr& spShape : kShapes) {
                const NiPoint3* pkV = spShape->GetVertices();
                const uint16_t* pusTri = spShape->GetTriList();
                for (int t = 0; t < 4; ++t) {
                    const NiTransform& kW = spShape->GetWorldTransform();
                    float fT;
                    // The reference moves the vertices to world space and tries all triangles
                    // without looking at bounds. A subtree that the query wrongly skips shows up
                    // as a missing result.
                    if (RefRayTriangle(kO, kD, kW * pkV[pusTri[3 * t]], kW * pkV[pusTri[3 * t + 1]],
                                       kW * pkV[pusTri[3 * t + 2]], bFront, fT))
                        kExpected.push_back(fT);
                }
            }
            // The query returns its results by distance unless told otherwise, while the reference
            // finds them in shape order.
            std::sort(kExpected.begin(), kExpected.end());
            iHits += static_cast<int>(kExpected.size());
            NiPickQuery kQuery;
            kQuery.SetRoot(spRoot);
            kQuery.m_bFrontFacesOnly = bFront;
            bool bPicked = kQuery.Pick(kO, kD, false);
            EXPECT_EQ(bPicked, !kExpected.empty());
            // Fatal on purpose, because the loop below uses the expected count to index the
            // results.
            ASSERT_EQ(kQuery.GetResultCount(), kExpected.size()) << iScene;
            for (size_t i = 0; i < kExpected.size(); ++i) {
                NiPickResult* pkResult = kQuery.GetResult(static_cast<unsigned int>(i));
                EXPECT_NEAR(pkResult->m_fDistance, kExpected[i], 1e-3f * (1.0f + kExpected[i]));
                EXPECT_NEAR((pkResult->m_kIntersect - (kO + kD * pkResult->m_fDistance)).Length(), 0.0f, 2e-3f);
            }
        }
    }
    EXPECT_GT(iHits, 20);
}

TEST(NiPickQueryTest, OrderingAndModes)
{
    NiNodePtr spRoot = new NiNode;
    // The names give the distance from z = 10: the shape at z = 5 is five away, and the two at z =
    // 8 are two away.
    NiTriShapePtr spFive = FlatTriangle(5.0f), spTwoA = FlatTriangle(8.0f), spTwoB = FlatTriangle(8.0f);
    // The farthest shape is attached first, so the first one found and the nearest one are
    // different objects. The sorted and unsorted picks below rely on that.
    spRoot->AttachChild(spFive);
    spRoot->AttachChild(spTwoA);
    spRoot->AttachChild(spTwoB);
    spRoot->Update(0.0f);
    const NiPoint3 kAt(0, 0, 10);

    // Without a root a pick finds nothing and returns false.
    NiPickQuery kEmpty;
    EXPECT_FALSE(kEmpty.Pick(kAt, DOWN, false));
    EXPECT_EQ(kEmpty.GetResultCount(), 0u);

    // first only, sorted: the first record at distance 2 stays
    NiPickQuery kFirst;
    kFirst.SetRoot(spRoot);
    kFirst.m_ePickMode = NiPickQuery::PICK_FIRST;
    ASSERT_TRUE(kFirst.Pick(kAt, DOWN, false));
    ASSERT_EQ(kFirst.GetResultCount(), 1u);
    // Both shapes at z = 8 tie for nearest, and the one attached earlier wins.
    EXPECT_EQ(kFirst.GetResult(0)->m_spObject, spTwoA);
    EXPECT_FLOAT_EQ(kFirst.GetResult(0)->m_fDistance, 2.0f);

    // all, sorted: 2, 2, 5
    NiPickQuery kAll;
    kAll.SetRoot(spRoot);
    ASSERT_TRUE(kAll.Pick(kAt, DOWN, false));
    ASSERT_EQ(kAll.GetResultCount(), 3u);
    EXPECT_FLOAT_EQ(kAll.GetResult(0)->m_fDistance, 2.0f);
    EXPECT_FLOAT_EQ(kAll.GetResult(2)->m_fDistance, 5.0f);
    // appending sorts the old and new together
    ASSERT_TRUE(kAll.Pick(NiPoint3(0, 0, 6), DOWN, true));
    // From z = 6 the two shapes at z = 8 are behind the origin and only the one at z = 5 is hit,
    // at distance 1. With the three kept results the order is 1, 2, 2, 5.
    ASSERT_EQ(kAll.GetResultCount(), 4u);
    EXPECT_FLOAT_EQ(kAll.GetResult(0)->m_fDistance, 1.0f);
    EXPECT_FLOAT_EQ(kAll.GetResult(3)->m_fDistance, 5.0f);

    // unsorted: the order of finding
    NiPickQuery kUnsorted;
    kUnsorted.SetRoot(spRoot);
    kUnsorted.m_eSortMode = NiPickQuery::SORT_NONE;
    ASSERT_TRUE(kUnsorted.Pick(kAt, DOWN, false));
    // The order of finding is the order in which the children were attached.
    EXPECT_EQ(kUnsorted.GetResult(0)->m_spObject, spFive);
    // first only without sorting stops at the first result
    kUnsorted.m_ePickMode = NiPickQuery::PICK_FIRST;
    ASSERT_TRUE(kUnsorted.Pick(kAt, DOWN, false));
    // One result also shows that passing false for appending dropped the three records of the pick
    // before.
    EXPECT_EQ(kUnsorted.GetResultCount(), 1u);

    // bounds only: records without distances, never reordered; with first, the root node itself
    NiPickQuery kBounds;
    kBounds.SetRoot(spRoot);
    kBounds.m_eIntersectMode = NiPickQuery::TEST_BOUNDS;
    ASSERT_TRUE(kBounds.Pick(kAt, DOWN, false));
    ASSERT_EQ(kBounds.GetResultCount(), 3u);
    EXPECT_EQ(kBounds.GetResult(0)->m_spObject, spFive);
    kBounds.m_ePickMode = NiPickQuery::PICK_FIRST;
    ASSERT_TRUE(kBounds.Pick(kAt, DOWN, false));
    ASSERT_EQ(kBounds.GetResultCount(), 1u);
    EXPECT_EQ(kBounds.GetResult(0)->m_spObject, spRoot);

    // a ray starting inside a bound sphere always descends
    EXPECT_TRUE(NiRayPick::RayHitsBound(spFive, NiPoint3(0, 0, 5), NiPoint3(0, 0, 1)));
    // The sphere around the shape at z = 5 does not reach up to 7, and the ray points away from
    // it, so it lies wholly behind the origin.
    EXPECT_FALSE(NiRayPick::RayHitsBound(spFive, NiPoint3(0, 0, 7), NiPoint3(0, 0, 1)));

    // back faces only when front faces only is off
    NiPickQuery kBack;
    kBack.SetRoot(spRoot);
    // The triangles face up, so a ray from below meets only their backs.
    EXPECT_FALSE(kBack.Pick(NiPoint3(0, 0, -10), NiPoint3(0, 0, 1), false));
    kBack.m_bFrontFacesOnly = false;
    ASSERT_TRUE(kBack.Pick(NiPoint3(0, 0, -10), NiPoint3(0, 0, 1), false));
    // From z = -10 the nearest shape is the one at z = 5, 15 away.
    EXPECT_FLOAT_EQ(kBack.GetResult(0)->m_fDistance, 15.0f);
}

TEST(NiPickQueryTest, SwitchNodesAndResultFields)
{
    NiSwitchNodePtr spSwitch = new NiSwitchNode;
    NiTriShapePtr spLow = FlatTriangle(1.0f), spHigh = FlatTriangle(3.0f);
    spSwitch->AttachChild(spLow);
    spSwitch->AttachChild(spHigh);
    spSwitch->Update(0.0f);
    NiPickQuery kQuery;
    kQuery.SetRoot(spSwitch);
    // no active child: nothing
    EXPECT_FALSE(kQuery.Pick(HIGH, DOWN, false));
    // only the active child is tested
    spSwitch->SetIndex(0);
    ASSERT_TRUE(kQuery.Pick(HIGH, DOWN, false));
    // spHigh is nearer to the origin and in the ray's path. A pick that ignored the switch would
    // find two results, with spHigh first.
    ASSERT_EQ(kQuery.GetResultCount(), 1u);
    EXPECT_EQ(kQuery.GetResult(0)->m_spObject, spLow);

    // the distance is the ray parameter in world and model space alike; the normal is the face
    // normal when vertex normals are wanted but absent
    NiNodePtr spRoot = new NiNode;
    NiTriShapePtr spShape = FlatTriangle(0.0f);
    // Translation puts the plane at z = 2, so the ray from z = 10 meets it at 8. The scale is
    // there to tell world lengths from model lengths.
    spShape->SetScale(2.0f);
    spShape->SetTranslate(NiPoint3(0, 0, 2));
    spRoot->AttachChild(spShape);
    spRoot->Update(0.0f);
    NiPickQuery kWorld;
    kWorld.SetRoot(spRoot);
    kWorld.m_bWantNormal = true;
    kWorld.m_bWantSmoothNormal = true;
    kWorld.m_bWantColor = true;
    ASSERT_TRUE(kWorld.Pick(HIGH, DOWN, false));
    NiPickResult* pkWorld = kWorld.GetResult(0);
    EXPECT_FLOAT_EQ(pkWorld->m_fDistance, 8.0f);
    EXPECT_NEAR((pkWorld->m_kIntersect - NiPoint3(0, 0, 2)).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(pkWorld->m_kNormal, NiPoint3(0, 0, 1));
    EXPECT_EQ(pkWorld->m_kColor.r, 1.0f);
    NiPickQuery kModel;
    kModel.SetRoot(spRoot);
    kModel.m_eCoordinates = NiPickQuery::MODEL_SPACE;
    ASSERT_TRUE(kModel.Pick(HIGH, DOWN, false));
    // Measured in model space the way would be 4, since the shape is scaled by 2. The expected 8
    // shows that the ray parameter is kept, while the point itself is in model space, at z = 0.
    EXPECT_FLOAT_EQ(kModel.GetResult(0)->m_fDistance, 8.0f);
    EXPECT_NEAR(kModel.GetResult(0)->m_kIntersect.z, 0.0f, 1e-6f);
    // This query did not ask for a normal, so the field stays zero.
    EXPECT_EQ(kModel.GetResult(0)->m_kNormal, NiPoint3::ZERO);

    // app-culled objects are skipped when asked
    spShape->SetAppCulled(true);
    kWorld.m_bSkipAppCulled = true;
    EXPECT_FALSE(kWorld.Pick(HIGH, DOWN, false));
    kWorld.ClearResults();
    EXPECT_EQ(kWorld.GetResultCount(), 0u);
}
