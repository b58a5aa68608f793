/*
 * Walks two scene graphs against each other and tests or finds the contacts between their objects.
 * Pair is the centre: it steps through objects without collision data, runs RunTest or RunFind on
 * two that have it, and hands the hit flag to Propagate, which pairs children through DescendA and
 * DescendB and so comes back to Pair. An answer of 1 ends the whole walk at every level, while the
 * hit flag only steers which children follow. Both runs put a cheap volume pre-test before the
 * costlier triangle or tree work. The recursive functions at the end prepare, refresh or drop the
 * per-object data that the walk reads.
 */
#include "engine/collision/NiCollisionTraversal.h"

#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiTriPairQuery.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiSwitchNode.h"
#include "engine/scene/NiTriBasedGeom.h"
#include "engine/system/NiBoundSphere.h"

namespace {

using CD = NiCollisionData;

// Vertex count above which a triangle side without a volume gets a fitted box.
constexpr unsigned int FIT_BOX_MIN_VERTICES = 25;

// Null for a null object, for one without a collision object, and for one whose collision object
// is of another class, so callers treat these three cases alike.
NiCollisionData* DataOf(const NiAVObject* pkObject)
{
    return pkObject ? NiDynamicCast<NiCollisionData>(pkObject->GetCollisionObject()) : nullptr;
}

// Both modes work on the geometry's triangles: USE_OBB through the box trees, whose leaves are
// triangles. A side in any other mode is the volume side of a mixed pair.
bool IsTriangleMode(uint32_t eMode)
{
    return eMode == CD::USE_OBB || eMode == CD::USE_TRI;
}

// Whether a side's children follow after a test that did (not) hit.
bool Descends(const NiAVObject* pkObject, bool bCollided)
{
    // An object without data sets no condition, so the walk passes through it to its children.
    NiCollisionData* pkData = DataOf(pkObject);
    if (!pkData)
        return true;
    // A NOTEST object has no result of its own for success or failure to refer to, so only
    // PROPAGATE_ALWAYS lets its children follow here.
    if (pkData->GetCollisionMode() != CD::NOTEST)
        return CD::TestPropagation(pkData->GetPropagationMode(), bCollided);
    return pkData->GetPropagationMode() == CD::PROPAGATE_ALWAYS;
}

// The children a walk visits: a switch node's up to its active one (the test) or only that
// one (the find); a node's all. Answers the first non-zero result of the visitor.
template <class Visit> int VisitChildren(NiAVObject* pkObject, bool bFind, Visit&& kVisit)
{
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return 0;
    // With active index 2 of 5 children, the test visits 0, 1 and 2 and the find only 2. An index
    // at or past the array's end leaves uiEnd at the count, so the find then visits nothing.
    unsigned int uiFirst = 0;
    unsigned int uiEnd = pkNode->GetArrayCount();
    if (NiSwitchNode* pkSwitch = NiDynamicCast<NiSwitchNode>(pkNode)) {
        int iIndex = pkSwitch->GetIndex();
        if (iIndex < 0)
            return 0;
        uiFirst = bFind ? static_cast<unsigned int>(iIndex) : 0;
        unsigned int uiLast = static_cast<unsigned int>(iIndex) + 1;
        if (uiLast < uiEnd)
            uiEnd = uiLast;
    }
    // The count is read again on each turn because a visit can run a collide callback, which may
    // change the node's children. The smart pointer keeps the child alive for the length of its
    // visit.
    for (unsigned int i = uiFirst; i < uiEnd && i < pkNode->GetArrayCount(); ++i) {
        NiAVObjectPtr spChild = pkNode->GetAt(i);
        if (!spChild)
            continue;
        if (int iResult = kVisit(spChild.Get()))
            return iResult;
    }
    return 0;
}

// Readies a side's volume before the pair runs. Answers whether the side counts for the
// volume pre-test.
bool PrepareVolume(NiCollisionData* pkData, NiAVObject* pkObject, int iTestType)
{
    // The world bound is brought into model space here because SetModelABV and UpdateWorldData
    // work from a model volume. It is redone for each pair, so the sphere follows a bound that has
    // changed since the last one.
    if (iTestType == 6 && pkData->GetCollisionMode() == CD::USE_NIBOUND) {
        NiTransform kInverse;
        const NiTransform& kWorld = pkObject->GetWorldTransform();
        // A zero scale has no inverse. The side then does not count, and PreTest lets the pair
        // through without a volume test.
        if (kWorld.m_fScale == 0.0f)
            return false;
        kWorld.Invert(kInverse);
        const NiBoundSphere& kBound = pkObject->GetWorldBound();
        // The radius scales with the inverse: at world scale 2 the inverse scale is 0.5, so a
        // world radius of 10 becomes a model radius of 5.
        NiBoundSphere kModel(kInverse * kBound.m_kCenter, kBound.m_fRadius * kInverse.m_fScale);
        NiBoundingVolume* pkVolume = pkData->GetModelABV();
        // A sphere that is already there is changed in place, which needs UpdateWorldData to carry
        // the new values to the world volume. Otherwise SetModelABV replaces the model volume,
        // takes ownership of the new one and renews the world volume itself.
        if (pkVolume && pkVolume->Type() == NiBoundingVolume::SPHERE_BV) {
            NiSphereBV* pkSphere = static_cast<NiSphereBV*>(pkVolume);
            pkSphere->SetCenter(kModel.m_kCenter);
            pkSphere->SetRadius(kModel.m_fRadius);
            pkData->UpdateWorldData();
        } else {
            pkData->SetModelABV(NiBoundingVolume::NewSphereFromBound(kModel));
        }
        return pkData->GetModelABV() != nullptr;
    }
    // The fitted box stays on the data as its model volume, so it is built once and later pairs
    // find it. A mesh of 26 vertices gets one; a mesh of 25 does not, and then goes to the
    // triangle work without a volume pre-test.
    if (IsTriangleMode(pkData->GetCollisionMode()) && !pkData->GetModelABV()) {
        NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject);
        if (pkGeometry && pkGeometry->GetVertexCount() > FIT_BOX_MIN_VERTICES && pkGeometry->GetVertices())
            pkData->SetModelABV(NiBoundingVolume::NewBoxFromPoints(pkGeometry->GetVertexCount(),
                                                                   pkGeometry->GetVertices()));
    }
    return pkData->GetModelABV() != nullptr;
}

