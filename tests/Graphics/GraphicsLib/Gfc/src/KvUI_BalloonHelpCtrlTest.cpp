// The balloon-help window sized to its wrapped text and shown for the control under the pointer, and the
// layered image button whose layers follow the pointer.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BalloonHelpCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageButtonCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <string>

namespace ui_test {
namespace {

// Each test starts the whole UI, registers controls at known screen places and moves the host's
// pointer over them. What the pointer does is then read back from shared state: the one balloon
// window, the popup owner and the controls' mouse state. The balloon window belongs to the UI
// manager, so the tests fetch it rather than create it, and one window serves every control with a
// help text. The image button tests follow the same path, but read the origin and colour that the
// current mouse state put on each layer.
class KvUI_BalloonHelpCtrlTest : public UiTest
{
protected:
    // The base fixture is set up before the UI starts on top of it. The balloon window the tests
    // fetch exists only because of this start.
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
    }
};

TEST_F(KvUI_BalloonHelpCtrlTest, AHundredCharactersWrapIntoThreeLines)
{
    KvUI_BalloonHelpCtrl* pkBalloon = KvUI_Cast<KvUI_BalloonHelpCtrl>(KvUI_GFCManager::GetBalloonWindow());
    ASSERT_NE(pkBalloon, nullptr);
    pkBalloon->SetText(GString(std::u16string(100, u'a').c_str()));
    ASSERT_NE(pkBalloon->GetTextCtrl(), nullptr);
    // The length is passed along so that the comparison covers the whole text, line breaks
    // included.
    const std::u16string kWrapped(pkBalloon->GetText().GetBuffer(), pkBalloon->GetText().GetLength());
    const std::u16string kLine(40, u'a');
    // At 40 characters a line, 100 characters give 40, 40 and 20. Either form of line break is
    // accepted, as only the places of the breaks matter here.
    EXPECT_TRUE(kWrapped == kLine + u"\n" + kLine + u"\n" + std::u16string(20, u'a') ||
                kWrapped == kLine + u"\r\n" + kLine + u"\r\n" + std::u16string(20, u'a'));
    EXPECT_EQ(pkBalloon->GetTextCtrl()->GetLineCount(), 3);
    GSize kSize;
    pkBalloon->CalcPreferredSize(kSize, 1);
    EXPECT_GT(kSize.width, 12);  // the view margins and the widest line
    EXPECT_GT(kSize.height, 12); // the margins and three lines
    // The test places nothing itself, so SetText must already have given the window its preferred
    // size.
    EXPECT_EQ(pkBalloon->GetWidth(), kSize.width);
    EXPECT_EQ(pkBalloon->GetHeight(), kSize.height);
    // one line is lower than three
    pkBalloon->SetText(GString(u"short"));
    GSize kShort;
    pkBalloon->CalcPreferredSize(kShort, 1);
    EXPECT_LT(kShort.height, kSize.height);
    EXPECT_LT(kShort.width, kSize.width);
}

TEST_F(KvUI_BalloonHelpCtrlTest, HoveringAControlWithAHelpTextOpensTheBalloonBesideThePointer)
{
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(2, false, -1);
    pkIcon->SetPlacement(0, 100, 100, 12, 12);
    KvUI_GFCManager::RegisterControl(pkIcon, 3);
    // The test gives up its own reference once the control is registered. It goes on using the
    // pointer, which holds only as long as the registration keeps the icon alive.
    pkIcon->Release();
    GFormattedString* pkHelp = GFormattedString::Create(u"help text");
    pkIcon->SetBalloonHelp(pkHelp);
    pkHelp->Release();
    KvUI_BalloonHelpCtrl* pkBalloon = KvUI_Cast<KvUI_BalloonHelpCtrl>(KvUI_GFCManager::GetBalloonWindow());
    ASSERT_NE(pkBalloon, nullptr);
    EXPECT_TRUE(pkBalloon->IsClosed());
    // The icon covers 100 to 111 on both axes, so this point lies inside it and (300, 300) lies
    // outside.
    host->Move(105, 105);
    EXPECT_EQ(pkIcon->GetMouseState(), 1);
    EXPECT_FALSE(pkBalloon->IsClosed());
    EXPECT_EQ(KvUI_GFCManager::GetPopupOwner(), pkIcon);
    EXPECT_EQ(std::u16string(pkBalloon->GetText().GetBuffer()), u"help text");
    // The balloon opens 20 to the right of and 20 below the pointer: 105 + 20 = 125 on both axes.
    EXPECT_EQ(pkBalloon->GetRect().left, 125);
    EXPECT_EQ(pkBalloon->GetRect().top, 125);
    host->Move(300, 300);
    EXPECT_TRUE(pkBalloon->IsClosed());
    EXPECT_EQ(KvUI_GFCManager::GetPopupOwner(), nullptr);
    // an empty text is never kept, so nothing opens
    GFormattedString* pkEmpty = GFormattedString::Create(u"");
    // The pointer is outside by now, so the next move is a fresh hover. The empty text must also
    // drop the earlier "help text", or that one would open again.
    pkIcon->SetBalloonHelp(pkEmpty);
    pkEmpty->Release();
    host->Move(105, 105);
    EXPECT_TRUE(pkBalloon->IsClosed());
}

TEST_F(KvUI_BalloonHelpCtrlTest, ReleasingTheBalloonClosesOnlyTheOneShownForTheControlAndTheNextHoverShowsItAgain)
{
    KvUI_IconCtrl* apkIcons[2] = {};
    for (int i = 0; i < 2; ++i) {
        apkIcons[i] = new KvUI_IconCtrl(2, false, -1);
        // The icons start at x 100 and 150 and are 12 wide, so (105, 105) hits the first one
        // alone.
        apkIcons[i]->SetPlacement(0, 100 + 50 * i, 100, 12, 12);
        KvUI_GFCManager::RegisterControl(apkIcons[i], 3);
        apkIcons[i]->Release();
        GFormattedString* pkHelp = GFormattedString::Create(i == 0 ? u"first" : u"second");
        apkIcons[i]->SetBalloonHelp(pkHelp);
        pkHelp->Release();
    }
    KvUI_WindowCtrl* pkBalloon = KvUI_GFCManager::GetBalloonWindow();
    ASSERT_NE(pkBalloon, nullptr);
    EXPECT_FALSE(apkIcons[0]->ReleaseBalloon()); // nothing shown yet (the part has no owner either)
    host->Move(105, 105);
    ASSERT_FALSE(pkBalloon->IsClosed());
    EXPECT_FALSE(apkIcons[1]->ReleaseBalloon()); // another control's balloon stays
    EXPECT_FALSE(pkBalloon->IsClosed());
    // True is returned only when the call really closed a balloon, which is why the same call
    // fails three lines further on.
    EXPECT_TRUE(apkIcons[0]->ReleaseBalloon());
    EXPECT_TRUE(pkBalloon->IsClosed());
    EXPECT_EQ(KvUI_GFCManager::GetPopupOwner(), nullptr);
    EXPECT_FALSE(apkIcons[0]->ReleaseBalloon());
    EXPECT_NE(apkIcons[0]->GetBalloonHelp(), nullptr); // the text stays for the next hover
    // The pointer still rests on the icon after the release. It has to leave first, so that coming
    // back counts as a new hover.
    host->Move(300, 300);
    host->Move(105, 105);
    EXPECT_FALSE(pkBalloon->IsClosed());
    EXPECT_EQ(KvUI_GFCManager::GetPopupOwner(), apkIcons[0]);
}

TEST_F(KvUI_BalloonHelpCtrlTest, TheImageButtonsLayersFollowThePointer)
{
    KvUI_ImageButtonCtrl* pkButton = new KvUI_ImageButtonCtrl(40, 20, 0, 0);
    pkButton->SetPlacement(0, 100, 100, 40, 20);
    KvUI_GFCManager::RegisterControl(pkButton, 3);
    pkButton->Release();
    EXPECT_EQ(pkButton->GetSoundType(), 3);
    EXPECT_EQ(pkButton->GetCheckMark(), nullptr);
    // The strip is 60 high and the layer 20, so the origin decides which part of the picture
    // shows.
    GBitmap* pkStrip = GBitmap::Create(40, 60);
    ASSERT_TRUE(pkButton->AddLayer(0, pkStrip, 0, 0, 40, 20));
    pkStrip->Release();
    // The arguments are layer, state and offset into the picture. The offset is kept negated, as
    // the shift of the picture against the layer: 17 down the strip reads back as -17.
    pkButton->SetLayerOrigin(0, 1, 0, 17);
    pkButton->SetLayerTint(0, 1, 0x80FF0000u);
    EXPECT_EQ(pkButton->GetLayerOrigin(0, 1), (GPoint{0, -17}));
    // a layer keeps the defaults of AddLayer until the state changes
    EXPECT_EQ(pkButton->GetLayer(0)->GetImageOrigin(), (GPoint{0, 0}));
    host->Move(110, 110);
    EXPECT_EQ(pkButton->GetMouseState(), 1);
    EXPECT_EQ(pkButton->GetLayer(0)->GetImageOrigin(), (GPoint{0, -17}));
    // The tint starts at 0, so a read that delivers nothing cannot pass for the expected colour.
    GColor uiTint = 0;
    pkButton->GetLayer(0)->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiTint);
    EXPECT_EQ(uiTint, 0x80FF0000u);
    host->Move(300, 300);
    EXPECT_EQ(pkButton->GetLayer(0)->GetImageOrigin(), (GPoint{0, 0}));
    // Layer 0 is the only one added, so index 2 is refused with false.
    EXPECT_FALSE(pkButton->ApplyLayerTint(2, 0u)); // no such layer
}

