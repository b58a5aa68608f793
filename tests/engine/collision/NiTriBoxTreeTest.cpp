// Triangle box trees: their boxes against the triangles they hold, bins, the lazy world
// boxes, tree-against-tree answers against every pair of leaves and triangles, ray picks
// against every triangle; and box fitting.

#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiPickQuery.h"
#include "engine/collision/NiTriBoxTree.h"

#include "tests/engine/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace talveri::test;

namespace {

// Each test builds meshes from a seeded random source or from fixed points, hangs collision data
// on them and asks for a box tree of a given bin size. The tree's answers are then compared with
// slow reference answers: a walk over all nodes, all pairs of leaves, or all triangles of the
// mesh. Contacts reach the tests through a callback that adds to one global counter, which has to
// be zeroed before a counted search. A shape needs its Update before its tree is requested or its
// world transform is read, because both comparisons work in world space.
NiTriShapePtr RandomMesh(CollisionRandom& kRandom, int iTriangles, float fRange, float fSize)
{
    std::vector<NiPoint3> kVertices;
    std::vector<uint16_t> kIndices;
    // Triangles share no vertices: triangle i owns indices 3i to 3i + 2. Indices are 16 bits wide,
    // so a mesh may hold at most 21845 triangles; the largest one asked for here has 118, which is
    // 354 vertices.
    for (int i = 0; i < iTriangles; ++i) {
        NiPoint3 kCenter = kRandom.Point(fRange);
        for (int k = 0; k < 3; ++k) {
            // The index is read before the push, so it names the vertex that the next line adds.
            kIndices.push_back(static_cast<uint16_t>(kVertices.size()));
            kVertices.push_back(kCenter + kRandom.Point(fSize));
        }
    }
    return MakeMesh(kVertices, kIndices);
}

// Sets up the collision data only; the caller picks the bin size afterwards through
// GetTriCollider, so one helper serves both leaf and bin tests.
NiCollisionData* EquipForTree(NiTriShape* pkShape, uint32_t eMode = NiCollisionData::USE_OBB)
{
    NiCollisionData* pkData = new NiCollisionData(pkShape);
    pkData->SetCollisionMode(eMode);
    return pkData;
}

// Visits a node before its children, left side first. A null node ends the recursion, so childless
// nodes and an empty tree need no case of their own.
void ForEachNode(NiTriBoxNode* pkNode, const std::function<void(NiTriBoxNode*)>& kVisit)
{
    if (!pkNode)
        return;
    kVisit(pkNode);
    ForEachNode(pkNode->m_pkLeft, kVisit);
    ForEachNode(pkNode->m_pkRight, kVisit);
}

// Works on any subtree, not just the root, which lets a test ask which triangles an inner node has
// to cover. The downcast is valid only behind the IsLeaf check.
std::vector<NiTriBoxLeaf*> Leaves(NiTriBoxNode* pkNode)
{
    std::vector<NiTriBoxLeaf*> kLeaves;
    ForEachNode(pkNode, [&](NiTriBoxNode* pkVisited) {
        if (pkVisited->IsLeaf())
            kLeaves.push_back(static_cast<NiTriBoxLeaf*>(pkVisited));
    });
    return kLeaves;
}

// Tries the three edges of each triangle against the other one, six tests at most. Both directions
// are needed: when a narrow triangle pokes through the middle of a large one, only the narrow
// one's edges cross, and the large one's edges pass around it.
bool RefTrianglesMeet(const NiPoint3* const* ppkA, const NiPoint3* const* ppkB)
{
    for (int i = 0; i < 3; ++i) {
        if (RefSegmentCrossesTriangle(*ppkA[i], *ppkA[(i + 1) % 3], *ppkB[0], *ppkB[1], *ppkB[2]) ||
            RefSegmentCrossesTriangle(*ppkB[i], *ppkB[(i + 1) % 3], *ppkA[0], *ppkA[1], *ppkA[2]))
            return true;
    }
    return false;
}

// Shared by every search that uses CountContact and never reset by it, so a test must zero it just
// before the search it wants to count.
unsigned int g_uiContacts = 0;
// Returns 0 for each contact. The pair test expects a count covering all meeting pairs and a final
// result of 0, so this value must let the search run on.
unsigned int CountContact(NiCollisionRecord&)
{
    ++g_uiContacts;
    return 0;
}

} // namespace

