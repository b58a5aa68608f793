/*
 * Builds a binary tree of oriented boxes over a triangle list and uses it to find ray hits and
 * contacts between two moving objects. The constructor gives TreeBuilder a range of triangles,
 * which it boxes and splits down to single-triangle leaves or bin-sized branches. Contact queries
 * walk pairs of nodes whose world boxes meet within the time span and end in a triangle or box
 * contact, reported to the objects' callbacks. World boxes are refreshed lazily by comparing
 * revisions, so SetWorldTransform has to come before the queries once an object has moved.
 */
#include "engine/collision/NiTriBoxTree.h"

#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiPickQuery.h"
#include "engine/collision/NiRayPick.h"
#include "engine/scene/NiAVObject.h"
#include "engine/system/NiMatrix3.h"

#include <cfloat>
#include <new>

namespace {

// Working state for building one tree. Ranges are inclusive positions in m_puiOrder, which holds
// triangle numbers, so splitting reorders that array and leaves the caller's indices alone. The
// last four pointers refer to the constructor's scratch block and stay null when the tree is a
// single leaf.
struct TreeBuilder
{
    const uint16_t* m_pusIndices;
    const NiPoint3* m_pkModel;
    const NiPoint3* m_pkWorld;
    NiTriBoxTree* m_pkTree;
    int m_iBinSize;
    float* m_pfArea;
    NiPoint3* m_pkCentroid;
    unsigned int* m_puiOrder;
    unsigned int* m_puiScratch;

    const NiPoint3& Vertex(unsigned int uiTriangle, int k) const { return m_pkModel[m_pusIndices[3 * uiTriangle + k]]; }

    // Grows [min, max] (which start at 0) by a projection.
    static void Widen(float fValue, float& fMin, float& fMax)
    {
        if (fValue < fMin)
            fMin = fValue;
        if (fValue > fMax)
            fMax = fValue;
    }

    // Centre and half extents from the ranges of projections about a mean.
    static void FinishBox(NiBoxPrim& kBox, const NiPoint3& kMean, const float afMin[3], const float afMax[3])
    {
        // Projections from -1 to 3 move the centre by 1 along the axis and give a half extent of
        // 2.
        kBox.m_kCenter = kMean;
        for (int k = 0; k < 3; ++k) {
            kBox.m_kCenter += kBox.m_akAxis[k] * ((afMin[k] + afMax[k]) * 0.5f);
            kBox.m_afExtent[k] = (afMax[k] - afMin[k]) * 0.5f;
        }
    }

    // Fits the node's box to the triangles of the range. Its axes are the eigenvectors of a
    // covariance in which a triangle counts by its area, so a patch of many tiny triangles does
    // not outweigh a few large ones. The extents then come from the vertices themselves, so the
    // box encloses them.
    void BranchBox(NiTriBoxNode* pkNode, unsigned int uiFirst, unsigned int uiLast) const
    {
        float fTotal = 0.0f;
        for (unsigned int i = uiFirst; i <= uiLast; ++i)
            fTotal += m_pfArea[m_puiOrder[i]];
        // A range of degenerate triangles weighs them alike.
        bool bUniform = !(fTotal > 0.0f);
        if (bUniform)
            fTotal = static_cast<float>(uiLast - uiFirst + 1);
        NiPoint3 kMean;
        float afMoment[3][3] = {};
        for (unsigned int i = uiFirst; i <= uiLast; ++i) {
            unsigned int uiTri = m_puiOrder[i];
            float fWeight = bUniform ? 1.0f : m_pfArea[uiTri];
            const NiPoint3& kC = m_pkCentroid[uiTri];
            kMean += kC * fWeight;
            const NiPoint3& kV0 = Vertex(uiTri, 0);
            const NiPoint3& kV1 = Vertex(uiTri, 1);
            const NiPoint3& kV2 = Vertex(uiTri, 2);
            for (int j = 0; j < 3; ++j) {
                for (int k = 0; k < 3; ++k)
                    afMoment[j][k] += fWeight * (kV0[j] * kV0[k] + kV1[j] * kV1[k] + kV2[j] * kV2[k] + kC[j] * kC[k]);
            }
        }
        // A triangle contributes four samples, its vertices and its centroid, hence the 0.25.
        // Those four average to the centroid, so the mean needs no such factor. Subtracting the
        // products of the mean turns the moments into a covariance.
        float fInverse = 1.0f / fTotal;
        kMean *= fInverse;
        NiMatrix3 kCovariance;
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k)
                kCovariance.m_pEntry[j][k] = afMoment[j][k] * fInverse * 0.25f - kMean[j] * kMean[k];
        }
        NiPoint3 kValues;
        NiMatrix3 kVectors;
        kCovariance.EigenSolveSymmetric(kValues, kVectors);

