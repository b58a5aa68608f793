/*
 * Exercises the single program-wide cursor: its creation from an image file, the choice of image
 * cell, movement within a rectangle and drawing by show count. The fixture writes TGA images into
 * a scratch folder and supplies a test renderer, and the tests pass both to Create. Because Create
 * answers an existing cursor unchanged, a cursor has to be released before another set of
 * arguments can take effect.
 */
#include "engine/scene/NiSystemCursor.h"

#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "tests/engine/system/NiTestRenderer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nisystemcursor_test {

using talveri::test::NiTestRenderer;
using talveri::test::ScratchFolder;

// An uncompressed 32-bit TGA of the size, top-left origin, every pixel opaque white.
std::string CursorTga(unsigned int uiWidth, unsigned int uiHeight)
{
    // The 18 bytes are the TGA header. Fields not set below stay zero, which means no image ID and
    // no colour map, so the pixels follow directly.
    std::string kBytes(18, '\0');
    kBytes[2] = 2;
    // Sizes are stored low byte first: a width of 128 gives the bytes 128 and 0, and 640 would
    // give 0x80 and 0x02.
    kBytes[12] = static_cast<char>(uiWidth & 0xFF);
    kBytes[13] = static_cast<char>(uiWidth >> 8);
    kBytes[14] = static_cast<char>(uiHeight & 0xFF);
    kBytes[15] = static_cast<char>(uiHeight >> 8);
    kBytes[16] = 32;
    // Bit 5 puts the origin at the top left, and the low four bits announce 8 alpha bits per
    // pixel.
    kBytes[17] = 0x28;
    // The cast comes first so that the whole product, at four bytes per pixel, is computed in
    // size_t.
    kBytes.append(static_cast<size_t>(uiWidth) * uiHeight * 4, '\xFF');
    return kBytes;
}

class NiSystemCursorTest : public testing::Test
{
protected:
    // Runs even when a fatal assertion ends a test early. Without it the next test's Create would
    // answer this test's cursor. The fixture's renderer and folder still exist at this point, as
    // members are destroyed later.
    void TearDown() override { NiSystemCursor::Release(); }

    // Writes an image of the size and returns its path. The size is part of the name, so images of
    // different sizes sit side by side, while a repeated size rewrites the same file.
    std::string Image(unsigned int uiWidth, unsigned int uiHeight)
    {
        std::string kName = "cursors" + std::to_string(uiWidth) + "x" + std::to_string(uiHeight) + ".tga";
        kFolder.Write(kName, CursorTga(uiWidth, uiHeight));
        return kFolder / kName;
    }

    NiTestRenderer kRenderer;
    ScratchFolder kFolder;
};

TEST_F(NiSystemCursorTest, OneCursorForTheProgramUntilReleased)
{
    // A failed Create must leave no cursor behind, or the successful call further down would not
    // make one from its own file.
    EXPECT_EQ(NiSystemCursor::Create(&kRenderer, 0, 640, 0, 480, 4, 13, (kFolder / "missing.tga").c_str()), nullptr);
    // Without a file name the default image is read; the test has none.
    EXPECT_EQ(NiSystemCursor::Create(&kRenderer, 0, 640, 0, 480, 4, 13), nullptr);

    std::string kFile = Image(128, 64);
    NiSystemCursorPtr spFirst = NiSystemCursor::Create(&kRenderer, 0, 640, 0, 480, 4, 13, kFile.c_str());
    ASSERT_NE(spFirst, nullptr);
    EXPECT_EQ(NiSystemCursor::GetCursor(), spFirst.Get());
    // A later call answers the same cursor and changes nothing, even for a missing file.
    EXPECT_EQ(NiSystemCursor::Create(&kRenderer, 10, 20, 10, 20, 1, 2, "missing.tga"), spFirst.Get());
    int aiRect[4];
    spFirst->GetRect(aiRect[0], aiRect[1], aiRect[2], aiRect[3]);
    EXPECT_EQ(std::vector<int>(aiRect, aiRect + 4), (std::vector<int>{0, 640, 0, 480}));
    EXPECT_EQ(spFirst->GetKind(), 4);

    // Release drops the program's reference only; a new Create makes a new cursor.
    const unsigned int uiRefs = spFirst->GetRefCount();
    NiSystemCursor::Release();
    EXPECT_EQ(NiSystemCursor::GetCursor(), nullptr);
    EXPECT_EQ(spFirst->GetRefCount(), uiRefs - 1);
    NiSystemCursorPtr spSecond = NiSystemCursor::Create(&kRenderer, 0, 640, 0, 480, 4, 13, kFile.c_str());
    ASSERT_NE(spSecond, nullptr);
    // spFirst still holds the old cursor, so its memory cannot be reused and different addresses
    // do prove different objects.
    EXPECT_NE(spSecond.Get(), spFirst.Get());
}

