// The COMP shop as a player uses it: the event scene opens task 74, which asks for the prize list (327, packet
// 532) and lists the offered shops in window 374 under their headings, opening the default shop (301); a row
// pressed twice or "open" opens its shop through the shop root (which ends the other kinds first); the prizes of a
// gacha wait for the shop's catalogue and then show in window 376 with the sets' contents as categories of their
// own; a prize can be tried on; closing ends the shops and lets the event scene go on.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_COMP_Shop.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPrizeRecordFields.h"
#include "client/game/records/RvCharacterMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/packet/KvPacketHeader.h"
#include "client/net/packet/KvUnPacker.h"
#include "client/tasks/RvInterfaceCOMPShopTask.h"
#include "client/tasks/RvInterfaceShop.h"

#include <gtest/gtest.h>

#include <cstring>

namespace window_test {
namespace {
namespace comp_test {

constexpr int32_t GACHA_SHOP = 501;
constexpr int32_t BOX_SHOP = 503;
constexpr int32_t COAT = 8001; // an appearance item (class 16)
constexpr int32_t SET = 8002;  // a set: its contents are shown as categories
constexpr int32_t HERB = 5001;
constexpr int32_t GEM = 5003;
constexpr int32_t COAT_PRODUCT = 900;
constexpr int32_t SET_PRODUCT = 901;
constexpr int32_t LOST_PRODUCT = 902; // its item is in no table
constexpr int32_t PRIZE_PRODUCT = 950;

// The event scene: playing unless the test says otherwise.
class EventPlayStandIn : public RvTask, public RvEventPlayAccess
{
public:
    EventPlayStandIn() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = true;
};

// Packets as the server receives them: size, id, then the fields.
std::string Le(uint64_t ullValue, int iBytes) { return LeHex(ullValue, iBytes); }

RvPrizeEntry Prize(int32_t iKey, const char* pcName, bool bListed, int8_t cKind, int32_t iTag, uint32_t uiShop)
{
    RvPrizeEntry kPrize;
    kPrize.m_key = iKey;
    kPrize.m_text = pcName;
    kPrize.m_flag = bListed;
    kPrize.m_value3 = cKind;
    kPrize.m_value2 = iTag;
    kPrize.m_value4 = uiShop;
    return kPrize;
}

class CompShopTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        // The game process manager and the shop root run for real beside their probes, which record what they are
        // sent; the shop tasks are probes only.
        kTypes.erase(RV_TASK_TYPE_GAME_PROC_MANAGER);
        kTypes.insert(RvInterfaceCOMPShopTask::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        KvSetGlobalPacketMode(KvPacketHeader::MODE_PLAIN);
        AddItem({COAT, 0, 10, 3, 0, 0, 1, 0, 0, 0, {}, "夏のコート", "", 62001});
        SetItemField<int8_t>(COAT, RvItemField::EQUIP_CLASS, 16);
        SetItemField<int16_t>(COAT, RvItemField::DISPLAY_VALUE, 777);
        SetItemField<uint8_t>(COAT, RvItemField::SLOT_COUNT, 2);
        AddItem({SET, 1, 67, 0, 0, 0, 1, 0, 0, 0, {}, "薬草パック", "", 62002});
        AddItem({HERB, 1, 30, 0, 0, 0, 99, 0, 0, 0, {}, "薬草", "", 61001});
        AddItem({GEM, 1, 30, 0, 0, 0, 99, 0, 0, 0, {}, "宝石", "", 61003});
        for (const auto& k : std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>>{
                 {COAT_PRODUCT, {COAT, 1}}, {SET_PRODUCT, {SET, 2}}, {LOST_PRODUCT, {9999, 1}}})
            AddRecord("ShopProductData", sizeof(RvShopProductDataRecord),
                      catalogue_test::RawRecord(sizeof(RvShopProductDataRecord))
                          .Put<int32_t>(0, k.first)
                          .Put<int32_t>(RvShopProductField::ITEM, k.second.first)
                          .Put<int32_t>(RvShopProductField::COUNT, k.second.second));
        for (const auto& k :
             std::vector<std::pair<int32_t, uint8_t>>{{COAT_PRODUCT, 1}, {SET_PRODUCT, 0}, {LOST_PRODUCT, 0}})
            AddRecord("CFortuneData", sizeof(RvCFortuneDataRecord),
                      catalogue_test::RawRecord(sizeof(RvCFortuneDataRecord))
                          .Put<uint16_t>(RvFortuneField::PRODUCT, PRIZE_PRODUCT)
                          .Put<int32_t>(RvFortuneField::PRIZE, k.first)
                          .Put<uint8_t>(RvFortuneField::FLAG, k.second));
        catalogue_test::RawRecord kSet(sizeof(RvExchangeDataRecord));
        kSet.Put<int32_t>(0, SET).PutText(RvExchangeField::OptionName(0), "とても長い名前の回復セット");
        kSet.Put<int32_t>(RvExchangeField::PairId(0, 0), HERB).Put<int32_t>(RvExchangeField::PairCount(0, 0), 3);
        kSet.Put<int32_t>(RvExchangeField::PairId(0, 2), GEM).Put<int32_t>(RvExchangeField::PairCount(0, 2), 1);
        kSet.PutText(RvExchangeField::OptionName(2), "小袋");
        kSet.Put<int32_t>(RvExchangeField::PairId(2, 0), HERB).Put<int32_t>(RvExchangeField::PairCount(2, 0), 1);
        AddRecord("ExchangeData", sizeof(RvExchangeDataRecord), kSet);
        catalogue_test::RawRecord kCategory(sizeof(RvCIconDataRecord));
        kCategory.Put<uint16_t>(0, GACHA_SHOP).PutText(RvCIconDataRecord::TEXT_OFFSET, "幸運ガチャ");
        WriteEncrypted("BinaryData/Shield/CIconData_COMPShopCategory.bin", catalogue_test::PlainFile({kCategory}));
        WriteEncrypted("BinaryData/Shield/CIconDataFormat.txt", catalogue_test::PlainSchema(sizeof(RvCIconDataRecord)));
        ClientTexts({{27000, "ガチャ・くじ"}, {27001, "ショップ"}, {27003, "賞品"}});
        StartItems({{72000, "開く"},
                    {72001, "賞品を見る"},
                    {72002, "閉じる"},
                    {72102, "COMPショップ"},
                    {72103, "NEW"},
                    {66000, "購入"},
                    {66001, "試着"},
                    {66004, "閉じる"},
                    {66101, "%s"}});
        BitmapFontImages();
        m_pkEvents = AddTask(new EventPlayStandIn, 21);
        m_pkRoot = AddTask(new RvInterfaceShop, 145);
        Run();
        RvTaskMessage221* pkNotice = new RvTaskMessage221();
        pkNotice->m_valueA = 4;
        std::strncpy(pkNotice->m_text, "いらっしゃい", sizeof(pkNotice->m_text) - 1);
        Tasks()->PostMessage(pkNotice);
        RvTaskMessage334* pkPrizes = new RvTaskMessage334();
        pkPrizes->m_value = 12;
        for (const RvPrizeEntry& k : {Prize(1, "ガチャ1", true, 1, 1, GACHA_SHOP), Prize(2, "隠し", false, 1, 0, 502),
                                      Prize(3, "福袋", true, 2, 2, BOX_SHOP), Prize(4, "道具屋", true, 0, 0, 301),
                                      Prize(5, "武器屋", true, 0, 0, 302), Prize(6, "謎", true, 3, 0, 600)})
            pkPrizes->m_entries[k.m_key] = k;
        Tasks()->PostMessage(pkPrizes);
        Run();
        TakeMessages();
        TakeRequests();
    }
    void OpenComp()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_COMP_SHOP, 0, 0, 0, 0));
        Run();
    }
    RvInterfaceCOMPShopTask* Task() const
    {
        return dynamic_cast<RvInterfaceCOMPShopTask*>(Tasks()->FindTask(RvInterfaceCOMPShopTask::TYPE_ID));
    }
    RvUI_Window_COMP_Shop* Menu() { return WindowById<RvUI_Window_COMP_Shop>(RV_WINDOW_COMP_SHOP); }
    RvUI_Window_Shop* Prizes() { return WindowById<RvUI_Window_Shop>(RV_WINDOW_SHOP_2); }
    bool ClickAndRun(const std::string& kPath)
    {
        const bool bClicked = Click(kPath);
        Run();
        return bClicked;
    }
    // What the shop root and the game process manager were sent: (code, parameter 1, parameter 2).
    std::vector<std::vector<int32_t>> SentTo(int32_t iType)
    {
        std::vector<std::vector<int32_t>> kOut;
        for (const TaskMessageRecord& k : MessagesTo(iType))
            kOut.push_back({static_cast<int32_t>(k.uiCode), k.iParam1, k.iParam2});
        return kOut;
    }
    // Catalogue 147 of the shop: one category with one product.
    void Catalogue(int32_t iShopId, const char* pcCategory, int32_t iProduct)
    {
        KvPacker kPacker(147, "Shop");
        kPacker.AddInt(iShopId, "id");
        kPacker.AddInt(1, "revision");
        for (int i = 0; i < 2; ++i)
            kPacker.AddChar(1, "v");
        kPacker.AddFloat(1.0f, "c");
        kPacker.AddFloat(1.0f, "d");
        kPacker.AddChar(0, "e");
        kPacker.AddFloat(0.0f, "f");
        kPacker.AddChar(0, "g");
        kPacker.AddChar(1, "categories");
        kPacker.AddString(pcCategory, "name");
        kPacker.AddChar(0, "kind");
        kPacker.AddChar(1, "products");
        kPacker.AddUShort(static_cast<uint16_t>(iProduct), "product");
        kPacker.AddChar(0, "value");
        kPacker.AddChar(0, "flags");
        std::vector<unsigned char> kBytes(kPacker.GetBuffer(), kPacker.GetBuffer() + kPacker.GetSize());
        KvUnPacker kReader;
        ASSERT_TRUE(kReader.CheckHeader(kBytes.data(), static_cast<int>(kBytes.size())));
        Tasks()->SendMessageToType(new RvTaskMessage329(kReader), RvInterfaceShop::TYPE_ID);
        Run();
    }
    static std::string Label(const CompShopEntry& kEntry) { return kEntry.label; }

    EventPlayStandIn* m_pkEvents = nullptr;
    RvInterfaceShop* m_pkRoot = nullptr;
};

