/*
 * Checks that a switch node shows, bounds and culls one chosen child, and that it can restrict
 * updates to that child. The first test walks one switch through a table of indices, running
 * SetIndex, Update and a fresh culling pass for each row. The second moves the switch itself and
 * compares the world positions of a shown and a hidden leaf.
 */
#include "engine/scene/NiSwitchNode.h"

#include "SceneTestObjects.h"

#include <gtest/gtest.h>

#include <vector>

using namespace talveri::test;

TEST(NiSwitchNodeTest, OnlyTheActiveChildIsCulledAndBounds)
{
    NiSwitchNodePtr spSwitch = new NiSwitchNode;
    NiRefHandle<SceneTestLeaf> aspLeaves[3] = {new SceneTestLeaf("a", 1.0f), new SceneTestLeaf("b", 2.0f),
                                               new SceneTestLeaf("c", 3.0f)};
    for (int i = 0; i < 3; ++i) {
        spSwitch->AttachChild(aspLeaves[i]);
        aspLeaves[i]->SetTranslate(10.0f * static_cast<float>(i), 0.0f, 0.0f);
    }
    // Leaves slot 2 empty and puts leaf "c" in slot 3, so the table can tell an empty slot from an
    // index past the children. The handle in aspLeaves keeps the leaf alive while it is detached.
    spSwitch->DetachChildAt(2);
    spSwitch->SetAt(3, aspLeaves[2]);

    struct Case
    {
        int iIndex;
        NiAVObject* pkVisible;
        NiBoundSphere kBound;
    };
    const Case akCases[] = {
        // None chosen: nothing is culled, the bound is empty at the node.
        {-1, nullptr, NiBoundSphere(NiPoint3(0, 0, 0), 0.0f)},
        // The first child alone.
        {0, aspLeaves[0], NiBoundSphere(NiPoint3(0, 0, 0), 1.0f)},
        // The bound follows the active child.
        {1, aspLeaves[1], NiBoundSphere(NiPoint3(10, 0, 0), 2.0f)},
        // An empty slot shows nothing.
        {2, nullptr, NiBoundSphere(NiPoint3(0, 0, 0), 0.0f)},
        // A child after an empty slot.
        {3, aspLeaves[2], NiBoundSphere(NiPoint3(20, 0, 0), 3.0f)},
        // Past the children.
        {7, nullptr, NiBoundSphere(NiPoint3(0, 0, 0), 0.0f)},
    };
    for (const Case& kCase : akCases) {
        spSwitch->SetIndex(kCase.iIndex);
        // The bound is read only after this update, which has to follow the index change.
        spSwitch->Update(0.0f);
        EXPECT_EQ(spSwitch->GetActiveChild(), kCase.pkVisible) << kCase.iIndex;
        EXPECT_EQ(spSwitch->GetWorldBound(), kCase.kBound) << kCase.iIndex;
        // A new culler for each row, since its lists only grow.
        SceneTestCuller kCuller;
        kCuller.Cull(spSwitch);
        std::vector<NiAVObject*> kExpected;
        if (kCase.pkVisible)
            kExpected.push_back(kCase.pkVisible);
        EXPECT_EQ(kCuller.m_kVisibleLeaves, kExpected) << kCase.iIndex;
    }
    // The name search still reaches the hidden children.
    spSwitch->SetIndex(0);
    EXPECT_EQ(spSwitch->GetObjectByName("c"), aspLeaves[2].Get());
}

TEST(NiSwitchNodeTest, UpdateOnlyActiveChildLeavesTheOthers)
{
    NiSwitchNodePtr spSwitch = new NiSwitchNode;
    NiRefHandle<SceneTestLeaf> spShown = new SceneTestLeaf;
    NiRefHandle<SceneTestLeaf> spHidden = new SceneTestLeaf;
    spSwitch->AttachChild(spShown);
    spSwitch->AttachChild(spHidden);
    spSwitch->SetIndex(0);
    spSwitch->SetUpdateOnlyActiveChild(true);
    spSwitch->SetTranslate(5.0f, 0.0f, 0.0f);
    spSwitch->Update(0.0f);
    EXPECT_EQ(spShown->GetWorldTranslate(), NiPoint3(5, 0, 0));
    EXPECT_EQ(spHidden->GetWorldTranslate(), NiPoint3(0, 0, 0));
    // Without the flag every child is updated.
    spSwitch->SetUpdateOnlyActiveChild(false);
    // The translation is not set again: the hidden leaf catches up with the 5 it missed in the
    // earlier update.
    spSwitch->Update(0.0f);
    EXPECT_EQ(spHidden->GetWorldTranslate(), NiPoint3(5, 0, 0));
    EXPECT_EQ(spSwitch->GetSwitchFlags(), 0);
}
