#include "client/graphics/KvFieldQuadTree.h"

#include "engine/scene/NiTriBasedGeom.h"
#include <d3dx9mesh.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <new>
#include <utility>

namespace {

const D3DXVECTOR3* AsVector(const NiPoint3& kPoint)
{
    static_assert(sizeof(NiPoint3) == sizeof(D3DXVECTOR3), "three floats");
    return reinterpret_cast<const D3DXVECTOR3*>(&kPoint);
}

constexpr float kQuadTreeFarDistance = 10000000.0f;

// The ray test of both queries: the hit is taken when it lies within the segment and nearer
// than the best so far (or, with bTakeEqual, as near).
bool TakeNearerHit(const KvFieldTriangle& kTriangle, const NiPoint3& kStart, const NiPoint3& kVector, float fLength,
                   float& fBest, NiPoint3& kPoint, NiPoint3& kNormal, bool bTakeEqual)
{
    float fU, fV, fT;
    if (!D3DXIntersectTri(AsVector(kTriangle.m_akRayVertex[0]), AsVector(kTriangle.m_akRayVertex[1]),
                          AsVector(kTriangle.m_akRayVertex[2]), AsVector(kStart), AsVector(kVector), &fU, &fV, &fT))
        return false;
    float fDistance = fT * fLength;
    if (fDistance > fLength || fDistance > fBest || (fDistance == fBest && !bTakeEqual))
        return false;
    fBest = fDistance;
    kPoint = kStart + kVector * fT;
    kNormal = kTriangle.m_kNormal;
    return true;
}

// The axis-aligned box of a segment, widened by a margin for rounding: every point the ray
// test can take lies within the segment, so a sphere or square this box does not reach holds
// no hit. The margin covers the float error of centres, radii and squares at the coordinates'
// magnitude, and the end rounding of the hit distance.
struct SegmentBox
{
    float afLow[3];
    float afHigh[3];

    SegmentBox(const NiPoint3& kStart, const NiPoint3& kVector)
    {
        const float afStart[3] = {kStart.x, kStart.y, kStart.z};
        const float afVector[3] = {kVector.x, kVector.y, kVector.z};
        for (int i = 0; i < 3; ++i) {
            float fEnd = afStart[i] + afVector[i];
            float fMargin = 1e-4f * (std::fabs(afStart[i]) + std::fabs(afVector[i])) + 1e-3f;
            afLow[i] = std::fmin(afStart[i], fEnd) - fMargin;
            afHigh[i] = std::fmax(afStart[i], fEnd) + fMargin;
        }
    }

    // False only when the value lies farther than the reach (plus its own rounding) outside
    // the box on that axis; NaN never rules anything out.
    bool Reaches(int iAxis, float fValue, float fReach) const
    {
        float fSlack = fReach + 1e-4f * (std::fabs(fValue) + fReach);
        return !(fValue + fSlack < afLow[iAxis] || fValue - fSlack > afHigh[iAxis]);
    }