// A side's world volume, or the shared sphere of its world bound.
NiBoundingVolume* WorldVolume(NiCollisionData* pkData, NiAVObject* pkObject)
{
    // The sphere from ConvertBoundToSphere is shared, and the next call overwrites it, so a caller
    // that needs it for longer has to copy it.
    if (pkData->GetModelABV() && pkData->GetWorldABV())
        return pkData->GetWorldABV();
    return NiBoundingVolume::ConvertBoundToSphere(pkObject->GetWorldBound());
}

// The volumes a pair of sides is tested with: null for both when neither has a model volume
// (their bound spheres then serve); the shared bound sphere of side A copied into kBoundA,
// as side B may need the shared one too. False when a volume is missing.
bool PairVolumes(NiAVObject* pkA, NiAVObject* pkB, NiSphereBV& kBoundA, NiBoundingVolume*& pkVolumeA,
                 NiBoundingVolume*& pkVolumeB)
{
    NiCollisionData* pkDataA = DataOf(pkA);
    NiCollisionData* pkDataB = DataOf(pkB);
    pkVolumeA = pkVolumeB = nullptr;
    // True with both pointers null is a valid answer: the callers check pkVolumeA and use the
    // world bounds directly.
    if (!pkDataA->GetModelABV() && !pkDataB->GetModelABV())
        return true;
    pkVolumeA = WorldVolume(pkDataA, pkA);
    // The copy must come before side B's volume is fetched, as that call may refill the same
    // shared sphere and both sides would then be B's.
    if (!pkDataA->GetModelABV() && pkVolumeA) {
        kBoundA.Copy(*pkVolumeA);
        pkVolumeA = &kBoundA;
    }
    pkVolumeB = WorldVolume(pkDataB, pkB);
    return pkVolumeA && pkVolumeB;
}

// Both objects must have collision data, which Pair has checked before any test runs. The world
// velocities make this a test over the time span fTime rather than at one instant.
bool TestVolumes(float fTime, NiAVObject* pkA, NiAVObject* pkB)
{
    const NiPoint3& kVA = DataOf(pkA)->GetWorldVelocityValue();
    const NiPoint3& kVB = DataOf(pkB)->GetWorldVelocityValue();
    NiSphereBV kBoundA;
    NiBoundingVolume *pkVolumeA, *pkVolumeB;
    if (!PairVolumes(pkA, pkB, kBoundA, pkVolumeA, pkVolumeB))
        return false;
    if (!pkVolumeA)
        return NiBoundSphere::TestMovingIntersect(fTime, pkA->GetWorldBound(), kVA, pkB->GetWorldBound(), kVB);
    return NiBoundingVolume::TestIntersect(fTime, *pkVolumeA, kVA, *pkVolumeB, kVB);
}