// The page buttons of a shortcut page: layer 0 without a picture coloured by state, layer 1 one cell of an
// arrow strip in every state.
TEST_F(KvUI_BalloonHelpCtrlTest, AnImageButtonsStateColoursFillAPictureLessLayerAndItsOriginPicksACell)
{
    KvUI_ImageButtonCtrl* pkButton = new KvUI_ImageButtonCtrl(23, 23, 0, 0);
    pkButton->SetPlacement(0, 100, 100, 23, 23);
    KvUI_GFCManager::RegisterControl(pkButton, 3);
    pkButton->Release();
    GBitmap* pkArrows = GBitmap::Create(36, 9);
    ASSERT_TRUE(pkButton->SetLayerImage(0, nullptr, 0, 0, 23, 23));
    ASSERT_TRUE(pkButton->SetLayerImage(1, pkArrows, 7, 7, 9, 9));
    pkArrows->Release();
    // Rectangles include their last pixel: 9 wide from 7 ends at 7 + 9 - 1 = 15. The 23 wide
    // button leaves 7 on either side.
    EXPECT_EQ(pkButton->GetLayer(1)->GetRect(), (GRect{7, 7, 15, 15}));
    // Indexed by mouse state. Only state 1 differs, so hovering must change the fill and leaving
    // must change it back.
    const uint32_t auiColors[3] = {0x33000000u, 0x33808080u, 0x33000000u};
    for (int iState = 0; iState < 3; ++iState) {
        pkButton->SetStateColor(0, iState, auiColors[iState]);
        // Cells are 9 wide, so 18 is the start of the third one. It reads back as -18 whatever the
        // state.
        pkButton->SetLayerImageOrigin(1, iState, 18, 0);
    }
    // The cases run in order on one button: onto it, then off it. The second therefore checks a
    // return to state 0, not the untouched start.
    struct Case
    {
        int iX, iY;
        int iState;
    } akCases[] = {{110, 110, 1}, {300, 300, 0}};
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iState);
        host->Move(kCase.iX, kCase.iY);
        ASSERT_EQ(pkButton->GetMouseState(), kCase.iState);
        GColor uiFill = 0;
        pkButton->GetLayer(0)->GetPropertyColor(GFC_Control_Image_Color_Inner, uiFill);
        EXPECT_EQ(uiFill, auiColors[kCase.iState]);
        EXPECT_EQ(pkButton->GetLayer(1)->GetImageOrigin(), (GPoint{-18, 0}));
    }
}

} // namespace
} // namespace ui_test
