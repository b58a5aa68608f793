// The COMP shop's menu (window 374): twenty rows over a scroll bar whose range follows the entries, heading rows
// that take no press and show no tag, the selected entry marked only while it is in view, the buttons each entry
// kind allows, and the overlay that dims the menu while a purchase is pending.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_COMP_Shop.h"

#include <cstdio>
#include <cstring>

namespace window_test {
namespace {

CompShopEntry CompRow(int32_t iHeading, int32_t iKind, int32_t iTag, const char* pcLabel, int32_t iShopId = 0)
{
    CompShopEntry kEntry;
    kEntry.isHeading = iHeading;
    kEntry.kind = iKind;
    kEntry.tag = iTag;
    std::snprintf(kEntry.label, sizeof(kEntry.label), "%s", pcLabel);
    kEntry.shopId = iShopId;
    return kEntry;
}

void PrepareCompShop(WindowTest& kTest)
{
    kTest.GfcTexts({{72000, "開く"},
                    {72001, "賞品を見る"},
                    {72002, "閉じる"},
                    {72100, "お知らせ"},
                    {72101, "ショップ一覧"},
                    {72102, "COMPショップ"},
                    {72103, "NEW"},
                    {72104, "残りわずか"},
                    {72105, "終了間近"},
                    {72106, "売り切れ"}});
    kTest.Image(62064, 8, 16, 0xFFE0C040u);
    kTest.Image(62031, 276, 19, 0xFF1A2A3Au);
}

void FillCompShop(WindowTest&, int32_t iHandle)
{
    auto* pkWindow = KvUI_Cast<RvUI_Window_COMP_Shop>(KvUI_GFCManager::GetCtrl(iHandle));
    if (!pkWindow)
        return;
    pkWindow->SetDescription("<color=255,255,0,255>今週のおすすめ</color>\n幸運ガチャに新しい賞品が入りました。");
    pkWindow->SetEntryList({CompRow(1, 0, 0, "ガチャ・くじ"), CompRow(0, 0, 1, "幸運ガチャ", 501),
                            CompRow(0, 2, 2, "福袋", 502), CompRow(1, 0, 0, "ショップ"),
                            CompRow(0, 1, 0, "回復アイテム", 301), CompRow(0, 1, 4, "装備品", 302)});
    pkWindow->SelectEntry(1);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_COMP_Shop, &PrepareCompShop, &FillCompShop);

class CompShopWindow : public WindowTest
{
protected:
    RvUI_Window_COMP_Shop* OpenMenu()
    {
        PrepareCompShop(*this);
        RegisterListedWindow("RvUI_Window_COMP_Shop");
        Start();
        return KvUI_Cast<RvUI_Window_COMP_Shop>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_COMP_SHOP)));
    }
    static std::vector<CompShopEntry> Rows(int n)
    {
        std::vector<CompShopEntry> kRows;
        for (int i = 0; i < n; ++i)
            kRows.push_back(CompRow(i % 5 == 0 ? 1 : 0, i % 3, i % 5, ("店" + std::to_string(i)).c_str(), 300 + i));
        return kRows;
    }
    static bool Enabled(const GCtrl* pkControl) { return !(pkControl->GetFlagWord1() & GFC_CF_DISABLED); }
    static void Scroll(RvUI_Window_COMP_Shop* pkWindow, int32_t iValue)
    {
        pkWindow->GetScrollBar()->SetValue(iValue);
        GMessage kMessage;
        kMessage.id = MID_COMPSHOP_SCROLL;
        pkWindow->HandleMessage(kMessage);
    }
};

TEST_F(CompShopWindow, TheScrollRangeFollowsTheEntries)
{
    RvUI_Window_COMP_Shop* pkWindow = OpenMenu();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 276);
    EXPECT_EQ(pkWindow->GetHeight(), 606);
    const std::pair<int, int32_t> akCases[] = {{0, 0}, {20, 0}, {21, 1}, {45, 25}};
    for (const auto& k : akCases) {
        pkWindow->SetEntryList(Rows(k.first));
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, k.second) << k.first;
        EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 0);
        // Rows beyond the entries stay hidden.
        for (int r = 0; r < RvUI_Window_COMP_Shop::ROWS; ++r)
            EXPECT_EQ(pkWindow->GetRow(r).button->IsVisible(), r < k.first) << k.first << " " << r;
    }
    // Scrolled by 3: row 0 shows entry 3 and reports it.
    Scroll(pkWindow, 3);
    EXPECT_EQ(GString(pkWindow->GetRow(0).name->GetText()).ToUtf8(), "店3");
    for (int r = 0; r < RvUI_Window_COMP_Shop::ROWS; ++r)
        EXPECT_EQ(pkWindow->GetRow(r).button->GetRect().top, 227 + 18 * r);
}

