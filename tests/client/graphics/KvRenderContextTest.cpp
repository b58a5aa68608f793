// The render context: the field quadtree against a brute-force scan of the same triangles,
// the area walk through portals, model picks, and the cull pass's order and flags.

#include "client/graphics/KvRenderContext.h"

#include "client/graphics/KvCharacterBase.h"
#include "client/graphics/KvFieldDiagnostics.h"
#include "client/graphics/KvFieldParts.h"
#include "client/graphics/KvFieldPortal.h"
#include "client/graphics/KvFieldQuadTree.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiSkinData.h"
#include "engine/scene/NiSkinInstance.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/engine/collision/CollisionTestSupport.h"

#include "platform/testing/debug.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using talveri::test::CollisionRandom;
using talveri::test::GraphicsTest;
using talveri::test::MakeMesh;

namespace {

// A model of the test's own: a node at a position holding a small box mesh.
class FieldModel : public KvCharacterBase
{
public:
    explicit FieldModel(const NiPoint3& kAt, float fHalf = 5.0f) : m_spRoot(new NiNode)
    {
        m_spRoot->SetTranslate(kAt);
        m_spShape = MakeBox(fHalf);
        m_spRoot->AttachChild(m_spShape);
        m_spRoot->Update(0.0f);
    }
    NiNode* GetRootNode() const override { return m_spRoot; }
    void Update(float fTime, NiCamera* pkCamera, bool bRun) override
    {
        m_kCalls.push_back("update");
        KvCharacterBase::Update(fTime, pkCamera, bRun);
    }
    void UpdateDistance(NiCamera* pkCamera, float fCap) override
    {
        m_kCalls.push_back("camera " + std::to_string(static_cast<int>(fCap)));
        KvCharacterBase::UpdateDistance(pkCamera, fCap);
    }
    static NiTriShapePtr MakeBox(float fHalf)
    {
        std::vector<NiPoint3> kCorners;
        for (int i = 0; i < 8; ++i)
            kCorners.push_back(NiPoint3(i & 1 ? fHalf : -fHalf, i & 2 ? fHalf : -fHalf, i & 4 ? fHalf : -fHalf));
        // Each face in both windings, so that a ray from any side meets its front.
        std::vector<uint16_t> kFaces = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                        2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5};
        std::vector<uint16_t> kIndices;
        for (size_t i = 0; i < kFaces.size(); i += 3) {
            kIndices.insert(kIndices.end(), {kFaces[i], kFaces[i + 1], kFaces[i + 2]});
            kIndices.insert(kIndices.end(), {kFaces[i], kFaces[i + 2], kFaces[i + 1]});
        }
        return MakeMesh(kCorners, kIndices);
    }
    NiNodePtr m_spRoot;
    NiTriShapePtr m_spShape;
    std::vector<std::string> m_kCalls;
};

// A flat rectangle at z = 0, both windings.
NiTriShapePtr MakeFloor(float fX0, float fY0, float fX1, float fY1)
{
    NiTriShapePtr spFloor =
        MakeMesh({NiPoint3(fX0, fY0, 0), NiPoint3(fX1, fY0, 0), NiPoint3(fX1, fY1, 0), NiPoint3(fX0, fY1, 0)},
                 {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
    spFloor->Update(0.0f);
    return spFloor;
}

// A camera at the eye looking along +x or -x, z up.
NiCameraPtr MakeCamera(const NiPoint3& kEye, float fDirection)
{
    NiCameraPtr spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 5000.0f, false));
    NiPoint3 kDir(fDirection, 0, 0);
    NiPoint3 kUp(0, 0, 1);
    spCamera->SetRotate(NiMatrix3(kDir, kUp, kDir.Cross(kUp)));
    spCamera->SetTranslate(kEye);
    spCamera->Update(0.0f);
    return spCamera;
}

// --- the field quadtree ---------------------------------------------------------------

// The reference: every triangle of the scene, tested one by one with a ray-triangle test
// written here.
struct SceneTriangle
{
    NiPoint3 a, b, c;
    int iMask;
};

bool RayTriangleRef(const NiPoint3& kO, const NiPoint3& kD, const SceneTriangle& kT, float& fT)
{
    NiPoint3 kE1 = kT.b - kT.a, kE2 = kT.c - kT.a;
    NiPoint3 kP = kD.Cross(kE2);
    float fDet = kE1.Dot(kP);
    if (std::fabs(fDet) < 1e-9f)
        return false;
    NiPoint3 kS = kO - kT.a;
    float fU = kS.Dot(kP) / fDet;
    if (fU < 0 || fU > 1)
        return false;
    NiPoint3 kQ = kS.Cross(kE1);
    float fV = kD.Dot(kQ) / fDet;
    if (fV < 0 || fU + fV > 1)
        return false;
    fT = kE2.Dot(kQ) / fDet;
    return fT >= 0;
}

NiPoint3 UnitNormal(const SceneTriangle& kT)
{
    NiPoint3 kN = (kT.b - kT.a).Cross(kT.c - kT.a);
    kN.Normalize();
    return kN;
}

bool ScanSegment(const std::vector<SceneTriangle>& kScene, const NiPoint3& kS, const NiPoint3& kV, int iMask,
                 bool bDown, float& fBest)
{
    bool bHit = false;
    fBest = 1e30f;
    for (const SceneTriangle& kT : kScene) {
        if (!(kT.iMask & iMask))
            continue;
        NiPoint3 kN = UnitNormal(kT);
        if (bDown ? kN.z <= 0 : kN.Dot(kV) >= 0)
            continue;
        float fT;
        if (RayTriangleRef(kS, kV, kT, fT) && fT <= 1.0f && fT < fBest) {
            fBest = fT;
            bHit = true;
        }
    }
    return bHit;
}

