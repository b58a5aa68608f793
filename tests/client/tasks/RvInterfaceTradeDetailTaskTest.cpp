// The trade board's detail task as a player uses it: interface 49 (or a row of the search window) opens task 121
// with window 307; another player's offer is asked for once (689 sell / 659 buy) and shown when its detail arrived
// (696 / 666), an own offer is shown from the own-offer cache and can be withdrawn (692 / 662); message 894 shows
// another offer in the open window.

#include "tests/client/tasks/TradeBoardTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"

#include <gtest/gtest.h>

#include <ctime>

namespace window_test {
namespace {
namespace trade_detail_test {

using Sent = TradeBoardProbe::Request;

class TradeDetailTask : public TradeBoardTaskTest
{
protected:
    void SetUp() override
    {
        TradeBoardTaskTest::SetUp();
        OpenBoard();
        PostAccounts();
        Reply(798, 0, 0);
        probe->Clear();
    }
    void OpenDetail(int32_t iEntryId, uint8_t ucBoardKind, uint8_t ucOwnership)
    {
        Request(RvInterfaceTradeDetailTask::MakeOpenRequest(iEntryId, ucBoardKind, ucOwnership));
        Run();
    }
    // A sell offer with its whole detail, as the search-list task stores it when the detail arrived.
    static void GiveDetail(TradeOffer& kOffer)
    {
        TradeOfferDetailPresent(kOffer) = 1;
        TradeOfferEnchantment1(kOffer) = ENCHANT;
        TradeOfferSlots(kOffer)[0] = EFFECT;
        TradeOfferSlots(kOffer)[1] = 255;
        TradeOfferSlotCount(kOffer) = 2;
        TradeOfferPrice(kOffer) = 12000;
        TradeOfferMaxDurability(kOffer) = 40;
        TradeOfferDurability(kOffer) = 30;
        TradeOfferCharacterId(kOffer) = 2;
        TradeOfferChoice(kOffer) = 3;
        TradeOfferComment(kOffer) = "値下げ交渉可";
        TradeOfferPostingTime(kOffer) = POSTED;
    }
    static std::string PostedText()
    {
        const time_t tPosted = POSTED;
        struct tm kLocal = {};
        localtime_r(&tPosted, &kLocal);
        char acText[64];
        std::snprintf(acText, sizeof(acText), "登録：%d日 %d:%02d", kLocal.tm_mday, kLocal.tm_hour, kLocal.tm_min);
        return acText;
    }
    static std::string Caption(const KvUI_ImgButtonCtrl* pkLine)
    {
        return GString(pkLine->GetCaption()->GetText()).ToUtf8();
    }