TEST(NiTriBoxTreeTest, BoxesHoldTheirTriangles)
{
    CollisionRandom kRandom(21);
    // Sizes run 1, 14, 27 up to 118 triangles; the first mesh is the case where the root itself is
    // the only leaf.
    for (int iMesh = 0; iMesh < 10; ++iMesh) {
        NiTriShapePtr spMesh = RandomMesh(kRandom, 1 + iMesh * 13, 5.0f, 1.0f);
        spMesh->Update(0.0f);
        NiCollisionData* pkData = EquipForTree(spMesh);
        NiTriBoxTree* pkTree = pkData->GetTriCollider(1);
        ASSERT_NE(pkTree, nullptr);
        // every triangle has its leaf; a leaf holds one triangle
        std::vector<NiTriBoxLeaf*> kLeaves = Leaves(pkTree->GetRoot());
        EXPECT_EQ(kLeaves.size(), spMesh->GetTriangleCount());
        if (spMesh->GetTriangleCount() == 1) {
            EXPECT_TRUE(pkTree->GetRoot()->IsLeaf());
        }
        // Checks inner nodes as well as leaves: a node's box must hold every triangle below it, or
        // a query that rejects the box would lose triangles. A node has either two children or
        // none.
        ForEachNode(pkTree->GetRoot(), [&](NiTriBoxNode* pkNode) {
            EXPECT_EQ(pkNode->m_pkLeft == nullptr, pkNode->m_pkRight == nullptr);
            for (NiTriBoxLeaf* pkLeaf : Leaves(pkNode)) {
                // The leaf's vertices can be compared with the model-space box only because this
                // mesh is never moved, so its model and world positions agree.
                for (const NiPoint3* pkVertex : pkLeaf->m_apkVertex)
                    EXPECT_TRUE(RefPointInBox(*pkVertex, pkNode->m_kBox.m_kModel, 1e-4f));
            }
        });
    }
}

TEST(NiTriBoxTreeTest, BinsFormAtTheBinSize)
{
    struct BinCase
    {
        int m_iTriangles;
        int m_iBinSize;
        bool m_bRootIsBin;
    };
    const BinCase akCases[] = {
        {2, 1, false}, // two triangles and bin size 1: two leaves
        {3, 3, true},  // a range of three below bin size 3 stays a bin
        {4, 3, false}, // four are split
        {9, 20, true}, // the whole mesh in one bin
    };
    CollisionRandom kRandom(22);
    for (const BinCase& kCase : akCases) {
        NiTriShapePtr spMesh = RandomMesh(kRandom, kCase.m_iTriangles, 5.0f, 1.0f);
        NiCollisionData* pkData = EquipForTree(spMesh);
        NiTriBoxTree* pkTree = pkData->GetTriCollider(kCase.m_iBinSize);
        ASSERT_NE(pkTree, nullptr);
        // A root without children counts as a bin. The cases put the limit at the bin size itself:
        // 3 triangles with size 3 stay together, 4 are split.
        EXPECT_EQ(!pkTree->GetRoot()->HasChildren(), kCase.m_bRootIsBin) << kCase.m_iTriangles;
    }
    // a range whose centroids all lie on one plane through the box centre is cut at its middle
    NiTriShapePtr spLine = MakeMesh({NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), NiPoint3(0, 0, 0),
                                     NiPoint3(1, 0, 0), NiPoint3(0, 1, 0)},
                                    {0, 1, 2, 3, 4, 5});
    NiCollisionData* pkSame = EquipForTree(spLine);
    NiTriBoxTree* pkTree = pkSame->GetTriCollider(1);
    ASSERT_NE(pkTree, nullptr);
    // The two triangles are identical, both with centroid (1/3, 1/3, 0), so no plane can put them
    // on different sides. Cutting the range of two in the middle gives one triangle to each half,
    // hence two leaves; without that cut the split would never make progress.
    EXPECT_EQ(Leaves(pkTree->GetRoot()).size(), 2u);
}

