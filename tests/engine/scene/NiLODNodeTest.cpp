/*
 * Checks how a level-of-detail node picks one child from the camera's distance, and how its range
 * data guards its indices. A shared fixture attaches three leaves and gives the node three ranges,
 * where the child index matches the range index. The tests move or scale the node, call Update to
 * refresh the world values, then select a level either through a culler or by a direct call. An
 * index of -1 stands for no level.
 */
#include "engine/scene/NiLODNode.h"

#include "SceneTestObjects.h"
#include "engine/scene/NiRangeLODData.h"

#include <gtest/gtest.h>

using namespace talveri::test;

namespace {

// Three levels: [0, 10), [10, 50), [50, 200) around (0, 0, 5) in model space.
struct LODTree
{
    NiLODNodePtr spLOD = new NiLODNode;
    NiRangeLODDataPtr spData = new NiRangeLODData;
    NiRefHandle<SceneTestLeaf> aspLevels[3] = {new SceneTestLeaf("high", 1.0f), new SceneTestLeaf("mid", 2.0f),
                                               new SceneTestLeaf("low", 4.0f)};
    LODTree()
    {
        for (auto& spLevel : aspLevels)
            spLOD->AttachChild(spLevel);
        spData->SetCenter(NiPoint3(0, 0, 5));
        // The count must be set before the ranges, since SetRange refuses an index that the count
        // does not cover.
        spData->SetNumRanges(3);
        spData->SetRange(0, 0.0f, 10.0f);
        spData->SetRange(1, 10.0f, 50.0f);
        spData->SetRange(2, 50.0f, 200.0f);
        spLOD->SetLODData(spData);
    }
};

} // namespace

TEST(NiLODNodeTest, LevelFollowsTheCameraDistance)
{
    LODTree kTree;
    kTree.spLOD->SetTranslate(100.0f, 0.0f, 0.0f);
    kTree.spLOD->Update(0.0f);
    EXPECT_EQ(kTree.spData->GetWorldCenter(), NiPoint3(100, 0, 5));

    struct Case
    {
        const char* pcWhat;
        NiPoint3 kCamera;
        float fScale;
        int iLevel;
    };
    const Case akCases[] = {
        // Right at the centre: the nearest level.
        {"at the centre", NiPoint3(100, 0, 5), 1.0f, 0},
        // A range holds its near end and not its far end.
        {"at 10", NiPoint3(110, 0, 5), 1.0f, 1},
        {"just below 50", NiPoint3(149.9f, 0, 5), 1.0f, 1},
        {"at 50", NiPoint3(100, 50, 5), 1.0f, 2},
        // Beyond every range: nothing shows.
        {"at 200", NiPoint3(100, 0, 205), 1.0f, -1},
        // Distances count in model units: a node scaled by 10 is far at 10 times the range.
        {"scaled", NiPoint3(100, 300, 5), 10.0f, 1},
    };
    for (const Case& kCase : akCases) {
        // The scale also moves the world centre, so Update must run before culling. In the scaled
        // case the centre is (100, 0, 50), the camera is about 303 world units away, and 303 / 10
        // = 30.3 falls in [10, 50).
        kTree.spLOD->SetScale(kCase.fScale);
        kTree.spLOD->Update(0.0f);
        NiTransform kCamera;
        kCamera.m_Translate = kCase.kCamera;
        // A new culler for each case keeps leaves seen in an earlier case out of the list.
        SceneTestCuller kCuller(kCamera);
        kCuller.Cull(kTree.spLOD);
        EXPECT_EQ(kTree.spLOD->GetIndex(), kCase.iLevel) << kCase.pcWhat;
        ASSERT_LE(kCuller.m_kVisibleLeaves.size(), 1u) << kCase.pcWhat;
        NiAVObject* pkShown = kCuller.m_kVisibleLeaves.empty() ? nullptr : kCuller.m_kVisibleLeaves[0];
        EXPECT_EQ(pkShown, kCase.iLevel >= 0 ? kTree.aspLevels[kCase.iLevel].Get() : nullptr) << kCase.pcWhat;
    }
}

TEST(NiLODNodeTest, BoundHoldsEveryLevelAndAForcedLevelWins)
{
    LODTree kTree;
    kTree.aspLevels[2]->SetTranslate(10.0f, 0.0f, 0.0f);
    kTree.spLOD->Update(0.0f);
    // Levels at 0 (radius 1, 2) and at 10 (radius 4): [-2, 14] on x.
    EXPECT_EQ(kTree.spLOD->GetWorldBound(), NiBoundSphere(NiPoint3(6, 0, 0), 8.0f));

    // The forced level is static and shared by all nodes, so it must go back to -1 or it would
    // leak into later tests. The camera sits at the centre, where distance alone gives level 0.
    NiLODNode::SetGlobalLOD(2);
    kTree.spLOD->SelectLevel(NiPoint3(0, 0, 5));
    EXPECT_EQ(kTree.spLOD->GetIndex(), 2);
    NiLODNode::SetGlobalLOD(-1);
    kTree.spLOD->SelectLevel(NiPoint3(0, 0, 5));
    EXPECT_EQ(kTree.spLOD->GetIndex(), 0);

    // Without data nothing is chosen.
    kTree.spLOD->SetLODData(nullptr);
    // The index was 0 before this call, so selecting without data clears the old choice.
    kTree.spLOD->SelectLevel(NiPoint3(0, 0, 5));
    EXPECT_EQ(kTree.spLOD->GetIndex(), -1);
}

TEST(NiLODNodeTest, RangeDataRefusesWhatItCannotHold)
{
    NiRangeLODDataPtr spData = new NiRangeLODData;
    EXPECT_FALSE(spData->SetRange(0, 1.0f, 2.0f));
    EXPECT_FALSE(spData->SetNumRanges(NiRangeLODData::MAX_RANGES + 1));
    EXPECT_TRUE(spData->SetNumRanges(2));
    EXPECT_TRUE(spData->SetRange(1, 3.0f, 4.0f));
    float fNear = 0.0f, fFar = 0.0f;
    EXPECT_TRUE(spData->GetRange(1, fNear, fFar));
    EXPECT_EQ(fNear, 3.0f);
    EXPECT_EQ(fFar, 4.0f);
    // Growing keeps the old ranges.
    EXPECT_TRUE(spData->SetNumRanges(3));
    EXPECT_TRUE(spData->GetRange(1, fNear, fFar));
    EXPECT_EQ(fFar, 4.0f);
    // With three ranges the last valid index is 2.
    EXPECT_FALSE(spData->GetRange(3, fNear, fFar));
}
