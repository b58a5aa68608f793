// The menu bar (window 346) with its eight lists (347-354), the main menu strip (8), the vertical sub-menus (204,
// 205), the open-all button (330) and the pop-up menu (320): opening and closing the lists from the bar, the
// choices they report, where a list opens, entry states and texts, the notice badges, the strip's title row, the
// sub-menus' rows and control addresses, and the pop-up's layouts and context value.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_MainMenu.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewMenu.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_OpenAll.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PopupMenu.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SubMenu.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_VSubMenu.h"
#include "client/app/RvTaskTypes.h"

#include <gfc/GLabelCtrl.h>
#include <gfc/GTextLayout.h>

#include <algorithm>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Texts and pictures must be registered before a window that uses them is opened, so the samples
// and OpenBar run this first. The lists share it with the bar, because opening the bar also builds
// them.
void PrepareMenuBar(WindowTest& kTest)
{
    // The text ids run in tens: 51000 + 10 * group + a number within the group, so 51053 belongs
    // to group 5. Group 5 has no 51052, which matches the icon row its entries skip. 51100 and
    // 51101 are the alternative captions for entries 1 and 4 of group 5.
    kTest.GfcTexts({{51000, "ステータス"}, {51001, "スキル"},       {51002, "エキスパート"}, {51003, "LNC"},
                    {51010, "仲魔リスト"}, {51011, "合体ゲージ"},   {51012, "悪魔全書"},     {51013, "キーアイテム"},
                    {51020, "アイテム"},   {51021, "装備"},         {51022, "アイテム倉庫"}, {51023, "悪魔倉庫"},
                    {51030, "クエスト"},     {51040, "パーティ"},     {51041, "クラン"},
                    {51042, "フレンド"},   {51043, "パーティ募集"}, {51044, "トレード募集"}, {51045, "発着信"},
                    {51046, "バザー"},     {51050, "チャンネル"},   {51051, "キャラ選択"},   {51053, "オプション"},
                    {51054, "キーコンフィグ"}, {51055, "ゲーム終了"}, {51060, "ポスト"},     {51070, "調べる"},
                    {51100, "キャラ選択取消"}, {51101, "ゲーム終了取消"}});
    // The background has the size the bar is expected to report, 316 by 60.
    kTest.Image(RvUI_Window_NewMenu::IMAGE_BACKGROUND, 316, 60, 0xC0102030u);
    kTest.Image(RvUI_Window_NewMenu::IMAGE_SLOT_FRAME, 37, 37, 0xFF304050u);
    // The icon sheet is read in cells of 32 pixels: the column is the group and the row depends on
    // the entry. 256 by 256 gives 8 by 8 cells, enough for the eight groups.
    kTest.Image(RvUI_Window_NewMenu::IMAGE_ICONS, 256, 256, 0xFF608090u);
    kTest.Image(RvUI_Window_SubMenu::IMAGE_TITLES, 115, 144, 0xFF405060u);
    // 62281 is 64 pixels wide, room for two 32-pixel frames side by side, while the other four ids
    // hold one frame each. The low colour byte differs from badge to badge, so a saved screen
    // tells the frames apart.
    for (int32_t iBadge = 62277; iBadge <= 62281; ++iBadge)
        kTest.Image(iBadge, iBadge == 62281 ? 64 : 32, 32, 0xFFFF0000u + static_cast<uint32_t>(iBadge - 62277));
}

void FillMenuBar(WindowTest&, int32_t iHandle)
{
    if (auto* pkBar = KvUI_Cast<RvUI_Window_NewMenu>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkBar->MoveTo(20, 20);
        // The badge starts hidden, so without this call the sample would not show it.
        pkBar->ShowNoticeA(true);
    }
}