    static constexpr uint32_t POSTED = 1700000000u;
};

TEST_F(TradeDetailTask, AnotherPlayersOfferIsAskedForOnceAndShownWhenItsDetailArrives)
{
    Player().m_sellBoard[301] = Offer(301, SWORD, "Kai");
    OpenDetail(301, TRADE_BOARD_SELL, RvInterfaceTradeDetailTask::OTHER_OFFER);
    ASSERT_NE(Detail(), nullptr);
    RvUI_Window_TradeDetail* pkWindow = DetailWindow();
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_TradeDetail::Controls& c = pkWindow->GetControls();
    EXPECT_EQ(probe->plain, (std::vector<Sent>{{689, 301, 0, 0}}));
    // Before the detail both the message and the entry button are off.
    EXPECT_FALSE(Enabled(c.buttons[0]));
    EXPECT_FALSE(Enabled(c.buttons[1]));
    EXPECT_TRUE(Enabled(c.buttons[2]));
    EXPECT_EQ(Text(c.poster), "");
    // Further frames send no second request.
    Wait();
    EXPECT_EQ(probe->plain.size(), 1u);

    GiveDetail(Player().m_sellBoard[301]);
    Tasks()->PostMessage(new RvTaskMessage696(301, 0));
    Run();
    Wait();
    EXPECT_EQ(Text(c.poster), "Kai");
    EXPECT_EQ(Text(c.kindLabel), "売ります");
    EXPECT_EQ(Text(c.categoryName), "武器");
    EXPECT_EQ(Text(c.itemName), "鉄の剣");
    EXPECT_EQ(Text(c.price), "12,000");
    EXPECT_EQ(Text(c.condition), "耐久 30/40");
    EXPECT_EQ(Text(c.choice), "条件：選択3");
    EXPECT_EQ(Text(c.postedTime), PostedText());
    EXPECT_EQ(Text(c.contact), "連絡先：Kai") << "the account character with the offer's character id";
    EXPECT_EQ(GString(c.comment->GetText()).ToUtf8(), "値下げ交渉可");
    const rvui_trade::ItemLinePanel& kLines = pkWindow->GetItemLines();
    EXPECT_EQ(Caption(kLines.GetEnchantLine(0)), "付与1 力の石") << "the enchantment's item name";
    EXPECT_EQ(Caption(kLines.GetEnchantLine(1)), "");
    EXPECT_EQ(Caption(kLines.GetSlotLine(0)), "スロット1 鋭さ");
    EXPECT_EQ(Caption(kLines.GetSlotLine(1)), "スロット2 空き") << "an empty slot shows client text 2";
    EXPECT_FALSE(kLines.GetSlotLine(2)->IsVisible());
    // Another player's offer: the message button on, the entry button off.
    EXPECT_TRUE(Enabled(c.buttons[0]));
    EXPECT_FALSE(Enabled(c.buttons[1]));

    // The close button ends the task and closes the window.
    ASSERT_TRUE(ClickAndRun(c.buttons[2]));
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_TRADE_DETAIL), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(TradeDetailTask, AnOwnOfferIsShownWithoutARequestAndCanBeWithdrawn)
{
    TradeOffer kOwn = Offer(401, SWORD, "");
    GiveDetail(kOwn);
    Player().m_ownSellPosts[401] = kOwn;
    OpenDetail(401, TRADE_BOARD_SELL, RvInterfaceTradeDetailTask::OWN_OFFER);
    ASSERT_NE(Detail(), nullptr);
    const RvUI_Window_TradeDetail::Controls& c = DetailWindow()->GetControls();
    Wait();
    EXPECT_TRUE(probe->plain.empty());
    EXPECT_EQ(Text(c.poster), "Aoi") << "the own character's name";
    EXPECT_EQ(Text(c.price), "12,000");
    EXPECT_FALSE(Enabled(c.buttons[0]));
    EXPECT_TRUE(Enabled(c.buttons[1]));

    ASSERT_TRUE(ClickAndRun(c.buttons[1]));
    EXPECT_EQ(probe->plain, (std::vector<Sent>{{692, 401, 0, 0}}));
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_TRADE_DETAIL), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(TradeDetailTask, AnOfferPostedUnderTheOwnNameIsTreatedAsOwn)
{
    TradeOffer kOffer = Offer(402, SWORD, "Aoi");
    GiveDetail(kOffer);
    Player().m_sellBoard[402] = kOffer;
    OpenDetail(402, TRADE_BOARD_SELL, RvInterfaceTradeDetailTask::OTHER_OFFER);
    ASSERT_NE(Detail(), nullptr);
    Wait();
    EXPECT_TRUE(probe->plain.empty()) << "the cached result holds its detail";
    EXPECT_EQ(Detail()->GetOwnership(), RvInterfaceTradeDetailTask::OWN_OFFER);
    const RvUI_Window_TradeDetail::Controls& c = DetailWindow()->GetControls();
    EXPECT_FALSE(Enabled(c.buttons[0]));
    EXPECT_TRUE(Enabled(c.buttons[1]));
    EXPECT_EQ(Text(c.itemName), "鉄の剣");
}

TEST_F(TradeDetailTask, BuyOffersShowTheWantedSlotsAndAnotherOfferReplacesTheShownOne)
{
    TradeOffer kSword = Offer(501, SWORD, "Kai");
    TradeOfferDetailPresent(kSword) = 1;
    TradeOfferSlotCount(kSword) = 2;
    TradeOfferPrice(kSword) = 5000;
    Player().m_buyBoard[501] = kSword;
    TradeOffer kPotion = Offer(502, POTION, "Ben");
    TradeOfferDetailPresent(kPotion) = 1;
    TradeOfferSlotCount(kPotion) = 2;
    TradeOfferCategory(kPotion) = 7;
    Player().m_buyBoard[502] = kPotion;
    TradeOffer kUnknown = Offer(503, SWORD, "Kai");
    Player().m_buyBoard[503] = kUnknown;

    OpenDetail(501, TRADE_BOARD_BUY, RvInterfaceTradeDetailTask::OTHER_OFFER);
    ASSERT_NE(Detail(), nullptr);
    Wait();
    const RvUI_Window_TradeDetail::Controls& c = DetailWindow()->GetControls();
    EXPECT_EQ(Text(c.kindLabel), "買います");
    EXPECT_FALSE(c.itemPanel->IsVisible());
    EXPECT_EQ(Text(c.condition), "スロット 2") << "a slotted item's wanted slots";

    // A potion has no slots to want: the condition line stays empty.
    Tasks()->SendMessageToType(new RvTradeDetailMessage(502, TRADE_BOARD_BUY, 2), RvInterfaceTradeDetailTask::TYPE_ID);
    Run();
    Wait();
    EXPECT_EQ(Detail()->GetEntryId(), 502);
    EXPECT_EQ(Text(c.itemName), "傷薬");
    EXPECT_EQ(Text(c.categoryName), "薬");
    EXPECT_EQ(Text(c.condition), "");
    EXPECT_TRUE(probe->plain.empty());

    // An offer without its detail is asked for on the buy board; until then the window keeps its cleared fields.
    Tasks()->SendMessageToType(new RvTradeDetailMessage(503, TRADE_BOARD_BUY, 2), RvInterfaceTradeDetailTask::TYPE_ID);
    Run();
    EXPECT_EQ(probe->plain, (std::vector<Sent>{{659, 503, 0, 0}}));
    EXPECT_EQ(Text(c.itemName), "");
    // An offer missing from the caches shows nothing and asks nothing.
    probe->Clear();
    Tasks()->SendMessageToType(new RvTradeDetailMessage(999, TRADE_BOARD_BUY, 2), RvInterfaceTradeDetailTask::TYPE_ID);
    Run();
    Wait();
    EXPECT_TRUE(probe->plain.empty());
    EXPECT_EQ(Text(c.poster), "");
}

} // namespace trade_detail_test
} // namespace
} // namespace window_test
