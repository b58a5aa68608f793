// The shop catalogue window (ids 255, 256, 376) on its own: the command bar per mode, the tabs and the scroll
// range per category, what a cell shows of its item, the header amounts and their colours, choosing a cell and
// the dimming while a confirmation is open.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"

#include <cstdio>
#include <cstring>

namespace window_test {
namespace {

void PrepareShop(WindowTest& kTest)
{
    kTest.GfcTexts({{66000, "購入"},
                    {66001, "試着"},
                    {66002, "贈る"},
                    {66003, "戻す"},
                    {66004, "閉じる"},
                    {66100, "ショップ"},
                    {66101, "%sの店"},
                    {66102, "CP"},
                    {66103, "販売準備中"},
                    {66104, "使用不可"},
                    {66105, "装備不可"},
                    {66106, "種別%d"}});
    kTest.BitmapFontImages();
    kTest.Image(62026, 512, 93, 0xFF203048u);
    kTest.Image(62027, 243, 153, 0xFF304058u);
    kTest.Image(62019, 243, 21, 0xFF405070u);
    kTest.Image(62031, 512, 19, 0xFF203048u);
    kTest.Image(62032, 97, 14, 0xFF102030u);
    kTest.Image(62033, 100, 18, 0xFF102030u);
    kTest.Image(62035, 9, 9, 0xFFE0C040u);
    kTest.Image(62037, 9, 9, 0xFFE06080u);
    kTest.Image(61022, 32, 32, 0xFF60A0D0u);
    kTest.Image(62030, 37, 35, 0xFF20303Cu);
    kTest.Image(62034, 104, 19, 0xFF803040u);
    kTest.Image(62406, 17, 17, 0xFF40A040u);
    kTest.Image(62407, 17, 17, 0xFF4040A0u);
    kTest.Image(62478, 34, 102, 0xFFC0C0C0u);
}

ShopItemView Item(const char16_t* pcName, int32_t iPrice, int32_t iCount, int32_t iKind, uint8_t ucUsable,
                  uint8_t ucCash = 0, uint8_t ucProduct = 0)
{
    ShopItemView kItem;
    std::u16string kName(pcName);
    std::memcpy(kItem.name, kName.c_str(), (kName.size() + 1) * sizeof(char16_t));
    const char16_t* pcDescription = u"<color=LightGray>説明</color>";
    std::memcpy(kItem.description, pcDescription,
                (std::char_traits<char16_t>::length(pcDescription) + 1) * sizeof(char16_t));
    kItem.price = iPrice;
    kItem.count = iCount;
    kItem.maxStack = 1;
    kItem.itemKind = iKind;
    kItem.usable = ucUsable;
    kItem.cashItem = ucCash;
    kItem.productFlag = ucProduct;
    kItem.SetSlotCount(0);
    return kItem;
}

ShopCategory Category(const char16_t* pcName, size_t stItems)
{
    ShopCategory kCategory;
    std::u16string kName(pcName);
    std::memcpy(kCategory.name, kName.c_str(), (kName.size() + 1) * sizeof(char16_t));
    for (size_t i = 0; i < stItems; ++i)
        kCategory.items.push_back(Item(u"傷薬", 100 + static_cast<int32_t>(i), 1, 1, 1));
    return kCategory;
}

std::vector<ShopCategory> SampleCategories()
{
    std::vector<ShopCategory> kList = {Category(u"道具", 0), Category(u"防具", 9), Category(u"特別", 2)};
    kList[0].items = {Item(u"傷薬", 100, 1, 1, 1),     Item(u"魔石", 1500, 5, 1, 1),
                      Item(u"鉄の剣", 3200, 1, 18, 1), Item(u"重い鎧", 9800, 1, 23, 0),
                      Item(u"福袋", 300, 1, 1, 1, 1),  Item(u"準備中の品", 10, 1, 1, 1, 0, 1)};
    kList[0].items[2].SetSlotCount(2);
    return kList;
}

void FillShop(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Shop>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetCategoryList(SampleCategories());
        pkWindow->SetHeader(123456, 0, 50);
        pkWindow->SetShopName("ベルベット");
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Shop, &PrepareShop, &FillShop);

class ShopWindow : public WindowTest
{
protected:
    RvUI_Window_Shop* OpenShop(int32_t iWindowId = RvUI_Window_Shop::WINDOW_ID)
    {
        if (!m_bPrepared) {
            PrepareShop(*this);
            RegisterListedWindow("RvUI_Window_Shop");
            m_bPrepared = true;
        }
        RvUI_Window_Shop* pkWindow = KvUI_Cast<RvUI_Window_Shop>(KvUI_GFCManager::GetCtrl(Open(iWindowId)));
        Frame();
        return pkWindow;
    }
    static GPoint At(const GCtrl* pkControl, const GCtrl* pkWindow)
    {
        const GPoint kAt = pkControl->GetScreenOrigin();
        const GPoint kOrigin = pkWindow->GetScreenOrigin();
        return {kAt.x - kOrigin.x, kAt.y - kOrigin.y};
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    static std::string Text(const KvUI_BitmapFontCtrl* pkFont) { return GString(pkFont->GetText().c_str()).ToUtf8(); }
    static bool Enabled(const GCtrl* pkControl) { return pkControl && pkControl->IsEnabled(); }

    bool m_bPrepared = false;
};

TEST_F(ShopWindow, CommandBarPerMode)
{
    // Widths (display columns + 2) x 7: two full-width characters give 42, three give 56.
    struct Case
    {
        int32_t iWindowId;
        std::vector<int> kShown;
        std::vector<int> kX;
    } akCases[] = {
        // Mode 0: every button, 3 before the first, 1 between, the last at the right end with 3 after it.
        {255, {0, 1, 2, 3, 4}, {3, 46, 89, 132, 453}},
        // Mode 1 leaves out button 2.
        {256, {0, 1, 3, 4}, {3, 46, 89, 453}},
        // Mode 2 shows only buttons 1 and 4, 3 before button 1.
        {376, {1, 4}, {3, 453}},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iWindowId);
        RvUI_Window_Shop* pkWindow = OpenShop(k.iWindowId);
        ASSERT_NE(pkWindow, nullptr);
        for (int n = 0; n < RvUI_Window_Shop::BUTTONS; ++n) {
            const bool bShown = std::find(k.kShown.begin(), k.kShown.end(), n) != k.kShown.end();
            EXPECT_EQ(pkWindow->GetButton(n) != nullptr, bShown) << n;
        }
        for (size_t i = 0; i < k.kShown.size(); ++i) {
            KvUI_ButtonCtrl* pkButton = pkWindow->GetButton(k.kShown[i]);
            ASSERT_NE(pkButton, nullptr);
            EXPECT_EQ(At(pkButton, pkWindow).x, k.kX[i]) << k.kShown[i];
            // Inside the 19-pixel bar along the bottom edge.
            EXPECT_GE(At(pkButton, pkWindow).y, RvUI_Window_Shop::HEIGHT - 19) << k.kShown[i];
            EXPECT_LE(At(pkButton, pkWindow).y + 17, RvUI_Window_Shop::HEIGHT) << k.kShown[i];
        }
        // The COMP shop shows no money rows; the cash-point row is always hidden.
        EXPECT_EQ(pkWindow->GetHeaderRow(0)->IsVisible(), k.iWindowId != 376);
        EXPECT_FALSE(pkWindow->GetHeaderRow(2)->IsVisible());
        Close(k.iWindowId);
    }
}

TEST_F(ShopWindow, CategoriesGiveTabsAndScrollRange)
{
    RvUI_Window_Shop* pkWindow = OpenShop();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        size_t stItems;
        int32_t iMaximum;
    } akCases[] = {
        {0, 0}, // nothing to scroll
        {6, 0}, // the three rows shown hold six
        {7, 1}, // a seventh item needs a fourth row
        {8, 1}, // the fourth row full
        {9, 2}, // a fifth row, half empty
        {10, 2},
    };
    for (const Case& k : akCases) {
        pkWindow->SetCategoryList({Category(u"道具", k.stItems), Category(u"防具", 20)});
        EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, k.iMaximum) << k.stItems;
        EXPECT_EQ(pkWindow->GetScrollBar()->GetValue(), 0);
        EXPECT_EQ(pkWindow->GetSelectedCategory(), 0);
        EXPECT_EQ(pkWindow->GetTabs()->GetItemCount(), 2);
    }
    // One row of tabs ends just above the item area.
    EXPECT_EQ(At(pkWindow->GetTabs(), pkWindow).y, 95);

