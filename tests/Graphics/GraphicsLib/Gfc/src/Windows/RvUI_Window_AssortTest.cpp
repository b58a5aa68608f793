// The cash-point box window (317): its states and what each shows, the cash points and the price captions, the
// opening played over frames (glide, zoom, cross-fade), a long frame passing phases at once and a click skipping
// to the end.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Assort.h"

#include <gfc/GProperty.h>

namespace window_test {
namespace {

uint32_t AssortBitmapColor(const GCtrl* pkControl)
{
    const GPropertyValue* pkValue =
        const_cast<GCtrl*>(pkControl)->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
}

void PrepareAssort(WindowTest& kTest)
{
    kTest.GfcTexts({{48000, "%d CPで箱を開ける"},
                    {48001, "やめる"},
                    {48002, "選び直す"},
                    {48003, "もう一度 %d CP"},
                    {48004, "店を出る"}});
    kTest.Image(RvUI_Window_Assort::IMAGE_PANEL, 356, 34, 0xFF203A50u);
    kTest.Image(RvUI_Window_Assort::IMAGE_BOX, 156, 156, 0xFF6A4A2Au);
    kTest.BitmapFontImages();
}

void FillAssort(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_Assort>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetCashPoints(1234567);
    pkWindow->SetPrice(300);
    pkWindow->SetState(RvUI_Window_Assort::STATE_CHOOSE);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Assort, &PrepareAssort, &FillAssort);

class AssortWindow : public WindowTest
{
protected:
    RvUI_Window_Assort* OpenAssort()
    {
        PrepareAssort(*this);
        RegisterListedWindow("RvUI_Window_Assort");
        auto* pkWindow = KvUI_Cast<RvUI_Window_Assort>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Assort::WINDOW_ID)));
        Frame();
        return pkWindow;
    }

    // The panels shown, as a string of 0 and 1.
    static std::string Panels(const RvUI_Window_Assort* pkWindow)
    {
        std::string kShown;
        for (int i = 0; i < 5; ++i)
            kShown += pkWindow->GetPanel(i)->IsVisible() ? '1' : '0';
        return kShown;
    }

    // Box 3 picked with picture 5, as the task does it.
    void PickBox(RvUI_Window_Assort* pkWindow, int iBox)
    {
        pkWindow->SetState(RvUI_Window_Assort::STATE_CHOOSE);
        pkWindow->SetState(RvUI_Window_Assort::STATE_WAITING);
        pkWindow->SetSelection(iBox, 0);
        pkWindow->SetSelection(iBox, 5);
        pkWindow->SetState(RvUI_Window_Assort::STATE_TRAVEL);
    }
};

TEST_F(AssortWindow, EachStateShowsItsPanelsAndTheBoxesReactOnlyWhileChoosing)
{
    RvUI_Window_Assort* pkWindow = OpenAssort();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetState(), 0);
    EXPECT_EQ(Panels(pkWindow), "11000");
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(pkWindow->GetBoxButton(i)->IsEnabledButton()) << i;
    // Top row kind A, bottom row kind B after the first restore.
    EXPECT_EQ(pkWindow->GetBoxKind(0), 0);
    EXPECT_EQ(pkWindow->GetBoxKind(1), 0);
    EXPECT_EQ(pkWindow->GetBoxKind(2), 1);
    EXPECT_EQ(pkWindow->GetBoxKind(3), 1);
    const std::string kPath = GString(pkWindow->GetPath(1, 7).c_str()).ToUtf8();
    EXPECT_TRUE(kPath.ends_with("Interface/tga/box_b_close07.tga")) << kPath;

    pkWindow->SetCashPoints(1234567);
    EXPECT_EQ(GString(pkWindow->GetCashPointText()->GetText().c_str()).ToUtf8(), "CP 1,234,567");
    pkWindow->SetPrice(300);
    EXPECT_EQ(GString(pkWindow->GetMenuButton(0)->GetCaption()->GetText()).ToUtf8(), "300 CPで箱を開ける");
    EXPECT_EQ(GString(pkWindow->GetMenuButton(3)->GetCaption()->GetText()).ToUtf8(), "もう一度 300 CP");
    EXPECT_EQ(GString(pkWindow->GetMenuButton(1)->GetCaption()->GetText()).ToUtf8(), "やめる");

    pkWindow->SetState(RvUI_Window_Assort::STATE_CHOOSE);
    EXPECT_EQ(Panels(pkWindow), "00100");
    EXPECT_TRUE(pkWindow->GetBoxButton(2)->IsEnabledButton());
    TakeEvents();
    ASSERT_TRUE(Click("Assort/Box2"));
    Settle();
    const std::vector<UiEventRecord> kEvents = TakeEvents();
    ASSERT_FALSE(kEvents.empty());
    // Box 2: the values (2, 0), which the task reads as 0 x 10 + 2.
    EXPECT_EQ(kEvents.back().kGCD.m_iMainIndex, 2);
    EXPECT_EQ(kEvents.back().kGCD.m_iSubId, 0);

    pkWindow->SetState(RvUI_Window_Assort::STATE_WAITING);
    EXPECT_EQ(Panels(pkWindow), "00000");
    EXPECT_EQ(pkWindow->GetBoxButton(2)->GetFlagWord1() & 0x7000u, 0x3000u);
    pkWindow->SetSelection(2, 4);
    EXPECT_EQ(pkWindow->GetSelectedBox(), 1) << "the kind of box 2, not its index";
    pkWindow->SetSelection(4, 0);
    pkWindow->SetSelection(1, 8);
    EXPECT_EQ(pkWindow->GetSelectedBox(), 1) << "a box or picture outside changes nothing";
}