// A list opens only beside its bar: the sample makes the bar, which takes the list as its own.
void FillSubMenu(WindowTest& kTest, int32_t iHandle)
{
    kTest.RegisterListedWindow("RvUI_Window_NewMenu");
    const int32_t iBar = RvUI_InterfaceManager::OpenWindow(RvUI_Window_NewMenu::WINDOW_ID, nullptr, nullptr, true);
    if (auto* pkBar = KvUI_Cast<RvUI_Window_NewMenu>(KvUI_GFCManager::GetCtrl(iBar)))
        pkBar->MoveTo(20, 20);
    // The bar has to be in place before OnRestore runs, because the list takes its position from
    // the bar at that moment. Entry 1 is switched off so that the sample holds a grey entry next
    // to the white ones.
    if (auto* pkSub = KvUI_Cast<RvUI_Window_SubMenu>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkSub->SetEntryEnabled(1, false);
        pkSub->OnRestore(nullptr, nullptr);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_NewMenu, &PrepareMenuBar, &FillMenuBar);
WINDOW_SCREEN_SAMPLE(RvUI_Window_SubMenu, &PrepareMenuBar, &FillSubMenu);

// Each caption ends in its entry's number, so a text read back from a button proves which entry it
// belongs to: entry 10 gets id 50010 and reads コマンド10.
void PreparePopup(WindowTest& kTest)
{
    Texts kTexts;
    for (int i = 0; i < RvUI_Window_PopupMenu::ENTRIES; ++i)
        kTexts.push_back({50000 + i, "コマンド" + std::to_string(i)});
    kTest.GfcTexts(kTexts);
}

void FillPopup(WindowTest&, int32_t iHandle)
{
    if (auto* pkMenu = KvUI_Cast<RvUI_Window_PopupMenu>(KvUI_GFCManager::GetCtrl(iHandle))) {
        uint8_t aucVisible[RvUI_Window_PopupMenu::ENTRIES] = {};
        // Byte 17 stays 0, so this is the first layout. Entries 1, 4, 6, 10 and 11 take rows at y
        // 18 to 82, then entry 16 follows its 16-pixel gap at 18 + 16 * 5 + 16 = 114.
        aucVisible[1] = aucVisible[4] = aucVisible[6] = aucVisible[10] = aucVisible[11] = aucVisible[16] = 1;
        pkMenu->SetEntries("ピクシー", aucVisible, 0);
        pkMenu->MoveTo(100, 100);
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_PopupMenu, &PreparePopup, &FillPopup);

void PrepareOpenAll(WindowTest& kTest)
{
    kTest.Image(RvUI_Window_OpenAll::IMAGE_BUTTON, 40, 120, 0xFF40A0C0u);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_OpenAll, &PrepareOpenAll, nullptr);

void PrepareMainMenu(WindowTest& kTest)
{
    kTest.Image(RvUI_Window_MainMenu::IMAGE_BACKGROUND, 260, 50, 0xC0102030u);
    kTest.Image(RvUI_Window_MainMenu::IMAGE_FRAME, 37, 37, 0xFF304050u);
    // The step of 0x1000 raises the green byte by 0x10 per item, so neighbouring icons differ in
    // the saved screen.
    for (int i = 0; i < RvUI_Window_MainMenu::ITEMS; ++i)
        kTest.Image(RvUI_Window_MainMenu::ITEM_IMAGES[i], 32, 32, 0xFF608090u + static_cast<uint32_t>(i) * 0x1000u);
    // The strip's badges are 12 pixels square, smaller than the bar's under the same ids. At
    // offset 20 in a 32-pixel icon such a badge ends exactly in the corner, 20 + 12 = 32.
    for (int32_t iBadge = 62277; iBadge <= 62280; ++iBadge)
        kTest.Image(iBadge, 12, 12, 0xFFFF0000u + static_cast<uint32_t>(iBadge - 62277) * 0x40u);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_MainMenu, &PrepareMainMenu, nullptr);

void PrepareVSubMenu(WindowTest& kTest)
{
    kTest.Image(RvUI_Window_VSubMenu::IMAGE_TITLE_BLOCK, 214, 52, 0xFF203040u);
    // The shade is derived from the id, so two rows with swapped icons look different. The largest
    // step is 61053 - 61012 = 41, which adds 0x7B, 0x52 and 0x29 to the colour bytes and overflows
    // none of them.
    for (int32_t iImage : {61012, 61013, 61014, 61031, 61032, 61033, 61034, 61035, 61036, 61044, 61045, 61048,
                           61049, 61050, 61053})
        kTest.Image(iImage, 32, 32, 0xFF405060u + static_cast<uint32_t>(iImage - 61012) * 0x030201u);
}

void FillVSubMenu(WindowTest&, int32_t iHandle)
{
    if (auto* pkMenu = KvUI_Cast<RvUI_Window_VSubMenu>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkMenu->MoveTo(40, 40);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_VSubMenu, &PrepareVSubMenu, &FillVSubMenu);

// Subtracting the two screen origins gives the offset inside the window at any nesting depth, and
// the result does not depend on where a test has moved the window.
GPoint MenuOffset(const GCtrl* pkControl, const GCtrl* pkWindow)
{
    const GPoint kAt = pkControl->GetScreenOrigin();
    const GPoint kOrigin = pkWindow->GetScreenOrigin();
    return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
}

// A missing list counts as not shown. Both flags are asked, so a list that is hidden itself or not
// visible on the screen gives false.
bool ListShown(const RvUI_Window_SubMenu* pkSub)
{
    return pkSub && pkSub->IsVisibleOnScreen() && !pkSub->IsHidden();
}

// A null label gives an empty text, so a missing label shows up as a failed comparison instead of
// a crash. The result is UTF-8, to be compared with the literals in this file.
std::string LabelOf(const GLabelCtrl* pkLabel)
{
    return pkLabel ? GString(pkLabel->GetText()).ToUtf8() : "";
}

// The lines the label draws its text in.
std::vector<std::string> DrawnLines(const GLabelCtrl* pkLabel)
{
    // The layout keeps a start and a length per line rather than separate strings, so each line is
    // cut out of the full text. Unlike LabelOf this needs a label that exists.
    std::vector<std::string> kLines;
    const GTextLayout& kLayout = pkLabel->GetTextLayout();
    for (const GTextLayout::Line& kLine : kLayout.GetLines())
        kLines.push_back(GString(kLayout.GetText().substr(kLine.start, kLine.length).c_str()).ToUtf8());
    return kLines;
}

class MenuBarWindow : public WindowTest
{
protected:
    // Opens the bar at a given place and returns null if that fails, so a test must assert the
    // pointer before using it.
    RvUI_Window_NewMenu* OpenBar(int iX, int iY)
    {
        PrepareMenuBar(*this);
        RegisterListedWindow("RvUI_Window_NewMenu");
        // The lists are never opened by their own window id here: the bar creates them while it
        // opens. Their class therefore has to be registered before Open runs.
        RegisterListedWindow("RvUI_Window_SubMenu");
        auto* pkBar = KvUI_Cast<RvUI_Window_NewMenu>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_NewMenu::WINDOW_ID)));
        if (pkBar)
            pkBar->MoveTo(iX, iY);
        Frame();
        // Throws away what opening and moving the bar has reported, so that Choices starts with
        // the test's own clicks.
        TakeEvents();
        return pkBar;
    }
    // The choices reported as (sub id, main index): group and entry, or -1 and the group for a bar button.
    std::vector<std::pair<int32_t, int32_t>> Choices()
    {
        // TakeEvents empties the record, so a call whose result is ignored serves to forget
        // earlier clicks. The order of the reports is kept, and events of other types or other
        // windows are dropped along the way.
        std::vector<std::pair<int32_t, int32_t>> kOut;
        for (const UiEventRecord& kEvent : TakeEvents())
            if (kEvent.iType == KvUI_StringEvent::TYPE && kEvent.iWindowId == RvUI_Window_NewMenu::WINDOW_ID)
                kOut.push_back({kEvent.kGCD.m_iSubId, kEvent.kGCD.m_iMainIndex});
        return kOut;
    }
};

