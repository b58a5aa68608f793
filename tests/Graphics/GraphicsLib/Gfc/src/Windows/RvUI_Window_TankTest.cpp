// The material tank window (id 357) on its own: its places, the pages of ten cells, the count colours by fill, the
// cell highlight with the eject button's state, the resolution mode's fixed place and the pulsing cursor.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Tank.h"
#include "tests/support/FailingAllocations.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <gfc/GProperty.h>

#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Used by the screen sample and by OpenTank, so both see the same button captions. The button
// widths checked in the layout test follow from these texts.
void PrepareTank(WindowTest& kTest)
{
    kTest.GfcTexts(
        {{58100, "マテリアルタンク"}, {58000, "取り出す"}, {58001, "前へ"}, {58002, "次へ"}, {58003, "閉じる"}});
    kTest.BitmapFontImages();
    kTest.Image(RvUI_Window_Tank::IMAGE_CELL, 230, 36, 0xFF1A2A3Au);
    kTest.Image(RvUI_Window_Tank::IMAGE_ICON_FRAME, 34, 34, 0xFF304050u);
    // The cursor is a frame: the placeholder's outline shows where it lies.
    kTest.PlaceholderSize(62447, 230, 36);
    kTest.Image(RvUI_Window_Tank::IMAGE_BAR, 472, 19, 0xFF102030u);
    // Six icons get six different colours. The last is 0xFF406080 + 5 x 0x00201000 = 0xFFE0B080,
    // so no colour part overflows into the next and the alpha stays 0xFF.
    for (int i = 0; i < 6; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

// n lines: material i with count 10 x i against capacity 100.
std::vector<MaterialLineView> TankLines(int iCount)
{
    const char* apcNames[6] = {"鉄鉱石", "銅鉱石", "魔石の欠片", "木材", "布切れ", "獣の皮"};
    std::vector<MaterialLineView> kLines(static_cast<size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        MaterialLineView& k = kLines[static_cast<size_t>(i)];
        k.iconImageId = 60001 + i % 6;
        char acName[64];
        std::snprintf(acName, sizeof(acName), "%s%d", apcNames[i % 6], i);
        k.SetName(acName);
        k.firstValue = 10 * i;
        k.SetSecondInt(100);
        // The tag is there to show that the help text is parsed: its plain text reads "素材 " and
        // the name, without the markup.
        k.SetDescription((std::string("<color=LightGray>素材</color> ") + acName).c_str());
    }
    return kLines;
}

void FillTank(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Tank>(KvUI_GFCManager::GetCtrl(iHandle))) {
        // Twelve lines give two pages, so the page label of the sample reads "01/02".
        std::vector<MaterialLineView> kLines = TankLines(12);
        kLines[1].firstValue = 55;
        kLines[2].firstValue = 80;
        kLines[3].firstValue = 100;
        pkWindow->SetItemList(kLines);
        // This is the message a pressed cell sends, with the list position in param[0]. It comes
        // after SetItemList because the position refers to the list just set, and it makes the
        // sample show the highlight and the cursor.
        GMessage kCell;
        kCell.id = KVUI_MID_BUTTON_EXEC;
        kCell.param[0] = 2;
        kCell.param[1] = RvUI_Window_Tank::SUB_CELL;
        pkWindow->SendMessage(kCell);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Tank, &PrepareTank, &FillTank);

// The helpers read the window through its accessors and send button messages straight to it. Mouse
// clicks are used only where the path of the click itself is tested.
class TankWindow : public WindowTest
{
protected:
    RvUI_Window_Tank* OpenTank()
    {
        PrepareTank(*this);
        RegisterListedWindow("RvUI_Window_Tank");
        RvUI_Window_Tank* pkWindow = KvUI_Cast<RvUI_Window_Tank>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_TANK)));
        // One frame runs before a test reads places or states. The tests check the returned
        // pointer themselves.
        Frame();
        return pkWindow;
    }
    // Subtracting the two screen origins makes the result independent of where the window lies. A
    // control at (45, 79) in a window at (40, 30) gives (5, 49). The second argument may also be a
    // cell, which gives a place inside that cell.
    static GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // The padding spaces are kept, so the expected strings must contain them, as in "  130".
    static std::string Digits(const KvUI_BitmapFontCtrl* pkText) { return GString(pkText->GetText().c_str()).ToUtf8(); }
    // With iSub 0, iMain is a bar button: 1 goes back a page and 2 goes on. With iSub 1, iMain is
    // a position in the whole list, not a cell index on the page.
    static void Exec(RvUI_Window_Tank* pkWindow, int32_t iMain, int32_t iSub)
    {
        GMessage kMessage;
        kMessage.id = KVUI_MID_BUTTON_EXEC;
        kMessage.param[0] = iMain;
        kMessage.param[1] = iSub;
        pkWindow->SendMessage(kMessage);
    }
    // The list positions the visible cells show.
    static std::vector<int> Shown(const RvUI_Window_Tank& kWindow)
    {
        // Visible cells are turned into list positions by the zero-based page: cell 3 on page 1
        // gives 13. An empty list gives an empty result.
        std::vector<int> kOut;
        for (int i = 0; i < RvUI_Window_Tank::CELLS; ++i)
            if (kWindow.GetCell(i).button->IsVisible())
                kOut.push_back(kWindow.GetPage() * 10 + i);
        return kOut;
    }
    static int SelectedCell(const RvUI_Window_Tank& kWindow)
    {
        // The result is -1 when no cell is selected and -2 when more than one is. A test that
        // expects one index therefore also proves that the earlier highlight is gone.
        int iFound = -1;
        for (int i = 0; i < RvUI_Window_Tank::CELLS; ++i)
            if (kWindow.GetCell(i).button->GetState() == KvUI_ImgButtonCtrl::STATE_SELECTED)
                iFound = iFound == -1 ? i : -2;
        return iFound;
    }
    static uint32_t CursorColor(const RvUI_Window_Tank& kWindow)
    {
        const GPropertyValue* pkValue = kWindow.GetCursor()->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
        // A missing property reads as 0, which cannot match the opaque colours the tests expect.
        return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
    }
};