using Sent = std::vector<std::vector<int32_t>>;

TEST_F(CompShopTask, TheMenuListsTheOfferedShopsAndOpensTheDefaultOne)
{
    OpenComp();
    ASSERT_NE(Task(), nullptr);
    // The prize list is asked for with the root's value; the fitting task is started.
    std::vector<std::string> kPackets = SentPackets();
    ASSERT_FALSE(kPackets.empty());
    EXPECT_EQ(kPackets.front(), "327:08001402" + Le(12, 4));
    const Sent kStarts = SentTo(RV_TASK_TYPE_GAME_PROC_MANAGER);
    EXPECT_NE(std::find(kStarts.begin(), kStarts.end(), std::vector<int32_t>{860, 5, 0}), kStarts.end());
    ASSERT_EQ(StateOf(RV_WINDOW_COMP_SHOP), KvUI_WindowCtrl::STATE_NORMAL);
    // Gacha and boxes under the first heading, the buying shops under the second; unlisted and unknown kinds
    // are left out; a shop with a category text shows it, others their own name.
    const std::vector<CompShopEntry>& kEntries = Task()->GetEntries();
    ASSERT_EQ(kEntries.size(), 6u);
    const std::vector<std::tuple<int32_t, int32_t, int32_t, std::string, int32_t>> kExpected = {
        {1, 0, 0, "ガチャ・くじ", 0}, {0, 0, 1, "幸運ガチャ", GACHA_SHOP},
        {0, 2, 2, "福袋", BOX_SHOP},  {1, 0, 0, "ショップ", 0},
        {0, 1, 0, "道具屋", 301},     {0, 1, 0, "武器屋", 302}};
    for (size_t i = 0; i < kEntries.size(); ++i)
        EXPECT_EQ(std::make_tuple(kEntries[i].isHeading, kEntries[i].kind, kEntries[i].tag, Label(kEntries[i]),
                                  kEntries[i].shopId),
                  kExpected[i])
            << i;
    EXPECT_EQ(Menu()->GetEntries().size(), 6u);
    // Shop 301 is opened at once: the other kinds end first, then the buying shop opens.
    EXPECT_EQ(Task()->GetSelectedEntry(), 4);
    EXPECT_EQ(Menu()->GetSelectedEntry(), 4);
    EXPECT_EQ(SentTo(RvInterfaceShop::TYPE_ID), (Sent{{4, 6, 0}, {4, 7, 0}, {3, 1, 301}}));
    EXPECT_EQ(m_pkRoot->GetPendingShopId(), 301);
    // The keeper's notice is the description.
    EXPECT_NE(GString(Menu()->GetDescription()->GetText()).ToUtf8().find("いらっしゃい"), std::string::npos);
    SaveScreen("RvUI_Window_COMP_Shop-task");
}