    // Choosing the second tab shows its 20 items from the top; the range follows its count.
    GMessage kSelect;
    kSelect.id = MID_SHOP_CATLIST_SELECTED;
    kSelect.param[0] = 1;
    pkWindow->SendMessage(kSelect);
    EXPECT_EQ(pkWindow->GetSelectedCategory(), 1);
    EXPECT_EQ(pkWindow->GetScrollBar()->GetRange().last, (20 - 5) / 2);
    for (int c = 0; c < RvUI_Window_Shop::CELLS; ++c)
        EXPECT_TRUE(pkWindow->GetCell(c).window->IsVisible()) << c;

    // A scroll of two rows starts the page at item 4.
    pkWindow->GetScrollBar()->SetValue(2);
    GMessage kScroll;
    kScroll.id = MID_SHOP_ITEMLIST_SCROLL;
    pkWindow->SendMessage(kScroll);
    EXPECT_EQ(Text(pkWindow->GetCell(0).price), "104");

    // An empty list hides every cell and leaves buttons 0-2 disabled.
    pkWindow->SetCategoryList({});
    for (int c = 0; c < RvUI_Window_Shop::CELLS; ++c)
        EXPECT_FALSE(pkWindow->GetCell(c).window->IsVisible()) << c;
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(Enabled(pkWindow->GetButton(n))) << n;
}

