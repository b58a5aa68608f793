// The pair traversal over small scene graphs built in code: every test type, propagation,
// NOTEST, switch nodes and callbacks that end the query or the pair; the subtree utilities;
// and trees against the triangle pairs of the same meshes.

#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiCollisionTraversal.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiTriBoxTree.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSwitchNode.h"

#include "tests/engine/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace talveri::test;

namespace {

using CD = NiCollisionData;

// Gets one entry per Record call, in call order, so an object appears once for each contact
// reported and counting it counts callbacks. The pointers own nothing. Of the helpers, only
// RunFindPair empties the list.
std::vector<NiAVObject*> g_kSeen;
// Record hands this value back to the traversal. RunFindPair does not reset it, so a test sets it
// before its query; otherwise the value left by an earlier test would still apply.
unsigned int g_uiAnswer = 0;
unsigned int Record(NiCollisionRecord& kRecord)
{
    g_kSeen.push_back(kRecord.m_pkObject0);
    return g_uiAnswer;
}

// The constructor receives the object and no handle is kept here, so the returned pointer is
// borrowed: use it only while the object still carries this data.
CD* Equip(NiAVObject* pkObject, uint32_t eMode, uint32_t ePropagation = CD::PROPAGATE_ALWAYS)
{
    CD* pkData = new CD(pkObject);
    pkData->SetCollisionMode(eMode);
    pkData->SetPropagationMode(ePropagation);
    // USE_ABV starts with a unit sphere at the model origin, which tests replace through
    // SetModelABV when they need another size. The other modes get no volume here, and the fitting
    // test relies on that.
    if (eMode == CD::USE_ABV)
        pkData->SetModelABV(new NiSphereBV(1.0f, NiPoint3::ZERO));
    return pkData;
}

// A flat grid in z = 0 and one standing in x = 0, crossing it; or moved far away.
NiTriShapePtr Lying()
{
    // An argument of 3 gives (3 + 1) * (3 + 1) = 16 vertices, few enough that no box is fitted to
    // the mesh.
    NiTriShapePtr spShape = MakeGrid(3, 1.0f, 0.0f);
    spShape->Update(0.0f);
    return spShape;
}

NiTriShapePtr Standing(bool bFar)
{
    NiTriShapePtr spShape = MakeGrid(3, 1.0f, 0.0f);
    NiMatrix3 kRotation;
    // A quarter turn about Y takes the plane z = 0 into x = 0; the translation then puts it at x =
    // 0.1, or at x = 10 when far. Update has to follow both setters, since it derives the world
    // transform from them.
    kRotation.MakeYRotation(1.5707964f);
    spShape->SetRotate(kRotation);
    spShape->SetTranslate(bFar ? NiPoint3(10, 0, 0) : NiPoint3(0.1f, 0.05f, 0));
    spShape->Update(0.0f);
    return spShape;
}

// Gives two separate answers: bCollided tells whether the pair met, the return value whether the
// walk ends (1) or goes on (0). They can disagree: a NOTEST pair sets bCollided and still returns
// 0.
int RunTestPair(NiAVObject* pkA, NiAVObject* pkB, bool& bCollided)
{
    NiCollisionMember kA(pkA, -1, 1), kB(pkB, -1, 1);
    return NiCollisionTraversal::TestPair(1.0f, kA, kB, bCollided);
}

// Empties the list first, so g_kSeen afterwards belongs to this query alone. Record stores
// m_pkObject0, so the bodies a test wants to recognise go in as pkA or below it.
int RunFindPair(NiAVObject* pkA, NiAVObject* pkB)
{
    g_kSeen.clear();
    NiCollisionMember kA(pkA, -1, 1), kB(pkB, -1, 1);
    return NiCollisionTraversal::FindPair(1.0f, kA, kB);
}

} // namespace

