// The treasure window (windows 340-343) on its own: the places of its parts, the cells from the entries a task hands
// it, the corpse-mark look of the close button, the take-all button's states and the timer.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Treasure.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace window_test {
namespace {

// Subtracts two screen origins, so the result is the control's place inside the window wherever
// the window itself stands. Both points must be screen coordinates; a control at 105,143 in a
// window at 100,100 gives 5,43.
GPoint TreasureOffset(const GCtrl* pkControl, const GCtrl* pkWindow)
{
    const GPoint kAt = pkControl->GetScreenOrigin();
    const GPoint kOrigin = pkWindow->GetScreenOrigin();
    return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
}

// A cell without balloon help gives an empty string, which lets the tests compare empty and filled
// cells the same way. The plain text has lost its colour tags but keeps its line break.
std::string TreasureBalloon(KvUI_IconCtrl* pkCell)
{
    const GFormattedString* pkText = pkCell->Mouse().GetBalloonHelp();
    return pkText ? pkText->GetPlainText().ToUtf8() : std::string();
}

// ---- samples

void PrepareTreasure(WindowTest& kTest)
{
    // The lengths matter as well as the words, because the layout test derives button widths from
    // the captions. A full-width character counts as two columns of 7 pixels, so 取る is 4 columns,
    // 閉じる 6 and 印付け閉じる 12.
    kTest.GfcTexts({{73000, "取る"},
                    {73001, "閉じる"},
                    {73100, "印付け閉じる"},
                    {73101, "全部取る"},
                    {73102, "戦利品"},
                    {73103, "ボスの宝箱"},
                    {73104, "贈り物"},
                    {73105, "採取"},
                    {73106, "閉じると印付き"}});
    kTest.BitmapFontImages();
    // The frame's 37 pixels are also the distance from one cell to the next in the layout test,
    // while the icons inside are 32.
    kTest.Image(RvUI_Window_Treasure::IMAGE_CELL_FRAME, 37, 37, 0xFF203040u);
    kTest.Image(62031, 153, 19, 0xFF102030u);
    // The height is four cells of 28, one for each look of the take-all button: normal, pointed
    // at, pressed and disabled.
    kTest.Image(62075, 88, 112, 0xFF305070u);
    // Four icons in distinct colours for SampleLoot. The step adds 0x20 to red and 0x10 to green
    // without a carry, so the fourth is 0xFFA09080.
    for (int i = 0; i < 4; ++i)
        kTest.Image(60001 + i, 32, 32, 0xFF406080u + 0x00201000u * static_cast<uint32_t>(i));
}

std::vector<LootEntry> SampleLoot()
{
    // Entries not filled below keep their default values, and the tests count on those defaults
    // meaning an empty cell.
    std::vector<LootEntry> kEntries(RvUI_Window_Treasure::CELL_COUNT);
    // Slot 5 leaves a gap after slot 2, so a window that packed its entries together instead of
    // using the index as the cell number would fail the tests.
    const int aiSlots[4] = {0, 1, 2, 5};
    // A count of -1 marks an item that does not stack and shows no number.
    const int aiCounts[4] = {-1, 3, 12, -1};
    for (int i = 0; i < 4; ++i) {
        LootEntry& kEntry = kEntries[aiSlots[i]];
        kEntry.iconImageId = 60001 + i;
        kEntry.count = aiCounts[i];
        kEntry.clickable = kEntry.draggable = 1;
        // The number in the text is the loop index and not the slot, so slot 5 holds 品物 3 with
        // image 60004. The colour tag is there to show that the balloon reads it as markup.
        std::snprintf(kEntry.description, sizeof(kEntry.description), "品物 %d\n<color=LightGray>種類:</color>素材", i);
    }
    return kEntries;
}

void FillTreasure(WindowTest&, int32_t iHandle)
{
    // The cast gives null for a control of another class, and the sample then stays as it opened.
    RvUI_Window_Treasure* pkWindow = KvUI_Cast<RvUI_Window_Treasure>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetItems(SampleLoot());
    pkWindow->SetRemainingTime(1, 5);
    // Only the loot of a defeated enemy is marked on closing; the other windows never show the notice.
    pkWindow->SetLootMarkState(pkWindow->GetMode() == 0);
    // Button 0 is the take button; switching it off puts a disabled button beside an enabled one
    // in the sample.
    pkWindow->SetButtonEnabled(0, false);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Treasure, &PrepareTreasure, &FillTreasure);

class TreasureWindow : public WindowTest
{
protected:
    // Stops the running interface before it prepares texts and images again, so one test can open
    // several treasure windows in turn, each from a fresh start. Do not use a window pointer from
    // an earlier call after the next one. The result is null if the window did not open as this
    // class, which is why callers assert on it.
    RvUI_Window_Treasure* OpenTreasure(int32_t iWindowId)
    {
        StopUi();
        PrepareTreasure(*this);
        RegisterListedWindow("RvUI_Window_Treasure");
        return KvUI_Cast<RvUI_Window_Treasure>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
    }
    static std::string Caption(const KvUI_ButtonCtrl* pkButton) { return pkButton->GetText().ToUtf8(); }
};

TEST_F(TreasureWindow, PartsLieWhereTheLayoutPutsThem)
{
    RvUI_Window_Treasure* pkWindow = OpenTreasure(RV_WINDOW_TREASURE_0);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetMode(), 0);
    EXPECT_EQ(pkWindow->GetWidth(), 153);
    EXPECT_EQ(pkWindow->GetHeight(), 181);
    struct Case
    {
        GCtrl* pkControl;
        int iX;
        int iY;
        int iWidth;
        int iHeight;
        const char* pcWhat;
    };
    // Cells run row by row, four to a row, 37 pixels apart from a start at 5,43. Cell 3 is at 5 +
    // 3 * 37 = 116, and cell 6 is the third of the second row, at 5 + 2 * 37 = 79 and 43 + 37 =
    // 80.
    const Case akCases[] = {
        {pkWindow->GetCell(0), 5, 43, 32, 32, "cell 0 in the first frame"},
        {pkWindow->GetCell(3), 116, 43, 32, 32, "cell 3 ends the top row"},
        {pkWindow->GetCell(4), 5, 80, 32, 32, "cell 4 starts the bottom row"},
        {pkWindow->GetCell(6), 79, 80, 32, 32, "cell 6"},
        {pkWindow->GetTakeAllButton(), 32, 116, 88, 28, "the take-all button"},
        {pkWindow->GetTimerText(), 101, 148, 45, 12, "the timer text in the timer bar at 146"},
        {pkWindow->GetNotice(), 39, 26, 153 - 39, 12, "the notice under the title"},
        // The bar at 162: 3 pixels in on both sides, each button 7 pixels a column and 14.
        {pkWindow->GetButton(0), 3, 162, 7 * 4 + 14, 17, "the take button at the left"},
        {pkWindow->GetButton(1), 153 - 3 - (7 * 6 + 14), 162, 7 * 6 + 14, 17, "the close button at the right"},
    };
    Frame();
    for (const Case& k : akCases) {
        // An assertion and not an expectation, because the lines below dereference the control.
        ASSERT_NE(k.pkControl, nullptr) << k.pcWhat;
        const GPoint kAt = TreasureOffset(k.pkControl, pkWindow);
        EXPECT_EQ(kAt.x, k.iX) << k.pcWhat;
        EXPECT_EQ(kAt.y, k.iY) << k.pcWhat;
        EXPECT_EQ(k.pkControl->GetWidth(), k.iWidth) << k.pcWhat;
        EXPECT_EQ(k.pkControl->GetHeight(), k.iHeight) << k.pcWhat;
    }
    EXPECT_EQ(Caption(pkWindow->GetButton(0)), "取る");
    EXPECT_EQ(Caption(pkWindow->GetButton(1)), "閉じる");
    // No time has been set yet, so this is the text the window opens with.
    EXPECT_EQ(GString(pkWindow->GetTimerText()->GetText().c_str()).ToUtf8(), "00:00");
    EXPECT_FALSE(pkWindow->GetNotice()->IsVisible());
    // The cells' addresses: kind 5 with the cell index, as the loot tasks read them from the events.
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(pkWindow->GetHandle(), 5, 0, 7)), pkWindow->GetCell(7));
    // Index 8 is one past the last cell, and the lookup must answer null instead of a neighbouring
    // control.
    EXPECT_EQ(KvUI_GFCManager::GetControlByGCD(GCD(pkWindow->GetHandle(), 5, 0, 8)), nullptr);
}

