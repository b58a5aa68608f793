// The buying and selling shops as a player uses them: the shop root opens the shop, the catalogue arrives and
// becomes the shop window's categories (lines out of their hours, cash-point items and products the tables lack
// left out), a cell pressed twice buys through the confirmation windows, the purchase request's bytes, the
// results through the shop keeper and the system-message window; selling from the bag through the same
// confirmations; the prices of shops with alignment pricing.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_ConfirmStack.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Inventory.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SystemMsg.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/graphics/KvWorldClock.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvUnPacker.h"
#include "client/tasks/RvInterfaceShop.h"
#include "client/tasks/RvInterfaceShopBuy.h"
#include "client/tasks/RvInterfaceShopSell.h"
#include "client/tasks/RvShopItemViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace window_test {
namespace {

constexpr int32_t SHOP_ID = 12;
constexpr int32_t SHOP_REVISION = 3;
constexpr int32_t SWORD = 4001;
constexpr int32_t POTION = 4002;
constexpr int32_t CASH_BOX = 4003;
constexpr int32_t RING = 4004;
constexpr int32_t P_SWORD = 101;
constexpr int32_t P_POTION = 102;
constexpr int32_t P_CASH = 103;
constexpr int32_t P_NIGHT = 104;
constexpr int32_t P_UNKNOWN = 109;

// A product line: id, comment, flags, then its count/factor byte and hours when the flags say so.
struct Line
{
    uint16_t usProduct;
    int8_t cComment;
    int8_t cFlags;
    int8_t cCountAndFactor;
    int8_t cStartHour;
    int8_t cEndHour;
};

// The event scene of the shop keeper, which waits while the shop is open.
class ShopEventScene : public RvTask, public RvEventPlayAccess
{
public:
    ShopEventScene() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return playing; }
    bool playing = true;
};

class ShopTradeTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        for (int32_t iType :
             {RV_TASK_TYPE_EVENT_PLAY, RV_TASK_TYPE_INTERFACE_SHOP, RV_TASK_TYPE_INTERFACE_SHOP_BUY,
              RV_TASK_TYPE_INTERFACE_SHOP_SELL, RV_TASK_TYPE_INTERFACE_SHOP_FITTING, RV_TASK_TYPE_INTERFACE_COMP_SHOP})
            kTypes.insert(iType);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN);
        // Flags 0x0C: a shop buys it; 0x40: a cash-point item.
        AddItem({SWORD, 0, 0, 23, 0, 0, 1, 30, 0x0C, 0, {}, "鋼の剣", "", 60001});
        AddItem({POTION, 1, 0, 1, 0, 0, 99, 0, 0x0C, 0, {}, "傷薬", "", 60002});
        AddItem({CASH_BOX, 2, 0, 1, 0, 0, 1, 0, 0x4C, 0, {}, "福箱", "", 60003});
        AddItem({RING, 0, 0, 31, 0, 0, 1, 0, 0x08, 0, {}, "古い指輪", "", 60004});
        const std::pair<int32_t, std::pair<int32_t, int32_t>> akPrices[] = {
            {SWORD, {3000, 1000}}, {POTION, {3, 1}}, {CASH_BOX, {500, 50}}, {RING, {800, 200}}};
        for (const auto& kPrice : akPrices) {
            SetItemField<int32_t>(kPrice.first, RvItemField::BUYING_PRICE, kPrice.second.first);
            SetItemField<int32_t>(kPrice.first, RvItemField::SELLING_PRICE, kPrice.second.second);
            SetItemField<uint8_t>(kPrice.first, RvItemField::GENDER, 2);
        }
        SetItemField<uint8_t>(SWORD, RvItemField::SLOT_COUNT, 2);
        for (const auto& kProduct : {std::pair<int32_t, int32_t>{P_SWORD, SWORD},
                                     {P_POTION, POTION},
                                     {P_CASH, CASH_BOX},
                                     {P_NIGHT, SWORD},
                                     {P_UNKNOWN, 9999}})
            AddRecord("ShopProductData", 24,
                      catalogue_test::RawRecord(24)
                          .Put<int32_t>(0, kProduct.first)
                          .Put<int32_t>(RvShopProductField::ITEM, kProduct.second)
                          .Put<int32_t>(RvShopProductField::COUNT, 1));
        ClientTexts({{27039, "購入しました"},
                     {27042, "お金が足りません"},
                     {27043, "CPが足りません"},
                     {27038, "残高を確認できません"},
                     {27090, "CPで買った品です"}});
        StartItems();
        SetTimeOfDay(600.0f); // 10:00
        Status().m_itemCount799 = 10000;
        Status().m_itemCount800 = 7;
        m_pkRoot = AddTask(new RvInterfaceShop, 145);
        Settle();
        TakeMessages();
    }
    void TearDown() override
    {
        SetTimeOfDay(0.0f);
        ItemTaskTest::TearDown();
    }
    // The catalogue packet 147 of the shop, as the root task receives it: two categories of products and a third
    // whose only line is offered from 20:00 to 22:00.
    void SendCatalogue(bool bAlignmentPricing = false)
    {
        KvPacker kPacker(147, "Shop");
        kPacker.AddInt(SHOP_ID, "id");
        kPacker.AddInt(SHOP_REVISION, "revision");
        kPacker.AddChar(0, "a");
        kPacker.AddChar(0, "b");
        kPacker.AddFloat(1.0f, "c");
        kPacker.AddFloat(1.0f, "d");
        kPacker.AddChar(bAlignmentPricing ? 1 : 0, "e");
        kPacker.AddFloat(0.0f, "f");
        kPacker.AddChar(0, "g");
        struct Category
        {
            const char* pcName;
            std::vector<Line> kLines;
        } akCategories[] = {
            {"武器", {{P_SWORD, 5, 0, 0, 0, 0}, {P_UNKNOWN, 6, 0, 0, 0, 0}, {P_CASH, 7, 0, 0, 0, 0}}},
            // Count 0 and a factor of 0.5 (low nibble 5).
            {"道具", {{P_POTION, 8, 0x01, 0x05, 0, 0}}},
            {"夜の品", {{P_NIGHT, 9, static_cast<int8_t>(0x80), 0, 20, 22}}},
        };
        kPacker.AddChar(3, "categories");
        for (const Category& kCategory : akCategories) {
            kPacker.AddString(kCategory.pcName, "name");
            kPacker.AddChar(0, "kind");
            kPacker.AddChar(static_cast<int8_t>(kCategory.kLines.size()), "products");
            for (const Line& k : kCategory.kLines) {
                kPacker.AddShort(static_cast<int16_t>(k.usProduct), "id");
                kPacker.AddChar(k.cComment, "comment");
                kPacker.AddChar(k.cFlags, "flags");
                if (k.cFlags & 0x01)
                    kPacker.AddChar(k.cCountAndFactor, "count");
                if (k.cFlags & static_cast<int8_t>(0x80)) {
                    kPacker.AddChar(k.cStartHour, "start");
                    kPacker.AddChar(k.cEndHour, "end");
                }
            }
        }
        std::vector<unsigned char> kBytes(kPacker.GetBuffer(), kPacker.GetBuffer() + kPacker.GetSize());
        KvUnPacker kReader;
        ASSERT_TRUE(kReader.CheckHeader(kBytes.data(), static_cast<int>(kBytes.size())));
        Tasks()->SendMessageToType(new RvTaskMessage329(kReader), RvInterfaceShop::TYPE_ID);
        Run();
    }
    // The player talks to the shop keeper: the root opens the shop of the kind and the catalogue arrives.
    void OpenShop(int32_t iKind)
    {
        Post(new RvTaskMessage(RvInterfaceShop::MSG_OPEN, iKind, SHOP_ID), RvInterfaceShop::TYPE_ID);
        Run();
        SendCatalogue();
    }
    RvInterfaceShopBuy* Buyer() const
    {
        return dynamic_cast<RvInterfaceShopBuy*>(Tasks()->FindTask(RvInterfaceShopBuy::TYPE_ID));
    }
    RvInterfaceShopSell* Seller() const
    {
        return dynamic_cast<RvInterfaceShopSell*>(Tasks()->FindTask(RvInterfaceShopSell::TYPE_ID));
    }
    // The talk kinds asked of the shop keeper since the last call.
    std::vector<int32_t> Talks()
    {
        std::vector<int32_t> kOut;
        for (const TaskMessageRecord& k : MessagesTo(RvInterfaceShopBuy::KEEPER_TYPE))
            if (k.uiCode == 0)
                kOut.push_back(k.iParam2);
        return kOut;
    }
    std::string SystemText()
    {
        RvUI_Window_SystemMsg* pkWindow = WindowById<RvUI_Window_SystemMsg>(RV_WINDOW_SYSTEM_MSG_1);
        return pkWindow && pkWindow->GetMessageText() && StateOf(RV_WINDOW_SYSTEM_MSG_1) != 0 &&
                       !pkWindow->IsClosed(true)
                   ? pkWindow->GetMessageText()->GetPlainText().ToUtf8()
                   : "";
    }
    void Result(uint32_t uiCode, RvTaskMessage* pkMessage)
    {
        (void)uiCode;
        Tasks()->PostMessage(pkMessage);
        Run();
    }
    static std::string Hex32(int32_t i)
    {
        char acHex[9];
        std::snprintf(acHex, sizeof(acHex), "%02x%02x%02x%02x", i & 0xFF, (i >> 8) & 0xFF, (i >> 16) & 0xFF,
                      (i >> 24) & 0xFF);
        return acHex;
    }

    RvInterfaceShop* m_pkRoot = nullptr;
};