TEST(KvFieldQuadTreeTest, BuildsLayersAsSized)
{
    struct Case
    {
        float fSize, fFactor, fMinimum;
        int iLayers;      // depths present
        float fChildHalf; // half size of the first child, 0 without children
    };
    const Case akCases[] = {
        // The render context's first tree: one node.
        {1000000, 1.0f, 1000000, 1, 0},
        // A root of 1000 with the field's minimum has no children.
        {1000, 1.2f, 1000, 1, 0},
        // 1000000 splits to depth 7 at most (sizes 600000, 360000, ... still above 1000).
        {1000000, 1.2f, 1000, 8, 720000},
        // 10000 (a field of radius 0): sizes 10000, 6000, 3600, 2160, 1296, then 777 stops.
        {10000, 1.2f, 1000, 6, 7200},
    };
    for (const Case& kCase : akCases) {
        KvFieldQuadTree kRoot(0, 0, 0, kCase.fSize, kCase.fFactor, kCase.fMinimum);
        int iDepth = 0;
        for (const KvFieldQuadTree* pkNode = &kRoot; pkNode->GetChild(0); pkNode = pkNode->GetChild(0))
            ++iDepth;
        EXPECT_EQ(iDepth + 1, kCase.iLayers) << kCase.fSize;
        EXPECT_FLOAT_EQ(kRoot.GetHalfSize(), kCase.fSize * kCase.fFactor);
        if (kCase.fChildHalf > 0) {
            EXPECT_FLOAT_EQ(kRoot.GetChild(0)->GetHalfSize(), kCase.fChildHalf);
            // Child order: low x low y, high x low y, low x high y, high x high y.
            float fR = kRoot.GetHalfSize() * 0.5f;
            EXPECT_FLOAT_EQ(kRoot.GetChild(1)->GetCenter().x, fR);
            EXPECT_FLOAT_EQ(kRoot.GetChild(1)->GetCenter().y, -fR);
            EXPECT_FLOAT_EQ(kRoot.GetChild(2)->GetCenter().x, -fR);
            EXPECT_FLOAT_EQ(kRoot.GetChild(2)->GetCenter().y, fR);
            EXPECT_EQ(kRoot.GetChild(3)->GetParent(), &kRoot);
        }
        EXPECT_FLOAT_EQ(kRoot.GetBoxMin().z, -20000.0f);
        EXPECT_FLOAT_EQ(kRoot.GetBoxMax().z, 20000.0f);
    }
}

// Whichever engine allocation of a tree fails, the squares made so far go with it.
TEST(KvFieldQuadTreeTest, FailedConstructionLeavesNothing)
{
    const int64_t iBlocks = NiMemoryLiveBlocks();
    uint64_t uiBefore = NiMemoryAllocationCount();
    // Sizes 100, 50 and 25 above the minimum 20: 1 + 4 + 16 squares.
    delete new KvFieldQuadTree(0.0f, 0.0f, 0.0f, 100.0f, 1.0f, 20.0f);
    const uint64_t uiAllocations = NiMemoryAllocationCount() - uiBefore;
    ASSERT_GE(uiAllocations, 21u);
    for (uint64_t uiFail = 0; uiFail < uiAllocations; ++uiFail) {
        NiMemorySetFailAfter(static_cast<long>(uiFail));
        try {
            delete new KvFieldQuadTree(0.0f, 0.0f, 0.0f, 100.0f, 1.0f, 20.0f);
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks) << "failing allocation " << uiFail;
    }
}

TEST(KvFieldQuadTreeTest, InsertsIntoTheDeepestSquare)
{
    // Root half 1200, children half 720 centred at +-600 (they overlap between -120 and 120).
    struct Case
    {
        NiPoint3 a, b, c;
        int iDepth;      // where the triangle ends up
        int iFirstChild; // the child of the root on its path, -1 for the root
    };
    const Case akCases[] = {
        // Straddles x = 0 beyond the overlap: stays in the root.
        {{-300, -500, 0}, {300, -500, 0}, {0, -400, 0}, 0, -1},
        // Reaches outside the root's square: the root keeps it.
        {{1000, 0, 0}, {1300, 0, 0}, {1000, 100, 0}, 0, -1},
        // Within the overlap, the first child in order takes it.
        {{-100, -100, 0}, {100, -100, 0}, {0, -50, 0}, 1, 0},
        // High x, high y.
        {{600, 600, 0}, {650, 600, 0}, {600, 650, 0}, 1, 3},
    };
    for (const Case& kCase : akCases) {
        KvFieldQuadTree kRoot(0, 0, 0, 1000, 1.2f, 600);
        ASSERT_NE(kRoot.GetChild(0), nullptr);
        ASSERT_EQ(kRoot.GetChild(0)->GetChild(0), nullptr);
        ASSERT_TRUE(kRoot.Insert(new KvFieldTriangle(kCase.a, kCase.b, kCase.c, 2)));
        const KvFieldQuadTree* pkHolder = kCase.iFirstChild < 0 ? &kRoot : kRoot.GetChild(kCase.iFirstChild);
        EXPECT_EQ(pkHolder->GetTriangles().size(), 1u) << kCase.a.x;
        EXPECT_EQ(pkHolder->GetDepth(), kCase.iDepth);
    }
}