// Like TestVolumes, but a hit also fills the record's time, point and two normals. The record's
// objects and roots must be set by the caller.
bool FindVolumes(float fTime, NiAVObject* pkA, NiAVObject* pkB, NiCollisionRecord& kRecord)
{
    const NiPoint3& kVA = DataOf(pkA)->GetWorldVelocityValue();
    const NiPoint3& kVB = DataOf(pkB)->GetWorldVelocityValue();
    NiSphereBV kBoundA;
    NiBoundingVolume *pkVolumeA, *pkVolumeB;
    if (!PairVolumes(pkA, pkB, kBoundA, pkVolumeA, pkVolumeB))
        return false;
    if (!pkVolumeA)
        return NiBoundSphere::FindMovingIntersect(fTime, pkA->GetWorldBound(), kVA, pkB->GetWorldBound(), kVB,
                                                  kRecord.m_fTime, kRecord.m_kPoint, true, kRecord.m_kNormal0,
                                                  kRecord.m_kNormal1);
    return NiBoundingVolume::FindIntersect(fTime, *pkVolumeA, kVA, *pkVolumeB, kVB, kRecord.m_fTime, kRecord.m_kPoint,
                                           true, kRecord.m_kNormal0, kRecord.m_kNormal1);
}

// The pre-test of a pair: false when the volumes show the pair cannot touch.
bool PreTest(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, int iTestType)
{
    // Type 7 ends in the default branch of RunTest and RunFind, which is itself the volume test,
    // so a pre-test would only do the same work twice.
    if (iTestType == 7)
        return true;
    if (iTestType == CD::TEST_TYPE_NOTEST)
        return false;
    // Both sides are prepared before either result is looked at, so each gets its volume even when
    // the other does not count.
    bool bCountA = PrepareVolume(DataOf(kA.m_pkObject), kA.m_pkObject, iTestType);
    bool bCountB = PrepareVolume(DataOf(kB.m_pkObject), kB.m_pkObject, iTestType);
    if (bCountA && bCountB)
        return TestVolumes(fTime, kA.m_pkObject, kB.m_pkObject);
    // With a side that does not count, nothing is ruled out, and the pair goes on to its full
    // test.
    return true;
}

// Both sides' world vertices and trees.
bool PrepareTrees(NiCollisionMember& kA, NiCollisionMember& kB)
{
    NiCollisionData* apkData[2] = {DataOf(kA.m_pkObject), DataOf(kB.m_pkObject)};
    const int aiBin[2] = {kA.m_iBinSize, kB.m_iBinSize};
    bool bBoth = true;
    // The order matters: the tree's leaves point into the world vertex copy, so the copy must
    // exist and be current before the tree is asked for. The loop goes on after a failure, so the
    // second side is prepared as well.
    for (int i = 0; i < 2; ++i) {
        apkData[i]->CreateWorldVertices();
        apkData[i]->UpdateWorldVertices();
        if (!apkData[i]->GetTriCollider(aiBin[i]))
            bBoth = false;
    }
    return bBoth;
}

// Only decides whether a type 2 pair can use trees. It makes the copies but does not refresh them;
// PrepareTrees and ForEachWorldTriangle do that before the vertices are used.
bool BothHaveWorldVertices(NiCollisionMember& kA, NiCollisionMember& kB)
{
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    NiCollisionData* pkDataB = DataOf(kB.m_pkObject);
    pkDataA->CreateWorldVertices();
    pkDataB->CreateWorldVertices();
    return pkDataA->GetWorldVertices() && pkDataB->GetWorldVertices();
}

// Every triangle of each side's world vertex copy.
template <class Visit> int ForEachWorldTriangle(NiCollisionData* pkData, Visit&& kVisit)
{
    // In a nested walk this runs again for each triangle of the outer side, but a copy that exists
    // and is not stale is left as it is.
    pkData->CreateWorldVertices();
    pkData->UpdateWorldVertices();
    NiTriBasedGeom* pkGeometry = NiDynamicCast<NiTriBasedGeom>(pkData->GetSceneObject());
    unsigned int uiTriangles = pkGeometry ? pkGeometry->GetTriangleCount() : 0;
    for (unsigned int i = 0; i < uiTriangles; ++i) {
        // The three pointers live in this frame and change with each triangle. A visitor, and a
        // callback that gets them through the record, may use them only until it returns.
        NiPoint3* apkVertex[3];
        // Triangles with equal or out-of-range indices are skipped, so the number of visits can be
        // lower than the triangle count.
        if (!pkData->GetWorldTriangle(i, apkVertex[0], apkVertex[1], apkVertex[2]))
            continue;
        if (int iResult = kVisit(apkVertex))
            return iResult;
    }
    return 0;
}

// Tests each triangle of A with each of B and stops at the first hit, as a non-zero answer ends
// both loops. Meshes of 100 and 200 triangles can take 20,000 tests when nothing touches.
bool TestTrianglePairs(float fTime, NiCollisionMember& kA, NiCollisionMember& kB)
{
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    NiCollisionData* pkDataB = DataOf(kB.m_pkObject);
    NiTriPairQuery kQuery;
    return ForEachWorldTriangle(pkDataA, [&](NiPoint3** ppkA) {
               return ForEachWorldTriangle(pkDataB, [&](NiPoint3** ppkB) {
                   kQuery.Set(ppkA, pkDataA->GetWorldVelocityValue(), ppkB, pkDataB->GetWorldVelocityValue());
                   return kQuery.Test(fTime) ? 1 : 0;
               });
           }) != 0;
}