TEST_F(TankWindow, TheControlsLieWhereTheLayoutPutsThem)
{
    RvUI_Window_Tank* pkWindow = OpenTank();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 472);
    EXPECT_EQ(pkWindow->GetHeight(), 288);
    EXPECT_TRUE(pkWindow->IsMovable());
    for (int i = 0; i < RvUI_Window_Tank::CELLS; ++i) {
        const KvUI_ImgButtonCtrl* pkCell = pkWindow->GetCell(i).button;
        // Cells fill each row from left to right in two columns. Cell 3 lies at (237, 93); the
        // last one, cell 9, starts at y 225 and ends at 261, above the bar at 269.
        EXPECT_EQ(At(pkCell, pkWindow).x, 5 + 232 * (i % 2)) << i;
        EXPECT_EQ(At(pkCell, pkWindow).y, 49 + 44 * (i / 2)) << i;
        EXPECT_EQ(pkCell->GetWidth(), 230);
        EXPECT_EQ(pkCell->GetHeight(), 36);
        // The icon inside the frame at (1, 2); name, count and capacity in the cell.
        EXPECT_EQ(At(pkWindow->GetCell(i).icon, pkCell).x, 1);
        EXPECT_EQ(At(pkWindow->GetCell(i).icon, pkCell).y, 2);
        EXPECT_EQ(At(pkWindow->GetCell(i).name, pkCell).x, 37);
        EXPECT_EQ(At(pkWindow->GetCell(i).count, pkCell).x, 123);
        EXPECT_EQ(At(pkWindow->GetCell(i).count, pkCell).y, 23);
        EXPECT_EQ(At(pkWindow->GetCell(i).capacity, pkCell).x, 163);
        EXPECT_EQ(pkWindow->GetCell(i).spare.Get(), nullptr);
    }
    // Bar buttons 17 high at y 1 of the bar (window y 270): 7 pixels a column plus 14.
    struct Place
    {
        int iButton;
        int iX;
        int iWidth;
    };
    // "前へ" is 4 columns: previous at (472 - (4 + 7) x 14) / 2 = 159, next 42 + 70 further on.
    const Place akPlaces[] = {{0, 3, 70}, {1, 159, 42}, {2, 271, 42}, {3, 472 - 56 - 3, 56}};
    // The captions have 8, 4, 4 and 6 columns, so the widths are 70, 42, 42 and 56. The next
    // button follows at 159 + 42 + 70 = 271, and the last one ends 3 pixels before the right edge.
    for (const Place& k : akPlaces) {
        const KvUI_ButtonCtrl* pkButton = pkWindow->GetButton(k.iButton);
        EXPECT_EQ(At(pkButton, pkWindow).x, k.iX) << k.iButton;
        EXPECT_EQ(At(pkButton, pkWindow).y, 288 - 19 + 1) << k.iButton;
        EXPECT_EQ(pkButton->GetWidth(), k.iWidth) << k.iButton;
        EXPECT_EQ(pkButton->GetHeight(), 17) << k.iButton;
    }
    // The page label starts where the previous button ends, 159 + 42 = 201, and fills the 70
    // pixels up to the next button.
    EXPECT_EQ(At(pkWindow->GetPageLabel(), pkWindow).x, 201);
    EXPECT_EQ(At(pkWindow->GetPageLabel(), pkWindow).y, 269);
    EXPECT_EQ(At(pkWindow->GetCloseButton(), pkWindow).x, 472 - 13);
    EXPECT_FALSE(pkWindow->GetCursor()->IsVisible());
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled()) << "nothing selected on opening";
}

