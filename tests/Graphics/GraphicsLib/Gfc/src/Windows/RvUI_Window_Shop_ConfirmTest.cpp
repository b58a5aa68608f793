// The shop's confirmation windows (257 single, 258 by count) and the present form (259) on their own: what the
// item panel and the sentences show, the keypad's count and total with the clamp, the answers the task receives,
// the present's fields and getters, and the dimming of the shop window while they are open.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/SampleImage.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_ConfirmStack.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Present.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace window_test {
namespace {

void PrepareConfirm(WindowTest& kTest)
{
    kTest.GfcTexts({{66102, "CP"},
                    {66104, "使用不可"},
                    {66105, "装備不可"},
                    {66106, "種別%d"},
                    {67000, "はい"},
                    {67001, "いいえ"},
                    {67100, "購入しますか？"},
                    {67101, "を%d円で売りますか？"},
                    {67102, "を%d円で修理しますか？（残り%d回）"},
                    {67103, "%sの外見を変更しますか？"},
                    {67104, "よろしいですか？"},
                    {68000, "OK"},
                    {68001, "キャンセル"},
                    {68100, "個数の指定"},
                    {68101, "最大"},
                    {68102, "いくつ買いますか？"},
                    {68103, "いくつ売りますか？"},
                    {68104, "～"},
                    {69000, "贈る"},
                    {69001, "やめる"},
                    {69100, "宛先"},
                    {69101, "メッセージ"}});
    kTest.BitmapFontImages();
    kTest.Image(62019, 282, 21, 0xFF405070u);
    kTest.Image(62031, 282, 19, 0xFF203048u);
    kTest.Image(62033, 100, 18, 0xFF102030u);
    kTest.Image(62034, 104, 19, 0xFF803040u);
    kTest.Image(62035, 9, 9, 0xFFE0C040u);
    kTest.Image(62037, 9, 9, 0xFFE06080u);
    // The keypad's picture: each key's face where the window cuts it out (digits 39 apart in the top row, 00, the
    // maximum, back space and clear in the bottom row).
    std::vector<SampleCell> kKeys;
    for (int k = 0; k <= 9; ++k)
        kKeys.push_back(
            {39 * k, 0, 39, 23, std::u16string(1, static_cast<char16_t>(u'0' + k)), 0xFF305070u, 0xFF90B0D0u});
    const std::pair<int, const char16_t*> akBottom[] = {{0, u"00"}, {78, u"MAX"}, {137, u"BS"}, {196, u"CLR"}};
    for (const auto& kKey : akBottom)
        kKeys.push_back({kKey.first, 92, kKey.first == 0 ? 78 : 59, 23, kKey.second, 0xFF305070u, 0xFF90B0D0u});
    WriteSampleImage(kTest, 62106, 390, 115, kKeys, 14.0f);
    kTest.Image(60010, 32, 32, 0xFF60A0D0u);
}

std::unique_ptr<ShopItemView> View(const char16_t* pcName, int32_t iPrice, int32_t iCount, int32_t iStack,
                                   uint8_t ucUsable = 1, uint8_t ucCash = 0)
{
    std::unique_ptr<ShopItemView> spView(new ShopItemView());
    std::u16string kName(pcName);
    std::memcpy(spView->name, kName.c_str(), (kName.size() + 1) * sizeof(char16_t));
    spView->iconId = 60010;
    spView->itemId = 501;
    spView->price = iPrice;
    spView->count = iCount;
    spView->maxStack = iStack;
    spView->itemKind = 23;
    spView->usable = ucUsable;
    spView->cashItem = ucCash;
    return spView;
}

template <class Window> Window* Of(int32_t iHandle)
{
    return KvUI_Cast<Window>(KvUI_GFCManager::GetCtrl(iHandle));
}

void FillConfirm(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = Of<RvUI_Window_Shop_Confirm>(iHandle))
        pkWindow->SetItem(*View(u"鋼の剣", 12800, 1, 1), RvUI_Window_Shop_Confirm::KIND_PURCHASE);
}