// The triangle pointers stay null; a finder that has triangles sets them afterwards.
NiCollisionRecord NewRecord(NiCollisionMember& kA, NiCollisionMember& kB)
{
    NiCollisionRecord kRecord;
    kRecord.m_pkRoot0 = kA.m_pkRoot;
    kRecord.m_pkRoot1 = kB.m_pkRoot;
    kRecord.m_pkObject0 = kA.m_pkObject;
    kRecord.m_pkObject1 = kB.m_pkObject;
    return kRecord;
}

// 1 ends the walk, 2 ends the pair (answered as 0), 0 goes on: for a callback answer.
int FindTrianglePairs(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool& bCollided)
{
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    NiCollisionData* pkDataB = DataOf(kB.m_pkObject);
    NiTriPairQuery kQuery;
    int iResult = ForEachWorldTriangle(pkDataA, [&](NiPoint3** ppkA) {
        return ForEachWorldTriangle(pkDataB, [&](NiPoint3** ppkB) {
            kQuery.Set(ppkA, pkDataA->GetWorldVelocityValue(), ppkB, pkDataB->GetWorldVelocityValue());
            // Each triangle pair gets a fresh record, so whatever a callback changes in it does
            // not reach the next contact.
            NiCollisionRecord kRecord = NewRecord(kA, kB);
            if (!kQuery.Find(fTime, kRecord.m_fTime, kRecord.m_kPoint, true, kRecord.m_kNormal0, kRecord.m_kNormal1))
                return 0;
            kRecord.m_ppkTriangle0 = ppkA;
            kRecord.m_ppkTriangle1 = ppkB;
            // Set before the callbacks run, so the contact counts for propagation whatever they
            // answer.
            bCollided = true;
            return static_cast<int>(pkDataA->InvokeCollideCallbacks(kRecord, pkDataA->GetPropagationMode(),
                                                                    pkDataB->GetPropagationMode()));
        });
    });
    // An answer of 2 has already stopped both triangle loops. Turned into 0 here, it lets Pair go
    // on to the children with bCollided still true.
    return iResult == 1 ? 1 : 0;
}

// The boolean test of a pair by its test type: the answer for the walk.
int RunTest(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool& bCollided)
{
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    NiCollisionData* pkDataB = DataOf(kB.m_pkObject);
    int iTestType = CD::GetCollisionTestType(pkDataA->GetCollisionMode(), pkDataB->GetCollisionMode());
    // bCollided stays false when the pre-test fails, so Propagate treats the pair as a miss and a
    // PROPAGATE_ON_FAILURE side still has its children visited.
    if (!PreTest(fTime, kA, kB, iTestType))
        return 0;
    switch (iTestType) {
    case 0:
    case 1:
        bCollided = PrepareTrees(kA, kB) &&
                    pkDataA->TestTriColliders(fTime, pkDataB, kA.m_pkObject, kB.m_pkObject, kA.m_iMaxDepth,
                                              kB.m_iMaxDepth);
        return 1;
    case 2:
        // Trees serve only when both sides have vertex copies; otherwise one side is taken as a
        // volume against the other's triangles.
        if (BothHaveWorldVertices(kA, kB))
            bCollided = PrepareTrees(kA, kB) && pkDataA->TestTriColliders(fTime, pkDataB, kA.m_pkObject,
                                                                          kB.m_pkObject, kA.m_iMaxDepth,
                                                                          kB.m_iMaxDepth);
        else
            bCollided = NiCollisionTraversal::TestVolumeTriangles(fTime, kA, kB);
        return bCollided ? 1 : 0;
    case 4:
        bCollided = TestTrianglePairs(fTime, kA, kB);
        return 0;
    case 5:
    case 6:
        bCollided = NiCollisionTraversal::TestVolumeTriangles(fTime, kA, kB);
        return bCollided ? 1 : 0;
    default:
        // A volume hit ends the walk only if callbacks are allowed for the pair. With both sides
        // at PROPAGATE_ON_SUCCESS and no forced callbacks the answer is 0 with bCollided true, so
        // the hit serves as a gate and the children are tested next.
        bCollided = TestVolumes(fTime, kA.m_pkObject, kB.m_pkObject);
        return bCollided && pkDataA->CallbacksAllowed(pkDataA->GetPropagationMode(), pkDataB->GetPropagationMode())
                   ? 1
                   : 0;
    }
}