TEST(KvFieldQuadTreeTest, QueriesMatchABruteForceScan)
{
    CollisionRandom kRandom(20261217);
    for (int iScene = 0; iScene < 4; ++iScene) {
        // Triangles of sizes from small to a fifth of the field, in both facings and masks.
        std::vector<SceneTriangle> kScene;
        NiNodePtr spField = new NiNode;
        std::vector<NiTriShapePtr> kShapes;
        for (int i = 0; i < 600; ++i) {
            float fSize = kRandom.Uniform(10, i % 10 == 0 ? 3000 : 600);
            NiPoint3 kCenter(kRandom.Uniform(-4000, 4000), kRandom.Uniform(-4000, 4000), kRandom.Uniform(-500, 500));
            SceneTriangle kT{kCenter + kRandom.Point(fSize), kCenter + kRandom.Point(fSize),
                             kCenter + kRandom.Point(fSize), i % 3 == 0 ? 8 : 2};
            kScene.push_back(kT);
        }
        KvRenderContext kContext;
        NiNodePtr spBoundRoot = new NiNode;
        spBoundRoot->AttachChild(MakeFloor(-10000, -10000, 10000, 10000));
        spBoundRoot->Update(0.0f);
        ASSERT_TRUE(kContext.SetField(spBoundRoot));
        KvFieldQuadTree* pkTree = kContext.GetQuadTree();
        for (const SceneTriangle& kT : kScene) {
            NiTriShapePtr spShape = MakeMesh({kT.a, kT.b, kT.c}, {0, 1, 2});
            spShape->Update(0.0f);
            ASSERT_TRUE(pkTree->AddGeometry(spShape, kT.iMask));
        }
        int iHits = 0;
        for (int iQuery = 0; iQuery < 400; ++iQuery) {
            bool bDown = iQuery % 2 == 0;
            int iMask = iQuery % 3 == 0 ? 8 : 2;
            NiPoint3 kStart(kRandom.Uniform(-4000, 4000), kRandom.Uniform(-4000, 4000), 1000);
            NiPoint3 kVector = bDown ? NiPoint3(0, 0, -2000) : kRandom.Point(3000);
            float fRef;
            bool bRef = ScanSegment(kScene, kStart, kVector, iMask, bDown, fRef);
            NiPoint3 kPoint, kNormal;
            bool bTree = bDown ? pkTree->TestDown(kStart, kVector, iMask, kPoint, kNormal)
                               : pkTree->TestSegment(kStart, kVector, iMask, kPoint, kNormal);
            ASSERT_EQ(bTree, bRef) << "scene " << iScene << " query " << iQuery;
            if (bRef) {
                ++iHits;
                NiPoint3 kExpected = kStart + kVector * fRef;
                EXPECT_NEAR((kPoint - kExpected).Length(), 0.0f, 0.05f) << iQuery;
                EXPECT_LE(kNormal.Dot(bDown ? NiPoint3(0, 0, -1) : kVector), 0.0f);
            }
        }
        EXPECT_GT(iHits, 40);
    }
}

TEST(KvFieldQuadTreeTest, FacingAndNearestHit)
{
    KvFieldQuadTree kRoot(0, 0, 0, 10000, 1.2f, 1000);
    // Two up-facing floors, at z 0 (a small one, deep in the tree) and z 50 (a wide one, in
    // the root), and a down-facing ceiling at z 100.
    kRoot.Insert(new KvFieldTriangle({-10, -10, 0}, {10, -10, 0}, {0, 10, 0}, 2));
    kRoot.Insert(new KvFieldTriangle({-9000, -9000, 50}, {9000, -9000, 50}, {0, 9000, 50}, 2));
    kRoot.Insert(new KvFieldTriangle({-9000, -9000, 100}, {0, 9000, 100}, {9000, -9000, 100}, 2));
    struct Case
    {
        bool bDown;
        NiPoint3 kStart, kVector;
        int iMask;
        bool bHit;
        float fZ;
    };
    const Case akCases[] = {
        // From above: the ceiling's back is ignored, the upper floor is nearer than the lower.
        {false, {0, 0, 200}, {0, 0, -300}, 2, true, 50},
        {true, {0, 0, 200}, {0, 0, -300}, 2, true, 50},
        // From below the upper floor: the lower one.
        {true, {0, 0, 40}, {0, 0, -100}, 2, true, 0},
        // Upwards: the ceiling faces down, the segment meets it; the floors' backs are ignored.
        {false, {0, 0, -20}, {0, 0, 300}, 2, true, 100},
        // Down never takes a ceiling.
        {true, {0, 0, 150}, {0, 0, 40}, 2, false, 0},
        // Too short, or another mask.
        {false, {0, 0, 200}, {0, 0, -100}, 2, false, 0},
        {false, {0, 0, 200}, {0, 0, -300}, 8, false, 0},
    };
    for (const Case& kCase : akCases) {
        NiPoint3 kPoint, kNormal;
        bool bHit = kCase.bDown ? kRoot.TestDown(kCase.kStart, kCase.kVector, kCase.iMask, kPoint, kNormal)
                                : kRoot.TestSegment(kCase.kStart, kCase.kVector, kCase.iMask, kPoint, kNormal);
        ASSERT_EQ(bHit, kCase.bHit) << kCase.kStart.z << " " << kCase.kVector.z;
        if (bHit) {
            EXPECT_NEAR(kPoint.z, kCase.fZ, 0.01f);
        }
    }
}