TEST(NiTriBoxTreeTest, WorldBoxesRefreshOncePerRevision)
{
    CollisionRandom kRandom(23);
    NiTriShapePtr spMesh = RandomMesh(kRandom, 20, 3.0f, 1.0f);
    spMesh->SetTranslate(NiPoint3(5, 0, 0));
    spMesh->Update(0.0f);
    NiCollisionData* pkData = EquipForTree(spMesh);
    NiTriBoxTree* pkTree = pkData->GetTriCollider(1);
    ASSERT_NE(pkTree, nullptr);
    EXPECT_EQ(pkTree->GetRevision(), 0);
    // Only a transform that differs from the stored one raises the revision. Nodes carry the
    // revision of their own world box, so a query can tell which boxes are out of date.
    pkTree->SetWorldTransform(spMesh->GetWorldTransform());
    EXPECT_EQ(pkTree->GetRevision(), 1);
    // the same transform again changes nothing
    pkTree->SetWorldTransform(spMesh->GetWorldTransform());
    EXPECT_EQ(pkTree->GetRevision(), 1);

    NiPickQuery kQuery;
    bool bHit = false;
    // The ray runs down through x = 5, where the mesh was moved. Whether it hits a triangle does
    // not matter here; the pick is made so that the root gets visited and refreshed.
    pkTree->RayPick(NiPoint3(5, 0, 20), NiPoint3(0, 0, -1), kQuery, bHit, spMesh, pkTree->GetRevision());
    // the root was refreshed to revision 1: its world box is the model box moved by 5
    NiTriBoxNode* pkRoot = pkTree->GetRoot();
    EXPECT_EQ(pkRoot->m_iWorldRevision, 1);
    EXPECT_NEAR((pkRoot->m_kBox.m_kWorld.m_kCenter - pkRoot->m_kBox.m_kModel.m_kCenter - NiPoint3(5, 0, 0)).Length(),
                0.0f, 1e-5f);
    // moving the object without a new revision leaves the boxes as they are
    spMesh->SetTranslate(NiPoint3(9, 0, 0));
    spMesh->Update(0.0f);
    pkTree->RayPick(NiPoint3(5, 0, 20), NiPoint3(0, 0, -1), kQuery, bHit, spMesh, pkTree->GetRevision());
    // The shape now stands at x = 9, but the revision passed in is still 1, which the root already
    // has. The offset therefore stays 5; a refresh would have made it 9.
    EXPECT_NEAR(pkRoot->m_kBox.m_kWorld.m_kCenter.x - pkRoot->m_kBox.m_kModel.m_kCenter.x, 5.0f, 1e-5f);

    // a tree tested against itself reports nothing
    EXPECT_FALSE(pkTree->Test(pkTree, spMesh, spMesh, -1, -1));
    bool bCollided = false;
    EXPECT_EQ(pkTree->FindContacts(pkTree, spMesh, spMesh, spMesh, spMesh, -1, -1, bCollided), 0);
    EXPECT_FALSE(bCollided);
}

