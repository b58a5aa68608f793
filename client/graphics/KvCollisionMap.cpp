#include "client/graphics/KvCollisionMap.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <set>

namespace {

// Points in 64 bits for the node squares, whose corners may lie past the 32-bit range.
struct MapPoint64
{
    int64_t x;
    int64_t y;
};

MapPoint64 Wide(const KvMapPoint& kPoint)
{
    return {kPoint.x, kPoint.y};
}

int Side64(const MapPoint64& kP, const MapPoint64& kA, const MapPoint64& kB)
{
    __int128 iD = static_cast<__int128>(kP.y - kA.y) * kB.x + static_cast<__int128>(kB.y - kP.y) * kA.x +
                  static_cast<__int128>(kA.y - kB.y) * kP.x;
    return iD > 0 ? -1 : (iD < 0 ? 1 : 0);
}

bool BoundsOverlap64(const MapPoint64& kA1, const MapPoint64& kB1, const MapPoint64& kA2, const MapPoint64& kB2)
{
    int64_t iMinX1 = std::min(kA1.x, kB1.x), iMaxX1 = std::max(kA1.x, kB1.x);
    int64_t iMinY1 = std::min(kA1.y, kB1.y), iMaxY1 = std::max(kA1.y, kB1.y);
    int64_t iMinX2 = std::min(kA2.x, kB2.x), iMaxX2 = std::max(kA2.x, kB2.x);
    int64_t iMinY2 = std::min(kA2.y, kB2.y), iMaxY2 = std::max(kA2.y, kB2.y);
    return iMinX1 <= iMaxX2 && iMinX2 <= iMaxX1 && iMinY1 <= iMaxY2 && iMinY2 <= iMaxY1;
}

// Segment W (A->B) against segment S (C->D).
bool Intersect64(const MapPoint64& kA, const MapPoint64& kB, const MapPoint64& kC, const MapPoint64& kD)
{
    return BoundsOverlap64(kA, kB, kC, kD) && Side64(kB, kC, kD) * Side64(kA, kC, kD) <= 0 &&
           Side64(kD, kA, kB) * Side64(kC, kA, kB) <= 0;
}

// A float coordinate clamped into the 32-bit range (NaN is the caller's to refuse).
int32_t ClampToInt(double dValue)
{
    if (dValue <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (dValue >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(dValue);
}

int32_t SnapDown(double dValue)
{
    return ClampToInt(dValue >= 0.0 ? std::trunc(dValue) : std::trunc(dValue - 0.999));
}

int32_t SnapUp(double dValue)
{
    return ClampToInt(dValue >= 0.0 ? std::trunc(dValue + 0.999) : std::trunc(dValue));
}

int32_t RoundAway(double dValue)
{
    return ClampToInt(std::round(dValue));
}

void SnapAxis(float fFirst, float fSecond, int32_t& iFirst, int32_t& iSecond)
{
    if (fFirst < fSecond) {
        iFirst = SnapDown(fFirst);
        iSecond = SnapUp(fSecond);
    } else if (fFirst > fSecond) {
        iFirst = SnapUp(fFirst);
        iSecond = SnapDown(fSecond);
    } else {
        iFirst = RoundAway(fFirst);
        iSecond = RoundAway(fSecond);
    }
}

// The side rule of one-sided walls: whether the move from P1 to P2 passes the wall.
bool OneSidedWallPasses(const KvCollisionWall& kWall, const KvMapPoint& kP1, const KvMapPoint& kP2)
{
    int iSide = SegmentSide(kP1, kWall.A(), kWall.B());
    if (iSide > 0)
        return false;
    if (iSide == 0)
        return SegmentSide(kP2, kWall.A(), kWall.B()) != -1;
    return true;
}

bool IsSwitchableKind(uint8_t ucKind)
{
    return ucKind == 2 || ucKind == 3;
}

bool IsOneSidedKind(uint8_t ucKind)
{
    return ucKind == 1 || ucKind == 3;
}

// Little-endian fields of the collision file, each read only when the bytes are there.
class CollisionFileReader
{
public:
    CollisionFileReader(const uint8_t* pucBytes, size_t stSize) : m_pucBytes(pucBytes), m_stSize(stSize) {}
    bool Bytes(void* pvOut, size_t stCount)
    {
        if (stCount > m_stSize - m_stPos)
            return false;
        if (stCount)
            std::memcpy(pvOut, m_pucBytes + m_stPos, stCount);
        m_stPos += stCount;
        return true;
    }
    bool U32(uint32_t& uiValue) { return Bytes(&uiValue, 4); }
    bool I32(int32_t& iValue) { return Bytes(&iValue, 4); }
    bool F32(float& fValue) { return Bytes(&fValue, 4); }
    bool U8(uint8_t& ucValue) { return Bytes(&ucValue, 1); }
    // A count of records of at least that many bytes each that the rest of the file can hold.
    bool Count(uint32_t& uiCount, size_t stMinimum)
    {
        return U32(uiCount) && static_cast<uint64_t>(uiCount) * stMinimum <= m_stSize - m_stPos;
    }

private:
    const uint8_t* m_pucBytes;
    size_t m_stSize;
    size_t m_stPos = 0;
};

constexpr size_t kGroupRecordMinimum = 6;
constexpr size_t kNodeRecordMinimum = 40;
constexpr size_t kWallRecordSize = 20;
constexpr size_t kWayPointRecordMinimum = 16;
constexpr size_t kEdgeRecordSize = 8;

} // namespace

// --- 2D helpers ---------------------------------------------------------------------------

bool SnapSegment(float fX1, float fY1, float fX2, float fY2, KvMapPoint& kP1, KvMapPoint& kP2)
{
    if (std::isnan(fX1) || std::isnan(fY1) || std::isnan(fX2) || std::isnan(fY2))
        return false;
    SnapAxis(fX1, fX2, kP1.x, kP2.x);
    SnapAxis(fY1, fY2, kP1.y, kP2.y);
    return true;
}

int SegmentSide(const KvMapPoint& kP, const KvMapPoint& kA, const KvMapPoint& kB)
{
    return Side64(Wide(kP), Wide(kA), Wide(kB));
}

bool SegmentBoundsOverlap(const KvMapPoint& kA1, const KvMapPoint& kB1, const KvMapPoint& kA2, const KvMapPoint& kB2)
{
    return BoundsOverlap64(Wide(kA1), Wide(kB1), Wide(kA2), Wide(kB2));
}

bool SegmentsIntersect(const KvCollisionWall& kWall, const KvMapPoint& kC, const KvMapPoint& kD)
{
    return Intersect64(Wide(kWall.A()), Wide(kWall.B()), Wide(kC), Wide(kD));
}

bool SegmentIntersection(const KvCollisionWall& kWall, const KvMapPoint& kC, const KvMapPoint& kD, float& fX,
                         float& fY)
{
    if (!SegmentsIntersect(kWall, kC, kD))
        return false;
    float fAx = static_cast<float>(kWall.m_iX1), fAy = static_cast<float>(kWall.m_iY1);
    float fBx = static_cast<float>(kWall.m_iX2), fBy = static_cast<float>(kWall.m_iY2);
    float fCx = static_cast<float>(kC.x), fCy = static_cast<float>(kC.y);
    float fDx = static_cast<float>(kD.x), fDy = static_cast<float>(kD.y);
    bool bWallVertical = kWall.m_iX1 == kWall.m_iX2;
    bool bSegmentVertical = kC.x == kD.x;
    if (bWallVertical) {
        fX = fAx;
        if (bSegmentVertical) {
            if (fAy >= std::min(fCy, fDy) && fAy <= std::max(fCy, fDy))
                fY = fAy;
            else if (fAy < fBy)
                fY = std::min(fCy, fDy);
            else
                fY = std::max(fCy, fDy);
        } else {
            fY = (fDy - fCy) / (fDx - fCx) * (fAx - fDx) + fDy;
        }
        return true;
    }
    if (bSegmentVertical) {
        fX = fCx;
        fY = (fBy - fAy) / (fBx - fAx) * (fCx - fAx) + fAy;
        return true;
    }
    float fM = (fBy - fAy) / (fBx - fAx);
    float fO = (fDy - fCy) / (fDx - fCx);
    if (fM != fO) {
        fX = (fAx * fM - fAy - fCx * fO + fCy) / (fM - fO);
        fY = fAy + fM * (fX - fAx);
    } else if (fAx >= std::min(fCx, fDx) && fAx <= std::max(fCx, fDx)) {
        fX = fAx;
        fY = fAy;
    } else if ((fAx >= fBx && fCx >= fDx) || (fAx < fBx && fCx < fDx)) {
        fX = fCx;
        fY = fCy;
    } else {
        fX = fDx;
        fY = fDy;
    }
    return true;
}

float PointDistance(const KvMapPoint& kP1, const KvMapPoint& kP2)
{
    float fDx = static_cast<float>(static_cast<int64_t>(kP2.x) - kP1.x);
    float fDy = static_cast<float>(static_cast<int64_t>(kP2.y) - kP1.y);
    return std::sqrt(fDx * fDx + fDy * fDy);
}

bool PointInCircle(const KvMapPoint& kP, const KvMapPoint& kCenter, int32_t iRadius)
{
    double dDx = static_cast<double>(static_cast<int64_t>(kP.x) - kCenter.x);
    double dDy = static_cast<double>(static_cast<int64_t>(kP.y) - kCenter.y);
    double dR = iRadius;
    return dR * dR >= dDx * dDx + dDy * dDy;
}

bool PointInRotatedBox(const KvMapPoint& kP, const KvMapPoint& kCenter, int32_t iA, int32_t iB, float fAngle)
{
    double dDx = static_cast<double>(static_cast<int64_t>(kP.x) - kCenter.x);
    double dDy = static_cast<double>(static_cast<int64_t>(kP.y) - kCenter.y);
    double dA = iA, dB = iB;
    if (!(dA * dA + dB * dB >= dDx * dDx + dDy * dDy))
        return false;
    if (std::isnan(fAngle))
        return false;
    float fCos = std::cos(fAngle), fSin = std::sin(fAngle);
    const double adU[4] = {dA, -dA, -dA, dA};
    const double adV[4] = {dB, dB, -dB, -dB};
    KvMapPoint akCorner[4];
    for (int i = 0; i < 4; ++i) {
        akCorner[i].x = RoundAway(kCenter.x + (adU[i] * fCos - adV[i] * fSin));
        akCorner[i].y = RoundAway(kCenter.y + (adU[i] * fSin + adV[i] * fCos));
    }
    int aiSide[4];
    for (int i = 0; i < 4; ++i)
        aiSide[i] = SegmentSide(kP, akCorner[i], akCorner[(i + 1) & 3]);
    bool bAllNonPositive = true, bAllNonNegative = true;
    for (int iSide : aiSide) {
        bAllNonPositive = bAllNonPositive && iSide <= 0;
        bAllNonNegative = bAllNonNegative && iSide >= 0;
    }
    return bAllNonPositive || bAllNonNegative;
}

// --- nodes --------------------------------------------------------------------------------

KvCollisionNode::KvCollisionNode()
    : m_iId(0), m_iDepth(0), m_fScale(1.0f), m_uiSize(0), m_apkChildren{nullptr, nullptr, nullptr, nullptr},
      m_aiChildIds{0, 0, 0, 0}
{
    ComputeBounds();
}

KvCollisionNode::KvCollisionNode(const KvMapPoint& kCenter, uint32_t uiSize, float fScale)
    : m_iId(0), m_iDepth(0), m_fScale(fScale < 1.0f ? 1.0f : fScale), m_kCenter(kCenter), m_uiSize(uiSize),
      m_apkChildren{nullptr, nullptr, nullptr, nullptr}, m_aiChildIds{0, 0, 0, 0}
{
    ComputeBounds();
}

KvCollisionNode::~KvCollisionNode()
{
    for (KvCollisionNode* pkChild : m_apkChildren)
        delete pkChild;
    for (KvCollisionWall* pkWall : m_kWalls)
        delete pkWall;
    for (KvWayPoint* pkWayPoint : m_kWayPoints)
        delete pkWayPoint;
}

void KvCollisionNode::SetCenter(const KvMapPoint& kCenter)
{
    m_kCenter = kCenter;
    ComputeBounds();
}

void KvCollisionNode::SetSize(uint32_t uiSize)
{
    m_uiSize = uiSize;
    ComputeBounds();
}

void KvCollisionNode::SetScale(float fScale)
{
    m_fScale = fScale < 1.0f ? 1.0f : fScale;
    ComputeBounds();
}

void KvCollisionNode::ComputeBounds()
{
    // A half size beyond any 32-bit coordinate is held at 2^40: BoundsInRange refuses it.
    constexpr double dLimit = 1099511627776.0;
    double dHalf = std::round(static_cast<double>(m_fScale) * m_uiSize * 0.5);
    if (!(dHalf <= dLimit))
        dHalf = dLimit;
    int64_t iHalf = static_cast<int64_t>(dHalf);
    m_iMinX = m_kCenter.x - iHalf;
    m_iMinY = m_kCenter.y - iHalf;
    m_iMaxX = m_kCenter.x + iHalf;
    m_iMaxY = m_kCenter.y + iHalf;
}

bool KvCollisionNode::BoundsInRange() const
{
    constexpr int64_t iLow = std::numeric_limits<int32_t>::min(), iHigh = std::numeric_limits<int32_t>::max();
    return m_iMinX >= iLow && m_iMinY >= iLow && m_iMaxX <= iHigh && m_iMaxY <= iHigh;
}

bool KvCollisionNode::ContainsPoint(const KvMapPoint& kPoint) const
{
    return kPoint.x >= m_iMinX && kPoint.x <= m_iMaxX && kPoint.y >= m_iMinY && kPoint.y <= m_iMaxY;
}

bool KvCollisionNode::TouchesSegment(const KvMapPoint& kP1, const KvMapPoint& kP2) const
{
    MapPoint64 kBoxMin{m_iMinX, m_iMinY}, kBoxMax{m_iMaxX, m_iMaxY};
    MapPoint64 kS1 = Wide(kP1), kS2 = Wide(kP2);
    if (!BoundsOverlap64(kS1, kS2, kBoxMin, kBoxMax))
        return false;
    if (ContainsPoint(kP1) || ContainsPoint(kP2))
        return true;
    if (Intersect64(kBoxMin, kBoxMax, kS1, kS2))
        return true;
    // Corner A (min x, max y) to corner B (max x, min y).
    return Intersect64(MapPoint64{m_iMinX, m_iMaxY}, MapPoint64{m_iMaxX, m_iMinY}, kS1, kS2);
}

bool KvCollisionNode::Overlaps(const KvCollisionNode& kOther) const
{
    return m_iMinX <= kOther.m_iMaxX && kOther.m_iMinX <= m_iMaxX && m_iMinY <= kOther.m_iMaxY &&
           kOther.m_iMinY <= m_iMaxY;
}

// --- the map ------------------------------------------------------------------------------

KvCollisionMap::KvCollisionMap()
    : m_pkRoot(nullptr), m_fScale(0.0f), m_pkCurrentSet(nullptr), m_iLastSetId(-1), m_uiSearchRange(5000)
{
    m_kStart.m_iId = 1;
    m_kGoal.m_iId = 2;
}

KvCollisionMap::~KvCollisionMap()
{
    Clear();
}

void KvCollisionMap::DeleteGroups(GroupMap& kGroups)
{
    for (auto& kEntry : kGroups)
        delete kEntry.second;
    kGroups.clear();
}

void KvCollisionMap::ClearGroups()
{
    for (auto& kSet : m_kGroupSets)
        DeleteGroups(kSet.second);
    m_kGroupSets.clear();
    DeleteGroups(m_kGroups);
    m_pkCurrentSet = nullptr;
}

void KvCollisionMap::Clear()
{
    ClearGroups();
    delete m_pkRoot;
    m_pkRoot = nullptr;
    m_kStart.m_kEdges.clear();
    m_kGoal.m_kEdges.clear();
}

uint32_t KvCollisionMap::SetSearchRange(uint32_t uiRange)
{
    m_uiSearchRange = uiRange;
    return uiRange;
}

bool KvCollisionMap::LoadCollisionMap(const char* pcPath)
{
    Clear();
    FILE* pkFile = pcPath ? fopen(pcPath, "rb") : nullptr;
    if (!pkFile)
        return false;
    std::vector<uint8_t> kBytes;
    uint8_t aucChunk[65536];
    size_t stRead;
    while ((stRead = std::fread(aucChunk, 1, sizeof(aucChunk), pkFile)) > 0)
        kBytes.insert(kBytes.end(), aucChunk, aucChunk + stRead);
    bool bError = std::ferror(pkFile) != 0;
    std::fclose(pkFile);
    if (bError)
        return false;
    return LoadCollisionMapFromMemory(kBytes.data(), kBytes.size());
}

bool KvCollisionMap::LoadCollisionMapFromMemory(const uint8_t* pucBytes, size_t stSize)
{
    Clear();
    if (!pucBytes)
        return false;
    CollisionFileReader kIn(pucBytes, stSize);
    // Every node read, owned here until it is linked below node 1; each is deleted on its own,
    // whatever its child links say.
    struct ReadNodes
    {
        ~ReadNodes() { DeleteAll(); }
        void DeleteAll()
        {
            for (KvCollisionNode* pkNode : m_kNodes) {
                for (KvCollisionNode*& pkChild : pkNode->m_apkChildren)
                    pkChild = nullptr;
                delete pkNode;
            }
            m_kNodes.clear();
        }
        std::vector<KvCollisionNode*> m_kNodes;
    } kReadNodes;
    std::vector<KvCollisionNode*>& kRead = kReadNodes.m_kNodes;
    auto fnFail = [&]() {
        kReadNodes.DeleteAll();
        Clear();
        return false;
    };

    uint32_t uiGroups;
    if (!kIn.F32(m_fScale) || !std::isfinite(m_fScale) || !kIn.Count(uiGroups, kGroupRecordMinimum))
        return fnFail();
    for (uint32_t i = 0; i < uiGroups; ++i) {
        int32_t iId;
        uint8_t ucKind, ucLength;
        char acName[256];
        if (!kIn.I32(iId) || !kIn.U8(ucKind) || !kIn.U8(ucLength) || !kIn.Bytes(acName, ucLength))
            return fnFail();
        if (m_kGroups.count(iId))
            continue;
        std::unique_ptr<KvCollisionGroup> spGroup(new KvCollisionGroup);
        spGroup->m_iId = iId;
        spGroup->m_ucKind = ucKind;
        spGroup->m_kName.assign(acName, ucLength);
        m_kGroups[iId] = spGroup.get();
        spGroup.release();
    }

    uint32_t uiNodes;
    if (!kIn.Count(uiNodes, kNodeRecordMinimum))
        return fnFail();
    std::map<int32_t, KvCollisionNode*> kById;
    for (uint32_t i = 0; i < uiNodes; ++i) {
        int32_t iId;
        uint32_t uiSize;
        KvMapPoint kCenter;
        if (!kIn.I32(iId) || !kIn.U32(uiSize) || !kIn.I32(kCenter.x) || !kIn.I32(kCenter.y))
            return fnFail();
        kRead.reserve(kRead.size() + 1);
        KvCollisionNode* pkNode = new KvCollisionNode(kCenter, uiSize, m_fScale);
        kRead.push_back(pkNode);
        pkNode->m_iId = iId;
        if (!pkNode->BoundsInRange())
            return fnFail();
        for (int32_t& iChild : pkNode->m_aiChildIds)
            if (!kIn.I32(iChild))
                return fnFail();
        uint32_t uiWalls;
        if (!kIn.Count(uiWalls, kWallRecordSize))
            return fnFail();
        pkNode->m_kWalls.reserve(uiWalls);
        for (uint32_t w = 0; w < uiWalls; ++w) {
            KvCollisionWall* pkWall = new KvCollisionWall;
            pkNode->m_kWalls.push_back(pkWall);  // the room is reserved above
            if (!kIn.I32(pkWall->m_iGroupId) || !kIn.I32(pkWall->m_iX1) || !kIn.I32(pkWall->m_iY1) ||
                !kIn.I32(pkWall->m_iX2) || !kIn.I32(pkWall->m_iY2))
                return fnFail();
            GroupMap::const_iterator kGroup = m_kGroups.find(pkWall->m_iGroupId);
            pkWall->m_ucKind = kGroup == m_kGroups.end() ? 0 : kGroup->second->m_ucKind;
        }
        uint32_t uiWayPoints;
        if (!kIn.Count(uiWayPoints, kWayPointRecordMinimum))
            return fnFail();
        for (uint32_t w = 0; w < uiWayPoints; ++w) {
            pkNode->m_kWayPoints.reserve(pkNode->m_kWayPoints.size() + 1);
            KvWayPoint* pkWayPoint = new KvWayPoint;
            pkNode->m_kWayPoints.push_back(pkWayPoint);
            uint32_t uiEdges;
            if (!kIn.I32(pkWayPoint->m_iId) || !kIn.I32(pkWayPoint->m_iX) || !kIn.I32(pkWayPoint->m_iY) ||
                !kIn.Count(uiEdges, kEdgeRecordSize))
                return fnFail();
            for (uint32_t e = 0; e < uiEdges; ++e) {
                int32_t iNeighbour;
                float fCost;
                if (!kIn.I32(iNeighbour) || !kIn.F32(fCost))
                    return fnFail();
                pkWayPoint->m_kEdges.emplace(iNeighbour, fCost);
            }
        }
        kById.emplace(iId, pkNode);
    }

    std::map<int32_t, KvCollisionNode*>::iterator kRootEntry = kById.find(1);
    if (kRootEntry == kById.end()) {
        kReadNodes.DeleteAll();
        return false;
    }
    KvCollisionNode* pkRoot = kRootEntry->second;
    // A node enters one slot at most, and node 1 none.
    std::set<KvCollisionNode*> kAttached{pkRoot};
    for (auto& kEntry : kById) {
        KvCollisionNode* pkNode = kEntry.second;
        for (int iSlot = 0; iSlot < 4; ++iSlot) {
            std::map<int32_t, KvCollisionNode*>::iterator kChild = kById.find(pkNode->m_aiChildIds[iSlot]);
            if (kChild == kById.end() || kAttached.count(kChild->second))
                continue;
            pkNode->m_apkChildren[iSlot] = kChild->second;
            kAttached.insert(kChild->second);
        }
    }
    // Depths from node 1 down; whatever node 1 does not reach is deleted on its own.
    std::set<KvCollisionNode*> kReached;
    std::vector<KvCollisionNode*> kLayer{pkRoot};
    pkRoot->m_iDepth = 1;
    while (!kLayer.empty()) {
        std::vector<KvCollisionNode*> kNext;
        for (KvCollisionNode* pkNode : kLayer) {
            if (pkNode->m_iDepth > MAX_DEPTH)
                return fnFail();
            kReached.insert(pkNode);
            for (KvCollisionNode* pkChild : pkNode->m_apkChildren)
                if (pkChild) {
                    pkChild->m_iDepth = pkNode->m_iDepth + 1;
                    kNext.push_back(pkChild);
                }
        }
        kLayer.swap(kNext);
    }
    std::vector<KvCollisionNode*> kUnreached;
    for (KvCollisionNode* pkNode : kRead)
        if (!kReached.count(pkNode))
            kUnreached.push_back(pkNode);
    kRead.swap(kUnreached);
    kReadNodes.DeleteAll();
    kRead.clear();
    m_pkRoot = pkRoot;
    ResetGroupSets();
    return true;
}

bool KvCollisionMap::IsGroupOpen(int32_t iGroupId) const
{
    if (!m_pkCurrentSet)
        return false;
    GroupMap::const_iterator kFound = m_pkCurrentSet->find(iGroupId);
    return kFound != m_pkCurrentSet->end() && kFound->second->m_ucOpen;
}

bool KvCollisionMap::IsSegmentClear(const KvCollisionNode* pkNode, const KvMapPoint& kP1, const KvMapPoint& kP2,
                                    bool bSwitchable) const
{
    if (!m_pkCurrentSet)
        return false;
    if (!pkNode || !pkNode->TouchesSegment(kP1, kP2))
        return true;
    for (const KvCollisionWall* pkWall : pkNode->m_kWalls) {
        if (IsSwitchableKind(pkWall->m_ucKind) && (!bSwitchable || IsGroupOpen(pkWall->m_iGroupId)))
            continue;
        if (!SegmentsIntersect(*pkWall, kP1, kP2))
            continue;
        if (!IsOneSidedKind(pkWall->m_ucKind))
            return false;
        if (!OneSidedWallPasses(*pkWall, kP1, kP2))
            return false;
    }
    for (const KvCollisionNode* pkChild : pkNode->m_apkChildren)
        if (pkChild && !IsSegmentClear(pkChild, kP1, kP2, bSwitchable))
            return false;
    return true;
}

uint8_t KvCollisionMap::FindNearestHit(const KvCollisionNode* pkNode, const KvMapPoint& kP1, const KvMapPoint& kP2,
                                       float& fBest, float& fHitX, float& fHitY, int32_t aiWall[4],
                                       uint8_t& ucKind) const
{
    if (!m_pkCurrentSet)
        return 0;
    if (!pkNode || !pkNode->TouchesSegment(kP1, kP2))
        return 1;
    uint8_t ucResult = 1;
    for (const KvCollisionWall* pkWall : pkNode->m_kWalls) {
        if (IsSwitchableKind(pkWall->m_ucKind) && IsGroupOpen(pkWall->m_iGroupId))
            continue;
        float fX, fY;
        if (!SegmentIntersection(*pkWall, kP1, kP2, fX, fY))
            continue;
        if (IsOneSidedKind(pkWall->m_ucKind) && OneSidedWallPasses(*pkWall, kP1, kP2))
            continue;
        float fDx = fX - static_cast<float>(kP1.x), fDy = fY - static_cast<float>(kP1.y);
        float fDistance = std::sqrt(fDx * fDx + fDy * fDy);
        if (fDistance <= fBest) {
            fBest = fDistance;
            fHitX = fX;
            fHitY = fY;
            aiWall[0] = pkWall->m_iX1;
            aiWall[1] = pkWall->m_iY1;
            aiWall[2] = pkWall->m_iX2;
            aiWall[3] = pkWall->m_iY2;
            ucKind = pkWall->m_ucKind;
        }
        ucResult = 0;
    }
    for (const KvCollisionNode* pkChild : pkNode->m_apkChildren)
        if (pkChild && FindNearestHit(pkChild, kP1, kP2, fBest, fHitX, fHitY, aiWall, ucKind) == 0)
            ucResult = 0;
    return ucResult;
}

bool KvCollisionMap::IsLineClear(const KvMapPoint& kP1, const KvMapPoint& kP2) const
{
    return kP1 == kP2 || IsSegmentClear(m_pkRoot, kP1, kP2, true);
}

bool KvCollisionMap::IsLineClear(float fX1, float fY1, float fX2, float fY2) const
{
    KvMapPoint kP1, kP2;
    return SnapSegment(fX1, fY1, fX2, fY2, kP1, kP2) && IsSegmentClear(m_pkRoot, kP1, kP2, true);
}

bool KvCollisionMap::Raycast(const KvMapPoint& kP1, const KvMapPoint& kP2, float& fHitX, float& fHitY,
                             int32_t aiWall[4]) const
{
    if (kP1 == kP2)
        return true;
    float fBest = PointDistance(kP1, kP2);
    uint8_t ucKind = 0;
    return FindNearestHit(m_pkRoot, kP1, kP2, fBest, fHitX, fHitY, aiWall, ucKind) == 1;
}

bool KvCollisionMap::Raycast(float fX1, float fY1, float fX2, float fY2, float& fHitX, float& fHitY,
                             int32_t aiWall[4]) const
{
    KvMapPoint kP1, kP2;
    return SnapSegment(fX1, fY1, fX2, fY2, kP1, kP2) && Raycast(kP1, kP2, fHitX, fHitY, aiWall);
}

bool KvCollisionMap::RaycastBothWays(float fX1, float fY1, float fX2, float fY2, float& fHitX, float& fHitY,
                                     int32_t aiWall[4]) const
{
    KvMapPoint kP1, kP2;
    if (!SnapSegment(fX1, fY1, fX2, fY2, kP1, kP2))
        return false;
    if (kP1 == kP2)
        return true;
    if (!Raycast(kP1, kP2, fHitX, fHitY, aiWall))
        return false;
    SnapSegment(fX2, fY2, fX1, fY1, kP1, kP2);
    Raycast(kP1, kP2, fHitX, fHitY, aiWall);
    return true;
}

bool KvCollisionMap::GetWallHitPoint(const KvMapPoint& kP1, const KvMapPoint& kP2, KvMapPoint& kHit,
                                     int32_t aiWall[4]) const
{
    float fHitX = 0.0f, fHitY = 0.0f;
    if (Raycast(kP1, kP2, fHitX, fHitY, aiWall))
        return true;
    kHit.x = RoundAway(fHitX);
    kHit.y = RoundAway(fHitY);
    return false;
}

bool KvCollisionMap::LinkIfVisible(KvWayPoint& kFrom, const KvWayPoint& kTo) const
{
    if (IsSegmentClear(m_pkRoot, kFrom.Point(), kTo.Point(), false)) {
        kFrom.m_kEdges[kTo.m_iId] = PointDistance(kFrom.Point(), kTo.Point());
        return true;
    }
    kFrom.m_kEdges[kTo.m_iId] = -0.1f;
    return false;
}

int KvCollisionMap::CollectWayPoints(const KvCollisionNode* pkNode, const KvCollisionNode& kWindow,
                                     std::map<int32_t, KvWayPoint*>& kFound) const
{
    if (!pkNode || !pkNode->Overlaps(kWindow))
        return 0;
    int iCount = 0;
    for (KvWayPoint* pkWayPoint : pkNode->m_kWayPoints)
        if (kWindow.ContainsPoint(pkWayPoint->Point())) {
            kFound.emplace(pkWayPoint->m_iId, pkWayPoint);
            ++iCount;
        }
    for (const KvCollisionNode* pkChild : pkNode->m_apkChildren)
        iCount += CollectWayPoints(pkChild, kWindow, kFound);
    return iCount;
}

bool KvCollisionMap::FindPath(const KvMapPoint& kStart, const KvMapPoint& kGoal, std::list<KvMapPoint>& kPath,
                              uint8_t ucAllowPartial)
{
    kPath.clear();
    // The window: scale 2 over the search range gives a half extent of R, computed in 64 bits.
    int64_t iRange = m_uiSearchRange;
    int64_t iCenterX = (static_cast<int64_t>(kStart.x) + kGoal.x) / 2;
    int64_t iCenterY = (static_cast<int64_t>(kStart.y) + kGoal.y) / 2;
    int64_t iSpread = std::max(std::llabs(static_cast<int64_t>(kStart.x) - kGoal.x),
                               std::llabs(static_cast<int64_t>(kStart.y) - kGoal.y));
    if (iSpread > iRange) {
        iCenterX = kStart.x + iRange / 2;
        iCenterY = kStart.y + iRange / 2;
    }
    KvCollisionNode kWindow;
    kWindow.m_fScale = 2.0f;
    kWindow.m_uiSize = m_uiSearchRange;
    kWindow.m_iMinX = iCenterX - iRange;
    kWindow.m_iMaxX = iCenterX + iRange;
    kWindow.m_iMinY = iCenterY - iRange;
    kWindow.m_iMaxY = iCenterY + iRange;

    m_kStart.m_iX = kStart.x;
    m_kStart.m_iY = kStart.y;
    m_kStart.m_kEdges.clear();
    m_kStart.m_fH = PointDistance(kStart, kGoal);
    m_kStart.m_fG = 0.0f;
    m_kStart.m_pkPrevious = nullptr;
    m_kStart.m_ucOpen = m_kStart.m_ucClosed = 0;
    m_kStart.m_ucLinked = 1;
    m_kGoal.m_iX = kGoal.x;
    m_kGoal.m_iY = kGoal.y;
    m_kGoal.m_kEdges.clear();
    m_kGoal.m_fH = m_kGoal.m_fG = 0.0f;
    m_kGoal.m_pkPrevious = nullptr;
    m_kGoal.m_ucOpen = m_kGoal.m_ucClosed = m_kGoal.m_ucLinked = 0;

    std::map<int32_t, KvWayPoint*> kCandidates;
    if (!LinkIfVisible(m_kStart, m_kGoal)) {
        CollectWayPoints(m_pkRoot, kWindow, kCandidates);
        for (auto& kEntry : kCandidates) {
            KvWayPoint* pkWayPoint = kEntry.second;
            m_kStart.m_kEdges[kEntry.first] = IsSegmentClear(m_pkRoot, kStart, pkWayPoint->Point(), false)
                                                  ? PointDistance(kStart, pkWayPoint->Point())
                                                  : -0.1f;
            pkWayPoint->m_fH = PointDistance(kGoal, pkWayPoint->Point());
            pkWayPoint->m_fG = 0.0f;
            pkWayPoint->m_pkPrevious = nullptr;
            pkWayPoint->m_ucOpen = pkWayPoint->m_ucClosed = pkWayPoint->m_ucLinked = 0;
        }
    }
    kCandidates[1] = &m_kStart;
    kCandidates[2] = &m_kGoal;
    return Search(kCandidates, kPath, ucAllowPartial);
}

bool KvCollisionMap::FindPath(float fX1, float fY1, float fX2, float fY2, std::list<KvMapPoint>& kPath,
                              uint8_t ucAllowPartial)
{
    kPath.clear();
    KvMapPoint kStart, kGoal;
    if (!SnapSegment(fX1, fY1, fX2, fY2, kStart, kGoal))
        return false;
    return FindPath(kStart, kGoal, kPath, ucAllowPartial);
}

namespace {

// The open set: a binary min-heap on g.
class WayPointHeap
{
public:
    bool Empty() const { return m_kItems.empty(); }
    void Push(KvWayPoint* pkItem)
    {
        m_kItems.push_back(pkItem);
        SiftUp(m_kItems.size() - 1);
    }
    KvWayPoint* Pop()
    {
        KvWayPoint* pkTop = m_kItems.front();
        m_kItems.front() = m_kItems.back();
        m_kItems.pop_back();
        size_t i = 0;
        for (;;) {
            size_t l = 2 * i + 1, r = l + 1, m = i;
            if (l < m_kItems.size() && Less(m_kItems[l], m_kItems[m]))
                m = l;
            if (r < m_kItems.size() && Less(m_kItems[r], m_kItems[m]))
                m = r;
            if (m == i)
                break;
            std::swap(m_kItems[i], m_kItems[m]);
            i = m;
        }
        return pkTop;
    }
    // After the item's g fell: found by id and moved up.
    void Decrease(int32_t iId)
    {
        for (size_t i = 0; i < m_kItems.size(); ++i)
            if (m_kItems[i]->m_iId == iId) {
                SiftUp(i);
                return;
            }
    }

private:
    static bool Less(const KvWayPoint* pkA, const KvWayPoint* pkB) { return pkA->m_fG < pkB->m_fG; }
    void SiftUp(size_t i)
    {
        while (i > 0) {
            size_t p = (i - 1) / 2;
            if (!Less(m_kItems[i], m_kItems[p]))
                break;
            std::swap(m_kItems[i], m_kItems[p]);
            i = p;
        }
    }
    std::vector<KvWayPoint*> m_kItems;
};

} // namespace

bool KvCollisionMap::Search(std::map<int32_t, KvWayPoint*>& kCandidates, std::list<KvMapPoint>& kPath,
                            uint8_t ucAllowPartial)
{
    WayPointHeap kOpen;
    kOpen.Push(&m_kStart);
    m_kStart.m_ucOpen = 1;
    KvWayPoint* pkBest = &m_kStart;
    KvWayPoint* pkTarget = nullptr;
    while (!kOpen.Empty()) {
        KvWayPoint* pkQ = kOpen.Pop();
        // Popped: out of the heap, so later improvements push it again.
        pkQ->m_ucOpen = 0;
        if (pkQ->m_fH == 0.0f) {
            pkTarget = pkQ;
            break;
        }
        if (pkQ->m_fH < pkBest->m_fH)
            pkBest = pkQ;
        if (!pkQ->m_ucLinked) {
            LinkIfVisible(*pkQ, m_kGoal);
            pkQ->m_ucLinked = 1;
        }
        for (const auto& kEdge : pkQ->m_kEdges) {
            // Negative costs are unusable; a NaN cost from a file is taken as one.
            if (!(kEdge.second >= 0.0f))
                continue;
            std::map<int32_t, KvWayPoint*>::iterator kFound = kCandidates.find(kEdge.first);
            if (kFound == kCandidates.end())
                continue;
            KvWayPoint* pkN = kFound->second;
            float fCost = pkQ->m_fG + kEdge.second;
            if (pkN->m_ucOpen || pkN->m_ucClosed) {
                if (fCost < pkN->m_fG) {
                    pkN->m_fG = fCost;
                    pkN->m_pkPrevious = pkQ;
                    if (pkN->m_ucOpen) {
                        kOpen.Decrease(pkN->m_iId);
                    } else {
                        pkN->m_ucClosed = 0;
                        pkN->m_ucOpen = 1;
                        kOpen.Push(pkN);
                    }
                }
            } else {
                pkN->m_fG = fCost;
                pkN->m_pkPrevious = pkQ;
                pkN->m_ucOpen = 1;
                kOpen.Push(pkN);
            }
        }
        pkQ->m_ucClosed = 1;
    }
    if (!pkTarget) {
        if (!ucAllowPartial)
            return false;
        pkTarget = pkBest;
    }
    // The predecessors form a tree; the bound only guards the walk.
    size_t stLimit = kCandidates.size() + 1;
    for (KvWayPoint* pkPoint = pkTarget; pkPoint && stLimit; pkPoint = pkPoint->m_pkPrevious, --stLimit)
        kPath.push_front(pkPoint->Point());
    return true;
}

int32_t KvCollisionMap::GetGroupId(const char* pcName) const
{
    if (!pcName)
        return 0;
    for (const auto& kEntry : m_kGroups)
        if (kEntry.second->m_kName == pcName)
            return kEntry.first;
    return 0;
}

const char* KvCollisionMap::GetGroupName(int32_t iId) const
{
    GroupMap::const_iterator kFound = m_kGroups.find(iId);
    return kFound == m_kGroups.end() ? nullptr : kFound->second->m_kName.c_str();
}

KvCollisionMap::GroupMap* KvCollisionMap::FindGroupSet(int32_t iSetId)
{
    if (iSetId < 0)
        return m_pkCurrentSet;
    std::map<int32_t, GroupMap>::iterator kFound = m_kGroupSets.find(iSetId);
    return kFound == m_kGroupSets.end() ? nullptr : &kFound->second;
}

bool KvCollisionMap::SetGroupOpen(int32_t iGroupId, uint8_t ucOpen, int32_t iSetId)
{
    GroupMap* pkSet = FindGroupSet(iSetId);
    if (!pkSet)
        return false;
    GroupMap::iterator kGroup = pkSet->find(iGroupId);
    if (kGroup != pkSet->end())
        kGroup->second->m_ucOpen = ucOpen;
    return true;
}

bool KvCollisionMap::SetGroupOpenByName(const char* pcName, uint8_t ucOpen, int32_t iSetId)
{
    GroupMap* pkSet = FindGroupSet(iSetId);
    if (!pkSet)
        return false;
    for (auto& kEntry : *pkSet)
        if (pcName && kEntry.second->m_kName == pcName) {
            kEntry.second->m_ucOpen = ucOpen;
            break;
        }
    return true;
}

int32_t KvCollisionMap::CreateGroupSet()
{
    ++m_iLastSetId;
    GroupMap& kSet = m_kGroupSets[m_iLastSetId];
    DeleteGroups(kSet);
    for (const auto& kEntry : m_kGroups) {
        std::unique_ptr<KvCollisionGroup> spCopy(new KvCollisionGroup(*kEntry.second));
        spCopy->m_ucOpen = 0;
        kSet[kEntry.first] = spCopy.get();
        spCopy.release();
    }
    return m_iLastSetId;
}

bool KvCollisionMap::ResetGroupSets()
{
    m_iLastSetId = -1;
    for (auto& kSet : m_kGroupSets)
        DeleteGroups(kSet.second);
    m_kGroupSets.clear();
    m_pkCurrentSet = nullptr;
    int32_t iSet = CreateGroupSet();
    m_pkCurrentSet = &m_kGroupSets[iSet];
    return true;
}

bool KvCollisionMap::SelectGroupSet(int32_t iSetId)
{
    std::map<int32_t, GroupMap>::iterator kFound = m_kGroupSets.find(iSetId);
    if (kFound == m_kGroupSets.end())
        return false;
    m_pkCurrentSet = &kFound->second;
    return true;
}

bool KvCollisionMap::DeleteGroupSet(int32_t iSetId)
{
    std::map<int32_t, GroupMap>::iterator kFound = m_kGroupSets.find(iSetId);
    if (kFound == m_kGroupSets.end())
        return false;
    if (m_pkCurrentSet == &kFound->second)
        m_pkCurrentSet = nullptr;
    DeleteGroups(kFound->second);
    m_kGroupSets.erase(kFound);
    return true;
}