TEST(NiCollisionTraversalTest, EveryTestType)
{
    const uint32_t aeModes[] = {CD::USE_OBB, CD::USE_TRI, CD::USE_ABV, CD::NOTEST, CD::USE_NIBOUND};
    for (uint32_t eA : aeModes) {
        for (uint32_t eB : aeModes) {
            // Folds both modes into one number, and the expectations below follow that number
            // instead of the modes. Type 10 is the one that stands for a pair with NOTEST in it.
            int iType = CD::GetCollisionTestType(eA, eB);
            for (bool bFar : {false, true}) {
                SCOPED_TRACE(testing::Message() << "modes " << eA << " " << eB << (bFar ? " far" : " near"));
                // Both meshes are made anew for each of the 5 * 5 * 2 = 50 runs, so nothing built
                // for one mode can carry over into the next.
                NiTriShapePtr spA = Lying();
                NiTriShapePtr spB = Standing(bFar);
                CD* pkA = Equip(spA, eA);
                Equip(spB, eB);
                pkA->SetCollideCallback(&Record);
                g_uiAnswer = 0;
                bool bCollided = false;
                int iResult = RunTestPair(spA, spB, bCollided);
                // NOTEST counts as collided; otherwise the pair meets exactly when near
                EXPECT_EQ(bCollided, iType == 10 || !bFar);
                // the tree test ends the walk; volumes and volume-triangle tests end it on a hit
                int iExpected = (iType == 0 || iType == 1) ? 1 : (iType == 4 || iType == 10 ? 0 : (bFar ? 0 : 1));
                // Type 4 keeps walking after a hit: when near, bCollided is true and the result is
                // 0. Types 0 and 1 do the reverse when far: bCollided is false and the result is
                // 1, so even a miss ends the walk.
                EXPECT_EQ(iResult, iExpected);
                // Record answers 0, so the query runs to its end and returns 0 although contacts
                // were reported. A NOTEST pair counts as collided in the test path but reports
                // nothing to the callback here.
                EXPECT_EQ(RunFindPair(spA, spB), 0);
                EXPECT_EQ(g_kSeen.empty(), bFar || iType == 10);
            }
        }
    }
}

TEST(NiCollisionTraversalTest, VolumesAreFittedOnlyToLargerMeshes)
{
    // 16 vertices: no box, no pre-test
    NiTriShapePtr spSmallA = Lying(), spSmallB = Standing(false);
    CD* pkSmallA = Equip(spSmallA, CD::USE_OBB);
    Equip(spSmallB, CD::USE_OBB);
    bool bCollided;
    RunTestPair(spSmallA, spSmallB, bCollided);
    // Equip sets no volume for USE_OBB, so a box found here could only come from the engine. The
    // meshes are still found to collide without one.
    EXPECT_EQ(pkSmallA->GetModelABV(), nullptr);
    EXPECT_TRUE(bCollided);
    // 36 vertices: a fitted box that holds them
    NiTriShapePtr spLargeA = MakeGrid(5, 1.0f, 0.0f), spLargeB = MakeGrid(5, 1.0f, 3.0f);
    spLargeA->Update(0.0f);
    spLargeB->Update(0.0f);
    CD* pkLargeA = Equip(spLargeA, CD::USE_OBB);
    Equip(spLargeB, CD::USE_OBB);
    RunTestPair(spLargeA, spLargeB, bCollided);
    // Stops the test on null, because the next line dereferences the volume. No box at 16 vertices
    // and one at 36 means the size limit lies between these two.
    ASSERT_NE(pkLargeA->GetModelABV(), nullptr);
    EXPECT_EQ(pkLargeA->GetModelABV()->Type(), NiBoundingVolume::BOX_BV);
    EXPECT_FALSE(bCollided);
}