TEST(KvFieldQuadTreeTest, SegmentsEndingOnASmallDeepTriangle)
{
    // One small floor near (5000, 5000), deep in the tree; segments come from other quadrants
    // and end on it, just short of it, or pass over it.
    KvFieldQuadTree kRoot(0, 0, 0, 10000, 1.2f, 1000);
    kRoot.Insert(new KvFieldTriangle({4990, 4990, 0}, {5010, 4990, 0}, {5000, 5010, 0}, 2));
    ASSERT_TRUE(kRoot.GetTriangles().empty());
    struct Case
    {
        const char* pcWhat;
        NiPoint3 kStart, kEnd;
        bool bHit;
    };
    const Case akCases[] = {
        {"from the far corner, ending just below it", {-8000, -7000, 3000}, {5000, 5000, -0.01f}, true},
        {"from above, ending just below it", {5000, 5000, 10}, {5000, 5000, -0.01f}, true},
        {"near its tip, ending just below it", {5000, 5009, 400}, {5000, 5009, -0.01f}, true},
        {"ending just above it", {-8000, -7000, 3000}, {5000, 5000, 0.5f}, false},
        {"passing beside its tip", {5000, 5011, 400}, {5000, 5011, -400}, false},
        {"from another quadrant, through it", {9000, 1000, 800}, {1000, 9000, -800}, true},
    };
    for (const Case& kCase : akCases) {
        NiPoint3 kPoint, kNormal;
        NiPoint3 kVector = kCase.kEnd - kCase.kStart;
        bool bHit = kRoot.TestSegment(kCase.kStart, kVector, 2, kPoint, kNormal);
        ASSERT_EQ(bHit, kCase.bHit) << kCase.pcWhat;
        if (bHit) {
            EXPECT_NEAR(kPoint.z, 0.0f, 0.01f) << kCase.pcWhat;
        }
    }
}

TEST(KvFieldQuadTreeTest, CrowdedNodesMatchABruteForceScan)
{
    // Thousands of small triangles to a node, a few large ones among them, queried before and
    // after more are inserted.
    CollisionRandom kRandom(20261220);
    KvFieldQuadTree kRoot(0, 0, 0, 2000, 1.2f, 1000);
    std::vector<SceneTriangle> kScene;
    for (int iRound = 0; iRound < 2; ++iRound) {
        for (int i = 0; i < 3000; ++i) {
            float fSize = i % 100 == 0 ? kRandom.Uniform(300, 1500) : kRandom.Uniform(20, 120);
            NiPoint3 kCenter(kRandom.Uniform(-2000, 2000), kRandom.Uniform(-2000, 2000), kRandom.Uniform(-200, 200));
            SceneTriangle kT{kCenter + kRandom.Point(fSize), kCenter + kRandom.Point(fSize),
                             kCenter + kRandom.Point(fSize), i % 3 == 0 ? 8 : 2};
            kScene.push_back(kT);
            ASSERT_TRUE(kRoot.Insert(new KvFieldTriangle(kT.a, kT.b, kT.c, kT.iMask)));
        }
        int iHits = 0;
        for (int iQuery = 0; iQuery < 600; ++iQuery) {
            bool bDown = iQuery % 2 == 0;
            int iMask = iQuery % 3 == 0 ? 8 : 2;
            NiPoint3 kStart(kRandom.Uniform(-2200, 2200), kRandom.Uniform(-2200, 2200), kRandom.Uniform(0, 400));
            NiPoint3 kVector = bDown ? NiPoint3(0, 0, -800) : kRandom.Point(600);
            float fRef;
            bool bRef = ScanSegment(kScene, kStart, kVector, iMask, bDown, fRef);
            NiPoint3 kPoint, kNormal;
            bool bTree = bDown ? kRoot.TestDown(kStart, kVector, iMask, kPoint, kNormal)
                               : kRoot.TestSegment(kStart, kVector, iMask, kPoint, kNormal);
            ASSERT_EQ(bTree, bRef) << "round " << iRound << " query " << iQuery;
            if (bRef) {
                ++iHits;
                EXPECT_NEAR((kPoint - (kStart + kVector * fRef)).Length(), 0.0f, 0.05f) << iQuery;
            }
        }
        EXPECT_GT(iHits, 40);
    }
}

TEST(KvFieldQuadTreeTest, EquallyNearHitsGoToTheFirstInserted)
{
    // Two up-facing triangles meet on a ridge along y at x = fX; a ray down onto the ridge
    // meets both at the same distance, and the one inserted first is the answer, wherever the
    // ridge lies among a crowd of other triangles in the same node.
    for (float fX : {200.0f, 360.0f, 600.0f, 840.0f, 1000.0f}) {
        for (bool bLeftFirst : {true, false}) {
            KvFieldQuadTree kRoot(0, 0, 0, 1000, 1.2f, 600);
            auto fnLeft = [&] { return new KvFieldTriangle({fX, 500, 0}, {fX, 520, 0}, {fX - 10, 510, -10}, 2); };
            auto fnRight = [&] { return new KvFieldTriangle({fX, 520, 0}, {fX, 500, 0}, {fX + 10, 510, -10}, 2); };
            for (int i = 0; i < 100; ++i) {
                float fA = 900.0f + 4.0f * (i % 10), fB = 1100.0f + 4.0f * (i / 10);
                ASSERT_TRUE(kRoot.Insert(i % 2
                                             ? new KvFieldTriangle({fA, fB, 0}, {fA + 3, fB, 0}, {fA, fB + 3, 0}, 2)
                                             : new KvFieldTriangle({fB, fA, 0}, {fB + 3, fA, 0}, {fB, fA + 3, 0}, 2)));
                if (i == 50) {
                    ASSERT_TRUE(kRoot.Insert(bLeftFirst ? fnLeft() : fnRight()));
                    ASSERT_TRUE(kRoot.Insert(bLeftFirst ? fnRight() : fnLeft()));
                }
            }
            const float fExpectedX = bLeftFirst ? -1.0f : 1.0f;
            for (bool bDown : {true, false}) {
                NiPoint3 kPoint, kNormal;
                NiPoint3 kStart(fX, 510, 100), kVector(0, 0, -200);
                bool bHit = bDown ? kRoot.TestDown(kStart, kVector, 2, kPoint, kNormal)
                                  : kRoot.TestSegment(kStart, kVector, 2, kPoint, kNormal);
                ASSERT_TRUE(bHit) << fX;
                EXPECT_NEAR((kPoint - NiPoint3(fX, 510, 0)).Length(), 0.0f, 1e-3f) << fX;
                EXPECT_NEAR(kNormal.x, fExpectedX * 0.70710678f, 1e-4f) << fX << " left first " << bLeftFirst;
                EXPECT_NEAR(kNormal.z, 0.70710678f, 1e-4f) << fX;
            }
        }
    }
}