// The find counterpart of RunTest: contacts go to the collide callbacks, and only a callback
// answer of 1 makes this return 1.
int RunFind(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool& bCollided)
{
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    NiCollisionData* pkDataB = DataOf(kB.m_pkObject);
    int iTestType = CD::GetCollisionTestType(pkDataA->GetCollisionMode(), pkDataB->GetCollisionMode());
    if (!PreTest(fTime, kA, kB, iTestType))
        return 0;
    // The vertex check runs for type 2 alone. A type 2 pair without both copies falls through to
    // the volume against triangle search below.
    bool bTrees = iTestType == 0 || iTestType == 1 || (iTestType == 2 && BothHaveWorldVertices(kA, kB));
    if (bTrees) {
        // Without both trees there is no contact to report: bCollided stays false and the pair
        // propagates as a miss.
        if (!PrepareTrees(kA, kB))
            return 0;
        int iResult = pkDataA->FindTriColliders(fTime, pkDataB, kA.m_pkRoot, kB.m_pkRoot, kA.m_pkObject,
                                                kB.m_pkObject, kA.m_iMaxDepth, kB.m_iMaxDepth, bCollided);
        return iResult == 1 ? 1 : 0;
    }
    switch (iTestType) {
    case 2:
    case 5:
    case 6:
        return NiCollisionTraversal::FindVolumeTriangles(fTime, kA, kB, bCollided);
    case 4:
        return FindTrianglePairs(fTime, kA, kB, bCollided);
    default: {
        // One contact at most is reported for a volume pair, so an answer of 2 has nothing left to
        // stop and counts as 0.
        NiCollisionRecord kRecord = NewRecord(kA, kB);
        if (!FindVolumes(fTime, kA.m_pkObject, kB.m_pkObject, kRecord))
            return 0;
        bCollided = true;
        unsigned int uiAnswer =
            pkDataA->InvokeCollideCallbacks(kRecord, pkDataA->GetPropagationMode(), pkDataB->GetPropagationMode());
        return uiAnswer == 1 ? 1 : 0;
    }
    }
}

// The step the whole walk repeats. When a side has no data, bCollided is left as the caller set
// it, and the results of the child pairs stay in their own flags.
int Pair(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool& bCollided, bool bFind)
{
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    NiCollisionData* pkDataB = DataOf(kB.m_pkObject);
    if (pkDataA && pkDataB) {
        bCollided = false;
        // NOTEST on either side counts as a hit without any test, so the other side's
        // PROPAGATE_ON_SUCCESS still leads the walk further down.
        if (pkDataA->GetCollisionMode() == CD::NOTEST || pkDataB->GetCollisionMode() == CD::NOTEST) {
            bCollided = true;
        } else {
            int iResult = bFind ? RunFind(fTime, kA, kB, bCollided) : RunTest(fTime, kA, kB, bCollided);
            if (iResult == 1)
                return 1;
        }
        return NiCollisionTraversal::Propagate(fTime, kA, kB, bCollided, bFind);
    }
    // A is opened first if it is a node without data; otherwise B is. One side stays fixed while
    // the other is replaced by its children, until both have data or a leaf is reached.
    bool bDescendA = !pkDataA && NiDynamicCast<NiNode>(kA.m_pkObject);
    NiCollisionMember& kSide = bDescendA ? kA : kB;
    // Reached with data on B only when A is a leaf without data: nothing can be tested, so the
    // pair ends here.
    if (DataOf(kSide.m_pkObject))
        return 0;
    return VisitChildren(kSide.m_pkObject, bFind, [&](NiAVObject* pkChild) {
        NiCollisionMember kChild = kSide.ForChild(pkChild);
        bool bChildCollided = false;
        int iResult = bDescendA ? Pair(fTime, kChild, kB, bChildCollided, bFind)
                                : Pair(fTime, kA, kChild, bChildCollided, bFind);
        return iResult == 1 ? 1 : 0;
    });
}

// Each child of the side, paired with the other side.
int DescendA(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool bFind)
{
    return VisitChildren(kA.m_pkObject, bFind, [&](NiAVObject* pkChild) {
        NiCollisionMember kChild = kA.ForChild(pkChild);
        bool bCollided = false;
        return Pair(fTime, kChild, kB, bCollided, bFind) == 1 ? 1 : 0;
    });
}

// Side A is passed on as it is, including its m_bChildrenTried flag, which keeps the pairs below
// from opening A again.
int DescendB(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool bFind)
{
    return VisitChildren(kB.m_pkObject, bFind, [&](NiAVObject* pkChild) {
        NiCollisionMember kChild = kB.ForChild(pkChild);
        bool bCollided = false;
        return Pair(fTime, kA, kChild, bCollided, bFind) == 1 ? 1 : 0;
    });
}