TEST_F(ShopTradeTask, TheCatalogueBecomesTheShopsCategories)
{
    OpenShop(1);
    RvInterfaceShopBuy* pkBuyer = Buyer();
    ASSERT_NE(pkBuyer, nullptr);
    EXPECT_EQ(pkBuyer->GetWaitSince(), -1);
    RvUI_Window_Shop* pkShop = WindowById<RvUI_Window_Shop>(RV_WINDOW_SHOP_0);
    ASSERT_NE(pkShop, nullptr);
    EXPECT_FALSE(pkShop->IsClosed(true));
    const std::vector<ShopCategory>& kList = pkShop->GetCategories();
    // The night category has no line at 10:00; the cash box and the product without an item are not listed.
    ASSERT_EQ(kList.size(), 2u);
    EXPECT_EQ(GString(kList[0].name).ToUtf8(), "武器");
    ASSERT_EQ(kList[0].items.size(), 1u);
    const ShopItemView& kSword = kList[0].items[0];
    EXPECT_EQ(kSword.productId, P_SWORD);
    EXPECT_EQ(kSword.lineValue, 5);
    EXPECT_EQ(kSword.itemId, SWORD);
    EXPECT_EQ(kSword.iconId, 60001);
    EXPECT_EQ(GString(kSword.name).ToUtf8(), "鋼の剣");
    EXPECT_EQ(kSword.price, 3000);
    EXPECT_EQ(kSword.itemKind, 23);
    EXPECT_EQ(kSword.usable, 1);
    // Two enchant slots of five.
    EXPECT_EQ(std::vector<int32_t>(kSword.slotState, kSword.slotState + 5), (std::vector<int32_t>{-1, -1, -2, -2, -2}));
    ASSERT_EQ(kList[1].items.size(), 1u);
    // A factor of 0.5 on a price of 3 gives 1 (truncated).
    EXPECT_EQ(kList[1].items[0].price, 1);
    EXPECT_EQ(kList[1].items[0].maxStack, 99);
    // The header shows money and the second amount; cash points 0 until the server reports them.
    EXPECT_EQ(pkShop->GetMoney(), 10000);
    EXPECT_EQ(pkShop->GetSecondAmount(), 7);
    EXPECT_EQ(pkShop->GetCashPoints(), 0);
    EXPECT_EQ(Talks(), std::vector<int32_t>{1});
    std::vector<uint32_t> kRequests;
    for (const TaskMessageRecord& k : MessagesTo(RvInterfaceShop::NETWORK_TYPE))
        kRequests.push_back(k.uiCode);
    EXPECT_NE(std::find(kRequests.begin(), kRequests.end(), RvInterfaceShopBuy::MSG_ASK_AMOUNTS), kRequests.end());

    // The amounts reply: cash points into the header; an error flag shows text 27038 as well.
    Tasks()->PostMessage(new RvTaskMessage(RvInterfaceShopBuy::MSG_AMOUNTS, 250, 0));
    Run();
    EXPECT_EQ(pkShop->GetCashPoints(), 250);
    EXPECT_EQ(SystemText(), "");
    Tasks()->PostMessage(new RvTaskMessage(RvInterfaceShopBuy::MSG_AMOUNTS, 0, 1));
    Run();
    EXPECT_EQ(SystemText(), "残高を確認できません");
    SaveScreen("RvInterfaceShopBuy-categories");
}

