#pragma once
// A zone's collision map: wall segments on an integer grid sorted into a quadtree of square
// nodes, named groups whose walls open and close at run time (doors), and a waypoint graph for
// path finding. All coordinates are integers in the map plane; distances are floats.

#include "engine/system/NiMemory.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

struct KvMapPoint
{
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const KvMapPoint& kOther) const = default;
};

struct KvCollisionGroup : public NiMemObject
{
    int32_t m_iId = 0;
    std::string m_kName;
    uint8_t m_ucKind = 0;
    uint8_t m_ucOpen = 0;
};

struct KvCollisionWall : public NiMemObject
{
    KvMapPoint A() const { return {m_iX1, m_iY1}; }
    KvMapPoint B() const { return {m_iX2, m_iY2}; }
    int32_t m_iX1 = 0, m_iY1 = 0, m_iX2 = 0, m_iY2 = 0;
    uint8_t m_ucKind = 0;
    int32_t m_iGroupId = 0;
};

struct KvWayPoint : public NiMemObject
{
    int32_t m_iId = 0;
    int32_t m_iX = 0;
    int32_t m_iY = 0;
    // Neighbour id -> cost; a negative cost is an edge that cannot be used.
    std::map<int32_t, float> m_kEdges;
    float m_fH = 0.0f;
    float m_fG = 0.0f;
    KvWayPoint* m_pkPrevious = nullptr;
    uint8_t m_ucOpen = 0;
    uint8_t m_ucClosed = 0;
    uint8_t m_ucLinked = 0;
    KvMapPoint Point() const { return {m_iX, m_iY}; }
};

class KvCollisionNode : public NiMemObject
{
public:
    KvCollisionNode();
    KvCollisionNode(const KvMapPoint& kCenter, uint32_t uiSize, float fScale);
    virtual ~KvCollisionNode();
    KvCollisionNode(const KvCollisionNode&) = delete;
    KvCollisionNode& operator=(const KvCollisionNode&) = delete;

    void SetCenter(const KvMapPoint& kCenter);
    void SetSize(uint32_t uiSize);
    void SetScale(float fScale);
    // Whether the segment meets the node's square.
    bool TouchesSegment(const KvMapPoint& kP1, const KvMapPoint& kP2) const;
    bool Overlaps(const KvCollisionNode& kOther) const;
    bool ContainsPoint(const KvMapPoint& kPoint) const;
    // Whether the bounds stay within the 32-bit range of the map's coordinates.
    bool BoundsInRange() const;

    int32_t m_iId;
    int32_t m_iDepth;
    float m_fScale;
    KvMapPoint m_kCenter;
    uint32_t m_uiSize;
    // Bounds, kept in 64 bits: a window centred near the end of the range reaches past it.
    int64_t m_iMinX, m_iMinY, m_iMaxX, m_iMaxY;
    KvCollisionNode* m_apkChildren[4];
    int32_t m_aiChildIds[4];
    std::vector<KvCollisionWall*> m_kWalls;
    std::vector<KvWayPoint*> m_kWayPoints;

private:
    void ComputeBounds();
};

class KvCollisionMap : public NiMemObject
{
public:
    // Deeper trees are refused by the loader.
    static constexpr int MAX_DEPTH = 64;

    KvCollisionMap();
    virtual ~KvCollisionMap();
    KvCollisionMap(const KvCollisionMap&) = delete;
    KvCollisionMap& operator=(const KvCollisionMap&) = delete;

    bool LoadCollisionMap(const char* pcPath);
    // The same from the file's bytes.
    bool LoadCollisionMapFromMemory(const uint8_t* pucBytes, size_t stSize);
    void Clear();
    void ClearGroups();
    uint32_t SetSearchRange(uint32_t uiRange);
    uint32_t GetSearchRange() const { return m_uiSearchRange; }
    // The name the field information task uses.
    uint32_t SetSearchLimit(int32_t iLimit) { return SetSearchRange(static_cast<uint32_t>(iLimit)); }
    KvCollisionNode* GetRootNode() const { return m_pkRoot; }
    float GetScale() const { return m_fScale; }

