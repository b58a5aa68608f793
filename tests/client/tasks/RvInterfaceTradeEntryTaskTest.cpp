// A new trade-board offer as a player makes it: the search window's post button opens task 117 (sell) or 118 (buy)
// with window 303 / 304; the choice lists arrive from the search task, a catalogue item or an item dragged from the
// bag shows its durability and market range (205 and its reply 260), and the register button posts the offer
// (690 / 660, packet 302).

#include "tests/client/tasks/TradeBoardTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeEntry.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvItemMessages.h"
#include "client/tasks/RvInterfaceTradeEntryTask.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window_test {
namespace {
namespace trade_entry_test {

// Keeps the price queries and the offers posted, with their fields.
class EntryProbe : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 4715;
    EntryProbe() { SetTypeId(TYPE_ID); }
    struct Query
    {
        int32_t iKey;
        uint32_t uiItemId;
        uint16_t usCount;
        uint16_t usDurability;
        int8_t cMaxDurability;
        bool operator==(const Query&) const = default;
    };
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkQuery = dynamic_cast<const RvTaskMessage205*>(pkMessage)) {
            const RvItemRecord& k = pkQuery->m_stallItem.m_item;
            queries.push_back({pkQuery->m_value, k.m_itemId, k.m_count, k.m_durabilityRaw, k.m_valueA});
        } else if (const auto* pkPost = dynamic_cast<const RvSearchRegisterMessage<TradeOffer>*>(pkMessage)) {
            posts.push_back(pkPost->GetCode());
            offers.push_back(pkPost->m_record);
        }
        return true;
    }
    std::vector<Query> queries;
    std::vector<uint32_t> posts;
    std::vector<TradeOffer> offers;
};

void Choose(KvUI_ComboBoxCtrl* pkCombo, int32_t iIndex)
{
    pkCombo->SetSelection(iIndex);
    GMessage kSelect;
    kSelect.id = GFC_Control_ComboBox_Message_OnUIItemSelect;
    kSelect.param[0] = iIndex;
    pkCombo->SendMessage(kSelect);
}

std::string Word(uint32_t u)
{
    return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF)};
}
std::string Int(uint32_t u)
{
    return Word(u & 0xFFFF) + Word(u >> 16);
}

class TradeEntryTask : public TradeBoardTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = TradeBoardTaskTest::UnprobedTypes();
        kTypes.insert(EntryProbe::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        TradeBoardTaskTest::SetUp();
        entryProbe = AddTask(new EntryProbe);
    }
    // The board with its account list, then its post button on the board kind's radio.
    RvUI_Window_TradeEntry* OpenEntry(int32_t iBoardKind)
    {
        OpenBoard();
        PostAccounts();
        if (iBoardKind == TRADE_BOARD_BUY) {
            // The radios wait for the first page's reply.
            Reply(798, 0, 0);
            ClickAndRun(SearchWindow()->GetRadio(1));
        }
        Wait();
        ClickAndRun(SearchWindow()->GetButton(0));
        Run();
        return WindowById<RvUI_Window_TradeEntry>(iBoardKind == TRADE_BOARD_BUY ? 304 : 303);
    }
    void Price(int32_t iKey, uint32_t uiPrice, int32_t iStatus = 0)
    {
        Tasks()->PostMessage(new RvTaskMessage260(iKey, uiPrice, iStatus));
        Run();
    }
    static std::string Info(const RvUI_Window_TradeEntry& kWindow)
    {
        return GString(kWindow.GetControls().info->GetText()).ToUtf8();
    }
    static std::string Name(const RvUI_Window_TradeEntry& kWindow)
    {
        return GString(kWindow.GetControls().itemName->GetText()).ToUtf8();
    }

    EntryProbe* entryProbe = nullptr;
};

TEST_F(TradeEntryTask, ThePriceRangeStaysInsideZeroAndTheLargestPrice)
{
    struct Case
    {
        int32_t iPrice, iLower, iUpper;
    };
    // 1,000 either side; the bounds stop at 0 and at 2,147,483,647.
    for (const Case& k : {Case{500, 0, 1500}, Case{1000, 0, 2000}, Case{1001, 1, 2001}, Case{0, 0, 1000},
                          Case{2147483000, 2147482000, 2147483647}, Case{2147482646, 2147481646, 2147483646}}) {
        int32_t iLower = -1;
        int32_t iUpper = -1;
        RvInterfaceTradeEntryTask::PriceRange(k.iPrice, iLower, iUpper);
        EXPECT_EQ(iLower, k.iLower) << k.iPrice;
        EXPECT_EQ(iUpper, k.iUpper) << k.iPrice;
    }
}