    bool ReachesSphere(const NiPoint3& kCenter, float fRadius) const
    {
        return Reaches(0, kCenter.x, fRadius) && Reaches(1, kCenter.y, fRadius) && Reaches(2, kCenter.z, fRadius);
    }
};

// Whether the segment start -> start + vector crosses the x-y square (any height), each side
// and the ends widened a little for the rounding of the squares and the hit distance; NaN
// never rules anything out.
bool SegmentCrossesSquare(const NiPoint3& kStart, const NiPoint3& kVector, const NiPoint3& kCenter, float fHalf)
{
    double dEnter = -1e-6;
    double dLeave = 1.0 + 1e-5;
    const double adStart[2] = {kStart.x, kStart.y};
    const double adVector[2] = {kVector.x, kVector.y};
    const double adCenter[2] = {kCenter.x, kCenter.y};
    for (int i = 0; i < 2; ++i) {
        double dHalf = fHalf + 1e-5 * (std::fabs(adCenter[i]) + fHalf) + 1e-3;
        if (adVector[i] == 0.0) {
            if (std::fabs(adStart[i] - adCenter[i]) > dHalf)
                return false;
            continue;
        }
        double dT0 = (adCenter[i] - dHalf - adStart[i]) / adVector[i];
        double dT1 = (adCenter[i] + dHalf - adStart[i]) / adVector[i];
        if (dT0 > dT1)
            std::swap(dT0, dT1);
        if (dT0 > dEnter)
            dEnter = dT0;
        if (dT1 < dLeave)
            dLeave = dT1;
        if (dEnter > dLeave)
            return false;
    }
    return true;
}

bool IsFinite(const NiPoint3& kPoint)
{
    return std::isfinite(kPoint.x) && std::isfinite(kPoint.y) && std::isfinite(kPoint.z);
}

// Out of order the nearest hit is the same only while no distance can be NaN: with a finite
// start, a finite length and no NaN best so far.
bool MayTakeOutOfOrder(const NiPoint3& kStart, float fLength, float fBest)
{
    return IsFinite(kStart) && std::isfinite(fLength) && !std::isnan(fBest);
}

constexpr size_t kQuadTreeNoBest = std::numeric_limits<size_t>::max();

// How far outside a query's x-y bounds a sphere centre may lie and still pass its filters: the
// largest radius, with room for the filters' own margins and rounding at these magnitudes.
double QuadTreeReach(float fRadius, float fAbs, double dBound)
{
    return fRadius + 2e-4 * (static_cast<double>(fAbs) + fRadius + dBound) + 1e-3;
}

bool IsFinite(const double (&adLow)[2], const double (&adHigh)[2])
{
    return std::isfinite(adLow[0]) && std::isfinite(adLow[1]) && std::isfinite(adHigh[0]) && std::isfinite(adHigh[1]);
}

} // namespace

KvFieldTriangle::KvFieldTriangle(const NiPoint3& kA, const NiPoint3& kB, const NiPoint3& kC, int iMask)
    : m_akVertex{kA, kB, kC}, m_akRayVertex{kA, kB, kC}, m_iMask(iMask)
{
    m_kCenter =
        NiPoint3((kA.x + kB.x + kC.x) * 0.333333f, (kA.y + kB.y + kC.y) * 0.333333f, (kA.z + kB.z + kC.z) * 0.333333f);
    m_kNormal = (kB - kA).Cross(kC - kA);
    m_kNormal.Normalize();
    m_fRadius = 0.0f;
    for (const NiPoint3& kVertex : m_akVertex) {
        float fDistance = (kVertex - m_kCenter).Length();
        if (fDistance > m_fRadius)
            m_fRadius = fDistance;
    }
}

KvFieldQuadTree::KvFieldQuadTree(float fX, float fY, float fZ, float fSize, float fFactor, float fMinimum, int iDepth,
                                 KvFieldQuadTree* pkParent)
    : m_iDepth(iDepth), m_pkParent(pkParent), m_apkChildren{nullptr, nullptr, nullptr, nullptr}, m_akChildSquare{},
      m_kCenter(fX, fY, fZ), m_fHalfSize(fSize * fFactor)
{
    m_kBoxMin = NiPoint3(fX - m_fHalfSize, fY - m_fHalfSize, -20000.0f);
    m_kBoxMax = NiPoint3(fX + m_fHalfSize, fY + m_fHalfSize, 20000.0f);
    if (fSize > fMinimum && iDepth <= 6) {
        float fR = m_fHalfSize * 0.5f;
        // A constructor that throws runs no destructor: the children made so far go here.
        try {
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    KvFieldQuadTree* pkChild = new KvFieldQuadTree(fX - fR + 2.0f * fR * j, fY - fR + 2.0f * fR * i, fZ,
                                                                   fR, fFactor, fMinimum, iDepth + 1, this);
                    m_apkChildren[i * 2 + j] = pkChild;
                    m_akChildSquare[i * 2 + j] = {pkChild->m_kCenter,
                                                  pkChild->m_fHalfSize,
                                                  pkChild->m_kBoxMin,
                                                  pkChild->m_kBoxMax,
                                                  {0.0f, 0.0f},
                                                  {0.0f, 0.0f},
                                                  0.0f,
                                                  0.0f,
                                                  false,
                                                  false};
                }
        } catch (...) {
            for (KvFieldQuadTree* pkChild : m_apkChildren)
                delete pkChild;
            throw;
        }
    }
}