TEST_F(CompShopTask, ARowChosenTwiceOrOpenedOpensItsShop)
{
    OpenComp();
    TakeMessages();
    // The first press chooses the box shop, the second opens it.
    ASSERT_TRUE(ClickAndRun("COMPShop/Row2"));
    EXPECT_EQ(Task()->GetSelectedEntry(), 2);
    EXPECT_TRUE(SentTo(RvInterfaceShop::TYPE_ID).empty());
    ASSERT_TRUE(ClickAndRun("COMPShop/Row2"));
    EXPECT_EQ(SentTo(RvInterfaceShop::TYPE_ID), (Sent{{4, 1, 0}, {4, 6, 0}, {3, 7, BOX_SHOP}}));
    // "Open" opens the chosen gacha; a heading cannot be chosen.
    ASSERT_TRUE(ClickAndRun("COMPShop/Row1"));
    ASSERT_TRUE(ClickAndRun("COMPShop/Row0"));
    EXPECT_EQ(Task()->GetSelectedEntry(), 1);
    TakeMessages();
    ASSERT_TRUE(ClickAndRun("COMPShop/ButtonBar/Button0"));
    EXPECT_EQ(SentTo(RvInterfaceShop::TYPE_ID), (Sent{{4, 1, 0}, {4, 7, 0}, {3, 6, GACHA_SHOP}}));
}