TEST(NiTriBoxTreeTest, TreePairsMatchEveryLeafAndTrianglePair)
{
    CollisionRandom kRandom(24);
    int iMeeting = 0;
    for (int iCase = 0; iCase < 30; ++iCase) {
        NiTriShapePtr spA = RandomMesh(kRandom, 25, 2.5f, 0.8f);
        NiTriShapePtr spB = RandomMesh(kRandom, 25, 2.5f, 0.8f);
        spB->SetTranslate(kRandom.Point(2.0f));
        spB->SetRotate(kRandom.Rotation());
        spA->Update(0.0f);
        spB->Update(0.0f);
        NiCollisionData* pkA = EquipForTree(spA);
        NiCollisionData* pkB = EquipForTree(spB);
        pkA->SetCollideCallback(&CountContact);
        ASSERT_NE(pkA->GetTriCollider(1), nullptr);
        ASSERT_NE(pkB->GetTriCollider(1), nullptr);
        // The reference below reads the leaves' vertices directly for both shapes, so they must
        // already be in world space and current.
        EXPECT_FALSE(pkA->WorldVerticesNeedUpdate());

        // the boolean test reaches every pair of leaves whose world boxes overlap
        bool bTest = pkA->TestTriColliders(1.0f, pkB, spA, spB, -1, -1);
        std::vector<NiTriBoxLeaf*> kLeavesA = Leaves(pkA->GetExistingTriCollider()->GetRoot());
        std::vector<NiTriBoxLeaf*> kLeavesB = Leaves(pkB->GetExistingTriCollider()->GetRoot());
        bool bLeafBoxes = false;
        unsigned int uiMeetingPairs = 0;
        for (NiTriBoxLeaf* pkLeafA : kLeavesA) {
            for (NiTriBoxLeaf* pkLeafB : kLeavesB) {
                // Copies are updated, so the reference leaves the tree's own lazily refreshed
                // boxes and their revisions alone.
                NiTreeBox kWorldA = pkLeafA->m_kBox, kWorldB = pkLeafB->m_kBox;
                kWorldA.UpdateWorld(spA->GetWorldTransform());
                kWorldB.UpdateWorld(spB->GetWorldTransform());
                if (RefBoxesOverlap(kWorldA.m_kWorld, kWorldB.m_kWorld))
                    bLeafBoxes = true;
                if (RefTrianglesMeet(pkLeafA->m_apkVertex, pkLeafB->m_apkVertex))
                    ++uiMeetingPairs;
            }
        }
        // The boolean test answers for boxes, not triangles: it may be true while no pair of
        // triangles meets.
        EXPECT_EQ(bTest, bLeafBoxes) << iCase;

        // triangle-level contacts: one report for each pair of triangles that meet
        g_uiContacts = 0;
        bool bCollided = false;
        int iResult = pkA->FindTriColliders(1.0f, pkB, spA, spB, spA, spB, -1, -1, bCollided);
        EXPECT_EQ(iResult, 0);
        EXPECT_EQ(g_uiContacts, uiMeetingPairs) << iCase;
        EXPECT_EQ(bCollided, uiMeetingPairs > 0);
        if (uiMeetingPairs > 0)
            ++iMeeting;
    }
    // Guards against an empty comparison: at least 6 of the 30 cases must have had real contacts.
    EXPECT_GT(iMeeting, 5);
}

TEST(NiTriBoxTreeTest, RayPickMatchesEveryTriangle)
{
    CollisionRandom kRandom(25);
    for (int iCase = 0; iCase < 20; ++iCase) {
        NiTriShapePtr spMesh = MakeGrid(6, 3.0f, 0.0f, 0.5f, 100 + iCase);
        spMesh->SetRotate(kRandom.Rotation());
        spMesh->SetTranslate(kRandom.Point(1.0f));
        spMesh->Update(0.0f);
        NiCollisionData* pkData = EquipForTree(spMesh);
        NiTriBoxTree* pkTree = pkData->GetTriCollider(1);
        ASSERT_NE(pkTree, nullptr);
        pkTree->SetWorldTransform(spMesh->GetWorldTransform());
        NiPoint3 kO = kRandom.Point(8.0f);
        // Aims at a point near the origin, where the grid lies, so that a good share of rays comes
        // close to it.
        NiPoint3 kD = (kRandom.Point(2.0f) - kO).UnitVector();
        unsigned int uiExpected = 0;
        const NiPoint3* pkWorld = pkData->GetWorldVertices();
        const uint16_t* pusTri = spMesh->GetTriList();
        for (unsigned int t = 0; t < spMesh->GetTriangleCount(); ++t) {
            NiPoint3 kV0 = pkWorld[pusTri[3 * t]], kV1 = pkWorld[pusTri[3 * t + 1]], kV2 = pkWorld[pusTri[3 * t + 2]];
            NiPoint3 kN = (kV1 - kV0).Cross(kV2 - kV0);
            // Triangles facing away from the ray are not counted, and parallel ones are dropped
            // too, which keeps the division below from having a zero divisor.
            if (kD * kN >= 0.0f)
                continue;
            // Distance along the unit ray to the triangle's plane. From (0, 0, 4) looking down at
            // a plane z = 0 with normal (0, 0, 1) it is (-4) / (-1) = 4. A negative value means
            // the plane lies behind the origin.
            float fT = ((kV0 - kO) * kN) / (kD * kN);
            float fA, fB, fC;
            NiBarycentricWeights(kV0, kV1, kV2, kO + kD * fT, fA, fB, fC);
            if (fT >= 0.0f && fA >= 0.0f && fB >= 0.0f && fC >= 0.0f)
                ++uiExpected;
        }
        NiPickQuery kQuery;
        bool bHit = false;
        EXPECT_EQ(pkTree->RayPick(kO, kD, kQuery, bHit, spMesh, pkTree->GetRevision()), 0);
        // The query is left at its defaults and must record all the front-facing hits, not just
        // the nearest.
        EXPECT_EQ(kQuery.GetResultCount(), uiExpected) << iCase;
        EXPECT_EQ(bHit, uiExpected > 0);
    }
}

