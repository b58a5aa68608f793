// The trade board's search task as a player uses it: interface 42 opens task 114 with window 302, which asks the
// first page of the player's last search (797 sell / 795 buy) and builds the catalogue, the category list and the
// choice texts; the account list (219) gives the contact characters and market prices (260) are kept; pages of ten
// rows are rebuilt from the player's search cache 0.5 s after each reply, and a second click on a row opens the
// detail task.

#include "tests/client/tasks/TradeBoardTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "client/game/records/RvCharacterMessages.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {
namespace trade_search_test {

using Page = TradeBoardProbe::Request;

class TradeSearchTask : public TradeBoardTaskTest
{
protected:
    static std::vector<int32_t> Ids(const std::vector<TradeCatalogueItem>& kList)
    {
        std::vector<int32_t> kIds;
        for (const TradeCatalogueItem& kItem : kList)
            kIds.push_back(kItem.m_itemId);
        return kIds;
    }
    static std::vector<std::string> Names(const std::vector<TradeName>& kList)
    {
        std::vector<std::string> kNames;
        for (const TradeName& kName : kList)
            kNames.push_back(kName.m_text);
        return kNames;
    }
    // The poster names of the visible rows.
    std::vector<std::string> ShownPosters()
    {
        std::vector<std::string> kOut;
        for (int k = 0; k < RvUI_Window_TradeSearch::ROWS; ++k)
            if (SearchWindow()->GetRow(k).entry->IsVisible())
                kOut.push_back(Text(SearchWindow()->GetRow(k).posterName));
        return kOut;
    }
};

TEST_F(TradeSearchTask, OpeningTheBoardAsksForTheLastSearchAndBuildsTheCatalogue)
{
    Player().m_sellFilter = 1;
    Player().m_sellFilter2 = ARMOUR;
    OpenBoard();
    RvInterfaceTradeSearchTask* pkTask = Search();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(SearchWindow(), nullptr);
    EXPECT_TRUE(SearchWindow()->IsVisible());
    // The first request goes out with page 0 and the player's last category and item of the sell board.
    EXPECT_EQ(probe->pages, (std::vector<Page>{{797, 0, 1, ARMOUR}}));
    const uint16_t usFlags = pkTask->GetStateFlags();
    EXPECT_TRUE(usFlags & RvInterfaceTradeSearchTask::FLAG_CATEGORIES_READY);
    EXPECT_TRUE(usFlags & RvInterfaceTradeSearchTask::FLAG_CHOICES_READY);
    EXPECT_TRUE(usFlags & RvInterfaceTradeSearchTask::FLAG_ACCOUNT_ASKED);
    EXPECT_FALSE(usFlags & RvInterfaceTradeSearchTask::FLAG_ACCOUNT_READY);

    // Untradeable items, category 30 and an item without rules are in no list; category 0 is its own list.
    EXPECT_EQ(Ids(pkTask->CopyCatalogue(1)), (std::vector<int32_t>{0, SWORD, ARMOUR}));
    EXPECT_EQ(Ids(pkTask->CopyCatalogue(7)), (std::vector<int32_t>{0, POTION}));
    EXPECT_EQ(Ids(pkTask->CopyCatalogue(0)), (std::vector<int32_t>{0, GEM}));
    EXPECT_EQ(Ids(pkTask->CopyCatalogue(30)), Ids(pkTask->CopyCatalogue(0))) << "an index above 29 gives list 0";
    const std::vector<TradeCatalogueItem> kWeapons = pkTask->CopyCatalogue(1);
    EXPECT_STREQ(kWeapons[0].m_name, "指定なし");
    EXPECT_STREQ(kWeapons[1].m_name, "鉄の剣");
    EXPECT_EQ(kWeapons[1].m_maxDurability, 40);
    EXPECT_EQ(kWeapons[1].m_iconId, 61000 + SWORD % 100);

    // Category 0 of the list names only "any"; its items are found through "any" alone.
    const std::vector<TradeCategoryEntry> kCategories = pkTask->CopyCategoryList();
    ASSERT_EQ(kCategories.size(), 30u);
    EXPECT_STREQ(kCategories[0].m_name, "指定なし");
    EXPECT_EQ(Names(kCategories[0].m_items), (std::vector<std::string>{"指定なし"}));
    EXPECT_STREQ(kCategories[1].m_name, "武器");
    EXPECT_EQ(Names(kCategories[1].m_items), (std::vector<std::string>{"指定なし", "鉄の剣", "皮の鎧"}));
    EXPECT_EQ(SearchWindow()->GetCombo(0)->GetItemCount(), 30);
    EXPECT_EQ(SearchWindow()->GetCombo(1)->GetItemCount(), 1);
    const std::vector<TradeName> kChoices = pkTask->CopyChoiceTexts();
    ASSERT_EQ(kChoices.size(), 11u);
    EXPECT_STREQ(kChoices[10].m_text, "選択10");

    // The account list: sorted by name, the contacts those with the first flag set; a second list is not taken.
    PostAccounts();
    EXPECT_TRUE(pkTask->GetStateFlags() & RvInterfaceTradeSearchTask::FLAG_ACCOUNT_READY);
    EXPECT_FALSE(pkTask->GetStateFlags() & RvInterfaceTradeSearchTask::FLAG_ACCOUNT_ASKED);
    EXPECT_EQ(Names(pkTask->CopyContactNames()), (std::vector<std::string>{"Ben", "Kai"}));
    const std::vector<TradeAccountCharacter> kAccounts = pkTask->CopyAccountCharacters();
    ASSERT_EQ(kAccounts.size(), 3u);
    EXPECT_EQ(kAccounts[0].m_kName, "Aoi");
    Tasks()->PostMessage(new RvTaskMessage219(std::vector<RvTaskMessage219::Entry>{{5, "Zed", true, 0}}));
    Run();
    EXPECT_EQ(pkTask->CopyContactNames().size(), 2u);
}

TEST_F(TradeSearchTask, MarketPricesKeepTheFirstValueOfAnItem)
{
    OpenBoard();
    RvInterfaceTradeSearchTask* pkTask = Search();
    ASSERT_NE(pkTask, nullptr);
    const struct
    {
        int32_t iKey;
        uint32_t uiPrice;
        int32_t iStatus;
    } akReplies[] = {
        {100000 + SWORD, 1200, 0},  // a sell-entry key
        {100000 + SWORD, 1500, 0},  // the same item again keeps 1200
        {300000 + ARMOUR, 800, 0},  // a buy-entry key
        {300000 + POTION, 50, -1},  // a failed query stores nothing
        {200000 + GEM, 70, 0},      // another key range is not cached
    };
    for (const auto& k : akReplies)
        Tasks()->PostMessage(new RvTaskMessage260(k.iKey, k.uiPrice, k.iStatus));
    Run();
    int32_t iPrice = 0;
    EXPECT_TRUE(pkTask->FindMarketPrice(SWORD, iPrice));
    EXPECT_EQ(iPrice, 1200);
    EXPECT_TRUE(pkTask->FindMarketPrice(ARMOUR, iPrice));
    EXPECT_EQ(iPrice, 800);
    EXPECT_FALSE(pkTask->FindMarketPrice(POTION, iPrice));
    EXPECT_FALSE(pkTask->FindMarketPrice(GEM, iPrice));
}

TEST_F(TradeSearchTask, ResultsPageTenRowsAtATimeFromTheCache)
{
    Player().m_sellFilter = 1;
    OpenBoard();
    RvUI_Window_TradeSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    // Twelve results; the newest has a long poster name and two filled slots, one has an item without rules.
    for (int32_t iId = 101; iId <= 112; ++iId)
        Player().m_sellBoard[iId] = Offer(iId, iId == 111 ? POTION : SWORD, "Kai");
    Player().m_sellBoard[101] = Offer(101, PHANTOM, "Ben");
    TradeOffer& kNewest = Player().m_sellBoard[112];
    TradeOfferPosterName(kNewest) = "ながいなまえのキャラクター";
    TradeOfferSlotCount(kNewest) = 3;
    TradeOfferAttributeMask(kNewest) = 0x01 | 0x04 | 0x08;
    // The rows come 0.5 s after the reply.
    Tasks()->PostMessage(new RvPageReplyMessage(798, 0, 0));
    Run();
    EXPECT_TRUE(ShownPosters().empty());
    Wait();
    ASSERT_EQ(ShownPosters().size(), 10u);
    EXPECT_EQ(Search()->GetShownEntryIds()[0], 112) << "newest first, as the cache keeps them";
    EXPECT_EQ(Search()->GetShownEntryIds()[9], 103);
    const RvUI_Window_TradeSearch::Row& kRow = pkWindow->GetRow(0);
    EXPECT_EQ(Text(kRow.posterName), "ながいなまえのキ") << "cut at 16 display columns";
    EXPECT_EQ(Text(kRow.categoryName), "武器");
    EXPECT_EQ(Text(kRow.itemName), "鉄の剣");
    EXPECT_TRUE(kRow.marks[0]->IsVisible()) << "sell board, kind 0";
    EXPECT_TRUE(kRow.pips[2]->IsVisible());
    EXPECT_FALSE(kRow.pips[3]->IsVisible()) << "three slots";
    EXPECT_FALSE(pkWindow->GetRow(1).marks[0]->IsVisible()) << "the potion is not equipment";
    EXPECT_FALSE(Enabled(pkWindow->GetButton(2))) << "the first page";
    EXPECT_TRUE(Enabled(pkWindow->GetButton(3)));

    // The next page is asked for; while it is pending the step buttons and the search are off.
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(3)));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{797, 1, 1, 0}}));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(3)));
    EXPECT_FALSE(pkWindow->GetSearchButton()->IsEnabledButton());
    EXPECT_FALSE(Enabled(pkWindow->GetRadio(1)));
    Reply(798, 0, 1);
    // 102 and 101; 101's item has no rules record and gets no row.
    EXPECT_EQ(ShownPosters(), (std::vector<std::string>{"Kai"}));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(3))) << "the cache holds nothing beyond";
    EXPECT_TRUE(Enabled(pkWindow->GetButton(2)));

    // A refused page keeps the rows and reports it in the chat. The sell board keeps the page index where the step
    // put it, so the step back is not asked again from page 0.
    ChatLines();
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(2)));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{797, 0, 1, 0}}));
    Reply(798, -2, 0);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"検索できませんでした"}));
    EXPECT_EQ(Search()->GetPageIndex(), 0);
    EXPECT_EQ(ShownPosters(), (std::vector<std::string>{"Kai"}));
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(3)));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{797, 1, 1, 0}})) << "the next page after page 0";
    Reply(798, 0, 1);
}