// Parent first, then children, with null slots skipped. Unlike VisitChildren it enters all
// children of a switch node, so inactive ones are prepared too.
template <class Apply> void ForSubtree(NiAVObject* pkObject, Apply&& kApply)
{
    if (!pkObject)
        return;
    kApply(pkObject);
    if (NiNode* pkNode = NiDynamicCast<NiNode>(pkObject)) {
        for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i)
            ForSubtree(pkNode->GetAt(i), kApply);
    }
}

template <class Apply> void ForCollisionData(NiAVObject* pkObject, Apply&& kApply)
{
    ForSubtree(pkObject, [&](NiAVObject* pkVisited) {
        if (NiCollisionData* pkData = DataOf(pkVisited))
            kApply(pkData);
    });
}

// The object's collision data, made when it has none.
NiCollisionData* EnsureData(NiAVObject* pkObject)
{
    NiCollisionData* pkData = DataOf(pkObject);
    // Data is made only where the object has no collision object at all. One of another class is
    // left in place and the result is null, which callers must check.
    if (!pkData && !pkObject->GetCollisionObject())
        pkData = new NiCollisionData(pkObject);
    return pkData;
}

} // namespace

// m_bChildrenTried is deliberately not copied: it concerns the parent's children, and the child
// has its own still to be visited.
NiCollisionMember NiCollisionMember::ForChild(NiAVObject* pkChild) const
{
    NiCollisionMember kChild;
    kChild.m_pkRoot = m_pkRoot;
    kChild.m_pkObject = pkChild;
    kChild.m_iMaxDepth = m_iMaxDepth;
    kChild.m_iBinSize = m_iBinSize;
    return kChild;
}

// Answers 1 when the walk was ended early, else 0. bCollided tells only of the top pair, not of
// hits between children.
int NiCollisionTraversal::TestPair(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool& bCollided)
{
    bCollided = false;
    if (!kA.m_pkObject || !kB.m_pkObject)
        return 0;
    return Pair(fTime, kA, kB, bCollided, false);
}

// Packs the walk's answer above the hit flag. A hit between children that ends the walk under two
// roots without data gives 0x100; two childless NOTEST objects give 0x001.
unsigned int NiCollisionTraversal::TestCollision(float fTime, NiCollisionMember& kA, NiCollisionMember& kB)
{
    bool bCollided = false;
    int iResult = TestPair(fTime, kA, kB, bCollided);
    return (static_cast<unsigned int>(iResult) << 8) | (bCollided ? 1u : 0u);
}

// The top pair's hit flag is dropped, as contacts reach the caller through the collide callbacks.
// The result is 1 only when the walk was ended early.
int NiCollisionTraversal::FindPair(float fTime, NiCollisionMember& kA, NiCollisionMember& kB)
{
    if (!kA.m_pkObject || !kB.m_pkObject)
        return 0;
    bool bCollided = false;
    return Pair(fTime, kA, kB, bCollided, true);
}

// Chooses which side to open after a pair, so that each combination of descendants is met once.
// With A and B both at PROPAGATE_ALWAYS, two children each and nothing ending the walk, A meets B,
// b1 and b2, then a1 meets B, b1 and b2, then a2 does: nine pairs, none repeated.
int NiCollisionTraversal::Propagate(float fTime, NiCollisionMember& kA, NiCollisionMember& kB, bool bCollided,
                                    bool bFind)
{
    // While the flag is set A stays closed and only B is opened.
    if (kA.m_bChildrenTried) {
        if (Descends(kB.m_pkObject, bCollided))
            return DescendB(fTime, kA, kB, bFind);
        return 0;
    }
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    uint32_t ePropagationA = pkDataA ? pkDataA->GetPropagationMode() : CD::PROPAGATE_ALWAYS;
    // When A's own condition is met only A is opened here; B's children are reached later, from
    // the pairs of A's children with B.
    if ((ePropagationA == CD::PROPAGATE_ON_SUCCESS && bCollided) ||
        (ePropagationA == CD::PROPAGATE_ON_FAILURE && !bCollided))
        return DescendA(fTime, kA, kB, bFind);

    // The flag sends the nested call into the branch above; without it that call would repeat
    // itself without end. It is cleared before the result is checked, so an early end does not
    // leave it set on the caller's member.
    kA.m_bChildrenTried = true;
    int iResult = Propagate(fTime, kA, kB, bCollided, bFind);
    kA.m_bChildrenTried = false;
    if (iResult == 1)
        return 1;
    if (Descends(kA.m_pkObject, bCollided))
        return DescendA(fTime, kA, kB, bFind);
    return 0;
}