TEST_F(ShopTradeTask, BuyingOneAndByCount)
{
    OpenShop(1);
    ASSERT_NE(Buyer(), nullptr);
    TakeMessages();
    TakeRequests();
    // The sword: a first press selects it and the keeper talks about it, a second buys it.
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    Run();
    EXPECT_EQ(Buyer()->GetSelectedProduct(), P_SWORD);
    EXPECT_EQ(Talks(), std::vector<int32_t>{5});
    // A present takes only cash-point items, which are never listed: the command opens nothing.
    Post(new RvTaskMessage(RvInterfaceShop::MSG_COMMAND, RvUI_InterfaceManager::GetWindow(RV_WINDOW_SHOP_0), 2),
         RvInterfaceShopBuy::TYPE_ID);
    Run();
    EXPECT_FALSE(StateOf(RV_WINDOW_SHOP_PRESENT) != 0 &&
                 !WindowOf(RvUI_InterfaceManager::GetWindow(RV_WINDOW_SHOP_PRESENT))->IsClosed(true));
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    Run();
    RvUI_Window_Shop_Confirm* pkConfirm = WindowById<RvUI_Window_Shop_Confirm>(RV_WINDOW_SHOP_CONFIRM);
    ASSERT_NE(pkConfirm, nullptr);
    ASSERT_FALSE(pkConfirm->IsClosed(true));
    EXPECT_EQ(pkConfirm->GetView().productId, P_SWORD);
    EXPECT_FALSE(RvUI_Window_Shop::GetShopWindow()->IsEnabled());
    TakeRequests();
    ASSERT_TRUE(Click("ShopConfirm/AnswerBar/Yes"));
    Run();
    // 148: shop, revision, product, count 1, two empty texts (a length of 1 and the NUL each).
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"322:1a009400" + Hex32(SHOP_ID) + Hex32(SHOP_REVISION) +
                                                      Hex32(P_SWORD) + Hex32(1) + "010000" + "010000"});
    EXPECT_TRUE(pkConfirm->IsClosed(true));
    EXPECT_FALSE(RvUI_Window_Shop::GetShopWindow()->IsEnabled());
    // The purchase went through: the shop comes back, the keeper says so and the amounts are asked for.
    TakeMessages();
    Tasks()->PostMessage(new RvTaskMessage330(0, 0, 0, 0, P_SWORD));
    Run();
    EXPECT_TRUE(RvUI_Window_Shop::GetShopWindow()->IsEnabled());
    EXPECT_EQ(Talks(), std::vector<int32_t>{4});

    // The potion stacks: money 10000 at 1 each, bounded by the stack limit of 99.
    GMessage kTab;
    kTab.id = MID_SHOP_CATLIST_SELECTED;
    kTab.param[0] = 1;
    RvUI_Window_Shop::GetShopWindow()->SendMessage(kTab);
    Frame();
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    Run();
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    Run();
    RvUI_Window_Shop_ConfirmStack* pkStack = WindowById<RvUI_Window_Shop_ConfirmStack>(RV_WINDOW_SHOP_CONFIRM_STACK);
    ASSERT_NE(pkStack, nullptr);
    ASSERT_FALSE(pkStack->IsClosed(true));
    EXPECT_EQ(pkStack->GetMaxCount(), 99);
    ASSERT_TRUE(Click("ShopConfirmStack/Key2"));
    ASSERT_TRUE(Click("ShopConfirmStack/Key5"));
    TakeRequests();
    ASSERT_TRUE(Click("ShopConfirmStack/ButtonBar/Ok"));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"322:1a009400" + Hex32(SHOP_ID) + Hex32(SHOP_REVISION) +
                                                      Hex32(P_POTION) + Hex32(25) + "010000" + "010000"});
    EXPECT_EQ(Buyer()->GetSelectedCount(), 25);

    // With exactly the price in money, the count window offers one.
    Tasks()->PostMessage(new RvTaskMessage330(0, 0, 2, 0, 0));
    Status().m_itemCount799 = 1;
    Tasks()->PostMessage(new RvTaskMessage(RvInterfaceShopBuy::MSG_AMOUNTS, 0, 0));
    Run();
    // The result's text is read and put away first.
    ASSERT_TRUE(Click("SystemMsg/Ok") || Click("SystemMsg/ButtonBar/Ok"));
    Run();
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    Run();
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    Run();
    EXPECT_FALSE(pkStack->IsClosed(true));
    EXPECT_EQ(pkStack->GetMaxCount(), 1);
    ASSERT_TRUE(Click("ShopConfirmStack/ButtonBar/Cancel"));
    Run();
    EXPECT_TRUE(pkStack->IsClosed(true));

    // Not enough money for the sword: the refusal text, no window, no request.
    Status().m_itemCount799 = 100;
    Tasks()->PostMessage(new RvTaskMessage(RvInterfaceShopBuy::MSG_AMOUNTS, 0, 0));
    Run();
    kTab.param[0] = 0;
    RvUI_Window_Shop::GetShopWindow()->SendMessage(kTab);
    Frame();
    TakeRequests();
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    Run();
    ASSERT_TRUE(Click("Shop/List/Cell0/Cell/Entry"));
    Run();
    EXPECT_TRUE(pkConfirm->IsClosed(true));
    EXPECT_EQ(SystemText(), "お金が足りません");
    EXPECT_TRUE(SentPackets().empty());
}