TEST(KvFieldQuadTreeTest, DumpStatsOneLinePerLayer)
{
    KvFieldQuadTree kRoot(0, 0, 0, 1000, 1.2f, 600);
    kRoot.Insert(new KvFieldTriangle({-300, -500, 0}, {300, -500, 0}, {0, -400, 0}, 2));
    kRoot.Insert(new KvFieldTriangle({600, 600, 0}, {650, 600, 0}, {600, 650, 0}, 2));
    kRoot.Insert(new KvFieldTriangle({-600, 600, 0}, {-650, 600, 0}, {-600, 650, 0}, 2));
    plat::testing::CaptureDebugOutput(true);
    kRoot.DumpStats();
    std::vector<std::string> kLines = plat::testing::CapturedDebugOutput();
    plat::testing::ResetDebug();
    ASSERT_EQ(kLines.size(), 2u);
    EXPECT_EQ(kLines[0], "[ QuadTree LAYER = 0,  Size = 1200.000000, Node = 1, ObjNum = 0, PolyNum = 1 ]\n");
    EXPECT_EQ(kLines[1], "[ QuadTree LAYER = 1,  Size = 720.000000, Node = 4, ObjNum = 0, PolyNum = 2 ]\n");
}

// --- areas, portals and picks -------------------------------------------------------------

class KvFieldAreaTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ClearFieldDiagnosticText();
    }
    void TearDown() override
    {
        m_kModels.clear();
        GraphicsTest::TearDown();
    }

    // Rooms of 400 x 400 side by side along x, named "[A", "[B", ...
    KvFieldArea* AddRoom(const char* pcName, int iIndex)
    {
        KvFieldArea* pkArea = m_kContext.GetAreaManager().AddArea(pcName);
        float fX0 = 400.0f * iIndex;
        m_kFloors.push_back(MakeFloor(fX0, -200, fX0 + 400, 200));
        pkArea->SetAreaNode(m_kFloors.back());
        pkArea->SetBound(NiBoundSphere(NiPoint3(fX0 + 200, 0, 0), 300));
        return pkArea;
    }
    // A door in the wall at x, 100 wide and 100 high; its normal points back along -x, as the
    // field's portals are wound.
    void AddDoor(const char* pcName, float fX, const char* pcA, const char* pcB, float fY = 0)
    {
        ASSERT_TRUE(m_kContext.GetPortalManager().AddPortal(
            pcName, pcA, pcB, NiPoint3(fX, fY - 50, 0), NiPoint3(fX, fY + 50, 0), NiPoint3(fX, fY + 50, 100),
            NiPoint3(fX, fY - 50, 100), NiPoint3(-1, 0, 0), NiBoundSphere(NiPoint3(fX, fY, 50), 71)));
    }
    FieldModel* AddModel(const NiPoint3& kAt)
    {
        m_kModels.push_back(new FieldModel(kAt));
        EXPECT_TRUE(m_kContext.AddModel(m_kModels.back()));
        return m_kModels.back();
    }
    std::vector<FieldModel*> Visible(const NiPoint3& kEye, float fDirection, bool bCameraAreaOnly = false)
    {
        NiCameraPtr spCamera = MakeCamera(kEye, fDirection);
        EXPECT_TRUE(
            m_kContext.GetAreaManager().ComputeVisible(spCamera, m_kContext.GetPortalManager(), bCameraAreaOnly, 1.0f));
        std::vector<FieldModel*> kSeen;
        for (KvCharacterBase* pkModel : m_kContext.GetAreaManager().GetVisibleModels())
            kSeen.push_back(static_cast<FieldModel*>(pkModel));
        std::sort(kSeen.begin(), kSeen.end());
        return kSeen;
    }
    static std::vector<FieldModel*> Sorted(std::vector<FieldModel*> kModels)
    {
        std::sort(kModels.begin(), kModels.end());
        return kModels;
    }

    std::vector<NiTriShapePtr> m_kFloors;
    KvRenderContext m_kContext;
    std::vector<NiRefHandle<FieldModel>> m_kModels;
};