TEST_F(MenuBarWindow, BarButtonsOpenTheirListsOrExecuteTheFirstEntry)
{
    RvUI_Window_NewMenu* pkBar = OpenBar(100, 40);
    ASSERT_NE(pkBar, nullptr);
    EXPECT_EQ(pkBar->GetWidth(), 316);
    EXPECT_EQ(pkBar->GetHeight(), 60);
    // The slots are 37 pixels apart and start at x 6: group 4 sits at 6 + 148 = 154, and the last
    // slot ends at 6 + 37 * 8 = 302, inside the 316-pixel bar.
    for (int g = 0; g < 8; ++g) {
        ASSERT_NE(pkBar->GetSubMenu(g), nullptr) << g;
        EXPECT_EQ(pkBar->GetSubMenu(g)->GetGroup(), g);
        EXPECT_FALSE(ListShown(pkBar->GetSubMenu(g))) << "every list starts hidden: " << g;
        const GPoint kAt = MenuOffset(pkBar->GetBarButton(g), pkBar);
        EXPECT_EQ(kAt.x, 6 + 37 * g);
        EXPECT_EQ(kAt.y, 23);
    }
    // Group 0: the list opens, and a second click closes it.
    ASSERT_TRUE(Click(pkBar->GetBarButton(0)));
    Settle();
    EXPECT_TRUE(ListShown(pkBar->GetSubMenu(0)));
    // The bar button reports itself as (-1, group) even when the click merely opens a list and no
    // entry has been chosen.
    EXPECT_EQ(Choices(), (std::vector<std::pair<int32_t, int32_t>>{{-1, 0}}));
    ASSERT_TRUE(Click(pkBar->GetBarButton(1)));
    Settle();
    EXPECT_FALSE(ListShown(pkBar->GetSubMenu(0))) << "another group's button closes the open list";
    EXPECT_TRUE(ListShown(pkBar->GetSubMenu(1)));
    ASSERT_TRUE(Click(pkBar->GetBarButton(1)));
    Settle();
    EXPECT_FALSE(ListShown(pkBar->GetSubMenu(1)));
    // Forgets the two clicks on button 1, which would otherwise turn up in the first case below.
    Choices();

    // iButton is 0 for the left and 1 for the right button. kChoices lists the reports in order,
    // the button's own first and an entry executed by it second. iShownList is the one list that
    // may be open afterwards, or -1 for none.
    struct Case
    {
        int iGroup;
        int iButton;
        std::vector<std::pair<int32_t, int32_t>> kChoices;
        int iShownList;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {2, 0, {{-1, 2}, {2, 0}}, -1, "group 2 executes its entry 0 and never shows its list of four"},
        {3, 0, {{-1, 3}, {3, 0}}, -1, "group 3 executes its only entry"},
        {7, 0, {{-1, 7}, {7, 0}}, -1, "group 7 too"},
        {0, 1, {{-1, 0}, {0, 0}}, -1, "a right click executes entry 0 of group 0 and closes every list"},
        {4, 1, {{-1, 4}}, 4, "a right click on group 4 opens its list as a left click"},
        {5, 1, {{-1, 5}}, 5, "and on group 5"},
    };
    for (const Case& k : akCases) {
        // A button toggles its list, and cases such as the one for group 4 leave a list open.
        // Closing them makes each case start from the same state.
        pkBar->CloseSubMenus();
        ASSERT_TRUE(Click(pkBar->GetBarButton(k.iGroup), k.iButton)) << k.pcWhy;
        Settle();
        // The right button reports itself in the sub index only: the pair is the same.
        EXPECT_EQ(Choices(), k.kChoices) << k.pcWhy;
        // No group equals -1, so a case with iShownList -1 demands that all eight lists are
        // hidden.
        for (int g = 0; g < 8; ++g)
            EXPECT_EQ(ListShown(pkBar->GetSubMenu(g)), g == k.iShownList) << k.pcWhy << ", list " << g;
    }

    // An entry of an open list reports (group, entry) to the bar and closes the list.
    pkBar->CloseSubMenus();
    ASSERT_TRUE(Click(pkBar->GetBarButton(4)));
    Settle();
    // Opening the list has reported (-1, 4). It is dropped here so that the check below sees the
    // entry's report alone.
    Choices();
    ASSERT_TRUE(Click(pkBar->GetSubMenu(4)->GetEntry(5)->button));
    Settle();
    EXPECT_EQ(Choices(), (std::vector<std::pair<int32_t, int32_t>>{{4, 5}}));
    EXPECT_FALSE(ListShown(pkBar->GetSubMenu(4)));
}

// The place of a list follows from three things: the bar's position, the group's slot, and the
// half of the screen the bar stands in. The cases move one bar around and reopen its lists.
TEST_F(MenuBarWindow, ListsOpenBesideTheBarAndKeepOnScreen)
{
    RvUI_Window_NewMenu* pkBar = OpenBar(100, 40);
    ASSERT_NE(pkBar, nullptr);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    // The expectations near the edges are worked out from the actual screen size, so the test does
    // not depend on one resolution.
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    struct Case
    {
        int iBarX;
        int iBarY;
        int iGroup;
        int iListX;
        int iListY; // -1: above the bar
        const char* pcWhy;
    };
    // The bar is 60 pixels high, so its lower edge ends 20 pixels above the bottom of the screen.
    // No list would fit below it.
    const int iLow = iScreenHeight - 80;
    // In the last case group 5's slot is at (width - 316) + 6 + 185 = width - 125. A list of 139
    // pixels placed there would run 14 pixels past the edge, so it moves left to width - 139.
    const Case akCases[] = {
        {100, 40, 0, 106, 100, "upper half: below the bar (40 + 60), at the slot's x"},
        {100, 40, 4, 100 + 148 + 6, 100, "group 4's slot is 148 to the right"},
        {100, iLow, 1, 143, -1, "lower half: above the bar"},
        {iScreenWidth - 316, 40, 5, iScreenWidth - 139, 100, "near the right edge the list is pulled left to fit"},
    };
    for (const Case& k : akCases) {
        pkBar->MoveTo(k.iBarX, k.iBarY);
        pkBar->CloseSubMenus();
        RvUI_Window_SubMenu* pkSub = pkBar->GetSubMenu(k.iGroup);
        // The position is worked out on restore, so the bar must have been moved before this.
        // Calling it directly places the list without a click.
        pkSub->OnRestore(nullptr, nullptr);
        Frame();
        // Entries are 33 pixels apart and start at y 22, which leaves 4 pixels below the last one:
        // five entries give 33 * 5 + 26 = 191.
        const int iHeight = 33 * RvUI_Window_SubMenu::EntryCount(k.iGroup) + 26;
        EXPECT_EQ(pkSub->GetHeight(), iHeight) << k.pcWhy;
        EXPECT_EQ(pkSub->GetWidth(), 139) << k.pcWhy;
        EXPECT_EQ(pkSub->GetScreenOrigin().x, k.iListX) << k.pcWhy;
        // For -1 the list's lower edge has to touch the bar's upper edge, so the expected y
        // depends on the list's own height.
        EXPECT_EQ(pkSub->GetScreenOrigin().y, k.iListY == -1 ? pkBar->GetScreenOrigin().y - iHeight : k.iListY)
            << k.pcWhy;
    }
}