TEST(NiCollisionTraversalTest, PropagationAndNotest)
{
    // m_bParentHits places the parent's sphere and so matters only in the USE_ABV rows; in the
    // NOTEST rows it just shows up in the trace.
    struct PropagationCase
    {
        uint32_t m_eParentMode;
        uint32_t m_ePropagation;
        bool m_bParentHits;
        bool m_bChildrenTested;
    };
    const PropagationCase akCases[] = {
        {CD::NOTEST, CD::PROPAGATE_ON_SUCCESS, false, true},  // NOTEST counts as a hit
        {CD::NOTEST, CD::PROPAGATE_ON_FAILURE, false, false}, // ... so failure propagation stops
        {CD::NOTEST, CD::PROPAGATE_ALWAYS, false, true},
        {CD::NOTEST, CD::PROPAGATE_NEVER, false, false},
        {CD::USE_ABV, CD::PROPAGATE_ON_SUCCESS, true, true},
        {CD::USE_ABV, CD::PROPAGATE_ON_SUCCESS, false, false},
        {CD::USE_ABV, CD::PROPAGATE_ON_FAILURE, false, true},
        {CD::USE_ABV, CD::PROPAGATE_NEVER, true, false},
    };
    for (const PropagationCase& kCase : akCases) {
        SCOPED_TRACE(testing::Message() << kCase.m_eParentMode << " " << kCase.m_ePropagation << " "
                                        << kCase.m_bParentHits);
        NiNodePtr spParent = new NiNode;
        NiTriShapePtr spChild = Lying();
        spParent->AttachChild(spChild);
        spParent->Update(0.0f);
        CD* pkParent = Equip(spParent, kCase.m_eParentMode, kCase.m_ePropagation);
        if (kCase.m_eParentMode == CD::USE_ABV) {
            // the parent's own sphere reaches the other body or stays far from it
            pkParent->SetModelABV(new NiSphereBV(0.5f, kCase.m_bParentHits ? NiPoint3(0, 0, 0) : NiPoint3(0, 0, 30)));
        }
        // The child's grid runs through the other body's sphere, so a child that is tested also
        // reports. Its presence in g_kSeen therefore means that propagation reached it; the parent
        // has no callback that could add entries.
        CD* pkChild = Equip(spChild, CD::USE_TRI, CD::PROPAGATE_NEVER);
        pkChild->SetCollideCallback(&Record);
        NiTriShapePtr spOther = Standing(false);
        CD* pkOther = Equip(spOther, CD::USE_ABV, CD::PROPAGATE_NEVER);
        pkOther->SetModelABV(new NiSphereBV(0.5f, NiPoint3::ZERO));
        g_uiAnswer = 0;
        RunFindPair(spParent, spOther);
        bool bChildSeen = std::find(g_kSeen.begin(), g_kSeen.end(), spChild.Get()) != g_kSeen.end();
        EXPECT_EQ(bChildSeen, kCase.m_bChildrenTested);
    }
}

TEST(NiCollisionTraversalTest, SwitchNodes)
{
    // Builds a switch over three shapes that carry unit spheres. A hitting child is about 0.11
    // from the other body's centre and a missing one about 40, against a radius sum of 2. The
    // shapes are appended to kChildren, which grows from call to call until the caller clears it.
    auto build = [](bool bHit0, bool bHit1, bool bHit2, int iActive, std::vector<NiTriShapePtr>& kChildren) {
        NiSwitchNodePtr spSwitch = new NiSwitchNode;
        for (bool bHit : {bHit0, bHit1, bHit2}) {
            NiTriShapePtr spChild = Lying();
            spChild->SetTranslate(bHit ? NiPoint3::ZERO : NiPoint3(0, 0, 40));
            CD* pkData = Equip(spChild, CD::USE_ABV, CD::PROPAGATE_NEVER);
            pkData->SetCollideCallback(&Record);
            spSwitch->AttachChild(spChild);
            kChildren.push_back(spChild);
        }
        spSwitch->SetIndex(iActive);
        spSwitch->Update(0.0f);
        return spSwitch;
    };
    NiTriShapePtr spOther = Standing(false);
    Equip(spOther, CD::USE_ABV, CD::PROPAGATE_NEVER);
    std::vector<NiTriShapePtr> kChildren;
    bool bCollided;
    // the test path visits the children up to the active one
    EXPECT_EQ(RunTestPair(build(true, false, false, 1, kChildren), spOther, bCollided), 1);
    // Only child 2 would hit. With index 1 the walk covers children 0 and 1 and returns 0; with
    // index 2 it reaches child 2 and returns 1. Index -1 leaves nothing to visit, so even three
    // hitting children give 0.
    EXPECT_EQ(RunTestPair(build(false, false, true, 1, kChildren), spOther, bCollided), 0);
    EXPECT_EQ(RunTestPair(build(false, false, true, 2, kChildren), spOther, bCollided), 1);
    EXPECT_EQ(RunTestPair(build(true, true, true, -1, kChildren), spOther, bCollided), 0);
    // the find path only the active child
    kChildren.clear();
    // All three children would hit and all carry Record, so visiting an inactive one would add an
    // entry. Because the list was just cleared, kChildren[1] is the middle child of this switch
    // and not of an earlier one.
    NiSwitchNodePtr spSwitch = build(true, true, true, 1, kChildren);
    g_uiAnswer = 0;
    RunFindPair(spSwitch, spOther);
    ASSERT_EQ(g_kSeen.size(), 1u);
    EXPECT_EQ(g_kSeen[0], kChildren[1].Get());
}