TEST_F(TreasureWindow, CellsShowTheEntriesAndAnEmptyEntryLeavesItsCellEmpty)
{
    RvUI_Window_Treasure* pkWindow = OpenTreasure(RV_WINDOW_TREASURE_0);
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetItems(SampleLoot());
    Frame();
    // A stack shows its number, an unstackable item none, and each filled cell takes clicks and drags.
    ASSERT_NE(pkWindow->GetCell(1)->GetNumberBadge(), nullptr);
    EXPECT_EQ(GString(pkWindow->GetCell(1)->GetNumberBadge()->GetText().c_str()).ToUtf8(), "3");
    // Either form is accepted: the cell may have no badge at all or a hidden one.
    EXPECT_TRUE(pkWindow->GetCell(0)->GetNumberBadge() == nullptr ||
                !pkWindow->GetCell(0)->GetNumberBadge()->IsVisible());
    EXPECT_EQ(TreasureBalloon(pkWindow->GetCell(2)), "品物 2\n種類:素材");
    EXPECT_TRUE(pkWindow->GetCell(2)->Mouse().IsClickEnable());
    EXPECT_TRUE(pkWindow->GetCell(2)->Mouse().IsDragEnable());
    // Cells 3, 4, 6 and 7 have icon -1: the light blue base colour, no balloon, nothing to click.
    for (int iCell : {3, 4, 6, 7}) {
        EXPECT_EQ(pkWindow->GetCell(iCell)->GetBaseColor(), RvUI_Window_Treasure::EMPTY_CELL_COLOR) << iCell;
        EXPECT_EQ(TreasureBalloon(pkWindow->GetCell(iCell)), "") << iCell;
        EXPECT_FALSE(pkWindow->GetCell(iCell)->Mouse().IsClickEnable()) << iCell;
    }
    // Locked cells while a take is answered; a shorter list empties the cells it does not reach.
    std::vector<LootEntry> kLocked = SampleLoot();
    // Cutting the list to two drops the items of cells 2 and 5, so cell 2 must lose the balloon
    // and icon it got from the first SetItems.
    kLocked.resize(2);
    // Clicks and drags are separate flags, and the entry keeps its icon and count while both are
    // off.
    kLocked[1].clickable = kLocked[1].draggable = 0;
    pkWindow->SetItems(kLocked);
    Frame();
    EXPECT_FALSE(pkWindow->GetCell(1)->Mouse().IsClickEnable());
    EXPECT_FALSE(pkWindow->GetCell(1)->Mouse().IsDragEnable());
    EXPECT_EQ(TreasureBalloon(pkWindow->GetCell(2)), "");
    EXPECT_EQ(pkWindow->GetCell(2)->GetBaseColor(), RvUI_Window_Treasure::EMPTY_CELL_COLOR);
    SaveScreen("RvUI_Window_Treasure-two-left");
}