TEST_F(CompShopWindow, HeadingsTakeNoPressAndShowNoTag)
{
    RvUI_Window_COMP_Shop* pkWindow = OpenMenu();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetEntryList({CompRow(1, 0, 3, "ガチャ・くじ"), CompRow(0, 0, 1, "幸運ガチャ", 501),
                            CompRow(0, 2, 3, "福袋", 502), CompRow(0, 1, 9, "回復アイテム", 301)});
    Frame();
    const RvUI_Window_COMP_Shop::Row& kHeading = pkWindow->GetRow(0);
    EXPECT_FALSE(kHeading.button->IsReactive());
    EXPECT_FALSE(kHeading.tag->IsVisible());
    EXPECT_EQ(kHeading.name->GetRect().left, 6);
    struct Case
    {
        int iRow;
        const char* pcTag;
    } akCases[] = {{1, "NEW"}, {2, "終了間近"}, {3, ""}}; // a tag outside 0-4 shows none
    for (const Case& k : akCases) {
        const RvUI_Window_COMP_Shop::Row& kRow = pkWindow->GetRow(k.iRow);
        EXPECT_TRUE(kRow.button->IsReactive()) << k.iRow;
        EXPECT_TRUE(kRow.tag->IsVisible()) << k.iRow;
        EXPECT_EQ(GString(kRow.tag->GetText()).ToUtf8(), k.pcTag) << k.iRow;
        EXPECT_EQ(kRow.name->GetRect().left, 50) << k.iRow;
    }
    // A click on the heading posts nothing, one on a shop posts its entry as a row press.
    TakeEvents();
    ASSERT_TRUE(Click("COMPShop/Row0"));
    EXPECT_TRUE(TakeEvents().empty());
    ASSERT_TRUE(Click("COMPShop/Row2"));
    Settle();
    bool bPosted = false;
    for (const UiEventRecord& kEvent : TakeEvents())
        bPosted = bPosted || (kEvent.kGCD.m_iMainIndex == 2 && kEvent.kGCD.m_iSubId == 1);
    EXPECT_TRUE(bPosted);
    SaveScreen("RvUI_Window_COMP_Shop-rows");
}

TEST_F(CompShopWindow, TheSelectionIsMarkedWhileInViewAndSetsTheButtons)
{
    RvUI_Window_COMP_Shop* pkWindow = OpenMenu();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetEntryList(Rows(30));
    // Opened: open and prizes disabled, nothing selected.
    EXPECT_FALSE(Enabled(pkWindow->GetButton(0)));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(1)));
    EXPECT_TRUE(Enabled(pkWindow->GetButton(2)));
    // One past the end changes nothing.
    pkWindow->SelectEntry(30);
    EXPECT_EQ(pkWindow->GetSelectedEntry(), -1);
    struct Case
    {
        int32_t iEntry; // kind = entry % 3
        bool bOpen;
        bool bPrizes;
    } akCases[] = {
        {3, true, true},  // kind 0 (gacha): both
        {4, true, false}, // kind 1 (buying): no prize list
        {5, true, false}, // kind 2 (boxes): the buttons stay as they were
        {6, true, true},
    };
    for (const Case& k : akCases) {
        pkWindow->SelectEntry(k.iEntry);
        EXPECT_EQ(pkWindow->GetSelectedEntry(), k.iEntry);
        EXPECT_EQ(Enabled(pkWindow->GetButton(0)), k.bOpen) << k.iEntry;
        EXPECT_EQ(Enabled(pkWindow->GetButton(1)), k.bPrizes) << k.iEntry;
        for (int r = 0; r < RvUI_Window_COMP_Shop::ROWS; ++r) {
            EXPECT_EQ(pkWindow->GetRow(r).marker->IsVisible(), r == k.iEntry) << r;
            EXPECT_EQ(pkWindow->GetRow(r).button->GetState() == KvUI_ImgButtonCtrl::STATE_SELECTED, r == k.iEntry);
        }
    }
    // Entry 25 lies out of view: no row is marked until the list scrolls to it.
    pkWindow->SelectEntry(25);
    for (int r = 0; r < RvUI_Window_COMP_Shop::ROWS; ++r)
        EXPECT_NE(pkWindow->GetRow(r).button->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED) << r;
    Scroll(pkWindow, 10);
    EXPECT_EQ(pkWindow->GetRow(15).button->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_TRUE(pkWindow->GetRow(15).marker->IsVisible());
    // Opening again clears the selection and disables the two buttons.
    pkWindow->OnRestore(nullptr, nullptr);
    EXPECT_EQ(pkWindow->GetSelectedEntry(), -1);
    EXPECT_FALSE(Enabled(pkWindow->GetButton(0)));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(1)));
    // The overlay dims the menu while a purchase is pending.
    pkWindow->SetInputEnabled(0);
    EXPECT_TRUE(pkWindow->GetOverlay()->IsVisible());
    pkWindow->SetInputEnabled(1);
    EXPECT_FALSE(pkWindow->GetOverlay()->IsVisible());
}

} // namespace
} // namespace window_test