KvFieldQuadTree::~KvFieldQuadTree()
{
    for (KvFieldQuadTree* pkChild : m_apkChildren)
        delete pkChild;
    for (KvFieldTriangle* pkTriangle : m_kTriangles)
        delete pkTriangle;
}

bool KvFieldQuadTree::ContainsXY(float fX, float fY) const
{
    return std::fabs(fX - m_kCenter.x) <= m_fHalfSize && std::fabs(fY - m_kCenter.y) <= m_fHalfSize;
}

bool KvFieldQuadTree::Holds(const KvFieldTriangle* pkTriangle) const
{
    for (const NiPoint3& kVertex : pkTriangle->m_akVertex)
        if (!ContainsXY(kVertex.x, kVertex.y))
            return false;
    return true;
}

void KvFieldQuadTree::Keep(KvFieldTriangle* pkTriangle)
{
    m_kTriangles.push_back(pkTriangle);
    m_kFilters.push_back({pkTriangle->m_kCenter, pkTriangle->m_fRadius, pkTriangle->m_kNormal, pkTriangle->m_iMask});
    m_bBinsStale = true;
    for (KvFieldQuadTree* pkNode = this; pkNode->m_pkParent; pkNode = pkNode->m_pkParent)
        for (int c = 0; c < 4; ++c)
            if (pkNode->m_pkParent->m_apkChildren[c] == pkNode)
                pkNode->m_pkParent->m_akChildSquare[c].Include(pkTriangle->m_kCenter, pkTriangle->m_fRadius);
}

void KvFieldQuadTree::ChildSquare::Include(const NiPoint3& kCentre, float fTriangleRadius)
{
    if (!IsFinite(kCentre) || !std::isfinite(fTriangleRadius)) {
        bUnbounded = true;
        return;
    }
    const float afCentre[2] = {kCentre.x, kCentre.y};
    for (int i = 0; i < 2; ++i) {
        afCentreLow[i] = bHolds ? std::min(afCentreLow[i], afCentre[i]) : afCentre[i];
        afCentreHigh[i] = bHolds ? std::max(afCentreHigh[i], afCentre[i]) : afCentre[i];
    }
    fRadius = std::max(fRadius, fTriangleRadius);
    fAbs = std::max({fAbs, std::fabs(kCentre.x), std::fabs(kCentre.y)});
    bHolds = true;
}

bool KvFieldQuadTree::ChildSquare::MayReach(const double (&adLow)[2], const double (&adHigh)[2]) const
{
    if (bUnbounded)
        return true;
    if (!bHolds)
        return false;
    // The same reach as the bins': a sphere whose centre lies farther out cannot pass the
    // queries' filters.
    for (int i = 0; i < 2; ++i) {
        double dBound = std::max(std::fabs(adLow[i]), std::fabs(adHigh[i]));
        double dSlack = QuadTreeReach(fRadius, fAbs, dBound);
        if (afCentreHigh[i] < adLow[i] - dSlack || afCentreLow[i] > adHigh[i] + dSlack)
            return false;
    }
    return true;
}

int KvFieldQuadTree::BinOf(int iAxis, double dValue) const
{
    // Monotonic in the value, so a centre within bounds lies in a bin within the bounds' bins.
    double dBin = std::floor((dValue - m_adBinOrigin[iAxis]) * m_dBinScale);
    if (!(dBin > 0.0))
        return 0;
    if (dBin >= m_iBins - 1)
        return m_iBins - 1;
    return static_cast<int>(dBin);
}