TEST_F(TreasureWindow, TheMarkStateChangesTheCloseButtonAndOnlyTheLootWindowKeepsIt)
{
    struct Case
    {
        int32_t iWindowId;
        bool bNoticeAfterRestore;
        bool bTimer;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {340, true, true, "the loot window keeps the mark state it was given"},
        {341, false, false, "a boss chest: no mark and no timer"},
        {342, false, true, "an item gift: no mark"},
        {343, false, true, "a pick point: no mark"},
    };
    for (const Case& k : akCases) {
        RvUI_Window_Treasure* pkWindow = OpenTreasure(k.iWindowId);
        ASSERT_NE(pkWindow, nullptr) << k.pcWhy;
        // The state is set on each of the four windows, also on those that do not keep it. The new
        // look must appear at once everywhere; the windows differ only after OnRestore.
        pkWindow->SetLootMarkState(true);
        KvUI_ButtonCtrl* pkClose = pkWindow->GetButton(1);
        EXPECT_EQ(Caption(pkClose), "印付け閉じる") << k.pcWhy;
        EXPECT_EQ(pkClose->GetWidth(), 12 * 7 + 14) << k.pcWhy;
        EXPECT_EQ(pkClose->GetTextColor(), 0xFFD3D554u) << k.pcWhy;
        EXPECT_TRUE(pkWindow->GetNotice()->IsVisible()) << k.pcWhy;
        // Called directly, with no sender or event data, to run the step that drops the mark in
        // windows 341 to 343.
        pkWindow->OnRestore(nullptr, nullptr);
        Frame();
        EXPECT_EQ(pkWindow->GetNotice()->IsVisible(), k.bNoticeAfterRestore) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetTimerText()->IsVisible(), k.bTimer) << k.pcWhy;
        // The button stays at the right end whatever its width.
        EXPECT_EQ(TreasureOffset(pkClose, pkWindow).x + pkClose->GetWidth(), 153 - 3) << k.pcWhy;
    }
    RvUI_Window_Treasure* pkWindow = OpenTreasure(RV_WINDOW_TREASURE_0);
    pkWindow->SetLootMarkState(true);
    // Clearing the mark has to undo each part of the look: caption, width, text colour and notice.
    pkWindow->SetLootMarkState(false);
    EXPECT_EQ(Caption(pkWindow->GetButton(1)), "閉じる");
    EXPECT_EQ(pkWindow->GetButton(1)->GetWidth(), 6 * 7 + 14);
    EXPECT_EQ(pkWindow->GetButton(1)->GetTextColor(), 0xFFDCFFFFu);
    EXPECT_FALSE(pkWindow->GetNotice()->IsVisible());
}

