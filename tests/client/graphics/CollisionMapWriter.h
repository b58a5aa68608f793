/*
 * Builds a collision map file in memory and offers a ready sample map. The plain structs carry the
 * values, and the writer appends them one by one to a single string as raw bytes in the machine's
 * byte order. Nothing is patched afterwards, so the order of calls is the file's layout: scale,
 * groups, nodes. Each list is preceded by its count.
 */
#pragma once
// Writes collision map files field by field, for the map's tests and the fuzz target's seeds.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace talveri::test {

struct CollisionFileWall
{
    int32_t iGroup, iX1, iY1, iX2, iY2;
};

struct CollisionFileWayPoint
{
    int32_t iId, iX, iY;
    std::vector<std::pair<int32_t, float>> kEdges;
};

// The sample fills this by position, so field order matters. iX and iY are the centre and uiSize
// the full edge: size 1000 at -500 covers -1000 to 0.
struct CollisionFileNode
{
    int32_t iId;
    uint32_t uiSize;
    int32_t iX, iY;
    int32_t aiChildren[4];
    std::vector<CollisionFileWall> kWalls;
    std::vector<CollisionFileWayPoint> kWayPoints;
};

struct CollisionFileGroup
{
    int32_t iId;
    uint8_t ucKind;
    std::string kName;
};

class CollisionFileWriter
{
public:
    CollisionFileWriter& Scale(float fScale) { return Put(fScale); }
    CollisionFileWriter& Groups(const std::vector<CollisionFileGroup>& kGroups)
    {
        Put(static_cast<uint32_t>(kGroups.size()));
        for (const CollisionFileGroup& kGroup : kGroups) {
            Put(kGroup.iId);
            Put(kGroup.ucKind);
            // The length takes one byte, so a name can have at most 255 bytes; no terminator
            // follows. The group 7, 2, "door_a" takes 4 + 1 + 1 + 6 = 12 bytes.
            Put(static_cast<uint8_t>(kGroup.kName.size()));
            m_kBytes += kGroup.kName;
        }
        return *this;
    }
    CollisionFileWriter& Nodes(const std::vector<CollisionFileNode>& kNodes)
    {
        Put(static_cast<uint32_t>(kNodes.size()));
        for (const CollisionFileNode& kNode : kNodes) {
            Put(kNode.iId);
            Put(kNode.uiSize);
            Put(kNode.iX);
            Put(kNode.iY);
            for (int32_t iChild : kNode.aiChildren)
                Put(iChild);
            Put(static_cast<uint32_t>(kNode.kWalls.size()));
            for (const CollisionFileWall& kWall : kNode.kWalls) {
                Put(kWall.iGroup);
                Put(kWall.iX1);
                Put(kWall.iY1);
                Put(kWall.iX2);
                Put(kWall.iY2);
            }
            Put(static_cast<uint32_t>(kNode.kWayPoints.size()));
            for (const CollisionFileWayPoint& kPoint : kNode.kWayPoints) {
                Put(kPoint.iId);
                Put(kPoint.iX);
                Put(kPoint.iY);
                Put(static_cast<uint32_t>(kPoint.kEdges.size()));
                for (const auto& kEdge : kPoint.kEdges) {
                    Put(kEdge.first);
                    Put(kEdge.second);
                }
            }
        }
        return *this;
    }
    // The argument's type sets the width in the file, hence the casts of each size() to a fixed
    // type. Going field by field keeps struct padding out.
    template <class T> CollisionFileWriter& Put(T tValue)
    {
        char acBytes[sizeof(T)];
        std::memcpy(acBytes, &tValue, sizeof(T));
        m_kBytes.append(acBytes, sizeof(T));
        return *this;
    }
    const std::string& Bytes() const { return m_kBytes; }

private:
    std::string m_kBytes;
};

// A map of 2000 x 2000 around the origin: a root with four quarter children; a plain wall
// across x = 0 from y -300 to 300, a one-sided wall, a door (group 7, kind 2) and waypoints
// around the plain wall.
inline std::string SampleCollisionFile()
{
    CollisionFileWriter kWriter;
    // Id 7 comes twice with different kinds and names, so the sample also carries a duplicate
    // group id.
    kWriter.Scale(1.0f).Groups({{7, 2, "door_a"}, {9, 1, "ledge"}, {7, 0, "again"}});
    CollisionFileNode kRoot{1, 2000, 0, 0, {2, 3, 4, 5}, {{0, 0, -300, 0, 300}}, {}};
    CollisionFileNode kLowLeft{2, 1000, -500, -500, {0, 0, 0, 0}, {{7, -800, -200, -600, -200}}, {}};
    CollisionFileNode kLowRight{3, 1000, 500, -500, {0, 0, 0, 0}, {{9, 200, -500, 400, -500}}, {}};
    CollisionFileNode kHighLeft{4, 1000, -500, 500, {0, 0, 0, 0}, {}, {{10, -100, 400, {{11, 200.0f}, {12, 500.0f}}}}};
    CollisionFileNode kHighRight{5, 1000, 500, 500, {0, 0, 0, 0}, {}, {{11, 100, 400, {{10, 200.0f}}}}};
    // Waypoints 11 and 12 each link back to 10 with the same value that 10 gives them, but not to
    // each other.
    kHighRight.kWayPoints.push_back({12, 400, 900, {{10, 500.0f}}});
    kWriter.Nodes({kRoot, kLowLeft, kLowRight, kHighLeft, kHighRight});
    // Returned as a copy, since Bytes() refers into kWriter, which ends here.
    return kWriter.Bytes();
}

} // namespace talveri::test