TEST_F(TankWindow, TenCellsAPageAndTheListKeepsThePageUnlessThePagesChange)
{
    RvUI_Window_Tank* pkWindow = OpenTank();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int iLines;
        std::vector<int> kClicks; // bar buttons pressed after the list came
        const char* pcPage;
        std::vector<int> kShown;
        const char* pcWhy;
    };
    // The cases sit on both sides of the page limit: 10 lines still fit one page and 11 need a
    // second. Each page button is also pressed where there is no page to go to.
    const Case akCases[] = {
        {0, {}, "01/01", {}, "no lines: page 1 of 1, every cell hidden"},
        {10, {2}, "01/01", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "ten lines are one page; next stays on it"},
        {11, {2}, "02/02", {10}, "eleven lines: the second page shows one cell"},
        {11, {2, 2}, "02/02", {10}, "next on the last page stays"},
        {11, {1}, "01/02", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "previous on the first page stays"},
    };
    for (const Case& k : akCases) {
        pkWindow->SetItemList(TankLines(k.iLines));
        // SetItemList keeps the page when the number of pages is unchanged, so the second case of
        // 11 lines would start on page 2, left there by the first. One step back is enough because
        // no case has more than two pages.
        Exec(pkWindow, 1, 0);
        for (int iButton : k.kClicks)
            Exec(pkWindow, iButton, 0);
        // The label counts pages from 1, while GetPage() counts from 0.
        EXPECT_EQ(Text(pkWindow->GetPageLabel()), k.pcPage) << k.pcWhy;
        EXPECT_EQ(Shown(*pkWindow), k.kShown) << k.pcWhy;
    }
    // On page 2 of 2: a list with as many pages keeps the page, one with fewer goes back to the first.
    pkWindow->SetItemList(TankLines(11));
    Exec(pkWindow, 2, 0);
    // Fourteen lines still make two pages, so page index 1 stays and shows positions 10 to 13.
    pkWindow->SetItemList(TankLines(14));
    EXPECT_EQ(pkWindow->GetPage(), 1);
    EXPECT_EQ(Shown(*pkWindow), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(Digits(pkWindow->GetCell(3).count), "  130");
    EXPECT_EQ(Digits(pkWindow->GetCell(3).capacity), " /   100");
    EXPECT_EQ(Text(pkWindow->GetCell(3).name), "銅鉱石13");
    EXPECT_EQ(pkWindow->GetCell(3).button->GetBalloonHelp()->GetPlainText().ToUtf8(), "素材 銅鉱石13");
    // Nine lines need one page instead of two, and that change sends the window back to page index
    // 0.
    pkWindow->SetItemList(TankLines(9));
    EXPECT_EQ(pkWindow->GetPage(), 0);
    EXPECT_EQ(Text(pkWindow->GetPageLabel()), "01/01");

    // A page button clears the selection and disables the eject button, even when the page stays.
    Exec(pkWindow, 3, 1);
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
    Exec(pkWindow, 1, 0);
    EXPECT_EQ(SelectedCell(*pkWindow), -1);
    EXPECT_FALSE(pkWindow->GetCursor()->IsVisible());
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
}