void FillConfirmStack(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = Of<RvUI_Window_Shop_ConfirmStack>(iHandle)) {
        pkWindow->SetItem(*View(u"傷薬", 120, 5, 99), 40, RvUI_Window_Shop_ConfirmStack::MODE_BUY);
        pkWindow->PressKey(1);
        pkWindow->PressKey(2);
    }
}

void FillPresent(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = Of<RvUI_Window_Shop_Present>(iHandle))
        pkWindow->SetItem(*View(u"福袋", 300, 1, 1, 0, 1), 1);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Shop_Confirm, &PrepareConfirm, &FillConfirm);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Shop_ConfirmStack, &PrepareConfirm, &FillConfirmStack);
WINDOW_SCREEN_SAMPLE(RvUI_Window_Shop_Present, &PrepareConfirm, &FillPresent);

class ShopConfirmWindows : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PrepareConfirm(*this);
        for (const char* pcClass : {"RvUI_Window_Shop", "RvUI_Window_Shop_Confirm", "RvUI_Window_Shop_ConfirmStack",
                                    "RvUI_Window_Shop_Present"})
            RegisterListedWindow(pcClass);
        Start();
    }
    template <class Window> Window* OpenWindow(int32_t iWindowId)
    {
        Window* pkWindow = Of<Window>(Open(iWindowId));
        Frame();
        return pkWindow;
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    static std::string Text(const KvUI_BitmapFontCtrl* pkFont) { return GString(pkFont->GetText().c_str()).ToUtf8(); }
    // The list selections the window posted since the last call: (handle, value, number).
    std::vector<std::vector<int32_t>> Answers()
    {
        std::vector<std::vector<int32_t>> kOut;
        for (const UiEventRecord& kRecord : TakeEvents())
            if (kRecord.iType == KvUI_ListSelectEvent::TYPE)
                kOut.push_back({kRecord.kGCD.m_iWindowHandle, kRecord.kGCD.m_iMainIndex, kRecord.kGCD.m_iReserved1});
        return kOut;
    }
};

TEST_F(ShopConfirmWindows, PurchasePanelShowsTheItem)
{
    struct Case
    {
        int32_t iCount;
        uint8_t ucUsable;
        int32_t iKind;
        uint8_t ucCash;
        const char* pcCount;
        const char* pcNotUsable;
        int32_t iCurrency;
    } akCases[] = {
        // One item, usable, paid in money: no count, no warning, the money picture.
        {1, 1, 23, 0, "", "", 62035},
        // Five a purchase: "x" and the count in three places.
        {5, 1, 23, 0, "x  5", "", 62035},
        // Not usable equipment, a cash-point item.
        {2, 0, 23, 1, "x  2", "使用不可", 62037},
        // Kinds 60 and 66-79 have their own warning.
        {1, 0, 70, 0, "", "装備不可", 62035},
    };
    RvUI_Window_Shop_Confirm* pkWindow = OpenWindow<RvUI_Window_Shop_Confirm>(RV_WINDOW_SHOP_CONFIRM);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 282);
    EXPECT_EQ(pkWindow->GetHeight(), 245);
    for (const Case& k : akCases) {
        std::unique_ptr<ShopItemView> spView = View(u"鋼の剣", 12800, k.iCount, 1, k.ucUsable, k.ucCash);
        spView->itemKind = k.iKind;
        pkWindow->SetItem(*spView, RvUI_Window_Shop_Confirm::KIND_PURCHASE);
        const RvUI_ShopItemPanel& kPanel = pkWindow->GetPanel();
        EXPECT_TRUE(kPanel.GetBox()->IsVisible());
        EXPECT_FALSE(pkWindow->GetTextBox()->IsVisible());
        EXPECT_EQ(Text(kPanel.GetName()), "鋼の剣");
        EXPECT_EQ(Text(kPanel.GetCount()), k.pcCount);
        EXPECT_EQ(Text(kPanel.GetNotUsable()), k.pcNotUsable);
        // No item-class table is loaded here: the kind's number in the fallback text.
        EXPECT_EQ(Text(kPanel.GetKind()), "種別" + std::to_string(k.iKind));
        EXPECT_EQ(Text(kPanel.GetPrice()), "12,800");
        EXPECT_EQ(kPanel.GetCurrencyImage(), k.iCurrency);
        EXPECT_FALSE(kPanel.GetCashBadge()->IsVisible());
        EXPECT_EQ(Text(pkWindow->GetMessageLabel()), "購入しますか？");
    }
    // The view is the window's own copy.
    EXPECT_EQ(pkWindow->GetView().price, 12800);
    SaveScreen("RvUI_Window_Shop_Confirm-purchase");
}