TEST_F(TradeSearchTask, ARefusedBuyPageTakesItsStepBack)
{
    Player().m_buyFilter = 1;
    for (int32_t iId = 101; iId <= 112; ++iId)
        Player().m_buyBoard[iId] = Offer(iId, SWORD, iId == 101 ? "Ben" : "Kai");
    OpenBoard();
    RvUI_Window_TradeSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    Reply(798, 0, 0);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRadio(1)));
    ASSERT_EQ(Search()->GetBoardKind(), TRADE_BOARD_BUY);
    Reply(796, 0, 0);
    ASSERT_EQ(ShownPosters().size(), 10u);
    ChatLines();
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(3)));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{795, 1, 1, 0}}));
    Reply(796, -2, 1);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"検索できませんでした"}));
    EXPECT_EQ(Search()->GetPageIndex(), 0) << "back on the page shown";
    EXPECT_EQ(ShownPosters().size(), 10u);
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(3)));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{795, 1, 1, 0}})) << "the same step is asked again";
}

TEST_F(TradeSearchTask, OwnOffersDecideTheEntryButtonsAndTheRadioRestoresTheLastSearchOfItsKind)
{
    // Five own sell offers, one of them unconfirmed; on the buy board one unconfirmed offer only.
    for (int32_t iId : {-1, 201, 202, 203, 204})
        Player().m_ownSellPosts[iId] = Offer(iId, SWORD, "");
    Player().m_ownBuyPosts[-1] = Offer(-1, POTION, "");
    Player().m_buyFilter = 7;
    Player().m_buyFilter2 = POTION;
    OpenBoard();
    RvUI_Window_TradeSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    Reply(798, 0, 0);
    EXPECT_FALSE(Enabled(pkWindow->GetButton(0))) << "five offers: no new one";
    EXPECT_TRUE(Enabled(pkWindow->GetButton(1)));
    EXPECT_TRUE(Enabled(pkWindow->GetButton(4)));

    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRadio(1)));
    EXPECT_EQ(Search()->GetBoardKind(), TRADE_BOARD_BUY);
    EXPECT_EQ(probe->pages, (std::vector<Page>{{795, 0, 7, POTION}}));
    EXPECT_EQ(pkWindow->GetCategoryIndex(), 7);
    EXPECT_EQ(pkWindow->GetSubcategoryIndex(), 1) << "the potion's place in its category";
    Reply(796, 0, 0);
    EXPECT_TRUE(Enabled(pkWindow->GetButton(0)));
    EXPECT_FALSE(Enabled(pkWindow->GetButton(1))) << "no confirmed buy offer";

    // The search button asks for the window's category and the catalogue item chosen in it.
    GMessage kSelect;
    kSelect.id = KVUI_MID_COMBOBOX_SELECT;
    kSelect.param[0] = 1;
    kSelect.param[1] = 0;
    pkWindow->SendMessage(kSelect);
    kSelect.param[0] = 2;
    kSelect.param[1] = 1;
    pkWindow->SendMessage(kSelect);
    probe->Clear();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetSearchButton()));
    EXPECT_EQ(probe->pages, (std::vector<Page>{{795, 0, 1, ARMOUR}}));

    // The close button ends the task and records the board kind shown last.
    Reply(796, 0, 0);
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(4)));
    EXPECT_EQ(Search(), nullptr);
    EXPECT_EQ(Player().m_lastTradeBoardKind, TRADE_BOARD_BUY);
}