TEST_F(ShopTradeTask, PurchaseResults)
{
    OpenShop(1);
    ASSERT_NE(Buyer(), nullptr);
    struct Case
    {
        int32_t iResult;
        std::vector<int32_t> kTalks;
        const char* pcText;
        std::vector<uint32_t> kRequests;
    } akCases[] = {
        {0, {4}, "", {RvInterfaceShopBuy::MSG_ASK_AMOUNTS}},              // bought: the keeper thanks
        {1, {20}, "購入しました", {RvInterfaceShopBuy::MSG_ASK_AMOUNTS}}, // a prize product named
        {-1, {6}, "", {}},                                                // sold out
        {-2, {}, "お金が足りません", {}},                                 // money
        {-3, {}, "CPが足りません", {}},                                   // cash points
        {-4, {13}, "", {RvInterfaceShopBuy::MSG_ASK_CATALOGUE}},          // a stale catalogue is asked again
        {-99, {}, "", {}},                                                // unknown codes do nothing
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iResult);
        if (KvUI_WindowCtrl* pkMessage = WindowById<RvUI_Window_SystemMsg>(RV_WINDOW_SYSTEM_MSG_1))
            pkMessage->Close(nullptr);
        TakeMessages();
        Tasks()->PostMessage(new RvTaskMessage330(0, 0, k.iResult, 0, k.iResult == 1 ? 7 : 0));
        Run();
        EXPECT_EQ(Talks(), k.kTalks);
        EXPECT_EQ(SystemText(), k.pcText);
        std::vector<uint32_t> kRequests;
        for (const TaskMessageRecord& r : MessagesTo(RvInterfaceShop::NETWORK_TYPE))
            kRequests.push_back(r.uiCode);
        EXPECT_EQ(kRequests, k.kRequests);
        // Every result leaves the shop listed and enabled.
        EXPECT_TRUE(RvUI_Window_Shop::GetShopWindow()->IsEnabled());
        EXPECT_FALSE(RvUI_Window_Shop::GetShopWindow()->IsClosed(true));
    }
}