TEST(NiCollisionTraversalTest, CallbacksEndTheQueryOrThePair)
{
    // two triangle meshes under a node against a sphere that touches several triangles of each
    NiNodePtr spRoot = new NiNode;
    NiTriShapePtr spFirst = Lying(), spSecond = Lying();
    spRoot->AttachChild(spFirst);
    spRoot->AttachChild(spSecond);
    spRoot->Update(0.0f);
    for (NiTriShape* pkShape : {spFirst.Get(), spSecond.Get()}) {
        CD* pkData = Equip(pkShape, CD::USE_TRI, CD::PROPAGATE_NEVER);
        pkData->SetCollideCallback(&Record);
    }
    NiTriShapePtr spBall = Standing(false);
    CD* pkBall = Equip(spBall, CD::USE_ABV, CD::PROPAGATE_NEVER);
    pkBall->SetModelABV(new NiSphereBV(0.2f, NiPoint3::ZERO));
    // m_bOnlyOne is checked before m_bOnePerPair, so the last row, which sets both, is held to a
    // single report across the two meshes.
    struct AnswerCase
    {
        unsigned int m_uiAnswer;
        int m_iResult;
        bool m_bOnePerPair;
        bool m_bOnlyOne;
    };
    const AnswerCase akCases[] = {
        {0, 0, false, false}, // every touching triangle of both meshes
        {2, 0, true, false},  // one per pair: the pair ends, the query goes on
        {1, 1, true, true},   // the first ends the query
    };
    for (const AnswerCase& kCase : akCases) {
        g_uiAnswer = kCase.m_uiAnswer;
        EXPECT_EQ(RunFindPair(spRoot, spBall), kCase.m_iResult);
        size_t uiFirst = std::count(g_kSeen.begin(), g_kSeen.end(), spFirst.Get());
        size_t uiSecond = std::count(g_kSeen.begin(), g_kSeen.end(), spSecond.Get());
        if (kCase.m_bOnlyOne) {
            EXPECT_EQ(uiFirst + uiSecond, 1u);
        } else if (kCase.m_bOnePerPair) {
            EXPECT_EQ(uiFirst, 1u);
            EXPECT_EQ(uiSecond, 1u);
        } else {
            EXPECT_GT(uiFirst, 1u);
            // Both grids have the same shape and pose, so the ball touches equally many triangles
            // in each.
            EXPECT_EQ(uiFirst, uiSecond);
        }
    }
}

TEST(NiCollisionTraversalTest, TreesAgreeWithTrianglePairs)
{
    // a small body swept across a field, once by trees and once by every triangle pair
    CollisionRandom kRandom(41);
    int aiOutcomes[2] = {0, 0};
    for (int iSweep = 0; iSweep < 12; ++iSweep) {
        NiTriShapePtr spField = MakeGrid(8, 4.0f, 0.0f, 0.3f, 7);
        spField->Update(0.0f);
        NiTriShapePtr spBody = MakeGrid(2, 0.4f, 0.0f, 0.2f, 8 + iSweep);
        NiMatrix3 kTilt;
        kTilt.MakeXRotation(kRandom.Uniform(0.2f, 1.2f));
        spBody->SetRotate(kTilt);
        spBody->SetTranslate(NiPoint3(kRandom.Uniform(-3, 3), kRandom.Uniform(-3, 3), kRandom.Uniform(1.0f, 2.5f)));
        spBody->Update(0.0f);
        // Pose and velocity are drawn once per sweep, ahead of the loop over the two ways, so both
        // judge the same motion. The z part lies between -2 and 0, so the body sinks or keeps its
        // height.
        NiPoint3 kVelocity(kRandom.Uniform(-1, 1), kRandom.Uniform(-1, 1), -kRandom.Uniform(0.0f, 2.0f));
        bool abHit[2];
        for (int iWay = 0; iWay < 2; ++iWay) {
            uint32_t eMode = iWay == 0 ? CD::USE_OBB : CD::USE_TRI;
            // Removes the data of the previous way, so the triangle run cannot use anything the
            // tree run built.
            spField->SetCollisionObject(nullptr);
            spBody->SetCollisionObject(nullptr);
            CD* pkField = Equip(spField, eMode, CD::PROPAGATE_NEVER);
            CD* pkBody = Equip(spBody, eMode, CD::PROPAGATE_NEVER);
            pkBody->SetWorldVelocity(kVelocity);
            pkBody->SetCollideCallback(&Record);
            (void)pkField;
            // Ending at the first contact is enough, since only the presence of a report is
            // compared, not the number or order of contacts.
            g_uiAnswer = 1;
            RunFindPair(spBody, spField);
            abHit[iWay] = !g_kSeen.empty();
        }
        EXPECT_EQ(abHit[0], abHit[1]) << iSweep;
        // Sorted by the triangle-pair result. Both counters must end above zero, because agreement
        // would show little if every sweep hit or every sweep missed.
        ++aiOutcomes[abHit[1] ? 1 : 0];
    }
    EXPECT_GT(aiOutcomes[0], 0);
    EXPECT_GT(aiOutcomes[1], 0);
}

