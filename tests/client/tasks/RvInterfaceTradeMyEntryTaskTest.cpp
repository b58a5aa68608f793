// The own trade-board offers: interfaces 47 and 48 open tasks 119 and 120 with windows 305 and 306, which list
// the board's confirmed own offers; a second click on a row opens its detail as an own offer (846 with interface 49
// while the detail task is not running, 894 to it while it is), and a post or withdrawal result refills the list
// half a second later.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeMyEntry.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTradeMyEntryTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window_test {
namespace {
namespace trade_my_entry_test {

constexpr int32_t DETAIL_TYPE = RV_TASK_TYPE_INTERFACE_TRADE_DETAIL;
// The list's row click as the interface-event task reports it (parameter 2 = the row).

// What the detail task was asked to show: by the request that opened it, then by 894.
struct Shown
{
    int32_t iEntryId;
    int32_t iBoardKind;
    int32_t iOwnership;
    bool operator==(const Shown&) const = default;
};
std::vector<Shown> g_kShown;

class DetailStandIn : public RvTask
{
public:
    explicit DetailStandIn(const RvTaskMessage* pkRequest)
    {
        SetTypeId(DETAIL_TYPE);
        if (const auto* pkOpen = dynamic_cast<const RvProcRequestMessage*>(pkRequest))
            g_kShown.push_back({pkOpen->GetParam2(), pkOpen->GetValue(0), pkOpen->GetValue(1)});
    }
    static RvTask* Create(const RvTaskMessage* pkRequest) { return new DetailStandIn(pkRequest); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkOther = dynamic_cast<const RvTradeDetailMessage*>(pkMessage))
            g_kShown.push_back({pkOther->m_entryId, pkOther->m_boardKind, pkOther->m_ownership});
        return true;
    }
};

TradeOffer Offer(int32_t iEntryId, uint32_t uiItemId, uint32_t uiPrice)
{
    TradeOffer k;
    TradeOfferEntryId(k) = iEntryId;
    TradeOfferItemId(k) = uiItemId;
    TradeOfferPrice(k) = uiPrice;
    TradeOfferDetailPresent(k) = 1;
    return k;
}

class TradeMyEntryTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({DETAIL_TYPE, RvInterfaceTradeMyEntrySellTask::TYPE_ID, RvInterfaceTradeMyEntryBuyTask::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        g_kShown.clear();
        RvTaskFactory::Unregister(DETAIL_TYPE);
        RvTaskFactory::Register(DETAIL_TYPE, &DetailStandIn::Create);
        AddItem({5001, 1, 0, 0, 0, 0, 1, 30, 0, 0, {}, "ロングソード", "", 1201});
        AddItem({5002, 1, 0, 0, 0, 0, 1, 30, 0, 0, {}, "ショートボウ", "", 1202});
        AddItem({5003, 2, 0, 0, 0, 0, 1, 0, 0, 0, {}, "回復薬", "", 1203});
        StartItems({{RvUI_Window_TradeMyEntry::TEXT_SELL_TITLE, "売り登録一覧"},
                    {RvUI_Window_TradeMyEntry::TEXT_BUY_TITLE, "買い登録一覧"},
                    {RvUI_Window_TradeMyEntry::TEXT_NAME, "アイテム名"},
                    {RvUI_Window_TradeMyEntry::TEXT_PRICE, "%s マッカ"},
                    {RvUI_Window_TradeMyEntry::TEXT_CLOSE, "閉じる"}});
    }
    RvUI_Window_TradeMyEntry* OpenBoard(int32_t iInterface, int32_t iWindowId)
    {
        Request(new RvTaskMessage(RV_TMES_OPEN_PROCESS, iInterface, -1));
        return WindowById<RvUI_Window_TradeMyEntry>(iWindowId);
    }
    // The names and prices the window shows, row by row, up to the first hidden row.
    static std::vector<std::string> Rows(const RvUI_Window_TradeMyEntry& kWindow)
    {
        std::vector<std::string> kOut;
        for (int i = 0; i < RvUI_Window_TradeMyEntry::ROWS && kWindow.GetRow(i).entry->IsVisible(); ++i)
            kOut.push_back(GString(kWindow.GetRow(i).name->GetText()).ToUtf8() + " / " +
                           GString(kWindow.GetRow(i).price->GetText()).ToUtf8());
        return kOut;
    }
};

TEST_F(TradeMyEntryTask, TheListShowsConfirmedOffersAndIsRefilledAfterAResult)
{
    Player().m_ownSellPosts[30] = Offer(30, 5002, 1234567);
    Player().m_ownSellPosts[12] = Offer(12, 5001, 500);
    Player().m_ownSellPosts[-1] = Offer(-1, 5003, 80);
    Player().m_ownBuyPosts[40] = Offer(40, 5003, 2000);
    RvUI_Window_TradeMyEntry* pkWindow =
        OpenBoard(RV_INTERFACE_TRADE_MY_ENTRY_SELL, RvUI_Window_TradeMyEntry::SELL_WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetBoardKind(), 0);
    EXPECT_EQ(StateOf(RvUI_Window_TradeMyEntry::SELL_WINDOW_ID), 1);
    // Ascending entry id; the offer the server has not confirmed yet is not listed.
    EXPECT_EQ(Rows(*pkWindow),
              (std::vector<std::string>{"ロングソード / 500 マッカ", "ショートボウ / 1,234,567 マッカ"}));
    SaveScreen("RvUI_Window_TradeMyEntry-sell");

    // The server confirms the pending offer as entry 31: the list follows half a second after the result.
    Player().m_ownSellPosts.erase(-1);
    Player().m_ownSellPosts[31] = Offer(31, 5003, 80);
    Post(new RvTaskMessage(697, 0, 31), RvInterfaceTradeMyEntrySellTask::TYPE_ID);
    Frame(0.1);
    Frame(0.3);
    EXPECT_EQ(Rows(*pkWindow).size(), 2u) << "not before the half second";
    Frame(0.2);
    Frame();
    EXPECT_EQ(Rows(*pkWindow), (std::vector<std::string>{"ロングソード / 500 マッカ", "ショートボウ / 1,234,567 マッカ",
                                                         "回復薬 / 80 マッカ"}));
    // The buy board's result means nothing to the sell list; a withdrawal of the sell board refills it.
    Player().m_ownSellPosts.erase(12);
    Post(new RvTaskMessage(669, 0, 0), RvInterfaceTradeMyEntrySellTask::TYPE_ID);
    Frame();
    Frame(1.0);
    EXPECT_EQ(Rows(*pkWindow).size(), 3u);
    Post(new RvTaskMessage(699, 0, 0), RvInterfaceTradeMyEntrySellTask::TYPE_ID);
    Frame();
    Frame(1.0);
    EXPECT_EQ(Rows(*pkWindow), (std::vector<std::string>{"ショートボウ / 1,234,567 マッカ", "回復薬 / 80 マッカ"}));

    // An offer whose item has no presentation record stops the refill: the rows shown stay.
    Player().m_ownSellPosts[50] = Offer(50, 9999, 1);
    Post(new RvTaskMessage(697, 0, 50), RvInterfaceTradeMyEntrySellTask::TYPE_ID);
    Frame();
    Frame(1.0);
    EXPECT_EQ(Rows(*pkWindow).size(), 2u);
}

TEST_F(TradeMyEntryTask, ASecondClickOnTheSelectedRowOpensItsDetailAsAnOwnOffer)
{
    Player().m_ownBuyPosts[40] = Offer(40, 5003, 2000);
    Player().m_ownBuyPosts[41] = Offer(41, 5001, 3000);
    RvUI_Window_TradeMyEntry* pkWindow =
        OpenBoard(RV_INTERFACE_TRADE_MY_ENTRY_BUY, RvUI_Window_TradeMyEntry::BUY_WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetBoardKind(), 1);
    EXPECT_EQ(Rows(*pkWindow).size(), 2u);
    // A first click selects; a click on another row moves the selection; a second click opens the detail.
    ASSERT_TRUE(Click("TradeMyEntry/Row0"));
    Run();
    EXPECT_TRUE(g_kShown.empty());
    ASSERT_TRUE(Click("TradeMyEntry/Row1"));
    Run();
    EXPECT_TRUE(g_kShown.empty());
    EXPECT_EQ(pkWindow->GetRow(1).entry->GetState(), KvUI_ListBase::STATE_SELECTED);
    EXPECT_NE(pkWindow->GetRow(0).entry->GetState(), KvUI_ListBase::STATE_SELECTED);
    ASSERT_TRUE(Click("TradeMyEntry/Row1"));
    Run();
    EXPECT_EQ(g_kShown, (std::vector<Shown>{{41, 1, 1}})) << "opened through the process manager";
    ASSERT_TRUE(Tasks()->TaskExists(DETAIL_TYPE));
    // While the detail runs, another offer goes to it directly.
    ASSERT_TRUE(Click("TradeMyEntry/Row0"));
    Run();
    ASSERT_TRUE(Click("TradeMyEntry/Row0"));
    Run();
    EXPECT_EQ(g_kShown, (std::vector<Shown>{{41, 1, 1}, {40, 1, 1}}));

    // The close button ends the task and closes its window.
    ASSERT_TRUE(Click("TradeMyEntry/ButtonBar/Close"));
    Run();
    EXPECT_FALSE(Tasks()->TaskExists(RvInterfaceTradeMyEntryBuyTask::TYPE_ID));
    EXPECT_EQ(StateOf(RvUI_Window_TradeMyEntry::BUY_WINDOW_ID), 4);
}

TEST_F(TradeMyEntryTask, WithoutOwnOffersRowClicksDoNothingAndTheTitleCloseEnds)
{
    Player().m_ownSellPosts[-1] = Offer(-1, 5001, 10);
    RvUI_Window_TradeMyEntry* pkWindow =
        OpenBoard(RV_INTERFACE_TRADE_MY_ENTRY_SELL, RvUI_Window_TradeMyEntry::SELL_WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(Rows(*pkWindow).empty());
    // The rows are hidden; the task ignores a selection of a row that shows nothing.
    Post(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, 0, 0), RvInterfaceTradeMyEntrySellTask::TYPE_ID);
    Post(new RvTaskMessage(RV_TMES_LIST_ENTRY_EVENT, 0, 0), RvInterfaceTradeMyEntrySellTask::TYPE_ID);
    Run();
    EXPECT_TRUE(g_kShown.empty());
    ASSERT_TRUE(Click(pkWindow->GetCloseButton()));
    Run();
    EXPECT_FALSE(Tasks()->TaskExists(RvInterfaceTradeMyEntrySellTask::TYPE_ID));
    EXPECT_EQ(StateOf(RvUI_Window_TradeMyEntry::SELL_WINDOW_ID), 4);
}

} // namespace trade_my_entry_test
} // namespace
} // namespace window_test