TEST(NiTriBoxTreeTest, BoxFitting)
{
    CollisionRandom kRandom(26);
    for (int iCase = 0; iCase < 50; ++iCase) {
        std::vector<NiPoint3> kPoints;
        NiMatrix3 kRotation = kRandom.Rotation();
        for (int i = 0; i < 40; ++i) {
            // The points fill a 6 by 2 by 0.6 slab before being rotated and moved, so the fit has
            // to cope with a tilted, clearly elongated set.
            NiPoint3 kLocal(kRandom.Uniform(-3, 3), kRandom.Uniform(-1, 1), kRandom.Uniform(-0.3f, 0.3f));
            kPoints.push_back(kRotation * kLocal + NiPoint3(1, 2, 3));
        }
        NiBoxPrim kBox;
        kBox.FitToPoints(static_cast<unsigned short>(kPoints.size()), kPoints.data());
        for (const NiPoint3& kP : kPoints)
            EXPECT_TRUE(RefPointInBox(kP, kBox, 1e-4f)) << iCase;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(kBox.m_akAxis[i].Length(), 1.0f, 1e-4f);
    }
    // a flat set gives an axis-aligned box whose flat extent is 0.1
    NiPoint3 akFlat[4] = {NiPoint3(0, 0, 2), NiPoint3(4, 0, 2), NiPoint3(0, 2, 2), NiPoint3(4, 2, 2)};
    NiBoxPrim kFlat;
    kFlat.FitToPoints(4, akFlat);
    EXPECT_EQ(kFlat.m_akAxis[0], NiPoint3::UNIT_X);
    // Extents are half lengths: x runs from 0 to 4, giving 2 around the centre at x = 2.
    EXPECT_FLOAT_EQ(kFlat.m_afExtent[0], 2.0f);
    EXPECT_FLOAT_EQ(kFlat.m_afExtent[2], 0.1f);
    EXPECT_EQ(kFlat.m_kCenter, NiPoint3(2, 1, 2));

    // slab rays: parallel outside misses, from inside hits
    NiTreeBox kTreeBox;
    EXPECT_FALSE(kTreeBox.RayHits(NiPoint3(0, 5, 0), NiPoint3(1, 0, 0)));
    EXPECT_TRUE(kTreeBox.RayHits(NiPoint3(0, 0, 0), NiPoint3(1, 0, 0)));
    float fDistance;
    NiPoint3 kNormal;
    // The results fit a default box reaching 1 from the origin on each axis: from x = -5 the ray
    // enters at x = -1 after 4 units, and the normal points back against it.
    ASSERT_TRUE(kTreeBox.RayEntry(NiPoint3(-5, 0, 0), NiPoint3(1, 0, 0), fDistance, kNormal));
    EXPECT_FLOAT_EQ(fDistance, 4.0f);
    EXPECT_EQ(kNormal, NiPoint3(-1, 0, 0));
}