TEST_F(ShopWindow, CellsShowTheirItems)
{
    RvUI_Window_Shop* pkWindow = OpenShop();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetCategoryList(SampleCategories());
    pkWindow->SetHeader(5000, 0, 200);
    Frame();
    struct Case
    {
        int iCell;
        const char* pcCount;
        bool bNotUsable;
        uint32_t uiPriceColor;
        uint8_t ucFittable;
        uint8_t ucCash;
        uint8_t ucLocked;
        bool bPriceShown;
    } akCases[] = {
        // Count 1 shows no count.
        {0, "", false, RvUI_Window_Shop::PRICE_COLOR, 0, 0, 0, true},
        // Count 5 in modes 0 and 2 is "x" and the count in three columns.
        {1, "x  5", false, RvUI_Window_Shop::PRICE_COLOR, 0, 0, 0, true},
        // Kind 18 and usable: the fitting button's item.
        {2, "", false, RvUI_Window_Shop::PRICE_COLOR, 1, 0, 0, true},
        // Not usable: the label shows and fitting is off; 9800 is beyond the 5000 money.
        {3, "", true, RvUI_Window_Shop::PRICE_TOO_HIGH_COLOR, 0, 0, 0, true},
        // A cash-point item is paid in cash points.
        {4, "", false, RvUI_Window_Shop::PRICE_TOO_HIGH_COLOR, 0, 1, 0, true},
        // A product in preparation: badge instead of price, locked.
        {5, "", false, RvUI_Window_Shop::PRICE_COLOR, 0, 0, 1, false},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iCell);
        const ShopCell& kCell = pkWindow->GetCell(k.iCell);
        EXPECT_TRUE(kCell.window->IsVisible());
        EXPECT_EQ(Text(kCell.count), k.pcCount);
        EXPECT_EQ(kCell.notUsable->IsVisible(), k.bNotUsable);
        EXPECT_EQ(kCell.price->GetColor(), k.uiPriceColor);
        EXPECT_EQ(kCell.fittable, k.ucFittable);
        EXPECT_EQ(kCell.cash, k.ucCash);
        EXPECT_EQ(kCell.locked, k.ucLocked);
        EXPECT_EQ(kCell.priceBack->IsVisible(), k.bPriceShown);
    }
    // The cash item at 300 is above the 200 cash points although the money would cover it.
    EXPECT_EQ(pkWindow->GetCategories()[0].items[4].affordable, 0);
    EXPECT_EQ(Text(pkWindow->GetCell(1).price), "1,500");
    EXPECT_EQ(Text(pkWindow->GetCell(5).cashLabel), "販売準備中");
    // Kinds without a class record show the fallback text with the number.
    EXPECT_EQ(Text(pkWindow->GetCell(2).kind), "種別18");
    // Two open slots on the sword, none on the others.
    EXPECT_TRUE(pkWindow->GetCell(2).slots[0]->IsVisible());
    EXPECT_TRUE(pkWindow->GetCell(2).slots[1]->IsVisible());
    EXPECT_FALSE(pkWindow->GetCell(2).slots[2]->IsVisible());
    EXPECT_FALSE(pkWindow->GetCell(0).slots[0]->IsVisible());
    // The item index and the category travel with the cell's entry.
    SaveScreen("RvUI_Window_Shop-cells");

    // The COMP shop's prize list (mode 2) shows the same items without a price box: its prizes have no price.
    RvUI_Window_Shop* pkPrizes = OpenShop(376);
    ASSERT_NE(pkPrizes, nullptr);
    pkPrizes->SetCategoryList(SampleCategories());
    Frame();
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iCell);
        EXPECT_TRUE(pkPrizes->GetCell(k.iCell).window->IsVisible());
        EXPECT_FALSE(pkPrizes->GetCell(k.iCell).priceBack->IsVisible());
    }
}