TEST_F(ShopConfirmWindows, OtherKindsShowASentenceBesideTheIcon)
{
    RvUI_Window_Shop_Confirm* pkWindow = OpenWindow<RvUI_Window_Shop_Confirm>(RV_WINDOW_SHOP_CONFIRM);
    ASSERT_NE(pkWindow, nullptr);
    std::unique_ptr<ShopItemView> spView = View(u"鋼の剣", 640, 1, 1);
    spView->extraValue = 3;
    struct Case
    {
        int32_t iKind;
        const char* pcSentence;
    } akCases[] = {
        {RvUI_Window_Shop_Confirm::KIND_SALE, "鋼の剣を640円で売りますか？"},
        {RvUI_Window_Shop_Confirm::KIND_REPAIR, "鋼の剣を640円で修理しますか？（残り3回）"},
        {RvUI_Window_Shop_Confirm::KIND_COSMETIC, "鋼の剣の外見を変更しますか？"},
    };
    for (const Case& k : akCases) {
        pkWindow->SetItem(*spView, k.iKind);
        EXPECT_EQ(pkWindow->GetKind(), k.iKind);
        EXPECT_FALSE(pkWindow->GetPanel().GetBox()->IsVisible());
        EXPECT_TRUE(pkWindow->GetIcon()->IsVisible());
        EXPECT_TRUE(pkWindow->GetTextBox()->IsVisible());
        EXPECT_EQ(pkWindow->GetSentence().ToUtf8(), k.pcSentence);
        EXPECT_EQ(pkWindow->GetTextBox()->GetText().ToUtf8(), k.pcSentence);
        EXPECT_EQ(Text(pkWindow->GetMessageLabel()), "よろしいですか？");
    }
    // A kind outside 0-3 changes nothing.
    pkWindow->SetItem(*View(u"盾", 1, 1, 1), 4);
    EXPECT_EQ(pkWindow->GetKind(), RvUI_Window_Shop_Confirm::KIND_COSMETIC);
    EXPECT_EQ(pkWindow->GetView().price, 640);

    // A long name wraps at 50 columns (25 full-width characters) and stops after 7 lines.
    std::u16string kLong(200, u'剣');
    std::unique_ptr<ShopItemView> spLong = View(kLong.c_str(), 640, 1, 1);
    pkWindow->SetItem(*spLong, RvUI_Window_Shop_Confirm::KIND_SALE);
    const std::u16string kShown = pkWindow->GetSentence().Units();
    size_t stLines = 1;
    size_t stColumns = 0;
    size_t stWidest = 0;
    for (char16_t c : kShown) {
        if (c == u'\n') {
            ++stLines;
            stColumns = 0;
            continue;
        }
        stColumns += c < 0x80 ? 1 : 2;
        stWidest = std::max(stWidest, stColumns);
    }
    EXPECT_EQ(stLines, 7u);
    EXPECT_LE(stWidest, 50u);
    SaveScreen("RvUI_Window_Shop_Confirm-sale");
}