void KvFieldQuadTree::BuildBins()
{
    m_bBinsStale = false;
    m_iBins = 0;
    m_kBinned.clear();
    m_kBinStart.clear();
    m_kUnbinned.clear();
    const size_t stCount = m_kFilters.size();
    // A small node is scanned whole; so is one with a centre or radius that is not finite,
    // whose distances may be NaN and so depend on the order of the tests.
    if (stCount < 64 || stCount > std::numeric_limits<uint32_t>::max() || !(m_fHalfSize > 0.0f))
        return;
    for (const TriangleFilter& kFilter : m_kFilters)
        if (!IsFinite(kFilter.kCenter) || !std::isfinite(kFilter.fRadius))
            return;
    const int iBins = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(stCount) / 8.0)), 2, 16);
    const double dSide = 2.0 * static_cast<double>(m_fHalfSize);
    const double dBinSide = dSide / iBins;
    m_adBinOrigin[0] = static_cast<double>(m_kCenter.x) - m_fHalfSize;
    m_adBinOrigin[1] = static_cast<double>(m_kCenter.y) - m_fHalfSize;
    m_dBinScale = iBins / dSide;
    m_iBins = iBins;
    m_fBinnedRadius = 0.0f;
    m_fBinnedAbs = 0.0f;
    try {
        std::vector<uint32_t> kBin(stCount);
        m_kBinStart.assign(static_cast<size_t>(iBins) * iBins + 1, 0);
        for (size_t i = 0; i < stCount; ++i) {
            const TriangleFilter& kFilter = m_kFilters[i];
            if (kFilter.fRadius > dBinSide) {
                kBin[i] = std::numeric_limits<uint32_t>::max();
                m_kUnbinned.push_back(static_cast<uint32_t>(i));
                continue;
            }
            kBin[i] = static_cast<uint32_t>(BinOf(1, kFilter.kCenter.y) * iBins + BinOf(0, kFilter.kCenter.x));
            ++m_kBinStart[kBin[i] + 1];
            m_fBinnedRadius = std::max(m_fBinnedRadius, kFilter.fRadius);
            m_fBinnedAbs = std::max({m_fBinnedAbs, std::fabs(kFilter.kCenter.x), std::fabs(kFilter.kCenter.y)});
        }
        for (size_t b = 1; b < m_kBinStart.size(); ++b)
            m_kBinStart[b] += m_kBinStart[b - 1];
        m_kBinned.resize(m_kBinStart.back());
        std::vector<uint32_t> kNext(m_kBinStart.begin(), m_kBinStart.end() - 1);
        for (size_t i = 0; i < stCount; ++i)
            if (kBin[i] != std::numeric_limits<uint32_t>::max())
                m_kBinned[kNext[kBin[i]]++] = static_cast<uint32_t>(i);
    } catch (const std::bad_alloc&) {
        // Without memory for the bins the node is scanned whole, as before.
        m_iBins = 0;
        m_kBinned.clear();
        m_kBinStart.clear();
        m_kUnbinned.clear();
    }
}