    bool IsLineClear(const KvMapPoint& kP1, const KvMapPoint& kP2) const;
    bool IsLineClear(float fX1, float fY1, float fX2, float fY2) const;
    bool Raycast(const KvMapPoint& kP1, const KvMapPoint& kP2, float& fHitX, float& fHitY, int32_t aiWall[4]) const;
    bool Raycast(float fX1, float fY1, float fX2, float fY2, float& fHitX, float& fHitY, int32_t aiWall[4]) const;
    bool RaycastBothWays(float fX1, float fY1, float fX2, float fY2, float& fHitX, float& fHitY,
                         int32_t aiWall[4]) const;
    bool GetWallHitPoint(const KvMapPoint& kP1, const KvMapPoint& kP2, KvMapPoint& kHit, int32_t aiWall[4]) const;
    bool FindPath(const KvMapPoint& kStart, const KvMapPoint& kGoal, std::list<KvMapPoint>& kPath,
                  uint8_t ucAllowPartial);
    bool FindPath(float fX1, float fY1, float fX2, float fY2, std::list<KvMapPoint>& kPath, uint8_t ucAllowPartial);

    int32_t GetGroupId(const char* pcName) const;
    const char* GetGroupName(int32_t iId) const;
    bool SetGroupOpen(int32_t iGroupId, uint8_t ucOpen, int32_t iSetId);
    bool SetGroupOpenByName(const char* pcName, uint8_t ucOpen, int32_t iSetId);
    int32_t CreateGroupSet();
    bool ResetGroupSets();
    bool SelectGroupSet(int32_t iSetId);
    bool DeleteGroupSet(int32_t iSetId);

    const std::map<int32_t, KvCollisionGroup*>& GetGroups() const { return m_kGroups; }

private:
    typedef std::map<int32_t, KvCollisionGroup*> GroupMap;

    bool IsSegmentClear(const KvCollisionNode* pkNode, const KvMapPoint& kP1, const KvMapPoint& kP2,
                        bool bSwitchable) const;
    uint8_t FindNearestHit(const KvCollisionNode* pkNode, const KvMapPoint& kP1, const KvMapPoint& kP2, float& fBest,
                           float& fHitX, float& fHitY, int32_t aiWall[4], uint8_t& ucKind) const;
    bool IsGroupOpen(int32_t iGroupId) const;
    // A set id below 0 is the current set.
    GroupMap* FindGroupSet(int32_t iSetId);
    bool LinkIfVisible(KvWayPoint& kFrom, const KvWayPoint& kTo) const;
    int CollectWayPoints(const KvCollisionNode* pkNode, const KvCollisionNode& kWindow,
                         std::map<int32_t, KvWayPoint*>& kFound) const;
    bool Search(std::map<int32_t, KvWayPoint*>& kCandidates, std::list<KvMapPoint>& kPath, uint8_t ucAllowPartial);
    static void DeleteGroups(GroupMap& kGroups);

    KvCollisionNode* m_pkRoot;
    float m_fScale;
    GroupMap m_kGroups;
    GroupMap* m_pkCurrentSet;
    int32_t m_iLastSetId;
    std::map<int32_t, GroupMap> m_kGroupSets;
    KvWayPoint m_kStart;
    KvWayPoint m_kGoal;
    uint32_t m_uiSearchRange;
};

// The 2D helpers of the map and of the field's area tests.

// Snaps a float segment to an integer one that covers it; false (points untouched) for a NaN.
// Coordinates are clamped into the 32-bit range first.
bool SnapSegment(float fX1, float fY1, float fX2, float fY2, KvMapPoint& kP1, KvMapPoint& kP2);
// -1, 0 or +1: the side of P against the segment A->B (exact for every input).
int SegmentSide(const KvMapPoint& kP, const KvMapPoint& kA, const KvMapPoint& kB);
bool SegmentBoundsOverlap(const KvMapPoint& kA1, const KvMapPoint& kB1, const KvMapPoint& kA2, const KvMapPoint& kB2);
bool SegmentsIntersect(const KvCollisionWall& kWall, const KvMapPoint& kC, const KvMapPoint& kD);
bool SegmentIntersection(const KvCollisionWall& kWall, const KvMapPoint& kC, const KvMapPoint& kD, float& fX,
                         float& fY);
float PointDistance(const KvMapPoint& kP1, const KvMapPoint& kP2);
bool PointInCircle(const KvMapPoint& kP, const KvMapPoint& kCenter, int32_t iRadius);
bool PointInRotatedBox(const KvMapPoint& kP, const KvMapPoint& kCenter, int32_t iA, int32_t iB, float fAngle);