TEST_F(ShopConfirmWindows, KeypadCountsClampsAndTotals)
{
    RvUI_Window_Shop_ConfirmStack* pkWindow = OpenWindow<RvUI_Window_Shop_ConfirmStack>(RV_WINDOW_SHOP_CONFIRM_STACK);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 243);
    EXPECT_EQ(pkWindow->GetHeight(), 339);
    struct Case
    {
        std::vector<int32_t> kKeys;
        const char* pcCount;
        const char* pcTotal;
    } akCases[] = {
        {{}, "0", "0"},             // before any key
        {{1}, "1", "120"},          // a digit replaces "0"
        {{1, 2}, "12", "1,440"},    // and is appended to anything else
        {{1, 2, 3}, "50", "6,000"}, // 123 is clamped to the maximum
        {{0}, "0", "0"},            // 0 on "0" stays "0"
        {{10}, "0", "0"},           // so does 00
        {{2, 10}, "50", "6,000"},   // 200 is clamped
        {{4, 0}, "40", "4,800"},    // 0 appended
        {{7, 12}, "0", "0"},        // backspace on one digit gives "0"
        {{4, 5, 12}, "4", "480"},   // backspace drops the last digit
        {{11}, "50", "6,000"},      // the maximum key
        {{3, 13}, "0", "0"},        // clear
    };
    for (const Case& k : akCases) {
        // limit 50 from the money, stack limit 99.
        pkWindow->SetItem(*View(u"傷薬", 120, 1, 99), 50, RvUI_Window_Shop_ConfirmStack::MODE_BUY);
        for (int32_t iKey : k.kKeys)
            pkWindow->PressKey(iKey);
        EXPECT_EQ(Text(pkWindow->GetCountDisplay()), k.pcCount) << k.kKeys.size();
        EXPECT_EQ(Text(pkWindow->GetTotalDisplay()), k.pcTotal) << k.pcCount;
    }
    // The smaller of the limit and the stack limit is the maximum.
    pkWindow->SetItem(*View(u"傷薬", 120, 1, 10), 30, RvUI_Window_Shop_ConfirmStack::MODE_BUY);
    EXPECT_EQ(pkWindow->GetMaxCount(), 10);
    EXPECT_EQ(Text(pkWindow->GetMaximumDisplay()), "～10");
    EXPECT_EQ(Text(pkWindow->GetMessageLabel()), "いくつ買いますか？");
    // Clicking the keys works the same: 7 then 8 with a maximum of 10 gives 10.
    ASSERT_TRUE(Click("ShopConfirmStack/Key7"));
    ASSERT_TRUE(Click("ShopConfirmStack/Key8"));
    EXPECT_EQ(pkWindow->GetCountText(), "10");
    SaveScreen("RvUI_Window_Shop_ConfirmStack-keys");
}

TEST_F(ShopConfirmWindows, StackAnswersCarryTheCount)
{
    RvUI_Window_Shop_ConfirmStack* pkWindow = OpenWindow<RvUI_Window_Shop_ConfirmStack>(RV_WINDOW_SHOP_CONFIRM_STACK);
    ASSERT_NE(pkWindow, nullptr);
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(RV_WINDOW_SHOP_CONFIRM_STACK);
    pkWindow->SetItem(*View(u"傷薬", 120, 1, 99), 50, RvUI_Window_Shop_ConfirmStack::MODE_SELL);
    EXPECT_EQ(Text(pkWindow->GetMessageLabel()), "いくつ売りますか？");
    EXPECT_FALSE(pkWindow->GetPanel().GetBox()->IsVisible());
    EXPECT_TRUE(pkWindow->GetTextBox()->IsVisible());
    TakeEvents();
    // OK with count 0 posts nothing.
    ASSERT_TRUE(Click("ShopConfirmStack/ButtonBar/Ok"));
    EXPECT_TRUE(Answers().empty());
    ASSERT_TRUE(Click("ShopConfirmStack/Key3"));
    ASSERT_TRUE(Click("ShopConfirmStack/ButtonBar/Ok"));
    EXPECT_EQ(Answers(), (std::vector<std::vector<int32_t>>{{iHandle, 0, 3}}));
    // Cancel: value 1 with number 1.
    ASSERT_TRUE(Click("ShopConfirmStack/ButtonBar/Cancel"));
    EXPECT_EQ(Answers(), (std::vector<std::vector<int32_t>>{{iHandle, 1, 1}}));
}