template <typename Test>
void KvFieldQuadTree::ForCandidates(const double (&adLow)[2], const double (&adHigh)[2], const double* padRay,
                                    bool bInOrder, const Test& fnTest)
{
    if (m_bBinsStale)
        BuildBins();
    if (bInOrder || m_iBins == 0) {
        const size_t stCount = m_kFilters.size();
        for (size_t i = 0; i < stCount; ++i)
            fnTest(i, false);
        return;
    }
    // The best hit found in this node so far: among hits as near, the earlier in insertion
    // order wins, as it would scanning in order (a best from an earlier node is never replaced
    // by one as near).
    size_t stBest = kQuadTreeNoBest;
    auto fnVisit = [&](size_t i) {
        if (fnTest(i, stBest != kQuadTreeNoBest && i < stBest))
            stBest = i;
    };
    for (uint32_t uiIndex : m_kUnbinned)
        fnVisit(uiIndex);
    // The queries' filters let a sphere reach its radius and a little more beyond the bounds.
    int aiFirst[2], aiLast[2];
    double adSlack[2];
    for (int iAxis = 0; iAxis < 2; ++iAxis) {
        double dBound = std::max(std::fabs(adLow[iAxis]), std::fabs(adHigh[iAxis]));
        adSlack[iAxis] = QuadTreeReach(m_fBinnedRadius, m_fBinnedAbs, dBound);
        aiFirst[iAxis] = BinOf(iAxis, adLow[iAxis] - adSlack[iAxis]);
        aiLast[iAxis] = BinOf(iAxis, adHigh[iAxis] + adSlack[iAxis]);
    }
    // A sphere the ray meets has its centre within its radius of a ray point, and that point
    // lies within the bounds widened by the slack and the radius: the ray's stretch there,
    // clipped to a row's centres, gives the columns of that row. The margin covers the
    // rounding of the probes at these magnitudes.
    double dT0 = 0.0, dT1 = std::numeric_limits<double>::infinity(), dMargin = 0.0;
    if (padRay) {
        dMargin =
            1e-3 * (static_cast<double>(m_fBinnedAbs) + m_fBinnedRadius +
                    std::max({std::fabs(adLow[0]), std::fabs(adLow[1]), std::fabs(adHigh[0]), std::fabs(adHigh[1])})) +
            1e-2;
        for (int iAxis = 0; iAxis < 2 && dT0 <= dT1; ++iAxis) {
            if (padRay[2 + iAxis] == 0.0)
                continue;
            double dReach = adSlack[iAxis] + m_fBinnedRadius + dMargin;
            double dA = (adLow[iAxis] - dReach - padRay[iAxis]) / padRay[2 + iAxis];
            double dB = (adHigh[iAxis] + dReach - padRay[iAxis]) / padRay[2 + iAxis];
            dT0 = std::max(dT0, std::min(dA, dB));
            dT1 = std::min(dT1, std::max(dA, dB));
        }
        // Rounding can only have emptied a stretch that is barely there: no ray refinement then.
        if (!(dT0 <= dT1))
            padRay = nullptr;
    }
    const double dRowSide = 1.0 / m_dBinScale;
    for (int iY = aiFirst[1]; iY <= aiLast[1]; ++iY) {
        int iFirst = aiFirst[0], iLast = aiLast[0];
        if (padRay) {
            double dT2 = dT0, dT3 = dT1;
            if (padRay[3] != 0.0) {
                // The outer rows also hold the centres beyond the square.
                double dLow = iY == 0 ? -std::numeric_limits<double>::infinity()
                                      : m_adBinOrigin[1] + iY * dRowSide - m_fBinnedRadius - dMargin;
                double dHigh = iY == m_iBins - 1 ? std::numeric_limits<double>::infinity()
                                                 : m_adBinOrigin[1] + (iY + 1) * dRowSide + m_fBinnedRadius + dMargin;
                double dA = (dLow - padRay[1]) / padRay[3], dB = (dHigh - padRay[1]) / padRay[3];
                dT2 = std::max(dT2, std::min(dA, dB));
                dT3 = std::min(dT3, std::max(dA, dB));
                if (dT2 > dT3)
                    continue;
            }
            if (padRay[2] != 0.0 && std::isfinite(dT2) && std::isfinite(dT3)) {
                double dA = padRay[0] + dT2 * padRay[2], dB = padRay[0] + dT3 * padRay[2];
                iFirst = std::max(iFirst, BinOf(0, std::min(dA, dB) - m_fBinnedRadius - dMargin));
                iLast = std::min(iLast, BinOf(0, std::max(dA, dB) + m_fBinnedRadius + dMargin));
            } else if (padRay[2] == 0.0) {
                iFirst = std::max(iFirst, BinOf(0, padRay[0] - m_fBinnedRadius - dMargin));
                iLast = std::min(iLast, BinOf(0, padRay[0] + m_fBinnedRadius + dMargin));
            }
            if (iFirst > iLast)
                continue;
        }
        const uint32_t uiEnd = m_kBinStart[static_cast<size_t>(iY) * m_iBins + iLast + 1];
        for (uint32_t k = m_kBinStart[static_cast<size_t>(iY) * m_iBins + iFirst]; k < uiEnd; ++k)
            fnVisit(m_kBinned[k]);
    }
}

bool KvFieldQuadTree::Insert(KvFieldTriangle* pkTriangle)
{
    if (!Holds(pkTriangle)) {
        if (m_pkParent)
            return false;
        Keep(pkTriangle);
        return true;
    }
    for (KvFieldQuadTree* pkChild : m_apkChildren)
        if (pkChild && pkChild->Insert(pkTriangle))
            return true;
    Keep(pkTriangle);
    return true;
}

