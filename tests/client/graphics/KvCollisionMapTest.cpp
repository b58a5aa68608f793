// The zone collision map: files written field by field, the line, cast and path queries on
// them, the door groups, malformed files, and the 2D helpers.

#include "client/graphics/KvCollisionMap.h"

#include "tests/client/graphics/CollisionMapWriter.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <string>
#include <vector>

using talveri::test::CollisionFileNode;
using talveri::test::CollisionFileWriter;
using talveri::test::SampleCollisionFile;

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

bool Load(KvCollisionMap& kMap, const std::string& kBytes)
{
    return kMap.LoadCollisionMapFromMemory(reinterpret_cast<const uint8_t*>(kBytes.data()), kBytes.size());
}

bool IsEmpty(const KvCollisionMap& kMap)
{
    return !kMap.GetRootNode() && kMap.GetGroups().empty() && !kMap.IsLineClear(KvMapPoint{0, 0}, KvMapPoint{1, 1});
}

std::vector<KvMapPoint> AsVector(const std::list<KvMapPoint>& kPath)
{
    return std::vector<KvMapPoint>(kPath.begin(), kPath.end());
}

TEST(KvCollisionMapTest, SnapsAndMeasures)
{
    struct SnapCase
    {
        float fX1, fY1, fX2, fY2;
        KvMapPoint kP1, kP2;
    };
    const SnapCase akSnaps[] = {
        // The first goes down and the second up, or the other way round.
        {1.2f, 5.0f, 3.7f, 5.0f, {1, 5}, {4, 5}},
        {3.7f, -1.2f, 1.2f, -1.2f, {4, -1}, {1, -1}},
        {-2.5f, -0.5f, -1.5f, 0.5f, {-3, -1}, {-1, 1}},
        // Equal values round half away from zero.
        {2.5f, -2.5f, 2.5f, -2.5f, {3, -3}, {3, -3}},
        // Beyond the 32-bit range: clamped.
        {-1e20f, 0.0f, 1e20f, 0.0f, {kMin, 0}, {kMax, 0}},
        {std::numeric_limits<float>::infinity(), 0, 0, 0, {kMax, 0}, {0, 0}},
    };
    for (const SnapCase& kCase : akSnaps) {
        KvMapPoint kP1, kP2;
        ASSERT_TRUE(SnapSegment(kCase.fX1, kCase.fY1, kCase.fX2, kCase.fY2, kP1, kP2)) << kCase.fX1;
        EXPECT_EQ(kP1, kCase.kP1) << kCase.fX1 << "," << kCase.fY1;
        EXPECT_EQ(kP2, kCase.kP2) << kCase.fX2 << "," << kCase.fY2;
    }
    KvMapPoint kP1, kP2;
    EXPECT_FALSE(SnapSegment(std::nanf(""), 0, 0, 0, kP1, kP2));

    struct SideCase
    {
        KvMapPoint kP, kA, kB;
        int iSide;
    };
    const SideCase akSides[] = {
        {{5, -5}, {0, 0}, {10, 0}, 1},
        {{5, 5}, {0, 0}, {10, 0}, -1},
        {{20, 0}, {0, 0}, {10, 0}, 0},
        // Extreme coordinates: the cross product needs more than 64 bits.
        {{kMin, kMax}, {kMax, kMin}, {kMin, kMin}, 1},
        {{kMax, kMax}, {kMin, kMin}, {kMax, kMax - 1}, -1},
        {{kMin, kMin}, {kMax, kMax}, {0, 0}, 0},
        {{kMax, kMin}, {kMin, kMax}, {kMax, kMax}, 1},
    };
    for (const SideCase& kCase : akSides) {
        // The reference: (B - A) x (P - A) in exact integers.
        __int128 iCross = static_cast<__int128>(static_cast<int64_t>(kCase.kB.x) - kCase.kA.x) *
                              (static_cast<int64_t>(kCase.kP.y) - kCase.kA.y) -
                          static_cast<__int128>(static_cast<int64_t>(kCase.kB.y) - kCase.kA.y) *
                              (static_cast<int64_t>(kCase.kP.x) - kCase.kA.x);
        int iReference = iCross > 0 ? -1 : (iCross < 0 ? 1 : 0);
        EXPECT_EQ(iReference, kCase.iSide);
        EXPECT_EQ(SegmentSide(kCase.kP, kCase.kA, kCase.kB), kCase.iSide) << kCase.kP.x << "," << kCase.kP.y;
    }

    EXPECT_FLOAT_EQ(PointDistance({0, 0}, {3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(PointDistance({kMin, 0}, {kMax, 0}), 4294967295.0f);
    EXPECT_TRUE(PointInCircle({3, 4}, {0, 0}, 5));
    EXPECT_FALSE(PointInCircle({3, 5}, {0, 0}, 5));
    EXPECT_FALSE(PointInCircle({kMin, kMin}, {kMax, kMax}, kMax));

    struct BoxCase
    {
        KvMapPoint kP;
        float fAngle;
        bool bInside;
    };
    // A 20 x 6 box (half extents 10 and 3) around (100, 100).
    const BoxCase akBoxes[] = {
        {{109, 102}, 0.0f, true},
        {{100, 105}, 0.0f, false},
        // Turned a quarter: the long side runs along y.
        {{100, 109}, 1.5707963f, true},
        {{109, 100}, 1.5707963f, false},
        // Outside the circumscribed circle.
        {{111, 103}, 0.0f, false},
    };
    for (const BoxCase& kCase : akBoxes)
        EXPECT_EQ(PointInRotatedBox(kCase.kP, {100, 100}, 10, 3, kCase.fAngle), kCase.bInside)
            << kCase.kP.x << "," << kCase.kP.y << " " << kCase.fAngle;

    struct CrossCase
    {
        int32_t aiWall[4];
        KvMapPoint kC, kD;
        bool bHit;
        float fX, fY;
    };
    const CrossCase akCrossings[] = {
        {{0, -10, 0, 10}, {-5, 2}, {5, 2}, true, 0, 2},
        {{-10, 0, 10, 10}, {0, -10}, {0, 10}, true, 0, 5},
        {{0, 0, 10, 10}, {0, 10}, {10, 0}, true, 5, 5},
        // Overlapping vertical segments: the wall's start inside the segment.
        {{0, 2, 0, 8}, {0, 0}, {0, 10}, true, 0, 2},
        // Parallel and overlapping: the segment's start when both run the same way.
        {{0, 0, 10, 0}, {-5, 0}, {5, 0}, true, 0, 0},
        {{0, 0, 10, 0}, {5, 0}, {20, 0}, true, 5, 0},
        {{0, 0, 10, 0}, {0, 5}, {10, 5}, false, 0, 0},
    };
    for (const CrossCase& kCase : akCrossings) {
        float fX = -1, fY = -1;
        KvCollisionWall kWall;
        kWall.m_iX1 = kCase.aiWall[0];
        kWall.m_iY1 = kCase.aiWall[1];
        kWall.m_iX2 = kCase.aiWall[2];
        kWall.m_iY2 = kCase.aiWall[3];
        ASSERT_EQ(SegmentIntersection(kWall, kCase.kC, kCase.kD, fX, fY), kCase.bHit) << kCase.kC.x;
        if (kCase.bHit) {
            EXPECT_FLOAT_EQ(fX, kCase.fX) << kCase.kC.x;
            EXPECT_FLOAT_EQ(fY, kCase.fY) << kCase.kC.x;
        }
    }
}

TEST(KvCollisionMapTest, LinesCastsAndDoors)
{
    KvCollisionMap kMap;
    ASSERT_TRUE(Load(kMap, SampleCollisionFile()));
    ASSERT_NE(kMap.GetRootNode(), nullptr);
    EXPECT_EQ(kMap.GetRootNode()->m_uiSize, 2000u);
    // The repeated group id keeps its first record.
    EXPECT_EQ(kMap.GetGroups().size(), 2u);
    EXPECT_EQ(kMap.GetGroupId("door_a"), 7);
    EXPECT_EQ(kMap.GetGroupId("again"), 0);
    EXPECT_STREQ(kMap.GetGroupName(9), "ledge");
    EXPECT_EQ(kMap.GetGroupName(8), nullptr);

    struct LineCase
    {
        KvMapPoint kP1, kP2;
        bool bClear;
    };
    const LineCase akLines[] = {
        // Across the plain wall, and past its end.
        {{-100, 0}, {100, 0}, false},
        {{-100, 400}, {100, 400}, true},
        // The wall's end point counts.
        {{-100, 300}, {100, 300}, false},
        // One-sided wall (200, -500) -> (400, -500): blocks from its right (below) only.
        {{300, -600}, {300, -400}, false},
        {{300, -400}, {300, -600}, true},
        // Starting on its line: blocked only when ending at side -1.
        {{300, -500}, {300, -400}, false},
        {{300, -500}, {300, -600}, true},
        // The closed door (-800, -200) -> (-600, -200).
        {{-700, -300}, {-700, -100}, false},
        // Equal points never visit the tree.
        {{0, 0}, {0, 0}, true},
    };
    for (const LineCase& kCase : akLines)
        EXPECT_EQ(kMap.IsLineClear(kCase.kP1, kCase.kP2), kCase.bClear)
            << kCase.kP1.x << "," << kCase.kP1.y << " -> " << kCase.kP2.x << "," << kCase.kP2.y;

    // The float form snaps: (0.2, 0.2) -> (0.2, 0.2) becomes the point (0, 0) to itself, on
    // the wall, so it is tested and blocked.
    EXPECT_FALSE(kMap.IsLineClear(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_TRUE(kMap.IsLineClear(-100.4f, 400.0f, 99.6f, 400.0f));
    EXPECT_FALSE(kMap.IsLineClear(std::nanf(""), 0.0f, 1.0f, 1.0f));

    // Opening the door in the current set clears the line.
    EXPECT_TRUE(kMap.SetGroupOpen(7, 1, -1));
    EXPECT_TRUE(kMap.IsLineClear(KvMapPoint{-700, -300}, KvMapPoint{-700, -100}));
    EXPECT_TRUE(kMap.SetGroupOpenByName("door_a", 0, -1));
    EXPECT_FALSE(kMap.IsLineClear(KvMapPoint{-700, -300}, KvMapPoint{-700, -100}));
    EXPECT_TRUE(kMap.SetGroupOpenByName("no such door", 1, -1));
    EXPECT_FALSE(kMap.SetGroupOpen(7, 1, 5));
    // A second set, opened there and selected; deleting the current set leaves none.
    int32_t iSet = kMap.CreateGroupSet();
    EXPECT_EQ(iSet, 1);
    EXPECT_TRUE(kMap.SetGroupOpen(7, 1, iSet));
    EXPECT_FALSE(kMap.IsLineClear(KvMapPoint{-700, -300}, KvMapPoint{-700, -100}));
    EXPECT_TRUE(kMap.SelectGroupSet(iSet));
    EXPECT_TRUE(kMap.IsLineClear(KvMapPoint{-700, -300}, KvMapPoint{-700, -100}));
    EXPECT_TRUE(kMap.DeleteGroupSet(iSet));
    EXPECT_FALSE(kMap.DeleteGroupSet(iSet));
    EXPECT_FALSE(kMap.SelectGroupSet(iSet));
    EXPECT_FALSE(kMap.SetGroupOpen(7, 1, -1));
    EXPECT_FALSE(kMap.IsLineClear(KvMapPoint{-100, 400}, KvMapPoint{100, 400}));
    EXPECT_TRUE(kMap.ResetGroupSets());
    EXPECT_TRUE(kMap.IsLineClear(KvMapPoint{-100, 400}, KvMapPoint{100, 400}));

    // Casts: the nearest hit from the first point.
    float fX = 0, fY = 0;
    int32_t aiWall[4] = {};
    EXPECT_FALSE(kMap.Raycast(KvMapPoint{-100, 0}, KvMapPoint{100, 0}, fX, fY, aiWall));
    EXPECT_FLOAT_EQ(fX, 0.0f);
    EXPECT_FLOAT_EQ(fY, 0.0f);
    EXPECT_EQ(std::vector<int32_t>(aiWall, aiWall + 4), (std::vector<int32_t>{0, -300, 0, 300}));
    EXPECT_TRUE(kMap.Raycast(KvMapPoint{-100, 400}, KvMapPoint{100, 400}, fX, fY, aiWall));
    // Through the plain wall and the closed door: the door is nearer.
    EXPECT_FALSE(kMap.Raycast(KvMapPoint{-700, -250}, KvMapPoint{100, 230}, fX, fY, aiWall));
    EXPECT_FLOAT_EQ(fY, -200.0f);
    EXPECT_EQ(aiWall[0], -800);
    KvMapPoint kHit;
    EXPECT_FALSE(kMap.GetWallHitPoint(KvMapPoint{-101, 51}, KvMapPoint{99, 50}, kHit, aiWall));
    EXPECT_EQ(kHit, (KvMapPoint{0, 50}));
    EXPECT_TRUE(kMap.GetWallHitPoint(KvMapPoint{-100, 400}, KvMapPoint{100, 400}, kHit, aiWall));

    // Both ways: a one-sided wall passed forwards is hit backwards; the result stays true.
    fX = fY = 0;
    EXPECT_TRUE(kMap.RaycastBothWays(300.0f, -400.0f, 300.0f, -600.0f, fX, fY, aiWall));
    EXPECT_FLOAT_EQ(fX, 300.0f);
    EXPECT_FLOAT_EQ(fY, -500.0f);
    // Hit forwards: false with the forward hit.
    EXPECT_FALSE(kMap.RaycastBothWays(-50.0f, 10.0f, 50.0f, 10.0f, fX, fY, aiWall));
    EXPECT_FLOAT_EQ(fX, 0.0f);
    EXPECT_TRUE(kMap.RaycastBothWays(5.0f, 5.0f, 5.0f, 5.0f, fX, fY, aiWall));
    EXPECT_FALSE(kMap.RaycastBothWays(std::nanf(""), 5.0f, 5.0f, 5.0f, fX, fY, aiWall));
}

TEST(KvCollisionMapTest, FindsPaths)
{
    KvCollisionMap kMap;
    ASSERT_TRUE(Load(kMap, SampleCollisionFile()));
    std::list<KvMapPoint> kPath;
    // Direct.
    ASSERT_TRUE(kMap.FindPath(KvMapPoint{-100, 400}, KvMapPoint{100, 450}, kPath, 0));
    EXPECT_EQ(AsVector(kPath), (std::vector<KvMapPoint>{{-100, 400}, {100, 450}}));
    // Around the plain wall through waypoints 10 and 11 (the route by 12 costs more).
    ASSERT_TRUE(kMap.FindPath(KvMapPoint{-100, 0}, KvMapPoint{100, 0}, kPath, 0));
    EXPECT_EQ(AsVector(kPath), (std::vector<KvMapPoint>{{-100, 0}, {-100, 400}, {100, 400}, {100, 0}}));
    // The float form snaps both points; a NaN finds nothing.
    ASSERT_TRUE(kMap.FindPath(-100.2f, 0.0f, 100.2f, 0.0f, kPath, 0));
    EXPECT_EQ(kPath.front(), (KvMapPoint{-101, 0}));
    EXPECT_EQ(kPath.back(), (KvMapPoint{101, 0}));
    EXPECT_FALSE(kMap.FindPath(std::nanf(""), 0.0f, 100.0f, 0.0f, kPath, 1));
    EXPECT_TRUE(kPath.empty());
    // Doors are walked through whatever their state.
    ASSERT_TRUE(kMap.FindPath(KvMapPoint{-700, -300}, KvMapPoint{-700, -100}, kPath, 0));
    EXPECT_EQ(kPath.size(), 2u);
    // A window that holds no waypoint: no route; partially, the start alone.
    kMap.SetSearchRange(150);
    EXPECT_FALSE(kMap.FindPath(KvMapPoint{-100, 0}, KvMapPoint{100, 0}, kPath, 0));
    ASSERT_TRUE(kMap.FindPath(KvMapPoint{-100, 0}, KvMapPoint{100, 0}, kPath, 1));
    EXPECT_EQ(AsVector(kPath), (std::vector<KvMapPoint>{{-100, 0}}));

    // A closed room around the goal: the partial path ends at the reached waypoint nearest to
    // the goal; the window of a far goal sits at start + (R/2, R/2).
    CollisionFileWriter kWriter;
    CollisionFileNode kRoot{1, 4000, 0, 0, {0, 0, 0, 0},
                            {{0, 400, 400, 600, 400}, {0, 600, 400, 600, 600}, {0, 600, 600, 400, 600}, {0, 400, 600, 400, 400}},
                            {{10, 300, 300, {}}, {11, -600, 0, {}}}};
    kWriter.Scale(1.0f).Groups({}).Nodes({kRoot});
    KvCollisionMap kRoom;
    ASSERT_TRUE(Load(kRoom, kWriter.Bytes()));
    ASSERT_TRUE(kRoom.FindPath(KvMapPoint{-500, -500}, KvMapPoint{500, 500}, kPath, 1));
    EXPECT_EQ(AsVector(kPath), (std::vector<KvMapPoint>{{-500, -500}, {300, 300}}));
    EXPECT_FALSE(kRoom.FindPath(KvMapPoint{-500, -500}, KvMapPoint{500, 500}, kPath, 0));
    kRoom.SetSearchRange(400);
    ASSERT_TRUE(kRoom.FindPath(KvMapPoint{-500, -500}, KvMapPoint{500, 500}, kPath, 1));
    EXPECT_EQ(AsVector(kPath), (std::vector<KvMapPoint>{{-500, -500}, {-600, 0}}));
    // Extreme points: the window is computed in 64 bits.
    kRoom.SetSearchRange(0xFFFFFFFFu);
    EXPECT_TRUE(kRoom.FindPath(KvMapPoint{kMax, kMax}, KvMapPoint{kMin, kMin}, kPath, 1));
}

TEST(KvCollisionMapTest, RefusesMalformedFiles)
{
    const std::string kGood = SampleCollisionFile();
    KvCollisionMap kMap;
    // Cut at every byte: a failed load, the map left empty.
    for (size_t stLength = 0; stLength < kGood.size(); ++stLength) {
        ASSERT_FALSE(Load(kMap, kGood.substr(0, stLength))) << stLength;
        ASSERT_TRUE(IsEmpty(kMap)) << stLength;
    }
    ASSERT_TRUE(Load(kMap, kGood));

    auto fnNodes = [](float fScale, const std::vector<CollisionFileNode>& kNodes) {
        return CollisionFileWriter().Scale(fScale).Groups({{3, 0, "g"}}).Nodes(kNodes).Bytes();
    };
    auto fnCount = [](uint32_t uiCount) {
        std::string kBytes = CollisionFileWriter().Scale(1.0f).Bytes();
        return CollisionFileWriter().Put(1.0f).Put(uiCount).Bytes();
    };
    // A chain 1 -> 2 -> ... -> n.
    auto fnChain = [&](int iLength) {
        std::vector<CollisionFileNode> kNodes;
        for (int i = 1; i <= iLength; ++i)
            kNodes.push_back({i, 100, 0, 0, {i < iLength ? i + 1 : 0, 0, 0, 0}, {}, {}});
        return fnNodes(1.0f, kNodes);
    };
    struct Case
    {
        const char* pcWhat;
        std::string kBytes;
        bool bLoads;
        int iNodes; // nodes in the tree after a good load
    };
    const Case akCases[] = {
        {"group count beyond the bytes", fnCount(0x10000000u), false, 0},
        {"node count beyond the bytes",
         CollisionFileWriter().Scale(1.0f).Groups({}).Put(uint32_t(1000)).Bytes(), false, 0},
        {"wall count beyond the bytes",
         CollisionFileWriter().Scale(1.0f).Groups({}).Put(uint32_t(1)).Put(int32_t(1)).Put(uint32_t(10))
             .Put(int32_t(0)).Put(int32_t(0)).Put(int32_t(0)).Put(int32_t(0)).Put(int32_t(0)).Put(int32_t(0))
             .Put(uint32_t(0xFFFFFFFFu)).Bytes(),
         false, 0},
        {"no node 1", fnNodes(1.0f, {{2, 100, 0, 0, {}, {}, {}}}), false, 0},
        {"a node named twice as a child",
         fnNodes(1.0f, {{1, 100, 0, 0, {2, 3, 0, 0}, {}, {}}, {2, 50, 0, 0, {3, 0, 0, 0}, {}, {}},
                        {3, 50, 0, 0, {}, {}, {}}}),
         true, 3},
        {"a cycle below node 1 and one apart",
         fnNodes(1.0f, {{1, 100, 0, 0, {2, 0, 0, 0}, {}, {}}, {2, 50, 0, 0, {1, 2, 0, 0}, {}, {}},
                        {4, 50, 0, 0, {5, 0, 0, 0}, {}, {}}, {5, 50, 0, 0, {4, 0, 0, 0}, {}, {}}}),
         true, 2},
        {"a repeated node id keeps the first",
         fnNodes(1.0f, {{1, 100, 0, 0, {}, {}, {}}, {1, 100, 0, 0, {1, 1, 1, 1}, {}, {}}}), true, 1},
        {"64 levels", fnChain(64), true, 64},
        {"65 levels", fnChain(65), false, 0},
        {"NaN scale", fnNodes(std::nanf(""), {{1, 100, 0, 0, {}, {}, {}}}), false, 0},
        {"infinite scale", fnNodes(std::numeric_limits<float>::infinity(), {{1, 100, 0, 0, {}, {}, {}}}), false, 0},
        {"a huge scale leaves the range", fnNodes(1e30f, {{1, 100, 0, 0, {}, {}, {}}}), false, 0},
        {"bounds past the range", fnNodes(1.0f, {{1, 4, kMax - 1, 0, {}, {}, {}}}), false, 0},
        {"bounds at the range's ends", fnNodes(1.0f, {{1, 4, kMax - 2, kMin + 2, {}, {}, {}}}), true, 1},
        {"a scale below 1 is raised", fnNodes(0.25f, {{1, 0xFFFFFFFEu, 0, 0, {}, {}, {}}}), true, 1},
    };
    for (const Case& kCase : akCases) {
        bool bLoaded = Load(kMap, kCase.kBytes);
        EXPECT_EQ(bLoaded, kCase.bLoads) << kCase.pcWhat;
        if (!bLoaded) {
            EXPECT_EQ(kMap.GetRootNode(), nullptr) << kCase.pcWhat;
            EXPECT_FALSE(kMap.IsLineClear(KvMapPoint{0, 0}, KvMapPoint{1, 1})) << kCase.pcWhat;
            continue;
        }
        int iNodes = 0, iDeepest = 0;
        std::vector<const KvCollisionNode*> kStack{kMap.GetRootNode()};
        while (!kStack.empty()) {
            const KvCollisionNode* pkNode = kStack.back();
            kStack.pop_back();
            ++iNodes;
            iDeepest = std::max(iDeepest, pkNode->m_iDepth);
            for (const KvCollisionNode* pkChild : pkNode->m_apkChildren)
                if (pkChild)
                    kStack.push_back(pkChild);
        }
        EXPECT_EQ(iNodes, kCase.iNodes) << kCase.pcWhat;
        EXPECT_EQ(iDeepest, kCase.iNodes == 64 ? 64 : iDeepest) << kCase.pcWhat;
        // Queries on whatever loaded stay sound.
        std::list<KvMapPoint> kPath;
        EXPECT_TRUE(kMap.IsLineClear(KvMapPoint{kMin, kMin}, KvMapPoint{kMax, kMax})) << kCase.pcWhat;
        EXPECT_TRUE(kMap.FindPath(KvMapPoint{kMin, 0}, KvMapPoint{kMax, 0}, kPath, 0)) << kCase.pcWhat;
    }
    // The no-node-1 case keeps the group table but has no current set.
    ASSERT_FALSE(Load(kMap, fnNodes(1.0f, {{2, 100, 0, 0, {}, {}, {}}})));
    EXPECT_EQ(kMap.GetGroups().size(), 1u);
    EXPECT_FALSE(kMap.SetGroupOpen(3, 1, -1));
}

TEST(KvCollisionMapTest, LoadsFromAFile)
{
    talveri::test::ScratchFolder kFolder;
    kFolder.Write("zone.col", SampleCollisionFile());
    KvCollisionMap kMap;
    std::string kPath = kFolder / "zone.col";
    ASSERT_TRUE(kMap.LoadCollisionMap(kPath.c_str()));
    EXPECT_FALSE(kMap.IsLineClear(KvMapPoint{-100, 0}, KvMapPoint{100, 0}));
    std::string kMissing = kFolder / "none.col";
    EXPECT_FALSE(kMap.LoadCollisionMap(kMissing.c_str()));
    EXPECT_TRUE(IsEmpty(kMap));
}

} // namespace
