/*
 * Checks that a palette built on a root node finds scene objects by name, remembers what it found
 * and lets hand-set entries override the scene. The steps share one palette, so each count depends
 * on the lookups before it.
 */
#include "engine/scene/NiDefaultAVObjectPalette.h"

#include "SceneTestObjects.h"
#include "engine/scene/NiNode.h"
#include "engine/system/NiCopyContext.h"

#include <gtest/gtest.h>

using namespace talveri::test;

TEST(NiDefaultAVObjectPaletteTest, LooksUpAndRemembersNames)
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("root");
    NiRefHandle<SceneTestLeaf> spHead = new SceneTestLeaf("head");
    spRoot->AttachChild(spHead);
    NiDefaultAVObjectPalettePtr spPalette = new NiDefaultAVObjectPalette(spRoot);

    EXPECT_EQ(spPalette->GetAVObject("head"), spHead.Get());
    EXPECT_EQ(spPalette->GetCount(), 1u);
    EXPECT_EQ(spPalette->GetAVObject("missing"), nullptr);
    EXPECT_EQ(spPalette->GetAVObject(NiSharedString()), nullptr);
    EXPECT_EQ(spPalette->GetCount(), 1u);
    // An entry set by hand wins over the scene.
    EXPECT_TRUE(spPalette->SetAVObject(NiSharedString("head"), spRoot));
    EXPECT_EQ(spPalette->GetAVObject("head"), spRoot.Get());
    // Setting null drops the override, so the next lookup searches the scene again and finds the
    // leaf.
    EXPECT_TRUE(spPalette->SetAVObject(NiSharedString("head"), nullptr));
    EXPECT_EQ(spPalette->GetAVObject("head"), spHead.Get());
    spPalette->Fill();
    // Filling stores the named objects of the whole scene: "root" joins the remembered "head",
    // giving 2.
    EXPECT_EQ(spPalette->GetCount(), 2u);

    // A copy of the scene and palette through one context points at the copies.
    NiCopyContext kContext;
    // Both copies must share this context, which is how the palette copy finds the copied scene.
    NiNode* pkRootCopy = static_cast<NiNode*>(spRoot->Copy(kContext));
    NiDefaultAVObjectPalette* pkPaletteCopy = static_cast<NiDefaultAVObjectPalette*>(spPalette->Copy(kContext));
    EXPECT_EQ(pkPaletteCopy->GetScene(), pkRootCopy);
    EXPECT_EQ(pkPaletteCopy->GetAVObject("head"), pkRootCopy->GetAt(0));
    EXPECT_EQ(pkPaletteCopy->GetAVObject("root"), pkRootCopy);
}