TEST_F(ShopWindow, HeaderAmountsAndCashColours)
{
    RvUI_Window_Shop* pkWindow = OpenShop();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetCategoryList(SampleCategories());
    struct Case
    {
        int32_t iCash;
        uint32_t uiColor;
    } akCases[] = {
        {0, RvUI_Window_Shop::CASH_NONE_COLOR}, // none: red
        {1, RvUI_Window_Shop::CASH_LOW_COLOR},  // a little: pink
        {99, RvUI_Window_Shop::CASH_LOW_COLOR}, // still pink
        {100, RvUI_Window_Shop::CASH_COLOR},    // pale yellow from 100
        {-5, RvUI_Window_Shop::CASH_COLOR},     // a negative value as the high case
    };
    for (const Case& k : akCases) {
        pkWindow->SetHeader(1234567, 89, k.iCash);
        EXPECT_EQ(pkWindow->GetAmount(2)->GetColor(), k.uiColor) << k.iCash;
    }
    EXPECT_EQ(Text(pkWindow->GetAmount(0)), "1,234,567");
    EXPECT_EQ(Text(pkWindow->GetAmount(1)), "89");
    pkWindow->SetShopName("ベルベット");
    EXPECT_EQ(Text(pkWindow->GetShopNameLabel()), "ベルベットの店");
}