TEST_F(ShopTradeTask, SellingFromTheBag)
{
    Put(Held(0, SWORD, 0x0000000100000021, 1));
    Put(Held(1, POTION, 0x22, 12));
    Put(Held(2, RING, 0x23, 1));
    Put(Held(3, CASH_BOX, 0x24, 1));
    OpenShop(2);
    RvInterfaceShopSell* pkSeller = Seller();
    ASSERT_NE(pkSeller, nullptr);
    const int32_t iSell = RvUI_InterfaceManager::GetWindow(RV_WINDOW_ICON_TABLE_2);
    ASSERT_NE(iSell, 0);
    EXPECT_TRUE(StateOf(RV_WINDOW_ICON_TABLE_2) != 0 && !WindowOf(iSell)->IsClosed(true));
    // The ring lacks one of the two flag bits: shown, but dimmed.
    KvUI_IconCtrl* pkRing = KvUI_Cast<KvUI_IconCtrl>(KvUI_GFCManager::GetControlByGCD(GCD(iSell, 5, 0, 2)));
    KvUI_IconCtrl* pkSword = KvUI_Cast<KvUI_IconCtrl>(KvUI_GFCManager::GetControlByGCD(GCD(iSell, 5, 0, 0)));
    ASSERT_NE(pkRing, nullptr);
    ASSERT_NE(pkSword, nullptr);
    EXPECT_EQ(pkRing->GetOverlayType(), 1);
    EXPECT_EQ(pkSword->GetOverlayType(), 0);

    struct Case
    {
        int32_t iSlot;
        int32_t iWindowId;   // the confirmation that opens
        int32_t iMaximum;    // window 258's maximum
        bool bWarning;       // the cash-point warning first
        int32_t iCount;      // what the player confirms
        std::string kPacket; // what goes out
    } akCases[] = {
        // A single item: window 257, the sale of one.
        {0, RV_WINDOW_SHOP_CONFIRM, 0, false, 1,
         "323:18009600" + Hex32(SHOP_ID) + Hex32(SHOP_REVISION) + "2100000001000000" + Hex32(1)},
        // A stack offers at most the owned count.
        {1, RV_WINDOW_SHOP_CONFIRM_STACK, 12, false, 12,
         "323:18009600" + Hex32(SHOP_ID) + Hex32(SHOP_REVISION) + "2200000000000000" + Hex32(12)},
        // A cash-point item warns before its confirmation.
        {3, RV_WINDOW_SHOP_CONFIRM, 0, true, 1,
         "323:18009600" + Hex32(SHOP_ID) + Hex32(SHOP_REVISION) + "2400000000000000" + Hex32(1)},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iSlot);
        const std::string kCell = "ShopSell/Table/Cell" + std::to_string(k.iSlot);
        KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(KvUI_GFCManager::GetControlByGCD(GCD(iSell, 5, 0, k.iSlot)));
        ASSERT_NE(pkIcon, nullptr);
        ASSERT_TRUE(Click(pkIcon));
        Run();
        EXPECT_EQ(pkSeller->GetSelectedSlot(), k.iSlot);
        ASSERT_TRUE(Click(pkIcon));
        Run();
        if (k.bWarning) {
            EXPECT_EQ(SystemText(), "CPで買った品です");
            EXPECT_TRUE(WindowOf(RvUI_InterfaceManager::GetWindow(k.iWindowId))->IsClosed(true));
            ASSERT_TRUE(Click("SystemMsg/Ok") || Click("SystemMsg/ButtonBar/Ok"));
            Run();
        }
        KvUI_WindowCtrl* pkConfirm = WindowOf(RvUI_InterfaceManager::GetWindow(k.iWindowId));
        ASSERT_NE(pkConfirm, nullptr);
        ASSERT_FALSE(pkConfirm->IsClosed(true));
        TakeRequests();
        if (k.iWindowId == RV_WINDOW_SHOP_CONFIRM) {
            ASSERT_TRUE(Click("ShopConfirm/AnswerBar/Yes"));
        } else {
            EXPECT_EQ(WindowById<RvUI_Window_Shop_ConfirmStack>(RV_WINDOW_SHOP_CONFIRM_STACK)->GetMaxCount(),
                      k.iMaximum);
            ASSERT_TRUE(Click("ShopConfirmStack/Key11"));
            ASSERT_TRUE(Click("ShopConfirmStack/ButtonBar/Ok"));
        }
        Run();
        EXPECT_EQ(SentPackets(), std::vector<std::string>{k.kPacket});
        TakeMessages();
        Tasks()->PostMessage(new RvTaskMessage331(0, 0, 0));
        Run();
        EXPECT_TRUE(pkConfirm->IsClosed(true));
        EXPECT_EQ(Talks(), std::vector<int32_t>{5});
        EXPECT_EQ(pkSeller->GetSelectedSlot(), -1);
    }
}