TEST_F(TreasureWindow, ButtonsFollowTheirEnabledStateAndTheStripItsState)
{
    RvUI_Window_Treasure* pkWindow = OpenTreasure(RV_WINDOW_TREASURE_0);
    ASSERT_NE(pkWindow, nullptr);
    KvUI_ImgButtonCtrl* pkTakeAll = pkWindow->GetTakeAllButton();
    // The strip's cells are 28 high: the picture moves up one cell per state.
    pkWindow->SetButtonEnabled(3, false);
    EXPECT_FALSE(pkTakeAll->IsEnabled());
    EXPECT_EQ(pkTakeAll->GetImageOrigin().y, -84);
    pkWindow->SetButtonEnabled(3, true);
    EXPECT_TRUE(pkTakeAll->IsEnabled());
    EXPECT_EQ(pkTakeAll->GetImageOrigin().y, 0);
    struct Case
    {
        uint16_t usMessage;
        int iOriginY;
    };
    // The order matters, as each message starts from the state the last one left. Letting go
    // returns to the pointed-at cell at -28, since the pointer has not left yet; leaving then
    // gives 0.
    const Case akCases[] = {{KVUI_MID_IMGBTN_ENTER, -28},
                            {KVUI_MID_IMGBTN_DOWN, -56},
                            {KVUI_MID_IMGBTN_UP, -28},
                            {KVUI_MID_IMGBTN_LEAVE, 0}};
    for (const Case& k : akCases) {
        GMessage kMessage;
        kMessage.id = k.usMessage;
        kMessage.param[0] = 3;
        pkWindow->HandleMessage(kMessage);
        EXPECT_EQ(pkTakeAll->GetImageOrigin().y, k.iOriginY) << k.usMessage;
    }
    for (int iButton : {0, 1}) {
        pkWindow->SetButtonEnabled(iButton, false);
        EXPECT_FALSE(pkWindow->GetButton(iButton)->IsEnabled()) << iButton;
        pkWindow->SetButtonEnabled(iButton, true);
        EXPECT_TRUE(pkWindow->GetButton(iButton)->IsEnabled()) << iButton;
    }
    // The pointer itself, as a player moves it: the same cells, once each.
    ASSERT_TRUE(Hover("Treasure/TakeAll"));
    EXPECT_EQ(pkTakeAll->GetImageOrigin().y, -28) << "pointed at";
    ASSERT_TRUE(Press("Treasure/TakeAll"));
    EXPECT_EQ(pkTakeAll->GetImageOrigin().y, -56) << "pressed";
    ASSERT_TRUE(Release("Treasure/TakeAll"));
    EXPECT_EQ(pkTakeAll->GetImageOrigin().y, -28) << "released";
    // The pointer still rests on the button here. Disabling must win over the pointed-at look, and
    // enabling again goes to the normal cell at 0 and not back to -28.
    pkWindow->SetButtonEnabled(3, false);
    EXPECT_EQ(pkTakeAll->GetImageOrigin().y, -84) << "disabled under the pointer";
    pkWindow->SetButtonEnabled(3, true);
    EXPECT_EQ(pkTakeAll->GetImageOrigin().y, 0) << "enabled again";
    pkWindow->SetButtonEnabled(2, false); // no such button
    // Minutes come first, then seconds, and the seconds are padded to two digits.
    pkWindow->SetRemainingTime(12, 7);
    EXPECT_EQ(GString(pkWindow->GetTimerText()->GetText().c_str()).ToUtf8(), "12:07");
}

} // namespace
} // namespace window_test