TEST_F(KvFieldAreaTest, AssignsModelsAndReportsAreasAndPortals)
{
    KvFieldAreaManager& kAreas = m_kContext.GetAreaManager();
    AddRoom("[A", 0);
    AddRoom("[B", 1);
    EXPECT_EQ(kAreas.AddArea("[A"), nullptr);
    EXPECT_EQ(kAreas.AddArea(""), nullptr);
    AddDoor("(door", 400, "[A", "[B");
    AddDoor("(lost", 800, "[B", "[Z");
    EXPECT_FALSE(m_kContext.GetPortalManager().AddPortal("(door", "", "", {}, {}, {}, {}, {}, {}));
    kAreas.ConnectPortals(m_kContext.GetPortalManager());
    EXPECT_EQ(GetFieldDiagnosticText(), "エリア追加 :[A\n"
                                        "エリア追加 :[B\n"
                                        "ポータル追加 :(door  ->接続エリア1: [A, 接続エリア2: [B\n"
                                        "ポータル追加 :(lost  ->接続エリア1: [B, 接続エリア2: [Z\n"
                                        "ポータル接続 :(door -> area :[A\n"
                                        "ポータル接続 :(door -> area :[B\n"
                                        "ポータル接続 :(lost -> area :[B\n"
                                        "ポータル接続 :(lost -> area :[Z ！見つかりません!!\n");
    EXPECT_EQ(kAreas.FindArea("[A")->GetPortals().size(), 1u);
    EXPECT_EQ(kAreas.FindArea("[B")->GetPortals().size(), 2u);

    FieldModel* pkInA = AddModel({100, 0, 20});
    FieldModel* pkInB = AddModel({500, 0, 20});
    FieldModel* pkOutside = AddModel({100, 900, 20});
    FieldModel* pkAlways = nullptr;
    {
        m_kModels.push_back(new FieldModel({100, 0, 20}));
        pkAlways = m_kModels.back();
        pkAlways->SetFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE);
        ASSERT_TRUE(m_kContext.AddModel(pkAlways));
    }
    EXPECT_EQ(pkInA->GetCells(), std::set<KvFieldArea*>{kAreas.FindArea("[A")});
    EXPECT_EQ(pkInB->GetCells(), std::set<KvFieldArea*>{kAreas.FindArea("[B")});
    EXPECT_EQ(pkOutside->GetCells(), std::set<KvFieldArea*>{&kAreas});
    // Always-collected models go to the root area wherever they stand.
    EXPECT_EQ(pkAlways->GetCells(), std::set<KvFieldArea*>{&kAreas});
    // A model belongs to one render context at a time.
    KvRenderContext kOther;
    EXPECT_FALSE(kOther.AddModel(pkInA));
    EXPECT_FALSE(kOther.RemoveModel(pkInA));
    EXPECT_TRUE(pkInA->GetCells().empty());
    EXPECT_TRUE(m_kContext.RemoveModel(pkInA));
    EXPECT_EQ(pkInA->GetRenderContext(), nullptr);

    kAreas.Clear();
    m_kContext.GetPortalManager().Clear();
    EXPECT_TRUE(kAreas.GetAreas().empty());
    EXPECT_TRUE(pkInB->GetCells().empty());
}

TEST_F(KvFieldAreaTest, WalksThroughPortals)
{
    AddRoom("[A", 0);
    AddRoom("[B", 1);
    AddRoom("[C", 2);
    AddDoor("(ab", 400, "[A", "[B");
    // A second door between the same rooms: the walk never enters an area twice on a path.
    AddDoor("(ab2", 400, "[A", "[B", 120);
    AddDoor("(bc", 800, "[B", "[C");
    m_kContext.GetAreaManager().ConnectPortals(m_kContext.GetPortalManager());
    FieldModel* pkA = AddModel({200, 0, 50});
    FieldModel* pkB = AddModel({600, 0, 50});
    // In the camera's frustum but not seen through the doors.
    FieldModel* pkBSide = AddModel({600, -170, 50});
    FieldModel* pkC = AddModel({1000, 0, 50});
    FieldModel* pkRoot = AddModel({-600, 0, 50});
    FieldModel* pkRootAhead = AddModel({300, 900, 50});

    // The camera outside every area: the root area and every named area in the frustum.
    EXPECT_EQ(Visible({-1000, 0, 50}, 1), Sorted({pkA, pkB, pkBSide, pkC, pkRoot}));
    EXPECT_FALSE(m_kContext.GetAreaManager().IsCameraInArea());
    // Inside A looking down the row: B and C through the doors, not the side model.
    EXPECT_EQ(Visible({50, 0, 50}, 1), Sorted({pkA, pkB, pkC}));
    EXPECT_TRUE(m_kContext.GetAreaManager().IsCameraInArea());
    const KvFieldAreaManager::Statistics& kStats = m_kContext.GetAreaManager().GetStatistics();
    // Root, A, B and C by the first door, and B again by the second (on another path).
    EXPECT_EQ(kStats.iAreasCollected, 5);
    EXPECT_EQ(kStats.iPortalsEntered, 3);
    // Looking away from every door: A and the root area only.
    EXPECT_EQ(Visible({350, 0, 50}, -1), Sorted({pkA, pkRoot}));
    // The camera's area only.
    EXPECT_EQ(Visible({50, 0, 50}, 1, true), Sorted({pkA}));
    (void)pkRootAhead;
}

TEST_F(KvFieldAreaTest, AlwaysCollectedOutsideTheView)
{
    FieldModel* pkBehind = AddModel({-500, 0, 0});
    pkBehind->SetFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE);
    FieldModel* pkPlain = AddModel({-500, 100, 0});
    EXPECT_EQ(Visible({0, 0, 0}, 1), Sorted({pkBehind}));
    EXPECT_TRUE(pkBehind->TestFlags(KvCharacterBase::FLAG_OUTSIDE_VIEW));
    EXPECT_FALSE(pkPlain->TestFlags(KvCharacterBase::FLAG_OUTSIDE_VIEW));
    // Seen again: the flag goes.
    EXPECT_EQ(Visible({-1000, 0, 0}, 1), Sorted({pkBehind, pkPlain}));
    EXPECT_FALSE(pkBehind->TestFlags(KvCharacterBase::FLAG_OUTSIDE_VIEW));
}