TEST_F(CompShopTask, TheGachaPrizesWaitForTheCatalogueAndShowTheSetsContents)
{
    OpenComp();
    // Chosen and opened, the gacha enables its prize list.
    ASSERT_TRUE(ClickAndRun("COMPShop/Row1"));
    ASSERT_TRUE(ClickAndRun("COMPShop/Row1"));
    EXPECT_EQ(m_pkRoot->GetPendingShopId(), GACHA_SHOP);
    TakeRequests();
    ASSERT_TRUE(ClickAndRun("COMPShop/ButtonBar/Button1"));
    // No catalogue of the gacha yet: it is asked for, and the list waits.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"321:0c009200" + Le(GACHA_SHOP, 4) + Le(0, 4)});
    EXPECT_TRUE(Task()->IsRefreshPending());
    EXPECT_NE(StateOf(RV_WINDOW_SHOP_2), KvUI_WindowCtrl::STATE_NORMAL);
    // Another shop's catalogue leaves the list waiting for its own, which is asked for again.
    Catalogue(502, "賞品", PRIZE_PRODUCT);
    EXPECT_TRUE(Task()->IsRefreshPending());
    EXPECT_NE(StateOf(RV_WINDOW_SHOP_2), KvUI_WindowCtrl::STATE_NORMAL);
    Catalogue(GACHA_SHOP, "賞品", PRIZE_PRODUCT);
    EXPECT_FALSE(Task()->IsRefreshPending());
    ASSERT_EQ(StateOf(RV_WINDOW_SHOP_2), KvUI_WindowCtrl::STATE_NORMAL);
    const std::vector<ShopCategory>& kCategories = Prizes()->GetCategories();
    ASSERT_EQ(kCategories.size(), 3u);
    EXPECT_EQ(GString(kCategories[0].name).ToUtf8(), "賞品一覧");
    ASSERT_EQ(kCategories[0].items.size(), 3u);
    // The prizes in table order: the coat a cash prize with its appearance values and two open slots, the set by
    // its product's count, the product without an item all zero.
    const ShopItemView& kCoat = kCategories[0].items[0];
    EXPECT_EQ(kCoat.productId, COAT_PRODUCT);
    EXPECT_EQ(kCoat.itemId, COAT);
    EXPECT_EQ(kCoat.iconId, 62001);
    EXPECT_EQ(kCoat.price, -1);
    EXPECT_EQ(kCoat.cashItem, 1);
    EXPECT_EQ(kCoat.displayValue1, 777);
    EXPECT_EQ(kCoat.displayValue2, 16);
    EXPECT_EQ(kCoat.slotState[1], ShopItemView::SLOT_OPEN);
    EXPECT_EQ(kCoat.slotState[2], ShopItemView::SLOT_NONE);
    EXPECT_EQ(GString(kCoat.name).ToUtf8(), "夏のコート");
    EXPECT_EQ(kCategories[0].items[1].count, 2);
    EXPECT_EQ(kCategories[0].items[1].cashItem, 0);
    EXPECT_EQ(kCategories[0].items[2].itemId, 0);
    EXPECT_EQ(kCategories[0].items[2].price, 0);
    // The set's named groups, each name cut to 16 columns, each item with its count.
    EXPECT_EQ(GString(kCategories[1].name).ToUtf8(), "とても長い名前の");
    ASSERT_EQ(kCategories[1].items.size(), 2u);
    EXPECT_EQ(kCategories[1].items[0].itemId, HERB);
    EXPECT_EQ(kCategories[1].items[0].count, 3);
    EXPECT_EQ(kCategories[1].items[1].itemId, GEM);
    EXPECT_EQ(GString(kCategories[2].name).ToUtf8(), "小袋");
    EXPECT_EQ(Task()->GetPrizeItems(), (std::vector<std::vector<int32_t>>{{COAT, SET, 0}, {HERB, GEM}, {HERB}}));
    EXPECT_EQ(GString(Prizes()->GetShopNameLabel()->GetText()).ToUtf8(), "幸運ガチャ");
    SaveScreen("RvUI_Window_Shop-comp-task");

    // Trying a prize on: the coat by its appearance value, a herb by its id; a place the list lacks does nothing.
    struct Case
    {
        int32_t iItem;
        int32_t iCategory;
        Sent kTryOn;
    } akCases[] = {{0, 0, {{5, 777, 16}}}, {1, 1, {{5, GEM, 0}}}, {2, 1, {}}, {0, 7, {}}};
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(RV_WINDOW_SHOP_2);
    for (const Case& k : akCases) {
        TakeMessages();
        Tasks()->PostMessageToType(
            new RvTaskMessage3Int(RvInterfaceCOMPShopTask::MSG_PRIZE_VALUE, iHandle, 0, k.iItem, k.iCategory, -1),
            RvInterfaceCOMPShopTask::TYPE_ID);
        Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_COMP_SHOP_PRIZE_COMMAND, 1, 0),
                                   RvInterfaceCOMPShopTask::TYPE_ID);
        Run();
        EXPECT_EQ(SentTo(RvInterfaceShop::FITTING_TYPE), k.kTryOn) << k.iItem << " " << k.iCategory;
    }
    // The prize window's close command closes it.
    Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_COMP_SHOP_PRIZE_COMMAND, 4, 0),
                               RvInterfaceCOMPShopTask::TYPE_ID);
    Run();
    EXPECT_NE(StateOf(RV_WINDOW_SHOP_2), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(CompShopTask, ClosingEndsTheShopsAndLetsTheSceneGoOn)
{
    struct Case
    {
        const char* pcWhy;
        int iWay; // 0 the close button, 1 the window's close box, 2 the scene ended, 3 the player cannot act
    } akCases[] = {{"close button", 0}, {"close box", 1}, {"scene over", 2}, {"player busy", 3}};
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhy);
        m_pkEvents->m_bPlaying = true;
        Status().m_state = 0;
        OpenComp();
        ASSERT_NE(Task(), nullptr);
        TakeMessages();
        if (k.iWay == 0)
            ASSERT_TRUE(ClickAndRun("COMPShop/ButtonBar/Button2"));
        else if (k.iWay == 1) {
            ASSERT_TRUE(Click(Menu()->GetCloseButton()));
        } else if (k.iWay == 2)
            m_pkEvents->m_bPlaying = false;
        else
            Status().m_state = 4;
        Run();
        EXPECT_EQ(Task(), nullptr);
        EXPECT_EQ(SentTo(RvInterfaceShop::TYPE_ID), (Sent{{4, 6, 0}, {4, 1, 0}, {4, 7, 0}}));
        size_t stResumes = 0;
        for (const TaskMessageRecord& kRecord : Messages())
            stResumes += kRecord.iTargetType == 0 && kRecord.uiCode == RV_TMES_SERVICE_ENDED ? 1 : 0;
        EXPECT_EQ(stResumes, 1u);
        const Sent kEnds = SentTo(RV_TASK_TYPE_GAME_PROC_MANAGER);
        EXPECT_NE(std::find(kEnds.begin(), kEnds.end(), std::vector<int32_t>{19, 74, 0}), kEnds.end());
        EXPECT_NE(std::find(kEnds.begin(), kEnds.end(), std::vector<int32_t>{19, 71, 0}), kEnds.end());
        EXPECT_NE(StateOf(RV_WINDOW_COMP_SHOP), KvUI_WindowCtrl::STATE_NORMAL);
    }
}

TEST_F(CompShopTask, ThePurchaseDimsTheMenu)
{
    OpenComp();
    ASSERT_NE(Task(), nullptr);
    Task()->SetInputEnabled(0);
    EXPECT_TRUE(Menu()->GetOverlay()->IsVisible());
    Task()->SetInputEnabled(1);
    EXPECT_FALSE(Menu()->GetOverlay()->IsVisible());
}

} // namespace comp_test
} // namespace
} // namespace window_test