TEST_F(MenuBarWindow, EntriesShowTheirTextsIconsAndStates)
{
    RvUI_Window_NewMenu* pkBar = OpenBar(100, 40);
    ASSERT_NE(pkBar, nullptr);
    RvUI_Window_SubMenu* pkSystem = pkBar->GetSubMenu(5);
    ASSERT_EQ(pkSystem->GetEntryCount(), 5);
    const char* apcTexts[] = {"チャンネル", "キャラ選択", "オプション", "キーコンフィグ", "ゲーム終了"};
    // Maps an entry to its row on the icon sheet. Entry 2 uses row 4, so the sheet is shifted by
    // -32 * 4 = -128 vertically, and by -160 horizontally for group 5.
    const int aiRows[] = {1, 2, 4, 5, 6}; // row 3 is skipped
    for (int i = 0; i < 5; ++i) {
        const SubMenuEntry* pkEntry = pkSystem->GetEntry(i);
        EXPECT_EQ(LabelOf(pkEntry->label), apcTexts[i]);
        EXPECT_EQ(pkEntry->icon->GetImageOrigin().x, -32 * 5);
        EXPECT_EQ(pkEntry->icon->GetImageOrigin().y, -32 * aiRows[i]) << "entry " << i;
        EXPECT_EQ(MenuOffset(pkEntry->button, pkSystem).y, 33 * i + 22);
        EXPECT_EQ(MenuOffset(pkEntry->label, pkSystem).x, 42);
    }
    // GetEntry still returns an entry one past the group's count. What marks it as unused is its
    // null button, so code that walks the entries has to check the button or the count.
    EXPECT_EQ(pkSystem->GetEntry(5)->button, nullptr) << "only the group's entries are built";
    // From x 42 to the window's edge the 14-pixel font has room for six full-width characters: a seventh breaks the
    // text into two lines of about equal width, not six and one.
    using Lines = std::vector<std::string>;
    // The window is 139 wide, so the label has 139 - 42 = 97 pixels, and 97 / 14 gives six whole
    // characters. The seven of this text are split four and three.
    EXPECT_EQ(DrawnLines(pkSystem->GetEntry(3)->label), (Lines{"キーコン", "フィグ"}));
    EXPECT_EQ(DrawnLines(pkSystem->GetEntry(4)->label), (Lines{"ゲーム終了"}));

    // The arguments are the group, the entry, and whether the alternative text is wanted.
    pkBar->SetSubMenuCaption(5, 1, true);
    pkBar->SetSubMenuCaption(5, 4, true);
    pkBar->SetSubMenuCaption(5, 2, true); // no alternative text: unchanged
    EXPECT_EQ(LabelOf(pkSystem->GetEntry(1)->label), "キャラ選択取消");
    EXPECT_EQ(LabelOf(pkSystem->GetEntry(4)->label), "ゲーム終了取消");
    EXPECT_EQ(LabelOf(pkSystem->GetEntry(2)->label), "オプション");
    EXPECT_EQ(DrawnLines(pkSystem->GetEntry(1)->label), (Lines{"キャラ選", "択取消"}));
    // Going back has to restore the text and also lay it out again: the five characters fit one
    // line, so the break from the longer caption must disappear.
    pkBar->SetSubMenuCaption(5, 1, false);
    EXPECT_EQ(LabelOf(pkSystem->GetEntry(1)->label), "キャラ選択");
    EXPECT_EQ(DrawnLines(pkSystem->GetEntry(1)->label), (Lines{"キャラ選択"}));

    // A disabled entry is grey and reports nothing; a group button without reaction opens nothing.
    pkBar->SetEntryEnabled(4, 1, false);
    RvUI_Window_SubMenu* pkCommunity = pkBar->GetSubMenu(4);
    // The start value 0 is neither the grey nor the white expected below, so a property that was
    // never set cannot pass for either.
    GColor uiColor = 0;
    pkCommunity->GetEntry(1)->label->GetPropertyColor(GFC_Control_Label_Color_Text_Default, uiColor);
    EXPECT_EQ(uiColor, 0xFF808080u);
    ASSERT_TRUE(Click(pkBar->GetBarButton(4)));
    Settle();
    Choices();
    // The result of the click is not asserted: what matters for a disabled entry is that no choice
    // arrives, whether or not the click finds a target.
    Click(pkCommunity->GetEntry(1)->button);
    Settle();
    EXPECT_TRUE(Choices().empty());
    pkBar->SetEntryEnabled(4, 1, true);
    pkCommunity->GetEntry(1)->label->GetPropertyColor(GFC_Control_Label_Color_Text_Default, uiColor);
    EXPECT_EQ(uiColor, 0xFFFFFFFFu);
    // Entry -1 addresses the group's button on the bar rather than an entry of its list.
    pkBar->SetEntryEnabled(6, -1, false);
    Click(pkBar->GetBarButton(6));
    Settle();
    EXPECT_TRUE(Choices().empty());
    pkBar->SetEntryEnabled(6, 9, false); // no such entry: nothing happens
    SaveScreen("RvUI_Window_NewMenu-community");
}

// Notices A and B share one badge and C has its own. The frame number is an index into the
// pictures from 62277 on, so A and B together use frames 0 to 3.
TEST_F(MenuBarWindow, NoticeBadgesBlinkTheirFrames)
{
    RvUI_Window_NewMenu* pkBar = OpenBar(100, 40);
    ASSERT_NE(pkBar, nullptr);
    EXPECT_FALSE(pkBar->GetBadgeA()->IsVisible());
    // Takes one sample of the frame number per 0.51 seconds of simulated time and returns them in
    // order, so the caller can judge the blinking without knowing where it started.
    auto Frames = [&](int iCount) {
        std::vector<int32_t> kSeen;
        for (int i = 0; i < iCount; ++i) {
            Frame(0.5);
            Frame(0.01);
            kSeen.push_back(pkBar->GetBadgeFrame());
        }
        return kSeen;
    };
    pkBar->ShowNoticeB(true);
    EXPECT_TRUE(pkBar->GetBadgeA()->IsVisible());
    for (int32_t iFrame : Frames(4))
        EXPECT_TRUE(iFrame == 2 || iFrame == 3) << "B alone blinks 62279 and 62280: " << iFrame;
    pkBar->ShowNoticeA(true);
    // Eight samples leave room for two rounds of the four frames, so the check does not depend on
    // the frame the badge stood at when A was added.
    std::vector<int32_t> kBoth = Frames(8);
    for (int32_t iFrame = 0; iFrame < 4; ++iFrame)
        EXPECT_NE(std::find(kBoth.begin(), kBoth.end(), iFrame), kBoth.end()) << "both: all four, " << iFrame;
    pkBar->ShowNoticeA(false);
    EXPECT_TRUE(pkBar->GetBadgeA()->IsVisible()) << "B still on keeps the badge";
    pkBar->ShowNoticeB(false);
    EXPECT_FALSE(pkBar->GetBadgeA()->IsVisible());
    pkBar->ShowNoticeC(true);
    EXPECT_TRUE(pkBar->GetBadgeC()->IsVisible());
    Frames(1);
    // Badge C changes its frame by shifting its picture rather than by swapping it: frame 1 means
    // an origin of -32.
    EXPECT_EQ(pkBar->GetBadgeC()->GetImageOrigin().x, -32 * pkBar->GetBadgeFrameC());
}

