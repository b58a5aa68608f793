/*
 * Checks a texture paired with a list of pixel rectangles that the renderer draws straight to the
 * screen. The tests follow the list as it grows, shrinks and is cleared, and the refresh flags
 * that record what changed since they were last cleared. They then save, load and copy the object,
 * and finally draw it and watch the renderer being told when it is destroyed.
 */
#include "engine/scene/NiScreenTexture.h"

#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceTexture.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace niscreentexture_test {

using talveri::test::GeometryRoundTrip;
using talveri::test::GeometryTestFrame;

// The texture is built from pixels in memory, so no image file is needed, and each call makes a
// new one.
NiSourceTexturePtr ScreenTestTexture()
{
    NiPixelDataPtr spPixels = new NiPixelData(4, 4, NiPixelLayout::A8R8G8B8);
    return NiSourceTexture::CreateFromPixelData(spPixels);
}

TEST(NiScreenTextureTest, ConstructsAReplacingClampedTexturingProperty)
{
    NiSourceTexturePtr spTexture = ScreenTestTexture();
    NiScreenTexturePtr spScreen = new NiScreenTexture(spTexture);
    NiTexturingProperty* pkProperty = spScreen->GetTexturingProperty();
    ASSERT_NE(pkProperty, nullptr);
    EXPECT_EQ(pkProperty->GetApplyMode(), NiTexturingProperty::APPLY_REPLACE);
    // The replace mode is stored as zero in the flag bits under this mask, so the getter and the
    // raw bits must agree.
    EXPECT_EQ(pkProperty->GetFlags() & NiTexturingProperty::APPLY_MODE_MASK, 0);
    ASSERT_NE(pkProperty->GetBaseMap(), nullptr);
    EXPECT_EQ(pkProperty->GetBaseMap()->GetClampMode(), NiTexturingProperty::CLAMP_S_CLAMP_T);
    EXPECT_EQ(spScreen->GetTexture(), spTexture.Get());
    EXPECT_EQ(spScreen->GetNumScreenRects(), 0u);
    EXPECT_EQ(spScreen->GetRendererData(), nullptr);
}