TEST_F(NiSystemCursorTest, TheKindPicksA32PixelCellOfTheImage)
{
    struct Case
    {
        unsigned int m_uiWidth, m_uiHeight;
        int m_iKind, m_iCount;
        uint16_t m_usTexLeft, m_usTexTop, m_usWidth, m_usHeight;
    };
    // Cells are numbered along the rows. A 128 pixel wide image has 128 / 32 = 4 columns, so kind
    // 5 is column 1 of row 1, at (32, 32). Kind 8 would start at row 2, top 64, which is already
    // the image's height, so the first cell is expected instead.
    const Case akCases[] = {
        {128, 64, 4, 13, 0, 32, 32, 32},  // second row, first column
        {128, 64, 5, 13, 32, 32, 32, 32}, // second row, second column
        {128, 64, 3, 13, 96, 0, 32, 32},  // last cell of the first row
        {128, 64, 8, 13, 0, 0, 32, 32},   // a third row the image does not hold
        {128, 64, 4, 4, 0, 0, 32, 32},    // kind at the count
        {128, 64, -1, 13, 0, 0, 32, 32},  // negative kind
        {16, 8, 4, 13, 0, 0, 16, 8},      // an image smaller than a cell shows what it has
    };
    for (const Case& kCase : akCases) {
        std::string kFile = Image(kCase.m_uiWidth, kCase.m_uiHeight);
        // A raw pointer is enough here: the program's own reference keeps the cursor alive until
        // Release at the end of the pass, and it must not be used after that.
        NiSystemCursor* pkCursor =
            NiSystemCursor::Create(&kRenderer, 0, 640, 0, 480, kCase.m_iKind, kCase.m_iCount, kFile.c_str());
        ASSERT_NE(pkCursor, nullptr);
        const NiScreenTexture::ScreenRect* pkRect = pkCursor->GetScreenTexture()->GetScreenRect(0);
        ASSERT_NE(pkRect, nullptr);
        EXPECT_EQ(pkRect->m_usTexLeft, kCase.m_usTexLeft) << kCase.m_iKind;
        EXPECT_EQ(pkRect->m_usTexTop, kCase.m_usTexTop) << kCase.m_iKind;
        EXPECT_EQ(pkRect->m_usPixWidth, kCase.m_usWidth) << kCase.m_iKind;
        EXPECT_EQ(pkRect->m_usPixHeight, kCase.m_usHeight) << kCase.m_iKind;
        EXPECT_EQ(pkCursor->GetScreenTexture()->GetNumScreenRects(), 1u);
        // Needed in each pass, as the next Create would otherwise return this cursor with its old
        // kind and image.
        NiSystemCursor::Release();
    }
}