TEST_F(ShopConfirmWindows, ConfirmationsDimTheShopWhileOpen)
{
    Open(RV_WINDOW_SHOP_0);
    Frame();
    RvUI_Window_Shop* pkShop = RvUI_Window_Shop::GetShopWindow();
    ASSERT_NE(pkShop, nullptr);
    struct Case
    {
        int32_t iWindowId;
        bool bDims; // a purchase (kind 0, mode 0, before any item) and the present
    } akCases[] = {{257, true}, {258, true}, {259, true}};
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iWindowId);
        Open(k.iWindowId);
        Frame();
        EXPECT_EQ(pkShop->GetOverlay()->IsVisible(), k.bDims);
        EXPECT_EQ(pkShop->IsEnabled(), !k.bDims);
        Close(k.iWindowId);
        Frame();
        EXPECT_FALSE(pkShop->GetOverlay()->IsVisible());
        EXPECT_TRUE(pkShop->IsEnabled());
    }
    // A sale confirmation leaves the shop as it is.
    RvUI_Window_Shop_ConfirmStack* pkStack =
        Of<RvUI_Window_Shop_ConfirmStack>(RvUI_InterfaceManager::GetWindow(RV_WINDOW_SHOP_CONFIRM_STACK));
    ASSERT_NE(pkStack, nullptr);
    pkStack->SetItem(*View(u"傷薬", 120, 1, 99), 5, RvUI_Window_Shop_ConfirmStack::MODE_SELL);
    Open(RV_WINDOW_SHOP_CONFIRM_STACK);
    Frame();
    EXPECT_FALSE(pkShop->GetOverlay()->IsVisible());
    Close(RV_WINDOW_SHOP_CONFIRM_STACK);
}

TEST_F(ShopConfirmWindows, PresentFieldsAndTheirBuffer)
{
    RvUI_Window_Shop_Present* pkWindow = OpenWindow<RvUI_Window_Shop_Present>(RV_WINDOW_SHOP_PRESENT);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 245);
    EXPECT_EQ(pkWindow->GetHeight(), 341);
    pkWindow->SetItem(*View(u"福袋", 300, 3, 1, 1, 1), 1);
    EXPECT_EQ(Text(pkWindow->GetPanel().GetCount()), "x  3");
    EXPECT_EQ(pkWindow->GetPanel().GetCurrencyImage(), 62037);
    EXPECT_FALSE(pkWindow->GetPanel().GetCashBadge()->IsVisible());

    ASSERT_TRUE(Type("ShopPresent/RecipientFrame/Recipient", u"Aoi"));
    ASSERT_TRUE(Type("ShopPresent/MessageFrame/Message", u"おめでとう"));
    const char* pcName = pkWindow->GetRecipientName();
    EXPECT_STREQ(pcName, "Aoi");
    // Both getters hand out the one buffer: asking for the message overwrites the name.
    const char* pcMessage = pkWindow->GetMessageText();
    EXPECT_EQ(pcName, pcMessage);
    EXPECT_STREQ(pcName, "おめでとう");

    // The name takes 32 characters in all, the message 100 in at most 5 lines.
    ASSERT_TRUE(Type("ShopPresent/RecipientFrame/Recipient", std::u16string(40, u'a')));
    EXPECT_EQ(std::string(pkWindow->GetRecipientName()), "Aoi" + std::string(29, 'a'));
    pkWindow->GetMessageField()->SetText(u"");
    ASSERT_TRUE(Type("ShopPresent/MessageFrame/Message", std::u16string(120, u'b')));
    EXPECT_EQ(pkWindow->GetMessageField()->GetTextLength(), 100);
    pkWindow->GetMessageField()->SetText(u"");
    ASSERT_TRUE(Type("ShopPresent/MessageFrame/Message", u"1\n2\n3\n4\n5\n6"));
    EXPECT_LE(pkWindow->GetMessageField()->GetLineCount(), 5);

    // Opening again empties both fields though nothing was sent.
    Close(RV_WINDOW_SHOP_PRESENT);
    Open(RV_WINDOW_SHOP_PRESENT);
    Frame();
    EXPECT_STREQ(pkWindow->GetRecipientName(), "");
    EXPECT_STREQ(pkWindow->GetMessageText(), "");
    // The answers reach the task as list selections of the window: yes (0) and no (1).
    TakeEvents();
    ASSERT_TRUE(Click("ShopPresent/AnswerBar/No"));
    const std::vector<std::vector<int32_t>> kAnswers = Answers();
    ASSERT_EQ(kAnswers.size(), 1u);
    EXPECT_EQ(kAnswers[0][1], 1);
}

} // namespace
} // namespace window_test