TEST_F(ShopTradeTask, NoCatalogueWithinTenSecondsClosesTheShop)
{
    ClientTexts({{27037, "商品情報を受け取れませんでした"}});
    Post(new RvTaskMessage(RvInterfaceShop::MSG_OPEN, 1, SHOP_ID), RvInterfaceShop::TYPE_ID);
    Run();
    ASSERT_NE(Buyer(), nullptr);
    EXPECT_NE(Buyer()->GetWaitSince(), -1);
    TakeMessages();
    // 9.9 s of frames: still waiting.
    for (int i = 0; i < 99; ++i)
        Frame(0.1);
    EXPECT_NE(Buyer()->GetWaitSince(), -1);
    EXPECT_TRUE(ChatLines().empty());
    for (int i = 0; i < 3; ++i)
        Frame(0.1);
    Settle();
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"商品情報を受け取れませんでした"});
    // The root was asked to close the shop; its buying task is gone.
    Run();
    EXPECT_EQ(Buyer(), nullptr);
    EXPECT_TRUE(StateOf(RV_WINDOW_SHOP_0) == 0 || WindowById<RvUI_Window_Shop>(RV_WINDOW_SHOP_0)->IsClosed(true));
}

TEST_F(ShopTradeTask, TheInventoryBesideTheShop)
{
    Put(Held(0, SWORD, 0x21, 1));
    Put(Held(7, POTION, 0x22, 12));
    OpenShop(1);
    ASSERT_NE(Buyer(), nullptr);
    RvUI_Window_Shop_Inventory* pkInventory = WindowById<RvUI_Window_Shop_Inventory>(RV_WINDOW_SHOP_INVENTORY);
    ASSERT_NE(pkInventory, nullptr);
    EXPECT_TRUE(pkInventory->IsClosed(true));
    // Button 3 opens it with the bag, a second press closes it.
    ASSERT_TRUE(Click("Shop/ButtonBar/Button3"));
    Run();
    EXPECT_FALSE(pkInventory->IsClosed(true));
    EXPECT_EQ(pkInventory->GetUsedSlots(), 2);
    // A single item shows no count, a stack its count.
    auto Badge = [pkInventory](int i) {
        KvUI_BitmapFontCtrl* pkBadge = pkInventory->GetSlot(i) ? pkInventory->GetSlot(i)->GetNumberBadge() : nullptr;
        return pkBadge && pkBadge->IsVisible() ? GString(pkBadge->GetText().c_str()).ToUtf8() : std::string();
    };
    EXPECT_EQ(Badge(0), "");
    EXPECT_EQ(Badge(7), "12");
    // A new item list refills it at the next frame.
    Put(Held(9, RING, 0x23, 1));
    Tasks()->PostMessage(new RvTaskMessage(RvInterfaceShopBuy::MSG_ITEM_LIST));
    Run();
    EXPECT_EQ(pkInventory->GetUsedSlots(), 3);
    ASSERT_TRUE(Click("Shop/ButtonBar/Button3"));
    Run();
    EXPECT_TRUE(pkInventory->IsClosed(true));
}