TEST_F(KvFieldAreaTest, PicksNearestExactHit)
{
    KvFieldAreaManager& kAreas = m_kContext.GetAreaManager();
    // Along +x: a node-only model whose bound is hit but that has no geometry on the ray
    // (its box sits off the ray), then two boxes on the ray.
    FieldModel* pkMiss = AddModel({100, 0, 0});
    pkMiss->m_spShape->SetTranslate(NiPoint3(0, 40, 0));
    pkMiss->m_spRoot->Update(0.0f);
    FieldModel* pkNear = AddModel({200, 0, 0});
    FieldModel* pkFar = AddModel({300, 0, 0});
    FieldModel* pkExcluded = AddModel({150, 0, 0});
    pkExcluded->SetFlags(0x20);
    for (FieldModel* pkModel : {pkMiss, pkNear, pkFar, pkExcluded})
        pkModel->SetFlags(0x80);

    NiPoint3 kOrigin(0, 0, 0), kVector(1000, 0, 0);
    KvFieldAreaManager::PickResults kAll;
    ASSERT_TRUE(kAreas.PickAllModels(kOrigin, kVector, 0x80, kAll));
    ASSERT_EQ(kAll.size(), 2u);
    EXPECT_EQ(kAll.begin()->second, pkNear);
    EXPECT_EQ(std::next(kAll.begin())->second, pkFar);
    NiPoint3 kPoint;
    EXPECT_EQ(kAreas.PickModelPoint(kOrigin, kVector, 0x80, kPoint), pkNear);
    // The point lies at the bound distance along the unit vector.
    EXPECT_NEAR(kPoint.x, 200.0f - pkNear->GetRootNode()->GetWorldBound().m_fRadius, 0.01f);
    // The mask must share a bit with the model's flags.
    EXPECT_EQ(kAreas.PickModelPoint(kOrigin, kVector, 0x2, kPoint), nullptr);
    // A segment that ends before the box.
    EXPECT_FALSE(kAreas.PickFirstModel(pkNear, kOrigin, NiPoint3(190, 0, 0), 0x80));
    EXPECT_TRUE(kAreas.PickFirstModel(pkNear, kOrigin, NiPoint3(250, 0, 0), 0x80));
    EXPECT_FALSE(kAreas.PickFirstModel(pkMiss, kOrigin, kVector, 0x80));
    pkNear->SetVisible(false);
    EXPECT_EQ(kAreas.PickModelPoint(kOrigin, kVector, 0x80, kPoint), pkFar);
}

TEST_F(KvFieldAreaTest, PicksHitNodesAndSkinBones)
{
    KvFieldAreaManager& kAreas = m_kContext.GetAreaManager();
    // A model without geometry on the ray, but with a hit node on it.
    FieldModel* pkAtari = AddModel({200, 0, 0});
    pkAtari->m_spRoot->DetachChild(pkAtari->m_spShape);
    NiNodePtr spHit = new NiNode;
    spHit->SetName("Bip b_atari_01");
    spHit->SetTranslate(NiPoint3(0, 0, 0));
    NiNodePtr spFar = new NiNode;
    spFar->SetTranslate(NiPoint3(0, 80, 0));
    pkAtari->m_spRoot->AttachChild(spFar);
    pkAtari->m_spRoot->AttachChild(spHit);
    pkAtari->m_spRoot->Update(0.0f);
    pkAtari->SetFlags(0x80);
    pkAtari->SetHitRadiusScale(0.5f);
    EXPECT_TRUE(kAreas.PickFirstModel(pkAtari, NiPoint3(0, 0, 0), NiPoint3(1000, 0, 0), 0x80));
    // The same node under another name does not count.
    spHit->SetName("Bip b_atar_01");
    EXPECT_FALSE(kAreas.PickFirstModel(pkAtari, NiPoint3(0, 0, 0), NiPoint3(1000, 0, 0), 0x80));

    // A skinned shape: its bones count, a missing bone is skipped.
    FieldModel* pkSkinned = AddModel({400, 0, 0});
    NiNodePtr spBone = new NiNode;
    pkSkinned->m_spRoot->AttachChild(spBone);
    NiSkinData::BoneData* pkBones = new NiSkinData::BoneData[2];
    // Bone 0 stays missing, as a file's link of -1 leaves it.
    NiAVObject* apkBones[2] = {nullptr, spBone};
    NiSkinInstancePtr spSkin =
        new NiSkinInstance(new NiSkinData(2, pkBones, NiTransform()), pkSkinned->m_spRoot, apkBones);
    pkSkinned->m_spShape->SetSkinInstance(spSkin);
    pkSkinned->m_spRoot->Update(0.0f);
    pkSkinned->SetFlags(0x80);
    EXPECT_TRUE(kAreas.PickFirstModel(pkSkinned, NiPoint3(0, 0, 0), NiPoint3(1000, 0, 0), 0x80));
    // The bones decide, not the triangles: a bone off the ray misses although the box is on it.
    spBone->SetTranslate(NiPoint3(0, 0, 6));
    pkSkinned->m_spRoot->Update(0.0f);
    EXPECT_FALSE(kAreas.PickFirstModel(pkSkinned, NiPoint3(0, 0, 0), NiPoint3(1000, 0, 0), 0x80));
}