class PopupMenuWindow : public WindowTest
{
protected:
    RvUI_Window_PopupMenu* OpenPopup()
    {
        PreparePopup(*this);
        RegisterListedWindow("RvUI_Window_PopupMenu");
        auto* pkMenu =
            KvUI_Cast<RvUI_Window_PopupMenu>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_PopupMenu::WINDOW_ID)));
        if (pkMenu)
            pkMenu->MoveTo(50, 50);
        return pkMenu;
    }
    // Returns the visible entries in index order with their y inside the menu, so one comparison
    // covers both which entries are shown and where they stand.
    std::vector<std::pair<int, int>> Shown(RvUI_Window_PopupMenu* pkMenu)
    {
        std::vector<std::pair<int, int>> kOut;
        for (int i = 0; i < RvUI_Window_PopupMenu::ENTRIES; ++i)
            if (pkMenu->GetEntryButton(i)->IsVisible())
                kOut.push_back({i, MenuOffset(pkMenu->GetEntryButton(i), pkMenu).y});
        return kOut;
    }
};

// SetEntries gets one byte per entry. Byte 17 selects between two layouts, visible rows close up
// at 16 pixels from y 18, and the height follows from the rows. No frame runs before the checks,
// so the layout has to be complete when SetEntries returns.
TEST_F(PopupMenuWindow, TheVisibilityTableChoosesTheEntriesAndTheHeight)
{
    RvUI_Window_PopupMenu* pkMenu = OpenPopup();
    ASSERT_NE(pkMenu, nullptr);
    EXPECT_EQ(pkMenu->GetWidth(), 216);
    struct Case
    {
        std::vector<int> kBytes;
        std::vector<std::pair<int, int>> kShown;
        int iHeight;
        const char* pcWhy;
    };
    // The nine fixed rows of the second layout, from entry 17 at y 18 to entry 25 at y 146. An
    // extra entry takes the next row at 18 + 16 * 9 = 162, whichever of 26 to 28 it is.
    std::vector<std::pair<int, int>> kSecond;
    for (int i = 17; i <= 25; ++i)
        kSecond.push_back({i, 18 + 16 * (i - 17)});
    std::vector<std::pair<int, int>> kSecondAnd27 = kSecond;
    kSecondAnd27.push_back({27, 18 + 16 * 9});
    // The heights are the end of the last row plus one pixel for the bottom line. Entries 0 and
    // 16: 18 + 16 + 16 (gap) + 16 + 1 = 67. The nine rows of the second layout: 18 + 144 + 1 =
    // 163.
    const Case akCases[] = {
        {{0, 16}, {{0, 18}, {16, 50}}, 67, "entry 16 follows a 16-pixel gap"},
        {{}, {}, 19, "no entry: only the title and the line"},
        {{17}, kSecond, 18 + 16 * 9 + 1, "byte 17 shows 17 to 25 whatever their bytes say"},
        {{17, 27, 3}, kSecondAnd27, 18 + 16 * 10 + 1, "then 26 to 28 by their bytes; 0 to 16 are ignored"},
        {{11, 20}, {{11, 18}}, 35, "bytes 18 to 28 are ignored in the first layout"},
    };
    for (const Case& k : akCases) {
        // The table must have ENTRIES bytes and starts at zero for each case, so nothing is
        // carried over. The menu itself is reused, which also shows that a new fill replaces the
        // entries of the one before.
        uint8_t aucVisible[RvUI_Window_PopupMenu::ENTRIES] = {};
        for (int iByte : k.kBytes)
            aucVisible[iByte] = 1;
        pkMenu->SetEntries("ジャックフロスト", aucVisible, 3);
        EXPECT_EQ(Shown(pkMenu), k.kShown) << k.pcWhy;
        EXPECT_EQ(pkMenu->GetHeight(), k.iHeight) << k.pcWhy;
        EXPECT_EQ(MenuOffset(pkMenu->GetBottomLine(), pkMenu).y, k.iHeight - 1) << k.pcWhy;
    }
    EXPECT_EQ(LabelOf(pkMenu->GetTitle()), "ジャックフロスト");
    EXPECT_EQ(pkMenu->GetContextValue(), 3);

    // The mask: bits 0-11, bit 12 the second layout with bits 13-15 for 26-28.
    pkMenu->SetEntriesByMask("", (1u << 0) | (1u << 11), 1);
    EXPECT_EQ(Shown(pkMenu), (std::vector<std::pair<int, int>>{{0, 18}, {11, 34}}));
    // In the second layout bit n from 13 on stands for entry n + 13, so bit 15 shows entry 28. Bit
    // 0 is set as well and must have no effect, since bit 12 has switched the layout.
    pkMenu->SetEntriesByMask("", (1u << 12) | (1u << 15) | 1u, 1);
    std::vector<std::pair<int, int>> kSecondAnd28 = kSecond;
    kSecondAnd28.push_back({28, 18 + 16 * 9});
    EXPECT_EQ(Shown(pkMenu), kSecondAnd28);
    EXPECT_EQ(pkMenu->GetContext(), 1);
}

TEST_F(PopupMenuWindow, AChoiceCarriesTheLastFillsContext)
{
    RvUI_Window_PopupMenu* pkMenu = OpenPopup();
    ASSERT_NE(pkMenu, nullptr);
    uint8_t aucVisible[RvUI_Window_PopupMenu::ENTRIES] = {};
    aucVisible[4] = aucVisible[10] = 1;
    // Two fills with different contexts, 0 and then 2. The choice below has to carry 2 as its sub
    // id, so a context kept from the first fill would fail the test.
    pkMenu->SetEntries("first", aucVisible, 0);
    pkMenu->SetEntries("second", aucVisible, 2);
    pkMenu->OnRestore(nullptr, nullptr);
    Frame();
    TakeEvents();
    EXPECT_EQ(GString(pkMenu->GetEntryButton(10)->GetCaption()->GetText()).ToUtf8(), "コマンド10");
    ASSERT_TRUE(Click(pkMenu->GetEntryButton(10)));
    Settle();
    std::vector<UiEventRecord> kEvents;
    // A click can leave events of other types in the record, so just the string events are
    // counted. The size is asserted before the first element is read.
    for (const UiEventRecord& kEvent : TakeEvents())
        if (kEvent.iType == KvUI_StringEvent::TYPE)
            kEvents.push_back(kEvent);
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].iWindowId, 320);
    EXPECT_EQ(kEvents[0].kGCD.m_iMainIndex, 10);
    EXPECT_EQ(kEvents[0].kGCD.m_iSubId, 2);
    SaveScreen("RvUI_Window_PopupMenu-second");
}