TEST_F(TankWindow, TheCountIsColouredByHowFullTheSlotIs)
{
    struct Case
    {
        int32_t iCount;
        int32_t iCapacity;
        uint32_t uiColor;
        const char* pcWhy;
    };
    // The limits belong to the upper band: 50 of 100 and 3 of 4 already take the next colour, and
    // 100 of 100 takes the last. A capacity of 0 and a negative count also take the full colour,
    // so the cases without a usable ratio have a fixed result.
    const Case akCases[] = {
        {0, 100, 0xFFDCFFFFu, "empty"},
        {49, 100, 0xFFDCFFFFu, "below half"},
        {50, 100, 0xFFF7FF81u, "exactly half takes the upper colour"},
        {3, 4, 0xFFFFA601u, "exactly 75 percent"},
        {99, 100, 0xFFFFA601u, "just below full"},
        {100, 100, 0xFFD65941u, "full"},
        {120, 100, 0xFFD65941u, "over the capacity"},
        {5, 0, 0xFFD65941u, "capacity 0"},
        {0, 0, 0xFFD65941u, "0 of 0 is undefined"},
        {-1, 100, 0xFFD65941u, "a negative count"},
    };
    RvUI_Window_Tank* pkWindow = OpenTank();
    ASSERT_NE(pkWindow, nullptr);
    for (const Case& k : akCases) {
        // The colour rule is checked by itself first and then through a cell, so a failure tells
        // whether the rule or the display of the count is wrong.
        EXPECT_EQ(RvUI_Window_Tank::FillColor(k.iCount, k.iCapacity), k.uiColor) << k.pcWhy;
        std::vector<MaterialLineView> kLines = TankLines(1);
        kLines[0].firstValue = k.iCount;
        kLines[0].SetSecondInt(k.iCapacity);
        pkWindow->SetItemList(kLines);
        EXPECT_EQ(pkWindow->GetCell(0).count->GetColor(), k.uiColor) << k.pcWhy;
    }
}

TEST_F(TankWindow, AClickedCellIsHighlightedAndEnablesTheEjectOnlyWithACount)
{
    RvUI_Window_Tank* pkWindow = OpenTank();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetItemList(TankLines(12)); // line 0 has count 0
    // This is a real click, so it covers the way from the mouse to the highlight. Cell 3 is in the
    // second column and second row, which puts the cursor at (237, 93).
    ASSERT_TRUE(Click("Tank/Cell3"));
    Settle();
    EXPECT_EQ(SelectedCell(*pkWindow), 3);
    EXPECT_TRUE(pkWindow->GetCursor()->IsVisible());
    EXPECT_EQ(At(pkWindow->GetCursor(), pkWindow).x, 5 + 232);
    EXPECT_EQ(At(pkWindow->GetCursor(), pkWindow).y, 49 + 44);
    EXPECT_EQ(pkWindow->GetCursor()->GetWidth(), 230);
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
    // The click reached the interface-event task as the cell's button press.
    ASSERT_TRUE(Click("Tank/Cell0"));
    Settle();
    // The result would be -2 if cell 3 were still selected, so this also proves that the highlight
    // moved.
    EXPECT_EQ(SelectedCell(*pkWindow), 0);
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled()) << "count 0: highlighted, no eject";

    // A position that is not on the page is dropped.
    Exec(pkWindow, 4, 1);
    // Position 11 exists in the list of twelve but not on the first page, which holds 0 to 9, so
    // cell 4 keeps the highlight.
    Exec(pkWindow, 11, 1);
    EXPECT_EQ(SelectedCell(*pkWindow), 4);
    Exec(pkWindow, -1, 1);
    EXPECT_EQ(SelectedCell(*pkWindow), 4);
    // On page 2 the cells send their list positions.
    Exec(pkWindow, 2, 0);
    Exec(pkWindow, 11, 1);
    // Position 11 is cell 1 on page index 1. Position 3, sent next, belongs to the first page and
    // must not select the cell with index 3 here.
    EXPECT_EQ(SelectedCell(*pkWindow), 1);
    Exec(pkWindow, 3, 1);
    EXPECT_EQ(SelectedCell(*pkWindow), 1);

    // Opening again clears the highlight but keeps the page.
    pkWindow->OnRestore(nullptr, nullptr);
    // OnRestore is called directly in place of closing and opening the window.
    EXPECT_EQ(SelectedCell(*pkWindow), -1);
    EXPECT_FALSE(pkWindow->GetCursor()->IsVisible());
    EXPECT_EQ(pkWindow->GetPage(), 1);
}