TEST_F(ShopTradeTask, SaleResults)
{
    Put(Held(0, SWORD, 0x21, 1));
    OpenShop(2);
    ASSERT_NE(Seller(), nullptr);
    struct Case
    {
        int32_t iResult;
        std::vector<int32_t> kTalks;
        bool bAsksCatalogue;
    } akCases[] = {
        {0, {5}, false},                     // sold
        {-1, {7}, false},                    // the shop will not buy it
        {-2, {13}, false},                   // refused
        {-5, {13}, false}, {-4, {13}, true}, // a stale catalogue is asked again
        {-99, {}, false},                    // other codes only refill the window
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iResult);
        TakeMessages();
        Tasks()->PostMessage(new RvTaskMessage331(0, 0x21, k.iResult));
        Run();
        EXPECT_EQ(Talks(), k.kTalks);
        bool bAsked = false;
        for (const TaskMessageRecord& r : MessagesTo(RvInterfaceShop::NETWORK_TYPE))
            bAsked = bAsked || (r.uiCode == RvInterfaceShop::MSG_REQUEST_CATALOGUE && r.iParam1 == SHOP_ID);
        EXPECT_EQ(bAsked, k.bAsksCatalogue);
    }
}

TEST_F(ShopTradeTask, TheShopClosesOnceWhenTheEventSceneEnds)
{
    ShopEventScene* pkScene = AddTask(new ShopEventScene, 50);
    OpenShop(1);
    ASSERT_NE(Buyer(), nullptr);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_NE(Buyer(), nullptr);
    TakeMessages();
    pkScene->playing = false;
    for (int i = 0; i < 5; ++i)
        Frame();
    Run();
    EXPECT_EQ(Buyer(), nullptr);
    // The scene is told once that the shop has closed.
    EXPECT_EQ(Answers(RvInterfaceShop::MSG_SHOP_CLOSED).size(), 1u);
}

TEST_F(ShopTradeTask, AlignmentPricing)
{
    struct Case
    {
        float fShop;
        int32_t iPlayer;
        int32_t iPrice;
        int32_t iBuying;
        int32_t iSelling;
    } akCases[] = {
        // A neutral shop: 0.9 of the price to buy (ceil), 1.1 to sell (floor), before the distance.
        {0.0f, 0, 1000, 900, 1100},
        // A distance of 5000 adds 0.1 to buying and takes 0.1 from selling.
        {0.0f, 5000, 1000, 1000, 1000},
        // A shop of its own alignment starts from 0.8 and 1.2.
        {2000.0f, 2000, 1000, 800, 1200},
        // Ceil and floor on a fraction: 0.9 x 7 = 6.3 and 1.1 x 7 = 7.7.
        {0.0f, 0, 7, 7, 7},
    };
    for (const Case& k : akCases) {
        EXPECT_EQ(RvShopItemViews::AlignedBuyingPrice(k.fShop, k.iPlayer, k.iPrice), k.iBuying) << k.iPlayer;
        EXPECT_EQ(RvShopItemViews::AlignedSellingPrice(k.fShop, k.iPlayer, k.iPrice), k.iSelling) << k.iPlayer;
    }
}

} // namespace
} // namespace window_test