class MainMenuWindow : public WindowTest
{
};

TEST_F(MainMenuWindow, ItemsReportTheirIndexAndTheBadgeBlinksOnlyWhenAsked)
{
    PrepareMainMenu(*this);
    RegisterListedWindow("RvUI_Window_MainMenu");
    auto* pkMenu = KvUI_Cast<RvUI_Window_MainMenu>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_MainMenu::WINDOW_ID)));
    ASSERT_NE(pkMenu, nullptr);
    pkMenu->MoveTo(40, 40);
    Frame();
    EXPECT_EQ(pkMenu->GetWidth(), 270);
    EXPECT_EQ(pkMenu->GetHeight(), 58);
    for (int i = 0; i < RvUI_Window_MainMenu::ITEMS; ++i) {
        const GPoint kAt = MenuOffset(pkMenu->GetItem(i), pkMenu);
        EXPECT_EQ(kAt.x, 37 * i) << i;
        EXPECT_EQ(kAt.y, 20) << i;
    }
    // The badge is measured against item 4, the icon it belongs to, so the check holds wherever
    // the items stand.
    const GPoint kBadge = MenuOffset(pkMenu->GetBadge(), pkMenu->GetItem(4));
    EXPECT_EQ(kBadge.x, 20) << "the badge sits in the icon's bottom-right corner";
    EXPECT_EQ(kBadge.y, 20);
    EXPECT_FALSE(pkMenu->GetBadge()->IsVisible());
    // This passes 2.4 seconds, several times the 0.51 after which the blink further down has moved
    // on, so a blink that ignored the notices would have shown the badge by now.
    for (int i = 0; i < 4; ++i)
        Frame(0.6);
    EXPECT_FALSE(pkMenu->GetBadge()->IsVisible()) << "neither notice: nothing changes";

    TakeEvents();
    ASSERT_TRUE(Click(pkMenu->GetItem(3)));
    Settle();
    bool bReported = false;
    for (const UiEventRecord& kEvent : TakeEvents())
        bReported = bReported || (kEvent.iWindowId == 8 && kEvent.kGCD.m_iMainIndex == 3 && kEvent.kGCD.m_iSubId == -1);
    EXPECT_TRUE(bReported) << "a click on item 3 is reported with its index";
    // The menu task hears each left-button action of the icon as message 816 with the index and the action:
    // press 4, release 5, click 1.
    std::vector<std::pair<int32_t, int32_t>> kTask;
    for (const TaskMessageRecord& kMessage : MessagesTo(RV_TASK_TYPE_INTERFACE_MENU))
        if (kMessage.uiCode == RV_TMES_MENU_CHOICE)
            kTask.push_back({kMessage.iParam1, kMessage.iParam2});
    EXPECT_EQ(kTask, (std::vector<std::pair<int32_t, int32_t>>{{3, 4}, {3, 5}, {3, 1}}));

    pkMenu->ShowNoticeB(true);
    EXPECT_TRUE(pkMenu->GetBadge()->IsVisible());
    std::vector<int32_t> kFrames;
    for (int i = 0; i < 4; ++i) {
        Frame(0.51);
        kFrames.push_back(pkMenu->GetBadgeFrame());
    }
    for (int32_t iFrame : kFrames)
        EXPECT_TRUE(iFrame == 2 || iFrame == 3) << "B alone alternates 62279 and 62280: " << iFrame;
    // Two neighbouring samples must differ, otherwise a badge that stands still on frame 2 or 3
    // would pass the range check above.
    EXPECT_NE(kFrames[0], kFrames[1]);
    pkMenu->ShowNoticeB(false);
    EXPECT_FALSE(pkMenu->GetBadge()->IsVisible());
}

TEST_F(MainMenuWindow, TheTitleRowHoldsTheMinimiseButtonBetweenTwoBlackLines)
{
    PrepareMainMenu(*this);
    RegisterListedWindow("RvUI_Window_MainMenu");
    const int32_t iHandle = Open(RvUI_Window_MainMenu::WINDOW_ID);
    auto* pkMenu = KvUI_Cast<RvUI_Window_MainMenu>(KvUI_GFCManager::GetCtrl(iHandle));
    ASSERT_NE(pkMenu, nullptr);
    pkMenu->MoveTo(40, 40);
    Frame();
    KvUI_IconCtrl* pkMinimize = pkMenu->GetMinimizeButton();
    ASSERT_NE(pkMinimize, nullptr);
    // Kind 3 with sub id 0x10000 is the button's address. The click at the end of this test is
    // recognised by the same sub id.
    EXPECT_EQ(pkMinimize->GetGCD().m_iKind, 3);
    EXPECT_EQ(pkMinimize->GetGCD().m_iSubId, 0x10000);
    // Below the one-pixel divider row: 2 pixels, the 12-pixel button, 3 pixels; 2 pixels to the right edge.
    const GPoint kAt = MenuOffset(pkMinimize, pkMenu);
    EXPECT_EQ(kAt.x, 270 - 2 - 12);
    EXPECT_EQ(kAt.y, 1 + 2);
    // The black lines: one under the title row (1 + 17), one after the 38-pixel item row, the window's last.
    std::vector<int> kLines;
    // The lines are looked up by their appearance: the walk visits all descendants with its own
    // stack and keeps images without a bitmap that are 270 wide, 1 high and black inside. The
    // visiting order is not top to bottom, so the results are sorted.
    std::vector<const GCtrl*> kPending{pkMenu};
    while (!kPending.empty()) {
        const GCtrl* pkControl = kPending.back();
        kPending.pop_back();
        for (int i = 0; i < pkControl->GetChildCount(); ++i)
            kPending.push_back(pkControl->GetChild(i));
        const auto* pkImage = dynamic_cast<const GImageCtrl*>(pkControl);
        GColor uiColor = 0;
        if (pkImage && !pkImage->GetBitmap() && pkImage->GetWidth() == 270 && pkImage->GetHeight() == 1 &&
            pkImage->GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor) && uiColor == 0xFF000000u)
            kLines.push_back(MenuOffset(pkImage, pkMenu).y);
    }
    std::sort(kLines.begin(), kLines.end());
    // The rows add up to the window's height: the divider at 0, the title row from 1 to 17, a line
    // at 18, the 38-pixel item row from 19 to 56, and the last line at 57, which makes 58.
    EXPECT_EQ(kLines, (std::vector<int>{18, 57}));
    EXPECT_EQ(MenuOffset(pkMenu->GetItem(0), pkMenu).y, 20) << "the items sit between the lines";

    // The minimise button minimises the strip.
    TakeEvents();
    ASSERT_TRUE(Click(pkMinimize));
    Settle();
    bool bReported = false;
    for (const UiEventRecord& kEvent : TakeEvents())
        bReported = bReported || (kEvent.iWindowId == 8 && kEvent.kGCD.m_iSubId == 0x10000);
    EXPECT_TRUE(bReported);
}