TEST_F(TradeEntryTask, ACatalogueItemIsPricedAndPostedOnTheSellBoard)
{
    RvUI_Window_TradeEntry* pkWindow = OpenEntry(TRADE_BOARD_SELL);
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(Tasks()->TaskExists(RvInterfaceTradeEntrySellTask::TYPE_ID));
    const RvUI_Window_TradeEntry::Controls& c = pkWindow->GetControls();
    // The three lists came from the search task: thirty categories, the contacts in name order, eleven choices.
    EXPECT_EQ(c.combos[0]->GetItemCount(), 30);
    ASSERT_EQ(c.combos[2]->GetItemCount(), 2);
    EXPECT_EQ(c.combos[2]->GetItemText(1).ToUtf8(), "Kai");
    EXPECT_EQ(c.combos[3]->GetItemCount(), 11);
    EXPECT_EQ(Name(*pkWindow), "耐久 --/--");
    EXPECT_EQ(Info(*pkWindow), "相場 0～0");

    // Weapons, then the sword: its durability, and a market price asked for with the catalogue key.
    Choose(c.combos[0], 1);
    Run();
    Choose(c.combos[1], 1);
    Run();
    EXPECT_EQ(Name(*pkWindow), "耐久 40/40");
    ASSERT_EQ(entryProbe->queries.size(), 1u);
    EXPECT_EQ(entryProbe->queries[0], (EntryProbe::Query{100000 + SWORD, SWORD, 1, 40000, 40}));
    // The reply goes to the search task's cache first; the range follows half a second later.
    Price(100000 + SWORD, 12500);
    EXPECT_EQ(Info(*pkWindow), "相場 0～0");
    Wait(0.8);
    EXPECT_EQ(Info(*pkWindow), "相場 11,500～13,500");
    // Choosing the item again takes the cached price at once, without a query.
    Choose(c.combos[1], 2);
    Run();
    Choose(c.combos[1], 1);
    Run();
    EXPECT_EQ(Info(*pkWindow), "相場 11,500～13,500");
    EXPECT_EQ(entryProbe->queries.size(), 2u) << "only the armour was asked for";

    Choose(c.combos[2], 1);
    Choose(c.combos[3], 3);
    Run();
    ASSERT_TRUE(Type("TradeEntry/PriceFrame/Price", u"12000"));
    ASSERT_TRUE(Type("TradeEntry/CommentFrame/Comment", u"即決"));
    TakeRequests();
    ASSERT_TRUE(ClickAndRun(c.buttons[0]));
    ASSERT_EQ(entryProbe->posts, (std::vector<uint32_t>{690}));
    const TradeOffer& kOffer = entryProbe->offers[0];
    EXPECT_EQ(TradeOfferCategory(kOffer), 1);
    EXPECT_EQ(TradeOfferItemId(kOffer), static_cast<uint32_t>(SWORD));
    EXPECT_EQ(TradeOfferPrice(kOffer), 12000u);
    EXPECT_EQ(TradeOfferCharacterId(kOffer), 2u) << "Kai";
    EXPECT_EQ(TradeOfferChoice(kOffer), 3u);
    EXPECT_EQ(TradeOfferComment(kOffer), "即決");
    EXPECT_EQ(TradeOfferDurability(kOffer), 40);
    EXPECT_EQ(TradeOfferMaxDurability(kOffer), 40);
    EXPECT_EQ(TradeOfferSlotCount(kOffer), 0);
    EXPECT_EQ(TradeOfferAttributeMask(kOffer), 0);
    // Packet 302 on the sell board: the fields in the protocol's order.
    std::vector<RequestRecord> kSent;
    for (const RequestRecord& k : TakeRequests())
        if (k.uiCode == 690)
            kSent.push_back(k);
    ASSERT_EQ(kSent.size(), 1u);
    const std::string kComment = "即決";
    const std::string kBody = Word(302) + Int(8) + std::string{0, 1} + Word(0) + Word(0) + Int(SWORD) +
                              std::string{40} + Int(12000) + Int(2) + Int(3) + Word(kComment.size() + 1) + kComment +
                              '\0' + Word(40000) + std::string(5, '\0');
    EXPECT_EQ(kSent[0].kRecord, Word(kBody.size() + 2) + kBody) << kSent[0].Hex();
    // Posting closes the form and ends the task.
    EXPECT_FALSE(Tasks()->TaskExists(RvInterfaceTradeEntrySellTask::TYPE_ID));
    EXPECT_EQ(StateOf(RV_WINDOW_TRADE_ENTRY_0), 4);
}

