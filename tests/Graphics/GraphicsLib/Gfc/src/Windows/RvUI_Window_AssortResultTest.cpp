// The box result window (318): the box opening a second after it opens, the items starting 200 ms apart and
// travelling to their places, the count texts, the end reached by itself or at once through ShowFinal.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/PlaceholderImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_AssortResult.h"

#include <gfc/GProperty.h>

#include <cstring>

namespace window_test {
namespace {

uint32_t ResultColor(const GCtrl* pkControl)
{
    const GPropertyValue* pkValue =
        const_cast<GCtrl*>(pkControl)->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0;
}

std::vector<RvAssortResultItem> ResultItems(int iCount)
{
    std::vector<RvAssortResultItem> kItems(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        std::snprintf(kItems[i].description, sizeof(kItems[i].description), "宝石 %d", i + 1);
        kItems[i].iconId = 1000 + i;
        kItems[i].count = i + 1;
    }
    return kItems;
}

void PrepareResult(WindowTest& kTest)
{
    kTest.Image(RvUI_Window_AssortResult::IMAGE_BOX, 312, 312, 0xFF6A4A2Au);
    kTest.BitmapFontImages();
    // The shop's pictures, which the window names by their files: the closed and open boxes and the bursts, as
    // the host's placeholders numbered by their frames.
    for (int iKind = 0; iKind < 2; ++iKind)
        for (int i = 0; i < 8; ++i)
            kTest.Data().Write(RvUI_Window_AssortResult::BoxPicturePath(iKind, i), PlaceholderTga(i, 276, 276));
    for (int i = 1; i <= 24; ++i)
        kTest.Data().Write(RvUI_Window_AssortResult::BurstPicturePath(i), PlaceholderTga(i, 75, 75));
}

void FillResult(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_AssortResult>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetBox(1, 5);
    pkWindow->SetItemList(ResultItems(5));
    pkWindow->ShowFinal();
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_AssortResult, &PrepareResult, &FillResult);

class AssortResultWindow : public WindowTest
{
protected:
    RvUI_Window_AssortResult* OpenResult(int iCount)
    {
        PrepareResult(*this);
        RegisterListedWindow("RvUI_Window_AssortResult");
        // The task gives the box and the items before it opens the window; the window is built on first open.
        const int32_t iHandle = Open(RvUI_Window_AssortResult::WINDOW_ID);
        auto* pkWindow = KvUI_Cast<RvUI_Window_AssortResult>(KvUI_GFCManager::GetCtrl(iHandle));
        if (pkWindow) {
            pkWindow->SetBox(0, iCount);
            pkWindow->SetItemList(ResultItems(iCount));
        }
        return pkWindow;
    }
    int32_t RunUntil(RvUI_Window_AssortResult* pkWindow, int32_t iState, double& dElapsed)
    {
        for (int i = 0; i < 1000 && pkWindow->GetState() != iState; ++i) {
            Frame(0.01);
            dElapsed += 0.01;
        }
        return pkWindow->GetState();
    }
};

TEST_F(AssortResultWindow, OneItemFadesInAtItsStartAndReachesTheCentre)
{
    RvUI_Window_AssortResult* pkWindow = OpenResult(1);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetBurst(0)->GetRect(), GRectFromSize(366, 278, 75, 75));
    EXPECT_EQ(GString(pkWindow->GetCountText(0)->GetText().c_str()).ToUtf8(), "") << "a count of 1 shows no count";
    double dElapsed = 0.0;
    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_AssortResult::STATE_OPENING, dElapsed), 1);
    EXPECT_NEAR(dElapsed, 1.0, 0.05);
    dElapsed = 0.0;
    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_AssortResult::STATE_ITEMS, dElapsed), 2);
    EXPECT_NEAR(dElapsed, 0.5, 0.05);
    EXPECT_EQ(ResultColor(pkWindow->GetBurst(0)) >> 24, 255u);
    EXPECT_EQ(ResultColor(pkWindow->GetOpenPicture()) >> 24, 255u);
    for (int i = 0; i < 120; ++i)
        Frame(0.01);
    // Started at 200 ms, a second of travel: centred on (400, 300) at double size.
    EXPECT_EQ(pkWindow->GetItemsStarted(), 1);
    EXPECT_EQ(pkWindow->GetBurst(0)->GetRect(), GRectFromSize(400 - 75, 300 - 75, 150, 150));
}

TEST_F(AssortResultWindow, SixItemsStartApartAndTheEndFollowsOrIsShownAtOnce)
{
    RvUI_Window_AssortResult* pkWindow = OpenResult(6);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(GString(pkWindow->GetCountText(4)->GetText().c_str()).ToUtf8(), "x 5");
    double dElapsed = 0.0;
    RunUntil(pkWindow, RvUI_Window_AssortResult::STATE_ITEMS, dElapsed);
    dElapsed = 0.0;
    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_AssortResult::STATE_FINISHED, dElapsed), 4);
    // The sixth start at 1.2 s, its fade over 1.5 s later, the end 0.5 s after that.
    EXPECT_NEAR(dElapsed, 3.2, 0.1);
    EXPECT_EQ(pkWindow->GetBurst(5)->GetFlagWord1() & 0x7000u, 0u);

    // Reopened, then skipped during the opening: every item at its end, the box open.
    ASSERT_TRUE(Close(RvUI_Window_AssortResult::WINDOW_ID));
    pkWindow = OpenResult(4);
    ASSERT_NE(pkWindow, nullptr);
    dElapsed = 0.0;
    RunUntil(pkWindow, RvUI_Window_AssortResult::STATE_OPENING, dElapsed);
    pkWindow->ShowFinal();
    EXPECT_EQ(pkWindow->GetState(), RvUI_Window_AssortResult::STATE_SETTLED);
    EXPECT_EQ(pkWindow->GetBurst(3)->GetRect(), GRectFromSize(532 - 75, 400 - 75, 150, 150));
    EXPECT_EQ(ResultColor(pkWindow->GetCountPicture()) >> 24, 0u);
    EXPECT_EQ(pkWindow->GetCountText(3)->GetColor(), 0xFFFFFF9Bu);
    dElapsed = 0.0;
    EXPECT_EQ(RunUntil(pkWindow, RvUI_Window_AssortResult::STATE_FINISHED, dElapsed), 4);
    EXPECT_NEAR(dElapsed, 0.5, 0.05);

    // More items than slots are cut to six; a count out of range is taken into 1..6.
    pkWindow->SetItemList(ResultItems(8));
    pkWindow->SetBox(0, 9);
    EXPECT_EQ(pkWindow->GetItemCount(), 6);
}

} // namespace
} // namespace window_test