class VSubMenuWindow : public WindowTest
{
protected:
    // One registered class serves both windows: the id passed in decides which mode is built. The
    // handle is kept in m_iHandle because control addresses need it.
    RvUI_Window_VSubMenu* OpenMenu(int32_t iWindowId)
    {
        PrepareVSubMenu(*this);
        RegisterListedWindow("RvUI_Window_VSubMenu");
        m_iHandle = Open(iWindowId);
        auto* pkMenu = KvUI_Cast<RvUI_Window_VSubMenu>(KvUI_GFCManager::GetCtrl(m_iHandle));
        if (pkMenu)
            pkMenu->MoveTo(60, 60);
        Frame();
        TakeEvents();
        return pkMenu;
    }
    // The rows that clicks reported: table-cell events of the window with the click code 3.
    std::vector<int32_t> ClickedRows(int32_t iWindowId)
    {
        // Takes everything out of the record, so a second call returns only rows clicked after the
        // first.
        std::vector<int32_t> kOut;
        for (const UiEventRecord& kEvent : TakeEvents())
            if (kEvent.iType == 4 && kEvent.iWindowId == iWindowId && kEvent.kGCD.m_iKind == 5 && kEvent.iValue == 3)
                kOut.push_back(kEvent.kGCD.m_iMainIndex);
        return kOut;
    }
    static uint32_t TextColor(const KvUI_LabelCtrl* pkLabel)
    {
        GColor uiColor = 0;
        pkLabel->GetPropertyColor(GFC_Control_Label_Color_Text_Default, uiColor);
        return uiColor;
    }
    int32_t m_iHandle = 0;
};

TEST_F(VSubMenuWindow, EachModeShowsItsTitleAndRowsAndGreysTheBlockList)
{
    struct RowCase
    {
        int32_t iImage;
        const char* pcText;
    };
    // iDisabled is the index of the row that is greyed from the start, or -1 when the mode has
    // none.
    struct Case
    {
        int32_t iWindowId;
        int32_t iMode;
        int iHeight;
        const char* pcTitle;
        std::vector<RowCase> kRows;
        int iDisabled;
    };
    // The heights follow from the number of rows: 73 + 37 * 8 + 1 = 370 for the eight rows and 73
    // + 37 * 5 + 1 = 259 for the five.
    const Case akCases[] = {
        {204, 1, 370, "コミュニケーション",
         {{61031, "パーティ"}, {61044, "クラン"}, {61032, "フレンドリスト"}, {61033, "ブラックリスト"},
          {61050, "パーティリスト"}, {61049, "トレードリスト"}, {61048, "発着信リスト"}, {61045, "バザーポスト"}},
         3},
        {205, 2, 259, "システム",
         {{61014, "チャンネル移動"}, {61034, "キャラクター選択"}, {61035, "ゲーム終了"}, {61036, "オプション"},
          {61053, "キーコンフィグ"}},
         -1},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iWindowId);
        RvUI_Window_VSubMenu* pkMenu = OpenMenu(k.iWindowId);
        ASSERT_NE(pkMenu, nullptr);
        EXPECT_EQ(pkMenu->GetMode(), k.iMode);
        EXPECT_EQ(pkMenu->GetWidth(), 214);
        EXPECT_EQ(pkMenu->GetHeight(), k.iHeight);
        auto* pkTitle = dynamic_cast<GLabelCtrl*>(pkMenu->FindChildByName("Title", true));
        ASSERT_NE(pkTitle, nullptr);
        EXPECT_EQ(LabelOf(pkTitle), k.pcTitle);
        ASSERT_EQ(pkMenu->GetTable()->GetItemCount(1), static_cast<int32_t>(k.kRows.size()));
        // 19 rows of title row, 52 of title block, a black line and a gap; the last black line closes the window.
        for (size_t i = 0; i < k.kRows.size(); ++i) {
            SCOPED_TRACE(i);
            RvUI_VSubMenuCellCtrl* pkRow = pkMenu->GetRow(static_cast<int>(i));
            ASSERT_NE(pkRow, nullptr);
            EXPECT_EQ(MenuOffset(pkRow, pkMenu).y, 73 + 37 * static_cast<int>(i));
            EXPECT_EQ(pkRow->GetWidth(), 214);
            EXPECT_EQ(pkRow->GetHeight(), 37);
            EXPECT_EQ(MenuOffset(pkRow->GetIcon(), pkRow).x, 17);
            EXPECT_EQ(MenuOffset(pkRow->GetLabel(), pkRow).x, 65);
            EXPECT_EQ(MenuOffset(pkRow->GetLabel(), pkRow).y, 9);
            EXPECT_EQ(GString(pkRow->GetLabel()->GetText()).ToUtf8(), k.kRows[i].pcText);
            // The row must hold the very bitmap that the palette returns for the id, so the
            // pointers are compared. The lookup hands out a reference, which is released after the
            // comparison.
            GBitmap* pkExpected = KvUI_GFCManager::GetImageFromPaletteById(k.kRows[i].iImage);
            EXPECT_EQ(pkRow->GetIcon()->GetLayerBitmap(1), pkExpected);
            if (pkExpected)
                pkExpected->Release();
            // The disabled state shows in three places that have to agree: the icon's overlay, the
            // grey text, and whether the row can be selected.
            const bool bDisabled = static_cast<int>(i) == k.iDisabled;
            EXPECT_EQ(pkRow->GetIcon()->GetOverlayType(), bDisabled ? 1 : 0);
            EXPECT_EQ(TextColor(pkRow->GetLabel()) == 0xFF808080u, bDisabled);
            EXPECT_EQ(pkRow->Selectable().IsActive(), !bDisabled);
        }
        EXPECT_EQ(MenuOffset(pkMenu->GetRow(static_cast<int>(k.kRows.size()) - 1), pkMenu).y + 37 + 1, k.iHeight);
        SaveScreen(std::string("RvUI_Window_VSubMenu-") + std::to_string(k.iWindowId));

        // A click on a row reports its row, which reaches the menu task (type 46) as message 817 (window 204) or
        // 818 (205) with the row and the click code 3; the greyed row reports nothing.
        const uint32_t uiCode = k.iWindowId == 204 ? 817u : 818u;
        // Messages from opening the window must not count towards the first row's click.
        TakeMessages();
        for (size_t i = 0; i < k.kRows.size(); ++i) {
            // The click goes to the label inside the row, so the row must report it although a
            // child was hit. On the greyed row the click still has to land, and the silence
            // afterwards is what is tested.
            ASSERT_TRUE(Click(pkMenu->GetRow(static_cast<int>(i))->GetLabel()));
            Settle();
            const std::vector<int32_t> kRows = ClickedRows(k.iWindowId);
            std::vector<std::pair<int32_t, int32_t>> kTask;
            for (const TaskMessageRecord& kMessage : MessagesTo(RV_TASK_TYPE_INTERFACE_MENU))
                if (kMessage.uiCode == uiCode && kMessage.iParam2 == 3) // the pointer's entry comes as code 1
                    kTask.push_back({kMessage.iParam1, kMessage.iParam2});
            // Clears the messages after each row, so that the exact comparison for the next one
            // sees a single click.
            TakeMessages();
            if (static_cast<int>(i) == k.iDisabled) {
                EXPECT_TRUE(kRows.empty()) << "row " << i;
                EXPECT_TRUE(kTask.empty()) << "row " << i;
            } else {
                EXPECT_EQ(kRows, std::vector<int32_t>{static_cast<int32_t>(i)}) << "row " << i;
                EXPECT_EQ(kTask, (std::vector<std::pair<int32_t, int32_t>>{{static_cast<int32_t>(i), 3}})) << "row " << i;
            }
        }
        // The window of this mode is closed, and a frame passes, before the loop opens the other
        // one.
        pkMenu->Close(nullptr);
        Frame();
    }
}