TEST_F(TradeEntryTask, ADraggedItemShowsItsLinesUntilACatalogueItemIsChosen)
{
    RvUI_Window_TradeEntry* pkWindow = OpenEntry(TRADE_BOARD_SELL);
    ASSERT_NE(pkWindow, nullptr);
    const RvUI_Window_TradeEntry::Controls& c = pkWindow->GetControls();
    // An item without the trade flag changes nothing.
    Tasks()->SendMessageToType(new RvTradeEntryItemMessage(895, KEY, 0, 0), RvInterfaceTradeEntrySellTask::TYPE_ID);
    Run();
    EXPECT_EQ(Name(*pkWindow), "耐久 --/--");
    EXPECT_TRUE(entryProbe->queries.empty());

    RvTradeEntryItemMessage* pkDragged = new RvTradeEntryItemMessage(895, SWORD, 30, 40);
    pkDragged->SetEnchantId(0, ENCHANT);
    pkDragged->SetModificationId(0, EFFECT);
    pkDragged->SetModificationId(1, 255);
    Tasks()->SendMessageToType(pkDragged, RvInterfaceTradeEntrySellTask::TYPE_ID);
    Run();
    EXPECT_EQ(Name(*pkWindow), "耐久 30/40");
    EXPECT_EQ(pkWindow->GetChoiceIndex(0), 1);
    EXPECT_EQ(pkWindow->GetChoiceIndex(1), 1) << "the sword's place in the weapons";
    const rvui_trade::ItemLinePanel& kLines = pkWindow->GetItemLines();
    auto caption = [](const KvUI_ImgButtonCtrl* pkLine) { return GString(pkLine->GetCaption()->GetText()).ToUtf8(); };
    EXPECT_EQ(caption(kLines.GetEnchantLine(0)), "付与1 力の石");
    EXPECT_EQ(caption(kLines.GetSlotLine(0)), "スロット1 鋭さ");
    EXPECT_EQ(caption(kLines.GetSlotLine(1)), "スロット2 \xEF\xBC\x8D");
    EXPECT_FALSE(kLines.GetSlotLine(2)->IsVisible());
    ASSERT_EQ(entryProbe->queries.size(), 1u);
    EXPECT_EQ(entryProbe->queries[0], (EntryProbe::Query{200000 + SWORD, SWORD, 1, 30000, 40}));
    // A stale key and a failed query are ignored; the dragged item's price shows at once.
    Price(100000 + SWORD, 1);
    Price(200000 + SWORD, 1, -1);
    EXPECT_EQ(Info(*pkWindow), "相場 0～0");
    Price(200000 + SWORD, 2147483000);
    EXPECT_EQ(Info(*pkWindow), "相場 2,147,482,000～2,147,483,647");

    // Posted with the dragged item's enchantment, slots and durability.
    ASSERT_TRUE(Type("TradeEntry/PriceFrame/Price", u"500"));
    ASSERT_TRUE(ClickAndRun(c.buttons[0]));
    ASSERT_EQ(entryProbe->offers.size(), 1u);
    const TradeOffer& kOffer = entryProbe->offers[0];
    EXPECT_EQ(TradeOfferEnchantment1(kOffer), ENCHANT);
    EXPECT_EQ(TradeOfferSlots(kOffer)[0], EFFECT);
    EXPECT_EQ(TradeOfferSlots(kOffer)[1], 255);
    EXPECT_EQ(TradeOfferSlotCount(kOffer), 2);
    EXPECT_EQ(TradeOfferAttributeMask(kOffer), 0x01 | 0x04) << "the empty slot sets no bit";
    EXPECT_EQ(TradeOfferDurability(kOffer), 30);
    EXPECT_EQ(TradeOfferMaxDurability(kOffer), 40);
}

TEST_F(TradeEntryTask, ChoosingACatalogueItemForgetsTheDraggedOne)
{
    RvUI_Window_TradeEntry* pkWindow = OpenEntry(TRADE_BOARD_SELL);
    ASSERT_NE(pkWindow, nullptr);
    RvTradeEntryItemMessage* pkDragged = new RvTradeEntryItemMessage(895, SWORD, 30, 40);
    pkDragged->SetEnchantId(0, ENCHANT);
    Tasks()->SendMessageToType(pkDragged, RvInterfaceTradeEntrySellTask::TYPE_ID);
    Run();
    Choose(pkWindow->GetControls().combos[1], 2);
    Run();
    EXPECT_EQ(Name(*pkWindow), "耐久 30/30");
    ASSERT_TRUE(ClickAndRun(pkWindow->GetControls().buttons[0]));
    ASSERT_EQ(entryProbe->offers.size(), 1u);
    EXPECT_EQ(TradeOfferItemId(entryProbe->offers[0]), static_cast<uint32_t>(ARMOUR));
    EXPECT_EQ(TradeOfferEnchantment1(entryProbe->offers[0]), 0);
    EXPECT_EQ(TradeOfferAttributeMask(entryProbe->offers[0]), 0);
    EXPECT_EQ(TradeOfferDurability(entryProbe->offers[0]), 30);
}