TEST_F(TankWindow, TheResolutionModeFixesTheWindowBesideTheResolutionAndGivesItsPlaceBack)
{
    RvUI_Window_Tank* pkWindow = OpenTank();
    ASSERT_NE(pkWindow, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // This is the place that mode 1 has to save and mode 0 has to give back.
    pkWindow->MoveTo(40, 30);
    pkWindow->SetMode(0);
    EXPECT_EQ(pkWindow->GetPosition(false).x, 40) << "mode 0 without a saved place does not move";
    pkWindow->SetMode(1);
    EXPECT_EQ(pkWindow->GetPosition(false).x, (iScreenWidth - 472) / 2);
    // The block being centred is 596 high, and 308 + 288 = 596, so the tank takes its lowest part.
    // On a screen of 1280 by 768 the window lies at (404, 394).
    EXPECT_EQ(pkWindow->GetPosition(false).y, (iScreenHeight - 596) / 2 + 308);
    EXPECT_FALSE(pkWindow->IsMovable());
    EXPECT_FALSE(pkWindow->GetCloseButton()->IsVisible());
    EXPECT_FALSE(pkWindow->GetButton(0)->IsVisible());
    EXPECT_FALSE(pkWindow->GetButton(3)->IsVisible());
    // Only the page buttons stay usable in this mode; eject and both ways to close are hidden.
    EXPECT_TRUE(pkWindow->GetButton(1)->IsVisible());
    pkWindow->SetMode(7);
    EXPECT_FALSE(pkWindow->IsMovable()) << "another mode changes nothing";
    pkWindow->SetMode(0);
    EXPECT_EQ(pkWindow->GetPosition(false).x, 40);
    EXPECT_EQ(pkWindow->GetPosition(false).y, 30);
    // -1 stands for no saved place. Mode 0 must clear it after the move, or a later mode 0 would
    // move the window again.
    EXPECT_EQ(pkWindow->GetSavedPosition().x, -1);
    EXPECT_TRUE(pkWindow->IsMovable());
    EXPECT_TRUE(pkWindow->GetCloseButton()->IsVisible());
    EXPECT_TRUE(pkWindow->GetButton(0)->IsVisible());
}

TEST_F(TankWindow, TheCursorPulsesOnlyWhileShownAndTheFrameTimeRuns)
{
    RvUI_Window_Tank* pkWindow = OpenTank();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetItemList(TankLines(4));
    // The pulse already runs while the cursor is hidden, but it does not reach the colour until a
    // cell is selected.
    EXPECT_TRUE(pkWindow->GetPulse().IsActive());
    EXPECT_EQ(CursorColor(*pkWindow), 0xFFFF6600u) << "hidden: the colour it was built with";
    Exec(pkWindow, 1, 1);
    // Green = 102 + elapsed / 0.5 x 66, bouncing; whole frames of 1/8 s from the restart.
    const float fStart = pkWindow->GetPulse().last;
    std::vector<uint32_t> kGreens;
    for (int i = 0; i < 6; ++i) {
        Frame(0.125);
        const float fElapsed = KvUI_GFCManager::GetFrameTime() - fStart;
        // A full swing up and down takes 2 x 0.5 = 1 second. The cast cuts to whole swings, so
        // fLeg is the time within the current one.
        const float fLeg = fElapsed - 2.0f * 0.5f * static_cast<float>(static_cast<int>(fElapsed / 1.0f));
        // The second half of a swing runs backwards: at 0.625 s the value is 0.375, which gives a
        // green of 102 + 0.75 x 66 = 151.5.
        const float fUp = fLeg <= 0.5f ? fLeg : 1.0f - fLeg;
        const uint32_t uiGreen = (CursorColor(*pkWindow) >> 8) & 0xFF;
        // The tolerance of about one step covers the change from a fraction to a whole colour
        // value.
        EXPECT_NEAR(static_cast<double>(uiGreen), 102.0 + fUp / 0.5 * 66.0, 1.01) << i;
        // Only green may move; alpha and red stay at 0xFF and blue at 0.
        EXPECT_EQ(CursorColor(*pkWindow) & 0xFFFF00FFu, 0xFFFF0000u);
        kGreens.push_back(uiGreen);
    }
    // These are the first and third frames, about 118 and 151, so a colour that stands still fails
    // here.
    EXPECT_NE(kGreens.front(), kGreens[2]);
    // Hidden again: the colour stays, the pulse runs on.
    Exec(pkWindow, 0, 0);
    const uint32_t uiHidden = CursorColor(*pkWindow);
    const float fLast = pkWindow->GetPulse().last;
    Frame(0.125);
    EXPECT_EQ(CursorColor(*pkWindow), uiHidden);
    // The pulse's time must advance although the colour did not; the two checks together separate
    // a hidden cursor from a stopped pulse.
    EXPECT_GT(pkWindow->GetPulse().last, fLast);
}

TEST_F(TankWindow, ACopyHoldsItsOwnReferencesAndAnExhaustedHeapMakesNoWindow)
{
    RvUI_Window_Tank* pkWindow = OpenTank();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetItemList(TankLines(3));
    const GTypeInfo* pkType = GFindType("RvUI_Window_Tank");
    ASSERT_NE(pkType, nullptr);
    KvUI_ImgButtonCtrl* pkCell = pkWindow->GetCell(0).button;
    // Read before the copy is made, so the checks below compare differences and do not depend on
    // how many holders the cell already has.
    const int32_t iReferences = pkCell->GetRefCount();
    // The copy is made and later deleted through the type's own lifecycle function, the same entry
    // that creates a new window further down.
    GObject* pkCopy = static_cast<GObject*>(pkType->lifecycle(GLifecycle_NewCopy, nullptr, pkWindow));
    ASSERT_NE(pkCopy, nullptr);
    RvUI_Window_Tank* pkTankCopy = KvUI_Cast<RvUI_Window_Tank>(pkCopy);
    ASSERT_NE(pkTankCopy, nullptr);
    // The copy points to the same cell control and does not clone it. It must therefore add one
    // reference, and deleting it must return exactly that one.
    EXPECT_EQ(pkTankCopy->GetCell(0).button.Get(), pkCell);
    EXPECT_EQ(pkCell->GetRefCount(), iReferences + 1);
    EXPECT_EQ(pkTankCopy->GetLines().size(), 3u);
    pkType->lifecycle(GLifecycle_Delete, pkCopy, nullptr);
    EXPECT_EQ(pkCell->GetRefCount(), iReferences);
    // Filling the first window again after the copy is gone proves that the deletion did not take
    // the shared controls with it.
    pkWindow->SetItemList(TankLines(5));
    EXPECT_EQ(Shown(*pkWindow).size(), 5u) << "the first window's controls live on";

    const long lLive = GLiveObjectCount();
    FailAllocationAfter(0);
    void* pvNone = pkType->lifecycle(GLifecycle_New, nullptr, nullptr);
    // Allocation is restored before the checks, because a failing check needs memory for its own
    // message.
    FailAllocationAfter(-1);
    EXPECT_EQ(pvNone, nullptr);
    // An equal object count shows that the failed creation left no half-built control behind.
    EXPECT_EQ(GLiveObjectCount(), lLive);
}

} // namespace
} // namespace window_test