bool KvFieldQuadTree::AddGeometry(NiTriBasedGeom* pkShape, int iMask)
{
    if (!pkShape)
        return true;
    const NiPoint3* pkVertices = pkShape->GetVertices();
    unsigned int uiVertices = pkShape->GetVertexCount();
    // A collision shape without positions adds nothing.
    if (!pkVertices)
        return true;
    const NiTransform& kWorld = pkShape->GetWorldTransform();
    unsigned int uiTriangles = pkShape->GetTriangleCount();
    for (unsigned int i = 0; i < uiTriangles; ++i) {
        uint16_t ausIndex[3];
        if (!pkShape->GetTriangleIndices(i, ausIndex[0], ausIndex[1], ausIndex[2]))
            continue;
        if (ausIndex[0] >= uiVertices || ausIndex[1] >= uiVertices || ausIndex[2] >= uiVertices)
            continue;
        NiPoint3 akWorld[3];
        for (int k = 0; k < 3; ++k)
            akWorld[k] = kWorld * pkVertices[ausIndex[k]];
        KvFieldTriangle* pkTriangle = new KvFieldTriangle(akWorld[0], akWorld[1], akWorld[2], iMask);
        if (!Insert(pkTriangle))
            delete pkTriangle;
    }
    return true;
}

bool KvFieldQuadTree::TestSegment(const NiPoint3& kStart, const NiPoint3& kVector, int iMask, NiPoint3& kPoint,
                                  NiPoint3& kNormal)
{
    float fLength = kVector.Length();
    NiPoint3 kMiddle = kStart + kVector * 0.5f;
    float fReach = fLength * 0.5f;
    float fBest = kQuadTreeFarDistance;
    bool bHit = false;
    const SegmentBox kBox(kStart, kVector);
    const double adLow[2] = {kBox.afLow[0], kBox.afLow[1]};
    const double adHigh[2] = {kBox.afHigh[0], kBox.afHigh[1]};
    const bool bBounded = IsFinite(adLow, adHigh);
    const double adRay[4] = {kStart.x, kStart.y, kVector.x, kVector.y};
    m_kStack.clear();
    m_kStack.push_back(this);
    while (!m_kStack.empty()) {
        KvFieldQuadTree* pkNode = m_kStack.back();
        m_kStack.pop_back();
        const TriangleFilter* pkFilters = pkNode->m_kFilters.data();
        pkNode->ForCandidates(adLow, adHigh, adRay, !MayTakeOutOfOrder(kStart, fLength, fBest),
                              [&](size_t i, bool bTakeEqual) {
                                  const TriangleFilter& kFilter = pkFilters[i];
                                  if (!(kFilter.iMask & iMask) || kFilter.kNormal.Dot(kVector) >= 0.0f)
                                      return false;
                                  // The triangle lies within its sphere: a sphere that misses the segment's box
                                  // cannot hold a hit, whatever the infinite ray does.
                                  if (!kBox.ReachesSphere(kFilter.kCenter, kFilter.fRadius))
                                      return false;
                                  if (!D3DXSphereBoundProbe(AsVector(kFilter.kCenter), kFilter.fRadius,
                                                            AsVector(kStart), AsVector(kVector)))
                                      return false;
                                  bool bTaken = TakeNearerHit(*pkNode->m_kTriangles[i], kStart, kVector, fLength, fBest,
                                                              kPoint, kNormal, bTakeEqual);
                                  bHit |= bTaken;
                                  return bTaken;
                              });
        for (int c = 0; c < 4; ++c) {
            KvFieldQuadTree* pkChild = pkNode->m_apkChildren[c];
            if (!pkChild)
                continue;
            const ChildSquare& kSquare = pkNode->m_akChildSquare[c];
            float fH = kSquare.fHalfSize;
            if (std::fabs(kSquare.kCenter.x - kMiddle.x) > fH + fReach ||
                std::fabs(kSquare.kCenter.y - kMiddle.y) > fH + fReach)
                continue;
            // Every triangle below a child lies within its square, so a child whose square the
            // segment itself does not cross is skipped before the ray probe of its box.
            if (!SegmentCrossesSquare(kStart, kVector, kSquare.kCenter, fH))
                continue;
            if (!D3DXBoxBoundProbe(AsVector(kSquare.kBoxMin), AsVector(kSquare.kBoxMax), AsVector(kStart),
                                   AsVector(kVector)))
                continue;
            // Nothing below the child can pass the filters.
            if (bBounded && !kSquare.MayReach(adLow, adHigh))
                continue;
            m_kStack.push_back(pkChild);
        }
    }
    return bHit;
}