TEST_F(TradeEntryTask, TheBuyBoardRefusesNoItemAndAFullListOfOwnOffers)
{
    RvUI_Window_TradeEntry* pkWindow = OpenEntry(TRADE_BOARD_BUY);
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(Tasks()->TaskExists(RvInterfaceTradeEntryBuyTask::TYPE_ID));
    const RvUI_Window_TradeEntry::Controls& c = pkWindow->GetControls();
    // "Any" is no item: the chat says so and the form stays.
    TakeMessages();
    ASSERT_TRUE(ClickAndRun(c.buttons[0]));
    EXPECT_TRUE(entryProbe->posts.empty());
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"買うアイテムを選んでください"}));
    EXPECT_TRUE(Tasks()->TaskExists(RvInterfaceTradeEntryBuyTask::TYPE_ID));

    // A dragged item on the buy board: the rules' durability, its filled slots as the wanted count, no lines.
    RvTradeEntryItemMessage* pkDragged = new RvTradeEntryItemMessage(896, SWORD, 12, 40);
    pkDragged->SetModificationId(0, EFFECT);
    pkDragged->SetModificationId(3, 255);
    Tasks()->SendMessageToType(pkDragged, RvInterfaceTradeEntryBuyTask::TYPE_ID);
    Run();
    EXPECT_EQ(Name(*pkWindow), "耐久 40/40");
    EXPECT_EQ(pkWindow->GetChoiceIndex(4), 2);
    ASSERT_EQ(entryProbe->queries.size(), 1u);
    EXPECT_EQ(entryProbe->queries[0], (EntryProbe::Query{400000 + SWORD, SWORD, 1, 40000, 40}));

    // Five own buy offers (one still pending): the register button is disabled and a post is ignored.
    for (int32_t iId : {-1, 11, 12, 13, 14})
        Player().m_ownBuyPosts[iId] = Offer(iId, POTION, "Aoi");
    Run();
    EXPECT_FALSE(Enabled(c.buttons[0]));
    EXPECT_TRUE(Enabled(c.buttons[1]));
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 0, -1), RvInterfaceTradeEntryBuyTask::TYPE_ID);
    Run();
    EXPECT_TRUE(entryProbe->posts.empty());
    // With four left it posts, with the wanted slot count as chosen.
    Player().m_ownBuyPosts.erase(14);
    Run();
    EXPECT_TRUE(Enabled(c.buttons[0]));
    ASSERT_TRUE(ClickAndRun(c.buttons[0]));
    ASSERT_EQ(entryProbe->posts, (std::vector<uint32_t>{660}));
    EXPECT_EQ(TradeOfferSlotCount(entryProbe->offers[0]), 2);
    EXPECT_EQ(TradeOfferAttributeMask(entryProbe->offers[0]), 0);
    EXPECT_EQ(TradeOfferSlots(entryProbe->offers[0])[0], 0) << "the buy board sends no slots";
}

TEST_F(TradeEntryTask, TheCloseButtonAndTheTitleCloseEndTheTask)
{
    for (int i = 0; i < 2; ++i) {
        RvUI_Window_TradeEntry* pkWindow = i == 0 ? OpenEntry(TRADE_BOARD_SELL) : nullptr;
        if (i == 1) {
            ClickAndRun(SearchWindow()->GetButton(0));
            Run();
            pkWindow = WindowById<RvUI_Window_TradeEntry>(RV_WINDOW_TRADE_ENTRY_0);
        }
        ASSERT_NE(pkWindow, nullptr);
        ASSERT_TRUE(Tasks()->TaskExists(RvInterfaceTradeEntrySellTask::TYPE_ID)) << i;
        ASSERT_TRUE(ClickAndRun(i == 0 ? static_cast<GCtrl*>(pkWindow->GetControls().buttons[1])
                                       : static_cast<GCtrl*>(pkWindow->GetCloseButton())));
        Run();
        EXPECT_FALSE(Tasks()->TaskExists(RvInterfaceTradeEntrySellTask::TYPE_ID)) << i;
        EXPECT_EQ(StateOf(RV_WINDOW_TRADE_ENTRY_0), 4) << i;
        EXPECT_TRUE(entryProbe->posts.empty());
    }
}

} // namespace trade_entry_test
} // namespace
} // namespace window_test