        NiBoxPrim& kBox = pkNode->m_kBox.m_kModel;
        for (int k = 0; k < 3; ++k)
            kBox.m_akAxis[k] = kVectors.GetRow(k);
        // The mean lies among the vertices, so 0 belongs to each range and is a valid start.
        float afMin[3] = {0.0f, 0.0f, 0.0f};
        float afMax[3] = {0.0f, 0.0f, 0.0f};
        for (unsigned int i = uiFirst; i <= uiLast; ++i) {
            for (int v = 0; v < 3; ++v) {
                NiPoint3 kD = Vertex(m_puiOrder[i], v) - kMean;
                for (int k = 0; k < 3; ++k)
                    Widen(kD * kBox.m_akAxis[k], afMin[k], afMax[k]);
            }
        }
        FinishBox(kBox, kMean, afMin, afMax);
        // Nodes and tree both start at revision 0, so Refresh does nothing until a transform is
        // set. The world box must therefore hold usable values from the start.
        pkNode->m_kBox.m_kWorld = kBox;
        pkNode->m_kBox.m_pkTree = m_pkTree;
    }

    // The leaf keeps pointers into the world vertex array, which must outlive the tree, but its
    // box is fitted to the model vertices. Axis 0 follows the first edge, axis 1 is the second
    // edge less its part along axis 0, and axis 2 is the triangle's normal. The vertices share a
    // plane, so extent 2 comes out near 0 and SurfaceNormal returns axis 2 for a well-shaped
    // triangle.
    NiTriBoxNode* NewLeaf(unsigned int uiTri) const
    {
        const uint16_t* pusTri = m_pusIndices + 3 * uiTri;
        NiTriBoxLeaf* pkLeaf = new NiTriBoxLeaf(m_pkWorld + pusTri[0], m_pkWorld + pusTri[1], m_pkWorld + pusTri[2]);
        const NiPoint3& kV0 = Vertex(uiTri, 0);
        const NiPoint3& kV1 = Vertex(uiTri, 1);
        const NiPoint3& kV2 = Vertex(uiTri, 2);
        NiBoxPrim& kBox = pkLeaf->m_kBox.m_kModel;
        kBox.m_akAxis[0] = (kV1 - kV0).UnitVector();
        NiPoint3 kSecond = kV2 - kV0;
        kBox.m_akAxis[1] = (kSecond - kBox.m_akAxis[0] * (kSecond * kBox.m_akAxis[0])).UnitVector();
        kBox.m_akAxis[2] = kBox.m_akAxis[0].Cross(kBox.m_akAxis[1]);
        NiPoint3 kCentroid = (kV0 + kV1 + kV2) * 0.33333334f;
        float afMin[3] = {0.0f, 0.0f, 0.0f};
        float afMax[3] = {0.0f, 0.0f, 0.0f};
        // With the right angle at V0 and legs of 3, the projections on axis 0 run from -1 to 2,
        // which gives a half extent of 1.5 and moves the centre 0.5 from the centroid.
        for (const NiPoint3* pkV : {&kV0, &kV1, &kV2}) {
            NiPoint3 kD = *pkV - kCentroid;
            for (int k = 0; k < 3; ++k)
                Widen(kD * kBox.m_akAxis[k], afMin[k], afMax[k]);
        }
        FinishBox(kBox, kCentroid, afMin, afMax);
        pkLeaf->m_kBox.m_kWorld = kBox;
        pkLeaf->m_kBox.m_pkTree = m_pkTree;
        return pkLeaf;
    }

    // Splits [first, last] at the returned m: [first, m] and [m + 1, last].
    unsigned int Split(const NiTriBoxNode* pkNode, unsigned int uiFirst, unsigned int uiLast, bool bByAxes) const
    {
        unsigned int uiMiddle = (uiFirst + uiLast) / 2;
        const NiBoxPrim& kBox = pkNode->m_kBox.m_kModel;
        // Tries the box axes in turn and takes the first whose middle plane has centroids on both
        // sides. Positive ones fill the scratch array from the front, the others from the back, so
        // one pass partitions the range.
        for (int iAxis = 0; bByAxes && iAxis < 3; ++iAxis) {
            unsigned int uiLow = uiFirst;
            unsigned int uiHigh = uiLast;
            for (unsigned int i = uiFirst; i <= uiLast; ++i) {
                unsigned int uiTri = m_puiOrder[i];
                float fSide = (m_pkCentroid[uiTri] - kBox.m_kCenter) * kBox.m_akAxis[iAxis];
                // Centroids exactly on the plane are shared out by position, so four triangles
                // with the same centroid there still divide two and two.
                if (fSide > 0.0f || (fSide == 0.0f && i <= uiMiddle))
                    m_puiScratch[uiLow++] = uiTri;
                else
                    m_puiScratch[uiHigh--] = uiTri;
            }
            // Both parts must be non-empty, or the recursion would not shrink the range. For range
            // 0 to 3 with three triangles in front, uiLow ends at 3 and the result is 2: parts [0,
            // 2] and [3, 3].
            if (uiLow > uiFirst && uiLow <= uiLast) {
                for (unsigned int i = uiFirst; i <= uiLast; ++i)
                    m_puiOrder[i] = m_puiScratch[i];
                return uiLow - 1;
            }
        }
        // With no separating axis, or past the depth limit, the range is halved in its present
        // order. Halving keeps the remaining depth logarithmic: 1000 triangles need about 10 more
        // levels.
        return uiMiddle;
    }

    // A child for the range: a leaf for one triangle, else a branch built below. A child that
    // cannot be allocated stays null.
    NiTriBoxNode* Child(unsigned int uiFirst, unsigned int uiLast, int iDepth) const
    {
        try {
            if (uiFirst == uiLast)
                return NewLeaf(m_puiOrder[uiFirst]);
            NiTriBoxNode* pkBranch = new NiTriBoxBranch;
            Build(pkBranch, uiFirst, uiLast, iDepth);
            return pkBranch;
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    void Build(NiTriBoxNode* pkNode, unsigned int uiFirst, unsigned int uiLast, int iDepth) const
    {
        // Left parts recurse; the right spine is walked in this loop.
        for (;;) {
            BranchBox(pkNode, uiFirst, uiLast);
            // A range of at most m_iBinSize triangles stays a branch without children, and the
            // contact tests then settle for its box. With bin size 4, a range of 4 gives 3 < 4 and
            // stops. Build is entered with at least two triangles, since single ones become
            // leaves.
            if (static_cast<int>(uiLast - uiFirst) < m_iBinSize)
                return;
            unsigned int uiSplit = Split(pkNode, uiFirst, uiLast, iDepth < NiTriBoxTree::MAX_SPLIT_DEPTH);
            pkNode->m_pkLeft = Child(uiFirst, uiSplit, iDepth + 1);
            ++iDepth;
            // One triangle is left on the right, so it becomes a leaf and the walk ends.
            if (uiSplit + 1 == uiLast) {
                pkNode->m_pkRight = Child(uiLast, uiLast, iDepth);
                return;
            }
            NiTriBoxNode* pkRight;
            try {
                pkRight = new NiTriBoxBranch;
            } catch (const std::bad_alloc&) {
                return;
            }
            // The new branch is linked before it is filled, so the tree already owns it while the
            // loop goes on with its range.
            pkNode->m_pkRight = pkRight;
            pkNode = pkRight;
            uiFirst = uiSplit + 1;
        }
    }
};

// Exact comparison: a tiny velocity still counts as motion.
bool IsZero(const NiPoint3& kVector)
{
    return kVector == NiPoint3::ZERO;
}

// The collide callback of an object's collision data, or null.
NiCollideCallback CallbackOf(const NiAVObject* pkObject)
{
    if (!pkObject)
        return nullptr;
    NiCollisionData* pkData = NiDynamicCast<NiCollisionData>(pkObject->GetCollisionObject());
    return pkData ? pkData->GetCollideCallback() : nullptr;
}

// The first callback from a root (preferred) or the object; none without a root.
NiCollideCallback ReportCallback(const NiAVObject* pkRoot, const NiAVObject* pkObject)
{
    if (!pkRoot)
        return nullptr;
    NiCollideCallback pfnCallback = CallbackOf(pkRoot);
    return pfnCallback ? pfnCallback : CallbackOf(pkObject);
}

// Offers a contact to both sides and merges their answers. A side without a callback counts as 0,
// and the second side is asked even if the first returned 2. Answers 0 and 0 give 0, 1 and 0 give
// 1, 0 and 2 give 2. FindContacts carries on after 0 and stops on a larger value.
int ReportContact(NiCollisionRecord& kRecord)
{
    unsigned int uiFirst = 0;
    unsigned int uiSecond = 0;
    if (NiCollideCallback pfnFirst = ReportCallback(kRecord.m_pkRoot0, kRecord.m_pkObject0))
        uiFirst = pfnFirst(kRecord);
    // The second callback also has to find its own object in the slots numbered 0. The swap
    // afterwards restores the caller's order.
    kRecord.Swap();
    if (NiCollideCallback pfnSecond = ReportCallback(kRecord.m_pkRoot0, kRecord.m_pkObject0))
        uiSecond = pfnSecond(kRecord);
    kRecord.Swap();
    if (uiFirst == 2)
        return 2;
    if (uiFirst == 0 && uiSecond == 0)
        return 0;
    if (uiSecond == 2)
        return 2;
    return 1;
}

// The earliest time within [0, T] at which one of the triangle's edges, moving with W
// relative to the plane triangle, touches that triangle; the point in the plane triangle's
// frame at time 0.
bool EdgesAgainstFace(const NiPoint3* const* ppkEdges, const NiPoint3* const* ppkFace, const NiPoint3& kW, float fTime,
                      float& fBestTime, NiPoint3& kBestPoint)
{
    const NiPoint3& kB0 = *ppkFace[0];
    const NiPoint3& kB1 = *ppkFace[1];
    const NiPoint3& kB2 = *ppkFace[2];
    NiPoint3 kN = (kB1 - kB0).Cross(kB2 - kB0);
    // A degenerate face has no plane to test against.
    if (kN.SqrLength() <= 0.0f)
        return false;
    float fPlane = kN * kB0;
    float fSpeed = kN * kW;
    static const int s_aiEdge[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    bool bFound = false;
    for (const auto& aiEdge : s_aiEdge) {
        const NiPoint3& kP = *ppkEdges[aiEdge[0]];
        const NiPoint3& kQ = *ppkEdges[aiEdge[1]];
        // Signed distances of the edge's ends from the plane, scaled by the length of kN. fSpeed
        // carries the same scale, so it cancels in the times and fractions below.
        float fDP = kN * kP - fPlane;
        float fDQ = kN * kQ - fPlane;
        float fT0, fT1;
        if (fSpeed != 0.0f) {
            // The edge crosses the plane between the moments when its two ends reach it. Distances
            // 2 and 6 with speed -2 give times 1 and 3; a span of 2 cuts that to [1, 2]. An empty
            // interval means no crossing within the span.
            float fTP = -fDP / fSpeed;
            float fTQ = -fDQ / fSpeed;
            fT0 = fTP < fTQ ? fTP : fTQ;
            fT1 = fTP < fTQ ? fTQ : fTP;
            if (fT0 < 0.0f)
                fT0 = 0.0f;
            if (fT1 > fTime)
                fT1 = fTime;
            if (fT0 > fT1)
                continue;
        } else {
            // Motion parallel to the plane leaves the distances unchanged: ends strictly on one
            // side stay there, while an edge that meets the plane does so for the whole span.
            if (fDP * fDQ > 0.0f)
                continue;
            fT0 = 0.0f;
            fT1 = fTime;
        }
        // Where the moving edge meets the plane at a time; an edge lying in the plane gives
        // its first end at t0 and its second at t1, so the path below runs along it.
        auto touch = [&](float fT, bool bFirst) {
            float fA = fDP + fSpeed * fT;
            float fB = fDQ + fSpeed * fT;
            NiPoint3 kMovedP = kP + kW * fT;
            NiPoint3 kMovedQ = kQ + kW * fT;
            if (fA == fB)
                return bFirst ? kMovedP : kMovedQ;
            // Distances 3 and -1 put the meeting point 3 / (3 + 1) = 0.75 of the way from P to Q.
            return kMovedP + (kMovedQ - kMovedP) * (fA / (fA - fB));
        };
        NiPoint3 kQ0 = touch(fT0, true);
        NiPoint3 kQ1 = touch(fT1, false);
        float afW0[3], afW1[3];
        // The meeting point moves in a straight line at constant speed, so its weights also change
        // linearly and the two ends of the path describe them fully. Three weights of 0 or more
        // mean a point in the triangle.
        NiBarycentricWeights(kB0, kB1, kB2, kQ0, afW0[0], afW0[1], afW0[2]);
        NiBarycentricWeights(kB0, kB1, kB2, kQ1, afW1[0], afW1[1], afW1[2]);
        float fContactTime;
        NiPoint3 kContact;
        if (afW0[0] >= 0.0f && afW0[1] >= 0.0f && afW0[2] >= 0.0f) {
            fContactTime = fT0;
            kContact = kQ0;
        } else {
            // The fraction along q0 -> q1 at which every negative weight has come up to 0.
            float fF = 0.0f;
            bool bReaches = true;
            for (int k = 0; k < 3; ++k) {
                if (afW0[k] >= 0.0f)
                    continue;
                // A negative weight that does not rise keeps the point outside for the whole path.
                if (!(afW1[k] > afW0[k])) {
                    bReaches = false;
                    break;
                }
                // A weight going from -0.2 to 0.6 reaches 0 at 0.2 / 0.8 = 0.25. The largest such
                // fraction counts, because the last negative weight decides when the point can
                // enter.
                float fK = -afW0[k] / (afW1[k] - afW0[k]);
                if (fK > fF)
                    fF = fK;
            }
            if (!bReaches || fF > 1.0f)
                continue;
            // By that fraction another weight may have dropped below 0, in which case the path
            // passes the triangle by. The small tolerance covers rounding in the weight that has
            // just reached 0.
            bool bInside = true;
            for (int k = 0; k < 3; ++k) {
                if (afW0[k] + fF * (afW1[k] - afW0[k]) < -1e-5f)
                    bInside = false;
            }
            if (!bInside)
                continue;
            fContactTime = fT0 * (1.0f - fF) + fT1 * fF;
            kContact = kQ0 * (1.0f - fF) + kQ1 * fF;
        }
        // The three edges compete and the earliest contact is kept. The outputs stay untouched
        // when none is found.
        if (!bFound || fContactTime < fBestTime) {
            bFound = true;
            fBestTime = fContactTime;
            kBestPoint = kContact;
        }
    }
    return bFound;
}

} // namespace

// Exchanges the two sides of the record. Time and point belong to both and stay, so a second call
// restores the record.
void NiCollisionRecord::Swap()
{
    NiAVObject* pkSwap = m_pkRoot0;
    m_pkRoot0 = m_pkRoot1;
    m_pkRoot1 = pkSwap;
    pkSwap = m_pkObject0;
    m_pkObject0 = m_pkObject1;
    m_pkObject1 = pkSwap;
    NiPoint3 kSwap = m_kNormal0;
    m_kNormal0 = m_kNormal1;
    m_kNormal1 = kSwap;
    const NiPoint3* const* ppkSwap = m_ppkTriangle0;
    m_ppkTriangle0 = m_ppkTriangle1;
    m_ppkTriangle1 = ppkSwap;
}

NiTriBoxNode::NiTriBoxNode() : m_pkLeft(nullptr), m_pkRight(nullptr), m_iWorldRevision(0)
{
}

// A node owns its children, so deleting the root frees the whole tree. A child that was not
// created is null, which delete accepts.
NiTriBoxNode::~NiTriBoxNode()
{
    delete m_pkLeft;
    delete m_pkRight;
}

// Recomputes the world box when the node's revision differs from the given one, so nodes that a
// query does not reach cost nothing. Without an object there is no transform to read and the box
// stays as it was.
void NiTriBoxNode::Refresh(const NiAVObject* pkObject, int iRevision)
{
    if (m_iWorldRevision == iRevision || !pkObject)
        return;
    m_kBox.UpdateWorld(pkObject->GetWorldTransform());
    m_iWorldRevision = iRevision;
}

// Answers whether the boxes meet down to the given depths, without looking at triangles: two
// leaves whose boxes meet already give true. A depth counts down to 0, where the box result is
// accepted. A negative depth never reaches 0 on the way down, so it sets no limit.
bool NiTriBoxNode::Test(NiTriBoxNode* pkOther, NiAVObject* pkObjectA, NiAVObject* pkObjectB, int iDepthA, int iDepthB,
                        int iRevisionA, int iRevisionB)
{
    if (!pkOther)
        return false;
    Refresh(pkObjectA, iRevisionA);
    pkOther->Refresh(pkObjectB, iRevisionB);
    if (!m_kBox.MovingOverlap(pkOther->m_kBox))
        return false;
    if (IsLeaf()) {
        if (pkOther->IsLeaf() || iDepthB == 0)
            return true;
        if (!pkOther->HasChildren())
            return true;
        return Test(pkOther->m_pkLeft, pkObjectA, pkObjectB, iDepthA, iDepthB - 1, iRevisionA, iRevisionB) ||
               Test(pkOther->m_pkRight, pkObjectA, pkObjectB, iDepthA, iDepthB - 1, iRevisionA, iRevisionB);
    }
    if (iDepthA == 0 || iDepthB == 0 || !HasChildren())
        return true;
    if (pkOther->IsLeaf()) {
        return m_pkLeft->Test(pkOther, pkObjectA, pkObjectB, iDepthA - 1, iDepthB, iRevisionA, iRevisionB) ||
               m_pkRight->Test(pkOther, pkObjectA, pkObjectB, iDepthA - 1, iDepthB, iRevisionA, iRevisionB);
    }
    if (!pkOther->HasChildren())
        return true;
    // Both sides go down one level together, which gives up to four pairs. The first that meets
    // ends the search.
    for (NiTriBoxNode* pkMine : {m_pkLeft, m_pkRight}) {
        for (NiTriBoxNode* pkTheirs : {pkOther->m_pkLeft, pkOther->m_pkRight}) {
            if (pkMine->Test(pkTheirs, pkObjectA, pkObjectB, iDepthA - 1, iDepthB - 1, iRevisionA, iRevisionB))
                return true;
        }
    }
    return false;
}

// Unlike Test, this goes down this node's side first, and down the other's once this side has
// reached a leaf. Contacts are reported as they are found. A result above 0 comes from the
// callbacks and ends the search at once; 0 goes on to further pairs, so one query can report many
// contacts.
int NiTriBoxNode::FindContacts(NiTriBoxNode* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObjectA,
                               NiAVObject* pkObjectB, int iDepthA, int iDepthB, int iRevisionA, int iRevisionB,
                               bool& bCollided)
{
    if (!pkOther)
        return 0;
    Refresh(pkObjectA, iRevisionA);
    pkOther->Refresh(pkObjectB, iRevisionB);
    if (!m_kBox.MovingOverlap(pkOther->m_kBox))
        return 0;
    if (!IsLeaf()) {
        if (iDepthA == 0 || iDepthB == 0 || !HasChildren())
            return BoxContact(pkOther, pkRoot0, pkRoot1, pkObjectA, pkObjectB, bCollided);
        for (NiTriBoxNode* pkChild : {m_pkLeft, m_pkRight}) {
            int iResult = pkChild->FindContacts(pkOther, pkRoot0, pkRoot1, pkObjectA, pkObjectB, iDepthA - 1, iDepthB,
                                                iRevisionA, iRevisionB, bCollided);
            if (iResult > 0)
                return iResult;
        }
        return 0;
    }
    if (pkOther->IsLeaf()) {
        // Triangles are compared when both depths were given as negative. A limited depth settles
        // for a box contact, even between two leaves.
        if (iDepthA < 0 && iDepthB < 0)
            return static_cast<NiTriBoxLeaf*>(this)->TriangleContact(static_cast<NiTriBoxLeaf*>(pkOther), pkRoot0,
                                                                      pkRoot1, pkObjectA, pkObjectB, bCollided);
        return BoxContact(pkOther, pkRoot0, pkRoot1, pkObjectA, pkObjectB, bCollided);
    }
    if (iDepthB != 0 && pkOther->HasChildren()) {
        for (NiTriBoxNode* pkChild : {pkOther->m_pkLeft, pkOther->m_pkRight}) {
            int iResult = FindContacts(pkChild, pkRoot0, pkRoot1, pkObjectA, pkObjectB, iDepthA, iDepthB - 1,
                                       iRevisionA, iRevisionB, bCollided);
            if (iResult > 0)
                return iResult;
        }
        return 0;
    }
    return BoxContact(pkOther, pkRoot0, pkRoot1, pkObjectA, pkObjectB, bCollided);
}

int NiTriBoxNode::BoxContact(NiTriBoxNode* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObjectA,
                             NiAVObject* pkObjectB, bool& bCollided)
{
    NiCollisionRecord kRecord;
    // Two boxes at rest are known to overlap here, because FindContacts has tested them, so the
    // contact is at time 0 with the midpoint of the centres as its point. Otherwise the moving
    // test has to supply time and point, and its failure drops the contact.
    if (IsZero(m_kBox.m_pkTree->GetVelocity()) && IsZero(pkOther->m_kBox.m_pkTree->GetVelocity())) {
        kRecord.m_fTime = 0.0f;
        kRecord.m_kPoint = (m_kBox.m_kWorld.m_kCenter + pkOther->m_kBox.m_kWorld.m_kCenter) * 0.5f;
    } else if (!m_kBox.MovingContact(pkOther->m_kBox, kRecord.m_fTime, kRecord.m_kPoint)) {
        return 0;
    }
    return Report(kRecord, pkOther, pkRoot0, pkRoot1, pkObjectA, pkObjectB, bCollided);
}

// Completes a record whose time and point are already set, then calls the callbacks. bCollided
// becomes true whatever they answer, and it is not cleared here, so the caller has to set it to
// false before the query.
int NiTriBoxNode::Report(NiCollisionRecord& kRecord, NiTriBoxNode* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1,
                         NiAVObject* pkObjectA, NiAVObject* pkObjectB, bool& bCollided)
{
    bCollided = true;
    kRecord.m_pkRoot0 = pkRoot0;
    kRecord.m_pkRoot1 = pkRoot1;
    kRecord.m_pkObject0 = pkObjectA;
    kRecord.m_pkObject1 = pkObjectB;
    // The normals come from the node boxes, also for a triangle contact, where a leaf's thin axis
    // gives the triangle's normal.
    kRecord.m_kNormal0 = m_kBox.SurfaceNormal(kRecord.m_kPoint);
    kRecord.m_kNormal1 = pkOther->m_kBox.SurfaceNormal(kRecord.m_kPoint);
    return ReportContact(kRecord);
}

int NiTriBoxBranch::RayPick(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, bool& bHit,
                            NiAVObject* pkObject, int iRevision)
{
    Refresh(pkObject, iRevision);
    if (!m_kBox.RayHits(kOrigin, kDirection))
        return 0;
    // Children are visited in fixed order, not by distance along the ray. A child that could not
    // be allocated is null and skipped.
    for (NiTriBoxNode* pkChild : {m_pkLeft, m_pkRight}) {
        if (!pkChild)
            continue;
        int iResult = pkChild->RayPick(kOrigin, kDirection, kQuery, bHit, pkObject, iRevision);
        if (iResult > 0)
            return iResult;
    }
    return 0;
}

// Stores the addresses, not the positions, so later changes to the world vertices are seen without
// rebuilding the leaf.
NiTriBoxLeaf::NiTriBoxLeaf(const NiPoint3* pkV0, const NiPoint3* pkV1, const NiPoint3* pkV2)
    : m_apkVertex{pkV0, pkV1, pkV2}
{
}

// Tests the triangle directly, without trying the leaf's box first. The vertices are in world
// space, so the ray must be too. It returns 0 even after a hit, so the branches go on and further
// hits can be collected.
int NiTriBoxLeaf::RayPick(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, bool& bHit,
                          NiAVObject* pkObject, int iRevision)
{
    Refresh(pkObject, iRevision);
    NiPoint3 kPoint;
    float fT, fU, fV;
    if (!NiRayPick::RayTriangle(kOrigin, kDirection, *m_apkVertex[0], *m_apkVertex[1], *m_apkVertex[2],
                                kQuery.m_bFrontFacesOnly, kPoint, fT, fU, fV))
        return 0;
    NiPickResult* pkResult = new NiPickResult(pkObject);
    pkResult->m_kIntersect = kPoint;
    pkResult->m_fDistance = fT;
    if (kQuery.m_bWantNormal)
        pkResult->m_kNormal = (*m_apkVertex[1] - *m_apkVertex[0]).UnitCross(*m_apkVertex[2] - *m_apkVertex[0]);
    // bHit is raised when the query accepts the result and is otherwise left alone, so an earlier
    // hit is not lost.
    if (kQuery.AddResult(pkResult))
        bHit = true;
    return 0;
}

// Two triangles can first touch with an edge of either one on the face of the other, so both
// directions are tried, with the relative velocity reversed for the second. The earlier contact
// wins, and a tie goes to this leaf's edges. The span is taken from this leaf's tree.
int NiTriBoxLeaf::TriangleContact(NiTriBoxLeaf* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1,
                                  NiAVObject* pkObjectA, NiAVObject* pkObjectB, bool& bCollided)
{
    const NiPoint3& kVelocityA = m_kBox.m_pkTree->GetVelocity();
    const NiPoint3& kVelocityB = pkOther->m_kBox.m_pkTree->GetVelocity();
    float fTime = m_kBox.m_pkTree->GetTime();
    NiPoint3 kW = kVelocityA - kVelocityB;

    float fTimeA = 0.0f, fTimeB = 0.0f;
    NiPoint3 kPointA, kPointB;
    bool bA = EdgesAgainstFace(m_apkVertex, pkOther->m_apkVertex, kW, fTime, fTimeA, kPointA);
    bool bB = EdgesAgainstFace(pkOther->m_apkVertex, m_apkVertex, -kW, fTime, fTimeB, kPointB);
    if (!bA && !bB)
        return 0;

    NiCollisionRecord kRecord;
    if (bA && (!bB || fTimeA <= fTimeB)) {
        kRecord.m_fTime = fTimeA;
        // EdgesAgainstFace holds the face at rest, so its point has to be carried along with the
        // face's own velocity. With kVelocityB (2, 0, 0) and time 0.5 it moves by 1 in x. The
        // other case uses kVelocityA in the same way.
        kRecord.m_kPoint = kPointA + kVelocityB * fTimeA;
    } else {
        kRecord.m_fTime = fTimeB;
        kRecord.m_kPoint = kPointB + kVelocityA * fTimeB;
    }
    // The record borrows the leaves' pointer arrays, so these are valid as long as the leaves
    // exist.
    kRecord.m_ppkTriangle0 = m_apkVertex;
    kRecord.m_ppkTriangle1 = pkOther->m_apkVertex;
    return Report(kRecord, pkOther, pkRoot0, pkRoot1, pkObjectA, pkObjectB, bCollided);
}

NiTriBoxTree::NiTriBoxTree(uint16_t usTriangles, const uint16_t* pusIndices, const NiPoint3* pkModelVertices,
                           const NiPoint3* pkWorldVertices, int iBinSize)
    : m_fTime(0.0f), m_pkRoot(nullptr), m_uiTransformSet(0), m_iRevision(0)
{
    unsigned int uiCount = usTriangles;
    TreeBuilder kBuilder{pusIndices, pkModelVertices, pkWorldVertices, this, iBinSize, nullptr, nullptr, nullptr,
                         nullptr};
    // There is nothing to split, so the root is a leaf and no scratch memory is needed.
    if (uiCount < 2) {
        m_pkRoot = kBuilder.NewLeaf(0);
        return;
    }
    // One block serves four arrays: centroids, areas, order and partition scratch. With a
    // three-float NiPoint3 that is 24 bytes per triangle, or 2400 for 100 triangles.
    size_t stBytes = uiCount * (sizeof(float) + sizeof(NiPoint3) + 2 * sizeof(unsigned int));
    char* pcScratch = static_cast<char*>(NiAllocBytes(stBytes));
    // A null result is turned into the exception that new would throw, so callers see one kind of
    // failure.
    if (!pcScratch)
        throw std::bad_alloc();
    kBuilder.m_pkCentroid = reinterpret_cast<NiPoint3*>(pcScratch);
    kBuilder.m_pfArea = reinterpret_cast<float*>(kBuilder.m_pkCentroid + uiCount);
    kBuilder.m_puiOrder = reinterpret_cast<unsigned int*>(kBuilder.m_pfArea + uiCount);
    kBuilder.m_puiScratch = kBuilder.m_puiOrder + uiCount;
    for (unsigned int i = 0; i < uiCount; ++i) {
        const NiPoint3& kV0 = kBuilder.Vertex(i, 0);
        const NiPoint3& kV1 = kBuilder.Vertex(i, 1);
        const NiPoint3& kV2 = kBuilder.Vertex(i, 2);
        kBuilder.m_pfArea[i] = (kV1 - kV0).Cross(kV2 - kV0).Length() * 0.5f;
        kBuilder.m_pkCentroid[i] = (kV0 + kV1 + kV2) * 0.33333334f;
        kBuilder.m_puiOrder[i] = i;
    }
    try {
        m_pkRoot = new NiTriBoxBranch;
    } catch (...) {
        // A constructor that throws gets no destructor call, so the scratch block has to be freed
        // here before the exception goes on.
        NiFreeBytes(pcScratch);
        throw;
    }
    // The range is inclusive, hence the last position uiCount - 1.
    kBuilder.Build(m_pkRoot, 0, uiCount - 1, 0);
    // Nodes keep no pointers into the scratch block, so it can go as soon as the tree stands.
    NiFreeBytes(pcScratch);
}

NiTriBoxTree::~NiTriBoxTree()
{
    delete m_pkRoot;
}

// Raises the revision when the transform really changes, and leaves the boxes to Refresh. Setting
// the same transform again therefore costs no box updates.
void NiTriBoxTree::SetWorldTransform(const NiTransform& kTransform)
{
    if (kTransform != m_kWorldTransform) {
        m_kWorldTransform = kTransform;
        m_uiTransformSet = 1;
        ++m_iRevision;
    }
}

bool NiTriBoxTree::Test(NiTriBoxTree* pkOther, NiAVObject* pkObjectA, NiAVObject* pkObjectB, int iDepthA, int iDepthB)
{
    // A tree is not tested against itself. An empty other tree passes a null root, which the
    // node's method rejects.
    if (!pkOther || pkOther == this || !m_pkRoot)
        return false;
    // The trees move independently, so each side's nodes are checked against their own tree's
    // revision.
    return m_pkRoot->Test(pkOther->m_pkRoot, pkObjectA, pkObjectB, iDepthA, iDepthB, m_iRevision,
                          pkOther->m_iRevision);
}

int NiTriBoxTree::FindContacts(NiTriBoxTree* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1, NiAVObject* pkObjectA,
                               NiAVObject* pkObjectB, int iDepthA, int iDepthB, bool& bCollided)
{
    if (!pkOther || pkOther == this || !m_pkRoot)
        return 0;
    return m_pkRoot->FindContacts(pkOther->m_pkRoot, pkRoot0, pkRoot1, pkObjectA, pkObjectB, iDepthA, iDepthB,
                                  m_iRevision, pkOther->m_iRevision, bCollided);
}

// The revision comes from the caller here, not from m_iRevision. A value that differs from the one
// stored in a visited node makes that node recompute its world box.
int NiTriBoxTree::RayPick(const NiPoint3& kOrigin, const NiPoint3& kDirection, NiPickQuery& kQuery, bool& bHit,
                          NiAVObject* pkObject, int iRevision)
{
    return m_pkRoot ? m_pkRoot->RayPick(kOrigin, kDirection, kQuery, bHit, pkObject, iRevision) : 0;
}