TEST_F(VSubMenuWindow, RowOneCanBeSwitchedOffAndOnAgain)
{
    RvUI_Window_VSubMenu* pkMenu = OpenMenu(204);
    ASSERT_NE(pkMenu, nullptr);
    RvUI_VSubMenuCellCtrl* pkRow = pkMenu->GetRow(1);
    ASSERT_NE(pkRow, nullptr);
    pkMenu->SetRow1Enabled(false);
    EXPECT_EQ(pkRow->GetIcon()->GetOverlayType(), 1);
    EXPECT_EQ(TextColor(pkRow->GetLabel()), 0xFF808080u);
    ASSERT_TRUE(Click(pkRow->GetLabel()));
    Settle();
    EXPECT_TRUE(ClickedRows(204).empty());
    // Switching the row on again has to undo both signs, the overlay and the grey text, and bring
    // the clicks back. The normal text colour here is 0xFFDCFFFF, not the white of the bar's
    // lists.
    pkMenu->SetRow1Enabled(true);
    EXPECT_EQ(pkRow->GetIcon()->GetOverlayType(), 0);
    EXPECT_EQ(TextColor(pkRow->GetLabel()), 0xFFDCFFFFu);
    ASSERT_TRUE(Click(pkRow->GetLabel()));
    Settle();
    EXPECT_EQ(ClickedRows(204), std::vector<int32_t>{1});
    EXPECT_EQ(pkMenu->GetRow(3)->GetIcon()->GetOverlayType(), 1) << "row 3 stays greyed";
}

TEST_F(VSubMenuWindow, ControlAddressesReachTheRowsAndTheirParts)
{
    RvUI_Window_VSubMenu* pkMenu = OpenMenu(205);
    ASSERT_NE(pkMenu, nullptr);
    // Window 205 has five rows, so index 4 is the last one and index 5 below is the first that
    // does not exist.
    RvUI_VSubMenuCellCtrl* pkRow = pkMenu->GetRow(4);
    ASSERT_NE(pkRow, nullptr);
    EXPECT_EQ(pkRow->GetPart(0), pkRow->GetIcon());
    EXPECT_EQ(pkRow->GetPart(1), pkRow->GetLabel());
    EXPECT_EQ(pkRow->GetPart(2), nullptr);
    EXPECT_EQ(pkRow->GetPart(-1), nullptr);
    // bLogged tells the two kinds of miss apart: an address with no such row logs an error, while
    // an existing row with no such part quietly gives null.
    struct Case
    {
        GCD kGCD;
        const GCtrl* pkExpected;
        bool bLogged;
        const char* pcWhy;
    };
    const int32_t h = m_iHandle;
    // The arguments used are the window handle, the kind, the sub id, the row, and as the last one
    // the part index. Left out, the part index is -1 and the address means the row itself.
    const Case akCases[] = {
        {GCD(h, 5, 0, 4), pkRow, false, "the last row, part index -1"},
        {GCD(h, 5, 0, 4, -1, 0), pkRow->GetIcon(), false, "part 0: the icon"},
        {GCD(h, 5, 0, 4, -1, 1), pkRow->GetLabel(), false, "part 1: the text"},
        {GCD(h, 5, 0, 4, -1, 2), nullptr, false, "no part 2"},
        {GCD(h, 5, 0, 5), nullptr, true, "no sixth row"},
        {GCD(h, 5, 0, -1), nullptr, true, "no row before the first"},
        {GCD(h, 3, 0x100000), pkMenu->GetTitleIcon(), false, "other kinds: the base's lookup (the title icon)"},
    };
    for (const Case& k : akCases) {
        // The number of log lines is taken before the lookup, so an error logged by an earlier
        // case is not taken for one of this case.
        const size_t stLines = LogLines().size();
        EXPECT_EQ(pkMenu->GetControlByGCD(k.kGCD), k.pkExpected) << k.pcWhy;
        const bool bLogged = LogLines().size() > stLines;
        EXPECT_EQ(bLogged, k.bLogged) << k.pcWhy;
        if (bLogged) {
            EXPECT_NE(LastLogLine().find("FindGroupedCtrl Error!"), std::string::npos) << k.pcWhy;
            EXPECT_NE(LastLogLine().find("RvUI_Window_Menu"), std::string::npos) << k.pcWhy;
            EXPECT_NE(LastLogLine().find("681"), std::string::npos) << k.pcWhy;
        }
    }
    // The rows and their parts carry the table's address with kind 5 and their row.
    EXPECT_EQ(pkRow->GetGCD().m_iWindowHandle, h);
    EXPECT_EQ(pkRow->GetGCD().m_iKind, 5);
    EXPECT_EQ(pkRow->GetGCD().m_iMainIndex, 4);
    EXPECT_EQ(pkRow->GetLabel()->GetGCD().m_iPartIndex, 1);
    EXPECT_EQ(pkMenu->GetTable()->GetGCD().m_iKind, 4);
}

} // namespace
} // namespace window_test