bool NiCollisionTraversal::TestVolumeTriangles(float fTime, NiCollisionMember& kA, NiCollisionMember& kB)
{
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    // With both sides in a triangle mode, A gives the triangles and B stands in as the volume,
    // through its own volume or its bound sphere.
    bool bVolumeIsA = !IsTriangleMode(pkDataA->GetCollisionMode());
    NiCollisionMember& kVolumeSide = bVolumeIsA ? kA : kB;
    NiCollisionMember& kTriangleSide = bVolumeIsA ? kB : kA;
    NiCollisionData* pkVolumeData = DataOf(kVolumeSide.m_pkObject);
    NiCollisionData* pkTriangleData = DataOf(kTriangleSide.m_pkObject);
    // Refreshes the world volume from the object's present transform before it is used.
    pkVolumeData->UpdateWorldData();
    NiBoundingVolume* pkVolume = WorldVolume(pkVolumeData, kVolumeSide.m_pkObject);
    if (!pkVolume)
        return false;
    return ForEachWorldTriangle(pkTriangleData, [&](NiPoint3** ppkVertex) {
               return NiBoundingVolume::TestTriIntersect(fTime, *pkVolume, pkVolumeData->GetWorldVelocityValue(),
                                                         *ppkVertex[0], *ppkVertex[1], *ppkVertex[2],
                                                         pkTriangleData->GetWorldVelocityValue())
                          ? 1
                          : 0;
           }) != 0;
}

// Reports each triangle of one side that meets the other side's volume, until a callback ends the
// pair or the walk. The roles are chosen as in TestVolumeTriangles.
int NiCollisionTraversal::FindVolumeTriangles(float fTime, NiCollisionMember& kA, NiCollisionMember& kB,
                                              bool& bCollided)
{
    NiCollisionData* pkDataA = DataOf(kA.m_pkObject);
    NiCollisionData* pkDataB = DataOf(kB.m_pkObject);
    bool bVolumeIsA = !IsTriangleMode(pkDataA->GetCollisionMode());
    NiCollisionMember& kVolumeSide = bVolumeIsA ? kA : kB;
    NiCollisionMember& kTriangleSide = bVolumeIsA ? kB : kA;
    NiCollisionData* pkVolumeData = DataOf(kVolumeSide.m_pkObject);
    NiCollisionData* pkTriangleData = DataOf(kTriangleSide.m_pkObject);
    pkVolumeData->UpdateWorldData();
    NiBoundingVolume* pkShared = WorldVolume(pkVolumeData, kVolumeSide.m_pkObject);
    if (!pkShared)
        return 0;
    // The callbacks may run another query that overwrites the shared bound sphere.
    NiSphereBV kBound;
    NiBoundingVolume* pkVolume = pkShared;
    if (!pkVolumeData->GetModelABV()) {
        kBound.Copy(*pkShared);
        pkVolume = &kBound;
    }
    int iResult = ForEachWorldTriangle(pkTriangleData, [&](NiPoint3** ppkVertex) {
        NiCollisionRecord kRecord = NewRecord(kA, kB);
        NiPoint3 kVolumeNormal, kTriangleNormal;
        if (!NiBoundingVolume::FindTriIntersect(fTime, *pkVolume, pkVolumeData->GetWorldVelocityValue(), *ppkVertex[0],
                                                *ppkVertex[1], *ppkVertex[2], pkTriangleData->GetWorldVelocityValue(),
                                                kRecord.m_fTime, kRecord.m_kPoint, true, kVolumeNormal,
                                                kTriangleNormal))
            return 0;
        // The search returns its normals by role, volume and triangle, while the record wants them
        // by side. The record keeps A as object 0 in both cases, and only the triangle side gets a
        // triangle pointer.
        kRecord.m_kNormal0 = bVolumeIsA ? kVolumeNormal : kTriangleNormal;
        kRecord.m_kNormal1 = bVolumeIsA ? kTriangleNormal : kVolumeNormal;
        if (bVolumeIsA)
            kRecord.m_ppkTriangle1 = ppkVertex;
        else
            kRecord.m_ppkTriangle0 = ppkVertex;
        bCollided = true;
        unsigned int uiAnswer =
            pkDataA->InvokeCollideCallbacks(kRecord, pkDataA->GetPropagationMode(), pkDataB->GetPropagationMode());
        // Both 1 and 2 stop the triangle loop; the return below then keeps only 1 for the walk.
        return uiAnswer == 1 ? 1 : (uiAnswer == 2 ? 2 : 0);
    });
    return iResult == 1 ? 1 : 0;
}

// Any kind of collision object counts here, not only NiCollisionData. The search stops at the
// first one found, and null children answer false.
bool NiCollisionTraversal::HasCollisionDataRecursive(NiAVObject* pkObject, bool bRecurse)
{
    if (!pkObject)
        return false;
    if (pkObject->GetCollisionObject())
        return true;
    if (!bRecurse)
        return false;
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    for (unsigned int i = 0; pkNode && i < pkNode->GetArrayCount(); ++i) {
        if (HasCollisionDataRecursive(pkNode->GetAt(i), true))
            return true;
    }
    return false;
}

