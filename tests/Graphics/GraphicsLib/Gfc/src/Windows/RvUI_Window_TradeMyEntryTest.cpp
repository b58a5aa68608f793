// The own trade-board offers window (ids 305 and 306) on its own: the rows shown for a list, the price through its
// message with thousands separators, and the selected look of a clicked row.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeMyEntry.h"

#include <string>
#include <vector>

namespace window_test {
namespace {

// The price message has a %s and not a %d, because the number is put in as text with its
// separators already set: 500 gives "500 マッカ".
void PrepareTradeMyEntry(WindowTest& kTest)
{
    kTest.GfcTexts({{RvUI_Window_TradeMyEntry::TEXT_SELL_TITLE, "売り登録一覧"},
                    {RvUI_Window_TradeMyEntry::TEXT_BUY_TITLE, "買い登録一覧"},
                    {RvUI_Window_TradeMyEntry::TEXT_NAME, "アイテム名"},
                    {RvUI_Window_TradeMyEntry::TEXT_PRICE, "%s マッカ"},
                    {RvUI_Window_TradeMyEntry::TEXT_CLOSE, "閉じる"}});
}

// Names and prices repeat after six rows and icon ids after three, so any count can be asked for:
// with 7, the last row is "ロングソード" at 500 again. A count of 0 gives an empty list.
std::vector<TradeOwnEntryRow> OwnRows(int iCount)
{
    static const char* const NAMES[] = {"ロングソード", "ショートボウ", "回復薬", "魔石", "鉄の盾", "皮の靴"};
    static const int32_t PRICES[] = {500, 1234567, 80, 1000, 999999, 12};
    std::vector<TradeOwnEntryRow> kRows;
    for (int i = 0; i < iCount; ++i) {
        TradeOwnEntryRow k;
        k.m_iconId = 1201 + i % 3;
        TradeText(k.m_itemName, NAMES[i % 6]);
        k.m_price = PRICES[i % 6];
        kRows.push_back(k);
    }
    return kRows;
}

void FillTradeMyEntry(WindowTest&, int32_t iHandle)
{
    // A null window, from a bad handle or another type, skips the fill.
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_TradeMyEntry>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetEntryList(OwnRows(3));
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_TradeMyEntry, &PrepareTradeMyEntry, &FillTradeMyEntry);

class TradeMyEntryWindow : public WindowTest
{
protected:
    // Texts and registration come before Open, and one frame runs before the caller sees the
    // window. The pointer may be null, so callers assert on it.
    RvUI_Window_TradeMyEntry* OpenOwn(int32_t iWindowId)
    {
        PrepareTradeMyEntry(*this);
        RegisterListedWindow("RvUI_Window_TradeMyEntry");
        RvUI_Window_TradeMyEntry* pkWindow =
            KvUI_Cast<RvUI_Window_TradeMyEntry>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
        Frame();
        return pkWindow;
    }
    // Counts visible rows among the ROWS the window owns. The sum does not tell which rows they
    // are, so the list test also checks the first ones one by one.
    static int Shown(const RvUI_Window_TradeMyEntry& kWindow)
    {
        int n = 0;
        for (int i = 0; i < RvUI_Window_TradeMyEntry::ROWS; ++i)
            n += kWindow.GetRow(i).entry->IsVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(TradeMyEntryWindow, TheListShowsOneRowPerEntryUpToFive)
{
    RvUI_Window_TradeMyEntry* pkWindow = OpenOwn(RvUI_Window_TradeMyEntry::SELL_WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(TextOf("TradeMyEntry/Title"), "売り登録一覧");
    struct Case
    {
        int iEntries;
        int iShown;
    };
    // Empty hides every row; three show rows 0-2; a longer list stops after the fifth.
    for (const Case& k : {Case{0, 0}, Case{3, 3}, Case{7, 5}, Case{1, 1}}) {
        // The same window takes the lists in turn, so going from seven entries to one also proves
        // that rows used by a longer list are hidden again.
        pkWindow->SetEntryList(OwnRows(k.iEntries));
        // An exact count together with the first iShown rows being visible means that no later row
        // can be visible.
        EXPECT_EQ(Shown(*pkWindow), k.iShown) << k.iEntries;
        for (int i = 0; i < k.iShown; ++i)
            EXPECT_TRUE(pkWindow->GetRow(i).entry->IsVisible()) << i;
    }
    // Two entries give known prices from OwnRows: 500 needs no comma, 1234567 needs two.
    pkWindow->SetEntryList(OwnRows(2));
    EXPECT_EQ(TextOf("TradeMyEntry/Row0/Name"), "ロングソード");
    EXPECT_EQ(TextOf("TradeMyEntry/Row0/Price"), "500 マッカ");
    // A comma every three digits from the right.
    EXPECT_EQ(TextOf("TradeMyEntry/Row1/Price"), "1,234,567 マッカ");
    EXPECT_EQ(TextOf("TradeMyEntry/ButtonBar/Close"), "閉じる");

    // A clicked row takes the selected look, the one selected before loses it.
    ASSERT_TRUE(Click("TradeMyEntry/Row0"));
    // A frame runs after each click, so the first row's selection has been processed before the
    // second click has to take it away.
    Frame();
    ASSERT_TRUE(Click("TradeMyEntry/Row1"));
    Frame();
    EXPECT_EQ(pkWindow->GetRow(1).entry->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_NE(pkWindow->GetRow(0).entry->GetState(), KvUI_ListBase::STATE_SELECTED);
}

TEST_F(TradeMyEntryWindow, TheBuyBoardHasItsOwnTitle)
{
    RvUI_Window_TradeMyEntry* pkWindow = OpenOwn(RvUI_Window_TradeMyEntry::BUY_WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetBoardKind(), 1);
    EXPECT_EQ(TextOf("TradeMyEntry/Title"), "買い登録一覧");
    // Five entries fill every row the window can show, so the saved picture has no gaps.
    pkWindow->SetEntryList(OwnRows(5));
    SaveScreen("RvUI_Window_TradeMyEntry-buy");
}

} // namespace
} // namespace window_test