TEST_F(KvFieldAreaTest, CullOrdersAndPrepares)
{
    NiCameraPtr spCamera = MakeCamera({0, 0, 0}, 1);
    FieldModel* pkLate = AddModel({100, 0, 0});
    FieldModel* pkMount = AddModel({200, 0, 0});
    pkMount->SetDrawOrder(50);
    FieldModel* pkHidden = AddModel({300, 0, 0});
    pkHidden->SetVisible(false);
    FieldModel* pkOff = AddModel({400, 0, 0});
    pkOff->ClearFlags(KvCharacterBase::FLAG_ENABLED);
    FieldModel* pkExtra = AddModel({500, 0, 0});
    pkExtra->SetFlags(KvCharacterBase::FLAG_CAMERA_EXTRA);
    FieldModel* pkBehind = AddModel({-300, 0, 0});
    pkBehind->SetFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE);
    m_kContext.SetCameraExtra(true, 700);

    m_kContext.Cull(spCamera, 2.0f, 0.0f);
    std::vector<KvCharacterBase*> kExpected = {pkMount, pkLate, pkExtra};
    std::vector<KvCharacterBase*> kList = m_kContext.GetRenderList();
    std::sort(kList.begin() + 1, kList.end());
    std::sort(kExpected.begin() + 1, kExpected.end());
    EXPECT_EQ(kList, kExpected);
    EXPECT_EQ(m_kContext.GetPreparedCount(), 3);
    EXPECT_FLOAT_EQ(m_kContext.GetClock(), 2.0f);
    EXPECT_EQ(pkExtra->m_kCalls, (std::vector<std::string>{"camera 700", "update"}));
    EXPECT_EQ(pkLate->m_kCalls, (std::vector<std::string>{"camera 0", "update"}));
    // Disabled models get their camera update only.
    EXPECT_EQ(pkOff->m_kCalls, (std::vector<std::string>{"camera 0"}));
    // Collected outside the view: updated (always collected) but not drawn.
    EXPECT_EQ(pkBehind->m_kCalls, (std::vector<std::string>{"camera 0", "update"}));
    EXPECT_TRUE(pkBehind->TestFlags(KvCharacterBase::FLAG_OUTSIDE_VIEW));
    // Hidden models are updated and dropped.
    EXPECT_EQ(pkHidden->m_kCalls, (std::vector<std::string>{"camera 0", "update"}));

    // Drawing culls the box of each listed model into the visible array, in list order.
    m_kContext.Draw(spCamera);
    NiVisibleArray& kVisible = m_kContext.GetVisibleArray();
    ASSERT_EQ(kVisible.GetCount(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(kVisible.GetAt(i), static_cast<FieldModel*>(m_kContext.GetRenderList()[i])->m_spShape);
    EXPECT_EQ(m_kContext.Draw(nullptr), 0u);
    EXPECT_EQ(kVisible.GetCount(), 0u);
}

TEST_F(KvFieldAreaTest, DrawsAFieldPartThatIsALoneShape)
{
    // Scenery pieces can be single shapes of the field model, not nodes.
    NiTriShapePtr spShape = FieldModel::MakeBox(5.0f);
    spShape->SetTranslate(NiPoint3(100, 0, 0));
    spShape->Update(0.0f);
    KvFieldPartsPtr spPart = new KvFieldParts(spShape);
    spPart->SetFlags(KvCharacterBase::FLAG_ENABLED);
    ASSERT_EQ(spPart->GetRootNode(), nullptr);
    ASSERT_TRUE(m_kContext.AddModel(spPart));
    NiCameraPtr spCamera = MakeCamera({0, 0, 0}, 1);
    m_kContext.Cull(spCamera, 1.0f, 0.0f);
    ASSERT_EQ(m_kContext.GetRenderList(), (std::vector<KvCharacterBase*>{spPart}));
    m_kContext.Draw(spCamera);
    ASSERT_EQ(m_kContext.GetVisibleArray().GetCount(), 1u);
    EXPECT_EQ(m_kContext.GetVisibleArray().GetAt(0), spShape);
    m_kContext.RemoveModel(spPart);
}

TEST_F(KvFieldAreaTest, MarksFieldNodesSeenThroughTheView)
{
    NiNodePtr spField = new NiNode;
    NiNodePtr spAhead = new NiNode;
    NiNodePtr spBehind = new NiNode;
    NiNodePtr spBehindChild = new NiNode;
    spAhead->AttachChild(FieldModel::MakeBox(5));
    spAhead->SetTranslate(NiPoint3(100, 0, 0));
    spBehindChild->AttachChild(FieldModel::MakeBox(5));
    spBehind->AttachChild(spBehindChild);
    spBehind->SetTranslate(NiPoint3(-100, 0, 0));
    spField->AttachChild(spAhead);
    spField->AttachChild(spBehind);
    spField->Update(0.0f);
    spBehindChild->SetFlags(spBehindChild->GetFlags() | NiAVObject::SELECTIVE_UPDATE_MASK);
    NiCameraPtr spCamera = MakeCamera({0, 0, 0}, 1);
    m_kContext.GetPortalManager().SetCamera(spCamera);
    m_kContext.UpdateField(1.0f, spCamera, spField);
    EXPECT_TRUE(spField->GetSelectiveUpdate());
    EXPECT_TRUE(spAhead->GetSelectiveUpdate());
    EXPECT_FALSE(spBehind->GetSelectiveUpdate());
    // Nothing below an unseen node is visited.
    EXPECT_TRUE(spBehindChild->GetSelectiveUpdate());
}

// Whichever engine allocation of a new context fails, nothing of it stays behind.
TEST_F(KvFieldAreaTest, FailedConstructionLeavesNothing)
{
    uint64_t uiBefore = NiMemoryAllocationCount();
    { KvRenderContext kContext; }
    const uint64_t uiAllocations = NiMemoryAllocationCount() - uiBefore;
    ASSERT_GE(uiAllocations, 2u);
    const int64_t iBlocks = NiMemoryLiveBlocks();
    for (uint64_t uiFail = 0; uiFail < uiAllocations; ++uiFail) {
        NiMemorySetFailAfter(static_cast<long>(uiFail));
        try {
            KvRenderContext kContext;
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(NiMemoryLiveBlocks(), iBlocks) << "failing allocation " << uiFail;
    }
}

} // namespace