// Objects that already have a collision object keep it and its modes; only triangle geometry
// without one is given data.
void NiCollisionTraversal::CreateCollisionDataRecursive(NiAVObject* pkObject, unsigned int eMode)
{
    ForSubtree(pkObject, [&](NiAVObject* pkVisited) {
        if (!NiDynamicCast<NiTriBasedGeom>(pkVisited) || pkVisited->GetCollisionObject())
            return;
        NiCollisionData* pkData = new NiCollisionData(pkVisited);
        // Geometry has no children, so there is nothing for a query to go on to.
        pkData->SetPropagationMode(CD::PROPAGATE_NEVER);
        pkData->SetCollisionMode(eMode);
    });
}

// The tests read the world velocity, so it is set along with the local one and takes effect
// without waiting for a world-data update. The same vector goes to each object, unrotated.
void NiCollisionTraversal::SetVelocityRecursive(NiAVObject* pkObject, const NiPoint3& kVelocity)
{
    ForCollisionData(pkObject, [&](NiCollisionData* pkData) {
        pkData->SetLocalVelocity(kVelocity);
        pkData->SetWorldVelocity(kVelocity);
    });
}

// Geometry without a collision object is given data first, so this can add collision data to the
// graph; other objects take part only if they already have it.
void NiCollisionTraversal::CreateWorldVerticesRecursive(NiAVObject* pkObject)
{
    ForSubtree(pkObject, [&](NiAVObject* pkVisited) {
        NiCollisionData* pkData = NiDynamicCast<NiGeometry>(pkVisited) ? EnsureData(pkVisited) : DataOf(pkVisited);
        if (pkData)
            pkData->CreateWorldVertices();
    });
}

void NiCollisionTraversal::CreateWorldNormalsRecursive(NiAVObject* pkObject)
{
    ForSubtree(pkObject, [&](NiAVObject* pkVisited) {
        NiCollisionData* pkData = NiDynamicCast<NiGeometry>(pkVisited) ? EnsureData(pkVisited) : DataOf(pkVisited);
        if (pkData)
            pkData->CreateWorldNormals();
    });
}

// Makes no data: objects without it are passed over, and a copy that is not stale is left alone.
void NiCollisionTraversal::UpdateWorldVerticesRecursive(NiAVObject* pkObject)
{
    ForCollisionData(pkObject, [](NiCollisionData* pkData) { pkData->UpdateWorldVertices(); });
}

void NiCollisionTraversal::UpdateWorldNormalsRecursive(NiAVObject* pkObject)
{
    ForCollisionData(pkObject, [](NiCollisionData* pkData) { pkData->UpdateWorldNormals(); });
}

// The triangle box trees go with the vertices they point into, so a later tree query has to build
// both again.
void NiCollisionTraversal::DeleteWorldVerticesRecursive(NiAVObject* pkObject)
{
    ForCollisionData(pkObject, [](NiCollisionData* pkData) { pkData->DeleteWorldVertices(); });
}

void NiCollisionTraversal::DeleteWorldNormalsRecursive(NiAVObject* pkObject)
{
    ForCollisionData(pkObject, [](NiCollisionData* pkData) { pkData->DeleteWorldNormals(); });
}

// Builds the trees ahead of the first query, which would otherwise do it in PrepareTrees. Geometry
// with a collision object of another class is skipped.
void NiCollisionTraversal::CreateTriCollidersRecursive(NiAVObject* pkObject, int iBinSize)
{
    ForSubtree(pkObject, [&](NiAVObject* pkVisited) {
        if (!NiDynamicCast<NiTriBasedGeom>(pkVisited))
            return;
        if (NiCollisionData* pkData = EnsureData(pkVisited))
            pkData->GetTriCollider(iBinSize);
    });
}

void NiCollisionTraversal::DeleteTriCollidersRecursive(NiAVObject* pkObject)
{
    ForSubtree(pkObject, [&](NiAVObject* pkVisited) {
        NiCollisionData* pkData = DataOf(pkVisited);
        if (pkData && NiDynamicCast<NiTriBasedGeom>(pkVisited))
            pkData->DeleteTriCollider();
    });
}

// Goes through the base class, so collision objects of any kind are updated, parents before their
// children.
void NiCollisionTraversal::UpdateCollisionWorldDataRecursive(NiAVObject* pkObject)
{
    ForSubtree(pkObject, [](NiAVObject* pkVisited) {
        if (NiCollisionObject* pkCollision = pkVisited->GetCollisionObject())
            pkCollision->UpdateWorldData();
    });
}