TEST(NiScreenTextureTest, RectanglesGrowByDoublingAndClearKeepsTheStorage)
{
    NiScreenTexturePtr spScreen = new NiScreenTexture(ScreenTestTexture());
    // Capacity after each add: the storage doubles only when full, so the fourth rectangle still
    // fits in 4 and the fifth raises it to 8.
    const unsigned int auiCapacities[] = {1, 2, 4, 4, 8};
    for (unsigned int i = 0; i < 5; ++i) {
        // Cleared on every pass, so the flags checked below come from this one AddRect. Even the
        // fourth, which needs no new storage, raises all of them.
        spScreen->ClearRefreshFlags();
        int iIndex =
            spScreen->AddRect(static_cast<int16_t>(-10 * int(i)), 5, 16, 8, 2, 3, 1.0f, 0.5f, 0.25f, float(i) / 4.0f);
        EXPECT_EQ(iIndex, int(i));
        EXPECT_EQ(spScreen->GetRectCapacity(), auiCapacities[i]) << i;
        EXPECT_EQ(spScreen->GetRefreshFlags(), NiScreenTexture::EVERYTHING_MASK);
    }
    // Rectangle 3 was added with top -10 * 3 = -30 and alpha 3 / 4 = 0.75. The arguments put top
    // before left, both on the screen and in the texture.
    const NiScreenTexture::ScreenRect* pkRect = spScreen->GetScreenRect(3);
    ASSERT_NE(pkRect, nullptr);
    EXPECT_EQ(pkRect->m_sPixTop, -30);
    EXPECT_EQ(pkRect->m_sPixLeft, 5);
    EXPECT_EQ(pkRect->m_usPixWidth, 16);
    EXPECT_EQ(pkRect->m_usPixHeight, 8);
    EXPECT_EQ(pkRect->m_usTexTop, 2);
    EXPECT_EQ(pkRect->m_usTexLeft, 3);
    EXPECT_EQ(pkRect->m_kColor, NiColorA(1.0f, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(spScreen->GetScreenRect(5), nullptr);

    EXPECT_TRUE(spScreen->RemoveRect(0));
    // Four rectangles remain, at 0 to 3, so index 4 is now out of range.
    EXPECT_FALSE(spScreen->RemoveRect(4));
    // The former rectangle 3 has moved down to 2. An index is a position, not a lasting handle,
    // and goes stale when an earlier rectangle is removed.
    EXPECT_EQ(spScreen->GetScreenRect(2)->m_sPixTop, -30);

    spScreen->ClearRefreshFlags();
    spScreen->ClearRects();
    EXPECT_EQ(spScreen->GetNumScreenRects(), 0u);
    EXPECT_EQ(spScreen->GetRectCapacity(), 8u);
    // Clearing the list raises only the count flag, unlike AddRect, which raises every flag.
    EXPECT_EQ(spScreen->GetRefreshFlags(), NiScreenTexture::RECTANGLE_COUNT_MASK);
    EXPECT_EQ(spScreen->AddRect(0, 0, 1, 1, 0, 0, NiColorA::WHITE), 0);
}

TEST(NiScreenTextureTest, RoundTripsAndCopies)
{
    // A texture known by its file name (no renderer: nothing is read).
    NiScreenTexturePtr spScreen = new NiScreenTexture(NiSourceTexture::CreateFromFile("Font0.tga"));
    ASSERT_NE(spScreen->GetTexture(), nullptr);
    // A negative position checks that the sign survives saving and loading.
    spScreen->AddRect(10, -20, 30, 40, 5, 6, NiColorA(0.1f, 0.2f, 0.3f, 0.4f));
    spScreen->AddRect(-1, 2, 3, 4, 0, 0, NiColorA::WHITE);

    NiObjectPtr spLoaded = GeometryRoundTrip(spScreen);
    ASSERT_NE(spLoaded, nullptr);
    EXPECT_TRUE(spLoaded->IsEqual(spScreen));
    NiScreenTexture* pkLoaded = NiDynamicCast<NiScreenTexture>(spLoaded.Get());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetNumScreenRects(), 2u);
    EXPECT_NE(pkLoaded->GetTexturingProperty(), spScreen->GetTexturingProperty());
    // A loaded object starts with every flag raised, whatever was cleared before.
    EXPECT_EQ(pkLoaded->GetRefreshFlags(), NiScreenTexture::EVERYTHING_MASK);
    // The pointer leads into the stored rectangle, so this edits it in place; one differing field
    // is enough to make the objects unequal.
    pkLoaded->GetScreenRect(1)->m_usTexLeft = 9;
    EXPECT_FALSE(pkLoaded->IsEqual(spScreen));

    NiObjectPtr spCopy = spScreen->Copy();
    NiScreenTexture* pkCopy = static_cast<NiScreenTexture*>(spCopy.Get());
    EXPECT_TRUE(pkCopy->IsEqual(spScreen));
    // The copy has its own texturing property but shares the texture.
    EXPECT_NE(pkCopy->GetTexturingProperty(), spScreen->GetTexturingProperty());
    EXPECT_EQ(pkCopy->GetTexture(), spScreen->GetTexture());
}

TEST(NiScreenTextureTest, DrawsThroughTheRendererAndIsPurged)
{
    // The frame is declared first so that its renderer outlives the screen texture, whose
    // destruction calls it.
    GeometryTestFrame kFrame;
    // Held here, so that only the screen texture goes at the end of the block.
    NiSourceTexturePtr spTexture = ScreenTestTexture();
    // Kept only to compare addresses; once the block ends the object is gone and this must not be
    // dereferenced.
    NiScreenTexture* pkRaw = nullptr;
    {
        NiScreenTexturePtr spScreen = new NiScreenTexture(spTexture);
        pkRaw = spScreen;
        spScreen->AddRect(0, 0, 4, 4, 0, 0, NiColorA::WHITE);
        kFrame.m_kRenderer.RenderScreenTexture(spScreen);
        // Before the frame is entered the draw request is dropped and never recorded.
        EXPECT_EQ(kFrame.Count("RenderScreenTexture"), 0u);
        kFrame.Enter();
        kFrame.m_kRenderer.RenderScreenTexture(spScreen);
        EXPECT_EQ(kFrame.Count("RenderScreenTexture"), 1u);
        // Emptied here so that the list after the block holds only what destruction causes.
        kFrame.m_kRenderer.m_kCalls.clear();
    }
    EXPECT_EQ(kFrame.m_kRenderer.m_kCalls, std::vector<std::string>{"PurgeScreenTextureRendererData"});
    EXPECT_EQ(kFrame.m_kRenderer.m_pvLastPurged, pkRaw);
}

} // namespace niscreentexture_test