TEST_F(NiSystemCursorTest, PositionsAreTakenPerAxisInsideTheRectangle)
{
    std::string kFile = Image(128, 64);
    NiSystemCursor* pkCursor = NiSystemCursor::Create(&kRenderer, 0, 1024, 0, 768, 4, 13, kFile.c_str());
    ASSERT_NE(pkCursor, nullptr);
    EXPECT_EQ(pkCursor->GetX(), 0);
    EXPECT_EQ(pkCursor->GetY(), 0);
    struct Move
    {
        int m_iX, m_iY;
        bool m_bMoved;
        int m_iExpectX, m_iExpectY;
    };
    // The rows form a sequence, each starting where the one before ended. That is why the repeated
    // (100, 200) reports no move, and why y is still 300 in the last row, where only x = 0 is
    // taken. The right and bottom edges are exclusive: 1023 and 767 are accepted, 1024 and 768 are
    // not.
    const Move akMoves[] = {
        {100, 200, true, 100, 200}, {100, 200, false, 100, 200}, {1023, 767, true, 1023, 767},
        {1024, 300, true, 1023, 300}, // x at the right edge is not taken, y is
        {-1, 768, false, 1023, 300},  {0, -5, true, 0, 300},
    };
    NiScreenTexture* pkScreen = pkCursor->GetScreenTexture();
    for (const Move& kMove : akMoves) {
        // Cleared before the move so that the flags read below can only come from this
        // SetPosition.
        pkScreen->ClearRefreshFlags();
        EXPECT_EQ(pkCursor->SetPosition(0, kMove.m_iX, kMove.m_iY), kMove.m_bMoved) << kMove.m_iX << "," << kMove.m_iY;
        // No row expects -7, so a coordinate that GetPosition failed to write would show up.
        int iX = -7, iY = -7;
        pkCursor->GetPosition(iX, iY);
        EXPECT_EQ(iX, kMove.m_iExpectX);
        EXPECT_EQ(iY, kMove.m_iExpectY);
        const NiScreenTexture::ScreenRect* pkRect = pkScreen->GetScreenRect(0);
        EXPECT_EQ(pkRect->m_sPixLeft, kMove.m_iExpectX);
        EXPECT_EQ(pkRect->m_sPixTop, kMove.m_iExpectY);
        EXPECT_EQ(pkScreen->GetRefreshFlags() != 0, kMove.m_bMoved);
    }

    // A smaller rectangle keeps the position until a move inside it.
    pkCursor->SetRect(0, 640, 0, 480);
    EXPECT_EQ(pkCursor->GetY(), 300);
    // Both axes lie outside the new rectangle, so neither is taken and the call reports no move.
    // The next line uses the last position inside it.
    EXPECT_FALSE(pkCursor->SetPosition(0, 700, 500));
    EXPECT_TRUE(pkCursor->SetPosition(0, 639, 479));
}

TEST_F(NiSystemCursorTest, DrawsThroughTheRendererOnlyWhileTheShowCountIsPositive)
{
    std::string kFile = Image(128, 64);
    NiSystemCursor* pkCursor = NiSystemCursor::Create(&kRenderer, 0, 1024, 0, 768, 4, 13, kFile.c_str());
    ASSERT_NE(pkCursor, nullptr);
    // Drawing happens inside a frame on a render target.
    NiRenderTargetGroupPtr spGroup = NiRenderTargetGroup::Create(
        Ni2DBuffer::Create(1024, 768, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &kRenderer, false);
    ASSERT_TRUE(kRenderer.BeginFrame());
    ASSERT_TRUE(kRenderer.BeginUsingRenderTargetGroup(spGroup, 0));
    // Empties the renderer's call log, draws once and checks that the returned value agrees with
    // the log: exactly one RenderScreenTexture call for true, none for false.
    auto Draws = [&]() {
        kRenderer.m_kCalls.clear();
        bool bDrawn = pkCursor->Draw();
        EXPECT_EQ(std::count(kRenderer.m_kCalls.begin(), kRenderer.m_kCalls.end(), "RenderScreenTexture"),
                  bDrawn ? 1 : 0);
        return bDrawn;
    };
    EXPECT_FALSE(Draws()); // made hidden
    pkCursor->Show(true);
    EXPECT_TRUE(Draws());
    // Show counts instead of switching. From 1, two hides lead to -1, so the next Show(true) only
    // reaches 0 and the cursor stays hidden. It takes one more to get back to 1 and draw.
    pkCursor->Show(false);
    pkCursor->Show(false);
    EXPECT_FALSE(Draws());
    pkCursor->Show(true);
    EXPECT_EQ(pkCursor->GetShowCount(), 0);
    EXPECT_FALSE(Draws());
    pkCursor->Show(true);
    EXPECT_TRUE(Draws());
    kRenderer.EndUsingRenderTargetGroup();
    kRenderer.EndFrame();
}

} // namespace nisystemcursor_test