// One sequence on one tree: later calls rely on data made by earlier ones, so the steps cannot be
// reordered freely. spB hangs below a node without collision data, so a change seen on it shows
// that the recursion passes through such nodes.
TEST(NiCollisionTraversalTest, SubtreeUtilities)
{
    NiNodePtr spRoot = new NiNode;
    NiTriShapePtr spA = Lying(), spB = Lying();
    spRoot->AttachChild(spA);
    NiNodePtr spInner = new NiNode;
    spInner->AttachChild(spB);
    spRoot->AttachChild(spInner);
    spRoot->Update(0.0f);
    EXPECT_FALSE(NiCollisionTraversal::HasCollisionDataRecursive(spRoot, true));
    NiCollisionTraversal::CreateCollisionDataRecursive(spRoot, CD::USE_TRI);
    // Creation equips the shapes and not the nodes. The root itself has no data, hence false when
    // the search stays on it; with true it descends and finds the shapes.
    EXPECT_FALSE(NiCollisionTraversal::HasCollisionDataRecursive(spRoot, false));
    EXPECT_TRUE(NiCollisionTraversal::HasCollisionDataRecursive(spRoot, true));
    CD* pkB = NiDynamicCast<CD>(spB->GetCollisionObject());
    ASSERT_NE(pkB, nullptr);
    EXPECT_EQ(pkB->GetCollisionMode(), CD::USE_TRI);
    EXPECT_EQ(pkB->GetPropagationMode(), CD::PROPAGATE_NEVER);
    EXPECT_EQ(spInner->GetCollisionObject(), nullptr);
    NiCollisionTraversal::SetVelocityRecursive(spRoot, NiPoint3(1, 2, 3));
    EXPECT_EQ(pkB->GetWorldVelocityValue(), NiPoint3(1, 2, 3));
    NiCollisionTraversal::CreateWorldVerticesRecursive(spRoot);
    NiCollisionTraversal::UpdateWorldVerticesRecursive(spRoot);
    EXPECT_NE(pkB->GetWorldVertices(), nullptr);
    EXPECT_FALSE(pkB->WorldVerticesNeedUpdate());
    // Marks the cached vertices as out of date without refreshing them, so the flag turns from
    // false to true.
    NiCollisionTraversal::UpdateCollisionWorldDataRecursive(spRoot);
    EXPECT_TRUE(pkB->WorldVerticesNeedUpdate());
    NiCollisionTraversal::CreateTriCollidersRecursive(spRoot, 2);
    EXPECT_NE(pkB->GetExistingTriCollider(), nullptr);
    NiCollisionTraversal::DeleteTriCollidersRecursive(spRoot);
    EXPECT_EQ(pkB->GetExistingTriCollider(), nullptr);
    NiCollisionTraversal::DeleteWorldVerticesRecursive(spRoot);
    EXPECT_EQ(pkB->GetWorldVertices(), nullptr);
    NiCollisionTraversal::CreateWorldNormalsRecursive(spRoot);
    NiCollisionTraversal::DeleteWorldNormalsRecursive(spRoot);
    EXPECT_EQ(pkB->GetWorldNormals(), nullptr);
}