TEST_F(TradeSearchTask, ASecondClickOnARowOpensItsDetailWithTheOwnership)
{
    OpenBoard();
    RvUI_Window_TradeSearch* pkWindow = SearchWindow();
    ASSERT_NE(pkWindow, nullptr);
    Player().m_sellBoard[301] = Offer(301, SWORD, "Kai");
    Player().m_sellBoard[302] = Offer(302, ARMOUR, "Aoi");
    Reply(798, 0, 0);
    // Row 0 is the own offer 302, row 1 Kai's 301.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(1).entry));
    EXPECT_EQ(Detail(), nullptr) << "the first click selects";
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(0).entry));
    EXPECT_EQ(Detail(), nullptr) << "another row only moves the selection";
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(0).entry));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->GetEntryId(), 302);
    EXPECT_EQ(Detail()->GetOwnership(), RvInterfaceTradeDetailTask::OWN_OFFER);
    EXPECT_TRUE(probe->plain.empty()) << "an own offer is not asked for";

    // With the detail open (moved aside by the player), the other row replaces the shown offer.
    ASSERT_NE(DetailWindow(), nullptr);
    DetailWindow()->MoveToPoint(GPoint{0, 0});
    Frame();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(1).entry));
    ASSERT_TRUE(ClickAndRun(pkWindow->GetRow(1).entry));
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->GetEntryId(), 301);
    EXPECT_EQ(Detail()->GetOwnership(), RvInterfaceTradeDetailTask::OTHER_OFFER);
    EXPECT_EQ(probe->plain, (std::vector<Page>{{689, 301, 0, 0}}));

    // Ending the board ends the detail too.
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(4)));
    Run();
    EXPECT_EQ(Search(), nullptr);
    EXPECT_EQ(Detail(), nullptr);
}

} // namespace trade_search_test
} // namespace
} // namespace window_test