bool KvFieldQuadTree::TestDown(const NiPoint3& kStart, const NiPoint3& kVector, int iMask, NiPoint3& kPoint,
                               NiPoint3& kNormal)
{
    float fLength = kVector.Length();
    float fBest = kQuadTreeFarDistance;
    bool bHit = false;
    const double adAt[2] = {kStart.x, kStart.y};
    m_kStack.clear();
    // Only nodes whose square holds the start are entered.
    if (ContainsXY(kStart.x, kStart.y))
        m_kStack.push_back(this);
    while (!m_kStack.empty()) {
        KvFieldQuadTree* pkNode = m_kStack.back();
        m_kStack.pop_back();
        const TriangleFilter* pkFilters = pkNode->m_kFilters.data();
        pkNode->ForCandidates(adAt, adAt, nullptr, !MayTakeOutOfOrder(kStart, fLength, fBest),
                              [&](size_t i, bool bTakeEqual) {
                                  const TriangleFilter& kFilter = pkFilters[i];
                                  if (!(kFilter.iMask & iMask) || kFilter.kNormal.z <= 0.0f)
                                      return false;
                                  if (std::fabs(kStart.x - kFilter.kCenter.x) > kFilter.fRadius ||
                                      std::fabs(kStart.y - kFilter.kCenter.y) > kFilter.fRadius)
                                      return false;
                                  bool bTaken = TakeNearerHit(*pkNode->m_kTriangles[i], kStart, kVector, fLength, fBest,
                                                              kPoint, kNormal, bTakeEqual);
                                  bHit |= bTaken;
                                  return bTaken;
                              });
        for (int c = 0; c < 4; ++c) {
            const ChildSquare& kSquare = pkNode->m_akChildSquare[c];
            if (pkNode->m_apkChildren[c] && std::fabs(kStart.x - kSquare.kCenter.x) <= kSquare.fHalfSize &&
                std::fabs(kStart.y - kSquare.kCenter.y) <= kSquare.fHalfSize && kSquare.MayReach(adAt, adAt))
                m_kStack.push_back(pkNode->m_apkChildren[c]);
        }
    }
    return bHit;
}

void KvFieldQuadTree::DumpStats()
{
    struct Layer
    {
        float fHalfSize = 0.0f;
        int iNodes = 0;
        int iTriangles = 0;
    };
    std::map<int, Layer> kLayers;
    m_kStack.clear();
    m_kStack.push_back(this);
    for (size_t stNext = 0; stNext < m_kStack.size(); ++stNext) {
        KvFieldQuadTree* pkNode = m_kStack[stNext];
        if (pkNode->m_iDepth < 100) {
            Layer& kLayer = kLayers[pkNode->m_iDepth];
            if (kLayer.iNodes == 0)
                kLayer.fHalfSize = pkNode->m_fHalfSize;
            ++kLayer.iNodes;
            kLayer.iTriangles += static_cast<int>(pkNode->m_kTriangles.size());
        }
        for (KvFieldQuadTree* pkChild : pkNode->m_apkChildren)
            if (pkChild)
                m_kStack.push_back(pkChild);
    }
    for (const auto& kEntry : kLayers) {
        char acLine[160];
        snprintf(acLine, sizeof(acLine), "[ QuadTree LAYER = %d,  Size = %f, Node = %d, ObjNum = %d, PolyNum = %d ]\n",
                 kEntry.first, static_cast<double>(kEntry.second.fHalfSize), kEntry.second.iNodes, 0,
                 kEntry.second.iTriangles);
        OutputDebugStringA(acLine);
    }
}