TEST_F(AssortWindow, TheOpeningGlidesGrowsAndFadesThenAClickOrALongFrameEndsIt)
{
    RvUI_Window_Assort* pkWindow = OpenAssort();
    ASSERT_NE(pkWindow, nullptr);
    PickBox(pkWindow, 3);
    Frame(0.5);
    // Half way along the glide the others are half faded (255 - 510 x 0.5 = 0).
    EXPECT_EQ(pkWindow->GetState(), RvUI_Window_Assort::STATE_TRAVEL);
    const int iHalfX = static_cast<int>(EvaluateCubicBezier(0.5f, 260, 204, 184, 174));
    const int iHalfY = static_cast<int>(EvaluateCubicBezier(0.5f, 199, 148, 128, 118));
    EXPECT_EQ(pkWindow->GetBoxButton(3)->GetRect().left, iHalfX);
    EXPECT_EQ(pkWindow->GetBoxButton(3)->GetRect().top, iHalfY);
    EXPECT_EQ(AssortBitmapColor(pkWindow->GetBoxButton(0)) >> 24, 0u);
    EXPECT_EQ(AssortBitmapColor(pkWindow->GetBoxButton(3)) >> 24, 255u);
    // The glide ends within the next frame and the zoom runs on with the rest of it (0.5 x 1.25).
    Frame(0.5);
    EXPECT_EQ(pkWindow->GetState(), RvUI_Window_Assort::STATE_ZOOM);
    const int iSize = static_cast<int>(156 * EvaluateCubicBezier(0.625f, 1.0f, 1.5f, 1.8f, 2.0f));
    EXPECT_EQ(pkWindow->GetBoxButton(3)->GetRect(),
              GRectFromSize((347 - iSize) / 2 + 79, (325 - iSize) / 2 + 34, iSize, iSize));
    Frame(0.8);
    // Zoomed to double size around the centre of the box area, the cross-fade next.
    EXPECT_EQ(pkWindow->GetState(), RvUI_Window_Assort::STATE_FADE);
    EXPECT_EQ(pkWindow->GetBoxButton(3)->GetWidth(), 312);
    EXPECT_EQ(pkWindow->GetBoxButton(3)->GetRect().left, (347 - 312) / 2 + 79);
    EXPECT_EQ(pkWindow->GetBoxButton(3)->GetRect().top, (325 - 312) / 2 + 34);
    EXPECT_EQ(pkWindow->GetClosedPicture(3)->GetWidth(), 276);
    Frame(1.5);
    EXPECT_EQ(pkWindow->GetState(), RvUI_Window_Assort::STATE_FINISHED);
    EXPECT_EQ(AssortBitmapColor(pkWindow->GetOpeningPicture(3)) >> 24, 255u);
    EXPECT_EQ(AssortBitmapColor(pkWindow->GetClosedPicture(3)) >> 24, 0u);
    EXPECT_EQ(Panels(pkWindow), "00011");

    // Choosing again restores the grid, the kinds and the closed pictures.
    pkWindow->SetState(RvUI_Window_Assort::STATE_CHOOSE);
    EXPECT_EQ(pkWindow->GetBoxButton(3)->GetRect().left, 260);
    EXPECT_EQ(pkWindow->GetBoxButton(3)->GetWidth(), 156);
    EXPECT_EQ(AssortBitmapColor(pkWindow->GetBoxButton(0)) >> 24, 255u);
    EXPECT_EQ(AssortBitmapColor(pkWindow->GetOpeningPicture(3)) >> 24, 0u);

    // One long frame passes from the glide through the zoom in the same call.
    PickBox(pkWindow, 0);
    Frame(1.2);
    EXPECT_EQ(pkWindow->GetState(), RvUI_Window_Assort::STATE_FADE);
    EXPECT_EQ(pkWindow->GetBoxButton(0)->GetWidth(), 312);

    // A click during the opening shows its end at once.
    PickBox(pkWindow, 1);
    Frame(0.1);
    GMessage kClick;
    kClick.id = GFC_Input_Mouse_Message_OnUp;
    pkWindow->HandleMessage(kClick);
    EXPECT_EQ(pkWindow->GetState(), RvUI_Window_Assort::STATE_FINISHED);
    EXPECT_EQ(pkWindow->GetBoxButton(1)->GetRect(), GRectFromSize(96, 40, 312, 312));
    EXPECT_EQ(pkWindow->GetClosedPicture(1)->GetRect(), GRectFromSize(18, 18, 276, 276));
    EXPECT_EQ(pkWindow->GetOpeningPicture(1)->GetRect(), GRectFromSize(0, 0, 276, 276));
    EXPECT_EQ(AssortBitmapColor(pkWindow->GetBoxButton(2)) >> 24, 0u);
    // ... and the same click in another state does nothing special.
    pkWindow->SetState(RvUI_Window_Assort::STATE_IDLE);
    pkWindow->HandleMessage(kClick);
    EXPECT_EQ(pkWindow->GetState(), RvUI_Window_Assort::STATE_IDLE);

    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    pkWindow->SetLayout(1);
    EXPECT_EQ(pkWindow->GetRect().left, iScreenWidth - 517);
    pkWindow->SetLayout(40);
    EXPECT_EQ(pkWindow->GetRect().left, 40);
    EXPECT_EQ(pkWindow->GetRect().top, (iScreenHeight - 427) / 2);
}

} // namespace
} // namespace window_test