TEST_F(ShopWindow, ChoosingACell)
{
    RvUI_Window_Shop* pkWindow = OpenShop();
    ASSERT_NE(pkWindow, nullptr);
    pkWindow->SetCategoryList(SampleCategories());
    pkWindow->SetHeader(100000, 0, 1000);
    Frame();
    TakeEvents();

    // A plain item: buy enabled, present only for cash items, fitting only for fittable ones.
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    EXPECT_EQ(pkWindow->GetCell(0).entry->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_TRUE(Enabled(pkWindow->GetButton(0)));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(1)));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(2)));
    // The sword may be fitted; the choice moves.
    ASSERT_TRUE(Click("Shop/List/Cell2/Cell/Entry"));
    EXPECT_NE(pkWindow->GetCell(0).entry->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_TRUE(Enabled(pkWindow->GetButton(1)));
    // The cash item may be given as a present.
    ASSERT_TRUE(Click("Shop/List/Cell4/Cell/Entry"));
    EXPECT_TRUE(Enabled(pkWindow->GetButton(2)));
    // A product in preparation cannot be bought, and a second press buys nothing.
    TakeEvents();
    ASSERT_TRUE(Click("Shop/List/Cell5/Cell/Entry"));
    ASSERT_TRUE(Click("Shop/List/Cell5/Cell/Entry"));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(0)));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(2)));
    for (const UiEventRecord& kEvent : TakeEvents())
        EXPECT_FALSE(kEvent.kClass == "KvUI_StringEvent" && kEvent.kGCD.m_iMainIndex == 0) << kEvent.Describe();
    // A second press on an unlocked item presses the buy button.
    ASSERT_TRUE(Click("Shop/List/Cell1/Cell/Entry"));
    TakeEvents();
    ASSERT_TRUE(Click("Shop/List/Cell1/Cell/Entry"));
    bool bBought = false;
    for (const UiEventRecord& kEvent : TakeEvents())
        bBought = bBought || (kEvent.kClass == "KvUI_StringEvent" && kEvent.kGCD.m_iMainIndex == 0);
    EXPECT_TRUE(bBought);
}

TEST_F(ShopWindow, DimmedWhileAConfirmationIsOpen)
{
    RvUI_Window_Shop* pkWindow = OpenShop();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        int32_t iFlag;
        bool bOverlay;
        bool bEnabled;
    } akCases[] = {
        {0, true, false}, // a confirmation opens: dimmed and disabled
        {1, false, true}, // it closes: normal again
        {2, true, true},  // any other value: dimmed but still taking input
    };
    for (const Case& k : akCases) {
        RvUI_Window_Shop::SetInputEnabled(k.iFlag);
        EXPECT_EQ(pkWindow->GetOverlay()->IsVisible(), k.bOverlay) << k.iFlag;
        EXPECT_EQ(pkWindow->IsEnabled(), k.bEnabled) << k.iFlag;
    }
}

TEST_F(ShopWindow, CategoryAndHeaderEvents)
{
    RvUI_Window_Shop* pkWindow = OpenShop();
    ASSERT_NE(pkWindow, nullptr);
    ShopCategoryListEvent* pkList = new ShopCategoryListEvent();
    pkList->categories = SampleCategories();
    KvUI_GameEvent kCategories(RvUI_Window_Shop::UI_EVENT_CATEGORIES, 0, 0, pkList);
    EXPECT_TRUE(RvUI_InterfaceManager::ProcessEventMessage(&kCategories));
    EXPECT_EQ(pkWindow->GetCategories().size(), 3u);
    ShopHeaderEvent* pkHeader = new ShopHeaderEvent();
    pkHeader->header = {700, 1, 2};
    KvUI_GameEvent kHeader(RvUI_Window_Shop::UI_EVENT_HEADER, 0, 0, pkHeader);
    EXPECT_TRUE(RvUI_InterfaceManager::ProcessEventMessage(&kHeader));
    EXPECT_EQ(pkWindow->GetMoney(), 700);
    // Without the window the event is refused.
    Close(RvUI_Window_Shop::WINDOW_ID);
    StopUi();
    KvUI_GameEvent kLost(RvUI_Window_Shop::UI_EVENT_HEADER, 0, 0, new ShopHeaderEvent());
    EXPECT_FALSE(RvUI_InterfaceManager::ProcessEventMessage(&kLost));
}

} // namespace
} // namespace window_test
